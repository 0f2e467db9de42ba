// The investor cards: every card's move at stacks 0, 1 and 3 against its formula, the
// dollar cards' floors, the counters of THE VANTREL and THE OUTSIDER, SURFER's and
// BOTTOM FISHER's drift with their colour flips, THE WHALE's upgrade, THE POLICE, THE
// REBEL's retriggers, BANKER's tokens, REAPER's cut, and the texts.

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "cards_fixture.h"
#include "game/support/hand_cards.h"

namespace qm {
namespace {

using testing::CardsFixture;
using InvestorCardsTest = CardsFixture;

TEST_F(InvestorCardsTest, EveryCardMovesByItsFormulaAtStacks013) {
  struct Case {
    int id;
    double price;     // before the candle
    double close[3];  // at stacks 0, 1 and 3
  };
  const std::vector<Case> cases = {
      {1101, 100, {110, 110, 110}}, {2101, 100, {90, 90, 90}},
      {2131, 100, {98, 98, 98}},    {1102, 100, {105, 105, 105}},
      {2102, 100, {95, 95, 95}},    {1106, 100, {85, 85, 85}},
      {1103, 100, {110, 110, 110}}, {1103, 150, {150, 150, 150}},
      {1104, 100, {100, 101, 103}},                                // stack / 100
      {2103, 100, {100, 101, 103}}, {1105, 100, {104, 104, 116}},  // 4 % doubled stack - 1 times
      {2104, 100, {100, 100, 100}}, {2105, 100, {95, 95, 95}},
      {1158, 100, {100, 100, 100}}, {2156, 50, {10, 10, 10}},
      {2156, 9.5, {9.5, 9.5, 9.5}},
  };
  const double stacks[3] = {0, 1, 3};
  for (const Case& c : cases) {
    for (int s = 0; s < 3; ++s) {
      SCOPED_TRACE("card " + std::to_string(c.id) + " at $" + std::to_string(c.price) + ", stack " +
                   std::to_string(stacks[s]));
      clear_queue();
      stand_at(c.price);
      MySkillButton& card = draw(c.id, "1");
      card.set_stack(stacks[s]);
      press(card);
      EXPECT_NEAR(newest_close(), c.close[s], 1e-9);
    }
  }
}

TEST_F(InvestorCardsTest, DollarCardsKeepTheirFloors) {
  struct Case {
    int id;
    double price, close;
  };
  const std::vector<Case> cases = {
      {2101, 10.5, 1}, {2101, 0.8, 0.8}, {2101, 25, 15},     {2131, 6, 5},
      {2131, 4, 4},    {2131, 8, 6},     {1101, 5000, 5010},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.id) + " at $" + std::to_string(c.price));
    clear_queue();
    stand_at(c.price);
    MySkillButton& card = draw(c.id, "1");
    card.price_modifier_mult = 3;  // the dollar moves ignore every multiplier
    press(card);
    EXPECT_NEAR(newest_close(), c.close, 1e-9);
  }
}

TEST_F(InvestorCardsTest, VantrelAndOutsiderGoAfterThreeLiveTriggers) {
  for (int id : {1101, 2101}) {
    SCOPED_TRACE(id);
    clear_queue();
    heard.clear();
    MySkillButton& card = draw(id, "1");
    card.set_stack(3);
    for (double left : {2.0, 1.0}) {
      trigger(card);
      EXPECT_EQ(card.stack, left);
      EXPECT_EQ(hand->full_deck()["1"]["stack"], left);  // the count lasts across days
    }
    trigger(card);
    EXPECT_TRUE(card.remove_queued);
    EXPECT_FALSE(hand->full_deck().contains("1"));
    // A further trigger the same day is dead: a flat candle, no second deletion.
    const double before = shown_price();
    trigger(card);
    EXPECT_NEAR(newest_close(), before, 1e-9);
    EXPECT_EQ(heard_of("removed_card"), 1);
  }
  // An entry at stack 0 (made by a transformation) goes at its first live trigger.
  clear_queue();
  MySkillButton& fresh = draw(1101, "1");
  trigger(fresh);
  EXPECT_TRUE(fresh.remove_queued);
}

TEST_F(InvestorCardsTest, SurferDriftsDownAndTurnsRed) {
  MySkillButton& surfer = draw(1104, "1");
  surfer.set_stack(0);
  stand_at(100);  // its candle ends at exactly $100: the drift applies
  trigger(surfer);
  EXPECT_EQ(surfer.stack, -2);
  EXPECT_EQ(surfer.mycolor, "RED");
  EXPECT_EQ(surfer.thumbnail, "Graphics/UI/remakeskillicons/surfer_nega.png");
  EXPECT_EQ(hand->full_deck()["1"]["stack"], -2);

  surfer.set_stack(-30);
  stand_at(200);
  trigger(surfer);
  EXPECT_EQ(surfer.stack, -30);  // the lowest it goes
  EXPECT_EQ(surfer.mycolor, "RED");

  surfer.set_stack(-29);  // an odd stack stops at the limit too
  stand_at(200);
  trigger(surfer);
  EXPECT_EQ(surfer.stack, -30);

  surfer.set_stack(4);
  stand_at(50);  // below $100 nothing drifts
  trigger(surfer);
  EXPECT_EQ(surfer.stack, 4);
  EXPECT_EQ(surfer.mycolor, "GREEN");
  EXPECT_EQ(surfer.thumbnail, "Graphics/UI/remakeskillicons/surfer.png");
}

TEST_F(InvestorCardsTest, BottomFisherNeedsFourLowTriggersToTurnGreen) {
  MySkillButton& fisher = draw(2103, "1");
  fisher.set_stack(-6);
  const std::vector<double> stacks = {-4, -2, 0, 2};
  for (std::size_t i = 0; i < stacks.size(); ++i) {
    stand_at(100 / (1 + fisher.stack / 100.0));  // its candle ends at exactly $100
    trigger(fisher);
    EXPECT_EQ(fisher.stack, stacks[i]);
    EXPECT_EQ(fisher.mycolor, stacks[i] > 0 ? "GREEN" : "RED") << i;
  }
  EXPECT_EQ(fisher.thumbnail, "Graphics/UI/remakeskillicons/bottom_fisher_green.png");
}

TEST_F(InvestorCardsTest, DrawHooksShowTheColourOfTheStack) {
  for (auto [id, stack, colour, picture] :
       {std::tuple{1104, -2.0, "RED", "Graphics/UI/remakeskillicons/surfer_nega.png"},
        std::tuple{2103, 2.0, "GREEN", "Graphics/UI/remakeskillicons/bottom_fisher_green.png"}}) {
    SCOPED_TRACE(id);
    clear_queue();
    testing::draw_entry(*hand, "1", CardHand::deck_entry(id, stack, Json::object(), 0));
    MySkillButton& card = *hand->hand_slots().front();
    EXPECT_TRUE(card.already_drawn);
    EXPECT_EQ(card.mycolor, colour);
    EXPECT_EQ(card.thumbnail, picture);
  }
}

TEST_F(InvestorCardsTest, WhaleUpgradesByEatingTheOtherInvestors) {
  // Stack 0 (a transformed card): it upgrades with no other investor at all.
  MySkillButton& lonely = draw(1105, "1");
  trigger(lonely);
  EXPECT_NEAR(last_move(), 0.04, 1e-9);
  EXPECT_EQ(lonely.stack, 1);

  // Stack 1 alone: nothing.
  trigger(lonely);
  EXPECT_EQ(lonely.stack, 1);

  // Stack 1 with one live investor and one deleted: the live one goes, and the move doubles.
  clear_queue();
  std::vector<MySkillButton*> q = queue({2102, 1105, 101, 1102});
  q[1]->set_stack(1);
  q[0]->remove_queued = true;
  stand_at(100);
  trigger(*q[1]);
  EXPECT_EQ(q[1]->stack, 2);
  EXPECT_TRUE(q[3]->remove_queued);
  EXPECT_FALSE(q[2]->remove_queued);
  EXPECT_EQ(animations, std::vector<std::string>{"1102:inactive_bounce"});
  stand_at(100);
  press(*q[1]);
  EXPECT_NEAR(last_move(), 0.08, 1e-9);
}

TEST_F(InvestorCardsTest, PoliceDeletesInvestorsBesideItOrItself) {
  struct Case {
    const char* name;
    std::vector<int> ids;
    int police;
    std::vector<bool> deleted;
  };
  const std::vector<Case> cases = {
      {"first, a bull after it", {2104, 101}, 0, {true, false}},
      {"between two investors", {1102, 2104, 2102}, 1, {true, false, true}},
      {"beside a deleted investor", {1102, 2104}, 1, {true, true}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    clear_queue();
    std::vector<MySkillButton*> q = queue(c.ids);
    if (std::string(c.name) == "beside a deleted investor") q[0]->remove_queued = true;
    press(*q[c.police]);
    after(*q[c.police]);
    for (std::size_t i = 0; i < q.size(); ++i) EXPECT_EQ(q[i]->remove_queued, c.deleted[i]) << i;
  }
  // The investor on its right was switched off before its turn and plays dead.
  clear_queue();
  heard.clear();
  std::vector<MySkillButton*> q = queue({2104, 1102});
  trigger(*q[0]);
  EXPECT_TRUE(q[1]->deactivate);
  trigger(*q[1]);
  EXPECT_NEAR(last_move(), 0, 1e-9);
  EXPECT_EQ(heard_of("pre_card_the_police_trigger"), 1);
}

TEST_F(InvestorCardsTest, RebelRetriggersWhileThePriceStaysOverAHundred) {
  struct Case {
    double price;
    int plays;  // its trigger and its retriggers in a row
  };
  // 110 x 0.95 is over $100: one retrigger, which starts at $104.50 and whose own test
  // (99.275) fails; 105 x 0.95 is under at once. From a high price five retriggers at most.
  for (const Case& c : {Case{110, 2}, Case{105, 1}, Case{1000, 6}}) {
    SCOPED_TRACE(c.price);
    clear_queue();
    stand_at(c.price);
    MySkillButton& rebel = draw(2105, "1");
    const std::size_t before = candles();
    play(rebel);
    EXPECT_EQ(candles() - before, static_cast<std::size_t>(c.plays));
  }
}

TEST_F(InvestorCardsTest, RebelTestsThePriceBeforeItsCandleAtAFixedFivePercent) {
  struct Case {
    double price;
    double modifier_mult;
    int retriggers;
  };
  // Doubled, its -10 % takes $109 under $100, yet 109 x 0.95 is over: a retrigger. Halved,
  // its -2.5 % leaves $104 over $100, yet 104 x 0.95 is under: none.
  for (const Case& c : {Case{109, 2, 1}, Case{104, 0.5, 0}}) {
    SCOPED_TRACE(c.price);
    clear_queue();
    stand_at(c.price);
    MySkillButton& rebel = draw(2105, "1");
    rebel.price_modifier_mult = c.modifier_mult;
    trigger(rebel);
    EXPECT_EQ(rebel.remaining_repeat_count, c.retriggers);
    EXPECT_EQ(rebel.temp_stack, 1);
  }
}

TEST_F(InvestorCardsTest, BankerPaysMoreTheLowerThePrice) {
  struct Case {
    double price;
    double gain;
  };
  for (const Case& c : {Case{100, 1}, Case{99, 2}, Case{5, 3}, Case{0.5, 4}, Case{0.05, 5}}) {
    SCOPED_TRACE(c.price);
    clear_queue();
    stand_at(c.price);
    tokens = 5;
    MySkillButton& banker = draw(1158, "1");
    trigger(banker);
    EXPECT_EQ(tokens, 5 + c.gain);
  }
}

TEST_F(InvestorCardsTest, ReaperCutsToTenAndTakesTheTokens) {
  struct Case {
    double price;
    double close;
    double tokens_after;
  };
  // The bounds of "at $10" are both in: 9.999 and 10.001 count, 9.998 does not.
  for (const Case& c : {Case{50, 10, 0}, Case{9.5, 9.5, 7}, Case{10, 10, 0}, Case{9.999, 9.999, 0},
                        Case{10.001, 10, 0}, Case{9.998, 9.998, 7}}) {
    SCOPED_TRACE(c.price);
    clear_queue();
    stand_at(c.price);
    tokens = 7;
    MySkillButton& reaper = draw(2156, "1");
    reaper.price_modifier_mult = 4;
    trigger(reaper);
    EXPECT_NEAR(shown_price(), c.close, 1e-9);
    EXPECT_EQ(tokens, c.tokens_after);
  }
}

TEST_F(InvestorCardsTest, TextsWithAndWithoutACard) {
  const std::string unique = "[color=aqua][b]UNIQUE[/b][/color]\n\n";
  EXPECT_EQ(text_of(1101),
            unique + "MODIFY PRICE BY +$10.\n\nTHIS CARD IS DELETED AFTER 3 TRIGGER(S).");
  EXPECT_EQ(
      text_of(1105),
      "[color=goldenrod][b]RARE[/b][/color]\n\n+4% PRICE.\n\nIF THERE IS AT LEAST 1 OTHER "
      "INVESTOR IN QUEUE, DELETE ALL INVESTORS AND PERMANENTLY DOUBLE THIS CARD'S EFFECT.\nTHEN, "
      "INCREASE THE AMOUNT OF INVESTOR CARDS NEEDED TO UPGRADE THIS CARD BY +1.");

  MySkillButton& card = draw(1101, "1", Json::object(), 1);
  card.price_modifier_mult = 2;
  EXPECT_EQ(
      text_of(1101, &card),
      "MODIFY PRICE BY +$10.\n\nTHIS CARD IS DELETED AFTER 3 TRIGGER(S).\n\n(TRIGGER COUNT +1)");

  struct Case {
    int id;
    double stack, mult;
    std::string starts;
  };
  const std::vector<Case> cases = {
      {1105, 3, 1,
       "[color=goldenrod][b]RARE[/b][/color]\n\n+16% PRICE.\n\nIF THERE IS AT LEAST 3 OTHER"},
      {1104, -4, 1, "[color=Paleturquoise][b]UNCOMMON[/b][/color]\n\n-4% PRICE."},
      {2103, 2, 1, "[color=Paleturquoise][b]UNCOMMON[/b][/color]\n\n+2% PRICE."},
      {1103, 0, -0.5, "IF PRICE IS UNDER $100, +5% PRICE."},
      {1106, 0, 1.1, "[color=goldenrod][b]RARE[/b][/color]\n\n-16.5% PRICE."},
      {2105, 0, 1.111, "[color=Paleturquoise][b]UNCOMMON[/b][/color]\n\n-5.56% PRICE."},
      {1102, 0, 0.5, "+2.5% PRICE."},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.id);
    clear_queue();
    MySkillButton& with = draw(c.id, "1");
    with.set_stack(c.stack);
    with.price_modifier_mult = c.mult;
    EXPECT_EQ(text_of(c.id, &with).rfind(c.starts, 0), 0u) << text_of(c.id, &with);
  }
}

}  // namespace
}  // namespace qm
