// The green top tier: each card's move and after-play step from its numbers, the
// growing cards held to finite moves, the streaks across days, the self-deleting cards
// and the texts with their live numbers.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "cards_fixture.h"
#include "game/effects/card_run.h"
#include "game/turn/card_hand.h"
#include "game/turn/my_skill_button.h"

namespace qm {
namespace {

using TopTierGreenTest = testing::CardsFixture;

// Puts a card in a known state, runs one step of it and reads what changed in the price, tokens,
// queue or deck. press is enough where just the candle matters, trigger also runs the after-play
// step, and draws, discards and day ends are called straight through dic.effects(). Pills, cash
// and hand modes are reached through run().seams, which the tests fill with lambdas over their own
// locals. Cards that act by chance are run 30 or 40 times and held to bounds. clear_queue starts
// each round afresh.
TEST_F(TopTierGreenTest, MovesFromEachCardsNumbers) {
  struct Case {
    const char* what;
    std::vector<int> queue;
    std::size_t card;  // the one pressed
    double stack;
    double move;
  };
  // The stack means something else on each card. For ALPHA it is the target slot, counted from 1:
  // index 2 with stack 3 matches, index 3 with stack 1 does not. For THE KONG it is the percentage
  // itself. For ICARUS it is the tokens eaten, and the rows fit 10% doubled for each full 50: 120
  // holds two, so 0.10 * 2 * 2 = 0.40.
  const std::vector<Case> cases = {
      {"ALPHA in its slot 1", {1159, 100}, 0, 1, 0.01},
      {"ALPHA in its slot 3", {100, 101, 1159}, 2, 3, 0.03},
      {"ALPHA out of its slot", {100, 101, 102, 1159}, 3, 1, 0},
      {"THE KONG new", {1160}, 0, 2, 0.02},
      {"THE KONG doubled twice", {1160}, 0, 8, 0.08},
      {"ICARUS at 49 tokens", {1161}, 0, 49, 0.10},
      {"ICARUS at 50 tokens", {1161}, 0, 50, 0.20},
      {"ICARUS at 120 tokens", {1161}, 0, 120, 0.40},
      {"THIRD WHEEL", {1162}, 0, 0, 0},
      {"BREAKTHROUGH", {1163}, 0, 0, 0},
      {"CHAINS", {1165, 100}, 0, 0, 0},
      {"EXTORTION", {1166}, 0, 4, 0},
      {"BRIBES", {1168}, 0, 4, 0},
      {"REVOLUTIONISM", {1169}, 0, 0, 0},
      {"REHABILIATION", {1167}, 0, 0, 0.15},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    clear_queue();
    stand_at(100);
    std::vector<MySkillButton*> cards = queue(c.queue);
    // Set after queue, so that it replaces any stack the card got while being drawn.
    cards[c.card]->set_stack(c.stack);
    press(*cards[c.card]);
    EXPECT_NEAR(last_move(), c.move, 1e-9);
  }
}

TEST_F(TopTierGreenTest, GrowingCardsStayFinite) {
  // The live card beside THE KONG is needed: alone it would not double at all, and the cap would
  // go untested.
  MySkillButton& kong = *queue({1160, 100})[0];
  kong.set_stack(1e6);
  trigger(kong);
  EXPECT_TRUE(std::isfinite(kong.stack));
  EXPECT_LE(kong.stack, 1e6) << "the doubling stops at its cap";

  clear_queue();
  stand_at(100);
  MySkillButton& icarus = *queue({1161})[0];
  // Doubling once per 50 tokens leaves the range of a double after little more than a thousand
  // steps, far below this stack. The move therefore has to be limited before it reaches the price.
  icarus.set_stack(1e300);
  press(icarus);
  EXPECT_TRUE(std::isfinite(newest_close()));
  EXPECT_GT(last_move(), 1000) << "still a huge rise, just not an infinite one";
}

TEST_F(TopTierGreenTest, AlphaMovesItsTargetAndPaysItsSlotOnlyInTheTargetSlot) {
  std::vector<MySkillButton*> cards = queue({1159, 100});
  cards[0]->set_stack(1);
  tokens = 5;
  // ALPHA stands in slot 1 and its stack is 1, so it acts: it pays the old stack, 5 + 1 = 6
  // tokens, and only then raises the stack to 2. Paying after the raise would give 7.
  trigger(*cards[0]);
  EXPECT_DOUBLE_EQ(cards[0]->stack, 2);
  EXPECT_DOUBLE_EQ(tokens, 6);
  trigger(*cards[0]);  // slot 2 is not where it stands
  EXPECT_DOUBLE_EQ(cards[0]->stack, 2);
  EXPECT_DOUBLE_EQ(tokens, 6);
  // The full text is compared because one stack feeds three numbers in it, the slot, the
  // percentage and the tokens, while the three steps of 1 stay fixed.
  EXPECT_EQ(text_of(1159, cards[0]),
            "[color=goldenrod][b]RARE[/b][/color]\n\nIF QUEUED IN SLOT 2, +2% PRICE AND GAIN +2 "
            "TOKEN.\n\nTHEN, INCREASE THE TARGET SLOT NUMBER BY +1, EFFECT BY +1%, AND TOKEN "
            "BONUS BY +1.");
  EXPECT_NE(text_of(1159).find("SLOT 1, +1% PRICE AND GAIN +1 TOKEN"), std::string::npos);
}

TEST_F(TopTierGreenTest, TheKongDeletesTheOthersAndDoublesOnlyWithoutNullCards) {
  struct Case {
    const char* what;
    std::vector<int> queue;
    std::vector<bool> deleted_before;
    bool acts;
  };
  // Deleted cards are treated in two ways. A deleted NULL card still blocks THE KONG, but deleted
  // cards do not count as others to delete: with none left alive, the stack stays at 2.
  const std::vector<Case> cases = {
      {"others alive", {1160, 100, 200}, {false, false, false}, true},
      {"a NULL card, even deleted", {1160, 100, 1000}, {false, false, true}, false},
      {"every other card deleted", {1160, 100, 200}, {false, true, true}, false},
      {"alone", {1160}, {false}, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    clear_queue();
    std::vector<MySkillButton*> cards = queue(c.queue);
    cards[0]->set_stack(2);
    for (std::size_t i = 0; i < cards.size(); ++i)
      if (c.deleted_before[i]) cards[i]->set_remove_queued(true);
    trigger(*cards[0]);
    EXPECT_DOUBLE_EQ(cards[0]->stack, c.acts ? 4 : 2);
    // Starts at 1 because THE KONG itself must survive, which is checked on its own below. A card
    // that was deleted before stays deleted even when THE KONG does nothing.
    for (std::size_t i = 1; i < cards.size(); ++i)
      EXPECT_EQ(cards[i]->remove_queued, c.acts || c.deleted_before[i]) << i;
    EXPECT_FALSE(cards[0]->remove_queued);
  }
  clear_queue();
  MySkillButton& kong = *queue({1160})[0];
  kong.set_stack(4);
  EXPECT_NE(text_of(1160, &kong).find("+4% PRICE."), std::string::npos) << text_of(1160, &kong);
}

TEST_F(TopTierGreenTest, IcarusConsumesEveryToken) {
  MySkillButton& icarus = *queue({1161})[0];
  tokens = 30;
  trigger(icarus);
  EXPECT_DOUBLE_EQ(tokens, 0);
  EXPECT_DOUBLE_EQ(icarus.stack, 30);
  trigger(icarus);
  EXPECT_DOUBLE_EQ(icarus.stack, 30) << "with no tokens nothing changes";
  // Tokens add up over triggers: 30 + 25 = 55 passes the step at 50, so the text goes from 10% to
  // 20%.
  tokens = 25;
  trigger(icarus);
  EXPECT_DOUBLE_EQ(icarus.stack, 55);
  EXPECT_NE(text_of(1161, &icarus).find("+20% PRICE."), std::string::npos);
}

TEST_F(TopTierGreenTest, ThirdWheelAddsASlotAndUsuallyLeaves) {
  int deleted = 0;
  const int before = hand->skill_slot();
  for (int i = 0; i < 40; ++i) {
    clear_queue();
    MySkillButton& wheel = *queue({1162})[0];
    trigger(wheel);
    deleted += wheel.remove_queued ? 1 : 0;
  }
  // The slot is added on every trigger, whether or not the card leaves, so this count is exact
  // while the deletions are only held to a range.
  EXPECT_EQ(hand->skill_slot(), before + 40);
  EXPECT_GT(deleted, 20);
  EXPECT_LT(deleted, 40);
}

TEST_F(TopTierGreenTest, BreakthroughGivesARarePillWhileASlotIsFreeAndLeavesAnyway) {
  std::vector<int> pills;
  int max_pill = 2, locks = 0;
  // The pill is drawn from what this seam returns, so any of 9, 10 and 11 is right. The lambdas
  // below hold references to this test's locals and are valid only while its body runs.
  run().seams.uncommon_pill_pool = [] { return std::vector<int>{9, 10, 11}; };
  run().seams.owned_pills = [&pills] { return static_cast<int>(pills.size()); };
  run().seams.max_pill = [&max_pill] { return max_pill; };
  run().seams.add_new_pill = [&pills](int id) { pills.push_back(id); };
  run().seams.lock_pill_slots = [&locks] { ++locks; };
  // With two slots, rounds 0 and 1 each add a pill and round 2 finds 2 of 2 taken. The card still
  // deletes itself then, and lock_pill_slots is still called, which is why locks ends at 3.
  for (int round = 0; round < 3; ++round) {
    clear_queue();
    MySkillButton& card = *queue({1163})[0];
    trigger(card);
    EXPECT_TRUE(card.remove_queued) << round;
    EXPECT_FALSE(hand->full_deck().contains("1")) << round;
  }
  EXPECT_EQ(pills.size(), 2u) << "the third finds the slots full";
  for (int id : pills) EXPECT_TRUE(id >= 9 && id <= 11) << id;
  EXPECT_EQ(locks, 3);
}

TEST_F(TopTierGreenTest, ReformismGivesAPerkStackEveryTenthDiscard) {
  MySkillButton& card = *queue({1164})[0];
  passives = {2020, 2501, 10003, 20001};  // nothing a stack may go to
  for (int i = 0; i < 10; ++i) dic.effects().on_discard(1164, screen.get(), &card);
  EXPECT_TRUE(passives_added.empty());
  EXPECT_DOUBLE_EQ(card.stack, 10) << "the count rises all the same";
  // Now 2008 can take a stack. Discards 11 to 30 cross two multiples of ten, and the stack that
  // found no perk at the 10th is not made up later.
  passives = {2020, 2008};
  for (int i = 0; i < 20; ++i) dic.effects().on_discard(1164, screen.get(), &card);
  ASSERT_EQ(passives_added.size(), 2u) << "the 20th and the 30th";
  for (const auto& [id, asleep] : passives_added) {
    EXPECT_EQ(id, 2008);
    EXPECT_TRUE(asleep);
  }
  EXPECT_NE(text_of(1164, &card).find("(DISCARDED 30 TIMES)"), std::string::npos);
  EXPECT_NE(text_of(1164).find("(DISCARDED 0 TIMES)"), std::string::npos);
}

TEST_F(TopTierGreenTest, ChainsGivesEveryNonToolCardOnItsRightATrigger) {
  std::vector<MySkillButton*> cards = queue({100, 1165, 101, 1165, 200});
  cards[4]->set_remove_queued(true);
  // The counts are compared with their values from before the trigger, so the test does not rely
  // on what queue gives a card.
  std::vector<int> before;
  for (MySkillButton* c : cards) before.push_back(c->remaining_repeat_count);
  trigger(*cards[1]);
  EXPECT_EQ(cards[0]->remaining_repeat_count, before[0]) << "on its left";
  EXPECT_EQ(cards[2]->remaining_repeat_count, before[2] + 1);
  EXPECT_EQ(cards[3]->remaining_repeat_count, before[3]) << "a tool";
  EXPECT_EQ(cards[4]->remaining_repeat_count, before[4] + 1) << "deleted, still given";
  clear_queue();
  // CHAINS is last here, with nothing on its right, and must not turn to its left instead.
  std::vector<MySkillButton*> last = queue({100, 1165});
  const int left = last[0]->remaining_repeat_count;
  trigger(*last[1]);
  EXPECT_EQ(last[0]->remaining_repeat_count, left);
}

TEST_F(TopTierGreenTest, ExtortionCountsConsecutiveDays) {
  struct Day {
    int day;
    bool played;
    double paid;
  };
  // Drawn on days 3, 4 and 6: played on 3 and 4, drawn but not played on 5.
  const std::vector<Day> days = {{3, true, 0}, {4, true, 1}, {5, false, 0}, {6, true, 0}};
  Json tags = Json::object();
  double stack = 0;
  for (const Day& d : days) {
    SCOPED_TRACE(d.day);
    today = d.day;
    clear_queue();
    MySkillButton& card = draw(1166, "x", tags);
    // A new card is drawn for each day, so the streak lives only in the tags and stack carried
    // over by hand. Both must be in place before setup_on_draw, which runs with the new day.
    card.set_stack(stack);
    dic.effects().setup_on_draw(1166, screen.get(), &card);
    if (d.played) {
      tokens = 0;
      trigger(card);
      EXPECT_DOUBLE_EQ(tokens, d.paid);
      // Runs only for days with a play, so day 5 adds nothing to the streak.
      dic.effects().on_day_end(1166, screen.get(), &card);
    }
    tags = card.tags;
    stack = card.stack;
  }
  EXPECT_DOUBLE_EQ(stack, 1) << "day 6 started again from 0";
}

TEST_F(TopTierGreenTest, BribesPaysItsStreakEvenWhenDeleted) {
  double cash = 0;
  run().seams.add_cash = [&cash](double amount) { cash += amount; };
  MySkillButton& card = *queue({1168})[0];
  card.set_stack(3);
  card.set_remove_queued(true);
  trigger(card);
  // The amount fits 100 plus 25 for each day of the streak: 100 + 3 * 25 = 175. With a streak of
  // 0, as in the text without a card, it is 100.
  EXPECT_DOUBLE_EQ(cash, 175);
  EXPECT_NE(text_of(1168, &card).find("+$175."), std::string::npos);
  EXPECT_NE(text_of(1168, &card).find("(CURRENTLY: 3)"), std::string::npos);
  EXPECT_NE(text_of(1168).find("+$100."), std::string::npos);
}

TEST_F(TopTierGreenTest, RevolutionismMakesModificationsFreeAndSometimesLeaves) {
  int resets = 0, discard_modes = 0;
  run().seams.reset_hand_modify_cost = [&resets] { ++resets; };
  run().seams.set_hand_mode_remove = [&discard_modes] { ++discard_modes; };
  int deleted = 0;
  for (int i = 0; i < 30; ++i) {
    clear_queue();
    MySkillButton& card = *queue({1169})[0];
    dic.effects().on_discard(1169, screen.get(), &card);
    // Twenty steps of 0.05 let one second of tree time pass, so that steps started by the discard
    // can finish before the flag is read.
    for (int t = 0; t < 20; ++t) tree.advance(0.05);
    if (card.remove_queued) {
      ++deleted;
      EXPECT_FALSE(hand->full_deck().contains("1"));
    }
  }
  EXPECT_EQ(resets, 30);
  EXPECT_GT(deleted, 0);
  EXPECT_LT(deleted, 20);
  EXPECT_EQ(discard_modes, deleted) << "the hand back in DISCARD mode after each deletion";
  // Each action lock taken on the way must be given back, whether the card stayed or left.
  EXPECT_EQ(run().action_lock_count(), 0);
}

}  // namespace
}  // namespace qm
