// The bird cards: every card's candle and tokens from its numbers, live and dead; the
// token thresholds and bounds; PELICAN with an EGG; WHITE SWAN's debuff; EGG's reward and
// GOOSE's eggs; the texts, also in a language that moves the numbers.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "cards_fixture.h"
#include "game/effects/card_idioms.h"

namespace qm {
namespace {

using testing::CardsFixture;
using BirdCardsTest = CardsFixture;
using Queue = std::vector<MySkillButton*>;

// A neighbour that is not a bird, so PELICAN must pass it over.
constexpr int BULL_3 = 103;

TEST_F(BirdCardsTest, EveryCardMovesAndPaysByItsNumbers) {
  // One trigger per row. A move is a fraction of the price, so 0.01 is +1%, and it already
  // includes mult. The last two fields hold for a live card only; a deleted one must leave price
  // and tokens alone.
  struct Case {
    int id;
    double tokens_before;
    double mult;
    double move;
    double tokens_after;
  };
  // Rows sit on the edges of each rule. 1119 and 2118 need 10 tokens, so 9 does nothing. 1120 at
  // 50 tokens would reach -25% but stops at -20%. 1122 gives up a third in whole tokens: 10
  // becomes 7, 2 becomes 1, and 1 stays 1. Losses stop at zero: 2153 takes 4 from 5, but only 2
  // from 2. Token amounts ignore mult, as 1154 at 3 still pays 4.
  const std::vector<Case> cases = {
      {1118, 5, 1, 0.01, 6},    {2117, 5, 1, -0.01, 6},   {1119, 10, 1, 0.08, 10},
      {1119, 9, 1, 0, 9},       {2118, 10, 1, -0.08, 10}, {2118, 9, 1, 0, 9},
      {1120, 50, 1, -0.20, 51}, {1120, 0, 1, 0, 1},       {1120, 10, -1, 0.05, 11},
      {1120, 10, 1, -0.05, 11}, {1122, 10, 1, 0.05, 7},   {1122, 2, 1, 0.01, 1},
      {1122, 1, 1, 0.005, 1},   {1122, 0, 1, 0, 0},       {1121, 5, 1, 0, 5},
      {1154, 5, 3, 0, 9},       {2119, 5, 1, -0.05, 5},   {2120, 5, 1, 0, 5},
      {1118, 5, 0.5, 0.005, 6}, {1155, 5, 1, 0.15, 3},    {1155, 1, 1, 0.15, 0},
      {1155, 5, 2, 0.30, 3},    {2153, 5, 3, 0, 1},       {2153, 2, 1, 0, 0},
  };
  for (const Case& c : cases) {
    for (bool deleted : {false, true}) {
      SCOPED_TRACE(std::to_string(c.id) + " at " + std::to_string(c.tokens_before) +
                   " tokens" + (deleted ? ", deleted" : ""));
      clear_queue();
      // The swans change the run's multiplier for good, so without this reset one row would leak
      // into the next.
      run().set_card_modif_mult(1);
      tokens = c.tokens_before;
      MySkillButton& card = draw(c.id, "1");
      // Set on the card after the draw, which leaves the run's own multiplier at 1.
      card.price_modifier_mult = c.mult;
      card.remove_queued = deleted;
      stand_at(100);
      trigger(card);
      EXPECT_NEAR(last_move(), deleted ? 0 : c.move, 1e-9);
      EXPECT_EQ(tokens, deleted ? c.tokens_before : c.tokens_after);
    }
  }
}

TEST_F(BirdCardsTest, PelicanDeletesTheBirdsBesideItAndAnEggPaysOnTop) {
  tokens = 0;
  Queue q = queue({2119, 1121, 1118});
  // A reward of 6 differs from PELICAN's 5 a bird, so the two payments can be told apart in the
  // sum.
  q[0]->set_stack(6);
  // The press only switches the neighbours off; marking them for removal and paying wait for the
  // after-play step.
  press(*q[1]);
  EXPECT_TRUE(q[0]->deactivate);
  EXPECT_TRUE(q[2]->deactivate) << "switched off before it plays";
  after(*q[1]);
  EXPECT_TRUE(q[0]->remove_queued);
  EXPECT_TRUE(q[2]->remove_queued);
  // 5 for the EGG, 6 from its own stack and 5 for the crow make 16.
  EXPECT_EQ(tokens, 5 + 6 + 5);

  // THE FLOCK is red, but a bird all the same; a bull beside it is left alone.
  clear_queue();
  tokens = 0;
  q = queue({1120, 1121, BULL_3});
  trigger(*q[1]);
  EXPECT_TRUE(q[0]->remove_queued);
  EXPECT_FALSE(q[2]->remove_queued);
  EXPECT_FALSE(q[2]->deactivate);
  EXPECT_EQ(tokens, 5);
}

TEST_F(BirdCardsTest, WhiteSwanLowersTheRunMultiplierForEveryLiveTrigger) {
  tokens = 0;
  // Level 1 means one extra trigger, so the play lowers the multiplier twice, 1 - 2 * 0.04 = 0.92,
  // and pays 2 * 4 tokens.
  MySkillButton& swan = draw(1154, "1", Json::object(), 1);
  swan.remaining_repeat_count = 1;
  play(swan);
  EXPECT_DOUBLE_EQ(run().card_modif_mult(), 0.92);
  EXPECT_EQ(tokens, 8);
  // Far past zero the sum keeps counting, but the cards play at the floor.
  for (int i = 0; i < 30; ++i) trigger(swan);
  // 0.92 - 30 * 0.04 = -0.28: the stored sum itself is not clamped.
  EXPECT_NEAR(run().card_modif_mult(), -0.28, 1e-9);
  MySkillButton& crow = draw(1118, "2");
  stand_at(100);
  press(crow);
  EXPECT_NEAR(last_move(), 0.01 * CardRun::MIN_CARD_MODIF_MULT, 1e-9);
}

TEST_F(BirdCardsTest, BlackSwanRaisesTheRunMultiplierForEveryLiveTrigger) {
  tokens = 20;
  MySkillButton& crow = draw(1118, "1");
  // Level 2 gives three triggers: 1 + 3 * 0.04 = 1.12, and 20 - 3 * 4 = 8 tokens.
  MySkillButton& swan = draw(2153, "2", Json::object(), 2);
  play(swan);
  EXPECT_DOUBLE_EQ(run().card_modif_mult(), 1.12);
  EXPECT_EQ(tokens, 8);
  EXPECT_DOUBLE_EQ(crow.price_modifier_mult, 1.12) << "queued cards follow at once";
  // 1% times 1.12 is 1.12%, shown to one decimal.
  EXPECT_NE(text_of(1118, &crow).find("+1.1%"), std::string::npos) << text_of(1118, &crow);

  swan.deactivate = true;
  trigger(swan);
  EXPECT_DOUBLE_EQ(run().card_modif_mult(), 1.12) << "switched off: nothing";
  EXPECT_EQ(tokens, 8);
}

TEST_F(BirdCardsTest, OstrichPaysForEachTrigger) {
  tokens = 10;
  MySkillButton& ostrich = draw(1155, "1", Json::object(), 1);
  play(ostrich);
  // The move of the last trigger alone; the tokens below count both, 10 - 2 * 2 = 6.
  EXPECT_NEAR(last_move(), 0.15, 1e-9);
  EXPECT_EQ(tokens, 6);
  EXPECT_NE(text_of(1155).find("+15% PRICE.\n-2 TOKENS."), std::string::npos);
  ostrich.price_modifier_mult = 1.1;
  // The multiplier scales the price figure, 15 * 1.1 = 16.5, and leaves the token cost as printed.
  EXPECT_NE(text_of(1155, &ostrich).find("+16.5% PRICE.\n-2 TOKENS."), std::string::npos);
  EXPECT_NE(text_of(2153).find("BUFFED BY +0.04X"), std::string::npos);
}

TEST_F(BirdCardsTest, EggGrowsByThreeAndPaysItsRewardOncePerDeletion) {
  tokens = 0;
  MySkillButton& egg = draw(2119, "1");
  for (int i = 0; i < 3; ++i) trigger(egg);
  EXPECT_EQ(egg.stack, 9);
  // The deck entry must follow the card's stack, or the growth would be lost with the queued card.
  EXPECT_EQ(hand->full_deck()["1"]["stack"], 9);
  EXPECT_NE(text_of(2119, &egg).find("GAIN +9 TOKEN(S)"), std::string::npos);
  delete_card(run(), egg);
  EXPECT_EQ(tokens, 9);
  // Marked again (a second card deleting it, the player's ROT): no second payment.
  delete_card(run(), egg);
  egg.set_remove_queued(true);
  EXPECT_EQ(tokens, 9);
}

TEST_F(BirdCardsTest, GooseLaysAnEggIntoTheDeckAndTheDiscardPileAtEveryTrigger) {
  MySkillButton& goose = draw(2120, "1", Json::object(), 1);
  goose.remaining_repeat_count = 1;
  play(goose);
  int eggs = 0;
  // The new keys are not known here, so the eggs are found by their index; two triggers must give
  // two.
  for (const auto& [key, entry] : hand->full_deck().items()) {
    if (entry["index"] != 2119) continue;
    ++eggs;
    EXPECT_EQ(entry, CardHand::deck_entry(2119, 0, Json::object(), 0));
    // The same key must hold the same entry in both piles.
    EXPECT_EQ(hand->current_trash_deck()[key], entry);
  }
  EXPECT_EQ(eggs, 2);
}

TEST_F(BirdCardsTest, TextsAtLevelOneAndAtAHighLevel) {
  const std::string uncommon = "[color=Paleturquoise][b]UNCOMMON[/b][/color]\n\n";
  struct Case {
    int id;
    std::string body;  // at level 1, multiplier 1.04, 10 tokens, stack 0
  };
  const std::vector<Case> cases = {
      {1118, "+1% PRICE.\nGAIN +1 TOKENS."},
      {2117, "-1% PRICE.\nGAIN +1 TOKENS."},
      {1119, "IF HOLDING 10 OR MORE TOKENS, PRICE +8.3%. OTHERWISE, DOES NOTHING."},
      {2118, "IF HOLDING 10 OR MORE TOKENS, -8.3% PRICE. OTHERWISE, DOES NOTHING."},
      {1120, uncommon +
                 "-5.2% PRICE.\n\nEFFECT MODIFIED BY -0.5% PER OWNED TOKEN.\n(MAX -20%)\n\nGAIN "
                 "A TOKEN ON TRIGGER."},
      {1121, uncommon + "DELETE ADJACENT BIRDS.\nGAIN +5 TOKENS FOR EACH BIRD DELETED THIS WAY."},
      {1122, uncommon +
                 "+5.2% PRICE.\n\nEFFECT INCREASES BY +0.5% FOR EACH TOKEN.\n\nLOSE ONE THIRD OF "
                 "THE TOKENS AFTER TRIGGERING."},
      {1154,
       "[color=aqua][b]UNIQUE[/b][/color]\n\n+4 TOKENS.\n\nALL CARDS' PRICE MODIFYING EFFECTS ARE "
       "PERMANENTLY DEBUFFED BY -0.04X"},
      {2119, uncommon +
                 "-5.2% PRICE.\n\nGAIN +0 TOKEN(S) WHEN THIS CARD IS DELETED IN QUEUE.\n\nREWARD "
                 "INCREASES BY +3 ON TRIGGER."},
      {2120, "[color=goldenrod][b]RARE[/b][/color]\n\nADD AN EGG TO THE DECK."},
  };
  tokens = 10;
  for (const Case& c : cases) {
    // The level may change nothing but the trigger count at the end.
    for (int level : {1, 9}) {
      SCOPED_TRACE(std::to_string(c.id) + " at level " + std::to_string(level));
      clear_queue();
      MySkillButton& card = draw(c.id, "1", Json::object(), level);
      // Shows which figures scale: 8% becomes 8.3% and ten tokens' 5% becomes 5.2%, while the
      // per-token rate, the bound and the token amounts stay. 1.04% rounds back to 1%.
      card.price_modifier_mult = 1.04;
      EXPECT_EQ(text_of(c.id, &card),
                c.body + "\n\n(TRIGGER COUNT +" + std::to_string(level) + ")");
    }
  }
  // THE FLOCK: 0 without a sign, a positive figure with one; the bound shows too.
  struct Flock {
    double tokens, mult;
    std::string starts;
  };
  for (const Flock& f : {Flock{0, 1, "0% PRICE."}, Flock{10, -1, "+5% PRICE."},
                         Flock{50, 1, "-20% PRICE."}}) {
    SCOPED_TRACE(f.tokens);
    clear_queue();
    tokens = f.tokens;
    MySkillButton& flock = draw(1120, "1");
    flock.price_modifier_mult = f.mult;
    // rfind from position 0 tests the start of the text only.
    EXPECT_EQ(text_of(1120, &flock).rfind(uncommon + f.starts, 0), 0u) << text_of(1120, &flock);
  }
  // Without a card: the printed figures, "0" for the token-driven ones.
  EXPECT_EQ(text_of(1120).rfind(uncommon + "-0% PRICE.", 0), 0u);
  // The last row above left 50 tokens, yet the figure is 0: without a card the tokens held do not
  // count.
  EXPECT_EQ(text_of(1122).rfind(uncommon + "+0% PRICE.", 0), 0u);
  EXPECT_EQ(text_of(1118), "+1% PRICE.\nGAIN +1 TOKENS.");
}

TEST_F(BirdCardsTest, CrowKeepsItsTokenFigureInALanguageThatNamesItFirst) {
  eng::set_locale("de");
  // Both figures read +1 in the source text and the translation swaps their order, so neither
  // value nor position alone tells which is the price.
  eng::load_translation_csv("\"+1% PRICE.\nGAIN +1 TOKENS.\",\"+1 TOKENS.\nKURS +1 %.\"\n");
  MySkillButton& crow = draw(1118, "1");
  // Doubling the price figure sets it apart from the token figure; at 1 a mix-up would go
  // unnoticed.
  crow.price_modifier_mult = 2;
  const std::string text = text_of(1118, &crow);
  EXPECT_EQ(text.rfind("+1 TOKENS.\nKURS +2 %.", 0), 0u) << text;
}

}  // namespace
}  // namespace qm
