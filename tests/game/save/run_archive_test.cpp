// The archive of finished runs: ids from the UTC clock that never reuse a folder, and
// the copy of a slot that leaves the slot as it was and fails whole.
#include "game/save/run_archive.h"

#include <gtest/gtest.h>

#include <string>

#include "engine/io/files.h"
#include "engine/io/log_capture.h"
#include "engine/io/os.h"
#include "engine/io/temp_data_dir.h"
#include "game/market/stock_file.h"
#include "game/save/save_json.h"
#include "game/save/save_loader.h"

namespace qm {
namespace {

using Json = RunArchive::Json;

class RunArchiveTest : public ::testing::Test {
 protected:
  void TearDown() override { eng::set_time_override(std::nullopt); }

  // A live run in slot 2 trading two stocks, with their candle files.
  static void write_slot() {
    SaveLoader run;
    run.today_rework_day = 12;
    run.stock_data.resize(2);
    run.stock_data[0].rand_id = 111;
    run.stock_data[1].rand_id = 222;
    ASSERT_TRUE(run.write("save2/savejson2.save"));
    const CandleDic candles = {{1, Candle{101, 5, 100, 102, 99}},
                               {2, Candle{103, 6, 101, 104, 100}}};
    ASSERT_TRUE(StockFile::write(StockFile::slot_path(2, 111), candles));
    ASSERT_TRUE(StockFile::write(StockFile::slot_path(2, 222), candles));
  }

  eng::TempDataDir data_;
};

TEST_F(RunArchiveTest, TheIdIsTheUtcDateAndTimeInFourteenDigits) {
  EXPECT_EQ(RunArchive::id_at(1770102309), 20260203070509);  // 3 February 2026, 7:05:09
  EXPECT_EQ(RunArchive::id_at(946684799), 19991231235959);
  EXPECT_EQ(RunArchive::id_at(1835438400), 20280229120000);  // a leap day
  EXPECT_EQ(RunArchive::id_at(0), 19700101000000);
}

TEST_F(RunArchiveTest, TwoSlotsArchivedInOneSecondGetConsecutiveIds) {
  eng::set_time_override(1770102309);
  write_slot();
  const Json first = RunArchive::archive_slot("save2", 2);
  const Json second = RunArchive::archive_slot("save2", 2);
  EXPECT_EQ(first["archive_id"], 20260203070509);
  EXPECT_EQ(second["archive_id"], 20260203070510);
  EXPECT_TRUE(eng::exists(RunArchive::run_file(20260203070509)));
  EXPECT_TRUE(eng::exists(RunArchive::run_file(20260203070510)));
}

TEST_F(RunArchiveTest, TheCopyIsMarkedArchivedAndLostAndHoldsEveryCandleFile) {
  eng::set_time_override(1770102309);
  write_slot();
  const std::string slot_file = eng::read_text("save2/savejson2.save").text;
  const Json run = RunArchive::archive_slot("save2", 2);
  ASSERT_FALSE(run.empty());
  const std::optional<SaveLoader> copy = SaveLoader::read(RunArchive::run_file(20260203070509));
  ASSERT_TRUE(copy.has_value());
  EXPECT_TRUE(copy->is_archived);
  EXPECT_EQ(copy->archive_id, 20260203070509);
  EXPECT_TRUE(copy->game_over_triggered);  // even though the run was live
  EXPECT_EQ(copy->today_rework_day, 12);
  for (std::int64_t id : {111, 222}) {
    EXPECT_EQ(eng::read_text(StockFile::archive_path(20260203070509, id)).text,
              eng::read_text(StockFile::slot_path(2, id)).text);
  }
  // The slot is the caller's to empty.
  EXPECT_EQ(eng::read_text("save2/savejson2.save").text, slot_file);
}

TEST_F(RunArchiveTest, ASlotMissingACandleFileOrARunIsNotArchived) {
  eng::set_time_override(1770102309);
  eng::LogCapture log;
  EXPECT_TRUE(RunArchive::archive_slot("save2", 2).empty());  // no run at all
  write_slot();
  ASSERT_TRUE(eng::remove_file(StockFile::slot_path(2, 222)));
  EXPECT_TRUE(RunArchive::archive_slot("save2", 2).empty());
  EXPECT_TRUE(log.contains(eng::LogLevel::Error, "222.save"));
  EXPECT_FALSE(eng::exists(RunArchive::folder(20260203070509)));
  EXPECT_TRUE(eng::exists("save2/savejson2.save"));
}

// Candle files are copied as their bytes, yet one that holds no candles still stops the
// archive, whether or not it starts as the game writes it; other layouts of a sound
// file are copied as they are.
TEST_F(RunArchiveTest, OnlyCandleFilesHoldingCandlesAreCopied) {
  eng::set_time_override(1770102309);
  struct Case {
    const char* what;
    const char* text;
    bool archived;
  };
  const Case cases[] = {
      {"the game's own layout", "{\"stock_data_dic\":{\"1\":{\"Close\":2}}}\n", true},
      {"spaced out, as other writers do", "{ \"stock_data_dic\": {\"1\": {\"Close\": 2}} }", true},
      {"another key first", "{\"x\":1,\"stock_data_dic\":{}}", true},
      {"cut off after the game's start", "{\"stock_data_dic\":{\"1\":{\"Close\":2}", false},
      {"the game's start, then garbage", "{\"stock_data_dic\":{\"1\":{\"Close\":2}}}}x", false},
      {"the dictionary replaced by a later key",
       "{\"stock_data_dic\":{},\"stock_data_dic\":3}", false},
      {"no dictionary", "{\"candles\":{}}", false},
      {"the dictionary not an object", "{\"stock_data_dic\":[1,2]}", false},
      {"not JSON", "candles", false},
      {"empty", "", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    eng::remove_dir("archive");
    write_slot();
    ASSERT_TRUE(eng::write_atomic(StockFile::slot_path(2, 222), c.text));
    eng::LogCapture log;
    const Json run = RunArchive::archive_slot("save2", 2, 20260203070509);
    EXPECT_EQ(!run.empty(), c.archived);
    if (c.archived) {
      EXPECT_EQ(eng::read_text(StockFile::archive_path(20260203070509, 222)).text, c.text);
    } else {
      EXPECT_TRUE(log.contains(eng::LogLevel::Error, "222.save"));
      EXPECT_FALSE(eng::exists(RunArchive::run_file(20260203070509)));
    }
    EXPECT_EQ(eng::read_text(StockFile::slot_path(2, 222)).text, c.text) << "the slot is kept";
  }
}

}  // namespace
}  // namespace qm
