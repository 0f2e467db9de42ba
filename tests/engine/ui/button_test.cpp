// Buttons: press by mouse and by ui_accept, toggling, disabled buttons, the press
// dropped when released outside.
#include "engine/ui/button.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/ui/gui_root.h"
#include "engine/ui/texture_button.h"
#include "engine/ui/toggle_button.h"
#include "ui_events.h"

using namespace eng;
using namespace ui_test;

namespace {

// Records the button's signals in order.
struct Recorder {
  std::vector<std::string> log;
  // The lambdas capture this, so a Recorder must stay where it was built: a copy would leave the
  // signals writing to the first one's log.
  explicit Recorder(BaseButton& b) {
    b.button_down.connect([this] { log.push_back("down"); });
    b.button_up.connect([this] { log.push_back("up"); });
    b.pressed.connect([this] { log.push_back("pressed"); });
    b.toggled.connect([this](bool on) { log.push_back(on ? "toggled:on" : "toggled:off"); });
  }
};

// The button covers x 100 to 220 and y 100 to 140, so (110, 110) is inside it and (500, 500) is
// well outside.
struct Fixture {
  GuiRoot root;
  Button* btn = nullptr;
  Fixture() {
    btn = root.add_child_new<Button>("OK");
    btn->set_position({100, 100});
    btn->set_size({120, 40});
  }
  // Takes a copy, so any change push_input makes to the event is lost to the caller. Tests that
  // read handled push a named event into the root directly.
  void send(InputEvent e) { root.push_input(e); }
  void click(float x, float y) {
    send(motion(x, y));
    send(button(x, y, true));
    send(ui_test::button(x, y, false));
  }
  // Inside Fixture this name hides ui_test::button. Events for another mouse button need the
  // qualified call with its fourth argument.
  InputEvent button(float x, float y, bool down) { return ui_test::button(x, y, down); }
};

}  // namespace

TEST(Button, ClickEmitsDownPressedUp) {
  Fixture f;
  Recorder r(*f.btn);
  f.click(110, 110);
  // The release sends pressed before up, so a listener to up runs after the action.
  EXPECT_EQ(r.log, (std::vector<std::string>{"down", "pressed", "up"}));
  EXPECT_TRUE(f.btn->has_focus());  // a click takes the focus
}

TEST(Button, PressModeActsOnTheWayDown) {
  Fixture f;
  f.btn->action_mode = BaseButton::ACTION_MODE_BUTTON_PRESS;
  Recorder r(*f.btn);
  f.click(110, 110);
  EXPECT_EQ(r.log, (std::vector<std::string>{"down", "pressed", "up"}));
  // A full click logs the same three entries in both modes. A second press without a release tells
  // them apart: pressed is already the last entry.
  f.send(f.button(110, 110, true));
  EXPECT_EQ(r.log.back(), "pressed");
}

TEST(Button, ReleaseOutsideCancelsAndOtherButtonsDoNothing) {
  Fixture f;
  Recorder r(*f.btn);
  f.send(f.button(110, 110, true));
  f.send(motion(500, 500));
  EXPECT_EQ(f.btn->get_draw_mode(), BaseButton::DRAW_NORMAL);  // dragged off: not shown down
  f.send(f.button(500, 500, false));
  // The button still gets the release although the pointer has left it, so down is paired with up
  // but pressed is missing.
  EXPECT_EQ(r.log, (std::vector<std::string>{"down", "up"}));
  f.send(ui_test::button(110, 110, true, 3));
  f.send(ui_test::button(110, 110, false, 3));
  EXPECT_EQ(r.log.size(), 2u);
}

TEST(Button, DisabledButtonTakesNoPressAndNoFocus) {
  Fixture f;
  Recorder r(*f.btn);
  f.btn->set_disabled(true);
  f.click(110, 110);
  EXPECT_TRUE(r.log.empty());
  EXPECT_FALSE(f.btn->has_focus());
  EXPECT_FALSE(f.btn->grab_focus());
  EXPECT_EQ(f.btn->get_draw_mode(), BaseButton::DRAW_DISABLED);

  // Disabled in the middle of a press: the release does nothing.
  f.btn->set_disabled(false);
  f.send(f.button(110, 110, true));
  f.btn->set_disabled(true);
  f.send(f.button(110, 110, false));
  // Not even up follows a press cut short by disabling, whereas one dropped by hiding does log up.
  EXPECT_EQ(r.log, (std::vector<std::string>{"down"}));
}

TEST(Button, HidingAParentMidPressDropsThePress) {
  GuiRoot root;
  auto* panel = root.add_child_new<Control>("Panel");
  auto* b = panel->add_child_new<Button>("Buy");
  b->set_size({100, 40});
  Recorder r(*b);
  InputEvent d = button(5, 5, true);
  root.push_input(d);
  EXPECT_TRUE(b->is_pressed());
  panel->hide();
  EXPECT_FALSE(b->is_pressed());
  panel->show();
  InputEvent u = button(5, 5, false);
  root.push_input(u);  // the release of a dropped press presses nothing
  EXPECT_EQ(r.log, (std::vector<std::string>{"down", "up"}));
}

TEST(Button, AcceptActionPressesTheFocusedButtonOnly) {
  Fixture f;
  Button* other = f.root.add_child_new<Button>("Other");
  other->set_position({300, 100});
  Recorder r(*f.btn), ro(*other);
  f.send(action("ui_accept", true));
  f.send(action("ui_accept", false));
  EXPECT_TRUE(r.log.empty());  // nothing has the focus yet
  ASSERT_TRUE(f.btn->grab_focus());
  // Named events, because push_input marks handled on the event it is given and the test reads
  // that mark afterwards.
  InputEvent down = action("ui_accept", true), up = action("ui_accept", false);
  f.root.push_input(down);
  f.root.push_input(up);
  EXPECT_TRUE(down.handled);
  EXPECT_EQ(r.log, (std::vector<std::string>{"down", "pressed", "up"}));
  EXPECT_TRUE(ro.log.empty());
  InputEvent echo = action("ui_accept", true);
  echo.echo = true;  // a held key repeating does not press again
  f.send(echo);
  EXPECT_EQ(r.log.size(), 3u);
}

TEST(Button, ToggleButtonFlipsAndReportsItsState) {
  GuiRoot root;
  auto* t = root.add_child_new<ToggleButton>("Sound");
  t->set_size({100, 30});
  Recorder r(*t);
  auto click = [&] {
    InputEvent d = button(5, 5, true), u = button(5, 5, false);
    root.push_input(d);
    root.push_input(u);
  };
  click();
  EXPECT_TRUE(t->is_pressed());
  click();
  EXPECT_FALSE(t->get_button_pressed());
  // The state flips on release, between down and up, and toggled comes before pressed. A listener
  // to pressed can thus read the new state.
  EXPECT_EQ(r.log, (std::vector<std::string>{"down", "toggled:on", "pressed", "up", "down",
                                             "toggled:off", "pressed", "up"}));
  r.log.clear();
  // Setting the state from code reports toggled alone, without down, pressed or up, and only on a
  // real change. The last call switches off silently, so the log keeps its single entry.
  t->set_button_pressed(true);
  t->set_button_pressed(true);  // no change, no signal
  t->set_pressed_no_signal(false);
  EXPECT_EQ(r.log, (std::vector<std::string>{"toggled:on"}));
  EXPECT_FALSE(t->is_pressed());

  // A plain button ignores set_pressed.
  Button plain;
  plain.set_pressed(true);
  EXPECT_FALSE(plain.is_pressed());
}

TEST(Button, TextureButtonPicksThePictureOfItsState) {
  GuiRoot root;
  auto* b = root.add_child_new<TextureButton>();
  b->set_size({64, 64});
  b->set_texture_normal("n.png");
  b->texture_hover = "h.png";
  b->texture_disabled = "d.png";
  EXPECT_EQ(b->current_texture_path(), "n.png");
  InputEvent m = motion(5, 5);
  root.push_input(m);
  EXPECT_EQ(b->current_texture_path(), "h.png");
  InputEvent d = button(5, 5, true);
  root.push_input(d);
  // The pointer is still over the button, yet a press falls back to the normal picture and not to
  // the hover one.
  EXPECT_EQ(b->current_texture_path(), "n.png");  // no pressed picture: the normal one
  b->set_disabled(true);
  // Disabled wins over both the press and the hover still in effect.
  EXPECT_EQ(b->current_texture_path(), "d.png");
}
