/*
 * Joins the tutorial layer and the run screen in both directions. The layer reaches the run
 * through its seams, which look up the step, the controls to lift and the effects of a step each
 * time they are called; the day's play and the hand modes reach the layer through seams of their
 * own. What the two sides share is `run.tuto_current_step`, converted to a code of tenths wherever
 * it is compared or advanced. An effect is chosen by the flags of the step's row and by the moment
 * of the presentation, so the functions here keep no state themselves.
 */
#include "game/tutorial/tutorial_links.h"

#include <cmath>

#include "engine/io/log.h"
#include "engine/io/translation.h"
#include "engine/ui/button.h"
#include "engine/ui/panel.h"
#include "engine/ui/rich_text_label.h"
#include "game/catalogue/keyword_colors.h"
#include "game/catalogue/korean_wrap.h"
#include "game/core/click_blocker.h"
#include "game/core/game_numbers.h"
#include "game/core/main_screen.h"
#include "game/core/services.h"
#include "game/dayend/day_cycle.h"
#include "game/save/meta_file.h"
#include "game/title/save_num.h"
#include "game/turn/card_hand.h"
#include "game/turn/day_play.h"
#include "game/turn/hand_modes.h"
#include "game/turn/my_skill_button.h"

namespace qm {
namespace {

// A code in tenths, so this is step 16.
constexpr int PRAISE_STEP = 160;
// Searched for literally: a translated text has to contain exactly these characters for the real
// figure to go in.
constexpr const char* PRAISED_FIGURE = "$60";
const eng::Color GREY{0.5f, 0.5f, 0.5f, 1.0f};
const eng::Color FULL{1.0f, 1.0f, 1.0f, 1.0f};

// Switched on, it leaves two hand slots to press, with the others disabled, grey and out of the
// gamepad's reach, and locks the remove mode. Switched off, it returns to the normal hand mode and
// clears the tint. The hand is read again at each call, so the slots restored are those present
// then.
void move_lesson(MainScreen& run, bool on) {
  if (!run.card_hand) return;
  const std::vector<MySkillButton*> slots = run.card_hand->hand_slots();
  if (on) {
    for (std::size_t i = 0; i < slots.size(); ++i) {
      const bool lesson = static_cast<int>(i) == TutorialSteps::MOVE_LESSON_SLOT_A ||
                          static_cast<int>(i) == TutorialSteps::MOVE_LESSON_SLOT_B;
      slots[i]->set_disabled(!lesson);
      slots[i]->set_modulate(lesson ? FULL : GREY);
      if (!lesson) slots[i]->set_focus_mode(eng::Control::FOCUS_NONE);
    }
    run.view.remove_mode_button->set_disabled(true);
    return;
  }
  run.hand_modes.set_hand_mode_norm(true);
  run.card_hand->enable_all_skill();
  for (MySkillButton* slot : slots) slot->set_modulate(FULL);
  run.view.remove_mode_button->set_disabled(false);
}

void record_first_step(MainScreen& run) {
  // The title offers the tutorial by default only until a first one was started.
  bool missing = false;
  // `missing` is read straight after the call, so this relies on the callback having run by then.
  // Only a missing file leads to a write: one that exists but could not be read is left as it is.
  MetaFile::look([&missing](eng::ReadStatus status, const MetaFile::Json&) {
    missing = status == eng::ReadStatus::Missing;
  });
  if (missing) MetaFile::save_global();
  TutorialHooks::tutorial_finished();
  SaveNum::instance().tutorial_enabled = false;
  run.shop_defaults.cursed_shop_chance = 0;
}

}  // namespace

// An entry of the result can be null: without a day cycle, or without the move button, the list
// holds one null pointer and is not empty.
std::vector<eng::Control*> tutorial_element(MainScreen& run, TutorialElement element) {
  RunScreenView& v = run.view;
  using E = TutorialElement;
  switch (element) {
    case E::trade_asset:
      return {v.cash_text, v.target_text};
    case E::day_text:
      return {v.day_text};
    case E::day_text_3:
      return {v.day_text_3};
    case E::day_text_4:
      return {v.day_text_4};
    case E::start_day_button:
      return {v.start_day_button};
    case E::all_skills_box:
      return {v.hand_area};
    case E::button_controls:
      return {v.deal_button, v.short_button, v.skip_round_button};
    case E::buy_queued_button:
      return {v.deal_button};
    case E::skip_round_button:
      return {v.skip_round_button};
    case E::cash_title:
      return {v.cash_title, v.cash_text};  // the label and the balance it names
    case E::asset_vars:
      return {v.total_value_title, v.position_frame, v.position_text, v.lev_frame, v.share_frame};
    case E::price_var:
      return {v.price_var_frame};
    case E::stock_list:
      return {v.wishlist};
    case E::chart_panel:
      return {v.chart_panel};
    case E::day_end_holder:
      return {run.day_cycle ? run.day_cycle->day_end_holder : nullptr};
    case E::token_text:
      return {v.token_text};
    case E::card_modes:
      // The button's parent is lifted, so whatever else sits in that parent comes along with it.
      return {v.move_mode_button ? v.move_mode_button->get_parent()->as_control() : nullptr};
  }
  // The switch has no default, which lets the compiler warn when an element is added without a
  // case.
  return {};
}

// Called at each moment with the same row; the first two moments return early, so the code below
// them belongs to AfterReveal alone. Flags are tested one by one and a row may carry several.
void apply_tutorial_effects(MainScreen& run, const TutorialRow& row, tutorial_class::Moment moment) {
  using M = tutorial_class::Moment;
  if (moment == M::First) {
    if (row.has(FX_FIRST_STEP)) {
      record_first_step(run);
      if (run.tutorial) run.tutorial->hide_arrows();
    }
    return;
  }
  if (moment == M::BeforeReveal) {
    if (row.has(FX_CLOSE_DECK_VIEWER) && run.deck_viewer.is_open()) run.deck_viewer.close();
    if (row.has(FX_TRADE_SKIP_OFF)) set_tutorial_desk(run, false, false);
    // SKIP keeps the state it has: with SKIP off, this sets TRADE on and SKIP off. Without a day's
    // play the value passed does not matter, since the call then does nothing.
    if (row.has(FX_TRADE_ON)) set_tutorial_desk(run, true, run.day_play && run.day_play->desk.skip.enabled);
    if (row.has(FX_TRADE_OFF_SKIP_ON)) set_tutorial_desk(run, false, true);
    if (row.has(FX_GIVE_TOKENS)) run.position_fields.set_tokens(TutorialSteps::LESSON_TOKENS);
    if (row.has(FX_MOVE_LESSON)) move_lesson(run, true);
    if (row.has(FX_MOVE_LESSON_OVER)) move_lesson(run, false);
    return;
  }
  // START DAY becomes usable only once the text is out, so the player cannot leave the step while
  // it is still being typed.
  if (row.has(FX_START_AFTER_REVEAL) && run.day_play) {
    run.day_play->desk.start_day.enabled = true;
    run.day_play->desk_changed.emit();
    // Disabled when the step came, START DAY takes the focus now it can be pressed.
    eng::Button* start = run.view.start_day_button;
    if (start->is_visible_in_tree()) {
      start->set_focus_mode(eng::Control::FOCUS_ALL);
      start->grab_focus();
    }
  }
  // Kept last, because it hides the layer and turns the tutorial off.
  if (row.has(FX_END)) end_tutorial(run);
}

// Both flags are set before the one signal, so a listener never sees the new TRADE beside the old
// SKIP.
void set_tutorial_desk(MainScreen& run, bool trade, bool skip) {
  if (!run.day_play) return;
  run.day_play->desk.trade.enabled = trade;
  run.day_play->desk.skip.enabled = skip;
  run.day_play->desk_changed.emit();
}

std::string fill_in_day_result(MainScreen& run, int code, std::string text) {
  // The day's real result, whatever the chart made of it.
  if (code != PRAISE_STEP || !run.day_play) return text;
  const auto at = text.find(PRAISED_FIGURE);
  if (at == std::string::npos) return text;
  // Rounded to cents before the sign is tested. A balance of 987.5 after a start at 1000 gives
  // -12.5, and `compact` receives 12.5 so that the minus stands before the dollar sign. A loss of
  // less than half a cent counts as zero and gets no minus.
  const double made = std::round((run.balance - run.day_play->day_start_cash) * 100) / 100;
  const std::string figure =
      made < 0 ? "-$" + GameNumbers::compact(-made) : "$" + GameNumbers::compact(made);
  return text.replace(at, std::string(PRAISED_FIGURE).size(), figure);
}

// Call it once per run screen, as each call adds another layer. `run.day_play` has to exist
// already, or its seams stay unconnected. The lambdas hold `run` by reference and the layer by
// pointer, so both must outlive them.
void link_tutorial(MainScreen& run) {
  auto* layer = run.add_child_new<tutorial_class>();
  run.tutorial = layer;
  tutorial_class::Seams& s = layer->seams;
  s.step = [&run] { return TutorialSteps::code_of(run.tuto_current_step); };
  s.element = [&run](TutorialElement e) { return tutorial_element(run, e); };
  s.format_text = [](std::string_view text) { return format_text(text, KeywordScreen::Run); };
  s.wrap_text = [](const eng::RichTextLabel& label) { return wrap_text(label, eng::locale()); };
  s.fill_in = [&run](int code, std::string text) {
    return fill_in_day_result(run, code, std::move(text));
  };
  s.difficulty = [&run] { return run.difficulty; };
  s.is_controller = [&run] { return run.controller.is_controller(); };
  // The controller's seam is looked up at each call, so it may be connected after this function
  // has run.
  s.set_run_focusable = [&run](bool on) {
    if (run.controller.seams.set_focusable) run.controller.seams.set_focusable(on);
  };
  s.show_mouse_blocker = [&run](bool on) {
    ClickBlocker& blocker = ClickBlocker::of(run);
    if (on)
      blocker.hold();
    else
      blocker.release();
  };
  s.apply = [&run](const TutorialRow& row, tutorial_class::Moment m) {
    apply_tutorial_effects(run, row, m);
  };
  // The signal goes out before the handler, which may move the step on, so direct listeners still
  // find the step that was pressed.
  layer->tutorial_next_button->pressed.connect(&run, [&run] {
    run.signals.tuto_next_pressed.emit();
    run._on_tutorial_next_button_pressed();
  });

  // The step counter shows each step, then moves the gamepad focus.
  TutorialHooks& hooks = run.tutorial_hooks;
  hooks.nodes.tutorial = layer;
  hooks.nodes.tuto_body = layer->tuto_body;
  hooks.nodes.tuto_message = layer->tuto_message;
  hooks.nodes.tuto_message_frame = layer->tuto_message_frame;
  hooks.nodes.tuto_message_dir = layer->tuto_message_dir;
  hooks.nodes.tuto_desc_frame = layer->tuto_desc_frame;
  hooks.nodes.tuto_desc_text = layer->tuto_desc_text;
  hooks.nodes.tuto_portrait = layer->tuto_portrait;
  hooks.nodes.tuto_next = layer->tuto_next;
  hooks.nodes.tutorial_next_button = layer->tutorial_next_button;
  hooks.nodes.arrow = layer->arrow;
  hooks.seams.trigger_next_tutorial = [layer] { layer->trigger_next_tutorial(); };

  // The day's play and the hand modes reach the tutorial through their seams.
  if (run.day_play) {
    DayPlay::Seams& d = run.day_play->seams;
    // Showing needs both calls, since the body cannot be seen inside a hidden layer. Hiding takes
    // away the body alone and leaves the cover and the lifted controls.
    d.show_tutorial_text = [layer](bool shown) {
      if (shown) layer->show();
      layer->tuto_body->set_visible(shown);
    };
    d.show_tutorial_next = [layer] { layer->show_next(true); };
    d.clear_tutorial_highlights = [layer] { layer->unhighlight_nodes(); };
    // Lifted controls are children of the layer's own node, so they go back to their parents
    // before it is hidden; otherwise they would disappear with it.
    d.release_tutorial = [&run, layer] {
      layer->unhighlight_nodes();
      layer->hide();
      if (run.controller.seams.set_focusable) run.controller.seams.set_focusable(true);
    };
  }
  HandModes::Seams& m = run.hand_modes.seams;
  m.show_tutorial_next = [layer] { layer->show_next(true); };
  m.reset_tutorial_highlights = [layer] { layer->unhighlight_nodes(); };
  // The move lesson moves on once, however many moves the player made in its last
  // second: a later call finds the step already past it.
  m.next_tutorial_step = [&run] {
    // The hand modes count whole steps, hence the factor of ten to compare with a code in tenths.
    if (!run.tutorial_enabled ||
        TutorialSteps::code_of(run.tuto_current_step) != HandModes::TUTORIAL_MOVE_STEP * 10)
      return;
    run.tuto_current_step =
        TutorialSteps::value_of(TutorialSteps::next_code(TutorialSteps::code_of(run.tuto_current_step)));
  };
}

}  // namespace qm
