// The glitch cards and CHAOS: every card's candle in each state, REPEATER's rewind,
// VIRUS's and MIRROR's rewrites of the queue, LEVEL UP's lasting triggers, DUMMY DATA,
// RESET's band, NEGATE and the week's event, CHAOS's types, and the texts.

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "cards_fixture.h"
#include "game/catalogue/item_dic.h"

namespace qm {
namespace {

using testing::CardsFixture;

constexpr int BULL = 101;
constexpr int BEAR = 201;

struct GlitchCardsTest : CardsFixture {
  GlitchCardsTest() {
    run().seams.set_current_queue_skill = [this](MySkillButton& card) { current = &card; };
    run().seams.add_queued_ticks = [this](int n) { added_ticks += n; };
    run().seams.suspend_weekly_event = [this] { events.push_back("suspend"); };
    run().seams.remove_weekly_event = [this] { events.push_back("remove"); };
  }
  // An empty hand and deck, with nothing heard or played yet.
  void clear_queue() {
    CardsFixture::clear_queue();
    animations.clear();
    heard.clear();
  }
  MySkillButton* current = nullptr;
  int added_ticks = 0;
  std::vector<std::string> events;
};

TEST_F(GlitchCardsTest, EveryCardsCandleByItsState) {
  struct Case {
    int id;
    double mult;
    bool deleted, switched_off;
    double price, close;
  };
  const std::vector<Case> cases = {
      {1128, 3, false, false, 100, 100},  // REPEATER: no modifiers
      {1129, 1, false, false, 100, 100},    {1129, 1, false, false, 100, 100},
      {1130, 1, false, false, 100, 100},    {1132, 3, false, false, 100, 100},
      {1132, 3, true, false, 100, 100},     {2128, 1, false, false, 100, 100},
      {2129, 3, false, false, 3, 100},  // RESET: exactly $100 whatever its modifiers
      {2129, 1, false, false, 250, 100},    {2129, 1, true, false, 3, 3},
      {2129, 1, false, true, 3, 3},         {2130, 3, false, false, 100, 100},
      {2018, 1, false, false, 100, 95},  // CHAOS
      {2018, 1.5, false, false, 100, 92.5}, {2018, 2, false, false, 100, 90},
      {2018, 2, true, false, 100, 100},     {2018, 2, false, true, 100, 100},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.id) + " x" + std::to_string(c.mult) +
                 (c.deleted ? " deleted" : "") + (c.switched_off ? " off" : ""));
    clear_queue();
    MySkillButton& card = draw(c.id, "1");
    card.price_modifier_mult = c.mult;
    card.remove_queued = c.deleted;
    card.deactivate = c.switched_off;
    stand_at(c.price);
    press(card);
    EXPECT_NEAR(newest_close(), c.close, 1e-9);
    EXPECT_EQ(run().last_used_skill(), c.id);
  }
  // CHAOS, long-deactivated with modifiers far from neutral: flat, and it still counts.
  clear_queue();
  MySkillButton& chaos = draw(2018, "1");
  chaos.long_deactivate = true;
  chaos.price_modifier_add = 40;
  stand_at(100);
  trigger(chaos);
  EXPECT_NEAR(newest_close(), 100, 1e-9);
  EXPECT_EQ(chaos.has_triggered_for, 1);
}

TEST_F(GlitchCardsTest, ChaosHasEveryType) {
  MySkillButton& chaos = draw(2018, "1");
  for (long long t = 0; t <= 13; ++t) EXPECT_TRUE(chaos.has_type(t)) << t;
  EXPECT_EQ(chaos.mycolor, "RED");
}

TEST_F(GlitchCardsTest, RepeaterRewindsToTheFirstCardAndGoes) {
  std::vector<MySkillButton*> q = queue({BULL, BEAR, 1128, BULL});
  for (MySkillButton* card : q) {
    card->has_repeated = true;
    card->skill_triggered = true;
  }
  trigger(*q[2]);
  EXPECT_EQ(current, q[0]);
  EXPECT_EQ(q[0]->remaining_repeat_count, 1);
  EXPECT_EQ(added_ticks, 2);  // the cards on its left; the extra trigger pays for itself
  for (MySkillButton* card : q) EXPECT_FALSE(card->has_repeated);
  EXPECT_FALSE(q[0]->skill_triggered);
  EXPECT_TRUE(q[2]->skill_triggered);
  EXPECT_TRUE(q[2]->remove_queued);
  EXPECT_EQ(heard_of("removed_card"), 1);

  // Replayed dead, it rewinds nothing more.
  current = nullptr;
  trigger(*q[2]);
  EXPECT_EQ(current, nullptr);

  // First in the queue it replays only itself.
  clear_queue();
  added_ticks = 0;
  q = queue({1128, BULL});
  trigger(*q[0]);
  EXPECT_EQ(current, q[0]);
  EXPECT_EQ(q[0]->remaining_repeat_count, 1);
  EXPECT_EQ(added_ticks, 0);
}

TEST_F(GlitchCardsTest, VirusTurnsItsNeighboursIntoRareCardsAndGoesActiveOrNot) {
  const std::set<int> rare = {113, 213, 1105, 1106, 1111, 1117, 1122, 1129, 1130};
  const Json tags = {{"108", 1}};
  MySkillButton& left = draw(BULL, "1", tags, 1);
  MySkillButton& virus = draw(1129, "2");
  MySkillButton& right = draw(BEAR, "3", Json::object(), 1);
  trigger(virus);
  for (MySkillButton* card : {&left, &right}) {
    EXPECT_TRUE(rare.contains(card->myindex)) << card->myindex;
    const Json& entry = hand->full_deck()[card->mydictkey];
    EXPECT_EQ(entry["index"], card->myindex);
    EXPECT_EQ(entry["level"], 1);
    EXPECT_EQ(entry["stack"], 0);
  }
  EXPECT_EQ(hand->full_deck()[left.mydictkey]["tags"], tags);  // upgrades kept
  EXPECT_FALSE(hand->full_deck().contains("1"));
  EXPECT_FALSE(hand->full_deck().contains("3"));
  EXPECT_TRUE(virus.remove_queued);

  // Switched off, it changes nobody and still goes; at the front it has one neighbour.
  clear_queue();
  std::vector<MySkillButton*> q = queue({1129, BULL});
  q[0]->deactivate = true;
  trigger(*q[0]);
  EXPECT_EQ(q[1]->myindex, BULL);
  EXPECT_TRUE(q[0]->remove_queued);
  clear_queue();
  q = queue({1129, BULL});
  trigger(*q[0]);
  EXPECT_TRUE(rare.contains(q[1]->myindex));

  // A neighbour with a stack of its own (NEW MEDIA at 3) turns into a rare card at stack
  // 0, on the card and in its entry: a rare card's doubling would run wild on an old stack.
  clear_queue();
  q = queue({1129, 1124});
  q[1]->set_stack(3);
  trigger(*q[0]);
  EXPECT_TRUE(rare.contains(q[1]->myindex)) << q[1]->myindex;
  EXPECT_EQ(q[1]->stack, 0);
  EXPECT_EQ(hand->full_deck()[q[1]->mydictkey]["stack"], 0);
}

TEST_F(GlitchCardsTest, LevelUpGivesEveryOtherCardALastingTrigger) {
  std::vector<MySkillButton*> q = queue({BULL, BEAR, 1130, BULL});
  q[0]->set_remove_queued(true);  // a card that deleted itself earlier today
  hand->full_deck().erase(q[0]->mydictkey);
  trigger(*q[2]);
  for (int i : {0, 1, 3}) {
    SCOPED_TRACE(i);
    MySkillButton& card = *q[static_cast<std::size_t>(i)];
    EXPECT_EQ(card.level, 1);
    EXPECT_EQ(card.remaining_repeat_count, 1);
    ASSERT_TRUE(hand->full_deck().contains(card.mydictkey));
    EXPECT_EQ(hand->full_deck()[card.mydictkey]["level"], 1);
  }
  EXPECT_TRUE(q[0]->remove_queued);  // back in the deck, still marked for the day
  EXPECT_EQ(q[2]->level, 0);
  EXPECT_TRUE(q[2]->remove_queued);
  EXPECT_EQ(animations, (std::vector<std::string>{"101:inactive_bounce", "201:inactive_bounce",
                                                  "101:inactive_bounce"}));
  // Dead, it gives nothing.
  trigger(*q[2]);
  EXPECT_EQ(q[1]->level, 1);
}

TEST_F(GlitchCardsTest, DummyDataGoesWhateverItsState) {
  for (bool off : {false, true}) {
    SCOPED_TRACE(off);
    clear_queue();
    MySkillButton& card = draw(1132, "1");
    card.deactivate = off;
    trigger(card);
    EXPECT_TRUE(card.remove_queued);
    EXPECT_FALSE(hand->full_deck().contains("1"));
    trigger(card);
    EXPECT_EQ(heard_of("removed_card"), 1);
  }
}

TEST_F(GlitchCardsTest, MirrorCopiesTheCardOnItsLeftOntoTheWholeQueue) {
  const Json own_tags = {{"108", 1}};
  std::vector<MySkillButton*> q = queue({BULL, 1104, 2128, BEAR, BULL});
  q[1]->set_stack(2);
  q[1]->set_level(1);
  q[3]->set_tags(own_tags);
  const std::string model_key = q[1]->mydictkey;
  trigger(*q[2]);
  std::set<std::string> keys;
  for (MySkillButton* card : q) {
    EXPECT_EQ(card->myindex, 1104);
    EXPECT_EQ(card->stack, 2);
    EXPECT_EQ(card->level, 1);
    ASSERT_TRUE(hand->full_deck().contains(card->mydictkey));
    EXPECT_EQ(hand->full_deck()[card->mydictkey]["index"], 1104);
    EXPECT_EQ(hand->full_deck()[card->mydictkey]["stack"], 2);
    keys.insert(card->mydictkey);
  }
  EXPECT_EQ(keys.size(), 5u);
  EXPECT_EQ(q[1]->mydictkey, model_key);                            // the model keeps its own entry
  EXPECT_EQ(hand->full_deck()[q[3]->mydictkey]["tags"], own_tags);  // a copy keeps its upgrades
  for (const char* old : {"1", "3", "4", "5"}) EXPECT_FALSE(hand->full_deck().contains(old));
  EXPECT_EQ(hand->full_deck().size(), 5u);

  // First in the queue it does nothing and stays.
  clear_queue();
  q = queue({2128, BULL});
  trigger(*q[0]);
  EXPECT_EQ(q[0]->myindex, 2128);
  EXPECT_EQ(q[1]->myindex, BULL);
}

TEST_F(GlitchCardsTest, MirrorOfADeletedCardDeletesEveryCopyOnce) {
  std::vector<MySkillButton*> q = queue({BEAR, BULL, 2128, BEAR});
  q[0]->set_remove_queued(true);  // deleted before: announced then, not again
  hand->full_deck().erase(q[0]->mydictkey);
  q[1]->set_remove_queued(true);  // the model
  hand->full_deck().erase(q[1]->mydictkey);
  heard.clear();
  trigger(*q[2]);
  for (MySkillButton* card : q) {
    EXPECT_EQ(card->myindex, BULL);
    EXPECT_TRUE(card->remove_queued);
  }
  EXPECT_EQ(heard_of("removed_card"), 2);  // MIRROR itself and the last card
  EXPECT_EQ(hand->full_deck().size(), 0u);
}

TEST_F(GlitchCardsTest, ResetGoesOnlyWhenThePriceEndsNearAHundred) {
  MySkillButton& card = draw(2129, "1");
  stand_at(3);
  press(card);
  show_next_candle();
  run().seams.current_price = [] { return 101.5; };  // the readout says otherwise
  dic.effects().on_visible_trigger(2129, screen.get(), &card);
  EXPECT_FALSE(card.remove_queued);
  run().seams.current_price = [this] { return shown_price(); };
  stand_at(3);
  trigger(card);
  EXPECT_TRUE(card.remove_queued);
}

TEST_F(GlitchCardsTest, NegateSilencesTheWeeksEventThenRemovesIt) {
  MySkillButton& card = draw(2130, "1");
  press(card);
  EXPECT_EQ(events, std::vector<std::string>{"suspend"});
  after(card);
  EXPECT_EQ(events, (std::vector<std::string>{"suspend", "remove"}));
  EXPECT_TRUE(card.remove_queued);
  events.clear();
  trigger(card);  // dead: the event is left alone
  EXPECT_TRUE(events.empty());
}

TEST_F(GlitchCardsTest, TextsWithAndWithoutACard) {
  const std::string R = "[color=goldenrod][b]RARE[/b][/color]\n\n";
  struct Case {
    int id;
    std::string body;
  };
  const std::vector<Case> cases = {
      {1128, R + "REPEATS ALL CARDS ON THE LEFT OF THIS CARD.\nTHIS CARD IS DELETED AFTER "
                 "TRIGGERING."},
      {1129, R + "TRANSFORM ADJACENT CARDS INTO RANDOM RARE CARDS OF ANY TYPE.\n\nTHIS CARD IS "
                 "DELETED AFTER TRIGGERING."},
      {1130, R + "GIVE PERMANENT +1 TRIGGER COUNT TO ALL CARDS IN QUEUE.\n\nTHIS CARD IS DELETED "
                 "AFTER TRIGGERING."},
      {1132, "DOES NOTHING.\n\nTHIS CARD WILL BE DELETED UPON TRIGGERING."},
      {2128, R + "AFTER TRIGGERING, PERMANENTLY TRANSFORM ALL CARDS IN QUEUE TO THE CARD ON THE "
                 "LEFT."},
      {2129, R + "SET PRICE TO $100.\n\nTHIS CARD IS DELETED AFTER TRIGGERING."},
      {2130, R + "REMOVE CURRENT EVENT.\n\nTHIS CARD IS DELETED AFTER TRIGGERING."},
      {2018, "-5% PRICE.\n\nTHIS CARD IS CONSIDERED TO HAVE ALL TYPES."},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.id);
    clear_queue();
    EXPECT_EQ(text_of(c.id), c.body);
    MySkillButton& card = draw(c.id, "1");
    card.price_modifier_mult = 3;  // no glitch text has a number to scale but CHAOS
    if (c.id != 2018) {
      EXPECT_EQ(text_of(c.id, &card), c.body);
    }
    card.set_level(2);
    card.price_modifier_mult = 1;
    EXPECT_EQ(text_of(c.id, &card), c.body + "\n\n(TRIGGER COUNT +2)");
  }
  // CHAOS's figure, snapped to a tenth and written with a point in every language.
  clear_queue();
  MySkillButton& chaos = draw(2018, "1");
  for (auto [mult, shown] :
       {std::pair{1.0, "-5%"}, {1.5, "-7.5%"}, {2.0, "-10%"}, {-1.0, "+5%"}, {1.3333, "-6.7%"}}) {
    SCOPED_TRACE(mult);
    chaos.price_modifier_mult = mult;
    EXPECT_EQ(text_of(2018, &chaos).rfind(shown, 0), 0u) << text_of(2018, &chaos);
  }
  eng::set_locale("de");
  chaos.price_modifier_mult = 1.5;
  EXPECT_EQ(text_of(2018, &chaos).rfind("-7.5%", 0), 0u) << text_of(2018, &chaos);
}

TEST_F(GlitchCardsTest, RandomCardsOnlyTellWhatTheyBecome) {
  EXPECT_NE(text_of(1157).find("RANDOM GREEN (POSITIVE) RARE CARD WHEN THE GAME STARTS."),
            std::string::npos);
  EXPECT_NE(text_of(2155).find("RANDOM RED (NEGATIVE) RARE CARD WHEN THE GAME STARTS."),
            std::string::npos);
}

}  // namespace
}  // namespace qm
