/*
 * Checks that a scene built on another thread reaches the thread that asks for it, either through
 * take() or through poll() and a callback. Probe carries the evidence: it keeps the id of the
 * thread that constructed it and, when destroyed, reports the destroying thread and a count
 * through pointers the test owns. Builds that must be seen in progress are held on a promise, so
 * the busy state does not depend on timing. wait_ready() stands between start() and the collecting
 * call, because take() gives null while the build runs.
 */
#include "engine/platform/background_loader.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <future>
#include <stdexcept>
#include <thread>

#include "engine/io/log_capture.h"

namespace {

using eng::BackgroundLoader;
using eng::Node;

// A node that tells where it was made and when it dies.
struct Probe : Node {
  explicit Probe(std::atomic<int>* deaths, std::thread::id* died_on)
      : Node("Probe"), made_on(std::this_thread::get_id()), deaths(deaths), died_on(died_on) {}
  ~Probe() override {
    // Either pointer may be null, as in the first test, which reads only made_on. What they point
    // to must outlive the node.
    if (died_on) *died_on = std::this_thread::get_id();
    if (deaths) ++*deaths;
  }
  std::thread::id made_on;
  std::atomic<int>* deaths;
  std::thread::id* died_on;
};

// Polls until the build is done (it only waits on the builder, never on time).
void wait_ready(const BackgroundLoader& loader) {
  while (!loader.is_ready()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
}

TEST(BackgroundLoader, HandsOverASceneBuiltOnAnotherThread) {
  std::promise<void> go;
  // A shared_future can be copied into the builder; capturing a plain future would make the lambda
  // move-only.
  std::shared_future<void> gate = go.get_future().share();
  BackgroundLoader loader;
  ASSERT_TRUE(loader.start([gate] {
    gate.wait();  // held until the test has looked at the busy state
    auto scene = std::make_unique<Probe>(nullptr, nullptr);
    scene->add_child_new<Node>("Child");
    return std::unique_ptr<Node>(std::move(scene));
  }));
  EXPECT_TRUE(loader.is_busy());
  EXPECT_FALSE(loader.is_ready());
  EXPECT_EQ(loader.take(), nullptr);  // nothing to take while building
  {
    eng::LogCapture log;
    EXPECT_FALSE(loader.start([] { return std::make_unique<Node>(); }));  // one at a time
    EXPECT_TRUE(log.contains(eng::LogLevel::Warn, "still being built"));
  }
  // Has to come before wait_ready(): the builder is blocked on the gate, so the polling loop would
  // otherwise never end.
  go.set_value();
  wait_ready(loader);

  std::unique_ptr<Node> scene = loader.take();
  ASSERT_NE(scene, nullptr);
  auto* probe = dynamic_cast<Probe*>(scene.get());
  ASSERT_NE(probe, nullptr);
  EXPECT_NE(probe->made_on, std::this_thread::get_id());
  EXPECT_NE(scene->get_node("Child"), nullptr);
  EXPECT_FALSE(loader.is_busy());

  // Free again for the next build.
  EXPECT_TRUE(loader.start([] { return std::make_unique<Node>("Second"); }));
  wait_ready(loader);
  EXPECT_EQ(loader.take()->get_name(), "Second");
}

TEST(BackgroundLoader, PollDeliversToTheCallbackOnTheCallingThread) {
  BackgroundLoader loader;
  std::unique_ptr<Node> got;
  std::thread::id delivered_on;
  int calls = 0;
  loader.start([] { return std::make_unique<Node>("Scene"); },
               [&](std::unique_ptr<Node> scene) {
                 got = std::move(scene);
                 delivered_on = std::this_thread::get_id();
                 ++calls;
               });
  // With the build known to be complete, the first poll() must deliver and the second must find
  // nothing left.
  wait_ready(loader);
  EXPECT_TRUE(loader.poll());
  EXPECT_FALSE(loader.poll());  // delivered once
  EXPECT_EQ(calls, 1);
  ASSERT_NE(got, nullptr);
  EXPECT_EQ(got->get_name(), "Scene");
  EXPECT_EQ(delivered_on, std::this_thread::get_id());
}

TEST(BackgroundLoader, AnUncollectedSceneDiesWithTheLoaderOnItsThread) {
  std::atomic<int> deaths{0};
  std::thread::id died_on;
  {
    BackgroundLoader loader;
    loader.start([&] { return std::make_unique<Probe>(&deaths, &died_on); });
    wait_ready(loader);
    // Finishing the build does not destroy the scene; the count goes from 0 to 1 only when the
    // block below closes.
    EXPECT_EQ(deaths, 0);
  }
  EXPECT_EQ(deaths, 1);
  EXPECT_EQ(died_on, std::this_thread::get_id());
}

TEST(BackgroundLoader, DestroyingWhileBuildingWaitsForTheBuild) {
  std::atomic<int> deaths{0};
  std::thread::id died_on;
  std::atomic<bool> finished{false};
  {
    BackgroundLoader loader;
    loader.start([&] {
      // The delay makes it likely that the loader's destructor begins while the builder is still
      // running. The flag set after it then shows that the destructor waited.
      std::this_thread::sleep_for(std::chrono::milliseconds(20));
      finished = true;
      return std::make_unique<Probe>(&deaths, &died_on);
    });
  }
  EXPECT_TRUE(finished);
  EXPECT_EQ(deaths, 1);
}

TEST(BackgroundLoader, ABuilderThatThrowsIsReportedAndDeliversNothing) {
  eng::LogCapture log;
  BackgroundLoader loader;
  loader.start([]() -> std::unique_ptr<Node> { throw std::runtime_error("no table"); });
  // A build that throws must count as ready too, or this loop would not end.
  wait_ready(loader);
  EXPECT_EQ(loader.take(), nullptr);
  EXPECT_FALSE(loader.is_busy());
  EXPECT_TRUE(log.contains(eng::LogLevel::Error, "no table"));
}

}  // namespace

namespace {

// The boot scene's first frame: wait() returns once the build is done, and the scene
// then waits for take().
TEST(BackgroundLoader, WaitReturnsOnceTheBuildIsDone) {
  std::promise<void> go;
  std::shared_future<void> gate = go.get_future().share();
  BackgroundLoader loader;
  ASSERT_TRUE(loader.start([gate] {
    gate.wait();
    return std::make_unique<Node>("Built");
  }));
  EXPECT_FALSE(loader.is_ready());
  // Opened from a second thread because this one goes on to block in wait(). Either order of the
  // two works.
  std::thread opener([&go] { go.set_value(); });
  loader.wait();
  opener.join();
  EXPECT_TRUE(loader.is_ready());
  std::unique_ptr<Node> scene = loader.take();
  ASSERT_NE(scene, nullptr);
  EXPECT_EQ(scene->get_name(), "Built");
  loader.wait();  // nothing started: returns at once
}

}  // namespace
