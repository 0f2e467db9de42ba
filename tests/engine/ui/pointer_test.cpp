// Which control the pointer reaches (mouse filters, drawing layers, clipping) and the
// hover signals.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/ui/canvas_walk.h"
#include "engine/ui/color_rect.h"
#include "engine/ui/gui_root.h"
#include "engine/ui/panel.h"
#include "ui_events.h"

using namespace eng;
using namespace ui_test;

namespace {

Control* add_box(Node& parent, const std::string& name, Rect2 r,
                 Control::MouseFilter filter = Control::MOUSE_FILTER_STOP) {
  auto* c = parent.add_child_new<Control>(name);
  c->set_position(r.position);
  c->set_size(r.size);
  c->set_mouse_filter(filter);
  return c;
}

std::string name_at(GuiRoot& root, float x, float y) {
  Control* c = root.control_at({x, y});
  return c ? c->get_name() : "-";
}

}  // namespace

TEST(GuiPointer, TopMostControlUnderThePointerByTreeOrderAndZ) {
  GuiRoot root;
  add_box(root, "Back", {{0, 0}, {200, 200}});
  add_box(root, "Front", {{50, 50}, {100, 100}});
  Control* layered = add_box(root, "Layered", {{150, 150}, {100, 100}});
  EXPECT_EQ(name_at(root, 60, 60), "Front");
  EXPECT_EQ(name_at(root, 10, 10), "Back");
  EXPECT_EQ(name_at(root, 160, 160), "Layered");
  EXPECT_EQ(name_at(root, 500, 500), "-");  // the root itself lets the pointer through

  // A higher layer wins over later siblings; a lower one loses to earlier ones.
  Control* front = root.get_node<Control>("Front");
  front->set_z_index(-1);
  EXPECT_EQ(name_at(root, 60, 60), "Back");
  layered->set_z_index(-2);
  EXPECT_EQ(name_at(root, 160, 160), "Back");
  front->set_z_index(1);
  EXPECT_EQ(name_at(root, 60, 60), "Front");
}

TEST(GuiPointer, ChildLayerIsRelativeToItsParent) {
  GuiRoot root;
  Control* low = add_box(root, "Low", {{0, 0}, {100, 100}});
  low->set_z_index(5);
  Control* child = add_box(*low, "Child", {{0, 0}, {50, 50}});
  Control* high = add_box(root, "High", {{0, 0}, {100, 100}});
  high->set_z_index(3);
  EXPECT_EQ(name_at(root, 10, 10), "Child");  // 5 + 0 beats 3
  child->set_z_index(-4);
  EXPECT_EQ(name_at(root, 10, 10), "Low");  // 1 loses to 3; Low itself is 5
  child->set_z_as_relative(false);
  child->set_z_index(4);
  EXPECT_EQ(name_at(root, 10, 10), "Low");
}

TEST(GuiPointer, MouseFiltersDecideWhoGetsTheClick) {
  struct Case {
    Control::MouseFilter child_filter;
    std::vector<std::string> expected;  // controls whose gui_input saw the press
    bool handled;                       // whether the interface kept the event
  };
  const Case cases[] = {
      {Control::MOUSE_FILTER_STOP, {"Child"}, true},
      {Control::MOUSE_FILTER_PASS, {"Child", "Parent"}, false},
      {Control::MOUSE_FILTER_IGNORE, {"Parent"}, false},
  };
  for (const Case& c : cases) {
    GuiRoot root;
    Control* behind = add_box(root, "Behind", {{0, 0}, {300, 300}});
    Control* parent = add_box(root, "Parent", {{0, 0}, {200, 200}}, Control::MOUSE_FILTER_PASS);
    Control* child = add_box(*parent, "Child", {{10, 10}, {50, 50}}, c.child_filter);
    std::vector<std::string> seen;
    for (Control* x : {behind, parent, child})
      x->gui_input.connect([&seen, x](InputEvent& e) {
        if (e.kind == InputEvent::Kind::MouseButton) seen.push_back(x->get_name());
      });
    InputEvent press = button(20, 20, true);
    root.push_input(press);
    // A PASS parent hands the event on to its own parent, not to what lies behind it.
    EXPECT_EQ(seen, c.expected) << "child filter " << c.child_filter;
    // Past a PASS parent the event goes back to the game (the root ignores the pointer).
    EXPECT_EQ(press.handled, c.handled) << "child filter " << c.child_filter;
  }
}

TEST(GuiPointer, StopMarksTheEventHandledAndPositionsAreLocal) {
  GuiRoot root;
  Control* parent = add_box(root, "Parent", {{100, 100}, {200, 200}});
  parent->set_scale({2, 2});
  Control* child = add_box(*parent, "Child", {{10, 10}, {20, 20}});
  Vec2 local;
  child->gui_input.connect([&](InputEvent& e) { local = e.position; });
  EXPECT_EQ(child->get_global_rect(), (Rect2{{120, 120}, {40, 40}}));
  InputEvent press = button(130, 140, true);
  root.push_input(press);
  EXPECT_TRUE(press.handled);
  EXPECT_EQ(local, (Vec2{5, 10}));
  EXPECT_EQ(press.position, (Vec2{130, 140}));  // the caller's event keeps screen space
}

TEST(GuiPointer, ClippingParentHidesChildrenOutsideIt) {
  GuiRoot root;
  Control* clip = add_box(root, "Clip", {{0, 0}, {100, 100}}, Control::MOUSE_FILTER_IGNORE);
  clip->set_clip_contents(true);
  add_box(*clip, "Wide", {{50, 0}, {200, 50}});
  EXPECT_EQ(name_at(root, 60, 10), "Wide");
  EXPECT_EQ(name_at(root, 150, 10), "-");
  clip->set_clip_contents(false);
  EXPECT_EQ(name_at(root, 150, 10), "Wide");
}

TEST(GuiPointer, ControlScaledToNothingIsNotHit) {
  GuiRoot root;
  add_box(root, "Back", {{0, 0}, {500, 500}});
  Control* popin = add_box(root, "PopIn", {{100, 100}, {100, 100}});
  popin->set_scale({0, 0});
  EXPECT_EQ(name_at(root, 100, 100), "Back");
  EXPECT_EQ(name_at(root, 5, 5), "Back");
  popin->set_scale({1, 1});
  EXPECT_EQ(name_at(root, 150, 150), "PopIn");
}

TEST(GuiPointer, HiddenControlsAndTheirChildrenAreNotHit) {
  GuiRoot root;
  add_box(root, "Back", {{0, 0}, {100, 100}});
  Control* front = add_box(root, "Front", {{0, 0}, {100, 100}});
  add_box(*front, "Inner", {{0, 0}, {10, 10}});
  front->hide();
  EXPECT_EQ(name_at(root, 5, 5), "Back");
}

// The hit test walks the tree itself instead of sorting the drawing list; over a tree
// that mixes layers, relative layers, clips, a clip escaped, scales and filters, every
// point of a grid finds what the drawing list says is on top there.
TEST(GuiPointer, HitTestAgreesWithTheDrawingOrderEverywhere) {
  GuiRoot root;
  Control* back = add_box(root, "Back", {{0, 0}, {300, 300}});
  Control* clip = add_box(*back, "Clip", {{20, 20}, {120, 120}});
  clip->set_clip_contents(true);
  add_box(*clip, "Clipped", {{60, 60}, {150, 150}});
  Control* escape = add_box(*clip, "Escape", {{80, 0}, {150, 60}});
  escape->set_escape_clip(true);
  escape->set_z_index(2);
  Control* high = add_box(root, "High", {{100, 100}, {80, 80}});
  high->set_z_index(3);
  Control* lower = add_box(*high, "LowerChild", {{150, 150}, {60, 60}});
  lower->set_z_index(-5);  // relative: 3 - 5 puts it under Back, shown past its edge
  Control* absolute = add_box(*high, "AbsoluteChild", {{40, 40}, {60, 60}});
  absolute->set_z_as_relative(false);
  absolute->set_z_index(1);
  Control* scaled = add_box(root, "Scaled", {{200, 0}, {50, 50}});
  scaled->set_scale({2.0f, 2.0f});
  add_box(*scaled, "InScaled", {{30, 5}, {10, 10}});
  Control* flat = add_box(root, "Flat", {{0, 200}, {100, 100}});
  flat->set_scale({0.0f, 1.0f});
  add_box(root, "Ignored", {{0, 0}, {300, 300}}, Control::MOUSE_FILTER_IGNORE);
  add_box(root, "Pass", {{240, 240}, {40, 40}}, Control::MOUSE_FILTER_PASS);
  Control* hidden = add_box(root, "Hidden", {{0, 0}, {300, 300}});
  hidden->hide();

  auto by_list = [&](Vec2 p) -> Control* {
    const std::vector<CanvasItem> items = collect_canvas(root);
    for (auto it = items.rbegin(); it != items.rend(); ++it) {
      if (it->control->get_mouse_filter() == Control::MOUSE_FILTER_IGNORE) continue;
      if (it->transform.scale.x == 0.0f || it->transform.scale.y == 0.0f) continue;
      if (it->clip && !it->clip->has_point(p)) continue;
      if (it->control->has_point(it->transform.inverse(p))) return it->control;
    }
    return nullptr;
  };
  std::vector<std::string> seen;
  for (float y = -5; y <= 320; y += 7.5f) {
    for (float x = -5; x <= 320; x += 7.5f) {
      Control* expected = by_list({x, y});
      Control* got = root.control_at({x, y});
      ASSERT_EQ(got, expected) << "at (" << x << ", " << y << "): "
                               << (got ? got->get_name() : "-") << " against "
                               << (expected ? expected->get_name() : "-");
      const std::string name = got ? got->get_name() : "-";
      if (std::find(seen.begin(), seen.end(), name) == seen.end()) seen.push_back(name);
    }
  }
  // The grid reached every control that can be hit, and nothing that cannot.
  std::sort(seen.begin(), seen.end());
  EXPECT_EQ(seen, (std::vector<std::string>{"-", "AbsoluteChild", "Back", "Clip", "Clipped",
                                            "Escape", "High", "InScaled", "LowerChild",
                                            "Pass", "Scaled"}));
}

TEST(GuiHover, EnterAndExitFollowThePointerAndKeepParentsHovered) {
  GuiRoot root;
  Control* panel = add_box(root, "Panel", {{0, 0}, {200, 200}});
  Control* button = add_box(*panel, "Button", {{50, 50}, {50, 50}});
  Control* label = add_box(*button, "Label", {{0, 0}, {50, 50}}, Control::MOUSE_FILTER_IGNORE);
  std::vector<std::string> log;
  for (Control* c : {panel, button, label}) {
    c->mouse_entered.connect([&log, c] { log.push_back("+" + c->get_name()); });
    c->mouse_exited.connect([&log, c] { log.push_back("-" + c->get_name()); });
  }
  auto move = [&](float x, float y) {
    InputEvent e = motion(x, y);
    root.push_input(e);
  };
  move(10, 10);
  EXPECT_EQ(log, (std::vector<std::string>{"+Panel"}));
  move(60, 60);  // onto the child: the panel stays hovered, the ignoring label is never
  EXPECT_EQ(log, (std::vector<std::string>{"+Panel", "+Button"}));
  EXPECT_TRUE(panel->is_hovered());
  EXPECT_EQ(root.get_hovered_control(), button);
  move(70, 70);  // no change, no signal
  EXPECT_EQ(log.size(), 2u);
  move(500, 500);  // off both: deepest leaves first
  EXPECT_EQ(log, (std::vector<std::string>{"+Panel", "+Button", "-Button", "-Panel"}));
}

TEST(GuiHover, HidingOrFreeingTheHoveredControlEndsTheHover) {
  GuiRoot root;
  Control* back = add_box(root, "Back", {{0, 0}, {200, 200}});
  Control* front = add_box(root, "Front", {{0, 0}, {100, 100}});
  int front_exits = 0, back_enters = 0;
  front->mouse_exited.connect([&] { ++front_exits; });
  back->mouse_entered.connect([&] { ++back_enters; });
  InputEvent e = motion(10, 10);
  root.push_input(e);
  EXPECT_TRUE(front->is_hovered());
  front->hide();
  root.advance(0.016);
  EXPECT_EQ(front_exits, 1);
  EXPECT_EQ(back_enters, 1);
  EXPECT_EQ(root.get_hovered_control(), back);
  // Freed under the pointer: nothing is called on it and the root forgets it.
  std::unique_ptr<Node> gone = root.remove_child(back);
  gone.reset();
  root.advance(0.016);
  EXPECT_EQ(root.get_hovered_control(), nullptr);
}

TEST(GuiHover, PressedControlKeepsThePointerUntilRelease) {
  GuiRoot root;
  Control* a = add_box(root, "A", {{0, 0}, {100, 100}});
  Control* b = add_box(root, "B", {{100, 0}, {100, 100}});
  int a_motion = 0, b_motion = 0, a_release = 0;
  a->gui_input.connect([&](InputEvent& e) {
    if (e.kind == InputEvent::Kind::MouseMotion) ++a_motion;
    if (e.kind == InputEvent::Kind::MouseButton && !e.pressed) ++a_release;
  });
  b->gui_input.connect([&](InputEvent& e) {
    if (e.kind == InputEvent::Kind::MouseMotion) ++b_motion;
  });
  InputEvent p = button(10, 10, true), m = motion(150, 10), r = button(150, 10, false);
  root.push_input(p);
  root.push_input(m);
  EXPECT_EQ(a_motion, 1);
  EXPECT_EQ(b_motion, 0);
  EXPECT_FALSE(b->is_hovered());  // nothing else is hovered while A holds the pointer
  EXPECT_FALSE(a->is_hovered());
  root.push_input(r);
  EXPECT_EQ(a_release, 1);
  EXPECT_TRUE(b->is_hovered());
}
