// A tween step that animates a value of a target held by an owner watch, written through
// a setter or into a field (Tween::tween_property). The start value is read when the step
// begins unless from() gives it; as_relative() makes the final value an offset from it.
// A freed target ends the step quietly; the last value written is exactly the final one.
#pragma once

#include <functional>
#include <optional>
#include <utility>

#include "engine/core/assert.h"
#include "engine/core/owner_watch.h"
#include "engine/core/tween_value.h"
#include "engine/core/tweener.h"

namespace eng {

template <TweenValue T>
class PropertyTweener : public Tweener {
 public:
  using Setter = std::function<void(T)>;
  using Getter = std::function<T()>;

  PropertyTweener(OwnerWatch target, Setter setter, Getter getter, T final_val, double duration)
      : target_(target),
        setter_(std::move(setter)),
        getter_(std::move(getter)),
        base_final_(final_val),
        duration_(duration) {
    ENG_ASSERT(setter_, "tween_property: the setter is empty");
  }

  // Options (chain them: tween->tween_property(...).from(v).set_trans(TRANS_EXPO))
  PropertyTweener& from(T value) {
    from_ = value;
    return *this;
  }
  PropertyTweener& from_current() {
    from_.reset();
    return *this;
  }
  PropertyTweener& as_relative() {
    relative_ = true;
    return *this;
  }
  PropertyTweener& set_trans(TransitionType trans) {
    trans_ = trans;
    return *this;
  }
  PropertyTweener& set_ease(EaseType ease) {
    ease_ = ease;
    return *this;
  }
  PropertyTweener& set_delay(double seconds) {
    delay_ = seconds;
    return *this;
  }

  // Timeline
  void start(TransitionType default_trans, EaseType default_ease) override {
    use_trans_ = trans_.value_or(default_trans);
    use_ease_ = ease_.value_or(default_ease);
    elapsed_ = 0.0;
    captured_ = false;
    done_ = false;
  }
  bool step(double& dt) override {
    if (done_) return false;
    if (!target_.alive()) {
      done_ = true;
      return false;
    }
    elapsed_ += dt;
    if (elapsed_ < delay_) {
      dt = 0.0;
      return true;
    }
    if (!captured_) capture();
    const double t = elapsed_ - delay_;
    if (t < duration_) {
      setter_(tween_lerp(initial_, final_, ease_value(use_trans_, use_ease_, t / duration_)));
      dt = 0.0;
      return true;
    }
    done_ = true;
    dt = t - duration_;
    setter_(final_);
    return false;
  }

 private:
  // The start value is read when the step (after its delay) begins, not when it was made.
  void capture() {
    captured_ = true;
    if (from_) {
      initial_ = *from_;
    } else {
      ENG_ASSERT(getter_, "tween_property: give a getter or a start value (from)");
      initial_ = getter_();
    }
    final_ = relative_ ? tween_add(initial_, base_final_) : base_final_;
  }

  OwnerWatch target_;
  Setter setter_;
  Getter getter_;
  T base_final_{};
  T initial_{};
  T final_{};
  std::optional<T> from_;
  std::optional<TransitionType> trans_;
  std::optional<EaseType> ease_;
  TransitionType use_trans_ = TRANS_LINEAR;
  EaseType use_ease_ = EASE_IN_OUT;
  double duration_ = 0.0;
  double delay_ = 0.0;
  double elapsed_ = 0.0;
  bool relative_ = false;
  bool captured_ = false;
  bool done_ = false;
};

}  // namespace eng
