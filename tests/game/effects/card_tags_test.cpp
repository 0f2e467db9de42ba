// What a card's upgrade tags do in play: the set-up factors of its price move, the rules
// on its retriggers, and the effects of a press.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "card_run_fixture.h"
#include "game/catalogue/upgrade_tags.h"
#include "game/effects/card_tags.h"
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
