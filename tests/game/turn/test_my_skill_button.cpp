// The card instance: write-back of its record to the whole deck, the deletion, switch-off
// and lock marks with their hooks, and the set-up from the catalogue.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/scene_tree.h"
#include "engine/ui/rich_text_label.h"
#include "engine/ui/texture_rect.h"
#include "game/catalogue/item_dic.h"
#include "game/turn/card_hand.h"
#include "game/turn/my_skill_button.h"

namespace qm {
namespace {

using Json = nlohmann::ordered_json;

constexpr int BULL = 101;
constexpr int APE = 1112;  // a monkey card

// The tree owns the hand, so hand and card are plain pointers into it. The hand is built with the
// address of dic, and members are destroyed in reverse order, so dic has to stay declared before
// tree to outlive the nodes that refer to it.
struct CardFixture : ::testing::Test {
  CardFixture() {
    hand = tree.get_root()->add_child_new<CardHand>(&dic);
    hand->signals.locked_card = &locked_card;
    card = hand->hand_slots().front();
  }

  // A card in the first slot with a record under `key` in the whole deck.
  void hold(int index, const std::string& key = "7", double stack = 0, int level = 0,
            Json tags = Json::object()) {
    hand->full_deck()[key] = CardHand::deck_entry(index, stack, tags, level);
    card->set_mydictkey(key);
    card->set_myindex(index);
    // Tags, stack and level are assigned as plain fields, not through their setters, because those
    // setters write the record back and move it to the end of the deck. The tests then start from
    // the record exactly as it was placed.
    card->tags = tags;
    card->stack = stack;
    card->level = level;
  }
  // Registers a function set with a single slot filled, for one of the three hooks tested below;
  // the other slots stay empty. The lambda keeps the bare pointer what and reads it when the hook
  // fires, so pass a string literal or something else that lives as long as the registration.
  void note_hook(int card_id, CardHook hook, const char* what) {
    CardFunctions f;
    CardFunctions::Action a = [this, what](MainScreen*, MySkillButton*) { calls.push_back(what); };
    if (hook == CardHook::on_delete) f.on_delete = a;
    if (hook == CardHook::on_lock) f.on_lock = a;
    if (hook == CardHook::setup_on_draw) f.setup_on_draw = a;
    dic.effects().register_card(card_id, f);
  }

  ItemDic dic;
  eng::SceneTree tree;
  CardHand* hand = nullptr;
  MySkillButton* card = nullptr;
  eng::Signal<> locked_card;
  std::vector<std::string> calls;
};

TEST_F(CardFixture, StackLevelAndTagsWriteTheRecordBackToTheEndOfTheDeck) {
  // Records "1" and "9" surround "7", so that a move to the end can be told from an update in
  // place.
  hand->full_deck()["1"] = CardHand::deck_entry(BULL, 0, Json::object(), 0);
  hold(BULL, "7");
  hand->full_deck()["9"] = CardHand::deck_entry(BULL, 0, Json::object(), 0);

  card->set_stack(2.5);
  EXPECT_EQ(hand->full_deck().back(), CardHand::deck_entry(BULL, 2.5, Json::object(), 0));
  // An ordered_json object keeps insertion order, and assigning to an existing key leaves it where
  // it is. Landing last therefore means that the old record was taken out before the new one went
  // in.
  EXPECT_EQ(std::prev(hand->full_deck().end()).key(), "7");
  card->set_level(2);
  card->set_tag("last_trigger_day", 4);
  EXPECT_EQ(hand->full_deck()["7"],
            CardHand::deck_entry(BULL, 2.5, Json{{"last_trigger_day", 4}}, 2));
  // Still three records after three write-backs: the moves left no duplicate of "7" behind.
  EXPECT_EQ(hand->full_deck().size(), 3u);
}

TEST_F(CardFixture, TheDeckRecordNeverSharesTheInstancesTags) {
  hold(BULL, "7", 0, 0, Json{{"last_trigger_day", 1}});
  card->set_tags(Json{{"last_trigger_day", 2}});
  // A change that skips the setter stays on the instance.
  card->tags["last_trigger_day"] = 99;
  EXPECT_EQ(hand->full_deck()["7"]["tags"], (Json{{"last_trigger_day", 2}}));
  // The other direction: an edit made in the deck must not reach the instance either, so the two
  // hold separate copies of the tags.
  hand->full_deck()["7"]["tags"]["other"] = true;
  EXPECT_FALSE(card->tags.contains("other"));
}

TEST_F(CardFixture, NoWriteBackWithoutKeyForDeletedCardsOrForViewerCopies) {
  struct Case {
    const char* what;
    bool view_only;
    bool deleted;
    bool keyless;
  };
  // Each row turns on exactly one condition, so a failure points at the guard that let the write
  // through.
  const Case cases[] = {
      {"a copy in the deck viewer", true, false, false},
      {"a card deleted in the hand", false, true, false},
      {"a card without a deck key", false, false, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // The card and hand are shared by all rows, so the deck is rebuilt on every pass; hold() also
    // brings back the key that the keyless row clears.
    hand->full_deck() = Json::object();
    hold(BULL, "7", 1);
    const Json before = hand->full_deck();
    card->view_only = c.view_only;
    // Set as a field, which leaves out the hook and the tint of set_remove_queued(); this test is
    // about the write-back alone.
    card->remove_queued = c.deleted;
    if (c.keyless) card->set_mydictkey("");
    card->set_stack(8);
    card->set_level(3);
    card->set_tag("last_trigger_day", 5);
    EXPECT_EQ(hand->full_deck(), before);
    card->view_only = false;
    card->remove_queued = false;
  }
}

TEST_F(CardFixture, DeletionMarksTintAndRunTheHookOnceForEachDeletion) {
  note_hook(BULL, CardHook::on_delete, "on_delete");
  hold(BULL);
  card->set_remove_queued(true);
  card->set_remove_queued(true);  // marked again: no second deletion, no second reward
  EXPECT_TRUE(card->remove_queued);
  EXPECT_TRUE(card->broken_thumb->is_visible());
  EXPECT_EQ(card->get_modulate(), MySkillButton::GREY);
  EXPECT_EQ(calls, (std::vector<std::string>{"on_delete"}));

  card->set_remove_queued(false);
  EXPECT_FALSE(card->broken_thumb->is_visible());
  EXPECT_EQ(card->get_modulate(), (eng::Color{1, 1, 1, 1}));
  // Taking the mark away runs no hook, so the count stays at one.
  EXPECT_EQ(calls.size(), 1u);
  // Live again, then deleted again: a new deletion, so the hook runs again.
  card->set_remove_queued(true);
  EXPECT_EQ(calls.size(), 2u);
  card->set_remove_queued(false);

  // A hook that refuses the deletion leaves the card unmarked.
  dic.effects().clear();
  CardFunctions refuse;
  // This hook calls the setter again from inside the deletion that is still in progress. The
  // setter has to cope with that nested call, and must not put the mark or the broken picture back
  // once the hook has returned.
  refuse.on_delete = [](MainScreen*, MySkillButton* b) { b->set_remove_queued(false); };
  dic.effects().register_card(BULL, refuse);
  card->set_remove_queued(true);
  EXPECT_FALSE(card->remove_queued);
  EXPECT_FALSE(card->broken_thumb->is_visible());

  // Switched off for the week only: grey, no deleted mark.
  card->set_remove_queued(false);
  card->set_long_deactivate(true);
  // Both marks use the same grey, so the broken picture is what tells a deleted card from one that
  // is switched off.
  EXPECT_EQ(card->get_modulate(), MySkillButton::GREY);
  EXPECT_FALSE(card->broken_thumb->is_visible());
}

TEST_F(CardFixture, AnEternalCardRefusesDeletionAndLastingSwitchOff) {
  note_hook(BULL, CardHook::on_delete, "on_delete");
  hold(BULL, "7", 1);
  const Json before = hand->full_deck();
  // The flag is set after the snapshot, and both setters then have to leave every visible trace
  // alone: marks, picture, tint and deck record.
  card->is_eternal = true;
  card->set_remove_queued(true);
  card->set_long_deactivate(true);
  EXPECT_FALSE(card->remove_queued);
  EXPECT_FALSE(card->long_deactivate);
  EXPECT_FALSE(card->broken_thumb->is_visible());
  EXPECT_EQ(card->get_modulate(), (eng::Color{1, 1, 1, 1}));
  // The refusal comes before the hook, so an eternal card cannot earn a deletion effect without
  // being deleted.
  EXPECT_TRUE(calls.empty());
  EXPECT_EQ(hand->full_deck(), before);
}

TEST_F(CardFixture, LockingSignalsAndUnlockingRestoresTheRepeats) {
  note_hook(BULL, CardHook::on_lock, "on_lock");
  int locked = 0;
  locked_card.connect([&] { locked += 1; });
  hand->base_skill_repeat_count = 1;
  hold(BULL, "7", 0, 2);
  card->set_is_locked(true);
  // Locking a locked card is no new event: the signal and the hook both stay at one call.
  card->set_is_locked(true);
  EXPECT_EQ(locked, 1);
  EXPECT_EQ(calls, std::vector<std::string>{"on_lock"});
  EXPECT_TRUE(card->lock_thumb->is_visible());
  EXPECT_EQ(card->lock_thumb->get_texture_path(), MySkillButton::LOCK_PICTURE);

  // Deletion and lock can hold together. The lock picture follows the deletion mark both ways,
  // while the lock itself stays. The registered set has no on_delete here, so an empty slot has to
  // be tolerated.
  card->set_remove_queued(true);
  EXPECT_EQ(card->lock_thumb->get_texture_path(), MySkillButton::BROKEN_LOCK_PICTURE);
  card->set_remove_queued(false);  // a hook that refuses its deletion
  EXPECT_EQ(card->lock_thumb->get_texture_path(), MySkillButton::LOCK_PICTURE);
  EXPECT_TRUE(card->lock_thumb->is_visible());

  // Used up by hand, so that the refill on unlocking shows. The expected 3 matches the base count
  // of 1 plus the card's level of 2.
  card->remaining_repeat_count = 0;
  card->set_is_locked(false);
  EXPECT_EQ(card->remaining_repeat_count, 3);
  EXPECT_FALSE(card->lock_thumb->is_visible());
}

TEST_F(CardFixture, SetUpCopiesTheCatalogueAndRunsTheDrawHookOncePerDraw) {
  note_hook(BULL, CardHook::setup_on_draw, "setup_on_draw");
  bool loading = true;
  // The lambda reads loading by reference, so changing the variable later ends the loading state
  // without setting the seam again.
  hand->seams.on_load = [&] { return loading; };
  hold(BULL);
  card->setup_button();
  EXPECT_TRUE(calls.empty()) << "a restored hand runs no draw hooks";
  // The mark must stay off while loading; otherwise the first real set-up below would take the
  // hook as already run.
  EXPECT_FALSE(card->already_drawn);

  loading = false;
  card->setup_button();
  // The second set-up finds already_drawn set and skips the hook, which is why one call is
  // expected.
  card->setup_button();
  EXPECT_EQ(calls, std::vector<std::string>{"setup_on_draw"});
  EXPECT_TRUE(card->already_drawn);
  EXPECT_EQ(card->id, dic.item(BULL).id);
  EXPECT_EQ(card->brand, dic.item(BULL).brand);
  EXPECT_EQ(card->thumbnail, dic.item(BULL).thumbnail);
  EXPECT_EQ(card->mycolor, "GREEN");

  // A card without the hook is never marked drawn.
  hold(201);
  // The slot is reused and hold() does not touch this flag, so the mark left by the previous card
  // is cleared by hand.
  card->already_drawn = false;
  card->setup_button();
  EXPECT_FALSE(card->already_drawn);
}

TEST_F(CardFixture, TheMonkeyFactorSurvivesASecondSetUp) {
  double card_mult = 2;
  hand->seams.card_modif_mult = [&] { return card_mult; };
  hand->monkey_mult = 1.5;
  hold(APE);
  card->price_modifier_add = 4;
  card->setup_button();
  // 2 from the seam times the monkey factor 1.5 gives 3.0.
  EXPECT_DOUBLE_EQ(card->price_modifier_mult, 3.0);
  card_mult = 3;
  card->setup_button(true);
  // Worked out afresh as 3 x 1.5 = 4.5. Multiplying onto the earlier 3.0 would make the factor
  // grow with every set-up. The additive modifier of 4 is left as it was.
  EXPECT_DOUBLE_EQ(card->price_modifier_mult, 4.5);
  EXPECT_DOUBLE_EQ(card->price_modifier_add, 4);

  hold(BULL);
  card->setup_button();
  // The seam still returns 3, but this card takes no monkey factor, so the 4.5 of the previous
  // card must not linger in the slot.
  EXPECT_DOUBLE_EQ(card->price_modifier_mult, 3.0);
}

TEST_F(CardFixture, BadgesShowStackAndLevel) {
  hold(BULL);
  card->set_stack(2.5);
  card->set_level(3);
  EXPECT_TRUE(card->stack_display->is_visible());
  EXPECT_EQ(card->stack_display->get_text(), "[left]2.5");
  // The level badge shows a plus sign and not the number: level 3 still gives a single "+".
  EXPECT_EQ(card->level_display->get_text(), "+");
  card->set_stack(0);
  card->set_level(0);
  EXPECT_FALSE(card->stack_display->is_visible());
  EXPECT_FALSE(card->level_display->is_visible());
}

TEST_F(CardFixture, EmptyingKeepsTheDeckRecordAndTheTags) {
  hold(BULL, "7", 4, 2, Json{{"last_trigger_day", 3}});
  const Json before = hand->full_deck();
  // These values give the reset something to clear; on a fresh card the checks below would prove
  // little.
  card->is_eternal = true;
  card->set_is_queued(true);
  card->has_repeated = true;
  card->reset_to_empty();
  // Emptying must not pass through the write-back. Setting stack and level to 0 by their setters
  // while the key is still "7" would overwrite the deck record with zeros.
  EXPECT_EQ(hand->full_deck(), before);
  EXPECT_FALSE(card->has_card());
  EXPECT_TRUE(card->mydictkey.empty());
  EXPECT_EQ(card->stack, 0);
  EXPECT_EQ(card->level, 0);
  EXPECT_FALSE(card->is_eternal);
  EXPECT_EQ(card->mycolor, "NULL");
  // Unlike stack and level, the tags stay on the emptied slot.
  EXPECT_EQ(card->tags, (Json{{"last_trigger_day", 3}}));
  card->setup_button();  // an empty slot ignores it
  EXPECT_TRUE(card->id.empty());
}

}  // namespace
}  // namespace qm
