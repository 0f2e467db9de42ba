/*
 * Holds the pill rows, pools and functions in one catalogue and answers lookups by id.
 * Construction copies the rows with translated names, then registers the game's pills; later calls
 * go through find(), and a missing record or function gives a harmless default instead of an
 * error. Rows and functions are separate maps, so an id can be in one without the other, which
 * check_references() reports.
 */
#include "game/pills/pill_dic.h"

#include <algorithm>

#include "engine/io/log.h"
#include "engine/io/translation.h"

namespace qm {

PillsDic& PillsDic::instance() {
  static PillsDic dic;
  return dic;
}

// The pools must be filled before the pills register, because registration asks is_uncommon() for
// the text header. It is handed *this, since calling instance() while the static is still being
// built would re-enter its initialisation.
PillsDic::PillsDic() : pools_(pill_pool_tables()) {
  for (const PillRecord& row : pill_table()) {
    PillRecord translated = row;
    translated.name = eng::tr(row.name);
    norm_items_[row.id] = translated;
  }
  register_game_pills(*this);
}

const PillRecord& PillsDic::item(int pill_id) const {
  auto it = norm_items_.find(pill_id);
  if (it != norm_items_.end()) return it->second;
  // insert() reports true only for a new id, which keeps a repeated lookup from filling the log.
  if (logged_unknown_.insert(pill_id).second)
    eng::log_warn("pill " + std::to_string(pill_id) + " is not in the pill table; shown as locked");
  // at() throws if the table has no row for LOCKED_ID, so that row must exist.
  return norm_items_.at(LOCKED_ID);
}

std::string PillsDic::name_of(int pill_id) const {
  return eng::tr(item(pill_id).name);
}

std::vector<int> PillsDic::ids() const {
  std::vector<int> out;
  for (const auto& [id, row] : norm_items_) out.push_back(id);
  return out;
}

std::vector<int> PillsDic::as_ids(const std::vector<std::string>& pool) {
  std::vector<int> out;
  for (const std::string& id : pool) {
    try {
      // stoi throws on text without a leading number and on one too large for an int; both are
      // caught, so the result can be shorter than the pool.
      out.push_back(std::stoi(id));
    } catch (const std::exception&) {
      eng::log_warn("pill pool entry \"" + id + "\" is not an id; left out");
    }
  }
  return out;
}

std::vector<std::string> PillsDic::collection_order() const {
  std::vector<std::string> out = pools_.rare_pill_pool;
  out.insert(out.end(), pools_.uncommon_pill_pool.begin(), pools_.uncommon_pill_pool.end());
  out.insert(out.end(), pools_.norm_item_pool.begin(), pools_.norm_item_pool.end());
  return out;
}

bool PillsDic::is_uncommon(int pill_id) const {
  const auto& pool = pools_.uncommon_pill_pool;
  return std::find(pool.begin(), pool.end(), std::to_string(pill_id)) != pool.end();
}

bool PillsDic::register_pill(int pill_id, PillFunctions functions) {
  if (functions_.count(pill_id)) {
    eng::log_warn("pill " + std::to_string(pill_id) + " has functions already; the second set is refused");
    return false;
  }
  functions_[pill_id] = std::move(functions);
  return true;
}

void PillsDic::unregister_pill(int pill_id) {
  functions_.erase(pill_id);
}

const PillFunctions* PillsDic::find(int pill_id) const {
  auto it = functions_.find(pill_id);
  // The pointer leads into the map and dangles once that pill is unregistered.
  return it == functions_.end() ? nullptr : &it->second;
}

bool PillsDic::can_be_spawned(int pill_id, MainScreen* mainscreen) const {
  const PillFunctions* f = find(pill_id);
  // A null screen is passed on to the filter, whereas can_use() and active_pill() stop at one.
  return f && f->can_be_spawned && f->can_be_spawned(mainscreen);
}

bool PillsDic::can_use(int pill_id, MainScreen* mainscreen, pill* mybutton) const {
  const PillFunctions* f = find(pill_id);
  return f && f->can_use && mainscreen && f->can_use(mainscreen, mybutton);
}

void PillsDic::active_pill(int pill_id, MainScreen* mainscreen, pill* mybutton) const {
  const PillFunctions* f = find(pill_id);
  if (!f || !f->active_pill || !mainscreen) {
    eng::log_warn("pill " + std::to_string(pill_id) + " has no effect to run; nothing happens");
    return;
  }
  f->active_pill(mainscreen, mybutton);
}

std::string PillsDic::setup_desc(int pill_id) const {
  const PillFunctions* f = find(pill_id);
  return f && f->setup_desc ? f->setup_desc() : std::string();
}

std::vector<std::string> PillsDic::check_references() const {
  std::vector<std::string> lines;
  auto check_pool = [&](const std::vector<std::string>& pool, const char* name) {
    for (int id : as_ids(pool)) {
      // Asks has_pill() and not item(), which would answer with the placeholder and hide the gap.
      if (!has_pill(id))
        lines.push_back(std::string(name) + " names pill " + std::to_string(id) + ", which has no row");
    }
  };
  check_pool(pools_.rare_pill_pool, "rare_pill_pool");
  check_pool(pools_.uncommon_pill_pool, "uncommon_pill_pool");
  check_pool(pools_.norm_item_pool, "norm_item_pool");
  for (const auto& [id, row] : norm_items_) {
    if (!find(id)) lines.push_back("pill " + std::to_string(id) + " has no functions");
  }
  for (const std::string& line : lines) eng::log_warn(line);
  return lines;
}

}  // namespace qm
