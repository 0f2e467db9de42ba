// Owns the root node ("root") and steps the game one frame at a time. advance(real_dt)
// moves the real clock by real_dt and the game clock by real_dt * game speed, runs the
// timers that fall due (in order across both clocks), steps the tweens, calls `_process`
// on every node (parent before children, in child order), runs the deferred calls and
// finally frees the nodes queued for deletion. Input goes to `_input` from the deepest,
// last node back to the root, until a node marks the event handled.
//
// Nothing here reads a wall clock: the window's main loop feeds real time, tests feed
// fixed steps. Every callback the tree keeps can be bound to an owner node and is
// dropped uncalled once that node is freed.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/input_event.h"
#include "engine/core/node.h"
#include "engine/core/owner_watch.h"
#include "engine/core/timer_queue.h"

namespace eng {

class Tween;
struct TaskRunner;

class SceneTree {
 public:
  // Construction
  SceneTree();
  ~SceneTree();
  SceneTree(const SceneTree&) = delete;
  SceneTree& operator=(const SceneTree&) = delete;

  // The tree
  Node* get_root() const { return root_.get(); }

  // Frame
  void advance(double real_dt);
  std::uint64_t get_frame() const { return frame_; }  // frames advanced so far
  double get_process_delta() const { return last_game_dt_; }

  // Clocks. The game speed scales game time (timers, tweens, waits, `_process`) and
  // never real time; negative or NaN speeds count as 0 (paused).
  void set_game_speed(double speed);
  double get_game_speed() const { return game_speed_; }

  // Asks the window loop to end after this frame (nothing ends headless).
  void quit(int exit_code = 0) { quit_code_ = exit_code < 0 ? 1 : exit_code; }
  bool is_quit_requested() const { return quit_code_ >= 0; }
  int quit_exit_code() const { return quit_code_ < 0 ? 0 : quit_code_; }

  double game_time() const { return timers_.now(Clock::GAME); }
  double real_time() const { return timers_.now(Clock::REAL); }
  double now(Clock clock) const { return timers_.now(clock); }
  TimerQueue& get_timers() { return timers_; }

  // Waiting: runs `fn` once, `seconds` from now on `clock`, unless `owner` (may be null)
  // has been freed by then. The id cancels it through get_timers().cancel(id).
  TimerId wait(const Node* owner, double seconds, std::function<void()> fn,
               Clock clock = Clock::GAME);

  // Deferred calls run after `_process`, in the order made; calls deferred meanwhile
  // run in the same pass (up to a bound, so a call that re-defers itself can't hang).
  void call_deferred(const Node* owner, std::function<void()> fn);
  void call_deferred(std::function<void()> fn) { call_deferred(nullptr, std::move(fn)); }

  // Input
  void push_input(InputEvent& event);

  // Groups: nodes inside the tree, in tree order
  std::vector<Node*> get_nodes_in_group(std::string_view group);
  Node* get_first_node_in_group(std::string_view group);
  bool has_group(std::string_view group) const;
  // Calls `fn` on every node of the group; nodes that leave the tree meanwhile are skipped.
  void call_group(std::string_view group, const std::function<void(Node&)>& fn);

  // Tweens not bound to a node (see Node::create_tween for bound ones)
  std::shared_ptr<Tween> create_tween();
  std::size_t tween_count() const { return tweens_.size(); }

  // Coroutine tasks (see task.h); the tree keeps them until they end or their owner dies.
  void adopt_task(std::shared_ptr<TaskRunner> runner);
  std::size_t task_count() const { return tasks_.size(); }

 private:
  friend class Node;

  // The process walk and the input walk, each over its own order.
  enum WalkKind { PROCESS_WALK = 0, INPUT_WALK = 1 };
  struct Walk {
    std::vector<Node*> nodes;
    std::uint64_t serial = 0;  // the tree version its order was flattened at
    WalkKind kind = PROCESS_WALK;
  };
  struct Order {
    std::vector<Node*> nodes;  // in tree order, at `version`; null where a node left
    std::uint64_t version = 0;
    std::size_t holes = 0;  // the nulls
    bool stale = false;     // flattened again before its next walk, whatever the version
  };
  struct Deferred {
    OwnerWatch owner;
    std::function<void()> fn;
  };
  struct Queued {
    Node* node = nullptr;
    OwnerWatch watch;
  };
  struct Group {
    std::vector<Node*> nodes;
    std::uint64_t sorted_at = 0;  // tree version the order was last checked at
  };

  // Called by Node
  std::shared_ptr<Tween> create_tween_bound(const Node* owner);
  void tree_changed() { ++version_; }
  void group_add(const std::string& group, Node* node);
  void group_remove(const std::string& group, Node* node);
  void queue_delete(Node* node);
  // A node leaves: groups, frame walks and the kept orders let go of it. Leaving keeps
  // the orders of the others, so the orders lose it in place instead of being flattened
  // again.
  void forget_node(Node* node);

  // Frame steps
  Walk& begin_walk(WalkKind kind);
  void end_walk();
  void forget_in_walks(Node* node);
  // The walk's nodes in tree order: the flattened tree, flattened again only after a node
  // was added or moved (most frames change nothing) or when many have left. Nodes whose
  // callback of the walk is the default one that does nothing are left out. The process
  // walk runs over the order itself (nothing flattens it during that walk, and a node
  // leaving is taken out of it in place); an input walk copies it, since input pushed
  // from an input callback flattens the same order again.
  Order& fresh_order(WalkKind kind);
  void collect(Walk& walk);
  void flatten(Node* node, WalkKind kind);
  void step_tweens(double game_dt, double real_dt);
  void flush_deferred();
  void free_queued();
  void sweep_tasks();
  void sort_group(Group& group);

  std::unique_ptr<Node> root_;
  TimerQueue timers_;
  double game_speed_ = 1.0;
  int quit_code_ = -1;
  double last_game_dt_ = 0.0;
  std::uint64_t frame_ = 0;
  bool advancing_ = false;
  std::uint64_t version_ = 1;
  std::vector<std::unique_ptr<Walk>> walks_;  // reused between frames
  std::size_t walk_depth_ = 0;
  Order orders_[2];  // the process walk's and the input walk's, each flattened when used
  std::vector<std::shared_ptr<Tween>> tweens_;
  std::vector<Deferred> deferred_;
  std::vector<Queued> free_queue_;
  std::map<std::string, Group, std::less<>> groups_;
  std::vector<std::shared_ptr<TaskRunner>> tasks_;
};

}  // namespace eng
