// autoplay --runs N --seed S [--endless] [--max-days D] [--target-mult M] [--verbose]:
// plays N runs of character 1 headless, as fast as the clocks allow, with random legal
// choices, and prints each run's outcome, days survived and final balance, then one
// summary line with the time per run. --verbose adds the game's console and each run's
// hand actions. Run k plays with seed S + k, so any run can be played again alone.
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <map>
#include <string>

#include "autoplay_run.h"
#include "engine/audio/audio_server.h"
#include "engine/io/log.h"
#include "engine/io/translation.h"
#include "game/cards/card_registry.h"
#include "game/catalogue/item_dic.h"
#include "game/core/game_numbers.h"
#include "game/core/services.h"

namespace {

// The pills handed in, sold, and used by id.
void print_pills(const char* title, const autoplay::PillCounts& p) {
  std::printf("%s: %d handed in, %d sold, used", title, p.gifts, p.sold);
  for (std::size_t id = 0; id < p.used.size(); ++id) std::printf(" %zu:%d", id, p.used[id]);
  std::printf("\n");
}

int usage() {
  std::fprintf(stderr,
               "usage: autoplay --runs N --seed S [--endless] [--max-days D] [--target-mult M] "
               "[--verbose]\n");
  return 2;
}

bool read_number(const char* text, long long& out) {
  if (!text || !*text) return false;
  char* end = nullptr;
  const long long value = std::strtoll(text, &end, 10);
  if (*end != '\0') return false;
  out = value;
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  long long runs = 1;
  long long seed = 1;
  long long max_days = 120;
  bool endless = false;
  bool verbose = false;
  double target_mult = 1.0;
  for (int i = 1; i < argc; ++i) {
    const std::string arg = argv[i];
    if (arg == "--runs" && i + 1 < argc) {
      if (!read_number(argv[++i], runs) || runs < 1) return usage();
    } else if (arg == "--seed" && i + 1 < argc) {
      if (!read_number(argv[++i], seed)) return usage();
    } else if (arg == "--max-days" && i + 1 < argc) {
      if (!read_number(argv[++i], max_days) || max_days < 1) return usage();
    } else if (arg == "--target-mult" && i + 1 < argc) {
      char* end = nullptr;
      target_mult = std::strtod(argv[++i], &end);
      if (*end != '\0' || !(target_mult > 0)) return usage();
    } else if (arg == "--endless") {
      endless = true;
    } else if (arg == "--verbose") {
      verbose = true;
    } else {
      return usage();
    }
  }

  // The game's own services, without a window or sound.
  // The game's console lines only with --verbose; errors always.
  if (!verbose) {
    eng::set_log_hook([](eng::LogLevel level, std::string_view line) {
      if (level == eng::LogLevel::Error)
        std::fprintf(stderr, "ERROR %.*s\n", static_cast<int>(line.size()), line.data());
    });
  }
  eng::set_locale("en");
  eng::AudioServer audio(eng::AudioOutput::Null);
  qm::set_audio(&audio);
  qm::register_card_files(qm::ItemDic::instance().effects());

  std::map<std::string, int> outcomes;
  autoplay::HandActionCounts all;
  autoplay::PillCounts all_pills;
  long long faulty = 0;  // runs whose checks found something wrong
  double total_s = 0;
  for (long long k = 0; k < runs; ++k) {
    autoplay::RunOptions options;
    options.seed = static_cast<std::uint64_t>(seed + k);
    options.endless = endless;
    options.max_days = static_cast<int>(max_days);
    options.target_mult = target_mult;
    const autoplay::RunResult r = autoplay::play_one_run(options);
    total_s += r.seconds;
    outcomes[r.outcome] += 1;
    if (!r.problems.empty()) ++faulty;
    std::printf("run %lld seed %lld: %s, %d days, balance %s\n", k + 1, seed + k, r.outcome.c_str(),
                r.days, qm::GameNumbers::text(r.balance).c_str());
    const autoplay::HandActionCounts& h = r.hand;
    if (verbose) {
      std::printf(
          "  hand: %d modes, %d clicks, %d moves, %d discards, %d upgrades, %d rots, %d refused, "
          "%d prompts\n",
          h.modes, h.clicks, h.moves, h.discards, h.upgrades, h.rots, h.refusals, h.prompts);
      print_pills("  pills", r.pills);
    }
    all_pills.gifts += r.pills.gifts;
    all_pills.sold += r.pills.sold;
    for (std::size_t id = 0; id < all_pills.used.size(); ++id) all_pills.used[id] += r.pills.used[id];
    all.modes += h.modes;
    all.clicks += h.clicks;
    all.moves += h.moves;
    all.discards += h.discards;
    all.upgrades += h.upgrades;
    all.rots += h.rots;
    all.refusals += h.refusals;
    all.prompts += h.prompts;
    std::fflush(stdout);
  }
  if (verbose) {
    std::printf(
        "hand in all: %d modes, %d clicks, %d moves, %d discards, %d upgrades, %d rots, %d "
        "refused, %d prompts\n",
        all.modes, all.clicks, all.moves, all.discards, all.upgrades, all.rots, all.refusals,
        all.prompts);
    print_pills("pills in all", all_pills);
  }
  std::printf("%lld runs:", runs);
  for (const auto& [outcome, count] : outcomes) std::printf(" %s %d", outcome.c_str(), count);
  if (faulty) std::printf("; %lld with faults", faulty);
  std::printf("; %.3f s per run (%.1f s in all)\n", total_s / static_cast<double>(runs), total_s);
  qm::set_audio(nullptr);
  return outcomes.count("stalled") || faulty ? 1 : 0;
}
