// The shop's card-type screens over a run of plain values: adding a type with its gift
// pill (taken or skipped), the glitch variant's pill offers, removing a type, where each
// leads on, and the strip of the run's types.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/ui/button.h"
#include "engine/ui/panel.h"
#include "engine/ui/rich_text_label.h"
#include "game/catalogue/item_dic.h"
#include "game/catalogue/keyword_colors.h"
#include "game/dayend/dayend_shop.h"
#include "game/dayend/pool_icon.h"
#include "game/dayend/pool_view.h"
#include "game/pills/pill_dic.h"
#include "shop_fixture.h"

namespace qm {
namespace {

using Phase = dayend_shop::Phase;
using CardPoolScreensTest = ShopFixture;

// The catalogue's pools and the run's `types` keep ids as strings, while `id_pool` and the held
// pills are ints; this helper serves the first kind and `has` the second.
bool in(const std::vector<std::string>& list, const std::string& id) {
  return std::find(list.begin(), list.end(), id) != list.end();
}

bool has(const std::vector<int>& list, int id) {
  return std::find(list.begin(), list.end(), id) != list.end();
}

// One run through the card-type step: the opening shop (day 1) or a week's first
// (day 6, its event taken first).
struct StepCase {
  // Goes into SCOPED_TRACE, so a failed expectation inside the loop names its row.
  const char* name;
  int day;
  int character;
  // The number of types here picks the screen at a week start: three lead to AddType, four or five
  // to RemoveType. Character 7 gets AddType even with five.
  std::vector<int> id_pool;
  bool take;       // take the gift, else skip it
  int offer;       // the offer (1, 2) or place (1 to 5) chosen
  // What it leads to
  Phase screen;    // the screen the step opened on
  // Stays false for character 7, whose offers are pills, so taking one leaves `id_pool` as it was.
  bool type_added;
  bool type_removed;
  bool pill_added;
  // Comes on top of the 20 tokens the test gives the run: a skipped gift or pill pays 10,
  // everything else 0.
  int tokens_gained;
  bool day_started;  // the shop closed for day 1
};

// Plays the step through the shop's own handlers and then compares the run with the row's flags.
// The add screen needs two presses, one for the type and one for the gift; the glitch variant and
// the remove screen need one.
TEST_F(CardPoolScreensTest, EachStepChangesTheRunsTypesAndPaysItsGift) {
  const std::vector<StepCase> cases = {
      {"day 1, gift taken", 1, 1, {0, 1, 2}, true, 1, Phase::AddType, true, false, true, 0, true},
      {"day 1, gift skipped", 1, 1, {0, 1, 2}, false, 2, Phase::AddType, true, false, false, 10, true},
      {"week start, gift taken", 6, 1, {0, 1, 2}, true, 1, Phase::AddType, true, false, true, 0, false},
      {"week start, gift skipped", 6, 1, {0, 1, 2}, false, 1, Phase::AddType, true, false, false, 10, false},
      {"week start, four types", 6, 1, {0, 1, 2, 3}, true, 2, Phase::RemoveType, false, true, false, 0, false},
      {"week start, five types", 6, 1, {0, 1, 2, 3, 4}, true, 5, Phase::RemoveType, false, true, false, 0, false},
      {"glitch, pill taken", 1, 7, {0, 1, 2, 3, 4}, true, 1, Phase::AddType, false, false, true, 0, true},
      {"glitch, pill skipped", 6, 7, {0, 1, 2, 3, 4}, false, 2, Phase::AddType, false, false, false, 10, false},
  };
  for (const StepCase& c : cases) {
    SCOPED_TRACE(c.name);
    // Comes first because it destroys the shop of the previous row before the run that shop points
    // to. The run's values must then be set before open(), since the shop has already settled on a
    // screen when open() returns.
    fresh_run();
    run_->day = c.day;
    run_->character = c.character;
    run_->id_pool = c.id_pool;
    // None of these ids occurs in any row's `id_pool`, so finding the chosen type there afterwards
    // proves that this step added it.
    run_->types = {"5", "6", "8"};
    run_->tokens_held = 20;
    dayend_shop* shop = open();
    if (c.day != 1) shop->_on_confirm_event_button_pressed();
    ASSERT_EQ(shop->phase(), c.screen);
    EXPECT_FALSE(run_->start_day_enabled) << "the step must be finished first";
    // A copy, because the step changes the run's list in place.
    const std::vector<int> before = run_->id_pool;
    int chosen = 0;
    if (c.screen == Phase::AddType) {
      shop->toggle_pool_choice(c.offer, true);
      // Read before the confirm, while the offer is still on screen. For character 7 the number is
      // a pill's id plus 1000, not a type.
      chosen = std::stoi(c.offer == 1 ? shop->pool_offer(1) : shop->pool_offer(2));
      // The glitch variant skips this block: its choice is already the gift, so it goes straight
      // to the take or skip handler.
      if (c.character != 7) {
        EXPECT_FALSE(shop->gift_step_open());
        shop->_on_confirm_pool_button_pressed();
        ASSERT_TRUE(shop->gift_step_open());
        EXPECT_EQ(run_->id_pool, before) << "nothing is added before the gift";
        EXPECT_EQ(shop->view.pool.skip_text->get_text(), "[center]SKIP\n(+10 TOKENS)");
        const PillsDic& pills = PillsDic::instance();
        // The gift's pool depends on the day: the opening shop draws from the normal pills, a week
        // start from the rare ones.
        const auto& gifts = c.day == 1 ? pills.norm_item_pool() : pills.rare_pill_pool();
        EXPECT_TRUE(in(gifts, std::to_string(shop->gift_pill_id))) << shop->gift_pill_id;
      }
      if (c.take) {
        shop->_on_confirm_gift_pool_button_pressed();
      } else {
        shop->_on_discard_gift_pool_button_pressed();
      }
    } else {
      ASSERT_EQ(shop->delete_places().size(), c.id_pool.size());
      // Places count from 1 and the vector from 0, so place 5 reads index 4. The type is taken
      // from the shop's places instead of `id_pool`, so the test does not depend on the two
      // sharing an order.
      chosen = shop->delete_places()[static_cast<std::size_t>(c.offer - 1)];
      shop->toggle_delete_place(c.offer, true);
      shop->_on_delete_confirm_pool_button_pressed();
    }
    // An added type must be present and a removed one absent; otherwise its presence must not have
    // changed. In the glitch rows `chosen` is a pill key that is in neither list, so both sides
    // are false.
    EXPECT_EQ(has(run_->id_pool, chosen), c.type_added || (!c.type_removed && has(before, chosen)));
    // Three types with one added give 4, four with one removed give 3. Adding before subtracting
    // keeps the unsigned sum from dropping below zero on the way.
    EXPECT_EQ(run_->id_pool.size(), before.size() + (c.type_added ? 1 : 0) - (c.type_removed ? 1 : 0));
    EXPECT_EQ(run_->pills_held.size(), c.pill_added ? 1u : 0u);
    if (c.pill_added) {
      // In the glitch variant the held pill is the offered key less 1000, so key 1003 would leave
      // pill 3; otherwise it is the gift shown on the second step.
      EXPECT_EQ(run_->pills_held[0], c.character == 7 ? chosen - 1000 : shop->gift_pill_id);
    }
    EXPECT_EQ(run_->tokens_held, 20 + c.tokens_gained);
    EXPECT_EQ(run_->day_starts, c.day_started ? 1 : 0);
    // On day 1 the step ends the shop and starts the day, so there is no later screen to look at.
    // At a week start the same shop goes on to the card choice.
    if (!c.day_started) {
      EXPECT_EQ(shop->phase(), Phase::CardChoice) << "on to the card choice";
      EXPECT_TRUE(shop->pool_already_sel);
      EXPECT_FALSE(shop->view.card_pool_panel->is_visible());
      EXPECT_FALSE(shop->view.delete_pool_panel->is_visible());
      // The offers are drawn afresh from the pools of the new types, and the strip shows them.
      const ItemDic& dic = ItemDic::instance();
      for (const std::string& id : shop->card_offers()) {
        // Takes a card from either row's pools in any slot, and the null card too, so this checks
        // membership in the rebuilt pools but not which row a card belongs to.
        const bool pooled = in(dic.norm_nega_pool, id) || in(dic.rare_nega_pool, id) ||
                            in(dic.legend_nega_pool, id) || in(dic.norm_posi_pool, id) ||
                            in(dic.rare_posi_pool, id) || in(dic.legend_posi_pool, id) ||
                            id == dayend_shop::NULL_CARD;
        EXPECT_TRUE(pooled) << id;
      }
      std::vector<int> strip = shop->pool_strip_types();
      std::reverse(strip.begin(), strip.end());
      EXPECT_EQ(strip, run_->id_pool) << "the strip reads the list from its end";
    }
  }
}

// Emits the hover signals by hand, so no pointer or layout is needed to reach an icon.
TEST_F(CardPoolScreensTest, AStripIconTellsItsTypeWhileHovered) {
  dayend_shop* shop = open();
  int icons = 0;
  for (eng::Node* child : shop->view.pool_strip->get_children()) {
    // The template sits among the strip's children but stands for no type. The cast below relies
    // on all the other children being `poolicon` nodes.
    if (child == shop->view.pool_template) continue;
    auto* icon = static_cast<poolicon*>(child);
    SCOPED_TRACE("type " + std::to_string(icon->myid));
    ++icons;
    const TypeRow& row = ItemDic::instance().type_row(std::to_string(icon->myid));
    icon->mouse_entered.emit();
    // Fatal, unlike the checks after it, because they dereference the tooltip.
    ASSERT_NE(icon->tooltip(), nullptr);
    EXPECT_TRUE(icon->tooltip()->is_visible());
    EXPECT_EQ(icon->tooltip_text()->get_text(), format_text(row.short_name + " TYPE CARDS MAY SPAWN"));
    // The box follows its text: the content's height plus a fixed 12, so a longer description
    // makes a taller tooltip.
    EXPECT_FLOAT_EQ(icon->tooltip()->get_size().y, icon->tooltip_text()->get_content_height() + 12.0f);
    EXPECT_FLOAT_EQ(icon->get_scale().x, poolicon::HOVER_SCALE);
    icon->mouse_exited.emit();
    EXPECT_FALSE(icon->tooltip()->is_visible());
    EXPECT_FLOAT_EQ(icon->get_scale().x, 1.0f);
  }
  // Without this count an empty strip would pass, since the loop would have checked nothing.
  EXPECT_EQ(icons, static_cast<int>(run_->id_pool.size()));
}

// Covers both screens that make the player choose: first the removal, with four types, then the
// addition in a new run.
TEST_F(CardPoolScreensTest, OneChoiceAtATimeAndTheConfirmFollowsIt) {
  run_->day = 6;
  run_->id_pool = {0, 1, 2, 3};
  dayend_shop* shop = open();
  shop->_on_confirm_event_button_pressed();
  ASSERT_EQ(shop->phase(), Phase::RemoveType);
  PoolView& p = shop->view.pool;
  EXPECT_TRUE(p.delete_confirm_button->is_disabled());
  shop->toggle_delete_place(1, true);
  // Choosing a second place must release the first, as the run loses one type per step.
  shop->toggle_delete_place(3, true);
  EXPECT_FALSE(p.places[0].button->is_pressed());
  EXPECT_TRUE(p.places[2].button->is_pressed());
  // The selection holds the type's id, not the place: place 3 of types 0, 1, 2, 3 is type 2.
  EXPECT_EQ(shop->selected_pool(), 2);
  EXPECT_FALSE(p.delete_confirm_button->is_disabled());
  EXPECT_TRUE(p.delete_confirm_shine->is_visible());
  shop->toggle_delete_place(3, false);
  EXPECT_EQ(shop->selected_pool(), std::nullopt);
  EXPECT_TRUE(p.delete_confirm_button->is_disabled());
  // Calls the handler directly, past the disabled button, so the handler itself has to refuse an
  // empty selection.
  shop->_on_delete_confirm_pool_button_pressed();
  EXPECT_EQ(shop->phase(), Phase::RemoveType) << "nothing chosen, nothing removed";
  EXPECT_EQ(run_->id_pool.size(), 4u);

  fresh_run();
  shop = open();
  run_->day = 1;
  shop = open();
  ASSERT_EQ(shop->phase(), Phase::AddType);
  shop->_on_confirm_pool_button_pressed();
  EXPECT_FALSE(shop->gift_step_open()) << "the confirm waits for a choice";
  shop->toggle_pool_choice(1, true);
  shop->toggle_pool_choice(2, true);
  EXPECT_FALSE(shop->view.pool.offers[0].button->is_pressed());
  // The later choice wins, and the selection is the offered type's id as a number.
  EXPECT_EQ(shop->selected_pool(), std::stoi(shop->pool_offer(2)));
  shop->_on_discard_gift_pool_button_pressed();
  EXPECT_EQ(run_->day_starts, 0) << "no skipping before the gift is on screen";
}

TEST_F(CardPoolScreensTest, WhatTheScreensOfferAndShow) {
  // The opening shop's texts, and offers that are neither repeated nor held.
  run_->day = 1;
  // The offers are random, so ten seeds are tried. The generator is seeded before open() because
  // the offers are already drawn when it returns.
  for (std::uint64_t seed = 1; seed <= 10; ++seed) {
    run_->rng.seed(seed);
    dayend_shop* shop = open();
    EXPECT_NE(shop->pool_offer(1), shop->pool_offer(2));
    EXPECT_TRUE(in(run_->types, shop->pool_offer(1)));
    EXPECT_EQ(shop->view.pool.title->get_text(), "[center]NEW BEGINNINGS");
    EXPECT_EQ(shop->view.pool.line->get_text(), "[center]CHOOSE YOUR NEW CONNECTIONS");
    const TypeRow& row = ItemDic::instance().type_row(shop->pool_offer(1));
    EXPECT_EQ(shop->view.pool.offers[0].desc->get_text(),
              "[right]ADD TO SHOP:\n " + row.short_name + " TYPE CARDS");
  }
  // One type left: the second offer is UNKNOWN, which adds nothing but still gifts.
  run_->types = {"5"};
  dayend_shop* shop = open();
  // "999" is the key that stands in for an offer when too few types are left to fill both.
  EXPECT_EQ(shop->pool_offer(2), "999");
  shop->toggle_pool_choice(2, true);
  shop->_on_confirm_pool_button_pressed();
  ASSERT_TRUE(shop->gift_step_open());
  shop->_on_confirm_gift_pool_button_pressed();
  // Confirming the UNKNOWN offer must not put 999 into the run's types; the list stays as the new
  // run had it.
  EXPECT_EQ(run_->id_pool, (std::vector<int>{0, 1, 2}));
  EXPECT_EQ(run_->pills_held.size(), 1u);

  // The glitch variant offers pills.
  fresh_run();
  run_->day = 1;
  run_->character = 7;
  shop = open();
  EXPECT_EQ(shop->view.pool.title->get_text(), "[center]NEW GIFT");
  EXPECT_FALSE(shop->view.pool.confirm_button->is_visible());
  EXPECT_TRUE(shop->view.pool.take_button->is_visible_in_tree());
  // Pointers to the shop's own strings let the loop visit both keys without copying them.
  for (const std::string* key : {&shop->pool_offer(1), &shop->pool_offer(2)})
    EXPECT_TRUE(in(ItemDic::instance().glitch_type_pool, *key)) << *key;
  shop->_on_confirm_gift_pool_button_pressed();
  EXPECT_TRUE(run_->pills_held.empty()) << "no pill chosen: refused";
  EXPECT_EQ(run_->sounds.back(), "no_buy");
}

TEST_F(CardPoolScreensTest, ARunShortOfTypesOrNamingOneTwiceIsCountedByItsTypes) {
  struct Case {
    std::vector<int> id_pool;
    Phase screen;
    std::size_t places;
  };
  // Repeats are dropped before the count: {0, 1, 2, 2} is three types and still adds one, {0, 1,
  // 2, 3, 3, 4} is five and shows five places. Six different types show four places.
  const std::vector<Case> cases = {
      {{}, Phase::AddType, 0},
      {{0, 1}, Phase::AddType, 0},
      {{0, 1, 2, 2}, Phase::AddType, 0},
      {{0, 1, 2, 3}, Phase::RemoveType, 4},
      {{0, 1, 2, 3, 3, 4}, Phase::RemoveType, 5},
      {{0, 1, 2, 3, 4, 5}, Phase::RemoveType, 4},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::PrintToString(c.id_pool));
    fresh_run();
    run_->day = 6;
    run_->id_pool = c.id_pool;
    dayend_shop* shop = open();
    shop->_on_confirm_event_button_pressed();
    ASSERT_EQ(shop->phase(), c.screen);
    if (c.screen != Phase::RemoveType) continue;
    EXPECT_EQ(shop->delete_places().size(), c.places);
    for (std::size_t i = 0; i < PoolView::PLACES; ++i)
      EXPECT_EQ(shop->view.pool.places[i].frame->is_visible(), i < c.places) << "place " << i + 1;
    // Place 5 can be chosen in the five-type row alone; with four places the toggle must leave the
    // selection empty.
    shop->toggle_delete_place(5, true);  // past the places shown: nothing
    EXPECT_EQ(shop->selected_pool().has_value(), c.places == 5);
  }
}

TEST_F(CardPoolScreensTest, AFullPillRowRefusesTheGiftButTheSkipStillPays) {
  run_->day = 1;
  // Two held pills fill both slots, so the gift has nowhere to go.
  run_->pills_held = {3, 4};
  dayend_shop* shop = open();
  shop->toggle_pool_choice(1, true);
  const int type = std::stoi(shop->pool_offer(1));
  shop->_on_confirm_pool_button_pressed();
  shop->_on_confirm_gift_pool_button_pressed();
  EXPECT_EQ(run_->sounds.back(), "no_buy");
  EXPECT_EQ(run_->pills_held.size(), 2u);
  // The refusal leaves the step open, which is what lets the skip below finish it.
  EXPECT_EQ(run_->day_starts, 0);
  shop->_on_discard_gift_pool_button_pressed();
  // The skip's 10 tokens on top of what a new run starts with. The chosen type is added here as
  // well, since it waits for the gift step to end.
  EXPECT_EQ(run_->tokens_held, 15);
  EXPECT_TRUE(has(run_->id_pool, type));
  EXPECT_EQ(run_->day_starts, 1);
}

// At this difficulty the day does not start when the gift ends; the weekly event comes in between,
// and both saving and the day's start wait for its confirm.
TEST_F(CardPoolScreensTest, AtDifficultySixTheFirstWeeklyEventFollowsTheTypeChoice) {
  run_->day = 1;
  run_->difficulty_value = 6;
  dayend_shop* shop = open();
  EXPECT_FALSE(run_->can_save);
  shop->toggle_pool_choice(1, true);
  shop->_on_confirm_pool_button_pressed();
  shop->_on_confirm_gift_pool_button_pressed();
  ASSERT_EQ(shop->phase(), Phase::WeeklyEvent);
  EXPECT_EQ(run_->day_starts, 0);
  EXPECT_FALSE(run_->start_day_enabled);
  shop->_on_confirm_event_button_pressed();
  EXPECT_TRUE(run_->can_save) << "saving starts with the event";
  EXPECT_EQ(run_->day_starts, 1);
  // The one passive comes from the event just confirmed.
  EXPECT_EQ(run_->passive_copies.size(), 1u);
}

}  // namespace
}  // namespace qm
