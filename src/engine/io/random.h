// The game's random numbers: one seedable generator with the calls the game makes
// (inclusive integer ranges, real ranges, choice from a list, shuffle). Results depend
// only on the seed: the ranges and the shuffle are our own arithmetic on a Mersenne
// Twister, not the standard distributions, whose output differs between libraries.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <random>
#include <utility>
#include <vector>

namespace eng {

class Rng {
 public:
  static constexpr std::uint64_t DEFAULT_SEED = 0x5eed'c0ffee'1234ULL;

  // Seeding
  explicit Rng(std::uint64_t seed = DEFAULT_SEED) { this->seed(seed); }
  void seed(std::uint64_t seed);
  std::uint64_t get_seed() const { return seed_; }
  // Seeds from the clock (and the system's entropy source when it has one).
  void randomize();

  // Numbers
  // Whole number from a to b, both included; b may be below a.
  std::int64_t randi_range(std::int64_t a, std::int64_t b);
  // Real number between a and b; b may be below a; a when they are equal.
  double randf_range(double a, double b);
  // Real number in [0, 1).
  double randf();
  // Any 32-bit unsigned number.
  std::uint32_t randi();
  // Uniform in [0, count); nothing when count is 0.
  std::optional<std::size_t> pick_index(std::size_t count);

  // Lists
  // A uniformly chosen element; nothing when the list is empty.
  template <class T>
  std::optional<T> choice(const std::vector<T>& items) {
    std::optional<std::size_t> i = pick_index(items.size());
    if (!i) return std::nullopt;
    return items[*i];
  }
  // A uniformly chosen element, or `fallback` when the list is empty.
  template <class T>
  T choice_or(const std::vector<T>& items, T fallback) {
    std::optional<std::size_t> i = pick_index(items.size());
    return i ? items[*i] : std::move(fallback);
  }
  // Fisher-Yates, every order equally likely.
  template <class T>
  void shuffle(std::vector<T>& items) {
    for (std::size_t i = items.size(); i > 1; --i) {
      std::size_t j = below(i);
      if (j != i - 1) std::swap(items[i - 1], items[j]);
    }
  }

 private:
  // Uniform in [0, bound), bound > 0, without modulo bias.
  std::uint64_t below(std::uint64_t bound);

  std::mt19937_64 engine_;
  std::uint64_t seed_ = DEFAULT_SEED;
};

// The process-wide generator; tests reseed it with rng().seed(n).
Rng& rng();

}  // namespace eng
