// The bull and bear cards: every card's move from a price of 100 at stacks 0, 1 and 3
// (one table per type, the stack changes nothing for them), the dead moves, the texts
// with their snapping and signs, and the trap, the calf and the cub and the statue
// against the cards beside them.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "cards_fixture.h"

namespace qm {
namespace {

using testing::CardsFixture;
using BaseCardsTest = CardsFixture;

struct MoveCase {
  int id;
  double move;  // from a previous close of 100, the card alone in the queue
};

// The fixture is passed in because this is a free function, shared by the bull and bear tables.
// Stacks 0, 1 and 3 must give the same move, which shows that these cards ignore the stack.
void expect_moves_at_every_stack(CardsFixture& f, const std::vector<MoveCase>& cases) {
  for (const MoveCase& c : cases) {
    for (double stack : {0.0, 1.0, 3.0}) {
      SCOPED_TRACE("card " + std::to_string(c.id) + " at stack " + std::to_string(stack));
      // The deck and the slots are both emptied before each draw. A leftover bull or bear would
      // raise the count of the calf or the cub, and the key "1" is used again.
      f.hand->full_deck() = CardsFixture::Json::object();
      for (MySkillButton* slot : f.hand->hand_slots()) slot->reset_to_empty();
      f.stand_at(100);
      MySkillButton& card = f.draw(c.id, "1");
      card.set_stack(stack);
      f.press(card);
      EXPECT_NEAR(f.last_move(), c.move, 1e-9);
      EXPECT_EQ(f.run().last_used_skill(), c.id);
    }
  }
}

TEST_F(BaseCardsTest, BullMovesByItsNumberAtEveryStack) {
  std::vector<MoveCase> cases;
  // The number is the index less 100, taken as percent: 107 moves 0.07, and 100 does not move at
  // all.
  for (int n = 0; n <= 10; ++n) cases.push_back({100 + n, n / 100.0});
  cases.push_back({111, 0});     // no bull beside the trap
  cases.push_back({112, 0.01});  // the calf counts itself
  cases.push_back({113, 0});
  expect_moves_at_every_stack(*this, cases);
}

TEST_F(BaseCardsTest, BearMovesByItsNumberAtEveryStack) {
  std::vector<MoveCase> cases;
  // The same rule as for the bulls with the sign turned: 204 moves -0.04.
  for (int n = 0; n <= 10; ++n) cases.push_back({200 + n, -n / 100.0});
  cases.push_back({211, 0});
  cases.push_back({212, -0.01});
  cases.push_back({213, 0});
  expect_moves_at_every_stack(*this, cases);
}

TEST_F(BaseCardsTest, ModifiersAndDeadMovesFollowEachCardsForm) {
  struct Case {
    const char* name;
    int id;
    double add, mult;
    bool deleted;
    double move;
  };
  // Added points count before the result is read as percent: 5 + 2 = 7%. A dead numbered card
  // loses its own number but keeps its modifiers, so 107 still moves 2 x 1.5 = 3%. The trap, the
  // calf, the cub and the statue drop the modifiers too and are flat.
  const std::vector<Case> cases = {
      {"BULL: III x 1.5", 103, 0, 1.5, false, 0.045},
      {"BULL: III x -0.5", 103, 0, -0.5, false, -0.015},
      {"BEAR: IV x 0.93", 204, 0, 0.93, false, -0.0372},
      {"BULL: V + 2 points", 105, 2, 1, false, 0.07},
      {"numbered dead: its own modifier", 107, 2, 1.5, true, 0.03},
      {"bear numbered dead: its own modifier", 207, -1, 1, true, -0.01},
      {"trap dead: flat", 111, 2, 1.5, true, 0},
      {"calf dead: flat", 112, 2, 1, true, 0},
      {"cub dead: flat", 212, 2, 1, true, 0},
      {"statue dead: flat", 213, 2, 1, true, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    stand_at(100);
    MySkillButton& card = draw(c.id, std::to_string(c.id));
    card.price_modifier_add = c.add;
    card.price_modifier_mult = c.mult;
    // The flag makes the card play dead without a real deletion, so its deck entry is not
    // involved.
    card.remove_queued = c.deleted;
    press(card);
    EXPECT_NEAR(last_move(), c.move, 1e-9);
    // The slot is emptied so that the next case again has its card alone in the queue.
    card.reset_to_empty();
  }
}

TEST_F(BaseCardsTest, TextsShowTheModifiedPercentWithOneSign) {
  struct Case {
    const char* name;
    int id;
    double mult;
    const char* locale;
    bool with_card;
    std::string text;
  };
  // IV x 0.93 is 3.72: the bull keeps hundredths and the bear is snapped to tenths, 3.7. The
  // multiplier comes from the card, so "bull X in the shop" shows a plain 10% despite its 2. A
  // bear's zero reads "+0%" on a card and "-0%" without one.
  const std::vector<Case> cases = {
      {"bull III x 1.5", 103, 1.5, "en", true, "+4.5% PRICE"},
      {"bull III x -0.5", 103, -0.5, "en", true, "-1.5% PRICE"},
      {"bull III in German", 103, 1.5, "de", true, "+4,5% PRICE"},
      {"bull IV shows hundredths", 104, 0.93, "en", true, "+3.72% PRICE."},
      {"bear IV shows tenths", 204, 0.93, "en", true, "-3.7% PRICE."},
      {"bear II keeps its point", 202, 1, "en", true, "-2% PRICE."},
      {"bear 0 on a card", 200, 1, "en", true, "+0% PRICE"},
      {"bear 0 in the collection", 200, 1, "en", false, "-0% PRICE"},
      {"bear X negated", 210, -1, "en", true,
       "[color=Paleturquoise][b]UNCOMMON[/b][/color]\n\n+10% PRICE.\n\nTHIS CARD IS DELETED AFTER "
       "TRIGGERING."},
      {"bull X in the shop", 110, 2, "en", false,
       "[color=Paleturquoise][b]UNCOMMON[/b][/color]\n\n+10% PRICE.\n\nTHIS CARD IS DELETED AFTER "
       "TRIGGERING."},
      {"bull statue", 113, 1, "en", false,
       "[color=goldenrod][b]RARE[/b][/color]\n\nTRANSFORM ADJACENT CARDS INTO RANDOM NUMBERED BULL "
       "CARDS."},
      {"calf in the collection", 112, 1, "en", false,
       "+1% PRICE.\n\nEFFECT INCREASES BY +1% FOR EACH BULL CARD QUEUED."},
      {"cub in the collection", 212, 1, "en", false,
       "-1% PRICE.\n\nEFFECT MODIFIED BY -1% FOR EACH BEAR CARD QUEUED."},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    eng::set_locale(c.locale);
    MySkillButton& card = draw(c.id, "t");
    card.price_modifier_mult = c.mult;
    // Without a card the text is the one for the collection or the shop, built from the index
    // alone.
    EXPECT_EQ(text_of(c.id, c.with_card ? &card : nullptr), c.text);
    card.reset_to_empty();
  }
  // The locale is shared by the whole process, so it has to go back to English for later tests.
  // The checks above are EXPECTs, which let the loop run on to this line even when one fails.
  eng::set_locale("en");
}

TEST_F(BaseCardsTest, ALevelAddsTheTriggerCountLine) {
  // The last argument is the card's level. The extra line depends on it, so the same index without
  // a card has no such line.
  MySkillButton& card = draw(101, "1", Json::object(), 2);
  EXPECT_EQ(text_of(101, &card), "+1% PRICE\n\n(TRIGGER COUNT +2)");
  EXPECT_EQ(text_of(101), "+1% PRICE");
}

TEST_F(BaseCardsTest, HerdCardsCountTheirTypeAcrossTheWholeQueue) {
  // Three other bulls (one already deleted) and a bear: the calf counts four.
  std::vector<MySkillButton*> q = queue({101, 112, 102, 201, 103});
  // A deleted card still stands in its slot until the queue is cleared, and the calf counts it:
  // 101, 112, 102 and 103 make 4%.
  q[2]->remove_queued = true;
  EXPECT_EQ(text_of(112, q[1]), "+4% PRICE.\n\nEFFECT INCREASES BY +1% FOR EACH BULL CARD QUEUED.");
  press(*q[1]);
  EXPECT_NEAR(last_move(), 0.04, 1e-9);

  // CHAOS carries every type: the cub counts it with itself.
  for (MySkillButton* c : q) c->reset_to_empty();
  // CHAOS and the cub make two bears, so -2%. The bull on the right is not counted.
  q = queue({2018, 212, 101});
  stand_at(100);
  press(*q[1]);
  EXPECT_NEAR(last_move(), -0.02, 1e-9);
}

TEST_F(BaseCardsTest, BullXDeletesItselfAndItsRetriggerIsFlat) {
  MySkillButton& card = draw(110, "1", Json::object(), 1);
  // One repeat is left, so the card is triggered again after it has deleted itself. That second
  // time it must neither move the price nor report another removal.
  card.remaining_repeat_count = 1;
  trigger(card);
  EXPECT_NEAR(last_move(), 0.10, 1e-9);
  EXPECT_TRUE(card.remove_queued);
  EXPECT_FALSE(hand->full_deck().contains("1"));
  EXPECT_EQ(heard_of("removed_card"), 1);
  trigger(card);
  EXPECT_NEAR(last_move(), 0, 1e-9);
  EXPECT_EQ(heard_of("removed_card"), 1);
}

TEST_F(BaseCardsTest, TrapBetweenTwoBullsTakesAllThreeOutOfTheDeck) {
  std::vector<MySkillButton*> q = queue({101, 111, 102});
  // The left bull has already played when the trap acts. That does not spare it: it is deleted
  // like the one still to come.
  play(*q[0]);
  press(*q[1]);
  EXPECT_TRUE(q[0]->deactivate);
  EXPECT_TRUE(q[2]->deactivate);
  after(*q[1]);
  EXPECT_EQ(heard_of("removed_card"), 3);
  EXPECT_TRUE(q[0]->remove_queued && q[1]->remove_queued && q[2]->remove_queued);
  EXPECT_TRUE(hand->full_deck().empty());
  // The right-hand bull plays dead: a flat candle from its own modifier of 0.
  trigger(*q[2]);
  EXPECT_NEAR(last_move(), 0, 1e-9);
}

TEST_F(BaseCardsTest, TrapsLeaveOtherTypesAloneAndTwoTrapsTakeOneAnother) {
  struct Case {
    const char* name;
    std::vector<int> ids;
    int trap;                         // position of the trap played
    std::vector<bool> deleted_after;  // per position, after the trap and the next card play
    int removed;
  };
  // A trap without a neighbour of its type stays in the deck itself. Of two traps the first takes
  // the second, whose dead trigger then spares the bull behind it: two removals. The bear trap at
  // the end reaches 202 but not 203, two places away. CHAOS counts as a bear.
  const std::vector<Case> cases = {
      {"bull trap first, a bear on its right", {111, 201}, 0, {false, false}, 0},
      {"two bull traps", {111, 111, 101}, 0, {true, true, false}, 2},
      {"bear trap at the end", {203, 202, 211}, 2, {false, true, true}, 2},
      {"bear trap next to CHAOS", {2018, 211}, 1, {true, true}, 2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The signals heard are cleared for each case, because the removals are counted per case.
    heard.clear();
    for (MySkillButton* slot : hand->hand_slots()) slot->reset_to_empty();
    hand->full_deck() = Json::object();
    std::vector<MySkillButton*> q = queue(c.ids);
    trigger(*q[c.trap]);
    // The next card is triggered as well, so that a trap just taken gets its chance to act. The
    // check on the size covers a trap in the last position.
    if (c.trap + 1 < static_cast<int>(q.size())) trigger(*q[c.trap + 1]);
    for (std::size_t i = 0; i < q.size(); ++i)
      EXPECT_EQ(q[i]->remove_queued, c.deleted_after[i]) << i;
    EXPECT_EQ(heard_of("removed_card"), c.removed);
  }
}

TEST_F(BaseCardsTest, SecondOfTwoTrapsPlaysAFlatCandleAndDeletesNothing) {
  std::vector<MySkillButton*> q = queue({211, 211, 201});
  trigger(*q[0]);
  trigger(*q[1]);
  EXPECT_NEAR(last_move(), 0, 1e-9);
  // This bear stands directly beside the second trap, which would have taken it if it were still
  // alive.
  EXPECT_FALSE(q[2]->remove_queued);
  EXPECT_FALSE(q[2]->deactivate);
}

TEST_F(BaseCardsTest, BearTrapSwitchesOffAStatueOnItsRight) {
  // The statue is a bear card, which is why the bear trap takes it. Its dead trigger must leave
  // both neighbours alone, the bull and the trap itself.
  std::vector<MySkillButton*> q = queue({211, 213, 101});
  trigger(*q[0]);
  trigger(*q[1]);
  EXPECT_NEAR(last_move(), 0, 1e-9);
  EXPECT_EQ(q[2]->myindex, 101);  // the dead statue transforms nothing
  EXPECT_EQ(q[0]->myindex, 211);
}

TEST_F(BaseCardsTest, StatueTurnsItsNeighboursIntoNumberedCardsOfItsType) {
  struct Case {
    const char* name;
    int statue;
    std::vector<int> ids;
    int at;
    std::vector<bool> transformed;
    int lo, hi;
  };
  // The neighbour's own type does not matter: the bull statue turns a bear and card 1102 alike.
  // The change reaches one place to each side, so 201 stays when the statue is last in a queue of
  // three.
  const std::vector<Case> cases = {
      {"bull statue in the middle", 113, {201, 113, 1102}, 1, {true, false, true}, 100, 110},
      {"bull statue last", 113, {201, 202, 113}, 2, {false, true, false}, 100, 110},
      {"bear statue first", 213, {213, 101, 102}, 0, {false, true, false}, 200, 210},
      {"bear statue alone", 213, {213}, 0, {false}, 200, 210},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    for (MySkillButton* slot : hand->hand_slots()) slot->reset_to_empty();
    hand->full_deck() = Json::object();
    std::vector<MySkillButton*> q = queue(c.ids);
    trigger(*q[c.at]);
    for (std::size_t i = 0; i < q.size(); ++i) {
      if (!c.transformed[i]) {
        EXPECT_EQ(q[i]->myindex, c.ids[i]) << i;
        continue;
      }
      // The new card is picked at random, so the check is for the range of numbered cards, both
      // ends included.
      EXPECT_GE(q[i]->myindex, c.lo) << i;
      EXPECT_LE(q[i]->myindex, c.hi) << i;
      // This stops the test if the key is missing, before the lookup on the next line relies on
      // it.
      ASSERT_TRUE(hand->full_deck().contains(q[i]->mydictkey)) << i;
      EXPECT_EQ(hand->full_deck()[q[i]->mydictkey]["index"], q[i]->myindex);
    }
  }
}

TEST_F(BaseCardsTest, StatueRevivesADeletedNeighbourWithItsTagsAndLevel) {
  const Json tags = {{"103", 1}};
  // A bear trap deleted this card earlier; the bear statue brings it back as a numbered
  // bear card, upgrades and all, under a new key.
  MySkillButton& statue = draw(213, "1");
  MySkillButton& right = draw(201, "2", tags, 2);
  right.remove_queued = true;
  hand->full_deck().erase("2");
  // An eternal neighbour would be left as it is, so the flag has to be off for the revival to
  // happen.
  right.is_eternal = false;
  trigger(statue);
  EXPECT_FALSE(right.remove_queued);
  EXPECT_GE(right.myindex, 200);
  EXPECT_LE(right.myindex, 210);
  EXPECT_NE(right.mydictkey, "2");
  ASSERT_TRUE(hand->full_deck().contains(right.mydictkey));
  // Tags and level are carried over to the new entry, while the stack starts again at 0.
  const Json& entry = hand->full_deck()[right.mydictkey];
  EXPECT_EQ(entry["tags"], tags);
  EXPECT_EQ(entry["level"], 2);
  EXPECT_EQ(entry["stack"], 0);
  // It plays as its new card: a numbered bear moves by its number.
  const int n = right.myindex - 200;
  // The expected move comes from whatever card was drawn: 207 must give -0.07, and 200 gives 0. A
  // card still counted as dead would be flat, since it has no modifiers.
  trigger(right);
  EXPECT_NEAR(last_move(), -n / 100.0, 1e-9);
}

TEST_F(BaseCardsTest, StatueLeavesAnEternalNeighbourAsItIs) {
  std::vector<MySkillButton*> q = queue({1102, 113});
  // Without this flag the statue would turn 1102, as it does in the table above. With it both the
  // index and the deck key stay.
  q[0]->is_eternal = true;
  trigger(*q[1]);
  EXPECT_EQ(q[0]->myindex, 1102);
  EXPECT_TRUE(hand->full_deck().contains("1"));
}

}  // namespace
}  // namespace qm
