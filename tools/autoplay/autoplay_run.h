// One headless run of character 1 played to its end with random legal choices: the run
// screen booted over a private data folder, its trading day and day cycle wired as the
// game wires them, the clock on its fallback beats and time stepped by hand, so nothing
// waits on the wall clock. Every choice a player makes (the shop's two cards, the hand
// modes and the cards clicked in them before a hand is traded, the pills used or sold,
// TRADE, SHORT or SKIP, CONTINUE after a victory) is drawn from the run's seed.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "pill_play.h"

namespace autoplay {

// The hand actions a run took before its trades, for --verbose.
struct HandActionCounts {
  int modes = 0;     // a mode button pressed to switch its mode on
  int clicks = 0;    // cards clicked in a mode
  int moves = 0;     // swaps carried out
  int discards = 0;  // cards discarded and replaced
  int upgrades = 0;
  int rots = 0;
  int refusals = 0;  // clicks refused (too few tokens, a locked card)
  int prompts = 0;   // low-token prompts opened
};

struct RunResult {
  std::string outcome;  // fired, liquidated, retired, promoted, ascended, stalled
  int days = 0;         // days survived: the day the run ended on, minus 1 unless won
  double balance = 0;   // the final score
  double seconds = 0;   // wall-clock time the run took
  HandActionCounts hand;
  PillCounts pills;
  // What the run's checks found wrong (a non-number, a hand card without its deck
  // entry, a card held twice, an unlocked card left in the hand at the day's report);
  // empty when nothing was.
  std::vector<std::string> problems;
};

struct RunOptions {
  std::uint64_t seed = 1;
  bool endless = false;  // CONTINUE after a victory, until the run ends for good
  int max_days = 120;    // a run still going then counts as stalled
  double step_s = 0.05;  // one frame
  // Scales every weekly target, as a custom run's multipliers do (1: the game's own),
  // so that runs reach the later weeks, the victory and the endless continuation.
  double target_mult = 1.0;
};

RunResult play_one_run(const RunOptions& options);

}  // namespace autoplay
