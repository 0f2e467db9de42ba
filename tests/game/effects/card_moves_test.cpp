// How a card plays: the price moves of each mode and the dead card as a table, pressing
// a fixture card through the catalogue, the last-card announcements, and the frame and
// tail of the after-trigger step.

#include "game/effects/card_moves.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "card_run_fixture.h"
#include "engine/io/log_capture.h"

namespace qm {
namespace {

using testing::CardRunFixture;

// Plays cards against the fixture's single stock, which stands at 100, and reads the result back
// from its newest candle, the last-card mark and the count per signal. A drawn card goes either
// straight to a move function or through press_card, which finds its functions in the catalogue,
// so a test registers them before the press. The after-trigger step is a separate call that
// follows the move. changeamount stays 0 unless a test sets it, and show_next_candle moves the
// stock's day on between presses.
constexpr int CARD_A = 101;  // fixture cards take ids of the table; their functions are the test's
constexpr int CARD_B = 102;

using MoveTest = CardRunFixture;

// A relative move closes at 100 x (1 + (amount + add / 100) x mult): 0.03 with 2 points and a
// factor of 1.5 gives 0.075, so 107.5. The own-modifier form of a dead card drops the amount and
// keeps the rest: 2 points x 1.5 is 3 %, so 103, and 0 points stay at 100 whatever the factor. An
// absolute price ignores both modifiers.
TEST_F(MoveTest, EachPriceModeAndTheDeadCardCloseByTheirFormula) {
  enum class Move { standard, unmodified, absolute, dead };
  enum class Off { none, deleted, switched_off, event };
  struct Case {
    const char* name;
    Move move;
    double amount;  // b for the relative moves, the price for the absolute one
    double add;     // price_modifier_add, in points
    double mult;    // price_modifier_mult
    Off off;
    DeadForm dead_form;
    double close;  // from a previous close of 100
  };
  const std::vector<Case> cases = {
      {"+3 %", Move::standard, 0.03, 0, 1, Off::none, DeadForm::flat, 103},
      {"-5 % doubled", Move::standard, -0.05, 0, 2, Off::none, DeadForm::flat, 90},
      {"(3 + 2 points) x 1.5", Move::standard, 0.03, 2, 1.5, Off::none, DeadForm::flat, 107.5},
      {"a card that applies no modifiers", Move::unmodified, -0.2, 5, 2, Off::none, DeadForm::flat,
       80},
      {"absolute: the close is the price", Move::absolute, 42, 5, 3, Off::none, DeadForm::flat, 42},
      {"deleted, flat", Move::standard, 0.03, 2, 1.5, Off::deleted, DeadForm::flat, 100},
      {"switched off, flat", Move::standard, 0.5, 0, 1, Off::switched_off, DeadForm::flat, 100},
      {"off by an event, flat", Move::standard, 0.5, 0, 1, Off::event, DeadForm::flat, 100},
      {"dead, own modifier", Move::standard, 0.5, 2, 1.5, Off::deleted, DeadForm::own_modifier,
       103},
      {"dead, own modifier at 0 points", Move::standard, 0.5, 0, 4, Off::switched_off,
       DeadForm::own_modifier, 100},
      {"absolute but dead", Move::absolute, 42, 0, 1, Off::switched_off, DeadForm::flat, 100},
      {"the dead move itself", Move::dead, 0, 1, 1, Off::none, DeadForm::own_modifier, 101},
      // Growth past every bound (a doubling, a power) never reaches the price as NaN: the
      // stock plays such a move flat.
      {"a move that is not a number", Move::standard, std::nan(""), 0, 1, Off::none,
       DeadForm::flat, 100},
      {"infinite growth times 0", Move::standard, HUGE_VAL, 0, 0, Off::none, DeadForm::flat, 100},
  };
  MySkillButton& card = draw(CARD_A, "7");
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    stand_at(100);
    card.price_modifier_add = c.add;
    card.price_modifier_mult = c.mult;
    // One card serves every row, so all three flags are written each time; one left over from the
    // row before would make a live row play dead.
    card.remove_queued = c.off == Off::deleted;
    card.deactivate = c.off == Off::switched_off;
    card.long_deactivate = c.off == Off::event;
    // Clears the mark left by the row before, so the check on last_used_skill below proves that
    // this row's own move wrote it, dead or not.
    run().start_day_last_used_skill();
    MoveRefs refs;
    refs.dead_form = c.dead_form;
    switch (c.move) {
      case Move::standard:
        standard_move(run(), card, c.amount, refs);
        break;
      case Move::unmodified:
        standard_move(run(), card, c.amount, refs, false);
        break;
      case Move::absolute:
        absolute_move(run(), card, c.amount, refs);
        break;
      case Move::dead:
        dead_move(run(), card, refs);
        break;
    }
    // One candle comes from stand_at and one from the move; a dead card that skipped its tick
    // would leave 1.
    EXPECT_EQ(candles(), 2u) << "exactly one candle";
    EXPECT_NEAR(newest_close(), c.close, 1e-9);
    EXPECT_EQ(run().last_used_skill(), CARD_A);
  }
}

TEST_F(MoveTest, ADeadFixtureCardStillTakesItsTickAndCountsItsTrigger) {
  int effects = 0;
  CardFunctions f;
  f.active_item = card_action([](CardRun& r, MySkillButton& b) { standard_move(r, b, 0.05); });
  // The counter sits inside the effect handed to after_trigger, so it tells whether the effect
  // ran, not whether the trigger was called.
  f.on_visible_trigger = card_action([&effects](CardRun& r, MySkillButton& b) {
    after_trigger(r, b, [&effects] { effects += 1; });
  });
  dic.effects().register_card(CARD_A, f);

  MySkillButton& card = draw(CARD_A, "7");
  card.remove_queued = true;
  run().start_day_last_used_skill();
  press_card(run(), card);
  EXPECT_EQ(candles(), 2u);
  EXPECT_DOUBLE_EQ(newest_close(), 100) << "a flat candle";
  EXPECT_EQ(run().last_used_skill(), CARD_A);
  EXPECT_EQ(run().prev_played_cards, std::vector<int>{CARD_A});
  EXPECT_EQ(heard_of("new_skill_used"), 1);

  show_next_candle();
  dic.effects().on_visible_trigger(CARD_A, screen.get(), &card);
  EXPECT_EQ(effects, 0) << "the after-effect is for live cards";
  EXPECT_EQ(card.has_triggered_for, 1);
  EXPECT_FLOAT_EQ(card.get_scale().x, 1.1f);
  // changeamount is still 0, which counts as a rise, so even a flat candle announces price_raised.
  EXPECT_EQ(heard_of("price_raised"), 1);
  EXPECT_EQ(heard_of("pre_first_card_trigger") + heard_of("pre_last_card_trigger"), 0)
      << "a dead card sends no position signal";

  // Live again, the same card's press writes its own move on top of the shown candle.
  card.remove_queued = false;
  press_card(run(), card);
  EXPECT_NEAR(newest_close(), 105, 1e-9);
  // The dead press already left this card as the last one used, so the live press counts as a
  // repeat.
  EXPECT_EQ(heard_of("consecutive_skill_used"), 1);
}

TEST_F(MoveTest, TheLastCardPressedAnnouncesANewOrTheSameCard) {
  MySkillButton& a = draw(CARD_A, "1");
  MySkillButton& b = draw(CARD_B, "2");
  run().start_day_last_used_skill();
  EXPECT_EQ(heard_of("new_skill_used") + heard_of("consecutive_skill_used"), 0)
      << "the start of a day stores its mark silently";
  // news and repeats are running totals since the start of the day, not counts per step.
  struct Step {
    MySkillButton* card;
    int news;
    int repeats;
  };
  // Only the card directly before matters: a after b is new again, the third news, although a was
  // played earlier the same day.
  const std::vector<Step> steps = {{&a, 1, 0}, {&a, 1, 1}, {&b, 2, 1}, {&a, 3, 1}, {&a, 3, 2}};
  for (const Step& s : steps) {
    standard_move(run(), *s.card, 0.01);
    show_next_candle();
    EXPECT_EQ(heard_of("new_skill_used"), s.news);
    EXPECT_EQ(heard_of("consecutive_skill_used"), s.repeats);
  }
}

// The bounce multiplies the scale by 1.1 as long as it is below 3. The limit is checked before
// growing, so 2.9 still goes to 3.19, while 3.0 and 3.5 stay as they are.
TEST_F(MoveTest, TheTailGrowsToThreeBouncesByTheMoveAndCountsEveryThirdAndFifth) {
  struct Case {
    float scale_before;
    float scale_after;
  };
  const std::vector<Case> growth = {{1.0f, 1.1f}, {2.9f, 3.19f}, {3.0f, 3.0f}, {3.5f, 3.5f}};
  MySkillButton& card = draw(CARD_A, "1");
  for (const Case& c : growth) {
    card.set_scale({c.scale_before, c.scale_before});
    after_trigger_tail(run(), card);
    EXPECT_NEAR(card.get_scale().x, c.scale_after, 1e-5) << "from " << c.scale_before;
    EXPECT_NEAR(card.get_scale().y, c.scale_after, 1e-5);
  }

  // The growth calls above also counted triggers and raised signals, so both counters restart
  // here. The 15 tails then reach a multiple of three 5 times and a multiple of five 3 times.
  heard.clear();
  card.set_has_triggered_for(0);
  changeamount = -0.5;
  for (int i = 0; i < 15; ++i) after_trigger_tail(run(), card);
  EXPECT_EQ(card.has_triggered_for, 15);
  EXPECT_EQ(heard_of("price_dropped"), 15);
  EXPECT_EQ(heard_of("price_raised"), 0);
  EXPECT_EQ(heard_of("retriggered_3_times"), 5);
  EXPECT_EQ(heard_of("retriggered_5_times"), 3);
  // The fixture's seam reads this field at each call, so the change holds from the next tail on,
  // the 16th.
  changeamount = 0;
  after_trigger_tail(run(), card);
  EXPECT_EQ(heard_of("price_raised"), 1) << "no change counts as a rise";
}

TEST_F(MoveTest, TheRunScreensOwnBounceAndTriggerCounterReplaceTheTailsDefaults) {
  std::vector<std::string> calls;
  run().seams.play_bounce = [&calls](MySkillButton&) { calls.push_back("bounce"); };
  // The tail passes the new total, not an increment, and leaves storing it to the seam. Starting
  // from 2 makes it 3, a count at which the default step would announce retriggered_3_times.
  run().seams.set_has_triggered_for = [&calls](MySkillButton& b, int n) {
    calls.push_back("count " + std::to_string(n));
    b.set_has_triggered_for(n);
  };
  MySkillButton& card = draw(CARD_A, "1");
  card.set_has_triggered_for(2);
  after_trigger_tail(run(), card);
  EXPECT_EQ(calls, (std::vector<std::string>{"bounce", "count 3"}));
  EXPECT_EQ(heard_of("price_raised") + heard_of("retriggered_3_times"), 0)
      << "announced once, by the run screen's own steps";
}

// Listeners and the effect write to one list, so the comparison covers order as well as presence:
// position signals, then the effect, then the price signal from the tail.
TEST_F(MoveTest, TheFrameSendsPositionSignalsBeforeTheEffectOfALiveCard) {
  std::vector<std::string> order;
  for (const char* name : {"pre_first_card_trigger", "pre_second_card_trigger",
                           "pre_last_card_trigger", "price_raised"}) {
    // name is captured by value, since the connection is used long after its loop pass has ended.
    signals.find(name)->connect([&order, name] { order.push_back(name); });
  }
  auto effect = [&order] { order.push_back("effect"); };

  MySkillButton& alone = draw(CARD_A, "1");
  after_trigger(run(), alone, effect);
  EXPECT_EQ(order, (std::vector<std::string>{"pre_first_card_trigger", "pre_last_card_trigger",
                                             "effect", "price_raised"}))
      << "a card alone is first and last";

  // With two cards in the hand the later one is both second and last, so it sends both signals and
  // no first one.
  MySkillButton& second = draw(CARD_B, "2");
  order.clear();
  after_trigger(run(), second, effect);
  EXPECT_EQ(order, (std::vector<std::string>{"pre_second_card_trigger", "pre_last_card_trigger",
                                             "effect", "price_raised"}));

  second.deactivate = true;
  order.clear();
  after_trigger(run(), second, effect);
  EXPECT_EQ(order, std::vector<std::string>{"price_raised"});
  order.clear();
  // The extra argument lets the effect run for a dead card, but the position signals stay unsent.
  after_trigger(run(), second, effect, true);
  EXPECT_EQ(order, (std::vector<std::string>{"effect", "price_raised"}))
      << "an effect that acts for a dead card too";
}

// The wrapper made by card_action takes pointers and hands the function references, so it has to
// drop the call when the screen or the card is null, or when the slot holds no card.
TEST_F(MoveTest, WithoutARunScreenOrAStockNothingIsWrittenAndNothingBreaks) {
  int calls = 0;
  CardFunctions::Action action = card_action([&calls](CardRun&, MySkillButton&) { calls += 1; });
  MySkillButton& card = draw(CARD_A, "1");
  action(nullptr, &card);
  action(screen.get(), nullptr);
  MySkillButton empty;
  action(screen.get(), &empty);
  EXPECT_EQ(calls, 0);
  action(screen.get(), &card);
  EXPECT_EQ(calls, 1);

  eng::LogCapture log;
  // Without a stock the move still sets the last-card mark, and it logs a warning instead of
  // writing a candle.
  run().seams.new_stock = [] { return nullptr; };
  standard_move(run(), card, 0.03);
  EXPECT_EQ(run().last_used_skill(), CARD_A);
  EXPECT_TRUE(log.contains(eng::LogLevel::Warn, "no traded stock"));
}

TEST_F(MoveTest, ACardWithoutFunctionsIsNamedAndFillsItsTickWithAFlatCandle) {
  eng::LogCapture log;
  MySkillButton& stray = draw(CARD_B, "5");  // nothing registered for it
  // The 3 points would show as a close of 103 if the fallback candle used the card's own modifier;
  // the close of 100 below shows that it does not.
  stray.price_modifier_add = 3;
  for (int i = 0; i < 2; ++i) {
    press_card(run(), stray);
    show_next_candle();
    dic.effects().on_visible_trigger(CARD_B, screen.get(), &stray);
  }
  // The starting candle plus one for each of the two presses.
  EXPECT_EQ(candles(), 3u);
  EXPECT_DOUBLE_EQ(newest_close(), 100);
  EXPECT_EQ(run().prev_played_cards, (std::vector<int>{CARD_B, CARD_B}));
  // The single warning covers two presses and two visible triggers, so the missing trigger
  // function adds none of its own.
  EXPECT_EQ(log.count(eng::LogLevel::Warn), 1u) << "named once, not at every press";
  EXPECT_TRUE(log.contains(eng::LogLevel::Warn, "active_item_102"));
}

// 1.234 is snapped to 1.23 before it reaches the cards, and it overwrites the 7 set on one of
// them. The move then uses the snapped value: 0.1 x 1.23 is 12.3 %, so 112.3.
TEST_F(MoveTest, TheRunMultiplierSnapsAndSetsUpEveryQueuedCardAtOnce) {
  MySkillButton& a = draw(CARD_A, "1");
  MySkillButton& b = draw(CARD_B, "2");
  a.price_modifier_mult = 7;
  run().set_card_modif_mult(1.234);
  EXPECT_DOUBLE_EQ(run().card_modif_mult(), 1.23);
  EXPECT_DOUBLE_EQ(a.price_modifier_mult, 1.23) << "a card's own change ends";
  EXPECT_DOUBLE_EQ(b.price_modifier_mult, 1.23);
  stand_at(100);
  standard_move(run(), b, 0.1);
  EXPECT_NEAR(newest_close(), 112.3, 1e-9);
}

// The run keeps the raw sum and only the factor handed to the cards is floored. At the floor a 10
// % move closes at 101, which is a factor of 0.1; a sum of 0.4 lies above it and passes through
// unchanged.
TEST_F(MoveTest, CardsPlayAtLeastTheFloorOfTheRunMultiplierWhileTheSumIsKept) {
  MySkillButton& a = draw(CARD_A, "1");
  // Debuffs piled up past 0: the sum stays, so a perk that gave 0.5 takes exactly that back.
  for (double sum : {-0.4, 0.0, 0.05}) {
    SCOPED_TRACE(sum);
    run().set_card_modif_mult(sum);
    EXPECT_DOUBLE_EQ(run().card_modif_mult(), sum);
    EXPECT_DOUBLE_EQ(a.price_modifier_mult, CardRun::MIN_CARD_MODIF_MULT);
    stand_at(100);
    standard_move(run(), a, 0.1);
    EXPECT_NEAR(newest_close(), 101, 1e-9) << "a rise stays a small rise, never a fall";
  }
  run().set_card_modif_mult(-0.4 + 0.5);
  EXPECT_DOUBLE_EQ(run().card_modif_mult(), 0.1);
  run().set_card_modif_mult(0.4);
  EXPECT_DOUBLE_EQ(a.price_modifier_mult, 0.4);
}

}  // namespace
}  // namespace qm
