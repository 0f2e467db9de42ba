// Ideology cards on a real run screen: REVOLUTIONISM discarded through the hand's real
// DISCARD mode, whose own bookkeeping uses up the free modification the card gives, and
// ANARCHISM's shuffle and replay played out by the real day from TRADE to the day's end.

#include <gtest/gtest.h>

#include <ostream>
#include <set>
#include <string>
#include <vector>

#include "engine/ui/button.h"
#include "game/effects/card_run.h"
#include "game/support/hand_cards.h"
#include "game/support/run_screen_fixture.h"
#include "game/turn/card_hand.h"
#include "game/turn/day_play.h"
#include "game/turn/hand_modes.h"
#include "game/turn/my_skill_button.h"
#include "game/turn/run_signals.h"

namespace qm {
namespace {

using Json = nlohmann::ordered_json;
using Mode = HandModes::Mode;

constexpr int REVOLUTIONISM = 1169;
constexpr int ANARCHISM = 2142;

// ---- REVOLUTIONISM on the hand's modes ------------------------------------------------

class RevolutionismOnHandModes : public testing::RunScreenFixture {
 protected:
  RevolutionismOnHandModes() : RunScreenFixture(23, 0.02) {}
  void SetUp() override {
    RunScreenFixture::SetUp();
    boot(1);
    run_->confirm_action = false;
    run_->modify_reset = false;
    run_->calendar.set_remaining_tick(40);  // the cards are on between the actions
    run_->card_hand->starting_hand();
    advance(0.1);
    ASSERT_EQ(cards().size(), 10u);
  }
  std::vector<MySkillButton*> cards() const {
    std::vector<MySkillButton*> held;
    for (MySkillButton* s : run_->card_hand->hand_slots())
      if (s->has_card()) held.push_back(s);
    return held;
  }
  // REVOLUTIONISM in place of the hand's card at `at`.
  MySkillButton* revolutionism_at(std::size_t at, const std::string& key) {
    MySkillButton* slot = cards()[at];
    slot->reset_to_empty();
    return testing::draw_entry(*run_->card_hand, key,
                               CardHand::deck_entry(REVOLUTIONISM, 0, Json::object(), 0));
  }
  static void click(MySkillButton& card) {
    card._on_mouse_entered();
    card._on_pressed();
    card._on_mouse_exited();
  }
};

// The price at 3 with no free modification left: the discard of REVOLUTIONISM costs 3,
// the next MOVE or DISCARD costs 0 and raises the price to 1, the one after costs 1. The
// card's 1 in 5 deletion leaves it in no pile and the hand in DISCARD mode.
TEST_F(RevolutionismOnHandModes, ItsDiscardMakesTheNextModificationFree) {
  HandModes& m = run_->hand_modes;
  int deleted = 0, kept = 0;
  for (int round = 0; round < 12; ++round) {
    for (const Mode next : {Mode::Remove, Mode::Move}) {
      SCOPED_TRACE(std::to_string(round) + (next == Mode::Move ? " then MOVE" : " then DISCARD"));
      const std::string key = "rev" + std::to_string(round) + (next == Mode::Move ? "m" : "d");
      MySkillButton* card = revolutionism_at(2, key);
      ASSERT_NE(card, nullptr);
      m.set_hand_mode_norm(true);
      m.set_hand_modify_cost(3);
      m.free_hand_modif = 0;
      run_->position_fields.set_tokens(10);

      m._on_remove_mode_button_pressed();
      ASSERT_EQ(m.mode(), Mode::Remove);
      click(*card);
      EXPECT_DOUBLE_EQ(run_->tokens, 7) << "the discard itself pays the old price";
      EXPECT_EQ(m.hand_modify_cost(), 0);
      EXPECT_EQ(m.free_hand_modif, 0) << "the discard's own step used it up";
      advance(1.0);  // the deletion's pause, the redraw
      EXPECT_EQ(run_->card_run.action_lock_count(), 0);
      EXPECT_EQ(m.mode(), Mode::Remove) << "the hand stays in (or is put back into) DISCARD";
      const bool gone = !run_->full_deck.contains(key);
      (gone ? deleted : kept) += 1;
      // A kept one goes to the discard pile, which a redraw may already have shuffled
      // back and drawn from.
      const bool somewhere = run_->current_trash_deck.contains(key) ||
                             run_->current_remaining_deck.contains(key) ||
                             run_->card_hand->is_in_hand(key);
      EXPECT_EQ(somewhere, !gone) << "a deleted one in no pile";
      ASSERT_EQ(cards().size(), 10u) << "a card drawn in its place";

      // The next actions on other cards (a REVOLUTIONISM kept from an earlier round may
      // have come back into the hand).
      auto others = [this] {
        std::vector<MySkillButton*> out;
        for (MySkillButton* c : cards())
          if (c->myindex != REVOLUTIONISM) out.push_back(c);
        return out;
      };
      std::vector<MySkillButton*> hand = others();
      struct Step {
        double tokens_after;
        int price_after;
      };
      if (next == Mode::Move) m._on_move_mode_button_pressed();
      ASSERT_EQ(m.mode(), next);
      for (const Step& s : {Step{7, 1}, Step{6, 2}}) {
        if (next == Mode::Move) {
          click(*hand[0]);
          click(*hand[1]);
        } else {
          click(*hand[0]);
          advance(0.5);
          hand = others();
        }
        EXPECT_DOUBLE_EQ(run_->tokens, s.tokens_after);
        EXPECT_EQ(m.hand_modify_cost(), s.price_after);
      }
    }
  }
  EXPECT_GT(deleted, 0);
  EXPECT_GT(kept, deleted);
}

// ---- ANARCHISM on the day's play ------------------------------------------------------

class AnarchismOnDayPlay : public testing::RunScreenFixture {
 protected:
  AnarchismOnDayPlay() : RunScreenFixture(5) {}
  void SetUp() override {
    RunScreenFixture::SetUp();
    boot(1, Root::Bare);
    ASSERT_NO_FATAL_FAILURE(open_first_day(0.1, 2.5));
    ASSERT_FALSE(run_->view.deal_button->is_disabled()) << "day 1 waits for TRADE";
  }
  // The dealt hand replaced by `ids`, in order, under the keys "q0", "q1", ...
  std::vector<MySkillButton*> lay_queue(const std::vector<int>& ids) {
    CardHand& hand = *run_->card_hand;
    for (MySkillButton* slot : hand.hand_slots()) slot->reset_to_empty();
    std::vector<MySkillButton*> cards;
    for (std::size_t i = 0; i < ids.size(); ++i)
      cards.push_back(testing::draw_entry(
          hand, "q" + std::to_string(i), CardHand::deck_entry(ids[i], 0, Json::object(), 0)));
    return cards;
  }
  std::vector<int> queue_ids() const {
    std::vector<int> ids;
    for (MySkillButton* card : run_->day_play->queue()) ids.push_back(card->myindex);
    return ids;
  }
};

// ANARCHISM at position p of a queue of n: the cards up to it play (p + 1 presses), then
// the card now at the front plays its extra repeat (1) and every card after it in the
// new order (n - 1), ANARCHISM among them at its old place, dead.
struct AnarchismCase {
  const char* what;
  std::vector<int> queue;
  std::size_t p;
};
void PrintTo(const AnarchismCase& c, std::ostream* os) { *os << c.what; }

class AnarchismReplay : public AnarchismOnDayPlay,
                        public ::testing::WithParamInterface<AnarchismCase> {};

TEST_P(AnarchismReplay, TheDayReplaysTheWholeShuffledQueueFromTheFront) {
  const AnarchismCase& c = GetParam();
  const std::size_t n = c.queue.size();
  std::vector<MySkillButton*> laid = lay_queue(c.queue);
  ASSERT_EQ(queue_ids(), c.queue);
  const std::string key = laid[c.p]->mydictkey;

  // The order the queue stands in once ANARCHISM has triggered: its deletion comes
  // first, the shuffle in the same step.
  std::vector<int> shuffled;
  bool deleted = false;
  int candles = 0;
  run_->signals.bar_genned.connect(run_, [&] { candles += 1; });
  run_->signals.removed_card.connect(run_, [&] {
    if (deleted) return;
    deleted = true;
    run_->get_tree()->call_deferred([&] { shuffled = queue_ids(); });
  });
  bool finished = false;
  run_->day_play->day_finished.connect(run_, [&] { finished = true; });
  const std::size_t before = run_->card_run.prev_played_cards.size();
  run_->view.deal_button->pressed.emit();
  for (double t = 0; t < 60 && !finished; t += 0.25) advance(0.25);
  ASSERT_TRUE(finished);

  const std::vector<int>& all = run_->card_run.prev_played_cards;
  const std::vector<int> played(all.begin() + static_cast<std::ptrdiff_t>(before), all.end());
  ASSERT_EQ(played.size(), (c.p + 1) + 1 + (n - 1));
  EXPECT_EQ(candles, static_cast<int>(played.size())) << "one candle per press";
  const auto upto = static_cast<std::ptrdiff_t>(c.p) + 1;
  // First the queue as laid out, up to ANARCHISM.
  EXPECT_EQ(std::vector<int>(played.begin(), played.begin() + upto),
            std::vector<int>(c.queue.begin(), c.queue.begin() + upto));
  // Then the whole shuffled queue from its front, ANARCHISM still at p.
  ASSERT_EQ(shuffled.size(), n);
  EXPECT_EQ(shuffled[c.p], ANARCHISM) << "it keeps its place";
  EXPECT_EQ(std::multiset<int>(shuffled.begin(), shuffled.end()),
            std::multiset<int>(c.queue.begin(), c.queue.end()));
  EXPECT_EQ(std::vector<int>(played.begin() + upto, played.end()), shuffled);
  EXPECT_FALSE(run_->full_deck.contains(key)) << "ANARCHISM deleted itself";
}

INSTANTIATE_TEST_SUITE_P(
    Positions, AnarchismReplay,
    ::testing::Values(AnarchismCase{"at_3_of_6", {101, 102, 103, ANARCHISM, 104, 105}, 3},
                      AnarchismCase{"at_the_front_of_4", {ANARCHISM, 101, 102, 103}, 0},
                      AnarchismCase{"last_of_5", {101, 102, 103, 104, ANARCHISM}, 4},
                      AnarchismCase{"alone", {ANARCHISM}, 0}),
    [](const ::testing::TestParamInfo<AnarchismCase>& info) { return info.param.what; });

}  // namespace
}  // namespace qm
