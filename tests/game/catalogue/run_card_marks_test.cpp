// The marks of the hand on a real run screen: every refresh of the queue shows each
// card's condition marker exactly when the catalogue's condition holds where the card
// stands, and hovering a card highlights the hand's combos.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/catalogue/item_dic.h"
#include "game/support/run_screen_fixture.h"
#include "game/turn/card_hand.h"
#include "game/turn/day_play.h"
#include "game/turn/my_skill_button.h"

namespace qm {
namespace {

class RunCardMarks : public testing::RunScreenFixture {
 protected:
  void SetUp() override {
    RunScreenFixture::SetUp();
    boot(1, Root::Bare);
    ASSERT_TRUE(run_->has_booted());
    ASSERT_NE(run_->day_play, nullptr);
  }

  // The hand's slots holding these cards in this order, as a draw places them, the
  // others emptied, then the queue refreshed as after a draw.
  std::vector<MySkillButton*> deal(const std::vector<int>& ids) {
    const std::vector<MySkillButton*> slots = run_->card_hand->hand_slots();
    EXPECT_GE(slots.size(), ids.size());
    std::vector<MySkillButton*> cards;
    for (std::size_t i = 0; i < slots.size(); ++i) {
      slots[i]->reset_to_empty();
      if (i >= ids.size()) continue;
      slots[i]->set_mainscreen(run_);
      slots[i]->set_myindex(ids[i]);
      slots[i]->setup_button();
      cards.push_back(slots[i]);
    }
    run_->day_play->event_pickers_setup();
    return cards;
  }
};

// Each case is a queue dealt into the empty hand of a fresh run, with the marker each
// card should show.
struct MarkerCase {
  const char* what;
  std::vector<int> ids;
  std::vector<bool> marked;
};

class RunCardMarkers : public RunCardMarks, public ::testing::WithParamInterface<MarkerCase> {};

TEST_P(RunCardMarkers, ShowWhereTheConditionHolds) {
  const MarkerCase& c = GetParam();
  const std::vector<MySkillButton*> cards = deal(c.ids);
  ASSERT_EQ(cards.size(), c.marked.size()) << c.what;
  for (std::size_t i = 0; i < cards.size(); ++i) {
    ASSERT_NE(cards[i], nullptr);
    EXPECT_EQ(cards[i]->conditional_viewer->is_visible(), c.marked[i])
        << c.what << ": card " << c.ids[i] << " at " << i;
  }
}

INSTANTIATE_TEST_SUITE_P(
    Queues, RunCardMarkers,
    ::testing::Values(
        // OPENING TRADE first, BULLTRAP beside a bull card, a bull card without a
        // condition, THE CUP after a green card, CLOSING TRADE last.
        MarkerCase{"PlaceAndNeighboursDecide",
                   {1108, 111, 101, 1147, 2107},
                   {true, true, false, false, true}},
        // THE CUP after red cards only; OPENING TRADE away from the front.
        MarkerCase{"TheCupAfterRedCardsOnly", {201, 202, 1147, 1108}, {false, false, true, false}}),
    [](const ::testing::TestParamInfo<MarkerCase>& info) { return std::string(info.param.what); });

// Five bull cards in a row make a combo; hovering an enabled hand card shows it again
// after something hid it, a disabled one does not.
TEST_F(RunCardMarks, HoveringAHandCardHighlightsItsCombos) {
  const std::vector<MySkillButton*> cards = deal({101, 101, 102, 102, 103, 201});
  for (bool disabled : {true, false}) {
    SCOPED_TRACE(disabled ? "disabled" : "enabled");
    run_->day_play->hide_combos_visualy();
    for (MySkillButton* card : cards) card->set_disabled(disabled);
    cards.back()->_on_mouse_entered();
    for (std::size_t i = 0; i < cards.size(); ++i)
      EXPECT_EQ(cards[i]->skill_shine->is_visible(), !disabled && i < 5) << "card " << i;
    cards.back()->_on_mouse_exited();
  }
}

}  // namespace
}  // namespace qm
