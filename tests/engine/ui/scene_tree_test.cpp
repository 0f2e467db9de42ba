// A GuiRoot inside a SceneTree takes its input through the tree's input walk (after the
// game's nodes had their turn) and its time through the frame.
#include "engine/core/scene_tree.h"

#include <gtest/gtest.h>

#include "engine/ui/button.h"
#include "engine/ui/gui_root.h"
#include "ui_events.h"

using namespace eng;
using namespace ui_test;

namespace {

// A game node that takes right clicks before the interface sees them.
class RightClickEater : public Node {
 public:
  RightClickEater() : Node("Eater") {}
  int eaten = 0;

 protected:
  void _input(InputEvent& e) override {
    if (e.kind == InputEvent::Kind::MouseButton && e.button_index == 3) {
      ++eaten;
      e.handled = true;
    }
  }
};

}  // namespace

TEST(GuiInSceneTree, InputAndTimeComeThroughTheTree) {
  SceneTree tree;
  auto* gui = tree.get_root()->add_child_new<GuiRoot>();
  auto* ok = gui->add_child_new<Button>("OK");
  ok->set_size({100, 40});
  ok->set_tooltip_text("confirm");
  auto* eater = gui->add_child_new<RightClickEater>();
  int presses = 0;
  ok->pressed.connect([&] { ++presses; });

  InputEvent m = motion(10, 10), d = button(10, 10, true), u = button(10, 10, false);
  tree.push_input(m);
  tree.push_input(d);
  tree.push_input(u);
  EXPECT_EQ(presses, 1);
  EXPECT_TRUE(u.handled);
  InputEvent right = button(10, 10, true, 3);
  tree.push_input(right);
  EXPECT_EQ(eater->eaten, 1);

  tree.advance(0.3);
  tree.advance(0.3);
  EXPECT_TRUE(gui->is_tooltip_shown());
  EXPECT_NEAR(gui->get_time(), 0.6, 1e-9);
}
