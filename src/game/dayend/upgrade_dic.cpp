/*
 * Builds the upgrade catalogue from the constant tables when it is constructed, then answers
 * lookups by id. Rows, JSON forms and descriptions share one key, the id as decimal text, and are
 * filled together so they stay in step. Strict lookup gives null for an unknown id, while up() and
 * setup_desc() fall back to the EMPTY row, which the table must therefore contain.
 */
#include "game/dayend/upgrade_dic.h"

#include <utility>

#include "engine/io/log.h"

namespace qm {

UpgradeDic& UpgradeDic::instance() {
  static UpgradeDic dic;
  return dic;
}

UpgradeDic::UpgradeDic() {
  for (const UpgradeRow& row : upgrade_table()) {
    const std::string key = std::to_string(row.record.upgrade_id);
    // emplace leaves an existing row alone, and the continue matters too: without it the
    // assignment to norm_ups_dict_ would replace the first row's JSON with the duplicate's.
    if (!norm_ups.emplace(key, row.record).second) {
      log_warning("upgrade table: id " + key + " is defined twice; the first row is kept");
      continue;
    }
    descriptions_.emplace(key, row.description);
    norm_ups_dict_[key] = row.record.to_json();
  }
  norm_pool = upgrade_pool_tables().norm_pool;
  rare_pool = upgrade_pool_tables().rare_pool;
  // Runs last because it reads the rows, descriptions and both pools. Problems are only logged
  // here, so construction still completes.
  check_references();
}

const UpgradeRecord* UpgradeDic::find_up(std::string_view key) const {
  auto it = norm_ups.find(key);
  return it == norm_ups.end() ? nullptr : &it->second;
}

const UpgradeRecord* UpgradeDic::find_up(int upgrade_id) const {
  return find_up(std::to_string(upgrade_id));
}

const UpgradeRecord& UpgradeDic::up(std::string_view key) const {
  if (const UpgradeRecord* r = find_up(key)) {
    return *r;
  }
  // insert reports true only for a new key, so a bad id asked for repeatedly logs once. The set is
  // mutable because this lookup is const.
  if (reported_.insert(std::string(key)).second) {
    log_warning("UpgradeDic: no upgrade row for id \"" + std::string(key) + "\"; using EMPTY (0)");
  }
  return *find_up(EMPTY_ID);
}

const UpgradeRecord& UpgradeDic::up(int upgrade_id) const {
  return up(std::string_view(std::to_string(upgrade_id)));
}

bool UpgradeDic::has_setup_desc(std::string_view key) const {
  return descriptions_.find(key) != descriptions_.end();
}

std::string UpgradeDic::setup_desc(std::string_view key, MainScreen*, MySkillButton*, int) const {
  auto it = descriptions_.find(key);
  if (it != descriptions_.end()) {
    return it->second;
  }
  // For an unknown "999", up() logs it and returns the row with id 0, so the text comes from key
  // "0".
  return descriptions_.at(std::to_string(up(key).upgrade_id));
}

std::vector<std::string> UpgradeDic::check_references() const {
  std::vector<std::string> problems;
  auto check_list = [&](const std::vector<std::string>& list, const std::string& name) {
    std::set<std::string, std::less<>> listed;
    for (const std::string& key : list) {
      if (!find_up(std::string_view(key))) {
        problems.push_back(name + " names upgrade " + key + ", which has no row");
      } else if (!has_setup_desc(key)) {
        problems.push_back(name + " names upgrade " + key + ", which has no description");
      }
      if (!listed.insert(key).second) {
        problems.push_back(name + " lists upgrade " + key + " twice");
      }
    }
  };
  check_list(norm_pool, "norm_pool");
  check_list(rare_pool, "rare_pool");
  check_list({std::to_string(EMPTY_ID)}, "the shop's fallback offer");
  // The shop draws three different offers from either list.
  for (const auto& [list, name] :
       {std::pair{&norm_pool, "norm_pool"}, std::pair{&rare_pool, "rare_pool"}}) {
    // The set drops repeats, so a list of 100, 100, 200 counts as two offers and is reported.
    if (std::set<std::string>(list->begin(), list->end()).size() < 3) {
      problems.push_back(std::string(name) + " holds fewer than the shop's three different offers");
    }
  }
  for (const std::string& line : problems) {
    log_warning("upgrade catalogue: " + line);
  }
  return problems;
}

void UpgradeDic::log_warning(const std::string& line) {
  eng::log_warn(line);
}

}  // namespace qm
