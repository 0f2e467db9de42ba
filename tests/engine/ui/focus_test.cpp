// Focus: who may take it, the signals, and navigation on a 3x3 grid of buttons by
// screen geometry and by explicit neighbours, passing over hidden and disabled ones.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/io/log_capture.h"
#include "engine/ui/button.h"
#include "engine/ui/gui_root.h"
#include "ui_events.h"

using namespace eng;
using namespace ui_test;

namespace {

// B<col><row>: 100x50 buttons with 10 pixels between them, from (100, 100).
struct Grid3 {
  GuiRoot root;
  Button* cell[3][3] = {};
  Grid3() {
    for (int row = 0; row < 3; ++row)
      for (int col = 0; col < 3; ++col) {
        auto* b = root.add_child_new<Button>("", "B" + std::to_string(col) + std::to_string(row));
        b->set_position({100.0f + col * 110.0f, 100.0f + row * 60.0f});
        b->set_size({100, 50});
        cell[col][row] = b;
      }
  }
  Button* at(int col, int row) { return cell[col][row]; }
  std::string focused() const {
    Control* c = root.get_focus_owner();
    return c ? c->get_name() : "-";
  }
  // Sends a direction and tells where the focus went.
  std::string go(const std::string& action_name) {
    InputEvent e = action(action_name);
    root.push_input(e);
    return focused();
  }
};

}  // namespace

TEST(Focus, GeometryMovesToTheNearestControlInEachDirection) {
  struct Case {
    int col, row;
    const char* action;
    const char* expected;
  };
  const Case cases[] = {
      {1, 1, "ui_right", "B21"},
      {1, 1, "ui_left", "B01"},
      {1, 1, "ui_up", "B10"},
      {1, 1, "ui_down", "B12"},
      {0, 0, "ui_right", "B10"},
      {0, 0, "ui_down", "B01"},
      {2, 2, "ui_up", "B21"},
      {2, 0, "ui_left", "B10"},
      // At an edge the focus stays where it is.
      {0, 0, "ui_left", "B00"},
      {0, 0, "ui_up", "B00"},
      {2, 2, "ui_right", "B22"},
      {1, 2, "ui_down", "B12"},
  };
  for (const Case& c : cases) {
    Grid3 g;
    ASSERT_TRUE(g.at(c.col, c.row)->grab_focus());
    EXPECT_EQ(g.go(c.action), c.expected) << "from B" << c.col << c.row << " " << c.action;
  }
}

TEST(Focus, MovingAtAnEdgeLeavesTheEventToTheGame) {
  Grid3 g;
  g.at(0, 0)->grab_focus();
  InputEvent left = action("ui_left"), right = action("ui_right");
  g.root.push_input(left);
  g.root.push_input(right);
  EXPECT_FALSE(left.handled);
  EXPECT_TRUE(right.handled);
}

TEST(Focus, GeometryPassesOverHiddenDisabledAndUnfocusableControls) {
  Grid3 g;
  g.at(2, 1)->hide();
  g.at(1, 1)->grab_focus();
  EXPECT_NE(g.go("ui_right"), "B21");
  g.at(1, 1)->grab_focus();
  g.at(2, 2)->set_disabled(true);
  EXPECT_EQ(g.go("ui_right"), "B20");
  g.at(1, 1)->grab_focus();
  g.at(2, 0)->set_focus_mode(Control::FOCUS_CLICK);  // clickable, not reachable by keys
  EXPECT_EQ(g.go("ui_right"), "B11");
}

TEST(Focus, ExplicitNeighboursComeFirstAndSkipThoseThatCannotTakeIt) {
  Grid3 g;
  Button* center = g.at(1, 1);
  center->focus_neighbor_right = "../B00";
  center->grab_focus();
  EXPECT_EQ(g.go("ui_right"), "B00");

  // The neighbour is disabled: continue from it by its own neighbour.
  center->focus_neighbor_right = "../B10";
  g.at(1, 0)->set_disabled(true);
  g.at(1, 0)->focus_neighbor_right = "/GuiRoot/B22";
  center->grab_focus();
  EXPECT_EQ(g.go("ui_right"), "B22");

  // A hidden neighbour without one of its own: the nearest control from where it is.
  center->focus_neighbor_bottom = "../B12";
  g.at(1, 2)->hide();
  center->grab_focus();
  EXPECT_EQ(g.go("ui_down"), "B11");  // nothing below B12

  // A cycle of unusable neighbours ends.
  g.at(0, 1)->set_disabled(true);
  g.at(0, 1)->focus_neighbor_left = "../B10";
  g.at(1, 0)->focus_neighbor_left = "../B01";
  center->focus_neighbor_left = "../B01";
  center->grab_focus();
  EXPECT_EQ(g.go("ui_left"), "B11");
}

TEST(Focus, AMissingNeighbourIsReportedAndGeometryUsed) {
  Grid3 g;
  g.at(1, 1)->focus_neighbor_right = "../Nowhere";
  g.at(1, 1)->grab_focus();
  LogCapture log;
  EXPECT_EQ(g.go("ui_right"), "B21");
  EXPECT_TRUE(log.contains(LogLevel::Warn, "Nowhere"));
}

TEST(Focus, NextAndPreviousCycleInTreeOrderOrByExplicitPaths) {
  Grid3 g;
  g.at(2, 2)->grab_focus();
  EXPECT_EQ(g.go("ui_focus_next"), "B00");  // wraps
  EXPECT_EQ(g.go("ui_focus_prev"), "B22");
  g.at(1, 0)->set_disabled(true);
  g.at(0, 0)->grab_focus();
  EXPECT_EQ(g.go("ui_focus_next"), "B20");
  g.at(2, 0)->focus_next = "../B11";
  EXPECT_EQ(g.go("ui_focus_next"), "B11");
}

// With nothing focused, the first move of a keyboard or pad takes the first control
// (the last going back), passing over one that cannot take the focus; other actions
// give no focus.
TEST(Focus, TheFirstMoveWithNothingFocusedTakesTheFirstControl) {
  struct Case {
    const char* action;
    const char* lands;
  };
  for (const Case& c :
       {Case{"ui_down", "B10"}, Case{"ui_right", "B10"}, Case{"ui_focus_next", "B10"},
        Case{"ui_focus_prev", "B22"}, Case{"ui_accept", "-"}, Case{"left_click", "-"}}) {
    SCOPED_TRACE(c.action);
    Grid3 g;
    g.at(0, 0)->set_disabled(true);
    EXPECT_EQ(g.go(c.action), c.lands);
  }
}

TEST(Focus, OnlyVisibleEnabledFocusableControlsTakeIt) {
  Grid3 g;
  Button* b = g.at(0, 0);
  b->set_focus_mode(Control::FOCUS_NONE);
  EXPECT_FALSE(b->grab_focus());
  b->set_focus_mode(Control::FOCUS_CLICK);
  EXPECT_TRUE(b->grab_focus());
  b->hide();
  EXPECT_FALSE(b->has_focus());  // hiding gives the focus up
  EXPECT_FALSE(b->grab_focus());
  Button loose;
  EXPECT_FALSE(loose.grab_focus());  // outside any interface root
  Control* parent = g.root.add_child_new<Control>("Parent");
  auto* inner = parent->add_child_new<Button>("", "Inner");
  EXPECT_TRUE(inner->grab_focus());
  parent->hide();  // hiding a parent also takes the focus from inside it
  EXPECT_EQ(g.root.get_focus_owner(), nullptr);
  EXPECT_FALSE(inner->grab_focus());
}

TEST(Focus, SignalsTellBothSidesInOrder) {
  Grid3 g;
  std::vector<std::string> log;
  for (Button* b : {g.at(0, 0), g.at(1, 0)}) {
    b->focus_entered.connect([&log, b] { log.push_back("+" + b->get_name()); });
    b->focus_exited.connect([&log, b] { log.push_back("-" + b->get_name()); });
  }
  g.at(0, 0)->grab_focus();
  g.at(0, 0)->grab_focus();  // already focused: nothing
  g.go("ui_right");
  g.at(1, 0)->release_focus();
  EXPECT_EQ(log, (std::vector<std::string>{"+B00", "-B00", "+B10", "-B10"}));
}

TEST(Focus, ClickingAFocusableControlTakesTheFocus) {
  Grid3 g;
  g.at(0, 0)->grab_focus();
  InputEvent press = button(215, 175, true);  // B11
  g.root.push_input(press);
  EXPECT_EQ(g.focused(), "B11");
  g.at(2, 2)->set_focus_mode(Control::FOCUS_NONE);
  InputEvent other = button(325, 235, true);  // B22 takes no focus: B11 keeps it
  g.root.push_input(other);
  EXPECT_EQ(g.focused(), "B11");
}

TEST(Focus, FreedFocusOwnerIsForgotten) {
  Grid3 g;
  g.at(1, 1)->grab_focus();
  g.root.remove_child(g.at(1, 1)).reset();
  EXPECT_EQ(g.root.get_focus_owner(), nullptr);
  InputEvent e = action("ui_right");
  g.root.push_input(e);  // nothing to move from: the move starts afresh, no crash
  EXPECT_EQ(g.focused(), "B00");
}

// A panel standing over the grid keeps the directions, the cycle and the first move
// among its own buttons, explicit neighbours outside it included; hidden or freed, it
// no longer holds them.
TEST(Focus, AFocusScopeKeepsNavigationInsideItsPanel) {
  struct Case {
    const char* from;  // "-": nothing focused
    const char* action;
    const char* lands;
  };
  const Case cases[] = {
      {"P0", "ui_right", "P1"},      {"P1", "ui_left", "P0"},
      {"P0", "ui_up", "P0"},         {"P1", "ui_right", "P1"},
      {"P1", "ui_focus_next", "P0"}, {"P0", "ui_focus_prev", "P1"},
      {"-", "ui_down", "P0"},        {"-", "ui_focus_prev", "P1"},
      {"B11", "ui_down", "P1"},  // a focus left outside comes into the panel
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.from) + " " + c.action);
    Grid3 g;
    auto* panel = g.root.add_child_new<Control>("Panel");
    panel->set_position({100.0f, 300.0f});
    panel->set_size({210.0f, 50.0f});
    Button* p[2];
    for (int i = 0; i < 2; ++i) {
      p[i] = panel->add_child_new<Button>("", "P" + std::to_string(i));
      p[i]->set_position({i * 110.0f, 0.0f});
      p[i]->set_size({100, 50});
    }
    p[0]->focus_neighbor_top = "../../B02";
    g.root.set_focus_scope(panel);
    if (std::string(c.from) == "P0") p[0]->grab_focus();
    if (std::string(c.from) == "P1") p[1]->grab_focus();
    if (std::string(c.from) == "B11") g.at(1, 1)->grab_focus();
    EXPECT_EQ(g.go(c.action), c.lands);
  }
  Grid3 g;
  auto* panel = g.root.add_child_new<Control>("Panel");
  panel->set_position({100.0f, 300.0f});
  panel->set_size({100.0f, 50.0f});
  Button* only = panel->add_child_new<Button>("", "P0");
  only->set_size({100, 50});
  g.root.set_focus_scope(panel);
  only->grab_focus();
  EXPECT_EQ(g.go("ui_up"), "P0");
  panel->hide();
  g.at(0, 2)->grab_focus();
  EXPECT_EQ(g.go("ui_right"), "B12") << "a hidden scope holds nothing";
  panel->show();
  EXPECT_EQ(g.root.get_focus_scope(), panel);
  g.root.remove_child(panel).reset();
  EXPECT_EQ(g.root.get_focus_scope(), nullptr);
  EXPECT_EQ(g.go("ui_up"), "B11") << "a freed scope holds nothing";
}
