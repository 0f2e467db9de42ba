// The pills on a real run screen in day 1's open market: each pill's effect from the
// state before to the state after, the usability tests by situation, the offer filters,
// and the locks the effects hold while they pause.

#include <gtest/gtest.h>

#include <functional>
#include <set>
#include <string>
#include <vector>

#include "engine/core/task.h"
#include "engine/ui/button.h"
#include "engine/ui/hbox_container.h"
#include "game/dayend/day_cycle.h"
#include "game/dayend/dayend_shop.h"
#include "game/effects/card_idioms.h"
#include "game/passives/my_passive_button.h"
#include "game/pills/pill_dic.h"
#include "game/pills/pill_steps.h"
#include "game/support/run_screen_fixture.h"
#include "game/support/shop_walk.h"
#include "game/turn/card_hand.h"
#include "game/turn/day_play.h"
#include "game/turn/hand_modes.h"
#include "game/turn/my_skill_button.h"
#include "game/turn/pill.h"
#include "game/turn/pill_row.h"
#include "game/turn/tick_clock.h"

namespace qm {
namespace {

// Every test starts from a dealt hand in an open market. use() plays a pill and lets its pauses
// run out, while count() wraps such a use to tell how often a signal was sent.
class PillEffectsTest : public testing::RunScreenFixture {
 protected:
  void SetUp() override {
    RunScreenFixture::SetUp();
    boot(1);
    // A failed ASSERT in a helper leaves that helper alone. The wrapper passes the failure on, so
    // SetUp() stops here and gtest skips the test body.
    ASSERT_NO_FATAL_FAILURE(open_first_day(0.1, 2.5));
    ASSERT_TRUE(market_open(*run_));
    ASSERT_NE(front_card(*run_), nullptr);
  }
  PillsDic& dic() { return PillsDic::instance(); }
  // The pill used from a slot of the row, and its pauses played out.
  void use(int id, double seconds = 3.0) {
    // The id is passed apart from the slot, so a pill can be used without first being put in the
    // row.
    pill* slot = run_->pill_row->all_pill_buttons.front();
    dic().active_pill(id, run_, slot);
    // Effects finish over several frames. Without moving the clock a test would see the state in
    // mid-pause, with the locks still held.
    advance(seconds);
  }
  int count(eng::Signal<>& signal, const std::function<void()>& action) {
    int n = 0;
    auto c = signal.connect([&] { ++n; });
    action();
    // The handler writes to the local n by reference, so it has to be disconnected before the
    // function returns.
    signal.disconnect(c);
    return n;
  }
  // Keys are copied out as strings, so a queue can still be compared after its cards have been
  // deleted or redrawn.
  std::vector<std::string> queue_keys() {
    std::vector<std::string> keys;
    for (MySkillButton* card : queue_cards(*run_)) keys.push_back(card->mydictkey);
    return keys;
  }
};

TEST_F(PillEffectsTest, AntiDepressantDoublesTokensUpToPlus25) {
  struct Case {
    double before, after;
  };
  // The gain is the tokens held, at most 25: 25 doubles to 50, but 26 ends at 51 and not 52.
  // Fractions double as well, and 0 stays 0.
  for (Case c : {Case{0, 0}, Case{10, 20}, Case{25, 50}, Case{26, 51}, Case{12.5, 25}}) {
    run_->position_fields.set_tokens(c.before);
    use(3, 0.5);
    EXPECT_DOUBLE_EQ(run_->tokens, c.after) << c.before;
    EXPECT_FALSE(run_->on_pill);
  }
}

TEST_F(PillEffectsTest, SleepingPillWritesOneCandleTenDollarsDownButNotBelowOne) {
  struct Case {
    double price, move;
  };
  // The move is a share of the price: 10 off 100 is -0.1. From 10.5 the drop would end at 0.5, so
  // it is cut to reach 1, giving 1 / 10.5 - 1. At 0.8 the price is already below 1 and is left
  // alone, not lifted. 0 and 1e-12 give a plain 0, with no division blowing up.
  for (Case c : {Case{100, -0.1}, Case{10.5, 1 / 10.5 - 1}, Case{11, 1 / 11.0 - 1}, Case{0.8, 0},
                 Case{0, 0}, Case{1e-12, 0}}) {
    run_->current_price = c.price;
    dic().active_pill(1, run_, nullptr);
    // Read before any time passes: the call itself writes the candle and takes the lock, and the
    // wait comes after.
    EXPECT_NEAR(run_->new_stock()->base_volatility, c.move, 1e-12) << c.price;
    EXPECT_TRUE(run_->tick_clock->pill_tick);
    EXPECT_EQ(run_->tick_clock->queued_tick, 1);
    EXPECT_TRUE(run_->view.deal_button->is_disabled()) << "no trade while the candle waits";
    EXPECT_TRUE(run_->on_pill);
    // Long enough for the beat that uses up the queued tick. The flags and the button must all be
    // back before the next row begins.
    advance(1.5);
    EXPECT_EQ(run_->tick_clock->queued_tick, 0) << "the next beat shows the candle";
    EXPECT_FALSE(run_->tick_clock->pill_tick) << "and plays no card";
    EXPECT_FALSE(run_->view.deal_button->is_disabled());
    EXPECT_FALSE(run_->on_pill);
  }
}

TEST_F(PillEffectsTest, SleepingPillAtOneHundredClosesAtNinety) {
  run_->current_price = 100;
  use(1, 1.5);
  // The same move carried through to the price: 100 * (1 - 0.1) = 90 once the candle has been
  // shown.
  EXPECT_NEAR(run_->current_price, 90, 1e-9);
}

TEST_F(PillEffectsTest, APillCandleLeftWaitingIsClearedWhenTheHandEnds) {
  // Set by hand to stand for a candle that no beat took. Left up, the flag would carry over into
  // the next hand, where the beat it marks plays no card.
  run_->tick_clock->pill_tick = true;
  run_->day_play->reset_all_flags();
  EXPECT_FALSE(run_->tick_clock->pill_tick);
}

TEST_F(PillEffectsTest, RelaxantStimulantVitaminsAndIceChangeTheirFields) {
  run_->hand_modes.set_hand_modify_cost(4);
  use(4, 0.5);
  EXPECT_EQ(run_->hand_modes.hand_modify_cost(), 0);

  MySkillButton* x = front_card(*run_);
  const std::string key = x->mydictkey;
  const int level = x->level;
  // Level and repeats are noted beforehand and the test checks a rise of 1, so it does not depend
  // on which card was dealt to the front.
  const int repeats = x->remaining_repeat_count;
  use(5, 0.5);
  EXPECT_EQ(x->level, level + 1);
  EXPECT_EQ(x->remaining_repeat_count, repeats + 1);
  EXPECT_EQ(run_->full_deck[key]["level"], level + 1) << "the extra trigger lasts for the run";

  EXPECT_DOUBLE_EQ(run_->card_run.card_modif_mult(), 1.0);
  use(8, 0.5);
  use(8, 0.5);
  // The two uses add up: 1 + 0.01 + 0.01. Multiplying would give 1.0201 and fail.
  EXPECT_DOUBLE_EQ(run_->card_run.card_modif_mult(), 1.02);

  use(11, 0.5);
  EXPECT_DOUBLE_EQ(run_->card_run.card_modif_mult(), 2.02);
  // Ice keeps its 1.0 in a separate field for the day, which is why the reset can drop it and
  // leave the 0.02 of the earlier pills standing: 2.02 goes back to 1.02.
  EXPECT_DOUBLE_EQ(run_->day_play->card_modif_temp, 1.0);
  run_->day_play->reset_all_flags();
  EXPECT_DOUBLE_EQ(run_->card_run.card_modif_mult(), 1.02) << "ice lasts for the day";
}

TEST_F(PillEffectsTest, WhitePowderAndDewormerDeleteTheFrontCardsForGood) {
  struct Case {
    int id, deleted;
  };
  // A deck too small to redraw from fills the hand with NULL cards, which join the deck.
  const auto real_cards = [this] {
    // Counts entries that are not NULL cards, since the plain deck size would also move when a
    // redraw adds them. An entry without an index reads as 0 and counts as real.
    std::size_t n = 0;
    for (const auto& entry : run_->full_deck)
      if (entry.value("index", 0.0) != CardHand::NULL_CARD) ++n;
    return n;
  };
  // The second row goes on from the queue the first one left, so deck size and keys are read
  // afresh in each pass.
  for (Case c : {Case{9, 2}, Case{0, 5}}) {
    const std::size_t deck = real_cards();
    const std::vector<std::string> keys = queue_keys();
    const int removed = count(run_->signals.removed_card, [&] { use(c.id); });
    EXPECT_EQ(removed, c.deleted) << c.id;
    EXPECT_EQ(real_cards(), deck - c.deleted) << c.id;
    // Checks that the deleted entries are the ones that stood at the front before the use, in
    // queue order, and not just any five.
    for (int i = 0; i < c.deleted; ++i) EXPECT_FALSE(run_->full_deck.contains(keys[i])) << c.id;
    EXPECT_EQ(queue_cards(*run_).size(), 10u) << "redrawn";
    EXPECT_EQ(run_->card_run.action_lock_count(), 0);
    EXPECT_FALSE(run_->on_pill);
    EXPECT_FALSE(run_->view.deal_button->is_disabled());
  }
}

TEST_F(PillEffectsTest, WhitePowderInAShortQueueReachesTheCardsItDrew) {
  // Three slots are fewer than the five cards to delete: after the first three are gone, the last
  // two must come from the cards drawn to replace them.
  run_->card_hand->set_skill_slot(3);
  advance(1.0);
  ASSERT_EQ(queue_cards(*run_).size(), 3u);
  const std::size_t deck = run_->full_deck.size();
  use(0, 4.0);
  EXPECT_EQ(run_->full_deck.size(), deck - 5);
}

TEST_F(PillEffectsTest, WhitePowderDiscardsAnEternalFrontCardAndKeepsItsEntry) {
  MySkillButton* x = front_card(*run_);
  // An eternal card leaves the queue but not the deck, so it uses up one of the five deletions:
  // four removals are announced and the deck shrinks by 4.
  x->is_eternal = true;
  const std::string key = x->mydictkey;
  const std::size_t deck = run_->full_deck.size();
  const int removed = count(run_->signals.removed_card, [&] { use(0); });
  EXPECT_EQ(removed, 4) << "the eternal card counts as one of the five";
  EXPECT_TRUE(run_->full_deck.contains(key));
  EXPECT_EQ(run_->full_deck.size(), deck - 4);
}

TEST_F(PillEffectsTest, DigestiveDiscardsEveryUnlockedCardOnceAndKeepsLockedOnes) {
  MySkillButton* locked = front_card(*run_);
  locked->set_is_locked(true);
  const int discards = count(run_->signals.remove_skill_done, [&] { use(10, 5.0); });
  // Ten cards less the locked one. More than nine would mean that the sweep had also discarded
  // cards drawn while it ran.
  EXPECT_EQ(discards, 9);
  EXPECT_EQ(front_card(*run_), locked) << "the locked card stays at the front";
  EXPECT_EQ(queue_cards(*run_).size(), 10u);
  EXPECT_EQ(run_->card_run.action_lock_count(), 0);
  // With no card left in the chain, later discards do not wait behind a finished one.
  EXPECT_EQ(run_->discard_chain.is_currently_discarding(), nullptr);
  EXPECT_FALSE(run_->on_pill);
}

TEST_F(PillEffectsTest, DigestiveHoldsTheActionLockUntilItsSweepEnds) {
  dic().active_pill(10, run_, run_->pill_row->all_pill_buttons.front());
  // Stops partway through the sweep, while the pill's own hold is the one lock counted.
  advance(0.5);
  EXPECT_EQ(run_->card_run.action_lock_count(), 1);
  EXPECT_TRUE(run_->on_pill);
  EXPECT_TRUE(run_->view.deal_button->is_disabled());
  // A hook that locks inside the sweep lets go of its own hold only.
  run_->card_run.lock_actions();
  // The count goes from 1 to 2 and back to 1. If the lock were a plain flag, this unlock would
  // free the buttons in the middle of the sweep.
  run_->card_run.unlock_actions();
  EXPECT_TRUE(run_->on_pill);
  EXPECT_TRUE(run_->view.deal_button->is_disabled());
  EXPECT_TRUE(run_->view.back_to_home_button->is_disabled());
  advance(5.0);
  EXPECT_FALSE(run_->on_pill);
  EXPECT_FALSE(run_->view.deal_button->is_disabled());
  // HOME takes a click again once the sweep is over, with nothing else redrawing the desk.
  EXPECT_TRUE(run_->day_play->desk.home.enabled);
  EXPECT_FALSE(run_->view.back_to_home_button->is_disabled());
  // Looked at once more after a longer wait, so that a late step of the sweep greying HOME again
  // would be caught.
  advance(6.0);
  EXPECT_FALSE(run_->view.back_to_home_button->is_disabled());
}

TEST_F(PillEffectsTest, NarcoticLocksTheFirstThreeCardsOnce) {
  std::vector<MySkillButton*> slots = queue_slots(*run_);
  slots[1]->set_is_locked(true);
  // Slot 1 is locked already, so the first three slots give two announcements though all three end
  // up locked.
  const int locks = count(run_->signals.locked_card, [&] { use(12, 0.5); });
  EXPECT_EQ(locks, 2) << "an already locked card is not announced again";
  for (int i = 0; i < 3; ++i) EXPECT_TRUE(slots[i]->is_locked) << i;
  EXPECT_FALSE(slots[3]->is_locked);
}

TEST_F(PillEffectsTest, CocktailFillsEveryEmptySlotWithAllowedPills) {
  struct Case {
    int slots;
    std::vector<int> held;  // besides the cocktail, whose slot is emptied by its use
    std::size_t after;
  };
  for (const Case& c : {Case{2, {4}, 2}, Case{5, {4}, 5}}) {
    // Taking the row down to no slots first clears out the pills left by the row of cases before,
    // so the held list starts empty.
    run_->pill_row->set_max_pill(0);
    run_->pill_row->set_max_pill(c.slots);
    for (int id : c.held) run_->pill_row->add_new_pill(id);
    use(7, 2.0);
    const std::vector<int>& held = run_->pill_row->all_pill_indexes;
    EXPECT_EQ(held.size(), c.after) << c.slots;
    // Skips the pills that were held before the use, since the exclusions apply to what the
    // cocktail adds: not another cocktail, nor pill 0 or 12.
    for (std::size_t i = c.held.size(); i < held.size(); ++i) {
      EXPECT_NE(held[i], 7);
      EXPECT_NE(held[i], 0);
      EXPECT_NE(held[i], 12);
    }
  }
}

TEST_F(PillEffectsTest, PoisonPillAddsACopyToANonCursedPerkOnly) {
  // Nothing to stack: a cursed perk alone.
  run_->add_new_passive_button(2501);
  EXPECT_FALSE(dic().can_use(13, run_, nullptr));
  // Now one perk can be stacked beside the cursed one, so the extra copy has to land on it
  // whatever the draw.
  MyPassiveButton* perk = run_->add_new_passive_button(2001);
  ASSERT_NE(perk, nullptr);
  EXPECT_TRUE(dic().can_use(13, run_, nullptr));
  const double copies = perk->perk_count;
  use(13, 0.5);
  EXPECT_EQ(perk->perk_count, copies + 1);
}

TEST_F(PillEffectsTest, ACardsRandomPillGainsOneFromThePools) {
  const std::optional<int> gained = gain_random_pill(run_->card_run);
  ASSERT_TRUE(gained.has_value());
  // The normal and uncommon pools together. Pill 0, alone in the rare pool, is not among them.
  const std::set<int> drawable{1, 2, 3, 4, 5, 7, 8, 9, 10, 12, 11, 13, 6};
  EXPECT_TRUE(drawable.count(*gained)) << *gained;
  EXPECT_EQ(run_->pill_row->all_pill_indexes, (std::vector<int>{*gained}));
  auto* last = static_cast<pill*>(run_->pill_row->pill_hbox->get_children().back());
  EXPECT_EQ(last->myindex, *gained) << "the new pill stands at the end of the row";
}

TEST_F(PillEffectsTest, UsabilityInTheOpenMarketFollowsTheWaitingCandleAndTheLock) {
  // In the open market with nothing acting.
  const std::set<int> market_pills{0, 1, 3, 4, 5, 7, 8, 9, 10, 11, 12};
  for (int id = 0; id <= 13; ++id) {
    EXPECT_EQ(dic().can_use(id, run_, nullptr), market_pills.count(id) > 0) << id;
  }
  // A candle waiting: the pills that write or buff the next one wait too.
  run_->tick_clock->queued_tick = 1;
  EXPECT_FALSE(dic().can_use(1, run_, nullptr));
  EXPECT_FALSE(dic().can_use(11, run_, nullptr));
  EXPECT_TRUE(dic().can_use(0, run_, nullptr));
  run_->tick_clock->queued_tick = 0;
  // While a pill acts, none.
  run_->on_pill = true;
  for (int id = 0; id <= 13; ++id) EXPECT_FALSE(dic().can_use(id, run_, nullptr)) << id;
  run_->on_pill = false;
}

// The market is open while the day's queue is being arranged and no trade has begun.
// The pills that need it are refused otherwise; the others are not.
class MarketOpenTest : public PillEffectsTest {
 protected:
  // Ties three things together so they cannot drift apart: what market_open() says, whether TRADE
  // can be pressed, and which pills can be used. Pill 3 is checked apart, since it depends on
  // on_pill and not on the market.
  void expect_market(bool open, const std::string& when) {
    SCOPED_TRACE(when);
    EXPECT_EQ(market_open(*run_), open);
    EXPECT_EQ(run_->view.deal_button->is_disabled(), !open) << "the market is TRADE's";
    if (open) {
      EXPECT_FALSE(run_->on_pill) << "nothing acting";
    }
    for (int id : {0, 1, 4, 5, 9, 10, 11, 12})
      EXPECT_EQ(dic().can_use(id, run_, nullptr), open) << id;
    EXPECT_EQ(dic().can_use(3, run_, nullptr), !run_->on_pill) << "tokens need no market";
  }
  // The day's trade begun with `button` (pressed twice where it asks to be confirmed),
  // then the hand, the report and the shop: the market stays closed throughout, and the
  // next day's hand opens it again.
  void expect_closed_until_the_shop(eng::Button& button) {
    bool finished = false;
    run_->day_play->day_finished.connect(run_, [&finished] { finished = true; });
    mouse_click(button);
    // TRADE still being enabled means that the first press just asked for confirmation. This holds
    // for SKIP too, since both ways of starting the day's trade grey TRADE.
    if (!run_->view.deal_button->is_disabled()) mouse_click(button);
    advance(0.2);
    expect_market(false, "the hand playing");
    // The waits have a time limit, so a day that never finishes fails at the assert below instead
    // of hanging the test.
    for (double t = 0; t < 60 && !finished; t += 0.1) advance(0.1);
    ASSERT_TRUE(finished);
    for (double t = 0; t < 10 && !run_->day_cycle->daily_report(); t += 0.1) advance(0.1);
    ASSERT_NE(run_->day_cycle->daily_report(), nullptr);
    expect_market(false, "the report");
    for (double t = 0; t < 20 && !run_->day_cycle->end_day_shop(); t += 0.25) {
      // NEXT is pressed just when it is enabled and shown, as a player could, because emitting the
      // signal directly would get past a greyed or hidden button.
      if (!run_->day_cycle->next_button->is_disabled() &&
          run_->day_cycle->next_button_control->is_visible())
        run_->day_cycle->next_button->pressed.emit();
      advance(0.25);
    }
    // The cast gives null both when no shop is open and when another kind of screen stands there,
    // so one assert covers the two.
    auto* shop = dynamic_cast<dayend_shop*>(run_->day_cycle->end_day_shop());
    ASSERT_NE(shop, nullptr);
    expect_market(false, "the shop");
    testing::pass_shop_choices(*shop);
    expect_market(false, "the real shop");
    mouse_click(*run_->view.start_day_button);
    advance(1.0);
    ASSERT_EQ(run_->day_cycle->end_day_shop(), nullptr);
    expect_market(true, "the next day's hand");
  }
};

// Changing the queue (a card discarded and redrawn, two cards swapped) keeps it open.
TEST_F(MarketOpenTest, ArrangingTheQueueKeepsTheMarketOpen) {
  expect_market(true, "the hand dealt");
  // Without confirmation a single click carries out the action, and the tokens set next pay for
  // the discard and the move.
  run_->confirm_action = false;
  run_->position_fields.set_tokens(20);
  const std::string first = front_card(*run_)->mydictkey;
  run_->hand_modes._on_remove_mode_button_pressed();
  mouse_click(*front_card(*run_));
  advance(0.5);
  ASSERT_NE(front_card(*run_)->mydictkey, first) << "the front card was discarded";
  run_->hand_modes._on_move_mode_button_pressed();
  // Fetched after the discard, because the front card noted earlier has been replaced by a drawn
  // one.
  const std::vector<MySkillButton*> cards = queue_cards(*run_);
  ASSERT_GE(cards.size(), 2u);
  const std::vector<std::string> before = queue_keys();
  mouse_click(*cards[0]);
  mouse_click(*cards[1]);
  advance(0.5);
  ASSERT_NE(queue_keys(), before) << "two cards were swapped";
  // Leaves the move mode, so the market is judged with the hand back in its normal state.
  run_->hand_modes.set_hand_mode_norm(true);
  expect_market(true, "the queue arranged");
}

TEST_F(MarketOpenTest, TradeClosesTheMarketUntilTheNextHand) {
  ASSERT_NO_FATAL_FAILURE(expect_closed_until_the_shop(*run_->view.deal_button));
}

// SKIP takes the same walk as TRADE, from the hand through the report and the shop, so the helper
// is shared and just the button differs.
TEST_F(MarketOpenTest, SkipClosesTheMarketUntilTheNextHand) {
  ASSERT_NO_FATAL_FAILURE(expect_closed_until_the_shop(*run_->view.skip_round_button));
}

TEST_F(PillEffectsTest, OfferFiltersByPill) {
  for (int id : {1, 4, 5, 6, 8, 9, 10, 11, 12, 13}) EXPECT_TRUE(dic().can_be_spawned(id, run_)) << id;
  // Being usable and being offered are separate: pill 0 works in the open market but is kept out
  // of the offers.
  EXPECT_FALSE(dic().can_be_spawned(0, run_));
  EXPECT_FALSE(dic().can_be_spawned(PillsDic::LOCKED_ID, run_));
  EXPECT_TRUE(dic().can_be_spawned(2, run_));
  run_->tutorial_enabled = true;
  EXPECT_FALSE(dic().can_be_spawned(2, run_)) << "not in the tutorial run";
  for (int id : {3, 7}) {
    std::set<bool> answers;
    for (int i = 0; i < 64; ++i) answers.insert(dic().can_be_spawned(id, run_));
    // A set of bool can hold two values at most, so a size of 2 means that both yes and no came up
    // in the 64 calls.
    EXPECT_EQ(answers.size(), 2u) << id << " answers at random";
  }
}

}  // namespace

// The shop's pills in a shop: the card choice is open, the weekly event is not.
class PillShopTest : public testing::RunScreenFixture {};

TEST_F(PillShopTest, PsychedelicAndPainkillerNeedTheirShopPanels) {
  boot(1);
  // The day button leads to the shop here, before any hand has been played.
  run_->view.start_day_button->pressed.emit();
  advance(0.5);
  auto* shop = dynamic_cast<dayend_shop*>(run_->day_cycle->end_day_shop());
  ASSERT_NE(shop, nullptr);
  PillsDic& dic = PillsDic::instance();
  EXPECT_FALSE(dic.can_use(6, run_, nullptr)) << "the card-type screen shows no card offers";
  // Opening the card choice is what makes pill 6 usable. Pill 2 stays refused until the weekly
  // event is shown further down.
  shop->_on_new_cards_button_pressed();
  EXPECT_TRUE(dic.can_use(6, run_, nullptr));
  EXPECT_FALSE(dic.can_use(2, run_, nullptr));
  EXPECT_TRUE(dic.can_use(3, run_, nullptr)) << "tokens work in the shop as well";
  EXPECT_FALSE(dic.can_use(10, run_, nullptr));
  shop->view.weekly_event->show();
  EXPECT_TRUE(dic.can_use(2, run_, nullptr));
}

// PAINKILLER in a week's first shop: CONFIRM is greyed while the new offer comes in, and
// neither a click nor a direct press takes it until the pause is over.
TEST_F(PillShopTest, PainkillerGreysTheEventConfirmUntilItsPauseEnds) {
  boot(1);
  ASSERT_NO_FATAL_FAILURE(open_first_day(0.1, 2.5));
  run_->day_play->close_desk();
  // The calendar is set before the shop loads, because the shop picks its first phase then. The
  // phase assert below confirms that it opened on the weekly event.
  run_->calendar.set_today_rework_day(6);
  run_->shop_loaded = true;
  eng::start(run_->day_cycle, run_->day_cycle->load_day_end_shop(ShopPresets{}));
  advance(1.5);
  auto* shop = dynamic_cast<dayend_shop*>(run_->day_cycle->end_day_shop());
  ASSERT_NE(shop, nullptr);
  ASSERT_EQ(shop->phase(), dayend_shop::Phase::WeeklyEvent);
  eng::Button* confirm = shop->view.event.confirm_button;
  ASSERT_FALSE(confirm->is_disabled());
  const std::string first = shop->indexevent;
  // The number of perks before the pause tells whether an event was taken, since taking one adds a
  // perk.
  const std::size_t perks = run_->all_passive_buttons.size();

  PillsDic::instance().active_pill(2, run_, run_->pill_row->all_pill_buttons.front());
  // Short enough to stop within the pause: the new offer is in place already, but CONFIRM is still
  // greyed.
  advance(0.1);
  EXPECT_NE(shop->indexevent, first) << "the offer is rerolled at once";
  EXPECT_TRUE(confirm->is_disabled());
  mouse_click(*confirm);
  // The click is stopped by the disabled button. This call goes past the button, so the handler
  // has to refuse by itself.
  shop->_on_confirm_event_button_pressed();
  EXPECT_EQ(run_->all_passive_buttons.size(), perks) << "no event is taken during the pause";
  EXPECT_EQ(shop->phase(), dayend_shop::Phase::WeeklyEvent);

  advance(0.6);
  EXPECT_FALSE(run_->on_pill);
  EXPECT_FALSE(confirm->is_disabled());
  // The event's index is a perk id kept as text. It is read after the reroll, so the perk gained
  // must be the new offer and not the first one.
  const int offered = std::stoi(shop->indexevent);
  mouse_click(*confirm);
  EXPECT_EQ(run_->all_passive_buttons.size(), perks + 1);
  EXPECT_TRUE(run_->has_passive(offered));
}

}  // namespace qm
