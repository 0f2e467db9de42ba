// The run screen's named animations: a sale's shake and flash with its quieter variants
// and the shake setting, the end screens fading in, and a card's bounces returning to
// the card's own scale.
#include "game/core/screen_animations.h"

#include <gtest/gtest.h>

#include <string>

#include "engine/core/scene_tree.h"
#include "engine/ui/color_rect.h"
#include "engine/ui/control.h"

namespace qm {
namespace {

// Builds a small tree in which one Control stands for the whole screen, with a hidden end screen
// and a card under it. The tests start animations by name through `anim`, move time on by hand and
// then read the nodes back, so nothing depends on the real clock.
struct ScreenAnimationsTest : ::testing::Test {
  void SetUp() override {
    screen = tree.get_root()->add_child_new<eng::Control>("Screen");
    screen->set_size({1920.0f, 1080.0f});
    end_screen = screen->add_child_new<eng::Control>("GameOverScreen");
    end_screen->hide();
    card = screen->add_child_new<eng::Control>("Card");
    anim = screen->add_child_new<ScreenAnimations>();
    ScreenAnimations::Targets t;
    t.screen = screen;
    t.flash_parent = screen;
    t.gameover_screen = end_screen;
    anim->attach(t);
    // The lambda reads the field whenever it is called, so a test can change `shake_setting`
    // between two plays without attaching again.
    anim->seams.screenshake = [this] { return shake_setting; };
  }
  // Runs in steps of 0.02 s, and a time that is no multiple of it is rounded up to a whole step.
  // The 1e-9 keeps the rounding of the summed `t` from adding a step: 0.1 gives five steps, not
  // six.
  void advance(double seconds) {
    for (double t = 0; t < seconds - 1e-9; t += 0.02) tree.advance(0.02);
  }
  // The most the screen moved from its place while `seconds` passed.
  float largest_offset(double seconds) {
    // The screen starts at (0, 0), so its position is its offset. The result is the larger of the
    // two axes, not the diagonal distance, sampled after each step.
    float most = 0;
    for (double t = 0; t < seconds - 1e-9; t += 0.02) {
      tree.advance(0.02);
      const eng::Vec2 at = screen->get_position();
      most = std::max({most, std::abs(at.x), std::abs(at.y)});
    }
    return most;
  }

  eng::SceneTree tree;
  eng::Control* screen = nullptr;
  eng::Control* end_screen = nullptr;
  eng::Control* card = nullptr;
  ScreenAnimations* anim = nullptr;
  bool shake_setting = true;
};

TEST_F(ScreenAnimationsTest, ASaleShakesAndFlashesByItsVariantAndTheShakeSetting) {
  struct Case {
    const char* name;
    bool shake_setting;
    bool shakes;
    float flash_alpha;  // at its start
    bool green;
  };
  for (const Case& c : {Case{"ScreenShake", true, true, 0.3f, false},
                        Case{"ScreenShake_lessflash", true, true, 0.08f, false},
                        Case{"ScreenShake_Green", true, true, 0.3f, true},
                        Case{"ScreenShake_Green_lessflash", false, false, 0.08f, true},
                        Case{"NewPhase", true, false, 0.3f, false},
                        Case{"NewPhase_noflash", true, false, 0.0f, false}}) {
    SCOPED_TRACE(c.name);
    shake_setting = c.shake_setting;
    anim->play(c.name);
    eng::ColorRect* flash = anim->flash_rect();
    ASSERT_NE(flash, nullptr);
    if (c.flash_alpha > 0) {
      EXPECT_TRUE(flash->is_visible());
      EXPECT_NEAR(flash->color.a, c.flash_alpha, 1e-6);
      // A flash with equal green and red counts as not green.
      EXPECT_EQ(flash->color.g > flash->color.r, c.green);
    } else {
      EXPECT_FALSE(flash->is_visible());
    }
    const float moved = largest_offset(0.6);
    // Two pixels separate a shake from none. The case with the setting off must stay under that
    // and still show its flash.
    EXPECT_EQ(moved > 2.0f, c.shakes) << moved;
    // Everything settles: the screen back in place, the flash gone.
    EXPECT_EQ(screen->get_position().x, 0.0f);
    EXPECT_EQ(screen->get_position().y, 0.0f);
    EXPECT_FALSE(flash->is_visible());
  }
}

TEST_F(ScreenAnimationsTest, TheShopsComingAndGoingShakeOnlyWithTheirShakeTrackOn) {
  for (const char* name : {"shop_trigger_on", "shop_trigger_off", "shop_trigger_on_noflash",
                           "shop_trigger_off_noflash"}) {
    // `shake_setting` stays on throughout, so the track alone decides whether the screen moves.
    for (bool track : {true, false}) {
      SCOPED_TRACE(std::string(name) + (track ? " with the track" : " without it"));
      anim->set_shop_trigger_shake(track);
      anim->play(name);
      EXPECT_EQ(largest_offset(0.6) > 2.0f, track);
    }
  }
}

TEST_F(ScreenAnimationsTest, TheScreensAnimationsRunAtTheirOwnSpeedAndTheCardsDoNot) {
  anim->set_speed_scale(0.5);
  anim->play("ScreenShake");
  // At half speed 1.5 times the length plays only 0.75 of the shake; the further 0.6 brings it to
  // 1.05, just past the end.
  advance(ScreenAnimations::SHAKE_S * 1.5);
  EXPECT_TRUE(anim->shaking()) << "half speed: twice as long";
  advance(ScreenAnimations::SHAKE_S * 0.6);
  EXPECT_FALSE(anim->shaking());

  // The half speed is still set here, yet the bounce must be over within 0.2 s.
  anim->play_card(*card, "bounce");
  advance(0.2);
  EXPECT_FLOAT_EQ(card->get_scale().x, 1.0f) << "a card's bounce keeps the game's pace";
}

TEST_F(ScreenAnimationsTest, TheEndScreenFadesInAndTellsItIsOn) {
  int shown = 0;
  anim->seams.game_over_shown = [&shown] { ++shown; };
  anim->play("game_over_noflash");
  EXPECT_TRUE(end_screen->is_visible());
  EXPECT_FALSE(anim->flash_rect()->is_visible()) << "no flash when flashes are off";
  // No time has passed since the play, so the callback comes as the fade starts, not when it ends.
  EXPECT_EQ(shown, 1);
  advance(0.1);
  EXPECT_LT(end_screen->get_modulate().a, 1.0f);
  advance(0.5);
  EXPECT_FLOAT_EQ(end_screen->get_modulate().a, 1.0f);
  anim->play("game_over");
  EXPECT_TRUE(anim->flash_rect()->is_visible());
  anim->play("RESET");
  EXPECT_FALSE(anim->flash_rect()->is_visible());
}

TEST_F(ScreenAnimationsTest, CardBouncesGrowByThePriceMoveAndReturnToTheCardsScale) {
  card->set_scale({1.2f, 1.2f});  // grown by earlier triggers
  float peaks[3] = {};
  const char* names[3] = {"bounce", "big_bounce", "megaBounce"};
  for (int i = 0; i < 3; ++i) {
    anim->play_card(*card, names[i]);
    // Twenty steps are 0.4 s, enough for each bounce to end. The next one then starts from 1.2
    // again, which keeps the three peaks comparable.
    for (int s = 0; s < 20; ++s) {
      tree.advance(0.02);
      peaks[i] = std::max(peaks[i], card->get_scale().x);
    }
    EXPECT_FLOAT_EQ(card->get_scale().x, 1.2f) << names[i];
  }
  EXPECT_LT(peaks[0], peaks[1]);
  EXPECT_LT(peaks[1], peaks[2]);
  // A bounce over a running one still ends on the card's own scale.
  anim->play_card(*card, "megaBounce");
  // Three steps in, the card is still in mid-bounce. Taking its scale at that moment as the one to
  // return to would leave it at the wrong size.
  advance(0.06);
  anim->play_card(*card, "bounce");
  advance(0.4);
  EXPECT_FLOAT_EQ(card->get_scale().x, 1.2f);
  // The inactive card dips.
  anim->play_card(*card, "inactive_bounce");
  // Starts above the card's 1.2, so the first sample replaces it.
  float low = 2;
  for (int s = 0; s < 15; ++s) {
    tree.advance(0.02);
    low = std::min(low, card->get_scale().x);
  }
  EXPECT_LT(low, 1.2f);
  EXPECT_FLOAT_EQ(card->get_scale().x, 1.2f);
}

TEST_F(ScreenAnimationsTest, ACandlesNudgeIsSmallAndShortAndEveryEffectOrTransitionHoldsTheNext) {
  struct Case {
    const char* name;
    bool shake_setting;
    float most_px;      // the farthest the screen goes (0: it stays)
    float flash_alpha;  // at its start (0: none)
    double busy_s;      // how long it counts as playing
  };
  const float nudge = ScreenAnimations::NUDGE_PX;
  for (const Case& c : {Case{"NewBar", true, nudge, 0.04f, ScreenAnimations::NUDGE_S},
                        Case{"NewBar_noflash", true, nudge, 0.0f, ScreenAnimations::NUDGE_S},
                        Case{"NewBar", false, 0.0f, 0.04f, ScreenAnimations::NUDGE_S},
                        Case{"ScreenShake_lessflash", true, ScreenAnimations::SHAKE_PX, 0.08f, 0.35},
                        Case{"NewPhase_noflash", true, 0.0f, 0.0f, 0.2},
                        Case{"shop_trigger_off_noflash", true, ScreenAnimations::SHAKE_PX, 0.0f,
                             ScreenAnimations::SHAKE_S},
                        Case{"game_over_noflash", true, 0.0f, 0.0f, 0.4}}) {
    SCOPED_TRACE(std::string(c.name) + (c.shake_setting ? "" : " with shaking off"));
    shake_setting = c.shake_setting;
    // Each case needs the one before it to have ended, or its own playing time could not be told
    // apart.
    ASSERT_FALSE(anim->playing());
    anim->play(c.name);
    EXPECT_TRUE(anim->playing());
    eng::ColorRect* flash = anim->flash_rect();
    EXPECT_EQ(flash->is_visible(), c.flash_alpha > 0);
    if (c.flash_alpha > 0) {
      EXPECT_NEAR(flash->color.a, c.flash_alpha, 1e-6);
    }
    // Stops 0.01 to 0.03 s before the end, as the time is rounded up to whole steps: for 0.2 s it
    // asks for 0.17 and runs nine steps, 0.18 s. The 0.08 s further down then passes the end, at
    // 0.26 s.
    const float moved = largest_offset(c.busy_s - 0.03);
    EXPECT_TRUE(anim->playing()) << "still on just before its end";
    if (c.most_px > 0) {
      EXPECT_GT(moved, 0.5f);
      // The limit holds for each axis by itself, with a little room for float rounding.
      EXPECT_LE(moved, c.most_px + 1e-4f);
    } else {
      EXPECT_EQ(moved, 0.0f);
    }
    advance(0.08);
    EXPECT_FALSE(anim->playing()) << "over once its time is up";
    EXPECT_EQ(screen->get_position().x, 0.0f);
    EXPECT_EQ(screen->get_position().y, 0.0f);
    // The game over animation makes this screen visible, so it is hidden again after each case.
    end_screen->hide();
  }
  // At half speed it holds twice as long; RESET ends it at once.
  anim->set_speed_scale(0.5);
  anim->play("NewBar");
  // 1.6 times the length at half speed is 0.8 of the nudge, so it is still playing; at full speed
  // it would have ended.
  advance(ScreenAnimations::NUDGE_S * 1.6);
  EXPECT_TRUE(anim->playing());
  anim->play("RESET");
  EXPECT_FALSE(anim->playing());
  // A card's animation is no screen effect.
  anim->play_card(*card, "megaBounce");
  EXPECT_FALSE(anim->playing());
}

}  // namespace
}  // namespace qm
