// The real shop over a run of plain values: the pack's content and the cursed roll, the
// selection screen with its confirm and skip, prices and how they rise, the low-tokens
// confirmation, pills, the real shop's reroll, and the card removal and level upgrade.

#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "engine/ui/button.h"
#include "engine/ui/color_rect.h"
#include "engine/ui/panel.h"
#include "engine/ui/rich_text_label.h"
#include "engine/ui/texture_rect.h"
#include "game/dayend/dayend_shop.h"
#include "game/passives/passive_dic.h"
#include "game/pills/pill_dic.h"
#include "game/ui/basic_tooltip.h"
#include "shop_fixture.h"

namespace qm {
namespace {

using Json = nlohmann::ordered_json;
using Phase = dayend_shop::Phase;

bool in(const std::vector<std::string>& list, const std::string& id) {
  return std::find(list.begin(), list.end(), id) != list.end();
}

class RealShopTest : public ShopFixture {
 protected:
  // A day-2 shop with its cards confirmed: the real shop is open.
  dayend_shop* real_shop() {
    // Opens the shop and confirms one card from each row, slot 1 and slot 4, which leads to the
    // real shop. Prices, chances and the seed must be set on the run beforehand, because opening
    // already draws offers and writes labels. The phase check is an EXPECT because a gtest ASSERT
    // cannot be used in a function that returns a value.
    dayend_shop* shop = open();
    shop->toggle_slot(1);
    shop->toggle_slot(4);
    shop->_on_confirm_button_pressed();
    EXPECT_EQ(shop->phase(), Phase::RealShop);
    return shop;
  }
  // The pointer over pill `slot`, then a press.
  static void press_pill(dayend_shop& shop, int slot) {
    // Slots count from 1 and the view's array from 0. The hover signal goes first because a press
    // on a pill that is not hovered shows its tooltip instead of buying.
    eng::Button* button = shop.view.real.pills[static_cast<std::size_t>(slot - 1)].button;
    button->mouse_entered.emit();
    button->pressed.emit();
  }
  // What a pill slot shows: its picture and its price (both empty on an empty slot).
  static std::pair<std::string, std::string> pill_look(const dayend_shop& shop, int slot) {
    const RealShopView::PillSlot& s = shop.view.real.pills[static_cast<std::size_t>(slot - 1)];
    return {s.picture->get_texture_path(), s.price->get_text()};
  }
  // Reads the three perk offers as they stand at the call, in slot order, so calling it before and
  // after a purchase shows whether the pack changed.
  static std::vector<std::string> offers(const dayend_shop& shop) {
    return {shop.perk_offer(1), shop.perk_offer(2), shop.perk_offer(3)};
  }
};

// ---- the pack's content ----

TEST_F(RealShopTest, PacksDrawEachTierFromItsPoolAndFallBackToTheCommonPool) {
  const PassiveDic& dic = PassiveDic::instance();
  struct Case {
    const char* what;
    double rare_chance;
    bool refuse_rare_tiers;
    const std::vector<std::string>* pools[2];
  };
  // An offer may come from either of the two listed pools; a case that allows one pool lists it
  // twice.
  const Case cases[] = {
      {"chance 0: all common", 0, false, {&dic.norm_pool, &dic.norm_pool}},
      // 100 x 1.6 passes every roll: uncommon or rare.
      {"chance 100: uncommon or rare", 100, false, {&dic.rare_pool, &dic.legendary_pool}},
      {"every uncommon and rare refused: common", 100, true, {&dic.norm_pool, &dic.norm_pool}},
  };
  for (const Case& c : cases) {
    for (int round = 0; round < 10; ++round) {
      // A fresh run for each round keeps refusals and chances of an earlier case from leaking into
      // this one.
      fresh_run();
      // The seed has to be in place before open(), which is where the pack is drawn. The rounds
      // use seeds 100 to 109.
      run_->rng.seed(100 + round);
      run_->rare_chance = c.rare_chance;
      // Chance 100 still rolls an upper tier here, but with both upper pools refused the draw must
      // fall back to the common pool.
      if (c.refuse_rare_tiers) {
        for (const std::string& id : dic.rare_pool) run_->refused_passives.insert(id);
        for (const std::string& id : dic.legendary_pool) run_->refused_passives.insert(id);
      }
      dayend_shop* shop = open();
      const std::vector<std::string> drawn = offers(*shop);
      for (const std::string& id : drawn)
        EXPECT_TRUE(in(*c.pools[0], id) || in(*c.pools[1], id)) << c.what << ": " << id;
      // Three different ids are required while the rolled tiers have cards to give; the fallback
      // case checks the source pool alone.
      if (!c.refuse_rare_tiers) {
        EXPECT_EQ(std::set<std::string>(drawn.begin(), drawn.end()).size(), 3u) << c.what;
      }
      EXPECT_EQ(shop->current_passive_indexes, drawn) << c.what;
    }
  }
}

TEST_F(RealShopTest, TheSameSeedDrawsTheSamePackAndPills) {
  run_->rng.seed(7);
  dayend_shop* first = open();
  // The first shop's results are copied out before fresh_run(), and after that the second shop
  // alone is read.
  const std::vector<std::string> pack = offers(*first);
  const std::string pill1 = first->pill_offer(1), pill2 = first->pill_offer(2);
  const bool cursed = first->perk_cursed();
  fresh_run();
  run_->rng.seed(7);
  dayend_shop* second = open();
  EXPECT_EQ(offers(*second), pack);
  EXPECT_EQ(second->pill_offer(1), pill1);
  EXPECT_EQ(second->pill_offer(2), pill2);
  EXPECT_EQ(second->perk_cursed(), cursed);
}

TEST_F(RealShopTest, TheCursedRollDecidesTheNextPack) {
  const PassiveDic& dic = PassiveDic::instance();
  // The roll is a real number from 1 to 100: a chance of 1 or less never passes it, one
  // above 100 always does.
  for (double chance : {0.0, 1.0}) {
    fresh_run();
    run_->prices.cursed_shop_chance = chance;
    // Each open() makes a new roll, so twenty openings test the bound at each chance. A roll of
    // exactly 1 does not pass a chance of 1.
    for (int i = 0; i < 20; ++i) EXPECT_FALSE(open()->perk_cursed()) << chance;
  }
  fresh_run();
  // 101 lies above the highest possible roll, so the pack must be cursed whatever the seed.
  run_->prices.cursed_shop_chance = 101;
  run_->tokens_held = 100;
  dayend_shop* shop = real_shop();
  ASSERT_TRUE(shop->perk_cursed());
  EXPECT_EQ(shop->view.real.pack_desc->get_text(), "[center]BUY CURSED UPGRADES");
  const std::vector<std::string> normal = offers(*shop);
  shop->_on_buy_perk_button_pressed();
  ASSERT_EQ(shop->phase(), Phase::PackChoice);
  // Buying a cursed pack swaps the held offers for ones from the cursed pool; the roll alone had
  // changed just the label and the flag.
  for (const std::string& id : offers(*shop)) EXPECT_TRUE(in(dic.cursed_pool, id)) << id;
  EXPECT_TRUE(shop->view.real.perks[0].curse->is_visible());
  EXPECT_TRUE(shop->perk_cursed()) << "the purchase rolled for the next pack again";
  // Once the pack is closed the held offers are a normal pack again.
  shop->_on_skip_passive_button_pressed();
  for (const std::string& id : offers(*shop)) EXPECT_FALSE(in(dic.cursed_pool, id)) << id;

  // A normal pack keeps the offers already drawn and shows them uncursed.
  fresh_run();
  run_->prices.cursed_shop_chance = 0;
  run_->tokens_held = 100;
  shop = real_shop();
  // Taken before the purchase, to show that buying an uncursed pack does not draw again.
  const std::vector<std::string> held = offers(*shop);
  shop->_on_buy_perk_button_pressed();
  EXPECT_EQ(offers(*shop), held);
  EXPECT_FALSE(shop->view.real.perks[0].curse->is_visible());
  EXPECT_EQ(shop->view.real.pack_desc->get_text(), "[center]BUY PERMANENT UPGRADES");
}

// ---- the selection screen ----

TEST_F(RealShopTest, ConfirmAddsTheChosenPassiveAsManyTimesAsTheStackSays) {
  run_->tokens_held = 100;
  // Set before open(), since the stack counters on the perk slots are filled in when the shop
  // opens.
  run_->prices.next_perk_stack = 3;
  dayend_shop* shop = open();
  // The counters show from the opening when the next pack brings copies.
  EXPECT_TRUE(shop->view.real.perks[0].stack->is_visible());
  EXPECT_EQ(shop->view.real.perks[0].stack->get_text(), "[right]x3");
  shop->toggle_slot(1);
  shop->toggle_slot(4);
  shop->_on_confirm_button_pressed();
  // Read after the cards are confirmed, so the later comparison counts just the save made by
  // confirming the passive.
  const int saves = run_->saves;
  shop->_on_buy_perk_button_pressed();
  ASSERT_EQ(shop->phase(), Phase::PackChoice);
  EXPECT_FALSE(run_->start_day_enabled) << "no day starts while a pack is open";
  EXPECT_TRUE(shop->view.real.confirm_passive_button->is_disabled()) << "nothing chosen yet";
  // Calling the handler directly goes past the disabled button, so this tests the handler's own
  // guard against an empty choice.
  shop->_on_confirm_passive_button_pressed();
  EXPECT_EQ(shop->phase(), Phase::PackChoice) << "an empty choice is not confirmed";

  shop->_on_slot_p_1_button_pressed();
  shop->_on_slot_p_2_button_pressed();  // the choice moves
  // Slot 2 was pressed last, so its offer replaces slot 1's as the target; the choice holds one
  // passive.
  const std::string chosen = shop->perk_offer(2);
  EXPECT_EQ(shop->passive_add_target(), chosen);
  EXPECT_FALSE(shop->view.real.confirm_passive_button->is_disabled());
  // Emitting the button's signal also tests that it is connected to the handler.
  shop->view.real.confirm_passive_button->pressed.emit();
  EXPECT_EQ(run_->perk_selected, 1);
  // The offer is a string id while the run records integers, hence stoi. The parentheses build
  // three equal elements, one for each copy in the stack; braces would build a list of two
  // different numbers.
  EXPECT_EQ(run_->passive_copies, std::vector<int>(3, std::stoi(chosen)));
  EXPECT_EQ(run_->prices.next_perk_stack, 1) << "back to the base stack";
  EXPECT_EQ(shop->phase(), Phase::RealShop);
  EXPECT_TRUE(run_->start_day_enabled);
  EXPECT_EQ(run_->saves, saves + 1);
  EXPECT_TRUE(shop->passive_add_target().empty());
  EXPECT_TRUE(shop->view.real.confirm_passive_button->is_disabled());

  // The next pack's counters are hidden again.
  shop->_on_buy_perk_button_pressed();
  EXPECT_FALSE(shop->view.real.perks[0].stack->is_visible());
}

TEST_F(RealShopTest, SkipRefundsHalfThePricePaid) {
  struct Case {
    int price;
    int refund;
  };
  // Halves round away from zero.
  for (const Case& c : {Case{15, 8}, Case{20, 10}, Case{23, 12}, Case{25, 13}, Case{0, 0}}) {
    // The refund is half the price: 15 gives 7.5 and so 8, 23 gives 11.5 and so 12, 25 gives 12.5
    // and so 13. Price 0 checks that a free pack can be opened and refunds nothing.
    fresh_run();
    run_->prices.perk_buy_cost = c.price;
    run_->tokens_held = 100;
    dayend_shop* shop = real_shop();
    const int saves = run_->saves;
    shop->_on_buy_perk_button_pressed();
    ASSERT_EQ(shop->phase(), Phase::PackChoice) << c.price;
    // The refund is fixed and shown on the skip button as soon as the pack opens, before the
    // player decides.
    EXPECT_EQ(shop->refund_token, c.refund) << c.price;
    EXPECT_EQ(shop->view.real.skip_text->get_text(),
              "[center]SKIP\n(+" + std::to_string(c.refund) + " TOKENS)");
    shop->view.real.skip_passive_button->pressed.emit();
    // For price 15 the balance goes from 100 to 85 at the purchase and to 93 at the skip.
    EXPECT_EQ(run_->tokens_held, 100 - c.price + c.refund) << c.price;
    EXPECT_TRUE(run_->passive_copies.empty());
    EXPECT_EQ(run_->perk_selected, 0);
    EXPECT_EQ(run_->saves, saves + 1);
    EXPECT_EQ(shop->phase(), Phase::RealShop);
  }
}

// ---- prices ----

TEST_F(RealShopTest, EachPackOfAVisitCostsFiveMore) {
  run_->tokens_held = 200;
  dayend_shop* shop = real_shop();
  EXPECT_EQ(shop->view.real.pack_price->get_text(), "[center]15 TOKENS");
  struct Step {
    int paid;
    const char* label_after;
  };
  // The label already shows the next price while the current pack is open. The first pack costs
  // the base 15; buying it adds a surcharge of 5, so the label turns to a red 20.
  const Step steps[] = {{15, "[center][color=red]20[/color] TOKENS"},
                        {20, "[center][color=red]25[/color] TOKENS"},
                        {25, "[center][color=red]30[/color] TOKENS"}};
  for (const Step& s : steps) {
    // Read anew in each step, because the skip at the end of the previous step paid half the price
    // back.
    const double before = run_->tokens_held;
    shop->_on_buy_perk_button_pressed();
    EXPECT_EQ(before - run_->tokens_held, s.paid);
    EXPECT_EQ(shop->view.real.pack_price->get_text(), s.label_after);
    shop->_on_skip_passive_button_pressed();
  }
  // Three purchases at 5 each; the surcharge is held on the run apart from the base price.
  EXPECT_EQ(run_->prices.temp_additional_perk_cost, 15);
  EXPECT_EQ(run_->buy_perk_pressed, 3);

  // A shop opening with a surcharge still in force shows it in red; below 0 is free.
  struct Open {
    int base, surcharge;
    const char* label;
  };
  // The price shown is base plus surcharge, held at 0 from below: 15 - 20 would be -5 and shows as
  // 0. A nonzero surcharge colours it red even when it lowers the price, and without one the label
  // stays plain.
  for (const Open& o : {Open{15, 5, "[center][color=red]20[/color] TOKENS"},
                        Open{15, -20, "[center][color=red]0[/color] TOKENS"},
                        Open{20, 0, "[center]20 TOKENS"}}) {
    fresh_run();
    run_->prices.perk_buy_cost = o.base;
    run_->prices.temp_additional_perk_cost = o.surcharge;
    EXPECT_EQ(open()->view.real.pack_price->get_text(), o.label) << o.base << " " << o.surcharge;
  }
}

TEST_F(RealShopTest, TooFewTokensBuyNothing) {
  // One token short of the pack's price of 15.
  run_->tokens_held = 14;
  dayend_shop* shop = real_shop();
  shop->_on_buy_perk_button_pressed();
  EXPECT_EQ(shop->phase(), Phase::RealShop);
  EXPECT_EQ(run_->token_shakes, 1);
  // The purchase signal must not fire on a refusal, since that would announce a pack that was
  // never sold.
  EXPECT_EQ(run_->buy_perk_pressed, 0);
  // One short of a pill's price of 3. The shake count runs on from the pack refusal, so it becomes
  // 2.
  run_->tokens_held = 2;
  press_pill(*shop, 1);
  EXPECT_TRUE(run_->pills_held.empty());
  EXPECT_EQ(run_->token_shakes, 2);
  // With no free pill slot only the refusal sounds.
  run_->tokens_held = 50;
  // Two pills fill the slots. With 50 tokens the price is no obstacle, so the refusal comes from
  // the slots, and the shake count stays at 2.
  run_->pills_held = {1, 2};
  press_pill(*shop, 1);
  EXPECT_EQ(run_->pills_held.size(), 2u);
  EXPECT_EQ(run_->tokens_held, 50);
  EXPECT_EQ(run_->token_shakes, 2);
}

TEST_F(RealShopTest, LowTokensAskForASecondPressWhenTheSettingIsOn) {
  struct Case {
    const char* what;
    int day;
    double tokens;
    bool pill;  // else the pack (price 15)
    bool asks;
  };
  // The cases sit in pairs on either side of each threshold. A pill asks at 8 tokens and not at 9;
  // the pack asks at 24 and not at 25 on day 2, and at 20 and not at 21 on day 3.
  const Case cases[] = {
      {"pill: 8 tokens at price 3", 3, 8, true, true},
      {"pill: 9 tokens", 3, 9, true, false},
      {"pack on day 2: 24 tokens", 2, 24, false, true},
      {"pack on day 2: 25 tokens", 2, 25, false, false},
      {"pack on day 3: 20 tokens", 3, 20, false, true},
      {"pack on day 3: 21 tokens", 3, 21, false, false},
  };
  for (const Case& c : cases) {
    fresh_run();
    run_->day = c.day;
    run_->confirm = true;
    run_->tokens_held = c.tokens;
    dayend_shop* shop = real_shop();
    // confirmation_pending numbers the purchases with 0 for the pack and 1 for the first pill.
    const int which = c.pill ? 1 : 0;
    auto press = [&] {
      if (c.pill) press_pill(*shop, 1);
      else shop->_on_buy_perk_button_pressed();
    };
    // A pill purchase shows in the run's held pills, which start empty after fresh_run(); a pack
    // purchase shows in the phase.
    auto bought = [&] { return c.pill ? !run_->pills_held.empty() : shop->phase() == Phase::PackChoice; };
    press();
    EXPECT_EQ(bought(), !c.asks) << c.what;
    EXPECT_EQ(shop->confirmation_pending(which), c.asks) << c.what;
    // Cases that do not ask have already bought on the first press, so a second press would be
    // another purchase.
    if (!c.asks) continue;
    EXPECT_EQ(run_->buy_perk_pressed, 0) << c.what << ": a press that buys nothing is not announced";
    // The same press again, with nothing in between to withdraw the prompt, counts as the
    // confirmation.
    press();
    EXPECT_TRUE(bought()) << c.what;
    EXPECT_FALSE(shop->confirmation_pending(which)) << c.what;
    if (!c.pill) {
      EXPECT_EQ(run_->buy_perk_pressed, 1) << c.what;
    }
  }
  // Without the setting nothing asks.
  fresh_run();
  // 8 tokens is an amount that asks when the setting is on, so a purchase on the first press shows
  // that the setting decides.
  run_->tokens_held = 8;
  dayend_shop* shop = real_shop();
  press_pill(*shop, 1);
  EXPECT_EQ(run_->pills_held.size(), 1u);
}

TEST_F(RealShopTest, AWithdrawnPromptAsksAgain) {
  run_->confirm = true;
  run_->tokens_held = 8;
  dayend_shop* shop = real_shop();
  press_pill(*shop, 1);
  ASSERT_TRUE(shop->confirmation_pending(1));
  // The pointer leaves the pill and the prompt is then dismissed by a direct call, so the pending
  // state is cleared without waiting.
  shop->view.real.pills[0].button->mouse_exited.emit();
  shop->dismiss_purchase_confirmation(1);
  EXPECT_FALSE(shop->confirmation_pending(1));
  // After the dismissal this counts as a first press again: it raises the prompt and buys nothing.
  press_pill(*shop, 1);
  EXPECT_TRUE(run_->pills_held.empty()) << "the prompt comes back first";
}

// ---- pills ----

TEST_F(RealShopTest, ABoughtPillLeavesItsSlotEmptyUnlessDemandShockRefillsIt) {
  run_->tokens_held = 30;
  dayend_shop* shop = real_shop();
  const std::string pill = shop->pill_offer(1);
  // Kept to show later that selling slot 1 leaves slot 2's picture and price as they were.
  const auto offered = pill_look(*shop, 2);
  EXPECT_FALSE(offered.first.empty());
  EXPECT_EQ(offered.second, "[center]3 TOKENS");
  // The first press of a pill not hovered only shows what it is.
  shop->view.real.pills[0].button->pressed.emit();
  EXPECT_TRUE(run_->pills_held.empty());
  EXPECT_TRUE(shop->view.real.pills[0].tooltip.panel->is_visible());
  EXPECT_EQ(shop->view.real.pills[0].tooltip.panel->get_style().bg_color.a, 1.0f)
      << "nothing behind shows through";
  // The tooltip is open now, so the second press buys: 30 tokens less the price of 3 leaves 27.
  shop->view.real.pills[0].button->pressed.emit();
  EXPECT_EQ(run_->pills_held, std::vector<int>{std::stoi(pill)});
  EXPECT_EQ(run_->tokens_held, 27);
  EXPECT_FALSE(shop->pill_enabled(1));
  EXPECT_EQ(pill_look(*shop, 1), (std::pair<std::string, std::string>{})) << "the slot stands empty";
  EXPECT_EQ(pill_look(*shop, 2), offered);
  // Hover and press together, so this covers both signals on a sold slot: no purchase and no
  // tooltip.
  press_pill(*shop, 1);
  EXPECT_EQ(run_->pills_held.size(), 1u) << "a sold slot sells nothing more";
  EXPECT_FALSE(shop->view.real.pills[0].tooltip.panel->is_visible()) << "nor says what it sold";

  fresh_run();
  run_->tokens_held = 30;
  // The passive must be on the run before the sale, as it decides whether the sold slot is
  // refilled.
  run_->passives.insert(dayend_shop::DEMAND_SHOCK);
  shop = real_shop();
  press_pill(*shop, 2);
  EXPECT_EQ(run_->pills_held.size(), 1u);
  EXPECT_TRUE(shop->pill_enabled(2)) << "DEMAND SHOCK puts another pill up at once";
  EXPECT_FALSE(shop->pill_offer(2).empty());
  // Buys the replacement from the same slot. It costs 3 like the first, so 30 tokens end at 24.
  press_pill(*shop, 2);
  EXPECT_EQ(run_->pills_held.size(), 2u);
  EXPECT_EQ(run_->tokens_held, 24);
}

TEST_F(RealShopTest, APillDrawThatFindsNothingOffersNothing) {
  // With each known pill id refused the draw has no candidate, and the slots must come up empty
  // and disabled instead of holding a refused pill.
  for (int id : PillsDic::instance().ids()) run_->refused_pills.insert(id);
  run_->tokens_held = 30;
  dayend_shop* shop = real_shop();
  EXPECT_TRUE(shop->pill_offer(1).empty());
  EXPECT_TRUE(shop->pill_offer(2).empty());
  EXPECT_FALSE(shop->pill_enabled(1));
  EXPECT_FALSE(shop->pill_enabled(2));
  press_pill(*shop, 1);
  EXPECT_TRUE(run_->pills_held.empty());
  // 30 tokens cover the reroll's cost of 10, so the empty slots afterwards come from the draw and
  // not from a refused payment.
  shop->_on_real_shop_reroll_button_pressed();
  EXPECT_TRUE(shop->pill_offer(1).empty());
  EXPECT_TRUE(shop->pill_offer(2).empty());
  EXPECT_FALSE(shop->pill_enabled(1));
}

// ---- the real shop's reroll ----

TEST_F(RealShopTest, RerollsCostMoreEachTimeAndDrawDistinctPills) {
  run_->tokens_held = 100;
  // One common pill refused: neither rerolled pill may be it.
  const std::string refused = PillsDic::instance().norm_item_pool().front();
  run_->refused_pills.insert(std::stoi(refused));
  dayend_shop* shop = real_shop();
  // Empties slot 1 first, so that the first reroll has to fill and enable a sold slot again.
  press_pill(*shop, 1);
  ASSERT_FALSE(shop->pill_enabled(1));
  for (int cost : {10, 15, 20}) {
    EXPECT_EQ(shop->realshop_reroll_cost(), cost);
    EXPECT_EQ(shop->view.real.reroll_text->get_text(), "[center]" + std::to_string(cost) + " TOKENS");
    // Saved before the reroll, which overwrites prev_pill_index with slot 1's new pill. The new
    // offer must differ from the old value, and the check below confirms that the field is ready
    // for the next round.
    const std::string prev = shop->prev_pill_index;
    const double before = run_->tokens_held;
    shop->view.real.reroll_button->pressed.emit();
    EXPECT_EQ(before - run_->tokens_held, cost);
    EXPECT_NE(shop->pill_offer(1), prev);
    EXPECT_NE(shop->pill_offer(2), shop->pill_offer(1));
    EXPECT_NE(shop->pill_offer(1), refused);
    EXPECT_NE(shop->pill_offer(2), refused);
    EXPECT_EQ(shop->prev_pill_index, shop->pill_offer(1));
    EXPECT_TRUE(shop->pill_enabled(1)) << "the reroll puts both pills up again";
    EXPECT_FALSE(pill_look(*shop, 1).first.empty());
    EXPECT_FALSE(pill_look(*shop, 1).second.empty());
    const std::vector<std::string> pack = offers(*shop);
    EXPECT_EQ(std::set<std::string>(pack.begin(), pack.end()).size(), 3u);
  }
  // One pill at 3 and rerolls at 10 + 15 + 20 = 45 leave 52.
  EXPECT_EQ(run_->tokens_held, 100 - 3 - 45);

  // Too few tokens, or a tutorial run: nothing is charged or drawn.
  for (bool tutorial : {false, true}) {
    fresh_run();
    run_->tutorial = tutorial;
    // 9 is one token short of the first reroll. The tutorial run gets 100, so there the tutorial
    // itself must be what refuses.
    run_->tokens_held = tutorial ? 100 : 9;
    shop = real_shop();
    const std::string pill = shop->pill_offer(1);
    shop->_on_real_shop_reroll_button_pressed();
    EXPECT_EQ(run_->tokens_held, tutorial ? 100 : 9);
    EXPECT_EQ(shop->pill_offer(1), pill);
    // A refused reroll must not raise the price either.
    EXPECT_EQ(shop->realshop_reroll_cost(), 10);
  }
}

TEST_F(RealShopTest, TheTutorialSaysWhyItsRerollIsOff) {
  run_->tutorial = true;
  dayend_shop* shop = real_shop();
  eng::Button* reroll = shop->view.real.reroll_button;
  reroll->mouse_entered.emit();
  int tips = 0;
  // Counts the button's children that are tooltips; the hover must add exactly one.
  for (eng::Node* child : reroll->get_children()) tips += dynamic_cast<basic_tooltip*>(child) != nullptr;
  EXPECT_EQ(tips, 1);
  reroll->mouse_exited.emit();
  for (eng::Node* child : reroll->get_children()) {
    if (dynamic_cast<basic_tooltip*>(child)) {
      // Deletion is deferred, so the tooltip can still be listed as a child after the pointer
      // leaves. The test therefore looks for the queued mark and not for its absence.
      EXPECT_TRUE(child->is_queued_for_deletion());
    }
  }
}

// ---- card removal and level upgrade ----

class CardEditTest : public RealShopTest {
 protected:
  // Three cards: one in the draw pile, one in the discard pile, one only in the deck.
  void SetUp() override {
    // The base set-up comes first because the hand edited below belongs to the run it prepares.
    RealShopTest::SetUp();
    CardHand& hand = run_->hand;
    // deck_entry takes the card index, stack, tags and level in that order. The dictionary key,
    // here "11", identifies the same card in whichever pile it lies.
    hand.full_deck()["11"] = CardHand::deck_entry(101, 2, Json{{"tag1", 1}}, 0);
    hand.full_deck()["12"] = CardHand::deck_entry(201, 0, Json::object(), 1);
    hand.full_deck()["13"] = CardHand::deck_entry(dayend_shop::BUY_LIMIT_ORDER, 0, Json::object(), 0);
    // The piles hold copies of the full deck's entries under the same key, so an edit has to reach
    // both places. Card "13" is put in neither pile.
    hand.current_remaining_deck()["11"] = hand.full_deck()["11"];
    hand.current_trash_deck()["12"] = hand.full_deck()["12"];
  }
};

TEST_F(CardEditTest, RemovalTakesTheCardFromEveryPileAndDoublesItsPrice) {
  run_->tokens_held = 12;
  dayend_shop* shop = real_shop();
  EXPECT_EQ(shop->view.real.removal_cost->get_text(), "[center]5 TOKENS");
  // Pressed before a target exists, with tokens enough for the price of 5, so it is the missing
  // choice that stops the removal.
  shop->view.real.remove_button->pressed.emit();
  EXPECT_EQ(run_->tokens_held, 12) << "no card chosen: nothing happens";
  shop->view.real.select_upgrade_card->pressed.emit();
  EXPECT_EQ(run_->card_selections, 1) << "the target card opens the deck to pick from";
  ASSERT_TRUE(shop->select_target_card("12"));
  shop->view.real.remove_button->pressed.emit();
  CardHand& hand = run_->hand;
  // "12" began in the full deck and the discard pile; the other piles are checked too. contains()
  // is used because indexing a JSON object with a missing key would insert it.
  for (const Json* deck : {&hand.full_deck(), &hand.current_remaining_deck(),
                           &hand.current_trash_deck(), &hand.current_hand()})
    EXPECT_FALSE(deck->contains("12"));
  EXPECT_TRUE(hand.full_deck().contains("11"));
  EXPECT_EQ(run_->tokens_held, 7);
  // Only the price of the action used doubles: removal goes from 5 to 10 while the upgrade stays
  // at 5.
  EXPECT_EQ(run_->prices.card_removal_cost, 10);
  EXPECT_EQ(run_->prices.card_upgrade_cost, 5);
  EXPECT_EQ(shop->view.real.removal_cost->get_text(), "[center]10 TOKENS");
  EXPECT_EQ(shop->view.real.upgrade_cost->get_text(), "[center]5 TOKENS");
  // One action a visit: the upgrade is off too.
  EXPECT_TRUE(shop->card_edit_done());
  EXPECT_TRUE(shop->view.real.upgrade_button->is_disabled());
  EXPECT_FALSE(shop->select_target_card("11"));
  // The 7 tokens left would pay for the upgrade at 5, so calling the handler directly shows that
  // the finished edit blocks it and not the price.
  shop->_on_upgrade_selected_card_button_pressed();
  EXPECT_EQ(run_->tokens_held, 7);
  EXPECT_EQ(hand.full_deck()["11"]["level"], 0);
}

TEST_F(CardEditTest, UpgradeRaisesTheLevelWhereTheCardStands) {
  run_->tokens_held = 40;
  run_->prices.card_upgrade_cost = 10;
  dayend_shop* shop = real_shop();
  ASSERT_TRUE(shop->select_target_card("12"));
  // The integer index 201 of the deck entry appears as a string on the card shown.
  EXPECT_EQ(shop->select_upgrade_card().myindex, "201");
  EXPECT_EQ(shop->select_upgrade_card().level, 1);
  shop->view.real.upgrade_button->pressed.emit();
  CardHand& hand = run_->hand;
  // Compares the whole entry, so index, stack and tags must survive while the level goes from 1 to
  // 2.
  EXPECT_EQ(hand.current_trash_deck()["12"], CardHand::deck_entry(201, 0, Json::object(), 2));
  EXPECT_EQ(hand.full_deck()["12"]["level"], 2);
  // The upgrade must write to the pile where the card lies and not create an entry in the draw
  // pile.
  EXPECT_FALSE(hand.current_remaining_deck().contains("12"));
  EXPECT_EQ(run_->tokens_held, 30);
  EXPECT_EQ(run_->prices.card_upgrade_cost, 20);
  EXPECT_EQ(run_->prices.card_removal_cost, 5);
  EXPECT_TRUE(shop->view.real.remove_button->is_disabled());
}

TEST_F(CardEditTest, PricesDoubleEveryVisitAndTooFewTokensKeepTheChoice) {
  int removal = 5;
  for (int visit = 0; visit < 4; ++visit) {
    run_->tokens_held = 100;
    // The previous visit removed this card, so it is put back under the same key before each new
    // shop.
    run_->hand.full_deck()["20"] = CardHand::deck_entry(101, 0, Json::object(), 0);
    // A new shop on the same run: the limit of one edit a visit starts over, while the doubled
    // price is carried by the run.
    dayend_shop* shop = real_shop();
    ASSERT_TRUE(shop->select_target_card("20"));
    shop->_on_remove_selected_card_button_pressed();
    EXPECT_EQ(run_->tokens_held, 100 - removal) << "visit " << visit;
    // The four visits cost 5, 10, 20 and 40, leaving the price at 80.
    removal *= 2;
    EXPECT_EQ(run_->prices.card_removal_cost, removal);
  }
  // One short of the upgrade's price, which is still 5 because the removals above raised their own
  // price alone.
  run_->tokens_held = 4;
  dayend_shop* shop = real_shop();
  ASSERT_TRUE(shop->select_target_card("11"));
  shop->_on_upgrade_selected_card_button_pressed();
  EXPECT_EQ(run_->token_shakes, 1);
  // A refused payment does not use up the visit's edit: the target stays and the button remains
  // enabled for another try.
  EXPECT_FALSE(shop->card_edit_done());
  EXPECT_EQ(shop->select_upgrade_card().mydictkey, "11");
  EXPECT_FALSE(shop->view.real.upgrade_button->is_disabled());
}

TEST_F(CardEditTest, LimitOrdersAndUnknownKeysCannotBeChosen) {
  dayend_shop* shop = real_shop();
  // A valid target is chosen first, so the refused choices below can be seen to leave it in place.
  ASSERT_TRUE(shop->select_target_card("11"));
  EXPECT_FALSE(shop->select_target_card("13"));
  EXPECT_FALSE(shop->select_target_card("nope"));
  EXPECT_EQ(shop->select_upgrade_card().mydictkey, "11") << "the target stays as it was";
  EXPECT_EQ(shop->select_upgrade_card().stack, 2);
  // The extra parentheses keep the macro from splitting its arguments at the comma inside the
  // braces.
  EXPECT_EQ(shop->select_upgrade_card().tags, (Json{{"tag1", 1}}));
}

}  // namespace
}  // namespace qm
