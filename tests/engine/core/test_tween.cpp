// Tweens: curves, exact end values, step timing (chain, parallel, leftover time),
// loops, clocks and the owner rules.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/core/easing.h"
#include "engine/core/scene_tree.h"
#include "engine/core/tween.h"

namespace {

using eng::Color;
using eng::Node;
using eng::SceneTree;
using eng::Tween;
using eng::Vec2;

// The loop tests run over these two lists, 11 curves by 4 eases; a new curve is covered by them
// once it is added here.
constexpr eng::TransitionType ALL_TRANS[] = {
    Tween::TRANS_LINEAR, Tween::TRANS_SINE,   Tween::TRANS_QUINT,   Tween::TRANS_QUART,
    Tween::TRANS_QUAD,   Tween::TRANS_EXPO,   Tween::TRANS_ELASTIC, Tween::TRANS_CUBIC,
    Tween::TRANS_CIRC,   Tween::TRANS_BOUNCE, Tween::TRANS_BACK};
constexpr eng::EaseType ALL_EASES[] = {Tween::EASE_IN, Tween::EASE_OUT, Tween::EASE_IN_OUT,
                                       Tween::EASE_OUT_IN};

TEST(Easing, KnownValues) {
  struct Case {
    eng::TransitionType trans;
    eng::EaseType ease;
    double x;
    double expect;
  };
  // Worked by hand: QUAD out at 0.5 is 1 - 0.5^2 = 0.75. IN_OUT squeezes the in curve into the
  // first half, so CUBIC at 0.25 is 0.5 * 0.5^3 = 0.0625. OUT_IN puts the out curve first, so QUAD
  // at 0.25 is 0.5 * 0.75 = 0.375.
  const Case cases[] = {
      {Tween::TRANS_LINEAR, Tween::EASE_IN_OUT, 0.25, 0.25},
      {Tween::TRANS_SINE, Tween::EASE_IN, 0.5, 1.0 - std::cos(M_PI / 4.0)},
      {Tween::TRANS_SINE, Tween::EASE_IN_OUT, 0.5, 0.5},
      {Tween::TRANS_QUAD, Tween::EASE_OUT, 0.5, 0.75},
      {Tween::TRANS_CUBIC, Tween::EASE_IN_OUT, 0.25, 0.0625},
      {Tween::TRANS_QUART, Tween::EASE_OUT, 0.5, 0.9375},
      {Tween::TRANS_QUINT, Tween::EASE_IN, 0.5, 0.03125},
      {Tween::TRANS_EXPO, Tween::EASE_IN, 0.5, 0.03125 - 0.001},
      {Tween::TRANS_EXPO, Tween::EASE_OUT, 0.5, 1.001 * 0.96875},
      {Tween::TRANS_EXPO, Tween::EASE_IN_OUT, 0.25, 0.5 * 0.03125 - 0.0005},
      {Tween::TRANS_CIRC, Tween::EASE_IN, 0.5, 1.0 - std::sqrt(0.75)},
      {Tween::TRANS_BACK, Tween::EASE_IN, 0.5, 0.25 * (2.70158 * 0.5 - 1.70158)},
      {Tween::TRANS_BOUNCE, Tween::EASE_OUT, 0.5, 0.765625},
      {Tween::TRANS_ELASTIC, Tween::EASE_OUT, 0.5, 1.015625},
      {Tween::TRANS_QUAD, Tween::EASE_OUT_IN, 0.25, 0.375},
      {Tween::TRANS_SINE, Tween::EASE_OUT_IN, 0.75, 0.5 + 0.5 * (1.0 - std::cos(M_PI / 4.0))},
  };
  for (const Case& c : cases)
    EXPECT_NEAR(eng::ease_value(c.trans, c.ease, c.x), c.expect, 1e-9)
        << "trans " << c.trans << " ease " << c.ease << " x " << c.x;
}

TEST(Easing, EveryCurveStartsAtZeroAndEndsAtOne) {
  for (auto trans : ALL_TRANS)
    for (auto ease : ALL_EASES) {
      // EXPO sits 0.001 off at its ends; tweens write the exact end value themselves.
      EXPECT_NEAR(eng::ease_value(trans, ease, 0.0), 0.0, 1.1e-3) << trans << "/" << ease;
      EXPECT_NEAR(eng::ease_value(trans, ease, 1.0), 1.0, 1.1e-3) << trans << "/" << ease;
    }
}

TEST(Tween, EndValuesAreExactForEveryCurve) {
  for (auto trans : ALL_TRANS)
    for (auto ease : ALL_EASES) {
      double value = 0.0;
      Tween tw;
      // With nullptr for the owner, no node stands for the field's lifetime, so `value` must
      // outlive the tween; being declared first, it does.
      tw.tween_property(nullptr, &value, 0.3, 1.0).from(7.7).set_trans(trans).set_ease(ease);
      for (double f : {0.13, 0.4, 0.22, 0.09})  // 0.84 s: still running
        ASSERT_TRUE(tw.custom_step(f));
      EXPECT_NE(value, 0.3);
      tw.custom_step(0.5);
      // Compared exactly, without a tolerance: 0.3 itself has to be written at the end, as start
      // plus difference times the curve can round, and EXPO does not quite reach 1.
      EXPECT_EQ(value, 0.3) << trans << "/" << ease;
      EXPECT_FALSE(tw.is_valid());
    }
}

TEST(Tween, ValueTypesRelativeAndFrom) {
  struct Target : Node {
    Vec2 position{10.0f, 20.0f};
    Color modulate{1.0f, 1.0f, 1.0f, 1.0f};
    float scale = 1.0f;
  } t;
  double through_setter = 0.0;
  Tween tw;
  tw.set_parallel();
  // Relative: the end is the start plus the given value, (10, 20) + (5, -5) = (15, 15), so x is
  // 12.5 halfway.
  tw.tween_property(&t, &t.position, Vec2{5.0f, -5.0f}, 1.0).as_relative();
  tw.tween_property(&t, &t.modulate, Color{1.0f, 0.0f, 0.0f, 0.0f}, 1.0);
  tw.tween_property(&t, &t.scale, 3.0, 1.0).from(2.0f);
  // The setter form has no field to read, so the start, 100, is passed in as well as the end.
  tw.tween_property<double>(
      &t, [&](double v) { through_setter = v; }, 100.0, 200.0, 1.0);
  tw.custom_step(0.5);
  EXPECT_FLOAT_EQ(t.position.x, 12.5f);
  EXPECT_FLOAT_EQ(t.modulate.a, 0.5f);
  EXPECT_FLOAT_EQ(t.scale, 2.5f);
  EXPECT_DOUBLE_EQ(through_setter, 150.0);
  tw.custom_step(0.5);
  EXPECT_EQ(t.position, (Vec2{15.0f, 15.0f}));
  EXPECT_EQ(t.modulate, (Color{1.0f, 0.0f, 0.0f, 0.0f}));
  EXPECT_EQ(t.scale, 3.0f);
  EXPECT_EQ(through_setter, 200.0);
}

TEST(Tween, StartValueIsReadWhenTheStepBegins) {
  double v = 0.0;
  Tween tw;
  tw.tween_interval(1.0);
  tw.tween_property(nullptr, &v, 10.0, 1.0);
  v = 4.0;  // changed after the tween was made
  tw.custom_step(0.9);
  v = 6.0;              // ...and while the interval ran
  // The interval takes the first 0.1 s and the property gets 0.5 s, half its way: from 6 to 10
  // that is 8. A start read when the tween was made would give 5, one read after the first
  // assignment 7.
  tw.custom_step(0.6);  // the step begins 0.1 s into this frame
  EXPECT_DOUBLE_EQ(v, 8.0);
}

TEST(Tween, ChainParallelAndLeftoverTime) {
  // Step 0: a (1 s) with b (2 s) in parallel; step 1: c (1 s); then a callback.
  double a = 0, b = 0, c = 0;
  std::vector<std::string> log;
  Tween tw;
  tw.tween_property(nullptr, &a, 1.0, 1.0);
  // parallel() joins just the next tweener to the step before it; `c` below starts a step of its
  // own again.
  tw.parallel().tween_property(nullptr, &b, 1.0, 2.0);
  tw.tween_property(nullptr, &c, 1.0, 1.0);
  tw.tween_callback([&] { log.push_back("done at c=" + std::to_string(c)); });
  tw.step_finished.connect([&](int i) { log.push_back("step " + std::to_string(i)); });
  tw.finished.connect([&] { log.push_back("finished"); });

  tw.custom_step(1.5);
  EXPECT_EQ(a, 1.0);
  EXPECT_DOUBLE_EQ(b, 0.75);
  EXPECT_EQ(c, 0.0);
  tw.custom_step(0.75);  // step 0 ends at 2.0; 0.25 s passes on to c
  EXPECT_EQ(b, 1.0);
  EXPECT_DOUBLE_EQ(c, 0.25);
  tw.custom_step(0.75);  // exactly the end of c; the callback runs in the same frame
  // A callback is a step too, one that takes no time: step 1 is reported before it runs, step 2
  // after it, and `finished` comes last.
  EXPECT_EQ(log, (std::vector<std::string>{"step 0", "step 1", "done at c=1.000000", "step 2",
                                           "finished"}));
}

TEST(Tween, TweenersAddedWhenAStepEndsRunWhereTheyJoin) {
  // From step 0's end: one joined to step 0, which is over, never runs; a step chained
  // after it runs next, with the one joined to it, in the same frame's leftover time.
  double a = 0, late = 0, b = 0, c = 0;
  Tween tw;
  tw.tween_property(nullptr, &a, 1.0, 1.0);
  tw.step_finished.connect([&](int i) {
    // Later steps report their end here as well, and without this guard those would add tweeners
    // again.
    if (i != 0) return;
    tw.parallel().tween_property(nullptr, &late, 1.0, 1.0);
    tw.chain().tween_property(nullptr, &b, 1.0, 1.0);
    tw.parallel().tween_property(nullptr, &c, 1.0, 2.0);
  });
  // 0.5 s is left after `a`: half of `b`, a quarter of the 2 s `c`. Both start from the same
  // moment.
  tw.custom_step(1.5);
  EXPECT_EQ(a, 1.0);
  EXPECT_DOUBLE_EQ(b, 0.5);
  EXPECT_DOUBLE_EQ(c, 0.25);
  tw.custom_step(0.5);
  EXPECT_EQ(b, 1.0);
  EXPECT_DOUBLE_EQ(c, 0.5);
  EXPECT_TRUE(tw.is_valid());
  tw.custom_step(1.0);
  EXPECT_EQ(c, 1.0);
  EXPECT_FALSE(tw.is_valid());
  EXPECT_EQ(late, 0.0);
}

TEST(Tween, SetParallelAndChainBackToSequence) {
  double a = 0, b = 0, c = 0;
  Tween tw;
  tw.set_parallel(true);
  tw.tween_property(nullptr, &a, 1.0, 1.0);
  tw.tween_property(nullptr, &b, 1.0, 1.0);
  // After set_parallel(true) `c` would join the step of `a` and `b`; chain() makes it open a new
  // one, so it has not moved at 0.5 s.
  tw.chain().tween_property(nullptr, &c, 1.0, 1.0);
  tw.custom_step(0.5);
  EXPECT_DOUBLE_EQ(a, 0.5);
  EXPECT_DOUBLE_EQ(b, 0.5);
  EXPECT_EQ(c, 0.0);
}

TEST(Tween, LoopsAndEndlessZeroTimeLoopsDoNotHang) {
  int calls = 0, loops_seen = 0;
  Tween tw;
  tw.set_loops(3);
  tw.tween_interval(0.5);
  tw.tween_callback([&] { ++calls; });
  tw.loop_finished.connect([&](int) { ++loops_seen; });
  tw.custom_step(1.2);  // two loops and a bit
  EXPECT_EQ(calls, 2);
  EXPECT_EQ(tw.get_loops_left(), 1);
  // 10 s would be enough for twenty loops of 0.5 s, yet one was left, so the callback runs once
  // more.
  tw.custom_step(10.0);
  EXPECT_EQ(calls, 3);
  EXPECT_EQ(loops_seen, 2);  // the last loop ends with `finished` instead
  EXPECT_FALSE(tw.is_valid());

  int spins = 0;
  Tween endless;
  endless.set_loops(0);
  endless.tween_callback([&] { ++spins; });
  // A loop of no length does not use up the frame's time, so stepping has to break off after one
  // pass and go on in the next frame.
  endless.custom_step(0.1);
  endless.custom_step(0.1);
  EXPECT_EQ(spins, 2);  // once per frame
  EXPECT_TRUE(endless.is_valid());
}

TEST(Tween, SpeedScalePauseAndKill) {
  double v = 0.0;
  Tween tw;
  tw.tween_property(nullptr, &v, 1.0, 1.0);
  tw.set_speed_scale(2.0);
  tw.custom_step(0.25);
  EXPECT_DOUBLE_EQ(v, 0.5);
  tw.pause();
  tw.custom_step(1.0);
  EXPECT_DOUBLE_EQ(v, 0.5);
  EXPECT_FALSE(tw.is_running());
  // Playing again first makes sure it is kill(), not the pause, that holds the value at 0.5 below.
  tw.play();
  bool finished = false;
  tw.finished.connect([&] { finished = true; });
  tw.kill();
  tw.custom_step(1.0);
  EXPECT_DOUBLE_EQ(v, 0.5);
  EXPECT_FALSE(finished);
}

TEST(Tween, CallbackMayKillItsTween) {
  int after = 0;
  Tween tw;
  // Kills the tween while it is being stepped; the next callback would be due in the same frame
  // and must not run.
  tw.tween_callback([&] { tw.kill(); });
  tw.tween_callback([&] { ++after; });
  EXPECT_FALSE(tw.custom_step(0.1));
  EXPECT_EQ(after, 0);
}

TEST(TweenInTree, RunsOnGameTimeOrRealTimeAndStartsNextFrame) {
  SceneTree tree;
  tree.set_game_speed(0.0);
  double game_v = 0.0, real_v = 0.0;
  auto g = tree.create_tween();
  g->tween_property(nullptr, &game_v, 1.0, 1.0);
  auto r = tree.create_tween();
  r->set_ignore_time_scale();
  r->tween_property(nullptr, &real_v, 1.0, 1.0);
  tree.advance(0.5);
  EXPECT_EQ(game_v, 0.0);
  EXPECT_DOUBLE_EQ(real_v, 0.5);
  // Half a real second is now a whole game second: `g` covers its full length in one frame, `r`
  // does its second half.
  tree.set_game_speed(2.0);
  tree.advance(0.5);
  EXPECT_EQ(game_v, 1.0);
  EXPECT_EQ(real_v, 1.0);
  EXPECT_EQ(tree.tween_count(), 0u);  // finished tweens are let go
}

TEST(TweenInTree, BoundTweenDiesWithItsNode) {
  SceneTree tree;
  struct Card : Node {
    using Node::Node;
    double alpha = 1.0;
  };
  auto* card = tree.get_root()->add_child_new<Card>("Card");
  double written_after = -1.0;
  auto tw = card->create_tween();
  tw->tween_property(card, &card->alpha, 0.0, 1.0);
  tw->tween_callback([&] { written_after = 1.0; });
  bool finished = false;
  tw->finished.connect([&] { finished = true; });
  tree.advance(0.5);
  EXPECT_DOUBLE_EQ(card->alpha, 0.5);
  // `card` dangles once the tree frees it, so from here the test reads the tween handle and its
  // own locals.
  card->queue_free();
  tree.advance(0.1);  // freed at the end of this frame
  tree.advance(5.0);
  EXPECT_FALSE(tw->is_valid());
  EXPECT_FALSE(finished);
  EXPECT_EQ(written_after, -1.0);
}

TEST(TweenInTree, BoundTweenWaitsWhileItsNodeIsOutside) {
  SceneTree tree;
  struct Card : Node {
    using Node::Node;
    double alpha = 1.0;
  };
  auto* card = tree.get_root()->add_child_new<Card>("Card");
  auto tw = card->create_tween();
  tw->tween_property(card, &card->alpha, 0.0, 1.0);
  tree.advance(0.25);
  auto out = tree.get_root()->remove_child(card);
  // Time spent outside is not caught up later: alpha stays at 0.75, and the next 0.5 s inside
  // takes it to 0.25.
  tree.advance(0.5);
  EXPECT_DOUBLE_EQ(card->alpha, 0.75);
  tree.get_root()->add_child(std::move(out));
  tree.advance(0.5);
  EXPECT_DOUBLE_EQ(card->alpha, 0.25);
}

TEST(TweenInTree, FreedTargetStopsOnlyItsOwnStep) {
  SceneTree tree;
  struct Box : Node {
    using Node::Node;
    float x = 0.0f;
  };
  auto* box = tree.get_root()->add_child_new<Box>("Box");
  // Made by the tree, so the tween is not bound to the box; the box is named just as the owner of
  // one tweener's field. Its loss ends that step, and the callback after it still runs.
  auto tw = tree.create_tween();
  tw->tween_property(box, &box->x, 10.0, 1.0);
  int after = 0;
  tw->tween_callback([&] { ++after; });
  tree.advance(0.5);
  tree.get_root()->remove_child(box);  // destroyed: the field must not be written again
  tree.advance(0.5);
  EXPECT_EQ(after, 1);
}

TEST(TweenInTree, EmptyTweenEndsWithoutFinished) {
  SceneTree tree;
  auto tw = tree.create_tween();
  bool finished = false;
  tw->finished.connect([&] { finished = true; });
  // A tween with nothing to run is over at its first frame; it stops being valid, but that is not
  // reported as finishing.
  tree.advance(0.1);
  EXPECT_FALSE(tw->is_valid());
  EXPECT_FALSE(finished);
}

TEST(TweenDeathTest, BoundTweenNeedsANodeInATree) {
  EXPECT_DEATH(
      {
        Node n("Loose");
        n.create_tween();
      },
      "not inside a tree");
}

}  // namespace
