// The shop on a real run screen: the opening shop's offers answer the mouse (a click on
// either card-type offer chooses it, the confirm brings the gift pill and TAKE takes it),
// and the night's shop keeps the desk as the day's end left it.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/ui/button.h"
#include "engine/ui/panel.h"
#include "game/core/run_screen_view.h"
#include "game/dayend/day_cycle.h"
#include "game/catalogue/item_dic.h"
#include "game/dayend/dayend_shop.h"
#include "game/dayend/upgrade_dic.h"
#include "game/turn/deck_display.h"
#include "game/turn/deck_viewer.h"
#include "game/turn/my_skill_button.h"
#include "game/turn/day_play.h"
#include "game/turn/pill_row.h"
#include "game/support/run_screen_fixture.h"
#include "game/support/shop_walk.h"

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
  // Day 1 played with TRADE and its report passed: the night's shop.
  dayend_shop* night_shop() {
    boot(1);
    open_first_day(0.1, 2.5);
    bool finished = false;
    run_->day_play->day_finished.connect(run_, [&finished] { finished = true; });
    mouse_click(*run_->view.deal_button);
    if (run_->day_play->desk.trade.highlighted) mouse_click(*run_->view.deal_button);
    for (double t = 0; t < 60 && !finished; t += 0.1) advance(0.1);
    dayend_shop* shop = nullptr;
    for (double t = 0; t < 20 && finished && !shop; t += 0.25) {
      if (!run_->day_cycle->next_button->is_disabled() &&
          run_->day_cycle->next_button_control->is_visible())
        run_->day_cycle->next_button->pressed.emit();
      advance(0.25);
      shop = dynamic_cast<dayend_shop*>(run_->day_cycle->end_day_shop());
    }
    return shop;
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
  ASSERT_EQ(shop->selected_pool(), std::stoi(shop->pool_offer(2)));
  mouse_click(*p.confirm_button);
  ASSERT_TRUE(shop->gift_step_open());
  for (eng::Button* b : {p.gift_button, p.take_button, p.skip_button})
    EXPECT_EQ(gui_->control_at(centre_of(*b)), b) << b->get_name();
  const int pills = static_cast<int>(run_->pill_row->all_pill_indexes.size());
  mouse_click(*p.take_button);
  EXPECT_EQ(static_cast<int>(run_->pill_row->all_pill_indexes.size()), pills + 1);
  EXPECT_FALSE(run_->shop_loaded) << "the opening shop closes with its gift";
}

// One tooltip at a time: the pointer's wins over the focus's, the focus opens one again
// once the pointer has left, and one whose control is covered by the deck viewer or
// hidden closes.
TEST_F(ShopClicks, OneTooltipAtATimeThePointersWinsAndACoveredOrHiddenOneCloses) {
  dayend_shop* shop = open_opening_shop();
  ASSERT_NE(shop, nullptr);
  PoolView& p = shop->view.pool;
  auto shown = [&p] {
    std::string up;
    for (std::size_t i = 0; i < p.offers.size(); ++i)
      if (p.offers[i].tooltip && p.offers[i].tooltip->is_visible_in_tree())
        up += std::to_string(i + 1);
    return up.empty() ? std::string("-") : up;
  };
  eng::Button* first = p.offers[0].button;
  eng::Button* second = p.offers[1].button;
  ASSERT_TRUE(first->grab_focus());
  EXPECT_EQ(shown(), "1") << "the focus reads its offer";
  mouse_to(*second);
  EXPECT_EQ(shown(), "2") << "the pointer's offer, and only it";
  second->grab_focus();
  first->grab_focus();
  EXPECT_EQ(shown(), "2") << "the focus opens nothing while the pointer reads one";
  mouse_to(*run_->view.start_day_button);
  EXPECT_EQ(shown(), "-");
  second->grab_focus();
  first->grab_focus();
  EXPECT_EQ(shown(), "1");

  // The deck viewer opened over the offer.
  run_->deck_viewer.open(DeckViewer::View::Full);
  advance(0.1);
  deckdis* viewer = run_->deck_viewer.viewer();
  ASSERT_NE(viewer, nullptr);
  const eng::Control* top = gui_->control_at(centre_of(*first));
  ASSERT_TRUE(top && viewer->is_ancestor_of(top)) << "the viewer stands over the offer";
  EXPECT_EQ(shown(), "-") << "a covered offer's tooltip closes";
  run_->deck_viewer.close();
  advance(0.1);

  // The offer hidden under its focus.
  second->grab_focus();
  first->grab_focus();
  ASSERT_EQ(shown(), "1");
  first->hide();
  advance(0.02);
  EXPECT_EQ(shown(), "-") << "a hidden offer's tooltip closes";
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

// The night's shop follows the day's TRADE, which put the hand modes away, and the
// report, which put the trade buttons away: both stay so in the shop, whatever redraws
// the desk meanwhile (a perk changing a reward, a card leaving the hand), until the
// next day deals a hand.
TEST_F(ShopClicks, TheNightShopKeepsTheHandModesOffAndTheTradeButtonsAway) {
  boot(1);
  ASSERT_NO_FATAL_FAILURE(open_first_day(0.1, 2.5));
  RunScreenView& v = run_->view;
  const std::vector<eng::Button*> modes = {v.move_mode_button, v.remove_mode_button};
  for (eng::Button* b : modes) ASSERT_FALSE(b->is_disabled()) << "a dealt hand can be changed";
  ASSERT_TRUE(v.skip_round_button->is_visible());
  bool finished = false;
  run_->day_play->day_finished.connect(run_, [&finished] { finished = true; });
  mouse_click(*v.deal_button);
  if (run_->day_play->desk.trade.highlighted) mouse_click(*v.deal_button);
  for (double t = 0; t < 60 && !finished; t += 0.1) advance(0.1);
  ASSERT_TRUE(finished);
  dayend_shop* shop = nullptr;
  for (double t = 0; t < 20 && !shop; t += 0.25) {
    if (!run_->day_cycle->next_button->is_disabled() &&
        run_->day_cycle->next_button_control->is_visible())
      run_->day_cycle->next_button->pressed.emit();
    advance(0.25);
    shop = dynamic_cast<dayend_shop*>(run_->day_cycle->end_day_shop());
  }
  ASSERT_NE(shop, nullptr);
  testing::pass_shop_choices(*shop);
  ASSERT_EQ(shop->phase(), dayend_shop::Phase::RealShop);
  run_->day_play->desk_changed.emit();
  for (eng::Button* b : modes) EXPECT_TRUE(b->is_disabled()) << b->get_name();
  for (eng::Button* b : {v.deal_button, v.skip_round_button, v.short_button})
    EXPECT_FALSE(b->is_visible()) << b->get_name();

  mouse_click(*v.start_day_button);
  advance(1.0);
  ASSERT_EQ(run_->day_cycle->end_day_shop(), nullptr);
  for (eng::Button* b : modes) EXPECT_FALSE(b->is_disabled()) << b->get_name();
  EXPECT_TRUE(v.deal_button->is_visible());
  EXPECT_TRUE(v.skip_round_button->is_visible());
}

// Each offer's tooltip opens clear of the other five offers and on the screen, at both
// tooltip sizes; in the real shop the pack leads right to START DAY.
TEST_F(ShopClicks, OfferTooltipsCoverNoOtherOfferAndThePackLeadsToStartDay) {
  dayend_shop* shop = night_shop();
  ASSERT_NE(shop, nullptr);
  ASSERT_EQ(shop->phase(), dayend_shop::Phase::CardChoice);
  for (bool large : {false, true}) {
    shop->set_all_scales(large);
    for (int slot = 1; slot <= 6; ++slot) {
      SCOPED_TRACE(std::to_string(slot) + (large ? " large" : ""));
      mouse_to(*shop->view.slots[static_cast<std::size_t>(slot - 1)].button);
      const eng::Panel* tip = shop->view.tooltips[static_cast<std::size_t>(slot - 1)].panel;
      ASSERT_TRUE(tip && tip->is_visible_in_tree());
      const eng::Vec2 at = tip->get_global_rect().position;
      const eng::Rect2 box{at, tip->get_size() * tip->get_scale().x};
      EXPECT_GE(box.top(), 0.0f);
      EXPECT_GE(box.left(), 0.0f);
      for (int other = 1; other <= 6; ++other) {
        if (other == slot) continue;
        const eng::Rect2 frame =
            shop->view.slots[static_cast<std::size_t>(other - 1)].frame->get_global_rect();
        const bool apart = box.right() <= frame.left() || frame.right() <= box.left() ||
                           box.bottom() <= frame.top() || frame.bottom() <= box.top();
        EXPECT_TRUE(apart) << "over offer " << other;
      }
    }
  }
  testing::pass_shop_choices(*shop);
  ASSERT_EQ(shop->phase(), dayend_shop::Phase::RealShop);
  ASSERT_TRUE(shop->view.real.perk_buy_button->grab_focus());
  pad("ui_right");
  EXPECT_EQ(gui_->get_focus_owner(), run_->view.start_day_button);
}

// A tag upgrade picked in the deck viewer: the viewer closes on the pick, and the status
// line under the shop says which upgrade went onto which card, and stays.
TEST_F(ShopClicks, ATagUpgradeSaysWhichCardTookIt) {
  boot(1);
  ASSERT_NO_FATAL_FAILURE(open_first_day(1.5, 0.5));
  run_->calendar.set_today_rework_day(2);  // a night's shop, no week start
  eng::start(run_->day_cycle, run_->day_cycle->load_day_end_shop());
  advance(1.5);
  dayend_shop* shop = dynamic_cast<dayend_shop*>(run_->day_cycle->end_day_shop());
  ASSERT_NE(shop, nullptr);
  ASSERT_EQ(shop->phase(), dayend_shop::Phase::CardChoice);
  const UpgradeRecord& up = UpgradeDic::instance().up(shop->upgrade_offer(1));
  ASSERT_NE(up.upgrade_id, UpgradeDic::EMPTY_ID);
  mouse_click(*shop->view.upgrades[0].button);
  deckdis* viewer = run_->deck_viewer.viewer();
  ASSERT_NE(viewer, nullptr) << "the deck opens to pick the card";
  ASSERT_FALSE(viewer->shown_cards().empty());
  MySkillButton* picked = viewer->shown_cards().front();
  const std::string name = ItemDic::instance().item(picked->myindex).name;
  run_->deck_viewer.choose_target(*picked);
  advance(0.5);
  ASSERT_TRUE(shop->already_upgraded());
  EXPECT_FALSE(run_->deck_viewer.is_open());
  EXPECT_EQ(run_->view.log_text->get_text(),
            "[color=" + up.mycolor + "]" + up.name + "[/color] ADDED TO " + name + ".");
}

}  // namespace
}  // namespace qm
