/*
 * Runs one passive slot: builds its child controls, keeps the held id and copy count, and passes
 * signals and display requests on. Setting an id gives every later call its target; the count then
 * goes through set_perk_count(), which subscribes through PassiveEffects, and that calls back into
 * subscribe() with the names of the handlers to attach. A fired signal reaches a handler here,
 * which hands the current id, run screen and slot to PassiveEffects. The id must therefore stay
 * set until disconnect_signal() has run. Visual feedback is separate: queued bounces drain on a
 * timer, while hover and focus rebuild the tooltip from live data.
 */
#include "game/passives/my_passive_button.h"

#include <algorithm>
#include <utility>

#include "engine/audio/audio_server.h"
#include "engine/core/scene_tree.h"
#include "engine/core/timer.h"
#include "engine/core/tween.h"
#include "engine/io/translation.h"
#include "engine/render/renderer.h"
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
#include "game/passives/passive_dic.h"
#include "game/passives/passive_functions.h"
#include "game/ui/slot_picture.h"

namespace qm {
namespace {

constexpr eng::Color GREY_COVER_COLOR{0.0f, 0.0f, 0.0f, 0.3f};
constexpr eng::Color TOOLTIP_COLOR{0.08f, 0.08f, 0.1f, 1.0f};  // nothing shows through
constexpr eng::Color FRAME_COLOR{0.16f, 0.16f, 0.2f, 1.0f};
constexpr float EFFECT_TEXT_GAP = 6.0f;

}  // namespace

// These strings are the identity of a subscription: connect, disconnect and the connected test all
// pass the name, since two std::function objects cannot be compared. All three must get the same
// text for a handler, or an unsubscribe would not find what a subscribe added.
std::string_view MyPassiveButton::handler_name(Handler handler) {
  switch (handler) {
    case Handler::reserve_passive:
      return "reserve_passive";
    case Handler::trigger_passive:
      return "trigger_passive";
    case Handler::alt_trigger_passive:
      return "alt_trigger_passive";
  }
  return "";
}

MyPassiveButton::MyPassiveButton(std::string name) : eng::Button("", std::move(name)) {
  set_custom_minimum_size(SLOT_SIZE);
  set_size(SLOT_SIZE);
  // The pivot is the slot's middle, (20, 20), so bounce and hover growth spread evenly instead of
  // pushing the slot down and to the right.
  set_pivot_offset({SLOT_SIZE.x / 2, SLOT_SIZE.y / 2});
  set_focus_mode(FOCUS_NONE);

  thumbnail = add_slot_part<SlotPicture>(*this, "Thumbnail", SLOT_SIZE, true, EMPTY_PICTURE);
  thumbnail->set_ignore_texture_size(true);
  thumbnail->set_texture_path(EMPTY_PICTURE);
  shine = add_slot_part<eng::Control>(*this, "Shine", SLOT_SIZE, false);
  grey_cover = add_slot_part<eng::ColorRect>(*this, "GreyCover", SLOT_SIZE, true);
  grey_cover->color = GREY_COVER_COLOR;
  count_label = add_slot_part<eng::RichTextLabel>(*this, "CountLabel", SLOT_SIZE, false);
  // The counter takes the lower half of the slot, from y 20 to y 40.
  count_label->set_position({0, SLOT_SIZE.y - 20});
  count_label->set_size({SLOT_SIZE.x, 20});

  bounce_timer = add_child_new<eng::Timer>("BounceTimer");
  bounce_timer->set_wait_time(BOUNCE_PERIOD);
  bounce_timer->set_autostart(true);
  bounce_timer->timeout.connect(this, [this] { _on_bounce_timer_timeout(); });

  // The tooltip stands above every slot of the row while it shows.
  tooltip = add_slot_part<eng::ColorRect>(*this, "Tooltip", {TOOLTIP_WIDTH, 120}, false);
  // The member is typed as a plain Control, so the colour needs a cast; it holds because the part
  // was created as a ColorRect just above.
  static_cast<eng::ColorRect*>(tooltip)->color = TOOLTIP_COLOR;
  tooltip->set_z_index(100);
  name_caption =
      add_slot_part<eng::RichTextLabel>(*tooltip, "NameCaption", {TOOLTIP_WIDTH, 20}, true);
  name_caption->set_text("[center]" + eng::tr("PERK") + "[/center]");
  name_label =
      add_slot_part<eng::RichTextLabel>(*tooltip, "NameLabel", {TOOLTIP_WIDTH - 20, 24}, true);
  desc_caption =
      add_slot_part<eng::RichTextLabel>(*tooltip, "DescCaption", {TOOLTIP_WIDTH, 20}, true);
  desc_caption->set_text("[center]" + eng::tr("DESCRIPTION") + "[/center]");
  // The heights given here are only starting values, since place_tooltip() sets them from the
  // text. The widths stay: a 280 wide frame at x 10 leaves 10 on both sides of the 300 wide
  // tooltip, and the 270 wide label leaves 5 on both sides of the frame.
  desc_frame = add_slot_part<eng::ColorRect>(*tooltip, "DescFrame", {TOOLTIP_WIDTH - 20, 40}, true);
  static_cast<eng::ColorRect*>(desc_frame)->color = FRAME_COLOR;
  desc_frame->set_position({10, 50});
  desc_label =
      add_slot_part<eng::RichTextLabel>(*desc_frame, "DescLabel", {TOOLTIP_WIDTH - 30, 40}, true);
  desc_label->set_position({5, 10});

  // Three slots wide, 120, so that a text can be wider than the slot. The height starts at 0 and
  // follows the stacked texts.
  effect_column = add_slot_part<eng::Control>(*this, "EffectColumn", {SLOT_SIZE.x * 3, 0}, true);

  // Mouse and focus share one display path: focus first sets its neighbours and then runs the
  // mouse handler, and both exits use the same handler.
  mouse_entered.connect(this, [this] { _on_mouse_entered(); });
  focus_entered.connect(this, [this] { _on_focus_entered(); });
  mouse_exited.connect(this, [this] { _on_mouse_exited(); });
  focus_exited.connect(this, [this] { _on_mouse_exited(); });
}

void MyPassiveButton::_enter_tree() {
  eng::Button::_enter_tree();
}

void MyPassiveButton::set_mainscreen(MainScreen* mainscreen) {
  mainscreen_ = mainscreen;
}

void MyPassiveButton::set_myindex(int passive_id) {
  // Every negative id is stored as NO_PASSIVE, so -7 becomes -1 and has_passive() needs just one
  // comparison.
  myindex = passive_id < 0 ? NO_PASSIVE : passive_id;
  // Gamepad focus for a held passive comes with the controller focus of the run screen.
  if (!has_passive()) set_focus_mode(FOCUS_NONE);
}

bool MyPassiveButton::is_weekly() const {
  return has_passive() && PassiveDic::is_weekly_event(myindex);
}

double MyPassiveButton::effect_copies() const {
  if (!has_passive()) return 0;
  return is_weekly() ? 1 : perk_count;
}

// ---- copies ----------------------------------------------------------------------

void MyPassiveButton::set_perk_count(double value) {
  // The old count is kept because the hook and the standing effect need different moments. Going
  // from 2 to 5, connect_signal() runs while the slot still says 2, then the standing effect gets
  // +3 with 5 already stored; going back to 2 passes -3. A fall does not unsubscribe, not even to
  // 0: that takes a separate disconnect_signal().
  const double old = perk_count;
  // One connect however large the rise: the subscriptions are shared by every copy.
  if (value > old) connect_signal();
  perk_count = value;
  // An unchanged count applies nothing, so setting the same value twice is harmless to the
  // standing effect. A weekly event is left out because its effect does not follow this count.
  if (has_passive() && !is_weekly() && value != old) {
    PassiveEffects::instance().standing_effect(myindex, mainscreen_, this, value - old);
  }
  update_count_label();
}

void MyPassiveButton::update_count_label() {
  // Counts of 0 and 1 show no number. From 100 on the smaller font makes room for the extra digit:
  // 99 is written at size 16, 100 at size 12.
  const bool shown = perk_count > 1;
  count_label->set_visible(shown);
  if (!shown) return;
  count_label->set_font_size(perk_count >= 100 ? 12 : 16);
  count_label->set_text("[right]x" + GameNumbers::text(perk_count));
}

// Marking the slot blanks its picture at once, but clearing the mark does not bring the picture
// back; setup_button() does that.
void MyPassiveButton::set_to_be_deleted(bool value) {
  to_be_deleted = value;
  if (value) thumbnail->set_texture_path(EMPTY_PICTURE);
}

void MyPassiveButton::setup_button() {
  if (!has_passive()) return;
  const PassiveRecord& row = PassiveDic::instance().item(myindex);
  thumbnail->set_texture_path(row.thumbnail);
  // The test is whether a price is present, not whether it is nonzero, so a price already set to 0
  // is kept as well.
  if (!sellprice) sellprice = row.sellprice;
  // Unlike the price, the stack is overwritten on every call, so calling this again on a slot in
  // use loses what it has gathered. A row without a starting stack gives 0, not the field's
  // initial 1.
  stack = row.start_stack.value_or(0.0);
}

void MyPassiveButton::clear_passive() {
  // Once the id is gone the forwarding methods do nothing, which is why a disconnect has to come
  // before this call and cannot follow it.
  set_myindex(NO_PASSIVE);
  thumbnail->set_texture_path(EMPTY_PICTURE);
  shine->hide();
  triggerable = false;
  // Written directly and not through set_perk_count(), so no standing effect is touched.
  perk_count = 0;
  update_count_label();
  tooltip->hide();
}

// ---- forwarding ------------------------------------------------------------------

void MyPassiveButton::connect_signal() {
  // PassiveEffects decides by id which signals to use and is given this slot to subscribe. An
  // empty slot has no id to look up, so here and in the other forwarding methods it does nothing.
  if (has_passive()) PassiveEffects::instance().signal_passive(myindex, mainscreen_, this);
}
void MyPassiveButton::disconnect_signal() {
  // Uses the id held now, so changing the id first would ask for the wrong passive's subscriptions
  // to be removed.
  if (has_passive()) PassiveEffects::instance().disconnect_passive(myindex, mainscreen_, this);
}
void MyPassiveButton::reserve_passive() {
  if (has_passive()) PassiveEffects::instance().reserve_passive(myindex, mainscreen_, this);
}
void MyPassiveButton::trigger_passive() {
  if (has_passive()) PassiveEffects::instance().passive_item(myindex, mainscreen_, this);
}
void MyPassiveButton::alt_trigger_passive() {
  if (has_passive()) PassiveEffects::instance().alt_trigger(myindex, mainscreen_, this);
}

bool MyPassiveButton::subscribe(std::string_view signal, Handler handler) {
  if (!mainscreen_) return false;
  // The closures capture the slot, not the id. The handler reads the id when the signal fires, so
  // a slot given another passive while still subscribed would act for the new one.
  std::function<void()> fn;
  switch (handler) {
    case Handler::reserve_passive:
      fn = [this] { reserve_passive(); };
      break;
    case Handler::trigger_passive:
      fn = [this] { trigger_passive(); };
      break;
    case Handler::alt_trigger_passive:
      fn = [this] { alt_trigger_passive(); };
      break;
  }
  return mainscreen_->signals.connect_named(signal, this, std::string(handler_name(handler)),
                                            std::move(fn));
}

bool MyPassiveButton::unsubscribe(std::string_view signal, Handler handler) {
  return mainscreen_ && mainscreen_->signals.disconnect_named(signal, this, handler_name(handler));
}

bool MyPassiveButton::is_subscribed(std::string_view signal, Handler handler) const {
  return mainscreen_ &&
         mainscreen_->signals.is_connected_named(signal, this, handler_name(handler));
}

// The card is compared by address only and is not read. This method does not record it as served:
// the caller has to add it to applied_nodes, or the next call for the same card answers true
// again.
bool MyPassiveButton::live_and_unserved(const MySkillButton* card) const {
  return !temp_disabled &&
         std::find(applied_nodes.begin(), applied_nodes.end(), card) == applied_nodes.end();
}

// ---- display ---------------------------------------------------------------------

double MyPassiveButton::game_speed() const {
  const eng::SceneTree* tree = get_tree();
  return tree ? tree->get_game_speed() : 1.0;
}

void MyPassiveButton::bounce() {
  // Counted before the tree test, so the count also rises for a slot outside the tree, where no
  // animation can run.
  ++bounce_count_;
  if (!is_inside_tree()) return;
  // The scale is put back to 1 first because the growth starts from 1.0, whatever an earlier
  // animation has left.
  set_scale({1.0f, 1.0f});
  auto tween = create_tween();
  eng::tween_scale(*tween, *this, 1.0f, 1.2f, 0.08);
  eng::tween_scale(*tween, *this, 1.2f, 1.0f, 0.12);
}

// One queued bounce is played per tick, so steps firing together are seen and heard one after
// another. With 3 queued, they take three ticks of 0.12 seconds; an empty queue costs only the
// test.
void MyPassiveButton::_on_bounce_timer_timeout() {
  if (queued_visual_trigger <= 0) return;
  queued_visual_trigger -= 1;
  bounce();
  audio().play_sound("clickAudio");
}

void MyPassiveButton::show_effect(const std::string& text_color,
                                  const std::string& displayed_text) {
  if (!mainscreen_ || !mainscreen_->card_popup) return;
  auto* text = effect_column->add_child_new<eng::RichTextLabel>("EffectText");
  text->set_mouse_filter(MOUSE_FILTER_IGNORE);
  // The width must be set before the content height is read, because the wrapping and so the
  // height depend on it. The second set_size() then gives the label its measured height.
  text->set_size({effect_column->get_size().x, 0});
  text->set_text("[center][color=" + text_color + "]" + displayed_text + "[/color][/center]");
  text->set_size({effect_column->get_size().x, text->get_content_height()});
  place_effect_column();
  if (eng::SceneTree* tree = get_tree()) {
    // Real seconds: the text stays as long at every game speed.
    tree->wait(
        text, EFFECT_REAL_SECONDS,
        [this, text] {
          // queue_free() only marks the text for deletion. The column is laid out again shortly
          // afterwards, so that the remaining texts close the gap.
          text->queue_free();
          if (eng::SceneTree* t = get_tree())
            t->wait(this, 0.05, [this] { place_effect_column(); });
        },
        eng::Clock::REAL);
  }
}

// Texts already marked for deletion are still children for a while and are not counted.
int MyPassiveButton::effect_text_count() const {
  int count = 0;
  for (eng::Node* child : effect_column->get_children())
    if (!child->is_queued_for_deletion()) ++count;
  return count;
}

// Stacks the live texts downwards from 0, then lifts the whole column by its height so that it
// ends at the slot's top edge. Two texts 20 high stand at 0 and 26, the total is 52 with the gaps,
// and the column goes to y -52. Its x is (40 - 120) / 2 = -40, which centres it over the slot.
void MyPassiveButton::place_effect_column() {
  float height = 0;
  for (eng::Node* child : effect_column->get_children()) {
    if (child->is_queued_for_deletion()) continue;
    if (auto* label = dynamic_cast<eng::RichTextLabel*>(child)) {
      label->set_position({0, height});
      height += label->get_size().y + EFFECT_TEXT_GAP;
    }
  }
  effect_column->set_size({effect_column->get_size().x, height});
  effect_column->set_position({(SLOT_SIZE.x - effect_column->get_size().x) / 2, -height});
}

// ---- tooltip ---------------------------------------------------------------------

std::string MyPassiveButton::tooltip_title() const {
  if (!has_passive()) return "";
  std::string title = "[b]" + eng::tr(PassiveDic::instance().item(myindex).name);
  if (perk_count > 1) title += " (x" + GameNumbers::text(perk_count) + ")";
  return title;
}

std::string MyPassiveButton::tooltip_description() const {
  if (!has_passive()) return "";
  // The text is asked for anew on each call, so it can follow the slot's current counters. The
  // cast is needed because setup_desc() takes a slot it could change, while this method is const.
  return format_text(PassiveEffects::instance().setup_desc(myindex, mainscreen_,
                                                           const_cast<MyPassiveButton*>(this)));
}

bool MyPassiveButton::tooltip_shown() const {
  return tooltip->is_visible();
}

void MyPassiveButton::_on_mouse_entered() {
  const eng::Vec2 scale = get_scale();
  // Only a slot at its resting size reacts. When focus and mouse arrive one after the other, the
  // second finds the slot already grown and does not start the growth again.
  if (scale.x != 1.0f || scale.y != 1.0f) return;
  mouse_inside = true;
  grey_cover->hide();
  // Raised above its neighbours, which rest at 0, so that the grown edges are not covered.
  set_z_index(10);
  if (is_inside_tree()) {
    eng::tween_scale(*create_tween(), *this, 1.0f, HOVER_SCALE, HOVER_SECONDS);
  }
  if (!has_passive()) return;
  name_label->set_text(tooltip_title());
  desc_label->set_text(tooltip_description());
  // The label is filled twice on purpose: wrap_text() works on the label itself, so the plain text
  // has to be in it before the wrapped version can be made.
  desc_label->set_text(wrap_text(*desc_label, eng::locale()));
  place_tooltip();
  tooltip->show();
}

void MyPassiveButton::place_tooltip() {
  // Sizes are built from the inside out, so the order matters. A text 60 high gives a frame of 80,
  // with 10 above and below the label, and a tooltip of 140.
  const float height = desc_label->get_content_height();
  desc_label->set_size({desc_label->get_size().x, height});
  desc_frame->set_size({desc_frame->get_size().x, height + 20});
  tooltip->set_size({TOOLTIP_WIDTH, desc_frame->get_size().y + 60});
  const float scale = mainscreen_ && mainscreen_->bigger_tooltips ? 1.2f : 1.0f;
  tooltip->set_scale({scale, scale});
  // Scaling does not change the stored size, so the size on screen is worked out here for placing.
  // With bigger tooltips, 300 by 140 takes up 360 by 168.
  const eng::Vec2 size{tooltip->get_size().x * scale, tooltip->get_size().y * scale};
  // Positions are the slot's own, before its hover growth.
  if (is_weekly()) {
    // Centred above the slot, 20 being half its width, with a gap of 5. At normal scale a 140 high
    // tooltip goes to (-130, -145).
    tooltip->set_position({20 - size.x / 2, -size.y - 5});
  } else {
    // Level with the slot's top, lifted only as far as the screen's bottom needs.
    const float overflow = get_global_position().y + size.y - SCREEN_HEIGHT;
    // Stands to the left of the slot, its right edge on the slot's left edge. For a slot at y 1000
    // and a height of 140 the overflow is 60, so the tooltip moves up by 60 and ends exactly at
    // 1080.
    tooltip->set_position({-size.x, overflow > 0 ? -overflow : 0.0f});
  }
  RunTextFit::adjust_font_size(*name_caption, 16, 8);
  RunTextFit::adjust_font_size(*desc_caption, 16, 8);
  RunTextFit::adjust_font_size(*name_label, 20, 8);
  // The frame ends 10 pixels above the tooltip's bottom (tooltip = frame + 60). The
  // PERK caption is a tab above the box, as on the card tooltip, so that it, the name and
  // the DESCRIPTION caption each have a line of their own.
  name_caption->set_position({0, -20});
  name_label->set_position({10, 4});
  desc_caption->set_position({0, 28});
  desc_frame->set_position({10, 50});
}

void MyPassiveButton::_on_focus_entered() {
  // Left and right lead to the neighbouring slots of the same row; none past its ends.
  eng::Node* parent = get_parent();
  // Worked out at each focus, so slots added to or removed from the row since the last time are
  // taken into account. In a row of three, the first slot gets an empty left path and the last an
  // empty right one.
  const int index = get_index();
  auto path_of = [&](int i) -> std::string {
    eng::Node* n = parent ? parent->get_child(i) : nullptr;
    return i >= 0 && n && n != this ? n->get_path() : std::string();
  };
  set_focus_neighbor(SIDE_LEFT, index > 0 ? path_of(index - 1) : std::string());
  set_focus_neighbor(SIDE_RIGHT, parent && index + 1 < static_cast<int>(parent->get_child_count())
                                     ? path_of(index + 1)
                                     : std::string());
  _on_mouse_entered();
}

void MyPassiveButton::_on_mouse_exited() {
  mouse_inside = false;
  grey_cover->show();
  set_z_index(0);
  tooltip->hide();
  if (is_inside_tree()) {
    eng::tween_scale(*create_tween(), *this, HOVER_SCALE, 1.0f, HOVER_SECONDS);
  } else {
    // Without a tree there is no animation to shrink the slot, so it is reset directly; otherwise
    // the resting-size test on the next entry would refuse to open the tooltip.
    set_scale({1.0f, 1.0f});
  }
}

}  // namespace qm
