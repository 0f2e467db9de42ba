// The shop's three tag upgrades: what they show, buying one onto a card of the deck, the
// refusals, and the visit's one upgrade.

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/scene_tree.h"
#include "engine/io/translation.h"
#include "engine/text/font_library.h"
#include "engine/ui/button.h"
#include "engine/ui/gui_root.h"
#include "engine/ui/panel.h"
#include "engine/ui/rich_text_label.h"
#include "engine/ui/texture_rect.h"
#include "game/catalogue/upgrade_tags.h"
#include "game/dayend/dayend_shop.h"
#include "game/dayend/upgrade_dic.h"
#include "game/support/text_theme.h"
#include "game/turn/card_hand.h"
#include "shop_fixture.h"

namespace qm {
namespace {

using Json = nlohmann::ordered_json;
using TagUpgradesTest = ShopFixture;

ShopPresets upgrades(const char* a, const char* b, const char* c) {
  ShopPresets p;
  p.upgrade_index1 = a;
  p.upgrade_index2 = b;
  p.upgrade_index3 = c;
  return p;
}

TEST_F(TagUpgradesTest, TheOffersShowTheirNamesAndTooltips) {
  dayend_shop* shop = open(upgrades("100", "0", "109"));
  ShopView::UpgradeSlot& volatile_slot = shop->view.upgrades[0];
  EXPECT_EQ(volatile_slot.name->get_text(), "[right]VOLATILE");
  shop->show_upgrade_tooltip(1);
  EXPECT_TRUE(volatile_slot.tooltip->is_visible());
  EXPECT_EQ(volatile_slot.tooltip->get_style().bg_color.a, 1.0f)
      << "the negative offers' prices below never show through";
  EXPECT_EQ(volatile_slot.tooltip_name->get_text(), "[color=skyblue]VOLATILE");
  EXPECT_EQ(volatile_slot.tooltip_desc->get_text(), "MODIFY THIS CARD'S EFFECT BY X1.5");
  shop->hide_upgrade_tooltip(1);
  EXPECT_FALSE(volatile_slot.tooltip->is_visible());
  // The draw's placeholder shows itself as it is, and buys nothing.
  shop->show_upgrade_tooltip(2);
  EXPECT_EQ(shop->view.upgrades[1].name->get_text(), "[right]EMPTY");
  EXPECT_EQ(shop->view.upgrades[1].tooltip_desc->get_text(), "BLANK UPGRADE");
  shop->press_upgrade(2);
  EXPECT_EQ(run_->card_selections, 0);
  EXPECT_EQ(run_->sounds.back(), "no_buy");
}

// A Korean description is broken at spaces before the tooltip is sized to it, so no
// word is split; other languages keep the text as the catalogue gives it.
TEST_F(TagUpgradesTest, TheTooltipWrapsAKoreanDescriptionBeforeItIsSized) {
  const std::string plain = UpgradeDic::instance().setup_desc("101");
  auto one_line = [](std::string text) {
    std::replace(text.begin(), text.end(), '\n', ' ');
    return text;
  };
  for (const char* locale : {"en", "ko"}) {
    SCOPED_TRACE(locale);
    eng::set_locale(locale);
    eng::FontLibrary fonts;
    tree_ = std::make_unique<eng::SceneTree>();
    auto* gui = tree_->get_root()->add_child_new<eng::GuiRoot>();
    gui->set_ui_theme(testing::text_theme(fonts, locale));
    auto owned = std::make_unique<dayend_shop>();
    owned->apply_presets(upgrades("101", "100", "109"));
    owned->set_mainscreen(run_.get());
    auto* shop = static_cast<dayend_shop*>(gui->add_child(std::move(owned)));
    shop->show_upgrade_tooltip(1);
    const ShopView::UpgradeSlot& slot = shop->view.upgrades[0];
    const std::string shown = slot.tooltip_desc->get_text();
    if (std::string(locale) == "en") {
      EXPECT_EQ(shown, plain);
    } else {
      EXPECT_GT(std::count(shown.begin(), shown.end(), '\n'), 0) << shown;
      EXPECT_EQ(one_line(shown), one_line(eng::tr(plain))) << "only spaces become breaks";
    }
    EXPECT_FLOAT_EQ(slot.tooltip->get_size().y, slot.tooltip_desc->get_content_height() + 50.0f);
    tree_.reset();
  }
  eng::set_locale("en");
}

TEST_F(TagUpgradesTest, AnUpgradeBoughtGoesOnThePickedCardInEveryPile) {
  CardHand& hand = run_->hand;
  hand.full_deck()["k1"] = CardHand::deck_entry(101, 0, Json::parse(R"({"last_trigger_day": 2})"), 0);
  hand.current_remaining_deck()["k1"] = hand.full_deck()["k1"];
  hand.full_deck()["k2"] = CardHand::deck_entry(202, 0, Json::parse(R"({"1": 1, "7": 1, "104": 1})"), 0);
  hand.current_trash_deck()["k2"] = hand.full_deck()["k2"];
  dayend_shop* shop = open(upgrades("100", "104", "109"));
  ASSERT_EQ(shop->phase(), dayend_shop::Phase::CardChoice);

  // A card holding three other upgrades takes no fourth.
  shop->press_upgrade(1);
  EXPECT_EQ(run_->card_selections, 1) << "the deck opens to pick the card";
  EXPECT_EQ(shop->pending_upgrade_slot(), 1);
  shop->choose_deck_card("k2");
  EXPECT_EQ(run_->sounds.back(), "no_buy");
  EXPECT_TRUE(run_->logs.empty()) << "a refusal names no card";
  EXPECT_EQ(upgrade_tags::count(hand.full_deck()["k2"]["tags"], "100"), 0);
  EXPECT_FALSE(shop->already_upgraded());
  EXPECT_EQ(shop->pending_upgrade_slot(), 0);

  // One it holds already rises; the cross-day mark is no upgrade.
  shop->press_upgrade(2);
  shop->choose_deck_card("k2");
  EXPECT_EQ(upgrade_tags::count(hand.full_deck()["k2"]["tags"], "104"), 2);
  EXPECT_EQ(upgrade_tags::count(hand.current_trash_deck()["k2"]["tags"], "104"), 2);
  // The viewer is gone by now: the status line names the upgrade and the card.
  EXPECT_EQ(run_->logs, std::vector<std::string>{"[color=orange]HONORED[/color] ADDED TO BEAR: II."});
  EXPECT_TRUE(shop->already_upgraded());
  EXPECT_EQ(run_->tokens_held, 5) << "upgrades are free";
  for (ShopView::UpgradeSlot& slot : shop->view.upgrades) {
    EXPECT_TRUE(slot.button->is_disabled());
    EXPECT_FLOAT_EQ(slot.picture->get_modulate().r, 0.2f);
  }
  // One a visit.
  shop->press_upgrade(1);
  EXPECT_EQ(shop->pending_upgrade_slot(), 0);
  EXPECT_FALSE(shop->upgrade_card("k1", "100"));

  // A fresh visit: a card with one cross-day mark takes its first upgrade.
  shop = open(upgrades("100", "104", "109"));
  EXPECT_FALSE(shop->view.upgrades[0].button->is_disabled());
  shop->press_upgrade(1);
  shop->choose_deck_card("k1");
  EXPECT_EQ(upgrade_tags::count(hand.full_deck()["k1"]["tags"], "100"), 1);
  EXPECT_EQ(run_->logs.back(), "[color=skyblue]VOLATILE[/color] ADDED TO BULL: I.");
  EXPECT_EQ(upgrade_tags::count(hand.current_remaining_deck()["k1"]["tags"], "100"), 1);
  EXPECT_EQ(hand.full_deck()["k1"]["tags"]["last_trigger_day"], 2);

  // Without a pending upgrade the deck's pick is the real shop's target card.
  shop = open(upgrades("100", "104", "109"));
  shop->set_already_upgraded(true);
  EXPECT_TRUE(shop->view.upgrades[2].button->is_disabled()) << "as a restored shop has it";
  shop->set_already_upgraded(false);
  EXPECT_FALSE(shop->view.upgrades[2].button->is_disabled());
}

// Each of the four upgrades on a card it acts on and one it never can. The number changes
// turn the card into the numbered card next to it, keeping its key, stack, level and tags,
// and leave no tag; the two play tags go on a card they can use. A card an upgrade can
// never act on is refused as a full card is, the visit's upgrade left unspent.
TEST_F(TagUpgradesTest, TheNumberAndPlayUpgradesGoOnlyOnCardsTheyActOn) {
  struct Case {
    const char* what;
    const char* upgrade;
    int card;
    int becomes;  // 0: refused
    bool tagged;  // the upgrade's tag on the card afterwards
  };
  const std::vector<Case> cases = {
      {"+1 on BULL: III", "1", 103, 104, false},
      {"+1 on BULL: 0", "1", 100, 101, false},
      {"+1 on BEAR: VIII", "1", 208, 209, false},
      {"+1 on BULL: IX, at the bound", "1", 109, 0, false},
      {"+1 on BULL: X, past the bound", "1", 110, 0, false},
      {"+1 on a trap, no number", "1", 111, 0, false},
      {"+1 on an unnumbered card", "1", 1101, 0, false},
      {"-1 on BEAR: III", "7", 203, 202, false},
      {"-1 on BULL: X", "7", 110, 109, false},
      {"-1 on BULL: 0, at the floor", "7", 100, 0, false},
      {"-1 on an unnumbered card", "7", 1101, 0, false},
      {"bandwagon on BULL: VII", "103", 107, 107, true},
      {"bandwagon on an unnumbered card", "103", 1101, 0, false},
      {"whipsaw on an unnumbered card", "101", 1101, 1101, true},
      {"whipsaw on BEAR: I", "101", 201, 201, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    fresh_run();
    CardHand& hand = run_->hand;
    const Json tags = Json::parse(R"({"100": 1, "last_trigger_day": 2})");
    hand.full_deck()["k"] = CardHand::deck_entry(c.card, 4, tags, 2);
    hand.current_remaining_deck()["k"] = hand.full_deck()["k"];
    dayend_shop* shop = open(upgrades(c.upgrade, "100", "109"));
    const int shakes = run_->token_shakes;
    shop->press_upgrade(1);
    shop->choose_deck_card("k");
    const Json& entry = hand.full_deck()["k"];
    if (c.becomes == 0) {
      EXPECT_EQ(run_->sounds.back(), "no_buy");
      EXPECT_EQ(run_->token_shakes, shakes + 1);
      EXPECT_FALSE(shop->already_upgraded()) << "the visit's upgrade stays unspent";
      EXPECT_EQ(entry, CardHand::deck_entry(c.card, 4, tags, 2)) << "the card is as it was";
      continue;
    }
    EXPECT_EQ(run_->sounds.back(), "buy");
    EXPECT_TRUE(shop->already_upgraded());
    const Json* piles[] = {&entry, &hand.current_remaining_deck()["k"]};
    for (const Json* pile : piles) {
      EXPECT_EQ((*pile)["index"], c.becomes);
      EXPECT_EQ((*pile)["stack"], 4);
      EXPECT_EQ((*pile)["level"], 2);
      EXPECT_EQ(upgrade_tags::count((*pile)["tags"], "100"), 1);
      EXPECT_EQ(upgrade_tags::count((*pile)["tags"], c.upgrade), c.tagged ? 1 : 0);
    }
  }
}

}  // namespace
}  // namespace qm
