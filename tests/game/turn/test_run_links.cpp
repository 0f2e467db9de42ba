// The turn parts on a real run screen: a new run's starting deck is dealt from the run
// screen's own dictionaries and taken back; the run's position fields write its own
// fields and readouts; the cards count, add and lock pills on its pill row; the action
// lock switches its trade controls; and the tutorial's step moves the focus to them.

#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <string>

#include "engine/ui/base_button.h"
#include "engine/ui/button.h"
#include "engine/ui/hbox_container.h"
#include "engine/ui/rich_text_label.h"
#include "game/dayend/day_cycle.h"
#include "game/effects/card_idioms.h"
#include "game/support/run_screen_fixture.h"
#include "game/turn/card_hand.h"
#include "game/turn/day_play.h"
#include "game/turn/hand_modes.h"
#include "game/turn/my_skill_button.h"
#include "game/turn/pill.h"
#include "game/turn/pill_row.h"
#include "game/turn/position_fields.h"
#include "game/turn/run_links.h"
#include "game/turn/run_signals.h"
#include "game/turn/tutorial_hooks.h"
#include "game/tutorial/tutorial_steps.h"

namespace qm {
namespace {

using Json = nlohmann::ordered_json;

// Runs every test on a live run screen under the GUI root, reached through the fixture's run_. The
// tests write on one side of a link, such as a seam, a setter or a plain field, and read the other
// side.
class RunLinksTest : public testing::RunScreenFixture {
 protected:
  RunLinksTest() : RunScreenFixture(11) {}
  void SetUp() override {
    RunScreenFixture::SetUp();
    // Under a GUI root, as in the window, so that its controls can take the focus.
    RunOptions options;
    options.root = Root::Gui;
    start(options);
  }
  // ordered_json keeps its keys in insertion order, so a card that left a dictionary and came back
  // could sit elsewhere in it. A sorted set compares two dictionaries by membership alone.
  static std::set<std::string> keys_of(const Json& dict) {
    std::set<std::string> keys;
    for (auto it = dict.begin(); it != dict.end(); ++it) keys.insert(it.key());
    return keys;
  }

  // Owned by the test, so that the hand can be pointed at a signal whose emissions the test
  // counts.
  RunSignals signals_;
};

// Follows ten cards from the full deck into the hand and on into the trash, checking at each stop
// that the entries and keys are the run's own.
TEST_F(RunLinksTest, TheStartingDeckIsDealtFromTheRunScreensOwnDictionaries) {
  ASSERT_TRUE(run_->has_booted());
  // A copy by value, since the checks below compare the run's dictionaries with the state before
  // the deal.
  const Json deck = run_->full_deck;
  // The deal takes ten cards. With fewer in the deck, the unsigned deck.size() - 10 below would
  // wrap round to a huge number.
  ASSERT_GE(deck.size(), 10u);
  CardHand* hand = run_->card_hand;
  ASSERT_NE(hand, nullptr);
  // Must be in place before starting_hand, which is expected to emit it exactly once.
  hand->signals.hand_fully_drawn = &signals_.hand_fully_drawn;
  int dealt = 0;
  signals_.hand_fully_drawn.connect([&] { dealt += 1; });

  hand->starting_hand();
  EXPECT_EQ(dealt, 1);
  std::set<std::string> held;
  for (MySkillButton* s : hand->hand_slots()) {
    ASSERT_TRUE(s->has_card());
    EXPECT_EQ(s->mainscreen(), run_);
    // The hand's entry is looked up under the slot's key and must equal the deck's entry under
    // that same key.
    EXPECT_EQ(run_->current_hand[s->mydictkey], deck[s->mydictkey]);
    held.insert(s->mydictkey);
  }
  // A key dealt twice would collapse in the set, so a size of 10 proves ten different cards.
  EXPECT_EQ(held.size(), 10u);
  // Dealing must leave the full deck as it was. Keys are compared first, then entries, because
  // operator[] on a missing key would add a null entry instead of failing.
  EXPECT_EQ(keys_of(run_->full_deck), keys_of(deck));
  for (const auto& [key, entry] : deck.items()) EXPECT_EQ(run_->full_deck[key], entry) << key;
  // The cards in hand are taken out of the remaining deck: a deck of 14, for example, would leave
  // 4.
  EXPECT_EQ(run_->current_remaining_deck.size(), deck.size() - 10);

  for (MySkillButton* s : hand->hand_slots()) hand->remove_skill(*s, false);
  // Gives the removals 0.3 s of run time before the trash and the hand are read.
  advance(0.3);
  EXPECT_EQ(keys_of(run_->current_trash_deck), held);
  EXPECT_TRUE(run_->current_hand.empty());
}

// Each setter must change both the run's field and the label that shows it. The amounts are chosen
// to hit the lower limit, the rounding and the short K form.
TEST_F(RunLinksTest, TheRunsPositionFieldsWriteItsOwnFieldsAndReadouts) {
  PositionFields& position = run_->position_fields;
  int changes = 0;
  run_->signals.share_changed.connect([&] { changes += 1; });

  // Cards set tokens through the run's setter: never below 0, the readout follows.
  ASSERT_TRUE(run_->card_run.seams.set_tokens);
  // The seam is the path a card takes; the position's own setter is called directly further down.
  // Both have to end in the same field and label.
  run_->card_run.seams.set_tokens(-4);
  EXPECT_EQ(run_->tokens, 0);
  EXPECT_EQ(run_->view.token_text->get_text(), "[right]TOKENS: 0");
  position.set_tokens(1500);
  EXPECT_EQ(run_->tokens, 1500);
  EXPECT_EQ(run_->view.token_text->get_text(), "[right]TOKENS: 1.5K");

  // The field holds whole shares: 12.4 becomes 12. The leverage below is rounded up from 1.999 to
  // 2, so it is not simply cut off.
  position.set_share_stack(12.4);
  EXPECT_EQ(run_->share_stack, 12);
  EXPECT_EQ(run_->view.share_text->get_text(), "[right]12");
  EXPECT_EQ(changes, 1) << "on the run's own signal";
  position.set_lev_stack(1.999);
  EXPECT_EQ(run_->lev_stack, 2);
  EXPECT_EQ(run_->view.lev_text->get_text(), "[right]x2");

  // The value and gain read the run's price and balance into the position panel.
  run_->current_price = 50;
  // The 12 shares at 50 are worth 600. With the balance of 400 the total is 1000, which is 25%
  // above the day's starting 800.
  run_->balance = 400;
  position.day_start_grand_total = 800;
  position.set_total_assets();
  EXPECT_EQ(position.total_assets(), 600);
  EXPECT_EQ(position.gain_percent(), 25);
  EXPECT_EQ(run_->view.position_text->get_text(), "[right]$600\n[color=green](+25%)");
  EXPECT_GT(run_->view.position_frame->get_modulate().r, PositionFields::frame_color(0, 1).r)
      << "the frame brightens with the gain";

  // The run's refresh writes the same texts: one formatting, not two.
  position.set_share_stack(2'500'000);
  // No set_total_assets call follows the new share count, so the panel text captured below matches
  // the refresh only if the setters already brought the panel up to date.
  position.set_tokens(2'500'000);
  const std::string shares = run_->view.share_text->get_text();
  const std::string tokens = run_->view.token_text->get_text();
  const std::string panel = run_->view.position_text->get_text();
  run_->update_readouts();
  EXPECT_EQ(run_->view.share_text->get_text(), shares);
  EXPECT_EQ(run_->view.token_text->get_text(), tokens);
  EXPECT_EQ(run_->view.position_text->get_text(), panel);
}

// Compares addresses, not values: an equal copy of the position would pass a value check and then
// drift away with the first trade.
TEST_F(RunLinksTest, TheDayPlaysOnTheRunsOwnPositionFields) {
  ASSERT_NE(run_->day_play, nullptr);
  EXPECT_EQ(run_->day_play->parts().position, &run_->position_fields)
      << "one position, one on_pill, one gain: the day's trades show on the run's readouts";
  run_->card_run.seams.set_tokens(9);
  EXPECT_EQ(run_->position_fields.tokens(), 9);
  EXPECT_EQ(run_->view.token_text->get_text(), "[right]TOKENS: 9");
}

// The refresh depends on a card being in play, so the same setter is called once without one and
// once with one.
TEST_F(RunLinksTest, ATokenChangeWhileACardPlaysRefreshesTheQueuesMarkers) {
  int refreshes = 0;
  // Replaces the hand's own callback with a counter, so only the calls are observed here.
  run_->card_hand->seams.event_pickers_setup = [&refreshes] { ++refreshes; };
  run_->position_fields.set_tokens(8);
  EXPECT_EQ(refreshes, 0) << "no card is playing";
  run_->card_hand->starting_hand();
  ASSERT_FALSE(run_->card_hand->hand_slots().empty());
  // A non-null current_queue_skill is what marks a card as playing. It is set by hand, so no play
  // has to run.
  run_->day_play->current_queue_skill = run_->card_hand->hand_slots().front();
  refreshes = 0;  // the deal refreshes them too
  run_->position_fields.set_tokens(9);
  EXPECT_EQ(refreshes, 1);
  // Puts the state back to no card playing before the fixture takes the run down.
  run_->day_play->current_queue_skill = nullptr;
}

// The cycle reads the run through its seams. Each one is checked to be filled before it is called,
// and then has to return what was just written.
TEST_F(RunLinksTest, TheDayCycleReadsTheRunsShopPricesPositionRewardAndPills) {
  DayCycle* cycle = run_->day_cycle;
  ASSERT_NE(cycle, nullptr);
  EXPECT_EQ(cycle->shop_defaults, &run_->shop_defaults) << "one set of shop prices";

  // The position's value counts the extra shares, whatever wrote the fields.
  run_->position_fields.asset_modifier = 1;
  // Written straight to the fields, past the setters, so the seam has to work the value out when
  // it is called: (2 + 1 extra) shares at 10 make 30.
  run_->share_stack = 2;
  run_->current_price = 10;
  ASSERT_TRUE(cycle->seams.total_assets);
  EXPECT_EQ(cycle->seams.total_assets(), 30);

  run_->position_fields.base_token_reward = 7;
  ASSERT_TRUE(cycle->seams.base_token_reward);
  EXPECT_EQ(cycle->seams.base_token_reward(), 7);

  run_->pill_row->set_max_pill(4);
  ASSERT_TRUE(cycle->seams.max_pill);
  EXPECT_EQ(cycle->seams.max_pill(), 4);
  ASSERT_TRUE(cycle->seams.enable_pills);
  // Both directions are tried, since slots that start out enabled would pass the second loop even
  // if the seam did nothing.
  cycle->seams.enable_pills(false);
  for (pill* slot : run_->pill_row->all_pill_buttons) EXPECT_TRUE(slot->is_disabled);
  cycle->seams.enable_pills(true);
  for (pill* slot : run_->pill_row->all_pill_buttons) EXPECT_FALSE(slot->is_disabled);
}

// The card run keeps no pill count of its own that could go stale: limits and additions made on
// either side must show on the other.
TEST_F(RunLinksTest, CardsCountAndAddPillsOnTheRunsPillRow) {
  PillRow* row = run_->pill_row;
  ASSERT_NE(row, nullptr);
  EXPECT_EQ(row->get_parent(), run_->view.pill_area) << "on the screen";
  CardRun& cards = run_->card_run;
  EXPECT_EQ(static_cast<int>(row->pill_hbox->get_child_count()), cards.max_pill());
  for (pill* slot : row->all_pill_buttons) EXPECT_EQ(slot->mainscreen, run_);

  // Changing the limit also changes the number of slots in the box, one child for each allowed
  // pill.
  row->set_max_pill(3);
  EXPECT_EQ(cards.max_pill(), 3);
  EXPECT_EQ(row->pill_hbox->get_child_count(), 3u);
  ASSERT_TRUE(cards.seams.add_new_pill);
  // Goes through the card's seam. The indexes must land in the row in the order they were added, 7
  // before 9.
  cards.seams.add_new_pill(7);
  cards.seams.add_new_pill(9);
  EXPECT_EQ(cards.owned_pills(), 2);
  EXPECT_EQ(row->all_pill_indexes, (std::vector<int>{7, 9}));
  EXPECT_EQ(cards.rules_view().owned_pills, 2u);
  EXPECT_EQ(cards.rules_view().max_pill, 3);
  // Checked again because changing the limit and adding pills may both touch the slots, and a slot
  // without its mainscreen would be cut off from the run.
  for (pill* slot : row->all_pill_buttons) EXPECT_EQ(slot->mainscreen, run_);
}

// The slots have two separate ways out of the lock, the end of the day and the end of ROT, and
// each is tried from a freshly locked row.
TEST_F(RunLinksTest, LockedPillSlotsStayLockedUntilTheDaysPlayOrRotEnds) {
  PillRow* row = run_->pill_row;
  run_->card_run.seams.add_new_pill(3);
  lock_pill_slots(run_->card_run);
  for (pill* slot : row->all_pill_buttons) EXPECT_TRUE(slot->is_disabled);
  // Set by hand, so that end_day is seen to clear it.
  run_->position_fields.on_pill = true;

  run_->market_step->end_day();
  for (pill* slot : row->all_pill_buttons) EXPECT_FALSE(slot->is_disabled);
  EXPECT_FALSE(run_->position_fields.on_pill);

  // ROT's end frees the pill slots as well.
  lock_pill_slots(run_->card_run);
  ASSERT_TRUE(run_->hand_modes.seams.enable_pills);
  run_->hand_modes.seams.enable_pills();
  for (pill* slot : row->all_pill_buttons) EXPECT_FALSE(slot->is_disabled);
}

// The lock is counted: each lock_actions needs its own unlock_actions, and the controls come back
// only with the last one.
TEST_F(RunLinksTest, TheActionLockSwitchesTheTradeControlsAndPillSlots) {
  CardRun& cards = run_->card_run;
  RunScreenView& v = run_->view;
  const std::vector<eng::Button*> locked = {v.deal_button, v.skip_round_button, v.move_mode_button,
                                            v.remove_mode_button, v.merge_mode_button};
  // True only if every button and slot is in the given state. A half-locked screen fails for both
  // values, so the checks below also catch a single control left out.
  auto all_disabled = [&](bool disabled) {
    for (eng::Button* b : locked)
      if (b->is_disabled() != disabled) return false;
    for (pill* slot : run_->pill_row->all_pill_buttons)
      if (slot->is_disabled != disabled) return false;
    return true;
  };
  open_desk();  // a day under way
  ASSERT_TRUE(all_disabled(false));
  // Puts the hand in MOVE first, so that the lock has a mode to leave.
  run_->hand_modes.set_hand_mode_move(true);

  cards.lock_actions();
  EXPECT_TRUE(run_->hand_modes.hand_mode_norm()) << "the hand leaves MOVE";
  cards.lock_actions();  // a sweep inside a sweep
  EXPECT_TRUE(all_disabled(true));
  EXPECT_TRUE(run_->position_fields.on_pill) << "the run's own on_pill";
  // The run's on_pill has to agree with the position's, whichever of the two a reader looks at.
  EXPECT_TRUE(run_->on_pill);
  EXPECT_FALSE(v.short_button->is_disabled()) << "SHORT is not part of the lock";
  cards.unlock_actions();
  EXPECT_TRUE(all_disabled(true)) << "the outer sweep still holds it";
  cards.unlock_actions();
  EXPECT_TRUE(all_disabled(false));
  EXPECT_FALSE(run_->position_fields.on_pill);
}

// A write to the step has to reach three places: the hooks, the hand's seam and the keyboard
// focus.
TEST_F(RunLinksTest, TheTutorialStepIsTheRunsOwnAndMovesTheFocusToItsControls) {
  TutorialHooks& hooks = run_->tutorial_hooks;
  int shown = 0;
  // Counts the announced steps; every write below, whether by =, by the setter or by +=, must add
  // one.
  hooks.seams.trigger_next_tutorial = [&] { shown += 1; };
  struct Case {
    double step;
    eng::Control* focus;
  };
  open_desk();  // a day under way
  const Case cases[] = {
      {6, run_->view.start_day_button},
      {11, run_->view.deal_button},
      {31, run_->view.move_mode_button},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.step);
    // Looks like a plain assignment but runs the hooks' setter, which is why the focus has moved
    // by the next line.
    run_->tuto_current_step = c.step;  // the run's field is the hooks' setter
    EXPECT_EQ(hooks.tuto_current_step(), c.step);
    EXPECT_TRUE(c.focus->has_focus());
    ASSERT_TRUE(run_->card_hand->seams.tuto_current_step);
    EXPECT_EQ(run_->card_hand->seams.tuto_current_step(), c.step) << "the hand reads the same step";
  }
  hooks.set_tuto_current_step(18.1);
  EXPECT_TRUE(run_->view.temp_focus_button->has_focus()) << "a step about no control";
  run_->tuto_current_step += 0.9;  // 19, with no shop open: the focus stays
  // The code is the step in tenths as an integer, 19 to 190, so the rounding error of 18.1 + 0.9
  // cannot spoil the comparison.
  EXPECT_EQ(TutorialSteps::code_of(run_->tuto_current_step), 190);
  EXPECT_TRUE(run_->view.temp_focus_button->has_focus());
  // Three table steps, then 18.1, then 19.
  EXPECT_EQ(shown, 5);
}

}  // namespace
}  // namespace qm
