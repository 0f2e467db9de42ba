#include "engine/platform/event_delivery.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/scene_tree.h"
#include "engine/input/input.h"
#include "engine/input/input_map.h"
#include "engine/ui/button.h"
#include "engine/ui/gui_root.h"

namespace {

SDL_Event click(bool down, int x, int y) {
  SDL_Event e{};
  e.type = down ? SDL_MOUSEBUTTONDOWN : SDL_MOUSEBUTTONUP;
  e.button.button = SDL_BUTTON_LEFT;
  e.button.state = down ? SDL_PRESSED : SDL_RELEASED;
  e.button.x = x;
  e.button.y = y;
  return e;
}

SDL_Event key(SDL_Keycode sym, bool down) {
  SDL_Event e{};
  e.type = down ? SDL_KEYDOWN : SDL_KEYUP;
  e.key.state = down ? SDL_PRESSED : SDL_RELEASED;
  e.key.keysym.sym = sym;
  return e;
}

// Records what reaches it; takes Backspace as a text field would.
struct Recorder : eng::Node {
  Recorder() : Node("Recorder") {}
  void _input(eng::InputEvent& e) override {
    if (e.kind == eng::InputEvent::Kind::Key) {
      seen.push_back(std::string("key") + (e.pressed ? "+" : "-"));
      if (e.keycode == SDLK_BACKSPACE && takes_backspace) e.handled = true;
    } else if (e.kind == eng::InputEvent::Kind::Action) {
      seen.push_back(e.action + (e.pressed ? "+" : "-"));
    }
  }
  bool takes_backspace = true;
  std::vector<std::string> seen;
};

class EventDeliveryTest : public ::testing::Test {
 protected:
  void SetUp() override {
    eng::Input::singleton().reset();
    recorder = static_cast<Recorder*>(tree.get_root()->add_child(std::make_unique<Recorder>()));
  }
  void TearDown() override { eng::Input::singleton().reset(); }
  void deliver(const SDL_Event& e) { eng::deliver_event(e, map, eng::Input::singleton(), tree); }

  eng::SceneTree tree;
  eng::InputMap map = eng::InputMap::with_defaults();
  Recorder* recorder = nullptr;
};

TEST_F(EventDeliveryTest, TheRawEventComesFirstThenItsActions) {
  deliver(key(SDLK_ESCAPE, true));
  deliver(key(SDLK_ESCAPE, false));
  EXPECT_EQ(recorder->seen, (std::vector<std::string>{"key+", "ui_cancel+", "ControllerCancel+",
                                                      "key-", "ui_cancel-", "ControllerCancel-"}));
}

TEST_F(EventDeliveryTest, AKeyTakenByANodeSendsNoActionPressButStillItsRelease) {
  deliver(key(SDLK_BACKSPACE, true));
  // The press is not delivered, yet the state knows the action is down...
  EXPECT_EQ(recorder->seen, (std::vector<std::string>{"key+"}));
  EXPECT_TRUE(eng::Input::singleton().is_action_pressed("ui_cancel"));
  // ...so that the release reaches everyone and nothing stays held.
  deliver(key(SDLK_BACKSPACE, false));
  EXPECT_EQ(recorder->seen, (std::vector<std::string>{"key+", "key-", "ui_cancel-"}));
  EXPECT_FALSE(eng::Input::singleton().is_action_pressed("ui_cancel"));
}

TEST_F(EventDeliveryTest, AKeyNobodyTakesTriggersItsAction) {
  recorder->takes_backspace = false;
  deliver(key(SDLK_BACKSPACE, true));
  EXPECT_EQ(recorder->seen, (std::vector<std::string>{"key+", "ui_cancel+"}));
  EXPECT_TRUE(eng::Input::singleton().is_action_just_pressed("ui_cancel"));
}

// A screen as the game has one: a GUI root with a button on its left half, a node
// under it that watches the clicks (a card closing its menu on a click elsewhere), and
// a focused control counting the click actions the GUI hands it.
struct ClickCounter : eng::Control {
  ClickCounter() : Control("ClickCounter") { set_focus_mode(FOCUS_ALL); }
  void _gui_input(eng::InputEvent& e) override {
    if (e.is_action("left_click")) ++click_actions;
  }
  int click_actions = 0;
};

class ClickDeliveryTest : public ::testing::Test {
 protected:
  void SetUp() override {
    eng::Input::singleton().reset();
    auto* root = static_cast<eng::GuiRoot*>(
        tree.get_root()->add_child(std::make_unique<eng::GuiRoot>()));
    button = root->add_child_new<eng::Button>();
    button->set_position({0.0f, 0.0f});
    button->set_size({960.0f, 1080.0f});
    button->set_focus_mode(eng::Control::FOCUS_NONE);
    button->pressed.connect(button, [this] { ++presses; });
    counter = root->add_child_new<ClickCounter>();
    counter->set_position({1900.0f, 0.0f});
    counter->set_size({20.0f, 20.0f});
    counter->grab_focus();
    watcher = static_cast<Recorder*>(root->add_child(std::make_unique<Recorder>()));
  }
  void TearDown() override { eng::Input::singleton().reset(); }
  void deliver(const SDL_Event& e) { eng::deliver_event(e, map, eng::Input::singleton(), tree); }

  eng::SceneTree tree;
  eng::InputMap map = eng::InputMap::with_defaults();
  eng::Button* button = nullptr;
  ClickCounter* counter = nullptr;
  Recorder* watcher = nullptr;
  int presses = 0;
};

TEST_F(ClickDeliveryTest, AClickOnAControlStillReachesTheNodesWatchingClicks) {
  deliver(click(true, 100, 100));
  deliver(click(false, 100, 100));
  EXPECT_EQ(presses, 1);
  EXPECT_EQ(watcher->seen, (std::vector<std::string>{"left_click+", "left_click-"}));
  // The button took the click itself: the GUI does not act on its action as well.
  EXPECT_EQ(counter->click_actions, 0);
}

TEST_F(ClickDeliveryTest, AClickOnNothingReachesTheWatchersAndTheFocusedControl) {
  deliver(click(true, 1500, 500));
  deliver(click(false, 1500, 500));
  EXPECT_EQ(presses, 0);
  EXPECT_EQ(watcher->seen, (std::vector<std::string>{"left_click+", "left_click-"}));
  EXPECT_EQ(counter->click_actions, 2);
}

// A node that takes the raw click before the GUI (an input cover) stops its action.
struct ClickCover : eng::Node {
  ClickCover() : Node("ClickCover") {}
  void _input(eng::InputEvent& e) override {
    if (e.kind == eng::InputEvent::Kind::MouseButton) e.handled = true;
  }
};

TEST_F(ClickDeliveryTest, AClickTakenBeforeTheGuiSendsNoActionPress) {
  tree.get_root()->add_child(std::make_unique<ClickCover>());
  deliver(click(true, 100, 100));
  deliver(click(false, 100, 100));
  EXPECT_EQ(presses, 0);
  EXPECT_EQ(watcher->seen, (std::vector<std::string>{"left_click-"}));
}

}  // namespace
