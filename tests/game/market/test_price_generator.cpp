/*
 * Checks the candles that stock writes in its random walk, relative and absolute modes, and when
 * check_data writes them at all. The exact tests run a second generator from the same seed and
 * repeat the draws by hand, so they pin down not just the results but also the number and order of
 * the draws. A test first places a starting candle with stand_at, sets base_volatility and the
 * fake host's answers, then calls add_stock_data or check_data and reads the newest candle. The
 * last tests write long runs with ordinary and extreme parameters and check bounds instead of
 * exact values.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "engine/io/log_capture.h"
#include "engine/io/random.h"
#include "game/market/fake_stock_host.h"
#include "game/market/stock.h"
#include "game/support/stock_candles.h"

using qm::Candle;
using qm::stock;

namespace {

constexpr double INF = std::numeric_limits<double>::infinity();
constexpr double NaN = std::numeric_limits<double>::quiet_NaN();

// The wicks as the rules draw them, replayed on a twin generator.
void replay_wicks(eng::Rng& twin, double open, double close, double& high, double& low) {
  // Two draws for the high, then two for the low: a 1 in 20 chance of a long wick, then its
  // length. For a body from 100 to 105 the high lies between 105 and 106.05, or up to 108.15 when
  // the wick is long. An extra or swapped draw would shift all later values of the twin.
  const double top = std::max(open, close), bottom = std::min(open, close);
  high = twin.randi_range(0, 19) == 0 ? top * twin.randf_range(1.0, 1.03)
                                      : top * twin.randf_range(1.0, 1.01);
  low = twin.randi_range(0, 19) == 0 ? bottom * twin.randf_range(0.97, 1.0)
                                     : bottom * twin.randf_range(0.99, 1.0);
}

// The range follows the signed value, not its size: -0.5 is below 0.1 and takes the smallest
// range. In absolute mode v is the target price, so a target of 0.2 takes the middle one.
double replay_relative_volume(eng::Rng& twin, double v) {
  if (v < 0.1) return static_cast<double>(twin.randi_range(5000, 200000));
  if (v < 0.3) return static_cast<double>(twin.randi_range(5000, 400000));
  return static_cast<double>(twin.randi_range(5000, 600000));
}

// A hosted stock with the fixed seed 42. Each twin generator must start from the same seed, before
// the stock has drawn anything.
struct Market : qm::testing::HostedStock {
  Market() : HostedStock(42) {}
  // A stock whose newest stored candle, of day `key`, closed at `close`. Keys from 100
  // on keep the walk clear of the start rule, which watches the next free key.
  void stand_at(double close, std::int64_t key = 1) { qm::testing::stand_at(s, close, key); }
  // The map is ordered by day, so the last entry is the newest candle. It needs at least one
  // entry; call stand_at first.
  const Candle& newest() const { return s.my_data.rbegin()->second; }
};

// The shown price and the stored close are separate inputs because the step uses both. At a shown
// price of 1 a doubling is not refused, yet the stored 9e306 would become 1.8e307 and is held at
// MAX_PRICE. With both at 9e306, a rise by half is refused outright.
struct RelativeCase {
  const char* name;
  double price;  // displayed price
  double close;  // stored close before the step
  double v;
  double open_out;
  double close_out;
  double max_volume;
};

}  // namespace

TEST(PriceGeneratorRelative, ModeNineTable) {
  const double F = stock::MIN_PRICE;
  // A fall that reaches the floor also moves the open there, giving a flat candle: from 50 with
  // -1.0 both open and close are MIN_PRICE, not 50 and MIN_PRICE.
  const std::vector<RelativeCase> cases = {
      {"rise 5%", 80, 80, 0.05, 80, 80 * 1.05, 200000},
      {"rise 20%", 80, 80, 0.2, 80, 80 * 1.2, 400000},
      {"rise 50%", 80, 80, 0.5, 80, 80 * 1.5, 600000},
      {"fall 50% takes the first volume range", 80, 80, -0.5, 80, 40, 200000},
      {"fall 100% lands flat on the floor", 50, 50, -1.0, F, F, 200000},
      {"fall past 100% lands flat on the floor", 50, 50, -1.5, F, F, 200000},
      {"fall below the floor", 1e-6, 1e-6, -0.95, F, F, 200000},
      {"at the floor no fall", F, F, -0.1, F, F, 200000},
      {"at the floor a rise still rises", F, F, 1.0, F, 2 * F, 600000},
      {"past 1e305 no rise", 2e305, 2e305, 0.2, 2e305, 2e305, 400000},
      {"past 1e305 a fall still falls", 2e305, 2e305, -0.5, 2e305, 1e305, 200000},
      {"a rise past 1e307 is refused", 9e306, 9e306, 0.5, 9e306, 9e306, 600000},
      {"an infinite rise is refused", 80, 80, INF, 80, 80, 600000},
      {"an infinite fall lands flat on the floor", 80, 80, -INF, F, F, 200000},
      {"a stored close above the shown price stays below the ceiling", 1, 9e306, 1.0, 9e306,
       stock::MAX_PRICE, 600000},
  };
  for (const RelativeCase& c : cases) {
    SCOPED_TRACE(c.name);
    Market m;
    m.stand_at(c.close);
    m.host.price = c.price;
    m.s.base_volatility = c.v;
    // The volume is drawn before the wicks, so the twin has to replay them in that order.
    eng::Rng twin(42);
    const double volume = replay_relative_volume(twin, c.v);
    double high = 0, low = 0;
    replay_wicks(twin, c.open_out, c.close_out, high, low);

    m.s.add_stock_data(1, stock::MODE_RELATIVE);
    const Candle& got = m.newest();
    EXPECT_EQ(got.open, c.open_out);
    // Within a few last-place bits, since 80 * 1.05 and the stock's own arithmetic may round
    // differently. Open and volume have to match exactly.
    EXPECT_DOUBLE_EQ(got.close, c.close_out);
    EXPECT_EQ(got.volume, volume);
    EXPECT_GE(got.volume, 5000);
    EXPECT_LE(got.volume, c.max_volume);
    EXPECT_DOUBLE_EQ(got.high, high);
    EXPECT_DOUBLE_EQ(got.low, low);
    EXPECT_TRUE(got.is_sound());
    // The next step starts from next_close, so it must agree with the candle just stored.
    EXPECT_EQ(m.s.next_close, got.close);
  }
}

TEST(PriceGeneratorRelative, OffTheRunScreenTheCandleRepeats) {
  for (int mode : {stock::MODE_RELATIVE, stock::MODE_ABSOLUTE}) {
    Market m;
    m.host.is_run_screen = false;
    m.stand_at(80);
    // Off the run screen the new candles are built from these next_ fields, and the volatility of
    // 0.5 set below must have no effect.
    m.s.next_open = 79;
    m.s.next_high = 81;
    m.s.next_low = 78;
    m.s.next_volume = 12345;
    m.s.base_volatility = 0.5;
    m.s.add_stock_data(2, mode);
    ASSERT_EQ(m.s.my_data.size(), 3u);
    for (std::int64_t k : {2, 3}) {
      const Candle& c = m.s.my_data.at(k);
      EXPECT_EQ(c.close, 80);
      EXPECT_EQ(c.open, 79);
      EXPECT_EQ(c.high, 81);
      EXPECT_EQ(c.low, 78);
      EXPECT_EQ(c.volume, 12345);
    }
  }
}

TEST(PriceGeneratorAbsolute, ModeTenTable) {
  // In this mode base_volatility holds the price to land on, not a relative move, so the old close
  // has no influence on the new one.
  struct Case {
    const char* name;
    double close;
    double target;
    double close_out;
    double max_volume;
  };
  const std::vector<Case> cases = {
      {"to 100 from 80", 80, 100, 100, 600000},
      {"to 100 from a tiny price", 1e-3, 100, 100, 600000},
      {"to 100 from a huge price", 1e300, 100, 100, 600000},
      {"target below 0.3", 100, 0.2, 0.2, 400000},
      {"target below 0.1", 100, 0.05, 0.05, 200000},
      {"target 0 lands on the floor", 100, 0, stock::MIN_PRICE, 200000},
      {"negative target lands on the floor", 100, -5, stock::MIN_PRICE, 200000},
      {"infinite target stops at the ceiling", 100, INF, stock::MAX_PRICE, 600000},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Market m;
    m.stand_at(c.close);
    m.s.base_volatility = c.target;
    eng::Rng twin(42);
    const double volume = replay_relative_volume(twin, c.target);
    m.s.add_stock_data(1, stock::MODE_ABSOLUTE);
    const Candle& got = m.newest();
    // The open stays at the old close even when the target lands on the floor, unlike a relative
    // fall, which opens on the floor as well.
    EXPECT_EQ(got.open, c.close);
    EXPECT_EQ(got.close, c.close_out);
    EXPECT_EQ(got.volume, volume);
    EXPECT_LE(got.volume, c.max_volume);
    EXPECT_TRUE(got.is_sound());
  }
}

TEST(PriceGeneratorAbsolute, NotANumberIsAnErrorAndTheCandleStaysFlat) {
  for (int mode : {stock::MODE_RANDOM_WALK, stock::MODE_RELATIVE, stock::MODE_ABSOLUTE}) {
    SCOPED_TRACE(mode);
    eng::LogCapture log;
    Market m;
    m.stand_at(80);
    m.host.price = 80;
    // Comparisons with NaN are false, so range checks alone would let it through to the price.
    // Each mode has to catch it, report it once and write a flat candle.
    m.s.base_volatility = NaN;
    m.s.add_stock_data(1, mode);
    const Candle& got = m.newest();
    EXPECT_EQ(got.open, 80);
    EXPECT_EQ(got.close, 80);
    EXPECT_TRUE(got.is_sound());
    EXPECT_EQ(log.count(eng::LogLevel::Error), 1u);
  }
}

namespace {

// One walk step as the rules draw it, on a twin generator: the first draw, then either
// the three tiers (inside the band), the title screen's pull back toward the band, or
// nothing more (outside the band on the run screen).
Candle replay_walk(eng::Rng& twin, bool run_screen, bool bullish, bool bearish, double v,
                   double close) {
  // Each call uses up one draw, whether it hits or not.
  auto one_in = [&twin](int n) { return twin.randi_range(0, n - 1) == 0; };
  auto vol = [&twin](std::int64_t top) { return static_cast<double>(twin.randi_range(5000, top)); };
  // This pair is drawn on every step, even where it is replaced further down. Leaving it out would
  // put the twin out of step.
  double factor = twin.randf_range(1 - v, 1 + v);
  double volume = vol(100000);
  // All three tiers are tried on every step and a later hit replaces an earlier one. With v = 0.01
  // a plain step stays within 1 %, the 1 in 6 tier within 2 % and the 1 in 9 tier within 4 %.
  if (!bullish && !bearish) {
    factor = twin.randf_range(1 - v, 1 + v);
    volume = vol(100000);
    if (one_in(3)) factor = twin.randf_range(1 - v, 1 + v), volume = vol(200000);
    if (one_in(6)) factor = twin.randf_range(1 - 2 * v, 1 + 2 * v), volume = vol(300000);
    if (one_in(9)) factor = twin.randf_range(1 - 4 * v, 1 + 4 * v), volume = vol(600000);
  } else if (!run_screen && bullish) {
    // One step in a hundred keeps the first pair and skips the tier draws altogether.
    if (twin.randi_range(1, 100) < 100) {
      factor = twin.randf_range(1 - v, 1 + v), volume = vol(10000);
      // Above the band the tiers can only fall or stand still, by up to 7v. The plain step before
      // them may still go either way.
      if (one_in(3)) factor = twin.randf_range(1 - 2 * v, 1.0), volume = vol(20000);
      if (one_in(6)) factor = twin.randf_range(1 - 3 * v, 1.0), volume = vol(30000);
      if (one_in(9)) factor = twin.randf_range(1 - 7 * v, 1.0), volume = vol(60000);
    }
  } else if (!run_screen && bearish) {
    if (twin.randi_range(1, 100) < 100) {
      // Not a mirror image of the other side: below the band even the plain step cannot fall.
      factor = twin.randf_range(1, 1 + v), volume = vol(10000);
      if (one_in(3)) factor = twin.randf_range(1, 1 + 2 * v), volume = vol(200000);
      if (one_in(6)) factor = twin.randf_range(1, 1 + 3 * v), volume = vol(300000);
      if (one_in(9)) factor = twin.randf_range(1, 1 + 7 * v), volume = vol(600000);
    }
  }
  Candle c;
  c.open = close;
  // No floor or ceiling is applied here, so the replay holds only for cases that stay clear of
  // both. With v at most 0.05 the lowest factor is 1 - 7 * 0.05 = 0.65.
  c.close = close * factor;
  c.volume = volume;
  replay_wicks(twin, c.open, c.close, c.high, c.low);
  return c;
}

}  // namespace

TEST(PriceGeneratorWalk, ModeZeroTable) {
  // Every draw in the order the rules name them, for many steps from one seed, on
  // both screens and on both sides of the band. The flags are whatever the stock
  // holds before each step, so the title walk's way back into the band is followed too.
  struct Case {
    const char* name;
    bool run_screen;
    double start;  // the reference close is 100
    double v;
  };
  const std::vector<Case> cases = {
      {"run screen inside the band", true, 100, 0.01},
      {"run screen above the band", true, 130, 0.01},
      {"run screen below the band", true, 70, 0.01},
      {"run screen wide steps", true, 100, 0.05},
      {"title inside the band", false, 100, 0.01},
      {"title above the band", false, 130, 0.01},
      {"title below the band", false, 70, 0.01},
      {"title wide steps", false, 100, 0.05},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Market m;
    m.host.is_run_screen = c.run_screen;
    m.stand_at(c.start, 100);
    m.s.standardclose = 100;
    // The band runs from 90 to 110 around the reference. The flags are updated after a close, so
    // the first step needs them set by hand to match the start.
    m.s.too_bullish = c.start > 110;
    m.s.too_bearish = c.start < 90;
    m.s.last_stock_data_dic_index = 100;  // past the start rule
    m.s.base_volatility = c.v;
    eng::Rng twin(42);
    double close = c.start;
    int outside = 0;
    for (int i = 0; i < 400; ++i) {
      if (m.s.too_bullish || m.s.too_bearish) ++outside;
      // The replay must come before add_stock_data, which changes the flags this step was drawn
      // under.
      const Candle want =
          replay_walk(twin, c.run_screen, m.s.too_bullish, m.s.too_bearish, c.v, close);
      m.s.add_stock_data(1);
      const Candle& got = m.newest();
      ASSERT_EQ(got.open, want.open) << "step " << i;
      // Exact equality works because the replay does the same arithmetic on the same draws.
      ASSERT_EQ(got.close, want.close) << "step " << i;
      ASSERT_EQ(got.volume, want.volume) << "step " << i;
      ASSERT_EQ(got.high, want.high) << "step " << i;
      ASSERT_EQ(got.low, want.low) << "step " << i;
      close = got.close;
    }
    // Makes sure that the branches outside the band really ran; otherwise the comparison would
    // prove nothing about them.
    if (c.start != 100) {
      EXPECT_GT(outside, 0) << "the case never walked outside the band";
    }
  }
}

TEST(PriceGeneratorWalk, OutsideTheBandTheRunScreenWalkLosesItsWideSteps) {
  Market m;
  m.stand_at(100, 100);
  m.s.standardclose = 1e9;  // every close far below the band: too_bearish stays set
  m.s.lcounter = 2;         // keeps the reference from resetting within the test
  m.s.too_bearish = true;
  m.s.base_volatility = 0.01;
  m.s.last_stock_data_dic_index = 100;
  // Seventy steps bring lcounter from 2 to 72, still short of the reset at 79.
  for (int i = 0; i < 70; ++i) {
    const double before = m.s.next_close;
    m.s.add_stock_data(1);
    const Candle& got = m.newest();
    // Only the first draw is left: at most 1 % either way and a volume up to 100000. Inside the
    // band a step could reach 4 % and 600000.
    EXPECT_GE(got.close, before * 0.99);
    EXPECT_LE(got.close, before * 1.01);
    EXPECT_LE(got.volume, 100000);
    EXPECT_TRUE(m.s.too_bearish);
  }
}

TEST(PriceGeneratorWalk, TitleWalkDriftsBackIntoTheBand) {
  struct Case {
    const char* name;
    double start;
    bool bullish;
  };
  for (const Case& c : {Case{"above", 130, true}, Case{"below", 70, false}}) {
    SCOPED_TRACE(c.name);
    Market m;
    m.host.is_run_screen = false;
    m.stand_at(c.start);
    m.s.standardclose = 100;
    m.s.too_bullish = c.bullish;
    m.s.too_bearish = !c.bullish;
    m.s.base_volatility = 0.01;
    int steps = 0;
    // Within 77 steps, before the 79th counted candle moves the reference.
    while ((m.s.too_bullish || m.s.too_bearish) && steps < 77) {
      const double before = m.s.next_close;
      m.s.add_stock_data(1);
      const double ratio = m.newest().close / before;
      // A reverting step moves at most 7v against the excursion and v with it.
      if (c.bullish) {
        // The 1e-12 allows for rounding in the division by the previous close.
        EXPECT_GE(ratio, 1 - 7 * 0.01 - 1e-12);
        EXPECT_LE(ratio, 1 + 0.01 + 1e-12);
      } else {
        EXPECT_GE(ratio, 1 - 0.01 - 1e-12);
        EXPECT_LE(ratio, 1 + 7 * 0.01 + 1e-12);
      }
      ++steps;
    }
    EXPECT_LT(steps, 77) << "the walk never came back";
    // The flags clear only inside the band, so the close that ended the loop lies between 90 and
    // 110.
    EXPECT_GE(m.s.next_close, 90);
    EXPECT_LE(m.s.next_close, 110);
  }
}

TEST(PriceGeneratorWalk, WideSwingsNeverLeaveTheFloor) {
  // A card may leave a large volatility behind; the walk's next steps stay positive.
  Market m;
  m.stand_at(100, 100);
  m.s.last_stock_data_dic_index = 100;
  // The widest tier now draws factors from 1 - 4 * 5 = -19 up to 21, so many steps would turn
  // negative if the floor did not hold them.
  m.s.base_volatility = 5.0;
  for (int i = 0; i < 2000; ++i) {
    m.s.add_stock_data(1);
    ASSERT_TRUE(m.newest().is_sound()) << "step " << i;
    ASSERT_GE(m.newest().close, stock::MIN_PRICE);
  }
}

TEST(PriceGeneratorBand, FlagsFollowEachCloseAndTheReferenceResetsEvery79thCandle) {
  Market m;
  m.stand_at(100);
  // Two candles short of the reset: the first step counts 78 and the second reaches 79.
  m.s.lcounter = 77;
  struct Step {
    double target;
    bool bullish, bearish;
    std::int64_t lcounter;
    double standardclose;
  };
  const std::vector<Step> steps = {
      {200, true, false, 78, 100},   // above 110
      {200, true, false, 79, 200},   // flags from the old reference, then the reset
      {200, false, false, 80, 200},  // inside the new band
      {179, false, true, 81, 200},   // below 180
      {180, false, false, 82, 200},  // exactly 0.9 is inside
      {220, false, false, 83, 200},  // exactly 1.1 is inside
  };
  for (const Step& s : steps) {
    SCOPED_TRACE(s.target);
    // Absolute mode sets each close exactly, which makes it possible to hit the band's edges of
    // 180 and 220 around the reference 200.
    m.s.base_volatility = s.target;
    m.s.add_stock_data(1, stock::MODE_ABSOLUTE);
    EXPECT_EQ(m.s.too_bullish, s.bullish);
    EXPECT_EQ(m.s.too_bearish, s.bearish);
    EXPECT_EQ(m.s.lcounter, s.lcounter);
    EXPECT_EQ(m.s.standardclose, s.standardclose);
  }
}

TEST(PriceGeneratorStore, KeysContinueAfterTheNewestAndTheNextFreeKeyIsKept) {
  Market m;
  m.stand_at(100);
  // Stored directly, bypassing add_stock_data, so the new keys have to be taken from the map
  // itself: 3, 4 and 5, with 6 as the next free one.
  m.s.my_data[2] = m.s.my_data[1];
  m.s.base_volatility = 0.01;
  m.s.add_stock_data(3, stock::MODE_RELATIVE);
  std::vector<std::int64_t> keys;
  for (const auto& entry : m.s.my_data) keys.push_back(entry.first);
  EXPECT_EQ(keys, (std::vector<std::int64_t>{1, 2, 3, 4, 5}));
  EXPECT_EQ(m.s.last_stock_data_dic_index, 6);
  // A count of zero or less writes nothing.
  m.s.add_stock_data(0, stock::MODE_RELATIVE);
  m.s.add_stock_data(-2, stock::MODE_RELATIVE);
  EXPECT_EQ(m.s.my_data.size(), 5u);
}

TEST(PriceGeneratorStore, UnknownModeRepeatsTheLastCandleWithAWarning) {
  eng::LogCapture log;
  Market m;
  m.stand_at(100);
  m.s.next_open = 99;
  m.s.next_high = 101;
  m.s.next_low = 98;
  m.s.next_volume = 5000;
  // The candle is put together from the next_ fields above, so an unknown mode still adds a valid
  // candle.
  m.s.add_stock_data(1, 7);
  EXPECT_EQ(m.newest().close, 100);
  EXPECT_EQ(m.newest().open, 99);
  EXPECT_TRUE(log.contains(eng::LogLevel::Warn, "Unknown price mode 7"));
}

TEST(PriceGeneratorCheckData, WritesOnlyWhatTheDayNeedsAndTheTicksAllow) {
  struct Case {
    const char* name;
    int checkdate;
    double ticks;
    int temp;
    bool next_stored;
    std::size_t written;
  };
  // temp_tick, when not zero, replaces the number of missing days: 3 writes three candles although
  // one day is asked for. The ticks left cap the days ahead, so five days with 2 ticks give two
  // candles. Half a tick counts as none, and NaN must be caught before it becomes an integer, a
  // conversion C++ leaves undefined.
  const std::vector<Case> cases = {
      {"one missing candle", 1, 10, 0, false, 1},
      {"the next candle exists", 1, 10, 0, true, 0},
      {"the next candle exists, even with temp_tick", 1, 10, 3, true, 0},
      {"temp_tick writes its count", 1, 10, 3, false, 3},
      {"three days ahead", 3, 10, 0, false, 3},
      {"capped by the ticks left", 5, 2, 0, false, 2},
      {"a part tick writes nothing", 1, 0.5, 0, false, 0},
      {"an ended day writes nothing", 1, 0, 0, false, 0},
      {"ticks that are not a number write nothing", 1, NaN, 0, false, 0},
      {"a negative temp_tick writes nothing", 1, 10, -2, false, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Market m;
    m.stand_at(80);
    m.s.day = 1;
    // Day 2 is the one after the current day; once it is stored, nothing more may be written.
    if (c.next_stored) m.s.my_data[2] = m.s.my_data[1];
    m.host.ticks_left = c.ticks;
    m.host.temp = c.temp;
    m.host.price = 80;
    m.s.base_volatility = 0.05;
    const std::size_t before = m.s.my_data.size();
    m.s.check_data(c.checkdate, stock::MODE_RELATIVE);
    EXPECT_EQ(m.s.my_data.size() - before, c.written);
  }
}

TEST(PriceGeneratorCheckData, ExistingCandleIsNeverRewrittenWithAnotherVolatility) {
  Market m;
  m.stand_at(80);
  m.host.price = 80;
  m.s.base_volatility = 0.05;
  m.s.check_data(1, stock::MODE_RELATIVE);
  const Candle first = m.newest();
  // If the second call wrote the candle again, the close would drop to about half.
  m.s.base_volatility = -0.5;
  m.s.check_data(1, stock::MODE_RELATIVE);
  EXPECT_EQ(m.s.my_data.size(), 2u);
  EXPECT_EQ(m.newest().close, first.close);
}

TEST(PriceGeneratorInvariants, HundredThousandCandlesStaySound) {
  // Every mode with ordinary and extreme parameters: prices finite and positive, wicks
  // outside the body, volume finite.
  eng::LogCapture log;  // the not-a-number parameters are reported; keep them quiet
  Market m;
  m.stand_at(100);
  const std::vector<double> volatilities = {0.005,  0.01, 0.05, -0.05, 0.3,  -0.3, 0.9,
                                            -0.99,  -1.0, -3.0, 2.0,   10.0, 1e6,  1e300,
                                            -1e300, 0.0,  INF,  -INF,  NaN};
  const std::vector<double> targets = {100, 0.5, 1e-9, 0, -1, 1e306, 1e308, INF, -INF, NaN};
  // A generator of its own for picking the cases, so that the choices take no draws from the
  // stock's.
  eng::Rng pick(7);
  for (int i = 0; i < 100000; ++i) {
    // Out of ten values five give relative candles, one absolute and four the random walk.
    const int kind = static_cast<int>(pick.randi_range(0, 9));
    int mode = stock::MODE_RANDOM_WALK;
    if (kind < 5) {
      mode = stock::MODE_RELATIVE;
      m.s.base_volatility = *pick.choice(volatilities);
    } else if (kind < 6) {
      mode = stock::MODE_ABSOLUTE;
      m.s.base_volatility = *pick.choice(targets);
    } else {
      m.s.base_volatility = *pick.choice(volatilities);
    }
    // Relative mode also looks at the shown price, so it has to follow the stored close as it
    // would in play.
    m.host.price = m.s.next_close;
    m.s.add_stock_data(1, mode);
    const Candle& c = m.newest();
    ASSERT_TRUE(c.is_sound()) << "candle " << i << " mode " << mode << " v " << m.s.base_volatility;
    ASSERT_GE(c.open, stock::MIN_PRICE);
    ASSERT_GE(c.close, stock::MIN_PRICE);
    ASSERT_LE(c.close, stock::MAX_PRICE);
    ASSERT_TRUE(std::isfinite(c.high));
  }
  // The starting candle plus one for each pass: even a refused or invalid step stores a candle.
  EXPECT_EQ(m.s.my_data.size(), 100001u);
  EXPECT_TRUE(log.contains(eng::LogLevel::Error, "not a finite number"));
}

TEST(PriceGeneratorInvariants, OrdinaryPlayStaysInsideTheRules) {
  // 100,000 candles of ordinary parameters on both screens: the wicks reach at most 3 %
  // past the body and every close is the rule's own, untouched by a guard.
  for (bool run_screen : {true, false}) {
    SCOPED_TRACE(run_screen);
    eng::LogCapture log;
    Market m;
    m.host.is_run_screen = run_screen;
    m.stand_at(100, 100);
    m.s.last_stock_data_dic_index = 100;
    m.s.base_volatility = 0.01;
    // One call for the whole run, so the walk carries its own state from candle to candle with no
    // help from the test.
    m.s.add_stock_data(100000);
    for (const auto& [day, c] : m.s.my_data) {
      ASSERT_TRUE(c.is_sound()) << day;
      // The factor 1 + 1e-12 leaves room for rounding only; the longest wick reaches 3 % past the
      // body.
      ASSERT_LE(c.high, std::max(c.open, c.close) * 1.03 * (1 + 1e-12)) << day;
      ASSERT_GE(c.low, std::min(c.open, c.close) * 0.97 * (1 - 1e-12)) << day;
    }
    // Ordinary parameters must not log anything at all, not even a warning.
    EXPECT_TRUE(log.lines().empty());
  }
}
