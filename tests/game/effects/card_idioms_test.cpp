// What cards do to cards: deleting (once per card, eternal cards untouched, a card that
// refuses), transforming (a deleted card comes back with its tags under a new key),
// adding and copying (tags copied, keys unique), upgrades and retriggers, the cross-day
// tag, the action lock's nesting, a card held across a pause, and the random pill.

#include "game/effects/card_idioms.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include "card_run_fixture.h"
#include "engine/core/task.h"
#include "engine/io/log_capture.h"
#include "game/effects/card_moves.h"

namespace qm {
namespace {

using testing::CardRunFixture;
using Json = nlohmann::ordered_json;

constexpr int EGG_LIKE = 101;  // a fixture card that pays on deletion
constexpr int STUBBORN = 102;  // a fixture card that refuses its deletion
constexpr int PLAIN = 103;
constexpr int TARGET = 104;   // what the transforms turn cards into
constexpr int SWEEPER = 105;  // a fixture card whose discard hook pauses

struct IdiomTest : CardRunFixture {
  IdiomTest() {
    CardFunctions egg;
    egg.on_delete = card_action([this](CardRun&, MySkillButton&) { payouts += 1; });
    dic.effects().register_card(EGG_LIKE, egg);

    CardFunctions stubborn;
    stubborn.on_delete = card_action([](CardRun&, MySkillButton& b) {
      b.set_remove_queued(false);
      b.set_stack(b.stack + 3);  // writes its entry again
    });
    dic.effects().register_card(STUBBORN, stubborn);

    CardFunctions target;
    target.setup_on_draw = card_action([this](CardRun&, MySkillButton&) { target_draws += 1; });
    dic.effects().register_card(TARGET, target);

    CardFunctions sweeper;
    sweeper.on_discard = card_action(
        [this](CardRun& r, MySkillButton& b) { eng::start(hand, pausing_discard(r, b)); });
    dic.effects().register_card(SWEEPER, sweeper);
  }
  // The shape of every discard hook that pauses: the lock for its whole length, the
  // card read before the first pause and checked after it.
  eng::Task pausing_discard(CardRun& r, MySkillButton& b) {
    ActionLockScope lock(r);
    HeldCard held(b);
    discards += 1;
    co_await eng::wait(hand, 0.3);
    held_after_pause.push_back(held.holds());
  }
  int payouts = 0;
  int target_draws = 0;
  int discards = 0;
  std::vector<bool> held_after_pause;
};

TEST_F(IdiomTest, DeletingAnnouncesAndPaysOncePerCardAndLeavesEternalCardsAlone) {
  MySkillButton& egg = draw(EGG_LIKE, "11");
  for (int i = 0; i < 3; ++i) EXPECT_TRUE(delete_card(run(), egg, true));
  EXPECT_TRUE(egg.remove_queued);
  EXPECT_FALSE(hand->full_deck().contains("11"));
  EXPECT_EQ(heard_of("removed_card"), 1);
  EXPECT_EQ(payouts, 1) << "a second deletion of a deleted card pays nothing more";

  MySkillButton& eternal = draw(EGG_LIKE, "12");
  eternal.is_eternal = true;
  EXPECT_FALSE(delete_card(run(), eternal));
  EXPECT_FALSE(eternal.remove_queued);
  EXPECT_TRUE(hand->full_deck().contains("12"));
  EXPECT_EQ(heard_of("removed_card"), 1);
  EXPECT_EQ(payouts, 1);

  MySkillButton& stubborn = draw(STUBBORN, "13");
  EXPECT_FALSE(delete_card(run(), stubborn));
  EXPECT_FALSE(stubborn.remove_queued);
  ASSERT_TRUE(hand->full_deck().contains("13")) << "the entry the hook wrote stays";
  EXPECT_EQ(hand->full_deck()["13"]["stack"], 3);
  EXPECT_EQ(heard_of("removed_card"), 2);

  // Deleted cards play dead for the rest of the day, and leave the hand for no pile.
  standard_move(run(), egg, 0.5);
  EXPECT_DOUBLE_EQ(newest_close(), 100);
  hand->remove_skill(egg, false);
  for (int i = 0; i < 20; ++i) tree.advance(0.02);
  EXPECT_FALSE(hand->current_trash_deck().contains("11"));
  EXPECT_FALSE(hand->full_deck().contains("11"));
}

TEST_F(IdiomTest, ATransformedCardIsLiveAgainWithItsTagsAndLevelUnderANewKey) {
  const Json tags = {{"103", 2}, {"last_trigger_day", 2}};
  MySkillButton& card = draw(PLAIN, "21", tags, 2);
  card.set_stack(5);
  card.price_modifier_add = 4;
  card.price_modifier_mult = 3;
  delete_card(run(), card);
  card.deactivate = true;
  card.long_deactivate = true;  // a weekly event's switch stays

  ASSERT_TRUE(transform_card(run(), card, TARGET));
  EXPECT_EQ(card.myindex, TARGET);
  EXPECT_NE(card.mydictkey, "21");
  EXPECT_FALSE(card.remove_queued);
  EXPECT_FALSE(card.deactivate);
  EXPECT_TRUE(card.long_deactivate);
  EXPECT_EQ(card.stack, 0);
  EXPECT_EQ(card.price_modifier_add, 0);
  EXPECT_DOUBLE_EQ(card.price_modifier_mult, 1) << "set up again with the run's multiplier";
  EXPECT_EQ(target_draws, 1) << "the new card's draw hook";
  EXPECT_FALSE(hand->full_deck().contains("21"));
  ASSERT_TRUE(hand->full_deck().contains(card.mydictkey));
  EXPECT_EQ(hand->full_deck()[card.mydictkey], CardHand::deck_entry(TARGET, 0, tags, 2));
  EXPECT_TRUE(hand->current_hand().contains(card.mydictkey)) << "the hand's record follows";
  EXPECT_FALSE(hand->current_hand().contains("21"));

  // The deck's tags are its own dictionary.
  card.tags["103"] = 9;
  EXPECT_EQ(hand->full_deck()[card.mydictkey]["tags"]["103"], 2);

  // Drawn again today, a transform runs no second draw hook; an eternal card refuses.
  ASSERT_TRUE(transform_card(run(), card, TARGET));
  EXPECT_EQ(target_draws, 1);
  card.is_eternal = true;
  const std::string key = card.mydictkey;
  EXPECT_FALSE(transform_card(run(), card, PLAIN));
  EXPECT_EQ(card.mydictkey, key);
  EXPECT_EQ(card.myindex, TARGET);
}

TEST_F(IdiomTest, AddedAndCopiedCardsGetTheirOwnTagsAndKeysNoPileHolds) {
  Json tags = {{"101", 1}, {"nested", {{"a", 1}}}};
  MySkillButton& source = draw(PLAIN, "31", tags, 1);
  source.set_stack(4);

  struct Case {
    DeckPile pile;
    bool in_draw_pile;
    bool in_discard_pile;
  };
  const std::vector<Case> cases = {{DeckPile::deck_only, false, false},
                                   {DeckPile::draw_pile, true, false},
                                   {DeckPile::discard_pile, false, true}};
  for (const Case& c : cases) {
    const std::string key = add_card_to_deck(run(), TARGET, 2, tags, 1, c.pile);
    ASSERT_TRUE(hand->full_deck().contains(key));
    EXPECT_EQ(hand->full_deck()[key], CardHand::deck_entry(TARGET, 2, tags, 1));
    EXPECT_EQ(hand->current_remaining_deck().contains(key), c.in_draw_pile);
    EXPECT_EQ(hand->current_trash_deck().contains(key), c.in_discard_pile);
  }
  const std::string copy = copy_card_to_deck(run(), source);
  EXPECT_EQ(hand->full_deck()[copy], CardHand::deck_entry(PLAIN, 4, tags, 1));
  EXPECT_EQ(hand->current_trash_deck()[copy], hand->full_deck()[copy]);

  // Changing the source, or one entry, changes no other.
  source.tags["nested"]["a"] = 5;
  tags["101"] = 7;
  hand->full_deck()[copy]["tags"]["101"] = 8;
  EXPECT_EQ(hand->current_trash_deck()[copy]["tags"]["101"], 1);
  EXPECT_EQ(hand->full_deck()[copy]["tags"]["nested"]["a"], 1);

  // Many copies: every key new, none taken by a card in the hand or a pile.
  std::set<std::string> keys;
  for (auto it = hand->full_deck().begin(); it != hand->full_deck().end(); ++it)
    keys.insert(it.key());
  for (int i = 0; i < 300; ++i) {
    const std::string key = copy_card_to_deck(run(), source, DeckPile::draw_pile);
    EXPECT_TRUE(keys.insert(key).second) << key;
  }
}

TEST_F(IdiomTest, UpgradesAndRetriggersAddTriggersAndUpgradesStay) {
  MySkillButton& card = draw(PLAIN, "41");
  card.remaining_repeat_count = 1;
  add_retriggers(card, 2);
  EXPECT_EQ(card.remaining_repeat_count, 3);
  upgrade_in_place(card, 1);
  EXPECT_EQ(card.remaining_repeat_count, 4);
  EXPECT_EQ(card.level, 1);
  EXPECT_EQ(hand->full_deck()["41"]["level"], 1);
}

TEST_F(IdiomTest, TheCrossDayTagIsWrittenToCardAndEntryButNeverBringsADeletedCardBack) {
  MySkillButton& card = draw(PLAIN, "51");
  today = 4;
  mark_trigger_day(run(), card);
  EXPECT_EQ(card.tags["last_trigger_day"], 4);
  EXPECT_EQ(hand->full_deck()["51"]["tags"]["last_trigger_day"], 4);
  EXPECT_FALSE(triggered_yesterday(run(), card));
  today = 5;
  EXPECT_TRUE(triggered_yesterday(run(), card));

  MySkillButton& gone = draw(PLAIN, "52");
  delete_card(run(), gone);
  mark_trigger_day(run(), gone);
  EXPECT_FALSE(hand->full_deck().contains("52"));

  MySkillButton& shown = draw(PLAIN, "53");
  shown.view_only = true;
  mark_trigger_day(run(), shown);
  EXPECT_FALSE(shown.tags.contains("last_trigger_day")) << "a display copy changes nothing";
  EXPECT_FALSE(hand->full_deck()["53"]["tags"].contains("last_trigger_day"));
}

TEST_F(IdiomTest, TheActionLockCountsItsHolders) {
  std::vector<bool> switched;
  run().seams.lock_controls = [&switched](bool locked) { switched.push_back(locked); };
  bool on_pill = false;
  run().bind_on_pill(on_pill);

  run().lock_actions();    // a sweep
  run().lock_actions();    // a discard hook inside it
  run().unlock_actions();  // the inner one ends
  EXPECT_TRUE(on_pill) << "the outer sweep still runs";
  EXPECT_EQ(switched, std::vector<bool>{true});
  {
    ActionLockScope inner(run());
    EXPECT_EQ(run().action_lock_count(), 2);
  }
  run().unlock_actions();
  EXPECT_FALSE(on_pill);
  EXPECT_EQ(switched, (std::vector<bool>{true, false}));
  run().unlock_actions();  // unmatched: nothing to release
  EXPECT_EQ(run().action_lock_count(), 0);
  run().lock_actions();
  EXPECT_TRUE(run().on_pill());
  EXPECT_EQ(switched, (std::vector<bool>{true, false, true}));
  run().unlock_actions();

  // A lock held by a pausing effect outlives nothing: its run screen may go first.
  auto lock = std::make_unique<ActionLockScope>(run());
  screen.reset();
  hand->mainscreen = nullptr;
  lock.reset();
  EXPECT_DOUBLE_EQ(hand->card_modif_mult(), 1) << "the hand no longer asks the freed fields";
}

TEST_F(IdiomTest, ACardHeldAcrossAPauseIsKnownToHaveBeenReplaced) {
  for (int i = 0; i < 3; ++i) {
    const std::string key = "6" + std::to_string(i);
    hand->full_deck()[key] = CardHand::deck_entry(PLAIN, 0, Json::object(), 0);
    hand->current_remaining_deck()[key] = hand->full_deck()[key];
  }
  MySkillButton& card = draw(PLAIN, "69");
  HeldCard held(card);
  EXPECT_TRUE(held.holds());
  EXPECT_EQ(held.get(), &card);
  hand->remove_skill(card, true);
  for (int i = 0; i < 20; ++i) tree.advance(0.02);
  EXPECT_FALSE(held.holds()) << "the slot now shows another card, or none";
  EXPECT_EQ(held.get(), nullptr);
  EXPECT_EQ(held.dict_key(), "69");
}

TEST_F(IdiomTest, PausingDiscardHooksNestTheLockAndFindTheirCardsReplaced) {
  for (int i = 0; i < 4; ++i) {
    const std::string key = "8" + std::to_string(i);
    hand->full_deck()[key] = CardHand::deck_entry(PLAIN, 0, Json::object(), 0);
    hand->current_remaining_deck()[key] = hand->full_deck()[key];
  }
  MySkillButton& first = draw(SWEEPER, "91");
  MySkillButton& second = draw(SWEEPER, "92");
  hand->remove_skill(first, true);
  EXPECT_EQ(discards, 1) << "the hook's first part runs at once";
  EXPECT_TRUE(run().on_pill());
  tree.advance(0.15);
  hand->remove_skill(second, true);
  EXPECT_EQ(run().action_lock_count(), 2);
  tree.advance(0.2);  // the first hook ends
  EXPECT_EQ(held_after_pause, std::vector<bool>{false});
  EXPECT_TRUE(run().on_pill()) << "the second hook still runs";
  tree.advance(0.2);
  EXPECT_EQ(held_after_pause, (std::vector<bool>{false, false}));
  EXPECT_FALSE(run().on_pill());
  EXPECT_EQ(discards, 2);
}

TEST_F(IdiomTest, TheRandomPillComesFromThePoolsAndOnlyIntoAFreeSlot) {
  std::vector<int> gained;
  int owned = 0;
  run().seams.norm_item_pool = [] { return std::vector<int>{1, 2, 3}; };
  run().seams.uncommon_pill_pool = [] { return std::vector<int>{12}; };
  run().seams.owned_pills = [&owned] { return owned; };
  run().seams.max_pill = [] { return 2; };
  run().seams.add_new_pill = [&](int id) {
    gained.push_back(id);
    owned += 1;
  };
  std::set<int> seen;
  for (int i = 0; i < 2; ++i) {
    std::optional<int> pill = gain_random_pill(run());
    ASSERT_TRUE(pill);
    seen.insert(*pill);
  }
  EXPECT_EQ(gained.size(), 2u);
  for (int id : seen) EXPECT_TRUE(id == 12 || (id >= 1 && id <= 3)) << id;
  EXPECT_FALSE(gain_random_pill(run())) << "the slots are full";
  EXPECT_EQ(gained.size(), 2u);

  // Over many draws the uncommon pool turns up about 1 time in 133.
  owned = -100000;
  gained.clear();
  for (int i = 0; i < 13300; ++i) gain_random_pill(run());
  const auto rare = std::count(gained.begin(), gained.end(), 12);
  EXPECT_GT(rare, 60);
  EXPECT_LT(rare, 150);

  eng::LogCapture log;
  run().seams.norm_item_pool = nullptr;
  run().seams.uncommon_pill_pool = nullptr;
  EXPECT_FALSE(gain_random_pill(run()));
  EXPECT_TRUE(log.contains(eng::LogLevel::Warn, "no pill"));
}

}  // namespace
}  // namespace qm
