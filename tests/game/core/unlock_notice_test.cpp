// Unlock notices: a new unlock is queued in the meta file and gets its panel line; one
// already queued or confirmed adds nothing but the file is still rewritten and backed
// up; two unlocks give one header; a custom run unlocks nothing; a meta file that cannot
// be read is never written over.

#include "game/core/unlock_notice.h"

#include <gtest/gtest.h>

#include <string>

#include "engine/io/files.h"
#include "engine/io/log_capture.h"
#include "engine/io/temp_data_dir.h"
#include "game/save/meta_file.h"

namespace qm {
namespace {

using Json = nlohmann::ordered_json;

struct UnlockNoticeTest : ::testing::Test {
  UnlockNoticeTest() { MetaFile::startup(); }
  Json meta() const { return MetaFile::read().data; }
  Json backup() const { return MetaFile::read(MetaFile::BACKUP_FILE).data; }
  void set_queued(const std::string& key, int state) {
    ASSERT_TRUE(MetaFile::edit([&](Json& d) { d["ach_queue_dic"][key]["is_queued"] = state; }));
    MetaFile::meta_backup();
  }

  eng::TempDataDir dir;
  eng::LogCapture log;
  UnlockNotice notice;
};

TEST_F(UnlockNoticeTest, TwoNewUnlocksGiveOneHeaderAndTwoLines) {
  ASSERT_EQ(meta()["ach_queue_dic"]["2"]["is_queued"], 0);
  EXPECT_TRUE(notice.ach_unlocked(2, 1));
  EXPECT_TRUE(notice.ach_unlocked(1006, 1));
  EXPECT_EQ(
      notice.vic_text,
      "[color=gold]THE FOLLOWING HAS BEEN UNLOCKED:[/color]\n-THE HAND\n-DIFFICULTY: OLIGARCH+1");
  EXPECT_EQ(notice.vic_sender, "SYSTEM");
  EXPECT_EQ(meta()["ach_queue_dic"]["2"]["is_queued"], 1);
  EXPECT_EQ(meta()["ach_queue_dic"]["1006"]["is_queued"], 1);
  // The backup holds the new state.
  EXPECT_EQ(backup()["ach_queue_dic"]["1006"]["is_queued"], 1);
}

TEST_F(UnlockNoticeTest, AQueuedOrConfirmedUnlockAddsNothing) {
  for (int state : {1, 2}) {
    SCOPED_TRACE(state);
    UnlockNotice fresh;
    set_queued("4", state);
    EXPECT_FALSE(fresh.ach_unlocked(4, 1));
    EXPECT_EQ(fresh.vic_text, "");
    EXPECT_FALSE(fresh.has_new_ach);
    EXPECT_EQ(meta()["ach_queue_dic"]["4"]["is_queued"], state);
  }
}

// A hand-edited state far outside the three states is no state: the unlock is queued.
TEST_F(UnlockNoticeTest, AnOutOfRangeStateCountsAsNotQueued) {
  for (double state : {1e300, -1e300, 1.5e10}) {
    SCOPED_TRACE(state);
    UnlockNotice fresh;
    ASSERT_TRUE(MetaFile::edit([&](Json& d) { d["ach_queue_dic"]["4"]["is_queued"] = state; }));
    EXPECT_TRUE(fresh.ach_unlocked(4, 1));
    EXPECT_EQ(meta()["ach_queue_dic"]["4"]["is_queued"], 1);
  }
}

TEST_F(UnlockNoticeTest, ACustomRunRecordsNoUnlock) {
  EXPECT_FALSE(notice.ach_unlocked(3, UnlockNotice::CUSTOM_CHARACTER));
  EXPECT_EQ(meta()["ach_queue_dic"]["3"]["is_queued"], 0);
  EXPECT_EQ(notice.vic_text, "");
}

TEST_F(UnlockNoticeTest, ADamagedMetaFileWithoutBackupIsNeverWrittenOver) {
  const std::string damaged = "{\"ach_queue_dic\": {\"2\": ";
  ASSERT_TRUE(eng::write_atomic(MetaFile::META_FILE, damaged));
  eng::remove_file(MetaFile::BACKUP_FILE);
  EXPECT_FALSE(notice.ach_unlocked(2, 1));
  EXPECT_EQ(notice.vic_text, "");
  EXPECT_EQ(eng::read_text(MetaFile::META_FILE).text, damaged);
}

TEST_F(UnlockNoticeTest, AnUnlockWithoutAnEntryIsNamedAndNotRecorded) {
  ASSERT_TRUE(MetaFile::edit([](Json& d) { d["ach_queue_dic"].erase("9"); }));
  EXPECT_FALSE(notice.ach_unlocked(9, 1));
  EXPECT_FALSE(meta()["ach_queue_dic"].contains("9"));
  EXPECT_TRUE(log.contains("unlock 9"));
}

}  // namespace
}  // namespace qm
