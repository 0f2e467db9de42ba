// The run screen's small helpers: the combo guide's tooltip, achievements through the
// store client, the quick restart behind GIVE UP with its countdown, the news button, the
// leverage tooltip, the tips window and the end screens' peek at the chart.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/io/fake_store_client.h"
#include "engine/io/log_capture.h"
#include "engine/ui/button.h"
#include "engine/ui/panel.h"
#include "engine/ui/rich_text_label.h"
#include "game/core/events.h"
#include "game/core/main_screen.h"
#include "game/core/scene_library.h"
#include "game/catalogue/korean_wrap.h"
#include "game/dayend/day_cycle.h"
#include "game/dayend/end_screen_peek.h"
#include "game/market/draw_line.h"
#include "game/save/meta_file.h"
#include "game/support/run_screen_fixture.h"
#include "game/title/steam_services.h"
#include "game/turn/day_play.h"
#include "game/ui/basic_tooltip.h"

namespace qm {
namespace {

using Json = nlohmann::ordered_json;

// Boots a run with a fake store client in place and records each scene the run asks for. The
// client is installed before the services initialise and before the run boots, so both find it
// there.
struct RunScreenHelpersTest : testing::RunScreenFixture {
  void SetUp() override {
    RunScreenFixture::SetUp();
    SteamServices::reset();
    store_ = std::make_shared<eng::FakeStoreClient>();
    eng::set_store_client(store_);
    ASSERT_TRUE(SteamServices::initialize(480));
    MetaFile::startup();
    scene_ = Events::get().change_scene.connect(
        nullptr, [this](const std::string& path) { scene_changes.push_back(path); });
    boot(1);
  }
  void TearDown() override {
    // The handler writes into this fixture, so it is disconnected before the fixture goes away.
    Events::get().change_scene.disconnect(scene_);
    // The tree goes before the client and the services, so the run screen is torn down while what
    // it may use still exists.
    tree_.reset();
    eng::set_store_client(nullptr);
    SteamServices::reset();
    RunScreenFixture::TearDown();
  }
  // Reads the file afresh at each call. A count that is missing or is not a number reads as 0, so
  // a test may ask before anything was written.
  static double count(const char* key) {
    const Json m = MetaFile::read().data;
    return m.contains(key) && m[key].is_number() ? m[key].get<double>() : 0.0;
  }
  static void set_counts(double games, double losses) {
    MetaFile::edit([&](Json& m) {
      m["game_count"] = games;
      m["lose_count"] = losses;
    });
  }

  std::shared_ptr<eng::FakeStoreClient> store_;
  eng::ConnectionId scene_{};
  std::vector<std::string> scene_changes;
};

// ---- combo guide ----------------------------------------------------------------------

TEST_F(RunScreenHelpersTest, TheComboGuideSaysOneCardMoreThanTheComboMinimum) {
  ComboGuide& guide = run_->combo_guide;
  EXPECT_EQ(run_->hand_modes.seams.guide_combo(), guide.guide_combo);
  // The guide names one card more than the minimum: 4 gives "5" and 1 gives "2". Setting a second
  // value shows that the text is made at each hover and not once.
  for (auto [minimum, needed] : {std::pair{4, "5"}, std::pair{1, "2"}}) {
    run_->day_play->set_min_cards_for_combo(minimum);
    mouse_to(*guide.guide_combo);
    ASSERT_EQ(guide.tooltip_holder->get_child_count(), 1u) << minimum;
    auto* tip = dynamic_cast<basic_tooltip*>(guide.tooltip_holder->get_child(0));
    ASSERT_NE(tip, nullptr);
    // The tooltip colours its keywords; the words stay.
    const std::string text = strip_bbcode(tip->desc_label->get_text());
    EXPECT_NE(text.find(std::string("CARDS NEEDED FOR COMBO: ") + needed), std::string::npos)
        << text;
    EXPECT_NE(text.find("ALL CARDS IN A COMBO WILL TRIGGER ONCE MORE."), std::string::npos);
    // Any control away from the guide would do; the tooltip must be gone before the next value is
    // tried, or the child count of 1 could come from the old one.
    mouse_to(*run_->view.chart_panel);
    EXPECT_EQ(guide.tooltip_holder->get_child_count(), 0u) << "the pointer left";
  }
  // A hand card's passive icons hide it for a while.
  run_->hand_modes.seams.show_guide_combo(false);
  EXPECT_FALSE(guide.guide_combo->is_visible());
  run_->hand_modes.seams.show_guide_combo(true);
  EXPECT_TRUE(guide.guide_combo->is_visible());
}

// ---- achievements ---------------------------------------------------------------------

TEST_F(RunScreenHelpersTest, AchievementsReachTheStoreExceptInACustomRun) {
  run_->portrait_id = 1;
  run_->set_achievement("ACH_TUTO");
  EXPECT_TRUE(store_->achievements["ACH_TUTO"]);
  // Portrait 11 marks the custom run, whose achievements are held back; portrait 1 above is an
  // ordinary character.
  run_->portrait_id = 11;
  run_->set_achievement("ACH_ULC_SWAN");
  // count looks without adding. Reading through the square brackets would create the entry being
  // tested for.
  EXPECT_FALSE(store_->achievements.count("ACH_ULC_SWAN"));
  // Without a client nothing is reported, and nothing fails.
  eng::set_store_client(nullptr);
  // Both the client and the services' own state are dropped. The fixture still holds the fake, so
  // it can be asked afterwards whether anything arrived.
  SteamServices::reset();
  run_->portrait_id = 1;
  run_->set_achievement("ACH_ULC_CRW");
  EXPECT_FALSE(store_->achievements.count("ACH_ULC_CRW"));
  EXPECT_FALSE(SteamServices::unlock_achievement("ACH_ULC_CRW"));
}

// ---- quick restart --------------------------------------------------------------------

TEST_F(RunScreenHelpersTest, GiveUpAsksFirstAndClosingLeavesTheRunAsItWas) {
  GiveUpBox& box = run_->give_up;
  EXPECT_FALSE(box.is_open());
  eng::LogCapture log;
  // Emitting the signal goes through the button's connection, while the later openings call the
  // handler directly.
  run_->view.surrender_button->pressed.emit();
  EXPECT_TRUE(box.is_open());
  EXPECT_EQ(box.giveup_text->get_text(),
            "[center]QUICK RESTART\n[font_size=20]\nTHIS WILL INCREASE YOUR LIFETIME LOSS COUNT.");
  EXPECT_TRUE(log.contains("GIVING UP IN NORMAL"));
  EXPECT_EQ(gui_->get_focus_owner(), box.giveup_confirm);
  // Each way out only hides the box.
  box.giveup_back->pressed.emit();
  EXPECT_FALSE(box.is_open());
  // The box has to be opened again for each way out: the back button, the cover behind the box and
  // the cancel action.
  run_->_on_surrender_button_pressed();
  box.giveup_coverer->pressed.emit();
  EXPECT_FALSE(box.is_open());
  run_->_on_surrender_button_pressed();
  pad("ControllerCancel");
  EXPECT_FALSE(box.is_open());
  // Gives a delayed restart time to show itself before the test concludes that no scene was asked
  // for and no game over was set.
  advance(0.1);
  EXPECT_TRUE(scene_changes.empty());
  EXPECT_FALSE(run_->game_over_triggered());

  // In endless mode the loss count is spared, and the box says so.
  run_->set_is_endless(true);
  run_->_on_surrender_button_pressed();
  EXPECT_NE(box.giveup_text->get_text().find("AS YOU ARE IN INFINITY MODE."), std::string::npos);
  EXPECT_TRUE(log.contains("GIVING UP IN ENDLESS"));
}

TEST_F(RunScreenHelpersTest, ConfirmingCountsTheGameAndTheLossOnceAndStartsAFreshRun) {
  struct Case {
    const char* what;
    int portrait;
    bool endless;
    double games_after, losses_after;
  };
  for (const Case& c : {Case{"a normal run", 1, false, 11, 4},
                        Case{"endless mode spares the loss", 1, true, 11, 3},
                        Case{"the custom character counts nothing", 11, false, 10, 3}}) {
    // A confirmed restart uses up the run, so each case boots its own and starts from 10 games and
    // 3 losses.
    boot(1);
    scene_changes.clear();
    set_counts(10, 3);
    run_->portrait_id = c.portrait;
    // Endless play follows a victory, so the run is marked as won first. Its case ends at 11 games
    // but still 3 losses.
    if (c.endless) {
      run_->set_has_won(true);
      run_->set_is_endless(true);
    }
    run_->_on_surrender_button_pressed();
    run_->give_up.giveup_confirm->pressed.emit();
    // Three triggers arrive before a frame passes: two clicks and the countdown reaching zero.
    // Counting each would give 13 games and 6 losses in the normal case, where 11 and 4 are
    // required.
    run_->give_up.giveup_confirm->pressed.emit();  // a double click
    run_->set_restart_time(0);                     // and the countdown running out
    advance(0.1);
    EXPECT_EQ(count("game_count"), c.games_after) << c.what;
    EXPECT_EQ(count("lose_count"), c.losses_after) << c.what;
    // The list must hold one request and no more, so a second restart in the same frame would fail
    // here.
    EXPECT_EQ(scene_changes, (std::vector<std::string>{std::string(scenes::MAIN)})) << c.what;
  }
}

TEST_F(RunScreenHelpersTest, PadReplayOpensTheBoxOnlyWhileGiveUpIsOffered) {
  pad("ControllerReplay");
  EXPECT_TRUE(run_->give_up.is_open());
  run_->give_up._on_giveup_back_pressed();
  // The action is tied to the button's visibility, so hiding the button is enough to withdraw the
  // offer from the pad as well.
  run_->view.surrender_button->hide();  // a finished or archived run
  pad("ControllerReplay");
  EXPECT_FALSE(run_->give_up.is_open());
}

// ---- news channel and leverage tooltip ----------------------------------------------------

TEST_F(RunScreenHelpersTest, TheNewsButtonOpensTheChannelAndCancelClosesIt) {
  ASSERT_NE(run_->news.news_button, nullptr);
  mouse_click(*run_->news.news_button);
  EXPECT_TRUE(run_->news.is_open());
  ASSERT_NE(run_->news.loaded_channel, nullptr);
  // Kept for comparison: opening the channel a second time must show this same object, so closing
  // hides it and does not throw it away.
  eng::Control* shown = run_->news.loaded_channel;
  pad("ControllerCancel");  // Escape, or the pad's cancel
  EXPECT_FALSE(run_->news.is_open());
  mouse_click(*run_->news.news_button);
  EXPECT_EQ(run_->news.loaded_channel, shown);
  // A click beside the channel screen lands on the holder's cover.
  for (bool down : {true, false}) {
    // The click is sent as raw events at a position beside the channel, so it is the screen's own
    // hit test that decides that the cover receives it.
    eng::InputEvent e;
    e.kind = eng::InputEvent::Kind::MouseButton;
    e.button_index = eng::Control::MOUSE_BUTTON_LEFT;
    e.pressed = down;
    e.position = {1100.0f, 800.0f};
    push(e);
  }
  advance(0.02);
  EXPECT_FALSE(run_->news.is_open());
}

TEST_F(RunScreenHelpersTest, TheLeverageReadoutShowsItsTooltipWhileThePointerRestsOnIt) {
  // Counts only live tooltips. One queued for deletion remains a child until it is actually freed,
  // and would otherwise be counted after the pointer had left.
  const auto tips = [this] {
    int n = 0;
    for (eng::Node* child : run_->view.leverage_tooltip->get_children())
      if (child->get_name() == "BasicTooltip" && !child->is_queued_for_deletion()) ++n;
    return n;
  };
  mouse_to(*run_->view.leverage_tooltip);
  EXPECT_EQ(tips(), 1);
  mouse_to(*run_->view.cash_text);
  EXPECT_EQ(tips(), 0);
}

TEST_F(RunScreenHelpersTest, TheRestartCountdownShowsHundredthsAndRestartsAtZero) {
  struct Case {
    double assigned, stored;
    const char* shown;
  };
  // The stored time is rounded to hundredths, so 1.234 becomes 1.23. The label shows four
  // characters in each case, which is why 10 reads "10.0" and 3 reads "3.00".
  for (const Case& c : {Case{3, 3, "3.00"}, Case{2.5, 2.5, "2.50"}, Case{0.75, 0.75, "0.75"},
                        Case{10, 10, "10.0"}, Case{1.234, 1.23, "1.23"}}) {
    run_->set_restart_time(c.assigned);
    EXPECT_DOUBLE_EQ(run_->restart_time(), c.stored);
    EXPECT_EQ(run_->give_up.restart_timer_text->get_text(), std::string("[center]") + c.shown);
  }
  advance(0.1);
  EXPECT_TRUE(scene_changes.empty()) << "only 0 restarts";
  set_counts(0, 0);
  // 0.004 rounds to 0.00, and the restart goes by the rounded value. It therefore fires although
  // the number passed in was above zero, and adds one loss to the count.
  run_->set_restart_time(0.004);  // rounds to 0
  EXPECT_EQ(run_->restart_time(), 0);
  EXPECT_EQ(run_->give_up.restart_timer_text->get_text(), "[center]0.00");
  advance(0.1);
  EXPECT_EQ(scene_changes.size(), 1u);
  EXPECT_EQ(count("lose_count"), 1);
}

// ---- tips -----------------------------------------------------------------------------

TEST_F(RunScreenHelpersTest, TipsTurnBetweenSevenPagesAndTheGlowGoesOnceSeen) {
  TipsWindow& tips = run_->tips_window;
  // Gives the number of the visible page, counted from 1, or 0 when none is shown. A second
  // visible page turns the result into -1, so two pages shown together cannot pass for one.
  auto page_shown = [&] {
    int shown = 0;
    for (int i = 0; i < TipsWindow::PAGE_COUNT; ++i)
      if (tips.pages[i]->is_visible()) shown = shown ? -1 : i + 1;
    return shown;
  };
  EXPECT_FALSE(tips.is_open());
  EXPECT_EQ(tips.tips_pages_text->get_text(), "1/7");
  EXPECT_TRUE(tips.tips_shine->is_visible());
  EXPECT_EQ(page_shown(), 1);
  tips.tips_prev_button->pressed.emit();  // stays on the first page
  EXPECT_EQ(tips.tips_current_page(), 1);
  tips.tips_button->pressed.emit();
  EXPECT_TRUE(tips.is_open());
  EXPECT_FALSE(tips.tips_shine->is_visible());
  // Three steps from page 1 lead to page 4.
  for (int i = 0; i < 3; ++i) tips.tips_next_button->pressed.emit();
  EXPECT_EQ(page_shown(), 4);
  EXPECT_EQ(tips.tips_pages_text->get_text(), "4/7");
  tips.tips_close_button->pressed.emit();
  EXPECT_FALSE(tips.is_open());
  tips.tips_button->pressed.emit();
  EXPECT_EQ(page_shown(), 4) << "the page survives closing";
  // Five steps from page 4 would make 9; the window stops at the last page, 7.
  for (int i = 0; i < 5; ++i) tips.tips_next_button->pressed.emit();
  EXPECT_EQ(tips.tips_current_page(), 7);
  EXPECT_EQ(tips.tips_pages_text->get_text(), "7/7");
  EXPECT_EQ(page_shown(), 7);
  // The seventh page's node is called TipsTextPage5, so the order of the array decides the page
  // number and the node names do not.
  EXPECT_EQ(tips.pages[6]->get_name(), "TipsTextPage5");
}

// ---- end-screen peek ------------------------------------------------------------------

TEST_F(RunScreenHelpersTest, ThePeekTogglesBetweenTheVictoryScreenAndTheChartAndLiftsTheZoomLimit) {
  RunScreenView& v = run_->view;
  // The victory is set up by hand: the won flag, the screen shown, and the chart and wishlist
  // hidden, so that each later change can be put down to the peek button.
  run_->set_has_won(true);
  v.victory_screen->show();
  v.chart_panel->hide();
  v.wishlist->hide();
  // The peek button's own visibility is refreshed as frames pass, so a short step is needed before
  // it is checked.
  advance(0.05);
  EndScreenPeek& peek = *run_->end_screen_peek;
  ASSERT_FALSE(run_->draw_line->is_visible()) << "the settings leave the chart's tools off";
  EXPECT_TRUE(peek.end_screen_visi_button->is_visible());
  peek.end_screen_visi_button->pressed.emit();
  EXPECT_FALSE(v.victory_screen->is_visible());
  EXPECT_TRUE(v.chart_panel->is_visible());
  EXPECT_TRUE(run_->draw_line->is_visible()) << "the trend-line tool comes with the chart";
  EXPECT_TRUE(v.wishlist->is_visible());
  EXPECT_TRUE(v.day_info->is_visible());
  // A limit of 0 lifts the bound on zooming out. It is still 0 after the return to the victory
  // screen, so the peek does not put the old limit back.
  EXPECT_EQ(run_->zoomout_limit, 0);
  advance(0.05);
  EXPECT_TRUE(peek.end_screen_visi_button->is_visible()) << "the way back stays";
  peek.end_screen_visi_button->pressed.emit();
  EXPECT_TRUE(v.victory_screen->is_visible());
  EXPECT_FALSE(v.gameover_screen->is_visible());
  EXPECT_FALSE(v.chart_panel->is_visible());
  EXPECT_FALSE(run_->draw_line->is_visible()) << "the tool goes with the chart";
  EXPECT_EQ(run_->zoomout_limit, 0);
}

// A plain loss, and an endless run retired after its victory (won and lost): the peek
// brings back the game-over screen, never the victory screen with its CONTINUE.
TEST_F(RunScreenHelpersTest, ThePeekBringsBackTheGameOverScreenAfterALoss) {
  RunScreenView& v = run_->view;
  EndScreenPeek& peek = *run_->end_screen_peek;
  advance(0.05);
  EXPECT_FALSE(peek.end_screen_visi_button->is_visible()) << "no end screen, no peek";
  // The retired run carries the won, endless and game-over flags together. The game over must
  // outweigh the win when the peek chooses which screen to bring back.
  for (const bool retired : {false, true}) {
    SCOPED_TRACE(retired ? "retired" : "lost");
    run_->set_has_won(retired);
    run_->set_is_endless(retired);
    run_->set_game_over_triggered(true);
    // Both passes share one run, so the two end screens are set explicitly and nothing is left
    // over from the pass before.
    v.victory_screen->hide();
    v.gameover_screen->show();
    advance(0.05);
    ASSERT_TRUE(peek.end_screen_visi_button->is_visible());
    peek.end_screen_visi_button->pressed.emit();
    EXPECT_FALSE(v.gameover_screen->is_visible());
    EXPECT_TRUE(v.chart_panel->is_visible());
    EXPECT_TRUE(run_->draw_line->is_visible());
    advance(0.05);
    // The second press returns from the chart. The victory screen must stay hidden even in the
    // retired pass, where the won flag is set.
    peek.end_screen_visi_button->pressed.emit();
    EXPECT_TRUE(v.gameover_screen->is_visible());
    EXPECT_FALSE(v.victory_screen->is_visible());
    EXPECT_FALSE(v.chart_panel->is_visible());
    EXPECT_FALSE(run_->draw_line->is_visible());
  }
}

}  // namespace
}  // namespace qm
