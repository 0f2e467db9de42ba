/*
 * Connects the run screen to its position fields, pill row, action lock and tutorial by filling
 * their seams with lambdas and handing over display pointers. The lambdas hold the screen, row and
 * hooks by reference, so these must stay alive and in place for as long as a seam can be called.
 * Some parts are tested once, while linking, and must exist by then; others are looked up whenever
 * a lambda runs and may be set later.
 */
#include "game/turn/run_links.h"

#include "engine/ui/base_button.h"
#include "engine/ui/button.h"
#include "engine/ui/hbox_container.h"
#include "game/core/main_screen.h"
#include "game/dayend/dayend_shop.h"
#include "game/pills/pill_dic.h"
#include "game/turn/card_hand.h"
#include "game/turn/day_play.h"
#include "game/turn/hand_modes.h"
#include "game/turn/pill.h"
#include "game/turn/pill_row.h"
#include "game/turn/position_fields.h"
#include "game/turn/run_signals.h"
#include "game/turn/tutorial_hooks.h"

namespace qm {

// Price, balance and week are read from the run at every call, but the display pointers are copied
// once: a label replaced in `run.view` afterwards is not picked up until this runs again.
void link_position_fields(MainScreen& run, PositionFields& position, RunSignals* signals) {
  position.bind(run.share_stack, run.lev_stack, run.tokens);
  position.seams.current_price = [&run] { return run.current_price; };
  position.seams.balance = [&run] { return run.balance; };
  position.seams.today_rework_week = [&run] { return run.calendar.today_rework_week(); };
  position.displays.share_text = run.view.share_text;
  position.displays.share_frame = run.view.share_frame;
  position.displays.lev_text = run.view.lev_text;
  position.displays.lev_frame = run.view.lev_frame;
  position.seams.bounce = [](eng::Control& frame) { RunScreenView::bounce(frame); };
  position.displays.position_text = run.view.position_text;
  position.displays.position_frame = run.view.position_frame;
  position.displays.token_text = run.view.token_text;
  // Without signals the pointer keeps its earlier value; it is not reset to null.
  if (signals) position.share_changed = &signals->share_changed;
  // Card conditions can read tokens: the queue's markers follow while a card plays.
  position.seams.has_current_queue_skill = [&run] {
    return run.day_play && run.current_queue_skill() != nullptr;
  };
  // Forwards to the hand's own seam, looked up at each call, so a hand or handler set after
  // linking is still used.
  position.seams.event_pickers_setup = [&run] {
    if (run.card_hand && run.card_hand->seams.event_pickers_setup)
      run.card_hand->seams.event_pickers_setup();
  };
}

namespace {

// The day-end shop open over the run, wherever the run holds it; null when none is.
dayend_shop* open_shop(eng::Node& under) {
  // Searches depth first and returns the first match in child order; `under` itself is not tested.
  // A shop queued for deletion is passed over, though its children are still searched, so a
  // closing shop does not hide a newer one.
  for (eng::Node* child : under.get_children()) {
    if (auto* shop = dynamic_cast<dayend_shop*>(child); shop && !shop->is_queued_for_deletion())
      return shop;
    if (dayend_shop* shop = open_shop(*child)) return shop;
  }
  return nullptr;
}

}  // namespace

void link_pill_row(MainScreen& run, PillRow& row) {
  row.mainscreen = &run;
  // Reaches just the slots listed at this moment; one added to the row later does not get its
  // `mainscreen` here.
  for (pill* slot : row.all_pill_buttons) slot->mainscreen = &run;
  // The pill action's hint shows while the row has a slot to jump to.
  auto show_hotkey = [&run, &row] {
    if (eng::Control* hint = run.view.controller_pill_hotkey)
      hint->set_visible(row.pill_hbox->get_child_count() > 0);
  };
  row.slots_changed.connect(&run, show_hotkey);
  // The signal covers later changes only, so the hint is set once by hand for the slots already
  // there.
  show_hotkey();
  CardRun::Seams& cards = run.card_run.seams;
  cards.owned_pills = [&row] { return static_cast<int>(row.all_pill_indexes.size()); };
  cards.max_pill = [&row] { return row.max_pill(); };
  cards.add_new_pill = [&row](int pill_id) { row.add_new_pill(pill_id); };
  cards.lock_pill_slots = [&row] { row.set_slots_disabled(true); };
  cards.wipe_pills = [&row] { row.wipe_pills(); };
  // `nth` counts from 0 over filled slots alone: with pill, empty, pill, an `nth` of 1 wipes the
  // third slot. A number past the last pill, or a negative one, wipes nothing.
  cards.wipe_held_pill = [&row](int nth) {
    for (eng::Node* child : row.pill_hbox->get_children()) {
      // The unchecked cast relies on the box holding nothing but pill nodes.
      auto* slot = static_cast<pill*>(child);
      if (slot->has_pill() && nth-- == 0) {
        slot->wipe();
        // Leaving at once also means the child list is not walked any further after a wipe that
        // may have changed it.
        return;
      }
    }
  };
  cards.norm_item_pool = [] { return PillsDic::as_ids(PillsDic::instance().norm_item_pool()); };
  cards.uncommon_pill_pool = [] {
    return PillsDic::as_ids(PillsDic::instance().uncommon_pill_pool());
  };
  // Tested while linking: without a market step at this point, `release_pills` stays unset.
  if (run.market_step) {
    run.market_step->seams.release_pills = [&run, &row] {
      row.set_slots_disabled(false);
      run.position_fields.on_pill = false;
    };
  }
}

void link_action_lock(MainScreen& run) {
  run.card_run.seams.lock_controls = [&run](bool locked) {
    // Locking puts the hand back in its normal mode first; unlocking enables the actions again but
    // does not restore the mode that was active before.
    if (locked) run.hand_modes.set_hand_mode_norm(true);
    run.hand_modes.set_hand_actions_disabled(locked);
    if (run.pill_row) run.pill_row->set_slots_disabled(locked);
  };
  // ROT's end makes every pill usable again.
  run.hand_modes.seams.enable_pills = [&run] {
    if (run.pill_row) run.pill_row->set_slots_disabled(false);
  };
}

void link_tutorial_hooks(MainScreen& run, TutorialHooks& hooks) {
  hooks.nodes.temp_focus_button = run.view.temp_focus_button;
  // The hand must exist by now for its tutorial step to be connected.
  if (run.card_hand)
    run.card_hand->seams.tuto_current_step = [&hooks] { return hooks.tuto_current_step(); };
  // The shop's controls take the focus only while a shop is open.
  hooks.seams.focus_target = [&run, &hooks](TutorialHooks::Focus focus) -> eng::Control* {
    // Nodes are fetched at each request, so a button assigned after linking is found; null means
    // there is nothing to focus.
    switch (focus) {
      case TutorialHooks::Focus::NextButton:
        return hooks.nodes.tutorial_next_button;
      case TutorialHooks::Focus::StartDayButton:
        return run.view.start_day_button;
      case TutorialHooks::Focus::BuyQueuedButton:
        return run.view.deal_button;
      case TutorialHooks::Focus::ShopSlot1: {
        // Looked up afresh each time, because a shop found earlier may since have been closed and
        // its pointer gone stale.
        dayend_shop* shop = open_shop(run);
        return shop ? shop->view.slots[0].button : nullptr;
      }
      case TutorialHooks::Focus::ShopPill1: {
        dayend_shop* shop = open_shop(run);
        return shop ? shop->view.real.pills[0].button : nullptr;
      }
      case TutorialHooks::Focus::MoveModeButton:
        return run.view.move_mode_button;
      case TutorialHooks::Focus::TempFocusButton:
        // Read from the hooks rather than from `run.view`, so a button put there after linking
        // takes precedence.
        return hooks.nodes.temp_focus_button;
      default:
        return nullptr;
    }
  };
}

}  // namespace qm
