// The tutorial's third deal lays the hand out in a fixed colour order, five red, a green,
// two red, two green, from whatever deck the player built: a deck with enough of both
// colours gets that order, a deck short of one colour gets the phases it can fill, in
// order, and the rest of the hand from what is left. It deals from the whole deck.

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "engine/core/scene_tree.h"
#include "engine/io/random.h"
#include "game/catalogue/item_dic.h"
#include "game/turn/card_hand.h"
#include "game/turn/my_skill_button.h"

namespace qm {
namespace {

using Json = nlohmann::ordered_json;

constexpr int GREEN_CARD = 101;  // BULL
constexpr int RED_CARD = 201;    // BEAR
constexpr double THIRD_DEAL_STEP = 32.1;

struct DayThreeColoursTest : ::testing::Test {
  // A new hand in the tutorial's third-deal step; the one before goes.
  void fresh_hand() {
    if (hand) {
      hand->queue_free();
      tree.advance(0.0);
    }
    hand = tree.get_root()->add_child_new<CardHand>(&dic);
    hand->set_random(rng);
    hand->seams.tutorial_enabled = [] { return true; };
    hand->seams.tuto_current_step = [] { return THIRD_DEAL_STEP; };
  }
  // `reds` red cards under "1".., then `greens` green ones, shuffled into key order by
  // alternating where both are left, so that the colour order cannot come from the keys.
  void deck(int reds, int greens) {
    int key = 1;
    while (reds > 0 || greens > 0) {
      if (greens > 0) {
        hand->full_deck()[std::to_string(key++)] = hand->new_deck_entry(GREEN_CARD);
        --greens;
      }
      if (reds > 0) {
        hand->full_deck()[std::to_string(key++)] = hand->new_deck_entry(RED_CARD);
        --reds;
      }
    }
  }
  std::string colours() const {
    std::string out;
    for (MySkillButton* s : hand->hand_slots()) {
      if (!s->has_card()) continue;
      out += s->mycolor == "RED" ? 'R' : s->mycolor == "GREEN" ? 'G' : '?';
    }
    return out;
  }

  ItemDic dic;
  eng::Rng rng{42};
  eng::SceneTree tree;
  CardHand* hand = nullptr;
};

TEST_F(DayThreeColoursTest, TheHandFollowsTheColourOrderAsFarAsTheDeckAllows) {
  struct Case {
    const char* what;
    int reds, greens;
    const char* order;
  };
  const std::vector<Case> cases = {
      {"plenty of both", 8, 8, "RRRRRGRRGG"},
      {"exactly enough of both", 7, 3, "RRRRRGRRGG"},
      {"six red: the eighth place goes green", 6, 8, "RRRRRGRGGG"},
      {"five red: greens after the first green", 5, 8, "RRRRRGGGGG"},
      {"two green: the last place is red", 8, 2, "RRRRRGRRGR"},
  };
  for (const Case& c : cases) {
    for (std::uint64_t seed : {1u, 2u, 3u}) {
      SCOPED_TRACE(std::string(c.what) + ", seed " + std::to_string(seed));
      fresh_hand();
      rng.seed(seed);
      deck(c.reds, c.greens);
      // Yesterday's discards and a thin draw pile: the deal takes the whole deck.
      hand->current_trash_deck()["1"] = hand->full_deck()["1"];
      hand->current_trash_deck()["2"] = hand->full_deck()["2"];
      hand->current_remaining_deck()["3"] = hand->full_deck()["3"];

      hand->starting_hand();
      EXPECT_EQ(colours(), c.order);
      std::set<std::string> keys;
      for (MySkillButton* s : hand->hand_slots())
        if (s->has_card()) keys.insert(s->mydictkey);
      EXPECT_EQ(keys.size(), 10u) << "ten different cards";
      EXPECT_TRUE(hand->current_trash_deck().empty());
      EXPECT_EQ(hand->current_remaining_deck().size(), hand->full_deck().size() - 10);
      for (const std::string& key : keys) {
        EXPECT_TRUE(hand->full_deck().contains(key)) << key;
        EXPECT_FALSE(hand->current_remaining_deck().contains(key)) << key;
      }
    }
  }
}

}  // namespace
}  // namespace qm
