// The two clocks of a SceneTree and the callbacks due on them. Game time runs at the
// game speed, real time does not. Each frame both clocks move forward and every callback
// that falls due inside the frame runs in order of its due moment (across both clocks),
// so a long frame gives the same firings as many short ones. While a callback runs, the
// clocks read its due moment, so timers started from a callback keep exact spacing.
// A callback whose owner has been freed is dropped without being called.
#pragma once

#include <cstdint>
#include <functional>
#include <queue>
#include <vector>

#include "engine/core/owner_watch.h"

namespace eng {

enum class Clock { GAME, REAL };

using TimerId = std::uint64_t;  // 0 is never a valid timer

class TimerQueue {
 public:
  // Scheduling. A due moment at or before "now" during a firing waits for the next
  // frame, so zero-length waits started from callbacks can't loop within one frame.
  TimerId schedule(Clock clock, double due, OwnerWatch owner, std::function<void()> fn);
  TimerId schedule_in(Clock clock, double seconds, OwnerWatch owner, std::function<void()> fn) {
    return schedule(clock, now(clock) + seconds, std::move(owner), std::move(fn));
  }
  bool cancel(TimerId id);  // returns whether it was pending
  void clear();             // drops every pending callback uncalled

  // Frame
  void advance(double game_dt, double real_dt);

  // Queries
  double now(Clock clock) const;
  bool is_pending(TimerId id) const {
    const std::size_t slot = id & SLOT_MASK;
    return id != 0 && slot < entries_.size() && entries_[slot].id == id;
  }
  std::size_t pending_count() const { return pending_; }

 private:
  // An id is its timer's serial number (ids grow in the order of scheduling, which breaks
  // ties between equal due moments) above the index of the entry holding it: entries are
  // reused in place, so scheduling and firing look nothing up and make nothing.
  static constexpr int SLOT_BITS = 24;
  static constexpr TimerId SLOT_MASK = (TimerId{1} << SLOT_BITS) - 1;
  struct Entry {
    TimerId id = 0;  // 0 while free
    OwnerWatch owner;
    std::function<void()> fn;
  };
  struct Due {
    double at = 0.0;
    TimerId id = 0;
    bool operator>(const Due& o) const { return at != o.at ? at > o.at : id > o.id; }
  };
  using Heap = std::priority_queue<Due, std::vector<Due>, std::greater<Due>>;

  Heap& heap(Clock clock) { return clock == Clock::GAME ? game_heap_ : real_heap_; }
  bool top_due(Heap& h, double end, Due& out);
  void compact();
  void release(std::size_t slot);

  double game_ = 0.0;
  double real_ = 0.0;
  std::vector<Entry> entries_;
  std::vector<std::uint32_t> free_slots_;
  std::size_t pending_ = 0;
  Heap game_heap_;
  Heap real_heap_;
  std::vector<std::pair<Clock, Due>> next_frame_;
  std::size_t stale_ = 0;  // heap items whose entry was cancelled
  TimerId next_serial_ = 1;
  // The firing being run, if any: the clocks read its moment.
  bool firing_ = false;
  Clock firing_clock_ = Clock::GAME;
  double firing_at_ = 0.0;
  double firing_fraction_ = 0.0;
  double game_start_ = 0.0;
  double real_start_ = 0.0;
};

}  // namespace eng
