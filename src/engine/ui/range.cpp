/*
 * Holds a value that set_value passes through valid() before storing and announcing it. The limit,
 * step and page setters set the current value again, so a change that makes it invalid corrects
 * and signals it.
 */
#include "engine/ui/range.h"

#include <algorithm>
#include <cmath>

namespace eng {

double Range::valid(double v) const {
  if (std::isnan(v)) return value_;
  // Steps count from min_, and the limits come after snapping: with 0 to 10 and step 3, 11 snaps
  // to 12 and ends at 10, which is off the step grid.
  if (step_ > 0.0) v = std::round((v - min_) / step_) * step_ + min_;
  if (rounded) v = std::round(v);
  if (!allow_greater && v > max_ - page_) v = max_ - page_;
  if (!allow_lesser && v < min_) v = min_;
  return v;
}

void Range::set_value(double value) {
  const double v = valid(value);
  if (v == value_) return;
  value_ = v;
  _value_changed(v);
  value_changed.emit(v);
}

void Range::set_value_no_signal(double value) {
  value_ = valid(value);
}

void Range::set_min(double min) {
  min_ = min;
  max_ = std::max(max_, min_);
  set_value(value_);
}

void Range::set_max(double max) {
  max_ = std::max(max, min_);
  set_value(value_);
}

void Range::set_step(double step) {
  step_ = std::max(step, 0.0);
  set_value(value_);
}

void Range::set_page(double page) {
  page_ = std::clamp(page, 0.0, max_ - min_);
  set_value(value_);
}

double Range::get_as_ratio() const {
  const double span = max_ - page_ - min_;
  if (span <= 0.0) return 0.0;
  return std::clamp((value_ - min_) / span, 0.0, 1.0);
}

void Range::set_as_ratio(double ratio) {
  ratio = std::clamp(std::isnan(ratio) ? 0.0 : ratio, 0.0, 1.0);
  // With 0 to 100 and page 20, ratio 1 gives 80.
  set_value(min_ + (max_ - page_ - min_) * ratio);
}

}  // namespace eng
