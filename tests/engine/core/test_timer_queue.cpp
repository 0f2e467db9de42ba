// The timer queue under both clocks: order of firings inside one frame, clock readings
// during a firing, zero waits from callbacks, cancelling.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/timer_queue.h"

namespace {

using eng::Clock;
using eng::TimerQueue;

TEST(TimerQueue, FiresInDueOrderAcrossBothClocks) {
  // Game time runs twice as fast as real time in this frame.
  TimerQueue q;
  std::vector<std::string> log;
  auto note = [&](const char* what) {
    return [&log, &q, what] {
      log.push_back(std::string(what) + " g=" + std::to_string(q.now(Clock::GAME)).substr(0, 4) +
                    " r=" + std::to_string(q.now(Clock::REAL)).substr(0, 4));
    };
  };
  q.schedule(Clock::REAL, 0.75, {}, note("real 0.75"));
  q.schedule(Clock::GAME, 1.0, {}, note("game 1.0"));  // real 0.5
  q.schedule(Clock::GAME, 1.8, {}, note("game 1.8"));  // real 0.9
  q.schedule(Clock::REAL, 0.25, {}, note("real 0.25"));
  q.advance(2.0, 1.0);
  EXPECT_EQ(log, (std::vector<std::string>{"real 0.25 g=0.50 r=0.25", "game 1.0 g=1.00 r=0.50",
                                           "real 0.75 g=1.50 r=0.75", "game 1.8 g=1.80 r=0.90"}));
}

TEST(TimerQueue, ChainedWaitsKeepExactSpacingAndZeroWaitsGoToTheNextFrame) {
  TimerQueue q;
  std::vector<double> at;
  std::function<void()> tick = [&] {
    at.push_back(q.now(Clock::GAME));
    if (at.size() < 5) q.schedule_in(Clock::GAME, 0.3, {}, tick);
  };
  q.schedule_in(Clock::GAME, 0.3, {}, tick);
  q.advance(1.0, 1.0);
  q.advance(1.0, 1.0);
  ASSERT_EQ(at.size(), 5u);
  for (std::size_t i = 0; i < at.size(); ++i) EXPECT_NEAR(at[i], 0.3 * (i + 1), 1e-12);

  int zero_calls = 0;
  std::function<void()> again = [&] {
    ++zero_calls;
    q.schedule_in(Clock::GAME, 0.0, {}, again);
  };
  q.schedule_in(Clock::GAME, 0.0, {}, again);
  q.advance(0.1, 0.1);
  EXPECT_EQ(zero_calls, 1);
  q.advance(0.1, 0.1);
  EXPECT_EQ(zero_calls, 2);
}

TEST(TimerQueue, CancelAndClear) {
  TimerQueue q;
  int calls = 0;
  eng::TimerId a = q.schedule_in(Clock::GAME, 1.0, {}, [&] { ++calls; });
  q.schedule_in(Clock::REAL, 1.0, {}, [&] { ++calls; });
  EXPECT_TRUE(q.cancel(a));
  EXPECT_FALSE(q.cancel(a));
  EXPECT_FALSE(q.is_pending(a));
  q.advance(2.0, 2.0);
  EXPECT_EQ(calls, 1);
  q.schedule_in(Clock::GAME, 1.0, {}, [&] { ++calls; });
  q.clear();
  q.advance(2.0, 2.0);
  EXPECT_EQ(calls, 1);
  EXPECT_EQ(q.pending_count(), 0u);
}

// Entries are reused: an id is never taken by a later timer, and timers due at the same
// moment fire in the order they were scheduled whatever entries they got.
TEST(TimerQueue, IdsStayUniqueAndTiesKeepSchedulingOrderWhenEntriesAreReused) {
  TimerQueue q;
  std::string log;
  const eng::TimerId a = q.schedule(Clock::GAME, 1.0, {}, [&] { log += "a"; });
  const eng::TimerId b = q.schedule(Clock::GAME, 1.0, {}, [&] { log += "b"; });
  EXPECT_TRUE(q.cancel(a));
  const eng::TimerId c = q.schedule(Clock::GAME, 1.0, {}, [&] { log += "c"; });  // a's entry
  q.cancel(b);
  const eng::TimerId d = q.schedule(Clock::GAME, 1.0, {}, [&] { log += "d"; });  // b's entry
  q.schedule(Clock::GAME, 0.5, {}, [&] {
    log += "e";
    q.schedule(Clock::GAME, 1.0, {}, [&] { log += "f"; });  // e's own entry, after c and d
  });
  EXPECT_NE(c, a);
  EXPECT_NE(d, b);
  EXPECT_FALSE(q.is_pending(a));
  EXPECT_FALSE(q.cancel(a));
  EXPECT_FALSE(q.cancel(b));
  EXPECT_TRUE(q.is_pending(c));
  EXPECT_EQ(q.pending_count(), 3u);
  q.advance(1.0, 1.0);
  EXPECT_EQ(log, "ecdf");
  EXPECT_FALSE(q.is_pending(c));
  EXPECT_EQ(q.pending_count(), 0u);
}

// A callback may own something whose destruction schedules more (a coroutine frame):
// cancelling it, or clearing the queue, must not have it schedule into entries in flux.
TEST(TimerQueue, CallbackWhoseDestructionSchedulesMore) {
  TimerQueue q;
  int fired = 0;
  struct Rescheduler {
    TimerQueue* q;
    int* fired;
    Rescheduler(TimerQueue* q, int* fired) : q(q), fired(fired) {}
    ~Rescheduler() {
      // Enough to make the entries grow while the cancelled one goes.
      for (int i = 0; i < 40; ++i) q->schedule_in(Clock::GAME, 0.5, {}, [f = fired] { ++*f; });
    }
  };
  auto holder = std::make_shared<Rescheduler>(&q, &fired);
  const eng::TimerId id = q.schedule_in(Clock::GAME, 1.0, {}, [h = std::move(holder)] {});
  EXPECT_TRUE(q.cancel(id));
  EXPECT_EQ(q.pending_count(), 40u);
  q.advance(1.0, 1.0);
  EXPECT_EQ(fired, 40);

  q.schedule_in(Clock::GAME, 1.0, {}, [h = std::make_shared<Rescheduler>(&q, &fired)] {});
  q.clear();  // what the destruction scheduled is kept: it came after the clearing
  EXPECT_EQ(q.pending_count(), 40u);
  q.advance(1.0, 1.0);
  EXPECT_EQ(fired, 80);
}

}  // namespace
