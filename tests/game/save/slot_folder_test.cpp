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
#include <iterator>
#include <optional>
#include <random>

#include "engine/io/files.h"
#include "engine/io/temp_data_dir.h"
#include "game/market/save_stock_data.h"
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

// Save number g of a run that only adds days: g in the tokens and the stock's day, and
// (g - 1) % 12 + 1 candles, each closing at its own day, so each save but every twelfth
// (the history starting again) appends one candle to the file.
int appended_days(int g) { return (g - 1) % 12 + 1; }
bool save_day(int g) {
  SaveLoader record;
  record.tokens = g;
  record.stock_data[0].rand_id = STOCK;
  record.stock_data[0].stock_day = g;
  CandleDic candles;
  for (int day = 1; day <= appended_days(g); ++day)
    candles[day] = Candle{double(day), 1, 1, double(day), 1};
  return SlotFolder::write(1, record, {{STOCK, &candles}});
}

// The slot holds save g of save_day whole.
void expect_whole_day(int g) {
  const std::optional<SaveLoader> record = SaveLoader::read(SlotFolder::run_file(1));
  ASSERT_TRUE(record.has_value());
  EXPECT_EQ(record->tokens, g);
  const std::optional<CandleDic> candles = StockFile::read(StockFile::slot_path(1, STOCK));
  ASSERT_TRUE(candles.has_value());
  EXPECT_EQ(candles->size(), static_cast<std::size_t>(appended_days(g)));
  for (const auto& [day, candle] : *candles) EXPECT_EQ(candle.close, day) << "day " << day;
  EXPECT_FALSE(eng::is_dir(SlotFolder::next_folder(1)));
  EXPECT_FALSE(eng::is_dir(SlotFolder::ready_folder(1)));
}

std::string slot_text(const std::string& relative) {
  const eng::TextRead read = eng::read_text(relative);
  EXPECT_TRUE(read.ok()) << relative;
  return read.text;
}

ino_t inode_of(const eng::TempDataDir& data, const std::string& relative) {
  struct stat st {};
  ::stat((data.path() / relative).c_str(), &st);
  return st.st_ino;
}

// A candle file a save appends to holds, byte for byte, the text a whole write gives the
// same candles, and reads back as them: over days added, a save with none, an old candle
// changed, the history shortened, and the file changed behind the game's back.
TEST(SlotFolder, AnAppendedCandleFileIsTheWholeWrittenOne) {
  eng::TempDataDir data;
  const std::string file = StockFile::slot_path(1, STOCK);
  SaveLoader record;
  record.stock_data[0].rand_id = STOCK;
  CandleDic candles;
  const auto add_days = [&](int n) {
    for (int i = 0; i < n; ++i) {
      const auto day = static_cast<std::int64_t>(candles.size()) + 1;
      candles[day] = Candle{100.0 + double(day) / 3, 7.5 * double(day), 99.0, 101.0 + double(day), 98.5};
    }
  };
  struct Case {
    const char* what;
    std::function<void()> change;
    bool in_place;  // the old file stays (appended or untouched), not a new one renamed in
  };
  const Case cases[] = {
      {"one day added", [&] { add_days(1); }, true},
      {"three days added", [&] { add_days(3); }, true},
      {"no day added, the run file changed", [&] { record.tokens += 1; }, true},
      {"an old candle changed", [&] { candles[2].close = 55.25; }, false},
      {"a day added after the change", [&] { add_days(1); }, true},
      {"the history shortened", [&] { candles.erase(std::prev(candles.end())); }, false},
      {"a day added after the shortening", [&] { add_days(1); }, true},
      {"the file rewritten behind the game's back, same length",
       [&] {
         std::string text = slot_text(file);
         const std::size_t at = text.find("\"1\":{\"Close\":") + 13;
         text[at] = text[at] == '1' ? '2' : '1';
         ASSERT_TRUE(eng::write_atomic(file, text));
         add_days(1);
       },
       false},
      {"a day added after it", [&] { add_days(1); }, true},
      {"a day added after a failed save that changed an old candle",
       [&] {
         candles[2].close = 55.75;  // the same length of text as before
         eng::set_write_fault_hook([](eng::WriteStep step) { return step == eng::WriteStep::Rename; });
         EXPECT_FALSE(SlotFolder::write(1, record, {{STOCK, &candles}}));
         eng::set_write_fault_hook(nullptr);
         add_days(1);
       },
       false},
      {"a day added after that", [&] { add_days(1); }, true},
  };
  add_days(30);
  ASSERT_TRUE(SlotFolder::write(1, record, {{STOCK, &candles}}));
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const ino_t before = inode_of(data, file);
    ASSERT_NO_FATAL_FAILURE(c.change());
    const ino_t changed = inode_of(data, file);
    ASSERT_TRUE(SlotFolder::write(1, record, {{STOCK, &candles}}));
    EXPECT_EQ(slot_text(file), SaveStockData::text_of(candles));
    const std::optional<CandleDic> read = StockFile::read(file);
    ASSERT_TRUE(read.has_value());
    ASSERT_EQ(read->size(), candles.size());
    for (const auto& [day, candle] : candles) {
      EXPECT_EQ(read->at(day).close, candle.close) << "day " << day;
      EXPECT_EQ(read->at(day).volume, candle.volume) << "day " << day;
      EXPECT_EQ(read->at(day).high, candle.high) << "day " << day;
    }
    EXPECT_EQ(SaveLoader::read(SlotFolder::run_file(1))->tokens, record.tokens);
    if (c.in_place) {
      EXPECT_EQ(inode_of(data, file), before) << "appended in place";
    } else {
      EXPECT_NE(inode_of(data, file), changed) << "written whole";
    }
    EXPECT_EQ(eng::list_dir(), (std::vector<eng::DirEntry>{{"save1", true}}));
  }
}

// A save that appends, killed before each of its changes on the disk in turn (the append
// itself cut off after the file was shortened to its old end): every slot left recovers
// whole, the old save or the new one, and the next save appends on from it.
TEST(SlotFolder, EveryStepOfAnAppendKilledLeavesAWholeSlot) {
  eng::TempDataDir data;
  bool finished = false;
  bool new_seen = false;
  for (int kill_at = 1; kill_at < 40 && !finished; ++kill_at) {
    SCOPED_TRACE(kill_at);
    for (const std::string& folder :
         {SlotFolder::folder(1), SlotFolder::next_folder(1), SlotFolder::ready_folder(1)})
      eng::remove_dir(folder);
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      for (int g = 1; g <= 4; ++g)
        if (!save_day(g)) _exit(2);
      int changes = 0;
      eng::set_change_watch([&] {
        if (++changes == kill_at) _exit(0);
      });
      _exit(save_day(5) ? 3 : 4);
    }
    int status = 0;
    waitpid(child, &status, 0);
    ASSERT_TRUE(WIFEXITED(status));
    ASSERT_NE(WEXITSTATUS(status), 2) << "the saves before the append";
    ASSERT_NE(WEXITSTATUS(status), 4) << "the append failed";
    finished = WEXITSTATUS(status) == 3;
    SlotFolder::recover(1);
    const std::optional<SaveLoader> record = SaveLoader::read(SlotFolder::run_file(1));
    ASSERT_TRUE(record.has_value());
    const int holds = static_cast<int>(record->tokens);
    ASSERT_TRUE(holds == 4 || holds == 5) << holds;
    EXPECT_FALSE(new_seen && holds == 4) << "a later kill lost the committed save";
    new_seen = new_seen || holds == 5;
    ASSERT_NO_FATAL_FAILURE(expect_whole_day(holds));
    ASSERT_TRUE(save_day(6));
    ASSERT_NO_FATAL_FAILURE(expect_whole_day(6));
    EXPECT_EQ(slot_text(StockFile::slot_path(1, STOCK)),
              SaveStockData::text_of(*StockFile::read(StockFile::slot_path(1, STOCK))));
  }
  EXPECT_TRUE(finished) << "the append ran to its end once no kill came";
  EXPECT_TRUE(new_seen);
}

// A child process saving a run that adds a day a save, killed at random moments: every
// slot it leaves reads back whole.
TEST(SlotFolder, EverySlotAKilledAppendingSaveLeavesIsWhole) {
  eng::TempDataDir data;
  std::mt19937 random(20270101);
  for (int round = 0; round < 20; ++round) {
    SCOPED_TRACE(round);
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      for (int g = 1;; ++g) save_day(g);
    }
    usleep(500 + random() % 15000);
    kill(child, SIGKILL);
    int status = 0;
    waitpid(child, &status, 0);
    SlotFolder::recover(1);
    if (!eng::exists(SlotFolder::run_file(1))) continue;
    const std::optional<SaveLoader> record = SaveLoader::read(SlotFolder::run_file(1));
    ASSERT_TRUE(record.has_value());
    ASSERT_NO_FATAL_FAILURE(expect_whole_day(static_cast<int>(record->tokens)));
  }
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
