// MARTIAL LAW's streak across days: a draw keeps the streak only for a card that last
// triggered yesterday or today, and every trigger, live or dead, marks the day on the
// card and, while the deck still holds it, on its deck entry; only a live one pays.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "cards_fixture.h"
#include "game/support/hand_cards.h"
#include "game/turn/card_hand.h"
#include "game/turn/my_skill_button.h"

namespace qm {
namespace {

using Json = nlohmann::ordered_json;
constexpr int MARTIAL_LAW = 2164;

struct MartialLawTest : testing::CardsFixture {
  // MARTIAL LAW dealt from the deck with `stack` and `tags`, as the day's deal draws it.
  MySkillButton& deal(double stack, const Json& tags) {
    MySkillButton* card =
        testing::draw_entry(*hand, "m", CardHand::deck_entry(MARTIAL_LAW, stack, tags, 0));
    if (!card) {
      ADD_FAILURE() << "not drawn";
      return *hand->hand_slots().front();
    }
    return *card;
  }
};

TEST_F(MartialLawTest, ADrawKeepsTheStreakOnlyAfterATriggerYesterdayOrToday) {
  struct Case {
    const char* what;
    Json tags;
    double stack_after;
  };
  today = 7;
  const std::vector<Case> cases = {
      {"never triggered", Json::object(), 0},
      {"triggered yesterday", Json{{"last_trigger_day", 6}}, 12},
      {"triggered today (drawn again)", Json{{"last_trigger_day", 7}}, 12},
      {"triggered two days ago", Json{{"last_trigger_day", 5}}, 0},
      {"a day still to come", Json{{"last_trigger_day", 8}}, 0},
      {"a mark that is no day", Json{{"last_trigger_day", "6"}}, 0},
      {"other tags only", Json{{"upgrade", 1}}, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    clear_queue();
    MySkillButton& card = deal(12, c.tags);
    EXPECT_DOUBLE_EQ(card.stack, c.stack_after);
    EXPECT_DOUBLE_EQ(hand->full_deck()["m"]["stack"].get<double>(), c.stack_after)
        << "the deck entry keeps what the card holds";
    EXPECT_EQ(card.tags, c.tags) << "a draw marks nothing";
  }
}

TEST_F(MartialLawTest, EveryTriggerMarksTheDayButOnlyALiveOnePays) {
  struct Case {
    const char* what;
    bool deactivated;
    bool deleted;
    std::size_t perk_stacks;
  };
  const std::vector<Case> cases = {
      {"live", false, false, 1},
      {"switched off", true, false, 0},
      {"deleted", false, true, 0},
  };
  today = 9;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    clear_queue();
    passives = {2008};
    passives_added.clear();
    MySkillButton& card = deal(10, Json{{"last_trigger_day", 8}});
    ASSERT_DOUBLE_EQ(card.stack, 10);
    card.deactivate = c.deactivated;
    if (c.deleted) {
      card.remove_queued = true;
      hand->full_deck().erase("m");
    }
    trigger(card);
    EXPECT_EQ(card.tags["last_trigger_day"], 9);
    if (c.deleted) {
      EXPECT_FALSE(hand->full_deck().contains("m")) << "a deleted card gets no entry back";
    } else {
      EXPECT_EQ(hand->full_deck()["m"]["tags"]["last_trigger_day"], 9);
    }
    EXPECT_EQ(passives_added.size(), c.perk_stacks);
  }
}

TEST_F(MartialLawTest, AStreakPlayedDeadStillCarriesToTheNextDay) {
  // Switched off on day 4, the card is marked all the same: day 5's draw keeps the
  // streak its day end grew, and its live trigger then pays.
  passives = {2008};
  today = 4;
  MySkillButton& off = deal(9, Json{{"last_trigger_day", 3}});
  off.deactivate = true;
  trigger(off);
  dic.effects().on_day_end(MARTIAL_LAW, screen.get(), &off);
  EXPECT_DOUBLE_EQ(hand->full_deck()["m"]["stack"].get<double>(), 10);
  const Json entry = hand->full_deck()["m"];
  EXPECT_TRUE(passives_added.empty());

  today = 5;
  clear_queue();
  MySkillButton& card = deal(entry["stack"].get<double>(), entry["tags"]);
  EXPECT_DOUBLE_EQ(card.stack, 10);
  trigger(card);
  EXPECT_EQ(passives_added.size(), 1u);
}

}  // namespace
}  // namespace qm
