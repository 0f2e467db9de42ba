#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

#include "engine/io/files.h"
#include "engine/io/random.h"
#include "engine/io/temp_data_dir.h"
#include "game/market/fake_stock_host.h"
#include "game/market/stock.h"
#include "game/market/stock_file.h"

using qm::Candle;
using qm::CandleDic;
using qm::stock;
using qm::testing::FakeStockHost;

namespace {

struct Rewrite : qm::testing::HostedStock {
  Rewrite() : HostedStock(31) {}
  // Candles of days 1..count, each given as {open, close}, wicks one apart.
  void candles(const std::vector<std::pair<double, double>>& oc) {
    std::int64_t day = 1;
    for (auto [o, c] : oc)
      s.my_data[day++] = Candle{c, 10000, o, std::max(o, c) + 1, std::min(o, c) - 1};
    s.day = 1;
  }
};

bool same(const Candle& a, const Candle& b) {
  return a.close == b.close && a.open == b.open && a.high == b.high && a.low == b.low &&
         a.volume == b.volume;
}

}  // namespace

TEST(StockRewriter, NothingStoredPastTheRevealedDayChangesNothing) {
  Rewrite r;
  r.candles({{10, 11}, {11, 12}, {12, 13}});
  r.s.day = 3;
  const CandleDic before = r.s.my_data;
  EXPECT_FALSE(r.s.modify_stock_price(1.1, 20));
  ASSERT_EQ(r.s.my_data.size(), before.size());
  for (const auto& [day, c] : before) EXPECT_TRUE(same(c, r.s.my_data.at(day))) << day;
}

TEST(StockRewriter, RefusedCasesChangeNothing) {
  struct Case {
    const char* name;
    bool archived;
    int dur;
    std::int64_t from;
  };
  const std::vector<Case> cases = {
      {"archived run", true, 1, 2},
      {"negative duration", false, -1, 2},
      {"join needs the day after it", false, 3, 3},  // needs days 2..7 of 1..6
      {"no day before the stretch", false, 1, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Rewrite r;
    r.host.archived = c.archived;
    r.candles({{10, 11}, {11, 12}, {12, 13}, {13, 14}, {14, 15}, {15, 16}});
    const CandleDic before = r.s.my_data;
    EXPECT_FALSE(r.s.modify_stock_price(1.2, c.dur, c.from));
    for (const auto& [day, candle] : before) EXPECT_TRUE(same(candle, r.s.my_data.at(day))) << day;
  }
}

TEST(StockRewriter, OneDayRewritesTwoCandlesAsTheRulesDraw) {
  Rewrite r;
  r.candles({{10, 11}, {11, 12}, {20, 25}, {30, 28}, {40, 41}});
  r.s.day = 2;
  const CandleDic before = r.s.my_data;
  eng::Rng twin(31);
  const double m = 1.2;
  // Day 3 rises (25 > 20): close and high from its close, open and low from day 2's close.
  const double volume = 10000 * m * twin.randf_range(0.8, 2.0);
  const double high = 25 * m * twin.randf_range(1.0, 1.07);
  const double low = 12 * twin.randf_range(0.93, 1.0);

  ASSERT_TRUE(r.s.modify_stock_price(m, 1));
  const Candle& c3 = r.s.my_data.at(3);
  EXPECT_DOUBLE_EQ(c3.close, 30);
  EXPECT_EQ(c3.open, 12);
  EXPECT_DOUBLE_EQ(c3.volume, volume);
  EXPECT_DOUBLE_EQ(c3.high, high);
  EXPECT_DOUBLE_EQ(c3.low, low);
  EXPECT_LE(c3.low, c3.open);
  // Day 4 joins: opens at day 3's new close, closes at day 5's open, keeps its wicks and volume.
  const Candle& c4 = r.s.my_data.at(4);
  EXPECT_EQ(c4.open, c3.close);
  EXPECT_EQ(c4.close, 40);
  EXPECT_EQ(c4.volume, before.at(4).volume);
  EXPECT_EQ(c4.low, before.at(4).low);
  EXPECT_GE(c4.high, 40) << "the join's old high sat inside its new body";
  for (std::int64_t day : {1, 2, 5}) EXPECT_TRUE(same(before.at(day), r.s.my_data.at(day))) << day;
}

TEST(StockRewriter, FallingCandleTakesItsHighFromThePreviousCloseTimesTheMultiplier) {
  // Day 3 falls from 25 to 20; day 2 closed at 30, so the new candle (30 to 24) falls too.
  Rewrite r;
  r.candles({{10, 11}, {11, 30}, {25, 20}, {30, 28}, {40, 41}});
  r.s.day = 2;
  eng::Rng twin(31);
  const double m = 1.2;
  twin.randf_range(0.8, 2.0);
  const double high = 30 * m * twin.randf_range(1.0, 1.07);
  const double low = 20 * m * twin.randf_range(0.93, 1.0);
  ASSERT_TRUE(r.s.modify_stock_price(m, 1));
  const Candle& c3 = r.s.my_data.at(3);
  EXPECT_DOUBLE_EQ(c3.close, 20 * m);
  EXPECT_EQ(c3.open, 30);
  EXPECT_DOUBLE_EQ(c3.high, high);
  EXPECT_DOUBLE_EQ(c3.low, low);
}

TEST(StockRewriter, WicksStayOutsideTheBodyWhenTheMoveTurnsAround) {
  // Day 3 rose from 100 to 101, but its new open is day 2's close of 150: the rules'
  // high (near 101) would sit inside the body from 150 down to 101.
  Rewrite r;
  r.candles({{100, 101}, {140, 150}, {100, 101}, {101, 102}, {102, 103}});
  r.s.day = 2;
  ASSERT_TRUE(r.s.modify_stock_price(1.0, 1));
  const Candle& c3 = r.s.my_data.at(3);
  EXPECT_EQ(c3.open, 150);
  EXPECT_EQ(c3.close, 101);
  EXPECT_GE(c3.high, 150);
  EXPECT_LE(c3.low, 101);
  EXPECT_TRUE(c3.is_sound());
}

TEST(StockRewriter, LongStretchesStaySoundAndJoined) {
  for (double multiplier :
       {1.1, 1.2, 0.5, 50.0, 1e300, 0.0, -3.0, std::numeric_limits<double>::quiet_NaN()}) {
    SCOPED_TRACE(multiplier);
    eng::TempDataDir dir;
    FakeStockHost host;
    eng::Rng rng(12);
    stock s;
    qm::testing::start_run_stock(s, host, rng);
    qm::testing::write_future_candles(s, 60);  // 60 candles ahead of the revealed day
    const std::size_t count = s.my_data.size();
    ASSERT_TRUE(s.modify_stock_price(multiplier, 40));
    EXPECT_EQ(s.my_data.size(), count);
    for (const auto& [day, c] : s.my_data) ASSERT_TRUE(c.is_sound()) << day;
    // Each rewritten candle opens where the one before it closed.
    for (std::int64_t day = s.day + 1; day <= s.day + 41; ++day)
      EXPECT_EQ(s.my_data.at(day).open, s.my_data.at(day - 1).close) << day;
    EXPECT_EQ(s.my_data.at(s.day + 41).close, s.my_data.at(s.day + 42).open);
  }
}

TEST(StockRewriter, CandlesGeneratedSinceTheLastSaveSurvive) {
  eng::TempDataDir dir;
  FakeStockHost host;
  eng::Rng rng(13);
  stock s;
  qm::testing::start_run_stock(s, host, rng);
  ASSERT_TRUE(s.save_stock_file());          // the file holds days 1..31
  qm::testing::write_future_candles(s, 30);  // days 32..61 exist only in memory
  const Candle newest = s.my_data.at(61);
  const double first_close = s.my_data.at(32).close;
  ASSERT_TRUE(s.modify_stock_price(1.1, 25));
  EXPECT_EQ(s.my_data.size(), 61u);
  EXPECT_TRUE(same(s.my_data.at(61), newest));
  // The stretch starts on the first unrevealed day with the whole multiplier.
  EXPECT_DOUBLE_EQ(s.my_data.at(32).close, first_close * 1.1);
  EXPECT_EQ(s.my_data.at(32).open, 100.0);
  // The file is the run save's business: it still holds what was saved.
  EXPECT_EQ(qm::StockFile::read(s.stock_file_path())->size(), 31u);
}
