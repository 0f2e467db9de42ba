// A save slot written as one step: a child process saving in a loop is killed at random
// moments, and every slot it leaves reads back whole, old or new, its candle file
// matching its run file; the swap's interrupted states each recover to a whole slot.
#include "game/save/slot_folder.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <functional>
#include <optional>
#include <random>

#include "engine/io/files.h"
#include "engine/io/temp_data_dir.h"
#include "game/market/stock_file.h"
#include "game/save/save_loader.h"

namespace qm {
namespace {

constexpr std::int64_t STOCK = 777;

// Save number g: g in the tokens and the stock's day, and g % 40 + 1 candles closing at g.
bool save_generation(int g) {
  SaveLoader record;
  record.tokens = g;
  record.stock_data[0].rand_id = STOCK;
  record.stock_data[0].stock_day = g;
  CandleDic candles;
  for (int day = 1; day <= g % 40 + 1; ++day) candles[day] = Candle{double(g), 1, 1, double(g), 1};
  return SlotFolder::write(1, record, {{STOCK, &candles}});
}

// The slot is whole: its run file reads, and its candle file is the same save's.
void expect_whole_slot() {
  const std::optional<SaveLoader> record = SaveLoader::read(SlotFolder::run_file(1));
  ASSERT_TRUE(record.has_value());
  const int g = static_cast<int>(record->tokens);
  EXPECT_EQ(record->stock_data[0].stock_day, g);
  const std::optional<CandleDic> candles = StockFile::read(StockFile::slot_path(1, STOCK));
  ASSERT_TRUE(candles.has_value());
  EXPECT_EQ(candles->size(), static_cast<std::size_t>(g % 40 + 1));
  for (const auto& [day, candle] : *candles) EXPECT_EQ(candle.close, g) << "day " << day;
  EXPECT_FALSE(eng::is_dir(SlotFolder::next_folder(1)));
  EXPECT_FALSE(eng::is_dir(SlotFolder::old_folder(1)));
}

TEST(SlotFolder, EverySlotAKilledSaveLeavesReadsBackWholeOldOrNew) {
  eng::TempDataDir data;
  std::mt19937 random(20261231);
  bool saved_before = false;
  for (int round = 0; round < 25; ++round) {
    SCOPED_TRACE(round);
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      for (int g = 1;; ++g) save_generation(g);
    }
    usleep(500 + random() % 15000);
    kill(child, SIGKILL);
    int status = 0;
    waitpid(child, &status, 0);

    SlotFolder::recover(1);
    if (!eng::exists(SlotFolder::run_file(1))) {
      EXPECT_FALSE(saved_before) << "a whole save was lost";
      continue;
    }
    saved_before = true;
    ASSERT_NO_FATAL_FAILURE(expect_whole_slot());
  }
}

TEST(SlotFolder, EachInterruptedSwapRecoversToAWholeSlot) {
  eng::TempDataDir data;
  const std::string slot = SlotFolder::folder(1);
  const std::string next = SlotFolder::next_folder(1);
  const std::string old = SlotFolder::old_folder(1);
  const std::string kept = "kept";
  struct Case {
    const char* what;
    std::function<void()> make;
    int holds;  // the save the slot holds afterwards
  };
  const Case cases[] = {
      {"killed while writing the new files",
       [&] {
         ASSERT_TRUE(save_generation(1));
         ASSERT_TRUE(eng::make_dir(next));
         ASSERT_TRUE(eng::write_atomic(next + "/savejson1.save", "{\"tokens\": 2"));
       },
       1},
      {"killed between the renames",
       [&] {
         ASSERT_TRUE(save_generation(2));
         ASSERT_TRUE(eng::move_file(slot, kept));
         ASSERT_TRUE(save_generation(1));
         ASSERT_TRUE(eng::move_file(slot, old));
         ASSERT_TRUE(eng::move_file(kept, next));
       },
       2},
      {"killed before the old files were removed",
       [&] {
         ASSERT_TRUE(save_generation(1));
         ASSERT_TRUE(eng::move_file(slot, kept));
         ASSERT_TRUE(save_generation(2));
         ASSERT_TRUE(eng::move_file(kept, old));
       },
       2},
      {"the new folder failed to take the slot's place",
       [&] {
         ASSERT_TRUE(save_generation(1));
         ASSERT_TRUE(eng::move_file(slot, old));
       },
       1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    for (const std::string& folder : {slot, next, old, kept}) eng::remove_dir(folder);
    ASSERT_NO_FATAL_FAILURE(c.make());
    SlotFolder::recover(1);
    ASSERT_NO_FATAL_FAILURE(expect_whole_slot());
    EXPECT_EQ(SaveLoader::read(SlotFolder::run_file(1))->tokens, c.holds);
  }
}

}  // namespace
}  // namespace qm
