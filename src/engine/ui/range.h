// A number between `min_value` and `max_value` (less `page`), snapped to `step` when the
// step is above 0 and optionally rounded. Setting a value that the limits or the step
// change still ends at a valid one; `value_changed` follows every real change.
#pragma once

#include "engine/ui/control.h"

namespace eng {

class Range : public Control {
 public:
  explicit Range(std::string name = "Range") : Control(std::move(name)) {}

  // Limits
  double get_min() const { return min_; }
  void set_min(double min);
  double get_max() const { return max_; }
  void set_max(double max);
  double get_step() const { return step_; }
  void set_step(double step);
  double get_page() const { return page_; }
  void set_page(double page);
  bool rounded = false;
  bool allow_greater = false;
  bool allow_lesser = false;

  // Value
  double get_value() const { return value_; }
  void set_value(double value);
  void set_value_no_signal(double value);
  double get_as_ratio() const;  // 0 at min, 1 at max - page
  void set_as_ratio(double ratio);

  // Signals
  Signal<double> value_changed;

 protected:
  virtual void _value_changed(double /*value*/) {}

 private:
  double valid(double value) const;

  double min_ = 0.0;
  double max_ = 100.0;
  double step_ = 1.0;
  double page_ = 0.0;
  double value_ = 0.0;
};

}  // namespace eng
