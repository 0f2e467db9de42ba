// The title's input routing on its own: the cancel chain closes only the first open
// panel, the settings shortcut needs the Settings button on show, pad mode is entered
// once, and every pointer move reaches the camera, a trembling one included.
#include "game/title/title_controller.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "engine/core/input_event.h"
#include "engine/input/input.h"

namespace qm {
namespace {

// An action press; a test that needs the release clears the flag on its copy.
eng::InputEvent pressed(const std::string& action) {
  eng::InputEvent e;
  e.kind = eng::InputEvent::Kind::Action;
  e.action = action;
  e.pressed = true;
  return e;
}

// A chain of four fake panels. Each link asks open_panels whether its panel is open, and closing
// only records the name, so a panel stays "open" until the test changes the set. The input
// singleton is reset before and after, as its state would reach the next test.
struct TitleControllerTest : ::testing::Test {
  TitleControllerTest() {
    eng::Input::singleton().reset();
    for (const char* name : {"slots", "collection", "settings", "pop-up"})
      c.cancel_chain.push_back({[this, name] { return open_panels.count(name) > 0; },
                                [this, name] { closed.push_back(name); }});
  }
  ~TitleControllerTest() override { eng::Input::singleton().reset(); }
  // The result tells whether the controller used the event up; false lets it go on.
  bool send(eng::InputEvent e) { return c.on_input(e); }

  TitleController c;
  std::set<std::string> open_panels;
  std::vector<std::string> closed;
};

TEST_F(TitleControllerTest, CancelClosesTheFirstOpenPanelOfTheChainOnly) {
  // The set sorts "pop-up" before "slots", so closing "slots" shows that the chain's order
  // decides.
  open_panels = {"pop-up", "slots"};
  EXPECT_TRUE(send(pressed("ControllerCancel")));
  EXPECT_EQ(closed, (std::vector<std::string>{"slots"}));
  open_panels = {"settings", "pop-up"};
  send(pressed("ControllerCancel"));
  EXPECT_EQ(closed.back(), "settings");
  open_panels.clear();
  EXPECT_FALSE(send(pressed("ControllerCancel"))) << "nothing open: the event goes on";
  EXPECT_EQ(closed.size(), 2u);
  eng::InputEvent released = pressed("ControllerCancel");
  released.pressed = false;
  open_panels = {"slots"};
  send(released);
  EXPECT_EQ(closed.size(), 2u) << "only a press closes";
}

TEST_F(TitleControllerTest, TheSettingsShortcutNeedsTheButtonOnShow) {
  bool shown = false;
  int opened = 0;
  // Captured by reference, so changing the local below changes what the controller sees.
  c.seams.settings_button_shown = [&shown] { return shown; };
  c.seams.open_settings = [&opened] { ++opened; };
  EXPECT_FALSE(send(pressed("ControllerSettings")));
  shown = true;
  EXPECT_TRUE(send(pressed("ControllerSettings")));
  // One opening for two presses: the press with the button hidden had no effect.
  EXPECT_EQ(opened, 1);
}

TEST_F(TitleControllerTest, PadModeIsEnteredOnceAndKept) {
  int toggles = 0;
  std::vector<double> timer;
  c.seams.toggle_controller = [&toggles] { ++toggles; };
  c.seams.cursor_timer = [&timer](double s) { timer.push_back(s); };
  eng::InputEvent pad;
  pad.kind = eng::InputEvent::Kind::PadButton;
  // Two pad inputs in a row: the first switches the mode, the second finds it on and only restarts
  // the timer.
  send(pad);
  send(pad);
  EXPECT_EQ(toggles, 1);
  EXPECT_EQ(timer, (std::vector<double>{3.0, 3.0})) << "each pad input restarts the 3 s";
  eng::InputEvent key;
  key.kind = eng::InputEvent::Kind::Key;
  send(key);
  EXPECT_EQ(timer.back(), 0.0) << "a key stops it";
  EXPECT_TRUE(c.is_controller());
  // Clearing the flag is ignored once pad mode is on.
  c.set_is_controller(false);
  EXPECT_TRUE(c.is_controller()) << "the mode lasts for the screen's life";
}

TEST_F(TitleControllerTest, EveryPointerMoveReachesTheCamera) {
  std::vector<eng::Vec2> moves;
  c.seams.pointer_moved = [&moves](eng::Vec2 p) { moves.push_back(p); };
  eng::InputEvent motion;
  motion.kind = eng::InputEvent::Kind::MouseMotion;
  motion.position = {100, 200};
  // A move of one pixel each way still goes to the camera with its position, and leaves the mode
  // as it was.
  motion.delta = {1, 1};
  send(motion);
  ASSERT_EQ(moves.size(), 1u);
  EXPECT_FLOAT_EQ(moves[0].x, 100.0f);
  EXPECT_FALSE(c.is_controller());
}

}  // namespace
}  // namespace qm
