// Shop perks 2046 to 2059 on a run screen that has not started: the grants made when a
// copy is gained, the extra triggers by place, colour and run, the cheaper hand actions,
// the marked slot and the end-of-play buff.
#include <set>
#include <string>
#include <vector>

#include "game/passives/shop_perk_fixture.h"
#include "game/passives/shop_perks_2046.h"
#include "game/pills/pill_dic.h"
#include "game/turn/card_hand.h"
#include "game/turn/hand_modes.h"
#include "game/turn/pill_row.h"
#include "game/turn/position_fields.h"

namespace qm {
namespace {

using namespace shop_perk;

// Each test gains perks through the inherited hold(), then fires a trigger with notice() or by
// emitting a signal, and reads the change off the run. Tests that walk a table of cases call
// SetUp() again for each row, because gtest itself runs it once per test.
class ShopPerks2046Test : public testing::ShopPerkTest {
 protected:
  // The deck is keyed by entry, not by card id, so two copies of a card are two entries with the
  // same "index" and both are counted.
  int cards_in_deck(int card_id) const {
    int n = 0;
    for (const auto& [key, entry] : run_->full_deck.items())
      if (entry["index"] == card_id) ++n;
    return n;
  }
};

// Two ids per colour let a test show that a rule looks at colour and not at the card id: in the
// Underdog table RED_CARD and OTHER_RED together count as two reds.
constexpr int GREEN_CARD = 100;
constexpr int OTHER_GREEN = 101;
constexpr int RED_CARD = 200;
constexpr int OTHER_RED = 201;

TEST_F(ShopPerks2046Test, CommonGroundGivesWhitePowderWhileASlotIsFree) {
  run().pill_row->add_new_pill(1);  // one of the two slots taken
  hold(COMMON_GROUND);
  EXPECT_EQ(run().pill_row->all_pill_indexes, (std::vector<int>{1, WHITE_POWDER_PILL}));
  // The first copy filled the second slot, so this gain finds the row full. Its pill is lost, but
  // the copy itself still counts.
  hold(COMMON_GROUND);
  EXPECT_EQ(run().pill_row->all_pill_indexes.size(), 2u) << "a full row takes nothing";
  EXPECT_EQ(run().find_passive(COMMON_GROUND)->perk_count, 2);
}

TEST_F(ShopPerks2046Test, GrantsWithTheLoadGuardGiveNothingDuringTheStartUp) {
  // The flag has to be up before hold(), since these grants are made at the moment a copy is
  // gained.
  run().on_load = true;
  const std::size_t deck = run().full_deck.size();
  hold(COMMON_GROUND);
  hold(RESETTER, 2);
  EXPECT_TRUE(run().pill_row->all_pill_indexes.empty());
  EXPECT_EQ(run().full_deck.size(), deck);
}

TEST_F(ShopPerks2046Test, ResetterPutsOneResetCardPerCopyIntoTheDrawPile) {
  hold(RESETTER);
  hold(RESETTER);
  EXPECT_EQ(cards_in_deck(RESET_CARD), 2);
  int drawable = 0;
  // cards_in_deck() reads the full deck. This loop reads the remaining deck, which must hold the
  // same two cards or they could not be drawn today.
  for (const auto& [key, entry] : run().current_remaining_deck.items()) {
    if (entry["index"] != RESET_CARD) continue;
    ++drawable;
    EXPECT_EQ(entry["stack"], 0);
    EXPECT_EQ(entry["level"], 0);
    EXPECT_TRUE(entry["tags"].empty());
  }
  EXPECT_EQ(drawable, 2);
  run().remove_passive(run().find_passive(RESETTER));
  EXPECT_EQ(cards_in_deck(RESET_CARD), 2) << "the cards stay";
}

TEST_F(ShopPerks2046Test, RichGetRicherDoublesUpToAHundredPerCopy) {
  struct Case {
    double before;
    int copies;
    double after;
  };
  // A copy adds the current tokens, capped at 100, and copies compound. 150 gains 100 and ends at
  // 250. Two copies take 40 to 80 and then 160, but 70 to 140 and then 240, because the second
  // gain is cut from 140 to 100.
  const std::vector<Case> cases = {{60, 1, 120}, {150, 1, 250}, {40, 2, 160}, {100, 1, 200},
                                   {0, 1, 0},    {70, 2, 240}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.before);
    SetUp();
    run().position_fields.set_tokens(c.before);
    hold(RICH_GET_RICHER, c.copies);
    EXPECT_EQ(run().tokens, c.after);
    run().remove_passive(run().find_passive(RICH_GET_RICHER));
    EXPECT_EQ(run().tokens, c.after) << "nothing is taken back";
  }
}

TEST_F(ShopPerks2046Test, VipIsNoLongerOfferedOncePerkPacksAreFree) {
  const PassiveEffects& fx = PassiveEffects::instance();
  MyPassiveButton* vip = hold(VIP, 4);
  // Each copy takes 3 off a cost of 15: four copies leave 15 - 12 = 3, the fifth brings it to 0,
  // and removing the perk restores 15.
  EXPECT_EQ(run().shop_defaults.perk_buy_cost, 3);
  EXPECT_TRUE(fx.can_be_spawned(VIP, &run()));
  vip->set_perk_count(5);
  EXPECT_EQ(run().shop_defaults.perk_buy_cost, 0);
  EXPECT_FALSE(fx.can_be_spawned(VIP, &run()));
  run().remove_passive(vip);
  EXPECT_EQ(run().shop_defaults.perk_buy_cost, 15);
}

TEST_F(ShopPerks2046Test, HotTemperedDeletesOnlyTheCardInTheLastSlot) {
  run().card_hand->set_skill_slot(3);
  // Collects, over the trials, the number of the trigger that deleted the card, with 0 standing
  // for a card that outlived three triggers.
  std::set<int> triggers_to_delete;
  for (int trial = 0; trial < 60; ++trial) {
    SetUp();
    // With three slots, index 2 is the last one, so cards[2] can be deleted and cards[1] cannot.
    run().card_hand->set_skill_slot(3);
    // Seeding with the trial number gives different draws from trial to trial but the same set on
    // every run of the test.
    eng::rng().seed(static_cast<std::uint64_t>(trial));
    std::vector<MySkillButton*> cards = deal({GREEN_CARD, GREEN_CARD, GREEN_CARD});
    hold(HOT_TEMPERED);
    int trigger = 0;
    // Stops at the first success, so a card already queued for removal gets no further trigger and
    // the count names the one that deleted it.
    while (trigger < 3 && !cards[2]->remove_queued) {
      ++trigger;
      notice(cards[2], run().signals.pre_last_card_trigger);
    }
    triggers_to_delete.insert(cards[2]->remove_queued ? trigger : 0);
    // The middle card is not in the last slot, whatever the draws.
    for (int i = 0; i < 5; ++i) notice(cards[1], run().signals.pre_last_card_trigger);
    EXPECT_FALSE(cards[1]->remove_queued);
  }
  // All four outcomes must turn up. A perk that drew just once per card could not produce both 2
  // and 3.
  EXPECT_EQ(triggers_to_delete, (std::set<int>{0, 1, 2, 3})) << "a chance at every live trigger";
}

TEST_F(ShopPerks2046Test, RunnersUpPaysAtEveryTriggerOfTheSecondCard) {
  std::vector<MySkillButton*> cards = deal({GREEN_CARD, GREEN_CARD});
  run().position_fields.set_tokens(0);
  hold(RUNNERS_UP, 2);
  notice(cards[1], run().signals.pre_second_card_trigger);
  notice(cards[1], run().signals.pre_second_card_trigger);
  // Two copies pay 2 tokens at a trigger, and the second trigger of the same card pays again: 2 +
  // 2 = 4.
  EXPECT_EQ(run().tokens, 4);
}

TEST_F(ShopPerks2046Test, LuckySparesAtMostOneRiseAndNeverTakesTheCostBelowZero) {
  struct Case {
    int copies, cost, free_actions;
    std::set<int> after;  // the cost after the action, over many draws
  };
  // A success lowers the cost by 1 before the rise adds 1. From 3 that gives 2 and then 3, a
  // failure gives 4. At 0 there is nothing to lower, so the rise always ends at 1.
  const std::vector<Case> cases = {
      {1, 3, 0, {3, 4}},
      {5, 3, 0, {3, 4}},  // never 2: one success counts
      {2, 0, 0, {1}},     // a success at 0 changes nothing
      {1, 3, 1, {2, 3}},  // a free action does not rise, a success still lowers
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.copies);
    SetUp();
    HandModes& modes = run().hand_modes;
    MyPassiveButton* lucky = hold(LUCKY, c.copies);
    std::set<int> seen;
    for (int action = 0; action < 100; ++action) {
      // Cost and free actions are put back before each draw, so the set holds results of a single
      // action and not of a running total.
      modes.set_hand_modify_cost(c.cost);
      modes.free_hand_modif = c.free_actions;
      // The action's order: the notice once paid, then the rise.
      (action % 2 ? run().signals.moved_card : run().signals.discarded_card).emit();
      modes.raise_price();
      seen.insert(modes.hand_modify_cost());
      // Nothing may be left on the perk after an action, or it would leak into the next one.
      EXPECT_EQ(lucky->temp_stacks, 0);
    }
    EXPECT_EQ(seen, c.after);
  }
}

// The signal is a function of the screen and not a reference, because the rows are built before
// SetUp() is called for them and must reach the signal of the run then in use.
struct ColourCase {
  const char* what;
  int id;
  int colour_card, other_colour;
  eng::Signal<>& (*signal)(MainScreen&);
};

TEST_F(ShopPerks2046Test, TheShortAndTheLongServeTheFirstCardOfTheirColourToFinish) {
  const std::vector<ColourCase> cases = {
      {"THE SHORT", THE_SHORT, RED_CARD, GREEN_CARD,
       [](MainScreen& r) -> eng::Signal<>& { return r.signals.red_card_trigger; }},
      {"THE LONG", THE_LONG, GREEN_CARD, RED_CARD,
       [](MainScreen& r) -> eng::Signal<>& { return r.signals.green_card_trigger; }},
  };
  for (const ColourCase& c : cases) {
    SCOPED_TRACE(c.what);
    SetUp();
    std::vector<MySkillButton*> cards =
        deal({c.other_colour, c.colour_card, c.colour_card, c.colour_card});
    hold(c.id, 2);
    // Starts at 1 because slot 0 holds the other colour. Slot 1 is therefore the first of its
    // colour and takes the repeats of both copies, leaving none for slots 2 and 3.
    for (int i = 1; i <= 3; ++i) notice(cards[i], c.signal(run()));
    EXPECT_EQ(cards[1]->remaining_repeat_count, 2);
    EXPECT_EQ(cards[2]->remaining_repeat_count, 0);
    EXPECT_EQ(cards[3]->remaining_repeat_count, 0);
    run().passive_slots().reset_passive_flags();
    // Slot 3 is the last of its colour in the queue, yet it is served here: after the reset the
    // order of triggers decides, not the place.
    notice(cards[3], c.signal(run()));
    EXPECT_EQ(cards[3]->remaining_repeat_count, 2) << "a new day serves a card again";
  }
}

TEST_F(ShopPerks2046Test, TheShortAndTheLongSpaceTheirBrackets) {
  const PassiveEffects& fx = PassiveEffects::instance();
  // The whole text is compared, so a missing space on either side of the bracket fails.
  EXPECT_EQ(fx.setup_desc(THE_SHORT), "FIRST RED (NEGATIVE) CARD IN QUEUE GETS +1 TRIGGER.");
  EXPECT_EQ(fx.setup_desc(THE_LONG), "FIRST GREEN (POSITIVE) CARD IN QUEUE GETS +1 TRIGGER.");
}

TEST_F(ShopPerks2046Test, UnderdogServesTheSoleCardOfItsColourForGood) {
  struct Case {
    const char* what;
    std::vector<int> queue;
    std::vector<bool> served;
  };
  // Being alone is judged by colour across the queue. In the last row the NULL card is the one
  // card that is not red, and it still gets nothing.
  const std::vector<Case> cases = {
      {"one red, three green", {RED_CARD, GREEN_CARD, OTHER_GREEN, GREEN_CARD}, {true, false, false, false}},
      {"two red, one green", {RED_CARD, GREEN_CARD, OTHER_RED}, {false, true, false}},
      {"the NULL card", {1000, RED_CARD, RED_CARD}, {false, false, false}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    SetUp();
    std::vector<MySkillButton*> cards = deal(c.queue);
    hold(UNDERDOG);
    for (std::size_t i = 0; i < cards.size(); ++i) {
      MySkillButton* card = cards[i];
      // Anything not "RED" gets the green signal, the NULL card included, so its row tests a
      // refusal and not a trigger that was never sent.
      notice(card, card->mycolor == "RED" ? run().signals.red_card_trigger
                                          : run().signals.green_card_trigger);
      // The i-th dealt card has the deck key "k" plus i, which ties the card on screen to its
      // entry.
      const std::string key = "k" + std::to_string(i);
      EXPECT_EQ(card->level, c.served[i] ? 2 : 0) << i;
      EXPECT_EQ(card->remaining_repeat_count, c.served[i] ? 2 : 0) << i;
      EXPECT_EQ(run().full_deck[key]["level"], c.served[i] ? 2 : 0) << "the deck entry keeps it";
    }
  }
}

TEST_F(ShopPerks2046Test, JokerServesTheThirdCardOfARunAndDeletesTheTwoBefore) {
  constexpr int SAME = OTHER_GREEN;
  struct Case {
    const char* what;
    std::vector<int> queue;
    std::vector<int> levels;  // after every card triggered once, in order
    std::vector<bool> deleted;
  };
  // Deleted cards drop out of the run. With five, card 2 is served and deletes 0 and 1; card 3
  // then has just card 2 before it; card 4 closes a new run of 2, 3 and 4 and deletes 2 and 3.
  // With four, card 3 is left unserved for the same reason.
  const std::vector<Case> cases = {
      {"three at 2 to 4", {GREEN_CARD, RED_CARD, SAME, SAME, SAME},
       {0, 0, 0, 0, 1}, {false, false, true, true, false}},
      {"four in a row", {SAME, SAME, SAME, SAME}, {0, 0, 1, 0}, {true, true, false, false}},
      {"five in a row", {SAME, SAME, SAME, SAME, SAME},
       {0, 0, 1, 0, 1}, {true, true, true, true, false}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    SetUp();
    std::vector<MySkillButton*> cards = deal(c.queue);
    hold(JOKER);
    // A card deleted by an earlier trigger is passed over, as it no longer plays.
    for (MySkillButton* card : cards)
      if (!card->remove_queued) notice(card, run().signals.card_triggered);
    for (std::size_t i = 0; i < cards.size(); ++i) {
      EXPECT_EQ(cards[i]->level, c.levels[i]) << i;
      // Each time a card is served it gains one level and two repeats.
      EXPECT_EQ(cards[i]->remaining_repeat_count, 2 * c.levels[i]) << i;
      EXPECT_EQ(cards[i]->remove_queued, c.deleted[i]) << i;
      EXPECT_EQ(run().full_deck.contains("k" + std::to_string(i)), !c.deleted[i]) << i;
    }
  }
}

TEST_F(ShopPerks2046Test, JokerWithTwoCopiesServesTwiceAndDeletesOnce) {
  std::vector<MySkillButton*> cards = deal({GREEN_CARD, GREEN_CARD, GREEN_CARD});
  hold(JOKER, 2);
  int removals = 0;
  run().signals.removed_card.connect(nullptr, [&removals] { ++removals; });
  EXPECT_EQ(notice(cards[2], run().signals.card_triggered), 2);
  // The two removals are the two cards before the third. The second copy doubles the level and the
  // repeats but finds nothing more to delete.
  EXPECT_EQ(removals, 2);
  EXPECT_EQ(cards[2]->level, 2);
  EXPECT_EQ(cards[2]->remaining_repeat_count, 4);
}

TEST_F(ShopPerks2046Test, ArcherMarksOneSlotADayForEveryCopy) {
  std::vector<MySkillButton*> cards = deal(std::vector<int>(10, GREEN_CARD));
  MyPassiveButton* archer = hold(ARCHER, 2);
  std::set<int> marked;
  for (int day = 0; day < 60; ++day) {
    run().signals.new_day_signal.emit();
    const int slot = run().day_play->marked_slot_2058;
    // These are asserts because the slot is used as an index into cards just below.
    ASSERT_GE(slot, 0);
    ASSERT_LT(slot, run().card_hand->skill_slot());
    // The perk's stack repeats the slot kept by the day, so the two must agree after each new day.
    EXPECT_EQ(archer->stack, slot);
    EXPECT_TRUE(cards[slot]->conditional_arrow->is_visible());
    // Hidden again by hand, so that a later day choosing this slot cannot pass on the old arrow.
    cards[slot]->conditional_arrow->hide();
    marked.insert(slot);
  }
  EXPECT_EQ(marked.size(), 10u) << "every slot may be marked";
}

TEST_F(ShopPerks2046Test, HarmonyBuffsAfterAPlayWithFourTypesInTheQueue) {
  const int bull = card_of_types({0}), bird = card_of_types({3}), pharma = card_of_types({6});
  struct Case {
    const char* what;
    std::vector<int> queue;
    int copies;
    double after;
  };
  // The NULL card counts as a fourth type, and two copies then add 0.05 each: 1.0 becomes 1.10.
  // The second row has four cards but repeats a type, so the count stays at three and nothing is
  // added.
  const std::vector<Case> cases = {
      {"three types and the NULL card", {bull, bird, pharma, 1000}, 2, 1.10},
      {"three types", {bull, bird, pharma, bull}, 2, 1.0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    SetUp();
    std::vector<MySkillButton*> cards = deal(c.queue);
    // In the first row this card is the sole one of its type, so leaving deleted cards out would
    // drop the count to three and lose the buff.
    cards[0]->set_remove_queued(true);  // deleted cards count too
    MyPassiveButton* harmony = hold(HARMONY, c.copies);
    run().signals.skill_play_finished.emit();
    EXPECT_NEAR(run().day_play->card_modif_mult(), c.after, 1e-9);
    run().remove_passive(harmony);
    EXPECT_NEAR(run().day_play->card_modif_mult(), c.after, 1e-9) << "the buff stays";
  }
}

TEST_F(ShopPerks2046Test, CommonGroundTellsThePillItGives) {
  // The perk's text quotes the pill's own description, so a change to the pill's wording shows up
  // here too.
  const std::string text = PassiveEffects::instance().setup_desc(COMMON_GROUND);
  EXPECT_NE(text.find("UNCOMMON"), std::string::npos);
  EXPECT_NE(text.find("IMMEDIATELY GAIN WHITE POWDER.\n\n(MUST HAVE EMPTY PILL SLOT.)\n\n(WHITE POWDER: "
                      "IF USED WHEN MARKET IS OPEN, PERMANENTLY DELETE FIRST FIVE CARDS IN QUEUE AND "
                      "REDRAW THEM.)"),
            std::string::npos)
      << text;
}

}  // namespace
}  // namespace qm
