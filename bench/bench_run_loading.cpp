// Loading a saved run whose deck holds 10,000 cards, as the run screen does when the
// player continues a slot: the run file read and checked, the run rebuilt and the
// screen's start-up (with its save) run to the end. A real deck holds tens of cards;
// this one shows whether loading grows with the file or faster.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <map>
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
#include "game/save/file_limits.h"
#include "game/save/meta_file.h"
#include "game/save/save_json.h"
#include "game/save/sl.h"
#include "game/save/slot_folder.h"
#include "game/title/save_num.h"
#include "run_table.h"

namespace {

constexpr double STEP = 1.0 / 60.0;

void start_setup() {
  qm::SaveNum::reset();
  qm::ItemDic::instance().reset_run_state();
  qm::SaveNum& setup = qm::SaveNum::instance();
  setup.current_char = 1;
  setup.difficulty = 0;
  setup.tutorial_enabled = false;
  setup.save_number = 1;
}

// The files of slot 1 after a new run's first save, its deck grown to `CARDS` cards
// by copies of its first card under keys of their own, in the remaining deck as well.
std::map<std::string, std::string> grown_slot(int cards) {
  start_setup();
  autoplay::Table table(1);
  qm::MetaFile::startup();
  table.boot(STEP);
  // The day's start saves the run once the opening candles are drawn.
  table.press_start_day();
  for (double t = 0; t < 120 && table.saves() == 0; t += 0.25) table.advance(0.25, STEP);
  std::map<std::string, std::string> files;
  const std::string folder = qm::SlotFolder::folder(1);
  for (const eng::DirEntry& entry : eng::list_dir(folder)) {
    const eng::TextRead text = eng::read_text(folder + "/" + entry.name, qm::file_limits::RUN);
    if (text.ok()) files[folder + "/" + entry.name] = text.text;
  }
  const std::string run_file = qm::sl::slot_file(1);
  qm::SaveJson::Json run = qm::SaveJson::parse(files[run_file]);
  qm::SaveJson::Json& deck = run["full_deck"];
  qm::SaveJson::Json& remaining = run["current_remaining_deck"];
  if (!deck.is_object() || deck.empty()) return {};
  const qm::SaveJson::Json card = deck.begin().value();
  for (int i = 0; static_cast<int>(deck.size()) < cards; ++i) {
    const std::string key = std::to_string(700000 + i);
    if (deck.contains(key)) continue;
    deck[key] = card;
    remaining[key] = card;
  }
  files[run_file] = qm::SaveJson::encode(run) + "\n";
  return files;
}

void BM_LoadTenThousandCardDeck(benchmark::State& state) {
  const bench::QuietConsole quiet;
  const int cards = static_cast<int>(state.range(0));
  eng::set_locale("en");
  eng::AudioServer audio(eng::AudioOutput::Null);
  audio.library().set_silent(true);
  const qm::ScopedAudio installed(&audio);
  qm::register_card_files(qm::ItemDic::instance().effects());

  const std::map<std::string, std::string> files = grown_slot(cards);
  if (files.empty()) {
    state.SkipWithError("the new run saved no deck");
    return;
  }
  start_setup();
  autoplay::Table table(2);
  qm::MetaFile::startup();
  eng::make_dir(qm::SlotFolder::folder(1));
  for (const auto& [path, text] : files) eng::write_atomic(path, text, qm::file_limits::RUN);
  table.boot(STEP);  // loads the grown run: each reload after it loads it again
  for (auto _ : state) {
    table.reload(STEP);
    if (!table.run().has_booted() || static_cast<int>(table.run().full_deck.size()) != cards) {
      state.SkipWithError("the grown run did not load");
      return;
    }
  }
  state.SetItemsProcessed(state.iterations() * cards);
}
// The deck's size is the argument: 10,000 cards, and half and twice as many to show how
// the time grows with the file.
BENCHMARK(BM_LoadTenThousandCardDeck)->Arg(10000)->Arg(5000)->Arg(20000)->Unit(benchmark::kMillisecond)->Iterations(2);

}  // namespace
