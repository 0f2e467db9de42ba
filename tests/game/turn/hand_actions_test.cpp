// The card's actions in the hand on a started run screen: the cost of each hand mode,
// its rise and its refusal when tokens are short, the low-token prompt, what MOVE,
// DISCARD, UPGRADE and ROT do to the hand and the deck, and the hand rearranged with the
// mouse and with the gamepad through pushed input events.

#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <string>
#include <vector>

#include "engine/ui/button.h"
#include "engine/ui/panel.h"
#include "engine/ui/rich_text_label.h"
#include "engine/ui/texture_rect.h"
#include "game/save/meta_file.h"
#include "game/support/run_screen_fixture.h"
#include "game/turn/card_hand.h"
#include "game/turn/day_play.h"
#include "game/turn/hand_modes.h"
#include "game/turn/my_skill_button.h"

namespace qm {
namespace {

using Json = nlohmann::ordered_json;
using Mode = HandModes::Mode;

// Each test follows one path: boot() starts a run with a dealt hand, cards() and order() read its
// slots, switch_on() enters a mode through its button's handler, and click() or a pushed input
// event then acts on a card. Table tests call boot() once for each row, so card pointers are
// fetched again after it. Tests that skip time with advance() do so because a replacement card or
// the end of ROT's wait arrives later than the click.
class HandActionsTest : public testing::RunScreenFixture {
 protected:
  HandActionsTest() : RunScreenFixture(23, 0.02) {}

  // A started run screen of `portrait` under the interface's root, with its first hand.
  MainScreen* boot(int portrait, bool gamepad = false) {
    RunOptions options;
    options.portrait = portrait;
    if (gamepad)
      options.entered = [](MainScreen& run) {
        // The hand asks this function whether a controller is in use, so the gamepad tests need no
        // real device.
        run.card_hand->seams.controller_mode = [] { return true; };
      };
    start(options);
    EXPECT_TRUE(run_->has_booted());
    // With confirmation off a click acts at once. The prompt tests turn it on again after boot().
    run_->confirm_action = false;
    // With this off a mode stays on after an action, which lets a test act several times after one
    // switch_on().
    run_->modify_reset = false;
    // The day's tick allowance: the cards are on between the actions.
    run_->calendar.set_remaining_tick(40);
    run_->card_hand->starting_hand();
    advance(0.1);
    // The tests index fixed positions in the hand and rely on ten cards. This is an EXPECT because
    // gtest's ASSERT macros cannot be used in a function that returns a value.
    EXPECT_EQ(cards().size(), 10u);
    return run_;
  }
  // Empty slots are skipped here but not in order(), so an index means the same card in both only
  // while no slot before it is empty.
  std::vector<MySkillButton*> cards() const {
    std::vector<MySkillButton*> held;
    for (MySkillButton* s : run_->card_hand->hand_slots())
      if (s->has_card()) held.push_back(s);
    return held;
  }
  std::vector<std::string> order() const {
    std::vector<std::string> keys;
    for (MySkillButton* s : run_->card_hand->hand_slots()) keys.push_back(s->mydictkey);
    return keys;
  }
  // The handlers toggle, so asking for a mode that is already on would switch it off and fail the
  // check. The ASSERT leaves only this helper; the calling test carries on after a failure.
  void switch_on(Mode mode) {
    HandModes& m = run_->hand_modes;
    if (mode == Mode::Move) m._on_move_mode_button_pressed();
    if (mode == Mode::Remove) m._on_remove_mode_button_pressed();
    if (mode == Mode::Merge) m._on_merge_mode_button_pressed();
    ASSERT_EQ(m.mode(), mode);
  }
  // A click as the pointer gives it: entry, press, exit.
  static void click(MySkillButton& card) {
    // The entry must come first: it gives the card its mark, and in a mode a press on an unmarked
    // card is ignored.
    card._on_mouse_entered();
    card._on_pressed();
    card._on_mouse_exited();
  }
};

// ---- costs, rises and refusals ---------------------------------------------------------

struct CostCase {
  const char* what;
  int portrait;
  Mode mode;
  int price;  // hand_modify_cost, or rot_cost for ROT
  // Added to hand_modify_cost after a paid action: price 2 at scale 2 becomes 4. The ROT rows rise
  // by 3 although their scale is 1.
  int scale;
  double tokens;
  bool locked;
  // False for a refusal; it selects which half of the checks below applies.
  bool done;
  double tokens_after;
  int price_after;  // hand_modify_cost, or rot_cost after the wait
};

TEST_F(HandActionsTest, EachModeCostsItsPriceRaisesItAndRefusesWhenTokensAreShort) {
  // MOVE and DISCARD pay the price itself: 10 tokens at price 2 leave 8, and having exactly the
  // price is enough. UPGRADE pays ten times the price, so at price 1 it takes all of 10 tokens and
  // is refused at 9. The locked discard is priced at 0 to show that the lock alone refuses it,
  // while ROT accepts a locked card.
  const std::vector<CostCase> cases = {
      {"move", 1, Mode::Move, 2, 1, 10, false, true, 8, 3},
      {"move at scale 2", 1, Mode::Move, 2, 2, 10, false, true, 8, 4},
      {"move with every token", 1, Mode::Move, 4, 1, 4, false, true, 0, 5},
      {"move short", 1, Mode::Move, 4, 1, 3, false, false, 3, 4},
      {"discard", 1, Mode::Remove, 1, 1, 5, false, true, 4, 2},
      {"discard short", 1, Mode::Remove, 3, 1, 2, false, false, 2, 3},
      {"discard locked", 1, Mode::Remove, 0, 1, 5, true, false, 5, 0},
      {"upgrade", 6, Mode::Merge, 1, 1, 10, false, true, 0, 2},
      {"upgrade free at 0", 6, Mode::Merge, 0, 1, 0, false, true, 0, 1},
      {"upgrade short", 6, Mode::Merge, 1, 1, 9, false, false, 9, 1},
      {"rot", 8, Mode::Merge, 3, 1, 5, false, true, 2, 6},
      {"rot of a locked card", 8, Mode::Merge, 3, 1, 3, true, true, 0, 6},
      {"rot short", 8, Mode::Merge, 3, 1, 2, false, false, 2, 3},
  };
  for (const CostCase& c : cases) {
    SCOPED_TRACE(c.what);
    boot(c.portrait);
    HandModes& m = run_->hand_modes;
    const bool rot = c.portrait == HandModes::ROT_CHARACTER;
    if (rot) {
      // ROT keeps a price of its own, apart from the one the other modes share.
      m.set_rot_cost(c.price);
    } else {
      m.set_hand_modify_cost(c.price);
    }
    m.modify_cost_scale = c.scale;
    run_->tokens = c.tokens;
    int moved = 0, discarded = 0, removed = 0;
    // Connected after boot(), so dealing the opening hand cannot add to the counts.
    run_->signals.moved_card.connect([&] { ++moved; });
    run_->signals.discarded_card.connect([&] { ++discarded; });
    run_->signals.removed_card.connect([&] { ++removed; });
    std::vector<MySkillButton*> hand = cards();
    const std::vector<std::string> before = order();
    // Taken before the click, because the slot may hold a different card once the replacement is
    // drawn.
    const std::string key = hand[3]->mydictkey;
    if (c.locked) hand[3]->set_is_locked(true);
    switch_on(c.mode);
    // MOVE needs two cards: this click picks the first, and the click on hand[3] completes the
    // swap and pays. The other modes act on their first click.
    if (c.mode == Mode::Move) click(*hand[1]);
    click(*hand[3]);
    advance(1.0);  // ROT's wait and the replacement draw

    EXPECT_DOUBLE_EQ(run_->tokens, c.tokens_after);
    EXPECT_EQ(rot ? m.rot_cost() : m.hand_modify_cost(), c.price_after);
    if (!c.done) {
      EXPECT_EQ(m.mode(), Mode::Normal) << "a refusal ends the mode";
      EXPECT_EQ(order(), before);
      EXPECT_EQ(run_->simple_popup.is_open(), c.mode == Mode::Move) << "only MOVE explains";
      EXPECT_EQ(m.screen_shakes, 1);
      // The counters cannot go negative, so a zero sum proves that none of the three signals
      // fired.
      EXPECT_EQ(moved + discarded + removed, 0);
      // The checks that follow assume the action took place.
      continue;
    }
    EXPECT_FALSE(run_->simple_popup.is_open());
    EXPECT_EQ(m.screen_shakes, 0);
    if (c.mode == Mode::Move) {
      EXPECT_EQ(moved, 1);
      EXPECT_EQ(order()[1], before[3]);
      EXPECT_EQ(order()[3], before[1]);
      EXPECT_EQ(m.mode(), Mode::Move) << "MOVE stays on";
    }
    if (c.mode == Mode::Remove) {
      EXPECT_EQ(discarded, 1);
      EXPECT_EQ(m.discarded_cards_today, 1);
      EXPECT_FALSE(run_->card_hand->is_in_hand(key));
      // A discard takes the card out of the hand but keeps it in a pile, unlike ROT below.
      EXPECT_TRUE(run_->current_trash_deck.contains(key));
      EXPECT_EQ(cards().size(), 10u) << "a new card is drawn";
    }
    if (c.mode == Mode::Merge && !rot) {
      EXPECT_EQ(hand[3]->level, 1);
    }
    if (rot) {
      EXPECT_EQ(removed, 1);
      // ROT removes the card from the full deck and does not put it in the trash pile either, so
      // it is gone from the run's decks and not merely from today's hand.
      EXPECT_FALSE(run_->full_deck.contains(key));
      EXPECT_FALSE(run_->current_trash_deck.contains(key));
      EXPECT_FALSE(run_->card_hand->is_in_hand(key));
      EXPECT_EQ(cards().size(), 10u);
      EXPECT_EQ(m.mode(), Mode::Merge) << "ROT stays on";
    }
  }
}

// A free modification cancels one price rise and is then used up; the next action raises the price
// as usual.
TEST_F(HandActionsTest, AFreeModificationKeepsThePriceOnce) {
  boot(1);
  HandModes& m = run_->hand_modes;
  m.set_hand_modify_cost(0);
  m.free_hand_modif = 1;
  run_->tokens = 10;
  switch_on(Mode::Move);
  std::vector<MySkillButton*> hand = cards();
  struct Step {
    double tokens_after;
    int price_after;
  };
  // The first swap costs 0 and uses the free modification, so the price stays 0. The second also
  // costs 0 but raises the price to 1. The third pays that 1, leaving 9 tokens, and raises the
  // price to 2.
  for (const Step& s : {Step{10, 0}, Step{10, 1}, Step{9, 2}}) {
    // MOVE stays on between the rounds, so the same two slots can be swapped three times without
    // switching it on again.
    click(*hand[0]);
    click(*hand[1]);
    EXPECT_DOUBLE_EQ(run_->tokens, s.tokens_after);
    EXPECT_EQ(m.hand_modify_cost(), s.price_after);
  }
  EXPECT_EQ(m.free_hand_modif, 0);
}

// ---- MOVE --------------------------------------------------------------------------

TEST_F(HandActionsTest, MoveSwapsTwoCardsAndChangesThePlayOrderOnly) {
  boot(1);
  run_->tokens = 5;
  const std::vector<std::string> before = order();
  std::vector<MySkillButton*> hand = cards();
  switch_on(Mode::Move);
  click(*hand[2]);
  // The first pick is held here until the second click, and is what tells the two clicks apart.
  EXPECT_EQ(run_->hand_modes.mode_move_target_1(), hand[2]);
  EXPECT_TRUE(hand[2]->mode_mark_shown()) << "the first card keeps its mark";
  click(*hand[7]);
  std::vector<std::string> expected = before;
  std::swap(expected[2], expected[7]);
  EXPECT_EQ(order(), expected);
  // The pick and both marks must be cleared after the swap, or the next click would complete a
  // pair with a card already moved.
  EXPECT_EQ(run_->hand_modes.mode_move_target_1(), nullptr);
  EXPECT_FALSE(hand[2]->mode_mark_shown());
  EXPECT_FALSE(hand[7]->mode_mark_shown());
  // The deck and the hand's record are untouched.
  for (MySkillButton* s : cards()) EXPECT_TRUE(run_->current_hand.contains(s->mydictkey));
}

TEST_F(HandActionsTest, ClickingTheFirstCardAgainLeavesMoveForFree) {
  boot(1);
  run_->tokens = 5;
  // A price above 0 makes a wrong charge visible: the 5 tokens would drop to 3.
  run_->hand_modes.set_hand_modify_cost(2);
  const std::vector<std::string> before = order();
  std::vector<MySkillButton*> hand = cards();
  switch_on(Mode::Move);
  click(*hand[4]);
  click(*hand[4]);
  EXPECT_EQ(run_->hand_modes.mode(), Mode::Normal);
  EXPECT_EQ(run_->hand_modes.mode_move_target_1(), nullptr);
  EXPECT_DOUBLE_EQ(run_->tokens, 5);
  EXPECT_EQ(order(), before);
}

TEST_F(HandActionsTest, ACardWithoutItsMarkIgnoresTheClick) {
  boot(1);
  std::vector<MySkillButton*> hand = cards();
  // Hovered before MOVE was on: no mark, so the click does nothing in MOVE.
  hand[1]->_on_mouse_entered();
  switch_on(Mode::Move);
  // The press is sent alone because click() would enter the card again, now with MOVE on, and so
  // give it the mark.
  hand[1]->_on_pressed();
  EXPECT_EQ(run_->hand_modes.mode_move_target_1(), nullptr);
  // The character card takes no part in the modes.
  MySkillButton* character = run_->card_hand->char_skill;
  ASSERT_TRUE(character->has_card());
  click(*character);
  EXPECT_FALSE(character->mode_mark_shown());
  EXPECT_EQ(run_->hand_modes.mode_move_target_1(), nullptr);
}

// With modify_reset on, a completed action ends the mode, and a completed action in MOVE means the
// second click, not the first.
TEST_F(HandActionsTest, ModifyResetReturnsToTheNormalModeAfterEachAction) {
  boot(1);
  run_->modify_reset = true;
  run_->tokens = 5;
  std::vector<MySkillButton*> hand = cards();
  switch_on(Mode::Move);
  click(*hand[0]);
  EXPECT_EQ(run_->hand_modes.mode(), Mode::Move) << "picking the first card is no action";
  click(*hand[1]);
  EXPECT_EQ(run_->hand_modes.mode(), Mode::Normal);
  // The mode has to be chosen again after the reset. The swap has raised the price from 0 to 1,
  // which the 5 tokens still cover.
  switch_on(Mode::Remove);
  click(*hand[5]);
  EXPECT_EQ(run_->hand_modes.mode(), Mode::Normal);
}

// ---- the low-token prompt ------------------------------------------------------------

TEST_F(HandActionsTest, FewTokensLeftAskFirstWhenConfirmationIsOn) {
  struct Case {
    const char* what;
    Mode mode;
    int price;
    double tokens;
    bool confirm;
    bool asks;
  };
  for (const Case& c : {Case{"move, 5 left", Mode::Move, 6, 11, true, true},
                        Case{"move, 6 left", Mode::Move, 6, 12, true, false},
                        Case{"move at price 5", Mode::Move, 5, 5, true, false},
                        Case{"move, confirmation off", Mode::Move, 6, 11, false, false},
                        Case{"discard, 0 left", Mode::Remove, 6, 6, true, true},
                        Case{"discard, 6 left", Mode::Remove, 6, 12, true, false}}) {
    SCOPED_TRACE(c.what);
    boot(1);
    // Set after boot(), which turns confirmation off.
    run_->confirm_action = c.confirm;
    run_->hand_modes.set_hand_modify_cost(c.price);
    run_->tokens = c.tokens;
    std::vector<MySkillButton*> hand = cards();
    MySkillButton* target = hand[4];
    switch_on(c.mode);
    // The first pick of MOVE costs nothing, so the prompt is expected only on the second card.
    if (c.mode == Mode::Move) click(*hand[1]);
    // Entry and press are sent without the exit that click() adds, so the prompt is examined with
    // the pointer still over the card.
    target->_on_mouse_entered();
    target->_on_pressed();
    EXPECT_EQ(target->prompt_open(), c.asks);
    if (!c.asks) {
      EXPECT_DOUBLE_EQ(run_->tokens, c.tokens - c.price);
      continue;
    }
    EXPECT_DOUBLE_EQ(run_->tokens, c.tokens) << "nothing done yet";
    // The tooltip gives way to the prompt while the holder stays on screen.
    EXPECT_FALSE(target->skill_tooltip->is_visible());
    EXPECT_TRUE(target->skill_tooltip_holder->is_visible());
    // Entering again neither refills nor shows the tooltip.
    target->tooltip_name->set_text("untouched");
    // With the mouse, leaving the card does not cancel an open prompt. On the gamepad, losing the
    // focus does, as a later test shows.
    target->_on_mouse_exited();
    EXPECT_TRUE(target->mode_mark_shown()) << "the prompt keeps the mark";
    target->_on_mouse_entered();
    EXPECT_FALSE(target->skill_tooltip->is_visible());
    EXPECT_EQ(target->tooltip_name->get_text(), "untouched");
    // The second click carries the action out and closes the prompt.
    target->_on_pressed();
    EXPECT_DOUBLE_EQ(run_->tokens, c.tokens - c.price);
    EXPECT_FALSE(target->prompt_open());
  }
}

TEST_F(HandActionsTest, AClickElsewhereCancelsThePrompt) {
  boot(1);
  run_->confirm_action = true;
  run_->hand_modes.set_hand_modify_cost(6);
  // Paying 6 out of 8 would leave 2, few enough for the prompt to open.
  run_->tokens = 8;
  std::vector<MySkillButton*> hand = cards();
  switch_on(Mode::Remove);
  // The click goes through the input events rather than the card's handlers, because the
  // cancelling click lands on another control and the card's own handlers would not be called for
  // it.
  mouse_click(*hand[2]);
  ASSERT_TRUE(hand[2]->prompt_open());
  // A click on another control: the prompt goes, the click lands where it was aimed.
  mouse_click(*run_->view.all_cards_button);
  EXPECT_FALSE(hand[2]->prompt_open());
  EXPECT_FALSE(hand[2]->skill_tooltip_holder->is_visible());
  EXPECT_FALSE(hand[2]->mode_mark_shown());
  EXPECT_DOUBLE_EQ(run_->tokens, 8);
  EXPECT_TRUE(run_->card_hand->is_in_hand(hand[2]->mydictkey));
}

TEST_F(HandActionsTest, OnTheGamepadLeavingTheCardCancelsThePrompt) {
  boot(1, true);
  run_->confirm_action = true;
  run_->hand_modes.set_hand_modify_cost(6);
  run_->tokens = 8;
  std::vector<MySkillButton*> hand = cards();
  switch_on(Mode::Remove);
  // Focus stands in for the pointer's entry here, so the card must hold it before the accept press
  // can open the prompt.
  ASSERT_TRUE(hand[5]->grab_focus());
  pad("ui_accept");
  ASSERT_TRUE(hand[5]->prompt_open());
  // Moving on to the next card takes the focus from hand[5], and that loss closes its prompt
  // without spending anything.
  pad("ui_right");
  EXPECT_TRUE(hand[6]->has_focus());
  EXPECT_FALSE(hand[5]->prompt_open());
  EXPECT_DOUBLE_EQ(run_->tokens, 8);
}

// ---- UPGRADE, ROT and DISCARD ----------------------------------------------------------

TEST_F(HandActionsTest, UpgradeGivesALastingTriggerFromTodayOn) {
  boot(6);
  // No tokens are needed: the price is 0 at the start of a run, and ten times 0 is still 0.
  run_->tokens = 0;
  MySkillButton* card = cards()[2];
  // Both values are read before the upgrade, because it sets the card up again and the checks
  // compare against what the draw gave.
  const int repeats = card->remaining_repeat_count;
  const double mult = card->price_modifier_mult;
  switch_on(Mode::Merge);
  EXPECT_EQ(run_->hand_modes.cursor(), eng::CursorShape::Upgrade);
  click(*card);
  EXPECT_EQ(card->level, 1);
  EXPECT_EQ(card->remaining_repeat_count, repeats + 1);
  // The level is also written to the deck's record, so the upgrade is not tied to this slot or
  // this day's hand.
  EXPECT_EQ(run_->full_deck[card->mydictkey]["level"], 1);
  // The set-up runs again and keeps what the draw gave the card.
  EXPECT_DOUBLE_EQ(card->price_modifier_mult, mult);
  EXPECT_EQ(run_->hand_modes.hand_modify_cost(), 1);
  // The label shows what an upgrade costs, ten times the price that has just risen to 1.
  EXPECT_EQ(run_->view.merge_mode_button->get_text(), "UPGRADE (-10)");
}

// ROT works in two stages: the click takes the card out of the deck and disables the desk's
// buttons at once, and after a short wait the desk opens again and a new card can be drawn.
TEST_F(HandActionsTest, RotBlocksTheDeskWhileTheCardLeavesAndRisesByThree) {
  boot(8);
  run_->setup_char_8();
  run_->tokens = 20;
  HandModes& m = run_->hand_modes;
  std::vector<MySkillButton*> hand = cards();
  const std::string first_key = hand[0]->mydictkey;
  hand[0]->set_is_locked(true);  // ROT takes a locked card too
  switch_on(Mode::Merge);
  // No time passes between this click and the checks up to the change of speed, so they describe
  // the desk during the wait.
  click(*hand[0]);
  EXPECT_TRUE(hand[0]->lock_thumb->is_visible());
  EXPECT_EQ(hand[0]->lock_thumb->get_texture_path(), MySkillButton::BROKEN_LOCK_PICTURE);
  EXPECT_TRUE(run_->on_pill);
  EXPECT_TRUE(run_->view.deal_button->is_disabled());
  EXPECT_TRUE(run_->view.skip_round_button->is_disabled());
  EXPECT_TRUE(run_->view.merge_mode_button->is_disabled());
  EXPECT_TRUE(hand[0]->remove_queued);
  // The deck loses the card at the click, not when the wait ends.
  EXPECT_FALSE(run_->full_deck.contains(first_key));
  // The wait is real time: a faster game does not shorten it.
  tree_->set_game_speed(4.0);
  // At speed 4 a wait in game time would be over long before this point. The two steps place its
  // end between 0.5 and 0.6 seconds of real time.
  advance(0.5);
  EXPECT_TRUE(run_->on_pill);
  advance(0.1);
  EXPECT_FALSE(run_->on_pill);
  EXPECT_FALSE(run_->view.deal_button->is_disabled());
  EXPECT_FALSE(run_->view.move_mode_button->is_disabled());
  EXPECT_EQ(m.mode(), Mode::Merge);
  EXPECT_EQ(m.rot_cost(), 6);
  EXPECT_EQ(run_->view.merge_mode_button->get_text(), "ROT (-6)");
  EXPECT_DOUBLE_EQ(run_->tokens, 17);
  advance(0.5);
  // The removed card has been replaced, so the hand is read again before the next click.
  hand = cards();
  click(*hand[1]);
  advance(1.0);
  // The first ROT took 3 of 20 tokens and left 17. The second costs the raised price of 6, leaving
  // 11, and the price goes on to 9.
  EXPECT_DOUBLE_EQ(run_->tokens, 11);
  EXPECT_EQ(m.rot_cost(), 9);
}

TEST_F(HandActionsTest, DiscardedCardGoesToThePileAndFocusMovesOn) {
  boot(1, true);
  run_->tokens = 3;
  std::vector<MySkillButton*> hand = cards();
  const std::string key = hand[3]->mydictkey;
  // A copy made before the discard, so the pile's record can be compared with the card as it was.
  const Json record = run_->full_deck[key];
  switch_on(Mode::Remove);
  ASSERT_TRUE(hand[3]->grab_focus());
  pad("ui_accept");
  advance(0.5);
  // The focus must pass to a neighbouring card, or a gamepad player would have nothing selected
  // after the discard.
  EXPECT_TRUE(hand[4]->has_focus());
  EXPECT_EQ(run_->current_trash_deck[key], record);
  EXPECT_TRUE(run_->full_deck.contains(key));
  EXPECT_FALSE(run_->card_hand->is_in_hand(key));
  EXPECT_EQ(cards().size(), 10u);
}

TEST_F(HandActionsTest, TheThirtiethDiscardOfADayUnlocksTheCrowd) {
  MetaFile::startup();
  boot(1);
  run_->tokens = 50;
  HandModes& modes = run_->hand_modes;
  // Enough free modifications for both discards, so the price does not rise during the test.
  modes.free_hand_modif = 10;
  // Reads the meta file again at each call, so the checks see what has been saved and not a value
  // held by the run.
  auto queued = [] {
    const Json m = MetaFile::read().data;
    return m["ach_queue_dic"]["10"]["is_queued"] == 1;
  };
  // Starting at 28 places the two discards on either side of the limit: the 29th queues nothing
  // and the 30th does.
  modes.discarded_cards_today = 28;
  switch_on(Mode::Remove);
  click(*cards()[0]);
  advance(0.5);
  EXPECT_EQ(modes.discarded_cards_today, 29);
  EXPECT_FALSE(queued());
  ASSERT_EQ(modes.mode(), Mode::Remove);
  // The hand is read again because the first discard put a new card in the slot.
  click(*cards()[0]);
  advance(0.5);
  EXPECT_EQ(modes.discarded_cards_today, 30);
  EXPECT_TRUE(queued());
  EXPECT_FALSE(run_->unlock_notice.vic_text.empty());
  // The notice waits in the victory's list, hidden, and the run's win reveals it whole.
  const RunScreenView& v = run_->view;
  EXPECT_NE(v.vic_text->get_text().find("\n-"), std::string::npos);
  EXPECT_EQ(v.vic_text->get_text(), run_->unlock_notice.vic_text);
  // The label already holds the full text; only its hidden parent keeps it off the screen until
  // the win.
  EXPECT_FALSE(v.vic_body->is_visible_in_tree());
  eng::start(run_->day_cycle, run_->day_cycle->victory("PROMOTED"));
  advance(2.0);
  EXPECT_EQ(v.vic_text->get_text(), run_->unlock_notice.vic_text);
  EXPECT_TRUE(v.vic_body->is_visible_in_tree());
  // A ratio of 1 means the whole text is drawn, with no part still waiting to be revealed.
  EXPECT_FLOAT_EQ(v.vic_text->get_visible_ratio(), 1.0f);
  advance(8.0);
}

TEST_F(HandActionsTest, TheDeskSwitchesTheModeButtonsAndEndsAnyMode) {
  boot(1);
  switch_on(Mode::Remove);
  DayPlay& day = *run_->day_play;
  day.desk.mode_buttons_enabled = false;  // a trade action
  // Changing the flag alone reaches nobody; the hand modes react when this signal is emitted.
  day.desk_changed.emit();
  EXPECT_EQ(run_->hand_modes.mode(), Mode::Normal);
  EXPECT_TRUE(run_->view.move_mode_button->is_disabled());
  EXPECT_TRUE(run_->view.remove_mode_button->is_disabled());
  day.desk.mode_buttons_enabled = true;  // the next day's hand
  day.desk_changed.emit();
  EXPECT_FALSE(run_->view.move_mode_button->is_disabled());
  // Enabling the buttons again does not bring back the mode that was on before.
  EXPECT_EQ(run_->hand_modes.mode(), Mode::Normal);
}

TEST_F(HandActionsTest, TheDaysResetPutsThePriceBackToItsBase) {
  // Portrait 10 receives one free modification at each reset; portrait 1 stands for a character
  // without it.
  for (int portrait : {1, 10}) {
    SCOPED_TRACE(portrait);
    boot(portrait);
    HandModes& m = run_->hand_modes;
    m.base_hand_modify_cost = 1;
    m.set_hand_modify_cost(5);
    m.discarded_cards_today = 4;
    // Cleared first, so the 1 expected for portrait 10 can only come from the reset.
    m.free_hand_modif = 0;
    run_->day_play->reset_all_flags();
    EXPECT_EQ(m.hand_modify_cost(), 1);
    EXPECT_EQ(run_->view.move_mode_button->get_text(), "MOVE (-1)");
    EXPECT_EQ(m.discarded_cards_today, 0);
    EXPECT_EQ(m.free_hand_modif, portrait == 10 ? 1 : 0);
  }
}

// ---- rearranging with the mouse and the gamepad ------------------------------------------

TEST_F(HandActionsTest, TheMouseShowsTooltipsAndRearrangesTheHand) {
  boot(1);
  run_->tokens = 5;
  std::vector<MySkillButton*> hand = cards();
  mouse_to(*hand[2]);
  EXPECT_TRUE(hand[2]->mouse_is_in);
  EXPECT_TRUE(hand[2]->skill_tooltip->is_visible());
  EXPECT_FALSE(hand[2]->tooltip_name->get_text().empty());
  mouse_to(*hand[3]);
  EXPECT_FALSE(hand[2]->skill_tooltip->is_visible());
  EXPECT_TRUE(hand[3]->skill_tooltip->is_visible());

  int moved = 0;
  run_->signals.moved_card.connect([&] { ++moved; });
  const std::vector<std::string> before = order();
  // From here the pointer travels from the button to each card, and that movement supplies the
  // entry that marks the card.
  mouse_click(*run_->view.move_mode_button);
  ASSERT_EQ(run_->hand_modes.mode(), Mode::Move);
  EXPECT_EQ(run_->hand_modes.cursor(), eng::CursorShape::Move);
  mouse_click(*hand[1]);
  mouse_click(*hand[6]);
  std::vector<std::string> expected = before;
  std::swap(expected[1], expected[6]);
  EXPECT_EQ(order(), expected);
  EXPECT_EQ(moved, 1);
}

TEST_F(HandActionsTest, TheGamepadWalksTheHandAndRearrangesIt) {
  boot(1, true);
  run_->tokens = 5;
  std::vector<MySkillButton*> hand = cards();
  ASSERT_EQ(hand[0]->get_focus_mode(), eng::Control::FOCUS_ALL);
  ASSERT_TRUE(hand[0]->grab_focus());
  EXPECT_TRUE(hand[0]->skill_tooltip->is_visible()) << "focus shows the tooltip";
  pad("ui_left");
  EXPECT_TRUE(hand[0]->has_focus()) << "nothing before the first card";
  pad("ui_up");
  EXPECT_TRUE(run_->view.remove_mode_button->has_focus());

  const std::vector<std::string> before = order();
  switch_on(Mode::Move);
  // The focus is taken after MOVE is on, so the card receives its mark and the accept press
  // counts.
  ASSERT_TRUE(hand[2]->grab_focus());
  pad("ui_accept");
  EXPECT_EQ(run_->hand_modes.mode_move_target_1(), hand[2]);
  // Three steps to the right lead from hand[2] to hand[5].
  for (int i = 0; i < 3; ++i) pad("ui_right");
  ASSERT_TRUE(hand[5]->has_focus());
  pad("ui_accept");
  std::vector<std::string> expected = before;
  std::swap(expected[2], expected[5]);
  EXPECT_EQ(order(), expected);
  EXPECT_TRUE(hand[2]->has_focus()) << "the focus goes to the first card";
  // The first modification of a run has price 0, so the swap leaves all 5 tokens.
  EXPECT_DOUBLE_EQ(run_->tokens, 5);

  std::vector<MySkillButton*> now = cards();
  ASSERT_TRUE(now.back()->grab_focus());
  pad("ui_right");
  EXPECT_TRUE(now.back()->has_focus()) << "nothing after the last card";
}

}  // namespace
}  // namespace qm
