// A run screen in a fresh scene tree, as the game shows it: the catalogues with their
// card functions as the game's start makes them, a fresh data folder, the null audio
// back end installed for the test, a fresh headless window, the run tables reset and the
// generator seeded, with helpers that start a run and push input the way the window
// does. A card played without its function fails the test.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <memory>

#include "engine/audio/audio_server.h"
#include "engine/core/input_event.h"
#include "engine/core/scene_tree.h"
#include "engine/input/input.h"
#include "engine/io/random.h"
#include "engine/io/temp_data_dir.h"
#include "engine/io/translation.h"
#include "engine/text/font_library.h"
#include "engine/ui/button.h"
#include "engine/ui/control.h"
#include "engine/ui/gui_root.h"
#include "game/catalogue/item_dic.h"
#include "game/core/game_start.h"
#include "game/core/game_window.h"
#include "game/core/main_screen.h"
#include "game/core/services.h"
#include "game/dayend/day_cycle.h"
#include "game/dayend/dayend_shop.h"
#include "game/support/text_theme.h"
#include "game/title/save_num.h"
#include "game/turn/day_play.h"

namespace qm::testing {

class RunScreenFixture : public ::testing::Test {
 protected:
  // What the run screen is added under.
  enum class Root {
    Bare,       // the tree's own root, as the top-level scene shows it
    Gui,        // an interface root, so that its controls can take the focus
    ThemedGui,  // an interface root with the game's fonts, so that texts lay out
  };
  // A new run's settings.
  struct RunOptions {
    int portrait = 1;
    bool tutorial = false;
    int difficulty = 0;
    Root root = Root::ThemedGui;
    // Called once the screen is in the tree, before the start-up's waits.
    std::function<void(MainScreen&)> entered;
  };

  // `seed` reseeds the generator before each test; `step` is the frame `advance` plays.
  explicit RunScreenFixture(std::uint64_t seed = 23, double step = 0.05)
      : seed_(seed), step_(step) {}

  void SetUp() override {
    // The cards, perks and pills with their functions, as the game's start makes them.
    prepare_catalogues();
    missing_before_ = ItemDic::instance().effects().missing_calls();
    eng::set_locale("en");
    SaveNum::reset();
    ItemDic::instance().reset_run_state();
    eng::Input::singleton().reset();
    eng::rng().seed(seed_);
  }
  void TearDown() override {
    const CardEffects& effects = ItemDic::instance().effects();
    EXPECT_EQ(effects.missing_calls(), missing_before_)
        << "a card was played without its function, last " << effects.last_missing();
    tree_.reset();
    SaveNum::reset();
    ItemDic::instance().reset_run_state();
    eng::Input::singleton().reset();  // the cursor a hovered card asked for
  }

  // The run screen entering a new tree under `root`, with the run settings as they are.
  MainScreen* enter(Root root) {
    tree_ = std::make_unique<eng::SceneTree>();
    gui_ = nullptr;
    if (root == Root::Bare) {
      run_ = static_cast<MainScreen*>(tree_->get_root()->add_child(std::make_unique<MainScreen>()));
      return run_;
    }
    gui_ = tree_->get_root()->add_child_new<eng::GuiRoot>();
    if (root == Root::ThemedGui) gui_->set_ui_theme(text_theme(fonts_));
    run_ = static_cast<MainScreen*>(gui_->add_child(std::make_unique<MainScreen>()));
    return run_;
  }
  // A fresh run with `options`, through the start-up's waits; whether it booted is the
  // caller's to check.
  MainScreen* start(const RunOptions& options) {
    SaveNum& s = SaveNum::instance();
    s.tutorial_enabled = options.tutorial;
    s.current_char = options.portrait;
    s.difficulty = options.difficulty;
    enter(options.root);
    if (options.entered) options.entered(*run_);
    advance(3.1);
    return run_;
  }
  // A fresh run of `portrait` at difficulty 0 without the tutorial, booted.
  MainScreen* boot(int portrait, Root root = Root::ThemedGui) {
    RunOptions options;
    options.portrait = portrait;
    options.root = root;
    start(options);
    EXPECT_TRUE(run_->has_booted());
    return run_;
  }

  void advance(double seconds) {
    for (double t = 0; t < seconds; t += step_) tree_->advance(step_);
  }

  // Input as the window delivers it.
  void push(eng::InputEvent e) { tree_->push_input(e); }
  eng::Vec2 centre_of(const eng::Control& c) {
    tree_->advance(0.0);  // lays the controls out
    return c.get_global_rect().center();
  }
  void mouse_to(const eng::Control& c) {
    eng::InputEvent motion;
    motion.kind = eng::InputEvent::Kind::MouseMotion;
    motion.position = centre_of(c);
    push(motion);
  }
  // A left click at the control's centre: motion, button down and up, each with its
  // action.
  void mouse_click(const eng::Control& c) {
    mouse_to(c);
    for (bool down : {true, false}) {
      eng::InputEvent e;
      e.kind = eng::InputEvent::Kind::MouseButton;
      e.button_index = eng::Control::MOUSE_BUTTON_LEFT;
      e.pressed = down;
      e.position = centre_of(c);
      push(e);
      eng::InputEvent a;
      a.kind = eng::InputEvent::Kind::Action;
      a.action = "left_click";
      a.pressed = down;
      push(a);
    }
    advance(0.02);
  }
  // The opening shop's card-type choice: the first offer confirmed and its gift pill
  // skipped for the tokens, which closes the shop before day 1. Call it inside
  // ASSERT_NO_FATAL_FAILURE.
  void take_opening_type() {
    auto* shop = dynamic_cast<dayend_shop*>(run_->day_cycle->end_day_shop());
    ASSERT_NE(shop, nullptr);
    ASSERT_EQ(shop->phase(), dayend_shop::Phase::AddType);
    shop->toggle_pool_choice(1, true);
    if (!shop->is_glitch_variant()) shop->_on_confirm_pool_button_pressed();
    shop->_on_discard_gift_pool_button_pressed();
    advance(0.02);
  }
  // Through the opening shop into day 1: START DAY, `shop_seconds` in the shop, its
  // type taken, START DAY again and `day_seconds` of the day. Call it inside
  // ASSERT_NO_FATAL_FAILURE.
  void open_first_day(double shop_seconds, double day_seconds) {
    run_->view.start_day_button->pressed.emit();
    advance(shop_seconds);
    ASSERT_NO_FATAL_FAILURE(take_opening_type());
    run_->view.start_day_button->pressed.emit();
    advance(day_seconds);
  }
  // The desk as a day under way leaves it: TRADE, SHORT and SKIP usable (SHORT shown
  // only where the run shorts), DISCARD and SELL on.
  void open_desk() {
    DayPlay& day = *run_->day_play;
    for (DayPlay::ButtonState* b : {&day.desk.trade, &day.desk.short_button, &day.desk.skip}) {
      b->enabled = true;
      b->greyed = false;
    }
    day.desk.discard.enabled = day.desk.sell.enabled = true;
    day.desk_changed.emit();
  }
  // A gamepad action pressed and released.
  void pad(const char* action) {
    for (bool down : {true, false}) {
      eng::InputEvent e;
      e.kind = eng::InputEvent::Kind::Action;
      e.action = action;
      e.pressed = down;
      push(e);
    }
    advance(0.02);
  }

  std::uint64_t seed_;
  std::size_t missing_before_ = 0;
  double step_;
  eng::TempDataDir data_;
  eng::AudioServer audio_{eng::AudioOutput::Null};
  ScopedAudio installed_audio_{&audio_};
  ScopedGameWindow headless_window_{nullptr};
  eng::FontLibrary fonts_;
  std::unique_ptr<eng::SceneTree> tree_;
  eng::GuiRoot* gui_ = nullptr;
  MainScreen* run_ = nullptr;
};

}  // namespace qm::testing
