#pragma once
// The passive catalogue: the one table of passive rows (shop perks, cursed perks, weekly
// market events, character passives, difficulty modifiers and the collection's locked
// placeholder 999), the four shop pools, the two weekly event lists, and the lookups
// built on them: what an id is, a shop perk's tier and surcharge, which entries a
// collection view shows, and which weekly events a run may be offered.
// Everything is built once and never changes; the weekly events a run has still to meet
// are the run's own (event_offer.h). Rows are reached by the id as a decimal string ("2001")
// or by the int id.

#include <functional>
#include <map>
#include <nlohmann/json.hpp>
#include <set>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "game/passives/event_rules_run.h"
#include "game/passives/passive_record.h"
#include "game/passives/passive_tables.h"

namespace qm {

class PassiveDic {
 public:
  // What a passive id stands for, by its range.
  enum class Kind { Locked, ShopPerk, CursedPerk, WeeklyEvent, Character, Difficulty, Unknown };
  // A shop perk's tier, fixed by the pool that holds it; None for an id in no shop pool.
  enum class Tier { None, Common, Uncommon, Rare, Cursed };

  static constexpr int LOCKED_ID = 999;
  // The first entry of every run's list of chosen events.
  static constexpr int EVENT_PLACEHOLDER_ID = 10000;

  // The program's single catalogue; reset_run_state() puts it back between tests.
  static PassiveDic& instance();

  PassiveDic();
  PassiveDic(const PassiveDic&) = delete;
  PassiveDic& operator=(const PassiveDic&) = delete;

  // Rows. An id with no row (a damaged save, a stale list) is logged once per id and
  // answered with the locked placeholder, so a slot or tooltip still has a picture.
  const PassiveRecord* find_item(int passive_id) const;
  const PassiveRecord* find_item(std::string_view key) const;
  const PassiveRecord& item(int passive_id) const;
  const PassiveRecord& item(std::string_view key) const;
  // The dictionary form, for code that reads fields by key.
  const nlohmann::ordered_json& item_json(int passive_id) const;
  const nlohmann::ordered_json& norm_items_json() const { return norm_items_dict_; }

  // Id ranges. kind_of is Unknown for an id without a row. Any id from 10000 to 19999
  // goes to the run screen's weekly slot; every other id is held in the passive row.
  Kind kind_of(int passive_id) const;
  static bool is_weekly_event(int passive_id);
  // Shop perks below 2500 other than 2020: what a "random non-cursed perk" may be.
  static bool is_non_cursed_perk(int passive_id);

  // Shop tiers: the pool decides the header and the surcharge on the pack price
  // (none, +5 uncommon, +10 rare, none cursed).
  Tier tier_of(std::string_view passive_id) const;
  Tier tier_of(int passive_id) const;
  int shop_surcharge(std::string_view passive_id) const;
  // What the shop asks for an offer: the run's `perk_buy_cost` plus the surcharge. The
  // row's own `price` is only the info pop-up's ("$" + price x `shop_price_mult`).
  int offer_price(std::string_view passive_id, int perk_buy_cost) const;

  // Collection views: each id of `list` in order, or 999 where `seen_perks` lacks it.
  std::vector<int> collection_view(const std::vector<std::string>& list,
                                   const std::vector<int>& seen_perks) const;
  // The PERKS view (rare, then uncommon, then common) and the custom-run picker's
  // order (cursed first).
  std::vector<std::string> perks_collection() const;
  std::vector<std::string> custom_picker_list() const;

  // Weekly events. can_spawn_event refuses an event whose rule the run already has
  // (short selling, free card choice) or cannot use (STAMPEDE without bull and bear).
  bool can_spawn_event(const EventRulesRun& mainscreen, int myindex) const;
  // Whether the event's `spawn_week` lists the week; false for rows without weeks.
  bool spawns_in_week(int passive_id, int today_rework_week) const;
  // The whole offer test of one draw: the week, the filter, not taken in this run,
  // not already shown in this shop visit.
  bool is_event_offerable(const EventRulesRun& mainscreen, int passive_id, int today_rework_week,
                          const std::vector<int>& prev_event_index,
                          const std::vector<std::string>& shown_this_visit) const;

  // A number text with the decimal and grouping marks of the current locale.
  std::string loc_numbers(std::string_view text) const;

  // The static description, as the collections ask for it (no run screen, no button).
  // The locked placeholder's is its own; the others come from `desc_source` once the
  // passives' functions are installed, and are empty until then.
  std::string setup_desc(int passive_id) const;
  std::function<std::string(int passive_id)> desc_source;

  // Everything the pools refer to but never define, or hold in the wrong place, one
  // line each (also logged).
  std::vector<std::string> check_references() const;
  // The same test for a list of ids another table names ("passives_3", ...).
  std::vector<std::string> check_ids(const std::vector<int>& ids, const std::string& where) const;

 private:
  static void log_warning(const std::string& line);
  static bool contains(const std::vector<std::string>& list, std::string_view id);

 public:
  std::map<std::string, PassiveRecord, std::less<>> norm_items;

  std::vector<std::string> norm_pool;
  std::vector<std::string> rare_pool;
  std::vector<std::string> legendary_pool;
  std::vector<std::string> cursed_pool;
  std::vector<std::string> all_event_pool;

 private:
  std::unordered_map<int, const PassiveRecord*> by_id_;
  nlohmann::ordered_json norm_items_dict_ = nlohmann::ordered_json::object();
  // Unknown ids already logged, so a tooltip drawn every frame logs once.
  mutable std::set<std::string, std::less<>> reported_;
};

}  // namespace qm
