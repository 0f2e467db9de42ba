#include "game/effects/card_run_links.h"

#include "game/core/main_screen.h"
#include "game/effects/card_run.h"
#include "game/turn/market_step.h"

namespace qm {

void link_card_run(MainScreen& run) {
  CardRun& cards = run.card_run;
  cards.set_hand(run.card_hand);
  cards.signals = &run.signals;
  cards.seams.new_stock = [&run] { return run.new_stock(); };
  cards.seams.changeamount = [&run] {
    return run.market_step ? run.market_step->changeamount : 0.0;
  };
  cards.seams.today_rework_day = [&run] { return run.calendar.today_rework_day(); };
  cards.seams.tokens = [&run] { return run.tokens; };
  // The run's token setter: never below 0, and the token readout follows.
  cards.seams.set_tokens = [&run](double value) { run.position_fields.set_tokens(value); };
  cards.bind_on_pill(run.position_fields.on_pill);
  cards.seams.current_price = [&run] { return run.current_price; };
}

}  // namespace qm
