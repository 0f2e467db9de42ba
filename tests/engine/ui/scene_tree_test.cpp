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

// A control keeps the GuiRoot it found on entering the tree; each way its ancestry can
// change (leaving, moving under another root, a root leaving above it) must be seen.
TEST(GuiInSceneTree, ControlsFindTheirRootWhereverTheyMove) {
  SceneTree tree;
  auto* r1 = tree.get_root()->add_child_new<GuiRoot>();
  auto* r2 = tree.get_root()->add_child_new<GuiRoot>();
  UiTheme wide;
  wide.separation = 30.0f;
  r2->set_ui_theme(wide);
  Node* between = r1->add_child_new<Node>("Plain");
  auto* c = between->add_child_new<Control>("C");
  auto* inner = c->add_child_new<GuiRoot>();  // a root below a root is its own
  auto* under_inner = inner->add_child_new<Node>("Plain")->add_child_new<Control>("D");
  EXPECT_EQ(c->get_gui_root(), r1);
  EXPECT_EQ(inner->get_gui_root(), inner);
  EXPECT_EQ(under_inner->get_gui_root(), inner);

  r2->add_child(between->remove_child(c));
  EXPECT_EQ(c->get_gui_root(), r2);
  EXPECT_FLOAT_EQ(c->get_theme().separation, 30.0f);
  EXPECT_EQ(inner->get_gui_root(), inner);
  EXPECT_EQ(under_inner->get_gui_root(), inner);

  // The inner root leaves and comes back straight under the first: its controls keep it.
  r1->add_child(c->remove_child(inner));
  EXPECT_EQ(under_inner->get_gui_root(), inner);
  // A control leaving its root for a plain node of the tree has none.
  Node* plain_top = tree.get_root()->add_child_new<Node>("PlainTop");
  plain_top->add_child(under_inner->get_parent()->remove_child(under_inner));
  EXPECT_EQ(under_inner->get_gui_root(), nullptr);
  EXPECT_FLOAT_EQ(under_inner->get_theme().separation, UiTheme{}.separation);

  // Out of the tree: found by climbing, under whatever holds it.
  auto held = tree.get_root()->remove_child(r2);
  EXPECT_EQ(c->get_gui_root(), held.get());
  auto alone = held->remove_child(c);
  EXPECT_EQ(alone->as_control()->get_gui_root(), nullptr);
  Control* c_alone = alone->as_control();
  r1->add_child(std::move(alone));
  EXPECT_EQ(c_alone->get_gui_root(), r1);
  EXPECT_FLOAT_EQ(c_alone->get_theme().separation, UiTheme{}.separation);
}
