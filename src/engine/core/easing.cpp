#include "engine/core/easing.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace eng {

namespace {

constexpr double PI = std::numbers::pi;

// Every curve below is the classic Penner form with start 0, change 1, duration 1.
struct Curve {
  double (*in)(double);
  double (*out)(double);
  double (*in_out)(double);
};

double linear(double t) {
  return t;
}

double sine_in(double t) {
  return 1.0 - std::cos(t * PI / 2.0);
}
double sine_out(double t) {
  return std::sin(t * PI / 2.0);
}
double sine_in_out(double t) {
  return -0.5 * (std::cos(PI * t) - 1.0);
}

double quint_in(double t) {
  return std::pow(t, 5);
}
double quint_out(double t) {
  return std::pow(t - 1.0, 5) + 1.0;
}
double quint_in_out(double t) {
  t *= 2.0;
  if (t < 1.0) return 0.5 * std::pow(t, 5);
  return 0.5 * (std::pow(t - 2.0, 5) + 2.0);
}

double quart_in(double t) {
  return std::pow(t, 4);
}
double quart_out(double t) {
  return -(std::pow(t - 1.0, 4) - 1.0);
}
double quart_in_out(double t) {
  t *= 2.0;
  if (t < 1.0) return 0.5 * std::pow(t, 4);
  return -0.5 * (std::pow(t - 2.0, 4) - 2.0);
}

double quad_in(double t) {
  return t * t;
}
double quad_out(double t) {
  return -t * (t - 2.0);
}
double quad_in_out(double t) {
  t *= 2.0;
  if (t < 1.0) return 0.5 * t * t;
  return -0.5 * ((t - 1.0) * (t - 3.0) - 1.0);
}

double expo_in(double t) {
  if (t == 0.0) return 0.0;
  return std::pow(2.0, 10.0 * (t - 1.0)) - 0.001;
}
double expo_out(double t) {
  if (t == 1.0) return 1.0;
  return 1.001 * (1.0 - std::pow(2.0, -10.0 * t));
}
double expo_in_out(double t) {
  if (t == 0.0) return 0.0;
  if (t == 1.0) return 1.0;
  t *= 2.0;
  if (t < 1.0) return 0.5 * std::pow(2.0, 10.0 * (t - 1.0)) - 0.0005;
  return 0.5 * 1.0005 * (2.0 - std::pow(2.0, -10.0 * (t - 1.0)));
}

double elastic_in(double t) {
  if (t == 0.0) return 0.0;
  if (t == 1.0) return 1.0;
  t -= 1.0;
  const double p = 0.3, s = p / 4.0;
  return -(std::pow(2.0, 10.0 * t) * std::sin((t - s) * (2.0 * PI) / p));
}
double elastic_out(double t) {
  if (t == 0.0) return 0.0;
  if (t == 1.0) return 1.0;
  const double p = 0.3, s = p / 4.0;
  return std::pow(2.0, -10.0 * t) * std::sin((t - s) * (2.0 * PI) / p) + 1.0;
}
double elastic_in_out(double t) {
  if (t == 0.0) return 0.0;
  t *= 2.0;
  if (t == 2.0) return 1.0;
  const double p = 0.3 * 1.5, s = p / 4.0;
  if (t < 1.0) {
    t -= 1.0;
    return -0.5 * (std::pow(2.0, 10.0 * t) * std::sin((t - s) * (2.0 * PI) / p));
  }
  t -= 1.0;
  return std::pow(2.0, -10.0 * t) * std::sin((t - s) * (2.0 * PI) / p) * 0.5 + 1.0;
}

double cubic_in(double t) {
  return t * t * t;
}
double cubic_out(double t) {
  t -= 1.0;
  return t * t * t + 1.0;
}
double cubic_in_out(double t) {
  t *= 2.0;
  if (t < 1.0) return 0.5 * t * t * t;
  t -= 2.0;
  return 0.5 * (t * t * t + 2.0);
}

double circ_in(double t) {
  return -(std::sqrt(1.0 - t * t) - 1.0);
}
double circ_out(double t) {
  t -= 1.0;
  return std::sqrt(1.0 - t * t);
}
double circ_in_out(double t) {
  t *= 2.0;
  if (t < 1.0) return -0.5 * (std::sqrt(1.0 - t * t) - 1.0);
  t -= 2.0;
  return 0.5 * (std::sqrt(1.0 - t * t) + 1.0);
}

double bounce_out(double t) {
  if (t < 1.0 / 2.75) return 7.5625 * t * t;
  if (t < 2.0 / 2.75) {
    t -= 1.5 / 2.75;
    return 7.5625 * t * t + 0.75;
  }
  if (t < 2.5 / 2.75) {
    t -= 2.25 / 2.75;
    return 7.5625 * t * t + 0.9375;
  }
  t -= 2.625 / 2.75;
  return 7.5625 * t * t + 0.984375;
}
double bounce_in(double t) {
  return 1.0 - bounce_out(1.0 - t);
}
double bounce_in_out(double t) {
  if (t < 0.5) return 0.5 * bounce_in(t * 2.0);
  return 0.5 * bounce_out(t * 2.0 - 1.0) + 0.5;
}

double back_in(double t) {
  const double s = 1.70158;
  return t * t * ((s + 1.0) * t - s);
}
double back_out(double t) {
  const double s = 1.70158;
  t -= 1.0;
  return t * t * ((s + 1.0) * t + s) + 1.0;
}
double back_in_out(double t) {
  const double s = 1.70158 * 1.525;
  t *= 2.0;
  if (t < 1.0) return 0.5 * (t * t * ((s + 1.0) * t - s));
  t -= 2.0;
  return 0.5 * (t * t * ((s + 1.0) * t + s) + 2.0);
}

Curve curve(TransitionType trans) {
  switch (trans) {
    case TRANS_LINEAR:
      return {linear, linear, linear};
    case TRANS_SINE:
      return {sine_in, sine_out, sine_in_out};
    case TRANS_QUINT:
      return {quint_in, quint_out, quint_in_out};
    case TRANS_QUART:
      return {quart_in, quart_out, quart_in_out};
    case TRANS_QUAD:
      return {quad_in, quad_out, quad_in_out};
    case TRANS_EXPO:
      return {expo_in, expo_out, expo_in_out};
    case TRANS_ELASTIC:
      return {elastic_in, elastic_out, elastic_in_out};
    case TRANS_CUBIC:
      return {cubic_in, cubic_out, cubic_in_out};
    case TRANS_CIRC:
      return {circ_in, circ_out, circ_in_out};
    case TRANS_BOUNCE:
      return {bounce_in, bounce_out, bounce_in_out};
    case TRANS_BACK:
      return {back_in, back_out, back_in_out};
  }
  return {linear, linear, linear};
}

}  // namespace

double ease_value(TransitionType trans, EaseType ease, double x) {
  x = std::isnan(x) ? 0.0 : std::clamp(x, 0.0, 1.0);
  Curve c = curve(trans);
  switch (ease) {
    case EASE_IN:
      return c.in(x);
    case EASE_OUT:
      return c.out(x);
    case EASE_IN_OUT:
      return c.in_out(x);
    case EASE_OUT_IN:
      // First half eases out to the middle, second half eases in from it.
      if (x < 0.5) return 0.5 * c.out(x * 2.0);
      return 0.5 + 0.5 * c.in(x * 2.0 - 1.0);
  }
  return x;
}

}  // namespace eng
