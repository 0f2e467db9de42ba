// The cards outside the types: the NULL filler (drawn, played, deleted, discarded), the
// REPEATER's rewind of the queue, also of one locked overnight on a real run screen,
// ADAPTIVE's fixed cut, LOCKED's text. Whole days of these cards on the run screen are in
// card_days_test.cpp.

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "cards_fixture.h"
#include "engine/ui/button.h"
#include "game/dayend/day_cycle.h"
#include "game/dayend/dayend_report.h"
#include "game/dayend/dayend_shop.h"
#include "game/effects/card_idioms.h"
#include "game/save/meta_file.h"
#include "game/support/card_days.h"
#include "game/support/shop_walk.h"
#include "game/turn/day_play.h"
#include "game/turn/my_skill_button.h"
#include "game/turn/tick_clock.h"

namespace qm {
namespace {

using testing::CardsFixture;
using SpecialCardsTest = CardsFixture;

TEST_F(SpecialCardsTest, NullFillerPlaysFlatAndLeavesTheDeckActiveOrNot) {
  for (bool switched_off : {false, true}) {
    SCOPED_TRACE(switched_off);
    heard.clear();
    hand->add_new_skill_button(CardHand::NULL_KEY, false);
    MySkillButton* filler = nullptr;
    for (MySkillButton* slot : hand->hand_slots())
      if (slot->myindex == 1000 && !slot->remove_queued) filler = slot;
    ASSERT_NE(filler, nullptr);
    const long long key = std::stoll(filler->mydictkey);
    EXPECT_LE(key, 0);
    EXPECT_GE(key, -100000);
    ASSERT_TRUE(hand->full_deck().contains(filler->mydictkey));
    filler->deactivate = switched_off;
    filler->price_modifier_add = 5;  // the filler's candle is flat whatever its modifiers
    stand_at(100);
    trigger(*filler);
    EXPECT_NEAR(newest_close(), 100, 1e-9);
    EXPECT_EQ(run().last_used_skill(), 1000);
    EXPECT_TRUE(filler->remove_queued);
    EXPECT_FALSE(hand->full_deck().contains(filler->mydictkey));
    EXPECT_EQ(heard_of("removed_card"), 1);
    EXPECT_EQ(filler->has_triggered_for, 1);
    // Its retrigger plays flat again and deletes nothing more.
    trigger(*filler);
    EXPECT_NEAR(newest_close(), 100, 1e-9);
    EXPECT_EQ(heard_of("removed_card"), 1);
  }
}

TEST_F(SpecialCardsTest, NullTextsTriggerCountStaysEnglish) {
  MySkillButton& filler = draw(1000, "-5", Json::object(), 2);
  EXPECT_EQ(text_of(1000, &filler),
            "DOES NOTHING.\nTHIS CARD WILL BE DELETED UPON TRIGGERING.\n\n(TRIGGER COUNT +2)");
  EXPECT_EQ(text_of(1000), "DOES NOTHING.\nTHIS CARD WILL BE DELETED UPON TRIGGERING.");
  EXPECT_EQ(text_of(999), "CARD NOT FOUND YET.");
  EXPECT_EQ(text_of(121, &filler), "REPEATS ALL PREVIOUS CARDS");
  // ADAPTIVE names the cut it makes on every trigger, with and without a card.
  EXPECT_EQ(text_of(122), "-20% PRICE.");
  EXPECT_EQ(text_of(122, &filler), "-20% PRICE.");
}

TEST_F(SpecialCardsTest, AdaptiveCutsByAFifthWhateverBefellIt) {
  EXPECT_FALSE(dic.effects().has_function(122, CardHook::on_visible_trigger));
  MySkillButton& adaptive = draw(122, "1");
  for (auto [deleted, mult] : {std::pair{false, 1.0}, {true, 1.0}, {false, -3.0}}) {
    stand_at(100);
    adaptive.remove_queued = deleted;
    adaptive.price_modifier_mult = mult;
    press(adaptive);
    EXPECT_NEAR(newest_close(), 80, 1e-9);
  }
}

struct RepeaterTest : CardsFixture {
  RepeaterTest() {
    run().seams.set_current_queue_skill = [this](MySkillButton& card) { current = &card; };
    run().seams.set_queued_tick = [this](int ticks) { queued_tick = ticks; };
  }
  MySkillButton* current = nullptr;
  int queued_tick = -1;
};

TEST_F(RepeaterTest, RewindsTheQueueOnceADay) {
  std::vector<MySkillButton*> q = queue({101, 102, 103, 121, 201});
  q[0]->has_repeated = true;
  trigger(*q[3]);
  EXPECT_NEAR(newest_close(), 100, 1e-9);
  EXPECT_EQ(current, q[0]);
  EXPECT_EQ(queued_tick, 5);
  EXPECT_FALSE(q[0]->has_repeated);
  EXPECT_TRUE(q[3]->skill_triggered);
  // No position signal and no trigger counted on the rewinding step.
  EXPECT_EQ(q[3]->has_triggered_for, 0);
  EXPECT_EQ(heard_of("pre_first_card_trigger") + heard_of("pre_last_card_trigger"), 0);
  EXPECT_EQ(heard_of("price_raised"), 1);

  // Reached again, it only plays its flat candle.
  current = nullptr;
  queued_tick = -1;
  trigger(*q[3]);
  EXPECT_EQ(current, nullptr);
  EXPECT_EQ(queued_tick, -1);

  // The next day's flag reset lets it rewind again (a real night: RepeaterOvernight).
  q[3]->skill_triggered = false;
  trigger(*q[3]);
  EXPECT_EQ(current, q[0]);
}

// A real run of character 1, day after day: the day's report, the shop's choices and
// START DAY, then TRADE and the hand played on the clock.
class RepeaterOvernight : public testing::CardDays {
 protected:
  void SetUp() override {
    CardDays::SetUp();
    ASSERT_NO_FATAL_FAILURE(boot(1, false));
  }
  // TRADE and the day's hand; the ids pressed.
  std::vector<int> traded_day() {
    trade_day();
    return pressed_;
  }
};

constexpr int CURFEW = 1150;

// A row of CURFEWs locks each card on its right, the REPEATER at its end, which rewinds
// the queue. Kept in the hand overnight, the day's flag reset has cleared its
// once-a-day mark, so on day 2 it rewinds the queue again.
TEST_F(RepeaterOvernight, ALockedRepeaterRewindsAgainTheNextDay) {
  ASSERT_NO_FATAL_FAILURE(open_day());
  std::vector<MySkillButton*> cards = day_->queue();
  ASSERT_GE(cards.size(), 6u);
  // Bull and bear by turns around them, so no combo plays in between.
  const std::vector<int> layout = {101, CURFEW, CURFEW, CURFEW, REPEATER};
  for (std::size_t i = 0; i < cards.size(); ++i)
    transform_card(run_->card_run, *cards[i], i < layout.size() ? layout[i] : i % 2 ? 201 : 101);
  const std::string key = cards[4]->mydictkey;
  const std::vector<int> q = ids(cards);
  const std::vector<int> day_1 = traded_day();
  ASSERT_FALSE(HasFatalFailure());
  // Each card locked plays once more; the rewind replays from the second card, and the
  // REPEATER's own trigger from its lock waits until it is reached again.
  const std::vector<int> played = {q[0],   CURFEW, CURFEW, CURFEW,   CURFEW,   CURFEW, REPEATER,
                                   CURFEW, CURFEW, CURFEW, REPEATER, REPEATER, q[5]};
  ASSERT_GE(day_1.size(), played.size());
  EXPECT_EQ(std::vector<int>(day_1.begin(), day_1.begin() + static_cast<long>(played.size())),
            played)
      << "day 1 rewinds";

  ASSERT_NO_FATAL_FAILURE(open_day());
  cards = day_->queue();
  std::size_t at = cards.size();
  for (std::size_t i = 0; i < cards.size(); ++i)
    if (cards[i]->mydictkey == key) at = i;
  ASSERT_LT(at, cards.size()) << "the locked REPEATER stayed in the hand";
  ASSERT_GT(at, 0u) << "a REPEATER in front would change nothing";
  EXPECT_FALSE(cards[at]->is_locked) << "unlocked by the day's start";
  for (std::size_t i = 0; i < cards.size(); ++i)
    if (i != at) transform_card(run_->card_run, *cards[i], i % 2 ? 201 : 101);
  const std::vector<int> d = ids(cards);
  std::vector<int> expected(d.begin(), d.begin() + static_cast<long>(at) + 1);
  expected.insert(expected.end(), d.begin() + 1, d.end());
  EXPECT_EQ(traded_day(), expected);
}

}  // namespace
}  // namespace qm
