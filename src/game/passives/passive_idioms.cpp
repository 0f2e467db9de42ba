/*
 * Building blocks that passives put together into their records: some return or fill hooks, others
 * act on the run or answer a question about it. Connect and disconnect hooks are built in pairs
 * from the same list, so what was subscribed is what gets dropped. Standing effects take the
 * signed change in copies, and those that must give something back keep the amount on the button
 * or are passed it. Steps are not run here but queued on the passive slots.
 */
#include "game/passives/passive_idioms.h"

#include "game/dayend/week_targets.h"
#include "engine/ui/hbox_container.h"
#include "game/turn/card_hand.h"
#include "game/turn/pill.h"
#include "game/turn/pill_row.h"

#include <algorithm>
#include <cmath>
#include <utility>
#include <vector>

#include "engine/io/random.h"
#include "game/core/main_screen.h"
#include "game/market/stock.h"
#include "game/passives/my_passive_button.h"
#include "game/passives/passive_dic.h"
#include "game/passives/passive_slots.h"
#include "game/turn/day_play.h"
#include "game/turn/market_step.h"
#include "game/turn/my_skill_button.h"
#include "game/turn/position_fields.h"

namespace qm {

// From 3 copies the count becomes 2. From 1 it stays 1 and only the mark is set, so the last copy
// still counts until the passive is removed.
void consume_a_copy(MyPassiveButton& button) {
  if (button.perk_count > 1) {
    button.set_perk_count(button.perk_count - 1);
  } else {
    button.set_to_be_deleted(true);
  }
}

void remove_self(MainScreen& mainscreen, MyPassiveButton& button) {
  button.applied_nodes.clear();
  button.temp_disabled = false;
  button.temp_stacks = 0;
  // The count goes to 0 while the button is still in the run, so the standing effect can take back
  // its share before remove_passive.
  button.set_perk_count(0);
  button.show();
  button.to_be_deleted = false;
  mainscreen.remove_passive(&button);
}

std::optional<int> random_non_cursed_perk(const std::vector<int>& held, eng::Rng& rng) {
  std::vector<int> eligible;
  for (int id : held)
    if (PassiveDic::is_non_cursed_perk(id)) eligible.push_back(id);
  // An id listed twice in `held` would be twice as likely, hence one entry per passive. With
  // nothing eligible the result is empty, and callers must test it.
  return rng.choice(eligible);
}

PassiveFunctions subscribed_passive(int passive_id, const char* body,
                                    std::vector<const char*> signals,
                                    MyPassiveButton::Handler handler) {
  PassiveFunctions f = described_passive(passive_id, body);
  // Both hooks hold their own copy of the list and handler, but the names in it are bare pointers
  // and must outlive the record.
  f.signal_passive = [signals, handler](MainScreen*, MyPassiveButton* b) {
    for (const char* signal : signals) b->subscribe(signal, handler);
  };
  f.disconnect_passive = [signals, handler](MainScreen*, MyPassiveButton* b) {
    for (const char* signal : signals) b->unsubscribe(signal, handler);
  };
  return f;
}

int copies_of(const MyPassiveButton& button) {
  // The cast drops any fraction and a negative count becomes 0, so loops over the result simply do
  // not run.
  return std::max(0, static_cast<int>(button.perk_count));
}

void queue_step_per_copy(MainScreen& mainscreen, MyPassiveButton& button) {
  for (int i = 0; i < copies_of(button); ++i) mainscreen.passive_slots().queue_passive_step(&button);
}

PassiveFunctions::Standing grant_per_copy(CopyGrant grant, bool load_guard) {
  return [grant = std::move(grant), load_guard](MainScreen* run, MyPassiveButton* b,
                                                double copies) {
    // The guard looks at `on_load` alone, so it also holds back the perks a new run starts with,
    // unlike restoring_saved_run.
    if (copies <= 0 || !run || !b || (load_guard && run->on_load)) return;
    for (int i = 0; i < static_cast<int>(copies); ++i) grant(*run, *b);
  };
}

// Queue slots taken per copy, at most `per_copy` each: the hand never goes below its
// fewest slots, and `alt_stack` keeps what was really taken, so a removal gives back
// exactly that.
PassiveFunctions::Standing fewer_queue_slots(int per_copy) {
  return [per_copy](MainScreen* run, MyPassiveButton* b, double copies) {
    CardHand& hand = *run->card_hand;
    if (copies > 0) {
      // A restored run already has the reduced count and `alt_stack` in its save; taking again
      // would count the same copies twice.
      if (restoring_saved_run(*run)) return;
      for (int i = 0; i < static_cast<int>(copies); ++i) {
        const int before = hand.skill_slot();
        hand.set_skill_slot(before - per_copy);
        // The count is read back because the setter may stop early. If the fewest is 3, a copy
        // worth 2 taken from 4 slots asks for 2, gets 3, and adds only 1 here.
        b->alt_stack += before - hand.skill_slot();
      }
      return;
    }
    for (int i = 0; i < static_cast<int>(-copies); ++i) {
      // Never more than is still owed: if two copies took 2 and 1, `alt_stack` is 3, so the first
      // loss returns 2 and the second 1.
      const int back = static_cast<int>(std::min<double>(per_copy, std::max(0.0, b->alt_stack)));
      hand.set_skill_slot(hand.skill_slot() + back);
      b->alt_stack -= back;
    }
  };
}

// The slot the row fills next: its first empty one, in the row's order.
pill* first_empty_pill_slot(const PillRow& row) {
  if (!row.pill_hbox) return nullptr;
  // Children that are not pill slots fail the cast and are passed over.
  for (eng::Node* child : row.pill_hbox->get_children())
    if (auto* slot = dynamic_cast<pill*>(child); slot && !slot->has_pill()) return slot;
  return nullptr;
}

void gain_tokens(MainScreen& mainscreen, double tokens) {
  mainscreen.position_fields.set_tokens(mainscreen.tokens + tokens);
}

void buff_all_cards(MainScreen& mainscreen, double by) {
  DayPlay& day = *mainscreen.day_play;
  day.set_card_modif_mult(day.card_modif_mult() + by);
}

void shift_week_targets(MainScreen& mainscreen, double by) {
  MainScreen& run = mainscreen;
  const bool early = run.calendar.today_rework_week() <= 2;
  // A reference, not a copy: the division below reads the old multiplier and the last
  // multiplication the new one. Where the floor does not apply, a debt of 1200 at 1.2 moved by 0.3
  // becomes 1200 / 1.2 x 1.5 = 1500.
  const double& mult = early ? run.early_week_debt_mult : run.week_debt_mult;
  // Both through the floor, so taking the share back restores the target exactly.
  run.week_due_debt /= WeekTargets::target_mult(mult);
  run.early_week_debt_mult += by;
  run.week_debt_mult += by;
  run.week_due_debt *= WeekTargets::target_mult(mult);
  run.update_readouts();
}

bool run_has_card_type(const MainScreen& mainscreen, long long type) {
  const std::vector<int>& pool = mainscreen.id_pool();
  return std::find(pool.begin(), pool.end(), type) != pool.end();
}

void reserve_per_copy(MainScreen* mainscreen, MyPassiveButton* button) {
  if (button->live_and_unserved(mainscreen->current_queue_skill()))
    queue_step_per_copy(*mainscreen, *button);
}

bool other_card_has_type(MainScreen& mainscreen, const MySkillButton& card, long long type) {
  for (const MySkillButton* other : mainscreen.day_play->queue())
    if (other != &card && other->has_type(type)) return true;
  return false;
}

bool has_served(const MyPassiveButton& button, const MySkillButton* card) {
  // Only addresses are compared; `card` is not dereferenced and may be null.
  return std::find(button.applied_nodes.begin(), button.applied_nodes.end(), card) !=
         button.applied_nodes.end();
}

bool restoring_saved_run(const MainScreen& mainscreen) {
  return mainscreen.on_load && !mainscreen.is_new_save;
}

void listen_while_held(PassiveFunctions& functions, std::vector<Subscription> subscriptions) {
  functions.signal_passive = [subscriptions](MainScreen*, MyPassiveButton* b) {
    for (const Subscription& s : subscriptions) b->subscribe(s.signal, s.handler);
  };
  // The list may be moved here only because the connect hook above has already taken its copy.
  functions.disconnect_passive = [subscriptions = std::move(subscriptions)](MainScreen*,
                                                                           MyPassiveButton* b) {
    for (const Subscription& s : subscriptions) b->unsubscribe(s.signal, s.handler);
  };
}

void queue_step_per_lucky_copy(MainScreen& mainscreen, MyPassiveButton& button, int odds) {
  // Each copy draws for itself: 3 copies at odds of 4 queue anything from 0 to 3 steps. Odds of 1
  // always queue.
  for (int i = 0; i < copies_of(button); ++i)
    if (eng::rng().randi_range(1, odds) == 1) mainscreen.passive_slots().queue_passive_step(&button);
}

void immediate_price_move(MainScreen& mainscreen, double fraction) {
  stock* traded = mainscreen.new_stock();
  // Without a stock nothing happens at all; without a market step the bar is still written but the
  // market does not advance.
  if (!traded) return;
  traded->base_volatility = fraction;
  traded->check_data(1, stock::MODE_RELATIVE);
  if (mainscreen.market_step) mainscreen.market_step->new_day();
}

double share_of_lost_copies(const MyPassiveButton& button, double copies, double held) {
  if (copies >= 0) return 0;
  // `copies` is negative here, so this is the count before the loss. Holding 10 for 3 copies and
  // losing them singly gives 3 (10/3), then 4 (7/2 rounded), then the remaining 3. The caller must
  // lower `held` by each result for this to add up.
  const double before = button.perk_count - copies;
  if (button.perk_count <= 0 || before <= 0) return held;
  // Whole units, so that what the last copy takes back is exactly what is left.
  return std::round(held * -copies / before);
}

bool short_selling_run(const MainScreen& mainscreen) {
  return mainscreen.portrait_id == 2 || mainscreen.portrait_id == 9 || mainscreen.cus_short_sell;
}

}  // namespace qm
