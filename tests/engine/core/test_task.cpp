// Coroutine tasks: waits on both clocks, signal waits with values, nested tasks, and
// the owner rule (a freed owner's task is never resumed and its frames are destroyed).
#include <gtest/gtest.h>

#include <string>
#include <tuple>
#include <vector>

#include "engine/core/scene_tree.h"
#include "engine/core/signal.h"
#include "engine/core/task.h"

namespace {

using eng::Node;
using eng::SceneTree;
using eng::Task;

// Sets a flag when destroyed: shows whether a coroutine frame was let go.
struct DropFlag {
  explicit DropFlag(bool* flag) : flag(flag) {}
  DropFlag(const DropFlag&) = delete;
  ~DropFlag() { *flag = true; }
  bool* flag;
};

struct TaskFixture : ::testing::Test {
  SceneTree tree;
  Node* owner = tree.get_root()->add_child(std::make_unique<Node>("Owner"));
  std::vector<std::string> log;
  void stamp(const std::string& what) {
    log.push_back(what + "@" + std::to_string(tree.game_time()).substr(0, 4));
  }
};

using Log = std::vector<std::string>;

Task sequence(TaskFixture& f) {
  f.stamp("start");
  co_await eng::wait(f.owner, 1.0);
  f.stamp("one");
  co_await eng::wait(f.owner, 0.5);
  f.stamp("two");
}

TEST_F(TaskFixture, WaitsRunInOrderAcrossUnevenFrames) {
  eng::start(owner, sequence(*this));
  EXPECT_EQ(log, (Log{"start@0.00"}));  // runs up to its first wait at once
  for (double f : {0.3, 0.3, 0.3, 0.3}) tree.advance(f);
  EXPECT_EQ(log, (Log{"start@0.00", "one@1.00"}));  // read at the wait's due moment
  tree.advance(1.0);
  EXPECT_EQ(log, (Log{"start@0.00", "one@1.00", "two@1.50"}));
  EXPECT_EQ(tree.task_count(), 0u);  // ended tasks are let go
}

Task real_clock_wait(TaskFixture& f, bool* done) {
  co_await eng::wait_real(f.owner, 1.0);
  *done = true;
}

TEST_F(TaskFixture, RealWaitIgnoresGameSpeed) {
  bool done = false;
  tree.set_game_speed(0.0);
  eng::start(owner, real_clock_wait(*this, &done));
  tree.advance(1.0);
  EXPECT_TRUE(done);
}

struct Emitter {
  eng::Signal<> poked;
  eng::Signal<int> counted;
  eng::Signal<int, std::string> named;
};

Task listen(Emitter& e, Node* owner, Log& log) {
  co_await eng::next(e.poked, owner);
  log.push_back("poked");
  int n = co_await eng::next(e.counted, owner);
  log.push_back("counted " + std::to_string(n));
  auto [id, name] = co_await eng::next(e.named);
  log.push_back("named " + std::to_string(id) + " " + name);
}

TEST_F(TaskFixture, NextSignalGivesItsArguments) {
  Emitter e;
  eng::start(owner, listen(e, owner, log));
  e.counted.emit(1);  // not awaited yet: missed
  e.poked.emit();
  e.poked.emit();  // one-shot: no second resume
  e.counted.emit(42);
  e.named.emit(7, "seven");
  EXPECT_EQ(log, (Log{"poked", "counted 42", "named 7 seven"}));
  EXPECT_EQ(e.poked.connection_count(), 0u);
}

Task child(TaskFixture& f, const char* name, double seconds) {
  f.stamp(std::string(name) + " in");
  if (seconds > 0) co_await eng::wait(f.owner, seconds);
  f.stamp(std::string(name) + " out");
}

Task parent(TaskFixture& f) {
  co_await child(f, "a", 1.0);
  co_await child(f, "b", 0.0);  // ends without suspending
  Task c = child(f, "c", 0.5);  // made now, run when awaited
  f.stamp("before c");
  co_await c;
  f.stamp("end");
}

TEST_F(TaskFixture, AwaitingOtherTasks) {
  eng::start(owner, parent(*this));
  tree.advance(1.0);
  tree.advance(0.5);
  EXPECT_EQ(log, (Log{"a in@0.00", "a out@1.00", "b in@1.00", "b out@1.00", "before c@1.00",
                      "c in@1.00", "c out@1.50", "end@1.50"}));
}

eng::TaskOf<std::string> wrapped(TaskFixture& f, std::string text, bool pause) {
  if (pause) co_await eng::wait(f.owner, 0.5);
  co_return "[" + text + "]";
}

Task uses_values(TaskFixture& f) {
  std::string now = co_await wrapped(f, "now", false);
  std::string later = co_await wrapped(f, "later", true);
  f.stamp(now + later);
}

TEST_F(TaskFixture, TasksGiveValuesToTheirAwaiter) {
  eng::start(owner, uses_values(*this));
  EXPECT_TRUE(log.empty());
  tree.advance(0.5);
  EXPECT_EQ(log, (Log{"[now][later]@0.50"}));
}

Task guarded(TaskFixture& f, bool* dropped, bool* resumed, Emitter* e) {
  DropFlag flag(dropped);
  if (e)
    co_await eng::next(e->poked);
  else
    co_await eng::wait(f.owner, 1.0);
  *resumed = true;
}

Task nested_guard(TaskFixture& f, bool* outer_dropped, bool* inner_dropped, bool* resumed) {
  DropFlag flag(outer_dropped);
  co_await guarded(f, inner_dropped, resumed, nullptr);
  *resumed = true;
}

TEST_F(TaskFixture, FreedOwnerNeverResumesAndFramesAreDestroyed) {
  struct Case {
    const char* name;
    bool on_signal;
    bool queue_free;  // else destroyed at once
  };
  const Case cases[] = {
      {"timer, queue_free", false, true},
      {"timer, destroyed at once", false, false},
      {"signal, queue_free", true, true},
      {"signal, destroyed at once", true, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Emitter e;
    Node* o = tree.get_root()->add_child(std::make_unique<Node>("Doomed"));
    bool dropped = false, resumed = false;
    Node* saved = owner;
    owner = o;
    eng::start(o, guarded(*this, &dropped, &resumed, c.on_signal ? &e : nullptr));
    owner = saved;
    if (c.queue_free)
      o->queue_free();
    else
      tree.get_root()->remove_child(o);
    // The emission comes before the end of the frame frees the owner: still no resume
    // for the destroyed case, and the queued case is resumed before it dies.
    if (c.on_signal && !c.queue_free) e.poked.emit();
    tree.advance(2.0);
    if (c.on_signal) e.poked.emit();
    EXPECT_EQ(resumed, c.queue_free && !c.on_signal ? true : false);
    EXPECT_TRUE(dropped);
    EXPECT_EQ(tree.task_count(), 0u);
  }
}

TEST_F(TaskFixture, NestedFramesAreDestroyedWithTheirOwner) {
  bool outer = false, inner = false, resumed = false;
  eng::start(owner, nested_guard(*this, &outer, &inner, &resumed));
  tree.get_root()->remove_child(owner);
  tree.advance(5.0);
  EXPECT_FALSE(resumed);
  EXPECT_TRUE(outer);
  EXPECT_TRUE(inner);
}

TEST_F(TaskFixture, UnstartedTaskIsDestroyedUnrun) {
  bool dropped = false, resumed = false;
  {
    Task t = guarded(*this, &dropped, &resumed, nullptr);
    EXPECT_FALSE(t.done());
  }
  EXPECT_FALSE(resumed);
  EXPECT_FALSE(dropped);  // never ran, so the flag was never made
}

TEST_F(TaskFixture, TreeDestroyedWithTasksPending) {
  bool dropped = false, resumed = false;
  {
    SceneTree local;
    Node* o = local.get_root()->add_child(std::make_unique<Node>("O"));
    Node* saved = owner;
    owner = o;
    eng::start(o, guarded(*this, &dropped, &resumed, nullptr));
    owner = saved;
  }
  EXPECT_TRUE(dropped);
  EXPECT_FALSE(resumed);
}

Task unbound_wait(bool* done) {
  co_await eng::wait(nullptr, 1.0);  // no owner: the tree it was started on
  *done = true;
}

TEST_F(TaskFixture, TaskBoundToTheTreeOnly) {
  bool done = false;
  eng::start(tree, unbound_wait(&done));
  tree.advance(0.5);
  EXPECT_FALSE(done);
  tree.advance(0.5);
  EXPECT_TRUE(done);
}

TEST(TaskDeathTest, StartNeedsAnOwnerInATree) {
  EXPECT_DEATH(
      {
        Node loose("Loose");
        eng::start(&loose, []() -> Task { co_return; }());
      },
      "owner must be a node inside a tree");
}

Task unbound_wait_in_owned_task(bool* dropped, bool* resumed) {
  DropFlag flag(dropped);
  co_await eng::wait(nullptr, 1.0);  // nothing but the task's own owner guards this wait
  *resumed = true;
}

// The wait's timer points into the frame: a frame destroyed before the wait ends takes
// the timer with it, so nothing reaches into the frame later.
TEST_F(TaskFixture, FrameDestroyedMidWaitTakesItsTimerWithIt) {
  bool dropped = false, resumed = false;
  Node* o = tree.get_root()->add_child(std::make_unique<Node>("Doomed"));
  eng::start(o, unbound_wait_in_owned_task(&dropped, &resumed));
  EXPECT_EQ(tree.get_timers().pending_count(), 1u);
  o->queue_free();
  tree.advance(0.5);  // the owner and then the frame go at the end of this frame
  EXPECT_TRUE(dropped);
  EXPECT_EQ(tree.get_timers().pending_count(), 0u);
  tree.advance(1.0);
  EXPECT_FALSE(resumed);
}

}  // namespace
