// The deck and the hand: deals with reshuffles and NULL fillers, taking cards out with
// their hooks and replacement draws, new keys, the hand growing and shrinking, and the
// card slots enabled by tick cost. An invariant check runs after the operations.

#include <gtest/gtest.h>

#include <algorithm>
#include <iterator>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "engine/core/scene_tree.h"
#include "engine/io/log_capture.h"
#include "engine/io/random.h"
#include "engine/ui/hbox_container.h"
#include "engine/ui/rich_text_label.h"
#include "game/catalogue/item_dic.h"
#include "game/turn/card_hand.h"
#include "game/turn/my_skill_button.h"

namespace qm {
namespace {

using Json = nlohmann::ordered_json;

constexpr int BULL = 101;
constexpr int BEAR = 201;
constexpr int POPULISM = 1140;   // an ideology card
constexpr int VALUES = 13;       // costs 3 ticks
constexpr int BUY_THE_DIP = 19;  // costs 2 ticks

struct HandFixture : ::testing::Test {
  HandFixture() : rng(42) {
    hand = tree.get_root()->add_child_new<CardHand>(&dic);
    hand->set_random(rng);
    hand->signals.drawn_command = &drawn_command;
    hand->signals.remove_skill_done = &remove_skill_done;
    hand->signals.hand_fully_drawn = &hand_fully_drawn;
    hand->signals.ideology_discarded = &ideology_discarded;
    drawn_command.connect([this] { counts["drawn_command"] += 1; });
    remove_skill_done.connect([this] { counts["remove_skill_done"] += 1; });
    hand_fully_drawn.connect([this] { counts["hand_fully_drawn"] += 1; });
    ideology_discarded.connect([this] { counts["ideology_discarded"] += 1; });
  }

  // A deck of `n` cards under the keys "1".."n".
  void deck_of(int n, int index = BULL) {
    for (int i = 1; i <= n; ++i) hand->full_deck()[std::to_string(i)] = hand->new_deck_entry(index);
  }
  std::vector<MySkillButton*> filled() const {
    std::vector<MySkillButton*> out;
    for (MySkillButton* s : hand->hand_slots())
      if (s->has_card()) out.push_back(s);
    return out;
  }
  std::set<std::string> hand_keys() const {
    std::set<std::string> keys;
    for (MySkillButton* s : filled()) keys.insert(s->mydictkey);
    return keys;
  }
  static std::set<std::string> keys_of(const Json& dict) {
    std::set<std::string> keys;
    for (auto it = dict.begin(); it != dict.end(); ++it) keys.insert(it.key());
    return keys;
  }
  // Runs the timed part of every discard under way.
  void settle() {
    for (int i = 0; i < 30; ++i) tree.advance(0.02);
  }
  // Every card lives in exactly one place, and every place names a card of the deck.
  void expect_invariants() {
    std::map<std::string, int> seen;
    for (const auto& k : keys_of(hand->current_remaining_deck())) seen[k] += 1;
    for (const auto& k : keys_of(hand->current_trash_deck())) seen[k] += 1;
    int in_slots = 0;
    for (MySkillButton* s : filled()) {
      seen[s->mydictkey] += 1;
      in_slots += 1;
      EXPECT_TRUE(hand->current_hand().contains(s->mydictkey)) << s->mydictkey;
    }
    EXPECT_EQ(hand->current_hand().size(), static_cast<std::size_t>(in_slots));
    for (const auto& [key, n] : seen) {
      EXPECT_EQ(n, 1) << "key " << key << " stands in more than one place";
      EXPECT_TRUE(hand->full_deck().contains(key)) << key;
    }
  }

  ItemDic dic;
  eng::Rng rng;
  eng::SceneTree tree;
  CardHand* hand = nullptr;
  eng::Signal<> drawn_command, remove_skill_done, hand_fully_drawn, ideology_discarded;
  std::map<std::string, int> counts;
};

TEST_F(HandFixture, FirstDealDrawsDistinctCardsAndFillsTheRestWithNullCards) {
  deck_of(7);
  hand->starting_hand();
  std::vector<MySkillButton*> cards = filled();
  ASSERT_EQ(cards.size(), 10u);
  std::set<std::string> nulls;
  for (MySkillButton* c : cards) {
    if (c->myindex == CardHand::NULL_CARD) {
      nulls.insert(c->mydictkey);
      EXPECT_LE(std::stoi(c->mydictkey), 0);
      EXPECT_EQ(hand->full_deck()[c->mydictkey], CardHand::deck_entry(1000, 0, Json::object(), 0));
    }
  }
  EXPECT_EQ(nulls.size(), 3u) << "every NULL card has a key of its own";
  EXPECT_EQ(hand_keys().size(), 10u);
  EXPECT_EQ(hand->full_deck().size(), 10u);
  EXPECT_TRUE(hand->current_remaining_deck().empty());
  EXPECT_EQ(counts["hand_fully_drawn"], 1);
  EXPECT_EQ(counts["drawn_command"], 3) << "only the NULL fillers of a deal announce themselves";
  expect_invariants();
}

TEST_F(HandFixture, SecondDayDrawsTheRestThenReshuffles) {
  deck_of(12);
  hand->starting_hand();
  const std::set<std::string> first = hand_keys();
  const std::set<std::string> left = keys_of(hand->current_remaining_deck());
  ASSERT_EQ(left.size(), 2u);
  for (MySkillButton* c : filled()) hand->remove_skill(*c, false);
  settle();
  EXPECT_EQ(keys_of(hand->current_trash_deck()), first);
  EXPECT_EQ(counts["remove_skill_done"], 10);

  hand->starting_hand();
  const std::set<std::string> second = hand_keys();
  EXPECT_EQ(second.size(), 10u);
  for (const auto& k : left) EXPECT_TRUE(second.count(k)) << k;
  EXPECT_TRUE(hand->current_trash_deck().empty());
  EXPECT_EQ(hand->current_remaining_deck().size(), 2u);
  expect_invariants();
}

TEST_F(HandFixture, AKeptCardIsNeverDealtASecondTime) {
  deck_of(12);
  hand->starting_hand();
  MySkillButton* kept = filled().front();
  kept->set_is_locked(true);
  const std::string key = kept->mydictkey;
  // End of day: every other card leaves; then the draw pile runs dry.
  for (MySkillButton* c : filled())
    if (c != kept) hand->remove_skill(*c, false);
  settle();
  hand->current_remaining_deck() = Json::object();
  hand->starting_hand();
  int copies = 0;
  for (MySkillButton* c : filled()) copies += c->mydictkey == key ? 1 : 0;
  EXPECT_EQ(copies, 1);
  EXPECT_FALSE(hand->current_remaining_deck().contains(key));
  expect_invariants();
}

TEST_F(HandFixture, TakingACardOutRunsOverTimeAndDrawsAReplacementAtTheEnd) {
  deck_of(11);
  hand->seams.remaining_tick = [] { return 5; };
  hand->starting_hand();
  ASSERT_EQ(hand->current_remaining_deck().size(), 1u);
  MySkillButton* target = hand->hand_slots()[2];
  const std::string key = target->mydictkey;
  target->set_stack(6);
  const std::string last_key = hand->current_remaining_deck().begin().key();

  hand->remove_skill(*target);
  EXPECT_FALSE(target->has_card()) << "the slot is cleared at once";
  EXPECT_EQ(hand->current_trash_deck()[key], CardHand::deck_entry(BULL, 6, Json::object(), 0));
  EXPECT_EQ(hand->full_deck()[key]["stack"], 6) << "clearing never reaches the deck";
  EXPECT_EQ(hand->queued_skills->get_child(2)->get_name(), CardHand::PLACEHOLDER_NAME);
  EXPECT_EQ(counts["remove_skill_done"], 0);
  settle();
  EXPECT_EQ(counts["remove_skill_done"], 1);
  EXPECT_EQ(counts["drawn_command"], 1);
  EXPECT_EQ(hand->queued_skills->get_child_count(), 10u) << "the placeholder is gone";
  // The slot is back at the end, holding the last card of the draw pile; the discard
  // pile, with the card just taken out, became the draw pile at once.
  EXPECT_EQ(hand->hand_slots().back(), target);
  EXPECT_TRUE(target->is_visible());
  EXPECT_EQ(target->mydictkey, last_key);
  EXPECT_EQ(keys_of(hand->current_remaining_deck()), std::set<std::string>{key});
  EXPECT_TRUE(hand->current_trash_deck().empty());
  expect_invariants();
}

TEST_F(HandFixture, DiscardHooksAndTheIdeologySignalFollowTheirRules) {
  int hooks = 0;
  CardFunctions f;
  f.on_discard = [&](MainScreen*, MySkillButton*) { hooks += 1; };
  dic.effects().register_card(POPULISM, f);
  struct Case {
    const char* what;
    bool draw_new;
    double temp_stack;
    bool deleted;
    int hooks;
    int ideology;
    bool to_discard_pile;
  };
  const Case cases[] = {
      {"a discard", true, 0, false, 1, 1, true},
      {"a discard whose hook ran already", true, 1, false, 0, 1, true},
      {"a deleted card (rot)", true, 0, true, 0, 1, false},
      {"the end of the day", false, 0, false, 0, 0, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    hooks = 0;
    counts.clear();
    hand->full_deck() = Json::object();
    hand->current_trash_deck() = Json::object();
    hand->current_remaining_deck() = Json::object();
    hand->full_deck()["5"] = hand->new_deck_entry(POPULISM);
    hand->full_deck()["6"] = hand->new_deck_entry(BEAR);
    hand->current_remaining_deck()["5"] = hand->full_deck()["5"];
    hand->current_remaining_deck()["6"] = hand->full_deck()["6"];
    hand->add_new_skill_button("5");
    MySkillButton* card = filled().front();
    card->temp_stack = c.temp_stack;
    if (c.deleted) {
      card->set_remove_queued(true);
      hand->full_deck().erase("5");
    }
    hand->remove_skill(*card, c.draw_new);
    settle();
    EXPECT_EQ(hooks, c.hooks);
    EXPECT_EQ(counts["ideology_discarded"], c.ideology);
    EXPECT_EQ(
        hand->current_trash_deck().contains("5") || hand->current_remaining_deck().contains("5"),
        c.to_discard_pile);
    EXPECT_EQ(filled().size(), c.draw_new ? 1u : 0u) << "a replacement only when asked";
    for (MySkillButton* s : filled()) hand->remove_skill(*s, false);
    settle();
  }
}

TEST_F(HandFixture, NewKeysAreFreeEverywhereEvenInACrowdedRange) {
  deck_of(2);
  hand->current_trash_deck()["3"] = hand->new_deck_entry(BULL);
  hand->full_deck()["3"] = hand->new_deck_entry(BULL);
  EXPECT_EQ(hand->make_deck_key({1, 4}), "4");
  hand->current_remaining_deck()["4"] = hand->new_deck_entry(BULL);
  hand->full_deck()["4"] = hand->new_deck_entry(BULL);
  EXPECT_EQ(hand->make_deck_key({1, 4}), "5") << "a full range gives the first key past it";

  // Two NULL cards never share a record, even from a range of one key.
  for (int i = 0; i < 20; ++i) {
    const std::string k = hand->make_deck_key(CardHand::NULL_KEYS);
    EXPECT_FALSE(hand->full_deck().contains(k));
    hand->full_deck()[k] = CardHand::deck_entry(1000, 0, Json::object(), 0);
  }
}

// The row is laid out to about 810 px. A card taken out hides its slot for a moment;
// the layout must still count that slot, or the row comes back wider once it shows.
TEST_F(HandFixture, TheHandKeepsItsWidthThroughDiscards) {
  auto width = [this] { return hand->queued_skills->get_minimum_size().x; };
  deck_of(14);
  hand->starting_hand();
  const float dealt = width();
  EXPECT_GE(dealt, CardHand::HAND_WIDTH - 1);
  EXPECT_LE(dealt, CardHand::HAND_WIDTH);

  hand->remove_skill(*hand->hand_slots()[3]);  // a discard with a replacement
  settle();
  EXPECT_EQ(width(), dealt);

  // The end of the day: every card out at once, no replacements.
  for (MySkillButton* c : filled()) hand->remove_skill(*c, false);
  settle();
  EXPECT_EQ(width(), dealt);
  hand->starting_hand();
  EXPECT_EQ(width(), dealt);
}

TEST_F(HandFixture, AReplacementDrawOnEmptyPilesGivesANullCard) {
  deck_of(1);
  hand->current_remaining_deck() = hand->full_deck();
  hand->add_new_skill_button("1");
  MySkillButton* only = filled().front();
  only->set_remove_queued(true);
  hand->full_deck().erase("1");
  hand->remove_skill(*only);
  settle();
  ASSERT_EQ(filled().size(), 1u);
  EXPECT_EQ(filled().front()->myindex, CardHand::NULL_CARD);
  EXPECT_EQ(filled().front()->remaining_repeat_count, 0);
  expect_invariants();
}

TEST_F(HandFixture, AKeyThatCannotBePlacedStaysInTheDrawPile) {
  deck_of(11);
  hand->starting_hand();
  const std::string left = hand->current_remaining_deck().begin().key();
  eng::LogCapture log;
  hand->add_new_skill_button(left);
  EXPECT_TRUE(log.contains("NO NEW SKILL BUTTON TARGET"));
  EXPECT_TRUE(hand->current_remaining_deck().contains(left));
  hand->add_new_skill_button("no such key");
  EXPECT_EQ(filled().size(), 10u);
}

// A slot keeps what its last card left (stack, level, tags) until the next draw; the
// card drawn into it shows its own record and writes exactly that back, at the end of
// the deck.
TEST_F(HandFixture, ACardDrawnIntoAUsedSlotTakesItsWholeRecord) {
  hand->set_skill_slot(2);
  hand->full_deck()["1"] = CardHand::deck_entry(BULL, 4, Json{{"kept", 1}}, 2);
  hand->full_deck()["2"] = CardHand::deck_entry(BEAR, 0, Json::object(), 0);
  hand->full_deck()["3"] = CardHand::deck_entry(BULL, 0, Json::object(), 0);
  hand->current_remaining_deck() = hand->full_deck();
  hand->add_new_skill_button("1");
  hand->add_new_skill_button("3");
  MySkillButton* used = hand->slot_of("1");
  ASSERT_NE(used, nullptr);
  EXPECT_TRUE(used->stack_display->is_visible());
  EXPECT_EQ(hand->full_deck()["1"], CardHand::deck_entry(BULL, 4, Json{{"kept", 1}}, 2));
  hand->remove_skill(*used, false);
  settle();
  hand->add_new_skill_button("2");
  ASSERT_EQ(hand->slot_of("2"), used);
  EXPECT_EQ(used->myindex, BEAR);
  EXPECT_EQ(used->stack, 0);
  EXPECT_EQ(used->level, 0);
  EXPECT_EQ(used->tags, Json::object());
  EXPECT_FALSE(used->stack_display->is_visible());
  EXPECT_FALSE(used->level_display->is_visible());
  EXPECT_EQ(hand->full_deck()["2"], CardHand::deck_entry(BEAR, 0, Json::object(), 0));
  EXPECT_EQ(std::prev(hand->full_deck().end()).key(), "2");
  expect_invariants();
}

TEST_F(HandFixture, ADamagedDeckEntryIsDrawnAsTheNullCardWithAWarning) {
  const Json damaged = {{"index", "abc"}, {"stack", "x"}, {"tags", 5}, {"level", 1e20}};
  hand->full_deck()["1"] = damaged;
  hand->current_remaining_deck()["1"] = damaged;
  eng::LogCapture log;
  hand->add_new_skill_button("1");
  EXPECT_TRUE(log.contains(eng::LogLevel::Warn, "Deck entry 1"));
  MySkillButton* card = filled().front();
  EXPECT_EQ(card->myindex, CardHand::NULL_CARD);
  EXPECT_EQ(card->level, 0);
  EXPECT_EQ(hand->full_deck()["1"],
            CardHand::deck_entry(CardHand::NULL_CARD, 0, Json::object(), 0));
  expect_invariants();
}

TEST_F(HandFixture, TheHandNeverShrinksBelowTwoSlots) {
  for (int value : {0, 1, 2}) {
    hand->set_skill_slot(value);
    EXPECT_EQ(hand->skill_slot(), 2);
    EXPECT_EQ(hand->hand_slots().size(), 2u);
  }
}

// A saved hand may hold more cards than its size (a card still to play outlives a
// shrink): loading makes room for every card, keeps the size, and the day start trims.
TEST_F(HandFixture, ARestoredHandHasRoomForEverySavedCardAndKeepsItsSize) {
  hand->restore_skill_slot(8, 11);
  EXPECT_EQ(hand->skill_slot(), 8);
  EXPECT_EQ(hand->hand_slots().size(), 11u);
  hand->trim_surplus();
  EXPECT_EQ(hand->hand_slots().size(), 8u);

  hand->restore_skill_slot(8, 3);
  EXPECT_EQ(hand->skill_slot(), 8);
  EXPECT_EQ(hand->hand_slots().size(), 8u);
}

TEST_F(HandFixture, GrowingADealtHandDrawsNullCardsAndMayAddATick) {
  struct Case {
    const char* what;
    bool dealt;
    bool shop_open;
    bool playing;
    int nulls;
    int ticks;
  };
  const Case cases[] = {
      {"dealt, not yet played", true, false, false, 2, 0},
      {"while the queue plays", true, false, true, 2, 2},
      {"the shop is open", true, true, false, 0, 0},
      {"nothing dealt yet", false, false, false, 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    tree.get_root()->remove_child(hand);
    hand = tree.get_root()->add_child_new<CardHand>(&dic);
    hand->set_random(rng);
    int ticks = 0;
    hand->seams.shop_loaded = [&] { return c.shop_open; };
    hand->seams.is_play_queued = [&] { return c.playing; };
    hand->seams.add_queued_tick = [&] { ticks += 1; };
    deck_of(10);
    if (c.dealt) hand->starting_hand();
    hand->set_skill_slot(12);
    EXPECT_EQ(hand->hand_slots().size(), 12u);
    int nulls = 0;
    for (MySkillButton* s : filled()) nulls += s->myindex == CardHand::NULL_CARD ? 1 : 0;
    EXPECT_EQ(nulls, c.nulls);
    EXPECT_EQ(ticks, c.ticks);
  }
}

TEST_F(HandFixture, ShrinkingTakesTheLastSlotsAndDiscardsTheirCards) {
  // Three locked cards at the start, seven empty slots: the last two empty slots go.
  deck_of(3);
  hand->current_remaining_deck() = hand->full_deck();
  for (const char* k : {"1", "2", "3"}) hand->add_new_skill_button(k);
  for (MySkillButton* c : filled()) c->set_is_locked(true);
  hand->set_skill_slot(8);
  EXPECT_EQ(hand->hand_slots().size(), 8u);
  EXPECT_EQ(hand_keys(), (std::set<std::string>{"1", "2", "3"}));

  // A full hand: the last two cards go to the discard pile, a deleted one nowhere, and
  // no discard hook runs.
  int hooks = 0;
  CardFunctions f;
  f.on_discard = [&](MainScreen*, MySkillButton*) { hooks += 1; };
  dic.effects().register_card(POPULISM, f);
  for (int i = 4; i <= 8; ++i)
    hand->full_deck()[std::to_string(i)] = hand->new_deck_entry(POPULISM);
  for (int i = 4; i <= 8; ++i) {
    hand->current_remaining_deck()[std::to_string(i)] = hand->full_deck()[std::to_string(i)];
    hand->add_new_skill_button(std::to_string(i));
  }
  std::vector<MySkillButton*> slots = hand->hand_slots();
  slots[7]->set_stack(3);
  slots[6]->set_remove_queued(true);
  hand->full_deck().erase(slots[6]->mydictkey);
  hand->set_skill_slot(6);
  tree.advance(0.01);
  EXPECT_EQ(hand->hand_slots().size(), 6u);
  EXPECT_EQ(keys_of(hand->current_trash_deck()), std::set<std::string>{"8"});
  EXPECT_EQ(hand->current_trash_deck()["8"]["stack"], 3);
  EXPECT_EQ(hooks, 0);
  EXPECT_EQ(hand->all_skill_buttons.size(), 6u);
  expect_invariants();
}

TEST_F(HandFixture, ShrinkingDuringADiscardTakesARandomSlotForTheGap) {
  deck_of(14);
  hand->starting_hand();
  MySkillButton* last = hand->hand_slots().back();
  const std::string key = last->mydictkey;
  hand->remove_skill(*last);
  // The last two positions: the emptied slot and the gap before it, which stands for a
  // random card slot.
  hand->set_skill_slot(8);
  EXPECT_EQ(hand->hand_slots().size(), 8u);
  EXPECT_EQ(hand->current_trash_deck().size(), 2u);
  EXPECT_TRUE(hand->current_trash_deck().contains(key));
  settle();
  EXPECT_EQ(hand->hand_slots().size(), 8u);
  EXPECT_EQ(hand->queued_skills->get_child_count(), 8u) << "the gap closed";
  EXPECT_EQ(counts["remove_skill_done"], 1);
  expect_invariants();
}

// The random slot taken for a gap may be one the walk from the end would reach later;
// the hand must still end at the size asked for, whatever the draw.
TEST_F(HandFixture, ShrinkingPastAGapAlwaysReachesTheSizeAskedFor) {
  for (std::uint64_t seed = 1; seed <= 12; ++seed) {
    SCOPED_TRACE(seed);
    tree.get_root()->remove_child(hand);
    hand = tree.get_root()->add_child_new<CardHand>(&dic);
    rng.seed(seed);
    hand->set_random(rng);
    deck_of(14);
    hand->starting_hand();
    hand->remove_skill(*hand->hand_slots().back());
    hand->set_skill_slot(3);
    EXPECT_EQ(hand->hand_slots().size(), 3u);
    settle();
    EXPECT_EQ(hand->hand_slots().size(), 3u);
    expect_invariants();
  }
}

TEST_F(HandFixture, CardsAreEnabledByTheirTickCost) {
  hand->full_deck()["1"] = hand->new_deck_entry(BULL);
  hand->full_deck()["2"] = hand->new_deck_entry(BUY_THE_DIP);
  hand->full_deck()["3"] = hand->new_deck_entry(VALUES);
  hand->current_remaining_deck() = hand->full_deck();
  for (const char* k : {"1", "2", "3"}) hand->add_new_skill_button(k);
  hand->add_character_skill_button();
  ASSERT_EQ(hand->all_skill_buttons.front(), hand->char_skill);
  int remaining_tick = 0;
  hand->seams.remaining_tick = [&] { return remaining_tick; };
  std::vector<MySkillButton*> cards = filled();

  hand->disable_all_skill();
  cards[0]->conditional_viewer->show();
  hand->disable_all_skill();
  EXPECT_FALSE(cards[0]->conditional_viewer->is_visible());
  hand->enable_all_skill();  // no ticks left: nothing changes
  for (MySkillButton* c : hand->all_skill_buttons) EXPECT_TRUE(c->is_disabled());

  remaining_tick = 2;
  hand->enable_all_skill();
  EXPECT_FALSE(hand->char_skill->is_disabled());
  EXPECT_FALSE(cards[0]->is_disabled());
  EXPECT_FALSE(cards[1]->is_disabled());
  EXPECT_TRUE(cards[2]->is_disabled()) << "a 3-tick card with 2 ticks left";
  remaining_tick = 3;
  hand->enable_all_skill();
  EXPECT_FALSE(cards[2]->is_disabled());
}

TEST_F(HandFixture, TutorialDealsFollowTheirListsAndAlwaysEnd) {
  bool tutorial = true;
  double step = 6;
  hand->seams.tutorial_enabled = [&] { return tutorial; };
  hand->seams.tuto_current_step = [&] { return step; };
  for (int i = 1; i <= 14; ++i)
    hand->full_deck()[std::to_string(i)] = hand->new_deck_entry(i % 2 ? BULL : BEAR);
  hand->starting_hand();
  std::vector<std::string> order;
  for (MySkillButton* s : filled()) order.push_back(s->mydictkey);
  EXPECT_EQ(order,
            (std::vector<std::string>{"1", "3", "11", "12", "5", "2", "13", "6", "4", "14"}));

  // The third deal wants five red cards; a deck with three still deals ten.
  for (MySkillButton* c : filled()) hand->remove_skill(*c, false);
  settle();
  step = 32.1;
  hand->full_deck() = Json::object();
  for (int i = 1; i <= 12; ++i)
    hand->full_deck()[std::to_string(i)] = hand->new_deck_entry(i <= 3 ? BEAR : BULL);
  hand->starting_hand();
  EXPECT_EQ(hand_keys().size(), 10u);
  int red = 0;
  for (MySkillButton* s : filled()) red += s->mycolor == "RED" ? 1 : 0;
  EXPECT_EQ(red, 3);
  expect_invariants();

  // A deck of fewer than ten cards: the deal ends with what there is.
  for (MySkillButton* c : filled()) hand->remove_skill(*c, false);
  settle();
  hand->full_deck() = Json::object();
  hand->current_remaining_deck() = Json::object();
  deck_of(4);
  hand->starting_hand();
  EXPECT_EQ(filled().size(), 4u);
}

}  // namespace
}  // namespace qm

namespace qm {
namespace {

// The shop's deck edits between days: a removed card leaves every dictionary and the
// slot holding it, and never comes back through the discard pile; a new level reaches
// every place the card stands.
TEST_F(HandFixture, ErasedCardsLeaveEveryPileAndTheHand) {
  deck_of(14);
  hand->starting_hand();
  settle();
  ASSERT_FALSE(hand->current_remaining_deck().empty());
  // One card of each place: the draw pile, the discard pile and a hand slot.
  const std::string in_pile = hand->current_remaining_deck().begin().key();
  MySkillButton* slot = filled().front();
  const std::string in_hand = slot->mydictkey;
  MySkillButton* discarded = filled().back();
  const std::string in_trash = discarded->mydictkey;
  hand->remove_skill(*discarded, false);
  settle();
  ASSERT_TRUE(hand->current_trash_deck().contains(in_trash));

  for (const std::string& key : {in_pile, in_hand, in_trash}) {
    hand->erase_card(key);
    settle();
    for (const Json* deck : {&hand->full_deck(), &hand->current_remaining_deck(),
                             &hand->current_trash_deck(), &hand->current_hand()})
      EXPECT_FALSE(deck->contains(key)) << key;
    EXPECT_FALSE(hand->is_in_hand(key)) << key;
  }
  expect_invariants();
  // A reshuffle brings none of them back.
  hand->reroll_remaining_deck();
  for (const std::string& key : {in_pile, in_hand, in_trash})
    EXPECT_FALSE(hand->current_remaining_deck().contains(key)) << key;
}

TEST_F(HandFixture, ANewLevelReachesEveryPlaceTheCardStands) {
  deck_of(14);
  hand->starting_hand();
  settle();
  const std::string in_pile = hand->current_remaining_deck().begin().key();
  MySkillButton* slot = filled().front();
  const std::string in_hand = slot->mydictkey;
  for (const std::string& key : {in_pile, in_hand}) hand->set_card_level(key, 2);
  EXPECT_EQ(hand->full_deck()[in_pile]["level"], 2);
  EXPECT_EQ(hand->current_remaining_deck()[in_pile]["level"], 2);
  EXPECT_EQ(hand->full_deck()[in_hand]["level"], 2);
  EXPECT_EQ(slot->level, 2) << "the card on show plays at its new level";
  // Its stack and tags stay as they were.
  EXPECT_EQ(hand->full_deck()[in_pile]["index"], BULL);
  // Leaving the hand, the card keeps its level in the discard pile.
  hand->remove_skill(*slot, false);
  settle();
  EXPECT_EQ(hand->current_trash_deck()[in_hand]["level"], 2);
  expect_invariants();
}

}  // namespace
}  // namespace qm
