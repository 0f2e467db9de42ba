// The opening shop's offers answer the mouse on a real run screen: a click on either
// card-type offer chooses it, the confirm brings the gift pill and TAKE takes it.

#include <gtest/gtest.h>

#include <string>

#include "engine/ui/button.h"
#include "game/dayend/day_cycle.h"
#include "game/dayend/dayend_shop.h"
#include "game/turn/day_play.h"
#include "game/turn/pill_row.h"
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

TEST_F(ShopClicks, EveryTypeOfferAndTheGiftTakeAClick) {
  dayend_shop* shop = open_opening_shop();
  ASSERT_NE(shop, nullptr);
  PoolView& p = shop->view.pool;
  for (PoolView::Choice& offer : p.offers) {
    SCOPED_TRACE(offer.frame->get_name());
    EXPECT_EQ(gui_->control_at(centre_of(*offer.button)), offer.button) << "something covers the offer";
  }
  mouse_click(*p.offers[0].button);
  mouse_click(*p.offers[1].button);
  EXPECT_FALSE(p.offers[0].button->is_pressed()) << "one offer at a time";
  ASSERT_EQ(shop->selected_pool(), std::stoi(shop->pool_index2));
  mouse_click(*p.confirm_button);
  ASSERT_TRUE(shop->gift_step_open());
  for (eng::Button* b : {p.gift_button, p.take_button, p.skip_button})
    EXPECT_EQ(gui_->control_at(centre_of(*b)), b) << b->get_name();
  const int pills = static_cast<int>(run_->pill_row->all_pill_indexes.size());
  mouse_click(*p.take_button);
  EXPECT_EQ(static_cast<int>(run_->pill_row->all_pill_indexes.size()), pills + 1);
  EXPECT_FALSE(run_->shop_loaded) << "the opening shop closes with its gift";
}

// While the shop is open it alone decides whether START DAY can be pressed: the desk
// redrawn meanwhile (a pill used or sold in the shop redraws it) must not switch the
// button off again, which left the first day with no way on.
TEST_F(ShopClicks, TheDeskRedrawnInTheShopKeepsStartDayAsTheShopLeftIt) {
  dayend_shop* shop = open_opening_shop();
  ASSERT_NE(shop, nullptr);
  ASSERT_NO_FATAL_FAILURE(take_opening_type());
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
