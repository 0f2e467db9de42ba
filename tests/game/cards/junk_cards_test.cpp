// The junk cards: every card's candle from its numbers, live and dead; the countdowns;
// LOTTERY TICKET's and COUNTERFEIT BILL's deletion hooks whoever deletes them; BUBBLES'
// chance; PLASTIC BOTTLES coming back; FUEL, FLIES and LOOTBOX; the texts.

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "cards_fixture.h"
#include "engine/ui/texture_rect.h"
#include "game/effects/card_idioms.h"

namespace qm {
namespace {

using testing::CardsFixture;
using JunkCardsTest = CardsFixture;
using Queue = std::vector<MySkillButton*>;

constexpr int BULL_3 = 103;

TEST_F(JunkCardsTest, EveryCardMovesByItsNumbers) {
  struct Case {
    int id;
    double stack;
    double mult;
    double move;       // live
    double dead_move;  // deleted
  };
  const std::vector<Case> cases = {
      {1124, 3, 1, 0.08, 0},      {2122, 3, 1, -0.08, 0},    {2127, 3, 1, 0, 0},
      {1125, 0, 1, 0, 0},         {2123, 0, 1, 0, 0},        {2124, 0, 1, 0, 0},
      {2124, 6, 1, 0.06, 0},      {1126, 0, 1, 0, 0},        {2125, 0, 1, -0.02, 0},
      {2125, 0, 0.5, -0.01, 0},   {1124, 3, 1.04, 0.0832, 0}, {1127, 1, 1, -0.50, 0},
      {1127, 1, 2, -1.0, 0},      {2126, 0, 1, 0, 0},
  };
  for (const Case& c : cases) {
    for (bool deleted : {false, true}) {
      SCOPED_TRACE(std::to_string(c.id) + " at stack " + std::to_string(c.stack) +
                   (deleted ? ", deleted" : ""));
      clear_queue();
      MySkillButton& card = draw(c.id, "1");
      card.set_stack(c.stack);
      card.price_modifier_mult = c.mult;
      card.remove_queued = deleted;
      stand_at(100);
      press(card);
      // The floor of a price: a fall of 100 % or more ends at the stock's lowest price.
      if (c.move <= -1 && !deleted) {
        EXPECT_LT(newest_close(), 0.001);
      } else {
        EXPECT_NEAR(last_move(), deleted ? c.dead_move : c.move, 1e-9);
      }
    }
  }
  // LOOTBOX's dead candle carries its own modifier.
  clear_queue();
  MySkillButton& lootbox = draw(2126, "1");
  lootbox.price_modifier_add = 2;
  lootbox.remove_queued = true;
  stand_at(100);
  press(lootbox);
  EXPECT_NEAR(last_move(), 0.02, 1e-9);
}

TEST_F(JunkCardsTest, CountdownCardsGoAfterTheirLiveTriggersAcrossDays) {
  struct Case {
    int id;
    double pay;  // tokens per live trigger
  };
  for (const Case& c : {Case{1124, 0}, Case{2122, 0}, Case{2127, 20}}) {
    SCOPED_TRACE(c.id);
    clear_queue();
    heard.clear();
    tokens = 0;
    // Level 1: two triggers on the first day.
    MySkillButton& card = draw(c.id, "1", Json::object(), 1);
    card.set_stack(3);
    card.remaining_repeat_count = 1;
    trigger(card);
    EXPECT_EQ(card.stack, 2);
    EXPECT_NE(text_of(c.id, &card).find("AFTER 2 TRIGGER(S)"), std::string::npos);
    card.remaining_repeat_count -= 1;
    trigger(card);
    EXPECT_EQ(hand->full_deck()["1"]["stack"], 1) << "the count lasts to the next day";
    EXPECT_FALSE(card.remove_queued);
    trigger(card);
    EXPECT_TRUE(card.remove_queued);
    EXPECT_FALSE(hand->full_deck().contains("1"));
    trigger(card);  // dead: counts and pays nothing
    EXPECT_EQ(tokens, 3 * c.pay);
    EXPECT_EQ(heard_of("removed_card"), 1);
  }
  // A copy made at stack 0 goes at its first live trigger.
  clear_queue();
  MySkillButton& fresh = draw(2122, "1");
  trigger(fresh);
  EXPECT_TRUE(fresh.remove_queued);
}

TEST_F(JunkCardsTest, LotteryTicketAndCounterfeitBillActOnEveryDeletionOnce) {
  // LOTTERY TICKET: 1 in 5, whoever deletes it. Over many tickets some pay, most do not,
  // and a ticket marked again never pays twice.
  int paid = 0;
  for (int i = 0; i < 100; ++i) {
    clear_queue();
    tokens = 0;
    sounds.clear();
    Queue q = queue({1125, 1126});
    if (i % 2 == 0) {
      trigger(*q[0]);  // deletes itself
    } else {
      trigger(*q[1]);  // FUEL on its right deletes it
    }
    ASSERT_TRUE(q[0]->remove_queued);
    q[0]->set_remove_queued(true);
    delete_card(run(), *q[0]);
    EXPECT_TRUE(tokens == 0 || tokens == 12) << tokens;
    EXPECT_EQ(sounds.size(), tokens == 12 ? 1u : 0u);
    if (tokens == 12) {
      EXPECT_EQ(sounds.front(), "cash_perk_sfx");
    }
    paid += tokens == 12 ? 1 : 0;
  }
  EXPECT_GT(paid, 5);
  EXPECT_LT(paid, 40);

  // COUNTERFEIT BILL: one token, and the shop's rare chance goes to 0 however it goes.
  tokens = 0;
  clear_queue();
  MySkillButton& bill = draw(2123, "1");
  trigger(bill);
  EXPECT_TRUE(bill.remove_queued);
  EXPECT_EQ(tokens, 1);
  EXPECT_EQ(rare_shop_chance, 0);
  clear_queue();
  rare_shop_chance = 15;
  Queue q = queue({2123, 1126});
  trigger(*q[1]);
  EXPECT_TRUE(q[0]->remove_queued);
  EXPECT_EQ(rare_shop_chance, 0);
}

TEST_F(JunkCardsTest, BubblesBurstsOnceItsChanceHitsAndIsCertainAtOne) {
  MySkillButton& sure = draw(1127, "1");
  sure.set_stack(1);
  stand_at(100);
  trigger(sure);
  EXPECT_NEAR(last_move(), -0.5, 1e-9);
  EXPECT_TRUE(sure.remove_queued);
  EXPECT_EQ(sure.temp_stack, 1);

  // From 20: it drops by one at each live trigger and bursts at the latest at 1.
  clear_queue();
  MySkillButton& bubbles = draw(1127, "1");
  bubbles.set_stack(20);
  int triggers = 0;
  while (!bubbles.remove_queued && triggers < 25) {
    stand_at(100);
    trigger(bubbles);
    ++triggers;
    if (!bubbles.remove_queued) {
      EXPECT_NEAR(last_move(), 0.10, 1e-9);
      EXPECT_EQ(hand->full_deck()["1"]["stack"], 20 - triggers);
    }
  }
  EXPECT_TRUE(bubbles.remove_queued);
  EXPECT_LE(triggers, 20);
  EXPECT_NEAR(last_move(), -0.5, 1e-9);
}

TEST_F(JunkCardsTest, PlasticBottlesComesBackFromEveryDeletionThreePercentStronger) {
  Queue q = queue({2124, 1126});
  trigger(*q[1]);  // FUEL on its right deletes it
  EXPECT_FALSE(q[0]->remove_queued);
  EXPECT_FALSE(q[0]->broken_thumb->is_visible());
  EXPECT_EQ(q[0]->stack, 3);
  ASSERT_TRUE(hand->full_deck().contains("1"));
  EXPECT_EQ(hand->full_deck()["1"], CardHand::deck_entry(2124, 3, Json::object(), 0));
  EXPECT_EQ(sounds, std::vector<std::string>{"deleted_audio"});
  EXPECT_EQ(heard_of("removed_card"), 2) << "the bottles' and FUEL's own";
  EXPECT_NE(text_of(2124, q[0]).find("PRICE +3%."), std::string::npos);
  // Deleted again later: it stays once more, now at +6 %.
  delete_card(run(), *q[0]);
  stand_at(100);
  press(*q[0]);
  EXPECT_NEAR(last_move(), 0.06, 1e-9);
}

TEST_F(JunkCardsTest, FuelGivesTheRightCardTwoTriggersAndBurnsTheLeftOne) {
  Queue q = queue({BULL_3, 1126, BULL_3});
  trigger(*q[1]);
  EXPECT_EQ(q[2]->remaining_repeat_count, 2);
  EXPECT_TRUE(q[0]->remove_queued);
  EXPECT_TRUE(q[1]->remove_queued);
  trigger(*q[1]);  // a dead trigger grants nothing more
  EXPECT_EQ(q[2]->remaining_repeat_count, 2);

  // First: only itself; last: no grant; an eternal card on its left stays.
  clear_queue();
  q = queue({1126});
  trigger(*q[0]);
  EXPECT_TRUE(q[0]->remove_queued);
  clear_queue();
  q = queue({BULL_3, 1126});
  q[0]->is_eternal = true;
  trigger(*q[1]);
  EXPECT_FALSE(q[0]->remove_queued);
  EXPECT_TRUE(q[1]->remove_queued);
}

TEST_F(JunkCardsTest, FliesFallsFiveMorePercentForEveryDeletedCardOfTheQueue) {
  Queue q = queue({2123, 2123, BULL_3, 2125});
  trigger(*q[0]);
  trigger(*q[1]);
  stand_at(100);
  press(*q[3]);
  EXPECT_NEAR(last_move(), -0.12, 1e-9);
  EXPECT_EQ(text_of(2125, q[3]).rfind("[color=Paleturquoise][b]UNCOMMON[/b][/color]\n\n-12% PRICE.", 0),
            0u);
  q[3]->price_modifier_mult = 0.96;
  EXPECT_EQ(text_of(2125, q[3]).rfind("[color=Paleturquoise][b]UNCOMMON[/b][/color]\n\n-11.5% PRICE.",
                                      0),
            0u);
  stand_at(100);
  press(*q[3]);
  EXPECT_NEAR(last_move(), -0.1152, 1e-9);
}

TEST_F(JunkCardsTest, LootboxCopiesARandomHeldPerkAndGoesEitherWay) {
  struct Case {
    std::vector<int> held;
    std::vector<std::pair<int, bool>> added;
  };
  for (const Case& c : {Case{{2020, 2600}, {}}, Case{{2020, 2001}, {{2001, true}}},
                        Case{{}, {}}}) {
    clear_queue();
    passives = c.held;
    passives_added.clear();
    MySkillButton& box = draw(2126, "1");
    trigger(box);
    EXPECT_EQ(passives_added, c.added);
    EXPECT_TRUE(box.remove_queued);
  }
}

TEST_F(JunkCardsTest, TextsAtLevelOneAndAtAHighLevel) {
  const std::string uncommon = "[color=Paleturquoise][b]UNCOMMON[/b][/color]\n\n";
  const std::string rare = "[color=goldenrod][b]RARE[/b][/color]\n\n";
  struct Case {
    int id;
    double stack;
    std::string body;  // at level 1, multiplier 1.04
  };
  const std::vector<Case> cases = {
      {1124, 3, "+8.3% PRICE.\n\nDELETED FROM DECK AFTER 3 TRIGGER(S)."},
      {2122, 2, "-8.3% PRICE.\n\nDELETED FROM DECK AFTER 2 TRIGGER(S)."},
      {2127, 3, rare + "GAIN +20 TOKENS.\n\nDELETED FROM DECK AFTER 3 TRIGGER(S)."},
      {1125, 0,
       "DELETED FROM DECK AFTER TRIGGERING.\n\n1 IN 5 CHANCE TO GIVE +12 TOKENS WHEN THIS CARD IS "
       "DELETED."},
      {1127, 7,
       uncommon +
           "+10.4% PRICE.\n\n1 IN 7 CHANCE FOR THIS CARD TO DELETE ITSELF AND MODIFY PRICE BY -50% "
           "INSTEAD.\n\nCHANCE INCREASES EVERY TRIGGER."},
      {2124, 3,
       uncommon +
           "PRICE +3.1%.\n\nWHEN THIS CARD GETS DELETED, RESTORE THIS CARD TO ADD IT BACK INTO THE "
           "DECK.\nTHEN, PERMANENTLY MODIFY THIS CARD'S EFFECT BY +3%"},
      {2123, 0, "+1 TOKEN.\n\nTHIS CARD IS DELETED AFTER TRIGGERING."},
      {1126, 0,
       uncommon +
           "GRANT +2 TRIGGER COUNTS TO THE CARD ON THE RIGHT.\n\nDELETE THIS CARD AND THE CARD TO "
           "THE LEFT AFTER TRIGGERING."},
      {2125, 0,
       uncommon +
           "-2.1% PRICE.\n\nEFFECT MODIFIED BY -5% FOR EACH DELETED CARD THAT EXISTS IN QUEUE WHEN "
           "THIS CARD IS TRIGGERING."},
      {2126, 0,
       rare + "ADD A STACK TO A RANDOM NON-CURSED PERK.\n\nTHIS CARD IS DELETED AFTER TRIGGERING."},
  };
  for (const Case& c : cases) {
    for (int level : {1, 9}) {
      SCOPED_TRACE(std::to_string(c.id) + " at level " + std::to_string(level));
      clear_queue();
      MySkillButton& card = draw(c.id, "1", Json::object(), level);
      card.set_stack(c.stack);
      card.price_modifier_mult = 1.04;
      EXPECT_EQ(text_of(c.id, &card),
                c.body + "\n\n(TRIGGER COUNT +" + std::to_string(level) + ")");
    }
  }
  // Without a card: the printed figures, BUBBLES' 20 and the bottles' +0.
  EXPECT_NE(text_of(1127).find("1 IN 20 CHANCE"), std::string::npos);
  EXPECT_EQ(text_of(2124).rfind(uncommon + "PRICE +0%.", 0), 0u);
  EXPECT_EQ(text_of(1124), "+8% PRICE.\n\nDELETED FROM DECK AFTER 3 TRIGGER(S).");
}

}  // namespace
}  // namespace qm
