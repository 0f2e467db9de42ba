#pragma once
// The size limit of each kind of file the game keeps. Each is far above what the game
// itself writes, so only a damaged or foreign file reaches it: such a file is taken as
// damaged without being read, and the game never writes one past its limit (the last
// good file stays instead). Without limits a huge file would hold up the start.

#include <cstdint>

namespace qm::file_limits {

inline constexpr std::uintmax_t KIB = 1024;
inline constexpr std::uintmax_t MIB = 1024 * KIB;

// About 1 KB as written: 27 keys.
inline constexpr std::uintmax_t SETTINGS = 256 * KIB;
// About 5 KB as written; the seen lists add a few bytes per card, perk or pill met.
inline constexpr std::uintmax_t META = 4 * MIB;
// A deck of 10,000 cards, all of them again in both piles, encodes to about 4 MB (a
// test keeps that measurement under a quarter of the limit).
inline constexpr std::uintmax_t RUN = 64 * MIB;
// One candle of about 100 bytes per day of the stock's history.
inline constexpr std::uintmax_t CANDLES = 16 * MIB;

}  // namespace qm::file_limits
