// The autoplay driver's own parts: the checks catch a planted fault and name it, the
// greedy player reads the cards' promised moves as a player would, and a run's record
// survives its trip between processes.
#include <gtest/gtest.h>

#include <cmath>

#include "autoplay_run.h"
#include "batch_summary.h"
#include "card_reading.h"
#include "engine/audio/audio_server.h"
#include "engine/io/translation.h"
#include "game/core/game_start.h"
#include "game/core/services.h"
#include "game/dayend/week_targets.h"
#include "run_checks.h"
#include "strategy_monkey.h"

namespace {

// Fixture for tests that play whole runs: the locale and catalogues are prepared once for the
// suite, while each test gets its own audio server with the Null output.
class AutoplayRun : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    eng::set_locale("en");
    qm::prepare_catalogues();
  }

  // The common starting point. A test copies it and overrides only what it studies, so two runs in
  // one test differ by just the options changed between them.
  static autoplay::RunOptions short_run() {
    autoplay::RunOptions o;
    o.seed = 1;
    o.max_days = 4;
    return o;
  }

  // Must stay declared before installed_audio_, which takes its address: members are built in this
  // order and destroyed in reverse, so the server outlives its installation.
  eng::AudioServer audio_{eng::AudioOutput::Null};
  qm::ScopedAudio installed_audio_{&audio_};
};

TEST_F(AutoplayRun, PlantedDuplicateKeyStopsTheRunAndIsNamed) {
  autoplay::RunOptions o = short_run();
  // The same options run first without the fault, so that a broken result below points to the
  // plant and not to the seed.
  const autoplay::RunResult clean = autoplay::play_one_run(o);
  ASSERT_EQ(clean.fault, "") << "the unplanted run must pass its checks";
  // Asserted, since a run that ended on day 1 would never meet the fault and the expectations on
  // the second run would prove nothing.
  ASSERT_GE(clean.days, 2) << "the run must reach the day the fault is planted on";

  o.plant = autoplay::PlantedFault::duplicate_key;
  const autoplay::RunResult r = autoplay::play_one_run(o);
  EXPECT_EQ(r.outcome, "broken");
  // The report must carry the invariant's name and both piles that hold the key; where they stand
  // in the text is left open.
  EXPECT_NE(r.fault.find(autoplay::invariant::DUPLICATE_KEY), std::string::npos) << r.fault;
  EXPECT_NE(r.fault.find("draw pile"), std::string::npos) << r.fault;
  EXPECT_NE(r.fault.find("discard pile"), std::string::npos) << r.fault;
  // rfind from position 0 can match only at the very start, so this is a prefix test: the report
  // opens with the seed, day and tick.
  EXPECT_EQ(r.fault.rfind("seed 1 day 2 tick ", 0), 0u) << r.fault;
}

TEST_F(AutoplayRun, ADeadEndStopsTheRunWithTheInputThatLedThere) {
  autoplay::RunOptions o = short_run();
  // The kept inputs checked at the end are bounded by a constant of the monkey strategy, so the
  // run has to be played by it.
  o.strategy = autoplay::StrategyKind::monkey;
  o.plant = autoplay::PlantedFault::dead_end;
  const autoplay::RunResult r = autoplay::play_one_run(o);
  EXPECT_EQ(r.outcome, "dead-end");
  EXPECT_NE(r.fault.find("no way on"), std::string::npos) << r.fault;
  // Only the seed and day are pinned here; what follows them may change without failing the test.
  EXPECT_EQ(r.fault.rfind("seed 1 day 1 ", 0), 0u) << r.fault;
  EXPECT_FALSE(r.last_events.empty());
  EXPECT_LE(r.last_events.size(), autoplay::MonkeyStrategy::KEPT_EVENTS);
}

// The counterpart of the duplicate key test: same seed, same day limit and same fault, but checks
// off. The empty fault shows that the report there comes from the checks and not from the run
// stumbling over the duplicate by itself.
TEST_F(AutoplayRun, WithoutChecksThePlantedFaultGoesUnseen) {
  autoplay::RunOptions o = short_run();
  o.plant = autoplay::PlantedFault::duplicate_key;
  o.checks = false;
  const autoplay::RunResult r = autoplay::play_one_run(o);
  EXPECT_NE(r.outcome, "broken");
  EXPECT_EQ(r.fault, "");
}

// At difficulty 6 the first day saves nothing until the week's event is taken: the
// reload step waits for a save point the game keeps, and every reload loads.
TEST_F(AutoplayRun, ReloadingAtEverySavePointOnDayOneOfDifficultySixLoadsEachTime) {
  autoplay::RunOptions o = short_run();
  o.difficulty = 6;
  o.max_days = 2;
  o.reload_every = 1;
  o.title_tour = false;
  const autoplay::RunResult r = autoplay::play_one_run(o);
  EXPECT_EQ(r.fault, "");
  EXPECT_NE(r.outcome, "broken");
  // Without this, a run that never reached a save point would also pass with an empty fault.
  EXPECT_GE(r.reloads, 2);
}

// Plays each strategy twice in one process with equal options. Unseeded randomness, or state that
// the first run leaves behind for the second, can show up here as a different ending.
TEST_F(AutoplayRun, TheSameOptionsPlayTheSameRun) {
  for (autoplay::StrategyKind kind :
       {autoplay::StrategyKind::greedy, autoplay::StrategyKind::monkey}) {
    autoplay::RunOptions o = short_run();
    o.strategy = kind;
    const autoplay::RunResult a = autoplay::play_one_run(o);
    const autoplay::RunResult b = autoplay::play_one_run(o);
    EXPECT_EQ(a.outcome, b.outcome) << autoplay::strategy_name(kind);
    EXPECT_EQ(a.days, b.days) << autoplay::strategy_name(kind);
    // Compared exactly: the same arithmetic in the same order gives the same balance to the last
    // bit.
    EXPECT_EQ(a.balance, b.balance) << autoplay::strategy_name(kind);
  }
}

TEST_F(AutoplayRun, TheTargetFactorScalesEveryWeeksTarget) {
  autoplay::RunOptions o = short_run();
  o.seed = 3;
  // Forty days leave room for eight five-day weeks, more than the six targets asked for below.
  o.max_days = 40;
  // A hundredth of the usual target also keeps the weeks easy enough to pass for the run to get
  // that far.
  o.target_mult = 0.01;
  const autoplay::RunResult r = autoplay::play_one_run(o);
  EXPECT_EQ(r.fault, "");
  ASSERT_GE(r.targets.size(), 6u) << "the run must reach its later weeks";
  const auto& table = qm::WeekTargets::debt_days();
  for (const auto& [day, target] : r.targets) {
    // The table is keyed by the day before a week starts, written as text. Integer division rounds
    // down to it: days 1 to 5 give "0", day 6 gives "5" and day 12 gives 11 / 5 * 5 = "10".
    const auto row = table.find(std::to_string((day - 1) / 5 * 5));
    ASSERT_NE(row, table.end()) << day;
    // The game's factors stay within a few times its table; scaled, far below it.
    EXPECT_LT(target, row->second * 0.1) << "day " << day;
  }
}

// Asks only that the run gets through: no fault, no stall, no dead end and at least one day.
// Whether it is won or lost does not matter.
TEST_F(AutoplayRun, ARunHoldingShopPerksPlaysThroughItsChecks) {
  autoplay::RunOptions o = short_run();
  o.strategy = autoplay::StrategyKind::random;
  o.start_perks = 30;
  const autoplay::RunResult r = autoplay::play_one_run(o);
  EXPECT_EQ(r.fault, "");
  EXPECT_NE(r.outcome, "stalled");
  EXPECT_NE(r.outcome, "dead-end");
  EXPECT_GE(r.days, 1);
}

TEST(CardReading, PromisedMovesInPercentOfThePriceNow) {
  struct Case {
    const char* text;
    double price;
    double percent;
  };
  // Percentages are taken as written, while dollar amounts depend on the price: +$10 at 50 is 20,
  // and setting 20 to $10 is -50. A condition on the present price decides whether the move
  // counts, but one on the price after triggering does not hold back the +10%. A placeholder such
  // as -xxx% promises 0.
  const Case cases[] = {
      {"+3% PRICE", 100, 3},
      {"-15% PRICE.", 100, -15},
      {"[color=green]+3.5%[/color] PRICE", 100, 3.5},
      {"-xxx% PRICE.\n\nEFFECT MODIFIED BY -1% FOR EACH BEAR CARD QUEUED.", 100, 0},
      {"MODIFY PRICE BY +$10.\n\nTHIS CARD IS DELETED AFTER 3 TRIGGER(S).", 50, 20},
      {"MODIFY PRICE BY -$10.\nTHIS CARD CANNOT SET PRICE TO BELOW $1.", 200, -5},
      {"IF PRICE IS UNDER $100, +10% PRICE.\n\nOTHERWISE, DOES NOTHING.", 80, 10},
      {"IF PRICE IS UNDER $100, +10% PRICE.\n\nOTHERWISE, DOES NOTHING.", 120, 0},
      {"+10% PRICE.\n\nIF PRICE IS OVER $100 AFTER TRIGGERING, PERMANENTLY MODIFY", 150, 10},
      {"IF THE PRICE IS OVER $10, SET THE PRICE TO $10.\n\nTHEN, LOSE ALL TOKENS.", 20, -50},
      {"IF THE PRICE IS OVER $10, SET THE PRICE TO $10.\n\nTHEN, LOSE ALL TOKENS.", 5, 0},
      {"GAIN +1 TOKEN.", 100, 0},
      {"PRICE +1.5%\n\nIF QUEUED IN ONE OF FIRST THREE SLOTS, GIVE +1 TRIGGER COUNT", 100, 1.5},
      {"PRICE -2%", 100, -2},
      {"PRICE BY CARD", 100, 0},
  };
  for (const Case& c : cases)
    EXPECT_NEAR(autoplay::promised_move_percent(c.text, c.price), c.percent, 1e-9)
        << c.text << " at " << c.price;
}

TEST(CardReading, AMoveOnASlotConditionCountsOnlyInThatSlot) {
  struct Case {
    const char* text;
    autoplay::QueueSlot slot;
    double percent;
  };
  const char* first = "IF QUEUED IN FIRST SLOT, PRICE +10%.\n\nOTHERWISE, DOES NOTHING.";
  const char* last = "IF QUEUED IN THE LAST SLOT, PRICE -10%.\n\nDOES NOTHING OTHERWISE.";
  const char* third = "IF QUEUED IN SLOT 3, +3% PRICE AND GAIN +3 TOKEN.";
  const char* later = "PRICE +1.5%\n\nIF QUEUED IN ONE OF FIRST THREE SLOTS, GIVE +1 TRIGGER COUNT";
  // A slot is {index, count} with the index from 0, so SLOT 3 is index 2 and the last of five is
  // 4. {-1, 0} must meet neither condition, although -1 equals 0 - 1 and a bare comparison with
  // count - 1 would take it for the last slot.
  const Case cases[] = {
      {first, {0, 5}, 10},  {first, {1, 5}, 0},  {first, {-1, 0}, 0},
      {last, {4, 5}, -10},  {last, {0, 5}, 0},   {last, {-1, 0}, 0},
      {third, {2, 5}, 3},   {third, {0, 5}, 0},
      {later, {4, 5}, 1.5},  // the slot condition there is on the next sentence's effect
  };
  for (const Case& c : cases)
    EXPECT_NEAR(autoplay::promised_move_percent(c.text, 100, c.slot), c.percent, 1e-9)
        << c.text << " in slot " << c.slot.index << " of " << c.slot.count;
}

// The greedy player reads a text once and weighs it at every price and slot it tries, so
// nothing that depends on them may be fixed by the reading.
TEST(CardReading, OneReadingWeighsEachPriceAndSlotAsAFreshReading) {
  struct Case {
    const char* text;
    double price;
    autoplay::QueueSlot slot;
    double percent;
  };
  const char* step = "MODIFY PRICE BY -$10.\nTHIS CARD CANNOT SET PRICE TO BELOW $1.";
  const char* set_to = "IF THE PRICE IS OVER $10, SET THE PRICE TO $10.\n\nTHEN, LOSE ALL TOKENS.";
  const char* under = "IF PRICE IS UNDER $100, +10% PRICE.\n\nOTHERWISE, DOES NOTHING.";
  const char* first = "IF QUEUED IN FIRST SLOT, PRICE +10%.\n\nOTHERWISE, DOES NOTHING.";
  const char* nth = "IF QUEUED IN SLOT 3, +3% PRICE AND GAIN +3 TOKEN.";
  // Texts without a slot condition leave the slot at its defaults. The step at price 0 expects 0,
  // where a plain division by the price would give no finite number.
  const Case cases[] = {
      {step, 200, {}, -5},          {step, 50, {}, -20},          {step, 0, {}, 0},
      {set_to, 20, {}, -50},        {set_to, 40, {}, -75},        {set_to, 5, {}, 0},
      {under, 80, {}, 10},          {under, 100, {}, 0},          {under, 120, {}, 0},
      {first, 100, {0, 3}, 10},     {first, 100, {1, 3}, 0},      {first, 50, {0, 1}, 10},
      {nth, 100, {2, 5}, 3},        {nth, 100, {3, 5}, 0},        {nth, 100, {2, 3}, 3},
  };
  // Every case of a text against one reading of it, in an order that crosses its bounds.
  for (const char* text : {step, set_to, under, first, nth}) {
    // Built outside the case loop so that one object answers all cases of its text. A new reading
    // for each case would hide a price or slot frozen while reading.
    const autoplay::Promise once(text);
    for (const Case& c : cases) {
      // Compares pointers, not characters. This works because the cases and the outer list copy
      // the same five pointers; a case given its own literal could be skipped without any failure.
      if (c.text != text) continue;
      EXPECT_DOUBLE_EQ(once.percent_at(c.price, c.slot), c.percent)
          << c.text << " at " << c.price << " in slot " << c.slot.index;
    }
  }
}

// The factor multiplies the shares held: 0 sells them all, 2 doubles them, 1.1 adds a tenth, and 1
// is the answer for a text that only moves the price.
TEST(CardReading, WhatACardDoesToThePosition) {
  EXPECT_EQ(autoplay::promised_position_factor(
                "IMMEDIATELY EXIT POSITION.\n\nSELL ALL SHARES IF HOLDING ANY"),
            0);
  EXPECT_EQ(autoplay::promised_position_factor(
                "BUY EXTRA SHARES EQUAL TO THE SHARE AMOUNT HELD, EVEN IF BALANCE IS INSUFFICIENT."),
            2);
  // 1.1 has no exact binary form, so this case allows a few units in the last place while the
  // whole factors are compared exactly.
  EXPECT_DOUBLE_EQ(autoplay::promised_position_factor(
                       "BUY EXTRA SHARES EQUAL TO 10% OF SHARE AMOUNT HELD."),
                   1.1);
  EXPECT_EQ(autoplay::promised_position_factor("+3% PRICE"), 1);
}

// Writes a record to one line and reads it into a fresh one. A field left out on either side keeps
// its fresh value there and fails its comparison, so a new field needs a line in both halves of
// this test.
TEST(BatchRecord, ARunCrossesBetweenProcessesWhole) {
  autoplay::RunRecord rec;
  rec.seed = 42;
  rec.result.outcome = "dead-end";
  rec.result.days = 17;
  rec.result.weeks_won = 3;
  rec.result.victory = true;
  rec.result.endless_days = 2;
  // Infinity is a value that some text formats for numbers cannot carry.
  rec.result.balance = INFINITY;
  // 0.25 and 0.125 are exact in binary and short in decimal, so plain equality is fair after the
  // trip through text.
  rec.result.cpu_seconds = 0.25;
  rec.result.tour_cpu_seconds = 0.125;
  rec.result.fault = "seed 42 day 17 tick 3: no way on";
  // The entries hold spaces and a comma, so text that looks like a separator must not split them.
  rec.result.last_events = {"left down at 10,20", "key Escape up"};
  rec.result.hand.rots = 4;
  rec.result.shop.types_removed = 2;
  rec.result.shop.gift_skips = 5;
  autoplay::RunRecord back;
  ASSERT_TRUE(autoplay::from_line(autoplay::to_line(rec), back));
  EXPECT_EQ(back.seed, 42u);
  EXPECT_EQ(back.result.outcome, "dead-end");
  EXPECT_EQ(back.result.days, 17);
  EXPECT_EQ(back.result.weeks_won, 3);
  EXPECT_TRUE(back.result.victory);
  EXPECT_EQ(back.result.endless_days, 2);
  EXPECT_TRUE(std::isinf(back.result.balance));
  EXPECT_EQ(back.result.cpu_seconds, 0.25);
  EXPECT_EQ(back.result.tour_cpu_seconds, 0.125);
  EXPECT_EQ(back.result.fault, rec.result.fault);
  EXPECT_EQ(back.result.last_events, rec.result.last_events);
  EXPECT_EQ(back.result.hand.rots, 4);
  EXPECT_EQ(back.result.shop.types_removed, 2);
  EXPECT_EQ(back.result.shop.gift_skips, 5);
  // Only the refusal is checked; what a failed read leaves in the record is not pinned down.
  EXPECT_FALSE(autoplay::from_line("not a record", back));
}

}  // namespace
