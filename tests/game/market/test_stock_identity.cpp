/*
 * Checks how a stock gets its identity and its first candles. A test gives the stock a random
 * source and usually a fake host, then calls setup_generator_state and setup_id; the host's
 * screen, sector list and other stocks steer what is drawn, and values set beforehand are kept.
 * Fixed seeds make the draws repeatable, and loops over many seeds look for rules that a single
 * draw could meet by luck. The name lists, the sector pool, the stock id and the dividend label
 * are checked on their own.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "engine/io/files.h"
#include "engine/io/log_capture.h"
#include "engine/io/random.h"
#include "engine/io/temp_data_dir.h"
#include "game/market/fake_stock_host.h"
#include "game/market/sector_pool.h"
#include "game/market/stock.h"
#include "game/market/stock_data.h"
#include "game/market/stock_file.h"

using qm::SectorPool;
using qm::stock;
using qm::StockData;
using qm::testing::FakeStockHost;

namespace {

// Gives the host a pool with both classes, ten entries each, for the tests in which a stock has to
// draw its sector.
std::vector<std::string> filled_sectors() {
  SectorPool pool;
  pool.setup_sector_chance();
  return pool.possible_sectors;
}

std::size_t count_of(const std::vector<std::string>& list, const std::string& word) {
  return static_cast<std::size_t>(std::count(list.begin(), list.end(), word));
}

}  // namespace

TEST(StockData, NamePartsAsListed) {
  const StockData& d = StockData::instance();
  ASSERT_EQ(d.rand_name_1.size(), 97u);
  ASSERT_EQ(d.rand_name_2.size(), 100u);
  EXPECT_EQ(d.rand_name_1.front(), "NEXUS");
  EXPECT_EQ(d.rand_name_1.back(), "PAXON");
  EXPECT_EQ(d.rand_name_2.front(), "SYSTEM");
  EXPECT_EQ(d.rand_name_2.back(), "SPARK");
  for (const char* twice : {"NEXUS", "QUARK", "PIVOT", "MORPH"})
    EXPECT_EQ(count_of(d.rand_name_1, twice), 2u) << twice;
  for (const char* twice : {"FLOW", "LIFT"}) EXPECT_EQ(count_of(d.rand_name_2, twice), 2u) << twice;
  // Together with the counts of two above, this proves that no other word repeats: 97 entries less
  // the 4 doubled ones leave 93, and 100 less 2 leave 98.
  EXPECT_EQ(std::set<std::string>(d.rand_name_1.begin(), d.rand_name_1.end()).size(), 93u);
  EXPECT_EQ(std::set<std::string>(d.rand_name_2.begin(), d.rand_name_2.end()).size(), 98u);
}

TEST(SectorPool, FilledOnceWithTenOfEach) {
  SectorPool pool;
  pool.setup_sector_chance();
  ASSERT_EQ(pool.possible_sectors.size(), 20u);
  for (int i = 0; i < 10; ++i) EXPECT_EQ(pool.possible_sectors[i], "SMALLCAP");
  for (int i = 10; i < 20; ++i) EXPECT_EQ(pool.possible_sectors[i], "LARGECAP");
  // Only an empty list is filled. A second call must not grow it to 40, and a list that already
  // holds a single entry keeps just that one.
  pool.setup_sector_chance();
  EXPECT_EQ(pool.possible_sectors.size(), 20u);
  SectorPool other;
  other.possible_sectors = {"LARGECAP"};
  other.setup_sector_chance();
  EXPECT_EQ(other.possible_sectors, std::vector<std::string>{"LARGECAP"});
}

TEST(StockIdentity, NameSymbolSectorAndColourOnTheRunScreen) {
  const StockData& d = StockData::instance();
  FakeStockHost host;
  host.sectors = filled_sectors();
  eng::TempDataDir dir;
  std::set<std::string> sectors_seen;
  for (std::uint64_t seed = 1; seed <= 200; ++seed) {
    eng::Rng rng(seed);
    stock s;
    s.main_screen = &host;
    s.rng = &rng;
    s.setup_generator_state();
    s.setup_id();
    // The name is two parts joined by a blank. Splitting at the first blank gives back both parts,
    // which are then looked up in their lists.
    const std::size_t blank = s.full_name.find(' ');
    ASSERT_NE(blank, std::string::npos);
    const std::string first = s.full_name.substr(0, blank), second = s.full_name.substr(blank + 1);
    EXPECT_NE(std::find(d.rand_name_1.begin(), d.rand_name_1.end(), first), d.rand_name_1.end());
    EXPECT_NE(std::find(d.rand_name_2.begin(), d.rand_name_2.end(), second), d.rand_name_2.end());
    EXPECT_EQ(s.symbol, first.substr(0, 2) + second.substr(0, 2)) << s.full_name;
    sectors_seen.insert(s.my_sector);
    // Anything but SMALLCAP is checked against the large-cap colours; the set compared after the
    // loop makes sure that no third class, or an empty one, slipped through here.
    const auto& pool = s.my_sector == "SMALLCAP" ? s.smallcap_color : s.largecap_color;
    EXPECT_NE(std::find(pool.begin(), pool.end(), s.my_color), pool.end())
        << s.my_sector << s.my_color;
    EXPECT_GE(s.rand_id, 1);
    EXPECT_LE(s.rand_id, stock::MAX_RAND_ID);
  }
  EXPECT_EQ(sectors_seen, (std::set<std::string>{"SMALLCAP", "LARGECAP"}));
}

TEST(StockIdentity, SymbolTakesTwoLettersOfEachPart) {
  // Draw names until both named pairs come up: NEXUS CORE gives NECO, APEX CO gives APCO.
  FakeStockHost host;
  host.is_run_screen = false;
  eng::Rng rng(17);
  std::set<std::string> seen;
  // The lists allow 97 x 100 = 9700 pairings, so a few hundred draws would not do. The loop stops
  // once both names have come up, and the upper bound makes a failure end instead of running on.
  for (int i = 0; i < 400000 && seen.size() < 2; ++i) {
    stock s;
    s.main_screen = &host;
    s.rng = &rng;
    s.rand_id = 1;  // the name only
    s.setup_id();
    if (s.full_name == "NEXUS CORE") {
      EXPECT_EQ(s.symbol, "NECO");
    }
    if (s.full_name == "APEX CO") {
      EXPECT_EQ(s.symbol, "APCO");
    }
    if (s.full_name == "NEXUS CORE" || s.full_name == "APEX CO") seen.insert(s.full_name);
  }
  EXPECT_EQ(seen.size(), 2u);
}

TEST(StockIdentity, TitleScreenStockKeepsGoldAndHasNoSizeClass) {
  eng::TempDataDir dir;
  FakeStockHost host;
  host.is_run_screen = false;
  // The pool is filled on purpose: the empty sector below then comes from the screen and not from
  // a lack of sectors to draw.
  host.sectors = filled_sectors();
  eng::Rng rng(3);
  stock s;
  s.main_screen = &host;
  s.rng = &rng;
  s.setup_generator_state();
  s.setup_id();
  EXPECT_FALSE(s.full_name.empty());
  EXPECT_EQ(s.my_sector, "");
  EXPECT_EQ(s.my_color, "gold");
  EXPECT_EQ(s.my_data.size(), 400u);
  // The index is the next free day, one past the 400 candles of the longer title-screen history.
  EXPECT_EQ(s.last_stock_data_dic_index, 401);
}

TEST(StockIdentity, NoStockHostBehavesAsTheTitleScreen) {
  eng::TempDataDir dir;
  eng::Rng rng(5);
  // main_screen is left unset, so the gold colour, the 400 candles and the save that writes
  // nothing must all work without a host.
  stock s;
  s.rng = &rng;
  s.setup_generator_state();
  s.setup_id();
  EXPECT_EQ(s.my_color, "gold");
  EXPECT_EQ(s.my_data.size(), 400u);
  EXPECT_TRUE(s.save_stock_file());
  EXPECT_TRUE(eng::list_dir().empty()) << "a title-screen stock is never saved";
}

TEST(StockIdentity, PresetNameKeepsItsIdentity) {
  eng::TempDataDir dir;
  FakeStockHost host;
  host.sectors = filled_sectors();
  eng::Rng rng(9);
  stock s;
  s.main_screen = &host;
  s.rng = &rng;
  s.full_name = "QUANT DATA";
  s.my_color = "khaki";
  s.setup_generator_state();
  s.setup_id();
  EXPECT_EQ(s.full_name, "QUANT DATA");
  // Not derived from the given name, which would make it QUDA: a preset name skips the symbol,
  // sector and colour together. The history is still made.
  EXPECT_EQ(s.symbol, "");
  EXPECT_EQ(s.my_sector, "");
  EXPECT_EQ(s.my_color, "khaki");
  EXPECT_EQ(s.my_data.size(), 31u);
}

TEST(StockIdentity, RestoredStockChangesNothing) {
  eng::TempDataDir dir;
  FakeStockHost host;
  eng::Rng rng(9);
  stock s;
  s.main_screen = &host;
  s.rng = &rng;
  s.full_name = "QUANT DATA";
  // A name alone still gets its 31 candles, as in the test above. With the id set too, the stock
  // counts as restored, and no history may be made in place of the candles to be loaded.
  s.rand_id = 77;
  s.setup_id();
  EXPECT_EQ(s.rand_id, 77);
  EXPECT_TRUE(s.my_data.empty());
}

TEST(StockIdentity, SecondStockNeverRepeatsNameSymbolOrColour) {
  eng::TempDataDir dir;
  for (std::uint64_t seed = 1; seed <= 300; ++seed) {
    eng::Rng rng(seed);
    // A new host for each seed, because its list holds plain pointers to stocks that end with the
    // loop pass.
    FakeStockHost host;
    host.sectors = filled_sectors();
    stock first;
    first.main_screen = &host;
    first.rng = &rng;
    first.setup_generator_state();
    first.setup_id();
    host.stocks = {&first};
    stock second;
    second.main_screen = &host;
    second.rng = &rng;
    second.setup_generator_state();
    // At this point the second stock has no name or colour yet, so meeting itself in the list must
    // neither block the draw nor count as a repeat.
    host.stocks.push_back(&second);  // the run's list may hold the new stock itself
    second.setup_id();
    EXPECT_NE(second.full_name, first.full_name);
    EXPECT_NE(second.symbol, first.symbol);
    EXPECT_NE(second.my_color, first.my_color);
  }
}

TEST(StockIdentity, FourthStockOfOneClassSharesAColourInsteadOfLoopingForever) {
  eng::TempDataDir dir;
  eng::LogCapture log;
  eng::Rng rng(11);
  FakeStockHost host;
  // With one class in the pool, all four stocks compete for the same three colours. The fourth
  // finds none free and must take a used one with a warning, while names and symbols stay unique.
  host.sectors = std::vector<std::string>(20, "SMALLCAP");
  // Held by unique_ptr so that each stock keeps its address while the vector grows; the host's
  // list points to them.
  std::vector<std::unique_ptr<stock>> run;
  for (int i = 0; i < 4; ++i) {
    run.push_back(std::make_unique<stock>());
    stock& s = *run.back();
    s.main_screen = &host;
    s.rng = &rng;
    s.rand_id = i + 1;
    s.setup_id();
    host.stocks.push_back(&s);
  }
  std::set<std::string> colours, names, symbols;
  for (const auto& s : run) {
    colours.insert(s->my_color);
    names.insert(s->full_name);
    symbols.insert(s->symbol);
  }
  EXPECT_EQ(colours.size(), 3u);
  EXPECT_EQ(names.size(), 4u);
  EXPECT_EQ(symbols.size(), 4u);
  EXPECT_TRUE(log.contains(eng::LogLevel::Warn, "No unused colour"));
}

TEST(StockIdentity, FileIdAvoidsAnExistingCandleFile) {
  eng::TempDataDir dir;
  FakeStockHost host;
  host.slot = 2;
  // The twin has the same seed as the stock's generator, so it foretells the draws: the first id
  // is taken, the second is the one expected. This holds only while the id is the first thing
  // drawn, which is why the name is preset.
  eng::Rng twin(21);
  const std::int64_t taken = twin.randi_range(1, stock::MAX_RAND_ID);
  const std::int64_t next = twin.randi_range(1, stock::MAX_RAND_ID);
  ASSERT_TRUE(eng::make_dir("save2"));
  // The content is no valid candle file; that a file of this name exists is enough to rule out the
  // id.
  ASSERT_TRUE(eng::write_atomic(qm::StockFile::slot_path(2, taken), "{}"));
  eng::Rng rng(21);
  stock s;
  s.main_screen = &host;
  s.rng = &rng;
  s.full_name = "QUANT DATA";  // no name draw before the id
  s.setup_generator_state();
  s.setup_id();
  EXPECT_EQ(s.rand_id, next);
}

TEST(StockIdentity, StockIdIsDrawnOnceFrom1001Or1002) {
  std::set<int> seen;
  for (std::uint64_t seed = 1; seed <= 50; ++seed) {
    eng::Rng rng(seed);
    stock s;
    s.rng = &rng;
    s.setup_stock_id();
    seen.insert(s.stock_id);
    s.setup_stock_id();
    EXPECT_EQ(s.stock_id, *seen.find(s.stock_id));
  }
  EXPECT_EQ(seen, (std::set<int>{1001, 1002}));
  // This stock has no random source, so an id that is already set must be kept without a draw.
  stock kept;
  kept.stock_id = 1002;
  kept.setup_stock_id();
  EXPECT_EQ(kept.stock_id, 1002);
}

TEST(StartHistory, RunScreenHistoryEndsAtExactly100) {
  eng::TempDataDir dir;
  for (std::uint64_t seed = 1; seed <= 50; ++seed) {
    SCOPED_TRACE(seed);
    FakeStockHost host;
    host.sectors = filled_sectors();
    eng::Rng rng(seed);
    stock s;
    qm::testing::start_run_stock(s, host, rng);
    ASSERT_EQ(s.my_data.size(), 31u);
    EXPECT_EQ(s.my_data.begin()->first, 1);
    EXPECT_EQ(s.my_data.rbegin()->first, 31);
    EXPECT_EQ(s.my_data.at(31).close, 100.0);
    // The last day is made apart from the walk: it takes the open of day 30 and closes at exactly
    // 100, whatever the walk had reached.
    EXPECT_EQ(s.my_data.at(31).open, s.my_data.at(30).open);
    EXPECT_EQ(s.next_close, 100.0);
    EXPECT_EQ(s.base_volatility, 0.01);
    EXPECT_EQ(s.last_stock_data_dic_index, 32);
    EXPECT_EQ(s.lcounter, 32);
    for (const auto& [day, c] : s.my_data) {
      EXPECT_TRUE(c.is_sound()) << day;
      EXPECT_GE(c.volume, 5000) << day;
      EXPECT_LE(c.volume, 600000) << day;
      // Day 31 is left out because its close is fixed and may lie further from its open. For the
      // others the limit is 0.02, so an open of 100 allows closes from 98 to 102; the 1e-12 covers
      // rounding.
      if (day < 31) {
        // A walk with volatility 0.005: no step moves more than four times that.
        EXPECT_LE(std::abs(c.close / c.open - 1), 4 * 0.005 + 1e-12) << day;
      }
    }
  }
}

TEST(StartHistory, EachStoredCandleOpensWhereTheUnstoredStepClosed) {
  // Two steps per stored candle: candle k opens at the close of a step that is never
  // stored, so it does not open at the close of candle k - 1.
  eng::TempDataDir dir;
  FakeStockHost host;
  eng::Rng rng(4);
  stock s;
  s.full_name = "QUANT DATA";
  qm::testing::start_run_stock(s, host, rng);
  EXPECT_EQ(s.my_data.at(1).open, 100.0);
  int joined = 0;
  // Stops at 29 because the history's end follows its own rule, with days 30 and 31 sharing one
  // open. Of the 28 pairs compared, up to two may still match by chance.
  for (std::int64_t k = 2; k <= 29; ++k)
    if (s.my_data.at(k).open == s.my_data.at(k - 1).close) ++joined;
  EXPECT_LT(joined, 3);
}

TEST(StockDividend, EveryChangeWritesThePercentLabel) {
  stock s;
  std::vector<std::string> labels;
  s.dividend_changed.connect([&labels](std::string text) { labels.push_back(std::move(text)); });
  s.set_dividend(2.5);
  s.set_dividend(2.5);
  s.set_dividend(4);
  // Three calls give two labels, since setting 2.5 again is no change. Whole numbers are written
  // without decimals: 4%, not 4.0%.
  EXPECT_EQ(labels, (std::vector<std::string>{"2.5%", "4%"}));
  EXPECT_EQ(s.dividend(), 4);
}
