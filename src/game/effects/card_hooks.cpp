/*
 * Starts pausing discard hooks on the run's hand, times their waits on that same hand, and
 * brackets a sweep with a begin and an end that fall back to the counted action lock when their
 * seams are empty.
 */
#include "game/effects/card_hooks.h"

#include <utility>

#include "engine/io/log.h"
#include "engine/ui/color_rect.h"
#include "engine/ui/texture_rect.h"
#include "game/effects/card_run.h"
#include "game/turn/card_hand.h"
#include "game/turn/my_skill_button.h"

namespace qm {
namespace {

eng::Task lock_only(CardRun& run) {
  run.lock_actions();
  co_return;
}

}  // namespace

void start_card_hook(CardRun& run, eng::Task hook) {
  const CardHand* hand = run.hand();
  if (!hand || !hand->get_tree()) {
    eng::log_warn("a card's pausing effect needs the hand on screen; it is skipped");
    return;
  }
  eng::start(hand, std::move(hook));
}

eng::WaitAwaiter card_pause(CardRun& run, double seconds) {
  return eng::wait_real(run.hand(), seconds);
}

eng::Task begin_discarding(CardRun& run, const void* holder) {
  if (run.seams.begin_discarding) return run.seams.begin_discarding(holder);
  return lock_only(run);
}

void end_discarding(CardRun& run, const void* holder) {
  // The fallback lets go of the one hold that lock_only took, so a sweep around this one keeps the
  // controls locked.
  if (run.seams.end_discarding) {
    run.seams.end_discarding(holder);
    return;
  }
  run.unlock_actions();
}

void grey_out(MySkillButton& card) {
  if (card.grey_block) card.grey_block->show();
  if (card.skillmode_thumb) card.skillmode_thumb->hide();
}

}  // namespace qm
