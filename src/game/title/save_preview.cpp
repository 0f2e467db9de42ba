/*
 * Shows an archived run's deck and perks as two grids of thumbnails in one panel. build() must run
 * first, because it creates the controls that the filling, placing and counting methods use.
 * place() remembers the history row's rectangle; show_for() empties the grids, refills them in the
 * order given by card_order() and passive_order(), fits the heights, and places the panel beside
 * that remembered row. hide() keeps the thumbnails in place, while clear() also removes them.
 */
#include "game/title/save_preview.h"

#include <algorithm>
#include <string>

#include "engine/ui/grid_container.h"
#include "engine/ui/panel.h"
#include "engine/ui/texture_rect.h"
#include "engine/ui/vbox_container.h"
#include "game/catalogue/item_dic.h"
#include "game/passives/passive_dic.h"

namespace qm {
namespace {

constexpr float SCREEN_H = 1080;
// 460 less 10 on each side, matching the offset of the parts inside the panel: 440.
constexpr float PART_W = SavePreview::WIDTH - 20;
constexpr float THUMB_SEP = 6;
constexpr eng::Vec2 CARD_THUMB{72, 96};
constexpr eng::Vec2 PERK_THUMB{64, 64};
// Seven cards and six gaps take 7 * 72 + 6 * 6 = 540, drawn at 0.75 as 405. With the grid 20 from
// the frame's left edge, the row ends at 425, inside the 440 of the part. Eight perks end at
// 435.5, so a further column or a larger thumbnail would not fit.
constexpr int CARD_COLUMNS = 7;
constexpr int PERK_COLUMNS = 8;

// The controls of one part, nested from whole through frame and grid to templ. The parent chain
// owns them; these are plain pointers.
struct Part {
  eng::Control* whole;
  eng::Panel* frame;
  eng::GridContainer* grid;
  eng::TextureRect* templ;
};

Part add_part(eng::Control& parent, const std::string& stem, int columns, eng::Vec2 thumb) {
  auto* whole = parent.add_child_new<eng::Control>(stem + "_preview_whole");
  whole->set_mouse_filter(eng::Control::MOUSE_FILTER_IGNORE);
  auto* frame = whole->add_child_new<eng::Panel>(stem + "_preview");
  frame->set_mouse_filter(eng::Control::MOUSE_FILTER_IGNORE);
  frame->set_size({PART_W, 0});
  auto* grid = frame->add_child_new<eng::GridContainer>(stem + "_container");
  grid->set_columns(columns);
  grid->set_h_separation(THUMB_SEP);
  grid->set_v_separation(THUMB_SEP);
  grid->set_position({SavePreview::PART_PAD / 2, SavePreview::PART_PAD / 2});
  grid->set_scale({SavePreview::SCALE, SavePreview::SCALE});
  grid->set_mouse_filter(eng::Control::MOUSE_FILTER_IGNORE);
  auto* templ = grid->add_child_new<eng::TextureRect>(stem == "cards" ? "card_display_0"
                                                                      : "perk_display_0");
  // The pictures' own sizes are ignored, so the minimum size set here decides how large a cell is.
  templ->set_ignore_texture_size(true);
  templ->set_custom_minimum_size(thumb);
  templ->set_size(thumb);
  templ->set_mouse_filter(eng::Control::MOUSE_FILTER_IGNORE);
  templ->hide();
  return {whole, frame, grid, templ};
}

// A visible copy of the template, directly after it.
void add_copy(eng::GridContainer& grid, const eng::TextureRect& templ, const std::string& picture) {
  auto* copy = grid.add_child_new<eng::TextureRect>(templ.get_name() + "_copy");
  copy->set_ignore_texture_size(true);
  copy->set_custom_minimum_size(templ.get_custom_minimum_size());
  copy->set_size(templ.get_size());
  copy->set_mouse_filter(eng::Control::MOUSE_FILTER_IGNORE);
  copy->set_texture_path(picture);
  // Index 0 is the template. Each new copy pushes the earlier ones back: adding C, B and A leaves
  // the template, A, B, C.
  grid.move_child(copy, 1);
}

// Removes from the end until one child is left, which is the template at index 0.
void free_copies(eng::GridContainer& grid) {
  while (grid.get_child_count() > 1) grid.remove_child(grid.get_child(-1));
}

// Widths are kept. The minimum heights have to go as well, or a tall earlier preview would hold a
// shorter one open.
void zero_heights(eng::Control& whole, eng::Panel& frame, eng::GridContainer& grid) {
  grid.set_size({grid.get_size().x, 0});
  frame.set_size({frame.get_size().x, 0});
  frame.set_custom_minimum_size({0, 0});
  whole.set_size({whole.get_size().x, 0});
  whole.set_custom_minimum_size({0, 0});
}

// The part as tall as its scaled grid and its frame.
void fit_part(eng::Control& whole, eng::Panel& frame, eng::GridContainer& grid) {
  // Start from zero, so the grid is measured by its present children and not by its last height.
  zero_heights(whole, frame, grid);
  grid.set_size(grid.get_combined_minimum_size());
  // Scaling changes how the grid is drawn, not its size, so the height is multiplied here. Two
  // rows of cards are 2 * 96 + 6 = 198 tall, drawn as 148.5, which gives a part of 188.5.
  const float h = grid.get_size().y * SavePreview::SCALE + SavePreview::PART_PAD;
  frame.set_size({PART_W, h});
  frame.set_custom_minimum_size({0, h});
  whole.set_custom_minimum_size({PART_W, h});
  whole.set_size({PART_W, h});
}

// Gives -1 for an entry that is no object or has no integer index; card_order() drops negative
// ids.
int entry_index(const SaveJson::Json& entry) {
  if (!entry.is_object()) return -1;
  auto it = entry.find("index");
  return it != entry.end() && it->is_number_integer() ? it->get<int>() : -1;
}

}  // namespace

void SavePreview::build(eng::Control& screen) {
  save_preview = screen.add_child_new<eng::Panel>("save_preview");
  save_preview->set_mouse_filter(eng::Control::MOUSE_FILTER_IGNORE);
  save_preview->set_z_index(50);
  save_preview->set_size({WIDTH, 0});
  parts = save_preview->add_child_new<eng::VBoxContainer>("PreviewParts");
  parts->set_position({10, 10});
  parts->set_separation(10);
  parts->set_mouse_filter(eng::Control::MOUSE_FILTER_IGNORE);
  const Part cards = add_part(*parts, "cards", CARD_COLUMNS, CARD_THUMB);
  cards_preview_whole = cards.whole;
  cards_preview = cards.frame;
  cards_container = cards.grid;
  card_display_0 = cards.templ;
  const Part perks = add_part(*parts, "perks", PERK_COLUMNS, PERK_THUMB);
  perks_preview_whole = perks.whole;
  perks_preview = perks.frame;
  perks_container = perks.grid;
  perk_display_0 = perks.templ;
  save_preview->hide();
}

// The deck's keys play no part, and a card held twice is listed twice. With type lists {1, 2}, {1}
// and {2}, the order is {1}, {1, 2}, {2}.
std::vector<int> SavePreview::card_order(const SaveJson::Json& full_deck) {
  struct Shown {
    std::vector<long long> types;
    int id;
  };
  std::vector<Shown> shown;
  if (!full_deck.is_object()) return {};
  const ItemDic& dic = ItemDic::instance();
  for (const auto& [key, entry] : full_deck.items()) {
    const int id = entry_index(entry);
    if (const CardRecord* record = id < 0 ? nullptr : dic.find_item(id))
      shown.push_back({record->id, id});
  }
  std::stable_sort(shown.begin(), shown.end(), [](const Shown& a, const Shown& b) {
    return a.types != b.types ? a.types < b.types : a.id < b.id;
  });
  std::vector<int> ids;
  for (const Shown& s : shown) ids.push_back(s.id);
  return ids;
}

std::vector<int> SavePreview::passive_order(const SaveJson::Json& passive_indexes) {
  std::vector<int> ids;
  if (!passive_indexes.is_array()) return ids;
  // Compared as a 64-bit value before it is narrowed to int, so a huge id is dropped instead of
  // wrapping into the shown range. Ids 3, 10000 and 57 give 57, 3.
  for (const auto& v : passive_indexes)
    if (v.is_number_integer() && v.get<long long>() < FIRST_HIDDEN_PASSIVE)
      ids.push_back(v.get<int>());
  std::sort(ids.begin(), ids.end(), std::greater<>());
  return ids;
}

float SavePreview::panel_x(float row_x, float row_width) {
  // A row at 700 puts the panel at 700 - 460 - 4 = 236. A row at 100 that is 500 wide puts it at
  // 604. A row at exactly 650 still gets it on the right.
  return row_x > LEFT_OF_X ? row_x - WIDTH - GAP : row_x + row_width + GAP;
}

// A record without one of the two fields leaves that part without thumbnails; the panel is still
// shown.
void SavePreview::show_for(const SaveJson::Json& record) {
  clear();
  const ItemDic& cards = ItemDic::instance();
  const auto deck = record.find("full_deck");
  // Each copy goes directly after the template: walked from the last shown, the first
  // ends up first.
  if (deck != record.end()) {
    const std::vector<int> order = card_order(*deck);
    // The card pointer needs no null check, because card_order() kept only ids found in this same
    // dictionary.
    for (auto it = order.rbegin(); it != order.rend(); ++it)
      add_copy(*cards_container, *card_display_0, cards.find_item(*it)->thumbnail);
  }
  fit_part(*cards_preview_whole, *cards_preview, *cards_container);
  const auto passives = record.find("all_passive_indexes");
  if (passives != record.end()) {
    const std::vector<int> order = passive_order(*passives);
    const PassiveDic& dic = PassiveDic::instance();
    for (auto it = order.rbegin(); it != order.rend(); ++it)
      add_copy(*perks_container, *perk_display_0, dic.item(*it).thumbnail);
  }
  fit_part(*perks_preview_whole, *perks_preview, *perks_container);
  // The 30 is the gap above, between and below the two parts. One row of each gives 112 + 88 + 30
  // = 230.
  const float h = cards_preview_whole->get_size().y + perks_preview_whole->get_size().y + 30;
  save_preview->set_size({WIDTH, h});
  // Needs the size set just before, since the panel's height decides how low it may start.
  place(row_);
  save_preview->show();
}

void SavePreview::place(eng::Rect2 row) {
  row_ = row;
  const float h = save_preview->get_size().y;
  // A panel 600 tall beside a row at 900 moves up to 480. One taller than the screen starts at 0;
  // the inner max also keeps the upper bound from falling below the lower one, which std::clamp
  // requires.
  const float y = std::clamp(row.position.y, 0.0f, std::max(0.0f, SCREEN_H - h));
  save_preview->set_position({panel_x(row.position.x, row.size.x), y});
}

void SavePreview::clear() {
  hide();
  free_copies(*cards_container);
  free_copies(*perks_container);
  zero_heights(*cards_preview_whole, *cards_preview, *cards_container);
}

void SavePreview::hide() {
  save_preview->hide();
}

bool SavePreview::is_shown() const {
  // The null test lets this be asked before build().
  return save_preview && save_preview->is_visible();
}

int SavePreview::shown_cards() const {
  // The template is not counted. After hide() the copies are still there, so the count stays until
  // clear().
  return static_cast<int>(cards_container->get_child_count()) - 1;
}

int SavePreview::shown_passives() const {
  return static_cast<int>(perks_container->get_child_count()) - 1;
}

}  // namespace qm
