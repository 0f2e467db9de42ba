/*
 * Loads the passive tables once, on first use, and answers questions about an id: its row, kind,
 * tier, price and whether it can be offered as an event. Rows are stored under the id written as
 * text, with an index by number and a JSON copy beside them, and the constructor fills all three
 * before it checks the pools. The pools hold text ids too, so lookups by number that need them
 * convert first. The event rules get the run's state as arguments and store nothing.
 */
#include "game/passives/passive_dic.h"

#include <algorithm>

#include "engine/io/log.h"
#include "engine/io/translation.h"
#include "game/core/game_numbers.h"

namespace qm {
namespace {

constexpr int RECESSION_ID = 10001;
constexpr int BLACK_FRIDAY_ID = 10021;
constexpr int CHOICES_MATTER_ID = 10011;
constexpr int STAMPEDE_ID = 10015;
constexpr int PAY_TO_WORK_ID = 2020;
constexpr int CUSTOM_CHAR = 11;
constexpr int UNCOMMON_SURCHARGE = 5;
constexpr int RARE_SURCHARGE = 10;
constexpr const char* LOCKED_DESC = "NOT FOUND YET.";

bool has(const std::vector<int>& list, int value) {
  return std::find(list.begin(), list.end(), value) != list.end();
}

std::string key_of(int id) {
  return std::to_string(id);
}

}  // namespace

PassiveDic& PassiveDic::instance() {
  static PassiveDic dic;
  return dic;
}

PassiveDic::PassiveDic() {
  for (const PassiveRecord& r : passive_table()) {
    const std::string key = key_of(r.passive_id);
    // emplace() leaves an existing key alone. Skipping the rest of the step keeps the JSON copy in
    // line with the row that was kept.
    if (!norm_items.emplace(key, r).second) {
      log_warning("passive table: id " + key + " is defined twice; the first row is kept");
      continue;
    }
    norm_items_dict_[key] = r.to_json();
  }
  // The index points at the rows inside norm_items, not at the table's records, so a row must not
  // be removed from norm_items while the index is in use.
  for (const auto& [key, record] : norm_items) {
    by_id_[record.passive_id] = &record;
  }
  const PassivePoolTables& pools = passive_pool_tables();
  norm_pool = pools.norm_pool;
  rare_pool = pools.rare_pool;
  legendary_pool = pools.legendary_pool;
  cursed_pool = pools.cursed_pool;
  all_event_pool = pools.all_event_pool;
  // Runs while the object is still being constructed, so the check and all it calls must use this
  // object's own methods. A call to instance() from there would re-enter the initialization of its
  // static.
  check_references();
}

// --- rows ------------------------------------------------------------------------------

const PassiveRecord* PassiveDic::find_item(int passive_id) const {
  auto it = by_id_.find(passive_id);
  return it == by_id_.end() ? nullptr : it->second;
}

const PassiveRecord* PassiveDic::find_item(std::string_view key) const {
  auto it = norm_items.find(key);
  return it == norm_items.end() ? nullptr : &it->second;
}

const PassiveRecord& PassiveDic::item(int passive_id) const {
  // Goes through the text version so that a missing id is reported and replaced in one place.
  return item(std::string_view(key_of(passive_id)));
}

// Returns a usable row for an unknown id too, by falling back on the locked row. That row has to
// be in the table; callers who must tell a missing id from a locked one use find_item().
const PassiveRecord& PassiveDic::item(std::string_view key) const {
  if (const PassiveRecord* r = find_item(key)) {
    return *r;
  }
  // insert() reports success only the first time, so an unknown id asked for repeatedly is logged
  // once.
  if (reported_.insert(std::string(key)).second) {
    log_warning("PassiveDic: no passive row for id \"" + std::string(key) +
                "\"; showing it as LOCKED (999)");
  }
  return *find_item(LOCKED_ID);
}

const nlohmann::ordered_json& PassiveDic::item_json(int passive_id) const {
  // item() first turns an unknown id into the locked one, so at() is asked for a key that was
  // stored together with its row and does not throw.
  return norm_items_dict_.at(key_of(item(passive_id).passive_id));
}

// --- id ranges and tiers -------------------------------------------------------------------

PassiveDic::Kind PassiveDic::kind_of(int passive_id) const {
  if (!find_item(passive_id)) {
    return Kind::Unknown;
  }
  if (passive_id == LOCKED_ID) {
    return Kind::Locked;
  }
  // Tested before the shop range because 2020 lies inside it and would otherwise count as a shop
  // perk. Both ranges leave out their ends, so 2500 belongs to neither.
  if (passive_id == PAY_TO_WORK_ID || (passive_id > 2500 && passive_id < 3000)) {
    return Kind::CursedPerk;
  }
  if (passive_id > 2000 && passive_id < 2500) {
    return Kind::ShopPerk;
  }
  if (is_weekly_event(passive_id)) {
    return Kind::WeeklyEvent;
  }
  if (passive_id >= 20000 && passive_id < 30000) {
    return Kind::Character;
  }
  if (passive_id >= 30000 && passive_id < 40000) {
    return Kind::Difficulty;
  }
  return Kind::Unknown;
}

bool PassiveDic::is_weekly_event(int passive_id) {
  return passive_id >= 10000 && passive_id <= 19999;
}

// Judges by the number alone and does not ask whether a row exists, so it is also true for the
// locked id 999.
bool PassiveDic::is_non_cursed_perk(int passive_id) {
  return passive_id < 2500 && passive_id != PAY_TO_WORK_ID;
}

bool PassiveDic::contains(const std::vector<std::string>& list, std::string_view id) {
  return std::find(list.begin(), list.end(), id) != list.end();
}

// The pool names and the tiers are one step apart: rare_pool gives Uncommon and legendary_pool
// gives Rare. The first pool that holds the id decides.
PassiveDic::Tier PassiveDic::tier_of(std::string_view passive_id) const {
  if (contains(norm_pool, passive_id)) {
    return Tier::Common;
  }
  if (contains(rare_pool, passive_id)) {
    return Tier::Uncommon;
  }
  if (contains(legendary_pool, passive_id)) {
    return Tier::Rare;
  }
  if (contains(cursed_pool, passive_id)) {
    return Tier::Cursed;
  }
  return Tier::None;
}

PassiveDic::Tier PassiveDic::tier_of(int passive_id) const {
  return tier_of(std::string_view(key_of(passive_id)));
}

int PassiveDic::shop_surcharge(std::string_view passive_id) const {
  switch (tier_of(passive_id)) {
    case Tier::Uncommon:
      return UNCOMMON_SURCHARGE;
    case Tier::Rare:
      return RARE_SURCHARGE;
    // Cursed perks cost no more than common ones here, and an id in no pool adds nothing either.
    case Tier::None:
    case Tier::Common:
    case Tier::Cursed:
      break;
  }
  return 0;
}

int PassiveDic::offer_price(std::string_view passive_id, int perk_buy_cost) const {
  // With a base cost of 10, a common perk is offered at 10, an uncommon one at 15 and a rare one
  // at 20.
  return perk_buy_cost + shop_surcharge(passive_id);
}

// --- collections -----------------------------------------------------------------------------

std::vector<int> PassiveDic::collection_view(const std::vector<std::string>& list,
                                             const std::vector<int>& seen_perks) const {
  // The result has one entry per list entry in the same order, with the locked id standing in for
  // perks not seen yet, so a position in it matches the same position in the list.
  std::vector<int> shown;
  shown.reserve(list.size());
  for (const std::string& key : list) {
    const PassiveRecord* r = find_item(std::string_view(key));
    // A list entry without a row can only be shown locked.
    shown.push_back(r && has(seen_perks, r->passive_id) ? r->passive_id : LOCKED_ID);
  }
  return shown;
}

std::vector<std::string> PassiveDic::perks_collection() const {
  // Highest tier first: rare, then uncommon, then common. Cursed perks are not included.
  std::vector<std::string> list = legendary_pool;
  list.insert(list.end(), rare_pool.begin(), rare_pool.end());
  list.insert(list.end(), norm_pool.begin(), norm_pool.end());
  return list;
}

std::vector<std::string> PassiveDic::custom_picker_list() const {
  std::vector<std::string> list = cursed_pool;
  const std::vector<std::string> perks = perks_collection();
  list.insert(list.end(), perks.begin(), perks.end());
  return list;
}

// --- weekly events ---------------------------------------------------------------------------

bool PassiveDic::can_spawn_event(const EventRulesRun& mainscreen, int myindex) const {
  const int who = mainscreen.portrait_id;
  // The short-sell option counts for every character, while the skip option further down counts
  // only for character 11.
  if (myindex == RECESSION_ID || myindex == BLACK_FRIDAY_ID) {
    // These runs always short-sell and cannot skip.
    return !(who == 2 || who == 9 || mainscreen.cus_short_sell);
  }
  if (myindex == CHOICES_MATTER_ID) {
    // These runs already choose any number of cards.
    return !(who == 3 || (who == CUSTOM_CHAR && mainscreen.cus_can_skip_card_sel));
  }
  if (myindex == STAMPEDE_ID) {
    // Both card types have to be in the run's pool; a pool with just one of them, or an empty one,
    // rules the event out.
    return has(mainscreen.id_pool, 0) && has(mainscreen.id_pool, 1);
  }
  return true;
}

bool PassiveDic::spawns_in_week(int passive_id, int today_rework_week) const {
  const PassiveRecord* r = find_item(passive_id);
  // An id without a row or a row without a week list is never offered; neither is an error.
  return r && r->spawn_week && has(*r->spawn_week, today_rework_week);
}

bool PassiveDic::is_event_offerable(const EventRulesRun& mainscreen, int passive_id,
                                    int today_rework_week, const std::vector<int>& prev_event_index,
                                    const std::vector<std::string>& shown_this_visit) const {
  // All four conditions must hold. An event is also refused if it is among the previous ones, kept
  // as numbers, or was already shown on this visit, kept as text, hence the conversion for the
  // last test.
  return spawns_in_week(passive_id, today_rework_week) && can_spawn_event(mainscreen, passive_id) &&
         !has(prev_event_index, passive_id) && !contains(shown_this_visit, key_of(passive_id));
}


// --- texts -------------------------------------------------------------------------------------

std::string PassiveDic::loc_numbers(std::string_view text) const {
  return GameNumbers::localize(text, eng::locale());
}

std::string PassiveDic::setup_desc(int passive_id) const {
  if (passive_id == LOCKED_ID) {
    return LOCKED_DESC;
  }
  // The description source is a callback that may be unset; the text is then empty, while the
  // locked id has its text without it.
  return desc_source ? desc_source(passive_id) : std::string();
}

// --- checks ------------------------------------------------------------------------------------

std::vector<std::string> PassiveDic::check_ids(const std::vector<int>& ids,
                                               const std::string& where) const {
  std::vector<std::string> problems;
  for (int id : ids) {
    if (!find_item(id)) {
      problems.push_back(where + " names passive " + key_of(id) + ", which has no row");
    }
  }
  return problems;
}

std::vector<std::string> PassiveDic::check_references() const {
  std::vector<std::string> problems;
  // Each list holds rows of one kind, once each; a kind's test says what belongs there.
  auto check_list = [&](const std::vector<std::string>& list, const std::string& name, auto belongs,
                        const char* what) {
    std::set<std::string, std::less<>> listed;
    for (const std::string& key : list) {
      const PassiveRecord* r = find_item(std::string_view(key));
      if (!r) {
        problems.push_back(name + " names passive " + key + ", which has no row");
        // Without a row there is nothing to test the kind of, so the entry gets this one message
        // only.
        continue;
      }
      if (!listed.insert(key).second) {
        problems.push_back(name + " lists passive " + key + " twice");
      }
      if (!belongs(*r)) {
        problems.push_back(name + " holds passive " + key + ", which is not " + what);
      }
    }
  };
  auto shop_perk = [this](const PassiveRecord& r) {
    return kind_of(r.passive_id) == Kind::ShopPerk;
  };
  auto cursed = [this](const PassiveRecord& r) {
    return kind_of(r.passive_id) == Kind::CursedPerk;
  };
  // An event with no weeks could not pass spawns_in_week(), so its place in the pool would be
  // useless.
  auto offered_event = [](const PassiveRecord& r) {
    return is_weekly_event(r.passive_id) && r.spawn_week && !r.spawn_week->empty();
  };
  check_list(norm_pool, "norm_pool", shop_perk, "a shop perk");
  check_list(rare_pool, "rare_pool", shop_perk, "a shop perk");
  check_list(legendary_pool, "legendary_pool", shop_perk, "a shop perk");
  check_list(cursed_pool, "cursed_pool", cursed, "a cursed perk");
  check_list(all_event_pool, "all_event_pool", offered_event,
             "a weekly event offered in some week");
  // A shop perk in two tiers would have two prices.
  const std::vector<std::string> perks = perks_collection();
  std::set<std::string, std::less<>> tiered;
  for (const std::string& key : perks) {
    if (!tiered.insert(key).second) {
      problems.push_back("passive " + key + " stands in more than one shop tier");
    }
  }
  // item() and the collections both fall back on this row, so its absence is reported along with
  // the pool problems.
  for (const std::string& line : check_ids({LOCKED_ID}, "the collections' placeholder")) {
    problems.push_back(line);
  }
  for (const std::string& line :
       check_ids({EVENT_PLACEHOLDER_ID}, "prev_event_index of a fresh run")) {
    problems.push_back(line);
  }
  // Problems are logged and returned but do not stop the start, so a caller can also run the check
  // and inspect the list.
  for (const std::string& line : problems) {
    log_warning("passive catalogue: " + line);
  }
  return problems;
}

void PassiveDic::log_warning(const std::string& line) {
  eng::log_warn(line);
}

}  // namespace qm
