/*
 * Resolves signal names and card types to the signals of one RunSignals object, and keeps a record
 * of the subscriptions made by name. Both lookups walk fixed tables of member pointers, which are
 * applied to the object at hand, so the tables are shared by all instances. The by-name
 * subscription calls go through `live_named`, which tests a stored record against its owner and
 * its signal; an entry in `named_` alone does not prove a connection. Listeners connected directly
 * on a signal member leave no record there.
 */
#include "game/turn/run_signals.h"

#include <algorithm>
#include <utility>

#include "engine/io/log.h"

namespace qm {

namespace {

using Member = RunSignals::Sig RunSignals::*;

// The one link between a signal's text name and its member. A signal declared in the struct but
// without a row here cannot be found by name and is absent from `names()`, so a new signal needs
// both. Row order is the order `names()` reports.
const std::vector<std::pair<std::string_view, Member>>& table() {
  // Built on the first call and kept for the program's life. The keys are views of string
  // literals, so copies of them handed out elsewhere stay valid too.
  static const std::vector<std::pair<std::string_view, Member>> rows = {
      {"new_day_signal", &RunSignals::new_day_signal},
      {"monday_started", &RunSignals::monday_started},
      {"tuesday_started", &RunSignals::tuesday_started},
      {"wednesday_started", &RunSignals::wednesday_started},
      {"thursday_started", &RunSignals::thursday_started},
      {"friday_started", &RunSignals::friday_started},
      {"new_day_started_complete", &RunSignals::new_day_started_complete},
      {"change_over_20p", &RunSignals::change_over_20p},
      {"drop_over_10p", &RunSignals::drop_over_10p},
      {"rise_over_5p", &RunSignals::rise_over_5p},
      {"rise_over_10p", &RunSignals::rise_over_10p},
      {"change_over_10p", &RunSignals::change_over_10p},
      {"bar_genned", &RunSignals::bar_genned},
      {"trade_phase_start", &RunSignals::trade_phase_start},
      {"current_queue_skill_set", &RunSignals::current_queue_skill_set},
      {"new_skill_used", &RunSignals::new_skill_used},
      {"consecutive_skill_used", &RunSignals::consecutive_skill_used},
      {"hand_sequence_ended", &RunSignals::hand_sequence_ended},
      {"five_row", &RunSignals::five_row},
      {"combo_triggered", &RunSignals::combo_triggered},
      {"card_triggered", &RunSignals::card_triggered},
      {"bull_type_triggered", &RunSignals::bull_type_triggered},
      {"bear_type_triggered", &RunSignals::bear_type_triggered},
      {"system_type_triggered", &RunSignals::system_type_triggered},
      {"bird_type_triggered", &RunSignals::bird_type_triggered},
      {"investor_type_triggered", &RunSignals::investor_type_triggered},
      {"pharma_type_triggered", &RunSignals::pharma_type_triggered},
      {"glitch_type_triggered", &RunSignals::glitch_type_triggered},
      {"monkey_type_triggered", &RunSignals::monkey_type_triggered},
      {"junk_type_triggered", &RunSignals::junk_type_triggered},
      {"ideology_type_triggered", &RunSignals::ideology_type_triggered},
      {"tool_type_triggered", &RunSignals::tool_type_triggered},
      {"authority_type_triggered", &RunSignals::authority_type_triggered},
      {"one_card_played", &RunSignals::one_card_played},
      {"first_card_finished_trigger", &RunSignals::first_card_finished_trigger},
      {"red_card_trigger", &RunSignals::red_card_trigger},
      {"green_card_trigger", &RunSignals::green_card_trigger},
      {"eighth_card_finished_trigger", &RunSignals::eighth_card_finished_trigger},
      {"ninth_card_finished_trigger", &RunSignals::ninth_card_finished_trigger},
      {"tenth_card_finished_trigger", &RunSignals::tenth_card_finished_trigger},
      {"fifth_last_card_finished_trigger", &RunSignals::fifth_last_card_finished_trigger},
      {"fourth_last_card_finished_trigger", &RunSignals::fourth_last_card_finished_trigger},
      {"third_last_card_finished_trigger", &RunSignals::third_last_card_finished_trigger},
      {"sec_last_card_finished_trigger", &RunSignals::sec_last_card_finished_trigger},
      {"last_card_finished_trigger", &RunSignals::last_card_finished_trigger},
      {"ten_copies_in_queue", &RunSignals::ten_copies_in_queue},
      {"final_card_triggered", &RunSignals::final_card_triggered},
      {"all_skills_finished_triggering", &RunSignals::all_skills_finished_triggering},
      {"immediate_buy_end", &RunSignals::immediate_buy_end},
      {"skill_play_finished_pre_sell", &RunSignals::skill_play_finished_pre_sell},
      {"sell_complete", &RunSignals::sell_complete},
      {"skill_play_finished", &RunSignals::skill_play_finished},
      {"share_changed", &RunSignals::share_changed},
      {"locked_card", &RunSignals::locked_card},
      {"price_dropped", &RunSignals::price_dropped},
      {"price_raised", &RunSignals::price_raised},
      {"retriggered_3_times", &RunSignals::retriggered_3_times},
      {"retriggered_5_times", &RunSignals::retriggered_5_times},
      {"moved_card", &RunSignals::moved_card},
      {"discarded_card", &RunSignals::discarded_card},
      {"removed_card", &RunSignals::removed_card},
      {"drawn_command", &RunSignals::drawn_command},
      {"remove_skill_done", &RunSignals::remove_skill_done},
      {"hand_fully_drawn", &RunSignals::hand_fully_drawn},
      {"ideology_discarded", &RunSignals::ideology_discarded},
      {"price_rise", &RunSignals::price_rise},
      {"price_fall", &RunSignals::price_fall},
      {"pre_first_card_trigger", &RunSignals::pre_first_card_trigger},
      {"pre_second_card_trigger", &RunSignals::pre_second_card_trigger},
      {"pre_last_card_trigger", &RunSignals::pre_last_card_trigger},
      {"pre_card_the_police_trigger", &RunSignals::pre_card_the_police_trigger},
      {"discarding_finished", &RunSignals::discarding_finished},
      {"pill_used", &RunSignals::pill_used},
      {"shop_rerolled", &RunSignals::shop_rerolled},
      {"perk_selected", &RunSignals::perk_selected},
      {"buy_perk_button_pressed", &RunSignals::buy_perk_button_pressed},
      {"marked_card_sel", &RunSignals::marked_card_sel},
      {"target_beaten_100", &RunSignals::target_beaten_100},
      {"week_finished", &RunSignals::week_finished},
      {"tuto_next_pressed", &RunSignals::tuto_next_pressed},
      {"loan_repaid", &RunSignals::loan_repaid},
      {"obj_finished", &RunSignals::obj_finished},
      {"p1_card_used", &RunSignals::p1_card_used},
      {"p7_card_used", &RunSignals::p7_card_used},
      {"merged_card", &RunSignals::merged_card},
      {"trap_type_triggered", &RunSignals::trap_type_triggered},
      {"skill_use_finished", &RunSignals::skill_use_finished},
      {"found_new_stock", &RunSignals::found_new_stock},
      {"sell_signal", &RunSignals::sell_signal},
      {"pre_pre_sell", &RunSignals::pre_pre_sell},
      {"pre_sell", &RunSignals::pre_sell},
      {"day_over", &RunSignals::day_over},
      {"passive_triggered", &RunSignals::passive_triggered},
      {"all_skills_triggered", &RunSignals::all_skills_triggered},
  };
  return rows;
}

// Card types in the order their signals follow one another.
constexpr std::pair<int, Member> TYPE_ORDER[] = {
    {0, &RunSignals::bull_type_triggered},     {1, &RunSignals::bear_type_triggered},
    {2, &RunSignals::system_type_triggered},   {3, &RunSignals::bird_type_triggered},
    {4, &RunSignals::investor_type_triggered}, {6, &RunSignals::pharma_type_triggered},
    {7, &RunSignals::glitch_type_triggered},   {8, &RunSignals::monkey_type_triggered},
    {9, &RunSignals::junk_type_triggered},     {11, &RunSignals::ideology_type_triggered},
    {12, &RunSignals::tool_type_triggered},    {13, &RunSignals::authority_type_triggered},
};

}  // namespace

// Exact, case-sensitive match by linear scan. The pointer leads into this object, so it must not
// outlive it.
RunSignals::Sig* RunSignals::find(std::string_view name) {
  for (const auto& [n, member] : table())
    if (n == name) return &(this->*member);
  return nullptr;
}

const std::vector<std::string_view>& RunSignals::names() {
  // Filled once, by the lambda, from the rows of `table()`; later calls return the same vector.
  static const std::vector<std::string_view> all = [] {
    std::vector<std::string_view> out;
    for (const auto& row : table()) out.push_back(row.first);
    return out;
  }();
  return all;
}

// Returns the record of a connection that still works, or nullptr. The pointer leads into
// `named_`: it survives the insertion of other entries but not the erasure of its own.
const RunSignals::Named* RunSignals::live_named(std::string_view signal, const eng::Node* owner,
                                                std::string_view handler) const {
  // The key is all three parts together, so one owner may connect several handlers to a signal, or
  // one handler name to several signals. A null owner is a valid key part, shared by all ownerless
  // listeners.
  auto it = named_.find(NamedKey{std::string(signal), owner, std::string(handler)});
  if (it == named_.end()) return nullptr;
  const Named& n = it->second;
  // A freed owner whose address came back for a new node is not the same listener.
  if (owner && !n.owner.watches(owner)) return nullptr;
  // `find` is non-const because it hands out a mutable signal; the cast is used here just to ask a
  // question, and nothing is changed. The signal has the last word: a connection ended there
  // directly makes the record count as absent.
  Sig* sig = const_cast<RunSignals*>(this)->find(signal);
  return sig && sig->is_connected(n.id) ? &n : nullptr;
}

bool RunSignals::connect_named(std::string_view signal, const eng::Node* owner, std::string handler,
                               std::function<void()> fn) {
  // The name is checked first, and an unknown one is the sole refusal that logs. The other
  // refusals return false silently.
  Sig* sig = find(signal);
  if (!sig) {
    eng::log_warn("run signals: no signal named '" + std::string(signal) + "' to connect " +
                  handler + " to");
    return false;
  }
  // An empty function is refused before anything is connected. A record whose connection has ended
  // does not block a new connect, so a listener can subscribe again under the same handler name.
  if (!fn || live_named(signal, owner, handler)) return false;
  // With an owner the connection is bound to that node; without one it lasts until it is
  // disconnected or the signal goes away.
  Named n{eng::OwnerWatch(owner),
          owner ? sig->connect(owner, std::move(fn)) : sig->connect(std::move(fn))};
  // Assignment rather than insertion, so a dead record under the same key is overwritten with the
  // new watch and id. `handler` is moved here, after its last other use.
  named_[NamedKey{std::string(signal), owner, std::move(handler)}] = n;
  return true;
}

bool RunSignals::disconnect_named(std::string_view signal, const eng::Node* owner,
                                  std::string_view handler) {
  const Named* n = live_named(signal, owner, handler);
  if (!n) return false;
  // `find` cannot give nullptr here, since `live_named` already resolved the same name. The
  // disconnect comes before the erase because `n` points into the entry being erased.
  find(signal)->disconnect(n->id);
  named_.erase(NamedKey{std::string(signal), owner, std::string(handler)});
  return true;
}

bool RunSignals::is_connected_named(std::string_view signal, const eng::Node* owner,
                                    std::string_view handler) const {
  return live_named(signal, owner, handler) != nullptr;
}

RunSignals::Sig& RunSignals::weekday_signal(int day) {
  // Day 1, 6 or 11 gives 0 here and is a Monday; day 5 or 10 is caught by the next line as Friday.
  if ((day - 1) % 5 == 0) return monday_started;
  if (day % 5 == 0) return friday_started;
  // Day 2 of a week is Tuesday, 3 Wednesday, 4 Thursday (also for days below 1).
  switch (((day - 1) % 5 + 5) % 5) {
    case 1:
      return tuesday_started;
    case 2:
      return wednesday_started;
    default:
      return thursday_started;
  }
}

// A type without a row in TYPE_ORDER gives nullptr, so callers must check before emitting.
RunSignals::Sig* RunSignals::type_signal(int type) {
  for (const auto& [t, member] : TYPE_ORDER)
    if (t == type) return &(this->*member);
  return nullptr;
}

void RunSignals::emit_type_signals(int card_id, const std::vector<int>& types) {
  // Looping over the table instead of `types` fixes the order and drops duplicates: types {8, 0,
  // 8} emit the bull signal, then the monkey signal once. Types without a row are ignored.
  for (const auto& [t, member] : TYPE_ORDER) {
    // `types` is searched again on each pass, after earlier listeners have run, so the caller's
    // vector must stay alive until the last emission.
    if (std::find(types.begin(), types.end(), t) == types.end()) continue;
    // Skips the monkey signal alone: card 2132 with types {8, 9} still emits the junk signal.
    if (t == MONKEY_TYPE && card_id == MONKEY_SELF_EMITTING_CARD) continue;
    (this->*member).emit();
  }
}

}  // namespace qm
