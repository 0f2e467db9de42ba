// Where a balance that is no number could come from: the value of what is held at an
// infinite price. Nothing held is worth nothing; a position is worth +/- infinity.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "engine/io/translation.h"
#include "game/turn/position_fields.h"

namespace qm {
namespace {

constexpr double INF = std::numeric_limits<double>::infinity();

TEST(BalanceGuardsTest, HeldValueAtAnInfinitePrice) {
  eng::set_locale("en");
  struct Case {
    double shares;
    double modifier;
    double price;
    double expected;
  };
  const Case cases[] = {
      {0, 0, INF, 0},      // nothing held
      {5, -5, INF, 0},     // the modifier cancels the shares
      {5, 0, INF, INF},    // a long position
      {-5, 0, INF, -INF},  // a short one
      {3, 0, 10, 30},
  };
  for (const Case& c : cases) {
    PositionFields p;
    double price = c.price;
    double balance = 1000;
    p.seams.current_price = [&price] { return price; };
    p.seams.balance = [&balance] { return balance; };
    p.day_start_grand_total = 1000;
    p.asset_modifier = c.modifier;
    p.set_share_stack(c.shares);
    p.set_total_assets();
    EXPECT_FALSE(std::isnan(p.total_assets())) << c.shares << " at " << c.price;
    EXPECT_EQ(p.total_assets(), c.expected) << c.shares << " at " << c.price;
    EXPECT_FALSE(std::isnan(balance + p.total_assets()));
  }
}

}  // namespace
}  // namespace qm
