/*
 * Feeds hand-built SDL events through an InputMap into the Input singleton, then asks about
 * actions by name. Held state persists from frame to frame, while the "just pressed" and "just
 * released" edges last until the next begin_frame(), so where a test calls begin_frame() decides
 * what it proves. Because Input is shared by the whole process, the fixture resets it on both
 * sides of each test.
 */
#include "engine/input/input.h"

#include <gtest/gtest.h>

#include "engine/input/input_map.h"
#include "engine/input/sdl_events.h"

namespace {

using eng::Input;
namespace ev = test_events;

class InputTest : public ::testing::Test {
 protected:
  void SetUp() override { Input::singleton().reset(); }
  void TearDown() override { Input::singleton().reset(); }

  // Runs SDL events through a default map into the game's input state.
  void feed(std::initializer_list<SDL_Event> events) {
    // One SDL event can translate to several input events or none; they are parsed in order, as a
    // press and its release may come from the same SDL event.
    for (const SDL_Event& e : events)
      for (const eng::InputEvent& ie : map.translate(e)) input.parse_input_event(ie);
  }

  // GoogleTest builds a new fixture for each test, so a letterbox set on this map does not carry
  // over, unlike state in the singleton.
  eng::InputMap map = eng::InputMap::with_defaults();
  Input& input = Input::singleton();
};

TEST_F(InputTest, JustPressedLastsForTheFrameOfThePress) {
  feed({ev::pad_button(SDL_CONTROLLER_BUTTON_RIGHTSHOULDER, true)});
  EXPECT_TRUE(input.is_action_pressed("ControllerAltNext"));
  EXPECT_TRUE(input.is_action_just_pressed("ControllerAltNext"));

  input.begin_frame();
  EXPECT_TRUE(input.is_action_pressed("ControllerAltNext"));
  EXPECT_FALSE(input.is_action_just_pressed("ControllerAltNext"));

  input.begin_frame();
  feed({ev::pad_button(SDL_CONTROLLER_BUTTON_RIGHTSHOULDER, false)});
  EXPECT_FALSE(input.is_action_pressed("ControllerAltNext"));
  EXPECT_TRUE(input.is_action_just_released("ControllerAltNext"));
  input.begin_frame();
  EXPECT_FALSE(input.is_action_just_released("ControllerAltNext"));
}

TEST_F(InputTest, AKeyRepeatIsNoNewPress) {
  feed({ev::key(SDLK_RIGHT, true)});
  // Ends the real press's edge first; otherwise the check below would see that press and not the
  // repeat.
  input.begin_frame();
  feed({ev::key(SDLK_RIGHT, true, KMOD_NONE, true)});
  EXPECT_TRUE(input.is_action_pressed("ui_right"));
  EXPECT_FALSE(input.is_action_just_pressed("ui_right"));
}

TEST_F(InputTest, ATapWithinOneFrameIsNotLost) {
  // A wheel notch has no separate release event, so this single event must leave both edges set
  // and the action not held.
  feed({ev::wheel(1.0f)});
  EXPECT_FALSE(input.is_action_pressed("scroll_up"));
  EXPECT_TRUE(input.is_action_just_pressed("scroll_up"));
  EXPECT_TRUE(input.is_action_just_released("scroll_up"));
}

TEST_F(InputTest, AnActionHeldByTwoInputsStaysPressedUntilBothLetGo) {
  // The key goes up while the pad button is still down, so the release of one source must not end
  // the action.
  feed({ev::key(SDLK_RETURN, true), ev::pad_button(SDL_CONTROLLER_BUTTON_A, true),
        ev::key(SDLK_RETURN, false)});
  EXPECT_TRUE(input.is_action_pressed("ui_accept"));
  feed({ev::pad_button(SDL_CONTROLLER_BUTTON_A, false)});
  EXPECT_FALSE(input.is_action_pressed("ui_accept"));
}

TEST_F(InputTest, MousePositionFollowsPointerEvents) {
  // Half of 1920x1080 in each direction gives a scale of 0.5 and no bars, so window point (100,
  // 50) becomes (200, 100).
  map.set_letterbox(eng::Letterbox({960.0f, 540.0f}));
  feed({ev::motion(100, 50)});
  EXPECT_FLOAT_EQ(input.get_mouse_position().x, 200.0f);
  EXPECT_FLOAT_EQ(input.get_mouse_position().y, 100.0f);
  feed({ev::key(SDLK_a, true)});  // a key carries the position but does not move it
  EXPECT_FLOAT_EQ(input.get_mouse_position().x, 200.0f);
}

TEST_F(InputTest, ControllerTypeChangesAreSignalled) {
  std::vector<eng::ControllerType> seen;
  input.controller_type_changed.connect([&](eng::ControllerType t) { seen.push_back(t); });
  input.set_controller_type(eng::ControllerType::PlayStation);
  // Setting the type it already has emits nothing: three calls, two signals.
  input.set_controller_type(eng::ControllerType::PlayStation);
  input.set_controller_type(eng::ControllerType::None);
  EXPECT_EQ(seen, (std::vector{eng::ControllerType::PlayStation, eng::ControllerType::None}));
}

TEST_F(InputTest, ResetForgetsEverything) {
  input.action_press("ui_accept");
  // These values differ from the defaults checked below, so the checks pass only if reset()
  // restores them.
  input.set_mouse_visible(false);
  input.set_cursor_shape(eng::CursorShape::Rot);
  input.set_controller_type(eng::ControllerType::Xbox);
  input.reset();
  EXPECT_FALSE(input.is_action_pressed("ui_accept"));
  EXPECT_FALSE(input.is_action_just_pressed("ui_accept"));
  EXPECT_TRUE(input.is_mouse_visible());
  EXPECT_EQ(input.get_cursor_shape(), eng::CursorShape::Normal);
  EXPECT_EQ(input.get_controller_type(), eng::ControllerType::None);
}

}  // namespace
