#include "engine/io/random.h"

#include <chrono>

namespace eng {

void Rng::seed(std::uint64_t seed) {
  seed_ = seed;
  engine_.seed(seed);
}

void Rng::randomize() {
  std::uint64_t s = static_cast<std::uint64_t>(
      std::chrono::high_resolution_clock::now().time_since_epoch().count());
  try {
    std::random_device device;
    s ^= (static_cast<std::uint64_t>(device()) << 32) | device();
  } catch (...) {
    // No entropy source: the clock alone will do for a game.
  }
  seed(s);
}

std::uint64_t Rng::below(std::uint64_t bound) {
  // Reject the top partial stretch of the 64-bit range so every residue is equally likely.
  const std::uint64_t limit = UINT64_MAX - (UINT64_MAX % bound + 1) % bound;
  std::uint64_t x = engine_();
  while (x > limit) x = engine_();
  return x % bound;
}

std::int64_t Rng::randi_range(std::int64_t a, std::int64_t b) {
  if (b < a) std::swap(a, b);
  // Unsigned arithmetic: the span of the full 64-bit range does not fit a signed number.
  const std::uint64_t span = static_cast<std::uint64_t>(b) - static_cast<std::uint64_t>(a);
  const std::uint64_t offset = span == UINT64_MAX ? engine_() : below(span + 1);
  return static_cast<std::int64_t>(static_cast<std::uint64_t>(a) + offset);
}

double Rng::randf() {
  return static_cast<double>(engine_() >> 11) * 0x1.0p-53;
}

double Rng::randf_range(double a, double b) {
  if (a == b) return a;
  return a + (b - a) * randf();
}

std::uint32_t Rng::randi() {
  return static_cast<std::uint32_t>(engine_() >> 32);
}

std::optional<std::size_t> Rng::pick_index(std::size_t count) {
  if (count == 0) return std::nullopt;
  return static_cast<std::size_t>(below(count));
}

Rng& rng() {
  static Rng instance;
  return instance;
}

}  // namespace eng
