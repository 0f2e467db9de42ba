// The passive protocol on a run screen that has not started: passives held in slots with
// their copies, subscriptions shared by the copies, standing effects that follow the
// copy count through adding, removing and reloading, the passive steps the tick clock
// runs before the next bar, sleeping passives and the day reset, the weekly slot and the
// grid. The passives here are shop perks of the catalogue given behaviour by the test.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/io/log_capture.h"
#include "engine/io/random.h"
#include "engine/io/translation.h"
#include "engine/ui/rich_text_label.h"
#include "engine/ui/texture_rect.h"
#include "game/core/main_screen.h"
#include "game/effects/card_run.h"
#include "game/passives/my_passive_button.h"
#include "game/passives/passive_dic.h"
#include "game/passives/passive_functions.h"
#include "game/passives/passive_idioms.h"
#include "game/passives/passive_slots.h"
#include "game/turn/day_play.h"
#include "game/turn/my_skill_button.h"
#include "game/turn/tick_clock.h"

namespace qm {
namespace {

using Handler = MyPassiveButton::Handler;

// Tallies for one passive, kept by the hooks that install registers. effect goes up both for a
// queued step and for an immediate trigger, because passive_item serves both; reserve counts
// notices received, including those the guard then turns down.
struct Calls {
  int connect = 0;
  int disconnect = 0;
  int reserve = 0;
  int effect = 0;
  std::vector<double> connect_saw_count;  // perk_count while the connect hook runs
};

// Fixture with three test passives whose weights are 1, 100 and 1000, so one reading of the
// interest cap tells which standing effects are in force. Two copies of the stacker plus one of
// the other passive read 102; the weekly event alone reads 1000.
class PassiveProtocolTest : public ::testing::Test {
 protected:
  // The behaviour registry is a singleton shared by the tests of the process, so it is reset
  // before the hooks go in. The locale is fixed because some tests compare English label text. Ids
  // are taken from the catalogue pools, so no test depends on what number a pool entry has.
  void SetUp() override {
    eng::set_locale("en");
    PassiveEffects::instance().reset();
    const PassiveDic& dic = PassiveDic::instance();
    stacker_ = std::stoi(dic.norm_pool.at(0));
    other_ = std::stoi(dic.norm_pool.at(1));
    weekly_ = std::stoi(dic.all_event_pool.at(0));
    install(stacker_, stacker_calls_, 1);
    install(other_, other_calls_, 100);
    install(weekly_, weekly_calls_, 1000);
    run_ = std::make_unique<MainScreen>();
  }
  // The run goes first, while the behaviour of its held passives is still registered. The registry
  // outlives the fixture, and the hooks capture this and the Calls members by reference, so the
  // reset has to happen before those members are destroyed.
  void TearDown() override {
    run_.reset();
    PassiveEffects::instance().reset();
  }

  // A stacking passive: reserves one step per copy on every card trigger (live and
  // unserved only), acts at once on a used pill, and raises the interest cap by
  // `weight` per copy while held. Its steps log `id` into `order_`.
  void install(int id, Calls& calls, int weight) {
    PassiveEffects& fx = PassiveEffects::instance();
    fx.unregister_passive(id);
    PassiveFunctions f;
    // Runs again for further copies and makes the same two subscriptions each time. The copy tests
    // rely on a repeated pair of signal and handler counting once: otherwise three copies would
    // answer one notice three times and queue nine steps instead of three.
    f.signal_passive = [&calls](MainScreen*, MyPassiveButton* b) {
      ++calls.connect;
      calls.connect_saw_count.push_back(b->perk_count);
      b->subscribe("card_triggered", Handler::reserve_passive);
      b->subscribe("pill_used", Handler::trigger_passive);
    };
    // Takes each pair off once, however many copies had subscribed it. This mirrors the shared
    // subscription made by the connect hook, so both must name the same signals and handlers.
    f.disconnect_passive = [&calls](MainScreen*, MyPassiveButton* b) {
      ++calls.disconnect;
      b->unsubscribe("card_triggered", Handler::reserve_passive);
      b->unsubscribe("pill_used", Handler::trigger_passive);
    };
    // The call is counted before the guard, so a sleeping or already served passive still shows
    // that the notice arrived. A weekly event has a perk_count of 0, and looping over that would
    // queue nothing, hence the fixed single step.
    f.reserve_passive = [&calls](MainScreen* run, MyPassiveButton* b) {
      ++calls.reserve;
      if (!b->live_and_unserved(run->current_queue_skill())) return;
      const int steps = b->is_weekly() ? 1 : static_cast<int>(b->perk_count);
      for (int i = 0; i < steps; ++i) run->passive_slots().queue_passive_step(b);
    };
    f.passive_item = [this, &calls, id](MainScreen*, MyPassiveButton* b) {
      ++calls.effect;
      order_.push_back(std::to_string(id));
      b->queued_trigger = false;
    };
    // Linear in the number of copies, so applying a negative number takes off exactly what a
    // positive one put on. With weight 1, three copies and then minus two leave +1. The hook keeps
    // no state of its own.
    f.standing_effect = [weight](MainScreen* run, MyPassiveButton*, double copies) {
      run->max_token_interest += static_cast<int>(copies) * weight;
    };
    fx.register_passive(id, std::move(f));
  }

  // Gains the copies one at a time rather than setting a count, so the connect hook runs per copy
  // as in single gains. Returns what the last gain gave: the shared slot, or null if the screen
  // refused the id or times is 0.
  MyPassiveButton* add(int id, int times = 1, bool temp_disabled = false) {
    MyPassiveButton* b = nullptr;
    for (int i = 0; i < times; ++i) b = run_->add_new_passive_button(id, temp_disabled);
    return b;
  }
  // The cap reads 5 with no passive held, so this is the sum of the standing effects in force and
  // should be 0 again once everything has been removed.
  int interest_bonus() const { return run_->max_token_interest - 5; }
  // Returns a copy of the slot order at the time of the call. Adding or removing a passive can
  // reorder or grow the grid, so tests ask again after a change instead of keeping an old vector.
  std::vector<MyPassiveButton*> grid() const { return run_->passive_slots().grid_slots(); }

  int stacker_ = 0, other_ = 0, weekly_ = 0;
  Calls stacker_calls_, other_calls_, weekly_calls_;
  std::vector<std::string> order_;
  std::unique_ptr<MainScreen> run_;
};

// ---- Copies ----

class CopyCountTest : public PassiveProtocolTest, public ::testing::WithParamInterface<int> {};

// Runs for one, two and three copies. With three, the connect hook runs three times and sees
// counts 0, 1 and 2, yet one notice makes one reserve call that queues three steps, and the
// interest bonus is 3.
TEST_P(CopyCountTest, CopiesShareOneSubscriptionAndEachAppliesItsStandingEffect) {
  const int copies = GetParam();
  MyPassiveButton* b = add(stacker_, copies);
  ASSERT_NE(b, nullptr);

  EXPECT_EQ(b->perk_count, copies);
  EXPECT_EQ(run_->all_passive_buttons.size(), 1u) << "copies take no second slot";
  EXPECT_EQ(run_->all_passive_indexes, std::vector<int>{stacker_});
  EXPECT_EQ(stacker_calls_.connect, copies);
  // The hook runs before the count is stored, so it reads the old count.
  for (int i = 0; i < copies; ++i) EXPECT_EQ(stacker_calls_.connect_saw_count[i], i);
  EXPECT_EQ(interest_bonus(), copies);
  // A single copy shows no count; the label and the title suffix are checked from two copies on,
  // as in x2.
  EXPECT_EQ(b->count_label->is_visible(), copies > 1);
  if (copies > 1) {
    EXPECT_EQ(b->count_label->get_text(), "[right]x" + std::to_string(copies));
    EXPECT_NE(b->tooltip_title().find(" (x" + std::to_string(copies) + ")"), std::string::npos);
  }

  // One notice reaches the slot once, and the reserve hook queues a step per copy.
  run_->signals.card_triggered.emit();
  EXPECT_EQ(stacker_calls_.reserve, 1);
  EXPECT_EQ(run_->queued_passive_tick(), copies);
  // Drops the reserved steps unplayed. The check near the end that effect is still 0 depends on
  // this: no step may have run, so a later non-zero value could come only from a handler that
  // survived the removal.
  run_->passive_slots().clear_passive_queue();

  // Removal disconnects once and takes every copy's standing effect away.
  run_->remove_passive(b);
  EXPECT_EQ(stacker_calls_.disconnect, 1);
  EXPECT_EQ(interest_bonus(), 0);
  EXPECT_FALSE(b->has_passive());
  EXPECT_EQ(b->perk_count, 0);
  EXPECT_FALSE(b->is_subscribed("card_triggered", Handler::reserve_passive));
  EXPECT_TRUE(run_->all_passive_buttons.empty());
  EXPECT_TRUE(run_->all_passive_indexes.empty());
  run_->signals.card_triggered.emit();
  run_->signals.pill_used.emit();
  EXPECT_EQ(stacker_calls_.reserve, 1) << "a notice after removal reaches nothing";
  EXPECT_EQ(stacker_calls_.effect, 0);

  // The freed slot starts again at one copy.
  MyPassiveButton* again = add(other_);
  EXPECT_EQ(again->perk_count, 1);
  // Exactly 100, not 100 plus the earlier copies: neither the old count nor the old standing
  // effect may leak into the next passive held.
  EXPECT_EQ(interest_bonus(), 100);
}

// Restoring takes the id, stack, alternative stack, sell price and copy count. With three copies
// the connect hook runs twice while the standing effect is applied for three, so the number of
// connects can't stand for the number of copies. An effect placed in the connect hook would come
// out as 2 here.
TEST_P(CopyCountTest, ReloadingConnectsTwiceAtMostAndAppliesEveryCopy) {
  const int copies = GetParam();
  MyPassiveButton* b =
      run_->passive_slots().restore_passive(stacker_, 7.5, 2, 4, static_cast<double>(copies));
  ASSERT_NE(b, nullptr);
  EXPECT_EQ(stacker_calls_.connect, copies > 1 ? 2 : 1);
  EXPECT_EQ(b->perk_count, copies);
  EXPECT_EQ(interest_bonus(), copies) << "the standing effect follows the count, not the connects";
  EXPECT_EQ(b->stack, 7.5) << "the saved stack wins over the row's start stack";
  EXPECT_EQ(b->alt_stack, 2);
  EXPECT_EQ(b->sellprice, 4);
  run_->remove_passive(b);
  EXPECT_EQ(interest_bonus(), 0) << "nothing drifts after a reload and a removal";
}

INSTANTIATE_TEST_SUITE_P(Copies, CopyCountTest, ::testing::Values(1, 2, 3));

TEST_F(PassiveProtocolTest, LosingCopiesUndoesTheirStandingEffectOnly) {
  MyPassiveButton* b = add(stacker_, 3);
  // Lowering the count from 3 to 1 takes two copies' worth off the bonus and leaves the slot held.
  // The disconnect hook belongs to full removal; running it here would leave the remaining copy
  // deaf to notices.
  b->set_perk_count(1);
  EXPECT_EQ(interest_bonus(), 1);
  EXPECT_EQ(stacker_calls_.disconnect, 0) << "the passive stays subscribed";
  EXPECT_TRUE(b->is_subscribed("card_triggered", Handler::reserve_passive));
  EXPECT_FALSE(b->count_label->is_visible());
}

TEST_F(PassiveProtocolTest, RestoringADamagedEntry) {
  eng::LogCapture log;
  EXPECT_EQ(run_->passive_slots().restore_passive(424242, 0, 0, 0, 1), nullptr);
  EXPECT_TRUE(run_->all_passive_buttons.empty());
  EXPECT_TRUE(log.contains("424242")) << "an id the catalogue lacks is named on the console";
  // A saved count of 0 is raised to 1. Without that the slot would look held while its reserve
  // hook looped zero times and its standing effect added nothing.
  MyPassiveButton* b = run_->passive_slots().restore_passive(stacker_, 0, 0, 0, 0);
  EXPECT_EQ(b->perk_count, 1) << "a held passive keeps at least one copy";
  EXPECT_EQ(interest_bonus(), 1);
}

// Uses the third common perk, since the first two carry the test's hooks. With nothing registered,
// both handlers are called directly to show that a missing hook is passed over, and holding,
// counting and removing work without one.
TEST_F(PassiveProtocolTest, APassiveWithoutBehaviourIsHeldAndDoesNothing) {
  const int plain = std::stoi(PassiveDic::instance().norm_pool.at(2));
  PassiveEffects::instance().unregister_passive(plain);
  MyPassiveButton* b = add(plain, 2);
  ASSERT_NE(b, nullptr);
  EXPECT_EQ(b->perk_count, 2);
  b->reserve_passive();
  b->trigger_passive();
  EXPECT_EQ(run_->queued_passive_tick(), 0);
  EXPECT_EQ(PassiveEffects::instance().setup_desc(plain, run_.get(), b), "")
      << "a common perk's header is empty";
  run_->remove_passive(b);
  EXPECT_FALSE(b->has_passive());
}

// ---- Passive steps and the tick clock ----

struct StepCase {
  const char* name;
  int stacker_copies;
  int other_copies;                   // 0: not held
  std::vector<std::string> expected;  // B = a bar, else the id of a passive step
};

class PassiveStepTest : public PassiveProtocolTest,
                        public ::testing::WithParamInterface<StepCase> {};

// Drives the clock by hand over two bars. The new_day seam logs a bar, and the play_next_skill
// seam stands in for a played card by sending the notice on which the passives reserve. In the
// two-copy case the log must read bar, step, step, then the same again.
TEST_P(PassiveStepTest, ReservedStepsRunBeforeTheNextBar) {
  const StepCase& c = GetParam();
  add(stacker_, c.stacker_copies);
  if (c.other_copies) add(other_, c.other_copies);

  TickClock& clock = *run_->tick_clock;
  int resumed = 0;
  run_->passive_slots().seams.play_next_skill2 = [&] { ++resumed; };
  clock.seams.new_day = [&] { order_.push_back("B"); };
  clock.seams.play_next_skill = [&] { run_->signals.card_triggered.emit(); };
  // Set directly, since no play is started here and the clock steps only while one is running.
  clock.is_play_queued = true;
  clock.queued_tick = 2;
  // Goes on until both the bars and the reserved steps are used up. The longest case logs eight
  // entries, so the limit of 20 leaves room and turns a clock that never finishes into a failed
  // comparison instead of a hang.
  for (int i = 0; i < 20 && (clock.queued_tick > 0 || run_->queued_passive_tick() > 0); ++i)
    clock._on_new_day_timer_timeout();

  std::vector<std::string> expected;
  // The cases are written with S and O because the real ids come from the catalogue at run time.
  // Here they become the id strings that passive_item logs, while B passes through unchanged.
  for (const std::string& e : c.expected)
    expected.push_back(e == "S" ? std::to_string(stacker_) : e == "O" ? std::to_string(other_) : e);
  EXPECT_EQ(order_, expected);
  EXPECT_EQ(run_->queued_passive_tick(), 0);
  EXPECT_EQ(clock.queued_passive_tick, 0) << "the clock's own counter is not used";
  // Two bars give two resumes whatever the number of steps: the case with two passives runs six
  // steps and still resumes twice. Resuming per step would start the next card while steps were
  // waiting.
  EXPECT_EQ(resumed, 2) << "the play goes on once after each run of steps";
}

INSTANTIATE_TEST_SUITE_P(
    Orders, PassiveStepTest,
    ::testing::Values(StepCase{"OneCopy", 1, 0, {"B", "S", "B", "S"}},
                      StepCase{"TwoCopies", 2, 0, {"B", "S", "S", "B", "S", "S"}},
                      // Two passives on one notice: in the order they subscribed.
                      StepCase{"TwoPassives", 1, 2, {"B", "S", "O", "O", "B", "S", "O", "O"}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(PassiveProtocolTest, AStepThatCausesReservationsRunsThemBeforeThePlayResumes) {
  MyPassiveButton* s = add(stacker_);
  add(other_);
  // The stacker's step sends a notice the other passive reserves on, once.
  PassiveEffects::instance().unregister_passive(stacker_);
  // The stacker stays held and its hooks are swapped underneath it. The new set has no reserve
  // hook, so the notice it sends queues nothing for itself, and the one waiting step afterwards
  // belongs to the other passive.
  PassiveFunctions f;
  // Lets the step send its notice a single time, so the chain stays at two steps.
  bool sent = false;
  f.passive_item = [&](MainScreen* run, MyPassiveButton*) {
    order_.push_back("S");
    if (!sent) {
      sent = true;
      run->signals.card_triggered.emit();
    }
  };
  PassiveEffects::instance().register_passive(stacker_, std::move(f));
  int resumed = 0;
  run_->passive_slots().seams.play_next_skill2 = [&] { ++resumed; };

  run_->passive_slots().queue_passive_step(s);
  run_->trigger_next_passive_rework();
  // Whether to resume is decided after the effect has run, when the list may have grown again. The
  // first step empties the list and refills it with one, so the play stays held; the second leaves
  // it empty and resumes.
  EXPECT_EQ(resumed, 0) << "the other passive's step is still waiting";
  EXPECT_EQ(run_->queued_passive_tick(), 1);
  run_->trigger_next_passive_rework();
  EXPECT_EQ(order_, (std::vector<std::string>{"S", std::to_string(other_)}));
  EXPECT_EQ(resumed, 1);
  // An empty list: nothing happens.
  run_->trigger_next_passive_rework();
  EXPECT_EQ(resumed, 1);
}

// Each entry is the clock's interval read after a step, so times[9] belongs to the tenth. The
// tenth still has the normal time, the eleventh a quarter of SLOW_TIME and the thirty-first an
// eighth, which pins the thresholds from the passive side alone, with no bars played.
TEST_F(PassiveProtocolTest, PassiveStepsCountTowardsTheSpeedUp) {
  MyPassiveButton* b = add(stacker_);
  TickClock& clock = *run_->tick_clock;
  for (int i = 0; i < 31; ++i) run_->passive_slots().queue_passive_step(b);
  std::vector<double> times;
  for (int i = 0; i < 31; ++i) {
    run_->trigger_next_passive_rework();
    times.push_back(clock.queued_time);
  }
  EXPECT_DOUBLE_EQ(times[9], TickClock::NORMAL_TIME) << "the tenth step";
  EXPECT_DOUBLE_EQ(times[10], TickClock::SLOW_TIME / 4) << "the eleventh step";
  EXPECT_DOUBLE_EQ(times[30], TickClock::SLOW_TIME / 8) << "the thirty-first step";
  EXPECT_EQ(b->bounce_count(), 31);
}

TEST_F(PassiveProtocolTest, StepsReservedOutsidePlayWaitUntilClearedOrPlayed) {
  MyPassiveButton* b = add(stacker_, 2);
  run_->signals.card_triggered.emit();
  TickClock& clock = *run_->tick_clock;
  // No play running: the beat does not step.
  clock._on_trade_bg_msyncer_timeout();
  EXPECT_EQ(run_->queued_passive_tick(), 2);
  // Clearing discards the two steps without running them, which is why effect stays 0.
  run_->passive_slots().clear_passive_queue();
  EXPECT_EQ(run_->queued_passive_tick(), 0);
  EXPECT_EQ(stacker_calls_.effect, 0);
  (void)b;
}

// ---- Sleep and the day reset ----

TEST_F(PassiveProtocolTest, ASleepingPassiveQueuesNothingUntilTheDayReset) {
  // Sleep is enforced by the live_and_unserved guard in the reserve hook. The immediate pill_used
  // handler does not consult it, so a sleeping passive stops queueing but still acts on a pill.
  MyPassiveButton* b = add(stacker_, 1, true);
  EXPECT_TRUE(b->temp_disabled);
  run_->signals.card_triggered.emit();
  EXPECT_EQ(run_->queued_passive_tick(), 0) << "asleep";
  run_->signals.pill_used.emit();
  EXPECT_EQ(stacker_calls_.effect, 1) << "its immediate handler still acts";

  // A copy gained asleep or awake changes nothing about the sleep.
  add(stacker_, 1, false);
  EXPECT_TRUE(b->temp_disabled);

  MySkillButton card;
  // The guard checks the card being played against applied_nodes, so the card is made current and
  // then entered as served. Had the reset left it in the list, the next notice would queue
  // nothing; with the list emptied, both copies reserve and the count is 2.
  run_->day_play->current_queue_skill = &card;
  b->applied_nodes.push_back(&card);
  b->temp_stacks = 4;
  run_->passive_slots().reset_passive_flags();
  EXPECT_FALSE(b->temp_disabled);
  EXPECT_TRUE(b->applied_nodes.empty());
  EXPECT_EQ(b->temp_stacks, 0);
  run_->signals.card_triggered.emit();
  EXPECT_EQ(run_->queued_passive_tick(), 2);

  // A card already served today is skipped by the guard.
  run_->passive_slots().clear_passive_queue();
  b->applied_nodes.push_back(&card);
  run_->signals.card_triggered.emit();
  EXPECT_EQ(run_->queued_passive_tick(), 0);
}

TEST_F(PassiveProtocolTest, TheDayResetRemovesMarkedPassives) {
  MyPassiveButton* a = add(stacker_, 2);
  MyPassiveButton* o = add(other_);
  // Marking changes the picture at once but leaves the passive held, with its subscriptions and
  // effect. The reset does the removal: the bonus goes from 102 to 100. The slot itself is reused,
  // so its mark must be cleared and it must be visible again.
  a->set_to_be_deleted(true);
  EXPECT_EQ(a->thumbnail->get_texture_path(), MyPassiveButton::EMPTY_PICTURE);
  EXPECT_TRUE(a->has_passive()) << "held until the reset";
  run_->passive_slots().reset_passive_flags();
  EXPECT_FALSE(a->has_passive());
  EXPECT_FALSE(a->to_be_deleted);
  EXPECT_TRUE(a->is_visible());
  EXPECT_EQ(stacker_calls_.disconnect, 1);
  EXPECT_EQ(interest_bonus(), 100) << "both copies' effect went, the other passive's stays";
  EXPECT_EQ(grid().front(), o) << "the remaining passive moved up";
}

// ---- The grid and the weekly slot ----

TEST_F(PassiveProtocolTest, TheGridGrowsByFiveAndKeepsHeldSlotsFirst) {
  const PassiveDic& dic = PassiveDic::instance();
  ASSERT_EQ(grid().size(), static_cast<std::size_t>(PassiveSlots::START_SLOTS));
  std::vector<int> ids;
  for (int i = 0; i < 6; ++i)
    ids.push_back(std::stoi(dic.norm_pool.at(static_cast<std::size_t>(i))));
  for (int id : ids) add(id);
  ASSERT_EQ(grid().size(), 10u) << "the sixth passive brought five more slots";
  EXPECT_EQ(grid()[5]->myindex, ids[5]);

  // Removing the second: the rest move up and the emptied slot goes to the end.
  MyPassiveButton* second = grid()[1];
  // Of six held passives the second goes, so the third moves to position 1 and the sixth to
  // position 4. Position 5 becomes the first free one, where the seventh pool entry then lands,
  // bringing the held count back to 6.
  run_->remove_passive(second);
  EXPECT_EQ(grid()[1]->myindex, ids[2]);
  EXPECT_EQ(grid().back(), second);
  MyPassiveButton* next = add(std::stoi(dic.norm_pool.at(6)));
  EXPECT_EQ(next, grid()[5]) << "the next passive takes the first free position";
  EXPECT_EQ(run_->passive_slots().passive_module_count->get_text(), "[right]ADVISOR SLOTS:  6/999");
  EXPECT_EQ(run_->slot_readout(), "SLOTS: 6/999");
}

TEST_F(PassiveProtocolTest, ManyRowsOverlapToKeepTheGridInItsBand) {
  const PassiveDic& dic = PassiveDic::instance();
  std::vector<std::string> ids = dic.norm_pool;
  ids.insert(ids.end(), dic.rare_pool.begin(), dic.rare_pool.end());
  ASSERT_GE(ids.size(), 21u);
  // Growing by five, 21 passives need 25 slots, which fill three rows; the row count above the
  // check is rounded up so that a partly filled row counts as well.
  for (std::size_t i = 0; i < 21; ++i) add(std::stoi(ids[i]));
  const int rows = static_cast<int>((grid().size() + PassiveSlots::GRID_COLUMNS - 1) /
                                    PassiveSlots::GRID_COLUMNS);
  ASSERT_EQ(rows, 3);
  const float sep = run_->passive_slots().v_separation;
  EXPECT_LE(run_->passive_slots().passive_my_skills->get_size().y, PassiveSlots::MAX_GRID_HEIGHT);
  // Together with the next check this pins the separation from both sides: the rows fit the band,
  // and one unit more in each of the two gaps would overflow it. The rows therefore overlap no
  // more than they have to.
  EXPECT_LE(rows * MyPassiveButton::SLOT_SIZE.y + (rows - 1) * sep, PassiveSlots::MAX_GRID_HEIGHT);
  EXPECT_GT(rows * MyPassiveButton::SLOT_SIZE.y + (rows - 1) * (sep + 1),
            PassiveSlots::MAX_GRID_HEIGHT);
}

TEST_F(PassiveProtocolTest, TheWeeklySlotHoldsOneEventWithoutCopies) {
  std::vector<bool> calendar_moves;
  run_->passive_slots().seams.move_calendar = [&](bool aside) { calendar_moves.push_back(aside); };
  // The event lands in its own slot outside the grid count, yet it is listed among the held
  // indexes. Its perk_count stays 0 while its standing effect still applies once, so code that
  // multiplies by perk_count must treat weekly events apart.
  MyPassiveButton* w = add(weekly_);
  PassiveSlots& slots = run_->passive_slots();
  ASSERT_EQ(w, slots.weekly_passive_button);
  EXPECT_TRUE(slots.weekly_passive->is_visible());
  EXPECT_EQ(w->perk_count, 0);
  EXPECT_FALSE(w->count_label->is_visible());
  EXPECT_EQ(weekly_calls_.connect, 1);
  EXPECT_EQ(interest_bonus(), 1000);
  EXPECT_EQ(run_->all_passive_indexes, std::vector<int>{weekly_});
  EXPECT_EQ(slots.held_in_grid(), 0);

  run_->signals.card_triggered.emit();
  EXPECT_EQ(run_->queued_passive_tick(), 1) << "a weekly event queues single steps";
  slots.clear_passive_queue();

  eng::LogCapture log;
  EXPECT_EQ(add(std::stoi(PassiveDic::instance().all_event_pool.at(1))), nullptr);
  EXPECT_EQ(w->myindex, weekly_) << "a second event does not replace the first";

  run_->remove_passive(w);
  EXPECT_EQ(weekly_calls_.disconnect, 1);
  EXPECT_EQ(interest_bonus(), 0);
  EXPECT_FALSE(slots.weekly_passive->is_visible());
  EXPECT_TRUE(run_->all_passive_buttons.empty());
  // One move aside when the event arrives and one back when it leaves; the refused second event in
  // between moved nothing.
  EXPECT_EQ(calendar_moves, (std::vector<bool>{true, false}));
}

// What the cards do to the week's event: keep it from firing during one candle, then
// take it out of its slot; the regular passives are left alone, and with no event held
// neither does anything.
TEST_F(PassiveProtocolTest, CardsSilenceAndRemoveOnlyTheWeeksEvent) {
  CardRun::Seams& cards = run_->card_run.seams;
  // Both seams are called first with the weekly slot empty, where they must simply return.
  cards.suspend_weekly_event();
  cards.remove_weekly_event();
  MyPassiveButton* regular = add(stacker_);
  MyPassiveButton* event = add(weekly_);
  cards.suspend_weekly_event();
  EXPECT_TRUE(event->temp_disabled);
  EXPECT_FALSE(regular->temp_disabled);
  run_->signals.card_triggered.emit();
  // Silencing sets temp_disabled, so the event's reserve hook stops at the guard. Had it reserved
  // as well, the count would be 2.
  EXPECT_EQ(run_->queued_passive_tick(), 1) << "only the regular passive reserves a step";
  run_->passive_slots().clear_passive_queue();

  cards.remove_weekly_event();
  EXPECT_EQ(weekly_calls_.disconnect, 1);
  EXPECT_EQ(run_->all_passive_buttons, std::vector<MyPassiveButton*>{regular});
  EXPECT_EQ(run_->all_passive_indexes, std::vector<int>{stacker_});
}

TEST_F(PassiveProtocolTest, UnknownIdsAreRefused) {
  eng::LogCapture log;
  EXPECT_EQ(run_->add_new_passive_button(123456), nullptr);
  EXPECT_TRUE(run_->all_passive_indexes.empty());
  EXPECT_TRUE(log.contains("123456"));
}

// ---- Display services ----

TEST_F(PassiveProtocolTest, TooltipsPlaceRegularSlotsLeftAndTheWeeklySlotAbove) {
  MyPassiveButton* b = add(stacker_, 2);
  b->_on_mouse_entered();
  ASSERT_TRUE(b->tooltip_shown());
  EXPECT_EQ(b->name_label->get_text(), b->tooltip_title());
  // Positions are relative to the slot, so a right edge at or below zero lies left of it; half a
  // unit is allowed for rounding. For the weekly slot the same reading applies to the bottom edge
  // and the y axis.
  EXPECT_LE(b->tooltip->get_position().x + b->tooltip->get_size().x, 0.5f) << "left of the slot";
  EXPECT_FLOAT_EQ(b->tooltip->get_size().y, b->desc_frame->get_size().y + 60);
  EXPECT_LE(b->desc_frame->get_position().y + b->desc_frame->get_size().y, b->tooltip->get_size().y)
      << "the frame stays inside the tooltip";
  b->_on_mouse_exited();
  EXPECT_FALSE(b->tooltip_shown());

  MyPassiveButton* w = add(weekly_);
  w->_on_mouse_entered();
  ASSERT_TRUE(w->tooltip_shown());
  EXPECT_LT(w->tooltip->get_position().y + w->tooltip->get_size().y, 0.0f) << "above the slot";

  // An empty slot shows no tooltip.
  MyPassiveButton* empty = grid().back();
  empty->_on_mouse_entered();
  EXPECT_FALSE(empty->tooltip_shown());
}

TEST_F(PassiveProtocolTest, FloatingTextsAndQueuedBounces) {
  MyPassiveButton* b = add(stacker_);
  run_->card_popup = false;
  b->show_effect("gold", "+3");
  EXPECT_EQ(b->effect_text_count(), 0) << "pop-ups switched off";
  run_->card_popup = true;
  b->show_effect("gold", "+3");
  EXPECT_EQ(b->effect_text_count(), 1);

  b->queued_visual_trigger = 2;
  // Four timeouts for two queued bounces: the first two use them up and the others find nothing,
  // so the counter must stop at 0 and not go negative.
  for (int i = 0; i < 4; ++i) b->_on_bounce_timer_timeout();
  EXPECT_EQ(b->bounce_count(), 2);
  EXPECT_EQ(b->queued_visual_trigger, 0);
}

// ---- Shared moves ----

TEST_F(PassiveProtocolTest, ConsumingCopiesMarksTheLastOneForTheDayReset) {
  MyPassiveButton* b = add(stacker_, 2);
  // With two copies the first call just lowers the count. The second finds one left and marks the
  // passive instead, so it is never held with a count of 0, and the run's flag reset then removes
  // it.
  consume_a_copy(*b);
  EXPECT_EQ(b->perk_count, 1);
  EXPECT_EQ(interest_bonus(), 1);
  EXPECT_FALSE(b->to_be_deleted);
  consume_a_copy(*b);
  EXPECT_EQ(b->perk_count, 1) << "the last copy stays until the reset";
  EXPECT_TRUE(b->to_be_deleted);
  run_->reset_all_flags();
  EXPECT_FALSE(b->has_passive());
  EXPECT_EQ(interest_bonus(), 0);
}

TEST_F(PassiveProtocolTest, ALeavingPassiveTakesEveryCopyAndItsDayStateAlong) {
  MyPassiveButton* b = add(stacker_, 3, true);
  b->temp_stacks = 2;
  b->set_to_be_deleted(true);
  // Unlike a mark, this removes the passive at once with all three copies. The sleep, the mark and
  // the day's stacks go too, since the emptied slot can be given to another passive that must not
  // inherit them.
  remove_self(*run_, *b);
  EXPECT_FALSE(b->has_passive());
  EXPECT_FALSE(b->temp_disabled);
  EXPECT_FALSE(b->to_be_deleted);
  EXPECT_EQ(b->temp_stacks, 0);
  EXPECT_EQ(stacker_calls_.disconnect, 1);
  EXPECT_EQ(interest_bonus(), 0);
  EXPECT_TRUE(run_->all_passive_indexes.empty());
}

// The one rule ONE TRICK PONY, POISON PILL and the cards draw their perk by.
TEST_F(PassiveProtocolTest, ARandomNonCursedPerkIsDrawnAmongHeldShopPerksOnly) {
  // A reference to the run's own list, so the draws below see every passive added later without
  // fetching it again.
  const std::vector<int>& held = run_->all_passive_indexes;
  eng::Rng rng(5);
  EXPECT_FALSE(random_non_cursed_perk(held, rng).has_value()) << "nothing held";
  add(20100);
  add(std::stoi(PassiveDic::instance().cursed_pool.at(0)));
  add(2020);  // PAY TO WORK: cursed, though below 2500
  add(weekly_);
  // Four passives are held but none is eligible, so the result must be empty here too, not just
  // when the list is empty.
  EXPECT_FALSE(random_non_cursed_perk(held, rng).has_value());
  add(stacker_, 3);  // copies count once
  add(other_);
  int stacker = 0, other = 0;
  for (int i = 0; i < 2000; ++i) {
    std::optional<int> id = random_non_cursed_perk(held, rng);
    ASSERT_TRUE(id.has_value());
    (*id == stacker_ ? stacker : other) += 1;
    ASSERT_TRUE(*id == stacker_ || *id == other_);
  }
  // The held list has one entry per passive, so three copies weigh no more than one; weighting by
  // copies would give about 0.75. Over 2000 even draws the standard deviation is about 0.011,
  // which makes 0.05 a wide margin.
  EXPECT_NEAR(stacker / 2000.0, 0.5, 0.05);

  // One draw from the given generator among the eligible ids in the order held (no
  // redraws over the others), so a seeded run gives the same perks again.
  const std::vector<int> eligible{stacker_, other_};
  // Two generators with the same seed run side by side. An extra draw inside the function would
  // put them out of step from the next round on, so twenty rounds show that each call consumes
  // exactly one pick.
  eng::Rng drawn(9), replay(9);
  for (int i = 0; i < 20; ++i) {
    const std::size_t pick = replay.pick_index(eligible.size()).value();
    EXPECT_EQ(random_non_cursed_perk(held, drawn), eligible[pick]) << i;
  }
}

TEST_F(PassiveProtocolTest, GamepadFocusLeadsToTheNeighbouringSlots) {
  add(stacker_);
  add(other_);
  std::vector<MyPassiveButton*> slots = grid();
  // Neighbour paths are read after focus enters the slot. The first slot has no left neighbour and
  // the last no right one, given as empty paths, and the last slot takes part although it holds no
  // passive.
  slots[0]->_on_focus_entered();
  EXPECT_EQ(slots[0]->get_focus_neighbor(eng::Control::SIDE_LEFT), "");
  EXPECT_EQ(slots[0]->get_focus_neighbor(eng::Control::SIDE_RIGHT), slots[1]->get_path());
  slots.back()->_on_focus_entered();
  EXPECT_EQ(slots.back()->get_focus_neighbor(eng::Control::SIDE_LEFT),
            slots[slots.size() - 2]->get_path());
  EXPECT_EQ(slots.back()->get_focus_neighbor(eng::Control::SIDE_RIGHT), "");
}

}  // namespace
}  // namespace qm
