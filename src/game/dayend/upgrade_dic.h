#pragma once
// The upgrade catalogue: the table of card upgrades ("tags") `norm_ups`, the two lists
// the card shop draws its upgrade offers from, and each upgrade's description. Built
// once, never changed, no run state. Rows are reached by the upgrade id as a decimal
// string ("100"), as the shop keeps its offers, or by the int id.

#include <map>
#include <nlohmann/json.hpp>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "game/dayend/upgrade_record.h"
#include "game/dayend/upgrade_tables.h"

namespace qm {

class MainScreen;
class MySkillButton;

class UpgradeDic {
 public:
  // The shop's fallback offer, "EMPTY".
  static constexpr int EMPTY_ID = 0;

  // The program's single catalogue.
  static UpgradeDic& instance();

  UpgradeDic();
  UpgradeDic(const UpgradeDic&) = delete;
  UpgradeDic& operator=(const UpgradeDic&) = delete;

  // Rows. An id with no row (a damaged save's offer) is logged once per id and
  // answered with the EMPTY row, as the shop's own fallback is.
  const UpgradeRecord* find_up(std::string_view key) const;
  const UpgradeRecord* find_up(int upgrade_id) const;
  const UpgradeRecord& up(std::string_view key) const;
  const UpgradeRecord& up(int upgrade_id) const;
  const nlohmann::ordered_json& norm_ups_json() const { return norm_ups_dict_; }

  // Descriptions (`setup_desc_<id>`): the text the shop shows as it is, without a
  // translation lookup. They change nothing and read neither argument; every level
  // gives the same text. An unknown id gives EMPTY's text (and is logged).
  bool has_setup_desc(std::string_view key) const;
  std::string setup_desc(std::string_view key, MainScreen* mainscreen = nullptr,
                         MySkillButton* mybutton = nullptr, int level = 0) const;

  // Everything the offer lists name but the table lacks, one line each (also logged).
  std::vector<std::string> check_references() const;

 private:
  static void log_warning(const std::string& line);

 public:
  std::map<std::string, UpgradeRecord, std::less<>> norm_ups;
  std::vector<std::string> norm_pool;
  std::vector<std::string> rare_pool;

 private:
  std::map<std::string, std::string, std::less<>> descriptions_;
  nlohmann::ordered_json norm_ups_dict_ = nlohmann::ordered_json::object();
  mutable std::set<std::string, std::less<>> reported_;
};

// The catalogue's class name in the shop's own terms.
using upgradedic = UpgradeDic;

}  // namespace qm
