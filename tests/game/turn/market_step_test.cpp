/*
 * Runs the market step against recorders instead of the real screen. The fixture writes candles by
 * hand, replaces the step's seams with lambdas that log into one list, and collects the run
 * signals in a second list, so a test can compare whole sequences. A call to new_day moves the
 * stocks first, measures the selected one from its candles, and then refreshes the readouts and
 * emits bar_genned. The later tests go through the tick clock and the calendar, which share state
 * with the step: queued bars, the play and stop buttons and the remaining ticks.
 */
#include "game/turn/market_step.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/audio/audio_server.h"
#include "engine/core/scene_tree.h"
#include "engine/io/log_capture.h"
#include "game/market/stock.h"
#include "game/turn/calendar.h"
#include "game/turn/run_signals.h"
#include "game/turn/tick_clock.h"

namespace {

using qm::MarketStep;

// A stock whose newest candle moves from 100 to `close` on the next reveal.
void fill(qm::stock& s, double close, int ahead = 1) {
  // Several tests refill the same stock in a loop, so the old candles go and the day returns to 1;
  // otherwise the day moved on by add_bar would carry into the next case.
  s.my_data.clear();
  s.day = 1;
  s.my_data[1].close = 100;
  // With ahead at 1 this writes day 2 alone; with ahead at 20 it writes days 2 to 21.
  for (int d = 2; d <= 1 + ahead; ++d) s.my_data[d].close = close;
}

class MarketStepTest : public ::testing::Test {
 protected:
  void SetUp() override {
    clock = tree.get_root()->add_child_new<qm::TickClock>(&server);
    clock->seams.play_sound = [](std::string_view) {};
    step = std::make_unique<MarketStep>(*clock, calendar, signals);
    // These lambdas read the fixture's members when they are called, so a test can change stocks,
    // selected or slots after SetUp and the next step sees it.
    step->seams.all_stocks = [this] { return stocks; };
    step->seams.selected_stock = [this] { return selected; };
    // Only the day moves on here. The candle it lands on was written beforehand by fill, which is
    // how a test decides the size of the move that the step then measures.
    step->seams.add_bar = [this](qm::stock& s, int n) {
      s.day += n;
      note("add_bar " + s.symbol);
    };
    step->seams.queue_slot_count = [this] { return slots; };
    step->seams.play_newday_animation = [this](std::string_view a) { note(std::string(a)); };
    step->seams.update_wishlist = noting("update_wishlist");
    step->seams.update_total_value = noting("update_total_value");
    step->seams.update_wishlist_tooltip = noting("update_wishlist_tooltip");
    step->seams.extra_new_day_checker = noting("extra_new_day_checker");
    step->seams.update_ui = noting("update_ui");
    // Every signal of the run screen, by name, in the order they go out.
    for (std::string_view name : qm::RunSignals::names())
      signals.find(name)->connect([this, name] { emitted.emplace_back(name); });
    a.symbol = "AAA";
    b.symbol = "BBB";
    stocks = {&a, &b};
    selected = &a;
  }
  void note(std::string what) { events.push_back(std::move(what)); }
  // The text is captured by value because the returned function outlives this call.
  std::function<void()> noting(std::string what) {
    return [this, what] { note(what); };
  }

  // Members are destroyed in reverse order, so the step goes before the signals, the calendar and
  // the tree it works on, and the tree goes before the audio server whose address the clock was
  // given. Keep this order when adding members.
  eng::AudioServer server{eng::AudioOutput::Null};
  eng::SceneTree tree;
  qm::TickClock* clock = nullptr;
  qm::Calendar calendar;
  qm::RunSignals signals;
  std::unique_ptr<MarketStep> step;
  qm::stock a, b;
  std::vector<qm::stock*> stocks;
  qm::stock* selected = nullptr;
  int slots = 5;
  // Seam calls and signals go to separate lists, so a test sees the order within each list but not
  // between the two.
  std::vector<std::string> events;
  std::vector<std::string> emitted;
};

TEST(PercentMove, RoundsToHundredthsWithHalvesUpward) {
  struct Case {
    double before, after, move;
  };
  // The move is in percent of the earlier price. From 100 to 104.996 is 4.996, which rounds to 5;
  // from 100 to 99.995 is -0.005, a half that goes upward to 0. A zero starting price or a NaN
  // close gives 0 instead of an infinite or NaN move.
  for (Case c :
       {Case{100, 90, -10}, Case{100, 90.01, -9.99}, Case{100, 104.996, 5.0}, Case{100, 112, 12},
        Case{100, 99.995, 0}, Case{200, 100, -50}, Case{0, 100, 0}, Case{100, NAN, 0}}) {
    EXPECT_DOUBLE_EQ(MarketStep::percent_move(c.before, c.after), c.move)
        << c.before << " -> " << c.after;
  }
}

struct MoveCase {
  const char* name;
  double close;  // from 100
  int slots;
  std::vector<std::string> signals;  // before bar_genned
};

class MoveSignals : public MarketStepTest, public ::testing::WithParamInterface<MoveCase> {};

// Stock b stays flat and a is the selected one, so the signals can come only from a's move.
TEST_P(MoveSignals, FollowTheMoveInTheirOrder) {
  const MoveCase& c = GetParam();
  fill(a, c.close);
  fill(b, 100);
  slots = c.slots;
  step->new_day();
  std::vector<std::string> expected = c.signals;
  expected.emplace_back("bar_genned");
  EXPECT_EQ(emitted, expected);
}

// The thresholds include their own value and look at the rounded move: 110 already counts as 10,
// and 104.996 counts as 5 while 104.99 does not. A move of 20 in either direction sends
// change_over_20p first, but only with a queue slot present, so 120 with 0 slots leaves it out and
// 80 with 1 slot has it.
INSTANTIATE_TEST_SUITE_P(
    Moves, MoveSignals,
    ::testing::Values(
        MoveCase{"rise_12", 112, 5, {"rise_over_5p", "rise_over_10p", "change_over_10p"}},
        MoveCase{"rise_10", 110, 5, {"rise_over_5p", "rise_over_10p", "change_over_10p"}},
        MoveCase{"rise_4_996_rounds_to_5", 104.996, 5, {"rise_over_5p"}},
        MoveCase{"rise_4_99", 104.99, 5, {}},
        MoveCase{"drop_10", 90, 5, {"drop_over_10p", "change_over_10p"}},
        MoveCase{"drop_9_99", 90.01, 5, {}},
        MoveCase{"rise_25",
                 125,
                 5,
                 {"change_over_20p", "rise_over_5p", "rise_over_10p", "change_over_10p"}},
        MoveCase{
            "rise_20_without_slots", 120, 0, {"rise_over_5p", "rise_over_10p", "change_over_10p"}},
        MoveCase{"drop_20", 80, 1, {"change_over_20p", "drop_over_10p", "change_over_10p"}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(MarketStepTest, EveryStockMovesThenTheReadoutsThenBarGenned) {
  fill(a, 101);
  fill(b, 99);
  step->new_day();
  std::vector<std::string> expected = {
      "add_bar AAA",           "add_bar BBB",        "NewBar",
      "update_wishlist",       "update_total_value", "update_wishlist_tooltip",
      "extra_new_day_checker", "update_ui",          "update_wishlist"};
  EXPECT_EQ(events, expected);
  // This is a's move from 100 to 101; b's fall to 99 does not enter, since a is selected.
  EXPECT_DOUBLE_EQ(step->changeamount, 1.0);
  EXPECT_EQ(clock->consecutive_play_speed_stack, 1) << "the speed-up rule counts the step";
  EXPECT_EQ(emitted, std::vector<std::string>{"bar_genned"});
}

TEST_F(MarketStepTest, ScreenEffectOnlyWhenAllowed) {
  struct Case {
    bool game_over, busy, screenshake, flash;
    const char* animation;  // "" for none
  };
  for (Case c :
       {Case{false, false, true, true, "NewBar"}, Case{false, false, true, false, "NewBar_noflash"},
        Case{false, false, false, true, ""}, Case{true, false, true, true, ""},
        Case{false, true, true, true, ""}}) {
    fill(a, 100);
    fill(b, 100);
    events.clear();
    step->seams.game_over_triggered = [&] { return c.game_over; };
    step->seams.animation_playing = [&] { return c.busy; };
    step->screenshake = c.screenshake;
    step->flash = c.flash;
    step->new_day();
    bool played = std::count(events.begin(), events.end(), "NewBar") +
                  std::count(events.begin(), events.end(), "NewBar_noflash");
    // The two add_bar entries take indices 0 and 1, so an effect must stand at index 2, right
    // after the stocks have moved.
    if (*c.animation)
      EXPECT_EQ(events.at(2), c.animation);
    else
      EXPECT_FALSE(played) << c.game_over << c.busy << c.screenshake;
  }
}

TEST_F(MarketStepTest, TimeSkipMovesOnlyStocksWrittenFarAheadAndMeasuresNothing) {
  // Stock a has candles for days 2 to 21 and b for days 2 to 20. From day 1 the skip looks for day
  // 21, so a moves on and b stays where it is.
  fill(a, 150, MarketStep::TIME_SKIP_LOOKAHEAD);  // day 21 is there
  fill(b, 150, MarketStep::TIME_SKIP_LOOKAHEAD - 1);
  // A value that no measurement would give here, so finding it again shows that the skip left it
  // alone.
  step->changeamount = 3;
  step->new_day(false);
  EXPECT_EQ(a.day, 2);
  EXPECT_EQ(b.day, 1);
  EXPECT_DOUBLE_EQ(step->changeamount, 3);
  EXPECT_EQ(emitted, std::vector<std::string>{"bar_genned"});
}

TEST_F(MarketStepTest, NoSelectedStockMeasuresNothing) {
  selected = nullptr;
  fill(a, 150);
  fill(b, 150);
  step->new_day();
  EXPECT_EQ(emitted, std::vector<std::string>{"bar_genned"});
  EXPECT_EQ(std::count(events.begin(), events.end(), "update_ui"), 0);
}

// The total-value refresh may leave the readouts to update_ui only in a step that runs
// update_ui after it; with no stock on show it must show them itself.
TEST_F(MarketStepTest, TheTotalValueRefreshKnowsWhetherTheShownStocksRefreshFollows) {
  for (const bool shown : {true, false}) {
    selected = shown ? &a : nullptr;
    fill(a, 101);
    fill(b, 99);
    std::vector<bool> seen;
    // While the total value refreshes, the flag is true only if a stock is shown. It is already
    // false when update_ui itself runs, so the two calls record true, then false.
    step->seams.update_total_value = [&] { seen.push_back(step->ui_refresh_follows()); };
    step->seams.update_ui = [&] { seen.push_back(step->ui_refresh_follows()); };
    step->new_day();
    const std::vector<bool> expected = shown ? std::vector<bool>{true, false} : std::vector<bool>{false};
    EXPECT_EQ(seen, expected) << shown;
    EXPECT_FALSE(step->ui_refresh_follows()) << "nothing outside the step sees it";
  }
}

TEST_F(MarketStepTest, AMissingCandleCountsAsNoMoveAndSaysSo) {
  fill(a, 150);
  a.my_data.erase(2);
  fill(b, 100);
  // The old 7 must be replaced by 0, not kept, when the day's candle is absent.
  step->changeamount = 7;
  eng::LogCapture log;
  step->new_day();
  EXPECT_DOUBLE_EQ(step->changeamount, 0);
  EXPECT_TRUE(log.contains(eng::LogLevel::Warn, "no candle for day 2"));
  EXPECT_EQ(emitted, std::vector<std::string>{"bar_genned"});
}

TEST_F(MarketStepTest, NewDayForReplacesThePendingBarsAndArms) {
  // The 7 pending bars are dropped rather than added to: 3 remain, not 10.
  clock->queued_tick = 7;
  step->new_day_for(3);
  EXPECT_EQ(clock->queued_tick, 3);
  EXPECT_TRUE(clock->is_play_queued);
  // Driven by the clock, each bar is a market step.
  clock->seams.new_day = [this] { step->new_day(); };
  fill(a, 100, 4);
  fill(b, 100, 4);
  // Three bars take the day from 1 to 4. The fourth timeout finds the queue empty and adds
  // nothing, although fill wrote a candle for day 5 as well.
  for (int i = 0; i < 4; ++i) clock->_on_new_day_timer_timeout();
  EXPECT_EQ(a.day, 4);
  EXPECT_FALSE(clock->is_play_queued);
}

TEST_F(MarketStepTest, EndDayClosesThePlayAndLocksTheButtons) {
  step->seams.release_pills = noting("release_pills");
  step->seams.show_end_day_button = noting("show_end_day_button");
  step->seams.hide_play_stop = noting("hide_play_stop");
  step->seams.disable_all_skill = noting("disable_all_skill");
  // Ticks, queue, play flag and timer all start in the state opposite to the one expected, so each
  // check below proves that end_day changed it.
  calendar.set_remaining_tick(5);
  clock->queued_tick = 4;
  clock->is_play_queued = true;
  clock->new_day_timer().start();
  step->end_day();
  EXPECT_EQ(clock->queued_tick, 0);
  EXPECT_EQ(calendar.remaining_tick(), 0);
  EXPECT_EQ(calendar.labels().RemainingTickText, "00");
  EXPECT_FALSE(clock->is_play_queued);
  EXPECT_TRUE(clock->unplayable());
  EXPECT_TRUE(clock->stop_pressed());
  EXPECT_FALSE(clock->play_pressed());
  EXPECT_TRUE(clock->new_day_timer().is_stopped());
  std::vector<std::string> expected = {"release_pills", "show_end_day_button", "hide_play_stop",
                                       "disable_all_skill"};
  EXPECT_EQ(events, expected);
}

}  // namespace
