// The title screen's history window and its rows: which archive folders become rows and
// in what order, what a row shows, opening a run for viewing, and the two resets.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

#include "engine/io/files.h"
#include "engine/ui/color_rect.h"
#include "engine/ui/grid_container.h"
#include "engine/ui/panel.h"
#include "engine/ui/scroll_container.h"
#include "engine/ui/texture_rect.h"
#include "game/catalogue/item_dic.h"
#include "engine/io/log_capture.h"
#include "engine/ui/label.h"
#include "engine/ui/rich_text_label.h"
#include "game/core/events.h"
#include "game/core/scene_library.h"
#include "game/passives/passive_dic.h"
#include "game/save/run_archive.h"
#include "game/title/save_preview.h"
#include "game/support/title_fixture.h"
#include "game/title/slot_screens.h"

namespace qm {
namespace {

// Archives are written straight to the test's data folder, so a test can make damaged, misnamed or
// missing records as easily as good ones, and then open the window over them.
class HistoryWindowTest : public testing::TitleFixture {
 protected:
  static void archive(const std::string& id, const std::string& text) {
    ASSERT_TRUE(eng::make_dir(std::string(RunArchive::FOLDER) + "/" + id));
    // An empty text leaves the run's folder without a record file, which is a case of its own and
    // not the same as a file that cannot be parsed.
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
// This record has no cur_version on purpose: its row has to show OVERFLOW in place of a version.
constexpr const char* FIRED = R"({"portrait_id":0,"has_won":false,"today_rework_day":7,"difficulty":6})";

TEST_F(HistoryWindowTest, RowsComeFromTheRunFoldersNewestFirst) {
  start_screen* screen = open();
  archive("20251231235959", WON);    // the last day of a year
  archive("20260101000001", FIRED);  // the first day of the next
  archive("notes", WON);             // not a run id: never read as archive 0
  archive("2026010100000", WON);     // 13 digits
  archive("20260102000000", "{not json");
  archive("20260103000000", "");  // no archive.save
  // Captures what is logged while the damaged archives are read. It stays in scope for the rest of
  // the test.
  eng::LogCapture log;
  screen->history_button->pressed.emit();
  HistoryWindow& w = screen->history;
  EXPECT_TRUE(w.panel->is_visible());
  // Ids are 14 digits, the date and then the time, so a larger number is a newer run, also across
  // the turn of the year. The two folders whose names do not fit are left out, while a run without
  // a usable record keeps its place.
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
  EXPECT_TRUE(rows[3]->promoted());
  EXPECT_FALSE(rows[2]->promoted()) << "a fired run keeps the plain frame";
  // The row's own modulate stays white, since it would multiply into the text colours as well. The
  // green of a won run is applied to the frame through frame_tint().
  EXPECT_EQ(rows[3]->get_modulate(), (eng::Color{1, 1, 1, 1})) << "its lines keep their colours";
  EXPECT_EQ(history_box::frame_tint(eng::BaseButton::DRAW_NORMAL), eng::Color::rgb8(0x5b, 0xff, 0xa0));
  EXPECT_EQ(history_box::frame_tint(eng::BaseButton::DRAW_HOVER), eng::Color::rgb8(0x5b, 0xff, 0xa0));
  EXPECT_EQ(history_box::frame_tint(eng::BaseButton::DRAW_PRESSED), eng::Color::rgb8(0x00, 0xa1, 0x59));
  EXPECT_EQ(rows[3]->version_line->get_text(), "[right][color=green]1.1");
  EXPECT_EQ(rows[3]->difficulty_line->get_text(),
            "[right][color=green]" + history_box::difficulty_name(2));
  // Guards the comparison above, which would also hold if the name were empty on both sides. A
  // number outside the known difficulties, such as 42, gives an empty name.
  EXPECT_FALSE(history_box::difficulty_name(2).empty());
  EXPECT_TRUE(history_box::difficulty_name(42).empty());

  w._on_close_history_button_pressed();
  EXPECT_TRUE(w.rows().empty());
  EXPECT_TRUE(screen->main_menu->is_visible());
}

// A row builds only the keys it and its preview show; what it holds of them, with their
// number kinds, and whether it is readable, must be what the whole record's read gives.
TEST_F(HistoryWindowTest, ARowHoldsTheShownKeysAsTheWholeReadGivesThem) {
  // These are the keys a row may keep. The expected content is worked out in the loop by reading
  // the whole record and dropping the other keys.
  const std::vector<std::string> shown = {"portrait_id", "has_won",   "today_rework_day",
                                          "difficulty",  "cur_version", "full_deck",
                                          "all_passive_indexes"};
  struct Case {
    const char* text;
    bool readable;
  };
  // Readable means a dictionary with at least one key. A record holding only other keys therefore
  // counts, although the row keeps nothing of it, while an empty dictionary, a list, a bare string
  // and a record cut short do not.
  const Case cases[] = {
      // Shown keys among others of every kind, nested lists and dictionaries included.
      {R"({"stock_data":{"1":{"Close":[1.5,2,{"x":[3]}]}},"portrait_id":3,"has_won":false,)"
       R"("full_deck":{"0":{"index":1001,"tags":[1,2]},"1":{"index":1002}},"char2.0_locked":true,)"
       R"("today_rework_day":12.0,"difficulty":-1,"cur_version":"1.1","type_pool":[[0],[1,2]],)"
       R"("all_passive_indexes":[2058,10001],"money":-3.25e2})",
       true},
      // A shown key's name deeper down is not the record's.
      {R"({"passive_data":{"portrait_id":9,"full_deck":[1]},"seperator_days":[]})", true},
      // A later value of a key replaces the first.
      {R"({"portrait_id":1,"x":[{"a":[1]}],"portrait_id":4})", true},
      {R"({"only_other":{}})", true},
      {R"({})", false},
      {R"([{"portrait_id":2}])", false},
      {R"("portrait_id")", false},
      {R"({"portrait_id":2,"x":[1,)", false},
  };
  start_screen* screen = open();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    // The same id is used each time, so the file is overwritten and the window lists exactly one
    // row.
    archive("20260101000001", c.text);
    eng::LogCapture log;
    screen->history_button->pressed.emit();
    ASSERT_EQ(screen->history.rows().size(), 1u);
    const history_box& row = *screen->history.rows().front();
    EXPECT_EQ(row.readable(), c.readable);
    EXPECT_EQ(row.is_disabled(), !c.readable);
    const SaveJson::Json whole =
        SaveJson::read_dictionary(RunArchive::run_file(20260101000001LL));
    EXPECT_EQ(row.readable(), !whole.empty());
    // Made an object from the start: a default JSON value would dump as null and not as {} when no
    // shown key is present.
    SaveJson::Json expected = SaveJson::Json::object();
    for (auto it = whole.begin(); it != whole.end(); ++it)
      if (std::find(shown.begin(), shown.end(), it.key()) != shown.end())
        expected[it.key()] = it.value();
    // As text, so 4 and 4.0 differ.
    EXPECT_EQ(row.parsed_save.dump(), expected.dump());
    // Closing drops the rows, so the next opening reads the file written by the next case.
    screen->history._on_close_history_button_pressed();
  }
}

// A long archive: 45 runs over two months, won and fired, with and without a version,
// of every difficulty, the newest first; a damaged one now and then and a stretch of
// twelve in a row, longer than a page and its margin.
class LongHistoryTest : public HistoryWindowTest {
 protected:
  // What was archived for a run, kept next to it as the expected content of its row.
  struct Run {
    std::string id;
    bool readable = true;
    bool won = false;
    int day = 0;
    int difficulty = 0;
    std::string version;  // none: OVERFLOW
    std::string date;     // "YYYY / MM / DD"
  };
  static constexpr int RUNS = 45;

  // The runs newest first, as the window lists them, each archived.
  std::vector<Run> archive_runs() {
    std::vector<Run> runs;
    for (int i = 0; i < RUNS; ++i) {
      // For i = 0, n is 44: month 1 + 44 / 28 = 2, day 1 + 44 % 28 = 17, second 44, so the id is
      // 20260217120044. Months of 28 days keep each date valid.
      const int n = RUNS - 1 - i;  // the newest run has the highest id
      // Fourteen digits and the closing zero byte.
      char id[15];
      std::snprintf(id, sizeof id, "2026%02d%02d1200%02d", 1 + n / 28, 1 + n % 28, n % 60);
      Run r;
      r.id = id;
      r.date = r.id.substr(0, 4) + " / " + r.id.substr(4, 2) + " / " + r.id.substr(6, 2);
      // Unreadable are the stretch 20 to 31 and the runs 3, 10, 17 and 38; 24 and 31 fit both
      // rules. That makes 16 of 45 and leaves 29 readable.
      r.readable = !((i >= 20 && i < 32) || i % 7 == 3);
      r.won = i % 3 == 0;
      r.day = 1 + i * 2;
      r.difficulty = i % 7;
      // Even runs carry a version, 1.0 or 1.2, and odd ones have none.
      if (i % 2 == 0) r.version = "1." + std::to_string(i % 4);
      SaveJson::Json record = {{"portrait_id", 1 + i % 11},
                               {"has_won", r.won},
                               {"today_rework_day", r.day},
                               {"difficulty", r.difficulty}};
      if (!r.version.empty()) record["cur_version"] = r.version;
      // The text breaks off in the middle of the word true, so it starts like a record but cannot
      // be parsed.
      archive(r.id, r.readable ? record.dump() : std::string("{\"has_won\":tru"));
      runs.push_back(r);
    }
    return runs;
  }

  // What the row of `r` shows, line by line.
  static void expect_row(const history_box& row, const Run& r) {
    SCOPED_TRACE(r.id);
    // An unfilled row has blank lines, so comparing further would only repeat the one failure. The
    // assertion leaves this helper; the calling test goes on.
    ASSERT_TRUE(row.filled());
    EXPECT_EQ(row.id, r.id);
    EXPECT_EQ(row.readable(), r.readable);
    EXPECT_EQ(row.is_disabled(), !r.readable);
    if (!r.readable) {
      // The date comes from the folder's name and is shown even when the record is lost. It has no
      // colour tag, because whether the run was won is not known.
      EXPECT_EQ(row.date_line->get_text(), "[center]" + r.date);
      EXPECT_EQ(row.status_line->get_text(), "");
      return;
    }
    const std::string color = r.won ? "[color=green]" : "[color=red]";
    EXPECT_EQ(row.day_line->get_text(), "[right]" + color + "DAY " + std::to_string(r.day));
    EXPECT_EQ(row.difficulty_line->get_text(),
              "[right]" + color + history_box::difficulty_name(r.difficulty));
    EXPECT_EQ(row.version_line->get_text(),
              "[right]" + color + (r.version.empty() ? "OVERFLOW" : r.version));
    EXPECT_EQ(row.status_line->get_text(),
              "[right]" + color + (r.won ? "PROMOTED" : "FIRED"));
    EXPECT_EQ(row.date_line->get_text(), "[center]" + color + r.date);
    EXPECT_EQ(row.promoted(), r.won);
  }

  // The rows whose rectangle meets the list's view, laid out as the frame drew them.
  std::vector<std::size_t> rows_in_view(const HistoryWindow& w) {
    const eng::Rect2 view = w.scroll->get_global_rect();
    std::vector<std::size_t> out;
    const std::vector<history_box*> rows = w.rows();
    for (std::size_t i = 0; i < rows.size(); ++i) {
      const eng::Rect2 r = rows[i]->get_global_rect();
      // Strict comparisons: a row that merely touches the edge of the view has nothing to show
      // there and is not counted.
      if (r.bottom() > view.top() && r.top() < view.bottom()) out.push_back(i);
    }
    return out;
  }

  void frame() { tree_->advance(1.0 / 60.0); }

  void wheel(const HistoryWindow& w, float delta) {
    // The pointer is moved over the list first, so that the wheel event reaches it. A negative
    // delta scrolls down, a positive one up, and the frame afterwards lets newly reached rows
    // fill.
    mouse_motion(w.scroll->get_global_rect().position + eng::Vec2{400, 300}, {});
    eng::InputEvent e;
    e.kind = eng::InputEvent::Kind::MouseWheel;
    e.delta = {0, delta};
    send(e);
    frame();
  }
};

// Scrolling down the whole list with the wheel and back up: every row that comes into
// view shows its own run's lines, in the archive's order, and each run is met.
TEST_F(LongHistoryTest, EveryRunShowsItsLinesOnceScrolledIntoView) {
  start_screen* screen = open();
  const std::vector<Run> runs = archive_runs();
  eng::LogCapture log;
  screen->history_button->pressed.emit();
  HistoryWindow& w = screen->history;
  frame();
  const std::vector<history_box*> rows = w.rows();
  ASSERT_EQ(rows.size(), runs.size());
  for (std::size_t i = 0; i < runs.size(); ++i) EXPECT_EQ(rows[i]->id, runs[i].id);
  std::vector<bool> seen(runs.size(), false);
  // Checks the rows in view at this moment and marks them as met. An empty view is reported as
  // well, since the loop over it would otherwise pass without looking at anything.
  const auto look = [&] {
    const std::vector<std::size_t> shown = rows_in_view(w);
    EXPECT_FALSE(shown.empty());
    for (std::size_t i : shown) {
      expect_row(*rows[i], runs[i]);
      seen[i] = true;
    }
  };
  look();
  float last = -1;
  // Ends once a wheel step no longer moves the list; 400 is just a cap against endless scrolling.
  // Starting last at -1, which is no scroll position, gets the first step done.
  for (int step = 0; step < 400 && w.scroll->get_scroll_vertical() != last; ++step) {
    last = w.scroll->get_scroll_vertical();
    wheel(w, -1);
    look();
  }
  // Standing still could also mean being stuck halfway, so the position is compared with the
  // largest one possible.
  EXPECT_EQ(w.scroll->get_scroll_vertical(), w.scroll->get_max_scroll()) << "reached the end";
  EXPECT_EQ(std::count(seen.begin(), seen.end(), false), 0) << "every run came into view";
  for (int step = 0; step < 400 && w.scroll->get_scroll_vertical() > 0; ++step) {
    wheel(w, 1);
    look();
  }
  EXPECT_EQ(w.scroll->get_scroll_vertical(), 0.0f);
}

// Opening reads the archives near the view only; a row far down stays blank and disabled
// until the list is scrolled to it, and a row once read is not read again.
TEST_F(LongHistoryTest, OpeningReadsOnlyTheRowsNearTheViewAndEachArchiveOnce) {
  start_screen* screen = open();
  const std::vector<Run> runs = archive_runs();
  eng::LogCapture log;
  screen->history_button->pressed.emit();
  HistoryWindow& w = screen->history;
  // Opening makes a row for each run at once, with its id. What waits for the view is the reading
  // of the archive, as filled() tells.
  const std::vector<history_box*> rows = w.rows();
  ASSERT_EQ(rows.size(), runs.size());
  EXPECT_TRUE(rows[0]->filled()) << "the first page is filled before the first picture";
  expect_row(*rows[0], runs[0]);
  // Run 16 is readable, as 16 % 7 is 2 and it lies before the damaged stretch. Being disabled can
  // therefore mean only that it has not been read yet.
  history_box& far = *rows[16];
  EXPECT_FALSE(far.filled());
  EXPECT_TRUE(far.is_disabled());
  EXPECT_EQ(far.status_line->get_text(), "");
  EXPECT_EQ(far.day_line->get_text(), "");
  frame();
  EXPECT_FALSE(far.filled()) << "a frame at rest reads nothing more";

  // Damaged after it was read: the first row keeps what it read.
  ASSERT_TRUE(eng::write_atomic(RunArchive::run_file(std::stoll(runs[0].id)), "{broken"));
  // Scrolling alone is not checked: the frame that follows is what fills the rows now near the
  // view.
  w.scroll->ensure_control_visible(far);
  frame();
  expect_row(far, runs[16]);
  w.scroll->set_scroll_vertical(w.scroll->get_max_scroll());
  frame();
  expect_row(*rows.back(), runs.back());
  w.scroll->set_scroll_vertical(0);
  frame();
  // The file on disk is broken by now, so showing the old lines proves that scrolling back did not
  // read it a second time.
  expect_row(*rows[0], runs[0]);

  // Opened again, the window reads the archive as it is now, from the top.
  w._on_close_history_button_pressed();
  screen->history_button->pressed.emit();
  frame();
  EXPECT_EQ(w.scroll->get_scroll_vertical(), 0.0f);
  // The rows are fetched again here, because the pointers collected earlier belong to the window's
  // first opening.
  ASSERT_EQ(w.rows().size(), runs.size());
  EXPECT_FALSE(w.rows()[0]->readable()) << "the damaged archive is read anew";
  EXPECT_TRUE(w.rows()[0]->is_disabled());
}

// With a pad the focus walks down every readable row in order, passing over the damaged
// ones (the twelve in a row among them), each row scrolled into view and filled when
// focused, then on to the window's buttons; and back up the same way.
TEST_F(LongHistoryTest, ThePadWalksEveryReadableRowDownAndUp) {
  start_screen* screen = open();
  const std::vector<Run> runs = archive_runs();
  eng::LogCapture log;
  // Pad mode has to be on before the window opens, as the opening then puts the focus on the first
  // readable row.
  pad_button();
  ASSERT_TRUE(screen->is_controller());
  screen->history_button->pressed.emit();
  HistoryWindow& w = screen->history;
  frame();
  const std::vector<history_box*> rows = w.rows();
  std::vector<std::size_t> readable;
  for (std::size_t i = 0; i < runs.size(); ++i)
    if (runs[i].readable) readable.push_back(i);
  ASSERT_EQ(focused(), rows[readable.front()]);

  // Gives -1 when the focus is on something other than a row, or on nothing, which is how walk()
  // notices that it has left the list.
  const auto index_of = [&](const eng::Control* c) -> std::ptrdiff_t {
    const auto it = std::find(rows.begin(), rows.end(), c);
    return it == rows.end() ? -1 : it - rows.begin();
  };
  // Follows the focus in one direction and returns the rows met. It stops when the focus leaves
  // the rows or stays where it was; the bound of RUNS + 2 ends it if the focus ever went round in
  // circles.
  const auto walk = [&](const char* direction) {
    std::vector<std::size_t> met;
    for (int step = 0; step < RUNS + 2; ++step) {
      const std::ptrdiff_t at = index_of(focused());
      if (at < 0) break;
      met.push_back(static_cast<std::size_t>(at));
      const std::vector<std::size_t> shown = rows_in_view(w);
      EXPECT_NE(std::find(shown.begin(), shown.end(), static_cast<std::size_t>(at)), shown.end())
          << "row " << at << " is in view when focused";
      // The focused row must already be filled, even if it was far outside the view one step
      // earlier.
      expect_row(*rows[static_cast<std::size_t>(at)], runs[static_cast<std::size_t>(at)]);
      EXPECT_TRUE(w.preview.is_shown()) << "row " << at;
      action(direction);
      frame();
      if (index_of(focused()) == at) break;  // the end of the list that way
    }
    return met;
  };
  // The list has 29 entries here. Among them 19 is followed directly by 32, so one press has to
  // carry the focus over the twelve damaged rows.
  EXPECT_EQ(walk("ui_down"), readable);
  EXPECT_TRUE(focused() == w.delete_history_button || focused() == w.reset_winrate_button ||
              focused() == w.close_history_button)
      << "past the last row, on to the buttons below";

  // The walk down ended on a button, so the focus is put back on the last readable row before
  // going up.
  rows[readable.back()]->grab_focus();
  frame();
  std::vector<std::size_t> up(readable.rbegin(), readable.rend());
  EXPECT_EQ(walk("ui_up"), up);

  // The keyboard's focus cycle goes from the first button back to the last readable row.
  w.delete_history_button->grab_focus();
  action("ui_focus_prev");
  frame();
  EXPECT_EQ(focused(), rows[readable.back()]);
  expect_row(*rows[readable.back()], runs[readable.back()]);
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
  // The damaged run has the newer id and is therefore the first row. The method is called
  // directly, past the button's disabled state, so it has to do the refusing itself.
  rows[0]->_pressed();
  EXPECT_TRUE(scenes_asked.empty()) << "a disabled row does nothing";
  rows[1]->_pressed();
  // The folder's name becomes the archive id as a number. Fourteen digits do not fit into 32 bits,
  // hence the long long literal.
  EXPECT_EQ(SaveNum::instance().archive_id, 20260101000001LL);
  EXPECT_EQ(scenes_asked, std::vector<std::string>{std::string(scenes::MAIN)});
}

TEST_F(HistoryWindowTest, TheSummaryAndAnEmptyArchive) {
  struct Case {
    double wins, losses;
    const char* text;
  };
  // The rate is wins out of both counts, rounded to one decimal: 2 of 3 is 66.67 and reads 66.7.
  // Whole numbers drop the decimal, as in 100%. With no runs it is 0%, so the division by zero has
  // to be avoided.
  for (const Case& c : {Case{0, 0, "[right]0 WINS 0 LOSSES (WIN RATE: 0%)"},
                        Case{2, 1, "[right]2 WINS 1 LOSSES (WIN RATE: 66.7%)"},
                        Case{1, 2, "[right]1 WINS 2 LOSSES (WIN RATE: 33.3%)"},
                        Case{1, 7, "[right]1 WINS 7 LOSSES (WIN RATE: 12.5%)"},
                        Case{3, 0, "[right]3 WINS 0 LOSSES (WIN RATE: 100%)"}})
    EXPECT_EQ(HistoryWindow::summary_text(c.wins, c.losses), c.text);

  start_screen* screen = open();
  // Makes sure the folder is not there beforehand, so the check after opening shows that the
  // window created it.
  ASSERT_FALSE(eng::exists(RunArchive::FOLDER));
  screen->history_button->pressed.emit();
  EXPECT_TRUE(eng::is_dir(RunArchive::FOLDER));
  EXPECT_TRUE(screen->history.empty_notice->is_visible());
  // With no row to take it, the focus goes to the delete button, although no pad has been used in
  // this test.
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
  SlotScreens& slots = screen->slots;
  screen->history_button->pressed.emit();
  w.delete_history_button->pressed.emit();
  // The window gives way to the question, and either answer leads to the main menu. That is why
  // the history button is pressed anew before each step below.
  EXPECT_FALSE(w.panel->is_visible());
  slots.pop_up_cancel->pressed.emit();
  EXPECT_TRUE(eng::exists(RunArchive::run_file(20260101000001LL))) << "cancelling keeps it";
  EXPECT_TRUE(screen->main_menu->is_visible());

  screen->history_button->pressed.emit();
  w.reset_winrate_button->pressed.emit();
  // The same confirm button serves both questions, so what it does depends on which one was asked
  // last.
  slots.pop_up_clear->pressed.emit();
  EXPECT_EQ(meta().at("win_count"), 0);
  EXPECT_EQ(meta().at("lose_count"), 0);
  EXPECT_TRUE(eng::exists(RunArchive::run_file(20260101000001LL)));

  screen->history_button->pressed.emit();
  // The summary is built from the stored counts on opening, so it shows the reset without a new
  // title screen.
  EXPECT_EQ(w.summary->get_text(), "[right]0 WINS 0 LOSSES (WIN RATE: 0%)");
  w.delete_history_button->pressed.emit();
  slots.pop_up_clear->pressed.emit();
  // The archive folder is there after deleting, but the run's own folder inside it is gone.
  EXPECT_TRUE(eng::is_dir(RunArchive::FOLDER));
  EXPECT_FALSE(eng::exists(RunArchive::folder(20260101000001LL)));
  screen->history_button->pressed.emit();
  EXPECT_TRUE(w.empty_notice->is_visible());
}

// Each question of the window is the title's one pop-up: the pad's cancel and the
// pointer's cancel both leave everything as it was, the confirm does the one thing asked.
TEST_F(HistoryWindowTest, EachQuestionIsThePopUpAndThePadsCancelAnswersIt) {
  enum Answer { PAD_CANCEL, MOUSE_CANCEL, CONFIRM };
  for (bool reset : {false, true}) {
    for (Answer answer : {PAD_CANCEL, MOUSE_CANCEL, CONFIRM}) {
      SCOPED_TRACE(std::string(reset ? "reset win rate" : "delete history") + ", answer " +
                   std::to_string(answer));
      // A data folder for this round alone, so that counts cleared or archives deleted in one
      // round do not decide the next.
      eng::TempDataDir dir;
      start_screen* screen = open();
      archive("20260101000001", FIRED);
      ASSERT_TRUE(MetaFile::edit([](Json& m) {
        m["win_count"] = 3;
        m["lose_count"] = 2;
      }));
      pad_button();
      HistoryWindow& w = screen->history;
      SlotScreens& slots = screen->slots;
      press(*screen->history_button);
      press(reset ? *w.reset_winrate_button : *w.delete_history_button);
      ASSERT_TRUE(slots.popup_shown());
      EXPECT_EQ(slots.popup_mode, reset ? SlotScreens::PopupMode::RESET_WIN_RATE
                                        : SlotScreens::PopupMode::DELETE_HISTORY);
      // The pop-up takes the focus to its confirm button, so a pad can answer without moving
      // first.
      EXPECT_EQ(focused(), slots.pop_up_clear);
      if (answer == PAD_CANCEL)
        action("ControllerCancel");
      else if (answer == MOUSE_CANCEL)
        slots.pop_up_cancel->pressed.emit();
      else
        slots.pop_up_clear->pressed.emit();
      tree_->advance(0.02);
      EXPECT_FALSE(slots.popup_shown());
      EXPECT_FALSE(w.is_open());
      EXPECT_TRUE(screen->main_menu->is_visible());
      const bool done = answer == CONFIRM;
      // Reads as (reset && done) ? 0 : 3. The counts change in one of the six rounds, the
      // confirmed reset.
      EXPECT_EQ(meta().at("win_count"), reset && done ? 0 : 3);
      EXPECT_EQ(meta().at("lose_count"), reset && done ? 0 : 2);
      // The archive is gone only after a confirmed delete; a reset or a cancelled question leaves
      // it.
      EXPECT_EQ(eng::exists(RunArchive::folder(20260101000001LL)), reset || !done);
      // The tree is taken down before the round's data folder goes out of scope, so the screen
      // does not outlive its files.
      tree_.reset();
    }
  }
}

// Cards of the catalogue by their type list: the first `count` whose list is `types`.
std::vector<int> cards_of_types(const std::vector<long long>& types, std::size_t count) {
  std::vector<int> out;
  const ItemDic& dic = ItemDic::instance();
  for (const auto& [key, row] : dic.norm_items_json().items()) {
    const CardRecord* record = dic.find_item(key);
    // The type list must match as a whole: a card with the types 0 and 1 is not found by {0}.
    // Fewer than count may come back, which is why callers check the size first.
    if (record && record->id == types && out.size() < count) out.push_back(record->card_id);
  }
  return out;
}

SaveJson::Json deck_of(const std::vector<int>& ids) {
  SaveJson::Json deck = SaveJson::Json::object();
  int n = 0;
  // Each entry gets its own key, k0, k1 and so on, so the same card given twice stays two entries.
  for (int id : ids) deck["k" + std::to_string(n++)] = {{"index", id}};
  return deck;
}

TEST(SavePreviewOrder, CardsByTypeListThenIdAndOnlyShopPerks) {
  const std::vector<int> zero = cards_of_types({0}, 2);
  const std::vector<int> one = cards_of_types({1}, 1);
  ASSERT_EQ(zero.size(), 2u);
  ASSERT_EQ(one.size(), 1u);
  // The two cards are sorted here and then handed over the other way round, so an order that
  // merely followed the input would fail.
  const int low = std::min(zero[0], zero[1]), high = std::max(zero[0], zero[1]);
  EXPECT_EQ(SavePreview::card_order(deck_of({one[0], high, low})),
            (std::vector<int>{low, high, one[0]}));
  EXPECT_EQ(SavePreview::card_order(deck_of({high, low, high})), (std::vector<int>{low, high, high}))
      << "copies of a card all show";
  SaveJson::Json damaged = deck_of({low});
  // An entry that is not a dictionary and an id outside the catalogue are skipped, without losing
  // the good card beside them. A deck that is a list instead of a dictionary gives nothing.
  damaged["bad"] = "not an entry";
  damaged["unknown"] = {{"index", 987654}};
  EXPECT_EQ(SavePreview::card_order(damaged), std::vector<int>{low});
  EXPECT_TRUE(SavePreview::card_order(SaveJson::Json::array()).empty());

  EXPECT_EQ(SavePreview::passive_order(SaveJson::Json::parse("[2058,10001,30000]")),
            std::vector<int>{2058});
  // The text entry is dropped and the rest comes out from the highest id to the lowest.
  EXPECT_EQ(SavePreview::passive_order(SaveJson::Json::parse("[3,2058,\"x\",1005]")),
            (std::vector<int>{2058, 1005, 3}));

  struct Side {
    float row_x, row_w, panel_x;
  };
  // The gap is 4 on either side: a row at 600 and 280 wide puts the panel at 600 + 280 + 4 = 884.
  // The last row ends at 1400, further right than the first one, and still has its panel on the
  // right, so the row's start decides the side.
  for (const Side& c : {Side{700, 280, 700 - SavePreview::WIDTH - 4}, Side{600, 280, 884},
                        Side{650, 280, 934}, Side{500, 900, 1404}})
    EXPECT_EQ(SavePreview::panel_x(c.row_x, c.row_w), c.panel_x) << c.row_x;
}

// A row's hover: the portrait uncovers at once, the preview only for a pointer that
// stays half a second, and leaving covers and empties it again.
TEST_F(HistoryWindowTest, RestingThePointerOnARowPreviewsItsDeckAndPerks) {
  const std::vector<int> zero = cards_of_types({0}, 2);
  ASSERT_EQ(zero.size(), 2u);
  SaveJson::Json record = SaveJson::Json::parse(WON);
  record["full_deck"] = deck_of(zero);
  // Of these three ids only 2058 is one the preview shows, hence the count of 1 below.
  record["all_passive_indexes"] = {2058, 10001, 30000};
  start_screen* screen = open();
  archive("20260101000001", record.dump());
  screen->history_button->pressed.emit();
  HistoryWindow& w = screen->history;
  history_box& row = *w.rows().front();
  EXPECT_EQ(focused(), nullptr) << "with the pointer, no row is previewed before it is hovered";
  EXPECT_EQ(row.portrait->get_texture_path(), history_box::portrait_of(2));
  // The ids 0 and 99 fall back to the portrait of character 1, so a record with an odd id still
  // has a picture.
  EXPECT_EQ(history_box::portrait_of(0), history_box::portrait_of(1));
  EXPECT_EQ(history_box::portrait_of(99), history_box::portrait_of(1));
  SavePreview& p = w.preview;

  row.mouse_entered.emit();
  // The times are chosen to catch a wait that is not restarted: 0.7 s after the first entry but
  // 0.3 s after the second, nothing may show. Another 0.3 s brings the second wait to 0.6 and past
  // the half second.
  advance(0.4);
  row.mouse_exited.emit();
  row.mouse_entered.emit();  // back within the half second: a new wait
  advance(0.3);
  EXPECT_FALSE(p.is_shown()) << "the first wait was given up";
  advance(0.3);
  ASSERT_TRUE(p.is_shown());
  EXPECT_EQ(p.shown_cards(), 2);
  EXPECT_EQ(p.shown_passives(), 1) << "events, characters and difficulties are not shown";
  EXPECT_FALSE(p.card_display_0->is_visible()) << "the template stays hidden";
  // Scaling a control does not change its layout size, so the frame's height is worked out from
  // the scaled cards plus the padding.
  EXPECT_EQ(p.cards_preview->get_size().y,
            p.cards_container->get_size().y * SavePreview::SCALE + SavePreview::PART_PAD);
  EXPECT_EQ(row.cover_box->get_size().y, 0.0f);
  EXPECT_FALSE(row.click_overlay->is_visible());
  const eng::Rect2 at = row.get_global_rect();
  EXPECT_EQ(p.save_preview->get_position().x, SavePreview::panel_x(at.position.x, at.size.x));

  row.mouse_exited.emit();
  EXPECT_FALSE(p.is_shown());
  EXPECT_EQ(p.shown_cards(), 0);
  EXPECT_TRUE(row.click_overlay->is_visible());
  // The preview goes at once, but the cover slides back over the portrait, so its full height is
  // checked a little later.
  advance(0.4);
  EXPECT_EQ(row.cover_box->get_size().y, history_box::COVERED_H);

  // A row whose archive cannot be read previews nothing.
  w._on_close_history_button_pressed();
  // This run is newer, so it becomes the front row on the next opening. The row used above belongs
  // to the closed window and is not touched again.
  archive("20260102000000", "{not json");
  screen->history_button->pressed.emit();
  w.rows().front()->mouse_entered.emit();
  advance(0.8);
  EXPECT_FALSE(p.is_shown());
}

TEST_F(HistoryWindowTest, WithAPadTheFocusPreviewsAtOnceAndScrollsTheListToTheRow) {
  start_screen* screen = open();
  SaveJson::Json record = SaveJson::Json::parse(FIRED);
  record["all_passive_indexes"] = {2058};
  // Thirteen digits and one from 0 to 7 make valid ids of 14, enough rows that the last one has to
  // be scrolled to.
  for (int i = 0; i < 8; ++i) archive("2026010100000" + std::to_string(i), record.dump());
  pad_button();
  ASSERT_TRUE(screen->is_controller());
  screen->history_button->pressed.emit();
  HistoryWindow& w = screen->history;
  const std::vector<history_box*> rows = w.rows();
  EXPECT_EQ(focused(), rows.front());
  EXPECT_TRUE(w.preview.is_shown()) << "no wait for the pad";
  EXPECT_EQ(w.preview.shown_passives(), 1);

  rows.front()->mouse_exited.emit();
  EXPECT_TRUE(w.preview.is_shown()) << "the pointer is left alone in pad mode";

  rows.back()->grab_focus();
  const eng::Rect2 view = w.scroll->get_global_rect();
  const eng::Rect2 last = rows.back()->get_global_rect();
  // Half a pixel is allowed at both edges for rounding in the scroll position.
  EXPECT_LE(last.bottom(), view.bottom() + 0.5f) << "scrolled into view";
  EXPECT_GE(last.top(), view.top() - 0.5f);
  EXPECT_TRUE(w.preview.is_shown());
  // The preview lines up with the row but is held above the bottom of the 1080 pixel high screen.
  // For a row at 800 and a preview 400 high, y would be 680.
  EXPECT_EQ(w.preview.save_preview->get_position().y,
            std::min(last.position.y, 1080.0f - w.preview.save_preview->get_size().y));

  eng::InputEvent wheel;
  wheel.kind = eng::InputEvent::Kind::MouseWheel;
  wheel.delta = {0, 1};
  // The event goes straight to the row's own signal, since the point is how the row answers the
  // wheel, whatever the pointer is over.
  rows.back()->gui_input.emit(wheel);
  EXPECT_FALSE(w.preview.is_shown()) << "a scroll hides it";

  w._on_close_history_button_pressed();
  EXPECT_FALSE(w.preview.is_shown());
}

}  // namespace
}  // namespace qm
