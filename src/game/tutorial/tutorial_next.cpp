// The run screen's side of the tutorial's Next button, and the tutorial's end.
#include "engine/core/scene_tree.h"
#include "engine/io/log.h"
#include "engine/ui/button.h"
#include "engine/ui/panel.h"
#include "game/core/main_screen.h"
#include "engine/audio/audio_server.h"
#include "game/core/services.h"
#include "game/dayend/day_cycle.h"
#include "game/dayend/dayend_shop.h"
#include "game/tutorial/tutorial_links.h"
#include "game/turn/day_play.h"

namespace qm {
namespace {

// Seconds between the tutorial's end and the start of the ordinary day end.
constexpr double END_PAUSE_S = 0.5;

// The focus mode is set first because the run screen's controls may have been made unfocusable
// during the lesson, and such a control cannot take the focus.
void give_focus(eng::Control* c) {
  if (c && c->is_visible_in_tree()) {
    c->set_focus_mode(eng::Control::FOCUS_ALL);
    c->grab_focus();
  }
}

// The layer steps aside and the player acts alone.
void hand_over(MainScreen& run) {
  // Callers check `run.tutorial` beforehand.
  tutorial_class& layer = *run.tutorial;
  layer.unhighlight_nodes();
  layer.hide();
  if (run.controller.seams.set_focusable) run.controller.seams.set_focusable(true);
}

}  // namespace

// The button is withdrawn and the box answers with a bounce and a tick on each press, even one
// that then changes nothing. After that the row of the current step decides what happens.
void MainScreen::_on_tutorial_next_button_pressed() {
  if (!tutorial || !day_play) return;
  tutorial_class& layer = *tutorial;
  // Read before the button is withdrawn on the next line; afterwards the answer would be no for
  // each press.
  const bool offered = layer.next_shown();
  layer.show_next(false);
  RunScreenView::bounce(*layer.tuto_message_frame);
  audio().play_sound("simple_tick");
  layer.arrow->hide();
  const int code = TutorialSteps::code_of(tuto_current_step);
  if (!tutorial_enabled || code < TutorialSteps::FIRST) return;
  const TutorialRow* row = TutorialSteps::find(code);
  if (!row) {
    eng::log_warn("tutorial: step " + std::to_string(code) + " is not in the script");
    return;
  }
  // A step that waits for the player moves on only by the player's action, and a
  // press that came without the button on offer (a stray key) changes nothing.
  if (!offered || row->next == TutorialNext::Waits) return;
  switch (row->press) {
    // The one case that advances the step here; the others start an action in the run or hand
    // control to the player.
    case TutorialPress::NextRow:
      tuto_current_step = TutorialSteps::value_of(TutorialSteps::next_code(code));
      break;
    case TutorialPress::OpeningPurchase:
      // Bought only with `share_stack` at 0, so pressing again after the purchase does not buy
      // twice.
      if (share_stack == 0) eng::start(day_play, day_play->immediate_buy_trigger());
      break;
    case TutorialPress::PlayCards:
      // Lifted above the cover so that the chart stays in view while the cards play.
      layer.highlight_node(*view.chart_panel);
      layer.tuto_body->hide();
      day_play->play_queued_cards();
      break;
    case TutorialPress::Sell:
      layer.tuto_body->hide();
      eng::start(day_play, day_play->sell_trigger());
      break;
    case TutorialPress::EndDay:
      layer.hide();
      if (controller.seams.set_focusable) controller.seams.set_focusable(true);
      eng::start(day_play, day_play->end_skill_play());
      break;
    case TutorialPress::HandOverShop: {
      hand_over(*this);
      layer.show_blocker(false);
      day_play->desk.start_day.enabled = true;
      day_play->desk_changed.emit();
      // Null without a day cycle or when the day's shop is of another type; the shop is still
      // handed over, only without placing the focus.
      auto* shop = day_cycle ? dynamic_cast<dayend_shop*>(day_cycle->end_day_shop()) : nullptr;
      if (shop && controller.is_controller()) give_focus(shop->view.real.pills[0].button);
      break;
    }
    case TutorialPress::HandOverDay:
      hand_over(*this);
      // TRADE is opened and SKIP stays as it was; the skip lesson below does set both, leaving
      // SKIP as the only one of the two to use.
      set_tutorial_desk(*this, true, day_play->desk.skip.enabled);
      if (controller.is_controller()) give_focus(view.deal_button);
      break;
    case TutorialPress::HandOverSkip:
      hand_over(*this);
      set_tutorial_desk(*this, false, true);
      if (controller.is_controller()) give_focus(view.skip_round_button);
      break;
  }
}

void end_tutorial(MainScreen& run) {
  // Cleared first, so that what follows already runs as in an ordinary run and a late Next press
  // stops at its check of this flag.
  run.tutorial_enabled = false;
  audio().play_sound("success");
  if (run.day_play && run.day_play->seams.play_animation)
    run.day_play->seams.play_animation(run.enable_flash ? "shop_trigger_off"
                                                        : "shop_trigger_off_noflash");
  if (run.tutorial) {
    run.tutorial->unhighlight_nodes();
    run.tutorial->hide();
  }
  // Set ahead of the early returns, so saving is allowed again even without a day cycle or a scene
  // tree.
  run.can_save = true;
  if (!run.day_cycle) return;
  run.day_cycle->set_achievement("ACH_TUTO");
  eng::SceneTree* tree = run.get_tree();
  if (!tree) return;
  DayCycle* cycle = run.day_cycle;
  // The controls become focusable again only after the pause, once the day end has been started.
  tree->wait(cycle, END_PAUSE_S, [&run, cycle] {
    eng::start(cycle, cycle->_on_reroll_hand());
    if (run.controller.seams.set_focusable) run.controller.seams.set_focusable(true);
  });
}

}  // namespace qm
