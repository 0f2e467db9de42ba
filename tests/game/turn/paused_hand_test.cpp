// STOP in the middle of a real day's hand pauses it: the position, the queue and the
// clock's counters stay as they were for as long as it is paused, and PLAY resumes the
// same hand from the card it stopped before, which then ends in one sale.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/ui/button.h"
#include "game/support/card_days.h"
#include "game/turn/day_play.h"
#include "game/turn/tick_clock.h"

namespace qm {
namespace {

class PausedHand : public testing::CardDays {};

TEST_F(PausedHand, StopHoldsTheHandAndPlayResumesItToOneSale) {
  boot(2, false);  // THE HAND
  ASSERT_NO_FATAL_FAILURE(open_day());
  std::vector<std::string> lines;
  day_->log_shown.connect(run_, [&](const std::string& line) { lines.push_back(line); });
  int sales = 0;
  run_->signals.sell_complete.connect(run_, [&] { sales += 1; });
  bool finished = false;
  day_->day_finished.connect(run_, [&] { finished = true; });
  seen_.clear();

  run_->view.deal_button->pressed.emit();
  if (day_->desk.trade.highlighted) run_->view.deal_button->pressed.emit();
  for (double t = 0; t < 20 && seen_.size() < 2; t += 0.05) advance(0.05);
  ASSERT_EQ(seen_.size(), 2u);
  const double shares = run_->share_stack;
  ASSERT_GT(shares, 0);
  // While the cards play, PLAY is down and STOP up, so a click on STOP presses it.
  EXPECT_TRUE(run_->view.play_button->is_pressed());
  EXPECT_FALSE(run_->view.stop_button->is_pressed());

  run_->view.stop_button->set_pressed(true);
  TickClock& clock = *run_->tick_clock;
  EXPECT_FALSE(clock.is_play_queued);
  const int ticks = clock.queued_tick;
  const MySkillButton* current = day_->current_queue_skill;
  ASSERT_NE(current, nullptr);
  const int current_id = current->myindex;
  const double balance = run_->balance;
  const double tokens = run_->tokens;
  const double price = run_->current_price;
  const std::size_t lines_before = lines.size();
  advance(5.0);

  SCOPED_TRACE("paused for 5 s");
  EXPECT_EQ(seen_.size(), 2u);  // no candle
  EXPECT_EQ(run_->share_stack, shares);
  EXPECT_EQ(run_->balance, balance);
  EXPECT_EQ(run_->tokens, tokens);
  EXPECT_EQ(run_->current_price, price);
  EXPECT_EQ(clock.queued_tick, ticks);
  EXPECT_EQ(day_->current_queue_skill, current);
  EXPECT_EQ(sales, 0);
  EXPECT_FALSE(finished);
  EXPECT_EQ(lines.size(), lines_before);
  EXPECT_TRUE(run_->view.stop_button->is_pressed());
  EXPECT_FALSE(run_->view.play_button->is_pressed());

  run_->view.play_button->set_pressed(true);
  EXPECT_FALSE(run_->view.stop_button->is_pressed());
  for (double t = 0; t < 60 && !finished; t += 0.05) advance(0.05);
  ASSERT_TRUE(finished);
  EXPECT_EQ(sales, 1);
  EXPECT_EQ(run_->share_stack, 0);
  ASSERT_GT(seen_.size(), 2u);
  EXPECT_EQ(seen_[2].card, current_id);  // the hand went on from the card it stopped at
  int sold_lines = 0;
  for (const std::string& line : lines)
    if (line.find("SOLD FOR") != std::string::npos || line.find("TRADED FOR") != std::string::npos)
      sold_lines += 1;
  EXPECT_EQ(sold_lines, 1);
}

}  // namespace
}  // namespace qm
