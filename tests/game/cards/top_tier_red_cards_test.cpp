// The red top tier: each card's move and after-play step from its numbers, the copies
// WUKONG makes, the pills PEAK SEASON and FACTORY take and give, HUMANISM's draws and
// MARTIAL LAW's streak.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "cards_fixture.h"
#include "game/effects/card_run.h"
#include "game/turn/card_hand.h"
#include "game/turn/my_skill_button.h"

namespace qm {
namespace {

using TopTierRedTest = testing::CardsFixture;

// Runs each red card from a prepared queue and compares the price, tokens, pills, perk stacks and
// deck with fixed numbers. A press is enough for the candle; trigger adds the after-play step, and
// HUMANISM needs no trigger, since its pay comes with the draw. Perks are offered through passives
// and the stacks given are collected in passives_added. Pills live in a local vector that the
// seams read and change, so a card sees the result of its own earlier triggers.
TEST_F(TopTierRedTest, MovesFromEachCardsNumbers) {
  struct Case {
    int card;
    double move;
  };
  for (const Case& c :
       {Case{2157, 0}, Case{2158, 0}, Case{2159, 0}, Case{2160, -0.2}, Case{2161, 0}, Case{2162, 0},
        Case{2163, 0}, Case{2164, -0.15}, Case{2165, 0.15}}) {
    SCOPED_TRACE(c.card);
    clear_queue();
    stand_at(100);
    press(*queue({c.card})[0]);
    EXPECT_NEAR(last_move(), c.move, 1e-9);
  }
}

TEST_F(TopTierRedTest, SingularityClearsAQueueOfSystemCardsForTwoPerkStacks) {
  struct Case {
    const char* what;
    std::vector<int> queue;
    std::vector<bool> deleted_before;
    bool acts;
  };
  // 1108 and 2106 are system cards; 1118 is a bird.
  const std::vector<Case> cases = {
      {"all system", {2157, 1108, 2106}, {false, false, false}, true},
      {"a deleted bird among them", {2157, 1108, 1118}, {false, false, true}, false},
      {"the only card left", {2157, 1108}, {false, true}, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    clear_queue();
    // 2008 is a perk that can take a stack. The record of given stacks is emptied for each row, or
    // the two from the first row would be counted again.
    passives = {2008};
    passives_added.clear();
    std::vector<MySkillButton*> cards = queue(c.queue);
    for (std::size_t i = 0; i < cards.size(); ++i)
      if (c.deleted_before[i]) cards[i]->set_remove_queued(true);
    trigger(*cards[0]);
    for (std::size_t i = 1; i < cards.size(); ++i)
      EXPECT_EQ(cards[i]->remove_queued, c.acts || c.deleted_before[i]) << i;
    EXPECT_EQ(passives_added.size(), c.acts ? 2u : 0u);
  }
}

TEST_F(TopTierRedTest, WukongCopiesItsRightNeighbourFiveTimesAtItsOwnLevel) {
  std::vector<MySkillButton*> cards = queue({2158, 105});
  // Level and stack get different fates: the copies take the stack of 4 from the neighbour but not
  // its level 2, since WUKONG stands at level 0.
  cards[1]->set_level(2);
  cards[1]->set_stack(4);
  const std::size_t deck = hand->full_deck().size();
  const std::size_t trash = hand->current_trash_deck().size();
  trigger(*cards[0]);
  EXPECT_TRUE(cards[0]->remove_queued);
  // WUKONG deletes itself, so the deck loses one entry and gains five.
  EXPECT_EQ(hand->full_deck().size(), deck - 1 + 5);
  EXPECT_EQ(hand->current_trash_deck().size(), trash + 5);
  for (const auto& [key, entry] : hand->current_trash_deck().items()) {
    EXPECT_EQ(entry["index"].get<int>(), 105);
    EXPECT_EQ(entry["level"].get<int>(), 0) << "WUKONG's level, not the neighbour's";
    EXPECT_EQ(entry["stack"].get<double>(), 4);
  }
  // In the first queue WUKONG is last and has no right neighbour; in the second its neighbour 1114
  // is not copied. It deletes itself in both.
  for (const std::vector<int>& ids : {std::vector<int>{100, 2158}, std::vector<int>{2158, 1114}}) {
    clear_queue();
    const std::size_t before = hand->current_trash_deck().size();
    std::vector<MySkillButton*> q = queue(ids);
    MySkillButton& wukong = *q[ids[0] == 2158 ? 0 : 1];
    trigger(wukong);
    EXPECT_TRUE(wukong.remove_queued);
    EXPECT_EQ(hand->current_trash_deck().size(), before) << "no copies";
  }
}

TEST_F(TopTierRedTest, PhoenixPaysAtTenTokensOrFewer) {
  // The limit of ten is inclusive: 10 tokens become 110, while 11 stay as they are and the card
  // remains in the deck.
  for (const auto& [held, after, deleted] : std::vector<std::tuple<double, double, bool>>{
           {10, 110, true}, {11, 11, false}, {0, 100, true}}) {
    SCOPED_TRACE(held);
    clear_queue();
    tokens = held;
    MySkillButton& card = *queue({2159})[0];
    trigger(card);
    EXPECT_DOUBLE_EQ(tokens, after);
    EXPECT_EQ(card.remove_queued, deleted);
  }
}

TEST_F(TopTierRedTest, PeakSeasonPaysPerPillAndDeletesOne) {
  std::vector<int> pills{3, 4, 5};
  int wiped = -1, locks = 0;
  run().seams.owned_pills = [&pills] { return static_cast<int>(pills.size()); };
  run().seams.max_pill = [] { return 3; };
  run().seams.lock_pill_slots = [&locks] { ++locks; };
  // The pill is really removed from the vector, so owned_pills reports one fewer from then on.
  run().seams.wipe_held_pill = [&](int nth) {
    wiped = nth;
    pills.erase(pills.begin() + nth);
  };
  tokens = 0;
  trigger(*queue({2161})[0]);
  // Three pills pay 4 tokens each. All three slots were taken before the deletion, which is what
  // calls lock_pill_slots.
  EXPECT_DOUBLE_EQ(tokens, 12);
  EXPECT_GE(wiped, 0);
  EXPECT_EQ(pills.size(), 2u);
  EXPECT_EQ(locks, 1) << "the slots were full";
  // With no pill held nothing may be wiped, paid or locked. tokens is not reset, so 12 is still
  // the first trigger's pay.
  pills.clear();
  clear_queue();
  trigger(*queue({2161})[0]);
  EXPECT_DOUBLE_EQ(tokens, 12) << "no pill, no tokens";
  EXPECT_EQ(locks, 1);
}

TEST_F(TopTierRedTest, HumanismPaysForEveryRealDraw) {
  tokens = 0;
  // queue alone is enough for the pay: three draws at 5 tokens each make 15, with no trigger at
  // all.
  for (int i = 0; i < 3; ++i) {
    clear_queue();
    queue({2162});
  }
  EXPECT_DOUBLE_EQ(tokens, 15);
  MySkillButton& card = *hand->hand_slots().front();
  card.view_only = true;
  dic.effects().setup_on_draw(2162, screen.get(), &card);
  EXPECT_DOUBLE_EQ(tokens, 15) << "the deck viewer's copy pays nothing";
}

TEST_F(TopTierRedTest, FactoryGivesAStimulantOnHalfItsTriggersWhileASlotIsFree) {
  std::vector<int> pills;
  // 100 slots are more than 40 triggers can fill, so in the first loop only chance limits the
  // pills. The seam reads this variable by reference, so the lower value set below takes effect at
  // once.
  int max_pill = 100;
  run().seams.owned_pills = [&pills] { return static_cast<int>(pills.size()); };
  run().seams.max_pill = [&max_pill] { return max_pill; };
  run().seams.add_new_pill = [&pills](int id) { pills.push_back(id); };
  MySkillButton& card = *queue({2163})[0];
  for (int i = 0; i < 40; ++i) trigger(card);
  EXPECT_GT(pills.size(), 10u);
  EXPECT_LT(pills.size(), 30u);
  for (int id : pills) EXPECT_EQ(id, 5);
  // The limit drops to exactly what is held, so every slot is taken and twenty more triggers must
  // add nothing.
  max_pill = static_cast<int>(pills.size());
  const std::size_t full = pills.size();
  for (int i = 0; i < 20; ++i) trigger(card);
  EXPECT_EQ(pills.size(), full);
}

TEST_F(TopTierRedTest, MartialLawGivesAPerkStackFromItsTenthStreakDay) {
  passives = {2008};
  MySkillButton& card = *queue({2164})[0];
  // The threshold is tested from both sides: a streak of 9 gives nothing, 10 gives one stack.
  card.set_stack(9);
  trigger(card);
  EXPECT_TRUE(passives_added.empty());
  card.set_stack(10);
  trigger(card);
  EXPECT_EQ(passives_added.size(), 1u);
  EXPECT_NE(text_of(2164, &card).find("(CURRENTLY: 10)"), std::string::npos);
  EXPECT_NE(text_of(2164).find("(CURRENTLY: 0)"), std::string::npos);
  // Only the end of the day lengthens the streak. The trigger before it left the stack at 10, as
  // the text shows, and it becomes 11 here.
  dic.effects().on_day_end(2164, screen.get(), &card);
  EXPECT_DOUBLE_EQ(card.stack, 11);
}

}  // namespace
}  // namespace qm
