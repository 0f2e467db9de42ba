// The run screen's CardRun: cards drawn into the run screen's own hand row play into its
// traded stock, announce on its signals and read its calendar, tokens and price.

#include <gtest/gtest.h>

#include "../market/fake_stock_host.h"
#include "engine/io/random.h"
#include "engine/io/translation.h"
#include "game/core/main_screen.h"
#include "game/effects/card_idioms.h"
#include "game/effects/card_moves.h"
#include "game/market/stock.h"
#include "game/support/stock_candles.h"
#include "game/title/save_num.h"
#include "game/turn/card_hand.h"
#include "game/turn/market_step.h"
#include "game/turn/my_skill_button.h"

namespace qm {
namespace {

// Builds a whole MainScreen without the shared fixture and follows one card from its deck entry
// into a hand slot, through a move and out of the deck again. The second half sets values on the
// screen's own parts and reads them back through CardRun, which shows that the run looks at live
// state. The stock is a local object that the screen only points to.
TEST(CardRunLinks, CardsPlayOnTheRunScreensOwnHandStockAndSignals) {
  eng::set_locale("en");
  SaveNum::reset();
  MainScreen screen;
  CardRun& run = screen.card_run;
  ASSERT_EQ(run.hand(), screen.card_hand);
  ASSERT_EQ(run.signals, &screen.signals);

  testing::FakeStockHost host;
  eng::Rng rng(5);
  stock traded;
  traded.main_screen = &host;
  traded.rng = &rng;
  traded.next_close = traded.standardclose = 50;
  traded.my_data[1] = testing::flat_candle(50);
  screen.run_stocks->new_stock = &traded;

  screen.full_deck["8"] = CardHand::deck_entry(101, 0, nlohmann::ordered_json::object(), 0);
  screen.current_remaining_deck["8"] = screen.full_deck["8"];
  screen.card_hand->add_new_skill_button("8", false);
  MySkillButton* card = screen.card_hand->hand_slots().front();
  ASSERT_EQ(card->mydictkey, "8");

  run.set_card_modif_mult(2);
  EXPECT_DOUBLE_EQ(card->price_modifier_mult, 2)
      << "the hand sets cards up with the run's multiplier";
  // The multiplier of 2 set above applies: 50 x (1 + 0.1 x 2) is 60.
  standard_move(run, *card, 0.1);
  EXPECT_NEAR(traded.my_data.rbegin()->second.close, 60, 1e-9);

  int removed = 0;
  screen.signals.removed_card.connect([&removed] { removed += 1; });
  delete_card(run, *card);
  EXPECT_EQ(removed, 1);
  EXPECT_FALSE(screen.full_deck.contains("8"));

  screen.calendar.set_today_rework_day(7);
  screen.tokens = 12;
  screen.current_price = 60;
  screen.market_step->changeamount = -3;
  EXPECT_EQ(run.today_rework_day(), 7);
  EXPECT_EQ(run.tokens(), 12);
  EXPECT_EQ(run.current_price(), 60);
  EXPECT_EQ(run.changeamount(), -3);
  // 12 - 20 would be -8; the setter clamps it, so a caller may subtract a cost without checking
  // first.
  run.seams.set_tokens(run.tokens() - 20);
  EXPECT_EQ(screen.tokens, 0) << "tokens stop at 0";
  // The stock is declared after the screen and so is destroyed before it; clearing the pointer
  // keeps the screen from holding a dangling one during its own teardown.
  screen.run_stocks->new_stock = nullptr;
}

}  // namespace
}  // namespace qm
