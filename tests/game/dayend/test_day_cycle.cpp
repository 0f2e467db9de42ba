// The end of a day and of a run on a real run screen: the hand's clean-up opens the
// daily report, whose settlement pays the tokens and carries out the verdict (from a
// prepared state: the day, the balance and the target set by hand), the Next button
// with the week's second page and the shop's opening, game over and victory with their
// meta-progression counts, REPLAY's counting, and the endless continuation.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <limits>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/io/fake_store_client.h"
#include "engine/io/log_capture.h"
#include "engine/io/os.h"
#include "engine/ui/button.h"
#include "engine/ui/rich_text_label.h"
#include "game/core/events.h"
#include "game/core/screen_animations.h"
#include "game/core/scene_library.h"
#include "game/core/spinning_backdrop.h"
#include "game/dayend/day_cycle.h"
#include "game/dayend/end_screen_peek.h"
#include "game/dayend/dayend_report.h"
#include "game/dayend/dayend_shop.h"
#include "game/market/chart_readouts.h"
#include "game/save/global_settings.h"
#include "game/save/meta_file.h"
#include "game/support/run_screen_fixture.h"
#include "game/ui/shine_sweep.h"
#include "game/title/steam_services.h"
#include "game/turn/card_hand.h"
#include "game/turn/day_play.h"
#include "game/turn/my_skill_button.h"

namespace qm {
namespace {

using Json = nlohmann::ordered_json;
// An infinite balance is the state the report answers with Ascended, whatever the weekday. It is
// also what set_week_due_debt stores when it is handed a target that is not a number.
constexpr double INF = std::numeric_limits<double>::infinity();

// Each test works on one run screen at a time, and new_run swaps it for a fresh one while the meta
// file stays. Counts and queue entries written by one pass of a loop are therefore still there in
// the next, unless the test sets them again. The fake store takes the place of the real one, so
// tests can read which calls a victory made.
class DayCycleTest : public testing::RunScreenFixture {
 protected:
  DayCycleTest() : RunScreenFixture(11) {}
  // The order matters. The services are reset before the fake client goes in, and initialize comes
  // after it, so the services start on the fake. The run is entered last, once the meta file and
  // the settings it may read are in place.
  void SetUp() override {
    RunScreenFixture::SetUp();
    SteamServices::reset();
    store_ = std::make_shared<eng::FakeStoreClient>();
    eng::set_store_client(store_);
    ASSERT_TRUE(SteamServices::initialize(480));
    MetaFile::startup();
    // With the tutorial off the day's end takes its normal course. The one test that needs the
    // tutorial switches it on again on the run itself.
    SaveNum::instance().tutorial_enabled = false;
    // The handler captures this, so the connection id is kept and TearDown disconnects it before
    // the fixture goes away.
    scene_ = Events::get().change_scene.connect(
        nullptr, [this](const std::string& path) { scene_changes.push_back(path); });
    new_run();
  }
  // A fresh run screen over the same data folder, booted.
  void new_run(Root root = Root::Bare) {
    // Destroying the old tree first means that two run screens do not exist side by side. From
    // here until the assignments below, run and cycle point at freed objects, and so does any
    // pointer a test took from the earlier screen.
    tree_.reset();
    run = enter(root);
    // The boot takes time on the tree's clock, so it is stepped through here. The check behind it
    // keeps a test from preparing a day on a half-started screen.
    advance(3.1);
    ASSERT_TRUE(run->has_booted());
    cycle = run->day_cycle;
    ASSERT_NE(cycle, nullptr);
  }
  // Undoes SetUp roughly backwards: the screen goes while the fake client is still installed, then
  // the client, then the services. VerdictsOfAPreparedDay and
  // APassedWeekCountsTodaysChangeFromTheResetBalance also call it by hand inside their loops.
  void TearDown() override {
    Events::get().change_scene.disconnect(scene_);
    tree_.reset();
    eng::set_store_client(nullptr);
    SteamServices::reset();
    RunScreenFixture::TearDown();
  }

  // A prepared day's end.
  void prepare(int day, double balance, double target, double tokens = 10) {
    // The state is written straight into the run, so no trading has to be played to reach it. Held
    // shares and the current price are not touched here; a test that needs them sets them after
    // this call.
    run->calendar.set_today_rework_day(day);
    run->balance = balance;
    run->week_due_debt = target;
    run->tokens = tokens;
    run->fin_score = 0;
  }
  // The queue is spent: the clean-up, the report and its settlement.
  void end_the_day(double seconds = 2.0) {
    // Starts the clean-up coroutine and then lets time pass. Two seconds cover the report and its
    // settlement; tests that wait for a whole game over or victory sequence pass 10 to 12.
    eng::start(cycle, cycle->_on_reroll_hand());
    advance(seconds);
  }
  void press_next(double seconds = 2.0) {
    // The signal is emitted directly, without pointer input. The default wait is long enough for
    // either result of the button: the second page with its animation, or the shop.
    cycle->next_button->pressed.emit();
    advance(seconds);
  }
  // Reads through MetaFile again on each call, so a check after an action sees what that action
  // wrote and not a copy taken before it.
  static Json meta() { return MetaFile::read().data; }
  // A missing key and a value that is not a number both read as 0, so an expected 0 does not tell
  // an absent count from a written zero.
  static double count(const char* key) {
    const Json m = meta();
    return m.contains(key) && m[key].is_number() ? m[key].get<double>() : 0.0;
  }
  // The win rate is left out on purpose of the values set here. A test that expects 25 or 50
  // afterwards is therefore checking a rate the run worked out and wrote itself.
  static void set_counts(double wins, double losses, double games = 0) {
    MetaFile::edit([&](Json& m) {
      m["win_count"] = wins;
      m["lose_count"] = losses;
      m["game_count"] = games;
    });
  }
  // The victory's unlock list is on show, whole, and its frame clear of the run's
  // figures and of the buttons, all inside the victory panel.
  void expect_unlock_list_shown() const {
    // Called once the reveal is over: a visible ratio of 1 means every character is drawn. The
    // geometry is compared in global rectangles, because the controls need not share a parent.
    const RunScreenView& v = run->view;
    EXPECT_EQ(v.vic_text->get_text(), run->unlock_notice.vic_text);
    EXPECT_TRUE(v.vic_body->is_visible_in_tree());
    EXPECT_FLOAT_EQ(v.vic_text->get_visible_ratio(), 1.0f);
    const eng::Rect2 frame = v.vic_body->get_global_rect();
    const eng::Rect2 panel = v.victory_screen->get_global_rect();
    // Touching the panel's edge counts as inside, since the comparisons include equality.
    auto inside = [&panel](const eng::Rect2& r) {
      return r.left() >= panel.left() && r.right() <= panel.right() && r.top() >= panel.top() &&
             r.bottom() <= panel.bottom();
    };
    // The list's frame must share no area with any of these six. The labels come from the day
    // cycle and the buttons from the view, but all of them lie on the victory panel.
    const std::pair<const char*, const eng::Control*> others[] = {
        {"victory_desc", cycle->victory_desc},       {"victory_desc_2", cycle->victory_desc_2},
        {"victory_desc_3", cycle->victory_desc_3},   {"CONTINUE", v.continue_button},
        {"REPLAY", v.replay_button},                 {"MAIN MENU", v.mainmenu_button}};
    for (const auto& [name, other] : others) {
      // An intersection with no width or no height means the two rectangles at most touch, which
      // is accepted.
      const eng::Rect2 overlap = frame.intersection(other->get_global_rect());
      EXPECT_TRUE(overlap.size.x <= 0 || overlap.size.y <= 0) << "the list meets " << name;
      EXPECT_TRUE(inside(other->get_global_rect())) << name << " leaves the panel";
    }
    EXPECT_TRUE(inside(frame)) << "the list leaves the panel";
    // A long list makes the panel's content grow downwards, so the lower edge is the one held
    // against the screen's height of 1080.
    EXPECT_LE(panel.bottom(), 1080.0f) << "the panel leaves the screen";
  }
  // Gives an empty text when no report is open, so a search for a message then fails as an
  // ordinary expectation instead of reading through a null pointer.
  std::string report_message() const {
    dayend_report* r = cycle->daily_report();
    return r ? r->verdict_message->get_text() : std::string();
  }

  // Shared with the engine's store hook, which lets tests read and clear the recorded calls while
  // the services use the same object.
  std::shared_ptr<eng::FakeStoreClient> store_;
  eng::ConnectionId scene_{};
  // Collects the path of each requested scene change over the whole test; new_run does not empty
  // it, so tests look at the last entry.
  std::vector<std::string> scene_changes;
  // Not owned: the screen belongs to the tree, and both this pointer and cycle are replaced by
  // new_run.
  MainScreen* run = nullptr;
  DayCycle* cycle = nullptr;
};

// ---- The report's verdicts through the real report ----

struct DayCase {
  const char* what;
  int day;
  double balance;
  // A negative number stands for a short position, so its value lowers the total worth.
  double share_stack;  // x price 1 = the held shares' value
  double target;
  ReportRules::Verdict verdict;
  // Stays at the prepared day when the run ends, since only a day that is survived moves the
  // calendar on.
  int day_after;
  double balance_after;
  double target_after;
  bool over;
  // An empty text means that no message is looked for; the label is then expected to be hidden as
  // well.
  const char* message;
};

TEST_F(DayCycleTest, VerdictsOfAPreparedDay) {
  using V = ReportRules::Verdict;
  // Day 3 at 1200 is under the 1400 target but not yet judged, so it is ordinary. Day 5 is judged:
  // 1500 passes, resets the cash to 1000 and raises the target to 2100, while 1000 is fired. A
  // balance of 0 without shares is fired even on day 2. With -10 in cash and one share short at
  // price 1 the worth is -11, and the verdict is Liquidated.
  const DayCase cases[] = {
      {"ordinary", 3, 1200, 0, 1400, V::Ordinary, 4, 1200, 1400, false, ""},
      {"passed week 1", 5, 1500, 0, 1400, V::Passed, 6, 1000, 2100, false,
       "TARGET MET. WEEK PASSED."},
      {"passed week 2 (early factor 1)", 10, 2500, 0, 2100, V::Passed, 11, 1000, 3200, false,
       "TARGET MET. WEEK PASSED."},
      {"fired on a Friday", 5, 1000, 0, 1400, V::Fired, 5, 1000, 1400, true,
       "FAILURE. TARGET UNMET."},
      {"broke mid-week", 2, 0, 0, 1400, V::Fired, 2, 0, 1400, true, "FAILURE. TARGET UNMET."},
      {"liquidated", 3, -10, -1, 1400, V::Liquidated, 3, -10, 1400, true,
       "INSUFFICIENT BALANCE. LIQUIDATED."},
  };
  for (const DayCase& c : cases) {
    new_run();
    prepare(c.day, c.balance, c.target);
    // Set after prepare, which leaves the shares alone. With the price at 1 the number of shares
    // is also their value.
    run->share_stack = c.share_stack;
    run->current_price = 1;
    end_the_day();
    dayend_report* report = cycle->daily_report();
    ASSERT_NE(report, nullptr) << c.what;
    EXPECT_TRUE(report->settled) << c.what;
    EXPECT_EQ(report->verdict, c.verdict) << c.what;
    EXPECT_EQ(run->calendar.today_rework_day(), c.day_after) << c.what;
    EXPECT_DOUBLE_EQ(run->balance, c.balance_after) << c.what;
    EXPECT_DOUBLE_EQ(run->week_due_debt, c.target_after) << c.what;
    EXPECT_EQ(run->game_over_triggered(), c.over) << c.what;
    // The Next button is the way on to the shop, so it has to be gone exactly when the run is
    // over.
    EXPECT_EQ(cycle->next_button_control->is_visible(), !c.over) << c.what;
    if (*c.message) {
      EXPECT_NE(report_message().find(c.message), std::string::npos) << c.what;
    }
    EXPECT_EQ(report->verdict_message->is_visible(), c.verdict != V::Ordinary) << c.what;
    // The tokens are paid whatever the verdict: interest 2 (of 10), base reward 5, and
    // 10 more on a Friday.
    EXPECT_DOUBLE_EQ(run->tokens, 10 + 2 + 5 + (c.day % 5 == 0 ? 10 : 0)) << c.what;
    TearDown();
  }
  // The last pass ended with a TearDown, and the test framework will call TearDown once more after
  // the body. This SetUp gives that call something to undo.
  SetUp();
}

// After a passed week's reset the value readouts count from the new week's cash: the
// new week opens even, not as a loss against the Friday's balance.
TEST_F(DayCycleTest, APassedWeekCountsTodaysChangeFromTheResetBalance) {
  struct Case {
    const char* what;
    // Copied to cus_stacking_balance and cus_deduct_balance. Without stacking the cash goes back
    // to 1000; with it the cash is carried over, and deduct decides whether the target is taken
    // off.
    bool stacking, deduct;
    double balance_after;
  };
  // From 1782 against a target of 1400: reset gives 1000, carrying less the target gives 1782 -
  // 1400 = 382, and carrying whole keeps 1782.
  const Case cases[] = {
      {"reset to the starting cash", false, false, 1000},
      {"carried, less the target", true, true, 382},
      {"carried whole", true, false, 1782},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    new_run();
    prepare(5, 1782, 1400);
    run->cus_stacking_balance = c.stacking;
    run->cus_deduct_balance = c.deduct;
    // The Friday was played from $1,500.
    run->day_play->phase_start_value = 1500;
    // The readouts are brought up to date before the day ends, so they hold Friday's gain of 1782
    // - 1500 = 282. A zero afterwards then shows that the settlement moved the starting value too,
    // not that the readout had never been filled.
    run->update_readouts();
    end_the_day(3.0);
    ASSERT_EQ(cycle->daily_report()->verdict, ReportRules::Verdict::Passed);
    ASSERT_DOUBLE_EQ(run->balance, c.balance_after);
    EXPECT_DOUBLE_EQ(run->trade_values.total_value(), c.balance_after);
    EXPECT_DOUBLE_EQ(run->trade_values.today_value_change(), 0);
    // An unchanged value is written with a minus sign, so the expected text is -$0 and not +$0.
    EXPECT_EQ(run->chart_readouts->TodayValueText->get_text(), "[right]-$0 (0%)");
    TearDown();
  }
  // As in the test above, this balances the TearDown of the last pass for the framework's own
  // call.
  SetUp();
}

TEST_F(DayCycleTest, GameOverCountsTheLossOnceAndShowsTheRun) {
  set_counts(1, 2, 5);
  // Day 5 is a Friday and 1000 is short of 1400, so the report fires the player. The 7 tokens earn
  // 1 in interest, which differs from the 2 earned by the usual 10.
  prepare(5, 1000, 1400, 7);
  end_the_day(10);
  ASSERT_TRUE(run->game_over_triggered());
  EXPECT_FALSE(run->can_save);
  EXPECT_TRUE(run->view.gameover_screen->is_visible());
  // The report's lines do not show through the end screen.
  EXPECT_FALSE(cycle->day_end_holder->is_visible());
  EXPECT_NE(cycle->game_over_desc->get_text().find("FIRED ON DAY: 5"), std::string::npos);
  EXPECT_NE(cycle->game_over_desc_2->get_text().find("DAY: 5"), std::string::npos);
  // 7 tokens + 1 interest + 5 base + 10 for Friday = 23. The end screen must therefore be filled
  // in after the settlement has paid.
  EXPECT_NE(cycle->game_over_desc_2->get_text().find("TOKENS: 23"), std::string::npos);
  EXPECT_EQ(count("lose_count"), 3);
  EXPECT_EQ(count("win_count"), 1);
  // The rate shown is the rate written: 1 win in 4 ended runs.
  EXPECT_DOUBLE_EQ(count("win_rate"), 25);
  EXPECT_NE(cycle->game_over_desc_3->get_text().find("25%"), std::string::npos);
  EXPECT_NE(cycle->game_over_desc_3->get_text().find("(1 WINS 3 LOSSES)"), std::string::npos);
  EXPECT_TRUE(run->view.deal_button->is_disabled());
  // Nothing is traded behind the end screen, a Friday's desk included.
  EXPECT_TRUE(run->view.discard_queued_button->is_disabled());
  EXPECT_TRUE(run->view.sell_queued_button->is_disabled());
  // The desk's change signal makes its buttons be worked out anew. Raising it by hand shows that
  // the new state also takes the finished run into account, and does not switch SELL back on.
  run->day_play->desk_changed.emit();
  EXPECT_TRUE(run->view.sell_queued_button->is_disabled()) << "the desk agrees";
  EXPECT_TRUE(run->view.start_day_button->is_disabled());
  EXPECT_NE(cycle->end_message.find("FIRED"), std::string::npos);
  // The speed is back after the sequence.
  EXPECT_DOUBLE_EQ(tree_->get_game_speed(), 1.0);

  // A second call changes nothing.
  eng::start(cycle, cycle->game_over("FIRED ON DAY: 5"));
  advance(8);
  EXPECT_EQ(count("lose_count"), 3);

  // REPLAY after a game over: one more game, no second loss.
  run->view.replay_button_gameover->pressed.emit();
  advance(0.1);
  EXPECT_EQ(count("game_count"), 6);
  EXPECT_EQ(count("lose_count"), 3);
  ASSERT_FALSE(scene_changes.empty());
  EXPECT_EQ(scene_changes.back(), std::string(scenes::MAIN));
}

TEST_F(DayCycleTest, TheEndSequencesPlayTheirAnimationSoundsAndMusicAndKeepTheFocusOnTheirButtons) {
  struct Case {
    const char* what;
    bool flash;
    bool win;
    const char* animation;
    // Only the listed sounds are looked for. An empty list makes no statement about sounds; it
    // does not claim silence.
    std::vector<std::pair<double, std::string>> sounds;  // at seconds after the verdict
  };
  const Case cases[] = {
      {"game over", true, false, "game_over", {{0.1, "game_over_sfx_1"}, {1.7, "game_over_sfx"}}},
      {"game over, no flash", false, false, "game_over_noflash", {}},
      {"victory", true, true, "victory", {{0.5, "victory_sfx"}}},
      {"victory, no flash", false, true, "victory_noflash", {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    new_run();
    // With a pad: the end screen takes the focus chain (the pointer's leaves it alone).
    run->controller.set_is_controller(true);
    run->enable_flash = c.flash;
    std::vector<std::pair<double, std::string>> heard;
    // The clock that stamps the sounds. It is moved on after each step of the loop below, so a
    // sound is stamped with the time at which its step began.
    double now = 0;
    cycle->seams.play_sound = [&](std::string_view name) { heard.emplace_back(now, name); };
    int locks = 0;
    // Counts locks against unlocks: off adds one and on takes one away. A final 0 shows that the
    // sequence released the settings as many times as it locked them.
    cycle->seams.enable_settings = [&](bool on) { locks += on ? -1 : 1; };
    std::vector<std::string> played;
    // The list of played animations already holds what the boot played, so only entries past this
    // length belong to the end sequence.
    const auto played_before = run->animations->played().size();
    if (c.win)
      eng::start(cycle, cycle->victory("PROMOTED"));
    else
      eng::start(cycle, cycle->game_over("FIRED ON DAY: 5"));
    // Checked before any time has passed: the lock and the pause of the music belong to the part
    // of the sequence that runs at once, ahead of its first wait.
    EXPECT_EQ(locks, 1) << "the settings are locked during the sequence";
    EXPECT_TRUE(run->music_paused());
    // Steps of 0.05 s let the stamps be up to one step early, which is why the comparison below
    // allows 0.06 s.
    for (; now < 2.0; now += 0.05) tree_->advance(0.05);
    for (std::size_t i = played_before; i < run->animations->played().size(); ++i)
      played.push_back(run->animations->played()[i]);
    EXPECT_NE(std::find(played.begin(), played.end(), c.animation), played.end());
    for (const auto& sound : c.sounds) {
      // Named copies, not a structured binding: clang 14 cannot capture a binding.
      const auto at = sound.first;
      const auto& name = sound.second;
      auto it = std::find_if(heard.begin(), heard.end(), [&](const auto& h) { return h.second == name; });
      // Asserted and not merely expected, because the next line reads through the iterator.
      ASSERT_NE(it, heard.end()) << name;
      EXPECT_NEAR(it->first, at, 0.06) << name;
    }
    // The buttons behind are out of the focus chain; the end screen's are in it.
    eng::Button* first = c.win ? run->view.continue_button : run->view.replay_button_gameover;
    EXPECT_EQ(run->view.start_day_button->get_focus_mode(), eng::Control::FOCUS_NONE);
    EXPECT_EQ(first->get_focus_mode(), eng::Control::FOCUS_ALL);
    // Lets the sequence finish within this pass. The seams above hold references to variables that
    // end with the pass, so it must not still be playing when they go.
    advance(8);
    EXPECT_FALSE(run->music_paused()) << "the music comes back after the sequence";
    EXPECT_EQ(locks, 0) << "and the settings with it";
    run->controller.set_is_controller(false);
  }
}

// At a faster game speed the screen's own motion is slowed to keep its length on screen;
// an end sequence runs at speed 1, so its fades and flashes take their own length, and
// the motion follows the game speed again once it ends.
TEST_F(DayCycleTest, TheEndSequencesMoveAtTheirOwnPaceAtEveryGameSpeed) {
  // GameOverAgain starts game_over on a run that is already over. It has to leave the game speed
  // and the motion as they were.
  enum class End { GameOver, GameOverAgain, Victory };
  struct Case {
    const char* what;
    End end;
  };
  const Case ends[] = {
      {"game over", End::GameOver},
      {"a second game over, which shows nothing", End::GameOverAgain},
      {"victory", End::Victory},
  };
  // The factor is 1 divided by the game speed. At speed 4 it is 0.25, so the spin speed is 2.5,
  // and 2.5 x 4 gives the usual 10 on screen; the shine and highlight speeds of 0.7 shrink to
  // 0.175 in the same way. Both the run's motion values and the pictures that use them are
  // compared, so a value that was changed but not passed on is noticed.
  auto expect_motion = [this](double k, const char* when) {
    SCOPED_TRACE(when);
    EXPECT_DOUBLE_EQ(run->animations->speed_scale(), k);
    EXPECT_DOUBLE_EQ(run->screen_motion.animation_speed, k);
    EXPECT_DOUBLE_EQ(run->screen_motion.spin_speed, 10.0 * k);
    EXPECT_DOUBLE_EQ(run->screen_motion.shine_speed, 0.7 * k);
    EXPECT_DOUBLE_EQ(run->screen_motion.highlight_speed, 0.7 * k);
    // and the moving pictures drawn at those paces
    EXPECT_DOUBLE_EQ(run->view.backdrop->spin_speed, 10.0 * k);
    EXPECT_DOUBLE_EQ(run->view.start_day_shine->speed, 0.7 * k);
    EXPECT_DOUBLE_EQ(run->hand_modes.move_highlight()->speed, 0.7 * k);
  };
  for (const double speed : {1.0, 2.0, 4.0, 8.0}) {
    for (const Case& c : ends) {
      SCOPED_TRACE(std::string(c.what) + " at speed " + std::to_string(speed));
      new_run();
      // Goes through the settings file and setup_settings, the way a stored choice reaches the
      // run, instead of setting the speed on the tree alone.
      ASSERT_TRUE(global_settings::update_file({{"game_speed", speed}}));
      run->setup_settings();
      ASSERT_DOUBLE_EQ(tree_->get_game_speed(), speed);
      expect_motion(1.0 / speed, "before");
      if (c.end == End::GameOverAgain) run->set_game_over_triggered(true);
      if (c.end == End::Victory)
        eng::start(cycle, cycle->victory("PROMOTED"));
      else
        eng::start(cycle, cycle->game_over("FIRED ON DAY: 5"));
      // A repeated game over has no sequence to wait for, so it goes straight to the last check
      // without time passing.
      if (c.end != End::GameOverAgain) {
        EXPECT_DOUBLE_EQ(tree_->get_game_speed(), 1.0);
        expect_motion(1.0, "as the sequence starts");
        advance(1.0);
        expect_motion(1.0, "during the sequence");
        // With the second already spent this makes ten seconds, past the end of either sequence,
        // after which the player's speed has to be back.
        advance(9.0);
      }
      EXPECT_DOUBLE_EQ(tree_->get_game_speed(), speed);
      expect_motion(1.0 / speed, "after the sequence");
      // The settings file outlives the run screen. Left at 8, the value would still be stored when
      // the next pass enters a new screen.
      ASSERT_TRUE(global_settings::update_file({{"game_speed", 1}}));
      run->setup_settings();
    }
  }
}

// The end screens take the focus chain the way every panel of the run does: with a pad,
// the screen behind leaves it (HOME, SETTINGS and GIVE UP keep their own, an empty card
// slot never takes it) and the end screen's buttons join it; with the pointer, no focus
// mode changes.
TEST_F(DayCycleTest, TheEndScreensFocusWalkActsOnlyWithAPad) {
  enum class End { GameOver, Victory, Continue };
  const struct {
    const char* what;
    End end;
  } ends[] = {{"game over", End::GameOver}, {"victory", End::Victory}, {"continue", End::Continue}};
  using Mode = eng::Control::FocusMode;
  // The pointer passes expect no change whatever, and the pad passes expect the full exchange of
  // focus between the screen behind and the end screen.
  for (const bool pad_mode : {false, true}) {
    for (const auto& c : ends) {
      SCOPED_TRACE(std::string(c.what) + (pad_mode ? ", pad" : ", pointer"));
      new_run();
      RunScreenView& v = run->view;
      MySkillButton* empty = run->card_hand->first_empty_slot();
      ASSERT_NE(empty, nullptr);
      ASSERT_FALSE(empty->has_card());
      eng::Button* home = v.back_to_home_button;
      eng::Button* settings_button = run->settings_popup.settings_button;
      eng::Button* give_up = v.surrender_button;
      // The pad is switched on before the marks are set, so anything the switch itself does to the
      // focus modes is overwritten and cannot be mistaken for the end screen's work.
      if (pad_mode) run->controller.set_is_controller(true);
      // Marks that only a walk entering these buttons would change.
      for (eng::Button* b : {home, settings_button, give_up}) b->set_focus_mode(eng::Control::FOCUS_CLICK);
      empty->set_focus_mode(eng::Control::FOCUS_CLICK);
      v.start_day_button->set_focus_mode(eng::Control::FOCUS_CLICK);
      for (eng::Button* b : {v.replay_button_gameover, v.mainmenu_button_gameover, v.continue_button,
                             v.replay_button, v.mainmenu_button})
        b->set_focus_mode(eng::Control::FOCUS_CLICK);
      if (c.end == End::GameOver) {
        eng::start(cycle, cycle->game_over("FIRED ON DAY: 5"));
        advance(1.0);
      } else {
        // Day 30 with 260000 against 250000 is a promotion, reached through the report. CONTINUE
        // needs that full path, as it goes on from the settled day.
        prepare(30, 260000, 250000);
        end_the_day(12);
        ASSERT_TRUE(v.victory_screen->is_visible());
        if (c.end == End::Continue) {
          v.continue_button->pressed.emit();
          advance(1.0);
        }
      }
      // Stays empty after CONTINUE: the victory screen is closed by then, and the loop below has
      // no buttons to ask about.
      std::vector<eng::Button*> end_buttons;
      if (c.end == End::GameOver)
        end_buttons = {v.replay_button_gameover, v.mainmenu_button_gameover};
      else if (c.end == End::Victory)
        end_buttons = {v.continue_button, v.replay_button, v.mainmenu_button};
      for (eng::Button* b : {home, settings_button, give_up})
        EXPECT_EQ(b->get_focus_mode(), eng::Control::FOCUS_CLICK) << b->get_name() << " keeps its own";
      // With the pointer all three expectations stay at the mark. The pad branch below replaces
      // them.
      Mode behind = eng::Control::FOCUS_CLICK, slot = eng::Control::FOCUS_CLICK,
           on_screen = eng::Control::FOCUS_CLICK;
      if (pad_mode) {
        // CONTINUE hands the focus back to the screen behind, so START DAY is reachable again
        // instead of being out of the chain.
        behind = c.end == End::Continue ? eng::Control::FOCUS_ALL : eng::Control::FOCUS_NONE;
        // An empty slot has no card to act on, so it stays out of the chain both during the end
        // screen and after CONTINUE.
        slot = eng::Control::FOCUS_NONE;
        on_screen = eng::Control::FOCUS_ALL;
      }
      EXPECT_EQ(v.start_day_button->get_focus_mode(), behind) << "START DAY";
      EXPECT_EQ(empty->get_focus_mode(), slot) << "the empty card slot";
      for (eng::Button* b : end_buttons) EXPECT_EQ(b->get_focus_mode(), on_screen) << b->get_name();
      run->controller.set_is_controller(false);
    }
  }
}

TEST_F(DayCycleTest, TheMusicIsLoweredAtTheDaysEndAndBackWithTheNextDay) {
  prepare(2, 1200, 1400);
  end_the_day();
  EXPECT_FLOAT_EQ(run->music_db(), DayCycle::DAY_END_MUSIC_DB);
  press_next();
  ASSERT_NE(cycle->end_day_shop(), nullptr);
  // The button and the desk's own entry are both enabled by hand, so the press is accepted at once
  // with the shop still open. The signal alone would leave the desk's state undecided.
  run->view.start_day_button->set_disabled(false);
  run->day_play->desk.start_day.enabled = true;
  run->view.start_day_button->pressed.emit();
  advance(0.5);
  EXPECT_FLOAT_EQ(run->music_db(), 0.0f);
}

TEST_F(DayCycleTest, NotANumberBalanceIsALossNeverAnAscension) {
  // Created before the day ends, so that the message logged during the settlement is caught.
  eng::LogCapture log;
  // Each ordered comparison with a NaN is false, so such a balance could slip through any check
  // written as a comparison. It has to be recognised first and turned into 0, which then counts as
  // broke: fired on day 3, without waiting for the Friday.
  prepare(3, std::numeric_limits<double>::quiet_NaN(), 1400);
  end_the_day(10);
  EXPECT_TRUE(log.contains("not a number"));
  EXPECT_TRUE(run->game_over_triggered());
  EXPECT_FALSE(run->has_won());
  EXPECT_EQ(run->balance, 0);
  EXPECT_EQ(cycle->daily_report()->verdict, ReportRules::Verdict::Fired);
}

TEST_F(DayCycleTest, VictoryOnTheVictoryDayThroughTheReport) {
  set_counts(2, 3, 5);
  run->difficulty = 0;
  // The difficulty is kept on the run and in SaveNum. Both are set so that the two agree whichever
  // is read.
  SaveNum::instance().difficulty = 0;
  run->portrait_id = 1;
  prepare(30, 300000, 250000, 10);
  end_the_day(12);
  dayend_report* report = cycle->daily_report();
  ASSERT_NE(report, nullptr);
  EXPECT_EQ(report->verdict, ReportRules::Verdict::Promoted);
  EXPECT_NE(report_message().find("PROMOTION APPROVED."), std::string::npos);
  EXPECT_TRUE(run->has_won());
  EXPECT_FALSE(run->can_save);
  EXPECT_FALSE(run->victory_sequence);  // the sequence has run to its end
  EXPECT_TRUE(run->view.victory_screen->is_visible());
  EXPECT_EQ(run->calendar.today_rework_day(), 30);  // not advanced
  EXPECT_DOUBLE_EQ(run->fin_score, 300000);
  EXPECT_DOUBLE_EQ(run->balance, 300000);  // victory gives the final score back
  EXPECT_NE(cycle->victory_desc->get_text().find("PROMOTED"), std::string::npos);
  // 10 tokens + 2 interest + 5 base + 10, as day 30 is also a Friday, makes 27.
  EXPECT_NE(cycle->victory_desc_2->get_text().find("TOKENS:27"), std::string::npos);
  EXPECT_EQ(count("win_count"), 3);
  EXPECT_EQ(count("lose_count"), 3);
  // The win just counted is included: 3 wins of 6 ended runs.
  EXPECT_DOUBLE_EQ(count("win_rate"), 50);
  const Json cleared = meta()["difficulty_status"]["0"]["cleared_chars"];
  EXPECT_NE(std::find(cleared.begin(), cleared.end(), Json(1)), cleared.end());
  // The third win queues notice 9; the difficulty's notice 1001 too.
  EXPECT_EQ(meta()["ach_queue_dic"]["9"]["is_queued"], 1);
  EXPECT_EQ(meta()["ach_queue_dic"]["1001"]["is_queued"], 1);
  EXPECT_GT(store_->call_count("set_achievement"), 0u);
  EXPECT_FALSE(run->unlock_notice.vic_text.empty());
  expect_unlock_list_shown();

  // REPLAY on the victory screen before CONTINUE: a game, but no loss.
  cycle->_on_replay_button_pressed();
  advance(0.1);
  EXPECT_EQ(count("game_count"), 6);
  EXPECT_EQ(count("lose_count"), 3);
}

// A first win's unlock list is hidden while the victory screen comes on and then
// revealed whole; a long list pushes the buttons down instead of running under them.
TEST_F(DayCycleTest, AFirstWinRevealsItsUnlockListClearOfTheFigures) {
  struct Case {
    const char* what;
    int difficulty;
    double balance;
    // Returned by the max_pill seam, so the test can choose the number of pills without any having
    // been used.
    int pills;
    double wins;
    std::vector<int> cleared_before;  // characters cleared at difficulty 3 before
    std::size_t notices;
  };
  // The first row earns just the next difficulty. The second stacks conditions that other tests
  // here tie to notices: difficulty 5, a third win, and character 1 as the third one cleared after
  // 2 and 3. Its balance and pill count are higher too, and six notices are expected in all.
  const Case cases[] = {
      {"one notice: the next difficulty", 0, 300000, 3, 0, {}, 1},
      {"a long list", 5, 2000000, 10, 2, {2, 3}, 6},
  };
  std::vector<float> buttons_top;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    new_run(Root::ThemedGui);
    // Done after new_run, on the meta file that the earlier pass has written to, so that each row
    // starts from its own counts.
    set_counts(c.wins, 0);
    MetaFile::edit([&](Json& m) {
      Json cleared = Json::array();
      for (int who : c.cleared_before) cleared.push_back(who);
      m["difficulty_status"]["3"]["cleared_chars"] = cleared;
    });
    run->portrait_id = 1;
    run->difficulty = c.difficulty;
    SaveNum::instance().difficulty = c.difficulty;
    cycle->seams.max_pill = [&c] { return c.pills; };
    prepare(30, c.balance, 250000);
    eng::start(cycle, cycle->_on_reroll_hand());
    double waited = 0;
    // Stops at the first step in which the victory screen shows, or after 12 s if it does not
    // come. A fixed wait could miss the start of the reveal, which the ratio check needs to catch.
    for (; waited < 12 && !run->view.victory_screen->is_visible(); waited += 0.05)
      tree_->advance(0.05);
    ASSERT_TRUE(run->view.victory_screen->is_visible());
    EXPECT_LT(run->view.vic_text->get_visible_ratio(), 0.2f) << "the reveal has only begun";
    advance(DayCycle::TITLE_REVEAL_S + 0.1);
    std::size_t lines = 0;
    // Each notice begins with a line break and a dash, so the matches give the number of notices
    // and a heading is left out. Moving one character past each match keeps the search from
    // finding it again.
    for (std::size_t at = 0; (at = run->view.vic_text->get_text().find("\n-", at)) != std::string::npos;
         ++at)
      ++lines;
    EXPECT_EQ(lines, c.notices);
    expect_unlock_list_shown();
    // A ratio of 1 alone would also hold for text cut off by its frame, so the height of the
    // content is compared with that of the label.
    EXPECT_GE(run->view.vic_text->get_size().y, run->view.vic_text->get_content_height())
        << "the whole list fits its frame";
    buttons_top.push_back(run->view.continue_button->get_position().y);
    // Lets the victory sequence run out before the next pass destroys the screen it plays on.
    advance(9);
  }
  ASSERT_EQ(buttons_top.size(), 2u);
  EXPECT_GT(buttons_top[1], buttons_top[0]) << "the long list moves the buttons further down";
}

TEST_F(DayCycleTest, AscendedWithAnInfiniteBalance) {
  set_counts(0, 0);
  // Day 7 is in the middle of a week, so the verdict can come from the infinite balance alone and
  // not from a target that has fallen due.
  prepare(7, INF, 2100);
  end_the_day(12);
  EXPECT_EQ(cycle->daily_report()->verdict, ReportRules::Verdict::Ascended);
  EXPECT_TRUE(run->has_won());
  EXPECT_FALSE(run->can_save);
  // An ascended run cannot go on, unlike a promoted one, which has CONTINUE enabled.
  EXPECT_TRUE(run->view.continue_button->is_disabled());
  EXPECT_NE(cycle->victory_desc->get_text().find("ASCENDED"), std::string::npos);
  EXPECT_EQ(count("win_count"), 1);
}

TEST_F(DayCycleTest, EndlessContinuationAndItsRetirement) {
  set_counts(0, 0, 0);
  run->difficulty = 0;
  run->week_debt_mult = 1.5;
  // Gives the real clock back on any way out of the test. A failed assertion returns early, and
  // the frozen time would otherwise reach the tests that follow.
  struct Unfreeze {
    ~Unfreeze() { eng::set_time_override(std::nullopt); }
  } unfreeze;
  eng::set_time_override(1000);
  run->start_time = 1000;
  run->total_play_time = 0;
  prepare(30, 260000, 250000);
  // The run began at 1000, so the victory at 1090 shows 90 seconds, written as 01:30.
  eng::set_time_override(1090);
  end_the_day(12);
  ASSERT_TRUE(run->has_won());
  EXPECT_NE(cycle->victory_desc_2->get_text().find("PLAY TIME: 01:30"), std::string::npos);
  EXPECT_FALSE(cycle->day_end_holder->is_visible());

  run->view.continue_button->pressed.emit();
  // The report is back under the Next button.
  EXPECT_TRUE(cycle->day_end_holder->is_visible());
  EXPECT_TRUE(run->is_endless());
  EXPECT_TRUE(run->can_save);
  EXPECT_TRUE(run->has_won());
  // Without a stacking balance the endless run starts again from 1000. The target grows by the
  // week multiplier: 250000 x 1.5 = 375000.
  EXPECT_DOUBLE_EQ(run->balance, 1000);
  EXPECT_DOUBLE_EQ(run->week_due_debt, 250000 * 1.5);
  EXPECT_EQ(run->calendar.today_rework_day(), 31);
  EXPECT_FALSE(run->view.victory_screen->is_visible());
  EXPECT_TRUE(cycle->next_button_control->is_visible());
  advance(1);

  // Day 31 begins a week: the first Next shows the second page and raises the prices
  // (week 7: +3 and +1); the second opens the shop in the holder and frees the report.
  const int perk = cycle->shop_defaults->perk_buy_cost;
  const int pill = cycle->shop_defaults->pill_buy_cost();
  press_next();
  ASSERT_NE(cycle->daily_report(), nullptr);
  EXPECT_EQ(cycle->daily_report()->cur_page, 2);
  EXPECT_EQ(cycle->shop_defaults->perk_buy_cost, perk + 3);
  EXPECT_EQ(cycle->shop_defaults->pill_buy_cost(), pill + 1);
  press_next();
  EXPECT_EQ(cycle->daily_report(), nullptr);
  EXPECT_TRUE(run->shop_loaded);
  ASSERT_NE(cycle->end_day_shop(), nullptr);
  EXPECT_EQ(cycle->end_day_shop()->get_parent(), cycle->day_end_holder);
  EXPECT_FALSE(cycle->next_button_control->is_visible());

  // A missed week after the victory: RETIRED, no loss counted, and the play time goes on
  // from the victory's.
  prepare(35, 5000, 375000);
  // 120 seconds after the start. The victory stored 90 of them and 30 more have passed since, so
  // the screen shows 02:00; counting the first part twice would give more.
  eng::set_time_override(1120);
  end_the_day(10);
  EXPECT_NE(cycle->game_over_desc_2->get_text().find("PLAY TIME: 02:00"), std::string::npos)
      << cycle->game_over_desc_2->get_text();
  EXPECT_EQ(cycle->daily_report()->verdict, ReportRules::Verdict::Retired);
  EXPECT_NE(report_message().find("RETIRING... TARGET UNMET."), std::string::npos);
  EXPECT_NE(cycle->game_over_desc->get_text().find("RETIRED ON DAY: 35"), std::string::npos);
  // The run was counted as a win when it was promoted. Retiring it afterwards changes neither
  // count.
  EXPECT_EQ(count("lose_count"), 0);
  EXPECT_EQ(count("win_count"), 1);
  run->view.replay_button_gameover->pressed.emit();
  advance(0.1);
  EXPECT_EQ(count("lose_count"), 0);
  EXPECT_EQ(count("game_count"), 1);
}

// CONTINUE at any moment of the victory sequence leaves the endless run at the normal
// pace: the music plays at speed 1, the sequence is over and the game speed is back.
TEST_F(DayCycleTest, ContinueAtAnyMomentOfTheVictoryLeavesTheMusicAtItsPace) {
  // Moments counted from the start of the victory sequence, spread so that CONTINUE meets it at
  // different stages.
  for (const double press_at : {1.0, 7.0, 9.0}) {
    SCOPED_TRACE(press_at);
    new_run();
    audio_.set_playback_speed_scale(1.0f);
    // A speed other than 1 is needed here: the sequence runs at 1, so a speed that was not given
    // back would show at the end.
    tree_->set_game_speed(2.0);
    prepare(30, 260000, 250000);
    eng::start(cycle, cycle->_on_reroll_hand());
    // Fine steps of 0.01 s, at most 4 s in all, find the start of the sequence closely enough for
    // the press times below to mean what they say.
    for (int frame = 0; frame < 400 && !run->victory_sequence; ++frame) tree_->advance(0.01);
    ASSERT_TRUE(run->victory_sequence) << "the report's verdict starts the victory";
    advance(press_at);
    ASSERT_FALSE(run->view.continue_button->is_disabled());
    run->view.continue_button->pressed.emit();
    EXPECT_EQ(audio_.get_playback_speed_scale(), 1.0f);
    // Whatever the sequence still had waiting after the press has had its chance to run by now,
    // and must not have changed the music, the settings or the day.
    advance(12.0 - press_at);  // well past the sequence's end
    EXPECT_EQ(audio_.get_playback_speed_scale(), 1.0f);
    EXPECT_FALSE(run->music_paused());
    EXPECT_FALSE(run->victory_sequence);
    EXPECT_DOUBLE_EQ(tree_->get_game_speed(), 2.0);
    ASSERT_NE(run->settings_popup.settings_button, nullptr);
    EXPECT_FALSE(run->settings_popup.settings_button->is_disabled());
    EXPECT_FALSE(run->view.victory_screen->is_visible());
    EXPECT_EQ(run->calendar.today_rework_day(), 31);
    tree_->set_game_speed(1.0);
  }
}

// Every way a run ends, through the report: two presses of VIEW CHART bring back the
// screen the run ended on, and a lost run (an endless one retired too) cannot be
// continued.
TEST_F(DayCycleTest, ThePeekBringsBackTheEndAndALostRunStaysOver) {
  struct Case {
    const char* what;
    // Plays the whole way to the end on the current run, so the end screen and its VIEW CHART
    // button come up as they do in play.
    std::function<void()> end;
    bool lost;
  };
  // Shared by two rows: the promotion is an end of its own and also the first half of the
  // retirement.
  auto win = [this] {
    prepare(30, 260000, 250000);
    end_the_day(12);
  };
  // The retired row goes on after the win: CONTINUE, one Next for the second page, one for the
  // shop, then a Friday with 5000 against 375000.
  const Case cases[] = {
      {"fired",
       [this] {
         prepare(5, 500, 1400);
         end_the_day(10);
       },
       true},
      {"promoted", win, false},
      {"retired",
       [&, this] {
         win();
         run->view.continue_button->pressed.emit();
         advance(1);
         press_next();
         press_next();
         prepare(35, 5000, 375000);
         end_the_day(10);
       },
       true},
      {"ascended",
       [this] {
         prepare(7, INF, 2100);
         end_the_day(12);
       },
       false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    new_run();
    set_counts(0, 0, 0);
    c.end();
    RunScreenView& v = run->view;
    eng::Control* ended = c.lost ? v.gameover_screen : v.victory_screen;
    ASSERT_TRUE(ended->is_visible());
    eng::Button* peek = run->end_screen_peek->end_screen_visi_button;
    advance(0.1);
    ASSERT_TRUE(peek->is_visible());
    // The first press uncovers the chart, so both end screens are hidden. The second has to bring
    // back the one that was open and leave the other closed.
    peek->pressed.emit();
    advance(0.1);
    EXPECT_FALSE(v.gameover_screen->is_visible());
    EXPECT_FALSE(v.victory_screen->is_visible());
    peek->pressed.emit();
    advance(0.1);
    EXPECT_TRUE(ended->is_visible());
    EXPECT_NE(v.gameover_screen->is_visible(), v.victory_screen->is_visible());
    // The remaining checks are about CONTINUE after a loss. A promoted run may continue, so the
    // won rows stop here.
    if (!c.lost) continue;
    EXPECT_TRUE(v.continue_button->is_disabled());
    const int day = run->calendar.today_rework_day();
    const double balance = run->balance;
    const double target = run->week_due_debt;
    // The button is disabled, yet its signal is raised by hand. The day, the cash, the target and
    // the finished state must all stay as they are even if the handler is reached.
    v.continue_button->pressed.emit();
    advance(1);
    EXPECT_EQ(run->calendar.today_rework_day(), day);
    EXPECT_EQ(run->balance, balance);
    EXPECT_EQ(run->week_due_debt, target);
    EXPECT_FALSE(run->can_save);
    EXPECT_FALSE(cycle->next_button_control->is_visible());
    EXPECT_TRUE(v.gameover_screen->is_visible());
  }
}

TEST_F(DayCycleTest, ContinuationWithAStackingBalance) {
  run->cus_stacking_balance = true;
  run->cus_deduct_balance = false;  // the pass keeps the balance; continue deducts
  prepare(30, 300000, 250000);
  end_the_day(12);
  ASSERT_TRUE(run->has_won());
  // The pass left all 300000 in place, so the target is taken off exactly once, here: 50000
  // remain. Checked at once, as the handler does this without waiting.
  cycle->_on_continue_button_pressed();
  EXPECT_DOUBLE_EQ(run->balance, 300000 - 250000);
}

TEST_F(DayCycleTest, ReplayCountsALossOnlyForAnUnfinishedRun) {
  set_counts(0, 0, 0);
  // The run is neither won nor over, so REPLAY itself has to count the loss as well as the new
  // game.
  cycle->_on_replay_button_pressed();  // given up mid-run
  advance(0.1);
  EXPECT_EQ(count("game_count"), 1);
  EXPECT_EQ(count("lose_count"), 1);
}

TEST_F(DayCycleTest, PassingTheThirdWeekGrantsTheSwanAndDropsWeeklyEvents) {
  // Of the two passives only 10005 lasts for the week; 2002 is there to show that passing the week
  // does not sweep away the rest.
  run->add_new_passive_button(10005);
  run->add_new_passive_button(2002);
  prepare(15, 7000, 6000);
  end_the_day();
  EXPECT_EQ(run->calendar.today_rework_day(), 16);
  EXPECT_EQ(meta()["ach_queue_dic"]["4"]["is_queued"], 1);
  EXPECT_FALSE(run->has_passive(10005));
  EXPECT_TRUE(run->has_passive(2002));
  EXPECT_DOUBLE_EQ(run->week_due_debt, 6000);  // row "15" for the week of days 16 to 20
}

TEST_F(DayCycleTest, AnOrdinaryDayGoesStraightToTheShop) {
  prepare(2, 1200, 1400);
  end_the_day();
  ASSERT_NE(cycle->daily_report(), nullptr);
  press_next();
  EXPECT_EQ(cycle->daily_report(), nullptr);
  EXPECT_TRUE(run->shop_loaded);
  // A second report is never made over an open one.
  end_the_day();
  dayend_report* first = cycle->daily_report();
  cycle->day_ended();
  EXPECT_EQ(cycle->daily_report(), first);
}

TEST_F(DayCycleTest, NextOpensTheShopAfterATenthOfASecondAtAnyGameSpeed) {
  prepare(2, 1200, 1400);
  end_the_day();
  ASSERT_NE(cycle->daily_report(), nullptr);
  // Separates the two clocks: at a quarter of the speed the 0.11 s stepped below are less than
  // 0.03 s of game time. A wait counted in game time would still be running at the second check.
  tree_->set_game_speed(0.25);
  cycle->next_button->pressed.emit();
  tree_->advance(0.05);
  EXPECT_NE(cycle->daily_report(), nullptr) << "not before the wait";
  tree_->advance(0.06);
  EXPECT_EQ(cycle->daily_report(), nullptr) << "0.1 s of real time, not of game time";
  EXPECT_NE(cycle->end_day_shop(), nullptr);
}

TEST_F(DayCycleTest, PriceReadoutOfTheDay) {
  struct PriceCase {
    double opening;
    double price;
    const char* tail;
  };
  // The change is measured from the day's opening and shown with at most one decimal: 100 to
  // 112.34 gives +12.3%, 80 to 100 gives +25%. No bracket is shown when the price did not move, or
  // when the opening is 0 and there is nothing to divide by.
  for (const PriceCase& c : {PriceCase{100, 112.34, "[color=green](+12.3%)"},
                             {100, 95, "[color=red](-5%)"},
                             {100, 100, ""},
                             {80, 100, "[color=green](+25%)"},  // from the day's own opening
                             {0, 50, ""}}) {
    run->day_play->set_opening_price(c.opening);
    run->current_price = c.price;
    // Called directly for each row. The report from the first row stays open, but the price text
    // is still written anew.
    cycle->day_ended();
    const std::string text = cycle->price_var_text->get_text();
    if (*c.tail) {
      EXPECT_NE(text.find(c.tail), std::string::npos) << text;
    } else {
      EXPECT_EQ(text.find("(", 0), std::string::npos) << text;
    }
  }
}

// The report and the shop stand where the chart was: the chart's labels go with it, and
// what stays on screen (the price readout with the day's change) stands clear of them.
TEST_F(DayCycleTest, NothingOfTheChartCrossesTheReportOrTheShop) {
  RunScreenView& v = run->view;
  const std::vector<std::pair<const char*, eng::Control*>> labels = {
      {"chart name", v.chart_name_text},
      {"chart version", v.chart_version_text},
      {"price readout", v.price_var_text}};
  auto expect_clear_of = [&](const eng::Control* cover, const char* what) {
    ASSERT_NE(cover, nullptr) << what;
    ASSERT_TRUE(cover->is_visible_in_tree()) << what;
    for (const auto& [name, label] : labels) {
      // A hidden label cannot cross anything, so its rectangle is of no interest. This lets one
      // list serve for both the report and the shop.
      if (!label->is_visible_in_tree()) continue;
      const eng::Rect2 overlap = label->get_global_rect().intersection(cover->get_global_rect());
      EXPECT_TRUE(overlap.size.x <= 0 || overlap.size.y <= 0) << name << " over the " << what;
    }
  };
  EXPECT_TRUE(v.chart_name_text->is_visible_in_tree());
  prepare(2, 1200, 1400);
  run->day_play->set_opening_price(100);
  run->current_price = 112.34;
  end_the_day();
  ASSERT_NE(cycle->daily_report(), nullptr);
  EXPECT_FALSE(v.chart_name_text->is_visible_in_tree());
  EXPECT_FALSE(v.chart_version_text->is_visible_in_tree());
  EXPECT_TRUE(v.price_var_text->is_visible_in_tree());  // the day's change is read here
  expect_clear_of(cycle->daily_report(), "report");
  press_next();
  ASSERT_NE(cycle->end_day_shop(), nullptr);
  EXPECT_FALSE(v.chart_name_text->is_visible_in_tree());
  // Closing the shop is what brings the chart back, and its labels have to return with it.
  cycle->free_shop();
  advance(0.1);
  EXPECT_TRUE(v.chart_name_text->is_visible_in_tree());
  EXPECT_TRUE(v.chart_version_text->is_visible_in_tree());
}

TEST_F(DayCycleTest, CleanUpKeepsLockedCardsAndDiscardsTheRest) {
  run->card_hand->starting_hand();
  advance(1);
  std::vector<MySkillButton*> held;
  for (MySkillButton* slot : run->card_hand->hand_slots())
    if (slot->has_card()) held.push_back(slot);
  // Two cards at least: one to lock and one that must be discarded.
  ASSERT_GE(held.size(), 2u);
  held[0]->set_is_locked(true);
  // Copied while the card is held. A slot loses its card on discard, so the key is compared from
  // here and not read from the slot afterwards.
  const std::string locked_key = held[0]->mydictkey;
  prepare(2, 1200, 1400);
  // Allows 0.2 s for each held card on top of the usual two seconds, as the report comes after the
  // hand has been dealt with.
  end_the_day(0.2 * static_cast<double>(held.size()) + 2);
  int cards = 0;
  for (MySkillButton* slot : run->card_hand->hand_slots()) cards += slot->has_card() ? 1 : 0;
  EXPECT_EQ(cards, 1);
  EXPECT_TRUE(run->card_hand->is_in_hand(locked_key));
  EXPECT_NE(cycle->daily_report(), nullptr);
}

// ---- Victory and game over by character and difficulty ----

struct EndCase {
  const char* what;
  int character;
  int difficulty;
  // Kept at difficulty 3 while the rows win at others, because notice 8 counts different
  // characters over the difficulties together.
  std::vector<int> cleared_before;  // characters cleared at difficulty 3 before
  double wins, losses;
  double wins_after, losses_after, rate_after;
  std::vector<int> notices;     // queued by the run
  std::vector<int> not_queued;  // left alone
  // Whether the victory should ask the store about an achievement at all.
  bool character_achievement;
};

TEST_F(DayCycleTest, VictoryCountsAndNoticesByCharacterAndDifficulty) {
  // The rates include the run just won: 3 of 5 gives 60 and 1 of 2 gives 50. In the third row
  // characters 1 and 2 are cleared already and 3 joins them. Character 11 is the custom one: its
  // counts stay at 1 and 3, and the rate is still written as 25.
  const EndCase cases[] = {
      {"first win of character 1, difficulty 0", 1, 0, {}, 0, 0, 1, 0, 100, {1001}, {8, 9}, true},
      {"a third win queues notice 9", 1, 0, {}, 2, 2, 3, 2, 60, {1001, 9}, {8}, true},
      {"the third character cleared queues notice 8",
       3,
       0,
       {1, 2},
       0,
       1,
       1,
       1,
       50,
       {1001, 8},
       {9},
       true},
      {"difficulty 5 queues 1006 and 7", 1, 5, {}, 0, 0, 1, 0, 100, {1006, 7}, {1001}, true},
      {"difficulty 6 queues no difficulty notice",
       1,
       6,
       {},
       0,
       0,
       1,
       0,
       100,
       {},
       {1001, 1006, 7},
       true},
      {"the custom character counts nothing", 11, 0, {}, 1, 3, 1, 3, 25, {}, {1001, 8, 9}, false},
  };
  for (const EndCase& c : cases) {
    new_run();
    set_counts(c.wins, c.losses);
    // The meta file carries over from row to row. Difficulty 3's list and the whole queue are
    // reset, but the lists of other difficulties keep what earlier rows added, so a new row with a
    // new character has to reckon with them.
    MetaFile::edit([&](Json& m) {
      Json cleared = Json::array();
      for (int who : c.cleared_before) cleared.push_back(who);
      m["difficulty_status"]["3"]["cleared_chars"] = cleared;
      for (auto& [key, entry] : m["ach_queue_dic"].items()) entry["is_queued"] = 0;
    });
    // Earlier rows have left their calls in the record, and the search for ACH_ below must see
    // this row's alone.
    store_->calls.clear();
    run->portrait_id = c.character;
    run->difficulty = c.difficulty;
    SaveNum::instance().difficulty = c.difficulty;
    // No report runs here to fill in the final score, which the victory hands back as the balance,
    // so it is given by hand.
    run->fin_score = 5000;
    eng::start(cycle, cycle->victory("PROMOTED"));
    advance(9);
    EXPECT_TRUE(run->has_won()) << c.what;
    EXPECT_EQ(count("win_count"), c.wins_after) << c.what;
    EXPECT_EQ(count("lose_count"), c.losses_after) << c.what;
    EXPECT_DOUBLE_EQ(count("win_rate"), c.rate_after) << c.what;
    const Json m = meta();
    const Json cleared = m["difficulty_status"][std::to_string(c.difficulty)]["cleared_chars"];
    // Also expected of character 11: it is entered as cleared although its win is not counted.
    EXPECT_NE(std::find(cleared.begin(), cleared.end(), Json(c.character)), cleared.end())
        << c.what;
    for (int id : c.notices)
      EXPECT_EQ(m["ach_queue_dic"][std::to_string(id)]["is_queued"], 1) << c.what << " " << id;
    for (int id : c.not_queued)
      EXPECT_EQ(m["ach_queue_dic"][std::to_string(id)]["is_queued"], 0) << c.what << " " << id;
    const bool asked =
        std::any_of(store_->calls.begin(), store_->calls.end(),
                    [](const std::string& call) { return call.find("ACH_") != std::string::npos; });
    EXPECT_EQ(asked, c.character_achievement) << c.what;
    EXPECT_EQ(run->unlock_notice.vic_text.empty(), c.notices.empty()) << c.what;
    // Without a notice the list's frame must be hidden, since an empty box would otherwise stand
    // on the victory screen.
    if (c.notices.empty()) {
      EXPECT_FALSE(run->view.vic_body->is_visible()) << c.what << ": nothing to list";
    } else {
      SCOPED_TRACE(c.what);
      expect_unlock_list_shown();
    }

    // A second call (as after the endless continuation) counts no second win.
    eng::start(cycle, cycle->victory("ASCENDED"));
    advance(9);
    EXPECT_EQ(count("win_count"), c.wins_after) << c.what;
  }
}

// A hand-edited or older meta file may hold anything in the unlock queue: the victory
// reads it through the checked readers and carries on.
TEST_F(DayCycleTest, VictoryReadsADamagedUnlockEntryAsNotQueued) {
  struct Case {
    const char* what;
    std::optional<Json> eight;  // nothing: no entry at all
    Json eight_after;           // what the entry's "is_queued" holds afterwards (null: no entry)
  };
  // An entry that is an object with an unusable state reads as not queued, so the notice is queued
  // and the state becomes 1. An entry that is no object, or none at all, cannot take a state and
  // is left without one.
  const Case cases[] = {
      {"a text", Json{{"is_queued", "1"}}, 1},
      {"null", Json{{"is_queued", nullptr}}, 1},
      {"no state", Json::object(), 1},
      {"an array", Json{{"is_queued", Json::array({1})}}, 1},
      {"out of range", Json{{"is_queued", 1e300}}, 1},
      {"an entry that is a text", Json("queued"), nullptr},
      {"an entry that is an array", Json::array({1}), nullptr},
      {"no entry", std::nullopt, nullptr},
  };
  for (const Case& c : cases) {
    new_run();
    eng::LogCapture log;
    MetaFile::edit([&](Json& m) {
      // Characters 1 and 2 are cleared, so the win of character 3 below reaches the condition of
      // notice 8, whose entry has been damaged.
      m["difficulty_status"]["3"]["cleared_chars"] = Json::array({1, 2});
      if (c.eight)
        m["ach_queue_dic"]["8"] = *c.eight;
      else
        m["ach_queue_dic"].erase("8");
    });
    run->portrait_id = 3;
    run->difficulty = 0;
    eng::start(cycle, cycle->victory("PROMOTED"));
    advance(9);
    EXPECT_TRUE(run->has_won()) << c.what;
    EXPECT_EQ(count("win_count"), 1) << c.what;
    const Json queue = meta()["ach_queue_dic"];
    // A null expectation covers two outcomes, an absent entry and one that is still no object.
    if (c.eight_after.is_null()) {
      // The test for the key comes first, because reading a missing key from a constant object is
      // not allowed by the JSON library.
      EXPECT_TRUE(!queue.contains("8") || !queue["8"].is_object()) << c.what;
    } else {
      EXPECT_EQ(queue["8"]["is_queued"], c.eight_after) << c.what;
    }
    // The store being asked shows that the victory got past the damaged entry and went on with the
    // achievement that belongs to it.
    const bool asked = std::find(store_->calls.begin(), store_->calls.end(),
                                 "get_achievement(ACH_ULC_FLY)") != store_->calls.end();
    EXPECT_TRUE(asked) << c.what;
    // Each pass expects a count of exactly 1, so the win is taken back before the next one.
    MetaFile::edit([](Json& m) { m["win_count"] = 0; });
    store_->calls.clear();
  }
}

TEST_F(DayCycleTest, GameOverOfTheCustomCharacterCountsNoLoss) {
  // One win and three losses make the rate 25 only if no loss is added; a fourth would make it 20.
  set_counts(1, 3);
  run->portrait_id = 11;
  run->fin_score = 10;
  eng::start(cycle, cycle->game_over("FIRED ON DAY: 5"));
  advance(8);
  EXPECT_EQ(count("lose_count"), 3);
  EXPECT_DOUBLE_EQ(count("win_rate"), 25);
  // REPLAY does not count a game for this character either, so the count stays at the 0 set above.
  cycle->_on_replay_button_pressed();
  EXPECT_EQ(count("game_count"), 0);
}

// ---- The report's own lines ----

TEST_F(DayCycleTest, ReportLinesAndTheDoubleTargetSignal) {
  int beaten = 0;
  // Counts the calls, since the signal has to come once and not on each line of the report.
  run->signals.target_beaten_100.connect(nullptr, [&beaten] { ++beaten; });
  run->can_earn_interest = false;
  // 2900 is just over twice 1400, which is 2800. The 27 tokens would earn interest if it were
  // allowed, so the expected 0 and the limit of 0 in the title come from the switch above.
  prepare(3, 2900, 1400, 27);
  end_the_day();
  dayend_report* report = cycle->daily_report();
  ASSERT_NE(report, nullptr);
  EXPECT_EQ(report->interest_title->get_text(), "+1 INTEREST PER 5 TOKENS(MAX 0):");
  EXPECT_EQ(report->interest, 0);
  EXPECT_EQ(report->opening_animation, "ready5");
  EXPECT_EQ(report->day_title->get_text(), "DAY 3 COMPLETE!");
  EXPECT_EQ(beaten, 1);  // twice the target on a weekday
  EXPECT_DOUBLE_EQ(run->tokens, 27 + 5);

  // THE HAND on a Friday at 2.5 times the target: +150%, 15 tokens.
  new_run();
  run->portrait_id = 2;
  // 3500 / 1400 = 2.5, which is 150% over the target and pays 15 tokens in place of the usual 10
  // for a Friday. In all 10 + 2 + 15 + 5 = 32.
  prepare(5, 3500, 1400, 10);
  end_the_day();
  report = cycle->daily_report();
  ASSERT_NE(report, nullptr);
  EXPECT_EQ(report->opening_animation, "ready5_FRIDAY");
  EXPECT_EQ(report->friday_title->get_text(), "OVERACHIEVEMENT BONUS (+150%):");
  EXPECT_EQ(report->friday_amount->get_text(), "[right]+15 TOKENS");
  EXPECT_EQ(report->monkey_bonus, 15);
  EXPECT_DOUBLE_EQ(run->tokens, 10 + 2 + 15 + 5);
}

TEST_F(DayCycleTest, SecondPageInTheFirstWeeksRaisesPricesMore) {
  prepare(5, 1500, 1400);
  end_the_day();
  ASSERT_EQ(run->calendar.today_rework_day(), 6);
  // The prices are still the old ones while the first page is open, although the calendar already
  // says day 6.
  const int perk = cycle->shop_defaults->perk_buy_cost;
  const int pill = cycle->shop_defaults->pill_buy_cost();
  press_next();
  // In week 2 the rise is 5 and 2. The endless continuation's test, in week 7, expects 3 and 1.
  EXPECT_EQ(cycle->shop_defaults->perk_buy_cost, perk + 5);
  EXPECT_EQ(cycle->shop_defaults->pill_buy_cost(), pill + 2);
  EXPECT_FALSE(cycle->next_button->is_disabled());
  ASSERT_NE(cycle->daily_report(), nullptr);  // the shop waits for the second press
  press_next();
  EXPECT_NE(cycle->end_day_shop(), nullptr);
}

// Every verdict but an ordinary day sounds as its message shows; a passed week then
// cheers and shakes the screen green 0.3 s later, through the day cycle's animations.
TEST_F(DayCycleTest, EveryVerdictSoundsAndOnlyAPassedWeekCheersAndShakesGreen) {
  using V = ReportRules::Verdict;
  struct Case {
    const char* what;
    int day;
    double balance;
    double share_stack;  // x price 1 = the held shares' value
    double target;
    bool won;
    bool flash;
    V verdict;
    // Also stands for the cheer: a row without a shake expects no pass sound either.
    const char* shake;  // nullptr: no shake at all
  };
  // The won flag alone separates Fired from Retired in two otherwise similar Fridays. The two
  // passed rows differ in the flash setting, which chooses the gentler shake.
  const Case cases[] = {
      {"ordinary day", 3, 1200, 0, 1400, false, true, V::Ordinary, nullptr},
      {"liquidated", 3, -10, -1, 1400, false, true, V::Liquidated, nullptr},
      {"fired", 5, 1000, 0, 1400, false, true, V::Fired, nullptr},
      {"retired after a win", 35, 1000, 0, 1400, true, true, V::Retired, nullptr},
      {"passed", 5, 1500, 0, 1400, false, true, V::Passed, "ScreenShake_Green"},
      {"passed, flashes off", 5, 1500, 0, 1400, false, false, V::Passed,
       "ScreenShake_Green_lessflash"},
      {"promoted", 30, 300000, 0, 250000, false, true, V::Promoted, nullptr},
      {"ascended", 7, INF, 0, 2100, false, true, V::Ascended, nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    new_run();
    run->enable_flash = c.flash;
    run->set_has_won(c.won);
    prepare(c.day, c.balance, c.target);
    run->share_stack = c.share_stack;
    run->current_price = 1;
    struct Heard {
      double at;
      std::string name;
      // Taken at the moment of the sound, because the label stays on afterwards and a later look
      // could not tell which of the two came first.
      bool message_shown;
    };
    std::vector<Heard> sounds, shakes;
    double now = 0;
    cycle->seams.play_sound = [&](std::string_view name) {
      dayend_report* report = cycle->daily_report();
      sounds.push_back({now, std::string(name), report && report->verdict_message->is_visible()});
    };
    // A copy of the seam is kept and called by the replacement, so the animations still play.
    // Calling the seam itself from inside would call the replacement again without end.
    auto animate = cycle->seams.play_animation;
    ASSERT_TRUE(animate);
    cycle->seams.play_animation = [&, animate](std::string_view name) {
      // True only for names that begin with ScreenShake, so both green variants and any other
      // shake are caught.
      if (name.rfind("ScreenShake", 0) == 0) shakes.push_back({now, std::string(name), false});
      animate(name);
    };
    eng::start(cycle, cycle->_on_reroll_hand());
    for (; now < 12.0; now += 0.05) tree_->advance(0.05);
    ASSERT_NE(cycle->daily_report(), nullptr);
    ASSERT_EQ(cycle->daily_report()->verdict, c.verdict);

    auto heard = [&](const char* name) {
      std::vector<Heard> found;
      for (const Heard& h : sounds)
        if (h.name == name) found.push_back(h);
      return found;
    };
    const std::vector<Heard> verdicts = heard("verdict");
    const std::vector<Heard> passes = heard("pass");
    if (c.verdict == V::Ordinary) {
      EXPECT_TRUE(verdicts.empty());
    } else {
      ASSERT_EQ(verdicts.size(), 1u);
      EXPECT_TRUE(verdicts[0].message_shown) << "the sound comes with the message";
    }
    if (!c.shake) {
      EXPECT_TRUE(passes.empty());
      EXPECT_TRUE(shakes.empty());
      continue;
    }
    ASSERT_EQ(passes.size(), 1u);
    // Both stamps are rounded to the step of 0.05 s, so their distance may be off by about one
    // step.
    EXPECT_NEAR(passes[0].at - verdicts[0].at, dayend_report::END_WAIT_S, 0.06);
    ASSERT_EQ(shakes.size(), 1u);
    EXPECT_EQ(shakes[0].name, c.shake);
    // Equal stamps mean that both came within the same step of the loop.
    EXPECT_DOUBLE_EQ(shakes[0].at, passes[0].at) << "the shake comes with the cheer";
  }
}

// The second page says that prices rose and gives the shop's new pack and pill prices,
// the ones it then sets: from the defaults 20 and 5 in week 2, then 23 and 6, 26 and 7.
TEST_F(DayCycleTest, TheSecondPageNamesTheNewPackAndPillPrices) {
  struct Case {
    int friday;
    int pack_before, pill_before;
    int pack_after, pill_after;
  };
  // Week 2 adds 5 and 2 to the defaults 15 and 3; the later weeks add 3 and 1. The first row ends
  // on 20 and 5, from which the second starts.
  const Case cases[] = {{5, 15, 3, 20, 5}, {10, 20, 5, 23, 6}, {15, 23, 6, 26, 7}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.friday);
    new_run();
    // Set by hand on a new run, so each row stands alone and does not rely on the rises of the one
    // before.
    cycle->shop_defaults->perk_buy_cost = c.pack_before;
    cycle->shop_defaults->set_pill_buy_cost(c.pill_before);
    prepare(c.friday, 1500, 1400);
    end_the_day();
    dayend_report* report = cycle->daily_report();
    ASSERT_NE(report, nullptr);
    ASSERT_EQ(report->verdict, ReportRules::Verdict::Passed);
    EXPECT_FALSE(report->inflation_title->is_visible());
    EXPECT_FALSE(report->inflation_prices->is_visible());
    // Emitted without press_next, whose two seconds would let the page's animation play out before
    // the lines are checked.
    cycle->next_button->pressed.emit();
    advance(0.1);  // the page is up, its animation still playing
    EXPECT_TRUE(report->inflation_title->is_visible());
    EXPECT_NE(report->inflation_title->get_text().find("PRICES HAVE RISEN"), std::string::npos);
    ASSERT_TRUE(report->inflation_prices->is_visible());
    const std::string prices = report->inflation_prices->get_text();
    EXPECT_NE(prices.find("PERK PACK: " + std::to_string(c.pack_after) + " TOKENS"),
              std::string::npos)
        << prices;
    EXPECT_NE(prices.find("PILL: " + std::to_string(c.pill_after) + " TOKENS"), std::string::npos)
        << prices;
    // The day's lines make way for the page.
    EXPECT_FALSE(report->day_title->is_visible());
    EXPECT_FALSE(report->interest_title->is_visible());
    advance(2);
    EXPECT_EQ(report->cur_page, 2);
    // The shop's real prices are compared with the same numbers as the text, so the page cannot
    // announce one price and set another.
    EXPECT_EQ(cycle->shop_defaults->perk_buy_cost, c.pack_after);
    EXPECT_EQ(cycle->shop_defaults->pill_buy_cost(), c.pill_after);
  }
}

TEST_F(DayCycleTest, TutorialStepSeventeenOpensTheShopWithItsOffers) {
  // SetUp has switched the tutorial off, so it is turned on for this run along with the step that
  // leads to the shop.
  run->tutorial_enabled = true;
  run->tuto_current_step = 17;
  prepare(3, 1200, 1400);
  end_the_day();
  press_next();
  // The cast gives null for a missing shop and for an object of another type alike, and the
  // assertion below covers both.
  auto* shop = dynamic_cast<dayend_shop*>(cycle->end_day_shop());
  ASSERT_NE(shop, nullptr);
  EXPECT_EQ(shop->card_offer(1), "212");
  EXPECT_EQ(shop->card_offer(6), "1102");
  EXPECT_EQ(shop->perk_offer(2), "2026");
  // Opening the shop completes the step, so the tutorial moves from 17 to 18.
  EXPECT_DOUBLE_EQ(run->tuto_current_step, 18);
}

TEST_F(DayCycleTest, TargetReadoutCountsToTheNewTarget) {
  run->week_due_debt = 1400;
  cycle->set_week_due_debt(2100);
  // The target itself changes at once. Only the label counts up, so a rule that reads the target
  // meanwhile sees the new value.
  EXPECT_DOUBLE_EQ(run->week_due_debt, 2100);
  std::vector<std::string> shown;
  // Ten steps of 0.05 s make the half second of the count; two more show that it stops at the
  // target. The difference of 700 goes up by 70 a step: 1470 after the first, 1750 after the
  // fifth, 2100 after the tenth.
  for (int i = 0; i < 12; ++i) {
    tree_->advance(0.05);
    shown.push_back(cycle->due_amount_label->get_text());
  }
  // From the old amount up to the new one, in steps of ten, within half a second.
  EXPECT_EQ(shown[0], "[color=red]$1,470");
  EXPECT_EQ(shown[4], "[color=red]$1,750");
  EXPECT_EQ(shown[9], "[color=red]$2,100");
  EXPECT_EQ(shown.back(), "[color=red]$2,100");
  // A target that is not a number becomes infinite, so no finite balance can meet it.
  cycle->set_week_due_debt(std::numeric_limits<double>::quiet_NaN());
  EXPECT_EQ(run->week_due_debt, INF);
}

TEST_F(DayCycleTest, TargetReadoutKeepsTheLocalesCurrencyPlacementOnEveryRefresh) {
  eng::set_locale("fr");
  cycle->set_week_due_debt(2100);
  // Just past the half second of the count, so the text is the final one written by the counting.
  advance(0.6);
  const std::string counted = cycle->due_amount_label->get_text();
  EXPECT_EQ(counted.find('$'), counted.size() - 1) << counted;
  // The second way in which the label is written. Both have to put the sign last, as French does,
  // or the amount would change its form between refreshes.
  run->update_slot_text();
  const std::string refreshed = cycle->due_amount_label->get_text();
  EXPECT_EQ(refreshed.find('$'), refreshed.size() - 1) << refreshed;
  // The locale is shared by the whole program, so it is set back for the tests that follow.
  eng::set_locale("en");
}

TEST_F(DayCycleTest, TradeButtonsComeBackAsTheyWereWithTheNextDay) {
  RunScreenView& v = run->view;
  // A mixture of shown and hidden buttons. Showing them all again after the day's end would pass
  // for the first two but wrongly bring up the third.
  v.deal_button->show();
  v.skip_round_button->show();
  v.short_button->hide();  // no short selling in this run
  prepare(2, 1200, 1400);
  end_the_day();
  EXPECT_FALSE(v.deal_button->is_visible());
  EXPECT_FALSE(v.skip_round_button->is_visible());
  press_next();
  ASSERT_NE(cycle->end_day_shop(), nullptr);
  // Closing the shop stands for the way into the next day; each button then returns to the state
  // it had before the day ended.
  cycle->free_shop();
  advance(0.1);
  EXPECT_EQ(cycle->end_day_shop(), nullptr);
  EXPECT_TRUE(v.deal_button->is_visible());
  EXPECT_TRUE(v.skip_round_button->is_visible());
  EXPECT_FALSE(v.short_button->is_visible());
  EXPECT_TRUE(v.chart_panel->is_visible());
}

}  // namespace
}  // namespace qm
