// The title's history window opened over an archive of 200 finished runs: the frame
// that opens it (the button's press, the frame's advance and its draw into the software
// renderer at 1920x1080; the title's own frame beside it), and scrolling the whole list
// through afterwards. Every run is
// the same real record, the one a new run's first save writes, archived as the game
// archives a finished slot.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <memory>
#include <string>

#include "autoplay_run.h"
#include "quiet_console.h"
#include "engine/audio/audio_server.h"
#include "engine/core/scene_tree.h"
#include "engine/io/files.h"
#include "engine/io/log.h"
#include "engine/io/temp_data_dir.h"
#include "engine/io/translation.h"
#include "engine/platform/app.h"
#include "engine/platform/screen_context.h"
#include "engine/render/icon_registry.h"
#include "engine/render/software_renderer.h"
#include "engine/text/font_library.h"
#include "engine/ui/canvas_walk.h"
#include "engine/ui/gui_root.h"
#include "engine/ui/scroll_container.h"
#include "game/cards/card_registry.h"
#include "game/catalogue/item_dic.h"
#include "game/core/game_start.h"
#include "game/core/services.h"
#include "game/save/file_limits.h"
#include "game/save/meta_file.h"
#include "game/save/run_archive.h"
#include "game/save/slot_folder.h"
#include "game/title/history_window.h"
#include "game/title/save_num.h"
#include "game/title/start_screen.h"
#include "run_table.h"

namespace {

constexpr double FRAME = 1.0 / 60.0;
constexpr int ARCHIVED_RUNS = 200;


// The run file of a new run's first save, as the archive keeps it; empty when the run
// did not save.
std::string archived_record() {
  qm::SaveNum::reset();
  qm::ItemDic::instance().reset_run_state();
  qm::SaveNum& setup = qm::SaveNum::instance();
  setup.current_char = 1;
  setup.save_number = 1;
  setup.tutorial_enabled = false;
  std::string text;
  // The table plays in a data folder of its own, so the record is read before it goes.
  autoplay::Table table(1);
  qm::MetaFile::startup();
  table.boot(FRAME);
  table.press_start_day();
  for (double t = 0; t < 120 && table.saves() == 0; t += 0.25) table.advance(0.25, FRAME);
  if (qm::RunArchive::archive_slot(qm::SlotFolder::folder(1), 1).empty()) return text;
  for (const eng::DirEntry& e : eng::list_dir(qm::RunArchive::FOLDER)) {
    const eng::TextRead read = eng::read_text(std::string(qm::RunArchive::FOLDER) + "/" +
                                              e.name + "/" + std::string(qm::RunArchive::RUN_FILE),
                                              qm::file_limits::RUN);
    if (read.ok()) text = read.text;
  }
  qm::SaveNum::reset();
  qm::ItemDic::instance().reset_run_state();
  return text;
}

class HistoryTable {
 public:
  HistoryTable() {
    eng::set_locale("en");
    audio_.library().set_silent(true);
    qm::register_card_files(qm::ItemDic::instance().effects());
    qm::start_game_services(context_);
    record_ = archived_record();
    if (record_.empty()) return;
    // Archived a second apart, newest last, as runs finished one after another.
    for (int i = 0; i < ARCHIVED_RUNS; ++i) {
      const std::string folder = qm::RunArchive::folder(20260101000000LL + i);
      eng::make_dir(folder);
      eng::write_atomic(folder + "/archive.save", record_);
    }
    tree_ = std::make_unique<eng::SceneTree>();
    root_ = static_cast<eng::GuiRoot*>(
        tree_->get_root()->add_child(std::make_unique<eng::GuiRoot>()));
    root_->set_ui_theme(qm::game_theme(context_));
    title_ = static_cast<qm::start_screen*>(root_->add_child(std::make_unique<qm::start_screen>()));
    for (int i = 0; i < 3; ++i) frame();
  }
  ~HistoryTable() {
    tree_.reset();
    qm::SaveNum::reset();
    qm::ItemDic::instance().reset_run_state();
  }
  bool ready() const { return title_ != nullptr; }

  void frame() {
    audio_.advance_real(FRAME);
    tree_->advance(FRAME);
  }
  void draw() {
    renderer_.begin_frame();
    renderer_.clear(eng::App::BACKGROUND);
    eng::draw_tree(*tree_->get_root(), renderer_);
    renderer_.end_frame();
  }
  // Not inlined, so that a profiler can count it alone:
  //   valgrind --tool=callgrind --collect-atstart=no --toggle-collect='*opening_frame*'
  //     build/bench/quill_bench --benchmark_filter=HistoryOpen --benchmark_min_time=0.01
  [[gnu::noinline]] void opening_frame(bool drawn) {
    title_->history_button->pressed.emit();
    frame();
    if (drawn)
      draw();
    else
      eng::layout_tree(*root_);
  }
  void layout() { eng::layout_tree(*root_); }
  void close() {
    title_->history._on_close_history_button_pressed();
    frame();
  }
  qm::HistoryWindow& history() { return title_->history; }
  std::size_t record_size() const { return record_.size(); }

 private:
  bench::QuietConsole quiet_;
  eng::TempDataDir data_;
  eng::FontLibrary fonts_;
  eng::IconRegistry icons_{fonts_};
  eng::AudioServer audio_{eng::AudioOutput::Null};
  qm::ScopedAudio installed_{&audio_};
  eng::ScreenContext context_{fonts_, icons_, audio_};
  eng::SoftwareRenderer renderer_{1920, 1080};
  std::string record_;
  std::unique_ptr<eng::SceneTree> tree_;
  eng::GuiRoot* root_ = nullptr;
  qm::start_screen* title_ = nullptr;
};

// The press of the title's HISTORY button to the frame that shows the window, laid out
// (argument 0) or drawn (1: the whole title under it too, in software).
void BM_HistoryOpen200Runs(benchmark::State& state) {
  const bool drawn = state.range(0) != 0;
  HistoryTable table;
  if (!table.ready()) {
    state.SkipWithError("the run was not archived");
    return;
  }
  for (auto _ : state) {
    table.opening_frame(drawn);
    state.PauseTiming();
    if (table.history().rows().size() != ARCHIVED_RUNS) {
      state.SkipWithError("the history does not list every run");
      return;
    }
    table.close();
    state.ResumeTiming();
  }
  state.SetItemsProcessed(state.iterations());
  state.counters["record_bytes"] = static_cast<double>(table.record_size());
}
BENCHMARK(BM_HistoryOpen200Runs)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

// The same title's frame, advanced and drawn with the window shut: the floor the opening
// frame's drawn figure is read against.
void BM_HistoryShutTitleFrame(benchmark::State& state) {
  HistoryTable table;
  if (!table.ready()) {
    state.SkipWithError("the run was not archived");
    return;
  }
  for (auto _ : state) {
    table.frame();
    table.draw();
  }
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_HistoryShutTitleFrame)->Unit(benchmark::kMillisecond);

// The open window scrolled from the newest run to the oldest, a wheel step a frame,
// each frame advanced and laid out: the cost of the rows over the whole list.
void BM_HistoryScrollThrough200Runs(benchmark::State& state) {
  HistoryTable table;
  if (!table.ready()) {
    state.SkipWithError("the run was not archived");
    return;
  }
  long frames = 0;
  for (auto _ : state) {
    table.opening_frame(false);
    eng::ScrollContainer& scroll = *table.history().scroll;
    while (scroll.get_scroll_vertical() < scroll.get_max_scroll()) {
      scroll.set_scroll_vertical(scroll.get_scroll_vertical() + scroll.get_size().y / 8.0f);
      table.frame();
      table.layout();
      ++frames;
    }
    state.PauseTiming();
    table.close();
    state.ResumeTiming();
  }
  state.SetItemsProcessed(state.iterations());
  state.counters["frames"] =
      benchmark::Counter(static_cast<double>(frames), benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_HistoryScrollThrough200Runs)->Unit(benchmark::kMillisecond);

}  // namespace
