// The pharma cards: SYNTHESIZE's one pill a day into a free slot, its lock of the pill
// slots, its dead triggers once it has given, and its text.

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "cards_fixture.h"

namespace qm {
namespace {

using testing::CardsFixture;

const std::vector<int> COMMON = {1, 2, 3, 4, 5, 7, 8, 9, 10, 12};
const std::vector<int> UNCOMMON = {11, 13, 6};

struct PharmaCardsTest : CardsFixture {
  PharmaCardsTest() {
    run().seams.owned_pills = [this] { return static_cast<int>(pills.size()); };
    run().seams.max_pill = [this] { return max_pill; };
    run().seams.add_new_pill = [this](int id) { pills.push_back(id); };
    run().seams.lock_pill_slots = [this] { locks += 1; };
    run().seams.norm_item_pool = [] { return COMMON; };
    run().seams.uncommon_pill_pool = [] { return UNCOMMON; };
  }
  std::vector<int> pills;
  int max_pill = 2;
  int locks = 0;
};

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
    card.price_modifier_mult = 4;
    stand_at(100);
    play(card);
    EXPECT_EQ(card.has_triggered_for, 2);
    EXPECT_NEAR(newest_close(), 100, 1e-9);
    EXPECT_EQ(pills.size(), c.pills_after);
    EXPECT_EQ(locks, c.locks);
    EXPECT_TRUE(card.deactivate);
  }
}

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
    ASSERT_EQ(pills.size(), 1u);
    ASSERT_TRUE(common.contains(pills[0]) || uncommon.contains(pills[0])) << pills[0];
    uncommon_seen += uncommon.contains(pills[0]) ? 1 : 0;
  }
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
  card.set_level(3);
  EXPECT_EQ(text_of(1153, &card), text + "\n\n(TRIGGER COUNT +3)");
}

}  // namespace
}  // namespace qm
