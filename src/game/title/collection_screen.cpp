#include "game/title/collection_screen.h"

#include <algorithm>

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
#include "game/passives/passive_dic.h"
#include "game/save/meta_file.h"

namespace qm {
namespace {

constexpr eng::Vec2 SCREEN = {1920, 1080};
constexpr eng::Vec2 PAGE_AT = {260, 110};
constexpr eng::Vec2 PAGE_SIZE = {1400, 860};
constexpr float TAB_W = 260.0f;

eng::Button* button(eng::Control& parent, const std::string& text, const std::string& name,
                    eng::Vec2 at, eng::Vec2 size, int font_size = 22) {
  auto* b = parent.add_child_new<eng::Button>(text, name);
  b->set_position(at);
  b->set_size(size);
  b->set_font_size(font_size);
  return b;
}

eng::Color hex(const char* code) {
  return eng::parse_hex_color(code).value_or(eng::Color{0.2f, 0.2f, 0.2f, 1.0f});
}

template <class T>
eng::GridContainer* grid_in(eng::Control& parent, const std::string& name, eng::Vec2 at,
                            eng::Vec2 size) {
  auto* scroll = parent.add_child_new<eng::ScrollContainer>(name + "Scroll");
  scroll->set_position(at);
  scroll->set_size(size);
  scroll->follow_focus = true;
  auto* grid = scroll->add_child_new<eng::GridContainer>(name);
  grid->set_columns(CollectionScreen::COLUMNS);
  grid->set_h_separation(18);
  grid->set_v_separation(18);
  grid->set_mouse_filter(eng::Control::MOUSE_FILTER_PASS);
  grid->add_child_new<T>()->hide();
  return grid;
}

}  // namespace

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

const CollectionScreen::PerkTheme CollectionScreen::PERKS_THEME = {"712700", "ffa27d82", "270800",
                                                                   "2f0b00", "PERKS"};

void CollectionScreen::build(eng::Control& parent) {
  panel = parent.add_child_new<eng::Control>("Collections");
  panel->set_size(SCREEN);
  panel->set_mouse_filter(eng::Control::MOUSE_FILTER_IGNORE);
  // Over the custom deck editor, which opens it as its gallery.
  panel->set_z_index(30);
  panel->hide();
  collections_coverer = panel->add_child_new<eng::Button>("", "CollectionsCoverer");
  collections_coverer->flat = true;
  collections_coverer->set_size(SCREEN);
  collections_coverer->set_focus_mode(eng::Control::FOCUS_NONE);
  collections_coverer->pressed.connect(panel, [this] { _on_collections_coverer_pressed(); });
  auto* shade =
      collections_coverer->add_child_new<eng::ColorRect>(eng::Color{0, 0, 0, 0.6f}, "Shade");
  shade->set_size(SCREEN);
  shade->set_mouse_filter(eng::Control::MOUSE_FILTER_IGNORE);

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
    tab->pressed.connect(panel, [this, i] { _on_type_button_pressed(static_cast<int>(i)); });
    type_buttons.push_back(tab);
  }
  card_grid = grid_in<temp_skill>(*card_page, "CardGrid", {TAB_W + 60, 100},
                                  {PAGE_SIZE.x - TAB_W - 100, PAGE_SIZE.y - 200});
  cards_back = button(*card_page, eng::tr("BACK"), "CollectionCardsBack",
                      {20, PAGE_SIZE.y - 90}, {200, 64});
  cards_close = button(*card_page, "X", "CollectionCardsClose", {PAGE_SIZE.x - 80, 16}, {64, 64});
  cards_close->pressed.connect(panel, [this] { _on_collection_cards_close_pressed(); });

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
  perk_grid = grid_in<temp_perk>(*perk_page, "PerkGrid", {60, 110},
                                 {PAGE_SIZE.x - 120, PAGE_SIZE.y - 230});
  perks_back = button(*perk_page, eng::tr("BACK"), "CollectionPerksBack",
                      {40, PAGE_SIZE.y - 90}, {200, 64});
  perks_close = button(*perk_page, "X", "CollectionPerksClose", {PAGE_SIZE.x - 80, 16}, {64, 64});
  perks_close->pressed.connect(panel, [this] { _on_collection_perks_close_pressed(); });

}

void CollectionScreen::sound(const std::string& name) {
  if (seams.play_sound) seams.play_sound(name);
}
bool CollectionScreen::controller() const {
  return seams.is_controller && seams.is_controller();
}
bool CollectionScreen::customizing() const {
  return seams.is_customizing && seams.is_customizing();
}
bool CollectionScreen::is_open() const {
  return panel && panel->is_visible();
}

std::vector<int> CollectionScreen::seen(const std::string& list) {
  std::vector<int> ids;
  const eng::JsonRead meta = MetaFile::read();
  if (!meta.ok() || !meta.data.is_object()) return ids;
  const auto it = meta.data.find(list);
  if (it == meta.data.end() || !it->is_array()) return ids;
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

void CollectionScreen::focus_first(eng::GridContainer& grid) {
  if (!controller()) return;
  const std::vector<Thumbnail*> shown = ThumbnailGrid::shown(grid);
  if (!shown.empty()) shown.front()->grab_focus();
}

// ---- The editor's gallery ----

void CollectionScreen::open_card_gallery() {
  panel->show();
  perk_page->hide();
  cards_back->hide();
  card_page->show();
  type_buttons[0]->set_pressed_no_signal(true);
  _on_type_button_pressed(0);
  focus_first(*card_grid);
}

void CollectionScreen::open_perk_gallery() {
  panel->show();
  card_page->hide();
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
  if (tab < 0 || tab >= static_cast<int>(table.size())) return;
  selected_tab = tab;
  ThumbnailGrid::clear(*card_grid);
  card_title->set_text(eng::tr(table[static_cast<std::size_t>(tab)].title));
  for (std::size_t i = 0; i < type_buttons.size(); ++i)
    type_buttons[i]->set_pressed_no_signal(static_cast<int>(i) == tab);
  setup_card_collection_view(ItemDic::instance().*(table[static_cast<std::size_t>(tab)].list));
}

void CollectionScreen::setup_card_collection_view(const std::vector<int>& card_list) {
  const std::vector<int> met = seen("seen_cards");
  const bool gallery = customizing();
  static_cast<Thumbnail*>(card_grid->get_child(0))->start_screen = seams.host;
  for (int id : card_list) {
    const bool known = std::find(met.begin(), met.end(), id) != met.end();
    auto* t = static_cast<temp_skill*>(ThumbnailGrid::add(*card_grid, known ? id : 999));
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
  ThumbnailGrid::clear(*perk_grid);
  perk_page->show();
}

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

void CollectionScreen::close_down_collections() {
  panel->hide();
  card_page->hide();
  perk_page->hide();
  ThumbnailGrid::clear(*card_grid);
  ThumbnailGrid::clear(*perk_grid);
}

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
