// What a card's upgrade tags do in play: the set-up factors of its price move, the rules
// on its retriggers, and the effects of a press.

#include "game/effects/card_tags.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "card_run_fixture.h"
#include "game/catalogue/card_effects.h"
#include "game/catalogue/upgrade_tags.h"
#include "game/effects/card_moves.h"
#include "game/turn/card_hand.h"

namespace qm {
namespace {

using Json = nlohmann::ordered_json;
using TagsTest = testing::CardRunFixture;

constexpr int BULL = 101;

TEST_F(TagsTest, SetUpMultipliesTheMoveByTheTagsFactors) {
  struct Case {
    const char* tags;
    int same_type_in_deck;  // more entries of the card's own types
    double mult;
  };
  const std::vector<Case> cases = {
      {R"({})", 0, 1.0},
      {R"({"last_trigger_day": 4})", 0, 1.0},
      {R"({"100": 1})", 0, 1.5},
      {R"({"100": 2})", 0, 3.0},
      {R"({"6": 1})", 0, 10.0},
      {R"({"102": 1})", 0, 10.0},
      {R"({"107": 1})", 2, 1.1 * 3},
      {R"({"100": 1, "102": 1})", 0, 15.0},
      {R"({"104": 1, "109": 1})", 0, 1.0},
      {R"({"100": "x"})", 0, 1.0},
  };
  int n = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.tags);
    const std::string key = "t" + std::to_string(++n);
    hand->full_deck() = Json::object();
    for (int i = 0; i < c.same_type_in_deck; ++i)
      hand->full_deck()[key + "_" + std::to_string(i)] = CardHand::deck_entry(BULL, 0, Json::object(), 0);
    MySkillButton& card = draw(BULL, key, Json::parse(c.tags));
    EXPECT_NEAR(card.price_modifier_mult, c.mult, 1e-9);
    // The run's card multiplier and the tags multiply.
    run().set_card_modif_mult(2.0);
    EXPECT_NEAR(card.price_modifier_mult, 2.0 * c.mult, 1e-9);
    run().set_card_modif_mult(1.0);
    hand->remove_queued_skill(card);
  }
}

TEST_F(TagsTest, PanicNeverRetriggersAndParrotAddsItsBonusOnceADay) {
  MySkillButton& panic = draw(BULL, "p", Json::parse(R"({"102": 1})"), 2);
  EXPECT_EQ(panic.remaining_repeat_count, 0) << "its level gives no triggers";
  panic.remaining_repeat_count += 3;
  EXPECT_EQ(panic.remaining_repeat_count, 0);

  MySkillButton& parrot = draw(BULL, "q", Json::parse(R"({"106": 2})"));
  EXPECT_EQ(parrot.remaining_repeat_count, 0);
  parrot.remaining_repeat_count += 2;
  EXPECT_EQ(parrot.remaining_repeat_count, 2) << "below three: no bonus";
  parrot.remaining_repeat_count += 1;
  EXPECT_EQ(parrot.remaining_repeat_count, 5) << "three reached: +2";
  parrot.remaining_repeat_count -= 1;
  parrot.remaining_repeat_count += 1;
  EXPECT_EQ(parrot.remaining_repeat_count, 5) << "once a day";
  parrot.reset_upgrade_marks();
  parrot.remaining_repeat_count = 3;
  EXPECT_EQ(parrot.remaining_repeat_count, 5) << "a new day, a new bonus";
}

// A press of each tag that acts on play, in a queue of `queue` cards (the tagged one
// first or last): ACE x10 alone, HONORED a token (here a sure chance) unless first,
// AFTERMARKET retriggers once the discards are spent, EFFICIENCY in a queue of three or
// fewer, each of the two once a day.
TEST_F(TagsTest, APressRunsTheTagsThatActOnPlay) {
  struct Case {
    const char* tags;
    int queue;
    bool tagged_first;
    int discards_left;
    double mult;
    double tokens;
    int retriggers;       // after the first press
    int retriggers_again; // after a second press the same day
  };
  const std::vector<Case> cases = {
      {R"({"110": 1})", 1, true, 1, 10.0, 0, 0, 0},
      {R"({"110": 1})", 2, true, 1, 1.0, 0, 0, 0},
      {R"({"104": 10})", 2, false, 1, 1.0, 1, 0, 0},
      {R"({"104": 10})", 2, true, 1, 1.0, 0, 0, 0},
      {R"({"105": 2})", 1, true, 1, 1.0, 0, 0, 0},
      {R"({"105": 2})", 1, true, 0, 1.0, 0, 2, 2},
      {R"({"109": 1})", 3, false, 1, 1.0, 0, 1, 1},
      {R"({"109": 1})", 4, false, 1, 1.0, 0, 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.tags) + " in a queue of " + std::to_string(c.queue));
    // An empty hand for each case.
    for (MySkillButton* slot : hand->hand_slots()) slot->reset_to_empty();
    double tokens = 0;
    run().seams.tokens = [&tokens] { return tokens; };
    run().seams.set_tokens = [&tokens](double v) { tokens = v; };
    MySkillButton* tagged = nullptr;
    for (int i = 0; i < c.queue; ++i) {
      const bool is_tagged = c.tagged_first ? i == 0 : i == c.queue - 1;
      MySkillButton& card = draw(BULL, "q" + std::to_string(i) + c.tags,
                                 is_tagged ? Json::parse(c.tags) : Json::object());
      if (is_tagged) tagged = &card;
    }
    ASSERT_NE(tagged, nullptr);
    on_press_tags(run(), *tagged, c.discards_left);
    EXPECT_NEAR(tagged->price_modifier_mult, c.mult, 1e-9);
    EXPECT_EQ(tokens, c.tokens);
    EXPECT_EQ(tagged->remaining_repeat_count, c.retriggers);
    tagged->setup_button();
    on_press_tags(run(), *tagged, c.discards_left);
    EXPECT_EQ(tagged->remaining_repeat_count, c.retriggers_again);
  }
}

// CULT (here a sure chance): a copy of the entry, tags and all, in the deck and the draw
// pile under a new key.
TEST_F(TagsTest, CultCopiesTheCardIntoTheDeck) {
  MySkillButton& cult = draw(BULL, "g", Json::parse(R"({"108": 20})"));
  const std::size_t deck = hand->full_deck().size();
  on_press_tags(run(), cult, 1);
  ASSERT_EQ(hand->full_deck().size(), deck + 1);
  int copies = 0;
  for (auto it = hand->full_deck().begin(); it != hand->full_deck().end(); ++it) {
    if (it.key() == "g" || upgrade_tags::count(it.value()["tags"], upgrade_tags::CULT) == 0) continue;
    ++copies;
    EXPECT_TRUE(hand->current_remaining_deck().contains(it.key()));
  }
  EXPECT_EQ(copies, 1);
}

// WHIPSAW doubles a press that follows the day's card of other types, BANDWAGON one of a
// card numbered 3 or less; each by its count, for that press alone. The move is the
// candle a 1% card writes on a real press.
TEST_F(TagsTest, WhipsawAndBandwagonDoubleThePressTheyActOn) {
  constexpr int NO_CARD = CardRun::NO_SKILL_TODAY;
  struct Case {
    const char* what;
    const char* tags;
    int card;
    int before;    // the card pressed before it today
    double close;  // from $100
    double again;  // the card pressed again at once, following itself
  };
  const std::vector<Case> cases = {
      {"whipsaw, the day's first press", R"({"101": 1})", 103, NO_CARD, 103, 103},
      {"whipsaw after a bear", R"({"101": 1})", 103, 200, 106, 103},
      {"whipsaw after another bull", R"({"101": 1})", 103, 105, 103, 103},
      {"whipsaw twice after a bear", R"({"101": 2})", 103, 200, 112, 103},
      {"whipsaw on a bear after a bull", R"({"101": 1})", 204, 100, 92, 96},
      {"bandwagon on III", R"({"103": 1})", 103, 105, 106, 106},
      {"bandwagon on 0", R"({"103": 1})", 100, NO_CARD, 100, 100},
      {"bandwagon on IV", R"({"103": 1})", 104, NO_CARD, 104, 104},
      {"bandwagon twice on II", R"({"103": 2})", 102, NO_CARD, 108, 108},
      {"bandwagon on a bear I", R"({"103": 1})", 201, NO_CARD, 98, 98},
      {"bandwagon on an unnumbered card", R"({"103": 1})", 111, NO_CARD, 101, 101},
      {"both on II after a bear", R"({"101": 1, "103": 1})", 102, 200, 108, 104},
      {"no tag", R"({})", 103, 200, 103, 103},
  };
  // Each pressed card moves the price by its number in percent, the unnumbered one by 1.
  for (int id : {100, 102, 103, 104, 111, 201, 204}) {
    const int number = upgrade_tags::card_number(id);
    const double move = (id >= 200 ? -1 : 1) * (number < 0 ? 1 : number) / 100.0;
    CardFunctions f;
    f.active_item =
        card_action([move](CardRun& r, MySkillButton& b) { standard_move(r, b, move); });
    dic.effects().register_card(id, f);
  }
  int n = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    for (MySkillButton* slot : hand->hand_slots()) slot->reset_to_empty();
    MySkillButton& card = draw(c.card, "w" + std::to_string(++n), Json::parse(c.tags));
    const auto press = [&] {
      press_card(run(), card, [this](MySkillButton& b) { on_press_tags(run(), b, 1); });
    };
    stand_at(100);
    run().start_day_last_used_skill();
    if (c.before != NO_CARD) run().set_last_used_skill(c.before);
    press();
    EXPECT_NEAR(newest_close(), c.close, 1e-9);
    stand_at(100);
    press();
    EXPECT_NEAR(newest_close(), c.again, 1e-9) << "pressed again";
  }
}

TEST_F(TagsTest, ADisplayCopyNeverActs) {
  MySkillButton& cult = draw(BULL, "g", Json::parse(R"({"108": 20, "110": 1})"));
  cult.view_only = true;
  const std::size_t deck = hand->full_deck().size();
  on_press_tags(run(), cult, 0);
  EXPECT_EQ(hand->full_deck().size(), deck);
  EXPECT_NEAR(cult.price_modifier_mult, 1.0, 1e-9);
}

}  // namespace
}  // namespace qm
