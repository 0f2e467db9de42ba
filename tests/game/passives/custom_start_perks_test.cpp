// A custom run's start perks that change the slots or the weekly target act as if bought
// when the run is built: the booted run has the queue and pill slots, the pill price, the
// pills and tokens and the calendar and target they give, copy by copy.

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/io/files.h"
#include "game/passives/passive_dic.h"
#include "game/support/run_screen_fixture.h"
#include "game/turn/card_hand.h"
#include "game/turn/my_skill_button.h"
#include "game/turn/pill_row.h"

namespace qm {
namespace {

using Json = nlohmann::ordered_json;

class CustomStartPerksTest : public testing::RunScreenFixture {
 protected:
  // A custom run whose perks are its own passive and `perks` (a perk listed twice comes
  // with two copies), booted.
  // The run before it, if any, is gone with its tables and its saved slot, so that a new
  // run is built.
  MainScreen* boot_custom(const std::vector<int>& perks,
                          const std::function<void(SaveNum&)>& options = nullptr) {
    tree_.reset();
    EXPECT_TRUE(eng::remove_dir("save1"));
    SaveNum::reset();
    ItemDic::instance().reset_run_state();
    eng::Input::singleton().reset();
    eng::rng().seed(seed_);
    SaveNum& s = SaveNum::instance();
    if (options) options(s);
    int key = 1;
    for (int id : perks) s.custom_passives[std::to_string(key++)] = SaveNum::passive_entry(id);
    return boot(11);
  }
  static int held_pill_slots(MainScreen& run) {
    return static_cast<int>(run.pill_row->all_pill_buttons.size());
  }
};

TEST_F(CustomStartPerksTest, SlotPerksGiveTheBootedRunTheirSlots) {
  struct Case {
    const char* what;
    std::vector<int> perks;
    int queue_slots;
    int pill_slots;
    int pill_price;
    std::vector<int> pills;
    double tokens_gained;
  };
  const std::vector<Case> cases = {
      {"no slot perk", {}, 10, 2, 3, {}, 0},
      {"+1 pill slot", {2026}, 10, 3, 3, {}, 0},
      {"+1 queue slot", {2028}, 11, 2, 3, {}, 0},
      {"+1 queue slot, twice", {2028, 2028}, 12, 2, 3, {}, 0},
      {"FINAL SPRINT+: 2 queue slots fewer", {2501}, 8, 2, 3, {}, 0},
      {"PHARMACIST+: 3 more pill slots, pills 3 dearer", {2505}, 10, 5, 6, {}, 0},
      {"BIGGER BRAIN+: 3 more queue slots", {2506}, 13, 2, 3, {}, 0},
      // Both slots sold for 2 tokens each and filled with WHITE POWDER; then the front
      // one goes with its pill.
      {"JUNKY: one pill slot, holding WHITE POWDER", {2510}, 10, 1, 3, {0}, 4},
  };
  double base_tokens = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    MainScreen& run = *boot_custom(c.perks);
    ASSERT_TRUE(run.has_booted());
    for (int id : c.perks) EXPECT_TRUE(run.has_passive(id)) << id;
    EXPECT_EQ(run.card_hand->skill_slot(), c.queue_slots);
    EXPECT_EQ(run.card_hand->hand_slots().size(), static_cast<std::size_t>(c.queue_slots));
    EXPECT_EQ(run.pill_row->max_pill(), c.pill_slots);
    EXPECT_EQ(held_pill_slots(run), c.pill_slots);
    EXPECT_EQ(run.shop_defaults.pill_buy_cost(), c.pill_price);
    EXPECT_EQ(run.pill_row->all_pill_indexes, c.pills);
    if (c.perks.empty()) base_tokens = run.tokens;
    EXPECT_DOUBLE_EQ(run.tokens, base_tokens + c.tokens_gained);
  }
}

TEST_F(CustomStartPerksTest, TheHandOfTheFirstDayFillsTheQueueSlotsThePerksGave) {
  struct Case {
    std::vector<int> perks;
    std::size_t cards;
  };
  for (const Case& c : {Case{{2028}, 11}, Case{{2501}, 8}, Case{{2506}, 13}}) {
    SCOPED_TRACE(c.cards);
    boot_custom(c.perks);
    ASSERT_NO_FATAL_FAILURE(open_first_day(1.5, 0.5));
    std::size_t dealt = 0;
    for (MySkillButton* slot : run_->card_hand->hand_slots()) dealt += slot->has_card() ? 1 : 0;
    EXPECT_EQ(dealt, c.cards);
  }
}

TEST_F(CustomStartPerksTest, SpeedrunnerMovesTheBootedRunOnAWeekPerCopyAndItsTargetWithIt) {
  // The run's target is 1400 times the factor of its week: the early one (1 + 0.5) in
  // weeks 1 and 2, the later one (1 + 0.25) from week 3 on.
  struct Case {
    int copies;
    int day, week;
    double target;
  };
  for (const Case& c : {Case{0, 1, 1, 2100}, Case{1, 6, 2, 2100}, Case{2, 11, 3, 1750}}) {
    SCOPED_TRACE(c.copies);
    MainScreen& run = *boot_custom(std::vector<int>(static_cast<std::size_t>(c.copies), 2514),
                                   [](SaveNum& s) {
                                     s.cus_early_week_debt_mult = 0.5;
                                     s.cus_week_debt_mult = 0.25;
                                   });
    ASSERT_TRUE(run.has_booted());
    EXPECT_EQ(run.calendar.today_rework_day(), c.day);
    EXPECT_EQ(run.calendar.today_rework_week(), c.week);
    EXPECT_DOUBLE_EQ(run.early_week_debt_mult, 1.5);
    EXPECT_DOUBLE_EQ(run.week_debt_mult, 1.25);
    EXPECT_DOUBLE_EQ(run.week_due_debt, c.target);
  }
}

}  // namespace
}  // namespace qm
