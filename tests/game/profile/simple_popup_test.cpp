// The run screen's simple pop-up: opening reveals the text over 0.8 s, a second opening
// starts the reveal again, the clear button and the coverer close it with every other
// side window, and the message feed shows nothing.

#include "game/profile/simple_popup.h"

#include <gtest/gtest.h>

#include "engine/audio/audio_server.h"
#include "engine/core/scene_tree.h"
#include "engine/io/translation.h"
#include "engine/ui/button.h"
#include "engine/ui/gui_root.h"
#include "engine/ui/panel.h"
#include "engine/ui/rich_text_label.h"
#include "game/core/main_screen.h"
#include "game/core/services.h"

namespace qm {
namespace {

// SetUp hangs a bare screen below a GuiRoot and builds the pop-up on it, so input pushed into the
// tree can reach its buttons. gui_ and screen_ are plain pointers to nodes of tree_. Members are
// destroyed in reverse order: popup goes before the tree it was built in, and the audio server
// goes last.
struct SimplePopUpTest : ::testing::Test {
  void SetUp() override {
    eng::set_locale("en");
    gui_ = tree_.get_root()->add_child_new<eng::GuiRoot>();
    screen_ = gui_->add_child_new<eng::Control>("Screen");
    popup.build(*screen_);
  }
  // Time runs in 0.02 s steps, so 0.4 s takes about twenty; rounding in the running sum may add
  // one more. With 0 no step is run.
  void advance(double seconds) {
    for (double t = 0; t < seconds; t += 0.02) tree_.advance(0.02);
  }
  void press_at(eng::Vec2 point) {
    for (bool down : {true, false}) {
      eng::InputEvent e;
      e.kind = eng::InputEvent::Kind::MouseButton;
      e.button_index = eng::Control::MOUSE_BUTTON_LEFT;
      e.pressed = down;
      e.position = point;
      tree_.push_input(e);
    }
  }

  eng::AudioServer audio_{eng::AudioOutput::Null};
  ScopedAudio installed_audio_{&audio_};
  eng::SceneTree tree_;
  eng::GuiRoot* gui_ = nullptr;
  eng::Control* screen_ = nullptr;
  SimplePopUp popup;
};

TEST_F(SimplePopUpTest, OpensCentredAndRevealsTheTextOverEightTenths) {
  ASSERT_FALSE(popup.is_open());
  EXPECT_FALSE(popup.button_coverer->is_visible());
  popup.trigger_simple_popup("NOT ENOUGH TOKENS", "YOU NEED MORE TOKENS TO PERFORM THIS ACTION.");
  EXPECT_TRUE(popup.is_open());
  EXPECT_TRUE(popup.button_coverer->is_visible());
  EXPECT_EQ(popup.pop_up_title->get_text(), "[center]NOT ENOUGH TOKENS");
  EXPECT_EQ(popup.pop_up_desc->get_text(), "[center]YOU NEED MORE TOKENS TO PERFORM THIS ACTION.");
  EXPECT_FLOAT_EQ(popup.pop_up_desc->get_visible_ratio(), 0.0f);
  // Half of the reveal time. The wide bounds leave room for easing and for the rounding of the
  // steps.
  advance(0.4);
  const float half = popup.pop_up_desc->get_visible_ratio();
  EXPECT_GT(half, 0.2f);
  EXPECT_LT(half, 0.8f);
  // A second opening takes the texts again and starts the reveal from the beginning.
  popup.trigger_simple_popup("NOT ENOUGH TOKENS", "YOU NEED MORE TOKENS TO PERFORM THIS ACTION.");
  EXPECT_FLOAT_EQ(popup.pop_up_desc->get_visible_ratio(), 0.0f);
  // Had the first reveal gone on, 0.4 + 0.5 = 0.9 s would have finished it, so a ratio below 1
  // proves the restart. The next 0.5 s brings the new reveal to 1.0 s, past its end.
  advance(0.5);
  EXPECT_LT(popup.pop_up_desc->get_visible_ratio(), 1.0f);
  advance(0.5);
  EXPECT_FLOAT_EQ(popup.pop_up_desc->get_visible_ratio(), 1.0f);
  // Time alone never closes it.
  advance(5.0);
  EXPECT_TRUE(popup.is_open());
  // Two openings still leave a single child here: a second opening must not add a second window.
  EXPECT_EQ(popup.secondary_buttons->get_child_count(), 1);
}

TEST_F(SimplePopUpTest, TheClearButtonAndTheCovererCloseEverySideWindow) {
  auto* other = popup.secondary_buttons->add_child_new<eng::Panel>("OtherWindow");
  for (bool by_coverer : {false, true}) {
    // The first pass hid this window, so it is shown anew; otherwise the second pass would prove
    // nothing about it.
    other->show();
    popup.trigger_simple_popup("A", "B");
    advance(0.1);
    // A tick of no length has to go to the tree directly, as the fixture's advance(0.0) would run
    // no step.
    tree_.advance(0.0);
    // The coverer is pressed anywhere beside the window.
    press_at(by_coverer ? eng::Vec2{30.0f, 30.0f}
                        : popup.pop_up_clear_button->get_global_rect().center());
    EXPECT_FALSE(popup.is_open()) << by_coverer;
    EXPECT_FALSE(other->is_visible());
    EXPECT_FALSE(popup.button_coverer->is_visible());
  }
}

TEST_F(SimplePopUpTest, AGamepadPlayerClearsItAndGetsTheFocusBack) {
  auto* card = screen_->add_child_new<eng::Button>("CARD", "Card");
  card->set_size({80, 80});
  // Without the focus on the card before the opening there would be nothing to give back at the
  // end.
  ASSERT_TRUE(card->grab_focus());
  popup.trigger_simple_popup("A", "B");
  EXPECT_TRUE(popup.pop_up_clear_button->has_focus());
  eng::InputEvent e;
  e.kind = eng::InputEvent::Kind::Action;
  e.action = "ui_accept";
  for (bool down : {true, false}) {
    eng::InputEvent a = e;
    a.pressed = down;
    tree_.push_input(a);
  }
  EXPECT_FALSE(popup.is_open());
  EXPECT_TRUE(card->has_focus());
}

TEST(RunScreenPopUp, RunScreenOpensItAndTheMessageFeedShowsNothing) {
  eng::AudioServer audio{eng::AudioOutput::Null};
  const ScopedAudio installed_audio(&audio);
  MainScreen run;
  const int children = run.get_child_count();
  run.show_message("TITLE", "TEXT", "SENDER", "Graphics/UI/icon.png");
  EXPECT_EQ(run.get_child_count(), children);
  EXPECT_FALSE(run.simple_popup.is_open());
  EXPECT_FALSE(run.new_year_event);
  // Each handler is called directly, without input, and the pop-up is opened again between them
  // because the first one has closed it.
  run.trigger_simple_popup("T", "D");
  EXPECT_TRUE(run.simple_popup.is_open());
  run._on_pop_up_clear_button_pressed();
  EXPECT_FALSE(run.simple_popup.is_open());
  run.trigger_simple_popup("T", "D");
  run._on_button_coverer_pressed();
  EXPECT_FALSE(run.simple_popup.button_coverer->is_visible());
}

}  // namespace
}  // namespace qm
