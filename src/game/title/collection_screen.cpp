/*
 * Builds the collections overlay and shows one page of it at a time: the categories face, the
 * cards, the pills, or a perk page shared by perks, events and cursed perks. build() has to run
 * before a page is opened, as it creates the widgets. Opening a page hides the others and fills
 * its grid from the category's ids, with the meta file's seen lists deciding which entries show
 * themselves. The surrounding screen is reached through optional callbacks in seams;
 * is_customizing tells the deck editor's gallery from the title screen's collection.
 */
#include "game/title/collection_screen.h"

#include <algorithm>
#include <iterator>
#include <set>

#include "engine/io/translation.h"
#include "engine/text/color_names.h"
#include "engine/ui/button.h"
#include "engine/ui/color_rect.h"
#include "engine/ui/grid_container.h"
#include "engine/ui/label.h"
#include "engine/ui/panel.h"
#include "engine/ui/scroll_container.h"
#include "engine/ui/style_box.h"
#include "engine/ui/vbox_container.h"
#include "game/catalogue/item_dic.h"
#include "game/core/game_numbers.h"
#include "game/passives/passive_dic.h"
#include "game/pills/pill_dic.h"
#include "engine/io/log.h"
#include "game/save/meta_file.h"
#include "game/title/title_panel_frame.h"

namespace qm {
namespace {

constexpr eng::Vec2 SCREEN = {1920, 1080};
// Centred on the screen: 260 + 1400 + 260 is 1920 and 110 + 860 + 110 is 1080.
constexpr eng::Vec2 PAGE_AT = {260, 110};
constexpr eng::Vec2 PAGE_SIZE = {1400, 860};
constexpr float TAB_W = 260.0f;
constexpr float GRID_GAP = 18.0f;

// A code that does not parse gives a dark grey, so a mistyped theme colour still draws.
eng::Color hex(const char* code) {
  return eng::parse_hex_color(code).value_or(eng::Color{0.2f, 0.2f, 0.2f, 1.0f});
}

}  // namespace

// A tab's place in this table is its number everywhere: type_buttons has the same order and
// _on_type_button_pressed() takes the index. The pools are member pointers, applied to the ItemDic
// instance at the time of use, so the table holds no card ids itself. The titles are translation
// keys.
const std::vector<CollectionScreen::CardTab>& CollectionScreen::card_tabs() {
  static const std::vector<CardTab> tabs = {
      {"type_bullbear_button", &ItemDic::bullbear_pool, "BULL/BEAR"},
      {"type_investor_button", &ItemDic::investor_pool, "INVESTOR"},
      {"type_system_button", &ItemDic::system_pool, "SYSTEM"},
      {"type_monkey_button", &ItemDic::monkey_pool, "MONKEY"},
      {"type_bird_button", &ItemDic::bird_pool, "BIRD"},
      {"type_junk_button", &ItemDic::junk_pool, "JUNK"},
      {"type_pharma_button", &ItemDic::pharma_pool, "PHARMA"},
      {"type_ideology_button", &ItemDic::ideology_pool, "IDEOLOGY"},
      {"type_tool_button", &ItemDic::tool_pool, "TOOL"},
      {"type_authority_button", &ItemDic::authority_pool, "AUTHORITY"},
      {"type_glitch_button", &ItemDic::glitch_pool, "GLITCH"},
  };
  return tabs;
}

// The colours stay text until show_perk_page() parses them, and the title is a translation key
// translated at that moment.
const CollectionScreen::PerkTheme CollectionScreen::PERKS_THEME = {"712700", "ffa27d82", "270800",
                                                                   "2f0b00", "PERKS"};
const CollectionScreen::PerkTheme CollectionScreen::EVENTS_THEME = {"560202", "fe6454", "280101",
                                                                    "490100", "EVENTS"};
const CollectionScreen::PerkTheme CollectionScreen::CURSED_THEME = {"3e03ff", "786bff", "0a001e",
                                                                    "2400a2", "CURSED PERKS"};

namespace {

// Keeps the order and any duplicates. A key that does not start with a number is dropped: "12"
// gives 12, "a12" gives nothing.
std::vector<int> as_ints(const std::vector<std::string>& keys) {
  std::vector<int> ids;
  for (const std::string& key : keys) {
    try {
      ids.push_back(std::stoi(key));
    } catch (...) {
    }
  }
  return ids;
}

}  // namespace

// For cards the pools are joined in tab order, and an id that stands in two pools comes twice. The
// empty list at the end answers a value outside the enum.
std::vector<int> CollectionScreen::category_ids(Category category) {
  const PassiveDic& perks = PassiveDic::instance();
  switch (category) {
    case Category::Cards: {
      std::vector<int> ids;
      for (const CardTab& tab : card_tabs()) {
        const std::vector<int>& list = ItemDic::instance().*(tab.list);
        ids.insert(ids.end(), list.begin(), list.end());
      }
      return ids;
    }
    case Category::Perks:
      return as_ints(perks.perks_collection());
    case Category::Events:
      return as_ints(perks.all_event_pool);
    case Category::Cursed:
      return as_ints(perks.cursed_pool);
    case Category::Pills:
      return as_ints(PillsDic::instance().collection_order());
  }
  return {};
}

// Perks, events and cursed perks share one seen list; progress() tells them apart by counting just
// the ids of the category asked for.
const char* CollectionScreen::seen_list(Category category) {
  switch (category) {
    case Category::Cards:
      return "seen_cards";
    case Category::Pills:
      return "seen_pills";
    default:
      return "seen_perks";
  }
}

// Walks the category, not the seen list, so seen ids from elsewhere and repeated ones do not
// count. With a category of 3, 5, 9 and seen 9, 3, 3, 40 the result is 2 met of 3.
CollectionScreen::Progress CollectionScreen::progress(Category category,
                                                      const std::vector<int>& seen) {
  Progress p;
  // A sorted copy, as binary_search() needs the order and the caller's list is const.
  std::vector<int> met = seen;
  std::sort(met.begin(), met.end());
  for (int id : category_ids(category)) {
    ++p.total;
    if (std::binary_search(met.begin(), met.end(), id)) ++p.met;
  }
  return p;
}

// The opening bracket belongs to the translation key and the closing one is added here, so a
// translated text has to end with the bracket too.
std::string CollectionScreen::caption(Category category, Progress p) {
  const char* key = "CARDS\n\n(";
  switch (category) {
    case Category::Cards:
      break;
    case Category::Perks:
      key = "PERKS\n\n(";
      break;
    case Category::Events:
      key = "EVENTS\n\n(";
      break;
    case Category::Cursed:
      key = "CURSED\nPERKS\n\n(";
      break;
    case Category::Pills:
      key = "PILLS\n\n(";
      break;
  }
  return eng::tr(key) + GameNumbers::text(static_cast<std::int64_t>(p.met)) + "/" +
         GameNumbers::text(static_cast<std::int64_t>(p.total)) + ")";
}

// Meant to run once: a second call would append another set of tabs to type_buttons, whose indices
// would then no longer match card_tabs(). The panel and its pages start hidden, and the perk page
// has no colours or title until show_perk_page() sets them.
void CollectionScreen::build(eng::Control& parent) {
  panel = parent.add_child_new<eng::Control>("Collections");
  panel->set_size(SCREEN);
  panel->set_mouse_filter(eng::Control::MOUSE_FILTER_IGNORE);
  // Over the custom deck editor, which opens it as its gallery.
  panel->set_z_index(30);
  panel->hide();
  // A button over the full screen, so a click beside the page closes the collections. It takes no
  // focus, which keeps controller navigation on the page, and its shade ignores the mouse so that
  // the click reaches it.
  collections_coverer = panel->add_child_new<eng::Button>("", "CollectionsCoverer");
  collections_coverer->flat = true;
  collections_coverer->set_size(SCREEN);
  collections_coverer->set_focus_mode(eng::Control::FOCUS_NONE);
  collections_coverer->pressed.connect(panel, [this] { _on_collections_coverer_pressed(); });
  auto* shade =
      collections_coverer->add_child_new<eng::ColorRect>(eng::Color{0, 0, 0, 0.6f}, "Shade");
  shade->set_size(SCREEN);
  shade->set_mouse_filter(eng::Control::MOUSE_FILTER_IGNORE);

  // Categories face.
  categories = panel->add_child_new<eng::Control>("Categories");
  categories->set_position(PAGE_AT);
  categories->set_size(PAGE_SIZE);
  categories->hide();
  auto* categories_bg =
      categories->add_child_new<eng::ColorRect>(eng::Color::rgb8(14, 20, 32, 250), "Background");
  categories_bg->set_size(PAGE_SIZE);
  struct Face {
    // A reference to the class's own pointer, so the loop below fills the member fields directly.
    eng::Button*& button;
    const char* name;
    void (CollectionScreen::*pressed)();
  };
  Face faces[] = {
      {collection_cards_button, "CollectionCardsButton", &CollectionScreen::_on_collection_cards_button_pressed},
      {collection_perks_button, "CollectionPerksButton", &CollectionScreen::_on_collection_perks_button_pressed},
      {collection_events_button, "CollectionEventsButton", &CollectionScreen::_on_collection_events_button_pressed},
      {collection_cursed_button, "CollectionCursedButton", &CollectionScreen::_on_collection_cursed_button_pressed},
      {collection_pills_button, "CollectionPillsButton", &CollectionScreen::_on_collection_pills_button_pressed},
  };
  // Five buttons of 240 at steps of 262 leave gaps of 22; the last one starts at 1108 and ends at
  // 1348, inside the page's 1400.
  float x = 60;
  for (Face& f : faces) {
    f.button = add_title_button(*categories, "", f.name, {x, 200}, {240, 300}, 26);
    // The member pointer is copied into the lambda, because `faces` is gone once build() returns
    // while the button can be pressed much later.
    f.button->pressed.connect(panel, [this, pressed = f.pressed] { (this->*pressed)(); });
    x += 262;
  }
  unlock_collections_button = add_title_button(*categories, eng::tr("UNLOCK ALL COLLECTIONS"),
                                     "UnlockCollectionsButton", {60, PAGE_SIZE.y - 120}, {420, 70});
  unlock_collections_button->pressed.connect(panel,
                                             [this] { _on_unlock_collections_button_pressed(); });
  categories_close = add_title_button(*categories, "X", "CollectionsClose", {PAGE_SIZE.x - 80, 16}, {64, 64});
  categories_close->pressed.connect(panel, [this] { _on_collections_coverer_pressed(); });

  // Card page: the type tabs on the left, the entries on the right.
  card_page = panel->add_child_new<eng::Control>("CardPage");
  card_page->set_position(PAGE_AT);
  card_page->set_size(PAGE_SIZE);
  card_page->hide();
  auto* card_bg =
      card_page->add_child_new<eng::ColorRect>(eng::Color::rgb8(12, 26, 30, 250), "Background");
  card_bg->set_size(PAGE_SIZE);
  card_title = card_page->add_child_new<eng::Label>("", "CardTitle");
  card_title->set_position({TAB_W + 60, 20});
  card_title->set_size({700, 50});
  card_title->set_font_size(34);
  type_list = card_page->add_child_new<eng::ScrollContainer>("TypeList");
  type_list->set_position({20, 90});
  type_list->set_size({TAB_W, PAGE_SIZE.y - 200});
  type_list->follow_focus = true;
  auto* tabs = type_list->add_child_new<eng::VBoxContainer>("Tabs");
  const auto& table = card_tabs();
  for (std::size_t i = 0; i < table.size(); ++i) {
    auto* tab = tabs->add_child_new<eng::Button>(eng::tr(table[i].title), table[i].button);
    tab->set_toggle_mode(true);
    tab->set_custom_minimum_size({TAB_W - 10, 56});
    tab->set_font_size(20);
    // The index is captured by value; it is the tab number the handler looks up in card_tabs().
    tab->pressed.connect(panel, [this, i] { _on_type_button_pressed(static_cast<int>(i)); });
    type_buttons.push_back(tab);
  }
  // The temp_skill given here is the prototype. The code below counts on it being the grid's child
  // 0 and on the shown cards starting at child 1.
  card_grid = ThumbnailGrid::build(*card_page, "CardGrid",
                                   {{TAB_W + 60, 100}, {PAGE_SIZE.x - TAB_W - 100, PAGE_SIZE.y - 200}},
                                   COLUMNS, GRID_GAP, std::make_unique<temp_skill>());
  cards_back = add_title_button(*card_page, eng::tr("BACK"), "CollectionCardsBack",
                      {20, PAGE_SIZE.y - 90}, {200, 64});
  cards_close = add_title_button(*card_page, "X", "CollectionCardsClose", {PAGE_SIZE.x - 80, 16}, {64, 64});
  cards_close->pressed.connect(panel, [this] { _on_collection_cards_close_pressed(); });
  cards_back->pressed.connect(panel, [this] { _on_collection_cards_back_pressed(); });

  // Perk page, coloured by its category.
  perk_page = panel->add_child_new<eng::Control>("PerkPage");
  perk_page->set_position(PAGE_AT);
  perk_page->set_size(PAGE_SIZE);
  perk_page->hide();
  perk_background = perk_page->add_child_new<eng::ColorRect>(eng::Color{}, "Background");
  perk_background->set_size(PAGE_SIZE);
  perk_title_frame = perk_page->add_child_new<eng::Panel>("TitleFrame");
  perk_title_frame->set_position({40, 16});
  perk_title_frame->set_size({PAGE_SIZE.x - 160, 64});
  perk_title = perk_title_frame->add_child_new<eng::Label>("", "PerkTitle");
  perk_title->set_size({PAGE_SIZE.x - 160, 64});
  perk_title->set_font_size(34);
  perk_title->set_horizontal_alignment(eng::HORIZONTAL_ALIGNMENT_CENTER);
  perk_list_panel = perk_page->add_child_new<eng::ColorRect>(eng::Color{}, "ListPanel");
  perk_list_panel->set_position({40, 96});
  perk_list_panel->set_size({PAGE_SIZE.x - 80, PAGE_SIZE.y - 200});
  // The grid lies inside the list panel, with 20 free at the sides, 14 above and 16 below.
  perk_grid = ThumbnailGrid::build(*perk_page, "PerkGrid",
                                   {{60, 110}, {PAGE_SIZE.x - 120, PAGE_SIZE.y - 230}}, COLUMNS,
                                   GRID_GAP, std::make_unique<temp_perk>());
  perks_back = add_title_button(*perk_page, eng::tr("BACK"), "CollectionPerksBack",
                      {40, PAGE_SIZE.y - 90}, {200, 64});
  perks_close = add_title_button(*perk_page, "X", "CollectionPerksClose", {PAGE_SIZE.x - 80, 16}, {64, 64});
  perks_close->pressed.connect(panel, [this] { _on_collection_perks_close_pressed(); });
  perks_back->pressed.connect(panel, [this] { _on_collection_perks_back_pressed(); });

  // Pill page; its buttons do what the perk page's do.
  pill_page = panel->add_child_new<eng::Control>("PillPage");
  pill_page->set_position(PAGE_AT);
  pill_page->set_size(PAGE_SIZE);
  pill_page->hide();
  auto* pill_bg =
      pill_page->add_child_new<eng::ColorRect>(eng::Color::rgb8(16, 30, 22, 250), "Background");
  pill_bg->set_size(PAGE_SIZE);
  auto* pill_title = pill_page->add_child_new<eng::Label>(eng::tr("PILLS"), "PillTitle");
  pill_title->set_position({60, 20});
  pill_title->set_size({700, 50});
  pill_title->set_font_size(34);
  pill_grid = ThumbnailGrid::build(*pill_page, "PillGrid",
                                   {{60, 110}, {PAGE_SIZE.x - 120, PAGE_SIZE.y - 230}}, COLUMNS,
                                   GRID_GAP, std::make_unique<CollectionPillDisplay0>());
  pills_back = add_title_button(*pill_page, eng::tr("BACK"), "CollectionPillsBack",
                      {40, PAGE_SIZE.y - 90}, {200, 64});
  pills_close = add_title_button(*pill_page, "X", "CollectionPillsClose", {PAGE_SIZE.x - 80, 16}, {64, 64});
  pills_close->pressed.connect(panel, [this] { _on_collection_perks_close_pressed(); });
  pills_back->pressed.connect(panel, [this] { _on_collection_perks_back_pressed(); });
}

// An unset callback means silence, so the screen also works without sound.
void CollectionScreen::sound(const std::string& name) {
  if (seams.play_sound) seams.play_sound(name);
}
// With the callback unset this is false, and no method here then moves the focus.
bool CollectionScreen::controller() const {
  return seams.is_controller && seams.is_controller();
}
// With the callback unset this is false, and the screen behaves as the title's own collection.
bool CollectionScreen::customizing() const {
  return seams.is_customizing && seams.is_customizing();
}
// The null test covers a call before build().
bool CollectionScreen::is_open() const {
  return panel && panel->is_visible();
}

namespace {

// Takes numbers and numeric text alike, so 7, 7.0 and "7" all read as 7. Entries of another kind
// are skipped, and a missing list or one that is not an array counts as empty.
std::vector<int> seen_in(const MetaFile::Json& meta, const std::string& list) {
  std::vector<int> ids;
  if (!meta.is_object()) return ids;
  const auto it = meta.find(list);
  if (it == meta.end() || !it->is_array()) return ids;
  for (const auto& v : *it) {
    if (v.is_number()) {
      ids.push_back(static_cast<int>(v.get<double>()));
    } else if (v.is_string()) {
      try {
        ids.push_back(std::stoi(v.get<std::string>()));
      } catch (...) {
      }
    }
  }
  return ids;
}

}  // namespace

// An unreadable meta file gives an empty list, so the pages then show every entry as not yet seen.
// collection_progress() does not use this, as it has to tell that case from an empty list.
std::vector<int> CollectionScreen::seen(const std::string& list) {
  std::vector<int> ids;
  MetaFile::look([&](eng::ReadStatus status, const MetaFile::Json& meta) {
    if (status == eng::ReadStatus::Ok) ids = seen_in(meta, list);
  });
  return ids;
}

// Only a controller needs a starting point; with a mouse nothing is focused. An empty grid is left
// as it is.
void CollectionScreen::focus_first(eng::GridContainer& grid) {
  if (!controller()) return;
  const std::vector<Thumbnail*> shown = ThumbnailGrid::shown(grid);
  if (!shown.empty()) shown.front()->grab_focus();
}

// ---- The editor's gallery ----

void CollectionScreen::open_card_gallery() {
  panel->show();
  hide_pages();
  // The gallery is not reached from the categories face, so there is no page to go back to. The
  // category's own button handler shows Back again.
  cards_back->hide();
  card_page->show();
  type_buttons[0]->set_pressed_no_signal(true);
  _on_type_button_pressed(0);
  focus_first(*card_grid);
}

void CollectionScreen::open_perk_gallery() {
  panel->show();
  hide_pages();
  perks_back->hide();
  show_perk_page(PERKS_THEME);
  const PassiveDic& dic = PassiveDic::instance();
  std::vector<int> ids;
  for (const std::string& key : dic.custom_picker_list()) ids.push_back(std::stoi(key));
  setup_perk_collection_view(ids);
  focus_first(*perk_grid);
}

// ---- Card page ----

void CollectionScreen::_on_type_button_pressed(int tab) {
  const auto& table = card_tabs();
  // The number indexes the table below, so one outside it changes nothing.
  if (tab < 0 || tab >= static_cast<int>(table.size())) return;
  selected_tab = tab;
  const std::vector<int>& cards = ItemDic::instance().*(table[static_cast<std::size_t>(tab)].list);
  // Tries to reuse the thumbnails on show. When that is refused the grid is emptied here and
  // filled at the end; without the clear the new cards would join those of the previous tab.
  const bool refilled = refill_card_collection_view(cards);
  if (!refilled) ThumbnailGrid::clear(*card_grid);
  card_title->set_text(eng::tr(table[static_cast<std::size_t>(tab)].title));
  // The tabs are toggle buttons, so a click on the open one would switch it off. Setting them all
  // here leaves exactly the chosen tab pressed, and doing so without a signal does not set off
  // their handlers.
  for (std::size_t i = 0; i < type_buttons.size(); ++i)
    type_buttons[i]->set_pressed_no_signal(static_cast<int>(i) == tab);
  if (!refilled) setup_card_collection_view(cards);
}

// Gives the thumbnails already in the grid new cards instead of building them again. It answers
// false before anything is changed when one of them is hidden, being deleted, hovered, focused or
// pressed, as such a state would carry over to a different card; the caller then rebuilds the
// grid.
bool CollectionScreen::refill_card_collection_view(const std::vector<int>& card_list) {
  std::vector<temp_skill*> copies;
  // Starts at 1 to leave out the prototype.
  for (std::size_t i = 1; i < card_grid->get_child_count(); ++i) {
    auto* t = dynamic_cast<temp_skill*>(card_grid->get_child(static_cast<int>(i)));
    if (!t || t->is_queued_for_deletion() || !t->is_visible() || t->is_hovered() ||
        t->has_focus() || t->is_pressed())
      return false;
    copies.push_back(t);
  }
  auto* prototype = static_cast<temp_skill*>(card_grid->get_child(0));
  // Set before any copy is made or reused, since both take their host from the prototype.
  prototype->start_screen = seams.host;
  const std::vector<int> met = seen("seen_cards");
  const bool gallery = customizing();
  const std::size_t count = card_list.size();
  // With 10 thumbnails and 7 cards the last 3 are removed; with 12 cards all 10 are reused and 2
  // are copied from the prototype below.
  while (copies.size() > count) {
    card_grid->remove_child(copies.back());
    copies.pop_back();
  }
  // Shown from the list's end, as adding each copy first leaves it.
  for (std::size_t at = 0; at < count; ++at) {
    // For the list 4, 8, 15 the first thumbnail gets 15, the next 8 and the last 4.
    const int id = card_list[count - 1 - at];
    const bool known = std::find(met.begin(), met.end(), id) != met.end();
    temp_skill* t = nullptr;
    if (at < copies.size()) {
      t = copies[at];
      // As the prototype's copy comes: its host, focusability and no tooltip yet.
      t->start_screen = prototype->start_screen;
      t->set_focus_mode(prototype->get_focus_mode());
      if (t->tooltip) {
        t->remove_child(t->tooltip);
        t->tooltip = nullptr;
      }
      // The selection marks belonged to the card shown here before; left in place they would pass
      // to the new one.
      t->custom_selected_mode = false;
      t->custom_deck_key.clear();
    } else {
      t = static_cast<temp_skill*>(card_grid->add_child(prototype->copy()));
    }
    // A card not yet seen goes in as 999 instead of its own id. The index has to be set before
    // show_picture(), which takes no argument and so has just the thumbnail's fields to go by.
    t->myindex = known ? id : 999;
    t->show_picture();
    t->show();
    t->custom_gallery_mode = gallery;
  }
  return true;
}

// Only adds, so the grid has to be cleared first. _on_type_button_pressed() does that when the
// refill was refused.
void CollectionScreen::setup_card_collection_view(const std::vector<int>& card_list) {
  const std::vector<int> met = seen("seen_cards");
  const bool gallery = customizing();
  // The host goes on the prototype before the loop, so that the thumbnails added from it come with
  // it.
  static_cast<Thumbnail*>(card_grid->get_child(0))->start_screen = seams.host;
  for (int id : card_list) {
    const bool known = std::find(met.begin(), met.end(), id) != met.end();
    auto* t = static_cast<temp_skill*>(ThumbnailGrid::add(*card_grid, known ? id : 999));
    // add() may return no thumbnail, so the flag is set only on one that exists.
    if (t) t->custom_gallery_mode = gallery;
  }
}

// ---- Perk page ----

void CollectionScreen::show_perk_page(const PerkTheme& theme) {
  perk_background->color = hex(theme.background);
  eng::StyleBox frame;
  frame.bg_color = hex(theme.title_frame);
  frame.corner_radius = 8;
  perk_title_frame->set_style(frame);
  perk_list_panel->color = hex(theme.panel);
  perk_title->set_font_color(hex(theme.title_text));
  perk_title->set_text(eng::tr(theme.title));
  // Every perk category and the perk gallery share this grid, and setup_perk_collection_view()
  // only adds. This method therefore has to run before it, or the entries of the last category
  // would stay.
  ThumbnailGrid::clear(*perk_grid);
  perk_page->show();
}

// Serves perks, events and cursed perks alike, since all three are looked up in "seen_perks". An
// id missing there is added as 999.
void CollectionScreen::setup_perk_collection_view(const std::vector<int>& perk_list) {
  const std::vector<int> met = seen("seen_perks");
  const bool gallery = customizing();
  static_cast<Thumbnail*>(perk_grid->get_child(0))->start_screen = seams.host;
  for (int id : perk_list) {
    const bool known = std::find(met.begin(), met.end(), id) != met.end();
    auto* t = static_cast<temp_perk*>(ThumbnailGrid::add(*perk_grid, known ? id : 999));
    if (t) t->custom_gallery_mode = gallery;
  }
}

// ---- Leaving ----

void CollectionScreen::hide_pages() {
  // The panel and its shade stay as they are; callers show the next page or hide the panel
  // themselves.
  for (eng::Control* page : {categories, card_page, perk_page, pill_page}) page->hide();
}

// Emptying the grids means that the next opening fills them anew and reads the seen lists again,
// so entries met in between appear.
void CollectionScreen::close_down_collections() {
  panel->hide();
  hide_pages();
  ThumbnailGrid::clear(*card_grid);
  ThumbnailGrid::clear(*perk_grid);
  ThumbnailGrid::clear(*pill_grid);
}

// ---- The categories face ----

void CollectionScreen::_on_collection_button_pressed() {
  sound("click");
  // Before the face is shown, so it opens with current counts.
  collection_progress();
  panel->show();
  hide_pages();
  categories->show();
  if (seams.hide_main_buttons) seams.hide_main_buttons();
  if (controller()) collection_cards_button->grab_focus();
}

eng::Button* CollectionScreen::category_button(Category category) {
  switch (category) {
    case Category::Cards:
      return collection_cards_button;
    case Category::Perks:
      return collection_perks_button;
    case Category::Events:
      return collection_events_button;
    case Category::Cursed:
      return collection_cursed_button;
    case Category::Pills:
      return collection_pills_button;
  }
  return nullptr;
}

void CollectionScreen::collection_progress() {
  // Without a readable meta file the captions keep what they showed. One look serves
  // every category.
  constexpr Category CATEGORIES[] = {Category::Cards, Category::Perks, Category::Events,
                                     Category::Cursed, Category::Pills};
  // One list per category, in the order of CATEGORIES. A readable file adds five lists even if
  // each is empty, so `met` being empty itself means that the file could not be read.
  std::vector<std::vector<int>> met;
  MetaFile::look([&](eng::ReadStatus status, const MetaFile::Json& meta) {
    if (status != eng::ReadStatus::Ok) return;
    for (Category c : CATEGORIES) met.push_back(seen_in(meta, seen_list(c)));
  });
  if (met.empty()) return;
  bool all_met = true;
  for (std::size_t i = 0; i < std::size(CATEGORIES); ++i) {
    const Category c = CATEGORIES[i];
    const Progress p = progress(c, met[i]);
    category_button(c)->set_text(caption(c, p));
    // One category short of its total is enough to keep the unlock button usable. A category
    // without entries, 0 of 0, counts as complete.
    all_met = all_met && p.met == p.total;
  }
  // Nothing enables it again while this title screen lives.
  if (all_met) unlock_collections_button->set_disabled(true);
}

void CollectionScreen::_on_collection_cards_button_pressed() {
  sound("click");
  hide_pages();
  card_page->show();
  // Shown again here, as open_card_gallery() hides it on the same page.
  cards_back->show();
  type_buttons[0]->set_pressed_no_signal(true);
  _on_type_button_pressed(0);
  focus_first(*card_grid);
}

// The shared path of the three perk categories. They differ only in theme and ids, so a change to
// the order of steps here holds for all of them.
void CollectionScreen::open_perk_category(const PerkTheme& theme, const std::vector<int>& ids) {
  sound("click");
  hide_pages();
  show_perk_page(theme);
  // open_perk_gallery() hides this button on the shared page, so it is shown again for a category.
  perks_back->show();
  setup_perk_collection_view(ids);
  focus_first(*perk_grid);
}

void CollectionScreen::_on_collection_perks_button_pressed() {
  open_perk_category(PERKS_THEME, category_ids(Category::Perks));
}

void CollectionScreen::_on_collection_events_button_pressed() {
  open_perk_category(EVENTS_THEME, category_ids(Category::Events));
}

void CollectionScreen::_on_collection_cursed_button_pressed() {
  open_perk_category(CURSED_THEME, category_ids(Category::Cursed));
}

void CollectionScreen::_on_collection_pills_button_pressed() {
  sound("click");
  hide_pages();
  // setup_pill_collection_view() only adds; without the clear, opening the page twice would show
  // each pill twice.
  ThumbnailGrid::clear(*pill_grid);
  pill_page->show();
  pills_back->show();
  setup_pill_collection_view(category_ids(Category::Pills));
  focus_first(*pill_grid);
}

// Sets no host and no gallery flag, unlike the card and perk versions: the gallery methods open
// just cards and perks.
void CollectionScreen::setup_pill_collection_view(const std::vector<int>& pill_list) {
  const std::vector<int> met = seen("seen_pills");
  for (int id : pill_list) {
    const bool known = std::find(met.begin(), met.end(), id) != met.end();
    ThumbnailGrid::add(*pill_grid, known ? id : 999);
  }
}

// Closes everything and then opens the categories face like a fresh press of the collections
// button, which also counts the progress again.
void CollectionScreen::_on_collection_cards_back_pressed() {
  sound("back");
  close_down_collections();
  _on_collection_button_pressed();
}

void CollectionScreen::_on_collection_perks_back_pressed() {
  _on_collection_cards_back_pressed();
}

void CollectionScreen::_on_unlock_collections_button_pressed() {
  sound("click");
  const bool written = MetaFile::edit([](MetaFile::Json& meta) {
    for (Category c : {Category::Cards, Category::Perks, Category::Events, Category::Cursed,
                       Category::Pills}) {
      // Indexing creates a missing list. Perks, events and cursed perks come to the same list in
      // turn, and each pass adds to what the one before left.
      MetaFile::Json& list = meta[seen_list(c)];
      // A value of another kind is replaced by an empty array, since push_back() below needs one.
      if (!list.is_array()) list = MetaFile::Json::array();
      // The numbers the list holds, looked up instead of walking the list for every id.
      std::set<double> listed;
      for (const auto& v : list)
        if (v.is_number()) listed.insert(v.template get<double>());
      // insert() tells whether the id is new and notes it in the same step. With 3 and 5 listed,
      // the ids 3, 7, 7 append a single 7.
      for (int id : category_ids(c))
        if (listed.insert(id).second) list.push_back(id);
    }
  });
  // A meta file that cannot be read is left as it is.
  if (!written) {
    eng::log_error("Cannot unlock the collections: the meta file cannot be read");
    return;
  }
  unlock_collections_button->set_disabled(true);
  // Reads the meta file again, so the captions show the counts as they now stand in it.
  collection_progress();
}

// The one way out for the X buttons and the coverer. Opened from the editor, it leaves the main
// buttons alone and hands the focus back only if asked to and a controller is in use; otherwise
// the title's main buttons return.
void CollectionScreen::leave(bool focus_editor) {
  sound("back");
  const bool editor = customizing();
  close_down_collections();
  if (editor) {
    if (focus_editor && controller() && seams.back_to_editor) seams.back_to_editor();
    return;
  }
  if (seams.show_main_buttons) seams.show_main_buttons();
}

// Passes false, so closing the card page does not call back_to_editor(), while the perk and pill
// pages and the coverer do ask for it.
void CollectionScreen::_on_collection_cards_close_pressed() {
  leave(false);
}

void CollectionScreen::_on_collection_perks_close_pressed() {
  leave(true);
}

void CollectionScreen::_on_collections_coverer_pressed() {
  leave(true);
}

}  // namespace qm
