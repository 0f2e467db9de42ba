// The shop perks 2016 to 2030 on a run screen that has not started (and, for the price
// move, on a booted run): what each does per copy at its notice, its offer filters, and
// the run's state given back when it goes or kept when a saved run is put back.
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <set>
#include <string>
#include <vector>

#include "game/market/stock.h"
#include "game/passives/passive_idioms.h"
#include "game/support/run_screen_fixture.h"
#include "game/turn/pill.h"
#include "game/turn/pill_row.h"
#include "game/turn/position_fields.h"
#include "shop_perk_fixture.h"

namespace qm {
namespace {

using testing::ShopPerkTest;
using Read = std::function<double(MainScreen&)>;

// Reads the slot count from whichever screen it is handed, so one table row can be read before the
// perk, with it held and after its removal.
double pill_slots(MainScreen& r) { return r.pill_row->max_pill(); }
double queue_slots(MainScreen& r) { return r.card_hand->skill_slot(); }

// ---- Standing effects

struct StandingCase {
  // One row is one perk at one number of copies, read through one function; a perk with two
  // effects, such as 2020, needs a row for each of them.
  const char* what;
  int id;
  int copies;
  Read read;
  // before is expected twice, on the untouched run and again after removal; held is the value with
  // all copies together, not the share of one.
  double before, held;
};

TEST_F(ShopPerkTest, StandingEffectsOfTheSecondHalfCountPerCopyAndGoWithThePerk) {
  const Read base_triggers = [](MainScreen& r) { return r.card_hand->base_skill_repeat_count; };
  const Read trade = [](MainScreen& r) { return r.day_play->trade_reward(); };
  const std::vector<StandingCase> cases = {
      {"PAY TO WORK triggers", 2020, 1, base_triggers, 0, 1},
      {"PAY TO WORK x2 triggers", 2020, 2, base_triggers, 0, 2},
      {"PAY TO WORK trade", 2020, 1, trade, 0, -10},
      {"PAY TO WORK x2 trade", 2020, 2, trade, 0, -20},
      {"PHARMACIST", 2026, 1, pill_slots, 2, 3},
      {"PHARMACIST x2", 2026, 2, pill_slots, 2, 4},
      {"BIGGER BRAIN", 2028, 1, queue_slots, 10, 11},
      {"BIGGER BRAIN x2", 2028, 2, queue_slots, 10, 12},
  };
  for (const StandingCase& c : cases) {
    SCOPED_TRACE(c.what);
    SetUp();
    EXPECT_DOUBLE_EQ(c.read(run()), c.before);
    hold(c.id, c.copies);
    EXPECT_DOUBLE_EQ(c.read(run()), c.held);
    // One removal call has to undo all copies at once: with PHARMACIST x2 the slots go 2, 4 and
    // straight back to 2, not to 3.
    run().remove_passive(run().find_passive(c.id));
    EXPECT_DOUBLE_EQ(c.read(run()), c.before);
  }
}

// on_load is true in both halves, so it alone can't decide whether a slot is given; is_new_save
// tells a run being built from a saved one being put back.
TEST_F(ShopPerkTest, SlotPerksActForANewRunsStartPerksButNotForASavedRunPutBack) {
  struct Case {
    int id;
    Read read;
    double before;
  };
  for (const Case& c : {Case{2026, pill_slots, 2}, Case{2028, queue_slots, 10}}) {
    SCOPED_TRACE(c.id);
    SetUp();
    run().on_load = true;  // a new run being built
    run().is_new_save = true;
    hold(c.id);
    EXPECT_DOUBLE_EQ(c.read(run()), c.before + 1) << "a start perk gives its slot";
    run().remove_passive(run().find_passive(c.id));
    EXPECT_DOUBLE_EQ(c.read(run()), c.before) << "and takes back only that";

    // A second SetUp keeps the perk and the flags of the new-run half from leaking into the
    // saved-run half.
    SetUp();
    run().on_load = true;  // a saved run put back: the slot counts come from the file
    run().is_new_save = false;
    run().passive_slots().restore_passive(c.id, 1, 0, 0, 2);
    // The expected value is before, not before + 1. A saved slot count already includes the perk's
    // slot, so adding one here would count it twice after each load.
    EXPECT_DOUBLE_EQ(c.read(run()), c.before);
  }
}

TEST_F(ShopPerkTest, OfferFiltersOfTheSecondHalf) {
  // The last field is whether the perk may be offered. Pools {0, 1} and {0, 8} swap roles between
  // FEEDER and GORILLA MARKETING, so each pool is a pass for one and a refusal for the other.
  // Portrait 1 is the passing counterpart of the refused portraits, and the four last perks pass
  // with nothing set.
  expect_offers({
      {"FEEDER", 2018, [](MainScreen& r) { r.set_id_pool({0, 1}); }, true},
      {"FEEDER without bears", 2018, [](MainScreen& r) { r.set_id_pool({0, 8}); }, false},
      {"GORILLA MARKETING", 2019, [](MainScreen& r) { r.set_id_pool({0, 8}); }, true},
      {"GORILLA MARKETING without monkeys", 2019, [](MainScreen& r) { r.set_id_pool({0, 1}); }, false},
      {"PAY TO WORK", 2020, [](MainScreen& r) { r.portrait_id = 1; }, true},
      {"PAY TO WORK for THE HAND", 2020, [](MainScreen& r) { r.portrait_id = 2; }, false},
      {"PAY TO WORK for PLUTOCRAT", 2020, [](MainScreen& r) { r.portrait_id = 9; }, false},
      {"PAY TO WORK shorting", 2020, [](MainScreen& r) { r.cus_short_sell = true; }, false},
      {"NOT MY BUSINESS", 2030, [](MainScreen& r) { r.portrait_id = 1; }, true},
      {"NOT MY BUSINESS for THE HAND", 2030, [](MainScreen& r) { r.portrait_id = 2; }, false},
      {"NOT MY BUSINESS shorting", 2030, [](MainScreen& r) { r.cus_short_sell = true; }, false},
      {"FINAL SPRINT", 2023, [](MainScreen&) {}, true},
      {"ADDICT", 2025, [](MainScreen&) {}, true},
      {"OVERDOSE", 2027, [](MainScreen&) {}, true},
      {"CONSISTENT", 2029, [](MainScreen&) {}, true},
  });
}

// ---- FEEDER

TEST_F(ShopPerkTest, FeederBuffsEveryBullOrBearTriggerUntilThePlayEnds) {
  const std::vector<MySkillButton*> cards = deal({100, 200});
  MyPassiveButton* b = hold(2018, 2);
  playing(cards[0]);
  send("bull_type_triggered");
  send("bull_type_triggered");  // a retrigger counts too
  playing(cards[1]);
  send("bear_type_triggered");
  // Three notices times two copies make 6 steps of +0.01 each, hence 1.06 and a stack of 6. The
  // stack thus mirrors how much of the shared multiplier belongs to this perk.
  EXPECT_EQ(steps(), 6);
  EXPECT_DOUBLE_EQ(buff(), 1.06);
  EXPECT_DOUBLE_EQ(b->stack, 6);
  // The card stays the one in play and only its deletion mark changes, so the 0 steps below can
  // come from nothing but that mark.
  cards[1]->set_remove_queued(true);
  send("bear_type_triggered");
  EXPECT_EQ(steps(), 0) << "a deleted card counts no more";
  // The end of the play is staged as flag and notice together; the flag is lowered again before
  // the multiplier and the stack are read.
  run().day_play->is_ending_skills = true;
  send("skill_play_finished");
  run().day_play->is_ending_skills = false;
  EXPECT_DOUBLE_EQ(buff(), 1);
  EXPECT_DOUBLE_EQ(b->stack, 0);
}

TEST_F(ShopPerkTest, FeederRemovedMidPlayTakesItsDayBuffAlong) {
  const std::vector<MySkillButton*> cards = deal({100});
  MyPassiveButton* b = hold(2018);
  playing(cards[0]);
  send("bull_type_triggered");
  steps();
  EXPECT_DOUBLE_EQ(buff(), 1.01);
  // No end-of-play notice is sent here, so removal itself must take back the 0.01 gathered so far,
  // or it would stay in the multiplier with no perk left to clear it.
  run().remove_passive(b);
  EXPECT_DOUBLE_EQ(buff(), 1);
}

// ---- GORILLA MARKETING

TEST_F(ShopPerkTest, GorillaMarketingDeletesTheFirstMonkeyOnceAndDoublesTheOthersPerCopy) {
  // Three monkeys and one other card: the first monkey is the one to be deleted, 1113 and 1114 are
  // to be doubled, and 100 shows that the doubling is picky.
  const std::vector<MySkillButton*> cards = deal({1112, 1113, 100, 1114});
  int announced = 0;
  run().signals.removed_card.connect([&announced] { ++announced; });
  MyPassiveButton* b = hold(2019, 2);
  playing(cards[0]);
  send("monkey_type_triggered");
  // Two copies run two steps, but the deletion must happen in just one of them: removed_card is
  // counted once, while the doubling applies in both steps, 1 x 2 x 2 = 4.
  EXPECT_EQ(steps(), 2);
  EXPECT_TRUE(cards[0]->remove_queued);
  // The deck keys follow the dealing order, so k0 is the entry behind cards[0]. The card has to
  // leave the full deck as well as being marked.
  EXPECT_FALSE(run().full_deck.contains("k0"));
  EXPECT_EQ(announced, 1);
  EXPECT_DOUBLE_EQ(cards[1]->price_modifier_mult, 4);
  EXPECT_DOUBLE_EQ(cards[3]->price_modifier_mult, 4);
  EXPECT_DOUBLE_EQ(cards[2]->price_modifier_mult, 1) << "not a monkey";
  playing(cards[1]);
  send("monkey_type_triggered");
  EXPECT_EQ(steps(), 0) << "one monkey a day";
  // The general buff rewrites each card's multiplier rather than adding to it: the result is 1.01,
  // not 4.01, so the doubling lasts only until the next change of the buff.
  buff_all_cards(run(), 0.01);
  EXPECT_DOUBLE_EQ(cards[1]->price_modifier_mult, 1.01) << "a change of the buff ends the doubling";
  run().passive_slots().reset_passive_flags();
  EXPECT_TRUE(b->applied_nodes.empty());
}

// ---- PAY TO WORK

TEST_F(ShopPerkTest, PayToWorkGivesTheDealtCardsTheirTriggerAtOnce) {
  const std::vector<MySkillButton*> cards = deal({100, 101});
  // Read before the perk is held, because holding it changes the cards already dealt.
  const int before = cards[0]->remaining_repeat_count;
  hold(2020);
  EXPECT_EQ(cards[0]->remaining_repeat_count, before + 1);
  EXPECT_EQ(cards[1]->remaining_repeat_count, before + 1);
  MySkillButton* drawn = deal({102, 103, 104}).back();
  EXPECT_EQ(drawn->remaining_repeat_count, before + 1) << "a card drawn later starts with it";
  // Removal is judged by a card drawn afterwards, which must start at the old count; had the base
  // count kept its extra trigger, this card would show before + 1.
  run().remove_passive(run().find_passive(2020));
  EXPECT_EQ(testing::draw_entry(*run().card_hand, "late",
                                {{"index", 105}, {"stack", 0}, {"tags", Json::object()}, {"level", 0}})
                ->remaining_repeat_count,
            before);
}

TEST_F(ShopPerkTest, PayToWorkShowsItselfOncePerCopyAtTheEndOfThePlay) {
  const std::vector<MySkillButton*> cards = deal({100});
  hold(2020, 2);
  playing(cards[0]);
  send("final_card_triggered");
  // The steps here are one per copy; the trigger itself was given when the perk was taken, so this
  // notice adds none to the expectation.
  EXPECT_EQ(steps(), 2);
  send("final_card_triggered");
  EXPECT_EQ(steps(), 0) << "a last card ending again is not served twice";
}

// ---- FINAL SPRINT, CONSISTENT

TEST_F(ShopPerkTest, FinalSprintGivesEachOfTheLastTwoCardsOneTriggerPerCopyOnceADay) {
  const std::vector<MySkillButton*> cards = deal(std::vector<int>(10, 100));
  hold(2023, 2);
  // Read after the perk is held and before the first notice, so the difference checked at the end
  // is what the two notices gave.
  const int before = cards[8]->remaining_repeat_count;
  // The two last cards have a notice each, and the once-a-day guard must be kept separately for
  // them: serving card 8 may not use up the turn of card 9.
  for (int at : {8, 9}) {
    playing(cards[static_cast<std::size_t>(at)]);
    send(at == 8 ? "sec_last_card_finished_trigger" : "last_card_finished_trigger");
    EXPECT_EQ(steps(), 2);
    send(at == 8 ? "sec_last_card_finished_trigger" : "last_card_finished_trigger");
    EXPECT_EQ(steps(), 0) << "once a day";
  }
  // Each card got its notice twice but gains 2, one per copy; without the guard it would be 4.
  EXPECT_EQ(cards[8]->remaining_repeat_count, before + 2);
  EXPECT_EQ(cards[9]->remaining_repeat_count, before + 2);
}

TEST_F(ShopPerkTest, ConsistentPaysThreeTokensPerCopyForEveryCombo) {
  hold(2029, 2);
  const double tokens = run().tokens;
  send("combo_triggered");
  send("combo_triggered");
  // Two combos times two copies are 4 steps, and 4 steps of 3 tokens make the 12 below. Unlike
  // FINAL SPRINT, a repeated notice is served again.
  EXPECT_EQ(steps(), 4);
  EXPECT_DOUBLE_EQ(run().tokens, tokens + 12);
}

// ---- ADDICT

TEST_F(ShopPerkTest, AddictFillsOneFreePillSlotPerCopyAtTheDaysStart) {
  struct Case {
    int slots, held, copies, gained;
  };
  // The gain is the smaller of the copies and the free slots: 2 slots with 1 held leave room for
  // one pill though two copies ask, while 3 empty slots take both. A full row gains nothing.
  for (const Case& c : {Case{2, 1, 2, 1}, Case{3, 0, 2, 2}, Case{2, 2, 1, 0}, Case{2, 0, 1, 1}}) {
    SCOPED_TRACE(std::to_string(c.slots) + " slots, " + std::to_string(c.held) + " held, " +
                 std::to_string(c.copies) + " copies");
    SetUp();
    PillRow& row = *run().pill_row;
    row.set_max_pill(c.slots);
    for (int i = 0; i < c.held; ++i) row.add_new_pill(8);
    hold(2025, c.copies);
    send("new_day_signal");
    EXPECT_EQ(run().queued_passive_tick(), 0) << "at once, no step";
    EXPECT_EQ(static_cast<int>(row.all_pill_indexes.size()), c.held + c.gained);
  }
}

// ADDICT's pill is uncommon 1 in 133: of 400 pills (ten copies filling ten slots for 40
// fixed-seed days) about 3.
TEST_F(ShopPerkTest, AddictGivesAnUncommonPillAtItsOddsOverFixedSeeds) {
  struct Case {
    std::uint64_t seed;
    int uncommon;
  };
  const std::set<int> uncommon_pills{6, 11, 13};
  // The expected counts hang on the exact sequence of random draws. One draw more or less per
  // pill, or a different order of them, changes these numbers even when the odds stay the same.
  for (const Case& c : {Case{1, 2}, Case{2, 5}, Case{3, 5}}) {
    SCOPED_TRACE("seed " + std::to_string(c.seed));
    SetUp();
    PillRow& row = *run().pill_row;
    row.set_max_pill(10);
    hold(2025, 10);
    // Seeded after the set-up and the hold, so draws made there can't shift the sequence.
    eng::rng().seed(c.seed);
    int gained = 0, uncommon = 0;
    for (int day = 0; day < 40; ++day) {
      send("new_day_signal");
      for (int id : row.all_pill_indexes) {
        ++gained;
        uncommon += uncommon_pills.count(id) > 0 ? 1 : 0;
      }
      // Without emptying the row, the ten pills of the first day would be counted again on each
      // later day, and the total would still come to 400.
      row.wipe_pills();
    }
    EXPECT_EQ(gained, 400) << "a pill a day per copy into the free slots";
    EXPECT_EQ(uncommon, c.uncommon);
  }
}

// ---- OVERDOSE

TEST_F(ShopPerkTest, OverdoseBuffsPerPillAndGivesEveryShareBackOnRemoval) {
  const std::vector<MySkillButton*> cards = deal({100});
  MyPassiveButton* b = hold(2027);
  for (int i = 0; i < 3; ++i) send("pill_used");
  EXPECT_DOUBLE_EQ(buff(), 1.06);
  // The buff is already in the multiplier without any step being run; only the show of it is left
  // waiting, once per pill.
  EXPECT_EQ(b->queued_visual_trigger, 3);
  const std::string head = "[color=Paleturquoise][b]UNCOMMON[/b][/color]\n\n";
  EXPECT_EQ(text(2027, b), head +
                               "ALL CARDS' PRICE MODIFYING EFFECTS ARE BUFFED BY +0.06X.\n\nEVERY "
                               "TIME A PILL IS USED, BUFF PERMANENTLY INCREASED BY +0.02X.");
  // Asked without a button there is no gathered buff to print, so the text falls back to zero.
  EXPECT_NE(text(2027).find("+0.00X"), std::string::npos);

  hold(2027);  // a second copy brings the buff held so far once more
  EXPECT_DOUBLE_EQ(buff(), 1.12);
  // The text gives the buff of one copy, 0.06, while the multiplier carries both copies' 0.12.
  EXPECT_NE(text(2027, b).find("+0.06X"), std::string::npos);
  send("pill_used");
  EXPECT_DOUBLE_EQ(buff(), 1.16) << "each copy counts the pill";
  EXPECT_DOUBLE_EQ(cards[0]->price_modifier_mult, 1.16);

  // One removal takes off the whole 0.16: the 0.06 from the first pills, the 0.06 the second copy
  // brought and the 0.04 of the last pill.
  run().remove_passive(b);
  EXPECT_DOUBLE_EQ(buff(), 1) << "nothing of the perk stays in the multiplier";
}

TEST_F(ShopPerkTest, OverdosePutBackFromASaveKeepsTheSavedBuff) {
  run().on_load = true;
  run().is_new_save = false;
  MyPassiveButton* b = run().passive_slots().restore_passive(2027, 6, 12, 0, 2);
  EXPECT_DOUBLE_EQ(buff(), 1) << "the multiplier comes from the file";
  EXPECT_DOUBLE_EQ(b->stack, 6);
  EXPECT_DOUBLE_EQ(b->alt_stack, 12);
  // Set by hand after the restore, which added nothing itself. Removal must still take off the
  // full 0.12, so the perk has to know its share from its restored state alone.
  run().day_play->set_card_modif_mult(1.12);  // as the file has it
  run().on_load = false;
  run().remove_passive(b);
  EXPECT_DOUBLE_EQ(buff(), 1);
}

// ---- NOT MY BUSINESS, on a booted run with a chart

class NotMyBusinessTest : public testing::RunScreenFixture {};

TEST_F(NotMyBusinessTest, EveryLastCardTriggerWithNoSharesDropsThePriceFivePercent) {
  MainScreen* run = boot(1, Root::Bare);
  ASSERT_NE(run->new_stock(), nullptr);
  // The seam is an empty function here, so whatever would be passed on through it when the passive
  // queue runs dry stops at this point.
  run->passive_slots().seams.play_next_skill2 = [] {};
  run->add_new_passive_button(2030);
  stock& s = *run->new_stock();
  auto close = [&s] { return s.my_data.at(s.day).close; };
  // Emits the notice and then runs queued steps until none are left, so the bar can be read right
  // after the call.
  auto last_card = [run] {
    run->signals.pre_last_card_trigger.emit();
    while (run->queued_passive_tick() > 0) run->trigger_next_passive_rework();
  };

  // In the day's play: ticks left and no bar written ahead yet.
  run->calendar.set_remaining_tick(10);
  // The day is put on the last bar of the chart, so the bar at day + 1 is one the perk has to
  // write.
  s.day = static_cast<int>(s.my_data.rbegin()->first);
  run->position_fields.set_share_stack(0);
  for (int i = 0; i < 3; ++i) {
    // Read anew in each round, because the drops compound: three of them leave about 0.857 of the
    // first price, not 0.85.
    const double before = close();
    const int day = s.day;
    last_card();
    EXPECT_EQ(s.day, day + 1) << i;
    EXPECT_NEAR(close(), before * 0.95, 1e-6 * before) << i;
  }
  run->position_fields.set_share_stack(4);
  const int day = s.day;
  last_card();
  EXPECT_EQ(s.day, day) << "holding shares: no bar";
}

}  // namespace
}  // namespace qm
