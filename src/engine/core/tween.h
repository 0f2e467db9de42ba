// A timeline of animation steps driven by the SceneTree each frame: property and method
// tweens, intervals and callbacks. Each tween_* call appends a step; after parallel() (or
// with set_parallel()) it joins the last step instead and runs alongside it; chain()
// starts a new step again. Steps run one after another, the time a finished step did
// not need passes to the next one, and end values are exact.
//
// Make one with Node::create_tween() (bound: it dies with the node) or
// SceneTree::create_tween(). It starts on the next frame, reading start values as each
// step begins. A bound tween waits while its node is outside the tree. Once finished or killed it
// is no longer valid and can't be restarted. Game time drives it unless set_ignore_time_scale(true)
// puts it on real time.
#pragma once

#include <functional>
#include <memory>
#include <type_traits>
#include <vector>

#include "engine/core/callback_tweener.h"
#include "engine/core/easing.h"
#include "engine/core/interval_tweener.h"
#include "engine/core/owner_watch.h"
#include "engine/core/property_tweener.h"
#include "engine/core/signal.h"
#include "engine/core/tweener.h"

namespace eng {

class Tween {
 public:
  using enum TransitionType;
  using enum EaseType;

  // Construction (normally through Node::create_tween or SceneTree::create_tween)
  explicit Tween(OwnerWatch bound = {}) : bound_(bound) {}
  Tween(const Tween&) = delete;
  Tween& operator=(const Tween&) = delete;

  // Steps: a property of `target` (may be null: unbound), through a field pointer...
  template <TweenValue T>
  PropertyTweener<T>& tween_property(const Node* target, T* field,
                                     std::type_identity_t<T> final_val, double duration) {
    ENG_ASSERT(field, "tween_property: the field pointer is null");
    return append_new<PropertyTweener<T>>(
        OwnerWatch{target}, [field](T v) { *field = v; }, [field] { return *field; }, final_val,
        duration);
  }
  // ...through a setter and a getter that reads the start value...
  template <TweenValue T>
  PropertyTweener<T>& tween_property(const Node* target,
                                     std::type_identity_t<std::function<void(T)>> setter,
                                     std::type_identity_t<std::function<T()>> getter, T final_val,
                                     double duration) {
    return append_new<PropertyTweener<T>>(OwnerWatch{target}, std::move(setter), std::move(getter),
                                          final_val, duration);
  }
  // ...or through a setter and a given start value.
  template <TweenValue T>
  PropertyTweener<T>& tween_property(const Node* target,
                                     std::type_identity_t<std::function<void(T)>> setter,
                                     T start_val, T final_val, double duration) {
    auto& tw = append_new<PropertyTweener<T>>(OwnerWatch{target}, std::move(setter), nullptr,
                                              final_val, duration);
    tw.from(start_val);
    return tw;
  }
  // A function called with a value blended from `from` to `to`: a property step with its
  // start value given, whose setter is the function.
  template <TweenValue T>
  PropertyTweener<T>& tween_method(const Node* owner,
                                   std::type_identity_t<std::function<void(T)>> fn, T from, T to,
                                   double duration) {
    return tween_property<T>(owner, std::move(fn), from, to, duration);
  }
  template <TweenValue T>
  PropertyTweener<T>& tween_method(std::type_identity_t<std::function<void(T)>> fn, T from, T to,
                                   double duration) {
    return tween_method<T>(nullptr, std::move(fn), from, to, duration);
  }
  IntervalTweener& tween_interval(double seconds);
  CallbackTweener& tween_callback(const Node* owner, std::function<void()> fn);
  CallbackTweener& tween_callback(std::function<void()> fn) {
    return tween_callback(nullptr, std::move(fn));
  }

  // Composition and defaults (for the tweeners that set none of their own)
  Tween& set_parallel(bool parallel = true);
  Tween& parallel();  // the next step joins the last one
  Tween& chain();     // the next step follows the last one
  Tween& set_trans(TransitionType trans);
  Tween& set_ease(EaseType ease);
  Tween& set_loops(int loops = 0);  // 0 loops forever
  Tween& set_speed_scale(double scale);
  Tween& set_ignore_time_scale(bool ignore = true);
  bool is_ignoring_time_scale() const { return ignore_time_scale_; }

  // Control
  void kill();
  void pause() { paused_ = true; }
  void play() { paused_ = false; }
  bool is_running() const { return valid_ && !paused_; }
  bool is_valid() const { return valid_; }
  bool is_bound() const { return bound_.is_bound(); }
  const Node* get_bound_node() const { return bound_.get(); }  // null if unbound or freed
  int get_loops_left() const;                                  // -1 when looping forever
  double get_total_elapsed_time() const { return total_elapsed_; }

  // Advances by `dt` seconds (before the speed scale); returns whether it is still
  // valid. The tree calls it every frame; tests may call it directly.
  bool custom_step(double dt);

  // Signals
  Signal<> finished;
  Signal<int> step_finished;  // index of the step
  Signal<int> loop_finished;  // loops done so far

 private:
  template <class W, class... A>
  W& append_new(A&&... args) {
    auto owned = std::make_unique<W>(std::forward<A>(args)...);
    W& ref = *owned;
    append(std::move(owned));
    return ref;
  }
  void append(std::unique_ptr<Tweener> tweener);
  // Starts the tweeners of step `current_`, finding where they begin.
  void start_current_step();

  // The timeline's tweeners in order, each with its step's index. A step's tweeners are
  // next to one another (a parallel one joins the last step, which is at the end), so one
  // list holds the whole timeline: a list per step cost an allocation more per step.
  struct Entry {
    std::size_t step = 0;
    std::unique_ptr<Tweener> tweener;
  };

  OwnerWatch bound_;
  std::vector<Entry> tweeners_;
  std::size_t step_count_ = 0;
  std::size_t current_ = 0;
  std::size_t current_begin_ = 0;  // where the current step's tweeners begin
  TransitionType trans_ = TRANS_LINEAR;
  EaseType ease_ = EASE_IN_OUT;
  int loops_ = 1;
  int loops_done_ = 0;
  double speed_scale_ = 1.0;
  double total_elapsed_ = 0.0;
  bool default_parallel_ = false;
  bool parallel_next_ = false;
  bool ignore_time_scale_ = false;
  bool started_ = false;
  bool paused_ = false;
  bool valid_ = true;
};

}  // namespace eng
