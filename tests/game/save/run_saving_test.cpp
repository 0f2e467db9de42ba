// Saving a run from the run screen: the run file and the candle files at the fixed
// moments, nothing for the tutorial or an archived run on view, and the leaving work:
// a finished run archived before its slot is emptied, a run that never got past day 1
// discarded, a live run in the shop saved, the last character and difficulty recorded.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <optional>
#include <string>
#include <string_view>

#include "engine/io/files.h"
#include "engine/io/os.h"
#include "game/market/stock.h"
#include "game/market/stock_file.h"
#include "game/save/global_settings.h"
#include "game/save/meta_file.h"
#include "game/save/run_archive.h"
#include "game/save/run_restore.h"
#include "game/save/save_loader.h"
#include "game/save/sl.h"
#include "game/save/slot_folder.h"
#include "game/support/run_screen_fixture.h"
#include "game/title/save_num.h"

namespace qm {
namespace {

const std::string SLOT_FILE = "save1/savejson1.save";
constexpr std::int64_t NOW = 1770102309;  // 3 February 2026, 7:05:09 UTC
constexpr std::int64_t NOW_ID = 20260203070509;

class RunSavingTest : public testing::RunScreenFixture {
 protected:
  void TearDown() override {
    eng::set_time_override(std::nullopt);
    RunScreenFixture::TearDown();
  }
  std::optional<SaveLoader> slot() const { return SaveLoader::read(SLOT_FILE); }
  bool slot_has_files() const { return eng::is_dir("save1") && !eng::list_dir("save1").empty(); }
  // A run that is over, saved at NOW.
  void save_a_finished_run() {
    eng::set_time_override(NOW);
    boot(1);
    ASSERT_NO_FATAL_FAILURE(open_first_day(1.5, 0.5));
    run_->calendar.set_today_rework_day(4);
    run_->set_game_over_triggered(true);
    run_->save();
  }
  // The run screen leaves the tree, as on a switch to another screen.
  void leave() {
    run_->queue_free();
    advance(0.1);
    run_ = nullptr;
  }
};

TEST_F(RunSavingTest, EachFixedMomentWritesTheRunWithItsCandles) {
  boot(1);
  EXPECT_FALSE(eng::exists(SLOT_FILE));  // nothing is saved before the first shop

  // The opening shop, one second after it opened.
  run_->view.start_day_button->pressed.emit();
  advance(1.5);
  std::optional<SaveLoader> saved = slot();
  ASSERT_TRUE(saved.has_value());
  EXPECT_TRUE(saved->shop_loaded);
  EXPECT_NE(saved->shop.shopindex1, 0);
  EXPECT_FALSE(saved->shop.card_path_selected);  // the card-type choice is open
  EXPECT_FALSE(saved->shop.shop_path_selected);
  EXPECT_FALSE(saved->shop.pool_index1.empty());

  // The type taken, then the day started.
  ASSERT_NO_FATAL_FAILURE(take_opening_type());
  run_->view.start_day_button->pressed.emit();
  advance(0.5);
  saved = slot();
  ASSERT_TRUE(saved.has_value());
  EXPECT_FALSE(saved->game_just_started);
  EXPECT_FALSE(saved->shop_loaded);
  EXPECT_EQ(saved->shop, SaveLoader::ShopState{});
  EXPECT_EQ(saved->portrait_id, 1);
  EXPECT_EQ(saved->full_deck, run_->full_deck);
  EXPECT_EQ(saved->current_hand, run_->current_hand);
  // The remaining deck is the whole deck less the discards, the hand's cards included.
  for (const auto& [key, entry] : run_->full_deck.items()) {
    EXPECT_EQ(saved->current_remaining_deck.contains(key), !run_->current_trash_deck.contains(key));
  }
  ASSERT_FALSE(saved->active_skills_data.empty());  // the character card's entry
  EXPECT_EQ(saved->all_skill_dickeys.size() + 1, saved->active_skills_data.size());
  EXPECT_EQ(saved->balance, run_->balance);
  EXPECT_EQ(saved->tokens, run_->tokens);

  ASSERT_EQ(saved->stock_data.size(), 1u);
  const SaveLoader::StockEntry& entry = saved->stock_data[0];
  EXPECT_EQ(entry.rand_id, run_->new_stock()->rand_id);
  const std::optional<CandleDic> candles = StockFile::read(StockFile::slot_path(1, entry.rand_id));
  ASSERT_TRUE(candles.has_value());
  EXPECT_TRUE(candles->count(entry.stock_day));
}

TEST_F(RunSavingTest, ATutorialRunWritesNothingAtAnyMoment) {
  RunOptions options;
  options.tutorial = true;
  start(options);
  run_->view.start_day_button->pressed.emit();
  advance(1.5);
  run_->save();
  leave();
  EXPECT_FALSE(eng::exists(SLOT_FILE));
  EXPECT_FALSE(eng::is_dir(std::string(RunArchive::FOLDER)));
}

TEST_F(RunSavingTest, ARunEndedOnDayOneIsDiscardedWithoutAnArchive) {
  boot(1);
  ASSERT_NO_FATAL_FAILURE(open_first_day(1.5, 0.5));
  ASSERT_TRUE(eng::exists(SLOT_FILE));
  run_->can_save = false;  // a replay from day 1
  leave();
  EXPECT_FALSE(slot_has_files());
  EXPECT_FALSE(eng::is_dir(std::string(RunArchive::FOLDER)));
}

// SPEEDRUNNER as a custom run's start perk moves the calendar to day 6 before the first
// start, so no opening shop switches the saving on: the run must be kept all the same.
TEST_F(RunSavingTest, ARunItsStartPerksMovedPastDayOneIsKeptWhenLeft) {
  SaveNum::instance().custom_passives["1"] = SaveNum::passive_entry(2514);
  boot(11);
  ASSERT_EQ(run_->calendar.today_rework_day(), 6);
  run_->view.start_day_button->pressed.emit();
  advance(3.0);
  ASSERT_EQ(run_->day_cycle->end_day_shop(), nullptr) << "no opening shop past day 1";
  EXPECT_TRUE(run_->can_save);
  leave();
  const std::optional<SaveLoader> saved = slot();
  ASSERT_TRUE(saved.has_value()) << "the slot is kept";
  EXPECT_EQ(saved->today_rework_day, 6);
  EXPECT_FALSE(saved->is_archived);
  EXPECT_FALSE(eng::is_dir(std::string(RunArchive::FOLDER)));
}

TEST_F(RunSavingTest, AGameOverIsSavedThenArchivedBeforeItsSlotIsEmptied) {
  ASSERT_NO_FATAL_FAILURE(save_a_finished_run());
  std::optional<SaveLoader> saved = slot();
  ASSERT_TRUE(saved.has_value());
  EXPECT_TRUE(saved->game_over_triggered);
  EXPECT_FALSE(saved->is_archived);
  const std::int64_t rand_id = saved->stock_data[0].rand_id;

  leave();
  EXPECT_FALSE(slot_has_files());
  const std::optional<SaveLoader> archived = SaveLoader::read(RunArchive::run_file(NOW_ID));
  ASSERT_TRUE(archived.has_value());
  EXPECT_TRUE(archived->is_archived);
  EXPECT_EQ(archived->archive_id, NOW_ID);
  EXPECT_TRUE(archived->game_over_triggered);
  EXPECT_EQ(archived->today_rework_day, 4);
  EXPECT_TRUE(StockFile::read(StockFile::archive_path(NOW_ID, rand_id)).has_value());
}

TEST_F(RunSavingTest, AFinishedRunKeepsItsSlotWhenTheArchiveCannotBeWritten) {
  ASSERT_NO_FATAL_FAILURE(save_a_finished_run());
  // A file where the archive folder should go.
  ASSERT_TRUE(eng::write_atomic(std::string(RunArchive::FOLDER), "in the way"));
  leave();
  EXPECT_TRUE(eng::exists(SLOT_FILE));
}

TEST_F(RunSavingTest, AFinishedRunKeepsItsSlotWhenItsArchivedRunFileDoesNotReadBack) {
  ASSERT_NO_FATAL_FAILURE(save_a_finished_run());
  eng::set_read_fault_hook(
      [](std::string_view path) { return path == RunArchive::run_file(NOW_ID) ? EIO : 0; });
  leave();
  eng::set_read_fault_hook({});
  EXPECT_TRUE(eng::exists(RunArchive::run_file(NOW_ID))) << "the archive was written";
  EXPECT_TRUE(eng::exists(SLOT_FILE));
}

TEST_F(RunSavingTest, AFinishedRunKeepsItsSlotWhenAnArchivedCandleFileDoesNotReadBack) {
  ASSERT_NO_FATAL_FAILURE(save_a_finished_run());
  const std::string candles = StockFile::archive_path(NOW_ID, run_->all_stocks().front()->rand_id);
  static std::string failing;
  failing = candles;
  eng::set_read_fault_hook([](std::string_view path) { return path == failing ? EIO : 0; });
  leave();
  eng::set_read_fault_hook({});
  EXPECT_TRUE(eng::exists(candles)) << "the archive was written";
  EXPECT_TRUE(eng::exists(SLOT_FILE));
}

TEST_F(RunSavingTest, TwoRunsFinishedInOneSecondGetTwoArchiveFolders) {
  eng::set_time_override(NOW);
  ASSERT_TRUE(eng::make_dir(RunArchive::folder(NOW_ID)));  // an earlier run's
  boot(1);
  ASSERT_NO_FATAL_FAILURE(open_first_day(1.5, 0.5));
  run_->calendar.set_today_rework_day(6);
  run_->set_has_won(true);
  leave();
  EXPECT_FALSE(eng::exists(RunArchive::run_file(NOW_ID)));
  EXPECT_TRUE(eng::exists(RunArchive::run_file(NOW_ID + 1)));
}

TEST_F(RunSavingTest, LeavingTheShopSavesTheLiveRun) {
  boot(1);
  run_->view.start_day_button->pressed.emit();
  advance(1.5);
  ASSERT_TRUE(eng::remove_file(SLOT_FILE));
  leave();
  const std::optional<SaveLoader> saved = slot();
  ASSERT_TRUE(saved.has_value());
  EXPECT_TRUE(saved->shop_loaded);
}

TEST_F(RunSavingTest, LeavingDuringADayKeepsTheDaysLastSave) {
  boot(1);
  ASSERT_NO_FATAL_FAILURE(open_first_day(1.5, 0.5));
  const std::string before = eng::read_text(SLOT_FILE).text;
  run_->tokens += 40;
  leave();
  EXPECT_EQ(eng::read_text(SLOT_FILE).text, before);
}

TEST_F(RunSavingTest, AnArchivedRunOnViewWritesNothing) {
  boot(1);
  ASSERT_NO_FATAL_FAILURE(open_first_day(1.5, 0.5));
  ASSERT_TRUE(eng::remove_file(SLOT_FILE));
  run_->is_archived = true;
  run_->archive_id = NOW_ID;
  run_->can_save = false;
  run_->save();
  leave();
  EXPECT_FALSE(eng::exists(SLOT_FILE));
  EXPECT_FALSE(eng::exists(RunArchive::run_file(NOW_ID)));
}

TEST_F(RunSavingTest, LeavingRecordsTheRunsCharacterAndDifficultyAndTheSettings) {
  RunOptions options;
  options.portrait = 4;
  options.difficulty = 2;
  start(options);
  ASSERT_TRUE(run_->has_booted());
  leave();
  const eng::JsonRead meta = MetaFile::read();
  ASSERT_TRUE(meta.ok());
  EXPECT_EQ(meta.data["last_char"], 4);
  EXPECT_EQ(meta.data["last_difficulty"], 2);
  EXPECT_TRUE(eng::exists(std::string(global_settings::FILE_NAME)));
}

TEST_F(RunSavingTest, ASaveBeforeTheStartUpsWaitWaitsForTheDifficultysPerks) {
  SaveNum& set_up = SaveNum::instance();
  set_up.current_char = 1;
  set_up.difficulty = 3;
  enter(Root::ThemedGui);
  advance(0.5);  // START DAY pressed this early saves nothing yet
  run_->save();
  EXPECT_FALSE(eng::exists(SLOT_FILE));
  advance(3.0);
  ASSERT_TRUE(run_->has_booted());
  run_->save();
  const std::optional<SaveLoader> saved = slot();
  ASSERT_TRUE(saved.has_value());
  EXPECT_EQ(saved->all_passive_indexes, SaveLoader::IntList(run_->all_passive_indexes.begin(),
                                                            run_->all_passive_indexes.end()));
  EXPECT_FALSE(saved->all_passive_indexes.empty());
}

}  // namespace
}  // namespace qm

namespace qm {
namespace {

// Readable copies of the run after a launch's recovery: the slot's, and every archive
// entry's that loads as a run with its candles.
struct Copies {
  bool slot = false;
  int archived = 0;
  bool slot_partial = false;  // files in the slot, but not a loadable run
};

Copies copies_after_recovery() {
  SlotFolder::recover_all();
  Copies c;
  c.slot = RunRestore::read(SLOT_FILE, StockFile::slot_folder(1)).run.has_value();
  c.slot_partial = !c.slot && eng::is_dir("save1") && !eng::list_dir("save1").empty();
  for (const eng::DirEntry& entry : eng::list_dir(std::string(RunArchive::FOLDER))) {
    const std::int64_t id = std::stoll(entry.name);
    if (RunRestore::read(RunArchive::run_file(id), StockFile::archive_folder(id)).run) ++c.archived;
  }
  return c;
}

// The run screen left in a child process that dies before its k-th change on the disk
// (a write's step, a folder made, a rename, a removal), for k = 1, 2, ... until one
// leaving runs to its end; after each, a launch's recovery. A finished run past day 1 is
// then in the slot or in the archive, once; a run ended on day 1, which the leaving
// discards, is whole in its slot or gone, and never archived.
TEST_F(RunSavingTest, ALeavingKilledAtAnyChangeLeavesTheRunInExactlyOnePlace) {
  for (const bool past_day_one : {true, false}) {
    SCOPED_TRACE(past_day_one ? "a finished run past day 1" : "a run ended on day 1");
    ASSERT_NO_FATAL_FAILURE(save_a_finished_run());
    if (!past_day_one) {
      run_->calendar.set_today_rework_day(1);
      run_->can_save = false;
    }
    bool finished = false;
    int kills = 0;
    for (int k = 1; !finished && k < 400; ++k) {
      SCOPED_TRACE(k);
      // The slot as the run's last save left it, and no archive.
      ASSERT_TRUE(eng::remove_dir(std::string(RunArchive::FOLDER)));
      ASSERT_TRUE(eng::remove_dir("save1"));
      run_->is_archived = false;
      run_->archive_id = 0;
      run_->save();
      ASSERT_TRUE(RunRestore::read(SLOT_FILE, StockFile::slot_folder(1)).run.has_value());
      std::fflush(nullptr);
      const pid_t child = fork();
      ASSERT_GE(child, 0);
      if (child == 0) {
        int changes = 0;
        eng::set_change_watch([&changes, k] {
          if (++changes == k) _exit(3);
        });
        leave();
        _exit(0);
      }
      int status = 0;
      ASSERT_EQ(waitpid(child, &status, 0), child);
      ASSERT_TRUE(WIFEXITED(status));
      finished = WEXITSTATUS(status) == 0;
      if (!finished) {
        ASSERT_EQ(WEXITSTATUS(status), 3);
        ++kills;
      }
      const Copies c = copies_after_recovery();
      EXPECT_FALSE(c.slot_partial);
      if (past_day_one) {
        EXPECT_EQ(int(c.slot) + c.archived, 1) << "slot " << c.slot << ", archived " << c.archived;
        if (finished) {
          EXPECT_FALSE(c.slot);
        }
      } else {
        EXPECT_EQ(c.archived, 0);
        if (finished) {
          EXPECT_FALSE(c.slot);
        }
      }
    }
    EXPECT_TRUE(finished);
    EXPECT_GT(kills, 2);
    leave();
    sl::empty_slot(1);
    ASSERT_TRUE(eng::remove_dir(std::string(RunArchive::FOLDER)));
  }
}

}  // namespace
}  // namespace qm
