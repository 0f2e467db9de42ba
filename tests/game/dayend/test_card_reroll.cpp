// The card choice's rerolls over a run of plain values: the paid reroll's price and
// charge, the free rerolls, the all-rare reroll, the rare reroll's fixed list, and the
// marked cards of character 4 with their reward signal.

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "engine/core/scene_tree.h"
#include "engine/io/temp_data_dir.h"
#include "engine/io/translation.h"
#include "engine/ui/button.h"
#include "engine/ui/rich_text_label.h"
#include "engine/ui/texture_rect.h"
#include "shop_fixture.h"
#include "game/catalogue/item_dic.h"
#include "game/dayend/dayend_shop.h"
#include "game/dayend/upgrade_dic.h"
#include "game/save/meta_file.h"

namespace qm {
namespace {

using Ids = std::vector<std::string>;

// Linear search, which is enough for pools of this size in a test.
bool in(const Ids& list, const std::string& id) {
  return std::find(list.begin(), list.end(), id) != list.end();
}

// Takes pointers so the pools are not copied on the way in. The result is a copy with order and
// repeats kept, so it does not follow a pool that is rebuilt later.
Ids joined(std::initializer_list<const Ids*> pools) {
  Ids all;
  for (const Ids* p : pools) all.insert(all.end(), p->begin(), p->end());
  return all;
}

// Cast to int so that results compare with plain int expectations without mixing integer types.
int count(const std::vector<std::string>& list, const std::string& what) {
  return static_cast<int>(std::count(list.begin(), list.end(), what));
}

class CardRerollTest : public ShopFixture {
 protected:
  // One card of each row chosen, as a player does before rerolling after all.
  static void choose_both_rows(dayend_shop& shop) {
    // Slots 1 to 3 are the negative row and 4 to 6 the positive one; the confirm needs a card from
    // both.
    shop.toggle_slot(1);
    shop.toggle_slot(4);
    // A failed ASSERT leaves this helper but not the test that called it, and it compiles here
    // because the function returns void.
    ASSERT_TRUE(shop.confirm_enabled());
  }
};

// ---- the paid reroll ----

TEST_F(CardRerollTest, PaidRerollsChargeARisingPriceUntilTheTokensRunOut) {
  // The three vectors run in parallel, one entry per press, and the length of `rerolled` sets how
  // many presses are made.
  struct Case {
    int start_cost;
    double tokens;
    // Per press: whether it rerolled, the tokens and the price after it.
    std::vector<bool> rerolled;
    std::vector<double> tokens_after;
    std::vector<int> cost_after;
  };
  // With 10 tokens and a price of 2 the presses leave 8, 5 and 1 while the price climbs to 3, 4
  // and 5; the fourth is refused because 1 is less than 5. Tokens equal to the price are enough,
  // as the first row shows, and a price of 0 works with no tokens but still rises to 1.
  const std::vector<Case> cases = {
      {2, 2, {true, false}, {0, 0}, {3, 3}},
      {2, 10, {true, true, true, false}, {8, 5, 1, 1}, {3, 4, 5, 5}},
      {2, 1, {false}, {1}, {2}},
      {4, 4.5, {true, false}, {0.5, 0.5}, {5, 5}},  // weekly event 10011 raised the start
      {0, 0, {true, false}, {0, 0}, {1, 1}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE("start " + std::to_string(c.start_cost) + ", tokens " + std::to_string(c.tokens));
    fresh_run();
    run_->start_reroll = c.start_cost;
    run_->tokens_held = c.tokens;
    dayend_shop* shop = open();
    for (std::size_t press = 0; press < c.rerolled.size(); ++press) {
      // The counters are noted before the press, because the run keeps adding to them over the
      // whole row.
      const int signals = run_->shop_rerolled;
      const int saves = run_->saves;
      const std::size_t sounds = run_->sounds.size();
      // Pressed through the button's signal, so the connection to the handler is tested along with
      // the handler.
      shop->view.reroll_button->pressed.emit();
      EXPECT_DOUBLE_EQ(run_->tokens_held, c.tokens_after[press]) << "press " << press;
      EXPECT_EQ(shop->reroll_cost(), c.cost_after[press]) << "press " << press;
      EXPECT_EQ(shop->view.reroll_text->get_text(),
                "[center]" + std::to_string(c.cost_after[press]) + " TOKENS");
      if (c.rerolled[press]) {
        EXPECT_EQ(run_->shop_rerolled, signals + 1);
        // A paid reroll saves the run once, so the tokens spent and the new offers are stored
        // together.
        EXPECT_EQ(run_->saves, saves + 1);
        EXPECT_EQ(run_->sounds.size(), sounds + 1);
        EXPECT_EQ(run_->sounds.back(), "reroll");
      } else {
        // Too few tokens: nothing but the token counter's shake.
        EXPECT_EQ(run_->shop_rerolled, signals);
        EXPECT_EQ(run_->saves, saves);
        EXPECT_EQ(run_->sounds.size(), sounds);
        EXPECT_GE(run_->token_shakes, 1);
      }
    }
  }
}

// The rising price belongs to the shop and not to the run: two presses take it from 2 to 4, and
// the next shop is back at 2.
TEST_F(CardRerollTest, EveryShopStartsAtTheRunsPriceAgain) {
  run_->tokens_held = 100;
  dayend_shop* shop = open();
  shop->_on_reroll_shop_pressed();
  shop->_on_reroll_shop_pressed();
  EXPECT_EQ(shop->reroll_cost(), 4);
  // open() replaces the scene tree and the former shop with it, so the old pointer must not be
  // used after this.
  shop = open();
  EXPECT_EQ(shop->reroll_cost(), 2);
}

// The handler's first argument makes the reroll free, the second asks for rare cards. Both free
// forms must leave the run's tokens, counters and sounds alone.
TEST_F(CardRerollTest, FreeRerollsChangeNeitherTokensNorPriceAndMakeNoShow) {
  struct Case {
    const char* who;
    bool allrare;
  };
  for (const Case& c : {Case{"card-type change", false}, Case{"pill 6", true}}) {
    SCOPED_TRACE(c.who);
    fresh_run();
    run_->tokens_held = 0;  // free rerolls need no tokens
    dayend_shop* shop = open();
    const int signals = run_->shop_rerolled;
    const auto before = shop->card_offers();
    bool changed = false;
    // A single draw could happen to repeat the cards on show, so five are made and one difference
    // is enough.
    for (int i = 0; i < 5; ++i) {
      shop->_on_reroll_shop_pressed(true, c.allrare);
      changed = changed || shop->card_offers() != before;
    }
    EXPECT_TRUE(changed);
    EXPECT_DOUBLE_EQ(run_->tokens_held, 0);
    EXPECT_EQ(shop->reroll_cost(), 2);
    EXPECT_EQ(run_->shop_rerolled, signals);
    EXPECT_TRUE(run_->sounds.empty());
    // An empty name means no animation was played since the shop opened.
    EXPECT_EQ(shop->last_animation(), "");
    EXPECT_EQ(run_->token_shakes, 0);
  }
  // The paid one plays both.
  run_->tokens_held = 5;
  dayend_shop* shop = open();
  shop->_on_reroll_shop_pressed();
  // Guards the empty name checked above: the same field does change when the reroll is paid.
  EXPECT_EQ(shop->last_animation(), "reroll_cards");
}

// Had a reroll kept the old choice, the confirm could add cards that are no longer on offer. The
// free and the paid form are both tried, with tokens enough for the paid one.
TEST_F(CardRerollTest, ARerollStartsTheChoiceOver) {
  run_->tokens_held = 10;
  for (bool free : {false, true}) {
    dayend_shop* shop = open();
    choose_both_rows(*shop);
    shop->_on_reroll_shop_pressed(free);
    EXPECT_TRUE(shop->nega_add_target().empty());
    EXPECT_TRUE(shop->posi_add_target().empty());
    EXPECT_FALSE(shop->confirm_enabled());
    for (int slot = 1; slot <= 6; ++slot) {
      EXPECT_FALSE(shop->is_slot_chosen(slot));
      // A picture of a card not chosen is drawn darker, so its red channel lies below 1.
      EXPECT_LT(shop->view.slots[static_cast<std::size_t>(slot - 1)].picture->get_modulate().r, 1.0f);
    }
    // The new offers are chosen as before.
    choose_both_rows(*shop);
  }
}

TEST_F(CardRerollTest, RerolledOffersComeFromTheirRowsPoolsAndDifferWithinADraw) {
  const ItemDic& dic = ItemDic::instance();
  const Ids nega = joined({&dic.norm_nega_pool, &dic.rare_nega_pool, &dic.legend_nega_pool});
  const Ids posi = joined({&dic.norm_posi_pool, &dic.rare_posi_pool, &dic.legend_posi_pool});
  // From a price of 2, thirty presses cost 2 + 3 + ... + 31 = 495 tokens, so none of them is
  // refused for want of tokens.
  run_->tokens_held = 1000;
  dayend_shop* shop = open();
  bool repeated_an_earlier_offer = false;
  for (int press = 0; press < 30; ++press) {
    // Taken before the press, to see whether a card comes back in the next draw.
    const auto before = shop->card_offers();
    shop->_on_reroll_shop_pressed();
    const auto offers = shop->card_offers();
    for (int slot = 1; slot <= 6; ++slot) {
      const std::string& id = offers[static_cast<std::size_t>(slot - 1)];
      EXPECT_TRUE(in(slot <= 3 ? nega : posi, id)) << "slot " << slot << ": " << id;
      EXPECT_EQ(shop->view.slots[static_cast<std::size_t>(slot - 1)].picture->get_texture_path(),
                dic.item(id).thumbnail);
      repeated_an_earlier_offer = repeated_an_earlier_offer ||
                                  std::find(before.begin(), before.end(), id) != before.end();
    }
    // A set drops repeats, so six entries mean that no card is offered twice in one draw.
    EXPECT_EQ(std::set<std::string>(offers.begin(), offers.end()).size(), 6u);
    // The list holds all six offers after an ordinary reroll; after the rare reroll it holds the
    // negative three.
    EXPECT_EQ(shop->current_indexes, Ids(offers.begin(), offers.end()));
    EXPECT_EQ(std::set<std::string>(shop->current_upgrade_indexes.begin(),
                                    shop->current_upgrade_indexes.end())
                  .size(),
              3u);
    for (const std::string* up :
         {&shop->upgrade_offer(1), &shop->upgrade_offer(2), &shop->upgrade_offer(3)})
      EXPECT_TRUE(in(UpgradeDic::instance().norm_pool, *up)) << *up;
  }
  // Only this draw's offers are kept out: the previous six may come again.
  EXPECT_TRUE(repeated_an_earlier_offer);
}

TEST_F(CardRerollTest, AllRareTakesTheRareTierAndFallsBackToCommonWhenItRunsOut) {
  // Not const, because the test shrinks one of the catalogue's pools further down.
  ItemDic& dic = ItemDic::instance();
  dayend_shop* shop = open();
  shop->_on_reroll_shop_pressed(true, true);
  for (int slot = 1; slot <= 6; ++slot) {
    const Ids& legend = slot <= 3 ? dic.legend_nega_pool : dic.legend_posi_pool;
    // The three offers of a row differ, so a pool of fewer than three cards cannot fill it and
    // common cards are allowed in; such a row is not checked here.
    if (legend.size() >= 3) {
      EXPECT_TRUE(in(legend, shop->card_offer(slot))) << slot;
    }
  }
  // One rare negative card only: the other two negative slots take common cards.
  dic.legend_nega_pool = {dic.legend_nega_pool.empty() ? "1000" : dic.legend_nega_pool.front()};
  // Draws again from the shrunken pool; the shop reads the catalogue at each reroll, so it need
  // not be opened anew.
  shop->_on_reroll_shop_pressed(true, true);
  int rare = 0;
  for (int slot = 1; slot <= 3; ++slot) {
    // The rare card may land in any of the three slots, so the test counts it instead of expecting
    // a position.
    if (in(dic.legend_nega_pool, shop->card_offer(slot))) {
      ++rare;
    } else {
      EXPECT_TRUE(in(dic.norm_nega_pool, shop->card_offer(slot))) << shop->card_offer(slot);
    }
  }
  // Exactly one: the single rare card must be used, and must not be repeated to fill the row.
  EXPECT_EQ(rare, 1);
}

TEST_F(CardRerollTest, RerolledOffersAreRecordedAsSeen) {
  nlohmann::ordered_json meta = nlohmann::ordered_json::object();
  // Starts the list empty, so the cards found later were put there by this shop.
  meta["seen_cards"] = nlohmann::ordered_json::array();
  ASSERT_TRUE(MetaFile::write(meta));
  dayend_shop* shop = open();
  shop->_on_reroll_shop_pressed(true);
  // The file keeps whole numbers while the shop's ids are strings, hence the conversion in the
  // loop. The test asks that the current offers are in the list, not that nothing else is.
  const auto seen = MetaFile::read().data["seen_cards"].get<std::vector<long long>>();
  for (const std::string& id : shop->card_offers())
    EXPECT_NE(std::find(seen.begin(), seen.end(), std::stoll(id)), seen.end()) << id;
}

TEST_F(CardRerollTest, NothingRerollsAfterTheConfirmOrBeforeTheShopOpens) {
  // This shop has neither a run nor a place in a tree, so the handler must return before it
  // touches either. The free form is used so that no token check could be what stops it.
  dayend_shop unopened;
  unopened._on_reroll_shop_pressed(true);
  EXPECT_TRUE(unopened.card_offer(1).empty());

  // Enough for the paid reroll at 2 or the rare one at 5, so want of tokens cannot be why nothing
  // changes below.
  run_->tokens_held = 10;
  dayend_shop* shop = open();
  choose_both_rows(*shop);
  shop->_on_confirm_button_pressed();
  EXPECT_TRUE(shop->view.reroll_button->is_disabled());
  const auto offers = shop->card_offers();
  // Both handlers are called directly, as a disabled button alone would not show that they refuse
  // by themselves.
  shop->_on_reroll_shop_pressed();
  shop->_on_rare_shop_button_pressed();
  EXPECT_EQ(shop->card_offers(), offers);
}

// ---- the rare reroll ----

TEST_F(CardRerollTest, TheRareRerollFillsTheNegativeRowFromTheFixedList) {
  const Ids fixed = {"105", "121", "122"};
  // Checks the catalogue first: if its fixed list changes, the test stops here instead of failing
  // forty times in the loop.
  ASSERT_EQ(ItemDic::instance().rare_pool, fixed);
  dayend_shop* shop = open();
  // A positive card is chosen so the test can show afterwards that this reroll keeps the choice.
  shop->toggle_slot(4);
  const auto before = shop->card_offers();
  const int signals = run_->shop_rerolled;
  const double tokens = run_->tokens_held;
  std::set<Ids> orders;
  // Three cards have six orders, so a shuffled list would hardly come out the same forty times.
  for (int i = 0; i < 40; ++i) {
    shop->_on_reroll_rare_shop_pressed();
    const Ids first_three = {shop->card_offer(1), shop->card_offer(2), shop->card_offer(3)};
    // A second copy is sorted for the comparison, because `orders` needs the cards as they were
    // dealt.
    Ids sorted = first_three;
    std::sort(sorted.begin(), sorted.end());
    EXPECT_EQ(sorted, fixed);
    // This reroll leaves the three negative cards alone in the list, though the positive row is
    // still on show.
    EXPECT_EQ(shop->current_indexes, first_three);
    orders.insert(first_three);
    for (const std::string* up :
         {&shop->upgrade_offer(1), &shop->upgrade_offer(2), &shop->upgrade_offer(3)})
      EXPECT_TRUE(in(UpgradeDic::instance().rare_pool, *up)) << *up;
  }
  EXPECT_GT(orders.size(), 1u) << "the order is random";
  // It leaves the positive row and the choice alone and charges nothing.
  EXPECT_EQ(shop->card_offer(4), before[3]);
  // Slots count from 1 and the saved offers from 0, so slot 5 is compared with index 4.
  EXPECT_EQ(shop->card_offer(5), before[4]);
  EXPECT_EQ(shop->card_offer(6), before[5]);
  EXPECT_TRUE(shop->is_slot_chosen(4));
  EXPECT_EQ(run_->shop_rerolled, signals);
  EXPECT_DOUBLE_EQ(run_->tokens_held, tokens);
  EXPECT_EQ(shop->view.rare_tag->get_text(), "[center][color=lightgreen]RARE CARDS HAVE SPAWNED");
  // One sound per call, although none of the calls was paid for or counted as a shop reroll.
  EXPECT_EQ(count(run_->sounds, "rare_shop"), 40);
  EXPECT_EQ(run_->new_phase_animations, 40);
  EXPECT_EQ(shop->view.slots[0].picture->get_texture_path(),
            ItemDic::instance().item(shop->card_offer(1)).thumbnail);
}

TEST_F(CardRerollTest, ARunOutCounterTurnsEveryRerollIntoTheRareOne) {
  // Set before open(), because the rare reroll already runs while the card choice is being shown.
  run_->rare_rerolls_left = 0;
  run_->tokens_held = 10;
  dayend_shop* shop = open();
  // Showing the card choice already ran it.
  EXPECT_EQ(shop->view.rare_tag->get_text(), "[center][color=lightgreen]RARE CARDS HAVE SPAWNED");
  // Sorted before comparing, since the list is dealt in random order.
  Ids sorted = {shop->card_offer(1), shop->card_offer(2), shop->card_offer(3)};
  std::sort(sorted.begin(), sorted.end());
  EXPECT_EQ(sorted, (Ids{"105", "121", "122"}));
  // A paid press dims the choice but neither charges nor raises the price.
  choose_both_rows(*shop);
  shop->_on_reroll_shop_pressed();
  EXPECT_DOUBLE_EQ(run_->tokens_held, 10);
  // The price stays at 2 because the counter turns the press into a rare reroll before the paid
  // part is reached.
  EXPECT_EQ(shop->reroll_cost(), 2);
  // Here the choice is cleared, whereas calling the rare reroll directly leaves it standing.
  EXPECT_FALSE(shop->confirm_enabled());
}

// The price is 5 tokens: 5 leave 0 and 12 leave 7, while 4.5 is refused with one shake. In the
// lesson 12 tokens would be enough, yet the press is refused with the "no_buy" sound and no shake.
TEST_F(CardRerollTest, TheRareShopButtonChargesItsPriceAndStartsTheChoiceOver) {
  struct Case {
    double tokens;
    bool tutorial;  // the lesson's choice, whose offers are fixed
    bool rerolls;
    double tokens_after;
    int shakes;
  };
  for (const Case& c : {Case{5, false, true, 0, 0}, Case{12, false, true, 7, 0},
                        Case{4.5, false, false, 4.5, 1}, Case{12, true, false, 12, 0}}) {
    SCOPED_TRACE("tokens " + std::to_string(c.tokens) + (c.tutorial ? ", tutorial" : ""));
    fresh_run();
    run_->tokens_held = c.tokens;
    run_->tutorial = c.tutorial;
    // Puts the lesson at its card choice; like the other values it is set before the shop opens.
    if (c.tutorial) run_->tuto_step = 19;
    dayend_shop* shop = open();
    EXPECT_EQ(shop->view.rare_shop_button->is_disabled(), c.tutorial);
    EXPECT_EQ(shop->view.rare_shop_button->get_modulate().r, c.tutorial ? 0.5f : 1.0f);
    choose_both_rows(*shop);
    const auto offers = shop->card_offers();
    shop->view.rare_shop_button->pressed.emit();  // as a key or pad reaches it, greyed or not
    EXPECT_DOUBLE_EQ(run_->tokens_held, c.tokens_after);
    EXPECT_EQ(count(run_->sounds, "rare_shop"), c.rerolls ? 1 : 0);
    // A successful press clears the choice, so the confirm goes off; after a refusal the two cards
    // chosen above still stand.
    EXPECT_EQ(shop->confirm_enabled(), !c.rerolls);
    EXPECT_EQ(run_->token_shakes, c.shakes);
    EXPECT_EQ(count(run_->sounds, "no_buy"), c.tutorial ? 1 : 0);
    if (!c.rerolls) {
      EXPECT_EQ(shop->card_offers(), offers);
    }
  }
}

// ---- marked cards ----

TEST_F(CardRerollTest, OnlyCharacterFourSeesMarksAtMostOnePerRow) {
  // Character 4 is the case with marks; the other three check that none appear without it.
  for (int character : {1, 3, 4, 7}) {
    SCOPED_TRACE("character " + std::to_string(character));
    fresh_run();
    run_->character = character;
    run_->tokens_held = 1000;
    dayend_shop* shop = open();
    // Collects the values seen on either side over all presses, as a single draw shows just one of
    // them.
    std::set<int> nega_seen, posi_seen;
    for (int press = 0; press < 60; ++press) {
      shop->_on_reroll_shop_pressed();
      int nega_marks = 0, posi_marks = 0;
      for (int slot = 1; slot <= 6; ++slot) {
        const bool shown = shop->view.slots[static_cast<std::size_t>(slot - 1)].mark->is_visible();
        // The picture's mark and the shop's own answer must agree in all six slots.
        EXPECT_EQ(shown, shop->is_slot_marked(slot));
        (slot <= 3 ? nega_marks : posi_marks) += shown ? 1 : 0;
      }
      EXPECT_LE(nega_marks, 1);
      EXPECT_LE(posi_marks, 1);
      if (character != 4) {
        EXPECT_EQ(nega_marks + posi_marks, 0);
      } else {
        // 0 stands for no mark on that side; any other value marks one slot of the row.
        EXPECT_EQ(nega_marks, shop->nega_birdcard == 0 ? 0 : 1);
        EXPECT_EQ(posi_marks, shop->posi_birdcard == 0 ? 0 : 1);
      }
      nega_seen.insert(shop->nega_birdcard);
      posi_seen.insert(shop->posi_birdcard);
    }
    // Every side may be unmarked or marked on any of its three slots.
    if (character == 4) {
      // Equality with the full set checks two things: all four values turn up, and nothing outside
      // 0 to 3 does.
      EXPECT_EQ(nega_seen, (std::set<int>{0, 1, 2, 3}));
      EXPECT_EQ(posi_seen, (std::set<int>{0, 1, 2, 3}));
    }
  }
}

TEST_F(CardRerollTest, EachChosenMarkedCardIsRewardedOnceAtTheConfirm) {
  struct Case {
    int character, nega_mark, posi_mark, nega_slot, posi_slot, add_count, signals;
  };
  // Marks count within their row, so a positive mark of n is slot n + 3. In the fifth row the
  // marks 3 and 2 are slots 3 and 5, both chosen, which gives two signals; in the third they are
  // slots 2 and 6 while 1 and 4 are chosen, which gives none.
  const std::vector<Case> cases = {
      {4, 1, 1, 1, 4, 1, 2},  // both chosen cards marked
      {4, 2, 0, 2, 5, 1, 1},  // the marked negative and an unmarked positive
      {4, 2, 3, 1, 4, 1, 0},  // the marks on cards not chosen
      {4, 0, 0, 1, 4, 1, 0},  // no marks
      {4, 3, 2, 3, 5, 2, 2},  // two cards per row: still one mark per side
      {1, 1, 1, 1, 4, 1, 0},  // another character
  };
  for (const Case& c : cases) {
    SCOPED_TRACE("marks " + std::to_string(c.nega_mark) + "/" + std::to_string(c.posi_mark) +
                 ", chosen " + std::to_string(c.nega_slot) + "/" + std::to_string(c.posi_slot));
    fresh_run();
    run_->character = c.character;
    run_->add_count_value = c.add_count;
    dayend_shop* shop = open();
    // Set after open(), so that nothing drawn during the opening can replace them.
    shop->nega_birdcard = c.nega_mark;
    shop->posi_birdcard = c.posi_mark;
    shop->toggle_slot(c.nega_slot);
    shop->toggle_slot(c.posi_slot);
    // With two cards to add per row the confirm waits for a second one on either side. For slots 3
    // and 5 these lines add 1 and 4, which are unmarked and must not raise the count.
    if (c.add_count == 2) {
      shop->toggle_slot(c.nega_slot == 1 ? 2 : 1);
      shop->toggle_slot(c.posi_slot == 4 ? 6 : 4);
    }
    ASSERT_TRUE(shop->confirm_enabled());
    EXPECT_EQ(run_->marked_card_sel, 0) << "choosing alone sends nothing";
    shop->_on_confirm_button_pressed();
    EXPECT_EQ(run_->marked_card_sel, c.signals);
    shop->_on_confirm_button_pressed();  // the choice is over: no second reward
    EXPECT_EQ(run_->marked_card_sel, c.signals);
  }
}

TEST_F(CardRerollTest, ALoadingRunKeepsTheMarksSavedWithTheShop) {
  run_->character = 4;
  run_->loading = true;
  // Built by hand instead of through open(), which would return the shop when it is already in the
  // tree; the marks have to be there before that.
  auto shop = std::make_unique<dayend_shop>();
  shop->nega_birdcard = 2;
  shop->posi_birdcard = 3;
  shop->set_mainscreen(run_.get());
  tree_ = std::make_unique<eng::SceneTree>();
  // The tree takes ownership of the shop here, so from now on it is reached through the plain
  // pointer that add_child returns.
  auto* opened = static_cast<dayend_shop*>(tree_->get_root()->add_child(std::move(shop)));
  EXPECT_EQ(opened->nega_birdcard, 2);
  EXPECT_EQ(opened->posi_birdcard, 3);
  // Negative mark 2 is slot 2, and positive mark 3 is slot 3 + 3 = 6; the other four slots must
  // show none.
  for (int slot = 1; slot <= 6; ++slot)
    EXPECT_EQ(opened->view.slots[static_cast<std::size_t>(slot - 1)].mark->is_visible(),
              slot == 2 || slot == 6)
        << slot;
}

}  // namespace
}  // namespace qm
