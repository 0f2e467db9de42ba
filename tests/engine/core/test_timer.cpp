// Timer nodes: cadence under uneven frames, one-shot, pause, clocks, leaving the tree.
#include <gtest/gtest.h>

#include <vector>

#include "engine/core/scene_tree.h"
#include "engine/core/timer.h"

namespace {

using eng::SceneTree;
using eng::Timer;

// Gathers the timeouts of one timer, so a test can check how many there were and when.
struct Fired {
  std::vector<double> at;  // game time seen by each timeout
};

// The callback holds references to both `fired` and `tree`, so neither may go away while the timer
// can still fire. Nothing starts the timer here: a test sets its mode and clock first, then calls
// start().
Timer* add_timer(SceneTree& tree, double wait, Fired& fired) {
  auto* t = tree.get_root()->add_child_new<Timer>();
  t->set_wait_time(wait);
  t->timeout.connect(t, [&fired, &tree] { fired.at.push_back(tree.game_time()); });
  return t;
}

TEST(Timer, RepeatingKeepsCadenceUnderUnevenFrames) {
  struct Case {
    const char* name;
    std::vector<double> frames;
  };
  const Case cases[] = {
      {"even", std::vector<double>(41, 0.1)},
      {"one long frame", {4.0}},
      {"late frame then short ones", {0.05, 2.7, 0.3, 0.3, 0.3, 0.36}},
      {"jitter", {0.13, 0.07, 0.21, 0.33, 0.01, 0.9, 0.45, 0.5, 0.6, 0.81}},
  };
  for (const Case& c : cases) {
    SceneTree tree;
    Fired fired;
    Timer* t = add_timer(tree, 0.5, fired);
    t->start();
    double total = 0.0;
    // In "late frame then short ones" the 2.7 s frame runs from 0.05 to 2.75 and so holds five
    // firings, 0.5 to 2.5; the later frames add 3.0, 3.5 and 4.0, which makes the eight that 4.01
    // / 0.5 gives.
    for (double f : c.frames) {
      tree.advance(f);
      total += f;
    }
    // Every firing sits on the 0.5 grid, however the frames fell (totals stay off it).
    const auto expected = static_cast<std::size_t>(total / 0.5);
    ASSERT_EQ(fired.at.size(), expected) << c.name;
    // game_time() read inside the callback is the moment the timer was due, not the end of the
    // frame: the single 4.0 s frame has to log 0.5, 1.0 and so on.
    for (std::size_t i = 0; i < fired.at.size(); ++i)
      EXPECT_NEAR(fired.at[i], 0.5 * static_cast<double>(i + 1), 1e-9) << c.name << " #" << i;
    EXPECT_NEAR(t->get_time_left(), 0.5 * static_cast<double>(expected + 1) - total, 1e-9)
        << c.name;
  }
}

TEST(Timer, OneShotStopsAfterFiring) {
  SceneTree tree;
  Fired fired;
  Timer* t = add_timer(tree, 1.0, fired);
  t->set_one_shot(true);
  t->start();
  tree.advance(5.0);
  EXPECT_EQ(fired.at.size(), 1u);
  EXPECT_TRUE(t->is_stopped());
  EXPECT_EQ(t->get_time_left(), 0.0);
  t->start(0.25);  // a positive time becomes the wait time
  EXPECT_DOUBLE_EQ(t->get_wait_time(), 0.25);
  tree.advance(0.25);
  EXPECT_EQ(fired.at.size(), 2u);
}

TEST(Timer, PauseHoldsTimeLeftAndStopForgets) {
  SceneTree tree;
  Fired fired;
  Timer* t = add_timer(tree, 1.0, fired);
  t->start();
  tree.advance(0.4);
  t->set_paused(true);
  // These ten seconds pass for the tree but not for the timer, so the firing comes at 0.4 + 10.0 +
  // 0.6 = 11.0.
  tree.advance(10.0);
  EXPECT_TRUE(fired.at.empty());
  EXPECT_NEAR(t->get_time_left(), 0.6, 1e-12);
  t->set_paused(false);
  tree.advance(0.6);
  ASSERT_EQ(fired.at.size(), 1u);
  EXPECT_NEAR(fired.at[0], 11.0, 1e-9);
  t->stop();
  tree.advance(5.0);
  EXPECT_EQ(fired.at.size(), 1u);
}

TEST(Timer, GameSpeedAndRealClock) {
  SceneTree tree;
  tree.set_game_speed(3.0);
  Fired game_fired, real_fired;
  Timer* g = add_timer(tree, 1.0, game_fired);
  Timer* r = add_timer(tree, 1.0, real_fired);
  r->set_clock(eng::Clock::REAL);
  g->start();
  r->start();
  // One real second is three game seconds here, so the game timer is due at 1, 2 and 3; the last
  // falls on the frame's very end and still counts.
  tree.advance(1.0);
  EXPECT_EQ(game_fired.at.size(), 3u);
  EXPECT_EQ(real_fired.at.size(), 1u);
}

TEST(Timer, AutostartAndLeavingTheTree) {
  SceneTree tree;
  Fired fired;
  auto owned = std::make_unique<Timer>();
  owned->set_autostart(true);
  owned->set_wait_time(1.0);
  Timer* t = static_cast<Timer*>(tree.get_root()->add_child(std::move(owned)));
  t->timeout.connect([&] { fired.at.push_back(tree.game_time()); });
  EXPECT_FALSE(t->is_stopped());
  tree.advance(0.75);
  // Keeping the returned owner keeps the timer alive outside the tree; dropping it would destroy
  // the node.
  auto out = tree.get_root()->remove_child(t);
  tree.advance(5.0);  // outside the tree it does not count
  EXPECT_TRUE(fired.at.empty());
  EXPECT_NEAR(t->get_time_left(), 0.25, 1e-12);
  tree.get_root()->add_child(std::move(out));
  // Back in the tree it goes on from the 0.25 s it had left; a wait begun anew would not fire yet.
  tree.advance(0.25);
  EXPECT_EQ(fired.at.size(), 1u);
}

TEST(Timer, FreedFromItsOwnTimeout) {
  SceneTree tree;
  Fired fired;
  Timer* t = add_timer(tree, 0.1, fired);
  t->timeout.connect([&] { tree.get_root()->remove_child(t); });  // destroyed at once
  t->start();
  tree.advance(1.0);  // would fire ten times if it lived on
  EXPECT_EQ(fired.at.size(), 1u);
}

TEST(TimerDeathTest, WaitTimeMustBePositive) {
  EXPECT_DEATH(
      {
        Timer t;
        t.set_wait_time(0.0);
      },
      "wait time must be above 0");
}

}  // namespace
