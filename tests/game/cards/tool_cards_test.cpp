// The tool cards: every card's moves over one play with its retriggers, by its place in
// the queue and its neighbours' counts; SLEDGEHAMMER's smash and its eternal exception;
// METRONOME's gift to tool cards; CLOCKWORK's day; STITCH's fuse, which never brings a
// deleted card back into the deck; and the texts with and without a card.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "cards_fixture.h"

namespace qm {
namespace {

using testing::CardsFixture;

// Plays tool cards in a test hand and checks the candles, trigger counts and deck entries they
// leave. queue and draw put cards in the hand; trigger runs one trigger, play a whole play, and
// press and after the two halves of a trigger. A card's state sits in two places, the live
// MySkillButton and its entry in hand->full_deck(), so several tests read both. Cards made by
// queue are keyed in the deck by their place counted from 1, so cards[0] is "1". RED and RED_2 are
// different cards of one colour: THE CUP counts them alike, STITCH tells them apart.
constexpr int GREEN = 101;
constexpr int RED = 201;
constexpr int RED_2 = 202;

struct ToolCardsTest : CardsFixture {
  // The moves of one play of `card`, its retriggers included.
  std::vector<double> moves_of(MySkillButton& card) {
    std::vector<double> moves;
    // The first trigger is not part of remaining_repeat_count, so it runs before the loop. LADDER
    // at level 1 starts with a count of 1, gains one here and so loops twice: three moves.
    trigger(card);
    moves.push_back(last_move());
    // The count is read again on each pass, so a trigger that the card gives itself during the
    // play is played and recorded too.
    while (card.remaining_repeat_count > 0) {
      card.remaining_repeat_count -= 1;
      trigger(card);
      moves.push_back(last_move());
    }
    return moves;
  }
};

TEST_F(ToolCardsTest, EveryCardsMovesOverOnePlay) {
  struct Case {
    const char* name;
    std::vector<int> queue;
    std::size_t at;  // the card under test
    int level;
    int left_triggers;  // its left neighbour's triggers so far
    std::vector<double> moves;
  };
  // Some rows fix a rule by a pair. THE CUP gains a trigger for each red card in the unbroken run
  // on its left: three reds give 1 + 3 moves, while a green card right beside it gives none,
  // whatever stands further left. CATALYST changes from -0.02 to -0.15 between 2 and 3 triggers of
  // its left neighbour. DYNAMITE at level 3 has 1 + 3 triggers and falls by 20% on every second
  // one; ANCHOR falls by 40% on every third.
  const std::vector<Case> cases = {
      {"LADDER", {1143}, 0, 0, 0, {0.02, 0.02}},
      {"LADDER level 1", {1143}, 0, 1, 0, {0.02, 0.02, 0.02}},
      {"ROPE", {2143}, 0, 0, 0, {-0.02, -0.02}},
      {"METRONOME last", {GREEN, 1144}, 1, 0, 0, {0}},
      {"METRONOME before a non-tool card", {1144, GREEN}, 0, 0, 0, {0}},
      {"SLEDGEHAMMER", {GREEN, 1145, GREEN}, 1, 0, 0, {0}},
      {"CLOCKWORK four triggers", {1146}, 0, 3, 0, {0, 0.01, 0.02, 0.03}},
      {"THE CUP first", {1147}, 0, 0, 0, {0.07}},
      {"THE CUP behind three red", {RED, RED_2, RED, 1147}, 3, 0, 0, {0.07, 0.07, 0.07, 0.07}},
      {"THE CUP behind a green card", {RED, RED_2, GREEN, 1147}, 3, 0, 0, {0.07}},
      {"STITCH", {1156}, 0, 0, 0, {0}},
      {"DYNAMITE level 3", {2144}, 0, 3, 0, {-0.01, -0.20, -0.01, -0.20}},
      {"ANCHOR level 5", {2145}, 0, 5, 0, {-0.01, -0.01, -0.40, -0.01, -0.01, -0.40}},
      {"CATALYST behind 3 triggers", {GREEN, 2146}, 1, 0, 3, {-0.15}},
      {"CATALYST behind 2 triggers", {GREEN, 2146}, 1, 0, 2, {-0.02}},
      {"CATALYST first", {2146}, 0, 0, 0, {-0.02}},
      {"REVOLVING DOOR behind 4 triggers", {GREEN, 2147}, 1, 0, 4, std::vector<double>(5, -0.07)},
      {"REVOLVING DOOR first", {2147}, 0, 1, 0, {-0.07, -0.07}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Each row starts from an empty queue and the same stand_at(100), so that no row depends on
    // the candles or cards of the row before it.
    clear_queue();
    stand_at(100);
    std::vector<MySkillButton*> cards = queue(c.queue);
    MySkillButton& card = *cards[c.at];
    card.set_level(c.level);
    // The level is set after the card was queued, so its extra triggers are written by hand as
    // well. The play then has 1 + level triggers, plus those the card gains.
    card.remaining_repeat_count = c.level;
    // The guard matters for cards in the first place: c.at is unsigned, and 0 - 1 would wrap round
    // to a huge index.
    if (c.at > 0) cards[c.at - 1]->has_triggered_for = c.left_triggers;
    const std::vector<double> moves = moves_of(card);
    // A wrong count ends the test here, because the loop below indexes both lists with the same i.
    ASSERT_EQ(moves.size(), c.moves.size());
    for (std::size_t i = 0; i < moves.size(); ++i) EXPECT_NEAR(moves[i], c.moves[i], 1e-9) << i;
  }
}

TEST_F(ToolCardsTest, DeadCardsWriteFlatCandlesAndKeepTheirCycles) {
  // METRONOME, SLEDGEHAMMER and STITCH are not in this list: they move 0 in the table above even
  // when alive, so a flat candle would tell nothing about them.
  for (int id : {1143, 1146, 1147, 2143, 2144, 2145, 2146, 2147}) {
    SCOPED_TRACE(id);
    clear_queue();
    MySkillButton& card = draw(id, "k");
    // A fresh CLOCKWORK moves 0 on its first trigger anyway. With a stack of 5 a live one would
    // move, so the flat candle below does come from deactivate.
    card.set_stack(5);
    card.deactivate = true;
    trigger(card);
    EXPECT_NEAR(last_move(), 0, 1e-12);
    EXPECT_EQ(card.remaining_repeat_count, 0) << "no trigger gained";
    EXPECT_EQ(card.temp_stack, 0) << "the latch and the cycle stay";
  }
  clear_queue();
  MySkillButton& clockwork = draw(1146, "c");
  clockwork.deactivate = true;
  trigger(clockwork);
  EXPECT_EQ(clockwork.stack, 1) << "a dead CLOCKWORK still counts";
}

TEST_F(ToolCardsTest, LatchesHoldForTheWholeStayInTheHand) {
  MySkillButton& ladder = draw(1143, "l");
  play(ladder);
  // Clears whatever the play left, so that the check sees just what the next trigger gives. A
  // fresh LADDER would gain 1 here, as in the first row of the table.
  ladder.remaining_repeat_count = 0;
  trigger(ladder);
  EXPECT_EQ(ladder.remaining_repeat_count, 0) << "the next day's first trigger gains nothing";

  MySkillButton& dynamite = draw(2144, "d");
  trigger(dynamite);
  trigger(dynamite);  // another day, kept by a lock: the cycle goes on
  EXPECT_NEAR(last_move(), -0.20, 1e-9);
}

TEST_F(ToolCardsTest, SledgehammerDeletesItsNeighboursOnItsThirdTrigger) {
  std::vector<MySkillButton*> cards = queue({GREEN, 1145, RED});
  MySkillButton& hammer = *cards[1];
  trigger(hammer);
  trigger(hammer);
  EXPECT_FALSE(cards[0]->remove_queued);
  // The third trigger is taken in its two halves. By the end of press both neighbours are dead but
  // still in the deck; after then deletes them, so a neighbour's own flag shows which half has
  // run.
  press(hammer);
  EXPECT_TRUE(cards[0]->deactivate) << "switched off before its candle";
  EXPECT_TRUE(cards[2]->deactivate);
  after(hammer);
  EXPECT_TRUE(cards[0]->remove_queued);
  EXPECT_TRUE(cards[2]->remove_queued);
  EXPECT_FALSE(hand->full_deck().contains("1"));
  EXPECT_FALSE(hand->full_deck().contains("3"));
  EXPECT_EQ(heard_of("removed_card"), 2);
  trigger(hammer);
  EXPECT_EQ(heard_of("removed_card"), 2) << "the fourth trigger does nothing";
}

TEST_F(ToolCardsTest, SledgehammerOnlySwitchesOffAnEternalNeighbour) {
  std::vector<MySkillButton*> cards = queue({1145, GREEN});
  cards[1]->is_eternal = true;
  // Two earlier triggers are written in by hand, which makes the next one the third, the one that
  // smashes. The hammer stands first here, so it also has to cope with having no left neighbour.
  cards[0]->has_triggered_for = 2;
  trigger(*cards[0]);
  EXPECT_TRUE(cards[1]->deactivate);
  EXPECT_FALSE(cards[1]->remove_queued);
  EXPECT_TRUE(hand->full_deck().contains("2"));
  EXPECT_EQ(heard_of("removed_card"), 0);
}

TEST_F(ToolCardsTest, MetronomeGivesToolCardsOnItsRightATrigger) {
  std::vector<MySkillButton*> cards = queue({1144, 1144, 1143});
  trigger(*cards[0]);
  EXPECT_EQ(cards[1]->remaining_repeat_count, 1);
  // The gift from the first METRONOME makes this play two triggers long, and each hands one on to
  // LADDER. LADDER's total of 2 also shows that the first METRONOME gave only to the card right
  // beside it; otherwise it would be 3.
  play(*cards[1]);
  EXPECT_EQ(cards[2]->remaining_repeat_count, 2) << "one for each trigger of the right one";

  clear_queue();
  cards = queue({1144, 1143});
  // deactivate and remove_queued are separate states, and METRONOME looks only at the second when
  // it chooses whether to give.
  cards[1]->deactivate = true;
  trigger(*cards[0]);
  EXPECT_EQ(cards[1]->remaining_repeat_count, 1) << "a switched-off tool card still gets it";
  cards[1]->remove_queued = true;
  trigger(*cards[0]);
  EXPECT_EQ(cards[1]->remaining_repeat_count, 1) << "a deleted one does not";
}

TEST_F(ToolCardsTest, ClockworkCountsItsDayAndStartsAgain) {
  // The last argument is the level: 3 makes the play 1 + 3 triggers long, so the stack ends at 4,
  // while the text's trigger count stays at 3.
  MySkillButton& card = draw(1146, "c", Json::object(), 3);
  play(card);
  EXPECT_EQ(card.stack, 4);
  EXPECT_EQ(hand->full_deck()["c"]["stack"], 4);
  const std::string header = "[color=Paleturquoise][b]UNCOMMON[/b][/color]\n\n";
  const std::string body = "% PRICE.\n\nEFFECT TEMPORARILY INCREASES BY +1% ON EVERY TRIGGER.\n"
                           "RESETS EVERY DAY.";
  const std::string count = "\n\n(TRIGGER COUNT +3)";
  EXPECT_EQ(text_of(1146, &card), header + "+4" + body + count);
  EXPECT_EQ(text_of(1146), header + "+0" + body) << "the shop's text";
  // The end of the day is called directly. It has to clear the deck entry along with the live
  // card, or the 4 stored there during the play would remain.
  dic.effects().on_day_end(1146, screen.get(), &card);
  EXPECT_EQ(card.stack, 0);
  EXPECT_EQ(hand->full_deck()["c"]["stack"], 0);
  // A zero loses its sign on the card, not in the shop.
  EXPECT_EQ(text_of(1146, &card), header + "0" + body + count);
  EXPECT_EQ(text_of(1146), header + "+0" + body) << "the shop's text";
}

TEST_F(ToolCardsTest, StitchFusesTwoIdenticalNeighbours) {
  std::vector<MySkillButton*> cards = queue({RED, 1156, RED});
  trigger(*cards[1]);
  EXPECT_TRUE(cards[0]->remove_queued);
  EXPECT_FALSE(hand->full_deck().contains("1"));
  EXPECT_EQ(cards[2]->level, 1);
  EXPECT_EQ(cards[2]->remaining_repeat_count, 1);
  EXPECT_EQ(hand->full_deck()["3"]["level"], 1);
  EXPECT_NE(text_of(RED, cards[2]).find("(TRIGGER COUNT +1)"), std::string::npos);
  trigger(*cards[1]);
  EXPECT_EQ(cards[2]->level, 1) << "the left copy is gone: no second fuse";
  EXPECT_FALSE(hand->full_deck().contains("1")) << "and it stays deleted";

  clear_queue();
  // Both neighbours are red, but their ids differ: sharing a colour is not enough for a fuse.
  cards = queue({RED, 1156, RED_2});
  trigger(*cards[1]);
  EXPECT_FALSE(cards[0]->remove_queued);
  EXPECT_EQ(cards[2]->level, 0) << "different cards";

  clear_queue();
  // STITCH stands first, with nothing on its left to compare, so its right neighbour keeps level
  // 0.
  cards = queue({1156, RED});
  trigger(*cards[0]);
  EXPECT_EQ(cards[1]->level, 0) << "at the end of the queue";
}

// A right card deleted earlier in the day is upgraded all the same and gets its deck
// entry back with the new level: it plays dead for the rest of the day and is in the
// deck again from the next, while the left copy is gone.
TEST_F(ToolCardsTest, StitchBringsADeletedRightCardBackWithItsNewLevel) {
  std::vector<MySkillButton*> cards = queue({RED, 1156, RED});
  // Tags and stack get values of their own, so that the comparison at the end shows the new deck
  // entry is built from the live card and not from defaults.
  cards[2]->set_tags(Json{{"bias", 1}});
  cards[2]->set_stack(4);
  // A deletion leaves two marks, the flag on the card and the loss of its deck entry; both are
  // made by hand here.
  cards[2]->remove_queued = true;
  hand->full_deck().erase("3");
  trigger(*cards[1]);
  EXPECT_EQ(cards[2]->level, 1);
  EXPECT_TRUE(cards[2]->remove_queued) << "still deleted for the day";
  EXPECT_FALSE(hand->full_deck().contains("1")) << "the left copy is deleted";
  ASSERT_TRUE(hand->full_deck().contains("3"));
  EXPECT_EQ(hand->full_deck()["3"],
            CardHand::deck_entry(RED, 4, Json{{"bias", 1}}, 1));

  clear_queue();
  cards = queue({RED, 1156, RED});
  // The eternal left card survives the fuse, so the pair still matches on the second trigger and
  // the right card climbs from 0 to 2. With an ordinary left card the second trigger found nothing
  // to fuse.
  cards[0]->is_eternal = true;
  trigger(*cards[1]);
  trigger(*cards[1]);
  EXPECT_TRUE(hand->full_deck().contains("1")) << "an eternal left card stays";
  EXPECT_EQ(cards[2]->level, 2) << "and every trigger upgrades again";
}

TEST_F(ToolCardsTest, TextsShowTheirLiveNumbers) {
  EXPECT_NE(text_of(1147).find("+7% PRICE."), std::string::npos);
  EXPECT_NE(text_of(2147).find("-7% PRICE."), std::string::npos);
  EXPECT_NE(text_of(2147).find("HOW MANY TIMES THE LEFT"), std::string::npos);
  EXPECT_NE(text_of(2144).find("-1% PRICE."), std::string::npos);

  MySkillButton& cup = draw(1147, "cup");
  // The multiplier scales the number in the text: 7% times 2 is shown as +14%.
  cup.price_modifier_mult = 2;
  EXPECT_NE(text_of(1147, &cup).find("+14% PRICE."), std::string::npos);
  MySkillButton& dynamite = draw(2144, "dyn");
  dynamite.price_modifier_mult = 1.5;
  const std::string dyn = text_of(2144, &dynamite);
  EXPECT_NE(dyn.find("-1.5% PRICE."), std::string::npos) << dyn;
  EXPECT_NE(dyn.find("DO -30% PRICE"), std::string::npos) << dyn;
  // A negative multiplier turns the signs round, and the two numbers are written differently: the
  // first gets a plus sign, "+1%", the second none, "DO 20%".
  dynamite.price_modifier_mult = -1;
  const std::string flipped = text_of(2144, &dynamite);
  EXPECT_NE(flipped.find("+1% PRICE."), std::string::npos) << flipped;
  EXPECT_NE(flipped.find("DO 20% PRICE"), std::string::npos) << flipped;
  MySkillButton& ladder = draw(1143, "lad", Json::object(), 2);
  EXPECT_NE(text_of(1143, &ladder).find("+2% PRICE."), std::string::npos);
  EXPECT_NE(text_of(1143, &ladder).find("(TRIGGER COUNT +2)"), std::string::npos);
}

}  // namespace
}  // namespace qm
