// The building block of the scene tree: a named node with a parent and an ordered list
// of children it owns. Inside a SceneTree it receives notifications down the tree:
// `_enter_tree` (parent first), `_ready` (once, after all its children are ready),
// `_exit_tree` (children first), `_process` every frame with the game-time delta and
// `_input` for input events. `queue_free` frees it at the end of the frame.
//
// Structure changes are checked: a node that is busy notifying its children (enter,
// exit, ready) refuses to add, remove or move children, with a message that says so;
// use SceneTree::call_deferred for that. Frame walks (process, input) run over a
// snapshot that forgets nodes leaving the tree, so removing nodes from a callback is safe.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/assert.h"
#include "engine/core/input_event.h"

namespace eng {

class Control;
class SceneTree;
class Tween;

class Node {
 public:
  // Construction
  explicit Node(std::string name = "Node");
  virtual ~Node();
  Node(const Node&) = delete;
  Node& operator=(const Node&) = delete;

  // Name and place
  const std::string& get_name() const { return name_; }
  void set_name(std::string name);
  Node* get_parent() const { return parent_; }
  SceneTree* get_tree() const { return tree_; }  // how game code reaches its tree
  bool is_inside_tree() const { return tree_ != nullptr; }
  bool is_node_ready() const { return readied_; }
  std::string get_path() const;  // "/root/A/B" inside a tree, "A/B" from the top otherwise
  bool is_ancestor_of(const Node* node) const;

  // Children
  Node* add_child(std::unique_ptr<Node> child);
  template <class T, class... A>
  T* add_child_new(A&&... args) {
    return static_cast<T*>(add_child(std::make_unique<T>(std::forward<A>(args)...)));
  }
  std::unique_ptr<Node> remove_child(Node* child);  // hands ownership back to the caller
  void move_child(Node* child, int to_index);       // negative counts from the end
  int get_index() const;                            // -1 without a parent
  std::size_t get_child_count() const { return children_.size(); }
  Node* get_child(int index) const;  // negative counts from the end; nullptr when out of range
  // For walks that count up to get_child_count(): no range check.
  Node* child_at(std::size_t index) const { return children_[index].get(); }
  std::vector<Node*> get_children() const;

  // Lookup. Paths are names separated by '/', with "." and ".."; a leading '/' starts
  // at the top of the tree, whose name comes first ("/root/Main"). Missing nodes give
  // nullptr; the typed form also asserts that a node found has the asked type.
  Node* get_node(std::string_view path) const;
  template <class T>
  T* get_node(std::string_view path) const {
    Node* n = get_node(path);
    if (!n) return nullptr;
    T* typed = dynamic_cast<T*>(n);
    ENG_ASSERT(typed, "get_node<T>: the node at '" + std::string(path) + "' under '" + get_path() +
                          "' has another type");
    return typed;
  }
  // First descendant (depth first, in child order) whose name matches `pattern`; '*' and
  // '?' are wildcards.
  Node* find_child(std::string_view pattern, bool recursive = true) const;

  // Frame callbacks switches (both on by default)
  void set_process(bool enabled) { process_ = enabled; }
  bool is_processing() const { return process_; }
  void set_process_input(bool enabled) { process_input_ = enabled; }
  bool is_processing_input() const { return process_input_; }

  // Freeing
  // Freed at the end of the current frame of its tree. A node outside any tree stays
  // with its holder and is freed at the end of the first frame of the tree it joins.
  void queue_free();
  bool is_queued_for_deletion() const { return queued_; }

  // Groups (kept while outside the tree, registered with the tree while inside)
  void add_to_group(const std::string& group);
  void remove_from_group(const std::string& group);
  bool is_in_group(std::string_view group) const;
  const std::vector<std::string>& get_groups() const { return groups_; }

  // Tweens bound to this node (it must be inside a tree)
  std::shared_ptr<Tween> create_tween();

  // Liveness token for OwnerWatch, made when first asked for: most nodes are never
  // watched, and each token was an allocation.
  std::weak_ptr<const void> life_token() const {
    if (!life_) life_ = std::make_shared<const int>(0);
    return life_;
  }

  // The node as an interface control, or null. The walks over the whole tree ask it of
  // every node every frame (a dynamic_cast there cost a third of a headless day, a
  // virtual call still a share of each walk), so a control keeps it in the node.
  Control* as_control() { return control_; }
  const Control* as_control() const { return control_; }

 protected:
  // Notifications for game code
  virtual void _enter_tree() {}
  virtual void _ready() {}
  virtual void _exit_tree() {}
  // The defaults do nothing and mark the node so, and the tree's walks leave it out
  // from then on (an override that calls them back would be left out too: don't).
  virtual void _process(double /*dt*/) { mark_idle_in_walk(0); }
  virtual void _input(InputEvent& /*event*/) { mark_idle_in_walk(1); }

  // Engine hooks, run just before `_enter_tree` and just after `_exit_tree`, so that
  // engine nodes keep working whatever their subclasses override.
  virtual void notify_enter_tree() {}
  virtual void notify_exit_tree() {}
  // Run on the parent after a child was added, removed or moved, inside a tree or not.
  virtual void notify_children_changed() {}

 private:
  friend class SceneTree;

  void propagate_enter(SceneTree* tree);
  void propagate_ready();
  void propagate_exit();
  void check_not_busy(const char* what) const;
  void mark_idle_in_walk(int kind);
  void count_walked_above(const Node* subtree, bool adding);
  std::size_t index_of(const Node* child) const;

  friend class Control;  // sets `control_` for the time it is one

  std::string name_;
  Control* control_ = nullptr;
  Node* parent_ = nullptr;
  SceneTree* tree_ = nullptr;
  std::vector<std::unique_ptr<Node>> children_;
  std::vector<std::string> groups_;
  mutable std::shared_ptr<const int> life_;
  int busy_ = 0;  // > 0 while notifying children; structure changes are refused
  bool process_ = true;
  bool process_input_ = true;
  bool queued_ = false;
  bool readied_ = false;
  bool ready_notified_ = false;  // ready pass reached this node since it entered
  // Position in the SceneTree's process [0] and input [1] orders, valid while
  // `walk_serial_` is the order's version (see SceneTree::forget_in_walks); whether the
  // node's callback of each is the default; and how many of this subtree's nodes are not
  // idle in each, so that flattening passes over subtrees with nothing to walk.
  std::size_t walk_slot_[2] = {0, 0};
  std::uint64_t walk_serial_[2] = {0, 0};
  bool idle_in_walk_[2] = {false, false};
  std::uint32_t walked_below_[2] = {1, 1};
};

}  // namespace eng
