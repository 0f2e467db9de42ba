// autoplay: headless runs played to their end, as fast as the clocks allow.
//
//   autoplay [--strategy greedy|random|monkey] [--runs N] [--seed S] [--jobs J]
//            [--char C] [--difficulty D] [--endless] [--max-days M] [--target-mult X]
//            [--monkey-events E] [--no-checks] [--verbose] [--reload-every K] [--tutorial]
//
// Run k plays seed S + k, so any run can be played again alone; J processes share the
// seeds and one summary covers them all. Each run's outcome, days, weeks won and final
// balance are printed in seed order, then the summary. --verbose adds the game's
// console, each run's hand actions and the targets met. --reload-every K leaves the run
// screen and starts it again over its slot every K save points, and checks that the run
// after each load is the one saved; AUTOPLAY_KEEP_SAVES=DIR copies every run file saved
// into DIR (the fuzz target's seeds). --tutorial plays each run as the tutorial's
// (character 1, difficulty -1 or 0), following it to its end. The exit status is 1 when a
// run broke an invariant, reached a dead end or stalled.
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "autoplay_run.h"
#include "batch_summary.h"
#include "engine/audio/audio_server.h"
#include "engine/io/files.h"
#include "engine/io/log.h"
#include "engine/io/translation.h"
#include "game/cards/card_registry.h"
#include "game/catalogue/item_dic.h"
#include "game/core/game_numbers.h"
#include "game/core/services.h"

namespace {

// The hand actions taken before the trades.
void print_hand(const char* title, const autoplay::HandActionCounts& h) {
  std::printf(
      "%s: %d modes, %d clicks, %d moves, %d discards, %d upgrades, %d rots, %d refused, "
      "%d prompts\n",
      title, h.modes, h.clicks, h.moves, h.discards, h.upgrades, h.rots, h.refusals, h.prompts);
}

// The pills sold, and used by id.
void print_pills(const char* title, const autoplay::PillCounts& p) {
  std::printf("%s: %d sold, used", title, p.sold);
  for (std::size_t id = 0; id < p.used.size(); ++id) std::printf(" %zu:%d", id, p.used[id]);
  std::printf("\n");
}

// What the real shop was used for.
void print_shop(const char* title, const autoplay::ShopCounts& s) {
  std::printf("%s: %d pills, %d packs (%d taken, %d skipped), %d removals, %d upgrades, %d rerolls\n",
              title, s.pills, s.packs, s.perks, s.skips, s.removals, s.upgrades, s.rerolls);
  std::printf("%s: %d card types added, %d removed, %d gift pills taken, %d skipped, %d tag upgrades\n",
              title, s.types_added, s.types_removed, s.gifts, s.gift_skips, s.tag_upgrades);
}

// What the title screen's visit after each run reached.
void print_title(const char* title, const autoplay::TitleCounts& t) {
  std::printf("%s: %d history rows, %d previews, %d panels, %d unlock notices\n", title, t.rows,
              t.previews, t.panels, t.unlocks);
}

void print_news(const char* title, const autoplay::NewsCounts& n) {
  std::printf("%s: %d posts (%d fake news, %d of them refused by the market), %d dropped\n", title,
              n.posts, n.fake_news, n.refused, n.dropped);
}

int usage() {
  std::fprintf(stderr,
               "usage: autoplay [--strategy greedy|random|monkey] [--runs N] [--seed S] [--jobs J]\n"
               "                [--char C] [--difficulty D] [--endless] [--max-days M]\n"
               "                [--reload-every K]\n"
               "                [--target-mult X] [--monkey-events E] [--perks P] [--no-checks]\n"
               "                [--verbose] [--tutorial]\n");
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

struct Batch {
  long long runs = 1;
  long long seed = 1;
  long long jobs = 1;
  bool verbose = false;
  autoplay::RunOptions options;
};

// Plays every `stride`-th seed from `first` on and hands each record on as it ends.
template <typename Emit>
void play_share(const Batch& b, long long first, long long stride, Emit emit) {
  if (!b.verbose) {
    // The game's console: errors only.
    eng::set_log_hook([](eng::LogLevel level, std::string_view line) {
      if (level == eng::LogLevel::Error)
        std::fprintf(stderr, "ERROR %.*s\n", static_cast<int>(line.size()), line.data());
    });
  }
  eng::set_locale("en");
  eng::AudioServer audio(eng::AudioOutput::Null);
  audio.library().set_silent(true);  // no one listens: lengths and beats only
  const qm::ScopedAudio installed(&audio);
  qm::register_card_files(qm::ItemDic::instance().effects());
  for (long long k = first; k < b.runs; k += stride) {
    autoplay::RunOptions options = b.options;
    options.seed = static_cast<std::uint64_t>(b.seed + k);
    autoplay::RunRecord record{options.seed, autoplay::play_one_run(options)};
    emit(record);
  }
}

void print_run(const autoplay::RunRecord& rec, bool verbose) {
  const autoplay::RunResult& r = rec.result;
  std::printf("seed %llu: %s, %d days, %d weeks won, balance %s\n",
              static_cast<unsigned long long>(rec.seed), r.outcome.c_str(), r.days, r.weeks_won,
              qm::GameNumbers::text(r.balance).c_str());
  if (!r.fault.empty()) {
    std::printf("  %s\n", r.fault.c_str());
    if (!r.last_events.empty()) std::printf("  last input, oldest first:\n");
    for (const std::string& e : r.last_events) std::printf("    %s\n", e.c_str());
  }
  if (!verbose) return;
  print_hand("  hand", r.hand);
  print_pills("  pills", r.pills);
  print_shop("  shop", r.shop);
  print_title("  title", r.title);
  print_news("  news", r.news);
  std::printf("  targets:");
  for (const auto& [day, target] : r.targets)
    if (day % 5 == 0) std::printf(" day %d %s", day, qm::GameNumbers::text(target).c_str());
  std::printf("\n");
}

// The seeds shared out over J processes, each writing its records as lines on a pipe.
std::vector<autoplay::RunRecord> play_in_processes(const Batch& b) {
  std::vector<autoplay::RunRecord> records;
  std::vector<std::pair<pid_t, FILE*>> children;
  for (long long j = 0; j < b.jobs; ++j) {
    int fds[2];
    if (::pipe(fds) != 0) {
      std::perror("autoplay: pipe");
      break;
    }
    std::fflush(nullptr);
    const pid_t pid = ::fork();
    if (pid < 0) {
      std::perror("autoplay: fork");
      ::close(fds[0]);
      ::close(fds[1]);
      break;
    }
    if (pid == 0) {
      ::close(fds[0]);
      FILE* out = ::fdopen(fds[1], "w");
      play_share(b, j, b.jobs, [out](const autoplay::RunRecord& rec) {
        std::fprintf(out, "%s\n", autoplay::to_line(rec).c_str());
        std::fflush(out);
      });
      std::fclose(out);
      std::fflush(nullptr);
      ::_exit(0);
    }
    ::close(fds[1]);
    children.emplace_back(pid, ::fdopen(fds[0], "r"));
  }
  for (auto& [pid, in] : children) {
    std::string line;
    for (int ch; (ch = std::fgetc(in)) != EOF;) {
      if (ch != '\n') {
        line += static_cast<char>(ch);
        continue;
      }
      autoplay::RunRecord rec;
      if (autoplay::from_line(line, rec)) records.push_back(std::move(rec));
      line.clear();
    }
    std::fclose(in);
    int status = 0;
    ::waitpid(pid, &status, 0);
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0)
      std::fprintf(stderr, "autoplay: a job ended abnormally (status %d)\n", status);
  }
  return records;
}

}  // namespace

int main(int argc, char** argv) {
  // The runs' data folders are private and thrown away: their saves are written as the
  // game writes them, but not synced to disk, which made a run wait on the disk far
  // longer than it computed.
  eng::set_tools_skip_sync(true);
  Batch b;
  autoplay::RunOptions& o = b.options;
  long long number = 0;
  for (int i = 1; i < argc; ++i) {
    const std::string arg = argv[i];
    const bool has_value = i + 1 < argc;
    if (arg == "--runs" && has_value) {
      if (!read_number(argv[++i], b.runs) || b.runs < 1) return usage();
    } else if (arg == "--seed" && has_value) {
      if (!read_number(argv[++i], b.seed) || b.seed < 0) return usage();
    } else if (arg == "--jobs" && has_value) {
      if (!read_number(argv[++i], b.jobs) || b.jobs < 1) return usage();
    } else if (arg == "--strategy" && has_value) {
      const auto kind = autoplay::strategy_named(argv[++i]);
      if (!kind) return usage();
      o.strategy = *kind;
    } else if (arg == "--char" && has_value) {
      if (!read_number(argv[++i], number) || !autoplay::has_character(static_cast<int>(number))) {
        std::fprintf(stderr, "autoplay: no character %s in the set-up tables\n", argv[i]);
        return 2;
      }
      o.character = static_cast<int>(number);
    } else if (arg == "--difficulty" && has_value) {
      if (!read_number(argv[++i], number) || !autoplay::has_difficulty(static_cast<int>(number))) {
        std::fprintf(stderr, "autoplay: no difficulty %s in the set-up tables\n", argv[i]);
        return 2;
      }
      o.difficulty = static_cast<int>(number);
    } else if (arg == "--max-days" && has_value) {
      if (!read_number(argv[++i], number) || number < 1) return usage();
      o.max_days = static_cast<int>(number);
    } else if (arg == "--monkey-events" && has_value) {
      if (!read_number(argv[++i], number) || number < 0) return usage();
      o.monkey_budget = static_cast<int>(number);
    } else if (arg == "--target-mult" && has_value) {
      char* end = nullptr;
      o.target_mult = std::strtod(argv[++i], &end);
      if (*end != '\0' || !(o.target_mult > 0)) return usage();
    } else if (arg == "--perks" && has_value) {
      if (!read_number(argv[++i], number) || number < 0 || number > 1000) return usage();
      o.start_perks = static_cast<int>(number);
    } else if (arg == "--reload-every" && has_value) {
      if (!read_number(argv[++i], number) || number < 1 || number > 1000000) return usage();
      o.reload_every = static_cast<int>(number);
    } else if (arg == "--endless") {
      o.endless = true;
    } else if (arg == "--tutorial") {
      o.tutorial = true;
    } else if (arg == "--no-checks") {
      o.checks = false;
    } else if (arg == "--verbose") {
      b.verbose = true;
    } else {
      return usage();
    }
  }
  if (o.tutorial && (o.character != 1 || (o.difficulty != 0 && o.difficulty != -1))) {
    std::fprintf(stderr, "autoplay: the tutorial is character 1's, at difficulty -1 or 0\n");
    return 2;
  }
  b.jobs = std::min(b.jobs, b.runs);

  std::vector<autoplay::RunRecord> records;
  if (b.jobs == 1) {
    play_share(b, 0, 1, [&](const autoplay::RunRecord& rec) {
      print_run(rec, b.verbose);
      std::fflush(stdout);
      records.push_back(rec);
    });
  } else {
    records = play_in_processes(b);
    std::sort(records.begin(), records.end(),
              [](const auto& x, const auto& y) { return x.seed < y.seed; });
    for (const autoplay::RunRecord& rec : records) print_run(rec, b.verbose);
  }
  autoplay::BatchSummary summary;
  for (const autoplay::RunRecord& rec : records) summary.add(rec.result);
  const std::string title = std::string(autoplay::strategy_name(o.strategy)) + ", character " +
                            std::to_string(o.character) + ", difficulty " +
                            std::to_string(o.difficulty) +
                            (o.checks ? "" : ", no checks");
  if (b.verbose) {
    autoplay::HandActionCounts hand;
    autoplay::PillCounts pills;
    autoplay::ShopCounts shop;
    autoplay::TitleCounts title_counts;
    autoplay::NewsCounts news;
    for (const autoplay::RunRecord& rec : records) {
      hand += rec.result.hand;
      shop += rec.result.shop;
      title_counts += rec.result.title;
      news += rec.result.news;
      pills.sold += rec.result.pills.sold;
      for (std::size_t id = 0; id < pills.used.size(); ++id) pills.used[id] += rec.result.pills.used[id];
    }
    print_hand("hand in all", hand);
    print_pills("pills in all", pills);
    print_shop("shop in all", shop);
    print_title("title in all", title_counts);
    print_news("news in all", news);
  }
  summary.print(stdout, title);
  const bool lost = static_cast<long long>(records.size()) != b.runs;
  if (lost) std::printf("%lld of %lld runs did not report\n", b.runs - static_cast<long long>(records.size()), b.runs);
  return summary.failed() || lost ? 1 : 0;
}
