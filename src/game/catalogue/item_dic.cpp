/*
 * Copies the constant card tables into maps and lists when the catalogue is built, then serves
 * look-ups from them and assembles the shop pools of a run. The constructor fills the records,
 * indexes them by int id, fills type rows and collection pages, and last checks that the tables
 * agree with each other. Look-ups that must answer fall back to a fixed filler row, so those rows
 * have to be in the tables. For a run, rebuild_pool() empties the six pools and lets add_type()
 * append each chosen type's cards. Effects are checked separately, because the registry fills up
 * after construction.
 */
#include "game/catalogue/item_dic.h"

#include <algorithm>
#include <set>

#include "engine/io/log.h"
#include "engine/io/translation.h"
#include "game/core/game_numbers.h"

namespace qm {
namespace {

constexpr int FILLER_ID = 1000;
constexpr int ADAPTIVE_ID = 122;
// How many missing card functions the start-up summary names before it abbreviates.
constexpr std::size_t MISSING_LISTED = 12;
constexpr const char* UNKNOWN_TYPE_KEY = "999";

bool contains(const std::vector<int>& list, int value) {
  return std::find(list.begin(), list.end(), value) != list.end();
}

void push_unique(std::vector<std::string>& pool, const std::string& id) {
  if (std::find(pool.begin(), pool.end(), id) == pool.end()) {
    pool.push_back(id);
  }
}

// BUG belongs to system and glitch: it joins the pools only when the run has both.
constexpr int BUG_ID = 2111;
constexpr int SYSTEM_TYPE = 2;
constexpr int GLITCH_TYPE = 7;

}  // namespace

ItemDic& ItemDic::instance() {
  // Built on the first call, and only once even if several threads arrive together.
  static ItemDic dic;
  return dic;
}

ItemDic::ItemDic() {
  for (const CardRecord& r : card_table()) {
    const std::string key = std::to_string(r.card_id);
    if (!norm_items.emplace(key, r).second) {
      log_warning("card table: id " + key + " is defined twice; the first record is kept");
    }
  }
  // Has to follow the loop above, because the index stores the addresses of the records in
  // norm_items.
  index_records();
  for (const auto& [key, row] : type_table()) {
    // A repeated type key keeps its first row as well, but without a warning.
    type_data.emplace(key, row);
  }
  const std::pair<const char*, std::vector<int>*> pages[] = {
      {"bullbear_pool", &bullbear_pool},   {"investor_pool", &investor_pool},
      {"system_pool", &system_pool},       {"monkey_pool", &monkey_pool},
      {"bird_pool", &bird_pool},           {"junk_pool", &junk_pool},
      {"glitch_pool", &glitch_pool},       {"pharma_pool", &pharma_pool},
      {"ideology_pool", &ideology_pool},   {"tool_pool", &tool_pool},
      {"authority_pool", &authority_pool},
  };
  for (const CollectionList& list : collection_table()) {
    auto page = std::find_if(std::begin(pages), std::end(pages),
                             [&](const auto& p) { return list.name == p.first; });
    // Pages are matched by exact name. A list with an unknown name is logged and dropped, and a
    // page no list names stays empty.
    if (page == std::end(pages)) {
      log_warning("card table: collection list " + list.name + " has no page");
      continue;
    }
    *page->second = list.ids;
  }
  type_pool = offerable_type_table();
  glitch_type_pool = glitch_offer_table();
  rare_pool = rare_roll_table();
  check_references();
}

// The index points into norm_items instead of holding copies. Map nodes do not move when others
// are added, so the pointers last until a record is erased; any code that removes records must
// call this again.
void ItemDic::index_records() {
  by_id_.clear();
  for (const auto& [key, record] : norm_items) {
    by_id_[record.card_id] = &record;
  }
}

// --- card records ---------------------------------------------------------------

const CardRecord* ItemDic::find_item(int card_id) const {
  auto it = by_id_.find(card_id);
  return it == by_id_.end() ? nullptr : it->second;
}

const CardRecord* ItemDic::find_item(std::string_view key) const {
  // The map's transparent comparison lets a string_view be looked up without building a string.
  // The match is on text, so "01104" does not find "1104".
  auto it = norm_items.find(key);
  return it == norm_items.end() ? nullptr : &it->second;
}

const CardRecord& ItemDic::item(int card_id) const {
  if (const CardRecord* r = find_item(card_id)) {
    return *r;
  }
  log_warning("ItemDic: no card record for id " + std::to_string(card_id) +
              "; using the filler NULL (1000)");
  // Dereferenced without a test, so the card table must hold record 1000; check_references()
  // reports it when it does not.
  return *find_item(FILLER_ID);
}

const CardRecord& ItemDic::item(std::string_view key) const {
  if (const CardRecord* r = find_item(key)) {
    return *r;
  }
  log_warning("ItemDic: no card record for key \"" + std::string(key) +
              "\"; using the filler NULL (1000)");
  return *find_item(FILLER_ID);
}

const nlohmann::ordered_json& ItemDic::norm_items_json() const {
  // In the card table's order, the first record of an id kept, as the records are. Made
  // once, by whichever thread asks first: the catalogues are built on a worker.
  std::call_once(dict_made_, [this] {
    // Built from the table because norm_items sorts its keys as text, putting "1000" before "111".
    // The set repeats the constructor's rule for duplicates, so both forms hold the same record
    // for an id.
    std::set<int> seen;
    for (const CardRecord& r : card_table()) {
      if (!seen.insert(r.card_id).second) continue;
      norm_items_dict_.emplace(std::to_string(r.card_id), r.to_json());
    }
  });
  return norm_items_dict_;
}

const nlohmann::ordered_json& ItemDic::item_json(int card_id) const {
  // Goes through item() first, so an unknown id is logged and becomes the filler's id. at() would
  // throw on a key that is not there.
  return norm_items_json().at(std::to_string(item(card_id).card_id));
}

const nlohmann::ordered_json& ItemDic::item_json(std::string_view key) const {
  return norm_items_json().at(std::to_string(item(key).card_id));
}

// --- type rows and collection ------------------------------------------------------

const TypeRow* ItemDic::find_type(std::string_view key) const {
  auto it = type_data.find(key);
  return it == type_data.end() ? nullptr : &it->second;
}

const TypeRow& ItemDic::type_row(std::string_view key) const {
  if (const TypeRow* row = find_type(key)) {
    return *row;
  }
  log_warning("ItemDic: no card type row \"" + std::string(key) + "\"; using UNKNOWN (999)");
  return *find_type(UNKNOWN_TYPE_KEY);
}

// Hands out pointers to the members, not copies, so they are valid only as long as this catalogue.
// A new page must be added both here and in the constructor's name table.
std::vector<std::pair<std::string, const std::vector<int>*>> ItemDic::collection_lists() const {
  return {{"bullbear_pool", &bullbear_pool},  {"investor_pool", &investor_pool},
          {"system_pool", &system_pool},      {"monkey_pool", &monkey_pool},
          {"bird_pool", &bird_pool},          {"junk_pool", &junk_pool},
          {"glitch_pool", &glitch_pool},      {"pharma_pool", &pharma_pool},
          {"ideology_pool", &ideology_pool},  {"tool_pool", &tool_pool},
          {"authority_pool", &authority_pool}};
}

// --- run pools -----------------------------------------------------------------------

std::vector<std::string>& ItemDic::pool(PoolTier tier) {
  // Borrows the const overload's switch so the mapping exists once. Casting const away is allowed
  // because this object is not const here.
  return const_cast<std::vector<std::string>&>(std::as_const(*this).pool(tier));
}

const std::vector<std::string>& ItemDic::pool(PoolTier tier) const {
  switch (tier) {
    case NORM_POSI:
      return norm_posi_pool;
    case RARE_POSI:
      return rare_posi_pool;
    case LEGEND_POSI:
      return legend_posi_pool;
    case NORM_NEGA:
      return norm_nega_pool;
    case RARE_NEGA:
      return rare_nega_pool;
    case LEGEND_NEGA:
    // Not a real tier; it is named so that the switch covers the whole enum without a default. It
    // ends up at the same pool as LEGEND_NEGA.
    case POOL_TIER_COUNT:
      break;
  }
  return legend_nega_pool;
}

void ItemDic::clear_pools() {
  // Relies on the tiers being numbered from 0 without gaps, with POOL_TIER_COUNT last.
  for (int t = 0; t < POOL_TIER_COUNT; ++t) {
    pool(static_cast<PoolTier>(t)).clear();
  }
}

// Replaces the pools completely, but only takes types out of main_type_pool. The caller must
// refill that list for a new run.
void ItemDic::rebuild_pool(const std::vector<int>& id_pool,
                           std::vector<std::string>& main_type_pool) {
  clear_pools();
  // The table's order (0, 1, 2, 3, 4, 6, 7, ...) fixes the order of the pools; a type
  // listed twice adds its cards once, a number without a row adds nothing.
  for (const TypePoolRow& row : type_pool_table()) {
    if (contains(id_pool, row.type)) {
      add_type(row.type, id_pool, main_type_pool);
    }
  }
}

// Appends without looking for cards already there, so calling it twice for one type between clears
// doubles that type's cards and their share of the pool. Only BUG is guarded against this.
bool ItemDic::add_type(int n, const std::vector<int>& id_pool,
                       std::vector<std::string>& main_type_pool) {
  const auto& rows = type_pool_table();
  auto row =
      std::find_if(rows.begin(), rows.end(), [n](const TypePoolRow& r) { return r.type == n; });
  if (row == rows.end()) {
    return false;
  }
  std::erase(main_type_pool, std::to_string(n));
  for (int t = 0; t < POOL_TIER_COUNT; ++t) {
    for (int id : row->tiers[t]) {
      pool(static_cast<PoolTier>(t)).push_back(std::to_string(id));
    }
  }
  // Looks at the run's type list, not at what has been added so far. With types 2 and 7 both in
  // id_pool, adding 2 already brings BUG in and adding 7 asks for it again, which is why
  // push_unique() is used.
  const bool other_half = (n == SYSTEM_TYPE && contains(id_pool, GLITCH_TYPE)) ||
                          (n == GLITCH_TYPE && contains(id_pool, SYSTEM_TYPE));
  if (other_half) {
    push_unique(rare_nega_pool, std::to_string(BUG_ID));
  }
  return true;
}

// Leaves the records, the other offer lists and the registered effects alone.
void ItemDic::reset_run_state() {
  clear_pools();
  type_pool = offerable_type_table();
}

// --- checks ----------------------------------------------------------------------------

std::vector<std::string> ItemDic::check_references() const {
  std::vector<std::string> problems;
  auto need_card_key = [&](const std::string& key, const std::string& where) {
    if (!find_item(std::string_view(key))) {
      problems.push_back(where + " names card " + key + ", which has no record");
    }
  };
  auto need_card = [&](int id, const std::string& where) {
    need_card_key(std::to_string(id), where);
  };
  auto need_type = [&](const std::string& key, const std::string& where) {
    if (!find_type(key)) {
      problems.push_back(where + " names card type \"" + key + "\", which has no row");
    }
  };
  for (const auto& [name, list] : collection_lists()) {
    for (int id : *list) {
      need_card(id, "collection list " + name);
    }
  }
  for (const TypePoolRow& row : type_pool_table()) {
    need_type(std::to_string(row.type), "the shop pool table");
    for (const auto& tier : row.tiers) {
      for (int id : tier) {
        need_card(id, "the shop pools of type " + std::to_string(row.type));
      }
    }
  }
  need_card(BUG_ID, "the shop pools");
  for (const std::string& id : rare_pool) {
    need_card_key(id, "rare_pool");
  }
  for (const std::string& key : type_pool) {
    need_type(key, "type_pool");
  }
  for (const std::string& key : glitch_type_pool) {
    need_type(key, "glitch_type_pool");
  }
  // The rows below are used by code and not necessarily named in a table, so the loops above could
  // miss them. type_row() and item() depend on the first two.
  need_type(UNKNOWN_TYPE_KEY, "the empty type offer");
  need_card(FILLER_ID, "the filler card");
  need_card(999, "the collection's locked card");
  for (const std::string& line : problems) {
    log_warning("card catalogue: " + line);
  }
  return problems;
}

// Checks both ways: functions registered for ids without a record, then records lacking functions
// their role needs. The returned list holds each problem in full, even where the log shortens
// them.
std::vector<std::string> ItemDic::check_effects() const {
  std::vector<std::string> problems;
  for (int id : effects_.registered_ids()) {
    if (!find_item(id)) {
      problems.push_back("card effects are registered for card " + std::to_string(id) +
                         ", which has no record");
      log_warning("card catalogue: " + problems.back());
    }
  }
  // Missing functions are expected while card files are still being written, so they
  // go into one line rather than one per card.
  std::string missing;
  std::size_t missing_count = 0;
  for (const auto& [key, record] : norm_items) {
    // Stays empty for a role other than Play or Shown, so such a record is never reported.
    std::vector<CardHook> needed;
    if (record.role == CardRecord::Role::Play) {
      needed = {CardHook::active_item, CardHook::on_visible_trigger, CardHook::setup_desc};
      if (record.card_id == ADAPTIVE_ID) {
        needed = {CardHook::active_item, CardHook::setup_desc};  // it has no after-play step
      }
    } else if (record.role == CardRecord::Role::Shown) {
      needed = {CardHook::setup_desc};
    }
    for (CardHook hook : needed) {
      if (!effects_.has_function(record.card_id, hook)) {
        problems.push_back("card " + key + " has no " + std::string(CardEffects::prefix(hook)) +
                           "_" + key);
        ++missing_count;
        // The count is raised before this test, so the twelfth name is still listed. With 13
        // missing, the line gives the number 13, twelve names and then the dots.
        if (missing_count <= MISSING_LISTED) {
          missing +=
              (missing.empty() ? "" : ", ") + std::string(CardEffects::prefix(hook)) + "_" + key;
        }
      }
    }
  }
  if (missing_count > 0) {
    if (missing_count > MISSING_LISTED) {
      missing += ", ...";
    }
    log_warning("card catalogue: " + std::to_string(missing_count) +
                " card functions are not written yet: " + missing);
  }
  return problems;
}

std::string ItemDic::loc_numbers(std::string_view text) const {
  // The locale is asked for on each call and nothing is stored here, so a language change shows in
  // the next text.
  return GameNumbers::localize(text, eng::locale());
}

void ItemDic::log_warning(const std::string& line) {
  eng::log_warn(line);
}

}  // namespace qm
