#include "engine/audio/oscillator.h"

#include <array>
#include <cmath>
#include <cstdint>
#include <numbers>

namespace eng {
namespace {

constexpr int TABLE_SIZE = 4096;

const std::array<float, TABLE_SIZE + 1>& sine_table() {
  static const auto table = [] {
    std::array<float, TABLE_SIZE + 1> t{};
    for (int i = 0; i <= TABLE_SIZE; ++i) {
      t[static_cast<size_t>(i)] =
          static_cast<float>(std::sin(2.0 * std::numbers::pi * i / TABLE_SIZE));
    }
    return t;
  }();
  return table;
}

// PolyBLEP residual: smooths the jump of a naive waveform at phase 0 to reduce aliasing.
double poly_blep(double t, double dt) {
  if (dt <= 0.0) return 0.0;
  if (t < dt) {
    t /= dt;
    return t + t - t * t - 1.0;
  }
  if (t > 1.0 - dt) {
    t = (t - 1.0) / dt;
    return t * t + t + t + 1.0;
  }
  return 0.0;
}

// Phases handed around are never negative; truncation is floor then, and cheaper.
double fraction(double phase) {
  return phase >= 0.0 ? phase - static_cast<double>(static_cast<int64_t>(phase))
                      : phase - std::floor(phase);
}

// Sine of a phase already in 0..1.
float sine_unit(double p) {
  double x = p * TABLE_SIZE;
  int i = static_cast<int>(x);
  float f = static_cast<float>(x - i);
  const auto& t = sine_table();
  return t[static_cast<size_t>(i)] +
         (t[static_cast<size_t>(i) + 1] - t[static_cast<size_t>(i)]) * f;
}

}  // namespace

float Oscillator::sine(double phase) {
  return sine_unit(fraction(phase));
}

float Oscillator::wave(Wave wave, double phase, double dt) {
  double p = fraction(phase);
  switch (wave) {
    case Wave::Sine:
      return sine_unit(p);
    case Wave::Triangle:
      return static_cast<float>(p < 0.5 ? 4.0 * p - 1.0 : 3.0 - 4.0 * p);
    case Wave::Square: {
      double v = p < 0.5 ? 1.0 : -1.0;
      v += poly_blep(p, dt);
      double q = p + 0.5;
      v -= poly_blep(q >= 1.0 ? q - 1.0 : q, dt);
      return static_cast<float>(v);
    }
    case Wave::Saw:
      return static_cast<float>(2.0 * p - 1.0 - poly_blep(p, dt));
  }
  return 0.0f;
}

float Oscillator::noise(uint32_t& state) {
  // xorshift32: cheap, and the same sequence on every platform.
  if (state == 0) state = 0x9E3779B9u;
  state ^= state << 13;
  state ^= state >> 17;
  state ^= state << 5;
  return static_cast<float>(state) / 2147483648.0f - 1.0f;
}

float Oscillator::envelope(double t, double attack, double decay, double length) {
  if (t < 0.0 || t >= length) return 0.0f;
  double a = attack > 0.0 && t < attack ? t / attack : 1.0;
  double d = decay > 0.0 ? std::exp(-t / decay) : 1.0;
  constexpr double FADE = 0.005;
  double r = length - t < FADE ? (length - t) / FADE : 1.0;
  return static_cast<float>(a * d * r);
}

double Oscillator::midi_hz(double note) {
  return 440.0 * std::pow(2.0, (note - 69.0) / 12.0);
}

}  // namespace eng
