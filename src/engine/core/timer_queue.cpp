/*
 * Callbacks live in reusable entries, while one heap per clock orders just their due moments and
 * ids. Scheduling fills an entry and queues its id; cancelling empties the entry but leaves the
 * heap item behind, to be skipped at the top or swept out in bulk. Each advance moves both clocks,
 * then keeps running the earlier of the two heap tops, compared as fractions of the frame. An
 * entry is vacated before its callback runs or is destroyed.
 */
#include "engine/core/timer_queue.h"

#include <algorithm>

#include "engine/core/assert.h"

namespace eng {

namespace {

// Where `at` falls inside the frame [start, end], 0..1; overdue moments count as 0.
double fraction(double at, double start, double end) {
  // A clock that did not move would divide by zero here; its due timers count as 0.
  if (end <= start) return 0.0;
  return std::clamp((at - start) / (end - start), 0.0, 1.0);
}

}  // namespace

TimerId TimerQueue::schedule(Clock clock, double due, OwnerWatch owner, std::function<void()> fn) {
  ENG_ASSERT(fn, "TimerQueue::schedule: the callback is empty");
  std::size_t slot;
  if (!free_slots_.empty()) {
    slot = free_slots_.back();
    free_slots_.pop_back();
  } else {
    ENG_ASSERT(entries_.size() < SLOT_MASK, "TimerQueue::schedule: too many pending callbacks");
    slot = entries_.size();
    entries_.emplace_back();
  }
  // Serial 5 in slot 3 gives 5 * 2^24 + 3. A reused slot gets a new serial, so an old id no longer
  // matches its entry.
  const TimerId id = (next_serial_++ << SLOT_BITS) | slot;
  Entry& e = entries_[slot];
  e.id = id;
  e.owner = std::move(owner);
  e.fn = std::move(fn);
  ++pending_;
  Due d{due, id};
  if (firing_ && due <= now(clock))
    next_frame_.emplace_back(clock, d);
  else
    heap(clock).push(d);
  return id;
}

void TimerQueue::release(std::size_t slot) {
  entries_[slot].id = 0;
  free_slots_.push_back(static_cast<std::uint32_t>(slot));
  --pending_;
}

bool TimerQueue::cancel(TimerId id) {
  if (!is_pending(id)) return false;
  const std::size_t slot = id & SLOT_MASK;
  // Taken out before it is destroyed: a callback may own a coroutine frame whose
  // destruction schedules or cancels in here.
  std::function<void()> dropped = std::move(entries_[slot].fn);
  entries_[slot].fn = nullptr;
  entries_[slot].owner = OwnerWatch{};
  release(slot);
  ++stale_;
  return true;
}

void TimerQueue::clear() {
  // Callbacks may own coroutine frames whose destruction calls back in here.
  auto dropped = std::move(entries_);
  entries_.clear();
  free_slots_.clear();
  pending_ = 0;
  game_heap_ = Heap{};
  real_heap_ = Heap{};
  next_frame_.clear();
  stale_ = 0;
  dropped.clear();
}

double TimerQueue::now(Clock clock) const {
  if (firing_) {
    if (clock == firing_clock_) return firing_at_;
    if (clock == Clock::GAME) return game_start_ + firing_fraction_ * (game_ - game_start_);
    return real_start_ + firing_fraction_ * (real_ - real_start_);
  }
  return clock == Clock::GAME ? game_ : real_;
}

// Asked twice per firing: kept inline; a cancelled top is rare.
inline bool TimerQueue::top_due(Heap& h, double end, Due& out) {
  while (!h.empty() && !is_pending(h.top().id)) {
    h.pop();
    if (stale_ > 0) --stale_;
  }
  if (h.empty() || h.top().at > end) return false;
  out = h.top();
  return true;
}

void TimerQueue::advance(double game_dt, double real_dt) {
  ENG_ASSERT(!firing_, "TimerQueue::advance: called from inside a timer callback");
  game_start_ = game_;
  real_start_ = real_;
  game_ += game_dt;
  real_ += real_dt;
  for (;;) {
    Due g, r;
    bool has_game = top_due(game_heap_, game_, g);
    bool has_real = top_due(real_heap_, real_, r);
    if (!has_game && !has_real) break;
    // 2.0 lies beyond every clamped fraction, so a clock with nothing due loses the comparison.
    double fg = has_game ? fraction(g.at, game_start_, game_) : 2.0;
    double fr = has_real ? fraction(r.at, real_start_, real_) : 2.0;
    bool take_game = has_game && (fg < fr || (fg == fr && g.id < r.id));
    Due d = take_game ? g : r;
    heap(take_game ? Clock::GAME : Clock::REAL).pop();
    const std::size_t slot = d.id & SLOT_MASK;
    // Moved out before the call, since the callback may grow entries_, take this very slot again
    // or cancel its own id, which is no longer pending by then.
    OwnerWatch owner = std::move(entries_[slot].owner);
    std::function<void()> fn = std::move(entries_[slot].fn);
    entries_[slot].fn = nullptr;
    release(slot);
    if (!owner.alive()) continue;
    firing_ = true;
    firing_clock_ = take_game ? Clock::GAME : Clock::REAL;
    firing_at_ = d.at;
    firing_fraction_ = take_game ? fg : fr;
    fn();
    firing_ = false;
  }
  // Must precede compact(), which zeroes stale_: an item cancelled while waiting here is counted
  // there too and has to be in a heap to be swept.
  for (auto& [clock, d] : next_frame_) heap(clock).push(d);
  next_frame_.clear();
  compact();
}

void TimerQueue::compact() {
  // Rebuilds only when cancelled items outnumber live ones: 100 stale with 80 pending sweeps, with
  // 150 it waits.
  if (stale_ < 64 || stale_ <= pending_) return;
  for (Heap* h : {&game_heap_, &real_heap_}) {
    std::vector<Due> kept;
    kept.reserve(h->size());
    for (; !h->empty(); h->pop())
      if (is_pending(h->top().id)) kept.push_back(h->top());
    *h = Heap(std::greater<Due>{}, std::move(kept));
  }
  stale_ = 0;
}

}  // namespace eng
