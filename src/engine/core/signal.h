// A typed signal: a list of callbacks run in connection order by emit(). A connection
// may be bound to an owner node and then ends by itself when the owner is freed, so a
// callback never runs on a freed object (also when the owner is freed mid-emission).
// Connecting and disconnecting, even of the running callback, are safe during an
// emission; a connection made during an emission is first called by the next one.
//
// emit() is public for simplicity, but only the class that declares the signal should
// call it: listeners connect, owners emit.
#pragma once

#include <algorithm>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <type_traits>
#include <utility>
#include <vector>

#include "engine/core/assert.h"
#include "engine/core/owner_watch.h"

namespace eng {

using ConnectionId = std::uint64_t;  // 0 is never a valid connection

enum ConnectFlags : unsigned {
  CONNECT_DEFAULT = 0,
  CONNECT_ONE_SHOT = 1,  // disconnects itself just before its first call
};

template <class... Args>
class Signal {
 public:
  using Callback = std::function<void(Args...)>;

  // Construction: a signal belongs to its object and is never copied or moved
  Signal() = default;
  Signal(const Signal&) = delete;
  Signal& operator=(const Signal&) = delete;
  ~Signal() {
    // Most signals are never connected: their destruction is this test alone.
    if (state_) drop_state();
  }

  // Connecting. `fn` takes the signal's arguments, or none.
  template <class F>
  requires(!std::is_convertible_v<F, const Node*>) ConnectionId
      connect(F&& fn, unsigned flags = CONNECT_DEFAULT) {
    return add(OwnerWatch{}, wrap(std::forward<F>(fn)), flags);
  }
  template <class F>
  ConnectionId connect(const Node* owner, F&& fn, unsigned flags = CONNECT_DEFAULT) {
    return add(OwnerWatch{owner}, wrap(std::forward<F>(fn)), flags);
  }
  // Returns whether the connection was still live.
  bool disconnect(ConnectionId id) {
    if (!state_) return false;
    Slot* s = find(id);
    if (!s || !s->active) return false;
    bool was_live = s->owner.alive();
    deactivate(*s);
    settle();
    return was_live;
  }
  // Ends every connection bound to `owner` (a listener leaving calls this).
  void disconnect_all_of(const Node* owner) {
    if (!state_) return;
    SlotList& slots = state_->slots;
    for (std::size_t i = 0; i < slots.size(); ++i)
      if (slots[i].active && slots[i].owner.watches(owner)) deactivate(slots[i]);
    for (Slot& s : state_->pending)
      if (s.active && s.owner.watches(owner)) deactivate(s);
    settle();
  }
  void disconnect_all() {
    if (!state_) return;
    SlotList& slots = state_->slots;
    for (std::size_t i = 0; i < slots.size(); ++i) deactivate(slots[i]);
    for (Slot& s : state_->pending) deactivate(s);
    settle();
  }

  // Queries
  bool is_connected(ConnectionId id) const {
    if (!state_) return false;
    const Slot* s = const_cast<Signal*>(this)->find(id);
    return s && s->active && s->owner.alive();
  }
  std::size_t connection_count() const {
    if (!state_) return 0;
    auto live = [](const Slot& s) { return s.active && s.owner.alive(); };
    State& st = *state_;
    std::size_t count = 0;
    for (std::size_t i = 0; i < st.slots.size(); ++i) count += live(st.slots[i]) ? 1 : 0;
    return count + static_cast<std::size_t>(std::count_if(st.pending.begin(), st.pending.end(), live));
  }

  // Emitting (the declaring class only)
  void emit(Args... args) {
    if (!state_) return;  // never connected
    State& st = *state_;  // lives as long as the signal; not touched once it is gone
    EmitFrame frame{false, st.frames};
    st.frames = &frame;
    ++st.emitting;
    // Slots never move during an emission: additions wait in `pending`, removals are
    // only marked, so `s` stays valid while its own callback runs.
    const std::size_t n = st.slots.size();
    for (std::size_t i = 0; i < n; ++i) {
      Slot& s = st.slots[i];
      if (!s.active) continue;
      if (!s.owner.alive()) {
        deactivate(s);
        continue;
      }
      if (s.one_shot) deactivate(s);
      s.fn(args...);
      if (frame.destroyed) return;  // a callback freed the object holding this signal
    }
    st.frames = frame.outer;
    --st.emitting;
    settle();
  }

 private:
  struct Slot {
    ConnectionId id = 0;
    OwnerWatch owner;
    Callback fn;
    bool one_shot = false;
    bool active = true;
  };
  struct EmitFrame {
    bool destroyed = false;
    EmitFrame* outer = nullptr;
  };

  template <class F>
  static Callback wrap(F&& fn) {
    if constexpr (std::is_invocable_v<F&, Args...>) {
      Callback cb(std::forward<F>(fn));
      ENG_ASSERT(cb, "Signal::connect: the callback is empty");
      return cb;
    } else {
      static_assert(std::is_invocable_v<F&>,
                    "Signal::connect: the callback must take the signal's arguments or none");
      return [g = std::forward<F>(fn)](Args...) mutable { g(); };
    }
  }
  // The connections in order: the first one in place, the others in a vector. Most
  // signals that are connected at all have one connection, which then costs nothing
  // beyond the signal's state. Nothing here moves a slot but push_back past the first
  // and erase_if, and neither runs during an emission.
  class SlotList {
   public:
    std::size_t size() const { return first_ ? 1 + rest_.size() : 0; }
    Slot& operator[](std::size_t i) { return i == 0 ? *first_ : rest_[i - 1]; }
    // Whether the next push_back makes the vector grow.
    bool full() const { return first_ && rest_.size() == rest_.capacity(); }
    void push_back(Slot&& s) {
      if (!first_)
        first_.emplace(std::move(s));
      else
        rest_.push_back(std::move(s));
    }
    // Removes the slots `pred` is true of, keeping the others' order.
    template <class P>
    void erase_if(P pred) {
      const std::size_t n = size();
      std::size_t kept = 0;
      for (std::size_t i = 0; i < n; ++i) {
        if (pred((*this)[i])) continue;
        if (kept != i) (*this)[kept] = std::move((*this)[i]);
        ++kept;
      }
      if (kept == n) return;
      rest_.erase(rest_.begin() + static_cast<std::ptrdiff_t>(kept > 0 ? kept - 1 : 0), rest_.end());
      if (kept == 0) first_.reset();
    }

   private:
    std::optional<Slot> first_;
    std::vector<Slot> rest_;  // empty unless `first_` holds one
  };

  // Everything a connection needs, made on the first one: most signals of a control
  // never get one, and an empty signal is then a single pointer to build and destroy.
  struct State {
    SlotList slots;
    std::vector<Slot> pending;
    ConnectionId next_id = 1;
    int emitting = 0;
    bool dirty = false;
    EmitFrame* frames = nullptr;
  };

  ConnectionId add(OwnerWatch owner, Callback fn, unsigned flags) {
    if (!state_) state_ = new State();
    State& st = *state_;
    Slot s{st.next_id++, std::move(owner), std::move(fn), (flags & CONNECT_ONE_SHOT) != 0};
    if (st.emitting > 0) {
      st.pending.push_back(std::move(s));
    } else {
      // Drop connections of freed owners before the vector would grow.
      if (st.slots.full()) st.slots.erase_if(is_dead);
      st.slots.push_back(std::move(s));
    }
    return st.next_id - 1;
  }
  Slot* find(ConnectionId id) {
    SlotList& slots = state_->slots;
    for (std::size_t i = 0; i < slots.size(); ++i)
      if (slots[i].id == id) return &slots[i];
    for (Slot& s : state_->pending)
      if (s.id == id) return &s;
    return nullptr;
  }
  void deactivate(Slot& s) {
    s.active = false;
    state_->dirty = true;
  }
  // Outside an emission: remove ended connections and take in the ones made meanwhile.
  void settle() {
    State& st = *state_;
    if (st.emitting > 0) return;
    if (st.dirty) {
      st.dirty = false;
      st.slots.erase_if([](const Slot& s) { return !s.active; });
    }
    if (!st.pending.empty()) {
      std::vector<Slot> added = std::move(st.pending);
      st.pending.clear();
      for (Slot& s : added)
        if (s.active) st.slots.push_back(std::move(s));
    }
  }
  static bool is_dead(const Slot& s) { return !s.active || !s.owner.alive(); }
  [[gnu::noinline]] void drop_state() {
    for (EmitFrame* f = state_->frames; f; f = f->outer) f->destroyed = true;
    // Let go first, as a reset would: a callback's captures dying below see no table.
    State* dropped = state_;
    state_ = nullptr;
    delete dropped;
  }

  // Owned, made on the first connection. A plain pointer: with a smart one the
  // destructor kept its inlined delete path and was called out of line by every control
  // (seven signals each) however few were ever connected.
  State* state_ = nullptr;
};

}  // namespace eng
