// The frame: process order, frees at the end of the frame, changes during walks,
// input delivery, deferred calls and the two clocks.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/node.h"
#include "engine/core/scene_tree.h"

namespace {

using eng::InputEvent;
using eng::Node;
using eng::SceneTree;

// A node whose `_process` and `_input` log its name and then run an optional action.
class Actor : public Node {
 public:
  Actor(std::string name, std::vector<std::string>* log) : Node(std::move(name)), log_(log) {}
  std::function<void()> on_process;
  std::function<void(InputEvent&)> on_input;
  std::function<void()> on_exit;
  double last_dt = -1.0;

 protected:
  void _process(double dt) override {
    last_dt = dt;
    log_->push_back(get_name());
    if (on_process) on_process();
  }
  void _input(InputEvent& e) override {
    log_->push_back("in:" + get_name());
    if (on_input) on_input(e);
  }
  void _exit_tree() override {
    if (on_exit) on_exit();
  }

 private:
  std::vector<std::string>* log_;
};

struct TreeFixture : ::testing::Test {
  // root
  // ├─ A
  // │  ├─ A1
  // │  └─ A2
  // └─ B
  //    └─ B1
  void SetUp() override {
    a = tree.get_root()->add_child_new<Actor>("A", &log);
    a1 = a->add_child_new<Actor>("A1", &log);
    a2 = a->add_child_new<Actor>("A2", &log);
    b = tree.get_root()->add_child_new<Actor>("B", &log);
    b1 = b->add_child_new<Actor>("B1", &log);
  }
  std::vector<std::string> log;
  SceneTree tree;
  Actor *a = nullptr, *a1 = nullptr, *a2 = nullptr, *b = nullptr, *b1 = nullptr;
};

using Log = std::vector<std::string>;

TEST_F(TreeFixture, ProcessRunsParentFirstInChildOrder) {
  tree.advance(0.5);
  EXPECT_EQ(log, (Log{"A", "A1", "A2", "B", "B1"}));
  EXPECT_DOUBLE_EQ(a1->last_dt, 0.5);
  log.clear();
  a1->set_process(false);
  tree.advance(0.5);
  EXPECT_EQ(log, (Log{"A", "A2", "B", "B1"}));
}

TEST_F(TreeFixture, QueueFreeWaitsForTheEndOfTheFrame) {
  eng::OwnerWatch watch_a(a), watch_a1(a1);
  bool a1_alive_in_deferred = false;
  b->on_process = [&] {
    a->queue_free();
    a1->queue_free();  // also freed with its parent: must not be freed twice
    tree.call_deferred([&] { a1_alive_in_deferred = watch_a1.alive(); });
  };
  tree.advance(0.1);
  EXPECT_TRUE(a1_alive_in_deferred);
  EXPECT_FALSE(watch_a.alive());
  EXPECT_FALSE(watch_a1.alive());
  EXPECT_EQ(tree.get_root()->get_child_count(), 1u);
}

TEST_F(TreeFixture, QueuedNodesAreNotProcessedAgain) {
  a->on_process = [&] { a2->queue_free(); };
  tree.advance(0.1);
  EXPECT_EQ(log, (Log{"A", "A1", "B", "B1"}));
}

TEST_F(TreeFixture, RemovingNodesDuringProcessIsSafe) {
  // A1 destroys its sibling A2 and B's whole subtree; later nodes of the walk are skipped.
  a1->on_process = [&] {
    a->remove_child(a2);  // destroyed at once
    tree.get_root()->remove_child(b);
  };
  tree.advance(0.1);
  EXPECT_EQ(log, (Log{"A", "A1"}));
  // Added during the walk: first processed next frame.
  log.clear();
  a1->on_process = [&] { a->add_child_new<Actor>("New", &log); };
  tree.advance(0.1);
  EXPECT_EQ(log, (Log{"A", "A1"}));
}

TEST_F(TreeFixture, NodesLeavingAfterAnAddInTheSameWalkAreSkipped) {
  // Once A1 adds a node the walk's order is out of date; B1, destroyed after that in the
  // same walk, must still drop out of it (the walk would call into freed memory).
  a1->on_process = [&] {
    a1->on_process = nullptr;
    a->add_child_new<Actor>("New", &log);
    b->remove_child(b1);
  };
  tree.advance(0.1);
  EXPECT_EQ(log, (Log{"A", "A1", "A2", "B"}));
  log.clear();
  tree.advance(0.1);
  EXPECT_EQ(log, (Log{"A", "A1", "A2", "New", "B"}));
}

TEST_F(TreeFixture, InputGoesDeepestLastFirstUntilHandled) {
  InputEvent e;
  tree.push_input(e);
  EXPECT_EQ(log, (Log{"in:B1", "in:B", "in:A2", "in:A1", "in:A"}));
  log.clear();
  a2->on_input = [](InputEvent& ev) { ev.handled = true; };
  b->set_process_input(false);
  InputEvent e2;
  tree.push_input(e2);
  EXPECT_EQ(log, (Log{"in:B1", "in:A2"}));
  EXPECT_TRUE(e2.handled);
}

TEST_F(TreeFixture, InputHandlerMayFreeNodesStillToBeVisited) {
  b1->on_input = [&](InputEvent&) { tree.get_root()->remove_child(a); };
  InputEvent e;
  tree.push_input(e);
  EXPECT_EQ(log, (Log{"in:B1", "in:B"}));
}

TEST_F(TreeFixture, DeferredCallsRunAfterProcessInOrderAndSkipFreedOwners) {
  a->on_process = [&] {
    tree.call_deferred(a1, [&] { log.push_back("d1"); });
    tree.call_deferred(b1, [&] {
      log.push_back("d2");
      tree.call_deferred([&] { log.push_back("d3"); });  // deferred from deferred: same pass
    });
    tree.call_deferred(a2, [&] { log.push_back("never"); });
    a->remove_child(a2);
  };
  tree.advance(0.1);
  EXPECT_EQ(log, (Log{"A", "A1", "B", "B1", "d1", "d2", "d3"}));
}

TEST_F(TreeFixture, ReDeferringForeverDoesNotHangTheFrame) {
  int calls = 0;
  std::function<void()> again = [&] {
    ++calls;
    tree.call_deferred(again);
  };
  tree.call_deferred(again);
  tree.advance(0.1);
  EXPECT_GT(calls, 1);
  int after_first = calls;
  tree.advance(0.1);
  EXPECT_GT(calls, after_first);  // the rest goes on next frame
}

TEST_F(TreeFixture, ExitCallbackMayQueueMoreFrees) {
  eng::OwnerWatch watch_b(b);
  a->on_exit = [&] { b->queue_free(); };
  a->queue_free();
  tree.advance(0.1);
  EXPECT_FALSE(watch_b.alive());
  EXPECT_EQ(tree.get_root()->get_child_count(), 0u);
}

TEST_F(TreeFixture, QueueFreeOutsideTheTreeWaitsForATree) {
  auto out = tree.get_root()->remove_child(b);
  Node* raw = out.get();
  raw->queue_free();
  tree.advance(0.1);  // not in the tree: its holder still owns it
  EXPECT_TRUE(raw->is_queued_for_deletion());
  eng::OwnerWatch watch(raw);
  tree.get_root()->add_child(std::move(out));
  tree.advance(0.1);
  EXPECT_FALSE(watch.alive());
}

// The walks' orders are kept between frames: taken apart in place when nodes leave,
// flattened again when nodes are added or moved, and passing over subtrees whose nodes
// all do nothing. Each step changes the tree between frames and checks the next walk.
TEST_F(TreeFixture, KeptOrderFollowsTheTreeBetweenFrames) {
  // Plain nodes do nothing in their walks: after one frame the tree passes them over.
  Node* quiet = a->add_child_new<Node>("Quiet");
  Node* quieter = quiet->add_child_new<Node>("Quieter");
  tree.advance(0.1);
  EXPECT_EQ(log, (Log{"A", "A1", "A2", "B", "B1"}));

  struct Step {
    const char* what;
    std::function<void()> change;
    Log process;
    Log input;
  };
  std::unique_ptr<Node> held;
  const Step steps[] = {
      {"a leaf leaves", [&] { held = a->remove_child(a2); },
       {"A", "A1", "B", "B1"}, {"in:B1", "in:B", "in:A1", "in:A"}},
      {"it comes back under another parent", [&] { b->add_child(std::move(held)); },
       {"A", "A1", "B", "B1", "A2"}, {"in:A2", "in:B1", "in:B", "in:A1", "in:A"}},
      {"a node joins deep under idle ones",
       [&] { quieter->add_child_new<Actor>("Deep", &log); },
       {"A", "A1", "Deep", "B", "B1", "A2"},
       {"in:A2", "in:B1", "in:B", "in:Deep", "in:A1", "in:A"}},
      {"a move", [&] { b->move_child(a2, 0); },
       {"A", "A1", "Deep", "B", "A2", "B1"},
       {"in:B1", "in:A2", "in:B", "in:Deep", "in:A1", "in:A"}},
      {"a subtree leaves", [&] { held = tree.get_root()->remove_child(a); },
       {"B", "A2", "B1"}, {"in:B1", "in:A2", "in:B"}},
      {"and comes back last", [&] { tree.get_root()->add_child(std::move(held)); },
       {"B", "A2", "B1", "A", "A1", "Deep"},
       {"in:Deep", "in:A1", "in:A", "in:B1", "in:A2", "in:B"}},
      {"the idle node above the active one leaves with it",
       [&] { quiet->get_parent()->remove_child(quiet); },
       {"B", "A2", "B1", "A", "A1"}, {"in:A1", "in:A", "in:B1", "in:A2", "in:B"}},
      {"a node is freed at the end of the frame", [&] { b1->queue_free(); },
       {"B", "A2", "A", "A1"}, {"in:A1", "in:A", "in:A2", "in:B"}},
      {"nothing changes: the kept orders are walked again", [] {},
       {"B", "A2", "A", "A1"}, {"in:A1", "in:A", "in:A2", "in:B"}},
  };
  for (const Step& step : steps) {
    step.change();
    log.clear();
    tree.advance(0.1);
    EXPECT_EQ(log, step.process) << step.what;
    log.clear();
    InputEvent e;
    tree.push_input(e);
    EXPECT_EQ(log, step.input) << step.what;
  }
}

TEST_F(TreeFixture, KeptOrderSurvivesManyLeaving) {
  // Enough nodes leave that the order is flattened anew instead of copied with its holes.
  std::vector<Actor*> extra;
  for (int i = 0; i < 200; ++i) extra.push_back(b1->add_child_new<Actor>("X" + std::to_string(i), &log));
  tree.advance(0.1);
  for (int i = 0; i < 200; ++i)
    if (i != 150) b1->remove_child(extra[static_cast<std::size_t>(i)]);
  log.clear();
  tree.advance(0.1);
  EXPECT_EQ(log, (Log{"A", "A1", "A2", "B", "B1", "X150"}));
  // And a leaving during the next walk is still seen by it.
  a2->on_process = [&] { b1->remove_child(extra[150]); };
  log.clear();
  tree.advance(0.1);
  EXPECT_EQ(log, (Log{"A", "A1", "A2", "B", "B1"}));
}

TEST_F(TreeFixture, KeptOrderFindsActiveNodesAmongIdleSiblings) {
  // Flattening stops at the last child holding walked nodes: each active one is still
  // found among idle siblings, however they mix and whatever frees or moves between.
  Node* row = b1->add_child_new<Node>("Row");
  Node* q1 = row->add_child_new<Node>("Q1");
  row->add_child_new<Actor>("M", &log);
  Node* q2 = row->add_child_new<Node>("Q2");
  row->add_child_new<Node>("Q3");
  Actor* t = row->add_child_new<Actor>("T", &log);
  row->add_child_new<Node>("Q4");
  tree.advance(0.1);  // the plain nodes are found idle here

  struct Step {
    const char* what;
    std::function<void()> change;
    Log process;
  };
  const Step steps[] = {
      {"an active node joins under an idle one in the middle",
       [&] { q2->add_child_new<Actor>("N", &log); },
       {"A", "A1", "A2", "B", "B1", "M", "N", "T"}},
      {"the last active one moves to the front",
       [&] { row->move_child(t, 0); },
       {"A", "A1", "A2", "B", "B1", "T", "M", "N"}},
      {"an idle one ahead of them leaves", [&] { row->remove_child(q1); },
       {"A", "A1", "A2", "B", "B1", "T", "M", "N"}},
      {"the one under the idle node leaves with it",
       [&] {
         row->remove_child(q2);
         row->add_child_new<Actor>("Last", &log);
       },
       {"A", "A1", "A2", "B", "B1", "T", "M", "Last"}},
  };
  for (const Step& step : steps) {
    step.change();
    log.clear();
    tree.advance(0.1);
    EXPECT_EQ(log, step.process) << step.what;
  }
}

TEST_F(TreeFixture, InputFromProcessFlattensAnewAndTheOuterWalkStillSkipsWhatLeft) {
  // A adds a node (the orders are stale), then pushes input; A2's input handler removes
  // B's subtree, which the process walk has not reached yet.
  a->on_process = [&] {
    a->add_child_new<Actor>("Late", &log);
    InputEvent e;
    tree.push_input(e);
  };
  a2->on_input = [&](InputEvent&) { tree.get_root()->remove_child(b); };
  tree.advance(0.1);
  EXPECT_EQ(log, (Log{"A", "in:B1", "in:B", "in:Late", "in:A2", "in:A1", "in:A", "A1", "A2"}));
}

TEST(SceneTreeDeathTest, AdvanceFromInsideAFrameIsRefused) {
  EXPECT_DEATH(
      {
        SceneTree tree;
        tree.call_deferred([&] { tree.advance(0.1); });
        tree.advance(0.1);
      },
      "only from the main loop");
}

TEST(SceneTreeClocks, GameSpeedScalesGameTimeOnly) {
  std::vector<std::string> log;
  SceneTree tree;
  auto* n = tree.get_root()->add_child_new<Actor>("N", &log);
  struct Case {
    double speed;
    double expect;  // effective speed
  };
  const Case cases[] = {{1.0, 1.0}, {2.5, 2.5}, {0.0, 0.0}, {-1.0, 0.0}, {std::nan(""), 0.0}};
  double game = 0.0, real = 0.0;
  for (const Case& c : cases) {
    tree.set_game_speed(c.speed);
    EXPECT_DOUBLE_EQ(tree.get_game_speed(), c.expect);
    tree.advance(0.2);
    game += 0.2 * c.expect;
    real += 0.2;
    EXPECT_NEAR(tree.game_time(), game, 1e-12) << c.speed;
    EXPECT_NEAR(tree.real_time(), real, 1e-12) << c.speed;
    EXPECT_NEAR(n->last_dt, 0.2 * c.expect, 1e-12);
  }
  tree.advance(-5.0);  // bad frame lengths count as zero
  EXPECT_NEAR(tree.real_time(), real, 1e-12);
}

TEST(SceneTreeClocks, WaitRunsOnItsClockAndNeverCallsAFreedOwner) {
  SceneTree tree;
  tree.set_game_speed(2.0);
  Node* owner = tree.get_root()->add_child(std::make_unique<Node>("Owner"));
  std::vector<std::string> fired;
  tree.wait(owner, 1.0, [&] { fired.push_back("game"); });
  tree.wait(
      owner, 1.0, [&] { fired.push_back("real"); }, eng::Clock::REAL);
  tree.wait(owner, 3.0, [&] { fired.push_back("late"); });
  tree.advance(0.5);
  EXPECT_EQ(fired, (Log{"game"}));
  tree.advance(0.5);
  EXPECT_EQ(fired, (Log{"game", "real"}));
  tree.get_root()->remove_child(owner);  // freed at once
  tree.advance(5.0);
  EXPECT_EQ(fired, (Log{"game", "real"}));
}

}  // namespace
