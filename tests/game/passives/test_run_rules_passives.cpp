// The characters' own passives, the difficulty modifiers and the weekly events on a run
// screen that has not started: what each puts in the run's fields when held and gives
// back when it goes, the notices they answer, and the weekly offer drawn from a run's
// own history.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "engine/io/random.h"
#include "engine/io/translation.h"
#include "game/core/main_screen.h"
#include "game/dayend/report_rules.h"
#include "game/passives/event_offer.h"
#include "game/passives/my_passive_button.h"
#include "game/passives/passive_dic.h"
#include "game/passives/passive_functions.h"
#include "game/passives/passive_slots.h"
#include "game/passives/weekly_events.h"
#include "game/support/hand_cards.h"
#include "game/turn/card_hand.h"
#include "game/turn/day_play.h"
#include "game/turn/my_skill_button.h"
#include "game/turn/pill_row.h"
#include "game/turn/position_fields.h"
#include "game/turn/tick_clock.h"

namespace qm {
namespace {

using Json = nlohmann::ordered_json;
using Read = std::function<double(MainScreen&)>;

// Gives each test a fresh run with its final day at 30. Tests add passives to it, emit the run's
// signals by hand and read the fields back. Those that loop over cases call SetUp() again
// themselves, which replaces the run, resets the registry and reseeds the generator.
class RunRulesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    eng::set_locale("en");
    eng::rng().seed(35);
    PassiveEffects::instance().reset();
    run_ = std::make_unique<MainScreen>();
    // The final-day cases start from this 30: they expect 20, 25 or 40 after a passive is added
    // and 30 again once it is removed.
    run_->calendar.set_victory_day(30);
    // The card play that resumes after the passive steps is the day's business.
    run_->passive_slots().seams.play_next_skill2 = [] {};
  }
  void TearDown() override { run_.reset(); }

  MainScreen& run() { return *run_; }

  // The hand holding cards `ids`, in order.
  std::vector<MySkillButton*> deal(const std::vector<int>& ids) {
    // Builds one deck entry per id and draws it into the hand, returning the buttons in the same
    // order. Keys are k0, k1 and so on by position, which is how later tests find a card in
    // full_deck. The numbering restarts on each call, so a second deal into the same run would
    // reuse the keys.
    std::vector<MySkillButton*> cards;
    for (std::size_t i = 0; i < ids.size(); ++i) {
      const Json entry = {{"index", ids[i]}, {"stack", 0}, {"tags", Json::object()}, {"level", 0}};
      cards.push_back(testing::draw_entry(*run_->card_hand, "k" + std::to_string(i), entry));
    }
    return cards;
  }

  // Runs the waiting passive steps to the end and returns how many there were, 0 if none waited.
  // Signals often only queue a step, so a test has to call this before it can see the effect.
  int steps() {
    int n = 0;
    run_->tick_clock->is_play_queued = true;
    // The limit of 100 ends the loop if a step keeps queuing another one, so such a mistake shows
    // up as a wrong count and not as a hanging test.
    while (run_->queued_passive_tick() > 0 && n < 100) {
      // The timer's handler is called directly, so the steps run without any real time passing.
      run_->tick_clock->_on_new_day_timer_timeout();
      ++n;
    }
    return n;
  }

  std::unique_ptr<MainScreen> run_;
};

// One row of the table: the field is read on a fresh run, after the ids are added, and after they
// are removed. Read returns double, so flags are compared as 0 and 1; can_earn_interest, for
// example, goes from 1 to 0.
struct FieldCase {
  const char* what;
  std::vector<int> ids;  // added in order
  int portrait_id;
  int difficulty;
  Read read;
  double before, held;
};

// Several rows read these three rewards, so they have names; the other readers are written in
// their rows.
double skip(MainScreen& r) { return r.day_play->skip_reward(); }
double shorts(MainScreen& r) { return r.day_play->short_reward(); }
double trades(MainScreen& r) { return r.day_play->trade_reward(); }

TEST_F(RunRulesTest, EachPassiveSetsItsFieldsWhileHeldAndGivesThemBackWhenRemoved) {
  // A passive that touches several fields has one row per field, each on its own run. The 20021
  // rows differ only in difficulty, because its final day depends on it: 20 at difficulty 0 and 25
  // at difficulty 1.
  const std::vector<FieldCase> cases = {
      // Characters
      {"THE HAND skip", {20003}, 2, 0, skip, 10, 5},
      {"THE HAND short", {20003}, 2, 0, shorts, -5, 0},
      {"THE HAND trade", {20003}, 2, 0, trades, 0, 5},
      {"APE card choice", {20004}, 3, 0, [](MainScreen& r) { return r.shop_defaults.add_count; }, 1, 3},
      {"BIG PHARMA pill sale", {20007}, 5, 0,
       [](MainScreen& r) { return r.pill_row->pill_sell_price; }, 2, 3},
      {"COMPUTER rare chance", {20012}, 7, 0,
       [](MainScreen& r) { return r.shop_defaults.rare_shop_chance; }, 15, 21},
      {"PLUTOCRAT stacking", {20016}, 9, 0, [](MainScreen& r) { return r.cus_stacking_balance; }, 0, 1},
      {"PLUTOCRAT deduct", {20016}, 9, 0, [](MainScreen& r) { return r.cus_deduct_balance; }, 0, 1},
      {"PLUTOCRAT short", {20020}, 9, 0, shorts, -5, 0},
      {"PLUTOCRAT trade", {20020}, 9, 0, trades, 0, 3},
      {"PLUTOCRAT final day at INTERN", {20021}, 9, 0,
       [](MainScreen& r) { return r.calendar.victory_day(); }, 30, 20},
      {"PLUTOCRAT final day at JUNIOR", {20021}, 9, 1,
       [](MainScreen& r) { return r.calendar.victory_day(); }, 30, 25},
      {"THE CROWD free move", {20018}, 10, 0,
       [](MainScreen& r) { return r.hand_modes.free_hand_modif; }, 0, 1},
      // Difficulty modifiers
      {"week 8", {30000}, 1, 1, [](MainScreen& r) { return r.calendar.victory_day(); }, 30, 40},
      {"daily tokens", {30001}, 1, 2,
       [](MainScreen& r) { return r.position_fields.base_token_reward; }, 5, 3},
      {"cost scale", {30003}, 1, 4, [](MainScreen& r) { return r.hand_modes.modify_cost_scale; }, 1, 2},
      // Weekly events
      {"RECESSION shows SHORT", {10001}, 1, 0, [](MainScreen& r) { return r.day_play->short_sell_is(); }, 0, 1},
      {"RECESSION lev", {10001}, 1, 0, [](MainScreen& r) { return r.short_sell_lev; }, 0, 1},
      {"RECESSION free short", {10001}, 1, 0, shorts, -5, 0},
      {"UPTURN tokens", {10004}, 1, 0,
       [](MainScreen& r) { return r.position_fields.base_token_reward; }, 5, 10},
      {"ZERO-INTEREST tokens", {10006}, 1, 0,
       [](MainScreen& r) { return r.position_fields.base_token_reward; }, 5, 8},
      {"ZERO-INTEREST interest", {10006}, 1, 0, [](MainScreen& r) { return r.can_earn_interest; }, 1, 0},
      {"PICKER'S MARKET", {10008}, 1, 0, [](MainScreen& r) { return r.day_play->pickers_enabled; }, 0, 1},
      {"CHOICES MATTER choice", {10011}, 1, 0, [](MainScreen& r) { return r.shop_defaults.add_count; }, 1, 3},
      {"CHOICES MATTER reroll", {10011}, 1, 0,
       [](MainScreen& r) { return r.shop_defaults.start_reroll_cost; }, 2, 4},
      {"DULL MARKET", {10017}, 1, 0, [](MainScreen& r) { return r.day_play->card_modif_mult(); }, 1, 0.75},
      {"HOLIDAYS", {10018}, 1, 0, [](MainScreen& r) { return r.card_hand->skill_slot(); }, 10, 8},
      {"CURSED", {10019}, 1, 0, [](MainScreen& r) { return r.shop_defaults.cursed_shop_chance; }, 5, 35},
      {"INEFFICIENT", {10020}, 1, 0, [](MainScreen& r) { return r.day_play->min_cards_for_combo(); }, 4, 6},
      {"BLACK FRIDAY before Friday", {10021}, 1, 0, skip, 10, 5},
      {"DEMAND SHOCK", {10023}, 1, 0, [](MainScreen& r) { return r.shop_defaults.pill_buy_cost(); }, 3, 6},
  };
  for (const FieldCase& c : cases) {
    SCOPED_TRACE(c.what);
    // The framework calls SetUp once per test, not per row. Without this call the fields set for
    // one row would still stand in the next.
    SetUp();
    // Character and difficulty have to be in place before the passive is added, because some
    // passives, 20021 among them, choose their amount from the run's state when they arrive.
    run().portrait_id = c.portrait_id;
    run().difficulty = c.difficulty;
    // Together these two put the run in the state of ordinary play, not of loading a save. A
    // passive may leave fields alone while loading, as the end of the target factor test shows.
    run().on_load = false;
    run().saveload_finished = true;
    EXPECT_DOUBLE_EQ(c.read(run()), c.before);
    // ASSERT stops here on a null button, since the reads below would then be about a passive that
    // was not added.
    for (int id : c.ids) ASSERT_NE(run().add_new_passive_button(id), nullptr) << id;
    EXPECT_DOUBLE_EQ(c.read(run()), c.held);
    // The button is looked up again by id, so this also needs the run to list the passive it has
    // just added.
    for (int id : c.ids) run().remove_passive(run().find_passive(id));
    EXPECT_DOUBLE_EQ(c.read(run()), c.before) << "removal gives back what the passive took";
  }
}

// At difficulty 3 the final day becomes 25, and with five-day weeks that is week 5, so both labels
// have to change their right-hand number. Changing the day limit alone would leave the week label
// behind.
TEST_F(RunRulesTest, TheFinalDayMovesBothCalendarLabels) {
  run().portrait_id = 9;
  run().difficulty = 3;
  run().add_new_passive_button(20021);
  EXPECT_EQ(run().calendar.labels().DayText3, "[right]DAY: 1/25");
  EXPECT_EQ(run().calendar.labels().DayText4, "[right]WEEK: 1/5");
}

TEST_F(RunRulesTest, ARunPastItsMovedFinalDayIsPromotedAtItsWeeksEnd) {
  using V = ReportRules::Verdict;
  // Only the first number and the last flag vary. Measured against the fifth argument, 20, both 25
  // and 20 are promoted and 15 merely passes, so reaching the day is enough and being beyond it
  // counts as well. With the flag set, the same 25 no longer ends in a promotion.
  EXPECT_EQ(ReportRules::judge(25, 5000, 5000, 1400, 20, false), V::Promoted);
  EXPECT_EQ(ReportRules::judge(20, 5000, 5000, 1400, 20, false), V::Promoted);
  EXPECT_EQ(ReportRules::judge(15, 5000, 5000, 1400, 20, false), V::Passed);
  EXPECT_EQ(ReportRules::judge(25, 5000, 5000, 1400, 20, true), V::Passed) << "a won run goes on";
}

// Two factors are written on arrival, one for the early weeks and one for the later ones, and both
// depend on character and difficulty. 30002 at difficulty 3 gives 1.2 and 1.2 for portrait 1, but
// 1.2 and 1.5 for portrait 9.
TEST_F(RunRulesTest, DifficultyTargetFactorsByCharacter) {
  struct Case {
    int id, difficulty, portrait_id;
    double early, later;
  };
  const std::vector<Case> cases = {
      {30002, 3, 1, 1.2, 1.2},  {30002, 3, 9, 1.2, 1.5},  {30004, 5, 1, 1.3, 1.4},
      {30004, 5, 9, 1.5, 1.8},  {30004, 6, 1, 1.4, 1.8},  {30004, 6, 9, 1.55, 2.1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.id) + " at " + std::to_string(c.difficulty) + " for " +
                 std::to_string(c.portrait_id));
    SetUp();
    run().portrait_id = c.portrait_id;
    run().difficulty = c.difficulty;
    // The factors are written only when loading is over, so a fresh run has to say so before the
    // passive is added.
    run().saveload_finished = true;
    run().add_new_passive_button(c.id);
    EXPECT_DOUBLE_EQ(run().early_week_debt_mult, c.early);
    EXPECT_DOUBLE_EQ(run().week_debt_mult, c.later);
  }
  // A loaded run keeps the factors it saved.
  SetUp();
  run().saveload_finished = false;
  // None of the rows above has 1.6 as its early factor, so if the passive did write one during
  // loading, the comparison below would notice.
  run().early_week_debt_mult = 1.6;
  run().add_new_passive_button(30002);
  EXPECT_DOUBLE_EQ(run().early_week_debt_mult, 1.6);
}

TEST_F(RunRulesTest, BirdInHandRaisesTheInterestCapEveryFourthMarkedCard) {
  MyPassiveButton* b = run().add_new_passive_button(20008);
  // Read after the passive is added, so that only the growth caused by the signals is measured.
  const int cap = run().max_token_interest;
  for (int taken = 1; taken <= 12; ++taken) {
    run().signals.marked_card_sel.emit();
    // The integer division gives the steps: 3 cards add 0, 4 add 1, and 12 add 3. The count is
    // kept in the button's stack, checked after the loop, and is not lost between steps.
    EXPECT_EQ(run().max_token_interest, cap + taken / 4) << taken;
  }
  EXPECT_DOUBLE_EQ(b->stack, 12);
  EXPECT_NE(b->tooltip_description().find("12 MARKED CARDS SELECTED SO FAR.)"), std::string::npos);
  // The running count belongs to a held button. The description asked for by id alone has no
  // button to count on, so it must leave that sentence out.
  EXPECT_EQ(PassiveEffects::instance().setup_desc(20008).find("SO FAR"), std::string::npos);
}

TEST_F(RunRulesTest, MonopolizeAddsAPillSlotAtEveryWeeklyVerdict) {
  run().add_new_passive_button(20006);
  // The starting number is read with the passive already held, so the loop measures one slot per
  // week_finished and nothing else: slots + 1, + 2, + 3.
  const int slots = run().pill_row->max_pill();
  for (int week = 1; week <= 3; ++week) {
    run().signals.week_finished.emit();
    EXPECT_EQ(run().pill_row->max_pill(), slots + week);
  }
}

TEST_F(RunRulesTest, TogetherStrongTellsTheRuleInBothPlaces) {
  MyPassiveButton* b = run().add_new_passive_button(20004);
  // The held button says "CARD SELECT" and the text by id says "CARD SELECTION". The comma in the
  // searched words keeps the first from matching inside the second, so each place is held to its
  // own wording.
  EXPECT_NE(b->tooltip_description().find("IN CARD SELECT, BETWEEN"), std::string::npos);
  EXPECT_NE(PassiveEffects::instance().setup_desc(20004).find("IN CARD SELECTION, BETWEEN"),
            std::string::npos);
}

TEST_F(RunRulesTest, UpturnRaisesOnlyItsOwnWeeksTargetAndRemovalRestoresIt) {
  struct Case {
    int week;
    double early, later, target;
    double early_after, later_after, target_after;
  };
  // UPTURN adds 0.4 to both factors and rescales the current target to match. In week 3, 1400 at
  // factor 1.0 becomes 1960. In week 2 the early factor goes from 1.3 to 1.7, so 1300 / 1.3 * 1.7
  // = 1700; using the later factor would give about 1671, which is why that row has two different
  // factors.
  const std::vector<Case> cases = {
      {3, 1.0, 1.0, 1400, 1.4, 1.4, 1400 * 1.4},
      {2, 1.3, 1.4, 1300, 1.7, 1.8, 1300 / 1.3 * 1.7},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.week);
    SetUp();
    run().on_load = false;
    // Weeks have five days, so this is the first day of the week: week 3 gives day 11 and week 2
    // gives day 6. The week decides which of the two factors rescales the target.
    run().calendar.set_today_rework_day(c.week * 5 - 4);
    run().early_week_debt_mult = c.early;
    run().week_debt_mult = c.later;
    run().week_due_debt = c.target;
    run().add_new_passive_button(weekly_event::UPTURN);
    EXPECT_DOUBLE_EQ(run().early_week_debt_mult, c.early_after);
    EXPECT_DOUBLE_EQ(run().week_debt_mult, c.later_after);
    EXPECT_NEAR(run().week_due_debt, c.target_after, 1e-9);
    run().remove_passive(run().find_passive(weekly_event::UPTURN));
    // Adding 0.4 and taking it away again need not return the identical double, so the restored
    // values are compared with a small tolerance.
    EXPECT_NEAR(run().early_week_debt_mult, c.early, 1e-12);
    EXPECT_NEAR(run().week_debt_mult, c.later, 1e-12);
    EXPECT_NEAR(run().week_due_debt, c.target, 1e-9);
  }
}

// The passive lowers the skip reward from 10 to 5 and raises it to 30 on Friday. Removal therefore
// has to give back 5 in one case and take away 20 in the other; undoing only the first change
// would end at 35 after a Friday.
TEST_F(RunRulesTest, BlackFridayEndsAtTheSkipRewardWithoutIt) {
  for (bool friday : {false, true}) {
    SCOPED_TRACE(friday);
    SetUp();
    run().on_load = false;
    run().add_new_passive_button(weekly_event::BLACK_FRIDAY);
    EXPECT_EQ(run().day_play->skip_reward(), 5);
    if (friday) {
      run().signals.friday_started.emit();
      EXPECT_EQ(run().day_play->skip_reward(), 30);
    }
    run().remove_passive(run().find_passive(weekly_event::BLACK_FRIDAY));
    EXPECT_EQ(run().day_play->skip_reward(), 10);
  }
}

TEST_F(RunRulesTest, UncertaintyAddsTwoNullCardsEveryDay) {
  run().add_new_passive_button(weekly_event::UNCERTAINTY);
  for (int day = 1; day <= 2; ++day) {
    // Each notice stands for a new day. The count runs over the whole deck, so the second round
    // expects 4: the cards of the first day stay.
    run().signals.new_day_signal.emit();
    int nulls = 0;
    for (const auto& [key, entry] : run().full_deck.items())
      if (entry["index"] == weekly_event::NULL_CARD) ++nulls;
    EXPECT_EQ(nulls, 2 * day);
    EXPECT_EQ(run().current_remaining_deck.size(), run().full_deck.size()) << "drawable today";
  }
}

TEST_F(RunRulesTest, PickersMarketSplitsTheQueueInHalves) {
  // An odd queue shows where the middle card goes. For size 9 the integer half is 4, so cards 0 to
  // 3 are switched off and cards 4 to 8 get the extra trigger; for size 10 the split is even.
  for (int size : {10, 9}) {
    SCOPED_TRACE(size);
    SetUp();
    // The parentheses matter: vector<int>(size, 100) is that many cards of id 100, while braces
    // would make a list of just two ids.
    const std::vector<MySkillButton*> cards = deal(std::vector<int>(size, 100));
    // The passive works on the day's queue, so the test first makes sure that dealing the cards
    // also queued them; it stops here if it did not.
    ASSERT_EQ(run().day_play->queue().size(), static_cast<std::size_t>(size));
    run().add_new_passive_button(weekly_event::PICKERS_MARKET);
    run().signals.current_queue_skill_set.emit();
    for (int i = 0; i < size; ++i) {
      EXPECT_EQ(cards[i]->long_deactivate, i < size / 2) << i;
      EXPECT_EQ(cards[i]->remaining_repeat_count, i < size / 2 ? 0 : 1) << i;
    }
  }
}

TEST_F(RunRulesTest, LockdownLocksAtMostThreeLiveCards) {
  // Six cards show the limit of three. Two cards show the other edge, where fewer than three are
  // left and locking must end at the queue's size instead of looking for a third.
  for (int size : {6, 2}) {
    SCOPED_TRACE(size);
    SetUp();
    const std::vector<MySkillButton*> cards = deal(std::vector<int>(size, 100));
    // The notice speaks of the card now in play, so the test has to name it by hand; no play is
    // running that would set it.
    run().day_play->current_queue_skill = cards.back();
    run().add_new_passive_button(weekly_event::LOCKDOWN);
    run().signals.last_card_finished_trigger.emit();
    run().signals.last_card_finished_trigger.emit();  // served already: nothing more
    const auto locked = std::count_if(cards.begin(), cards.end(),
                                      [](MySkillButton* c) { return c->is_locked; });
    EXPECT_EQ(locked, std::min(size, 3));
  }
}

TEST_F(RunRulesTest, StampedeAddsOneBullOrBearCardADay) {
  const std::vector<MySkillButton*> cards = deal({100});
  run().day_play->current_queue_skill = cards.back();
  run().add_new_passive_button(weekly_event::STAMPEDE);
  const std::size_t deck = run().full_deck.size();
  // Three notices without a new day between them must add one card in total, so the deck grows
  // from 1 to 2 and not to 4.
  for (int plays = 0; plays < 3; ++plays) run().signals.all_skills_finished_triggering.emit();
  ASSERT_EQ(run().full_deck.size(), deck + 1);
  for (const auto& [key, entry] : run().full_deck.items()) {
    // k0 is the dealt card; whatever else is in the deck came from the passive.
    if (key == "k0") continue;
    const int id = entry["index"].get<int>();
    EXPECT_TRUE((id >= 100 && id <= 113) || (id >= 200 && id <= 213)) << id;
  }
}

TEST_F(RunRulesTest, RestructuringDeletesTheLastCardOnce) {
  const std::vector<MySkillButton*> cards = deal({100, 101});
  run().day_play->current_queue_skill = cards.back();
  run().add_new_passive_button(weekly_event::RESTRUCTURING);
  // The signal only queues the deletion. The deck entry disappears when steps() runs the one
  // waiting step, and the second signal for the same card queues nothing, so its count is 0.
  run().signals.last_card_finished_trigger.emit();
  EXPECT_EQ(steps(), 1);
  EXPECT_TRUE(cards.back()->remove_queued);
  EXPECT_FALSE(run().full_deck.contains("k1"));
  EXPECT_TRUE(run().full_deck.contains("k0"));
  run().signals.last_card_finished_trigger.emit();
  EXPECT_EQ(steps(), 0) << "the card is served";
}

TEST_F(RunRulesTest, OilShockGivesARedCardAtMostOneExtraTriggerADay) {
  const std::vector<MySkillButton*> cards = deal({200});
  run().day_play->current_queue_skill = cards.back();
  run().add_new_passive_button(weekly_event::OIL_SHOCK);
  // The steps run after each notice, so a trigger gained early is already on the card when later
  // notices arrive. The final 1 needs one of the twenty to succeed and all those after it to add
  // nothing.
  for (int i = 0; i < 20; ++i) {
    run().signals.red_card_trigger.emit();
    steps();
  }
  EXPECT_EQ(cards.back()->remaining_repeat_count, 1);
}

// ---- The weekly offer ----

EventOfferRun offer_run(int character, int week, std::vector<int> prev) {
  // Builds the offer's input directly, without a run screen. Both flags are off, and the type list
  // 0, 1, 4 includes the bear type, without which STAMPEDE could not appear. Callers that need a
  // tutorial step set tuto_current_step themselves.
  EventOfferRun run;
  run.rules = EventRulesRun{character, false, false, {0, 1, 4}};
  run.today_rework_week = week;
  run.prev_event_index = std::move(prev);
  return run;
}

TEST_F(RunRulesTest, AWeeklyOfferFitsItsWeekAndNeverRepeatsWithinARun) {
  const PassiveDic& dic = PassiveDic::instance();
  for (int character : {1, 2, 3, 9}) {
    for (std::uint64_t seed = 1; seed <= 20; ++seed) {
      SCOPED_TRACE("character " + std::to_string(character) + " seed " + std::to_string(seed));
      // Each character and seed has a generator of its own, so a failing pair can be repeated
      // alone from the numbers in the trace.
      eng::Rng rng(seed);
      EventOfferRun run = offer_run(character, 1, {PassiveDic::EVENT_PLACEHOLDER_ID});
      std::set<int> taken;
      for (int week = 1; week <= 8; ++week) {
        run.today_rework_week = week;
        const int id = draw_event_offer(run, {}, rng);
        EXPECT_TRUE(dic.spawns_in_week(id, week)) << id << " in week " << week;
        EXPECT_TRUE(dic.can_spawn_event(run.rules, id)) << id;
        // insert reports false in its second part when the id is already there, which is how a
        // repeat within the eight weeks is found.
        EXPECT_TRUE(taken.insert(id).second) << id << " came twice";
        // The offer avoids repeats only by looking at this history, and drawing does not extend
        // it. Without this line the same event could come up again the next week.
        run.prev_event_index.push_back(id);
      }
    }
  }
}

TEST_F(RunRulesTest, TheRunsPoolComesFromItsOwnHistory) {
  // These two runs differ in character and card types, and each loses different events: the first
  // RECESSION and BLACK_FRIDAY, the second CHOICES_MATTER and, for want of type 1, STAMPEDE.
  const EventRulesRun hand{2, false, false, {0, 1, 2}};
  const EventRulesRun ape{3, false, false, {0, 4}};
  auto in = [](const std::vector<int>& ids, int id) {
    return std::find(ids.begin(), ids.end(), id) != ids.end();
  };
  std::vector<int> pool = run_event_pool(hand, {10000});
  EXPECT_EQ(pool.size(), 14u);
  EXPECT_FALSE(in(pool, weekly_event::RECESSION));
  EXPECT_FALSE(in(pool, weekly_event::BLACK_FRIDAY));
  EXPECT_TRUE(in(pool, weekly_event::DEMAND_SHOCK)) << "a new run offers the whole list";
  pool = run_event_pool(ape, {10000, weekly_event::UPTURN});
  EXPECT_FALSE(in(pool, weekly_event::CHOICES_MATTER));
  EXPECT_FALSE(in(pool, weekly_event::STAMPEDE)) << "no bear cards";
  EXPECT_FALSE(in(pool, weekly_event::UPTURN));
  // Everything taken: the list starts over, still within the run's rules.
  const std::vector<int> all = run_event_pool(hand, {});
  // The full permitted list is passed in as the history, so nothing is left over and the pool is
  // rebuilt. Comparing whole vectors also checks that the order is the same, and RECESSION stays
  // out because only the history is dropped, not the rules.
  pool = run_event_pool(hand, all);
  EXPECT_EQ(pool, all);
  EXPECT_FALSE(in(pool, weekly_event::RECESSION));
}

TEST_F(RunRulesTest, OfferFallbacks) {
  eng::Rng rng(7);
  // Week 9: no event lists it, so any the run may meet and has not taken.
  const EventOfferRun late = offer_run(1, 9, {10000, weekly_event::UPTURN});
  for (int i = 0; i < 30; ++i) EXPECT_NE(draw_event_offer(late, {}, rng), weekly_event::UPTURN);
  // The first week start after the tutorial (over on day 3, its last step 45) meets
  // UNCERTAINTY; once it is taken, or in a run continued from its file (the step is not
  // saved, so 0), the draw is the ordinary one.
  EventOfferRun after_tutorial = offer_run(1, 2, {10000});
  after_tutorial.tuto_current_step = 45;
  EXPECT_EQ(draw_event_offer(after_tutorial, {}, rng), weekly_event::UNCERTAINTY);
  struct Ordinary {
    const char* what;
    double step;
    std::vector<int> prev;
  };
  for (const Ordinary& o : {Ordinary{"taken", 45, {10000, weekly_event::UNCERTAINTY}},
                            Ordinary{"continued", 0, {10000}}}) {
    SCOPED_TRACE(o.what);
    EventOfferRun run = offer_run(1, 2, o.prev);
    run.tuto_current_step = o.step;
    std::set<int> drawn;
    for (int i = 0; i < 30; ++i) {
      const int id = draw_event_offer(run, {}, rng);
      drawn.insert(id);
      EXPECT_TRUE(PassiveDic::instance().spawns_in_week(id, 2)) << id;
      // Only the run that has already met UNCERTAINTY must not draw it again. The continued run
      // has not had it, so there it is one ordinary outcome among others.
      if (o.step > 0) {
        EXPECT_NE(id, weekly_event::UNCERTAINTY);
      }
    }
    // Thirty draws that all gave one id would mean the offer was still fixed, as it is right after
    // the tutorial.
    EXPECT_GT(drawn.size(), 1u) << "an even draw, not a fixed offer";
  }
}

// The reroll keeps "not shown in this visit" longest: with every event of the week shown
// it offers one from outside the week, never a shown one; with the whole pool shown the
// list starts over.
TEST_F(RunRulesTest, EventRerollFallbacks) {
  const PassiveDic& dic = PassiveDic::instance();
  const EventOfferRun run = offer_run(1, 8, {10000});
  // The same pool that the reroll chooses from, so the test can work out in advance which events
  // are left in each of the three situations.
  const std::vector<int> pool = run_event_pool(run.rules, run.prev_event_index);
  std::vector<std::string> of_week;
  for (int id : pool)
    if (dic.spawns_in_week(id, 8)) of_week.push_back(std::to_string(id));
  ASSERT_FALSE(of_week.empty());
  // Some permitted event has to lie outside week 8, or the first fallback would have nothing to
  // offer and the list would start over instead.
  ASSERT_LT(of_week.size(), pool.size());

  eng::Rng rng(11);
  std::set<int> drawn;
  for (int i = 0; i < 200; ++i) {
    // A passive offer of the visit shares the list and is no event.
    std::vector<std::string> shown = of_week;
    shown.push_back("2002");
    const int id = reroll_event_offer(run, shown, rng);
    drawn.insert(id);
    // All events of week 8 are already on the list, so a result that belongs to that week could
    // only be one shown before.
    EXPECT_FALSE(dic.spawns_in_week(id, 8)) << id << " was shown in this visit";
    EXPECT_TRUE(dic.can_spawn_event(run.rules, id)) << id;
    // The list grows by two: the perk id pushed above and the new offer, which has to be the last
    // entry. That is why the copy is made afresh in each round; otherwise the shown events would
    // pile up.
    EXPECT_EQ(shown.size(), of_week.size() + 2) << "the new offer is recorded as shown";
    EXPECT_EQ(shown.back(), std::to_string(id));
  }
  EXPECT_GT(drawn.size(), 1u);

  // One week event left unshown: the reroll finds it.
  std::vector<std::string> shown(of_week.begin() + 1, of_week.end());
  // Leaving out only the first event of the week makes the answer certain whatever the generator
  // gives, provided that the week is tried before the rest of the pool.
  EXPECT_EQ(std::to_string(reroll_event_offer(run, shown, rng)), of_week.front());

  // Every event of the pool shown: the shown events are let go, the passive offer stays,
  // and the new offer is the only event on the list.
  shown.clear();
  for (int id : pool) shown.push_back(std::to_string(id));
  shown.push_back("2002");
  const int id = reroll_event_offer(run, shown, rng);
  EXPECT_TRUE(std::find(pool.begin(), pool.end(), id) != pool.end()) << id;
  // The exact vector shows both halves of starting over: the perk id survives at the front, and of
  // all the event ids only the newly drawn one remains, behind it.
  EXPECT_EQ(shown, (std::vector<std::string>{"2002", std::to_string(id)}));
}

}  // namespace
}  // namespace qm
