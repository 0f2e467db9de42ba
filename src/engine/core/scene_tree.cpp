#include "engine/core/scene_tree.h"

#include <algorithm>
#include <cmath>

#include "engine/core/task.h"
#include "engine/core/tween.h"

namespace eng {

namespace {

// Deferred calls that keep deferring more are cut off after this many passes per frame.
constexpr int MAX_DEFERRED_PASSES = 64;

double sane_duration(double dt) {
  return std::isfinite(dt) && dt > 0.0 ? dt : 0.0;
}

}  // namespace

SceneTree::SceneTree() : root_(std::make_unique<Node>("root")) {
  root_->propagate_enter(this);
  root_->propagate_ready();
}

SceneTree::~SceneTree() {
  // Coroutine frames first: their locals may refer to nodes and tweens.
  auto tasks = std::move(tasks_);
  tasks.clear();
  root_->propagate_exit();
  root_.reset();
  tweens_.clear();
  deferred_.clear();
  timers_.clear();
}

void SceneTree::set_game_speed(double speed) {
  game_speed_ = std::isfinite(speed) && speed > 0.0 ? speed : 0.0;
}

TimerId SceneTree::wait(const Node* owner, double seconds, std::function<void()> fn, Clock clock) {
  return timers_.schedule_in(clock, sane_duration(seconds), OwnerWatch{owner}, std::move(fn));
}

void SceneTree::call_deferred(const Node* owner, std::function<void()> fn) {
  ENG_ASSERT(fn, "SceneTree::call_deferred: the function is empty");
  deferred_.push_back({OwnerWatch{owner}, std::move(fn)});
}

// ---- Frame

void SceneTree::advance(double real_dt) {
  ENG_ASSERT(!advancing_ && walk_depth_ == 0,
             "SceneTree::advance: called from inside a frame callback; advance the tree "
             "only from the main loop");
  advancing_ = true;
  real_dt = sane_duration(real_dt);
  const double game_dt = real_dt * game_speed_;
  last_game_dt_ = game_dt;
  timers_.advance(game_dt, real_dt);
  step_tweens(game_dt, real_dt);

  // Over the order itself: its length is fixed until the next flattening, which only
  // this step does, and nodes leaving meanwhile are nulled in it.
  const Order& order = fresh_order(PROCESS_WALK);
  const std::size_t count = order.nodes.size();
  for (std::size_t i = 0; i < count; ++i) {
    Node* n = order.nodes[i];
    if (n && n->process_ && !n->queued_ && !n->idle_in_walk_[PROCESS_WALK]) n->_process(game_dt);
  }

  flush_deferred();
  free_queued();
  sweep_tasks();
  ++frame_;
  advancing_ = false;
}

void SceneTree::push_input(InputEvent& event) {
  Walk& walk = begin_walk(INPUT_WALK);
  collect(walk);
  // Reverse tree order: the deepest, last-drawn node sees the event first.
  for (std::size_t i = walk.nodes.size(); i-- > 0 && !event.handled;) {
    Node* n = walk.nodes[i];
    if (n && n->process_input_ && !n->queued_ && !n->idle_in_walk_[INPUT_WALK]) n->_input(event);
  }
  end_walk();
}

SceneTree::Walk& SceneTree::begin_walk(WalkKind kind) {
  if (walk_depth_ == walks_.size()) walks_.push_back(std::make_unique<Walk>());
  Walk& w = *walks_[walk_depth_++];
  w.nodes.clear();
  w.kind = kind;
  return w;
}

void SceneTree::end_walk() {
  Walk& w = *walks_[--walk_depth_];
  w.nodes.clear();
}

SceneTree::Order& SceneTree::fresh_order(WalkKind kind) {
  Order& order = orders_[kind];
  // Walking the holes left by nodes gone costs more than flattening once they are many.
  if (order.version != version_ || order.stale || order.holes * 2 > order.nodes.size() + 64) {
    order.nodes.clear();
    order.version = version_;
    order.holes = 0;
    order.stale = false;
    flatten(root_.get(), kind);
  }
  return order;
}

void SceneTree::collect(Walk& walk) {
  walk.nodes = fresh_order(walk.kind).nodes;
  walk.serial = version_;
}

void SceneTree::flatten(Node* node, WalkKind kind) {
  // A node's slot is the same in every walk copied from this order, so a node leaving
  // mid-walk is found there at once (forget_in_walks). Only the nodes in the order are
  // stamped with its version: an older stamp says a node is not in it.
  Order& order = orders_[kind];
  // The walked nodes below are counted: stop at the child holding the last of them
  // instead of looking over the idle ones after it (a list of plain labels).
  std::uint32_t below = node->walked_below_[kind];
  if (!node->idle_in_walk_[kind]) {
    node->walk_serial_[kind] = order.version;
    node->walk_slot_[kind] = order.nodes.size();
    order.nodes.push_back(node);
    --below;
  }
  for (auto it = node->children_.begin(); below > 0 && it != node->children_.end(); ++it) {
    Node* c = it->get();
    const std::uint32_t n = c->walked_below_[kind];
    if (n == 0) continue;
    below -= n;
    flatten(c, kind);
  }
}

void SceneTree::forget_in_walks(Node* node) {
  for (std::size_t d = 0; d < walk_depth_; ++d) {
    Walk& w = *walks_[d];
    const std::uint64_t serial = node->walk_serial_[w.kind];
    if (serial < w.serial) continue;  // not in the order this walk copied
    const std::size_t slot = node->walk_slot_[w.kind];
    if (serial == w.serial && slot < w.nodes.size() && w.nodes[slot] == node) {
      w.nodes[slot] = nullptr;
    } else {
      // Flattened again since this walk began (input pushed from `_process`): look it up.
      std::replace(w.nodes.begin(), w.nodes.end(), node, static_cast<Node*>(nullptr));
    }
  }
}

void SceneTree::step_tweens(double game_dt, double real_dt) {
  if (tweens_.empty()) return;
  // Tweens made during this pass start next frame.
  const std::size_t count = tweens_.size();
  for (std::size_t i = 0; i < count; ++i) {
    std::shared_ptr<Tween> tw = tweens_[i];  // kept alive through its own callbacks
    if (!tw->is_valid()) continue;
    if (const Node* b = tw->get_bound_node(); b && !b->is_inside_tree()) continue;
    tw->custom_step(tw->is_ignoring_time_scale() ? real_dt : game_dt);
  }
  std::erase_if(tweens_, [](const std::shared_ptr<Tween>& t) { return !t->is_valid(); });
}

void SceneTree::flush_deferred() {
  for (int pass = 0; pass < MAX_DEFERRED_PASSES && !deferred_.empty(); ++pass) {
    std::vector<Deferred> calls = std::move(deferred_);
    deferred_.clear();
    for (Deferred& c : calls)
      if (c.owner.alive()) c.fn();
  }
}

void SceneTree::queue_delete(Node* node) {
  free_queue_.push_back({node, OwnerWatch{node}});
}

void SceneTree::free_queued() {
  // Frees may queue more (an `_exit_tree` freeing a sibling): take them in the same pass.
  while (!free_queue_.empty()) {
    std::vector<Queued> queued = std::move(free_queue_);
    free_queue_.clear();
    for (const Queued& q : queued) {
      if (!q.watch.alive()) continue;  // freed with an ancestor already
      Node* n = q.node;
      // Taken out of the tree meanwhile: its holder owns it now.
      if (n->tree_ != this || !n->queued_) continue;
      std::unique_ptr<Node> doomed = n->parent_->remove_child(n);
      doomed.reset();
    }
  }
}

// ---- Groups

void SceneTree::group_add(const std::string& group, Node* node) {
  auto it = groups_.find(group);
  if (it == groups_.end()) it = groups_.emplace(group, Group{}).first;
  it->second.nodes.push_back(node);
  it->second.sorted_at = 0;
}

void SceneTree::group_remove(const std::string& group, Node* node) {
  auto it = groups_.find(group);
  if (it == groups_.end()) return;
  auto& nodes = it->second.nodes;
  nodes.erase(std::remove(nodes.begin(), nodes.end(), node), nodes.end());
  if (nodes.empty()) groups_.erase(it);
}

void SceneTree::forget_node(Node* node) {
  for (const std::string& g : node->groups_) group_remove(g, node);
  forget_in_walks(node);
  for (Order& order : orders_) {
    const std::size_t k = static_cast<std::size_t>(&order - orders_);
    // Stamped by this order's flattening: it is in it, unless it left once already. Taken
    // out even of an order the tree has changed since, which the process walk may be
    // running over.
    if (order.version == 0 || node->walk_serial_[k] != order.version) continue;
    const std::size_t slot = node->walk_slot_[k];
    if (slot < order.nodes.size() && order.nodes[slot] == node) {
      order.nodes[slot] = nullptr;
      ++order.holes;
    } else {
      // Not where the order says: make sure it is nowhere in it, and flatten again.
      std::replace(order.nodes.begin(), order.nodes.end(), node, static_cast<Node*>(nullptr));
      order.stale = true;
    }
  }
}

void SceneTree::sort_group(Group& group) {
  if (group.sorted_at == version_) return;
  group.sorted_at = version_;
  // Tree order: compare the chains of child indices from the root.
  auto chain = [](const Node* n) {
    std::vector<int> idx;
    for (; n->get_parent(); n = n->get_parent()) idx.push_back(n->get_index());
    std::reverse(idx.begin(), idx.end());
    return idx;
  };
  std::vector<std::pair<std::vector<int>, Node*>> keyed;
  keyed.reserve(group.nodes.size());
  for (Node* n : group.nodes) keyed.emplace_back(chain(n), n);
  std::stable_sort(keyed.begin(), keyed.end(),
                   [](const auto& a, const auto& b) { return a.first < b.first; });
  for (std::size_t i = 0; i < keyed.size(); ++i) group.nodes[i] = keyed[i].second;
}

std::vector<Node*> SceneTree::get_nodes_in_group(std::string_view group) {
  auto it = groups_.find(group);
  if (it == groups_.end()) return {};
  sort_group(it->second);
  return it->second.nodes;
}

Node* SceneTree::get_first_node_in_group(std::string_view group) {
  auto it = groups_.find(group);
  if (it == groups_.end() || it->second.nodes.empty()) return nullptr;
  sort_group(it->second);
  return it->second.nodes.front();
}

bool SceneTree::has_group(std::string_view group) const {
  return groups_.contains(group);
}

void SceneTree::call_group(std::string_view group, const std::function<void(Node&)>& fn) {
  std::vector<Node*> nodes = get_nodes_in_group(group);
  std::vector<OwnerWatch> watches(nodes.begin(), nodes.end());
  for (std::size_t i = 0; i < nodes.size(); ++i) {
    if (!watches[i].alive()) continue;
    Node* n = nodes[i];
    if (n->tree_ == this && n->is_in_group(group)) fn(*n);
  }
}

// ---- Tweens and tasks

std::shared_ptr<Tween> SceneTree::create_tween() {
  return create_tween_bound(nullptr);
}

std::shared_ptr<Tween> SceneTree::create_tween_bound(const Node* owner) {
  auto tw = std::make_shared<Tween>(OwnerWatch{owner});
  tweens_.push_back(tw);
  return tw;
}

void SceneTree::adopt_task(std::shared_ptr<TaskRunner> runner) {
  tasks_.push_back(std::move(runner));
}

void SceneTree::sweep_tasks() {
  if (tasks_.empty()) return;
  // Destroying a frame can run destructors that start or end other tasks: take the
  // ended ones out first, then let them go.
  std::vector<std::shared_ptr<TaskRunner>> ended;
  std::size_t kept = 0;
  for (std::size_t i = 0; i < tasks_.size(); ++i) {
    if (tasks_[i]->running())
      tasks_[kept++] = std::move(tasks_[i]);
    else
      ended.push_back(std::move(tasks_[i]));
  }
  tasks_.resize(kept);
  ended.clear();
}

}  // namespace eng
