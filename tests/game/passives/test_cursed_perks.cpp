// The cursed perks on a run screen that has not started: each perk's reward and
// drawback from its numbers, removal copy by copy giving back every standing effect,
// and ANNIHILATE stripping the perks held; then ANNIHILATE's sequence on a running
// screen under its counted click blocker.
#include <functional>
#include <string>
#include <vector>

#include "engine/core/input_event.h"
#include "game/core/click_blocker.h"
#include "game/passives/annihilate.h"
#include "game/passives/cursed_perks.h"
#include "game/passives/shop_perk_fixture.h"
#include "game/passives/shop_perks_2031.h"
#include "game/passives/shop_perks_2046.h"
#include "game/passives/weekly_events.h"
#include "game/support/run_screen_fixture.h"
#include "game/turn/card_hand.h"
#include "game/turn/pill_row.h"
#include "game/turn/position_fields.h"

namespace qm {
namespace {

using namespace cursed_perk;

// Several tests call SetUp() again inside a loop, so that each case starts from the base values.
// They ask run() anew afterwards instead of keeping a reference across the call.
class CursedPerkTest : public testing::ShopPerkTest {};

// These readers share one signature, so a StandingCase can carry the one that reads the value its
// perk changes.
double queue_slots(MainScreen& r) { return r.card_hand->skill_slot(); }
double pill_slots(MainScreen& r) { return r.pill_row->max_pill(); }
double pill_price(MainScreen& r) { return r.shop_defaults.pill_buy_cost(); }
double cursed_chance(MainScreen& r) { return r.shop_defaults.cursed_shop_chance; }
double extra_copies(MainScreen& r) { return r.shop_defaults.next_perk_stack; }
double card_mult(MainScreen& r) { return r.day_play->card_modif_mult(); }
double target(MainScreen& r) { return r.week_due_debt; }
double late_mult(MainScreen& r) { return r.week_debt_mult; }

TEST_F(CursedPerkTest, RewardsAndDrawbacksFollowTheCopiesAndRemovalGivesEachBack) {
  // The columns are label, perk, copies, reader, value before and value while held. FINAL SPRINT+
  // takes two slots per copy, so two copies leave 10 - 4 = 6. RAPIDFIRE+ adds 2 to the factor per
  // copy: 2000 becomes 6000 at times 3 and 10000 at times 5, and the multiplier row shows that
  // same 5. SEEKER adds 15 per copy, 5 + 30 = 35.
  const std::vector<StandingCase> cases = {
      {"FINAL SPRINT+ x1", FINAL_SPRINT, 1, queue_slots, 10, 8},
      {"FINAL SPRINT+ x2", FINAL_SPRINT, 2, queue_slots, 10, 6},
      {"RAPIDFIRE+ x1 target", RAPIDFIRE, 1, target, 2000, 6000},
      {"RAPIDFIRE+ x2 target", RAPIDFIRE, 2, target, 2000, 10000},
      {"RAPIDFIRE+ x2 multiplier", RAPIDFIRE, 2, late_mult, 1, 5},
      {"PHARMACIST+ slots", PHARMACIST, 1, pill_slots, 2, 5},
      {"PHARMACIST+ price", PHARMACIST, 1, pill_price, 3, 6},
      {"BIGGER BRAIN+ x2", BIGGER_BRAIN, 2, queue_slots, 10, 16},
      {"DOUBLE DOWN+ x2", DOUBLE_DOWN, 2, extra_copies, 1, 3},
      {"SEEKER x1", SEEKER, 1, cursed_chance, 5, 20},
      {"SEEKER x2", SEEKER, 2, cursed_chance, 5, 35},
      {"ACCELERATE+ x2", ACCELERATE_PLUS, 2, card_mult, 1, 2},
  };
  for (const StandingCase& c : cases) {
    SetUp();
    run().calendar.set_today_rework_day(11);  // week 3
    // Set before the perk is held, because the RAPIDFIRE+ rows expect this very amount to be
    // multiplied and then restored.
    run().week_due_debt = 2000;
    expect_standing_round_trip(c);
  }
}

TEST_F(CursedPerkTest, FinalSprintGivesBackOnlyTheSlotsItTook) {
  // The perk would take two slots, but from three it can take only one before the floor of two.
  // Removal must then return one; returning the nominal two would end at 4 and let a player gain
  // slots by selling the perk.
  run().card_hand->set_skill_slot(3);
  MyPassiveButton* b = hold(FINAL_SPRINT);
  EXPECT_EQ(run().card_hand->skill_slot(), 2) << "the hand keeps its fewest slots";
  run().remove_passive(b);
  EXPECT_EQ(run().card_hand->skill_slot(), 3);
}

// The perks and the event that change the queue's slots, at the hand's floor of two and
// above it: each takes or gives what it can and, removed, gives back or takes exactly
// that, also after a reload, where the button's saved share stands for what was taken.
TEST_F(CursedPerkTest, QueueSlotChangesGiveBackWhatTheyTookAtTheFloorToo) {
  struct Case {
    const char* what;
    int id;
    // Slots before the perk is held; the count must be back here after removal, with or without
    // the reload.
    int start;
    int held;
  };
  // A start of 3 lets HOLIDAYS take one of its two slots, and a start of 2 none at all. The perks
  // that add slots are not cut by the floor: 2028 goes from 2 to 3 and BIGGER BRAIN from 2 to 5.
  const Case cases[] = {
      {"HOLIDAYS at 10", 10018, 10, 8},     {"HOLIDAYS at 3", 10018, 3, 2},
      {"HOLIDAYS at 2", 10018, 2, 2},       {"FINAL SPRINT+ at 10", FINAL_SPRINT, 10, 8},
      {"FINAL SPRINT+ at 3", FINAL_SPRINT, 3, 2}, {"FINAL SPRINT+ at 2", FINAL_SPRINT, 2, 2},
      {"+1 CARD QUEUE SLOT at 2", 2028, 2, 3},    {"BIGGER BRAIN at 2", 2506, 2, 5},
  };
  for (const Case& c : cases) {
    for (bool reload : {false, true}) {
      SCOPED_TRACE(std::string(c.what) + (reload ? ", reloaded" : ""));
      SetUp();
      run().card_hand->set_skill_slot(c.start);
      MyPassiveButton* b = hold(c.id);
      EXPECT_EQ(run().card_hand->skill_slot(), c.held);
      if (reload) {
        // Read before SetUp() replaces the run, because the button belongs to the old one.
        const double share = b->alt_stack;
        SetUp();
        // A saved run's slot count already includes the change, so the new screen starts from the
        // held value. With on_load true and is_new_save false, hold() must not apply the change a
        // second time.
        run().card_hand->set_skill_slot(c.held);
        run().on_load = true;
        run().is_new_save = false;
        b = hold(c.id);
        // Written after hold(), since the button has to exist first. Removal works from this
        // share: FINAL SPRINT+ taken at 3 slots has to lead from 2 back to 3, not to 4.
        b->alt_stack = share;  // as the saved button holds it
        run().on_load = false;
        EXPECT_EQ(run().card_hand->skill_slot(), c.held) << "a restored run keeps its slots";
      }
      run().remove_passive(b);
      EXPECT_EQ(run().card_hand->skill_slot(), c.start);
    }
  }
}

TEST_F(CursedPerkTest, DrawbacksApplyWhenANewRunIsBuiltButNotWhenASavedOneIsRestored) {
  // Loading alone does not hold the drawbacks back. This half leaves is_new_save as the fixture
  // set it and gets them in full: 10 slots fall to 8 and the multiplier rises from 1 to 3.
  run().on_load = true;  // a new run's starting perks
  hold(FINAL_SPRINT);
  hold(RAPIDFIRE);
  EXPECT_EQ(run().card_hand->skill_slot(), 8);
  EXPECT_DOUBLE_EQ(run().early_week_debt_mult, 3);

  SetUp();
  run().on_load = true;
  run().is_new_save = false;  // a saved run, whose fields hold the drawbacks already
  MyPassiveButton* b = hold(FINAL_SPRINT);
  hold(RAPIDFIRE);
  // Still the screen's base values, which shows that neither perk applied its drawback during the
  // restore.
  EXPECT_EQ(run().card_hand->skill_slot(), 10);
  EXPECT_DOUBLE_EQ(run().early_week_debt_mult, 1);
  // The button's share and the slot count below together imitate the saved state: two slots taken,
  // eight left. Removal adds the two back and reaches 10.
  b->alt_stack = 2;  // as the saved button holds it
  run().card_hand->set_skill_slot(8);
  run().on_load = false;
  run().remove_passive(b);
  EXPECT_EQ(run().card_hand->skill_slot(), 10);
}

TEST_F(CursedPerkTest, ExtraTriggersOncePerCopyADay) {
  struct Case {
    const char* what;
    int id;
    // A function instead of a reference to a signal, because the signals belong to the run and
    // SetUp() makes a new one for each case. The lambdas capture nothing and so convert to this
    // pointer type.
    eng::Signal<>& (*signal)(MainScreen&);
    int per_copy;
  };
  const std::vector<Case> cases = {
      {"FINAL SPRINT+ last", FINAL_SPRINT,
       [](MainScreen& r) -> eng::Signal<>& { return r.signals.last_card_finished_trigger; }, 1},
      {"FINAL SPRINT+ fourth last", FINAL_SPRINT,
       [](MainScreen& r) -> eng::Signal<>& { return r.signals.fourth_last_card_finished_trigger; }, 1},
      {"RAPIDFIRE+", RAPIDFIRE,
       [](MainScreen& r) -> eng::Signal<>& { return r.signals.first_card_finished_trigger; }, 6},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    SetUp();
    std::vector<MySkillButton*> cards = deal({100, 101});
    cards[0]->set_remove_queued(true);  // dead cards are served too
    hold(c.id, 2);
    notice(cards[0], c.signal(run()));
    // The same card is announced twice in one day, and the second notice must add nothing: two
    // copies of RAPIDFIRE+ leave 2 * 6 = 12 repeats, not 24.
    notice(cards[0], c.signal(run()));
    EXPECT_EQ(cards[0]->remaining_repeat_count, 2 * c.per_copy);
  }
}

TEST_F(CursedPerkTest, BiggerBrainAddsANullCardPerCopyEveryDay) {
  hold(BIGGER_BRAIN, 2);
  for (int day = 1; day <= 2; ++day) {
    run().signals.new_day_signal.emit();
    // Counted afresh from the whole deck each day. The cards of earlier days stay in it, so two
    // copies give 2 on the first day and 4 on the second.
    int nulls = 0;
    for (const auto& [key, entry] : run().current_remaining_deck.items())
      if (entry["index"] == NULL_CARD) ++nulls;
    EXPECT_EQ(nulls, 2 * day);
  }
}

TEST_F(CursedPerkTest, DoubleDownLeavesItsExtraCopiesToTheNextPerkAndGoes) {
  hold(DOUBLE_DOWN, 2);
  // Two copies raise the stack from 1 to 3. Choosing a perk makes DOUBLE DOWN+ go while the raised
  // stack stays for the shop to use, so deleting itself must not undo the value as an ordinary
  // removal does.
  run().signals.perk_selected.emit();
  EXPECT_EQ(run().find_passive(DOUBLE_DOWN), nullptr) << "it deletes itself";
  EXPECT_EQ(run().shop_defaults.next_perk_stack, 3) << "the shop adds the perk three times";
  run().signals.perk_selected.emit();
  EXPECT_EQ(run().shop_defaults.next_perk_stack, 3) << "a removed perk hears nothing more";
}

TEST_F(CursedPerkTest, JunkyPaysForEverySlotAndFillsWhatIsLeftWithWhitePowder) {
  run().pill_row->set_max_pill(3);
  run().pill_row->add_new_pill(3);
  // Emptied first, so that the 6 below is the whole payment: two tokens for each of the three
  // slots held before the perk took one.
  run().position_fields.set_tokens(0);
  MyPassiveButton* b = hold(JUNKY);
  EXPECT_EQ(run().tokens, 6);
  EXPECT_EQ(run().pill_row->max_pill(), 2);
  EXPECT_EQ(run().pill_row->all_pill_indexes, (std::vector<int>{WHITE_POWDER_PILL, WHITE_POWDER_PILL}));
  run().remove_passive(b);
  EXPECT_EQ(run().pill_row->max_pill(), 3);

  const PassiveEffects& fx = PassiveEffects::instance();
  EXPECT_TRUE(fx.can_be_spawned(JUNKY, &run()));
  // The perk costs one pill slot, so it is not offered to a run that has a single one.
  run().pill_row->set_max_pill(1);
  EXPECT_FALSE(fx.can_be_spawned(JUNKY, &run()));
}

TEST_F(CursedPerkTest, AcceleratePlusFadesByAHundredthPerDayAndRemovalTakesWhatIsLeft) {
  // Each finished play takes 0.05 off the bonus of 0.5. Three plays leave 0.35, ten leave nothing,
  // and twelve leave -0.1: the bonus does not stop at zero but turns into a penalty.
  struct Case {
    int days;
    double mult;
    const char* text;
  };
  const std::vector<Case> cases = {
      {0, 1.5, "BUFFED BY +0.5X"},
      {3, 1.35, "BUFFED BY +0.35X"},
      {10, 1.0, "DEBUFFED BY 0X"},
      {12, 0.9, "DEBUFFED BY -0.1X"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.days);
    SetUp();
    MyPassiveButton* b = hold(ACCELERATE_PLUS);
    for (int day = 0; day < c.days; ++day) run().signals.skill_play_finished.emit();
    // Compared with a tolerance, because repeated steps of 0.05 are not exact in binary floating
    // point.
    EXPECT_NEAR(run().day_play->card_modif_mult(), c.mult, 1e-9);
    const std::string text = PassiveEffects::instance().setup_desc(ACCELERATE_PLUS, &run(), b);
    EXPECT_NE(text.find(c.text), std::string::npos) << text;
    // Removal must take off what is left now, not the 0.5 the perk began with. After twelve plays
    // that means giving 0.1 back, from 0.9 to 1.0.
    run().remove_passive(b);
    EXPECT_NEAR(run().day_play->card_modif_mult(), 1.0, 1e-9);
  }
  // Without a run or a button there is no faded value to read, so the text shows the starting
  // bonus.
  EXPECT_NE(PassiveEffects::instance().setup_desc(ACCELERATE_PLUS).find("BUFFED BY +0.5X"),
            std::string::npos);
}

TEST_F(CursedPerkTest, AcceleratePlusCopiesGainedLaterLeaveNothingBehind) {
  MyPassiveButton* b = hold(ACCELERATE_PLUS);
  for (int day = 0; day < 4; ++day) run().signals.skill_play_finished.emit();
  // Four plays cost 0.2, so the first copy is down to 0.3. The new copy brings its full 0.5, and
  // the one button then stands for 0.8.
  hold(ACCELERATE_PLUS);  // +0.3 left on the first copy, +0.5 on the new one
  EXPECT_NEAR(run().day_play->card_modif_mult(), 1.8, 1e-9);
  const std::string text = PassiveEffects::instance().setup_desc(ACCELERATE_PLUS, &run(), b);
  EXPECT_NE(text.find("+0.8X"), std::string::npos) << text;
  // After the count is set back to one, a single removal still has to take off the whole 0.8, or
  // part of the bonus would outlive the perk.
  b->set_perk_count(1);
  run().remove_passive(b);
  EXPECT_NEAR(run().day_play->card_modif_mult(), 1.0, 1e-9);
}

TEST_F(CursedPerkTest, SpeedrunnerSkipsAWeekAndIsNotOfferedNearTheEnd) {
  run().calendar.set_victory_day(30);
  run().calendar.set_today_rework_day(7);
  run().week_due_debt = 2500;
  MyPassiveButton* b = hold(SPEEDRUNNER);
  // A week has five days, so day 7 of week 2 becomes day 12 of week 3.
  EXPECT_EQ(run().calendar.today_rework_day(), 12);
  EXPECT_EQ(run().calendar.today_rework_week(), 3);
  EXPECT_EQ(run().week_due_debt, 2500) << "this week's target stays";
  run().remove_passive(b);
  EXPECT_EQ(run().calendar.today_rework_day(), 12) << "skipped days stay skipped";

  struct Case {
    int day, victory_day;
    bool offered;
  };
  // The skip must end before the victory day: 24 + 5 = 29 is short of 30, but 25 + 5 reaches it.
  // Day 35 is refused although 40 is short of 45, so the victory day is not the only limit.
  const std::vector<Case> cases = {{7, 30, true}, {24, 30, true}, {25, 30, false},
                                   {34, 40, true}, {35, 45, false}};
  const PassiveEffects& fx = PassiveEffects::instance();
  for (const Case& c : cases) {
    run().calendar.set_victory_day(c.victory_day);
    run().calendar.set_today_rework_day(c.day);
    EXPECT_EQ(fx.can_be_spawned(SPEEDRUNNER, &run()), c.offered) << c.day << " " << c.victory_day;
  }
}

TEST_F(CursedPerkTest, SeekerIsNotOfferedOnceCursedPacksAreCertain) {
  run().shop_defaults.cursed_shop_chance = 100;
  EXPECT_FALSE(PassiveEffects::instance().can_be_spawned(SEEKER, &run()));
  // One more copy would pass 100 from here, 95 + 15 = 110, yet the perk is still offered; only a
  // chance already at 100 rules it out.
  run().shop_defaults.cursed_shop_chance = 95;
  EXPECT_TRUE(PassiveEffects::instance().can_be_spawned(SEEKER, &run()));
}

TEST_F(CursedPerkTest, AnnihilateStripsEveryPerkCopyByCopyForThirtyTokens) {
  run().calendar.set_victory_day(30);
  hold(shop_perk::ACCELERATE, 3);
  hold(shop_perk::VIP);
  hold(FINAL_SPRINT);
  hold(weekly_event::DULL_MARKET);
  hold(20003);  // a character's passive
  // Cleared once the other perks are held, so that the count below comes from ANNIHILATE alone.
  run().position_fields.set_tokens(0);
  const double mult_with_event = 0.75;
  MyPassiveButton* own = hold(ANNIHILATE);
  // Five copies are paid: three of ACCELERATE, one of VIP and one of FINAL SPRINT+. The weekly
  // event, the character's passive and ANNIHILATE's own last copy are neither stripped nor paid.
  EXPECT_EQ(run().tokens, 5 * ANNIHILATE_TOKENS_PER_COPY);
  EXPECT_EQ(run().find_passive(shop_perk::ACCELERATE), nullptr);
  EXPECT_EQ(run().find_passive(shop_perk::VIP), nullptr);
  EXPECT_EQ(run().find_passive(FINAL_SPRINT), nullptr);
  EXPECT_NE(run().find_passive(weekly_event::DULL_MARKET), nullptr);
  EXPECT_NE(run().find_passive(20003), nullptr);
  EXPECT_EQ(run().find_passive(ANNIHILATE), own) << "its last copy stays";
  // The factor of 0.75 is the part that belongs to the event, which stays.
  EXPECT_NEAR(run().day_play->card_modif_mult(), mult_with_event, 1e-9);
  EXPECT_EQ(run().shop_defaults.perk_buy_cost, 15);
  EXPECT_EQ(run().card_hand->skill_slot(), 10);

  // The same button goes to two copies and back to one, and that stripped copy adds the sixth
  // payment.
  hold(ANNIHILATE);  // a second copy: stripped by its own sequence
  EXPECT_EQ(own->perk_count, 1);
  EXPECT_EQ(run().tokens, 6 * ANNIHILATE_TOKENS_PER_COPY);
}

TEST(ClickBlockerTest, TheCoverStaysUntilTheLastHoldGoes) {
  ClickBlocker blocker;
  blocker.hold();
  blocker.hold();
  blocker.release();
  EXPECT_TRUE(blocker.is_visible()) << "the second sequence still holds it";
  blocker.release();
  EXPECT_FALSE(blocker.is_visible());
  // The count stops at zero. If it fell to -1, the next hold() would only bring it back to 0 and
  // the cover would stay hidden during a sequence.
  blocker.release();
  EXPECT_EQ(blocker.holds(), 0) << "a release too many changes nothing";
  blocker.hold();
  EXPECT_TRUE(blocker.is_visible());
}

// ---- The sequence on a running screen ----

class AnnihilateRunTest : public testing::RunScreenFixture {};

TEST_F(AnnihilateRunTest, TwoSequencesRunUnderTheBlockerAndStripEachCopyOnce) {
  MainScreen& run = *boot(1);
  run.add_new_passive_button(shop_perk::ACCELERATE);
  run.add_new_passive_button(shop_perk::ACCELERATE);
  run.add_new_passive_button(shop_perk::PERSISTENT);
  // Read after the ordinary perks are held and before the first ANNIHILATE, so only the sequences'
  // payments make the difference.
  const double tokens = run.tokens;
  run.add_new_passive_button(ANNIHILATE);
  run.add_new_passive_button(ANNIHILATE);
  ClickBlocker& blocker = ClickBlocker::of(run);
  // Both sequences have taken their hold at once, before any time has passed; with a plain on/off
  // flag the first to end would uncover the screen for the other.
  EXPECT_EQ(blocker.holds(), 2);
  EXPECT_TRUE(blocker.is_visible());
  eng::InputEvent key;
  key.kind = eng::InputEvent::Kind::Action;
  key.action = "ui_accept";
  key.pressed = true;
  // Sent through the tree like real input, so the handled flag shows that the blocker took it on
  // the way.
  tree_->push_input(key);
  EXPECT_TRUE(key.handled) << "no input reaches the screen";

  advance(0.15);
  EXPECT_TRUE(blocker.is_visible()) << "up while the copies go one by one";
  // Up to 400 frames of 0.05 make 20 seconds at most. If a hold is never released, the loop still
  // ends and the next check fails.
  for (int frame = 0; frame < 400 && blocker.holds() > 0; ++frame) advance(0.05);
  EXPECT_EQ(blocker.holds(), 0);
  EXPECT_FALSE(blocker.is_visible());
  // Three copies of the two perks and ANNIHILATE's second copy, each paid once.
  EXPECT_EQ(run.tokens, tokens + 4 * ANNIHILATE_TOKENS_PER_COPY);
  EXPECT_NEAR(run.day_play->card_modif_mult(), 1.0, 1e-9);
  EXPECT_EQ(run.max_token_interest, 5);
}

}  // namespace
}  // namespace qm
