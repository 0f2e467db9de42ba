#pragma once
// ShopDefaults holds the shop's prices and chances that last for the whole run: the
// day-end shop lives for one visit, while cards, passives, pills and the daily report
// change these between visits. The run screen keeps one; the shop reads and writes it.
// The pill price is the one field the open shop shows at once: its setter emits
// `pill_buy_cost_changed`, which the shop connects to bound to itself, so the labels
// follow only while a shop is open.

#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/signal.h"

namespace qm {

struct ShopDefaults {
  static constexpr int BASE_ADD_COUNT = 1;
  static constexpr double BASE_RARE_SHOP_CHANCE = 15;
  // The card choice of the runs that may take any number of cards: up to three a row.
  static constexpr int FREE_CHOICE_ADD_COUNT = 3;

  // Pill price (setter refreshes the open shop)
  int pill_buy_cost() const { return pill_buy_cost_; }
  void set_pill_buy_cost(int value);
  // The text of a pill price label: "[center]xxx TOKENS" translated, xxx the cost.
  static std::string pill_price_text(int cost);

  // Signals
  eng::Signal<int> pill_buy_cost_changed;

  // Saved with the run
  double rare_shop_chance = BASE_RARE_SHOP_CHANCE;
  double cursed_shop_chance = 5;
  int card_removal_cost = 5;
  int card_upgrade_cost = 5;
  int perk_buy_cost = 15;
  int temp_additional_perk_cost = 0;
  int base_perk_stack = 1;
  int next_perk_stack = 1;
  std::int64_t remaining_rare_reroll = 100000000000000;  // 10^14: nothing in a run lowers it
  int add_count = BASE_ADD_COUNT;          // cards the card choice takes from each row
  int start_reroll_cost = 2;  // the card reroll's price as each shop opens
  int rare_reroll_cost = 5;   // the price on the rare-shop button
  std::vector<int> prev_event_index{10000};
  // Not saved
  int event_reroll_cost = 50;
  int upgrade_per_card = 3;  // different tag upgrades one card may carry
  double shop_price_mult = 1.0;
  double sell_price_mult = 1.0;

 private:
  int pill_buy_cost_ = 3;
};

}  // namespace qm
