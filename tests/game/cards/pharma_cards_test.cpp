// The pharma cards: SYNTHESIZE's one pill a day into a free slot, its lock of the pill
// slots, its dead triggers once it has given; every second-series card's candle against
// the pill slots, its modifiers and its state; the pills they gain and what they pay;
// PUBLIC HEALTHCARE's deletions and its pair counter; EVERGREENING's wipe and wear; the
// cards that delete themselves; and the texts with and without a card.

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "cards_fixture.h"

namespace qm {
namespace {

using testing::CardsFixture;

// A queue neighbour that does not count as pharma: SIDE-EFFECTS beside it is not deleted.
constexpr int FILLER_BULL = 101;

// This pool and the next share no id, so a gained pill's id alone tells which of them it came
// from. An id put in both would make the rate test count common pills as uncommon.
const std::vector<int> COMMON = {1, 2, 3, 4, 5, 7, 8, 9, 10, 12};
const std::vector<int> UNCOMMON = {11, 13, 6};

struct PharmaCardsTest : CardsFixture {
  // The seams are replaced by fakes that read and write the fixture's own fields, so a test that
  // assigns pills or max_pill changes what the cards see at their next call. Each TEST_F gets a
  // new fixture, but loops inside one test share it and must reset what they changed.
  PharmaCardsTest() {
    run().seams.owned_pills = [this] { return static_cast<int>(pills.size()); };
    run().seams.max_pill = [this] { return max_pill; };
    // Adds without looking at max_pill, so the check for a free slot has to come from the card's
    // side. A card that gave one pill too many would show as a list longer than the slots.
    run().seams.add_new_pill = [this](int id) { pills.push_back(id); };
    // Counts the calls and blocks nothing, so a pill can still be added after a lock.
    run().seams.lock_pill_slots = [this] { locks += 1; };
    run().seams.norm_item_pool = [] { return COMMON; };
    run().seams.uncommon_pill_pool = [] { return UNCOMMON; };
    // The extra slot comes from this fake, so an assertion on max_pill after a wipe shows that the
    // seam was called, not how the game grows the row.
    run().seams.wipe_pills = [this] {
      pills.clear();
      max_pill += 1;
      wipes += 1;
    };
  }
  bool in_deck(const MySkillButton& card) { return hand->full_deck().contains(card.mydictkey); }

  std::vector<int> pills;
  int max_pill = 2;
  int locks = 0;
  int wipes = 0;
};

// The lock does not depend on a pill being given: full slots, or none at all, still end with one
// lock. It does depend on a live trigger, so the card switched off beforehand neither locks nor
// gives.
TEST_F(PharmaCardsTest, SynthesizeGivesOnePillADayAndLocksTheSlots) {
  struct Case {
    const char* name;
    std::vector<int> held;
    int slots;
    bool off_before;
    std::size_t pills_after;
    int locks;
  };
  const std::vector<Case> cases = {
      {"both slots free", {}, 2, false, 1, 1},
      {"one of two filled", {4}, 2, false, 2, 1},
      {"all filled", {4, 7}, 2, false, 2, 1},
      {"no slot at all", {}, 0, false, 0, 1},
      {"switched off before its turn", {}, 2, true, 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    for (MySkillButton* slot : hand->hand_slots()) slot->reset_to_empty();
    pills = c.held;
    max_pill = c.slots;
    locks = 0;
    // Level 1: two triggers today, the second of them dead.
    MySkillButton& card = draw(1153, "1", Json::object(), 1);
    card.deactivate = c.off_before;
    // A large multiplier on a card that must leave the price at 100 would expose any price effect
    // it had.
    card.price_modifier_mult = 4;
    stand_at(100);
    play(card);
    // Dead triggers are counted too, so this is 2 even for the card that was off from the start.
    // The single lock and the single pill show that the second trigger did neither again.
    EXPECT_EQ(card.has_triggered_for, 2);
    EXPECT_NEAR(newest_close(), 100, 1e-9);
    EXPECT_EQ(pills.size(), c.pills_after);
    EXPECT_EQ(locks, c.locks);
    EXPECT_TRUE(card.deactivate);
  }
}

// One slot, emptied each day, means exactly one pill per draw. The card is drawn anew because a
// live trigger leaves it switched off, and it would give nothing the next day.
TEST_F(PharmaCardsTest, SynthesizeDrawsCommonPillsAndNowAndThenAnUncommonOne) {
  const std::set<int> common(COMMON.begin(), COMMON.end());
  const std::set<int> uncommon(UNCOMMON.begin(), UNCOMMON.end());
  max_pill = 1;
  int uncommon_seen = 0;
  for (int day = 0; day < 2000; ++day) {
    pills.clear();
    for (MySkillButton* slot : hand->hand_slots()) slot->reset_to_empty();
    MySkillButton& card = draw(1153, "1");
    trigger(card);
    // Must stay an ASSERT: the next lines index pills[0], which would be out of bounds on an empty
    // list.
    ASSERT_EQ(pills.size(), 1u);
    ASSERT_TRUE(common.contains(pills[0]) || uncommon.contains(pills[0])) << pills[0];
    uncommon_seen += uncommon.contains(pills[0]) ? 1 : 0;
  }
  // At 1 in 133, 2000 days give about 15 uncommon pills. None at all has a chance of roughly 3 in
  // ten million, and 60 is four times the mean, so chance alone hardly ever breaks either bound.
  EXPECT_GT(uncommon_seen, 0);
  EXPECT_LT(uncommon_seen, 60);  // about 1 in 133
}

TEST_F(PharmaCardsTest, SynthesizeText) {
  const std::string text =
      "[color=aqua][b]UNIQUE[/b][/color]\n\nGAIN A RANDOM PILL.\n\nTHIS CARD CAN GIVE UP TO "
      "ONLY ONE PILL A DAY.";
  EXPECT_EQ(text_of(1153), text);
  MySkillButton& card = draw(1153, "1");
  EXPECT_EQ(text_of(1153, &card), text);
  // Before this the card prints no count line. The number shown is the level itself, 3 here, not
  // the number of triggers in the day.
  card.set_level(3);
  EXPECT_EQ(text_of(1153, &card), text + "\n\n(TRIGGER COUNT +3)");
}

// The close is 100 times one plus the percentage times the multiplier: PANDEMIC with two pills at
// x1.5 is 2 * 4% * 1.5 = 12%, so 112. A deleted card plays flat whatever its multiplier, and the
// flat cards get x2 to show that there is nothing to scale.
TEST_F(PharmaCardsTest, EveryCardsCandleByThePillSlotsAndItsState) {
  struct Case {
    const char* name;
    int id;
    int owned;  // pills held of two slots
    double mult;
    bool deleted;
    double close;  // from 100
  };
  const std::vector<Case> cases = {
      {"CLINICAL SUCCESS, slots full", 1133, 2, 1, false, 110},
      {"CLINICAL SUCCESS, a slot free", 1133, 1, 1, false, 103},
      {"CLINICAL SUCCESS, full, x2", 1133, 2, 2, false, 120},
      {"CLINICAL SUCCESS deleted", 1133, 2, 2, true, 100},
      {"CLINICAL FAILURE, slots full", 2133, 2, 1, false, 90},
      {"CLINICAL FAILURE, a slot free", 2133, 1, 1, false, 97},
      {"HEALTH INSURANCE", 1134, 0, 2, false, 100},
      {"PUBLIC HEALTHCARE", 1135, 0, 2, false, 100},
      {"PANDEMIC, two pills", 1136, 2, 1, false, 108},
      {"PANDEMIC, no pill", 1136, 0, 3, false, 100},
      {"PANDEMIC, two pills, x1.5", 1136, 2, 1.5, false, 112},
      {"EVERGREENING", 1137, 1, 2, false, 100},
      {"SIDE-EFFECTS", 2134, 0, 1, false, 95},
      {"VACCINE", 2136, 0, 1, false, 90},
      {"VACCINE deleted", 2136, 0, 1, true, 100},
      {"OFF-LABEL", 2137, 0, 2, false, 100},
      {"PRESCRIPTION", 2154, 0, 2, false, 90},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The deck and the slots both outlive a pass and the key "k" is used again, so both are
    // emptied before the next card is drawn.
    hand->full_deck() = Json::object();
    for (MySkillButton* slot : hand->hand_slots()) slot->reset_to_empty();
    pills.assign(static_cast<std::size_t>(c.owned), 3);
    stand_at(100);
    MySkillButton& card = draw(c.id, "k");
    // Set after the draw, since setting a card up gives it the run's multiplier and would replace
    // the case's value.
    card.price_modifier_mult = c.mult;
    if (c.deleted) card.remove_queued = true;
    press(card);
    show_next_candle();
    EXPECT_NEAR(shown_price(), c.close, 1e-9);
    // The card is recorded as last used even when it is deleted or its candle is flat.
    EXPECT_EQ(run().last_used_skill(), c.id);
  }
}

// Each pill costs 3 tokens: 5 becomes 2, then 2 becomes 0 rather than -1. Having too few tokens
// does not stop the pill; a full row does, and then the tokens stay untouched.
TEST_F(PharmaCardsTest, HealthInsurancePaysOnlyForAPillThatFitsAndNeverBelowZero) {
  MySkillButton& card = draw(1134, "k");
  tokens = 5;
  trigger(card);
  EXPECT_EQ(pills.size(), 1u);
  EXPECT_EQ(tokens, 2);
  trigger(card);
  EXPECT_EQ(pills.size(), 2u);
  EXPECT_EQ(tokens, 0) << "the tokens stop at 0";
  tokens = 4;
  trigger(card);
  EXPECT_EQ(pills.size(), 2u) << "the slots are full";
  EXPECT_EQ(tokens, 4) << "nothing gained, nothing paid";
}

TEST_F(PharmaCardsTest, PublicHealthcareDeletesPharmaNeighboursAndPaysAPillPerPair) {
  // Between two pharma cards: the right one plays dead, both are deleted, one pill.
  std::vector<MySkillButton*> q = queue({2134, 1135, 2136, FILLER_BULL});
  // Pressing and finishing are run apart because the neighbours are switched off at the press but
  // deleted in the second half. The bull stands two places away and is left alone.
  press(*q[1]);
  EXPECT_TRUE(q[0]->deactivate);
  EXPECT_TRUE(q[2]->deactivate);
  EXPECT_FALSE(q[3]->deactivate);
  after(*q[1]);
  EXPECT_TRUE(q[0]->remove_queued);
  EXPECT_TRUE(q[2]->remove_queued);
  EXPECT_FALSE(in_deck(*q[0]));
  EXPECT_FALSE(in_deck(*q[2]));
  EXPECT_EQ(heard_of("removed_card"), 2);
  // One pill for the pair, one from the VACCINE deleted among them.
  EXPECT_EQ(pills.size(), 2u);
  EXPECT_EQ(q[1]->stack, 0);
  EXPECT_EQ(hand->full_deck()[q[1]->mydictkey]["stack"], 0);
}

TEST_F(PharmaCardsTest, PublicHealthcareCarriesAnOddDeletionAndSkipsDeletedOnes) {
  std::vector<MySkillButton*> q = queue({1135, 2133, 2134});
  q[2]->remove_queued = true;
  trigger(*q[0]);
  EXPECT_TRUE(q[1]->remove_queued);
  // The stack holds deletions not yet paid for, so an odd one waits there for a later trigger to
  // complete the pair.
  EXPECT_EQ(q[0]->stack, 1) << "one deleted, no pill yet";
  EXPECT_TRUE(pills.empty());
  EXPECT_EQ(heard_of("removed_card"), 1);
  // Played dead later, it deletes nothing but turns a carried pair into a pill.
  q[0]->set_stack(2);
  q[0]->deactivate = true;
  // The payment looks at the stack and not at whether the card is live: 2 carried becomes 0 and
  // one pill.
  trigger(*q[0]);
  EXPECT_EQ(q[0]->stack, 0);
  EXPECT_EQ(pills.size(), 1u);
}

TEST_F(PharmaCardsTest, EvergreeningWipesAFullRowDeadOrLiveAndWearsOutOnlyWhenLive) {
  MySkillButton& card = draw(1137, "k");
  // The stack is the number of live triggers left. It runs 3, 2, 1, stays 1 through the dead
  // trigger, then reaches 0, where the card is deleted.
  card.set_stack(3);
  pills = {3, 4};
  press(card);
  EXPECT_EQ(locks, 1) << "a full row is locked at play";
  after(card);
  EXPECT_EQ(wipes, 1);
  EXPECT_EQ(max_pill, 3);
  EXPECT_EQ(card.stack, 2);
  // A free slot: no lock, no wipe, the count goes on.
  pills = {3};
  trigger(card);
  EXPECT_EQ(locks, 1);
  EXPECT_EQ(wipes, 1);
  EXPECT_EQ(card.stack, 1);
  // Dead with a full row: the wipe still comes, the count stays.
  pills = {3, 4, 5};
  card.deactivate = true;
  trigger(card);
  EXPECT_EQ(wipes, 2);
  EXPECT_EQ(card.stack, 1);
  card.deactivate = false;
  // The second wipe left the row empty, so this trigger wipes nothing. Wear does not depend on a
  // wipe, and the count still falls to 0.
  trigger(card);
  EXPECT_EQ(card.stack, 0);
  EXPECT_TRUE(card.remove_queued) << "the last live trigger deletes it";
  EXPECT_FALSE(in_deck(card));
  EXPECT_EQ(heard_of("removed_card"), 1);
}

TEST_F(PharmaCardsTest, SideEffectsGoesBesideAnyPharmaCardWhateverItsState) {
  std::vector<MySkillButton*> q = queue({FILLER_BULL, 2134, 1133});
  // A neighbour already marked deleted still counts as pharma, unlike for cards that look for live
  // neighbours.
  q[2]->remove_queued = true;
  trigger(*q[1]);
  EXPECT_TRUE(q[1]->remove_queued);
  EXPECT_FALSE(in_deck(*q[1]));

  hand->full_deck() = Json::object();
  for (MySkillButton* slot : hand->hand_slots()) slot->reset_to_empty();
  std::vector<MySkillButton*> apart = queue({2134, FILLER_BULL});
  trigger(*apart[0]);
  EXPECT_FALSE(apart[0]->remove_queued);
}

TEST_F(PharmaCardsTest, VaccineGivesAPillWhenDeletedAndOnlyIntoAFreeSlot) {
  MySkillButton& card = draw(2136, "k");
  // The pill comes from this setter, with no trigger involved. Assigning the remove_queued field
  // directly, as the candle test does, runs no such code.
  card.set_remove_queued(true);
  EXPECT_EQ(pills.size(), 1u);
  MySkillButton& again = draw(2136, "k2");
  pills = {3, 3};
  again.set_remove_queued(true);
  EXPECT_EQ(pills.size(), 2u);
}

TEST_F(PharmaCardsTest, OffLabelFillsWhatIsFreeAndIsDeletedAnyway) {
  MySkillButton& card = draw(2137, "k");
  // One of two slots is taken, so one of the five pills fits and the other four are lost. The card
  // is deleted all the same.
  pills = {3};
  press(card);
  EXPECT_EQ(locks, 1);
  after(card);
  EXPECT_EQ(pills.size(), 2u) << "five draws, one free slot";
  EXPECT_TRUE(card.remove_queued);
  EXPECT_FALSE(in_deck(card));
  EXPECT_EQ(heard_of("removed_card"), 1);
  EXPECT_EQ(animations, (std::vector<std::string>{"2137:inactive_bounce"}));
}

TEST_F(PharmaCardsTest, PrescriptionGivesTheSleepingPillIntoAFreeSlot) {
  MySkillButton& card = draw(2154, "k");
  trigger(card);
  EXPECT_EQ(locks, 1);
  // Compares the id and not just the count, since this card gives a fixed pill instead of drawing
  // from a pool.
  EXPECT_EQ(pills, (std::vector<int>{1}));
  pills = {3, 3};
  trigger(card);
  EXPECT_EQ(pills, (std::vector<int>{3, 3})) << "no slot free";
}

// Printed figures are the base times the multiplier. At 10/3 the small 3% becomes 10%, the same
// figure as the unscaled big number, so filling in one after the other by search could turn both
// into 33.3%. At x0 a loss prints as +0%, not -0%.
TEST_F(PharmaCardsTest, TextsWithAndWithoutACard) {
  struct Case {
    const char* name;
    int id;
    double mult;
    int owned;
    bool with_card;
    std::string text;
  };
  const std::string U = "[color=Paleturquoise][b]UNCOMMON[/b][/color]\n\n";
  const std::vector<Case> cases = {
      {"CLINICAL SUCCESS in the shop", 1133, 1, 0, false,
       "+3% PRICE.\n\nIF ALL PILL SLOTS ARE FILLED, DO +10% PRICE INSTEAD."},
      {"CLINICAL SUCCESS x2", 1133, 2, 0, true,
       "+6% PRICE.\n\nIF ALL PILL SLOTS ARE FILLED, DO +20% PRICE INSTEAD."},
      // The small number becomes the big one's printed figure; each is put in once.
      {"CLINICAL SUCCESS x10/3", 1133, 10.0 / 3, 0, true,
       "+10% PRICE.\n\nIF ALL PILL SLOTS ARE FILLED, DO +33.3% PRICE INSTEAD."},
      {"CLINICAL FAILURE x3", 2133, 3, 0, true,
       "-9% PRICE.\n\nIF ALL PILL SLOTS ARE FILLED, DO -30% PRICE INSTEAD."},
      {"CLINICAL FAILURE x0", 2133, 0, 0, true,
       "+0% PRICE.\n\nIF ALL PILL SLOTS ARE FILLED, DO +0% PRICE INSTEAD."},
      {"PANDEMIC, three pills", 1136, 1, 3, true,
       U + "+12% PRICE.\n\nEFFECT INCREASES BY +4% FOR EVERY PILL OWNED."},
      {"PANDEMIC in the shop", 1136, 1, 3, false,
       U + "+0% PRICE.\n\nEFFECT INCREASES BY +4% FOR EVERY PILL OWNED."},
      {"SIDE-EFFECTS x1.5", 2134, 1.5, 0, true,
       "-7.5% PRICE.\n\nIF ADJACENT TO A PHARMA TYPE CARD, THIS CARD IS DELETED AFTER "
       "TRIGGERING."},
      {"VACCINE x2", 2136, 2, 0, true,
       U + "-20% PRICE.\n\nWHEN THIS CARD IS DELETED, GAIN A RANDOM PILL."},
      {"PRESCRIPTION x2", 2154, 2, 0, true,
       U + "-10% PRICE.\nGAIN 'SLEEPING PILL', THAT MODIFIES THE PRICE BY -$10."},
      {"HEALTH INSURANCE", 1134, 2, 0, true, "-3 TOKENS.\n\nGAIN A RANDOM PILL ON TRIGGER."},
      {"EVERGREENING", 1137, 2, 0, true,
       "[color=goldenrod][b]RARE[/b][/color]\n\nIF ALL PILL SLOTS ARE FILLED, DELETE ALL PILLS AND "
       "GAIN +1 MAX PILL SLOT.\n\nDELETED FROM DECK AFTER 3 TRIGGER(S)."},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    hand->full_deck() = Json::object();
    for (MySkillButton* slot : hand->hand_slots()) slot->reset_to_empty();
    pills.assign(static_cast<std::size_t>(c.owned), 3);
    MySkillButton& card = draw(c.id, "k");
    card.price_modifier_mult = c.mult;
    // The card is drawn in both kinds of case, but a null pointer hides it from the text. That is
    // why PANDEMIC in the shop shows +0% with three pills held.
    EXPECT_EQ(text_of(c.id, c.with_card ? &card : nullptr), c.text);
  }
  // The loop draws cards without a level, so the count line is checked here, on a card of level 2.
  MySkillButton& upgraded = draw(1133, "up", Json::object(), 2);
  upgraded.price_modifier_mult = 1;
  EXPECT_EQ(text_of(1133, &upgraded),
            "+3% PRICE.\n\nIF ALL PILL SLOTS ARE FILLED, DO +10% PRICE INSTEAD.\n\n(TRIGGER COUNT "
            "+2)");
}

}  // namespace
}  // namespace qm
