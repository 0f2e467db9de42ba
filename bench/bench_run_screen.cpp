// The run screen as the player sees it, headless: its busiest frame (advance plus draw
// into the software renderer at 1920x1080, a hand playing from the queue over a chart of
// 300 candles), the card tooltips' text layout, one whole trading day without drawing,
// and one whole run played by the autoplay driver. Each reports items per second.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <memory>
#include <vector>

#include "autoplay_run.h"
#include "quiet_console.h"
#include "engine/audio/audio_server.h"
#include "engine/core/scene_tree.h"
#include "engine/io/log.h"
#include "engine/io/temp_data_dir.h"
#include "engine/io/translation.h"
#include "engine/platform/app.h"
#include "engine/platform/screen_context.h"
#include "engine/render/icon_registry.h"
#include "engine/render/software_renderer.h"
#include "engine/text/font_library.h"
#include "engine/ui/canvas_walk.h"
#include "game/cards/card_registry.h"
#include "game/catalogue/item_dic.h"
#include "game/core/game_start.h"
#include "game/core/main_screen.h"
#include "game/core/queue_preview.h"
#include "game/core/services.h"
#include "game/title/save_num.h"
#include "game/turn/card_hand.h"
#include "game/turn/my_skill_button.h"

namespace {

constexpr double FRAME = 1.0 / 60.0;
constexpr double SETUP_LIMIT_S = 120.0;  // game time allowed to reach a wanted state


// The queue-play screen in a tree over the game's services and a fresh data folder.
class QueueTable {
 public:
  // The game's start renders the synthesised audio on workers; waiting for them here keeps
  // their work out of the process CPU time the cases measure (a rebuild finds it done).
  QueueTable() {
    rebuild();
    audio_.library().preload();
  }
  ~QueueTable() {
    tree_.reset();
  }

  void rebuild() {
    tree_.reset();
    qm::SaveNum::reset();
    qm::ItemDic::instance().reset_run_state();
    tree_ = std::make_unique<eng::SceneTree>();
    qm::start_game_services(context_);
    screen_ = static_cast<qm::QueuePlayPreview*>(tree_->get_root()->add_child(
        std::make_unique<qm::QueuePlayPreview>(qm::game_theme(context_))));
    tree_->advance(0.0);
  }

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
  // Frames until `done`; a run that ended or stalled is started again.
  // One measured frame. Not inlined, so that a profiler can count it alone:
  //   valgrind --tool=callgrind --collect-atstart=no --toggle-collect='*measured_frame*'
  //     build/bench/quill_bench --benchmark_filter=BusiestFrame --benchmark_min_time=0.01
  [[gnu::noinline]] void measured_frame() {
    frame();
    draw();
  }
  template <class Done>
  void advance_until(Done done) {
    for (int attempt = 0; attempt < 3; ++attempt) {
      for (double t = 0; t < SETUP_LIMIT_S; t += FRAME) {
        if (done()) return;
        if (run() && run()->game_over_triggered()) break;
        frame();
      }
      rebuild();
    }
  }

  qm::QueuePlayPreview& screen() { return *screen_; }
  qm::MainScreen* run() { return screen_->run(); }
  eng::SoftwareRenderer& renderer() { return renderer_; }

 private:
  bench::QuietConsole quiet_;
  eng::TempDataDir data_;
  eng::FontLibrary fonts_;
  eng::IconRegistry icons_{fonts_};
  eng::AudioServer audio_{eng::AudioOutput::Null};
  eng::ScreenContext context_{fonts_, icons_, audio_};
  eng::SoftwareRenderer renderer_{1920, 1080};
  std::unique_ptr<eng::SceneTree> tree_;
  qm::QueuePlayPreview* screen_ = nullptr;
};

void BM_RunScreenBusiestFrame(benchmark::State& state) {
  QueueTable table;
  auto playing = [&] { return table.screen().queue_playing(); };
  table.advance_until(playing);
  long draw_calls = 0;
  for (auto _ : state) {
    if (!playing()) {
      state.PauseTiming();
      table.advance_until(playing);
      state.ResumeTiming();
    }
    table.measured_frame();
    draw_calls += table.renderer().draw_calls();
  }
  state.SetItemsProcessed(state.iterations());
  state.counters["draw_calls"] =
      benchmark::Counter(static_cast<double>(draw_calls), benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_RunScreenBusiestFrame)->MeasureProcessCPUTime()->Unit(benchmark::kMillisecond);

// Pointing at each card of the hand in turn lays out its tooltip's texts.
void BM_CardTooltipLayout(benchmark::State& state) {
  QueueTable table;
  table.advance_until([&] { return table.screen().queue_playing(); });
  std::vector<qm::MySkillButton*> cards;
  for (qm::MySkillButton* c : table.run()->card_hand->hand_slots())
    if (c->has_card()) cards.push_back(c);
  for (auto _ : state) {
    for (qm::MySkillButton* c : cards) {
      c->_on_mouse_entered();
      c->_on_mouse_exited();
    }
  }
  state.SetItemsProcessed(state.iterations() * static_cast<long>(cards.size()));
}
BENCHMARK(BM_CardTooltipLayout)->MeasureProcessCPUTime()->Unit(benchmark::kMicrosecond);

// From one day's hand starting to play to the next day's: the queue's play, the sale,
// the report, the shop, the next day's deal and TRADE, frame by frame and never drawn.
void BM_OneDayHeadless(benchmark::State& state) {
  QueueTable table;
  table.advance_until([&] { return table.screen().days_traded() > 0; });
  for (auto _ : state) {
    const int day = table.screen().days_traded();
    table.advance_until([&] { return table.screen().days_traded() != day; });
  }
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_OneDayHeadless)->MeasureProcessCPUTime()->Unit(benchmark::kMillisecond);

// The autoplay driver's run, as `autoplay --runs 1` plays it; seeds vary so the figure
// is not one lucky run's.
void BM_OneAutoplayedRun(benchmark::State& state) {
  bench::QuietConsole quiet;
  eng::set_locale("en");
  eng::AudioServer audio(eng::AudioOutput::Null);
  audio.library().set_silent(true);  // as autoplay has it
  const qm::ScopedAudio installed(&audio);
  qm::register_card_files(qm::ItemDic::instance().effects());
  std::uint64_t seed = 1;
  long days = 0;
  for (auto _ : state) {
    autoplay::RunOptions options;
    options.seed = seed++;
    days += autoplay::play_one_run(options).days;
  }
  state.SetItemsProcessed(state.iterations());
  state.counters["days"] =
      benchmark::Counter(static_cast<double>(days), benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_OneAutoplayedRun)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace
