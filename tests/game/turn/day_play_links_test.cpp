// The trading day on a real run screen: the start-day button opens the opening shop
// and then day 1, whose history is revealed first; TRADE buys and plays the
// hand on the beat of the clock, one candle per card, and the day ends with the sale.

#include <gtest/gtest.h>

#include <memory>

#include "engine/ui/button.h"
#include "engine/ui/rich_text_label.h"
#include "game/dayend/day_cycle.h"
#include "game/dayend/dayend_report.h"
#include "game/dayend/dayend_shop.h"
#include "game/effects/card_run.h"
#include "game/market/stock.h"
#include "game/support/run_screen_fixture.h"
#include "game/turn/card_hand.h"
#include "game/turn/day_play.h"
#include "game/turn/my_skill_button.h"
#include "game/turn/run_signals.h"
#include "game/turn/tick_clock.h"

namespace qm {
namespace {

class DayPlayLinks : public testing::RunScreenFixture {
 protected:
  DayPlayLinks() : RunScreenFixture(5) {}
  void SetUp() override {
    RunScreenFixture::SetUp();
    RunOptions options;
    options.root = Root::Bare;
    start(options);
  }
};

TEST_F(DayPlayLinks, StartDayAndTradePlayTheHandOnTheBeat) {
  ASSERT_TRUE(run_->has_booted());
  ASSERT_NE(run_->day_play, nullptr);
  ASSERT_NE(run_->selected_stock, nullptr);
  DayPlay& day = *run_->day_play;

  // The first press is the opening shop's; no day starts. Its card choice done, the
  // start-day button is ready again.
  run_->view.start_day_button->pressed.emit();
  advance(0.5);
  EXPECT_FALSE(day.start_pool);
  EXPECT_EQ(day.queue_count(), 0);
  ASSERT_NO_FATAL_FAILURE(take_opening_cards());
  ASSERT_FALSE(run_->view.start_day_button->is_disabled());

  // Day 1: the hand is dealt and the 29 history candles come before any card.
  run_->view.start_day_button->pressed.emit();
  advance(0.3);
  EXPECT_EQ(day.queue_count(), run_->card_hand->skill_slot());
  EXPECT_TRUE(run_->view.deal_button->is_disabled());
  advance(2.0);
  ASSERT_FALSE(run_->view.deal_button->is_disabled());
  const stock& s = *run_->selected_stock;
  const auto day_before = s.day;
  const double balance_before = run_->balance;

  int candles = 0, finished = 0;
  run_->signals.bar_genned.connect([&] { candles += 1; });
  run_->signals.skill_play_finished.connect([&] { finished += 1; });
  run_->view.deal_button->pressed.emit();
  advance(0.6);
  EXPECT_GT(run_->share_stack, 0);
  EXPECT_LT(run_->balance, balance_before);
  EXPECT_EQ(candles, 0);  // the first candle waits for the beat after the purchase
  advance(30);
  EXPECT_EQ(finished, 1);
  EXPECT_EQ(candles, static_cast<int>(run_->card_run.prev_played_cards.size()));
  EXPECT_EQ(s.day - day_before, candles);
  EXPECT_GE(candles, run_->card_hand->skill_slot());
  EXPECT_EQ(run_->share_stack, 0);  // sold at the end of the hand
  // The daily report has settled the day: day 2, and Next leads on to the shop.
  EXPECT_EQ(run_->calendar.today_rework_day(), 2);
  ASSERT_NE(run_->day_cycle->daily_report(), nullptr);
  EXPECT_TRUE(run_->day_cycle->next_button_control->is_visible());
}

}  // namespace
}  // namespace qm

namespace qm {
namespace {

// The opening shop saves a second after it opens; a player who confirms and starts day
// 1 within that second keeps the day's chart and desk.
TEST_F(DayPlayLinks, AQuickStartKeepsTheDayOnScreen) {
  ASSERT_TRUE(run_->has_booted());
  run_->view.start_day_button->pressed.emit();
  advance(0.1);
  ASSERT_NO_FATAL_FAILURE(take_opening_cards());
  run_->view.start_day_button->pressed.emit();
  advance(0.3);
  ASSERT_GT(run_->day_play->queue_count(), 0) << "day 1 is dealt";
  advance(1.5);  // past the shop's save
  EXPECT_TRUE(run_->view.chart_panel->is_visible());
  EXPECT_FALSE(run_->view.start_day_button->is_visible());
}

}  // namespace
}  // namespace qm

namespace qm {
namespace {

// The desk on screen: hovering TRADE previews the shares on the share readout and
// leaving restores it; the run's settings reach the day without a press; the buff
// display shows once the cards' multiplier has moved.
TEST_F(DayPlayLinks, TheDeskShowsThePreviewTheSettingsAndTheBuff) {
  ASSERT_TRUE(run_->has_booted());
  DayPlay& day = *run_->day_play;
  run_->view.start_day_button->pressed.emit();
  advance(0.1);
  ASSERT_NO_FATAL_FAILURE(take_opening_cards());
  run_->view.start_day_button->pressed.emit();
  advance(2.5);
  ASSERT_FALSE(run_->view.deal_button->is_disabled());

  const std::string held = run_->view.share_text->get_text();
  run_->view.deal_button->mouse_entered.emit();
  EXPECT_TRUE(day.mouse_in_buy_button);
  EXPECT_NE(run_->view.share_text->get_text().find("[color=green]+"), std::string::npos)
      << run_->view.share_text->get_text();
  run_->view.deal_button->mouse_exited.emit();
  EXPECT_FALSE(day.mouse_in_buy_button);
  EXPECT_EQ(run_->view.share_text->get_text(), held);

  EXPECT_FALSE(run_->view.boost_text->is_visible());
  day.set_card_modif_mult(1.5);
  EXPECT_TRUE(run_->view.boost_text->is_visible());
  EXPECT_NE(run_->view.boost_text->get_text().find("+0.50X"), std::string::npos)
      << run_->view.boost_text->get_text();

  // A setting changed in the options reaches the day when it is next entered, here by
  // the end of the turn, which no button press comes before.
  run_->enable_flash = false;
  day.end_full_turn();
  EXPECT_FALSE(day.enable_flash);
  advance(1.0);
}

}  // namespace
}  // namespace qm

namespace qm {
namespace {

// Day 1 deals from the whole starting deck, the opening shop's cards among it: the shop
// adds its cards to the draw pile, which must not then hold only those.
TEST_F(DayPlayLinks, DayOneDealsFromTheWholeDeckAndTheOpeningCards) {
  ASSERT_TRUE(run_->has_booted());
  CardHand& hand = *run_->card_hand;
  const std::size_t starting = hand.full_deck().size();
  ASSERT_GE(starting, hand.hand_slots().size()) << "the starting deck fills a hand";
  run_->view.start_day_button->pressed.emit();
  advance(1.5);
  ASSERT_NO_FATAL_FAILURE(take_opening_cards());
  EXPECT_EQ(hand.current_remaining_deck().size(), starting + 2);
  run_->view.start_day_button->pressed.emit();
  advance(2.5);
  for (const MySkillButton* slot : hand.hand_slots()) {
    EXPECT_NE(slot->myindex, CardHand::NULL_CARD) << "no NULL filler while cards remain";
  }
  EXPECT_EQ(hand.current_remaining_deck().size() + hand.hand_slots().size(), starting + 2);
}

}  // namespace
}  // namespace qm
