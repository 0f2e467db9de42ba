// The title screen's history window and its rows: which archive folders become rows and
// in what order, what a row shows, opening a run for viewing, and the two resets.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/io/files.h"
#include "engine/io/log_capture.h"
#include "engine/ui/label.h"
#include "engine/ui/rich_text_label.h"
#include "game/core/events.h"
#include "game/core/scene_library.h"
#include "game/save/run_archive.h"
#include "game/support/title_fixture.h"

namespace qm {
namespace {

class HistoryWindowTest : public testing::TitleFixture {
 protected:
  static void archive(const std::string& id, const std::string& text) {
    ASSERT_TRUE(eng::make_dir(std::string(RunArchive::FOLDER) + "/" + id));
    if (text.empty()) return;
    ASSERT_TRUE(
        eng::write_atomic(std::string(RunArchive::FOLDER) + "/" + id + "/archive.save", text));
  }
  static std::vector<std::string> ids(const HistoryWindow& w) {
    std::vector<std::string> out;
    for (history_box* row : w.rows()) out.push_back(row->id);
    return out;
  }
};

constexpr const char* WON =
    R"({"portrait_id":2,"has_won":true,"today_rework_day":31,"difficulty":2,"cur_version":"1.1"})";
constexpr const char* FIRED = R"({"portrait_id":0,"has_won":false,"today_rework_day":7,"difficulty":6})";

TEST_F(HistoryWindowTest, RowsComeFromTheRunFoldersNewestFirst) {
  start_screen* screen = open();
  archive("20251231235959", WON);    // the last day of a year
  archive("20260101000001", FIRED);  // the first day of the next
  archive("notes", WON);             // not a run id: never read as archive 0
  archive("2026010100000", WON);     // 13 digits
  archive("20260102000000", "{not json");
  archive("20260103000000", "");  // no archive.save
  eng::LogCapture log;
  screen->history_button->pressed.emit();
  HistoryWindow& w = screen->history;
  EXPECT_TRUE(w.panel->is_visible());
  EXPECT_EQ(ids(w), (std::vector<std::string>{"20260103000000", "20260102000000",
                                              "20260101000001", "20251231235959"}));
  const std::vector<history_box*> rows = w.rows();
  EXPECT_TRUE(rows[0]->is_disabled());
  EXPECT_TRUE(rows[1]->is_disabled()) << "a damaged archive gives a disabled row";
  EXPECT_FALSE(rows[2]->is_disabled());
  EXPECT_EQ(rows[2]->status_line->get_text(), "[right][color=red]FIRED");
  EXPECT_EQ(rows[2]->day_line->get_text(), "[right][color=red]DAY 7");
  EXPECT_EQ(rows[2]->version_line->get_text(), "[right][color=red]OVERFLOW");
  EXPECT_EQ(rows[2]->date_line->get_text(), "[center][color=red]2026 / 01 / 01");
  EXPECT_EQ(rows[3]->status_line->get_text(), "[right][color=green]PROMOTED");
  EXPECT_EQ(rows[3]->version_line->get_text(), "[right][color=green]1.1");
  EXPECT_EQ(rows[3]->difficulty_line->get_text(),
            "[right][color=green]" + history_box::difficulty_name(2));
  EXPECT_FALSE(history_box::difficulty_name(2).empty());
  EXPECT_TRUE(history_box::difficulty_name(42).empty());

  w._on_close_history_button_pressed();
  EXPECT_TRUE(w.rows().empty());
  EXPECT_TRUE(screen->main_menu->is_visible());
}

TEST_F(HistoryWindowTest, PressingARowOpensThatArchiveForViewing) {
  start_screen* screen = open();
  archive("20260101000001", FIRED);
  archive("20260102000000", "{not json");
  std::vector<std::string> scenes_asked;
  Events::get().change_scene.connect(root_,
                                     [&](const std::string& p) { scenes_asked.push_back(p); });
  screen->history_button->pressed.emit();
  std::vector<history_box*> rows = screen->history.rows();
  ASSERT_EQ(rows.size(), 2u);
  rows[0]->_pressed();
  EXPECT_TRUE(scenes_asked.empty()) << "a disabled row does nothing";
  rows[1]->_pressed();
  EXPECT_EQ(SaveNum::instance().archive_id, 20260101000001LL);
  EXPECT_EQ(scenes_asked, std::vector<std::string>{std::string(scenes::MAIN)});
}

TEST_F(HistoryWindowTest, TheSummaryAndAnEmptyArchive) {
  struct Case {
    double wins, losses;
    const char* text;
  };
  for (const Case& c : {Case{0, 0, "[right]0 WINS 0 LOSSES (WIN RATE: 0%)"},
                        Case{2, 1, "[right]2 WINS 1 LOSSES (WIN RATE: 66.7%)"},
                        Case{1, 2, "[right]1 WINS 2 LOSSES (WIN RATE: 33.3%)"},
                        Case{1, 7, "[right]1 WINS 7 LOSSES (WIN RATE: 12.5%)"},
                        Case{3, 0, "[right]3 WINS 0 LOSSES (WIN RATE: 100%)"}})
    EXPECT_EQ(HistoryWindow::summary_text(c.wins, c.losses), c.text);

  start_screen* screen = open();
  ASSERT_FALSE(eng::exists(RunArchive::FOLDER));
  screen->history_button->pressed.emit();
  EXPECT_TRUE(eng::is_dir(RunArchive::FOLDER));
  EXPECT_TRUE(screen->history.empty_notice->is_visible());
  EXPECT_EQ(focused(), screen->history.delete_history_button);
}

TEST_F(HistoryWindowTest, DeletingAndResettingAskFirst) {
  start_screen* screen = open();
  archive("20260101000001", FIRED);
  ASSERT_TRUE(MetaFile::edit([](Json& m) {
    m["win_count"] = 3;
    m["lose_count"] = 2;
  }));
  HistoryWindow& w = screen->history;
  screen->history_button->pressed.emit();
  w.delete_history_button->pressed.emit();
  EXPECT_FALSE(w.panel->is_visible());
  w.no_button->pressed.emit();
  EXPECT_TRUE(eng::exists(RunArchive::run_file(20260101000001LL))) << "cancelling keeps it";
  EXPECT_TRUE(screen->main_menu->is_visible());

  screen->history_button->pressed.emit();
  w.reset_winrate_button->pressed.emit();
  w.yes_button->pressed.emit();
  EXPECT_EQ(meta().at("win_count"), 0);
  EXPECT_EQ(meta().at("lose_count"), 0);
  EXPECT_TRUE(eng::exists(RunArchive::run_file(20260101000001LL)));

  screen->history_button->pressed.emit();
  EXPECT_EQ(w.summary->get_text(), "[right]0 WINS 0 LOSSES (WIN RATE: 0%)");
  w.delete_history_button->pressed.emit();
  w.yes_button->pressed.emit();
  EXPECT_TRUE(eng::is_dir(RunArchive::FOLDER));
  EXPECT_FALSE(eng::exists(RunArchive::folder(20260101000001LL)));
  screen->history_button->pressed.emit();
  EXPECT_TRUE(w.empty_notice->is_visible());
}

}  // namespace
}  // namespace qm
