/*
 * Runs the hand's MOVE, REMOVE and third-button modes, with their prices, frame, highlights and
 * cursor. A press on a mode button switches its mode on, or goes back to normal if it was already
 * on. The setters keep the modes exclusive by clearing the other flags, and end by rewriting the
 * token readout with the pending price. The third button is UPGRADE or ROT depending on
 * run_.portrait_id, which also decides its price, tint and cursor. build() must run before the
 * buttons work; many methods test for its controls so that flags and prices can be set earlier.
 */
#include "game/turn/hand_modes.h"

#include <algorithm>
#include <vector>

#include "engine/audio/audio_server.h"
#include "engine/core/scene_tree.h"
#include "engine/core/tween.h"
#include "engine/input/input.h"
#include "engine/io/translation.h"
#include "engine/ui/button.h"
#include "engine/ui/color_rect.h"
#include "engine/ui/panel.h"
#include "engine/ui/rich_text_label.h"
#include "game/core/game_numbers.h"
#include "game/core/main_screen.h"
#include "game/core/run_screen_view.h"
#include "game/core/run_text_fit.h"
#include "game/core/services.h"
#include "game/turn/card_hand.h"
#include "game/turn/my_skill_button.h"
#include "game/tutorial/tutorial_steps.h"
#include "game/ui/shine_sweep.h"

namespace qm {
namespace {

constexpr float FRAME_MARGIN = 4.0f;
// First swing of the refusal shake to either side; the last one is half as wide.
constexpr float SCREEN_SHAKE_PX = 4.0f;
constexpr double SCREEN_SHAKE_STEP_S = 0.04;
constexpr int FONT_STEPS = 64;  // a bound for the shrinking loops
constexpr eng::Color HIGHLIGHT_COLOR{1.0f, 1.0f, 1.0f, 0.18f};
constexpr eng::Color FRAME_COLOR{1.0f, 1.0f, 1.0f, 0.9f};
constexpr eng::Color MOVE_GLINT{0.6f, 1.0f, 1.0f, 0.4f};  // MOVE's cyan, lightened

std::string cost_text(int n) {
  return " (-" + GameNumbers::text(n) + ")";
}

// The rectangle is a child of the button and ignores the mouse, so presses still reach the button.
// Its size is copied once and does not follow later changes of the button's size.
eng::Control* highlight_over(eng::Button& button, const char* name) {
  auto* h = button.add_child_new<eng::ColorRect>(HIGHLIGHT_COLOR, name);
  h->set_mouse_filter(eng::Control::MOUSE_FILTER_IGNORE);
  h->set_size(button.get_size());
  h->hide();
  return h;
}

}  // namespace

void HandModes::build(RunScreenView& view) {
  // Only the address is kept, so the view has to live as long as this object uses it.
  view_ = &view;
  // The frame and the texts become siblings of the MOVE button, so button positions can be used
  // for them unchanged.
  eng::Control* modes = view.move_mode_button->get_parent_control();
  // MOVE's highlight is its tint with a band sweeping across it.
  move_highlight_ = view.move_mode_button->add_child_new<ShineSweep>(
      "MoveModeHighlight", ShineSweep::Look{MOVE_GLINT, 0.4f, HIGHLIGHT_COLOR});
  move_highlight_->set_size(view.move_mode_button->get_size());
  move_highlight_->hide();
  move_mode_highlight = move_highlight_;
  remove_mode_highlight = highlight_over(*view.remove_mode_button, "RemoveModeHighlight");
  merge_mode_highlight = highlight_over(*view.merge_mode_button, "MergeModeHighlight");
  card_mode_highlighter = modes->add_child_new<eng::ColorRect>(FRAME_COLOR, "CardModeHighlighter");
  card_mode_highlighter->set_mouse_filter(eng::Control::MOUSE_FILTER_IGNORE);
  // Drawn behind the buttons, the filled rectangle shows only as a border where it reaches past
  // their edges.
  card_mode_highlighter->set_z_index(-1);
  card_mode_highlighter->hide();
  modify_cost_text = modes->add_child_new<eng::RichTextLabel>("", "ModifyCostText");
  modify_cost_text->set_mouse_filter(eng::Control::MOUSE_FILTER_IGNORE);
  // Above the mode buttons: below them the deck buttons stand 20 pixels lower.
  modify_cost_text->set_position({0.0f, -27.0f});
  modify_cost_text->set_size({420.0f, 24.0f});
  modify_cost_text->set_font_size(16);
  mode_banner = modes->add_child_new<eng::RichTextLabel>("", "ModeBanner");
  mode_banner->set_mouse_filter(eng::Control::MOUSE_FILTER_IGNORE);
  mode_banner->set_position({-40.0f, -90.0f});
  mode_banner->set_size({500.0f, 80.0f});
  mode_banner->set_font_size(28);
  mode_banner->set_z_index(50);
  mode_banner->hide();
  view.move_mode_button->pressed.connect(&run_, [this] { _on_move_mode_button_pressed(); });
  view.remove_mode_button->pressed.connect(&run_, [this] { _on_remove_mode_button_pressed(); });
  view.merge_mode_button->pressed.connect(&run_, [this] { _on_merge_mode_button_pressed(); });
}

// ---- mode flags ------------------------------------------------------------------

HandModes::Mode HandModes::mode() const {
  // norm_ is not asked: with the other three flags off the answer is Normal, even if norm_ is
  // false.
  if (move_) return Mode::Move;
  if (remove_) return Mode::Remove;
  if (merge_) return Mode::Merge;
  return Mode::Normal;
}

void HandModes::set_hand_mode_norm(bool value) {
  norm_ = value;
  if (value) {
    if (card_mode_highlighter) card_mode_highlighter->hide();
    // Removes the price from the readout. The show_pending_cost() at the end cannot bring it back,
    // as it returns at once while norm_ is true.
    show_tokens_alone();
    move_ = remove_ = merge_ = false;
    if (merge_mode_highlight) merge_mode_highlight->hide();
    set_mode_move_target_1(nullptr);
    set_cursor(eng::CursorShape::Normal);
    if (move_mode_highlight) move_mode_highlight->hide();
    if (remove_mode_highlight) remove_mode_highlight->hide();
    hide_hand_marks();
  }
  show_pending_cost();
}

void HandModes::set_hand_mode_move(bool value) {
  // Read before the flags change. A card picked for the third mode must not become MOVE's first
  // card, while setting MOVE again when it is already on keeps its pick.
  const bool merge_was_on = merge_;
  move_ = value;
  if (value) {
    put_frame_around(view_ ? view_->move_mode_button : nullptr, MOVE_TINT);
    norm_ = remove_ = merge_ = false;
    if (merge_mode_highlight) merge_mode_highlight->hide();
    set_cursor(eng::CursorShape::Move);
    if (move_mode_highlight) move_mode_highlight->show();
    if (remove_mode_highlight) remove_mode_highlight->hide();
    if (merge_was_on) set_mode_move_target_1(nullptr);
  } else {
    // The highlight shows only while MOVE is on.
    if (move_mode_highlight) move_mode_highlight->hide();
    set_mode_move_target_1(nullptr);
  }
  show_pending_cost();
}

void HandModes::set_highlight_speed(double speed) {
  if (move_highlight_) move_highlight_->speed = speed;
}

void HandModes::set_hand_mode_remove(bool value) {
  // REMOVE has no pick of its own here, so a card left from either picking mode is dropped below.
  // The flags are cleared before that, hence the early read.
  const bool picking = move_ || merge_;
  remove_ = value;
  if (value) {
    put_frame_around(view_ ? view_->remove_mode_button : nullptr, REMOVE_TINT);
    norm_ = move_ = merge_ = false;
    if (merge_mode_highlight) merge_mode_highlight->hide();
    set_cursor(eng::CursorShape::Discard);
    if (remove_mode_highlight) remove_mode_highlight->show();
    if (move_mode_highlight) move_mode_highlight->hide();
    // MOVE's picked card is dropped with MOVE.
    if (picking) set_mode_move_target_1(nullptr);
  }
  show_pending_cost();
}

void HandModes::set_hand_mode_merge(bool value) {
  const bool move_was_on = move_;
  merge_ = value;
  if (value) {
    norm_ = move_ = remove_ = false;
    // With any other portrait the frame takes REMOVE's tint and the cursor stays as it was.
    eng::Color tint = REMOVE_TINT;
    if (run_.portrait_id == UPGRADE_CHARACTER) {
      set_cursor(eng::CursorShape::Upgrade);
      tint = UPGRADE_TINT;
    } else if (run_.portrait_id == ROT_CHARACTER) {
      set_cursor(eng::CursorShape::Rot);
      tint = ROT_TINT;
    }
    put_frame_around(view_ ? view_->merge_mode_button : nullptr, tint);
    if (merge_mode_highlight) merge_mode_highlight->show();
    if (remove_mode_highlight) remove_mode_highlight->hide();
    if (move_mode_highlight) move_mode_highlight->hide();
    if (move_was_on) set_mode_move_target_1(nullptr);
  } else {
    set_mode_move_target_1(nullptr);
  }
  show_pending_cost();
}

MySkillButton* HandModes::mode_move_target_1() const {
  // An expired token hides the stale pointer, so callers get either a live card or nullptr.
  return target_ && !target_life_.expired() ? target_ : nullptr;
}

void HandModes::set_mode_move_target_1(MySkillButton* card) {
  // The old card is fetched before both members are overwritten, and is nullptr if it has died.
  // Setting the same card again leaves its mark on.
  MySkillButton* old = mode_move_target_1();
  target_ = card;
  target_life_ = card ? card->life_token() : std::weak_ptr<const void>{};
  if (old && old != card) old->hide_mode_mark();
}

void HandModes::hide_hand_marks() {
  CardHand* hand = run_.card_hand;
  if (!hand) return;
  for (MySkillButton* slot : hand->hand_slots()) slot->hide_mode_mark();
  // The character's skill card is not reached by the loop over the slots and is cleared
  // separately.
  if (hand->char_skill) hand->char_skill->hide_mode_mark();
}

// ---- costs -----------------------------------------------------------------------

int HandModes::pending_cost() const {
  // The third mode has its own price for two portraits only; with any other one, and in all other
  // modes, the general modify cost applies.
  if (merge_ && run_.portrait_id == ROT_CHARACTER) return rot_cost_;
  if (merge_ && run_.portrait_id == UPGRADE_CHARACTER) return upgrade_cost();
  return hand_modify_cost_;
}

void HandModes::show_pending_cost() {
  if (norm_ || !view_) return;
  // Built afresh from the plain readout each time, so repeated calls replace the price and do not
  // append a second one.
  view_->token_text->set_text(run_.token_readout() + " [color=firebrick](-" +
                              GameNumbers::text(pending_cost()) + ")");
}

void HandModes::show_tokens_alone() {
  if (view_) view_->token_text->set_text(run_.token_readout());
}

std::string HandModes::modify_cost_label() const {
  return eng::tr("[right](MODIFY COST: ") + GameNumbers::text(hand_modify_cost_) +
         (hand_modify_cost_ > 1 ? eng::tr(" TOKENS)") : eng::tr(" TOKEN)"));
}

void HandModes::set_hand_modify_cost(int value) {
  // A negative price becomes 0. The value is stored even before build(), while the labels need the
  // view.
  hand_modify_cost_ = std::max(value, 0);
  if (!view_) return;
  const int n = hand_modify_cost_;
  view_->move_mode_button->set_text(eng::tr("MOVE") + cost_text(n));
  view_->remove_mode_button->set_text(eng::tr("DISCARD") + cost_text(n));
  eng::Button* third = view_->merge_mode_button;
  bool third_written = false;
  if (run_.portrait_id == UPGRADE_CHARACTER) {
    // The third button's price is separate from n, but its label is renewed here together with the
    // other two.
    third->set_text(eng::tr("UPGRADE") + cost_text(upgrade_cost()));
    third_written = true;
  } else if (run_.portrait_id == ROT_CHARACTER) {
    third->set_text(eng::tr("ROT") + cost_text(rot_cost_));
    third_written = true;
  }
  if (third_written) {
    // Shrinks the font one point at a time until the button is narrow enough or the smallest font
    // is reached. FONT_STEPS ends the loop even if the width never reacts.
    for (int i = 0; i < FONT_STEPS && third->get_size().x > THIRD_BUTTON_WIDTH &&
                    third->get_font_size() > THIRD_BUTTON_MIN_FONT;
         ++i)
      third->set_font_size(third->get_font_size() - 1);
  }
  modify_cost_text->set_text(modify_cost_label());
  // Comes last, because the fitting has to see the new texts.
  fit_mode_buttons();
}

void HandModes::fit_mode_buttons() {
  RunTextFit::adjust_font_size_button(*view_->move_mode_button, 0, MOVE_BUTTON_LIMIT,
                                      MOVE_BUTTON_LIMIT, false);
  RunTextFit::adjust_font_size_button(*view_->remove_mode_button, 0, OTHER_BUTTON_LIMIT,
                                      OTHER_BUTTON_LIMIT, false);
  RunTextFit::adjust_font_size_button(*view_->merge_mode_button, 0, OTHER_BUTTON_LIMIT,
                                      OTHER_BUTTON_LIMIT, false);
}

void HandModes::set_rot_cost(int value) {
  rot_cost_ = value;
  if (view_) view_->merge_mode_button->set_text(eng::tr("ROT") + cost_text(rot_cost_));
  // Outside the third mode the readout shows another price or none, so only the button's label
  // changes.
  if (merge_) show_pending_cost();
}

void HandModes::raise_price() {
  // A free change is used up instead of raising the price. With 1 free change, cost 2 and scale 3,
  // the first call leaves the cost at 2 and the second makes it 5.
  if (free_hand_modif > 0) {
    free_hand_modif -= 1;
  } else {
    set_hand_modify_cost(hand_modify_cost_ + modify_cost_scale);
  }
}

void HandModes::set_discarded_cards_today(int value) {
  discarded_cards_today = value;
  // Any value at or above the limit passes, not only the one that first reaches it, so both calls
  // below can run repeatedly.
  if (value < CROWD_DISCARDS) return;
  run_.ach_unlocked(CROWD_NOTICE);
  run_.set_achievement("ACH_ULC_CRW");
}

void HandModes::take_tokens(double amount) {
  const double left = run_.tokens - amount;
  // The first connected setter wins, and only one path runs. The seams receive the plain
  // difference, which can be negative; the direct path stops at 0. Taking 5 from 3 tokens hands -2
  // to a seam but stores 0 here.
  if (seams.set_tokens) {
    seams.set_tokens(left);
  } else if (run_.card_run.seams.set_tokens) {
    // The run's one token setter, which the cards use too.
    run_.card_run.seams.set_tokens(left);
  } else {
    run_.tokens = std::max(left, 0.0);
    run_.update_readouts();
  }
}

// ---- mode buttons ----------------------------------------------------------------

void HandModes::switched_on_banner() {
  // The banner runs as long in real time at every game speed.
  const double speed = game_speed();
  // The inverse cancels the game speed: at speed 2 the tween runs at 0.5. A speed of 0 falls back
  // to 1, which avoids dividing by zero.
  banner_speed_scale_ = speed > 0 ? 1.0 / speed : 1.0;
  if (mode_banner) mode_banner->set_text(banner_text_);
}

void HandModes::_on_move_mode_button_pressed() {
  if (!move_) {
    set_hand_mode_move(true);
    banner_text_ = eng::tr(
        "[center][color=aqua]SELECTED: MOVE[/color]\n[font_size=16](RIGHT CLICK TO CANCEL)");
    switched_on_banner();
  } else {
    // Going through the normal mode also drops the picked card, the frame and the hand's marks,
    // not just the flag.
    set_hand_mode_norm(true);
  }
  focus_tutorial_slot();
}

void HandModes::_on_remove_mode_button_pressed() {
  if (!remove_) {
    set_hand_mode_remove(true);
    banner_text_ = eng::tr(
        "[center][color=red]SELECTED: REMOVE[/color]\n[font_size=16](RIGHT CLICK TO CANCEL)");
    switched_on_banner();
  } else {
    set_hand_mode_norm(true);
  }
}

void HandModes::_on_merge_mode_button_pressed() {
  if (!merge_) {
    set_hand_mode_merge(true);
    // The text has two versions only: every portrait other than UPGRADE_CHARACTER gets the ROT
    // one.
    banner_text_ =
        run_.portrait_id == UPGRADE_CHARACTER
            ? eng::tr(
                  "[center][color=green]SELECTED: UPGRADE[/color]\n[font_size=16](RIGHT "
                  "CLICK TO CANCEL)")
            : eng::tr(
                  "[center][color=Darkviolet]SELECTED: ROT[/color]\n[font_size=16](RIGHT "
                  "CLICK TO CANCEL)");
    switched_on_banner();
    play_banner_animation();
  } else {
    set_hand_mode_norm(true);
  }
}

void HandModes::play_banner_animation() {
  if (!mode_banner) return;
  mode_banner->show();
  // The fade of an earlier run ends at alpha 0, so the banner has to be made opaque again.
  mode_banner->set_modulate({1.0f, 1.0f, 1.0f, 1.0f});
  // Without a tree no tween runs, and the banner simply stays visible.
  if (!run_.is_inside_tree()) return;
  eng::RichTextLabel* banner = mode_banner;
  auto tween = banner->create_tween();
  tween->set_speed_scale(banner_speed_scale_);
  // Fully visible for 60 percent of the time, then fading over the other 40: a 2 second banner
  // holds for 1.2 and fades for 0.8.
  tween->tween_interval(BANNER_SECONDS * 0.6);
  tween->tween_property<float>(
      banner,
      [banner](float a) {
        banner->set_modulate({1.0f, 1.0f, 1.0f, a});
      },
      1.0f, 0.0f, BANNER_SECONDS * 0.4);
  tween->tween_callback(banner, [banner] { banner->hide(); });
}

void HandModes::focus_tutorial_slot() {
  if (!run_.tutorial_enabled || !controller_mode()) return;
  // Step codes are ten times the step number, so only the exact step matches and not a code
  // between two whole steps.
  if (TutorialSteps::code_of(run_.tuto_current_step) != TUTORIAL_MOVE_STEP * 10) return;
  const std::vector<MySkillButton*> slots = run_.card_hand->hand_slots();
  // Index 5 is the sixth slot; a shorter hand leaves the focus alone.
  if (slots.size() > 5) slots[5]->grab_focus();
}

void HandModes::set_hand_actions_disabled(bool disabled) {
  if (!view_) return;
  // Covers dealing and skipping the round as well as the three mode buttons.
  for (eng::Button* b : {view_->deal_button, view_->skip_round_button, view_->move_mode_button,
                         view_->remove_mode_button, view_->merge_mode_button})
    b->set_disabled(disabled);
}

// ---- refusal -----------------------------------------------------------------------

void HandModes::refuse(MySkillButton* /*card*/) {
  audio().play_sound("cant_move_audio");
  // Comes before the token shake, so the readout that shakes no longer shows a price.
  set_hand_mode_norm(true);
  shake_tokens();
  // Counts every refusal, also when the shake is switched off or the screen is outside the tree.
  ++screen_shakes;
  if (!run_.enable_screenshake || !run_.is_inside_tree()) return;
  MainScreen* screen = &run_;
  // The targets are offsets from this position and not from the moving one, so the last step, with
  // offset 0, ends where the screen stood.
  const eng::Vec2 rest = screen->get_position();
  auto tween = screen->create_tween();
  // Swings to +4, -4, +2 and 0 pixels, one after another at 0.04 seconds each, 0.16 in all. Only x
  // moves.
  for (float dx : {SCREEN_SHAKE_PX, -SCREEN_SHAKE_PX, SCREEN_SHAKE_PX / 2, 0.0f}) {
    tween->tween_property<float>(
        screen,
        [screen, rest](float x) {
          screen->set_position({x, rest.y});
        },
        [screen] { return screen->get_position().x; }, rest.x + dx, SCREEN_SHAKE_STEP_S);
  }
}

void HandModes::shake_tokens() {
  if (view_ && view_->token_text) view_->token_text->shake_hori();
}

// ---- helpers ---------------------------------------------------------------------

void HandModes::put_frame_around(eng::Button* button, eng::Color tint) {
  if (!card_mode_highlighter || !button) return;
  const eng::Vec2 p = button->get_position();
  const eng::Vec2 s = button->get_size();
  // The frame reaches FRAME_MARGIN past each side: a button at (10, 20) sized 100 by 30 gets a
  // frame at (6, 16) sized 108 by 38.
  card_mode_highlighter->set_position({p.x - FRAME_MARGIN, p.y - FRAME_MARGIN});
  card_mode_highlighter->set_size({s.x + 2 * FRAME_MARGIN, s.y + 2 * FRAME_MARGIN});
  card_mode_highlighter->set_modulate(tint);
  card_mode_highlighter->show();
}

void HandModes::set_cursor(eng::CursorShape shape) {
  cursor_ = shape;
  eng::Input::singleton().set_cursor_shape(shape);
}

bool HandModes::controller_mode() const {
  const CardHand* hand = run_.card_hand;
  // Without a hand or a connected seam the answer is false, so the tutorial focus is skipped.
  return hand && hand->seams.controller_mode && hand->seams.controller_mode();
}

double HandModes::game_speed() const {
  const eng::SceneTree* tree = run_.get_tree();
  // Outside the tree the speed counts as normal, which leaves the banner's time scale at 1.
  return tree ? tree->get_game_speed() : 1.0;
}

}  // namespace qm
