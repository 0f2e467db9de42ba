#pragma once
// The card catalogue: the one table of card records, the card types and their offer
// rows, the collection's per-type lists, the type lists the shop offers from, and the
// six shop pools of the current run, the rules every card shares (activity, position
// signals, colour, condition marker) and the registry of the cards' effect functions.
// Everything but the run pools (and `type_pool`, which the run screen sets again when
// it starts) is built once and never changes; card files fill the registry at start-up.
// Records are reached by the card id as a decimal string ("1104") or by the int id.

#include <functional>
#include <map>
#include <mutex>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

#include "game/catalogue/card_effects.h"
#include "game/catalogue/card_instance.h"
#include "game/catalogue/card_record.h"
#include "game/catalogue/card_rules_run.h"
#include "game/catalogue/catalogue_tables.h"

namespace qm {

class ItemDic {
 public:
  // The program's single catalogue; reset_run_state() puts it back between tests.
  static ItemDic& instance();

  ItemDic();
  ItemDic(const ItemDic&) = delete;
  ItemDic& operator=(const ItemDic&) = delete;

  // Card records. An id the game never produces is a programming error: item() logs
  // it and answers with the filler "NULL" (1000) so nothing crashes downstream.
  const CardRecord* find_item(int card_id) const;
  const CardRecord* find_item(std::string_view key) const;
  const CardRecord& item(int card_id) const;
  const CardRecord& item(std::string_view key) const;
  // The dictionary form, for code that reads fields by key (tools and tests: no run
  // reads it), made from the card table on its first use.
  const nlohmann::ordered_json& item_json(int card_id) const;
  const nlohmann::ordered_json& item_json(std::string_view key) const;
  const nlohmann::ordered_json& norm_items_json() const;

  // Type rows; an unknown key logs and gives the "999" (UNKNOWN) row.
  const TypeRow* find_type(std::string_view key) const;
  const TypeRow& type_row(std::string_view key) const;

  // The eleven collection pages in display order, by their list names.
  std::vector<std::pair<std::string, const std::vector<int>*>> collection_lists() const;

  // Run pools. The run's card types come in as plain input: `id_pool` is the run's
  // type list, `main_type_pool` the run screen's list of types still offerable,
  // from which each added type is removed.
  void rebuild_pool(const std::vector<int>& id_pool, std::vector<std::string>& main_type_pool);
  // Adds type n's cards (the `add_type_<n>` family); false (and nothing added) when n
  // has no row. BUG joins with add_type_2 when the run owns glitch, and with
  // add_type_7 when it owns system.
  bool add_type(int n, const std::vector<int>& id_pool, std::vector<std::string>& main_type_pool);
  void clear_pools();
  std::vector<std::string>& pool(PoolTier tier);
  const std::vector<std::string>& pool(PoolTier tier) const;
  // Empty pools and `type_pool` back to the offerable types, as at program start.
  void reset_run_state();

  // A number text with the decimal and grouping marks of the current locale.
  std::string loc_numbers(std::string_view text) const;

  // Shared card rules. A card is active unless deleted or switched off.
  bool is_mybutton_active(const CardInstance& mybutton) const;
  // The position signals of an active card, in order: first, second, last, police.
  void check_signal(const CardRulesRun& mainscreen, const CardInstance& mybutton) const;
  // "GREEN", "RED" or "BLACK" by the card id alone (no stack rule).
  std::string check_skill_color(int card_id) const;
  std::string check_skill_color(std::string_view card_id) const;
  // The instance's colour, and the picture of the three cards whose colour follows
  // the sign of their stack.
  void set_skill_color(CardInstance& mybutton) const;
  // Whether the card's condition marker shows; false for ids without a condition.
  bool check_condition(const CardRulesRun& mainscreen, const CardInstance& mybutton) const;

  // Effect functions by card id; card files register into it.
  CardEffects& effects() { return effects_; }
  const CardEffects& effects() const { return effects_; }

  // Everything the tables refer to but never define, one line each (also logged).
  std::vector<std::string> check_references() const;
  // After the card files have registered: effects of ids without a record (logged one
  // by one), and the playable or shown records still without their functions (logged
  // as one summary line, since cards arrive over time).
  std::vector<std::string> check_effects() const;

 private:
  void index_records();
  static void log_warning(const std::string& line);

 public:
  std::map<std::string, CardRecord, std::less<>> norm_items;
  std::map<std::string, TypeRow, std::less<>> type_data;

  std::vector<int> bullbear_pool;
  std::vector<int> investor_pool;
  std::vector<int> system_pool;
  std::vector<int> monkey_pool;
  std::vector<int> bird_pool;
  std::vector<int> junk_pool;
  std::vector<int> glitch_pool;
  std::vector<int> pharma_pool;
  std::vector<int> ideology_pool;
  std::vector<int> tool_pool;
  std::vector<int> authority_pool;

  std::vector<std::string> type_pool;
  std::vector<std::string> glitch_type_pool;
  std::vector<std::string> rare_pool;

  std::vector<std::string> norm_posi_pool;
  std::vector<std::string> rare_posi_pool;
  std::vector<std::string> legend_posi_pool;
  std::vector<std::string> norm_nega_pool;
  std::vector<std::string> rare_nega_pool;
  std::vector<std::string> legend_nega_pool;

 private:
  CardEffects effects_;
  std::unordered_map<int, const CardRecord*> by_id_;
  mutable std::once_flag dict_made_;
  mutable nlohmann::ordered_json norm_items_dict_ = nlohmann::ordered_json::object();
};

}  // namespace qm
