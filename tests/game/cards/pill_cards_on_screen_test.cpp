// The cards that act on pills, played on a real run screen in day 1's open market: the
// moves they read off the real pill row, the pills they put into its free slots,
// EVERGREENING's wipe of every slot and PEAK SEASON's deletion of one held pill through
// the row and its slots (the lock, the deletion sound, one occurrence of the id off the
// held list, the emptied slot at the front of the row), and the run's pick of the n-th
// slot holding a pill.

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "engine/audio/audio_server.h"
#include "engine/ui/hbox_container.h"
#include "game/catalogue/item_dic.h"
#include "game/effects/card_run.h"
#include "game/market/stock.h"
#include "game/pills/pill_steps.h"
#include "game/support/hand_cards.h"
#include "game/support/run_screen_fixture.h"
#include "game/turn/card_hand.h"
#include "game/turn/my_skill_button.h"
#include "game/turn/pill.h"
#include "game/turn/pill_row.h"

namespace qm {
namespace {

using Json = nlohmann::ordered_json;

constexpr int EMPTY = pill::NO_PILL;
constexpr int EVERGREENING = 1137;
constexpr int PEAK_SEASON = 2161;

class PillCardsOnScreen : public testing::RunScreenFixture {
 protected:
  void SetUp() override {
    RunScreenFixture::SetUp();
    boot(1);
    ASSERT_NO_FATAL_FAILURE(open_first_day(0.1, 2.5));
    ASSERT_TRUE(market_open(*run_));
    row_ = run_->pill_row;
    ASSERT_NE(row_, nullptr);
  }

  // The row as `slots` fresh, free slots holding `ids` (oldest first, at the row's end).
  void lay_row(int slots, const std::vector<int>& ids) {
    row_->set_max_pill(0);
    row_->set_max_pill(slots);
    for (int id : ids) ASSERT_NE(row_->add_new_pill(id), nullptr) << id;
  }
  pill* slot_at(int i) { return static_cast<pill*>(row_->pill_hbox->get_child(i)); }
  std::vector<int> row_ids() {
    std::vector<int> ids;
    for (eng::Node* n : row_->pill_hbox->get_children())
      ids.push_back(static_cast<pill*>(n)->myindex);
    return ids;
  }
  std::vector<bool> row_locks() {
    std::vector<bool> locks;
    for (eng::Node* n : row_->pill_hbox->get_children())
      locks.push_back(static_cast<pill*>(n)->is_disabled);
    return locks;
  }
  static std::multiset<int> held(const std::vector<int>& ids) {
    std::multiset<int> out;
    for (int id : ids)
      if (id != EMPTY) out.insert(id);
    return out;
  }
  std::multiset<int> held_list() {
    return std::multiset<int>(row_->all_pill_indexes.begin(), row_->all_pill_indexes.end());
  }

  // The hand emptied and `id` drawn into its first slot.
  MySkillButton& only_card(int id, double stack = 0) {
    for (MySkillButton* slot : run_->card_hand->hand_slots()) slot->reset_to_empty();
    Json entry = CardHand::deck_entry(id, stack, Json::object(), 0);
    MySkillButton* card = testing::draw_entry(*run_->card_hand, "card" + std::to_string(id), entry);
    EXPECT_NE(card, nullptr);
    return *card;
  }
  void press(MySkillButton& card) {
    ItemDic::instance().effects().active_item(card.myindex, run_, &card);
  }
  void after(MySkillButton& card) {
    ItemDic::instance().effects().on_visible_trigger(card.myindex, run_, &card);
  }
  double move() const { return run_->selected_stock()->base_volatility; }
  // The sounds playing: the one-shots played out first, so that a new one counts.
  int voices_after_quiet() {
    audio_.advance_real(30.0);
    return voices();
  }
  int voices() const { return audio_.get_voice_count(); }

  PillRow* row_ = nullptr;
};

// Each card's move and gains against the real row, from its numbers: the move read at
// the press, the pills added only into free slots, what HEALTH INSURANCE pays.
TEST_F(PillCardsOnScreen, MovesAndGainsReadTheRealRow) {
  struct Case {
    const char* what;
    int card;
    int slots;
    std::vector<int> held;
    double move;
    std::size_t held_after;
    double tokens_after;  // from 5
    bool locked;          // the row locked until the day's play ends
  };
  const std::vector<Case> cases = {
      {"CLINICAL SUCCESS, every slot filled", 1133, 2, {3, 4}, 0.10, 2, 5, false},
      {"CLINICAL SUCCESS, a slot free", 1133, 2, {3}, 0.03, 1, 5, false},
      {"CLINICAL SUCCESS, two of three", 1133, 3, {3, 4}, 0.03, 2, 5, false},
      {"CLINICAL FAILURE, every slot filled", 2133, 2, {3, 4}, -0.10, 2, 5, false},
      {"CLINICAL FAILURE, a slot free", 2133, 2, {3}, -0.03, 1, 5, false},
      {"PANDEMIC, three pills", 1136, 3, {3, 4, 7}, 0.12, 3, 5, false},
      {"PANDEMIC, no pill", 1136, 2, {}, 0, 0, 5, false},
      {"HEALTH INSURANCE, a slot free", 1134, 2, {3}, 0, 2, 2, false},
      {"HEALTH INSURANCE, the row full", 1134, 2, {3, 4}, 0, 2, 5, false},
      {"PRESCRIPTION, a slot free", 2154, 2, {}, -0.05, 1, 5, true},
      {"PRESCRIPTION, the row full", 2154, 2, {3, 4}, -0.05, 2, 5, true},
      {"OFF-LABEL, one slot free of three", 2137, 3, {3, 4}, 0, 3, 5, true},
      {"OFF-LABEL, four free", 2137, 4, {}, 0, 4, 5, true},
      {"SYNTHESIZE, a slot free", 1153, 2, {3}, 0, 2, 5, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ASSERT_NO_FATAL_FAILURE(lay_row(c.slots, c.held));
    run_->position_fields.set_tokens(5);
    MySkillButton& card = only_card(c.card);
    press(card);
    EXPECT_NEAR(move(), c.move, 1e-9);
    after(card);
    for (bool locked : row_locks()) EXPECT_EQ(locked, c.locked);
    EXPECT_EQ(row_->all_pill_indexes.size(), c.held_after);
    EXPECT_EQ(held(row_ids()), held_list()) << "the slots hold what the list says";
    EXPECT_EQ(static_cast<int>(row_->pill_hbox->get_child_count()), c.slots);
    EXPECT_DOUBLE_EQ(run_->tokens, c.tokens_after);
    if (c.card == 2154 && c.held.empty()) {
      EXPECT_EQ(row_->all_pill_indexes, (std::vector<int>{1})) << "the sleeping pill";
      EXPECT_EQ(row_ids().back(), 1) << "a new pill at the row's end";
    }
  }
}

// EVERGREENING: with every slot filled, each slot is locked and emptied with its
// deletion sound and one more free slot comes in front; dead it still wipes but keeps its
// count; with a slot free it only counts down; its last live trigger deletes it.
TEST_F(PillCardsOnScreen, EvergreeningWipesEverySlotOfAFullRowAndAddsAFreeOne) {
  struct Case {
    const char* what;
    int slots;
    std::vector<int> held;
    bool dead;
    double stack;
    bool wiped;
    double stack_after;
    bool deleted;
  };
  const std::vector<Case> cases = {
      {"live, full", 2, {3, 4}, false, 3, true, 2, false},
      {"live, full of one kind", 3, {3, 3, 3}, false, 3, true, 2, false},
      {"dead, full", 2, {3, 4}, true, 3, true, 3, false},
      {"live, a slot free", 2, {3}, false, 3, false, 2, false},
      {"live, no pill", 2, {}, false, 3, false, 2, false},
      {"its last live trigger", 2, {3, 4}, false, 1, true, 0, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ASSERT_NO_FATAL_FAILURE(lay_row(c.slots, c.held));
    const std::vector<int> before = row_ids();
    MySkillButton& card = only_card(EVERGREENING, c.stack);
    const std::string key = card.mydictkey;
    if (c.dead) card.deactivate = true;
    press(card);
    EXPECT_NEAR(move(), 0, 1e-12);
    for (bool locked : row_locks()) EXPECT_EQ(locked, c.wiped && !c.dead) << "locked at play";
    after(card);
    EXPECT_DOUBLE_EQ(card.stack, c.stack_after);
    EXPECT_EQ(run_->full_deck.contains(key), !c.deleted);
    if (!c.wiped) {
      EXPECT_EQ(row_ids(), before);
      EXPECT_EQ(row_->max_pill(), c.slots);
      for (bool locked : row_locks()) EXPECT_FALSE(locked);
      continue;
    }
    EXPECT_EQ(row_->max_pill(), c.slots + 1);
    EXPECT_EQ(row_ids(), std::vector<int>(static_cast<std::size_t>(c.slots) + 1, EMPTY));
    EXPECT_TRUE(row_->all_pill_indexes.empty());
    std::vector<bool> locks(static_cast<std::size_t>(c.slots) + 1, true);
    locks[0] = false;  // the new slot
    EXPECT_EQ(row_locks(), locks) << "the emptied slots stay locked";
    EXPECT_NE(row_->add_new_pill(7), nullptr) << "a pill still finds the free slot";
  }
}

// The row's wipe as the cards reach it: every slot, held or not, is locked, sounds its
// deletion and moves to the front emptied, in the order the row made its slots.
TEST_F(PillCardsOnScreen, TheRowsWipeSoundsOncePerSlotAndMovesEachToTheFront) {
  ASSERT_NO_FATAL_FAILURE(lay_row(3, {3, 4}));
  const std::vector<pill*> made = row_->all_pill_buttons;
  ASSERT_EQ(made.size(), 3u);
  const int voices_before = voices_after_quiet();
  ASSERT_TRUE(run_->card_run.seams.wipe_pills);
  run_->card_run.seams.wipe_pills();
  EXPECT_EQ(voices() - voices_before, 3) << "one deletion sound per slot, and none for the new one";
  // Each emptied slot went to the front in turn: the last made stands first after the
  // new slot.
  ASSERT_EQ(row_->pill_hbox->get_child_count(), 4u);
  EXPECT_EQ(slot_at(1), made[2]);
  EXPECT_EQ(slot_at(2), made[1]);
  EXPECT_EQ(slot_at(3), made[0]);
  EXPECT_EQ(row_locks(), (std::vector<bool>{false, true, true, true}));
  for (pill* slot : made) EXPECT_FALSE(slot->menu_open());
}

// PEAK SEASON: +4 tokens for every held pill, then one held pill, drawn among the slots
// that hold one, is deleted through its slot; an empty slot is never the one drawn.
TEST_F(PillCardsOnScreen, PeakSeasonPaysPerPillAndDeletesOneHeldPillThroughItsSlot) {
  struct Case {
    const char* what;
    int slots;
    std::vector<int> held;
    double tokens_after;  // from 0
    bool locked_at_play;
  };
  const std::vector<Case> cases = {
      {"three pills, the row full", 3, {3, 4, 5}, 12, true},
      {"three pills, a free slot in front", 4, {3, 4, 5}, 12, false},
      {"two of one kind and one other", 4, {3, 3, 4}, 12, false},
      {"one pill", 2, {7}, 4, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    std::map<int, int> wiped_at;  // the emptied slot's place before the trigger
    for (int round = 0; round < 40; ++round) {
      ASSERT_NO_FATAL_FAILURE(lay_row(c.slots, c.held));
      const std::vector<pill*> before(row_->all_pill_buttons);
      std::vector<pill*> order;
      for (eng::Node* n : row_->pill_hbox->get_children()) order.push_back(static_cast<pill*>(n));
      run_->position_fields.set_tokens(0);
      MySkillButton& card = only_card(PEAK_SEASON);
      press(card);
      for (bool locked : row_locks()) ASSERT_EQ(locked, c.locked_at_play);
      const int voices_before = voices_after_quiet();
      after(card);
      ASSERT_DOUBLE_EQ(run_->tokens, c.tokens_after);
      ASSERT_EQ(row_->all_pill_indexes.size(), c.held.size() - 1) << "one pill deleted";
      // The slots hold what the list says: one occurrence of one id is gone.
      ASSERT_EQ(held(row_ids()), held_list());
      std::multiset<int> gone = held(c.held);
      for (int id : row_->all_pill_indexes) gone.erase(gone.find(id));
      ASSERT_EQ(gone.size(), 1u);
      // The emptied slot is one that held a pill, now locked at the front of the row.
      pill* emptied = slot_at(0);
      const auto was = std::find(order.begin(), order.end(), emptied);
      ASSERT_NE(was, order.end());
      const int place = static_cast<int>(was - order.begin());
      ASSERT_GE(place, c.slots - static_cast<int>(c.held.size())) << "a slot holding a pill";
      EXPECT_FALSE(emptied->has_pill());
      EXPECT_TRUE(emptied->is_disabled);
      EXPECT_GE(voices() - voices_before, 1) << "its deletion sound";
      for (int i = 1; i < c.slots; ++i) EXPECT_EQ(slot_at(i)->is_disabled, c.locked_at_play) << i;
      EXPECT_EQ(row_->pill_hbox->get_child_count(), static_cast<std::size_t>(c.slots));
      wiped_at[place] += 1;
    }
    // Drawn among every slot holding a pill.
    EXPECT_EQ(wiped_at.size(), c.held.size());
  }
  // No pill held: no tokens, nothing deleted, nothing locked.
  ASSERT_NO_FATAL_FAILURE(lay_row(2, {}));
  run_->position_fields.set_tokens(0);
  MySkillButton& card = only_card(PEAK_SEASON);
  press(card);
  after(card);
  EXPECT_DOUBLE_EQ(run_->tokens, 0);
  EXPECT_EQ(row_locks(), (std::vector<bool>{false, false}));
}

// The run's n-th slot holding a pill counts held slots only, from the row's front, and
// deletes one occurrence of that slot's pill; past the last held slot nothing happens.
TEST_F(PillCardsOnScreen, TheNthHeldSlotCountsOnlySlotsHoldingAPill) {
  struct Case {
    const char* what;
    int slots;
    std::vector<int> held;
    int nth;
    std::vector<int> row_after;
  };
  const std::vector<Case> cases = {
      {"the first held, behind two empty", 5, {3, 4, 7}, 0, {EMPTY, EMPTY, EMPTY, 4, 7}},
      {"the second held", 5, {3, 4, 7}, 1, {EMPTY, EMPTY, EMPTY, 3, 7}},
      {"the last held", 5, {3, 4, 7}, 2, {EMPTY, EMPTY, EMPTY, 3, 4}},
      {"one of two alike", 4, {3, 3, 4}, 1, {EMPTY, EMPTY, 3, 4}},
      {"a full row", 2, {3, 4}, 1, {EMPTY, 3}},
      {"past the last held", 3, {3, 4}, 2, {EMPTY, 3, 4}},
  };
  ASSERT_TRUE(run_->card_run.seams.wipe_held_pill);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ASSERT_NO_FATAL_FAILURE(lay_row(c.slots, c.held));
    const int voices_before = voices_after_quiet();
    run_->card_run.seams.wipe_held_pill(c.nth);
    EXPECT_EQ(row_ids(), c.row_after);
    EXPECT_EQ(held_list(), held(c.row_after));
    const bool acted = held(c.row_after) != held(c.held);
    EXPECT_EQ(voices() - voices_before, acted ? 1 : 0);
    EXPECT_EQ(slot_at(0)->is_disabled, acted) << "the emptied slot, locked, in front";
    for (int i = 1; i < c.slots; ++i) EXPECT_FALSE(slot_at(i)->is_disabled) << i;
  }
}

}  // namespace
}  // namespace qm
