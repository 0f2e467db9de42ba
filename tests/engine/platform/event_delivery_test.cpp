#include "engine/platform/event_delivery.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/scene_tree.h"
#include "engine/input/input.h"
#include "engine/input/input_map.h"

namespace {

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

}  // namespace
