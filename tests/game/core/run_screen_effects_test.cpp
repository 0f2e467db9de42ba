// What the run screen plays when its values move: a candle's nudge of the screen by the
// shake and flash settings, held back while a transition runs; the value frames bouncing
// with one short sound when their value is set (the price, the shares, the leverage, the
// day's end price, the buff box at the first buff).
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "engine/ui/control.h"
#include "engine/ui/rich_text_label.h"
#include "game/core/card_sounds.h"
#include "game/core/main_screen.h"
#include "game/core/run_screen_view.h"
#include "game/core/screen_animations.h"
#include "game/dayend/day_cycle.h"
#include "game/save/global_settings.h"
#include "game/support/card_days.h"
#include "game/support/run_screen_fixture.h"
#include "game/turn/day_play.h"
#include "game/turn/position_fields.h"

namespace qm {
namespace {

class CandleNudges : public testing::CardDays {};

// Each day of the table is played with its settings from the settings file, as the
// options panel leaves them.
TEST_F(CandleNudges, EachCandleOfADayAsksForTheNudgeItsSettingsAllow) {
  struct Case {
    const char* what;
    bool shake, flash;
    bool transition;    // a transition still runs through the whole day
    const char* asked;  // what each candle asks for; none
  };
  const std::vector<Case> cases = {
      {"shake and flash on", true, true, false, "NewBar"},
      {"flash off", true, false, false, "NewBar_noflash"},
      {"shake off", false, true, false, nullptr},
      {"a transition running", true, true, true, nullptr},
  };
  ASSERT_NO_FATAL_FAILURE(boot(1, false));
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ASSERT_NO_FATAL_FAILURE(open_day(true));
    ASSERT_TRUE(global_settings::update_file(
        global_settings::Json{{"screenshake", c.shake}, {"flash", c.flash}}));
    run_->setup_settings();
    ScreenAnimations& anim = *run_->animations;
    advance(1.0);  // the day's opening transition is over
    ASSERT_FALSE(anim.playing());
    if (c.transition) {
      // Slowed down, the shop's leaving lasts the whole hand.
      anim.set_speed_scale(0.001);
      anim.play("shop_trigger_off_noflash");
    }
    const std::size_t before = anim.played().size();
    auto nudges = [&anim, before] {
      std::vector<std::string> out;
      for (std::size_t i = before; i < anim.played().size(); ++i)
        if (anim.played()[i].rfind("NewBar", 0) == 0) out.push_back(anim.played()[i]);
      return out;
    };
    std::vector<std::size_t> nudges_at_candle;
    const auto id = run_->signals.bar_genned.connect(
        [&] { nudges_at_candle.push_back(nudges().size()); });
    ASSERT_NO_FATAL_FAILURE(trade_day());
    run_->signals.bar_genned.disconnect(id);
    ASSERT_FALSE(nudges_at_candle.empty());
    const std::vector<std::string> asked = nudges();
    if (c.asked) {
      // One per candle, each asked before the candle is announced; the sale's own
      // shake may hold the last one back.
      for (std::size_t i = 0; i + 1 < nudges_at_candle.size(); ++i)
        EXPECT_EQ(nudges_at_candle[i], i + 1) << "candle " << i;
      EXPECT_GE(asked.size(), nudges_at_candle.size() - 1);
      for (const std::string& name : asked) EXPECT_EQ(name, c.asked);
    } else {
      EXPECT_TRUE(asked.empty()) << asked.size() << " asked, first " << asked.front();
    }
    anim.play("RESET");
    run_->setup_settings();  // the pace of the game speed again
  }
}

class ValueBounces : public testing::RunScreenFixture {
 protected:
  ValueBounces() : RunScreenFixture(5) {}
  // The one-shot sounds played out first, so that the next one counts.
  int quiet_voices() {
    audio_.advance_real(30.0);
    return audio_.get_voice_count();
  }
};

TEST_F(ValueBounces, EachValueBouncesItsOwnFrameWithOneSound) {
  boot(1, Root::Bare);
  ASSERT_NO_FATAL_FAILURE(open_first_day(1.5, 2.3));
  RunScreenView& v = run_->view;
  ASSERT_TRUE(v.boost_frame->is_inside_tree());
  ASSERT_FALSE(v.boost_frame->is_visible());
  struct Frame {
    const char* name;
    eng::Control* control;
  };
  const std::vector<Frame> frames = {{"price", v.price_var_frame},
                                     {"shares", v.share_frame},
                                     {"leverage", v.lev_frame},
                                     {"buff box", v.boost_frame}};
  struct Case {
    const char* what;
    std::function<void(MainScreen&)> act;
    const char* bounced;  // the frame's name; none
    bool box_placed;      // the buff box put after the hand's title
  };
  const double price = run_->current_price;
  const std::vector<Case> cases = {
      {"a new price", [price](MainScreen& r) { r.trade_values.set_current_price(price + 3); },
       "price", false},
      {"the same price", [price](MainScreen& r) { r.trade_values.set_current_price(price + 3); },
       nullptr, false},
      {"shares", [](MainScreen& r) { r.position_fields.set_share_stack(12); }, "shares", false},
      {"leverage", [](MainScreen& r) { r.position_fields.set_lev_stack(2.5); }, "leverage", false},
      {"the day's end price", [](MainScreen& r) { r.day_cycle->show_day_price_change(); }, "price",
       false},
      {"the first buff, 1 to 1.5", [](MainScreen& r) { r.card_run.set_card_modif_mult(1.5); },
       "buff box", true},
      {"a further buff, 1.5 to 2", [](MainScreen& r) { r.card_run.set_card_modif_mult(2.0); },
       nullptr, false},
  };
  const eng::Vec2 away{5.0f, 5.0f};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    advance(0.5);  // every earlier bounce over
    for (const Frame& f : frames) ASSERT_FLOAT_EQ(f.control->get_scale().x, 1.0f) << f.name;
    v.boost_frame->set_position(away);
    const int voices = quiet_voices();
    c.act(*run_);
    EXPECT_EQ(audio_.get_voice_count() - voices, c.bounced ? 1 : 0) << "one sound per bounce";
    advance(0.06);
    for (const Frame& f : frames) {
      const bool grew = f.control->get_scale().x > 1.01f;
      EXPECT_EQ(grew, c.bounced && std::string(f.name) == c.bounced) << f.name;
    }
    if (c.box_placed) {
      EXPECT_EQ(v.boost_frame->get_position(), v.boost_place());
      EXPECT_TRUE(v.boost_frame->is_visible());
      EXPECT_TRUE(v.boost_text->is_visible());
    } else {
      EXPECT_EQ(v.boost_frame->get_position(), away);
    }
  }
  // Shown once, the box stays, reading the buff.
  EXPECT_TRUE(v.boost_frame->is_visible());
  EXPECT_NE(v.boost_text->get_text().find("+1.00X"), std::string::npos) << v.boost_text->get_text();
}

// A very good day lights the position panel: past 100 % of gain its first outline comes
// on with a bounce of the panel; past 300 % a week, while lit, the second; a higher gain
// after that changes nothing more, and the sale's clean-up puts both out.
TEST_F(ValueBounces, AVeryGoodDayLightsThePositionPanelUntilTheSale) {
  boot(1, Root::Bare);
  ASSERT_NO_FATAL_FAILURE(open_first_day(1.5, 2.3));
  RunScreenView& v = run_->view;
  CardSounds& sounds = run_->card_sounds;
  struct Case {
    const char* what;
    std::function<void()> act;
    bool outline_1, outline_2;
    bool bounced;  // the panel grows
  };
  const std::vector<Case> cases = {
      {"a gain of 100 %", [&] { sounds.bounce(3, 100, 1); }, false, false, false},
      {"a fall past it", [&] { sounds.bounce(-3, 150, 1); }, false, false, false},
      {"a rise past 100 %", [&] { sounds.bounce(3, 101, 1); }, true, false, true},
      {"300 % in week 2", [&] { sounds.bounce(3, 300, 2); }, true, false, false},
      {"past 600 % in week 2", [&] { sounds.bounce(3, 601, 2); }, true, true, true},
      {"higher still", [&] { sounds.bounce(3, 900, 2); }, true, true, false},
      {"the sale",
       [&] {
         sounds.stop_ambience();
         sounds.gain_effects_off();
       },
       false, false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    advance(0.5);  // every earlier bounce over
    ASSERT_FLOAT_EQ(v.position_frame->get_scale().x, 1.0f);
    c.act();
    advance(0.06);
    EXPECT_EQ(v.value_outline_1->is_visible(), c.outline_1);
    EXPECT_EQ(v.value_outline_2->is_visible(), c.outline_2);
    EXPECT_EQ(v.position_frame->get_scale().x > 1.01f, c.bounced);
  }
}

}  // namespace
}  // namespace qm
