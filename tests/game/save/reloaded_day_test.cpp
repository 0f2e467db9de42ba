// A run reloaded in the middle of a day goes on as the same run would have: the chart
// of the day's stock draws its candles as before the reload, and the price of a hand
// change starts every later day afresh.

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/ui/rich_text_label.h"
#include "game/market/chart_readouts.h"
#include "game/market/stock.h"
#include "game/market/stock_chart.h"
#include "game/save/sl.h"
#include "game/support/card_days.h"
#include "game/turn/card_hand.h"
#include "game/turn/day_play.h"
#include "game/turn/hand_modes.h"
#include "game/turn/my_skill_button.h"

namespace qm {
namespace {

class ReloadedDay : public testing::CardDays {
 protected:
  // Saves, the run screen leaves the tree and starts again over the same slot.
  void reload() {
    run_->save();
    run_->queue_free();
    advance(0.1);
    run_ = nullptr;
    enter(Root::Bare);
    advance(3.1);
    ASSERT_TRUE(run_->has_booted());
    day_ = run_->day_play;
  }
  // A MOVE of the first two cards of the hand, paid at the price of the moment.
  void move_two_cards() {
    HandModes& modes = run_->hand_modes;
    if (!modes.hand_mode_move()) modes._on_move_mode_button_pressed();
    ASSERT_TRUE(modes.hand_mode_move());
    std::vector<MySkillButton*> cards = hand();
    ASSERT_GE(cards.size(), 2u);
    for (MySkillButton* card : {cards[0], cards[1]}) {
      card->_on_mouse_entered();
      card->_on_pressed();
      card->_on_mouse_exited();
    }
    advance(1.0);
  }

  // What the chart of the selected stock draws.
  struct Drawn {
    std::size_t bars = 0;
    std::vector<std::size_t> shown;  // indices of the candles drawn
    double lowest = 0, highest = 0;
    bool visible = false;
    std::string low_label, high_label;
  };
  Drawn drawn() {
    Drawn d;
    const StockChart* chart = run_->chart_of(run_->selected_stock());
    if (!chart) return d;
    d.bars = chart->all_bars.size();
    for (std::size_t i = 0; i < chart->all_bars.size(); ++i)
      if (chart->is_bar_shown(i)) d.shown.push_back(i);
    d.lowest = chart->lowest_price;
    d.highest = chart->highest_price;
    d.visible = chart->is_visible_in_tree();
    d.low_label = run_->chart_readouts->lowPrice->get_text();
    d.high_label = run_->chart_readouts->highPrice->get_text();
    return d;
  }
};

TEST_F(ReloadedDay, TheChartDrawsTheSameCandlesAndRangeAfterAReloadAtTheHand) {
  boot(1, false);
  for (int d = 1; d <= 2; ++d) {
    SCOPED_TRACE("day " + std::to_string(d));
    ASSERT_NO_FATAL_FAILURE(open_day());
    const Drawn before = drawn();
    ASSERT_TRUE(before.visible);
    ASSERT_FALSE(before.shown.empty());
    ASSERT_LT(before.lowest, before.highest);
    const double price = run_->current_price;
    ASSERT_NO_FATAL_FAILURE(reload());
    ASSERT_TRUE(waiting_for_trade());
    const Drawn after = drawn();
    EXPECT_TRUE(after.visible);
    EXPECT_EQ(after.bars, before.bars);
    EXPECT_EQ(after.shown, before.shown);
    EXPECT_DOUBLE_EQ(after.lowest, before.lowest);
    EXPECT_DOUBLE_EQ(after.highest, before.highest);
    EXPECT_EQ(after.low_label, before.low_label);
    EXPECT_EQ(after.high_label, before.high_label);
    EXPECT_DOUBLE_EQ(run_->current_price, price);
    // The day plays on the chart: each candle shows as it comes.
    ASSERT_NO_FATAL_FAILURE(trade_day());
    const Drawn played = drawn();
    EXPECT_GT(played.bars, after.bars);
    EXPECT_FALSE(played.shown.empty());
    EXPECT_EQ(played.shown.back(), played.bars - 1);  // the newest candle is drawn
  }
}

// The price of MOVE over two day starts: two moves on the first day (free, then 1), one
// on the second, each later day starting from the base price of 0, whether or not the
// run was reloaded at the hand in between.
TEST_F(ReloadedDay, TheHandChangePriceStartsEachDayAfreshWithOrWithoutAReload) {
  const std::vector<int> expected = {2, 0, 1, 0};
  for (bool reloading : {false, true}) {
    SCOPED_TRACE(reloading ? "reloaded at each hand" : "never reloaded");
    boot(1, false);
    run_->confirm_action = false;
    run_->modify_reset = false;
    std::vector<int> prices;
    ASSERT_NO_FATAL_FAILURE(open_day());
    ASSERT_EQ(run_->hand_modes.hand_modify_cost(), 0);
    ASSERT_NO_FATAL_FAILURE(move_two_cards());
    ASSERT_NO_FATAL_FAILURE(move_two_cards());
    prices.push_back(run_->hand_modes.hand_modify_cost());
    if (reloading) {
      ASSERT_NO_FATAL_FAILURE(reload());
      EXPECT_EQ(run_->hand_modes.hand_modify_cost(), prices.back());  // kept through the load
      run_->confirm_action = false;
      run_->modify_reset = false;
    }
    ASSERT_NO_FATAL_FAILURE(trade_day());
    ASSERT_NO_FATAL_FAILURE(open_day());
    prices.push_back(run_->hand_modes.hand_modify_cost());
    ASSERT_NO_FATAL_FAILURE(move_two_cards());
    prices.push_back(run_->hand_modes.hand_modify_cost());
    if (reloading) {
      ASSERT_NO_FATAL_FAILURE(reload());
      run_->confirm_action = false;
      run_->modify_reset = false;
    }
    ASSERT_NO_FATAL_FAILURE(trade_day());
    ASSERT_NO_FATAL_FAILURE(open_day());
    prices.push_back(run_->hand_modes.hand_modify_cost());
    EXPECT_EQ(prices, expected);
    run_->queue_free();
    advance(0.1);
    sl::empty_slot(1);
  }
}

}  // namespace
}  // namespace qm
