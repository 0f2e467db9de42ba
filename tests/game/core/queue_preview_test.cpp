/*
 * Plays the queue scene through three in-game days on null audio output and checks that each day
 * buys once. The services are set up by hand, the scene joins a tree, and audio and tree are
 * stepped together until a condition holds or a limit of simulated time runs out. The log is
 * captured from before the tree is built until after it is gone, and the purchases are counted
 * from its lines. Save and catalogue state are global, so both are reset before and after.
 */
#include "game/core/queue_preview.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/audio/audio_server.h"
#include "engine/core/scene_tree.h"
#include "engine/io/log_capture.h"
#include "engine/io/temp_data_dir.h"
#include "engine/io/translation.h"
#include "engine/platform/screen_context.h"
#include "engine/render/icon_registry.h"
#include "engine/text/font_library.h"
#include "game/catalogue/item_dic.h"
#include "game/core/game_start.h"
#include "game/core/main_screen.h"
#include "game/core/services.h"
#include "game/market/stock_chart.h"
#include "game/title/save_num.h"

namespace qm {
namespace {

// The busy scene of traces and benchmarks must keep playing as a player would, day
// after day, or its figures measure a stalled or broken run.
TEST(QueuePlayPreview, PlaysEachDayOnceFromTheQueueOverAFullChart) {
  eng::TempDataDir data;
  eng::set_locale("en");
  SaveNum::reset();
  ItemDic::instance().reset_run_state();
  eng::FontLibrary fonts;
  eng::IconRegistry icons(fonts);
  eng::AudioServer audio(eng::AudioOutput::Null);
  eng::ScreenContext context{fonts, icons, audio};
  // Declared outside the inner block, so it outlives the tree and an error logged during teardown
  // still counts against the test.
  eng::LogCapture log;
  {
    eng::SceneTree tree;
    start_game_services(context);
    auto* screen = static_cast<QueuePlayPreview*>(
        tree.get_root()->add_child(std::make_unique<QueuePlayPreview>(game_theme(context))));
    constexpr double step = 1.0 / 60.0;
    auto advance_until = [&](auto done, double limit_s) {
      // The condition is tested before each step, so one that already holds costs no time. A limit
      // of 30.0 allows about 1800 steps of simulated time.
      for (double t = 0; t < limit_s && !done(); t += step) {
        audio.advance_real(step);
        tree.advance(step);
      }
      return done();
    };
    ASSERT_TRUE(advance_until([&] { return screen->queue_playing(); }, 30.0));
    MainScreen* run = screen->run();
    ASSERT_NE(run, nullptr);
    const StockChart* chart = run->chart_of(run->selected_stock());
    ASSERT_NE(chart, nullptr);
    EXPECT_GE(chart->all_bars.size(), static_cast<std::size_t>(QueuePlayPreview::CHART_CANDLES));
    EXPECT_EQ(screen->days_traded(), 1);

    ASSERT_TRUE(advance_until([&] { return screen->days_traded() >= 3; }, 180.0));
    EXPECT_EQ(run->calendar.today_rework_day(), 3);
  }
  // One purchase a day: a button pressed again before the screen answered would buy twice.
  std::size_t bought = 0;
  for (const auto& line : log.lines())
    if (line.text.find("BOUGHT") != std::string::npos) ++bought;
  EXPECT_EQ(bought, 3u);
  EXPECT_EQ(log.count(eng::LogLevel::Error), 0u);
  SaveNum::reset();
  ItemDic::instance().reset_run_state();
}

}  // namespace
}  // namespace qm
