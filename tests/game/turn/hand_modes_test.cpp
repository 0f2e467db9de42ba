// The run screen's hand modes: one mode at a time, the frame, highlights and cursor of
// each, the pending cost on the token display, the cost labels of the three buttons and
// the banner of a mode switched on.

#include "game/turn/hand_modes.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/audio/audio_server.h"
#include "engine/core/scene_tree.h"
#include "engine/input/input.h"
#include "engine/io/temp_data_dir.h"
#include "engine/io/translation.h"
#include "engine/ui/button.h"
#include "engine/ui/rich_text_label.h"
#include "game/catalogue/item_dic.h"
#include "game/core/main_screen.h"
#include "game/support/run_screen_fixture.h"
#include "game/core/services.h"
#include "game/title/save_num.h"
#include "game/turn/my_skill_button.h"

namespace qm {
namespace {

using Mode = HandModes::Mode;

// Builds the main screen on its own, without a scene tree, and drives its hand modes directly. The
// modes write to the run's labels, buttons and token display, and set the cursor on the global
// input object, so the tests read the results in those places.
struct HandModesTest : ::testing::Test {
  void SetUp() override {
    eng::set_locale("en");
    // The input object is global and keeps its cursor shape, so it is reset on both sides of a
    // test to stop one test from affecting the next.
    eng::Input::singleton().reset();
    run.tokens = 12;
  }
  void TearDown() override {
    eng::Input::singleton().reset();
  }
  std::string tokens_text() const { return run.view.token_text->get_text(); }

  // Members are built in this order and destroyed in reverse. The silent audio server is therefore
  // installed before the main screen exists and outlives it, and modes can refer to run because
  // run is built first.
  eng::AudioServer audio_{eng::AudioOutput::Null};
  ScopedAudio installed_audio_{&audio_};
  MainScreen run;
  HandModes& modes = run.hand_modes;
};

// The rows run one after another on the same screen without returning to normal, so each switch
// must also undo the frame, highlight and cursor of the mode before it.
TEST_F(HandModesTest, OneModeAtATimeWithItsFrameHighlightAndCursor) {
  struct Case {
    Mode mode;
    int portrait;
    eng::CursorShape cursor;
    eng::Color tint;
    // A pointer to member lets the loop below compare all three highlights with the one the row
    // expects.
    eng::Control* HandModes::*highlight;
  };
  for (const Case& c : {Case{Mode::Move, 1, eng::CursorShape::Move, HandModes::MOVE_TINT,
                             &HandModes::move_mode_highlight},
                        Case{Mode::Remove, 1, eng::CursorShape::Discard, HandModes::REMOVE_TINT,
                             &HandModes::remove_mode_highlight},
                        Case{Mode::Merge, 6, eng::CursorShape::Upgrade, HandModes::UPGRADE_TINT,
                             &HandModes::merge_mode_highlight},
                        Case{Mode::Merge, 8, eng::CursorShape::Rot, HandModes::ROT_TINT,
                             &HandModes::merge_mode_highlight}}) {
    // The third mode depends on the character: portrait 6 makes it UPGRADE and portrait 8 makes it
    // ROT.
    run.portrait_id = c.portrait;
    if (c.mode == Mode::Move) modes.set_hand_mode_move(true);
    if (c.mode == Mode::Remove) modes.set_hand_mode_remove(true);
    if (c.mode == Mode::Merge) modes.set_hand_mode_merge(true);
    EXPECT_EQ(modes.mode(), c.mode);
    // Exactly one of the four flags may be set, and normal counts as one of them.
    EXPECT_EQ(int(modes.hand_mode_move()) + int(modes.hand_mode_remove()) +
                  int(modes.hand_mode_merge()) + int(modes.hand_mode_norm()),
              1);
    EXPECT_EQ(modes.cursor(), c.cursor);
    // The shape is checked in the modes and also in the input object, which has to receive it.
    EXPECT_EQ(eng::Input::singleton().get_cursor_shape(), c.cursor);
    EXPECT_TRUE(modes.frame()->is_visible());
    EXPECT_EQ(modes.frame()->get_modulate(), c.tint);
    for (eng::Control* HandModes::*h :
         {&HandModes::move_mode_highlight, &HandModes::remove_mode_highlight,
          &HandModes::merge_mode_highlight})
      EXPECT_EQ((modes.*h)->is_visible(), h == c.highlight);
  }
  modes.set_hand_mode_norm(true);
  EXPECT_EQ(modes.mode(), Mode::Normal);
  EXPECT_FALSE(modes.frame()->is_visible());
  EXPECT_FALSE(modes.merge_mode_highlight->is_visible());
  EXPECT_EQ(modes.cursor(), eng::CursorShape::Normal);
  EXPECT_EQ(tokens_text(), "[right]TOKENS: 12");
}

TEST_F(HandModesTest, TheTokenDisplayShowsThePendingCostOfTheMode) {
  modes.set_hand_modify_cost(2);
  modes.set_hand_mode_move(true);
  EXPECT_EQ(tokens_text(), "[right]TOKENS: 12 [color=firebrick](-2)");
  // The same price of 2 is shown as 20 once UPGRADE is on, because an upgrade costs ten times the
  // price.
  run.portrait_id = 6;
  modes.set_hand_mode_merge(true);
  EXPECT_EQ(tokens_text(), "[right]TOKENS: 12 [color=firebrick](-20)");
  run.portrait_id = 8;
  // MERGE is already on, but it is set again so that the display is written for the new portrait.
  modes.set_hand_mode_merge(true);
  EXPECT_EQ(tokens_text(), "[right]TOKENS: 12 [color=firebrick](-3)");
  // A change of price while the mode is on updates the pending cost at once, with no need to
  // switch the mode again.
  modes.set_rot_cost(6);
  EXPECT_EQ(tokens_text(), "[right]TOKENS: 12 [color=firebrick](-6)");
  // Spending tokens shows the count alone again.
  modes.take_tokens(6);
  // The mode is still on here, yet the payment leaves only the count: 12 less 6.
  EXPECT_EQ(tokens_text(), "[right]TOKENS: 6");
  modes.set_hand_mode_norm(true);
  EXPECT_EQ(tokens_text(), "[right]TOKENS: 6");
}

TEST_F(HandModesTest, CostLabelsFollowThePriceWhichNeverGoesBelowZero) {
  struct Case {
    int set, shown;
    const char* label;
  };
  // The wording is singular for 0 and 1 and plural from 2. Setting -3 stores 0, and the buttons
  // show the stored value, not the one passed in.
  for (const Case& c :
       {Case{0, 0, "[right](MODIFY COST: 0 TOKEN)"}, Case{1, 1, "[right](MODIFY COST: 1 TOKEN)"},
        Case{2, 2, "[right](MODIFY COST: 2 TOKENS)"},
        Case{-3, 0, "[right](MODIFY COST: 0 TOKEN)"}}) {
    modes.set_hand_modify_cost(c.set);
    EXPECT_EQ(modes.hand_modify_cost(), c.shown);
    EXPECT_EQ(modes.modify_cost_text->get_text(), c.label);
    EXPECT_EQ(run.view.move_mode_button->get_text(), "MOVE (-" + std::to_string(c.shown) + ")");
    EXPECT_EQ(run.view.remove_mode_button->get_text(),
              "DISCARD (-" + std::to_string(c.shown) + ")");
  }
}

TEST_F(HandModesTest, TheThirdButtonShowsUpgradeAtTenTimesOrRot) {
  run.portrait_id = 6;
  run.setup_char_6();
  modes.set_hand_modify_cost(0);
  EXPECT_EQ(run.view.merge_mode_button->get_text(), "UPGRADE (-0)");
  EXPECT_EQ(modes.upgrade_cost(), 0);
  modes.set_hand_modify_cost(2);
  EXPECT_EQ(run.view.merge_mode_button->get_text(), "UPGRADE (-20)");

  // A second run has its own price and button, so the UPGRADE label above cannot carry over into
  // the ROT checks.
  MainScreen rot_run;
  rot_run.portrait_id = 8;
  rot_run.setup_char_8();
  EXPECT_EQ(rot_run.view.merge_mode_button->get_text(), "ROT (-3)") << "3 at the start of a run";
  // The shared price does not touch ROT: setting it to 4 leaves the label at 3, and only
  // set_rot_cost() changes it.
  rot_run.hand_modes.set_hand_modify_cost(4);
  EXPECT_EQ(rot_run.view.merge_mode_button->get_text(), "ROT (-3)");
  rot_run.hand_modes.set_rot_cost(9);
  EXPECT_EQ(rot_run.view.merge_mode_button->get_text(), "ROT (-9)");
}

// Pressing the button of the active mode returns to normal, while pressing another button goes
// straight to that mode. Both drop a card picked for MOVE, so no pick is left over for a later
// swap.
TEST_F(HandModesTest, ModeButtonsToggleAndSwitchingDropsThePickedCard) {
  run.card_hand->set_skill_slot(3);
  MySkillButton* picked = run.card_hand->hand_slots().front();
  modes._on_move_mode_button_pressed();
  EXPECT_EQ(modes.mode(), Mode::Move);
  EXPECT_EQ(modes.banner_text(),
            "[center][color=aqua]SELECTED: MOVE[/color]\n[font_size=16](RIGHT CLICK TO CANCEL)");
  // The pick is set directly, which spares the test a dealt hand; a bare slot is enough.
  modes.set_mode_move_target_1(picked);
  modes._on_move_mode_button_pressed();
  EXPECT_EQ(modes.mode(), Mode::Normal);
  EXPECT_EQ(modes.mode_move_target_1(), nullptr);

  modes._on_move_mode_button_pressed();
  modes.set_mode_move_target_1(picked);
  modes._on_remove_mode_button_pressed();
  EXPECT_EQ(modes.mode(), Mode::Remove);
  EXPECT_EQ(modes.mode_move_target_1(), nullptr);
  EXPECT_EQ(modes.banner_text(),
            "[center][color=red]SELECTED: REMOVE[/color]\n[font_size=16](RIGHT CLICK TO CANCEL)");
  // The banner's text is written for every mode, so the text alone does not show that the banner
  // is on screen.
  EXPECT_FALSE(modes.mode_banner->is_visible()) << "only the third mode plays the banner";
  modes._on_remove_mode_button_pressed();
  EXPECT_EQ(modes.mode(), Mode::Normal);

  // The portrait is read when the button is pressed, so changing it here is enough to turn the
  // third mode into ROT.
  run.portrait_id = 8;
  modes._on_merge_mode_button_pressed();
  EXPECT_EQ(
      modes.banner_text(),
      "[center][color=Darkviolet]SELECTED: ROT[/color]\n[font_size=16](RIGHT CLICK TO CANCEL)");
  EXPECT_TRUE(modes.mode_banner->is_visible());
  modes._on_merge_mode_button_pressed();
  EXPECT_EQ(modes.mode(), Mode::Normal);
  run.portrait_id = 6;
  modes._on_merge_mode_button_pressed();
  EXPECT_EQ(
      modes.banner_text(),
      "[center][color=green]SELECTED: UPGRADE[/color]\n[font_size=16](RIGHT CLICK TO CANCEL)");
}

// At scale 2 the first raise uses the free modification and leaves the price at 0; the two after
// it add 2 each and reach 4.
TEST_F(HandModesTest, PricesRiseByTheScaleUnlessAModificationIsFree) {
  modes.modify_cost_scale = 2;
  modes.free_hand_modif = 1;
  modes.raise_price();
  EXPECT_EQ(modes.hand_modify_cost(), 0);
  EXPECT_EQ(modes.free_hand_modif, 0);
  modes.raise_price();
  modes.raise_price();
  EXPECT_EQ(modes.hand_modify_cost(), 4);
}

// The banner plays over time, so its test needs the fixture's scene tree, which the plain fixture
// above does without.
class HandModesBanner : public testing::RunScreenFixture {};

TEST_F(HandModesBanner, RunsAtTheSameRealSpeedAtEveryGameSpeed) {
  MainScreen* run = enter(Root::Bare);
  tree_->set_game_speed(2.0);
  run->portrait_id = 6;
  run->hand_modes._on_merge_mode_button_pressed();
  // The banner's speed is the inverse of the game speed: at 2 it plays at 0.5, and the two cancel
  // out.
  EXPECT_DOUBLE_EQ(run->hand_modes.banner_speed_scale(), 0.5);
  EXPECT_TRUE(run->hand_modes.mode_banner->is_visible());
  // One hundred steps of 0.02 seconds give the banner time to finish and hide itself.
  for (int i = 0; i < 100; ++i) tree_->advance(0.02);  // 2 s of real time
  EXPECT_FALSE(run->hand_modes.mode_banner->is_visible());
}

}  // namespace
}  // namespace qm
