// The opening shop's offers answer the mouse on a real run screen: a click on any of the
// six slots chooses its card, and with one card per row chosen the confirm takes them.

#include <gtest/gtest.h>

#include <string>

#include "engine/ui/button.h"
#include "game/dayend/day_cycle.h"
#include "game/dayend/dayend_shop.h"
#include "game/turn/day_play.h"
#include "game/support/run_screen_fixture.h"

namespace qm {
namespace {

class ShopClicks : public testing::RunScreenFixture {
 protected:
  dayend_shop* open_opening_shop() {
    boot(1);
    mouse_click(*run_->view.start_day_button);
    advance(0.5);
    return dynamic_cast<dayend_shop*>(run_->day_cycle->end_day_shop());
  }
};

TEST_F(ShopClicks, EverySlotTakesAClick) {
  dayend_shop* shop = open_opening_shop();
  ASSERT_NE(shop, nullptr);
  for (int slot = 1; slot <= 6; ++slot) {
    SCOPED_TRACE("slot " + std::to_string(slot));
    eng::Button& button = *shop->view.slots[static_cast<std::size_t>(slot - 1)].button;
    EXPECT_EQ(gui_->control_at(centre_of(button)), &button) << "something covers the slot";
  }
  mouse_click(*shop->view.slots[0].button);
  mouse_click(*shop->view.slots[3].button);
  EXPECT_EQ(shop->nega_add_target().size(), 1u);
  EXPECT_EQ(shop->posi_add_target().size(), 1u);
  EXPECT_TRUE(shop->confirm_enabled());
}

// While the shop is open it alone decides whether START DAY can be pressed: the desk
// redrawn meanwhile (a pill used or sold in the shop redraws it) must not switch the
// button off again, which left the first day with no way on.
TEST_F(ShopClicks, TheDeskRedrawnInTheShopKeepsStartDayAsTheShopLeftIt) {
  dayend_shop* shop = open_opening_shop();
  ASSERT_NE(shop, nullptr);
  ASSERT_NO_FATAL_FAILURE(take_opening_cards());
  eng::Button& start = *run_->view.start_day_button;
  ASSERT_FALSE(start.is_disabled());
  run_->day_play->desk_changed.emit();
  EXPECT_FALSE(start.is_disabled());
  EXPECT_TRUE(start.is_visible());
  mouse_click(start);
  advance(1.0);
  EXPECT_EQ(run_->day_cycle->end_day_shop(), nullptr) << "START DAY did not leave the shop";
}

}  // namespace
}  // namespace qm
