/*
 * Builds one pill slot out of child controls and drives it from two kinds of input: hover and
 * focus signals, which set `mousein` and grow the slot, and raw click events in _input, which act
 * on that flag. A left click goes through pressed_pill to the menu, whose buttons lead to use_pill
 * or the sale. Use, sale and wipe all end in empty_slot, which clears `myindex`, takes the id off
 * the row's held list and moves the slot to the front. The row is found through the slot's
 * parents, so the slot has to sit in the row's box for that list to be kept.
 */
#include "game/turn/pill.h"

#include <algorithm>
#include <utility>

#include "engine/audio/audio_server.h"
#include "engine/core/input_event.h"
#include "engine/core/scene_tree.h"
#include "engine/core/tween.h"
#include "engine/io/translation.h"
#include "engine/render/renderer.h"
#include "engine/ui/base_button.h"
#include "engine/ui/button.h"
#include "engine/ui/color_rect.h"
#include "engine/ui/rich_text_label.h"
#include "engine/ui/scale_tween.h"
#include "engine/ui/texture_rect.h"
#include "engine/ui/ui_theme.h"
#include "game/catalogue/keyword_colors.h"
#include "game/catalogue/korean_wrap.h"
#include "game/core/game_numbers.h"
#include "game/core/main_screen.h"
#include "game/core/run_text_fit.h"
#include "game/core/services.h"
#include "game/pills/pill_dic.h"
#include "game/turn/pill_row.h"
#include "game/turn/position_fields.h"
#include "game/ui/slot_picture.h"

namespace qm {
namespace {

constexpr eng::Color CLIP_COLOR{0.0f, 0.0f, 0.0f, 0.15f};
constexpr eng::Color TOOLTIP_COLOR{0.08f, 0.08f, 0.1f, 1.0f};  // the buttons above never show through
constexpr eng::Color FRAME_COLOR{0.16f, 0.16f, 0.2f, 1.0f};
constexpr eng::Color MENU_COLOR{0.1f, 0.1f, 0.12f, 0.95f};
constexpr float MENU_WIDTH = 122.0f;
constexpr float MENU_BUTTON_HEIGHT = 34.0f;
constexpr int SELL_FONT_SIZE = 20;
constexpr float SELL_WIDTH = 117.0f;
constexpr float SELL_MAX_WIDTH = 118.0f;
constexpr double SHAKE_STEP_S = 0.05;
constexpr float SHAKE_PX = 4.0f;

}  // namespace

pill::pill(std::string name) : eng::Control(std::move(name)) {
  set_custom_minimum_size({SIZE, SIZE});
  set_size({SIZE, SIZE});
  // With the pivot at (30, 30) the slot grows evenly on all sides: at scale 1.2 it reaches 6
  // pixels past each edge.
  set_pivot_offset({SIZE / 2, SIZE / 2});
  set_mouse_filter(MOUSE_FILTER_IGNORE);

  pill_image = add_slot_part<SlotPicture>(*this, "PillImage", {SIZE, SIZE}, true, EMPTY_PICTURE);
  pill_image->set_ignore_texture_size(true);
  pill_image->set_mouse_filter(MOUSE_FILTER_PASS);
  pill_image->mouse_entered.connect(this, [this] { _on_pill_image_mouse_entered(); });
  pill_image->mouse_exited.connect(this, [this] { _on_pill_image_mouse_exited(); });
  image_clip = add_slot_part<eng::ColorRect>(*this, "ImageClip", {SIZE, SIZE}, true);
  image_clip->color = CLIP_COLOR;

  // The menu stands over the slot, above every other slot of the row.
  interact_button = add_slot_part<eng::ColorRect>(*this, "InteractButton",
                                                  {MENU_WIDTH, MENU_BUTTON_HEIGHT * 2 + 6}, false);
  static_cast<eng::ColorRect*>(interact_button)->color = MENU_COLOR;
  interact_button->set_mouse_filter(MOUSE_FILTER_STOP);
  // Centred over the slot: x is (60 - 122) / 2 = -31. The menu is 74 high and starts at -78, which
  // leaves a gap of 4 pixels above the slot.
  interact_button->set_position({(SIZE - MENU_WIDTH) / 2, -(MENU_BUTTON_HEIGHT * 2 + 10)});
  interact_button->set_z_index(50);
  use_button = interact_button->add_child_new<eng::Button>(eng::tr("USE"), "UseButton");
  use_button->set_position({2, 2});
  use_button->set_size({MENU_WIDTH - 4, MENU_BUTTON_HEIGHT});
  use_button->pressed.connect(this, [this] {
    audio().play_sound("audio_pill_use");
    use_pill();
  });
  sell_button = interact_button->add_child_new<eng::Button>("", "SellButton");
  sell_button->set_position({2, MENU_BUTTON_HEIGHT + 4});
  sell_button->set_size({MENU_WIDTH - 4, MENU_BUTTON_HEIGHT});
  sell_button->pressed.connect(this, [this] { _on_sell_button_pressed(); });

  pill_tooltip = add_slot_part<eng::ColorRect>(*this, "PillTooltip", {TOOLTIP_WIDTH, 120}, false);
  static_cast<eng::ColorRect*>(pill_tooltip)->color = TOOLTIP_COLOR;
  pill_tooltip->set_z_index(100);
  tooltip_name_tag =
      add_slot_part<eng::RichTextLabel>(*pill_tooltip, "TooltipNameTag", {TOOLTIP_WIDTH, 20}, true);
  tooltip_name_tag->set_text("[center]" + eng::tr("PILL") + "[/center]");
  pill_tooltip_name = add_slot_part<eng::RichTextLabel>(*pill_tooltip, "PillTooltipName",
                                                        {TOOLTIP_WIDTH - 20, 24}, true);
  pill_tooltip_name->set_position({10, 0});
  tooltip_desc_tag =
      add_slot_part<eng::RichTextLabel>(*pill_tooltip, "TooltipDescTag", {TOOLTIP_WIDTH, 20}, true);
  tooltip_desc_tag->set_text("[center]" + eng::tr("DESCRIPTION") + "[/center]");
  pill_desc_tooltip_frame = add_slot_part<eng::ColorRect>(*pill_tooltip, "PillDescTooltipFrame",
                                                          {TOOLTIP_WIDTH - 20, 40}, true);
  static_cast<eng::ColorRect*>(pill_desc_tooltip_frame)->color = FRAME_COLOR;
  pill_desc_tooltip_frame->set_position({10, 48});
  pill_tooltip_desc = add_slot_part<eng::RichTextLabel>(*pill_desc_tooltip_frame, "PillTooltipDesc",
                                                        {TOOLTIP_WIDTH - 30, 40}, true);
  pill_tooltip_desc->set_position({5, 9});

  // The gamepad's way onto the slot; the mouse goes to the picture.
  focus_button = add_slot_part<eng::BaseButton>(*this, "FocusButton", {SIZE, SIZE}, true);
  focus_button->set_focus_mode(FOCUS_ALL);
  focus_button->focus_entered.connect(this, [this] { _on_focus_button_focus_entered(); });
  focus_button->focus_exited.connect(this, [this] { _on_pill_image_mouse_exited(); });
  // Gaining focus has set `mousein`, so pressed_pill can open the menu. Focus moves on to USE only
  // after that: losing it runs the exit handler, which leaves the slot grown and unclipped only
  // while the menu is open.
  focus_button->pressed.connect(this, [this] {
    pressed_pill();
    if (menu_open()) use_button->grab_focus();
  });
  setup();
}

std::string pill::picture_of(int pill_id) {
  return PillsDic::instance().thumbnail_of(pill_id);
}

void pill::setup() {
  pill_image->set_texture_path(has_pill() ? picture_of(myindex) : EMPTY_PICTURE);
}

// Climbs two levels, slot to box to row, and answers null for a slot outside a PillRow. Callers
// then use the default price and skip the held list.
PillRow* pill::row() const {
  eng::Node* hbox = get_parent();
  return hbox ? dynamic_cast<PillRow*>(hbox->get_parent()) : nullptr;
}

bool pill::menu_open() const {
  return interact_button->is_visible();
}

void pill::close_menu() {
  interact_button->hide();
}

bool pill::tooltip_shown() const {
  return pill_tooltip->is_visible();
}

// The count rises even outside the tree, where no tween is made. The picture is sent to 4, -4, 2
// and back to 0, so it ends where it started.
void pill::play_shake() {
  ++shake_count_;
  if (!is_inside_tree()) return;
  auto tween = create_tween();
  eng::TextureRect* image = pill_image;
  for (float dx : {SHAKE_PX, -SHAKE_PX, SHAKE_PX / 2, 0.0f}) {
    tween->tween_property<float>(
        image,
        [image](float x) {
          image->set_position({x, 0});
        },
        [image] { return image->get_position().x; }, dx, SHAKE_STEP_S);
  }
}

// ---- hover and focus -------------------------------------------------------------

void pill::grow() {
  scale_to(HOVER_SCALE);
  set_z_index(1);
}

void pill::shrink() {
  scale_to(1.0f);
  set_z_index(0);
}

// Starts from the scale the slot has now, so a change of direction half way, say at 1.1, runs on
// from 1.1 without a jump. Nothing starts when the target is already reached, and outside the tree
// the scale is set at once.
void pill::scale_to(float target) {
  // A growth still running gives way to the shrink that follows it, and the other way.
  if (scale_tween_) scale_tween_->kill();
  scale_tween_.reset();
  const float from = get_scale().x;
  if (from == target) return;
  if (!is_inside_tree()) {
    set_scale({target, target});
    return;
  }
  scale_tween_ = create_tween();
  eng::tween_scale(*scale_tween_, *this, from, target, HOVER_SECONDS);
}

void pill::_on_pill_image_mouse_entered() {
  image_clip->hide();
  mousein = true;
  grow();
  if (has_pill() && !menu_open()) show_tooltip();
}

// An open menu holds the slot grown and unclipped while the pointer leaves for its buttons;
// pressed_pill, _input or empty_slot brings it back to rest later. `mousein` falls either way, so
// a left click elsewhere closes the menu.
void pill::_on_pill_image_mouse_exited() {
  if (!menu_open()) {
    image_clip->show();
    shrink();
  }
  mousein = false;
  pill_tooltip->hide();
}

void pill::_on_focus_button_focus_entered() {
  _on_pill_image_mouse_entered();
  // Left and right lead to the neighbouring slots of the row; none past its ends.
  eng::Node* hbox = get_parent();
  // Worked out at each focus, because slots change places when they are filled or emptied. In a
  // row of three, the slot at index 0 gets an empty path on the left and the focus button of slot
  // 1 on the right.
  const int index = get_index();
  auto path_of = [&](int i) -> std::string {
    if (!hbox || i < 0 || i >= static_cast<int>(hbox->get_child_count())) return {};
    auto* other = dynamic_cast<pill*>(hbox->get_child(i));
    return other ? other->focus_button->get_path() : std::string();
  };
  focus_button->set_focus_neighbor(SIDE_LEFT, path_of(index - 1));
  focus_button->set_focus_neighbor(SIDE_RIGHT, path_of(index + 1));
}

void pill::show_tooltip() {
  const PillsDic& dic = PillsDic::instance();
  pill_tooltip_name->set_text("[b]" + dic.name_of(myindex));
  // The formatted text goes in first because wrap_text is handed the label itself. The wrapped
  // text then replaces it, and the height is read after that.
  pill_tooltip_desc->set_text(format_text(dic.setup_desc(myindex)));
  pill_tooltip_desc->set_text(wrap_text(*pill_tooltip_desc, eng::locale()));
  const float content = pill_tooltip_desc->get_content_height();
  pill_tooltip_desc->set_size({pill_tooltip_desc->get_size().x, content});
  // The text starts 9 pixels down in the frame, so 18 leaves the same margin below it; 58 is the
  // frame's top at 48 plus 10 below. A content height of 40 gives a frame of 58 and a tooltip of
  // 116, placed at y = -124.
  pill_desc_tooltip_frame->set_size({pill_desc_tooltip_frame->get_size().x, content + 18});
  const float height = pill_desc_tooltip_frame->get_size().y + 58;
  pill_tooltip->set_size({TOOLTIP_WIDTH, height});
  // Above the slot, kept inside the screen's right edge.
  float x = (SIZE - TOOLTIP_WIDTH) / 2;
  // x starts at -120, which centres the tooltip on the slot. For a slot at 1800 the right edge
  // would fall at 1980, 60 past the screen, so x becomes -180.
  const float overflow = get_global_position().x + x + TOOLTIP_WIDTH - SCREEN_WIDTH;
  if (overflow > 0) x -= overflow;
  pill_tooltip->set_position({x, -height - 8});
  setup_text_ui();
  pill_tooltip->show();
}

void pill::setup_text_ui() {
  RunTextFit::adjust_font_size(*tooltip_name_tag, 16, 8, 17);
  RunTextFit::adjust_font_size(*tooltip_desc_tag, 16, 8, 59);
  RunTextFit::adjust_font_size(*pill_tooltip_name, 20, 8, 14);
  // The captions stand over the name and the frame.
  tooltip_name_tag->set_position({0, 0});
  tooltip_desc_tag->set_position({0, 30});
}

// ---- the menu and the actions ----------------------------------------------------

void pill::open_menu() {
  // Closing the menus of the whole row first leaves this one as the only one open. This slot is in
  // the list too, so its own show has to follow the loop.
  if (PillRow* r = row()) {
    for (pill* other : r->all_pill_buttons) other->close_menu();
  }
  interact_button->show();
  pill_tooltip->hide();
  // The price text and the state of USE are taken as the menu opens. The sale reads the price
  // again, so a change in between reaches the tokens paid but not this label.
  const int price = row() ? row()->pill_sell_price : PillRow::DEFAULT_SELL_PRICE;
  sell_button->set_text(eng::tr("SELL (+") + GameNumbers::text(price) + ")");
  RunTextFit::adjust_font_size_button(*sell_button, SELL_FONT_SIZE, SELL_WIDTH, SELL_MAX_WIDTH);
  use_button->set_disabled(!PillsDic::instance().can_use(myindex, mainscreen, this));
}

// A slot that is locked, empty or away from the pointer falls through to the last three lines and
// is put to rest. Repeating that costs little, as scale_to returns early at scale 1.
void pill::pressed_pill() {
  if (mousein && !is_disabled && has_pill()) {
    if (!menu_open()) {
      image_clip->hide();
      grow();
      audio().play_sound("audio_pill_click");
      open_menu();
    } else {
      shrink();
      close_menu();
      image_clip->show();
    }
    return;
  }
  shrink();
  close_menu();
  image_clip->show();
}

void pill::empty_slot() {
  PillRow* r = row();
  if (r) {
    // Has to run before `myindex` is cleared, since the id is the search key. One entry goes, so
    // of two pills with the same id one stays listed. A slot that is already empty, which wipe
    // allows, finds no entry.
    auto held = std::find(r->all_pill_indexes.begin(), r->all_pill_indexes.end(), myindex);
    if (held != r->all_pill_indexes.end()) r->all_pill_indexes.erase(held);
  }
  myindex = NO_PILL;
  close_menu();
  setup();
  pill_tooltip->hide();
  // Emptied from its menu, the pointer is elsewhere: the slot comes back to rest.
  if (!mousein) {
    shrink();
    image_clip->show();
  }
  // Keeps the empty slots in front and the remaining pills in their order: with an empty slot, A
  // and B in the row, emptying B gives two empty slots and then A.
  if (eng::Node* hbox = get_parent()) hbox->move_child(this, 0);
}

void pill::use_pill() {
  if (!has_pill()) return;
  // Listeners run while the slot still holds its pill, so `myindex` is still the id being used.
  if (mainscreen) mainscreen->signals.pill_used.emit();
  play_shake();
  // Saved before empty_slot sets `myindex` to NO_PILL. The effect comes last, so one that adds a
  // pill to the row finds this slot already free.
  last_index = myindex;
  empty_slot();
  PillsDic::instance().active_pill(last_index, mainscreen, this);
}

void pill::_on_sell_button_pressed() {
  // A second call after the sale stops here, so one pill is paid for once.
  if (!has_pill()) return;
  const int price = row() ? row()->pill_sell_price : PillRow::DEFAULT_SELL_PRICE;
  if (mainscreen) mainscreen->position_fields.set_tokens(mainscreen->tokens + price);
  audio().play_sound("audio_pill_delete");
  empty_slot();
}

void pill::wipe() {
  is_disabled = true;
  audio().play_sound("audio_pill_delete");
  empty_slot();
}

void pill::_input(eng::InputEvent& event) {
  if (!has_pill()) return;
  // The click actions follow the raw button event, so a press of USE or SELL has been
  // taken by its button already.
  if (event.is_action_released("right_click") || event.is_action_pressed("ControllerCancel")) {
    // Closing does not depend on the pointer: with the pointer elsewhere the click only closes the
    // menu, while over an unlocked slot it goes on to sell the pill.
    if (menu_open()) {
      close_menu();
      shrink();
      image_clip->show();
    }
    if (mousein && !is_disabled) _on_sell_button_pressed();
    return;
  }
  if (event.is_action_released("left_click")) pressed_pill();
}

}  // namespace qm
