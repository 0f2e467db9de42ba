/*
 * Draws the small pictures of cards, perks and pills, each with a tooltip built on first use, and
 * the scrolled grids that hold them. A grid keeps a hidden prototype as its first child;
 * ThumbnailGrid::add copies it, gives the copy its id and loads the picture for that id. Pointing
 * at or focusing a thumbnail runs its setup_tooltip, which shows, fills, fits and places the
 * tooltip in that order. Pressing a card or perk edits the custom lists reached through
 * start_screen, depending on the mode flags set on the thumbnail.
 */
#include "game/title/thumbnails.h"

#include <algorithm>

#include "engine/io/translation.h"
#include "engine/ui/grid_container.h"
#include "engine/ui/panel.h"
#include "engine/ui/rich_text_label.h"
#include "engine/ui/scroll_container.h"
#include "engine/ui/style_box.h"
#include "engine/ui/texture_rect.h"
#include "game/catalogue/card_effects.h"
#include "game/catalogue/card_lines.h"
#include "game/catalogue/item_dic.h"
#include "game/catalogue/keyword_colors.h"
#include "game/core/run_text_fit.h"
#include "game/passives/passive_dic.h"
#include "game/pills/pill_dic.h"
#include "game/title/custom_lists.h"
#include "game/ui/tooltip_text.h"

namespace qm {
namespace {

constexpr float INSET = 10.0f;
constexpr float CAPTION_H = 16.0f;
constexpr float NAME_H = 26.0f;
constexpr float TYPES_H = 20.0f;
// Height a tooltip has besides its description frame; fill() adds the two. For cards the rows
// above the description take 102, which leaves 8 below it.
constexpr float CARD_FIXED = 110.0f;
constexpr float PERK_FIXED = 60.0f;

// Makes one text row across the tooltip's width, inset on both sides. It ignores the mouse, as the
// frames around it do.
eng::RichTextLabel* line(eng::Control& parent, const std::string& name, float y, float h,
                         int size, const std::string& text = "") {
  auto* label = parent.add_child_new<eng::RichTextLabel>(text, name);
  label->set_position({INSET, y});
  label->set_size({ThumbnailTooltip::WIDTH - 2 * INSET, h});
  label->set_font_size(size);
  label->set_mouse_filter(eng::Control::MOUSE_FILTER_IGNORE);
  return label;
}

eng::StyleBox frame_style(eng::Color bg, eng::Color border) {
  eng::StyleBox s;
  s.bg_color = bg;
  s.border_color = border;
  s.border_width = 2;
  s.corner_radius = 6;
  return s;
}

std::string caption(const char* text) {
  return "[color=#9aa4b4]" + eng::tr(text) + "[/color]";
}

}  // namespace

// ---- Tooltip ----

ThumbnailTooltip::ThumbnailTooltip(bool with_types, float fixed_height)
    : eng::Control("Tooltip"), fixed_height_(fixed_height) {
  set_mouse_filter(MOUSE_FILTER_IGNORE);
  set_z_index(100);
  // With an absolute z index the tooltip's layer does not depend on that of the thumbnail or list
  // it hangs under.
  set_z_as_relative(false);
  // It stands out of the thumbnail, also out of a scrolled list.
  set_escape_clip(true);
  hide();
  frame = add_child_new<eng::Panel>("Frame");
  frame->set_mouse_filter(MOUSE_FILTER_IGNORE);
  frame->set_style(frame_style(eng::Color::rgb8(16, 20, 30, 245), eng::Color::rgb8(150, 160, 178)));
  // y runs down the rows as they are added, so a tooltip without the types row moves its
  // description up by 40 and leaves both types pointers unset.
  float y = 2;
  name_caption = line(*frame, "NameCaption", y, CAPTION_H, 16, caption("NAME"));
  name_label = line(*frame, "Name", y + CAPTION_H, NAME_H, 20);
  y += CAPTION_H + NAME_H;
  if (with_types) {
    types_caption = line(*frame, "TypesCaption", y, CAPTION_H, 16, caption("TYPES"));
    types_label = line(*frame, "Types", y + CAPTION_H, TYPES_H, 16);
    y += CAPTION_H + TYPES_H + 4;
  }
  desc_caption = line(*frame, "DescCaption", y, CAPTION_H, 16, caption("DESCRIPTION"));
  // With types: 2 + 16 + 26 for the name, 16 + 20 + 4 for the types, then 16 + 2 for the caption
  // puts the description at 102.
  desc_y_ = y + CAPTION_H + 2;
  desc_frame = frame->add_child_new<eng::Panel>("DescFrame");
  desc_frame->set_mouse_filter(MOUSE_FILTER_IGNORE);
  desc_frame->set_style(frame_style(eng::Color::rgb8(28, 34, 48), eng::Color::rgb8(70, 80, 98)));
  desc_frame->set_position({INSET / 2, desc_y_});
  // The height of 0 is provisional; fill() sets it from the text.
  desc_label = line(*desc_frame, "Desc", DESC_PAD / 2, 0, 16);
  desc_label->set_position({INSET / 2, DESC_PAD / 2});
}

// Sizes the tooltip from its description, so it has to run before place_tooltip() reads the size.
// A card description 48 high gives a frame of 48 + DESC_PAD and a tooltip of 158 + DESC_PAD.
void ThumbnailTooltip::fill(const std::string& name, const std::string& desc,
                            const std::string& types) {
  name_label->set_text("[b]" + name);
  if (types_label) types_label->set_text(format_text(types, KeywordScreen::Title));
  set_tooltip_description(*desc_label, desc, KeywordScreen::Title);
  // Measured only after the text is set, at the width the constructor gave the label.
  const float content = desc_label->get_content_height();
  desc_label->set_size({WIDTH - 2 * INSET, content});
  desc_frame->set_size({WIDTH - INSET, content + DESC_PAD});
  const float height = desc_frame->get_size().y + fixed_height_;
  frame->set_size({WIDTH, height});
  set_size({WIDTH, height});
}

// Shrinks the one-line rows down to size 8 at the least. The description is left out because the
// tooltip grows with it instead, and a missing types row is skipped.
void ThumbnailTooltip::setup_textsizes() {
  // Each label back to its own line first, so fitting again gives the same result.
  struct Fit {
    eng::RichTextLabel* label;
    int start;
  };
  for (const Fit& f : {Fit{name_caption, 16}, Fit{desc_caption, 16}, Fit{types_caption, 16},
                       Fit{name_label, 20}, Fit{types_label, 16}}) {
    if (f.label) RunTextFit::adjust_font_size(*f.label, f.start, 8);
  }
}

// ---- Thumbnail ----

Thumbnail::Thumbnail(std::string name, int default_index, bool with_types, float fixed_height)
    : eng::Button("", std::move(name)),
      myindex(default_index),
      with_types_(with_types),
      fixed_height_(fixed_height) {
  flat = true;
  set_custom_minimum_size({SIZE, SIZE});
  set_size({SIZE, SIZE});
  // Not focusable by default; copy() passes on the prototype's focus mode, so setting it there
  // reaches the thumbnails added afterwards.
  set_focus_mode(FOCUS_NONE);
  picture = add_child_new<eng::TextureRect>("Picture");
  picture->set_size({SIZE, SIZE});
  picture->set_mouse_filter(MOUSE_FILTER_IGNORE);
  mouse_entered.connect(this, [this] { _on_mouse_entered(); });
  mouse_exited.connect(this, [this] { _on_mouse_exited(); });
  focus_entered.connect(this, [this] { _on_focus_entered(); });
  focus_exited.connect(this, [this] { _on_focus_exited(); });
  pressed.connect(this, [this] { _on_pressed(); });
}

// Builds the tooltip on the first request, so a long list carries none for thumbnails nobody has
// pointed at. Code that may run earlier has to test the pointer, as the exit and input handlers
// do.
ThumbnailTooltip& Thumbnail::made_tooltip() {
  if (!tooltip) tooltip = add_child_new<ThumbnailTooltip>(with_types_, fixed_height_);
  return *tooltip;
}

// The path depends on myindex, so this must be called again after the id changes.
void Thumbnail::show_picture() {
  picture->set_texture_path(picture_path());
}

void Thumbnail::_on_mouse_entered() {
  // Mouse and focus both end here; the second to arrive leaves the standing tooltip as it is.
  if (tooltip && tooltip->is_visible()) return;
  setup_tooltip();
}

void Thumbnail::_on_mouse_exited() {
  if (tooltip) tooltip->hide();
}

// Expects the thumbnail in a grid inside a scroll container, two levels up; elsewhere it only
// shows the tooltip. Scrolling comes first, so the tooltip opens with its thumbnail in view.
void Thumbnail::_on_focus_entered() {
  if (auto* grid = dynamic_cast<eng::Control*>(get_parent())) {
    if (auto* scroll = dynamic_cast<eng::ScrollContainer*>(grid->get_parent()))
      scroll->ensure_control_visible(*this);
  }
  _on_mouse_entered();
}

void Thumbnail::_on_focus_exited() {
  _on_mouse_exited();
}

void Thumbnail::_input(eng::InputEvent& event) {
  // A scrolled list leaves no tooltip standing where its thumbnail was.
  if (tooltip && (event.is_action_pressed("scroll_up") || event.is_action_pressed("scroll_down")))
    tooltip->hide();
}

// Places the tooltip to the right of the thumbnail or above it, relative to the thumbnail's
// corner. Above needs the final height: a tooltip 150 high goes to y = -(150 + GAP).
void Thumbnail::place_tooltip(bool beside) {
  ThumbnailTooltip& tip = made_tooltip();
  const eng::Vec2 size = tip.get_size();
  if (beside)
    tip.set_position({get_size().x + GAP, 0});
  else
    tip.set_position({0, -(size.y + GAP)});
}

// ---- Cards ----

temp_skill::temp_skill() : Thumbnail("temp_skill", 1000, true, CARD_FIXED) {}

std::string temp_skill::picture_path() const {
  return ItemDic::instance().item(myindex).thumbnail;
}

// made_tooltip() comes first because the lines after it use the tooltip pointer directly.
void temp_skill::setup_tooltip() {
  const ItemDic& dic = ItemDic::instance();
  const CardRecord& card = dic.item(myindex);
  made_tooltip().show();
  tooltip->fill(eng::tr(card.name), dic.effects().setup_desc(myindex),
                shown_type_line(card));
  setup_textsizes();
  // Cards in the custom deck open their tooltip at the side, the others above.
  place_tooltip(custom_selected_mode);
}

// In the gallery a press adds the card to the custom deck; in the deck it takes this entry out.
// Without a start_screen, as in a plain copy of an unlinked prototype, it does nothing.
void temp_skill::_on_pressed() {
  if (!start_screen) return;
  if (custom_gallery_mode && myindex != CustomLists::LOCKED_ID) {
    if (!start_screen->custom_deck) return;
    // An empty key means nothing was added, so neither the sound nor the display update follows.
    if (CustomLists::add_card(*start_screen->custom_deck, myindex).empty()) return;
    if (start_screen->play_sound) start_screen->play_sound("click");
    if (start_screen->update_custom_deck_display) start_screen->update_custom_deck_display();
  } else if (custom_selected_mode && start_screen->custom_deck) {
    // Removed by the entry's own key, not by the card id.
    CustomLists::remove(*start_screen->custom_deck, custom_deck_key);
    if (start_screen->play_sound) start_screen->play_sound("back");
    // Hidden at once but freed later, because this object's own press handler is still running.
    // Until then ThumbnailGrid::shown() leaves it out.
    hide();
    queue_free();
  }
}

// Carries over only the link to the screen and the focus mode. The id comes from
// ThumbnailGrid::add; mode flags and deck key stay at their defaults until the caller sets them.
std::unique_ptr<Thumbnail> temp_skill::copy() const {
  auto c = std::make_unique<temp_skill>();
  c->start_screen = start_screen;
  c->set_focus_mode(get_focus_mode());
  return c;
}

// ---- Perks ----

temp_perk::temp_perk() : Thumbnail("temp_perk", 2002, false, PERK_FIXED) {}

std::string temp_perk::picture_path() const {
  return PassiveDic::instance().item(myindex).thumbnail;
}

void temp_perk::setup_tooltip() {
  const PassiveDic& dic = PassiveDic::instance();
  made_tooltip().show();
  // The empty types text goes unused, since a perk tooltip is built without that row.
  tooltip->fill(eng::tr(dic.item(myindex).name), dic.setup_desc(myindex), "");
  setup_textsizes();
  place_tooltip(false);
}

void temp_perk::_on_pressed() {
  if (!start_screen || !start_screen->custom_perks) return;
  if (custom_gallery_mode && myindex != CustomLists::LOCKED_ID) {
    if (CustomLists::add_perk(*start_screen->custom_perks, myindex).empty()) return;
    if (start_screen->play_sound) start_screen->play_sound("click");
    if (start_screen->update_custom_perk_display) start_screen->update_custom_perk_display();
  } else if (custom_selected_mode && CustomLists::is_editable_perk(myindex)) {
    CustomLists::remove(*start_screen->custom_perks, custom_perk_key);
    if (start_screen->play_sound) start_screen->play_sound("back");
    hide();
    queue_free();
  }
}

std::unique_ptr<Thumbnail> temp_perk::copy() const {
  auto c = std::make_unique<temp_perk>();
  c->start_screen = start_screen;
  c->set_focus_mode(get_focus_mode());
  return c;
}

// ---- Pills ----

CollectionPillDisplay0::CollectionPillDisplay0()
    : Thumbnail("CollectionPillDisplay0", 999, false, PERK_FIXED) {}

std::string CollectionPillDisplay0::picture_path() const {
  return PillsDic::instance().thumbnail_of(myindex);
}

void CollectionPillDisplay0::setup_tooltip() {
  const PillsDic& dic = PillsDic::instance();
  made_tooltip().show();
  // Pills share the perks' layout without types, hence the same fixed height in the constructor.
  tooltip->fill(dic.name_of(myindex), dic.setup_desc(myindex), "");
  setup_textsizes();
  place_tooltip(false);
}

std::unique_ptr<Thumbnail> CollectionPillDisplay0::copy() const {
  auto c = std::make_unique<CollectionPillDisplay0>();
  c->start_screen = start_screen;
  c->set_focus_mode(get_focus_mode());
  return c;
}

// ---- Grids ----

eng::GridContainer* ThumbnailGrid::build(eng::Control& parent, const std::string& name,
                                         eng::Rect2 area, int columns, float separation,
                                         std::unique_ptr<Thumbnail> prototype) {
  auto* scroll = parent.add_child_new<eng::ScrollContainer>(name + "Scroll");
  scroll->set_position(area.position);
  scroll->set_size(area.size);
  // Lets the list scroll along when the focus moves by keyboard or pad.
  scroll->follow_focus = true;
  auto* grid = scroll->add_child_new<eng::GridContainer>(name);
  grid->set_columns(columns);
  grid->set_h_separation(separation);
  grid->set_v_separation(separation);
  grid->set_mouse_filter(eng::Control::MOUSE_FILTER_PASS);
  // The prototype has to stay child 0: add() copies it from there, while clear() and shown() start
  // after it.
  grid->add_child(std::move(prototype))->as_control()->hide();
  return grid;
}

// Returns the new thumbnail, still owned by the grid, or null when the grid has no prototype.
Thumbnail* ThumbnailGrid::add(eng::Control& grid, int id) {
  auto* prototype = grid.get_child_count() > 0 ? dynamic_cast<Thumbnail*>(grid.get_child(0)) : nullptr;
  if (!prototype) return nullptr;
  auto* shown = static_cast<Thumbnail*>(grid.add_child(prototype->copy()));
  // Inserted right after the prototype, so the newest stands first: adding 5, 6 and 7 shows 7, 6,
  // 5. Callers wanting ascending order add in descending order.
  grid.move_child(shown, 1);
  shown->myindex = id;
  shown->show_picture();
  shown->show();
  return shown;
}

// Removes from the end until only the prototype is left, so the grid can be filled again; an empty
// grid is left alone.
void ThumbnailGrid::clear(eng::Control& grid) {
  while (grid.get_child_count() > 1) grid.remove_child(grid.get_child(grid.get_child_count() - 1));
}

// Lists the thumbnails in display order. One pressed out of the deck may still be a child for a
// while, so those queued for deletion are skipped.
std::vector<Thumbnail*> ThumbnailGrid::shown(const eng::Control& grid) {
  std::vector<Thumbnail*> list;
  for (std::size_t i = 1; i < grid.get_child_count(); ++i) {
    auto* t = dynamic_cast<Thumbnail*>(grid.get_child(static_cast<int>(i)));
    if (t && !t->is_queued_for_deletion()) list.push_back(t);
  }
  return list;
}

}  // namespace qm
