// The chart's tool panel on a chart of its own: the pen's clicks, lines that keep their
// ends at their candles through zooms and new candles, the zoom limits, the separator
// toggle, the wheel, and every tool doing nothing without a chart.

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <vector>

#include "engine/core/input_event.h"
#include "engine/core/scene_tree.h"
#include "engine/io/temp_data_dir.h"
#include "engine/ui/button.h"
#include "game/market/draw_line.h"
#include "game/market/stock_chart.h"

namespace qm {
namespace {

class RunHost : public StockHost {
 public:
  bool real_main() const override { return true; }
};

const ChartArea AREA{0.0, 700.0, 0.0, 400.0};

class DrawLineTest : public ::testing::Test {
 protected:
  void SetUp() override {
    auto s = std::make_unique<stock>();
    s->full_name = "TEST STOCK";
    s->rand_id = 42;
    s->main_screen = &host;
    // A zigzag, so the autoscale moves when the zoom shows fewer candles.
    for (int day = 1; day <= 40; ++day) {
      const double open = 100.0 + day + (day % 2 ? 3.0 : -3.0);
      const double close = 100.0 + day + (day % 2 ? -3.0 : 3.0);
      s->my_data[day] = {close, 1000.0, open, std::max(open, close) + 1, std::min(open, close) - 1};
    }
    auto chart_node = std::make_unique<StockChart>(std::move(s));
    chart_node->set_chart_screen(AREA);
    chart = static_cast<StockChart*>(tree.get_root()->add_child(std::move(chart_node)));
    chart->add_bar(30);
    panel = tree.get_root()->add_child_new<DrawLine>();
    panel->set_position({0.0f, 420.0f});
    panel->seams.selected_chart = [this] { return chart_shown ? chart : nullptr; };
    panel->seams.mouse_in_chart = [](eng::Vec2 at) {
      return at.x >= AREA.left && at.x < AREA.right && at.y >= AREA.top && at.y < AREA.bot;
    };
    panel->seams.zoomout_limit = [this] { return zoomout_limit; };
    panel->seams.update_ui = [this] { ++ui_updates; };
    panel->seams.separators_toggled = [this](bool on) { toggles.push_back(on); };
  }

  void move_to(eng::Vec2 at) {
    eng::InputEvent e;
    e.kind = eng::InputEvent::Kind::MouseMotion;
    e.position = at;
    tree.push_input(e);
  }
  // A left click as the window sends it: the button, then its action.
  void click(eng::Vec2 at) {
    move_to(at);
    for (bool down : {true, false}) {
      eng::InputEvent e;
      e.kind = eng::InputEvent::Kind::MouseButton;
      e.button_index = eng::Control::MOUSE_BUTTON_LEFT;
      e.pressed = down;
      e.position = at;
      tree.push_input(e);
      eng::InputEvent a;
      a.kind = eng::InputEvent::Kind::Action;
      a.action = "left_click";
      a.pressed = down;
      tree.push_input(a);
    }
  }
  // A wheel notch, up (away from the player) or down.
  void wheel(bool up, eng::Vec2 at) {
    move_to(at);
    eng::InputEvent e;
    e.kind = eng::InputEvent::Kind::MouseWheel;
    e.delta = {0.0f, up ? 1.0f : -1.0f};
    e.position = at;
    tree.push_input(e);
  }

  // Where a candle's close stands on the screen now.
  eng::Vec2 close_of(std::size_t index) const {
    const Bar& b = chart->all_bars[index];
    return {static_cast<float>(chart->bar_screen_x(index)),
            static_cast<float>(chart->screen_y(b.relative_close_y))};
  }
  // Where a point of a drawn line stands on the screen now.
  eng::Vec2 on_screen(double x, double y) const {
    return {static_cast<float>(chart->bars_holder.x +
                               chart->bars_holder.scale_x * (chart->bars.x + x)),
            static_cast<float>(chart->screen_y(y))};
  }
  void expect_ends_at(const LinkedLine& line, std::size_t from, std::size_t to) const {
    const eng::Vec2 a = on_screen(line.x1, line.y1);
    const eng::Vec2 b = on_screen(line.x2, line.y2);
    EXPECT_NEAR(a.x, close_of(from).x, 0.01);
    EXPECT_NEAR(a.y, close_of(from).y, 0.01);
    EXPECT_NEAR(b.x, close_of(to).x, 0.01);
    EXPECT_NEAR(b.y, close_of(to).y, 0.01);
  }
  std::size_t trend_lines() const {
    std::size_t n = 0;
    for (const LinkedLine& l : chart->bars.linked_lines) n += l.spans_chart ? 0 : 1;
    return n;
  }

  eng::TempDataDir data;
  RunHost host;
  eng::SceneTree tree;
  StockChart* chart = nullptr;
  DrawLine* panel = nullptr;
  bool chart_shown = true;
  double zoomout_limit = 0.3;
  int ui_updates = 0;
  std::vector<bool> toggles;
};

TEST_F(DrawLineTest, ALineDrawnKeepsItsEndsAtItsCandlesThroughZoomsAndNewCandles) {
  panel->draw_button->pressed.emit();
  ASSERT_TRUE(panel->drawmode);
  click(close_of(10));
  ASSERT_TRUE(panel->is_drawing);
  ASSERT_NE(panel->new_line(), nullptr);
  // The free end follows the pointer.
  move_to(close_of(14));
  expect_ends_at(*panel->new_line(), 10, 14);
  click(close_of(25));
  EXPECT_FALSE(panel->is_drawing);
  EXPECT_TRUE(panel->drawmode) << "the pen stays on for the next line";
  ASSERT_EQ(trend_lines(), 1u);
  const LinkedLine& line = chart->bars.linked_lines.back();
  expect_ends_at(line, 10, 25);

  for (int i = 0; i < 3; ++i) panel->_on_zoomin_button_pressed();
  ASSERT_NEAR(chart->bars_holder.scale_x, 1.331, 1e-9);
  expect_ends_at(line, 10, 25);
  EXPECT_NEAR(line.width * line.scale * chart->bars_holder.scale_x, line.width, 1e-9)
      << "the line keeps its width on screen";
  panel->_on_zoomout_button_pressed();
  expect_ends_at(line, 10, 25);

  // New candles move the line with the old ones.
  chart->add_bar(5);
  expect_ends_at(line, 10, 25);
  EXPECT_EQ(ui_updates, 4);
}

TEST_F(DrawLineTest, TheClicksOfThePen) {
  const eng::Vec2 inside = close_of(20);
  const eng::Vec2 outside{750.0f, 100.0f};

  // With the pen off a click draws nothing.
  click(inside);
  EXPECT_EQ(trend_lines(), 0u);

  panel->_on_draw_button_pressed();
  click(close_of(5));
  click(close_of(8));
  ASSERT_EQ(trend_lines(), 1u);
  // Off the chart, a half-drawn line goes alone and the pen stays on.
  click(inside);
  ASSERT_EQ(trend_lines(), 2u);
  click(outside);
  EXPECT_EQ(trend_lines(), 1u);
  EXPECT_FALSE(panel->is_drawing);
  EXPECT_TRUE(panel->drawmode);
  // Off the chart with nothing half drawn, the pen goes.
  click(outside);
  EXPECT_FALSE(panel->drawmode);
  click(inside);
  EXPECT_EQ(trend_lines(), 1u);

  // Clearing while a line is half drawn ends the pen at the next input.
  panel->_on_draw_button_pressed();
  click(inside);
  ASSERT_TRUE(panel->is_drawing);
  panel->_on_clear_button_pressed();
  EXPECT_TRUE(chart->bars.linked_lines.empty());
  move_to(close_of(3));
  EXPECT_FALSE(panel->is_drawing);
  EXPECT_FALSE(panel->drawmode);
  EXPECT_TRUE(chart->bars.linked_lines.empty());

  // A hidden panel puts the pen away and its half-drawn line with it.
  panel->_on_draw_button_pressed();
  click(inside);
  ASSERT_EQ(trend_lines(), 1u);
  panel->hide();
  move_to(close_of(4));
  EXPECT_FALSE(panel->drawmode);
  EXPECT_EQ(trend_lines(), 0u);
}

TEST_F(DrawLineTest, ZoomStopsOneStepPastItsLimits) {
  struct Case {
    const char* name;
    bool zoom_in;
    double limit;
    int presses;
    int steps_taken;
  };
  const std::vector<Case> cases = {
      {"in", true, 0.3, 9, 8},
      {"out", false, 0.3, 13, 12},
      {"out with no limit", false, 0.0, 40, 40},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    chart->change_bar_zoom(1.0 / chart->bars_holder.scale_x);
    ASSERT_NEAR(chart->bars_holder.scale_x, 1.0, 1e-12);
    zoomout_limit = c.limit;
    ui_updates = 0;
    for (int i = 0; i < c.presses; ++i)
      c.zoom_in ? panel->_on_zoomin_button_pressed() : panel->_on_zoomout_button_pressed();
    EXPECT_NEAR(chart->bars_holder.scale_x, std::pow(c.zoom_in ? 1.1 : 0.9, c.steps_taken), 1e-9);
    EXPECT_EQ(ui_updates, c.steps_taken);
  }
}

TEST_F(DrawLineTest, TheWheelZoomsOverTheChartOnly) {
  wheel(true, close_of(20));
  EXPECT_NEAR(chart->bars_holder.scale_x, 1.1, 1e-12);
  wheel(false, close_of(20));
  EXPECT_NEAR(chart->bars_holder.scale_x, 0.99, 1e-12);
  wheel(true, {750.0f, 100.0f});
  EXPECT_NEAR(chart->bars_holder.scale_x, 0.99, 1e-12);
  panel->hide();
  wheel(true, close_of(20));
  EXPECT_NEAR(chart->bars_holder.scale_x, 0.99, 1e-12) << "the hidden panel zooms nothing";
}

TEST_F(DrawLineTest, TheToggleShowsAndHidesEveryLine) {
  panel->new_day_line();
  panel->_on_draw_button_pressed();
  click(close_of(5));
  click(close_of(9));
  ASSERT_EQ(chart->bars.linked_lines.size(), 2u);

  panel->toggle_day_seperator->set_pressed(false);
  EXPECT_EQ(toggles, std::vector<bool>{false});
  for (const LinkedLine& l : chart->bars.linked_lines) EXPECT_FALSE(l.visible);
  // The list's charts follow the toggle (the run screen passes it on); a separator made
  // meanwhile stays hidden until the toggle is pressed.
  chart->separators_shown = false;
  chart->add_bar(1);
  panel->new_day_line();
  ASSERT_EQ(chart->bars.linked_lines.size(), 3u);
  EXPECT_FALSE(chart->bars.linked_lines.back().visible);
  panel->toggle_day_seperator->set_pressed(true);
  for (const LinkedLine& l : chart->bars.linked_lines) EXPECT_TRUE(l.visible);

  // Cleared lines stay gone through the toggle; the separator days stay listed.
  panel->_on_clear_button_pressed();
  panel->toggle_day_seperator->set_pressed(false);
  panel->toggle_day_seperator->set_pressed(true);
  EXPECT_TRUE(chart->bars.linked_lines.empty());
  EXPECT_EQ(chart->seperator_days, (std::vector<std::int64_t>{32, 33}));
}

TEST_F(DrawLineTest, EveryToolDoesNothingWithoutAChart) {
  chart_shown = false;
  panel->_on_draw_button_pressed();
  EXPECT_FALSE(panel->drawmode);
  click(close_of(5));
  panel->_on_zoomin_button_pressed();
  panel->_on_zoomout_button_pressed();
  panel->new_day_line();
  panel->toggle_day_seperator->set_pressed(false);
  panel->_on_clear_button_pressed();
  EXPECT_DOUBLE_EQ(chart->bars_holder.scale_x, 1.0);
  EXPECT_TRUE(chart->bars.linked_lines.empty());
  EXPECT_TRUE(chart->seperator_days.empty());
  EXPECT_EQ(ui_updates, 0);
}

}  // namespace
}  // namespace qm
