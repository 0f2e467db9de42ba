// The chart's tool panel on the run screen: shown by the settings' advanced chart
// options, its separator toggle starting from the settings and written back with the
// run, and a line drawn with the mouse through the window's input.

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "engine/ui/button.h"
#include "game/core/main_screen.h"
#include "game/market/draw_line.h"
#include "game/market/stock_chart.h"
#include "game/save/global_settings.h"
#include "game/support/run_screen_fixture.h"

namespace qm {
namespace {

using Json = global_settings::Json;

class ChartToolsTest : public testing::RunScreenFixture {
 protected:
  static void write(const Json& changes) {
    Json dict = global_settings::defaults();
    for (auto it = changes.begin(); it != changes.end(); ++it) dict[it.key()] = it.value();
    ASSERT_TRUE(global_settings::write_file(dict));
  }
  // A run with the panel offered and the separators as `separators` says, into day 1.
  void start_with(bool separators) {
    write({{"advanced_chart_options", true}, {"day_separator", separators}});
    boot(1, Root::Gui);
    ASSERT_NO_FATAL_FAILURE(open_first_day(1.5, 2.3));
  }
  StockChart& chart() { return *run_->chart_of(run_->selected_stock()); }
  std::size_t separators() {
    std::size_t n = 0;
    for (const LinkedLine& l : chart().bars.linked_lines) n += l.spans_chart ? 1 : 0;
    return n;
  }
  bool all_lines_shown(bool shown) {
    for (const LinkedLine& l : chart().bars.linked_lines)
      if (l.visible != shown) return false;
    return true;
  }
  void click_at(eng::Vec2 at) {
    eng::InputEvent motion;
    motion.kind = eng::InputEvent::Kind::MouseMotion;
    motion.position = at;
    push(motion);
    for (bool down : {true, false}) {
      eng::InputEvent e;
      e.kind = eng::InputEvent::Kind::MouseButton;
      e.button_index = eng::Control::MOUSE_BUTTON_LEFT;
      e.pressed = down;
      e.position = at;
      push(e);
      eng::InputEvent a;
      a.kind = eng::InputEvent::Kind::Action;
      a.action = "left_click";
      a.pressed = down;
      push(a);
    }
    advance(0.02);
  }
  // The separators as the setting starts them, then turned the other way by the player
  // and saved. Call it inside ASSERT_NO_FATAL_FAILURE.
  void check_separators(bool setting) {
    ASSERT_NO_FATAL_FAILURE(start_with(setting));
    DrawLine& panel = *run_->draw_line;
    EXPECT_EQ(panel.toggle_day_seperator->is_pressed(), setting);
    // The first day's opening reveal ends on a separator, shown as the toggle says.
    ASSERT_GE(separators(), 1u);
    EXPECT_EQ(separators(), chart().seperator_days.size()) << "one line per separator day";
    EXPECT_TRUE(all_lines_shown(setting));

    mouse_click(*panel.toggle_day_seperator);
    EXPECT_EQ(panel.toggle_day_seperator->is_pressed(), !setting);
    EXPECT_TRUE(all_lines_shown(!setting));
    chart().new_day_line();
    EXPECT_EQ(chart().bars.linked_lines.back().visible, !setting)
        << "a new separator follows the toggle";
    run_->save_settings();
    EXPECT_EQ(global_settings::load_file()["day_separator"], !setting);
  }
};

TEST_F(ChartToolsTest, ThePanelFollowsTheChartOptions) {
  for (bool offered : {false, true}) {
    SCOPED_TRACE(offered);
    write({{"advanced_chart_options", offered}});
    boot(1, Root::Gui);
    EXPECT_EQ(run_->draw_line->is_visible(), offered);
  }
}

TEST_F(ChartToolsTest, TheSeparatorsOffWithTheSetting) {
  ASSERT_NO_FATAL_FAILURE(check_separators(false));
}

TEST_F(ChartToolsTest, TheSeparatorsOnWithTheSetting) {
  ASSERT_NO_FATAL_FAILURE(check_separators(true));
}

// The opening reveal draws day 1's separator once, and the run file keeps it: a reload
// draws the saved days' separators again, one line each.
TEST_F(ChartToolsTest, TheOpeningRevealDrawsDayOnesSeparatorOnce) {
  ASSERT_NO_FATAL_FAILURE(start_with(true));
  const std::int64_t revealed_to = run_->selected_stock()->day;
  EXPECT_EQ(chart().seperator_days, std::vector<std::int64_t>{revealed_to});
  EXPECT_EQ(separators(), 1u);
  ASSERT_FALSE(chart().is_revealing());
  run_->save();
  run_->queue_free();
  advance(0.1);
  enter(Root::Gui);
  advance(3.1);
  ASSERT_TRUE(run_->has_booted());
  EXPECT_EQ(chart().seperator_days, std::vector<std::int64_t>{revealed_to});
  EXPECT_EQ(separators(), 1u) << "the reload draws the saved separator once";
}

TEST_F(ChartToolsTest, ALineDrawnWithTheMouseStaysThroughAZoom) {
  ASSERT_NO_FATAL_FAILURE(start_with(true));
  DrawLine& panel = *run_->draw_line;
  const std::size_t before = chart().bars.linked_lines.size();
  const eng::Rect2 box = run_->chart_screen_box->get_global_rect();
  const eng::Vec2 a = box.position + eng::Vec2{box.size.x * 0.3f, box.size.y * 0.7f};
  const eng::Vec2 b = box.position + eng::Vec2{box.size.x * 0.8f, box.size.y * 0.3f};

  mouse_click(*panel.draw_button);
  ASSERT_TRUE(panel.drawmode);
  click_at(a);
  ASSERT_TRUE(panel.is_drawing);
  click_at(b);
  EXPECT_FALSE(panel.is_drawing);
  ASSERT_EQ(chart().bars.linked_lines.size(), before + 1);
  const LinkedLine line = chart().bars.linked_lines.back();
  EXPECT_FALSE(line.spans_chart);
  const auto start = chart().chart_point(a);
  ASSERT_TRUE(start.has_value());
  EXPECT_NEAR(line.x1, start->x, 1e-3);
  EXPECT_NEAR(line.y1, start->y, 1e-3);

  const double zoom = chart().bars_holder.scale_x;
  mouse_click(*panel.zoomin_button);
  EXPECT_NEAR(chart().bars_holder.scale_x, zoom * DrawLine::ZOOM_IN_STEP, 1e-9);
  ASSERT_EQ(chart().bars.linked_lines.size(), before + 1);
  EXPECT_DOUBLE_EQ(chart().bars.linked_lines.back().x1, line.x1) << "kept in chart units";
  EXPECT_DOUBLE_EQ(chart().bars.linked_lines.back().y2, line.y2);

  // Clicking off the chart put the pen away (the zoom button is off it).
  EXPECT_FALSE(panel.drawmode);
}

}  // namespace
}  // namespace qm
