// Shop perks 2031 to 2045 on a run screen that has not started: what each copy does on
// its notice, the guards that keep a perk from serving a card, and the standing effects
// that removal, copy by copy, takes back.
#include <algorithm>
#include <functional>
#include <set>
#include <string>
#include <vector>

#include "game/passives/shop_perk_fixture.h"
#include "engine/ui/hbox_container.h"
#include "game/passives/shop_perks_2031.h"
#include "game/turn/pill.h"
#include "game/turn/pill_row.h"
#include "game/passives/shop_perks_2046.h"
#include "game/turn/pill_row.h"
#include "game/turn/position_fields.h"

namespace qm {
namespace {

using namespace shop_perk;

// Adds nothing to the shared fixture; it only gives these tests a suite name of their own.
class ShopPerks2031Test : public testing::ShopPerkTest {};

double card_mult(MainScreen& r) { return r.day_play->card_modif_mult(); }
double interest_cap(MainScreen& r) { return r.max_token_interest; }
// Reads the run's default perk price, the value VIP lowers, rather than the price of a particular
// offer.
double perk_price(MainScreen& r) { return r.shop_defaults.perk_buy_cost; }

TEST_F(ShopPerks2031Test, StandingEffectsFollowTheCopiesAndRemovalTakesEachBack) {
  // The copies add up and do not compound: three ACCELERATE give 1 + 3 x 0.07 = 1.21, two
  // PERSISTENT 5 + 2 x 2 = 9, and five VIP bring the price of 15 down by 3 each to exactly 0.
  const std::vector<StandingCase> cases = {
      {"ACCELERATE x1", ACCELERATE, 1, card_mult, 1, 1.07},
      {"ACCELERATE x3", ACCELERATE, 3, card_mult, 1, 1.21},
      {"PERSISTENT x1", PERSISTENT, 1, interest_cap, 5, 7},
      {"PERSISTENT x2", PERSISTENT, 2, interest_cap, 5, 9},
      {"VIP x1", VIP, 1, perk_price, 15, 12},
      {"VIP x5", VIP, 5, perk_price, 15, 0},
  };
  for (const StandingCase& c : cases) {
    SetUp();
    expect_standing_round_trip(c);
  }
}

// The perk has a one-time part and a standing part. The tokens go 3, 8, 13 and stay paid, while
// the interest limit raised by both copies falls back to 5 in one removal.
TEST_F(ShopPerks2031Test, PersistentPaysFiveTokensPerCopyThatStayAfterRemoval) {
  run().position_fields.set_tokens(3);
  MyPassiveButton* b = hold(PERSISTENT);
  EXPECT_EQ(run().tokens, 8);
  hold(PERSISTENT);
  EXPECT_EQ(run().tokens, 13);
  run().remove_passive(b);
  EXPECT_EQ(run().tokens, 13);
  EXPECT_EQ(run().max_token_interest, 5);
}

TEST_F(ShopPerks2031Test, AccelerateSharesTheCardBuffWithOtherSources) {
  run().day_play->set_card_modif_mult(0.5);  // debuffed by something else
  MyPassiveButton* b = hold(ACCELERATE, 2);
  EXPECT_NEAR(run().day_play->card_modif_mult(), 0.64, 1e-9);
  // Another source adds 1 while the perk is held: 0.5 + 0.14 + 1 = 1.64, and removal leaves 1.5. A
  // removal that put back a remembered value would wipe out this later change.
  run().day_play->set_card_modif_mult(run().day_play->card_modif_mult() + 1);
  run().remove_passive(b);
  EXPECT_NEAR(run().day_play->card_modif_mult(), 1.5, 1e-9) << "only its own share goes";
}

TEST_F(ShopPerks2031Test, CopycatCopiesTheFirstCardAtEveryTriggerIntoTheDiscardPile) {
  std::vector<MySkillButton*> cards = deal({100, 101});
  cards[0]->set_level(2);
  cards[0]->set_tag("mark", 1);
  hold(COPYCAT, 2);
  for (int trigger = 0; trigger < 3; ++trigger) {
    // A different stack before each trigger marks the copies, so the test can tell at which
    // trigger each was made.
    cards[0]->set_stack(trigger);
    EXPECT_EQ(notice(cards[0], run().signals.pre_first_card_trigger), 2);
  }
  // Three triggers times two copies: unlike the once-a-day perks, this one serves the same card
  // again.
  ASSERT_EQ(run().current_trash_deck.size(), 6u);
  // The pile is walked in key order, which need not be the order of copying, so the stacks are
  // compared as a multiset.
  std::multiset<double> stacks;
  for (const auto& [key, entry] : run().current_trash_deck.items()) {
    EXPECT_EQ(entry["index"], 100);
    EXPECT_EQ(entry["level"], 2);
    EXPECT_EQ(entry["tags"]["mark"], 1);
    // A copy must be in the full deck under the same key as in the discard pile, or the two
    // records of the card would disagree.
    EXPECT_TRUE(run().full_deck.contains(key));
    stacks.insert(entry["stack"].get<double>());
  }
  EXPECT_EQ(stacks, (std::multiset<double>{0, 0, 1, 1, 2, 2})) << "the card as it is at each step";
}

TEST_F(ShopPerks2031Test, CopycatAsleepCopiesNothing) {
  std::vector<MySkillButton*> cards = deal({100});
  // The second argument adds the perk asleep, which is why hold is not used here.
  run().add_new_passive_button(COPYCAT, true);
  EXPECT_EQ(notice(cards[0], run().signals.pre_first_card_trigger), 0);
  EXPECT_TRUE(run().current_trash_deck.empty());
}

// The three rules for a queue holding a single card of one type.
struct SoleCase {
  const char* what;
  int id;
  long long type;
  // A function rather than a stored signal, because the signal belongs to the run and has to be
  // looked up on the one in use after each SetUp.
  eng::Signal<>& (*signal)(MainScreen&);
};

TEST_F(ShopPerks2031Test, SoleOfTypeRulesServeOnlyTheOneLiveCardOfItsType) {
  const std::vector<SoleCase> perks = {
      {"HOSTILE TAKEOVER", HOSTILE_TAKEOVER, PHARMA_TYPE,
       [](MainScreen& r) -> eng::Signal<>& { return r.signals.pharma_type_triggered; }},
      {"ONE TOOL", ONE_TOOL, TOOL_TYPE,
       [](MainScreen& r) -> eng::Signal<>& { return r.signals.tool_type_triggered; }},
      {"AUTOMATIVE", AUTOMATIVE, SYSTEM_TYPE,
       [](MainScreen& r) -> eng::Signal<>& { return r.signals.system_type_triggered; }},
  };
  enum class Other { none, live, deleted };
  struct Queue {
    const char* what;
    Other other;
    bool deactivated;
    int steps;
  };
  // With two copies a served card yields 2 steps. A deleted second card still spoils being alone,
  // so the rule counts the cards in the queue, not only those still live.
  const std::vector<Queue> queues = {
      {"alone", Other::none, false, 2},
      {"a second live one", Other::live, false, 0},
      {"a second deleted one", Other::deleted, false, 0},
      {"alone but deactivated", Other::none, true, 0},
  };
  for (const SoleCase& p : perks) {
    for (const Queue& q : queues) {
      SCOPED_TRACE(std::string(p.what) + ", " + q.what);
      SetUp();
      const int card = card_of_types({p.type});
      std::vector<int> ids = {100, card};
      if (q.other != Other::none) ids.push_back(card);
      std::vector<MySkillButton*> cards = deal(ids);
      // cards[2] exists here because a deleted neighbour, like a live one, was dealt as a third
      // card above.
      if (q.other == Other::deleted) cards[2]->set_remove_queued(true);
      cards[1]->deactivate = q.deactivated;
      hold(p.id, 2);
      EXPECT_EQ(notice(cards[1], p.signal(run())), q.steps);
      // Asked in the refused cases too: a card turned down at the first notice must not be served
      // at the second.
      EXPECT_EQ(notice(cards[1], p.signal(run())), 0) << "served once a day";
    }
  }
}

TEST_F(ShopPerks2031Test, HostileTakeoverDeletesTheCardAndFillsEmptySlotsPerCopy) {
  struct Case {
    int copies, slots, held_before, pills_after;
  };
  // Each of n steps grants n pills as far as the slots allow.
  const std::vector<Case> cases = {{2, 4, 0, 4}, {1, 2, 2, 2}, {1, 3, 0, 1}, {3, 5, 0, 5}};
  // The slots cap the grant: three copies ask for 3 x 3 = 9 pills and get the 5 that fit, and with
  // both slots taken the single copy gives none.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.copies);
    SetUp();
    run().pill_row->set_max_pill(c.slots);
    for (int i = 0; i < c.held_before; ++i) run().pill_row->add_new_pill(1);
    std::vector<MySkillButton*> cards = deal({100, card_of_types({PHARMA_TYPE})});
    hold(HOSTILE_TAKEOVER, c.copies);
    notice(cards[1], run().signals.pharma_type_triggered);
    EXPECT_TRUE(cards[1]->remove_queued);
    // k1 is the deck key of the second card dealt, the one of the matching type.
    EXPECT_FALSE(run().full_deck.contains("k1"));
    EXPECT_EQ(run().pill_row->all_pill_indexes.size(), static_cast<std::size_t>(c.pills_after));
    // One shake per pill gained, on the slot that took it; the slots held before stay still.
    int shakes = 0, shaken_with_pill = 0;
    for (eng::Node* child : run().pill_row->pill_hbox->get_children())
      if (auto* slot = dynamic_cast<pill*>(child)) {
        shakes += slot->shake_count();
        if (slot->shake_count() > 0 && slot->has_pill()) shaken_with_pill += 1;
        // With at most one shake per slot, the total below equals the number of slots that shook,
        // so it can be set against the pills gained.
        EXPECT_LE(slot->shake_count(), 1);
      }
    EXPECT_EQ(shakes, c.pills_after - c.held_before);
    EXPECT_EQ(shaken_with_pill, shakes);
  }
}

TEST_F(ShopPerks2031Test, OneToolGivesTheSoleToolCardOneTriggerPerCopy) {
  std::vector<MySkillButton*> cards = deal({card_of_types({TOOL_TYPE})});
  hold(ONE_TOOL, 3);
  notice(cards[0], run().signals.tool_type_triggered);
  // The plain 3 relies on a newly dealt card starting at 0 extra triggers; a perk that raises the
  // base count would shift it.
  EXPECT_EQ(cards[0]->remaining_repeat_count, 3);
}

TEST_F(ShopPerks2031Test, AutomativeBuysAFifthOfTheHoldingWhateverTheBalance) {
  struct Case {
    double shares;
    int copies;
    double after;
  };
  // A fifth is rounded to the nearest whole share: 7 gives 1.4, so 1, and 13 gives 2.6, so 3. The
  // size follows the holding's sign, so -12 grows to -14. Two copies on 10 buy 2 and 2.
  const std::vector<Case> cases = {
      {7, 1, 8}, {13, 1, 16}, {0, 1, 0}, {-12, 1, -14}, {10, 2, 14}, {-10, 2, -14},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.shares) + " x" + std::to_string(c.copies));
    SetUp();
    run().current_price = 100;
    // Half the price of one share, so each purchase in the table overdraws: going from 13 to 16
    // shares leaves 50 - 300 = -250. Growing a short position raises the balance instead, 250 for
    // -12 to -14.
    run().balance = 50;
    run().position_fields.set_share_stack(c.shares);
    std::vector<MySkillButton*> cards = deal({card_of_types({SYSTEM_TYPE})});
    hold(AUTOMATIVE, c.copies);
    notice(cards[0], run().signals.system_type_triggered);
    EXPECT_TRUE(cards[0]->remove_queued) << "deleted even when nothing is bought";
    EXPECT_EQ(run().share_stack, c.after);
    EXPECT_DOUBLE_EQ(run().balance, 50 - (c.after - c.shares) * 100) << "may go below 0";
  }
}

TEST_F(ShopPerks2031Test, ConsumeristGivesEachLiveTriggerAChancePerCopy) {
  const int junk = card_of_types({JUNK_TYPE});
  int deleted = 0, kept = 0;
  for (int trial = 0; trial < 60; ++trial) {
    SetUp();
    // Each trial has its own fixed seed, so the mix of deleted and kept cards is the same on each
    // run of the test.
    eng::rng().seed(static_cast<std::uint64_t>(trial));
    std::vector<MySkillButton*> cards = deal({junk});
    run().position_fields.set_tokens(0);
    hold(CONSUMERIST);
    int paid_steps = 0;
    // Stops as soon as the card is deleted, leaving the trigger after deletion to be checked on
    // its own below.
    for (int trigger = 0; trigger < 3 && !cards[0]->remove_queued; ++trigger)
      paid_steps += notice(cards[0], run().signals.junk_type_triggered);
    EXPECT_EQ(run().tokens, paid_steps);
    // A missed chance queues no step at all; the one step that can occur is the one that both
    // deletes the card and pays.
    EXPECT_EQ(paid_steps, cards[0]->remove_queued ? 1 : 0);
    if (!cards[0]->remove_queued) {
      kept += 1;
      continue;
    }
    deleted += 1;
    // Deleted, its later triggers play dead and get nothing.
    EXPECT_EQ(notice(cards[0], run().signals.junk_type_triggered), 0);
  }
  EXPECT_GT(deleted, 0);
  EXPECT_GT(kept, 0) << "three misses in a row happen one time in eight";
}

TEST_F(ShopPerks2031Test, ConsumeristPaysEveryStepOfOneTrigger) {
  const int junk = card_of_types({JUNK_TYPE});
  bool both = false;
  for (int trial = 0; trial < 40 && !both; ++trial) {
    SetUp();
    eng::rng().seed(static_cast<std::uint64_t>(trial));
    std::vector<MySkillButton*> cards = deal({junk});
    run().position_fields.set_tokens(0);
    hold(CONSUMERIST, 2);
    const int n = notice(cards[0], run().signals.junk_type_triggered);
    EXPECT_EQ(run().tokens, n);
    // Both copies hit on the same trigger in about a quarter of the trials, so the loop searches
    // the seeds for one. The trials before it still check that tokens equal steps for 0 and 1.
    both = n == 2;
  }
  EXPECT_TRUE(both) << "a second step finding the card deleted still pays";
}

TEST_F(ShopPerks2031Test, RevolutionaryPaysZeroToOneTokenPerCopyAtEachIdeologyDiscard) {
  hold(REVOLUTIONARY, 2);
  run().position_fields.set_tokens(0);
  std::set<double> seen;
  for (int discard = 0; discard < 100; ++discard) {
    const double before = run().tokens;
    run().signals.ideology_discarded.emit();
    seen.insert(run().tokens - before);
  }
  // Compared exactly, so the payouts must be whole tokens and each copy must draw for itself: one
  // draw shared by both copies would give 0 and 2 but never 1.
  EXPECT_EQ(seen, (std::set<double>{0, 1, 2}));
  EXPECT_EQ(run().queued_passive_tick(), 0) << "it pays at once";
}

TEST_F(ShopPerks2031Test, ControlFreakPaysForEachChangeToLocked) {
  std::vector<MySkillButton*> cards = deal({100, 101});
  hold(CONTROL_FREAK, 2);
  run().position_fields.set_tokens(0);
  // In play the payment is a passive step per copy.
  run().day_play->current_queue_skill = cards[0];
  cards[1]->set_is_locked(true);
  EXPECT_EQ(steps(), 2);
  EXPECT_EQ(run().tokens, 2);
  cards[1]->set_is_locked(true);
  cards[1]->set_is_locked(false);
  EXPECT_EQ(steps(), 0) << "locking a locked card or unlocking pays nothing";
  // Before the play (a pill's lock) it pays at once, whichever button starts the day.
  run().day_play->current_queue_skill = nullptr;
  // cards[0] has not been locked so far, so this is a real change. It pays 2 more tokens for the
  // two copies with no step queued, taking 2 to 4.
  cards[0]->set_is_locked(true);
  EXPECT_EQ(run().queued_passive_tick(), 0);
  EXPECT_EQ(run().tokens, 4);
}

TEST_F(ShopPerks2031Test, DataMinerRaisesTheRareChanceByHalfAPointPerGlitchCardADay) {
  const int glitch = card_of_types({GLITCH_TYPE});
  std::vector<MySkillButton*> cards = deal({glitch, glitch, glitch, glitch, 100});
  hold(DATA_MINER);
  // The second pass must add nothing: four glitch cards at 0.5 raise the chance from 15 to 17,
  // where serving each card twice would reach 19.
  for (int pass = 0; pass < 2; ++pass)
    for (int i = 0; i < 4; ++i) notice(cards[i], run().signals.glitch_type_triggered);
  EXPECT_DOUBLE_EQ(run().shop_defaults.rare_shop_chance, 17);
  run().passive_slots().reset_passive_flags();
  notice(cards[0], run().signals.glitch_type_triggered);
  EXPECT_DOUBLE_EQ(run().shop_defaults.rare_shop_chance, 17.5) << "served again the next day";
  // Unlike the standing effects, what this perk has added is not its share to give back.
  run().remove_passive(run().find_passive(DATA_MINER));
  EXPECT_DOUBLE_EQ(run().shop_defaults.rare_shop_chance, 17.5) << "the chance stays";
}

TEST_F(ShopPerks2031Test, OfferFiltersFollowTheRunsCardTypes) {
  struct Case {
    int id;
    long long type;
  };
  const std::vector<Case> cases = {
      {HOSTILE_TAKEOVER, PHARMA_TYPE}, {REVOLUTIONARY, IDEOLOGY_TYPE}, {ONE_TOOL, TOOL_TYPE},
      {CONSUMERIST, JUNK_TYPE},        {AUTOMATIVE, SYSTEM_TYPE},      {CONTROL_FREAK, AUTHORITY_TYPE},
      {DATA_MINER, GLITCH_TYPE},
  };
  const PassiveEffects& fx = PassiveEffects::instance();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.id);
    run().set_id_pool({0, 1});
    EXPECT_FALSE(fx.can_be_spawned(c.id, &run()));
    // The new pool differs from the refused one by the perk's own type alone, so that type must be
    // what opens the offer.
    run().set_id_pool({0, 1, static_cast<int>(c.type)});
    EXPECT_TRUE(fx.can_be_spawned(c.id, &run()));
  }
  // Checked against the pool the last case left behind; these perks ask for no particular card
  // type.
  for (int id : {ACCELERATE, COPYCAT, PERSISTENT}) EXPECT_TRUE(fx.can_be_spawned(id, &run()));
}

TEST_F(ShopPerks2031Test, DescriptionsCarryTheirTierHeader) {
  const PassiveEffects& fx = PassiveEffects::instance();
  // Compared whole, which also shows that this perk's text starts without a tier header, unlike
  // the two below.
  EXPECT_EQ(fx.setup_desc(ACCELERATE), "ALL CARDS' PRICE MODIFYING EFFECTS ARE BUFFED BY +0.07X.");
  EXPECT_NE(fx.setup_desc(COPYCAT).find("RARE"), std::string::npos);
  EXPECT_NE(fx.setup_desc(AUTOMATIVE).find("UNCOMMON"), std::string::npos);
  EXPECT_TRUE(fx.setup_desc(AUTOMATIVE).ends_with("SHARES WILL BE BOUGHT EVEN IF BALANCE IS INSUFFICIENT."));
}

}  // namespace
}  // namespace qm
