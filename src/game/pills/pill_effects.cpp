// The game's pills: for each id its offer filter, usability test, effect and
// description, registered once in register_game_pills(). The effects that pause run as
// tasks of the run screen; the slot starts them and does not wait.

#include <cmath>
#include <string>
#include <vector>

#include "engine/audio/audio_server.h"
#include "engine/io/random.h"
#include "engine/io/translation.h"
#include "engine/ui/button.h"
#include "engine/ui/hbox_container.h"
#include "game/catalogue/item_dic.h"
#include "game/core/main_screen.h"
#include "game/core/services.h"
#include "game/dayend/day_cycle.h"
#include "game/dayend/dayend_shop.h"
#include "game/effects/card_idioms.h"
#include "game/market/stock.h"
#include "game/passives/my_passive_button.h"
#include "game/passives/passive_dic.h"
#include "game/passives/passive_idioms.h"
#include "game/passives/passive_slots.h"
#include "game/pills/pill_dic.h"
#include "game/pills/pill_steps.h"
#include "game/turn/card_hand.h"
#include "game/turn/day_play.h"
#include "game/turn/hand_modes.h"
#include "game/turn/my_skill_button.h"
#include "game/turn/pill.h"
#include "game/turn/pill_row.h"
#include "game/turn/tick_clock.h"

namespace qm {
namespace {

constexpr double SHORT_PAUSE_S = 0.25;
constexpr double SLEEP_PAUSE_S = 1.0;
constexpr double REROLL_PAUSE_S = 0.5;
constexpr int WHITE_POWDER_SWEEPS = 5;
constexpr int DEWORMER_SWEEPS = 2;
constexpr double SLEEPING_PILL_DROP = 10;
constexpr int PRICE_MOVE_REF = 2001;  // 1 tick, a relative move
constexpr double TOKEN_DOUBLE_CAP = 25;
constexpr double VITAMIN_BUFF = 0.01;
constexpr double ICE_BUFF = 1.0;
constexpr int NARCOTIC_LOCKS = 3;
// What the cocktail fills with: neither itself nor the white powder or the narcotic.
const std::vector<int> COCKTAIL_FILLS{1, 2, 3, 4, 5, 8, 9, 10};

using Effect = eng::Task (*)(MainScreen& run, pill* mybutton);

eng::Rng& random_of(MainScreen* run) {
  return run ? run->card_run.random() : eng::rng();
}

bool coin_flip(MainScreen* run) {
  return random_of(run).randi_range(1, 2) == 1;
}

// Starts an effect on the run screen, so that it ends with it.
PillFunctions::Action run_task(Effect effect) {
  return [effect](MainScreen* run, pill* mybutton) { eng::start(run, effect(*run, mybutton)); };
}

// The description: the fixed text, with the tier header for the uncommon pills.
PillFunctions::Text text(bool uncommon, const char* desc) {
  return [uncommon, desc] {
    return (uncommon ? eng::tr(PillsDic::RARE_HEADER) : std::string()) + eng::tr(desc);
  };
}

dayend_shop* open_shop(const MainScreen& run) {
  if (!run.shop_loaded || !run.day_cycle) return nullptr;
  auto* shop = dynamic_cast<dayend_shop*>(run.day_cycle->end_day_shop());
  return shop && !shop->is_queued_for_deletion() ? shop : nullptr;
}

bool showing(const eng::Control* control) {
  return control && control->is_visible_in_tree();
}

void set_trade_and_skip_disabled(MainScreen& run, bool disabled) {
  if (run.view.deal_button) run.view.deal_button->set_disabled(disabled);
  if (run.view.skip_round_button) run.view.skip_round_button->set_disabled(disabled);
}

// ---- Effects

eng::Task white_powder(MainScreen& run, pill* /*mybutton*/) {
  co_await delete_and_redraw(run, WHITE_POWDER_SWEEPS);
}

eng::Task dewormer(MainScreen& run, pill* /*mybutton*/) {
  co_await delete_and_redraw(run, DEWORMER_SWEEPS);
}

eng::Task sleeping_pill(MainScreen& run, pill* /*mybutton*/) {
  pill_lock(run);
  set_trade_and_skip_disabled(run, true);
  const double price = run.current_price;
  // Below $1 (and at a price too small to divide by) the candle stays flat.
  double move = 0;
  if (std::isfinite(price) && price >= 1) {
    const double target = std::max(price - SLEEPING_PILL_DROP, 1.0);
    move = target / price - 1;
  }
  if (run.tick_clock) run.tick_clock->pill_tick = true;
  if (stock* traded = run.new_stock()) {
    const CardRecord& ref = ItemDic::instance().item(PRICE_MOVE_REF);
    traded->base_volatility = move;
    traded->check_data(ref.cost, ref.cost_dir);
  }
  if (run.tick_clock) {
    run.tick_clock->queued_tick += 1;
    run.tick_clock->arm();
  }
  co_await pill_pause(run, SLEEP_PAUSE_S);
  set_trade_and_skip_disabled(run, false);
  pill_release(run);
  if (run.card_hand) run.card_hand->enable_all_skill();
}

// The event on screen changes under the player: CONFIRM waits for the reroll's pause, so
// a press cannot take the new offer half shown.
eng::Button* event_confirm(const MainScreen& run) {
  dayend_shop* shop = open_shop(run);
  if (!shop || shop->phase() != dayend_shop::Phase::WeeklyEvent ||
      !showing(shop->view.weekly_event))
    return nullptr;
  return shop->view.event.confirm_button;
}

eng::Task painkiller(MainScreen& run, pill* /*mybutton*/) {
  pill_lock(run);
  if (eng::Button* confirm = event_confirm(run)) confirm->set_disabled(true);
  if (dayend_shop* shop = open_shop(run)) shop->_on_reroll_event_button_pressed(true);
  co_await pill_pause(run, REROLL_PAUSE_S);
  pill_release(run);
  // Looked up again: the shop may have closed during the pause.
  if (eng::Button* confirm = event_confirm(run)) confirm->set_disabled(false);
}

eng::Task anti_depressant(MainScreen& run, pill* /*mybutton*/) {
  pill_lock(run);
  const double tokens = run.tokens;
  run.position_fields.set_tokens(tokens <= TOKEN_DOUBLE_CAP ? tokens * 2 : tokens + TOKEN_DOUBLE_CAP);
  co_await pill_pause(run, SHORT_PAUSE_S);
  pill_release(run);
}

eng::Task relaxant(MainScreen& run, pill* /*mybutton*/) {
  pill_lock(run);
  if (front_card(run)) run.hand_modes.set_hand_modify_cost(0);
  co_await pill_pause(run, SHORT_PAUSE_S);
  pill_release(run);
}

eng::Task stimulant(MainScreen& run, pill* /*mybutton*/) {
  pill_lock(run);
  if (MySkillButton* x = front_card(run)) upgrade_in_place(*x, 1);
  co_await pill_pause(run, SHORT_PAUSE_S);
  pill_release(run);
}

eng::Task psychedelic(MainScreen& run, pill* /*mybutton*/) {
  pill_lock(run);
  dayend_shop* shop = open_shop(run);
  if (shop && showing(shop->view.shop_slots)) shop->_on_reroll_shop_pressed(true, true);
  co_await pill_pause(run, SHORT_PAUSE_S);
  pill_release(run);
}

eng::Task cocktail(MainScreen& run, pill* /*mybutton*/) {
  pill_lock(run);
  eng::Rng& rng = random_of(&run);
  const std::vector<int> uncommon = PillsDic::as_ids(PillsDic::instance().uncommon_pill_pool());
  std::size_t p = 0;
  const std::size_t slots = run.pill_row ? run.pill_row->all_pill_buttons.size() : 0;
  for (std::size_t i = 0; i < slots; ++i) {
    // The row may have lost slots during a pause.
    if (!run.pill_row || p >= static_cast<std::size_t>(run.pill_row->pill_hbox->get_child_count()))
      break;
    auto* slot = static_cast<pill*>(run.pill_row->pill_hbox->get_child(static_cast<int>(p)));
    if (slot->has_pill()) {
      p += 1;
      continue;
    }
    int id = rng.choice_or(COCKTAIL_FILLS, COCKTAIL_FILLS.front());
    if (rng.randi_range(1, PillsDic::UNCOMMON_ODDS) == 1) id = rng.choice_or(uncommon, id);
    // The first empty slot is this one; it moves to the end, so p stays.
    if (pill* filled = run.pill_row->add_new_pill(id)) filled->play_shake();
    co_await pill_pause(run, PILL_SWEEP_STEP_S);
  }
  co_await pill_pause(run, PILL_SWEEP_STEP_S);
  pill_release(run);
}

eng::Task vitamins(MainScreen& run, pill* /*mybutton*/) {
  pill_lock(run);
  run.card_run.set_card_modif_mult(run.card_run.card_modif_mult() + VITAMIN_BUFF);
  co_await pill_pause(run, SHORT_PAUSE_S);
  pill_release(run);
}

eng::Task digestive(MainScreen& run, pill* mybutton) {
  // The sweep's turn of the discard lock, which holds the action lock until its end.
  const void* holder = mybutton ? static_cast<const void*>(mybutton) : static_cast<const void*>(&run);
  co_await run.discard_chain.begin(&run, holder);
  if (run.day_play) {
    run.day_play->desk.home.enabled = false;
    run.day_play->desk_changed.emit();
  }
  const int n = run.card_hand ? run.card_hand->skill_slot() : 0;
  std::size_t p = 0;
  for (int i = 0; i < n; ++i) {
    const std::vector<MySkillButton*> cards = queue_cards(run);
    if (p >= cards.size()) break;
    MySkillButton& x = *cards[p];
    if (x.is_locked) {
      p += 1;
      continue;
    }
    play_card_animation(run, x, "inactive_bounce");
    HeldCard held(x);
    co_await pill_pause(run, PILL_SWEEP_STEP_S);
    if (MySkillButton* still = held.get()) {
      grey_out(*still);
      if (run.card_hand) run.card_hand->remove_skill(*still, true);
      audio().play_sound("generic_button_audio");
    }
    co_await pill_pause(run, PILL_SWEEP_STEP_S);
  }
  // The view draws HOME from the desk only when told: a button left greyed takes no click.
  if (run.day_play) {
    run.day_play->desk.home.enabled = true;
    run.day_play->desk_changed.emit();
  }
  run.discard_chain.end(holder);
}

eng::Task ice(MainScreen& run, pill* /*mybutton*/) {
  pill_lock(run);
  run.card_run.set_card_modif_mult(run.card_run.card_modif_mult() + ICE_BUFF);
  if (run.day_play) run.day_play->card_modif_temp += ICE_BUFF;
  co_await pill_pause(run, SHORT_PAUSE_S);
  pill_release(run);
}

eng::Task narcotic(MainScreen& run, pill* /*mybutton*/) {
  pill_lock(run);
  const std::vector<MySkillButton*> slots = queue_slots(run);
  for (std::size_t i = 0; i < slots.size() && i < NARCOTIC_LOCKS; ++i) {
    if (!slots[i]->has_card()) continue;
    slots[i]->set_is_locked(true);
    play_card_animation(run, *slots[i], "inactive_bounce");
  }
  co_await pill_pause(run, SHORT_PAUSE_S);
  pill_release(run);
}

eng::Task poison_pill(MainScreen& run, pill* /*mybutton*/) {
  pill_lock(run);
  // The held ids and the held buttons stand in the same order, so drawing among the ids
  // draws among the buttons.
  const std::optional<int> id = random_non_cursed_perk(run.all_passive_indexes, random_of(&run));
  if (id) {
    MyPassiveButton* button = run.passive_slots().find_held(*id);
    run.add_new_passive_button(*id, true);
    if (button) button->bounce();
  }
  co_await pill_pause(run, SHORT_PAUSE_S);
  pill_release(run);
}

// ---- Usability tests

bool front_card_and_no_tick(MainScreen* run, pill* /*mybutton*/) {
  return front_card_test(*run) && no_tick_waiting(*run);
}

bool front_card_only(MainScreen* run, pill* /*mybutton*/) {
  return front_card_test(*run);
}

bool whenever_free(MainScreen* run, pill* /*mybutton*/) {
  return !run->on_pill;
}

bool weekly_event_showing(MainScreen* run, pill* /*mybutton*/) {
  dayend_shop* shop = open_shop(*run);
  return !run->on_pill && shop && showing(shop->view.weekly_event);
}

bool card_choice_showing(MainScreen* run, pill* /*mybutton*/) {
  dayend_shop* shop = open_shop(*run);
  return !run->on_pill && shop && showing(shop->view.slots[0].frame);
}

bool three_cards_at_front(MainScreen* run, pill* /*mybutton*/) {
  if (run->on_pill || !market_open(*run)) return false;
  const std::vector<MySkillButton*> slots = queue_slots(*run);
  if (slots.size() < NARCOTIC_LOCKS) return false;
  for (std::size_t i = 0; i < NARCOTIC_LOCKS; ++i) {
    if (!slots[i]->has_card()) return false;
  }
  return true;
}

bool perk_to_stack(MainScreen* run, pill* /*mybutton*/) {
  if (run->on_pill || !no_tick_waiting(*run)) return false;
  for (int id : run->all_passive_indexes) {
    if (PassiveDic::is_non_cursed_perk(id)) return true;
  }
  return false;
}

// ---- Offer filters

bool always(MainScreen* /*run*/) {
  return true;
}
bool never(MainScreen* /*run*/) {
  return false;
}
bool not_in_tutorial(MainScreen* run) {
  return !run || !run->tutorial_enabled;
}

}  // namespace

void register_game_pills(PillsDic& dic) {
  struct Row {
    int id;
    PillFunctions::Filter can_be_spawned;
    PillFunctions::Test can_use;
    Effect effect;
    const char* desc;
  };
  const Row rows[] = {
      {0, never, front_card_only, white_powder,
       "IF USED WHEN MARKET IS OPEN, PERMANENTLY DELETE FIRST FIVE CARDS IN QUEUE AND REDRAW THEM."},
      {1, always, front_card_and_no_tick, sleeping_pill,
       "IF USED WHEN MARKET IS OPEN, PRICE -$10.\n\nTHIS PILL CANNOT SET PRICE TO BELOW $1."},
      {2, not_in_tutorial, weekly_event_showing, painkiller,
       "IF USED DURING WEEKLY EVENT SELECTION, REROLL EVENT."},
      {3, coin_flip, whenever_free, anti_depressant, "DOUBLES TOKENS. \n(MAX +25)"},
      {4, always, front_card_only, relaxant,
       "IF USED WHEN MARKET IS OPEN, RESET COST FOR MOVING AND DISCARDING CARDS."},
      {5, always, front_card_only, stimulant,
       "IF USED WHILE MARKET IS OPEN, GIVE PERMANENT +1 TRIGGER COUNT TO THE FIRST CARD IN QUEUE."},
      {6, always, card_choice_showing, psychedelic,
       "IF USED DURING CARD SELECTION, REPLACE ALL CARDS WITH RANDOM RARE CARDS."},
      {7, coin_flip, whenever_free, cocktail,
       "FILL UP ALL EMPTY PILL SLOTS WITH RANDOM PILLS.\n\n(CANNOT CREATE ANOTHER COCKTAIL)"},
      {8, always, whenever_free, vitamins,
       "ALL CARDS' PRICE MODIFYING EFFECTS ARE PERMANENTLY BUFFED BY +0.01X."},
      {9, always, front_card_only, dewormer,
       "IF USED WHEN MARKET IS OPEN, PERMANENTLY DELETE FIRST TWO CARDS IN QUEUE AND REDRAW THEM."},
      {10, always, front_card_only, digestive,
       "IF USED WHEN MARKET IS OPEN, DISCARD AND REDRAW ALL CARDS IN QUEUE."},
      {11, always, front_card_and_no_tick, ice,
       "IF USED WHEN MARKET IS OPEN, ALL CARDS' PRICE MODIFYING EFFECTS ARE TEMPORARILY BUFFED BY "
       "+1.00X FOR THE DAY."},
      {12, always, three_cards_at_front, narcotic,
       "LOCK FIRST THREE CARDS IN QUEUE.\nLOCKED CARDS WILL STAY IN QUEUE UNTIL THE NEXT DAY."},
      {13, always, perk_to_stack, poison_pill, "ADD A STACK ON A RANDOM NON-CURSED PERK."},
  };
  for (const Row& row : rows) {
    dic.register_pill(row.id, PillFunctions{row.can_be_spawned, row.can_use, run_task(row.effect),
                                            text(dic.is_uncommon(row.id), row.desc)});
  }
  // The collection's stand-in for a pill not found yet: shown, never offered or used.
  dic.register_pill(PillsDic::LOCKED_ID,
                    PillFunctions{never, nullptr, nullptr, [] { return eng::tr("PILL NOT FOUND YET"); }});
}

}  // namespace qm
