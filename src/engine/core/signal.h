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
    for (EmitFrame* f = frames_; f; f = f->outer) f->destroyed = true;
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
    Slot* s = find(id);
    if (!s || !s->active) return false;
    bool was_live = s->owner.alive();
    deactivate(*s);
    settle();
    return was_live;
  }
  // Ends every connection bound to `owner` (a listener leaving calls this).
  void disconnect_all_of(const Node* owner) {
    for (Slot& s : slots_)
      if (s.active && s.owner.watches(owner)) deactivate(s);
    for (Slot& s : pending_)
      if (s.active && s.owner.watches(owner)) deactivate(s);
    settle();
  }
  void disconnect_all() {
    for (Slot& s : slots_) deactivate(s);
    for (Slot& s : pending_) deactivate(s);
    settle();
  }

  // Queries
  bool is_connected(ConnectionId id) const {
    const Slot* s = const_cast<Signal*>(this)->find(id);
    return s && s->active && s->owner.alive();
  }
  std::size_t connection_count() const {
    auto live = [](const Slot& s) { return s.active && s.owner.alive(); };
    return static_cast<std::size_t>(std::count_if(slots_.begin(), slots_.end(), live) +
                                    std::count_if(pending_.begin(), pending_.end(), live));
  }

  // Emitting (the declaring class only)
  void emit(Args... args) {
    EmitFrame frame{false, frames_};
    frames_ = &frame;
    ++emitting_;
    // Slots never move during an emission: additions wait in pending_, removals are
    // only marked, so `s` stays valid while its own callback runs.
    const std::size_t n = slots_.size();
    for (std::size_t i = 0; i < n; ++i) {
      Slot& s = slots_[i];
      if (!s.active) continue;
      if (!s.owner.alive()) {
        deactivate(s);
        continue;
      }
      if (s.one_shot) deactivate(s);
      s.fn(args...);
      if (frame.destroyed) return;  // a callback freed the object holding this signal
    }
    frames_ = frame.outer;
    --emitting_;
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
  ConnectionId add(OwnerWatch owner, Callback fn, unsigned flags) {
    Slot s{next_id_++, std::move(owner), std::move(fn), (flags & CONNECT_ONE_SHOT) != 0};
    if (emitting_ > 0) {
      pending_.push_back(std::move(s));
    } else {
      // Drop connections of freed owners before the vector would grow.
      if (slots_.size() == slots_.capacity()) std::erase_if(slots_, is_dead);
      slots_.push_back(std::move(s));
    }
    return next_id_ - 1;
  }
  Slot* find(ConnectionId id) {
    for (Slot& s : slots_)
      if (s.id == id) return &s;
    for (Slot& s : pending_)
      if (s.id == id) return &s;
    return nullptr;
  }
  void deactivate(Slot& s) {
    s.active = false;
    dirty_ = true;
  }
  // Outside an emission: remove ended connections and take in the ones made meanwhile.
  void settle() {
    if (emitting_ > 0) return;
    if (dirty_) {
      dirty_ = false;
      std::erase_if(slots_, [](const Slot& s) { return !s.active; });
    }
    if (!pending_.empty()) {
      std::vector<Slot> added = std::move(pending_);
      pending_.clear();
      for (Slot& s : added)
        if (s.active) slots_.push_back(std::move(s));
    }
  }
  static bool is_dead(const Slot& s) { return !s.active || !s.owner.alive(); }

  std::vector<Slot> slots_;
  std::vector<Slot> pending_;
  ConnectionId next_id_ = 1;
  int emitting_ = 0;
  bool dirty_ = false;
  EmitFrame* frames_ = nullptr;
};

}  // namespace eng
