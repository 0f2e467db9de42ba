// A save slot written as one step: a child process saving in a loop is killed at random
// moments, and every slot it leaves reads back whole, old or new, its candle file
// matching its run file; each interrupted state, of this version's commit and of the
// folder swap earlier versions made, recovers to a whole slot.
#include "game/save/slot_folder.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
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
  EXPECT_FALSE(eng::is_dir(SlotFolder::ready_folder(1)));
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

// Save number g as a run saves in play: g in the tokens, and the candles changing only
// at every other save (g / 2 % 40 + 1 candles closing at g / 2 + 1), so that the saves alternate
// between one changed file, replaced in place, and two, which go through the commit.
bool save_in_play(int g) {
  SaveLoader record;
  record.tokens = g;
  record.stock_data[0].rand_id = STOCK;
  record.stock_data[0].stock_day = g;
  CandleDic candles;
  for (int day = 1; day <= g / 2 % 40 + 1; ++day)
    candles[day] = Candle{double(g / 2 + 1), 1, 1, double(g / 2 + 1), 1};
  return SlotFolder::write(1, record, {{STOCK, &candles}});
}

// The player quitting and coming back, as the reload does: the slot read back as the
// loader reads it and saved again by the new screen, the same run with only what the
// loader never reads (the camera) changed.
bool reload_and_save_again() {
  std::optional<SaveLoader> record = SaveLoader::read(SlotFolder::run_file(1));
  const std::optional<CandleDic> candles = StockFile::read(StockFile::slot_path(1, STOCK));
  if (!record || !candles) return false;
  record->camera_pos_x += 1;
  return SlotFolder::write(1, *record, {{STOCK, &*candles}});
}

// A child saving in play, with a reload after every third save, tells each save it
// completed; killed at a random moment, its slot after the launch's recovery is never
// older than the last save it told of, and reads back whole.
TEST(SlotFolder, AKilledSaverNeverLeavesTheSlotOlderThanItsLastCompletedSave) {
  eng::TempDataDir data;
  std::mt19937 random(20270101);
  int done = 0;  // the last save a child completed, over all rounds
  for (int round = 0; round < 25; ++round) {
    SCOPED_TRACE(round);
    int told[2];
    ASSERT_EQ(pipe(told), 0);
    const int first = done + 1;
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      close(told[0]);
      for (int g = first;; ++g) {
        if (!save_in_play(g)) _exit(1);
        if (write(told[1], &g, sizeof g) != sizeof g) _exit(1);
        if (g % 3 == 0) {
          if (!reload_and_save_again()) _exit(1);
          if (write(told[1], &g, sizeof g) != sizeof g) _exit(1);
        }
      }
    }
    close(told[1]);
    usleep(500 + random() % 15000);
    kill(child, SIGKILL);
    int status = 0;
    waitpid(child, &status, 0);
    ASSERT_TRUE(WIFSIGNALED(status)) << "the saver stopped by itself";
    int g = 0;
    while (read(told[0], &g, sizeof g) == sizeof g) done = std::max(done, g);
    close(told[0]);

    SlotFolder::recover(1);
    if (done == 0) continue;  // killed before its first save completed
    const std::optional<SaveLoader> record = SaveLoader::read(SlotFolder::run_file(1));
    ASSERT_TRUE(record.has_value()) << "a completed save was lost";
    const int held = static_cast<int>(record->tokens);
    EXPECT_GE(held, done) << "the slot went back behind a completed save";
    const std::optional<CandleDic> candles = StockFile::read(StockFile::slot_path(1, STOCK));
    ASSERT_TRUE(candles.has_value());
    EXPECT_EQ(candles->size(), static_cast<std::size_t>(held / 2 % 40 + 1));
    for (const auto& [day, candle] : *candles) EXPECT_EQ(candle.close, held / 2 + 1) << "day " << day;
    done = std::max(done, held);
  }
  EXPECT_GT(done, 0) << "no round completed a save";
}

// A save of this version killed between its steps, each left as the kill would leave it.
TEST(SlotFolder, EachInterruptedCommitRecoversToAWholeSlot) {
  eng::TempDataDir data;
  const std::string slot = SlotFolder::folder(1);
  const std::string next = SlotFolder::next_folder(1);
  const std::string ready = SlotFolder::ready_folder(1);
  const std::string kept = "kept";
  const std::string candle_file = "/" + std::to_string(STOCK) + ".save";
  // Save 1 in the slot and save 2's files committed in the ready folder.
  const auto committed = [&] {
    ASSERT_TRUE(save_generation(2));
    ASSERT_TRUE(eng::move_file(slot, kept));
    ASSERT_TRUE(save_generation(1));
    ASSERT_TRUE(eng::move_file(kept, ready));
  };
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
         ASSERT_TRUE(eng::write_atomic(next + candle_file, "{\"stock_data_dic\": {"));
       },
       1},
      {"killed with the new files written, before the commit",
       [&] {
         ASSERT_TRUE(save_generation(2));
         ASSERT_TRUE(eng::move_file(slot, kept));
         ASSERT_TRUE(save_generation(1));
         ASSERT_TRUE(eng::move_file(kept, next));
       },
       1},
      {"killed just after the commit", committed, 2},
      {"killed with one file moved in",
       [&] {
         committed();
         ASSERT_TRUE(eng::move_file(ready + candle_file, slot + candle_file));
       },
       2},
      {"killed with every file moved in",
       [&] {
         committed();
         ASSERT_TRUE(eng::move_file(ready + candle_file, slot + candle_file));
         ASSERT_TRUE(eng::move_file(ready + "/savejson1.save", slot + "/savejson1.save"));
       },
       2},
      {"the slot removed meanwhile, the commit whole",
       [&] {
         committed();
         ASSERT_TRUE(eng::remove_dir(slot));
       },
       2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    for (const std::string& folder : {slot, next, ready, kept}) eng::remove_dir(folder);
    ASSERT_NO_FATAL_FAILURE(c.make());
    SlotFolder::recover(1);
    ASSERT_NO_FATAL_FAILURE(expect_whole_slot());
    EXPECT_EQ(SaveLoader::read(SlotFolder::run_file(1))->tokens, c.holds);
    ASSERT_TRUE(save_generation(3)) << "and saves on";
    ASSERT_NO_FATAL_FAILURE(expect_whole_slot());
  }
}

// A save writes only the files whose text changed: the candle file of a stock whose
// candles did not change stays the very file it was, and a save with nothing new
// writes nothing.
TEST(SlotFolder, OnlyTheChangedFilesAreWritten) {
  eng::TempDataDir data;
  const auto inode = [&](const std::string& relative) {
    struct stat st {};
    ::stat((data.path() / relative).c_str(), &st);
    return st.st_ino;
  };
  SaveLoader record;
  record.stock_data[0].rand_id = STOCK;
  CandleDic candles{{1, Candle{2, 1, 1, 2, 1}}};
  ASSERT_TRUE(SlotFolder::write(1, record, {{STOCK, &candles}}));
  const std::string candle_file = StockFile::slot_path(1, STOCK);
  const auto candle_inode = inode(candle_file);
  const auto run_inode = inode(SlotFolder::run_file(1));
  ASSERT_TRUE(SlotFolder::write(1, record, {{STOCK, &candles}}));
  EXPECT_EQ(inode(SlotFolder::run_file(1)), run_inode) << "nothing new";
  record.tokens = 5;
  ASSERT_TRUE(SlotFolder::write(1, record, {{STOCK, &candles}}));
  EXPECT_EQ(inode(candle_file), candle_inode);
  EXPECT_EQ(SaveLoader::read(SlotFolder::run_file(1))->tokens, 5);
  candles[2] = Candle{3, 1, 1, 3, 1};
  ASSERT_TRUE(SlotFolder::write(1, record, {{STOCK, &candles}}));
  EXPECT_EQ(StockFile::read(candle_file)->size(), 2u);
  EXPECT_EQ(eng::list_dir(), (std::vector<eng::DirEntry>{{"save1", true}}));
}

// A slot as earlier versions left it (the same files, swapped in as a whole folder)
// loads as it is and is saved over file by file.
TEST(SlotFolder, ASlotOfEarlierVersionsLoadsAndSavesOn) {
  eng::TempDataDir data;
  SaveLoader record;
  record.tokens = 4;
  record.stock_data[0].rand_id = STOCK;
  ASSERT_TRUE(eng::make_dir("save1"));
  ASSERT_TRUE(std::move(record).write("save1/savejson1.save"));
  CandleDic candles{{1, Candle{4, 1, 1, 4, 1}}};
  ASSERT_TRUE(StockFile::write("save1/777.save", candles));
  SlotFolder::recover(1);
  ASSERT_EQ(SaveLoader::read(SlotFolder::run_file(1))->tokens, 4);
  ASSERT_EQ(StockFile::read(StockFile::slot_path(1, STOCK))->at(1).close, 4);
  ASSERT_TRUE(save_generation(5));
  ASSERT_NO_FATAL_FAILURE(expect_whole_slot());
}

// A save of an earlier version killed between the steps of its folder swap.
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
