// A cheap weak handle on a node: it answers whether the node is still alive without
// touching it. Signals, timers, tweens and coroutine waits hold one per connection so
// that nothing ever calls into a freed owner. An unbound watch (no owner) is always alive.
#pragma once

#include <memory>

namespace eng {

class Node;

class OwnerWatch {
 public:
  // Construction
  OwnerWatch() = default;
  explicit OwnerWatch(const Node* owner);  // nullptr gives an unbound watch

  // Queries
  bool alive() const { return !bound_ || !token_.expired(); }
  bool is_bound() const { return bound_; }
  // True when this watches `node` and `node` is alive; a freed owner whose address was
  // reused by a new node never matches.
  bool watches(const Node* node) const { return bound_ && owner_ == node && alive(); }
  const Node* get() const { return bound_ && alive() ? owner_ : nullptr; }

 private:
  std::weak_ptr<const void> token_;
  const Node* owner_ = nullptr;
  bool bound_ = false;
};

}  // namespace eng
