// What every launch of the game does first: stale temp files go, and the generator is
// seeded afresh, so two launches do not open the same market.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/io/files.h"
#include "engine/io/log_capture.h"
#include "engine/io/random.h"
#include "engine/io/temp_data_dir.h"
#include "game/core/game_start.h"
#include "game/market/stock.h"
#include "game/support/run_screen_fixture.h"

namespace qm {
namespace {

class LaunchTest : public testing::RunScreenFixture {};

// The first stock of a launch's first run: its identity and its opening closes.
std::string first_stock(MainScreen& run) {
  const stock* s = run.new_stock();
  if (!s) return {};
  std::string text = s->full_name + " " + s->symbol + " " + std::to_string(s->rand_id);
  for (const auto& [day, candle] : s->my_data) text += " " + std::to_string(candle.close);
  return text;
}

TEST_F(LaunchTest, TwoLaunchesOnFreshDataFoldersStartDifferentStocks) {
  std::vector<std::string> stocks;
  for (int launch = 0; launch < 2; ++launch) {
    eng::TempDataDir fresh;
    // A new process starts with the generator's built-in seed.
    eng::rng().seed(eng::Rng::DEFAULT_SEED);
    begin_launch();
    boot(1, Root::Bare);
    stocks.push_back(first_stock(*run_));
    ASSERT_FALSE(stocks.back().empty());
    tree_.reset();
  }
  EXPECT_NE(stocks[0], stocks[1]);
}

TEST_F(LaunchTest, TempFilesOfAnInterruptedSaveGoAtTheStart) {
  ASSERT_TRUE(eng::make_dir("save1"));
  ASSERT_TRUE(eng::write_atomic("save1/.123.save.4242.0.tmp", "torn"));
  ASSERT_TRUE(eng::write_atomic("save1/123.save", "whole"));
  eng::LogCapture log;
  begin_launch();
  EXPECT_FALSE(eng::exists("save1/.123.save.4242.0.tmp"));
  EXPECT_EQ(eng::read_text("save1/123.save").text, "whole");
}

}  // namespace
}  // namespace qm
