/*
 * Ties a run screen to the card object it owns by handing over the hand row, a pointer to the
 * signals and a set of callbacks. The callbacks that capture the screen do so by reference, so a
 * card reads or writes the screen's state as it stands at the moment of the call, not as it was
 * when linked. The screen must therefore stay at the same address for as long as those callbacks
 * can run.
 */
#include "game/effects/card_run_links.h"

#include "engine/audio/audio_server.h"
#include "game/core/main_screen.h"
#include "game/core/services.h"
#include "game/effects/card_run.h"
#include "game/passives/my_passive_button.h"
#include "game/turn/market_step.h"

namespace qm {
namespace {

// Both ends of the range count as events: 10000 and 19999 match, 9999 and 20000 do not.
constexpr int FIRST_WEEKLY_EVENT = 10000;
constexpr int LAST_WEEKLY_EVENT = 19999;

// The week's event: the last held passive in the event range.
MyPassiveButton* weekly_event(MainScreen& run) {
  // Walking from the back makes the latest entry in the list win when several are in range; null
  // entries are skipped.
  for (auto it = run.all_passive_buttons.rbegin(); it != run.all_passive_buttons.rend(); ++it) {
    MyPassiveButton* button = *it;
    if (button && button->myindex >= FIRST_WEEKLY_EVENT && button->myindex <= LAST_WEEKLY_EVENT)
      return button;
  }
  // With no event held, both weekly event callbacks do nothing.
  return nullptr;
}

}  // namespace

void link_card_run(MainScreen& run) {
  CardRun& cards = run.card_run;
  cards.set_hand(run.card_hand);
  cards.signals = &run.signals;
  cards.seams.new_stock = [&run] { return run.new_stock(); };
  cards.seams.changeamount = [&run] {
    // Without a market step the change reads as zero, so cards can ask at any time.
    return run.market_step ? run.market_step->changeamount : 0.0;
  };
  cards.seams.today_rework_day = [&run] { return run.calendar.today_rework_day(); };
  cards.seams.tokens = [&run] { return run.tokens; };
  // The run's token setter: never below 0, and the token readout follows.
  cards.seams.set_tokens = [&run](double value) { run.position_fields.set_tokens(value); };
  cards.bind_on_pill(run.position_fields.on_pill);
  cards.seams.current_price = [&run] { return run.current_price; };
  cards.seams.suspend_weekly_event = [&run] {
    // The button stays in the list, so a later removal still finds it.
    if (MyPassiveButton* event = weekly_event(run)) event->temp_disabled = true;
  };
  cards.seams.remove_weekly_event = [&run] {
    if (MyPassiveButton* event = weekly_event(run)) run.remove_passive(event);
  };
  cards.seams.cards_selected_prevday = [&run] { return run.cards_selected_prevday; };
  cards.seams.set_rare_shop_chance = [&run](double percent) {
    run.shop_defaults.rare_shop_chance = percent;
  };
  cards.seams.all_passive_indexes = [&run] { return run.all_passive_indexes; };
  cards.seams.add_new_passive_button = [&run](int passive_id, bool temp_disabled) {
    run.add_new_passive_button(passive_id, temp_disabled);
  };
  cards.seams.begin_discarding = [&run](const void* holder) {
    return run.discard_chain.begin(&run, holder);
  };
  cards.seams.end_discarding = [&run](const void* holder) { run.discard_chain.end(holder); };
  cards.seams.hand_modify_cost = [&run] { return run.hand_modes.hand_modify_cost(); };
  cards.seams.set_hand_mode_remove = [&run] { run.hand_modes.set_hand_mode_remove(true); };
  cards.seams.reset_hand_modify_cost = [&run] {
    run.hand_modes.set_hand_modify_cost(0);
    run.hand_modes.free_hand_modif = 1;
  };
  cards.seams.add_cash = [&run](double amount) {
    run.trade_values.set_balance(run.balance + amount);
  };
  cards.seams.play_sound = [](std::string_view name) { audio().play_sound(name); };
}

}  // namespace qm
