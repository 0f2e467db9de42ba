// The title screen's unlock alerts: collected from the meta file's queue in the file's
// order, shown one at a time half a real second apart, each confirm marking its entry
// shown and opening its character or difficulty in the file and on the screen.
#include "game/title/unlock_alerts.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/io/files.h"
#include "engine/io/log_capture.h"
#include "engine/ui/button.h"
#include "engine/ui/rich_text_label.h"
#include "game/core/unlock_notice.h"
#include "game/support/title_fixture.h"

namespace qm {
namespace {

using Strings = std::vector<std::string>;

class UnlockAlertsTest : public testing::TitleFixture {};

TEST_F(UnlockAlertsTest, TwoAlertsInFileOrderEachConfirmOpensItsUnlock) {
  // Queued before open(), since the title collects its alerts as it starts. State 1 is waiting; a
  // confirm turns it into 2, shown.
  queue("9", 1);
  queue("1001", 1);
  start_screen* title = open();
  UnlockAlerts& alerts = title->alerts;
  // Keys sorted as text: "1001" before "9".
  EXPECT_EQ(alerts.queued_alerts, (Strings{"1001", "9"}));
  EXPECT_TRUE(alerts.is_blocking());
  EXPECT_FALSE(alerts.is_panel_shown()) << "the first alert waits half a second";
  // 0.45 s and then 0.1 s more put the checks on either side of the half second.
  advance(0.45);
  EXPECT_FALSE(alerts.is_panel_shown());
  advance(0.1);
  ASSERT_TRUE(alerts.is_panel_shown());
  EXPECT_EQ(alerts.description->get_text(), "[center]NEW DIFFICULTY UNLOCKED.");
  EXPECT_EQ(focused(), alerts.confirm_button);
  // Showing the alert opens nothing yet; the lock goes only with the confirm.
  EXPECT_TRUE(SaveNum::instance().all_difficulties.at("1").lock_status);

  alerts.confirm_button->pressed.emit();
  EXPECT_EQ(alerts.queued_alerts, (Strings{"9"}));
  EXPECT_FALSE(alerts.is_panel_shown());
  EXPECT_TRUE(alerts.is_blocking()) << "the blocker stays between two alerts";
  EXPECT_FALSE(SaveNum::instance().all_difficulties.at("1").lock_status)
      << "open on the set-up panel without leaving the title";
  // A copy of the file at this moment, so it has to be read again after the second confirm.
  Json file = meta();
  EXPECT_EQ(file["ach_queue_dic"]["1001"]["is_queued"], 2);
  EXPECT_EQ(file["meta1001_locked"], false);
  EXPECT_EQ(file["difficulty_status"]["1"]["lock_status"], false);
  // The first confirm must leave the other entry waiting.
  EXPECT_EQ(file["ach_queue_dic"]["9"]["is_queued"], 1);

  // The half second starts anew after each confirm.
  advance(0.55);
  ASSERT_TRUE(alerts.is_panel_shown());
  EXPECT_TRUE(title->char_lock_status.at(9));
  alerts.confirm_button->pressed.emit();
  EXPECT_FALSE(alerts.is_blocking()) << "the last confirm frees the menu";
  EXPECT_FALSE(title->char_lock_status.at(9));
  file = meta();
  EXPECT_EQ(file["ach_queue_dic"]["9"]["is_queued"], 2);
  EXPECT_EQ(file["char9_locked"], false);
  EXPECT_EQ(file["ach_queue_dic"]["1"]["is_queued"], 2) << "character 1 is never announced";
}

TEST_F(UnlockAlertsTest, UnlockAllAnnouncesElevenUnlocksAndOpensEachOnConfirm) {
  start_screen* title = open();
  ASSERT_TRUE(meta().is_object());
  title->unlock_all_button->pressed.emit();
  // Six characters and then five difficulties, eleven in all. They stand in number order, unlike
  // alerts collected from the file, where "1001" would come before "2".
  const Strings expected = {"2", "3", "4", "5", "6", "7", "1001", "1002", "1003", "1004", "1005"};
  EXPECT_EQ(title->alerts.queued_alerts, expected);
  int shown = 0;
  // The limit of 20 ends the loop if a confirm should ever fail to shorten the queue.
  for (int i = 0; i < 20 && !title->alerts.queued_alerts.empty(); ++i) {
    advance(0.55);
    ASSERT_TRUE(title->alerts.is_panel_shown()) << i;
    ++shown;
    title->alerts.confirm_button->pressed.emit();
  }
  EXPECT_EQ(shown, 11);
  EXPECT_FALSE(title->alerts.is_blocking());
  for (int c = 2; c <= 7; ++c) EXPECT_FALSE(title->char_lock_status.at(c)) << c;
  EXPECT_TRUE(title->char_lock_status.at(8)) << "only characters 2 to 7";
  for (int d = 1; d <= 5; ++d)
    EXPECT_FALSE(SaveNum::instance().all_difficulties.at(std::to_string(d)).lock_status) << d;
  // The difficulty just past the announced five stays locked.
  EXPECT_TRUE(SaveNum::instance().all_difficulties.at("6").lock_status);
}

// First the mapping alone, then one entry taken through the title. Entries 1001, 1006 and 1010
// give the number less 1000, 999 gives -1, and 1000 and 5 name no difficulty.
TEST_F(UnlockAlertsTest, EachDifficultyEntryOpensItsDifficulty) {
  struct Case {
    int entry;
    std::optional<int> difficulty;
  };
  for (const Case& c : {Case{999, -1}, Case{1001, 1}, Case{1006, 6}, Case{1010, 10},
                        Case{1000, std::nullopt}, Case{5, std::nullopt}})
    EXPECT_EQ(UnlockAlerts::difficulty_of(c.entry), c.difficulty) << c.entry;

  queue("1006", 1);
  start_screen* title = open();
  advance(0.6);
  title->alerts.confirm_button->pressed.emit();
  EXPECT_FALSE(SaveNum::instance().all_difficulties.at("6").lock_status);
  EXPECT_EQ(meta()["difficulty_status"]["6"]["lock_status"], false);
}

TEST_F(UnlockAlertsTest, TheDelayIsHalfARealSecondAtEveryGameSpeed) {
  // Written before open(), which reads the speed from it; the check on the tree's speed proves
  // that it arrived.
  ASSERT_TRUE(eng::write_atomic("settings_demo.save", R"({"game_speed": 8})"));
  queue("2", 1);
  start_screen* title = open();
  EXPECT_DOUBLE_EQ(tree_->get_game_speed(), 8.0);
  // At speed 8 these 0.45 s are 3.6 s of game time, so a delay counted in game time would already
  // have shown the panel.
  advance(0.45);
  EXPECT_FALSE(title->alerts.is_panel_shown());
  advance(0.1);
  EXPECT_TRUE(title->alerts.is_panel_shown());
}

TEST_F(UnlockAlertsTest, NothingQueuedShowsNothingAndFocusStaysOnTheMenu) {
  start_screen* title = open();
  EXPECT_TRUE(title->alerts.queued_alerts.empty());
  EXPECT_FALSE(title->alerts.is_blocking());
  advance(1.0);
  EXPECT_FALSE(title->alerts.is_panel_shown());
  // With no alert to take it, the focus is on the play button.
  EXPECT_EQ(focused(), title->play_button);
}

TEST_F(UnlockAlertsTest, AnUnlockEarnedInARunIsAnnouncedOnTheNextTitle) {
  MetaFile::startup();
  UnlockNotice notice;
  // Earned without a title on screen: the notice only puts the entry in the file's queue, and the
  // next title finds it there.
  ASSERT_TRUE(notice.ach_unlocked(2, 1));
  start_screen* title = open();
  EXPECT_EQ(title->alerts.queued_alerts, (Strings{"2"}));
  advance(0.6);
  title->alerts.confirm_button->pressed.emit();
  EXPECT_FALSE(title->char_lock_status.at(2));
  EXPECT_EQ(meta()["char2_locked"], false);
  // The second title must read the file afresh, so the first one is dropped with everything it
  // held.
  tree_.reset();
  // Shown once: the next title has nothing to announce.
  EXPECT_TRUE(open()->alerts.queued_alerts.empty());
}

TEST_F(UnlockAlertsTest, AnUnconfirmedAlertStaysQueuedForTheNextStart) {
  queue("3", 1);
  open();
  advance(0.6);
  // The title goes while its alert is on show. Only a confirm writes, so the entry keeps state 1
  // and is announced again.
  tree_.reset();
  EXPECT_EQ(meta()["ach_queue_dic"]["3"]["is_queued"], 1);
  EXPECT_EQ(open()->alerts.queued_alerts, (Strings{"3"}));
}

TEST_F(UnlockAlertsTest, AFileDamagedMeanwhileIsNotWrittenOver) {
  queue("4", 1);
  start_screen* title = open();
  advance(0.6);
  // Cut off in the middle of a value, so it cannot be parsed as JSON.
  const std::string damaged = "{\"char4_locked\": tru";
  // Damaged after the title has read its queue, so the trouble is met only when the confirm tries
  // to record.
  ASSERT_TRUE(eng::write_atomic(MetaFile::META_FILE, damaged));
  eng::LogCapture log;
  title->alerts.confirm_button->pressed.emit();
  // The text must be the same to the last character: an unreadable file is left as it is and not
  // replaced with fresh data.
  EXPECT_EQ(eng::read_text(MetaFile::META_FILE).text, damaged);
  EXPECT_TRUE(title->alerts.queued_alerts.empty()) << "no alert comes back in this title's life";
  EXPECT_FALSE(title->alerts.is_blocking());
  EXPECT_TRUE(title->char_lock_status.at(4)) << "nothing recorded, nothing opened";
  EXPECT_TRUE(log.contains("could not be recorded"));
}

}  // namespace
}  // namespace qm
