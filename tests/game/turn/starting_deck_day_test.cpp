// A whole day of character 1's starting deck on the real run screen, traded with the
// desk's own button: each candle closes where its card's rule takes the close before it,
// the chain running unbroken from the day's opening, and the sale at the end of the hand
// writes the day's result in the log and the cash title.

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <set>
#include <string>
#include <vector>

#include "engine/ui/rich_text_label.h"
#include "game/market/stock.h"
#include "game/support/card_days.h"
#include "game/title/save_num.h"
#include "game/turn/day_play.h"
#include "game/turn/my_skill_button.h"

namespace qm {
namespace {

class StartingDeckDay : public testing::CardDays {
 protected:
  // The price readout of a close of a dollar and more: rounded to the cent.
  static double shown(double close) { return std::round(close * 100) / 100; }

  // Where each card of the deck takes the close: the numbered bull and bear cards move
  // the close before them by their percent; THE VANTREL and THE OUTSIDER set it to the
  // price on show plus or minus $10, never below $1.
  static double close_after(int card, double close) {
    switch (card) {
      case 101: return close * 1.01;
      case 102: return close * 1.02;
      case 103: return close * 1.03;
      case 201: return close * 0.99;
      case 202: return close * 0.98;
      case 203: return close * 0.97;
      case VANTREL: return shown(close) + 10;
      case OUTSIDER: return std::max(shown(close) - 10, 1.0);
      default: ADD_FAILURE() << "not a card of the starting deck: " << card; return close;
    }
  }

  // A per cent rounded to the cent of a per cent, trailing zeros dropped.
  static std::string per_cent(double value) {
    char text[64];
    std::snprintf(text, sizeof text, "%.2f", std::round(value * 100) / 100);
    std::string s = text;
    while (s.back() == '0') s.pop_back();
    if (s.back() == '.') s.pop_back();
    return s == "-0" ? "0" : s;
  }
};

TEST_F(StartingDeckDay, EachCandleFollowsItsCardAndTheSaleWritesTheResult) {
  boot(1, false);
  std::vector<std::string> lines;
  day_->log_shown.connect(run_, [&](const std::string& line) { lines.push_back(line); });
  const stock& s = *run_->selected_stock();
  ASSERT_EQ(s.price_multiplier, 1);
  std::set<int> deck_cards;
  for (const auto& entry : *SaveNum::instance().deck(1)) deck_cards.insert(entry["index"].get<int>());

  for (int d = 1; d <= 2; ++d) {
    SCOPED_TRACE("day " + std::to_string(d));
    open_day(true);
    ASSERT_FALSE(HasFatalFailure());
    const std::vector<MySkillButton*> cards = hand();
    ASSERT_EQ(cards.size(), 10u);
    for (const MySkillButton* c : cards) ASSERT_TRUE(deck_cards.count(c->myindex)) << c->myindex;
    const std::vector<int> dealt = ids(cards);
    int combos = 0;
    const std::vector<int> presses = presses_with_combos(dealt, types_of(cards), combos);

    const double opening = s.my_data.at(s.day).close;
    ASSERT_DOUBLE_EQ(run_->current_price, shown(opening));
    if (d == 1) {
      ASSERT_EQ(opening, 100);  // the start history ends at 100
    }
    const double balance = run_->balance;
    const double shares = std::floor(balance / run_->current_price);
    const double bought_at = run_->current_price;
    lines.clear();
    trade_day();
    ASSERT_FALSE(HasFatalFailure());

    ASSERT_EQ(pressed_, presses);
    ASSERT_EQ(seen_.size(), presses.size());
    double close = opening;
    for (std::size_t k = 0; k < seen_.size(); ++k) {
      SCOPED_TRACE("press " + std::to_string(k) + ", card " + std::to_string(presses[k]));
      EXPECT_DOUBLE_EQ(seen_[k].before, close) << "the chain is unbroken";
      close = close_after(presses[k], close);
      EXPECT_NEAR(seen_[k].after, close, 1e-9 * close);
      EXPECT_DOUBLE_EQ(seen_[k].shown, shown(close));
      close = seen_[k].after;  // the next card moves the close as stored
    }

    // The sale: every share at the last price on show.
    const double sold_at = shown(close);
    const double result = std::round(shares * (sold_at - bought_at) * 100) / 100;
    EXPECT_NEAR(run_->balance, balance + shares * (sold_at - bought_at), 1e-6 * balance);
    EXPECT_EQ(run_->share_stack, 0);
    const double gain = result / balance * 100;
    const std::string sold =
        std::string("SOLD FOR ") + (std::round(gain * 100) > 0 ? "+" : "") + per_cent(gain) + "% !!!";
    bool logged = false;
    for (const std::string& line : lines) logged = logged || line.find(sold) != std::string::npos;
    EXPECT_TRUE(logged) << sold << " after " << (lines.empty() ? "nothing" : lines.back());
    ASSERT_LT(std::abs(result), 1000);  // whole dollars below a thousand need no commas
    const std::string title = (result > 0 ? "+$" : "-$") +
                              std::to_string(std::llround(std::abs(result)));
    EXPECT_EQ(run_->view.cash_title->get_text(), title);
  }
}

}  // namespace
}  // namespace qm
