#pragma once
// The pill catalogue `PillsDic`: the pill rows (`norm_items`, by id), the three draw
// pools, and for every pill its four functions: the shop's offer filter
// `can_be_spawned_<id>`, the usability test `can_use_<id>` the slot asks when its menu
// opens, the effect `active_pill_<id>` and the description `setup_desc_<id>`. It keeps
// no run state: every function acts on the run screen it is given. The game's own pills
// register their functions when the catalogue is built (pill_effects.cpp).

#include <functional>
#include <map>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "game/pills/pill_tables.h"

namespace qm {

class MainScreen;
class pill;

struct PillFunctions {
  using Filter = std::function<bool(MainScreen* mainscreen)>;
  using Test = std::function<bool(MainScreen* mainscreen, pill* mybutton)>;
  using Action = std::function<void(MainScreen* mainscreen, pill* mybutton)>;
  using Text = std::function<std::string()>;

  Filter can_be_spawned;
  Test can_use;
  Action active_pill;
  Text setup_desc;
};

class PillsDic {
 public:
  static constexpr int LOCKED_ID = 999;
  // The shop and the card effects draw the uncommon pool instead 1 time in this many.
  static constexpr int UNCOMMON_ODDS = 133;
  // The header the uncommon pills' descriptions open with.
  static constexpr const char* RARE_HEADER = "[color=goldenrod][b]RARE[/b][/color]\n\n";

  // The program's single catalogue, with the game's pills registered.
  static PillsDic& instance();

  PillsDic();
  PillsDic(const PillsDic&) = delete;
  PillsDic& operator=(const PillsDic&) = delete;

  // Rows. An id with no row (a damaged save, a stale list) is logged once per id and
  // answered with the locked placeholder, so a slot or tooltip still has a picture.
  bool has_pill(int pill_id) const { return norm_items_.count(pill_id) > 0; }
  const PillRecord& item(int pill_id) const;
  // The translated name, as every display shows it.
  std::string name_of(int pill_id) const;
  std::string thumbnail_of(int pill_id) const { return item(pill_id).thumbnail; }
  // Every row's id, in id order (the placeholder last).
  std::vector<int> ids() const;

  // Pools (ids as text, in the stored order)
  const std::vector<std::string>& rare_pill_pool() const { return pools_.rare_pill_pool; }
  const std::vector<std::string>& uncommon_pill_pool() const { return pools_.uncommon_pill_pool; }
  const std::vector<std::string>& norm_item_pool() const { return pools_.norm_item_pool; }
  static std::vector<int> as_ids(const std::vector<std::string>& pool);
  // The collection's order: rare, uncommon, then common pool.
  std::vector<std::string> collection_order() const;
  bool is_uncommon(int pill_id) const;

  // Registration: once per id; a second record for the same id is refused and logged.
  bool register_pill(int pill_id, PillFunctions functions);
  void unregister_pill(int pill_id);
  const PillFunctions* find(int pill_id) const;

  // Calls. A pill without a function is never offered, never usable, does nothing and
  // has no text.
  bool can_be_spawned(int pill_id, MainScreen* mainscreen) const;
  bool can_use(int pill_id, MainScreen* mainscreen, pill* mybutton) const;
  void active_pill(int pill_id, MainScreen* mainscreen, pill* mybutton) const;
  std::string setup_desc(int pill_id) const;

  // Everything the pools refer to but never define, and every row without functions,
  // one line each (also logged).
  std::vector<std::string> check_references() const;

 private:
  std::map<int, PillRecord> norm_items_;
  PillPoolTables pools_;
  std::map<int, PillFunctions> functions_;
  mutable std::set<int> logged_unknown_;
};

// The game's own pills (pill_effects.cpp).
void register_game_pills(PillsDic& dic);

}  // namespace qm
