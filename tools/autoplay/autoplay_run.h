// One headless run played to its end by one of the players: the run screen booted over
// a private data folder under a logical screen, its trading day and day cycle wired as
// the game wires them, the clock on its fallback beats and time stepped by hand, so
// nothing waits on the wall clock. Every choice the player makes is drawn from, or
// decided by, the run's seed and what the screen shows; the same options play the same
// run again. Unless switched off, the run's invariants are checked after every candle
// and every day, and a broken one ends the run where it broke.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "news_play.h"
#include "pill_play.h"
#include "shop_play.h"
#include "title_tour.h"

namespace autoplay {

enum class StrategyKind {
  greedy,  // plays the hands for their cards' promised moves
  random,  // random legal choices
  monkey,  // random choices and stray input anywhere on the screen
};
std::optional<StrategyKind> strategy_named(std::string_view name);
std::string_view strategy_name(StrategyKind kind);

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

  HandActionCounts& operator+=(const HandActionCounts& o);
};

struct RunResult {
  // The last report's verdict name (fired, liquidated, retired, promoted, ascended),
  // "endless-" before it after a victory; "day-limit" for a run still going at the
  // limit, "stalled" for one that stopped moving, "broken" for a broken invariant and
  // "dead-end" when nothing on the screen led on.
  std::string outcome;
  int days = 0;          // days survived: the day the run ended on, minus 1 unless won
  int weeks_won = 0;     // weekly targets met, the victory's and the endless ones included
  bool victory = false;  // the victory day was reached with its target met
  int endless_days = 0;  // days played after CONTINUE
  double balance = 0;    // the final score
  double cpu_seconds = 0;
  double tour_cpu_seconds = 0;  // of cpu_seconds, the title tour's after the run's days
  int reloads = 0;  // times the run screen was left and started again over its slot
  HandActionCounts hand;
  PillCounts pills;
  ShopCounts shop;
  TitleCounts title;  // the title screen visited after the run
  NewsCounts news;
  // For "broken" and "dead-end": where and what, and the stray input sent last.
  std::string fault;
  std::vector<std::string> last_events;
  // The day's targets as the run met them, for --verbose: day, target.
  std::vector<std::pair<int, double>> targets;
};

// A fault the run plants on purpose, so that a test can see the checks catch it.
enum class PlantedFault {
  none,
  duplicate_key,  // at day 2's report a draw-pile card is put in the discard pile too
  dead_end,       // START DAY stays disabled once the opening shop has been opened
};

struct RunOptions {
  std::uint64_t seed = 1;
  StrategyKind strategy = StrategyKind::greedy;
  int character = 1;   // a character of the set-up tables
  int difficulty = 0;  // a difficulty of the set-up tables
  bool endless = false;  // CONTINUE after a victory, until the run ends for good
  int max_days = 120;    // a run still going then counts as day-limit
  double step_s = 0.05;  // one frame
  // Scales every weekly target, as a custom run's multipliers do (1: the game's own),
  // so that runs reach the later weeks, the victory and the endless continuation.
  double target_mult = 1.0;
  // Perks the run holds from its first day, drawn from the shop's pools (the cursed one
  // too) by the player's choices (a perk drawn again is one more copy), as if bought: so
  // that the perks play before the shop's packs offer them.
  int start_perks = 0;
  bool checks = true;
  int monkey_budget = 400;  // stray input events of a monkey run at most
  PlantedFault plant = PlantedFault::none;
  // Every this many save points the run screen is left and started again over its
  // slot, and the run after the load is checked against the file; 0: never.
  int reload_every = 0;
  // After the run, the title screen over its data folder: the run archived, its history
  // row previewed, the title's panels opened and closed (title_tour.h).
  bool title_tour = true;
  // The run is the tutorial's (character 1 at difficulty -1 or 0), followed step by step.
  bool tutorial = false;
};

RunResult play_one_run(const RunOptions& options);

// Whether the set-up tables hold the character and the difficulty.
bool has_character(int character);
bool has_difficulty(int difficulty);

}  // namespace autoplay
