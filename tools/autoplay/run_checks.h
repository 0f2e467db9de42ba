// The run's invariants, as a soak checks them after every candle and every day. Each
// check answers the first invariant the run breaks now, in words that name it, or an
// empty text when all hold. A broken invariant is a fault in the game, never in the
// player: the soak stops the run there and prints where it broke.
#pragma once

#include <filesystem>
#include <optional>
#include <string>

#include "game/save/save_loader.h"

namespace qm {
class MainScreen;
}

namespace autoplay {

// The names the checks give, so that a reader (or a test) can tell them apart.
namespace invariant {
inline constexpr const char* NOT_FINITE = "not a finite number";
inline constexpr const char* PRICE_RANGE = "price outside the generator's floor and ceiling";
inline constexpr const char* DUPLICATE_KEY = "duplicate card key";
inline constexpr const char* NO_DECK_ENTRY = "card without a deck entry";
inline constexpr const char* HAND_SIZE = "hand size out of bounds";
inline constexpr const char* NEGATIVE_TOKENS = "negative tokens";
inline constexpr const char* UNLOCKED_AT_REPORT = "unlocked card kept at the daily report";
inline constexpr const char* UNREADABLE_FILE = "unreadable file";
inline constexpr const char* RELOAD_DIFFERS = "the run after a reload differs from the run saved";
inline constexpr const char* LAYOUT_STALE = "a control left where a full layout would not leave it";
}  // namespace invariant

// What must hold after every candle: the balance, the price, the share count and the
// tokens are finite numbers, the price lies within the generator's bounds, tokens are
// not negative, the hand holds no more cards than its size, and every card key stands
// once across the draw pile, the discard pile and the hand, each with its deck entry;
// and the layout pass, which lays out only what was marked as changed, leaves every
// control where laying out all of them would.
std::string check_candle(qm::MainScreen& run);

// What must hold at each daily report, on top of the above: the hand keeps only its
// locked cards, and every file the game has written under `data_dir` reads back (each
// is JSON; a candle file also holds sound candles).
std::string check_day(qm::MainScreen& run, const std::filesystem::path& data_dir);

// What must hold just after the run screen started again over slot 1: the run is the
// one the file `saved` holds as the screen before left it, key for key (naming the keys
// that differ); no file is itself a fault.
std::string check_reload(qm::MainScreen& run, const std::optional<qm::SaveLoader>& saved);

}  // namespace autoplay
