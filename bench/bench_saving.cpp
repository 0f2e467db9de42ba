// A run's save and the archiving of a finished run's slot, early and late in the run.
// The run is the real run screen after its first day's save; the later days are its
// stocks' histories grown by copies of the first day's candles, which is what a run's
// files grow by (each day adds its candles to every stock's file). Each save of the
// loop adds one more day first, outside the timing, as every day's start does.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <string>

#include "autoplay_run.h"
#include "quiet_console.h"
#include "engine/audio/audio_server.h"
#include "engine/io/files.h"
#include "engine/io/log.h"
#include "engine/io/translation.h"
#include "game/cards/card_registry.h"
#include "game/catalogue/item_dic.h"
#include "game/core/main_screen.h"
#include "game/core/services.h"
#include "game/market/stock.h"
#include "game/save/meta_file.h"
#include "game/save/run_archive.h"
#include "game/save/sl.h"
#include "game/save/slot_folder.h"
#include "game/title/save_num.h"
#include "run_table.h"

namespace {

constexpr double STEP = 1.0 / 60.0;


// The run screen of slot 1 with its first day saved, over the game's services.
class SavedRun {
 public:
  SavedRun() : table_(1) {
    eng::set_locale("en");
    audio_.library().set_silent(true);
    qm::register_card_files(qm::ItemDic::instance().effects());
    qm::SaveNum::reset();
    qm::ItemDic::instance().reset_run_state();
    qm::SaveNum& setup = qm::SaveNum::instance();
    setup.current_char = 1;
    setup.difficulty = 0;
    setup.tutorial_enabled = false;
    setup.save_number = 1;
    qm::MetaFile::startup();
    table_.boot(STEP);
    table_.press_start_day();
    for (double t = 0; t < 120 && table_.saves() == 0; t += 0.25) table_.advance(0.25, STEP);
    for (const qm::stock* s : table_.run().all_stocks()) {
      if (!s->my_data.empty()) day_ = std::max<std::int64_t>(day_, s->my_data.rbegin()->first);
    }
  }
  ~SavedRun() {
    qm::SaveNum::reset();
    qm::ItemDic::instance().reset_run_state();
  }

  bool ready() const { return table_.saves() > 0 && day_ > 0; }
  qm::MainScreen& run() const { return table_.run(); }

  // One more day's candles on every stock: its first day's again, moved on.
  void add_day() {
    for (qm::stock* s : table_.run().all_stocks()) {
      const std::int64_t last = s->my_data.empty() ? 0 : s->my_data.rbegin()->first;
      for (std::int64_t i = 1; i <= day_; ++i) {
        auto it = s->my_data.find(i);
        if (it == s->my_data.end()) continue;
        qm::Candle c = it->second;
        c.close *= 1.0 + 1e-3 * static_cast<double>(last % 7);
        s->my_data[last + i] = c;
      }
    }
  }
  void grow_to(int days) {
    for (int d = 1; d < days; ++d) add_day();
  }

 private:
  bench::QuietConsole quiet_;
  eng::AudioServer audio_{eng::AudioOutput::Null};
  qm::ScopedAudio installed_{&audio_};
  autoplay::Table table_;
  std::int64_t day_ = 0;  // candles of the first day
};

// A save at the start of day N: the day's candles are new, the rest as saved.
void BM_SaveAtDay(benchmark::State& state) {
  SavedRun run;
  if (!run.ready()) {
    state.SkipWithError("the run did not save its first day");
    return;
  }
  run.grow_to(static_cast<int>(state.range(0)));
  run.run().loader()->save();  // the save before the measured ones
  for (auto _ : state) {
    state.PauseTiming();
    run.add_day();
    state.ResumeTiming();
    if (!run.run().loader()->save()) {
      state.SkipWithError("the save failed");
      return;
    }
  }
}
BENCHMARK(BM_SaveAtDay)->Arg(1)->Arg(80)->Unit(benchmark::kMicrosecond)->Iterations(30);

// Archiving a deleted slot's run from the title (RunArchive::archive_slot) after N days.
void BM_ArchiveSlotAfterDays(benchmark::State& state) {
  SavedRun run;
  if (!run.ready()) {
    state.SkipWithError("the run did not save its first day");
    return;
  }
  run.grow_to(static_cast<int>(state.range(0)));
  run.run().loader()->save();
  const std::string slot = qm::SlotFolder::folder(1);
  for (auto _ : state) {
    state.PauseTiming();
    const std::int64_t id = qm::RunArchive::free_id();
    state.ResumeTiming();
    if (qm::RunArchive::archive_slot(slot, 1, id).empty()) {
      state.SkipWithError("the slot was not archived");
      return;
    }
    state.PauseTiming();
    eng::remove_dir(qm::RunArchive::folder(id));
    state.ResumeTiming();
  }
}
BENCHMARK(BM_ArchiveSlotAfterDays)->Arg(1)->Arg(11)->Arg(85)->Unit(benchmark::kMicrosecond)->Iterations(20);

}  // namespace
