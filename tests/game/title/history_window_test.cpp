// The title screen's history window and its rows: which archive folders become rows and
// in what order, what a row shows, opening a run for viewing, and the two resets.
#include <gtest/gtest.h>

#include <algorithm>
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
  EXPECT_TRUE(rows[3]->promoted());
  EXPECT_FALSE(rows[2]->promoted()) << "a fired run keeps the plain frame";
  EXPECT_EQ(rows[3]->get_modulate(), (eng::Color{1, 1, 1, 1})) << "its lines keep their colours";
  EXPECT_EQ(history_box::frame_tint(eng::BaseButton::DRAW_NORMAL), eng::Color::rgb8(0x5b, 0xff, 0xa0));
  EXPECT_EQ(history_box::frame_tint(eng::BaseButton::DRAW_HOVER), eng::Color::rgb8(0x5b, 0xff, 0xa0));
  EXPECT_EQ(history_box::frame_tint(eng::BaseButton::DRAW_PRESSED), eng::Color::rgb8(0x00, 0xa1, 0x59));
  EXPECT_EQ(rows[3]->version_line->get_text(), "[right][color=green]1.1");
  EXPECT_EQ(rows[3]->difficulty_line->get_text(),
            "[right][color=green]" + history_box::difficulty_name(2));
  EXPECT_FALSE(history_box::difficulty_name(2).empty());
  EXPECT_TRUE(history_box::difficulty_name(42).empty());

  w._on_close_history_button_pressed();
  EXPECT_TRUE(w.rows().empty());
  EXPECT_TRUE(screen->main_menu->is_visible());
}

// A row builds only the keys it and its preview show; what it holds of them, with their
// number kinds, and whether it is readable, must be what the whole record's read gives.
TEST_F(HistoryWindowTest, ARowHoldsTheShownKeysAsTheWholeReadGivesThem) {
  const std::vector<std::string> shown = {"portrait_id", "has_won",   "today_rework_day",
                                          "difficulty",  "cur_version", "full_deck",
                                          "all_passive_indexes"};
  struct Case {
    const char* text;
    bool readable;
  };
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
    SaveJson::Json expected = SaveJson::Json::object();
    for (auto it = whole.begin(); it != whole.end(); ++it)
      if (std::find(shown.begin(), shown.end(), it.key()) != shown.end())
        expected[it.key()] = it.value();
    // As text, so 4 and 4.0 differ.
    EXPECT_EQ(row.parsed_save.dump(), expected.dump());
    screen->history._on_close_history_button_pressed();
  }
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
  SlotScreens& slots = screen->slots;
  screen->history_button->pressed.emit();
  w.delete_history_button->pressed.emit();
  EXPECT_FALSE(w.panel->is_visible());
  slots.pop_up_cancel->pressed.emit();
  EXPECT_TRUE(eng::exists(RunArchive::run_file(20260101000001LL))) << "cancelling keeps it";
  EXPECT_TRUE(screen->main_menu->is_visible());

  screen->history_button->pressed.emit();
  w.reset_winrate_button->pressed.emit();
  slots.pop_up_clear->pressed.emit();
  EXPECT_EQ(meta().at("win_count"), 0);
  EXPECT_EQ(meta().at("lose_count"), 0);
  EXPECT_TRUE(eng::exists(RunArchive::run_file(20260101000001LL)));

  screen->history_button->pressed.emit();
  EXPECT_EQ(w.summary->get_text(), "[right]0 WINS 0 LOSSES (WIN RATE: 0%)");
  w.delete_history_button->pressed.emit();
  slots.pop_up_clear->pressed.emit();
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
      EXPECT_EQ(meta().at("win_count"), reset && done ? 0 : 3);
      EXPECT_EQ(meta().at("lose_count"), reset && done ? 0 : 2);
      EXPECT_EQ(eng::exists(RunArchive::folder(20260101000001LL)), reset || !done);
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
    if (record && record->id == types && out.size() < count) out.push_back(record->card_id);
  }
  return out;
}

SaveJson::Json deck_of(const std::vector<int>& ids) {
  SaveJson::Json deck = SaveJson::Json::object();
  int n = 0;
  for (int id : ids) deck["k" + std::to_string(n++)] = {{"index", id}};
  return deck;
}

TEST(SavePreviewOrder, CardsByTypeListThenIdAndOnlyShopPerks) {
  const std::vector<int> zero = cards_of_types({0}, 2);
  const std::vector<int> one = cards_of_types({1}, 1);
  ASSERT_EQ(zero.size(), 2u);
  ASSERT_EQ(one.size(), 1u);
  const int low = std::min(zero[0], zero[1]), high = std::max(zero[0], zero[1]);
  EXPECT_EQ(SavePreview::card_order(deck_of({one[0], high, low})),
            (std::vector<int>{low, high, one[0]}));
  EXPECT_EQ(SavePreview::card_order(deck_of({high, low, high})), (std::vector<int>{low, high, high}))
      << "copies of a card all show";
  SaveJson::Json damaged = deck_of({low});
  damaged["bad"] = "not an entry";
  damaged["unknown"] = {{"index", 987654}};
  EXPECT_EQ(SavePreview::card_order(damaged), std::vector<int>{low});
  EXPECT_TRUE(SavePreview::card_order(SaveJson::Json::array()).empty());

  EXPECT_EQ(SavePreview::passive_order(SaveJson::Json::parse("[2058,10001,30000]")),
            std::vector<int>{2058});
  EXPECT_EQ(SavePreview::passive_order(SaveJson::Json::parse("[3,2058,\"x\",1005]")),
            (std::vector<int>{2058, 1005, 3}));

  struct Side {
    float row_x, row_w, panel_x;
  };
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
  record["all_passive_indexes"] = {2058, 10001, 30000};
  start_screen* screen = open();
  archive("20260101000001", record.dump());
  screen->history_button->pressed.emit();
  HistoryWindow& w = screen->history;
  history_box& row = *w.rows().front();
  EXPECT_EQ(focused(), nullptr) << "with the pointer, no row is previewed before it is hovered";
  EXPECT_EQ(row.portrait->get_texture_path(), history_box::portrait_of(2));
  EXPECT_EQ(history_box::portrait_of(0), history_box::portrait_of(1));
  EXPECT_EQ(history_box::portrait_of(99), history_box::portrait_of(1));
  SavePreview& p = w.preview;

  row.mouse_entered.emit();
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
  advance(0.4);
  EXPECT_EQ(row.cover_box->get_size().y, history_box::COVERED_H);

  // A row whose archive cannot be read previews nothing.
  w._on_close_history_button_pressed();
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
  EXPECT_LE(last.bottom(), view.bottom() + 0.5f) << "scrolled into view";
  EXPECT_GE(last.top(), view.top() - 0.5f);
  EXPECT_TRUE(w.preview.is_shown());
  EXPECT_EQ(w.preview.save_preview->get_position().y,
            std::min(last.position.y, 1080.0f - w.preview.save_preview->get_size().y));

  eng::InputEvent wheel;
  wheel.kind = eng::InputEvent::Kind::MouseWheel;
  wheel.delta = {0, 1};
  rows.back()->gui_input.emit(wheel);
  EXPECT_FALSE(w.preview.is_shown()) << "a scroll hides it";

  w._on_close_history_button_pressed();
  EXPECT_FALSE(w.preview.is_shown());
}

}  // namespace
}  // namespace qm
