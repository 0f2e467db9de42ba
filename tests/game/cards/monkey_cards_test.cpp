// The monkey cards: every card's candle from its numbers, live and dead; CHAMP's and
// CHIMP's roll; the deck changes of MATING SEASON, CLONE, TRIBE and DEVOLUTION; the
// buffs of MONKEY BUSINESS and TRADE GURU; MONKEY'S PAW, LONER, THE APE; the texts.

#include <gtest/gtest.h>

#include <functional>
#include <set>
#include <string>
#include <vector>

#include "cards_fixture.h"
#include "game/effects/card_idioms.h"

namespace qm {
namespace {

using testing::CardsFixture;
using MonkeyCardsTest = CardsFixture;
using Queue = std::vector<MySkillButton*>;

constexpr int BULL_3 = 103;

// Entries of the deck with card id `id`.
int entries_of(CardsFixture& f, int id) {
  int n = 0;
  for (const auto& [key, entry] : f.hand->full_deck().items()) n += entry["index"] == id ? 1 : 0;
  return n;
}

TEST_F(MonkeyCardsTest, EveryCardMovesByItsNumbersAndPlaysFlatWhenDeleted) {
  struct Case {
    const char* name;
    std::vector<int> queue;
    std::size_t played;
    std::function<void(CardsFixture&, Queue&)> before;
    double move;
  };
  const auto nothing = [](CardsFixture&, Queue&) {};
  const std::vector<Case> cases = {
      {"THE APE", {1112}, 0, nothing, 0},
      {"CHAMP at 5", {1113}, 0, [](CardsFixture&, Queue& q) { q[0]->temp_stack = 0.05; }, 0.05},
      {"CHIMP at -3", {2113}, 0, [](CardsFixture&, Queue& q) { q[0]->temp_stack = -0.03; }, -0.03},
      {"MATING SEASON", {1114}, 0, nothing, 0.01},
      {"CLONE", {1115}, 0, nothing, 0},
      {"TRIBE, four monkeys in the deck",
       {1116},
       0,
       [](CardsFixture& f, Queue&) {
         for (const char* key : {"90", "91", "92"})
           f.hand->full_deck()[key] = CardHand::deck_entry(2113, 0, Json::object(), 0);
         f.hand->full_deck()["93"] = CardHand::deck_entry(BULL_3, 0, Json::object(), 0);
       },
       0.02},
      {"DEVOLUTION", {1117}, 0, nothing, 0},
      {"LONER", {2132}, 0, nothing, -0.03},
      {"MONKEY BUSINESS", {2114}, 0, nothing, -0.10},
      {"TRADE GURU", {2115}, 0, nothing, -0.05},
      {"MONKEY'S PAW, two live monkeys and a deleted one",
       {1113, 2116, 2113, 2132},
       1,
       [](CardsFixture&, Queue& q) { q[3]->remove_queued = true; },
       -0.10},
      {"MONKEY'S PAW alone", {2116}, 0, nothing, 0},
      {"a multiplier applies to the whole base",
       {2114},
       0,
       [](CardsFixture&, Queue& q) { q[0]->price_modifier_mult = 0.5; },
       -0.05},
  };
  for (const Case& c : cases) {
    for (bool deleted : {false, true}) {
      SCOPED_TRACE(std::string(c.name) + (deleted ? ", deleted" : ""));
      clear_queue();
      Queue q = queue(c.queue);
      c.before(*this, q);
      q[c.played]->remove_queued = deleted;
      stand_at(100);
      press(*q[c.played]);
      EXPECT_NEAR(last_move(), deleted ? 0 : c.move, 1e-9);
    }
  }
}

TEST_F(MonkeyCardsTest, ChampAndChimpRollOneToEightPercentAtEveryDraw) {
  for (auto [id, sign] : {std::pair{1113, 1}, std::pair{2113, -1}}) {
    SCOPED_TRACE(id);
    std::set<double> seen;
    for (int i = 0; i < 200; ++i) {
      clear_queue();
      animations.clear();
      MySkillButton& card = draw(id, "1");
      EXPECT_DOUBLE_EQ(card.temp_stack * 100, card.stack);
      EXPECT_EQ(hand->full_deck()["1"]["stack"], card.stack) << "the deck entry shows the roll";
      EXPECT_EQ(animations, std::vector<std::string>{std::to_string(id) + ":inactive_bounce"});
      seen.insert(card.stack);
    }
    std::set<double> all;
    for (int p = 1; p <= 8; ++p) all.insert(sign * p);
    EXPECT_EQ(seen, all);
  }
  // A view-only copy rolls for its face, but neither bounces nor writes the deck.
  clear_queue();
  animations.clear();
  MySkillButton& card = draw(1113, "1");
  const Json before = hand->full_deck();
  card.view_only = true;
  card.already_drawn = false;
  animations.clear();
  card.setup_button();
  EXPECT_TRUE(animations.empty());
  EXPECT_EQ(hand->full_deck(), before);
}

TEST_F(MonkeyCardsTest, MatingSeasonCopiesTheMonkeysBesideItAtItsOwnLevel) {
  // Level 2 between a CHAMP and another MATING SEASON: three triggers, three CHAMPs.
  Queue q = queue({1113, 1114, 1114});
  q[1]->set_level(2);
  q[1]->remaining_repeat_count = 2;
  q[0]->set_tag("103", 1);
  const double champ_stack = q[0]->stack;
  play(*q[1]);
  int copies = 0;
  for (const auto& [key, entry] : hand->full_deck().items()) {
    if (key == "1" || entry["index"] != 1113) continue;
    ++copies;
    EXPECT_EQ(entry["level"], 2);
    EXPECT_EQ(entry["stack"], champ_stack);
    EXPECT_EQ(entry["tags"], (Json{{"103", 1}}));
    EXPECT_EQ(hand->current_trash_deck()[key], entry) << "in the discard pile under its key";
  }
  EXPECT_EQ(copies, 3);
  // The copies' tags are their own: a later change of the source's reaches none of them.
  q[0]->set_tag("103", 7);
  for (const auto& [key, entry] : hand->full_deck().items()) {
    if (key != "1" && entry["index"] == 1113) {
      EXPECT_EQ(entry["tags"]["103"], 1);
    }
  }

  // A switched-off monkey is copied, a deleted one or a bull is not.
  clear_queue();
  q = queue({2113, 1114, BULL_3});
  q[0]->deactivate = true;
  trigger(*q[1]);
  EXPECT_EQ(entries_of(*this, 2113), 2);
  clear_queue();
  q = queue({2113, 1114});
  q[0]->remove_queued = true;
  hand->full_deck().erase("1");
  trigger(*q[1]);
  EXPECT_EQ(entries_of(*this, 2113), 0);
}

TEST_F(MonkeyCardsTest, CloneBecomesTheMonkeyOnItsLeftAndPlaysAgainAsIt) {
  // First in the queue: a flat candle, and it stays a CLONE.
  Queue q = queue({1115, 1113});
  stand_at(100);
  play(*q[0]);
  EXPECT_EQ(q[0]->myindex, 1115);
  EXPECT_NEAR(shown_price(), 100, 1e-9);

  // Right of a TRIBE with level 2: flat, then TRIBE with level 2 under a new key, which
  // plays again as TRIBE and deletes a card.
  clear_queue();
  q = queue({BULL_3, 1116, 1115});
  q[1]->set_level(2);
  stand_at(100);
  press(*q[2]);
  EXPECT_NEAR(last_move(), 0, 1e-9);
  EXPECT_EQ(q[2]->remaining_repeat_count, 1);
  after(*q[2]);
  EXPECT_EQ(q[2]->myindex, 1116);
  EXPECT_EQ(q[2]->level, 2);
  EXPECT_NE(q[2]->mydictkey, "3");
  EXPECT_EQ(entries_of(*this, 1116), 2);
  EXPECT_EQ(entries_of(*this, 1115), 0);
  EXPECT_EQ(hand->full_deck()[q[2]->mydictkey]["level"], 2);
  q[2]->remaining_repeat_count -= 1;
  trigger(*q[2]);
  EXPECT_NEAR(last_move(), 0.01, 1e-9) << "two TRIBE entries: 1 %";
  EXPECT_EQ(q[0]->remove_queued + q[1]->remove_queued, 1) << "one card deleted";

  // Right of a deleted CHIMP: it becomes a live CHIMP playing that card's percentage.
  clear_queue();
  q = queue({2113, 1115});
  q[0]->temp_stack = -0.04;
  q[0]->set_stack(-4);
  delete_card(run(), *q[0]);
  play(*q[1]);
  EXPECT_EQ(q[1]->myindex, 2113);
  EXPECT_FALSE(q[1]->remove_queued);
  EXPECT_EQ(q[1]->stack, -4);
  EXPECT_EQ(hand->full_deck()[q[1]->mydictkey]["stack"], -4);
  EXPECT_NEAR(last_move(), -0.04, 1e-9);

  // Right of another CLONE: no retrigger, yet it becomes that CLONE's copy.
  clear_queue();
  q = queue({1113, 1115, 1115});
  q[1]->set_level(1);
  press(*q[2]);
  EXPECT_EQ(q[2]->remaining_repeat_count, 0);
  after(*q[2]);
  EXPECT_EQ(q[2]->myindex, 1115);
  EXPECT_EQ(q[2]->level, 1);
  EXPECT_NE(q[2]->mydictkey, "3");
  // Its triggers announce no position.
  EXPECT_EQ(heard_of("pre_first_card_trigger"), 0);
}

TEST_F(MonkeyCardsTest, TribeDeletesARandomOtherLiveCardAndNothingWhenAlone) {
  MySkillButton& alone = draw(1116, "1");
  trigger(alone);
  EXPECT_EQ(alone.temp_stack, 999);
  EXPECT_FALSE(alone.remove_queued);

  for (int round = 0; round < 10; ++round) {
    clear_queue();
    Queue q = queue({BULL_3, 1116, BULL_3, BULL_3});
    q[0]->remove_queued = true;  // deleted already: never picked
    trigger(*q[1]);
    EXPECT_EQ(q[2]->remove_queued + q[3]->remove_queued, 1);
    EXPECT_FALSE(q[1]->remove_queued);
  }
}

TEST_F(MonkeyCardsTest, DevolutionTurnsEveryOtherCardIntoALiveChamp) {
  Queue q = queue({BULL_3, 1117, 2113, BULL_3});
  q[0]->set_tags(Json{{"103", 1}});
  q[0]->set_level(1);
  delete_card(run(), *q[0]);
  trigger(*q[1]);
  for (std::size_t i : {0u, 3u}) {
    SCOPED_TRACE(i);
    EXPECT_EQ(q[i]->myindex, 1113);
    EXPECT_FALSE(q[i]->remove_queued);
    EXPECT_GE(q[i]->stack, 1);
    EXPECT_LE(q[i]->stack, 8);
    const Json& entry = hand->full_deck()[q[i]->mydictkey];
    EXPECT_EQ(entry["stack"], q[i]->stack);
    EXPECT_EQ(entry["index"], 1113);
  }
  EXPECT_EQ(hand->full_deck()[q[0]->mydictkey]["tags"], (Json{{"103", 1}}));
  EXPECT_EQ(hand->full_deck()[q[0]->mydictkey]["level"], 1);
  EXPECT_EQ(q[2]->myindex, 2113) << "monkeys stay";
  EXPECT_EQ(entries_of(*this, BULL_3), 0);
  // The new CHAMP to its right plays its roll today.
  stand_at(100);
  press(*q[3]);
  EXPECT_NEAR(last_move(), q[3]->stack / 100, 1e-9);
}

TEST_F(MonkeyCardsTest, MonkeyBusinessBuffsTheQueueUntilTheRunMultiplierChanges) {
  Queue q = queue({1113, 2114, BULL_3, 2113, 2115, 2132});
  q[5]->remove_queued = true;  // a deleted monkey counts for the buff
  animations.clear();          // the draws' own bounces
  stand_at(100);
  trigger(*q[1]);
  EXPECT_NEAR(last_move(), -0.10, 1e-9);
  for (MySkillButton* card : q) EXPECT_NEAR(card->price_modifier_mult, 1.5, 1e-9);
  EXPECT_EQ(animations.size(), 6u) << "every queued card bounces";
  // TRADE GURU deletes the CHIMP beside it: the run multiplier rises and every queued
  // card is set up again, so the buff is over.
  trigger(*q[4]);
  EXPECT_TRUE(q[3]->remove_queued);
  EXPECT_DOUBLE_EQ(run().card_modif_mult(), 1.02);
  for (MySkillButton* card : q) EXPECT_NEAR(card->price_modifier_mult, 1.02, 1e-9);
}

TEST_F(MonkeyCardsTest, TradeGuruDeletesLiveMonkeysBesideItForTwoHundredthsEach) {
  Queue q = queue({2113, 2115, 1113});
  trigger(*q[1]);
  EXPECT_TRUE(q[0]->remove_queued);
  EXPECT_TRUE(q[2]->remove_queued);
  EXPECT_DOUBLE_EQ(run().card_modif_mult(), 1.04);
  trigger(*q[1]);  // both gone already: nothing more
  EXPECT_DOUBLE_EQ(run().card_modif_mult(), 1.04);
}

TEST_F(MonkeyCardsTest, MonkeysPawDeletesTheOtherMonkeysAndKeepsATally) {
  Queue q = queue({1113, 2116, BULL_3, 2113});
  stand_at(100);
  trigger(*q[1]);
  EXPECT_NEAR(last_move(), -0.10, 1e-9);
  EXPECT_TRUE(q[0]->remove_queued);
  EXPECT_TRUE(q[3]->remove_queued);
  EXPECT_FALSE(q[2]->remove_queued);
  EXPECT_EQ(q[1]->stack, 2);
  EXPECT_EQ(hand->full_deck()["2"]["stack"], 2);
  stand_at(100);
  trigger(*q[1]);
  EXPECT_NEAR(last_move(), 0, 1e-9);
  EXPECT_EQ(q[1]->stack, 2);
}

TEST_F(MonkeyCardsTest, LonerAnnouncesItselfAndLeavesBesideALiveMonkey) {
  Queue q = queue({2113, 2132, BULL_3});
  q[0]->remove_queued = true;
  trigger(*q[1]);
  EXPECT_FALSE(q[1]->remove_queued);
  EXPECT_EQ(heard_of("monkey_type_triggered"), 1);

  clear_queue();
  q = queue({BULL_3, 2132, 1113});
  trigger(*q[1]);
  EXPECT_TRUE(q[1]->remove_queued);
  EXPECT_EQ(heard_of("monkey_type_triggered"), 2);
}

// Once a day, as its text says: a retrigger pays nothing more.
TEST_F(MonkeyCardsTest, TheApePaysTheCardsOfTheLastChoiceOnceADay) {
  for (int chosen : {3, 0}) {
    SCOPED_TRACE(chosen);
    clear_queue();
    cards_selected_prevday = chosen;
    tokens = 5;
    MySkillButton& ape = draw(1112, "1", Json::object(), 1);
    ape.remaining_repeat_count = 1;
    EXPECT_EQ(text_of(1112, &ape).rfind("[color=aqua][b]UNIQUE[/b][/color]\n\n+" +
                                            std::to_string(chosen) + " TOKENS.",
                                        0),
              0u);
    play(ape);
    EXPECT_EQ(tokens, 5 + chosen);
  }
}

TEST_F(MonkeyCardsTest, TextsAtLevelOneAndAtAHighLevel) {
  const std::string uncommon = "[color=Paleturquoise][b]UNCOMMON[/b][/color]\n\n";
  const std::string rare = "[color=goldenrod][b]RARE[/b][/color]\n\n";
  struct Case {
    int id;
    std::string body;  // at level 1, multiplier 1.04, before its trigger-count line
  };
  cards_selected_prevday = 2;
  const std::vector<Case> cases = {
      {1112,
       "[color=aqua][b]UNIQUE[/b][/color]\n\n+2 TOKENS.\nRECEIVE TOKENS EQUAL TO THE AMOUNT OF "
       "CARDS SELECTED IN THE PREVIOUS SELECTION.\n\nTHIS CARD CAN GIVE TOKENS ONLY ONCE EACH "
       "DAY."},
      {1114,
       "+1% PRICE.\n\nADD A COPY OF ADJACENT MONKEY CARDS THAT IS NOT NAMED MATING SEASON, INTO "
       "THE DECK.\n\n(COPIED CARDS WILL BE ADDED TO THE DISCARD PILE.)"},
      {1115, uncommon +
                 "IF THE CARD ON THE LEFT HAS A MONKEY TYPE, PERMANENTLY TRANSFORM INTO THE CARD "
                 "ON THE LEFT.\n\nTHIS CARD WILL RETRIGGER AFTER IT HAS TRANSFORMED."},
      {1116, uncommon +
                 "+0.5% PRICE.\n\nEFFECT INCREASES BY +0.5% FOR EACH MONKEY CARD IN WHOLE "
                 "DECK.\n\nDELETE A RANDOM CARD IN QUEUE AFTER TRIGGERING."},
      {1117, rare +
                 "TRANSFORM ALL QUEUED NON-MONKEY CARDS INTO CHAMP CARDS, THAT CHANGES THE PRICE "
                 "BY A RANDOM AMOUNT BETWEEN +1% TO +8%."},
      {2132, "-3% PRICE.\nIF ADJACENT TO A MONKEY CARD, THIS CARD IS DELETED AFTER TRIGGERING."},
      {2114, uncommon +
                 "-10.4% PRICE.\n\nGIVE ALL QUEUED CARDS A TEMPORARY +0.1X BUFF TO THEIR "
                 "EFFECTS.\n\nBUFF INCREASES BY +0.1X FOR EACH MONKEY IN QUEUE."},
      {2115, uncommon +
                 "-5.2% PRICE.\n\nDELETE ADJACENT MONKEYS, AND PERMANENTLY BUFF ALL CARD'S PRICE "
                 "MODIFYING EFFECTS BY +0.02X FOR EACH CARD DELETED THIS WAY."},
      {2116, rare +
                 "DELETE ALL MONKEYS IN QUEUE.\n\nMODIFY PRICE BY -5.2% FOR EACH MONKEY DELETED "
                 "THIS WAY."},
  };
  for (const Case& c : cases) {
    for (int level : {1, 9}) {
      SCOPED_TRACE(std::to_string(c.id) + " at level " + std::to_string(level));
      clear_queue();
      MySkillButton& card = draw(c.id, "1", Json::object(), level);
      card.price_modifier_mult = 1.04;
      EXPECT_EQ(text_of(c.id, &card),
                c.body + "\n\n(TRIGGER COUNT +" + std::to_string(level) + ")");
    }
  }
  // CHAMP and CHIMP show their roll; CHAMP's line is never translated.
  clear_queue();
  MySkillButton& champ = draw(1113, "1", Json::object(), 1);
  champ.temp_stack = 0.05;
  EXPECT_EQ(text_of(1113, &champ),
            "+5% PRICE.\n\nTHIS CARD'S EFFECT IS RANDOMLY DECIDED BETWEEN +1% TO +8% UPON "
            "DRAWING.\n\n(TRIGGER COUNT +1)");
  MySkillButton& chimp = draw(2113, "2");
  chimp.temp_stack = -0.07;
  EXPECT_EQ(text_of(2113, &chimp).rfind("-7% PRICE.", 0), 0u);

  // Without a card: the printed figures; the shop gives TRIBE the deck's count.
  EXPECT_EQ(text_of(1113).rfind("+?% PRICE.", 0), 0u);
  EXPECT_EQ(text_of(2113).rfind("-?% PRICE.", 0), 0u);
  EXPECT_EQ(text_of(1112).rfind("[color=aqua][b]UNIQUE[/b][/color]\n\n+0 TOKENS.", 0), 0u);
  clear_queue();
  queue({1116, 1113, 1114, BULL_3});
  EXPECT_EQ(text_of(1116).rfind(uncommon + "+1.5% PRICE.", 0), 0u);
  EXPECT_EQ(dic.effects().setup_desc(1116).rfind(uncommon + "+0% PRICE.", 0), 0u);
}

}  // namespace
}  // namespace qm
