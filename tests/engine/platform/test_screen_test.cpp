/*
 * Feeds hand-made SDL events to a screen of buttons inside a scene tree and checks the focus, draw
 * modes and status text that result. Each event goes through one path: a new input frame, delivery
 * through the input map to the input state and the tree, then a tree step of a sixtieth of a
 * second. The input state is a singleton that outlives a test, so the fixture resets it before and
 * after each one.
 */
#include "engine/platform/test_screen.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include "engine/audio/audio_server.h"
#include "engine/core/scene_tree.h"
#include "engine/input/input.h"
#include "engine/input/input_map.h"
#include "engine/platform/event_delivery.h"
#include "engine/render/icon_registry.h"
#include "engine/text/font_library.h"
#include "engine/ui/button.h"

namespace {

using eng::Button;

// The test screen in a tree, driven by SDL events through the whole input path.
class TestScreenTest : public ::testing::Test {
 protected:
  void SetUp() override {
    eng::Input::singleton().reset();
    auto made = eng::make_test_screen(context);
    // Taken before the move below: afterwards the tree owns the screen, and this pointer only
    // borrows it.
    screen = static_cast<eng::TestScreen*>(made.get());
    tree.get_root()->add_child(std::move(made));
    tree.advance(0.0);
  }
  void TearDown() override { eng::Input::singleton().reset(); }

  void send(const SDL_Event& e) {
    // The order matters: the frame opens before the event arrives, and the tree steps after it, so
    // every event gets a frame of its own.
    eng::Input::singleton().begin_frame();
    eng::deliver_event(e, map, eng::Input::singleton(), tree);
    tree.advance(1.0 / 60.0);
  }
  void key(SDL_Keycode sym) {
    SDL_Event e{};
    e.type = SDL_KEYDOWN;
    e.key.state = SDL_PRESSED;
    e.key.keysym.sym = sym;
    send(e);
    // The same event is reused, so the release names the same key as the press, one frame later.
    e.type = SDL_KEYUP;
    e.key.state = SDL_RELEASED;
    send(e);
  }
  void pad(Uint8 button) {
    SDL_Event e{};
    e.type = SDL_CONTROLLERBUTTONDOWN;
    e.cbutton.button = button;
    e.cbutton.state = SDL_PRESSED;
    send(e);
    e.type = SDL_CONTROLLERBUTTONUP;
    e.cbutton.state = SDL_RELEASED;
    send(e);
  }
  void move_to(eng::Vec2 p) {
    SDL_Event e{};
    e.type = SDL_MOUSEMOTION;
    e.motion.x = static_cast<int>(p.x);
    e.motion.y = static_cast<int>(p.y);
    send(e);
  }
  void mouse(bool down, eng::Vec2 p) {
    SDL_Event e{};
    e.type = down ? SDL_MOUSEBUTTONDOWN : SDL_MOUSEBUTTONUP;
    e.button.button = SDL_BUTTON_LEFT;
    e.button.state = down ? SDL_PRESSED : SDL_RELEASED;
    e.button.x = static_cast<int>(p.x);
    e.button.y = static_cast<int>(p.y);
    send(e);
  }
  eng::Vec2 centre(int button) const {
    return screen->get_button(button)->get_global_rect().center();
  }

  // Order matters here: icons borrows fonts, and context takes all three. Members are destroyed in
  // reverse, so the tree and its screen go first.
  eng::FontLibrary fonts;
  eng::IconRegistry icons{fonts};
  eng::AudioServer audio{eng::AudioOutput::Null};
  eng::ScreenContext context{fonts, icons, audio};
  eng::InputMap map = eng::InputMap::with_defaults();
  eng::SceneTree tree;
  eng::TestScreen* screen = nullptr;
};

TEST_F(TestScreenTest, StartsWithTheMusicPlayingAndTheFirstButtonFocused) {
  EXPECT_TRUE(screen->is_music_playing());
  EXPECT_TRUE(screen->get_button(0)->has_focus());
}

TEST_F(TestScreenTest, ButtonsFollowTheMouse) {
  move_to(centre(2));
  EXPECT_EQ(screen->get_button(2)->get_draw_mode(), eng::BaseButton::DRAW_HOVER);
  EXPECT_EQ(screen->get_button(1)->get_draw_mode(), eng::BaseButton::DRAW_NORMAL);

  mouse(true, centre(1));
  EXPECT_EQ(screen->get_button(1)->get_draw_mode(), eng::BaseButton::DRAW_HOVER_PRESSED);
  mouse(false, centre(1));
  EXPECT_EQ(screen->get_status(), "SELL PRESSED");

  // Let go elsewhere: no press.
  mouse(true, centre(2));
  // The press began on button 2 but ends outside it. A counted press would replace the status left
  // by the earlier click on button 1.
  mouse(false, {10.0f, 10.0f});
  EXPECT_EQ(screen->get_status(), "SELL PRESSED");
}

TEST_F(TestScreenTest, KeyboardMovesTheFocusAndPresses) {
  key(SDLK_RIGHT);
  EXPECT_TRUE(screen->get_button(1)->has_focus());
  key(SDLK_RETURN);
  EXPECT_EQ(screen->get_status(), "SELL PRESSED");
  // Focus goes back from button 1 to button 0, so Space now presses a different button than Return
  // did.
  key(SDLK_LEFT);
  key(SDLK_SPACE);
  EXPECT_EQ(screen->get_status(), "BUY PRESSED");
}

TEST_F(TestScreenTest, TheGamepadMovesTheFocusAndPresses) {
  pad(SDL_CONTROLLER_BUTTON_DPAD_RIGHT);
  pad(SDL_CONTROLLER_BUTTON_DPAD_RIGHT);
  EXPECT_TRUE(screen->get_button(2)->has_focus());
  pad(SDL_CONTROLLER_BUTTON_A);
  EXPECT_EQ(screen->get_status(), "SKIP PRESSED");
}

}  // namespace
