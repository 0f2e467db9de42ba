// Tooltips: shown after the pointer rests for the delay, whose text they show, hidden
// when the pointer moves on, and placed inside the screen.
#include <gtest/gtest.h>

#include "engine/ui/gui_root.h"
#include "engine/ui/tooltip_popup.h"
#include "ui_events.h"

using namespace eng;
using namespace ui_test;

TEST(TooltipPlacement, BelowRightOfThePointerElseFlippedElseAgainstTheEdge) {
  const Vec2 screen{1920, 1080}, offset{10, 10};
  struct Case {
    Vec2 pointer, size, expected;
  };
  const Case cases[] = {
      {{100, 100}, {200, 50}, {110, 110}},      // room below right
      {{1850, 100}, {200, 50}, {1640, 110}},    // too far right: to the left of it
      {{100, 1060}, {200, 50}, {110, 1000}},    // too low: above it
      {{1900, 1070}, {200, 50}, {1690, 1010}},  // corner: both flipped
      {{150, 100}, {1800, 50}, {120, 110}},     // fits neither side: against the right edge
      {{100, 100}, {2500, 2000}, {0, 0}},       // larger than the screen: at the top-left
  };
  for (const Case& c : cases) {
    const Vec2 at = TooltipPopup::place(c.pointer, c.size, screen, offset);
    EXPECT_EQ(at, c.expected) << c.pointer.x << "," << c.pointer.y;
    if (c.size.x <= screen.x) {
      EXPECT_LE(at.x + c.size.x, screen.x);
    }
    if (c.size.y <= screen.y) {
      EXPECT_LE(at.y + c.size.y, screen.y);
    }
  }
}

namespace {

struct Scene {
  GuiRoot root;
  Control* info = nullptr;
  Control* other = nullptr;
  Scene() {
    info = root.add_child_new<Control>("Info");
    info->set_size({100, 100});
    info->set_tooltip_text("[b]MAX INTEREST[/b]");
    other = root.add_child_new<Control>("Other");
    other->set_position({200, 0});
    other->set_size({100, 100});
    other->set_tooltip_text("other");
  }
  void send(InputEvent e) { root.push_input(e); }
  bool shown() const { return root.is_tooltip_shown(); }
};

}  // namespace

TEST(Tooltip, AppearsAfterTheDelayNearThePointer) {
  Scene s;
  s.send(motion(50, 50));
  s.root.advance(0.3);
  EXPECT_FALSE(s.shown());
  s.send(motion(52, 50));  // moving restarts the wait
  s.root.advance(0.3);
  EXPECT_FALSE(s.shown());
  s.root.advance(0.25);
  ASSERT_TRUE(s.shown());
  TooltipPopup* popup = s.root.get_tooltip_popup();
  EXPECT_EQ(popup->get_text(), "[b]MAX INTEREST[/b]");
  EXPECT_EQ(popup->get_position(), (Vec2{62, 60}));
  EXPECT_EQ(s.root.control_at({70, 70}), s.info);  // the pop-up lets the pointer through
  s.send(motion(60, 60));                          // small moves over the same control keep it
  EXPECT_TRUE(s.shown());
}

TEST(Tooltip, HiddenWhenThePointerLeavesOrClicks) {
  Scene s;
  s.send(motion(50, 50));
  s.root.advance(1.0);
  ASSERT_TRUE(s.shown());
  s.send(motion(250, 50));
  EXPECT_FALSE(s.shown());
  s.root.advance(1.0);
  ASSERT_TRUE(s.shown());
  EXPECT_EQ(s.root.get_tooltip_popup()->get_text(), "other");
  s.send(button(250, 50, true));
  EXPECT_FALSE(s.shown());
  s.send(button(250, 50, false));
  s.other->hide();
  s.root.advance(1.0);
  EXPECT_FALSE(s.shown());
}

TEST(Tooltip, ChangedTextIsShownAfresh) {
  Scene s;
  s.send(motion(50, 50));
  s.root.advance(1.0);
  s.info->set_tooltip_text("new");
  s.send(motion(51, 50));
  EXPECT_FALSE(s.shown());
  s.root.advance(1.0);
  EXPECT_EQ(s.root.get_tooltip_popup()->get_text(), "new");
}

TEST(Tooltip, PassingChildrenShowTheirParentsTooltipStoppingOnesDoNot) {
  Scene s;
  auto* pass = s.info->add_child_new<Control>("Pass");
  pass->set_size({20, 20});
  pass->set_mouse_filter(Control::MOUSE_FILTER_PASS);
  auto* stop = s.info->add_child_new<Control>("Stop");
  stop->set_position({50, 50});
  stop->set_size({20, 20});
  s.send(motion(5, 5));
  s.root.advance(1.0);
  EXPECT_TRUE(s.shown());
  s.send(motion(55, 55));
  s.root.advance(1.0);
  EXPECT_FALSE(s.shown());
}
