// The ideology cards: every card's candle by its counters and state; the discard hooks,
// the pausing ones among them run through the hand's real removal with time driven by
// hand; POPULISM's growth by draws; ANARCHISM's shuffle and replay; the action lock held
// by a sweep across the hooks it runs; and the texts with and without a card.

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "cards_fixture.h"

namespace qm {
namespace {

using testing::CardsFixture;

constexpr int FILLER_BULL = 101;  // green
constexpr int FILLER_BEAR = 201;  // red
constexpr int NULL_CARD = 1000;   // black

// The seams write into plain counters, so a test can check what the cards asked of the screen and
// how often. Time moves only through advance, apart from the immediate part of each call.
struct IdeologyCardsTest : CardsFixture {
  IdeologyCardsTest() {
    // Read through the fixture at each call, so a test may change modify_cost between presses
    // without setting the seam again.
    run().seams.hand_modify_cost = [this] { return modify_cost; };
    run().seams.set_hand_mode_remove = [this] { remove_modes += 1; };
    run().seams.lock_controls = [this](bool locked) { controls.push_back(locked); };
    // This struct declares its own sounds, which hides the member of CardsFixture. The seam is set
    // again so that sounds land in the vector the tests here read.
    run().seams.play_sound = [this](std::string_view name) { sounds.emplace_back(name); };
    run().seams.lock_pill_slots = [this] { pill_locks += 1; };
    screen->signals.discarding_finished.connect([this] { finished += 1; });
  }
  // Cards to draw when the hand redraws.
  void stock_draw_pile(int count) {
    // Each key goes into both the full deck and the draw pile. The cards are red, so a card drawn
    // as a replacement is not one that COMMUNISM would sweep.
    for (int i = 0; i < count; ++i) {
      const std::string key = "pile" + std::to_string(i);
      hand->full_deck()[key] = CardHand::deck_entry(FILLER_BEAR, 0, Json::object(), 0);
      hand->current_remaining_deck()[key] = hand->full_deck()[key];
    }
  }
  // Small steps let a timer that is started by another timer's end run within the same call.
  // Rounding in the sum of 0.01s can add one step, so time checks need some margin around the
  // moment they test.
  void advance(double seconds) {
    for (double t = 0; t < seconds; t += 0.01) tree.advance(0.01);
  }
  // Leaving the full deck is what tells a deleted card from a discarded one, which stays here and
  // also shows up in the trash.
  bool in_deck(const std::string& key) { return hand->full_deck().contains(key); }
  bool in_trash(const std::string& key) { return hand->current_trash_deck().contains(key); }
  bool in_hand(const std::string& key) {
    for (MySkillButton* slot : hand->hand_slots())
      if (slot->has_card() && slot->mydictkey == key) return true;
    return false;
  }
  // Left to right with empty slots skipped, so an index into the result is a place in the queue
  // and not a slot number.
  std::vector<int> ids_in_queue() {
    std::vector<int> ids;
    for (MySkillButton* slot : hand->hand_slots())
      if (slot->has_card()) ids.push_back(slot->myindex);
    return ids;
  }

  int modify_cost = 0;
  int remove_modes = 0;
  int pill_locks = 0;
  int finished = 0;
  // One entry per call, in order: {true, false} means a single lock and a single release, however
  // many holds were nested in between.
  std::vector<bool> controls;
  std::vector<std::string> sounds;
};

TEST_F(IdeologyCardsTest, EveryCardsCandleByItsCountersAndState) {
  struct Case {
    const char* name;
    int id;
    double stack;
    int cost;  // hand_modify_cost
    double mult;
    bool deleted;
    double close;  // from 100
  };
  // The close is 100 moved by the percentage times mult: TRANSHUMANISM at stack 5 and x2 gives 5 *
  // 2 = 10%, so 110. Cards with no price effect run at x2 to show that the multiplier has nothing
  // to scale.
  const std::vector<Case> cases = {
      {"OPTIMISM", 1138, 0, 0, 1, false, 110},
      {"OPTIMISM x1.5", 1138, 0, 0, 1.5, false, 115},
      {"OPTIMISM deleted", 1138, 0, 0, 1, true, 100},
      {"PESSIMISM", 2138, 0, 0, 1, false, 90},
      {"CORPORATISM", 1139, 0, 0, 2, false, 100},
      {"POPULISM after four draws", 1140, 12, 0, 1, false, 88},
      {"POPULISM deleted", 1140, 12, 0, 1, true, 100},
      {"TRANSHUMANISM discarded five times", 1141, 5, 0, 1, false, 105},
      {"TRANSHUMANISM x2", 1141, 5, 0, 2, false, 110},
      {"CAPITALISM at cost 3", 1142, 0, 3, 1, false, 103},
      {"CAPITALISM at cost 0", 1142, 0, 0, 1, false, 100},
      {"UTILITARIANISM", 2139, 0, 0, 2, false, 100},
      {"ABSOLUTISM", 2140, 0, 0, 2, false, 100},
      {"COMMUNISM", 2141, 0, 0, 2, false, 100},
      {"ANARCHISM", 2142, 0, 0, 2, false, 100},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Every case reuses the key "k", so the deck and the slots are emptied before the next draw.
    hand->full_deck() = Json::object();
    for (MySkillButton* slot : hand->hand_slots()) slot->reset_to_empty();
    stand_at(100);
    modify_cost = c.cost;
    MySkillButton& card = draw(c.id, "k");
    // Set after the draw, because drawing POPULISM already raises its stack to 3. The 12 here
    // replaces that and stands for four draws of 3 each.
    card.set_stack(c.stack);
    card.price_modifier_mult = c.mult;
    if (c.deleted) card.remove_queued = true;
    press(card);
    // The press only writes the candle. shown_price reads the newest shown one, so without this
    // step the check would see the old price.
    show_next_candle();
    EXPECT_NEAR(shown_price(), c.close, 1e-9);
  }
}

TEST_F(IdeologyCardsTest, DiscardFeesStopAtZeroTokens) {
  stock_draw_pile(2);
  for (int id : {1138, 2138}) {
    SCOPED_TRACE(id);
    // Less than the fee of 3, so a plain subtraction would leave -2.
    tokens = 1;
    MySkillButton& card = draw(id, "fee" + std::to_string(id));
    hand->remove_skill(card, true);
    EXPECT_EQ(tokens, 0);
    advance(0.5);
  }
}

TEST_F(IdeologyCardsTest, CorporatismDeletesItselfAndPaysAfterThePause) {
  stock_draw_pile(1);
  tokens = 2;
  MySkillButton& card = draw(1139, "corp");
  hand->remove_skill(card, true);
  // Checked before any time passes: the deletion and its signal come at once, while the payment
  // and the release of the hold wait for the pause.
  EXPECT_FALSE(in_deck("corp")) << "deleted while its removal waited";
  EXPECT_EQ(heard_of("removed_card"), 1);
  EXPECT_TRUE(run().on_pill());
  EXPECT_EQ(tokens, 2);
  advance(0.5);
  EXPECT_EQ(tokens, 2) << "about half a second first";
  advance(0.1);
  // 2 + 5, paid somewhere between 0.5 and 0.6 seconds after the discard.
  EXPECT_EQ(tokens, 7);
  EXPECT_FALSE(in_trash("corp")) << "a deleted card goes to no pile";
  EXPECT_FALSE(run().on_pill());
  EXPECT_EQ(controls, (std::vector<bool>{true, false}));
  EXPECT_EQ(remove_modes, 1) << "back in the discard mode";
  EXPECT_EQ(ids_in_queue(), std::vector<int>{FILLER_BEAR}) << "the replacement was drawn";
}

TEST_F(IdeologyCardsTest, PopulismGrowsWithEveryRealDrawAndSpendsItOnATrigger) {
  MySkillButton& card = draw(1140, "pop");
  EXPECT_EQ(card.stack, 3) << "its draw";
  EXPECT_EQ(animations, std::vector<std::string>{"1140:inactive_bounce"});
  for (int i = 0; i < 3; ++i) {
    // Clearing already_drawn makes the next setup_button count as a new draw. Three rounds on top
    // of the first draw give 3 + 3 * 3 = 12.
    card.already_drawn = false;
    card.setup_button();
  }
  EXPECT_EQ(card.stack, 12);
  // The growth is written to the deck entry as well as to the card, and the two must stay equal.
  EXPECT_EQ(hand->full_deck()["pop"]["stack"], 12);
  card.view_only = true;
  card.already_drawn = false;
  card.setup_button();
  EXPECT_EQ(card.stack, 12) << "a display copy does not grow it";
  card.view_only = false;

  trigger(card);
  EXPECT_NEAR(last_move(), -0.12, 1e-12);
  EXPECT_EQ(card.stack, 0);
  // 46 is the length of the UNCOMMON heading with its tags and two line breaks, so the figure has
  // to follow it directly.
  EXPECT_EQ(text_of(1140, &card).find("+0% PRICE."), 46u);
  trigger(card);
  EXPECT_NEAR(last_move(), 0, 1e-12) << "a retrigger moves 0";

  // The limit is tested before the step and does not cap the sum: 98 is below 99, so it still
  // grows to 101, and from there the next draw adds nothing.
  card.set_stack(98);
  card.already_drawn = false;
  card.setup_button();
  EXPECT_EQ(card.stack, 101);
  card.already_drawn = false;
  card.setup_button();
  EXPECT_EQ(card.stack, 101) << "no growth from 99 up";
}

TEST_F(IdeologyCardsTest, TranshumanismAndUtilitarianismGrowWithDiscards) {
  stock_draw_pile(2);
  MySkillButton& trans = draw(1141, "trans");
  trans.set_stack(4);
  hand->remove_skill(trans, true);
  advance(0.5);
  // The raised stack has to reach both piles: the trash entry is what a later redraw would bring
  // back, and the full deck entry is the lasting one.
  EXPECT_EQ(hand->current_trash_deck()["trans"]["stack"], 5);
  EXPECT_EQ(hand->full_deck()["trans"]["stack"], 5);

  MySkillButton& other = draw(FILLER_BULL, "other");
  MySkillButton& util = draw(2139, "util");
  hand->remove_skill(util, true);
  // The factor belongs to the run, yet a card drawn before the discard must get it too. The
  // filler's 1% then reads 1 * 1.03 = 1.03%.
  EXPECT_DOUBLE_EQ(run().card_modif_mult(), 1.03);
  EXPECT_DOUBLE_EQ(other.price_modifier_mult, 1.03) << "queued cards follow at once";
  EXPECT_EQ(text_of(FILLER_BULL, &other).find("+1.03%"), 0u);
}

TEST_F(IdeologyCardsTest, AbsolutismDeletesAnotherLiveCardAndRedrawsIt) {
  stock_draw_pile(3);
  MySkillButton& gone = draw(FILLER_BULL, "gone");
  // Already marked as deleted, so target is the one card left that ABSOLUTISM can pick and the
  // result is certain.
  gone.remove_queued = true;
  MySkillButton& target = draw(FILLER_BULL, "target");
  MySkillButton& card = draw(2140, "abs");
  hand->remove_skill(card, true);
  EXPECT_TRUE(target.remove_queued);
  EXPECT_FALSE(in_deck("target"));
  EXPECT_TRUE(in_trash("abs")) << "ABSOLUTISM itself is discarded as usual";
  EXPECT_EQ(heard_of("removed_card"), 1);
  advance(1.0);
  EXPECT_FALSE(in_trash("target"));
  EXPECT_FALSE(run().on_pill());
  EXPECT_EQ(remove_modes, 0) << "the hand stays in its normal mode";

  // Only deleted cards beside it: nothing is deleted, the lock comes and goes.
  MySkillButton& lone = draw(2140, "abs2");
  // Marks the replacements drawn in the first half too, so no live card is left beside lone.
  for (MySkillButton* slot : hand->hand_slots())
    if (slot->has_card() && slot != &lone) slot->remove_queued = true;
  const int removed = heard_of("removed_card");
  hand->remove_skill(lone, true);
  EXPECT_EQ(heard_of("removed_card"), removed);
  EXPECT_FALSE(run().on_pill());
  advance(0.5);
}

TEST_F(IdeologyCardsTest, CommunismSweepsTheCardsThatAreNotRedKeepingTheLockAcrossItsHooks) {
  stock_draw_pile(5);
  MySkillButton& locked = draw(FILLER_BULL, "locked");
  locked.is_locked = true;
  // Placed among the swept cards because its discard hook pauses and takes a hold of its own,
  // which nests inside the sweep's hold.
  draw(1139, "corp");
  draw(FILLER_BEAR, "red");
  MySkillButton& black = draw(NULL_CARD, "null");
  draw(FILLER_BULL, "green");
  draw(FILLER_BULL, "green2");
  MySkillButton& card = draw(2141, "com");
  ASSERT_EQ(black.mycolor, "BLACK");
  tokens = 0;

  hand->remove_skill(card, true);
  EXPECT_EQ(run().action_lock_count(), 1);
  EXPECT_NE(screen->discard_chain.is_currently_discarding(), nullptr);
  // CORPORATISM goes first and its own hook pauses inside the sweep.
  advance(0.2);
  EXPECT_FALSE(in_deck("corp")) << "CORPORATISM ran its hook";
  // One hold from the sweep and one from CORPORATISM's hook. Controls are released only when the
  // count is back at zero, so the hook's end must not free them.
  EXPECT_EQ(run().action_lock_count(), 2);
  advance(0.55);
  EXPECT_EQ(tokens, 5) << "CORPORATISM's hook has ended";
  EXPECT_EQ(run().action_lock_count(), 1);
  EXPECT_TRUE(run().on_pill()) << "CORPORATISM let go of its own hold only";
  EXPECT_EQ(controls, std::vector<bool>{true});
  EXPECT_EQ(remove_modes, 0) << "no discard mode while the sweep holds the lock";
  EXPECT_EQ(finished, 0);
  advance(1.0);
  EXPECT_EQ(finished, 1);
  EXPECT_FALSE(run().on_pill());
  EXPECT_EQ(controls, (std::vector<bool>{true, false}));
  EXPECT_EQ(screen->discard_chain.is_currently_discarding(), nullptr);
  EXPECT_FALSE(in_hand("null")) << "a NULL card is not red";
  EXPECT_FALSE(in_hand("green"));
  EXPECT_FALSE(in_hand("green2"));
  EXPECT_TRUE(in_deck("green2")) << "discarded, not deleted";
  EXPECT_TRUE(in_hand("locked"));
  EXPECT_TRUE(in_hand("red"));
  // Four cards are swept: corp, null, green and green2. The locked card and the red one add
  // nothing to either count.
  EXPECT_EQ(sounds.size(), 4u);
  EXPECT_EQ(pill_locks, 4);
}

TEST_F(IdeologyCardsTest, ASecondCommunismWaitsForTheFirstSweep) {
  stock_draw_pile(4);
  MySkillButton& first = draw(2141, "c1");
  MySkillButton& second = draw(2141, "c2");
  draw(FILLER_BULL, "green");
  hand->remove_skill(first, true);
  // Discarded with no time in between, so the first sweep is still running when this one asks for
  // its turn.
  hand->remove_skill(second, true);
  EXPECT_EQ(run().action_lock_count(), 2) << "the second waits under its own hold";
  advance(3.0);
  EXPECT_EQ(finished, 2);
  EXPECT_EQ(run().action_lock_count(), 0);
  EXPECT_FALSE(in_hand("green"));
  EXPECT_FALSE(run().on_pill());
}

TEST_F(IdeologyCardsTest, AnarchismShufflesAroundItselfAndReplaysTheQueue) {
  MySkillButton* current = nullptr;
  int added_ticks = 0;
  // The seams capture locals of this test by reference, so they must not be called after its body
  // ends.
  run().seams.set_current_queue_skill = [&current](MySkillButton& card) { current = &card; };
  run().seams.add_queued_ticks = [&added_ticks](int ticks) { added_ticks += ticks; };
  std::vector<MySkillButton*> q = queue({101, 102, 103, 2142, 104, 105});
  trigger(*q[3]);
  const std::vector<int> after = ids_in_queue();
  ASSERT_EQ(after.size(), 6u);
  EXPECT_EQ(after[3], 2142) << "it keeps its place";
  EXPECT_EQ(std::multiset<int>(after.begin(), after.end()),
            (std::multiset<int>{101, 102, 103, 2142, 104, 105}));
  EXPECT_TRUE(q[3]->remove_queued);
  ASSERT_NE(current, nullptr);
  EXPECT_EQ(current, hand->hand_slots().front());
  EXPECT_EQ(current->remaining_repeat_count, 1);
  // ANARCHISM stands at index 3, so the three places before it are added back. The front card's
  // extra play comes from its repeat count instead.
  EXPECT_EQ(added_ticks, 3);
  // One for each card other than ANARCHISM.
  EXPECT_EQ(animations.size(), 5u);

  // Alone, it becomes its own current card and plays once more, dead.
  hand->full_deck() = Json::object();
  for (MySkillButton* slot : hand->hand_slots()) slot->reset_to_empty();
  current = nullptr;
  MySkillButton& lone = draw(2142, "lone");
  trigger(lone);
  EXPECT_EQ(current, &lone);
  EXPECT_EQ(lone.remaining_repeat_count, 1);
  // The counter was not reset, so an unchanged 3 means that a card at the front adds no ticks.
  EXPECT_EQ(added_ticks, 3);
}

TEST_F(IdeologyCardsTest, TextsWithAndWithoutACard) {
  struct Case {
    const char* name;
    int id;
    double mult;
    double stack;
    int cost;
    // When false, the text is asked for with no card, so the stack and mult set on the drawn one
    // must not show: OPTIMISM at x1.5 still reads +10%.
    bool with_card;
    std::string text;
  };
  const std::string U = "[color=Paleturquoise][b]UNCOMMON[/b][/color]\n\n";
  const std::string R = "[color=goldenrod][b]RARE[/b][/color]\n\n";
  // Starts at the percent sign so that each case puts its own signed figure in front. The sign of
  // a zero differs between the card and the shop, and the cases pin both.
  const std::string POP =
      "% PRICE.\n\nEFFECT TEMPORARILY INCREASES BY -3% EVERY TIME THIS CARD "
      "IS DRAWN.\n\nEFFECT RESETS TO -0% AFTER TRIGGERING.";
  const std::string TRANS =
      "% PRICE.\n\nEFFECT PERMANENTLY INCREASES BY +1% EVERY TIME THIS CARD IS DISCARDED.";
  const std::vector<Case> cases = {
      {"OPTIMISM x1.5", 1138, 1.5, 0, 0, true,
       "+15% PRICE.\n\nWHEN THIS CARD IS DISCARDED FROM QUEUE, -3 TOKENS."},
      {"OPTIMISM in the shop", 1138, 1.5, 0, 0, false,
       "+10% PRICE.\n\nWHEN THIS CARD IS DISCARDED FROM QUEUE, -3 TOKENS."},
      {"PESSIMISM x1.25", 2138, 1.25, 0, 0, true,
       "-12.5% PRICE.\n\nWHEN THIS CARD IS DISCARDED FROM QUEUE, -3 TOKENS."},
      {"POPULISM at 12", 1140, 1, 12, 0, true, U + "-12" + POP},
      {"POPULISM at 0", 1140, 1, 0, 0, true, U + "+0" + POP},
      {"POPULISM in the shop", 1140, 1, 12, 0, false, U + "-0" + POP},
      {"TRANSHUMANISM at 5", 1141, 1, 5, 0, true, U + "+5" + TRANS},
      {"TRANSHUMANISM at 0", 1141, 1, 0, 0, true, U + "0" + TRANS},
      {"TRANSHUMANISM in the shop", 1141, 1, 5, 0, false, U + "+0" + TRANS},
      {"CAPITALISM at cost 3, x1.5", 1142, 1.5, 0, 3, true,
       R + "+4.5% PRICE.\n\nEFFECT INCREASES BY +1% PER COST NEEDED TO MOVE OR DISCARD QUEUED "
           "CARDS."},
      {"CORPORATISM", 1139, 1, 0, 0, true,
       "WHEN THIS CARD IS DISCARDED FROM DECK, +5 TOKENS, AND DELETE THIS CARD."},
      {"COMMUNISM", 2141, 1, 0, 0, true,
       U + "WHEN THIS CARD IS DISCARDED FROM QUEUE, DISCARD ALL OTHER CARDS THAT ARE NOT RED."},
      {"ANARCHISM", 2142, 1, 0, 0, true,
       R + "SHUFFLE ALL OTHER CARD'S POSITIONS.\n\nDELETE THIS CARD, THEN RETRIGGER EVERY CARD "
           "IN QUEUE."},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    hand->full_deck() = Json::object();
    for (MySkillButton* slot : hand->hand_slots()) slot->reset_to_empty();
    modify_cost = c.cost;
    MySkillButton& card = draw(c.id, "k");
    card.set_stack(c.stack);
    card.price_modifier_mult = c.mult;
    EXPECT_EQ(text_of(c.id, c.with_card ? &card : nullptr), c.text);
  }
  MySkillButton& upgraded = draw(2142, "up", Json::object(), 3);
  // The last 20 characters are the two line breaks and the 18 of the bracketed note, so nothing
  // may follow it.
  EXPECT_EQ(text_of(2142, &upgraded).substr(text_of(2142, &upgraded).size() - 20),
            "\n\n(TRIGGER COUNT +3)");
}

}  // namespace
}  // namespace qm
