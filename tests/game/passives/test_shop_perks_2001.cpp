// The shop perks 2001 to 2015 on a run screen that has not started: what each does per
// copy at its notice, its texts and offer filters, and the run's state given back when
// it goes.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "game/passives/passive_idioms.h"
#include "game/turn/pill.h"
#include "game/turn/pill_row.h"
#include "game/turn/position_fields.h"
#include "shop_perk_fixture.h"

namespace qm {
namespace {

using testing::ShopPerkTest;
using Read = std::function<double(MainScreen&)>;

// ---- Standing effects: per copy while held, all of it given back on removal

struct StandingCase {
  // Label for the trace, so that a failing row can be told from its neighbours with the same id.
  const char* what;
  int id;
  int copies;
  Read read;
  double before, held;
};

// The floor rows matter most. Four copies of 2011 would bring 4 down to 0, yet the reading stops
// at 1. After removal it must be 4 again; adding 4 back to the floored 1 would give 5, so the
// floor may limit what is read but not what is given back.
TEST_F(ShopPerkTest, StandingEffectsCountPerCopyAndRemovalGivesThemBack) {
  const Read buy_limit = [](MainScreen& r) { return r.day_play->negative_buy_limit; };
  const Read combo = [](MainScreen& r) { return r.day_play->min_cards_for_combo(); };
  const Read skip = [](MainScreen& r) { return r.day_play->skip_reward(); };
  const std::vector<StandingCase> cases = {
      {"RISK TAKER", 2008, 1, buy_limit, 0, 1000},
      {"RISK TAKER x2", 2008, 2, buy_limit, 0, 2000},
      {"EFFICIENT", 2011, 1, combo, 4, 3},
      {"EFFICIENT x2", 2011, 2, combo, 4, 2},
      {"EFFICIENT at the floor", 2011, 4, combo, 4, 1},
      {"EFFICIENT past the floor", 2011, 5, combo, 4, 1},
      {"ANTIWORK", 2014, 1, skip, 10, 13},
      {"ANTIWORK x2", 2014, 2, skip, 10, 16},
  };
  for (const StandingCase& c : cases) {
    SCOPED_TRACE(c.what);
    SetUp();
    EXPECT_DOUBLE_EQ(c.read(run()), c.before);
    hold(c.id, c.copies);
    EXPECT_DOUBLE_EQ(c.read(run()), c.held);
    // One call removes the button with all its copies, so the effects of two copies have to be
    // undone together.
    run().remove_passive(run().find_passive(c.id));
    EXPECT_DOUBLE_EQ(c.read(run()), c.before) << "removal gives back every copy's share";
  }
}

// With both held the sum is 4 - 3 + 2 = 3. Taking 2011 away first leaves 4 + 2 = 6, and then
// removing 10020 leaves 4. The removal order differs from nothing-left-over cases above: a perk
// that restored a remembered old value would wipe out the other's +2.
TEST_F(ShopPerkTest, EfficientTakesBackOnlyItsOwnShareBesideAnotherSource) {
  hold(2011, 3);  // 4 - 3 = 1
  hold(10020);    // INEFFICIENT, +2: the sum is 3
  EXPECT_EQ(run().day_play->min_cards_for_combo(), 3);
  run().remove_passive(run().find_passive(2011));
  EXPECT_EQ(run().day_play->min_cards_for_combo(), 6);
  run().remove_passive(run().find_passive(10020));
  EXPECT_EQ(run().day_play->min_cards_for_combo(), 4);
}

// ---- Offer filters

TEST_F(ShopPerkTest, OfferFiltersFollowTheRun) {
  // Each row prepares the run with its own function and states whether the id may then be offered.
  // The pairs sit on both sides of a condition, such as 3 and 2 cards for 2011, or the type list
  // with and without 3 for 2005. The last rows prepare nothing and expect an offer anyway.
  expect_offers({
      {"CROWLIKE with birds", 2005, [](MainScreen& r) { r.set_id_pool({0, 1, 3}); }, true},
      {"CROWLIKE without", 2005, [](MainScreen& r) { r.set_id_pool({0, 1}); }, false},
      {"POACHER with bulls and bears", 2006, [](MainScreen& r) { r.set_id_pool({0, 1}); }, true},
      {"POACHER with bulls only", 2006, [](MainScreen& r) { r.set_id_pool({0, 3}); }, false},
      {"ONE TRICK PONY holding nothing", 2009, [](MainScreen&) {}, false},
      {"ONE TRICK PONY holding an event", 2009,
       [](MainScreen& r) { r.add_new_passive_button(10020); }, true},
      {"EFFICIENT at 3", 2011, [](MainScreen& r) { r.day_play->set_min_cards_for_combo(3); }, true},
      {"EFFICIENT at 2", 2011, [](MainScreen& r) { r.day_play->set_min_cards_for_combo(2); }, false},
      {"ANTIWORK", 2014, [](MainScreen& r) { r.portrait_id = 1; }, true},
      {"ANTIWORK for THE HAND", 2014, [](MainScreen& r) { r.portrait_id = 2; }, false},
      {"ANTIWORK for PLUTOCRAT", 2014, [](MainScreen& r) { r.portrait_id = 9; }, false},
      {"ANTIWORK shorting", 2014, [](MainScreen& r) { r.cus_short_sell = true; }, false},
      {"SOCIAL BUTTERFLY with investors", 2015, [](MainScreen& r) { r.set_id_pool({0, 4}); }, true},
      {"SOCIAL BUTTERFLY without", 2015, [](MainScreen& r) { r.set_id_pool({0, 1}); }, false},
      {"RECYCLER", 2001, [](MainScreen&) {}, true},
      {"RAPIDFIRE", 2002, [](MainScreen&) {}, true},
      {"FOMO", 2007, [](MainScreen&) {}, true},
      {"RISK TAKER", 2008, [](MainScreen&) {}, true},
      {"STRATEGIST", 2012, [](MainScreen&) {}, true},
  });
}

// Here the perk's own effect moves the value that its filter reads: the first copy takes the combo
// from 4 to 3, which still allows an offer, and the second takes it to 2, which does not.
TEST_F(ShopPerkTest, EfficientStopsBeingOfferedOnceCombosNeedTwo) {
  PassiveEffects& fx = PassiveEffects::instance();
  EXPECT_TRUE(fx.can_be_spawned(2011, &run()));
  hold(2011);
  EXPECT_TRUE(fx.can_be_spawned(2011, &run())) << "3 cards";
  hold(2011);
  EXPECT_FALSE(fx.can_be_spawned(2011, &run())) << "2 cards";
}

// ---- RECYCLER

TEST_F(ShopPerkTest, RecyclerShowsItsBuffFourCharactersWide) {
  // The stack counts hundredths, so 7 reads +0.07X and 150 reads +1.50X. Without a button there is
  // no stack, and the text shows +0.00X.
  MyPassiveButton* b = hold(2001);
  const std::string head = "[color=Paleturquoise][b]UNCOMMON[/b][/color]\n\n";
  const std::string rule = "EVERY TIME A CARD IS DELETED IN QUEUE, BUFF PERMANENTLY INCREASED BY +0.01X.";
  EXPECT_EQ(text(2001), head + "ALL CARDS' PRICE MODIFYING EFFECTS ARE BUFFED BY +0.00X.\n\n" + rule);
  for (const auto& [stack, shown] : std::vector<std::pair<double, std::string>>{
           {0, "+0.00X"}, {7, "+0.07X"}, {10, "+0.10X"}, {150, "+1.50X"}, {1234, "+12.34X"}}) {
    // Setting the stack by hand tests the wording alone; the buff on the run does not change with
    // it.
    b->stack = stack;
    EXPECT_EQ(text(2001, b), head + "ALL CARDS' PRICE MODIFYING EFFECTS ARE BUFFED BY " + shown +
                                 ".\n\n" + rule)
        << stack;
  }
}

TEST_F(ShopPerkTest, RecyclerCountsADeletionInPlayAsOneStepPerCopy) {
  const std::vector<MySkillButton*> cards = deal({100, 101});
  MyPassiveButton* b = hold(2001, 2);
  // A card in play sends the notice down the queued path, where the effect waits for the steps.
  // Without it the same notice acts at once, as the next test shows.
  playing(cards[0]);
  send("removed_card");
  // Two copies queue two steps for one deletion. Each step adds 0.01 to the buff and 1 to the
  // stack, giving 1.02 and 2.
  EXPECT_EQ(run().queued_passive_tick(), 2);
  EXPECT_DOUBLE_EQ(buff(), 1) << "nothing before the steps";
  EXPECT_EQ(steps(), 2);
  EXPECT_DOUBLE_EQ(buff(), 1.02);
  EXPECT_DOUBLE_EQ(b->stack, 2);
  EXPECT_DOUBLE_EQ(cards[1]->price_modifier_mult, 1.02) << "the queued cards follow";
  send("removed_card");
  EXPECT_EQ(steps(), 2) << "every deletion counts: the perk records no card";
  EXPECT_DOUBLE_EQ(buff(), 1.04);
}

TEST_F(ShopPerkTest, RecyclerCountsADeletionOutsidePlayAtOnce) {
  MyPassiveButton* b = hold(2001, 2);
  send("removed_card");
  // Nothing may be left in the queue: outside a play no clock would work it off, so the whole
  // amount for both copies is applied inside the notice.
  EXPECT_EQ(run().queued_passive_tick(), 0);
  EXPECT_DOUBLE_EQ(buff(), 1.02);
  EXPECT_DOUBLE_EQ(b->stack, 2);
  EXPECT_EQ(b->queued_visual_trigger, 2) << "one bounce per copy";

  // Steps still waiting: the deletion counts for neither handler.
  run().passive_slots().queue_passive_step(b);
  send("removed_card");
  EXPECT_DOUBLE_EQ(buff(), 1.02);
  EXPECT_EQ(run().queued_passive_tick(), 1);
}

TEST_F(ShopPerkTest, RecyclerRemovedTakesBackExactlyItsBuff) {
  const std::vector<MySkillButton*> cards = deal({100});
  // With a starting buff of 1.5, twelve deletions give 1.62. Removal has to subtract its own 0.12;
  // setting the buff back to 1 would pass in a test without this line.
  run().day_play->set_card_modif_mult(1.5);  // another source's buff stays
  MyPassiveButton* b = hold(2001);
  for (int i = 0; i < 12; ++i) send("removed_card");
  EXPECT_DOUBLE_EQ(b->stack, 12);
  EXPECT_DOUBLE_EQ(buff(), 1.62);
  run().remove_passive(b);
  EXPECT_DOUBLE_EQ(buff(), 1.5);
  EXPECT_DOUBLE_EQ(cards[0]->price_modifier_mult, 1.5) << "the queued cards are set up again";
}

// ---- RAPIDFIRE, FOMO, POACHER, CROWLIKE, SOCIAL BUTTERFLY: the notice's steps

TEST_F(ShopPerkTest, RapidfireGivesTheFirstCardTwoTriggersPerCopyOnceADay) {
  for (int copies : {1, 2}) {
    SCOPED_TRACE(copies);
    SetUp();
    const std::vector<MySkillButton*> cards = deal({100, 101});
    hold(2002, copies);
    playing(cards[0]);
    // Taken before the notice, so the check is on the gain alone: two triggers for each copy,
    // hence 4 for two copies, spread over two steps.
    const int before = cards[0]->remaining_repeat_count;
    send("first_card_finished_trigger");
    EXPECT_EQ(steps(), copies);
    EXPECT_EQ(cards[0]->remaining_repeat_count, before + 2 * copies);
    send("first_card_finished_trigger");
    EXPECT_EQ(steps(), 0) << "served today";
    // Stands in for the change of day. It clears the mark that made the second notice queue
    // nothing, so the same card can be served again.
    run().passive_slots().reset_passive_flags();
    send("first_card_finished_trigger");
    EXPECT_EQ(steps(), copies) << "the next day serves again";
  }
}

TEST_F(ShopPerkTest, FomoBuysOneShareAtTheLastPricePerCopyWhileHolding) {
  struct Case {
    double shares;
    int copies;
    double bought;
  };
  // Holding 5 shares with two copies buys 2, leaving 7 shares and 10 - 80 = -70 in cash. Neither 0
  // shares nor a short position of -3 counts as holding, so in those rows shares and balance stay
  // put.
  for (const Case& c : {Case{1, 1, 1}, Case{5, 2, 2}, Case{0, 1, 0}, Case{-3, 1, 0}}) {
    SCOPED_TRACE(std::to_string(c.shares) + " shares, copies " + std::to_string(c.copies));
    SetUp();
    hold(2007, c.copies);
    run().position_fields.set_share_stack(c.shares);
    run().balance = 10;
    run().current_price = 40;
    send("rise_over_5p");
    steps();
    EXPECT_DOUBLE_EQ(run().share_stack, c.shares + c.bought);
    EXPECT_DOUBLE_EQ(run().balance, 10 - 40 * c.bought) << "paid even past the cash";
  }
}

TEST_F(ShopPerkTest, PoacherDeletesACardOnceHoweverManyDrawsWin) {
  int deleted_runs = 0;
  for (std::uint64_t seed = 1; seed <= 30; ++seed) {
    SetUp();
    const std::vector<MySkillButton*> cards = deal({100, 200});
    // Three copies and two notices make six draws, which lets several win for the same card.
    hold(2006, 3);
    int announced = 0;
    run().signals.removed_card.connect([&announced] { ++announced; });
    playing(cards[0]);
    // The card is given both types by hand, so that one card in play can plausibly answer both
    // notices.
    cards[0]->id = {0, 1};  // both bull and bear: two draws per copy
    // Seeded after the setup, so that random numbers used while dealing or adding the perk cannot
    // shift the draws under test.
    eng::rng().seed(seed);
    send("bull_type_triggered");
    send("bear_type_triggered");
    // Each winning draw queues one step, so the queue length before the steps run is the number of
    // wins. However large it is, the card may be deleted and announced once only.
    const int won = run().queued_passive_tick();
    steps();
    EXPECT_EQ(cards[0]->remove_queued, won > 0) << seed;
    EXPECT_EQ(announced, won > 0 ? 1 : 0) << seed;
    EXPECT_EQ(run().full_deck.contains("k0"), won == 0) << seed;
    EXPECT_TRUE(run().full_deck.contains("k1"));
    deleted_runs += won > 1 ? 1 : 0;
  }
  // If no seed won twice, the loop would have tested single wins only and proved nothing about
  // repeated deletion.
  EXPECT_GT(deleted_runs, 0) << "some seeds win more than one draw";
}

// The chance perks draw 1 in `odds` per copy: replaying the same draws gives the count.
int lucky_draws(std::uint64_t seed, int draws, int odds) {
  eng::rng().seed(seed);
  int won = 0;
  // This has to mirror the perk's own draw, same range and same winning number, or the counts
  // drift apart. It also uses up the global generator, so callers seed it again before sending the
  // real notice.
  for (int i = 0; i < draws; ++i) won += eng::rng().randi_range(1, odds) == 1 ? 1 : 0;
  return won;
}

TEST_F(ShopPerkTest, CrowlikeDrawsOncePerCopyForEveryBirdTrigger) {
  // One slot for each possible number of wins with three copies, 0 to 3.
  std::vector<int> seen(4, 0);
  for (std::uint64_t seed = 1; seed <= 40; ++seed) {
    SetUp();
    MyPassiveButton* b = hold(2005, 3);
    const int expected = lucky_draws(seed, 3, 3);
    // The same seed a second time, so the notice meets the draws that lucky_draws has just
    // counted.
    eng::rng().seed(seed);
    const double tokens = run().tokens;
    send("bird_type_triggered");
    EXPECT_EQ(steps(), expected) << seed;
    EXPECT_DOUBLE_EQ(run().tokens, tokens + expected) << seed;
    // The perk records no card as served, which is what lets it draw again on each bird trigger of
    // the day.
    EXPECT_TRUE(b->applied_nodes.empty());
    seen[static_cast<std::size_t>(expected)] += 1;
  }
  EXPECT_GT(seen[0], 0);
  EXPECT_GT(seen[1] + seen[2] + seen[3], 0);

  SetUp();
  MyPassiveButton* b = run().add_new_passive_button(2005, true);
  // At 1 in 3, twenty draws without a single win have a chance of about 0.0003, so an empty queue
  // here points to the sleeping perk and not to bad luck.
  for (int i = 0; i < 20; ++i) send("bird_type_triggered");
  EXPECT_EQ(run().queued_passive_tick(), 0) << "a perk bought mid-day sleeps";
  EXPECT_TRUE(b->temp_disabled);
}

// The chance perks' odds over fixed seeds: 30 notices to three copies make 90 draws,
// which win about 30 times at 1 in 3 and about 18 at 1 in 5.
TEST_F(ShopPerkTest, ChancePerksWinAtTheirOddsOverFixedSeeds) {
  struct Case {
    const char* what;
    int id;
    const char* signal;
    std::uint64_t seed;
    int won;
  };
  // The counts are exact results of these seeds, not estimates. An extra draw anywhere in the
  // notice, or a different order of draws, changes them even when the odds stay the same.
  for (const Case& c : {
           Case{"CROWLIKE, 1 in 3", 2005, "bird_type_triggered", 1, 32},
           Case{"CROWLIKE, 1 in 3", 2005, "bird_type_triggered", 2, 38},
           Case{"CROWLIKE, 1 in 3", 2005, "bird_type_triggered", 3, 29},
           Case{"POACHER, 1 in 5", 2006, "bull_type_triggered", 4, 16},
           Case{"POACHER, 1 in 5", 2006, "bear_type_triggered", 5, 12},
           Case{"POACHER, 1 in 5", 2006, "bull_type_triggered", 6, 16},
           Case{"SOCIAL BUTTERFLY, 1 in 5", 2015, "investor_type_triggered", 7, 21},
           Case{"SOCIAL BUTTERFLY, 1 in 5", 2015, "investor_type_triggered", 8, 23},
           Case{"SOCIAL BUTTERFLY, 1 in 5", 2015, "investor_type_triggered", 9, 19},
       }) {
    SCOPED_TRACE(std::string(c.what) + ", seed " + std::to_string(c.seed));
    EXPECT_EQ(steps_won(c.id, 3, c.signal, c.seed, 30), c.won);
  }
}

TEST_F(ShopPerkTest, SocialButterflyGivesVitaminsOnlyIntoAnEmptySlot) {
  const std::vector<MySkillButton*> cards = deal({100});
  playing(cards[0]);
  hold(2015);
  PillRow& row = *run().pill_row;
  // Sends notices with new seeds until the row holds two pills. The seed limit ends the loop if
  // the perk gives nothing, and the ASSERT below then reports it.
  for (std::uint64_t seed = 1; row.all_pill_indexes.size() < 2 && seed < 200; ++seed) {
    eng::rng().seed(seed);
    send("investor_type_triggered");
    steps();
  }
  ASSERT_EQ(row.all_pill_indexes, (std::vector<int>{8, 8}));
  int steps_run = 0;
  for (std::uint64_t seed = 1; seed < 60; ++seed) {
    eng::rng().seed(seed);
    send("investor_type_triggered");
    steps_run += steps();
  }
  // Shows that draws were still being won with the row full; without it, the unchanged size below
  // could simply mean that no step ran.
  EXPECT_GT(steps_run, 0);
  EXPECT_EQ(row.all_pill_indexes.size(), 2u) << "a full row takes nothing";
}

// ---- ONE TRICK PONY

TEST_F(ShopPerkTest, OneTrickPonyGivesTwoCopiesToAnotherPerkAndLeaves) {
  const std::vector<MySkillButton*> cards = deal({100});
  playing(cards[0]);
  MyPassiveButton* other = hold(2008);
  MyPassiveButton* pony = hold(2009);
  send("retriggered_5_times");
  EXPECT_EQ(steps(), 1);
  EXPECT_DOUBLE_EQ(other->perk_count, 3);
  // The receiving perk went from one copy to three, and its buy limit must follow at 1000 a copy.
  // Raising only the displayed count would leave it at 1000.
  EXPECT_DOUBLE_EQ(run().day_play->negative_buy_limit, 3000) << "the copies' standing effect";
  EXPECT_TRUE(pony->to_be_deleted);
  send("retriggered_5_times");
  EXPECT_EQ(run().queued_passive_tick(), 0) << "it stopped listening";
  // The spent perk is only marked for deletion during the day. The reset at the turn of the day
  // actually takes it off the run, which is why has_passive is asked afterwards.
  run().passive_slots().reset_passive_flags();
  EXPECT_FALSE(run().has_passive(2009));
  EXPECT_TRUE(run().has_passive(2008));
}

TEST_F(ShopPerkTest, OneTrickPonySpendsEveryCopyOnOneCard) {
  const std::vector<MySkillButton*> cards = deal({100});
  playing(cards[0]);
  MyPassiveButton* other = hold(2014);
  MyPassiveButton* pony = hold(2009, 2);
  send("retriggered_5_times");
  EXPECT_EQ(steps(), 2);
  // Two steps of two copies each on top of the first: 1 + 4 = 5, worth 5 * 3 on the skip reward.
  EXPECT_DOUBLE_EQ(other->perk_count, 5);
  EXPECT_EQ(run().day_play->skip_reward(), 10 + 5 * 3);
  EXPECT_TRUE(pony->to_be_deleted);
  // The first step spends a copy and goes from 2 to 1. The second marks the button for deletion
  // and leaves the count at 1, so to_be_deleted, not a count of 0, tells that it is used up.
  EXPECT_DOUBLE_EQ(pony->perk_count, 1);
}

// Its own rule on top of the random non-cursed perk: never itself while another perk
// is held, and itself when none is.
TEST_F(ShopPerkTest, OneTrickPonyDrawsAmongTheOtherNonCursedPerksOnly) {
  int to_risk_taker = 0, to_antiwork = 0;
  for (std::uint64_t seed = 1; seed <= 30; ++seed) {
    SetUp();
    const std::vector<MySkillButton*> cards = deal({100});
    playing(cards[0]);
    MyPassiveButton* risk_taker = hold(2008);
    // Held as decoys beside the two valid receivers: this cursed perk and the weekly event in the
    // next line must not be chosen under any seed.
    MyPassiveButton* pay_to_work = hold(2020);
    hold(10020);
    MyPassiveButton* antiwork = hold(2014);
    MyPassiveButton* pony = hold(2009);
    eng::rng().seed(seed);
    send("retriggered_5_times");
    EXPECT_EQ(steps(), 1) << seed;
    EXPECT_DOUBLE_EQ(pony->perk_count, 1) << seed << ": nothing granted to itself";
    EXPECT_TRUE(pony->to_be_deleted) << seed;
    EXPECT_DOUBLE_EQ(pay_to_work->perk_count, 1) << seed;
    EXPECT_DOUBLE_EQ(risk_taker->perk_count + antiwork->perk_count, 4) << seed;
    to_risk_taker += risk_taker->perk_count == 3 ? 1 : 0;
    to_antiwork += antiwork->perk_count == 3 ? 1 : 0;
  }
  // A sum of 4 copies would also fit one copy going to each perk. Only a count of exactly 3 is
  // tallied, so reaching 30 proves that both copies went to the same perk under each seed.
  EXPECT_EQ(to_risk_taker + to_antiwork, 30);
  EXPECT_GT(to_risk_taker, 0);
  EXPECT_GT(to_antiwork, 0);
}

TEST_F(ShopPerkTest, OneTrickPonyWithNothingToGiveToGrantsItselfTwoCopiesAndSpendsOne) {
  const std::vector<MySkillButton*> cards = deal({100, 101});
  playing(cards[0]);
  hold(10020);  // a weekly event is no perk to give to
  hold(2020);   // nor PAY TO WORK
  MyPassiveButton* pony = hold(2009);
  send("retriggered_5_times");
  EXPECT_EQ(steps(), 1);
  // The balance of the step is 1 + 2 - 1 = 2. Since it is not down to its last copy, the perk
  // stays and goes on listening.
  EXPECT_DOUBLE_EQ(pony->perk_count, 2) << "two copies to itself, one spent";
  EXPECT_FALSE(pony->to_be_deleted);
  send("retriggered_5_times");
  EXPECT_EQ(run().queued_passive_tick(), 0) << "the card counts once a day";
  playing(cards[1]);
  send("retriggered_5_times");
  // The number of steps is settled when the notice arrives, from the two copies held then. Each
  // step adds two and spends one, so 2 becomes 4, and the copies gained on the way queue no
  // further steps.
  EXPECT_EQ(steps(), 2) << "it listens on, a step per copy";
  EXPECT_DOUBLE_EQ(pony->perk_count, 4) << "each step one copy richer";
  run().passive_slots().reset_passive_flags();
  EXPECT_TRUE(run().has_passive(2009));
  EXPECT_TRUE(run().has_passive(10020));
}

// ---- STRATEGIST

TEST_F(ShopPerkTest, StrategistBuffsEveryMoveAndDiscardUntilThePlayEnds) {
  const std::vector<MySkillButton*> cards = deal({100});
  MyPassiveButton* b = hold(2012);
  // Without a button the text stops after the rule. The line with the current buff appears only
  // for a held one, as the checks below show.
  EXPECT_EQ(text(2012),
            "EVERY TIME YOU MOVE OR DISCARD A CARD EACH DAY, ALL CARDS TEMPORARILY GAIN +0.02X "
            "BUFF TO THEIR PRICE MODIFYING EFFECTS.");
  // Three moves and a discard count alike, 0.02 each, so the buff reads 1.08 and the button has
  // bounced four times. No steps are run in between: the effect is immediate.
  for (const char* move : {"moved_card", "moved_card", "moved_card", "discarded_card"}) send(move);
  EXPECT_DOUBLE_EQ(buff(), 1.08);
  EXPECT_DOUBLE_EQ(cards[0]->price_modifier_mult, 1.08);
  EXPECT_EQ(b->queued_visual_trigger, 4);
  EXPECT_TRUE(text(2012, b).ends_with("\n\nCURRENTLY +0.08X")) << text(2012, b);
  send("skill_play_finished");
  EXPECT_DOUBLE_EQ(buff(), 1.08) << "only the notice that ends the play counts";
  // The end of a play is recognised by this flag together with the signal, so it is raised just
  // for the one notice. The buff then drops to 1, and the text returns to +0.00X.
  run().day_play->is_ending_skills = true;
  send("skill_play_finished");
  run().day_play->is_ending_skills = false;
  EXPECT_DOUBLE_EQ(buff(), 1);
  EXPECT_TRUE(text(2012, b).ends_with("\n\nCURRENTLY +0.00X"));
}

TEST_F(ShopPerkTest, StrategistRemovedMidDayTakesItsDayBuffAlong) {
  MyPassiveButton* b = hold(2012, 2);
  send("moved_card");
  EXPECT_DOUBLE_EQ(buff(), 1.04);
  // Two copies gave 0.04 for one move. No play has ended to clear that, so removal itself has to
  // take it back, or the buff would outlive the perk.
  run().remove_passive(b);
  EXPECT_DOUBLE_EQ(buff(), 1);
}

}  // namespace
}  // namespace qm
