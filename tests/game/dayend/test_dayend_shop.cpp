// The day-end shop over a run of plain values: the phase it opens in, the offers it
// draws or keeps, the card choice with its confirm rule, confirming cards into the deck
// and what it records as seen.

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "engine/core/scene_tree.h"
#include "engine/io/files.h"
#include "engine/io/log_capture.h"
#include "engine/io/temp_data_dir.h"
#include "engine/io/translation.h"
#include "engine/ui/button.h"
#include "engine/ui/gui_root.h"
#include "engine/ui/panel.h"
#include "engine/ui/rich_text_label.h"
#include "engine/ui/texture_rect.h"
#include "game/catalogue/item_dic.h"
#include "game/core/game_numbers.h"
#include "game/dayend/dayend_shop.h"
#include "game/dayend/upgrade_dic.h"
#include "game/passives/passive_dic.h"
#include "game/save/meta_file.h"
#include "shop_fixture.h"

namespace qm {
namespace {

using Json = nlohmann::ordered_json;
using Ids = std::vector<std::string>;
using Phase = dayend_shop::Phase;

// The match is on the whole string, so ids are compared as text and not as numbers.
bool in(const std::vector<std::string>& list, const std::string& id) {
  return std::find(list.begin(), list.end(), id) != list.end();
}

// The tutorial's first shop: three red cards, then three green ones.
ShopPresets fixed_cards() {
  // Only the six card ids are filled in. The upgrade, card-type and passive offers keep their
  // defaults, so a shop opened with these presets still has to find those for itself.
  ShopPresets p;
  p.index1 = "212";
  p.index2 = "2131";
  p.index3 = "203";
  p.index4 = "111";
  p.index5 = "1103";
  p.index6 = "1102";
  return p;
}

using DayendShopTest = ShopFixture;

// ---- phases ----

TEST_F(DayendShopTest, OpeningPhaseFollowsTheDay) {
  // One row per day: the phase that a shop opened on that day must start in.
  struct Case {
    int day;
    Phase phase;
  };
  // The event days here are 6, 11 and 31, each one more than a multiple of five. Day 1 fits that
  // pattern too but must give AddType, so it has to be told apart first. Days 5, 7 and 30 sit next
  // to event days and catch a boundary that is off by one.
  const std::vector<Case> cases = {{1, Phase::AddType},     {2, Phase::CardChoice},
                                   {5, Phase::CardChoice},  {6, Phase::WeeklyEvent},
                                   {7, Phase::CardChoice},  {11, Phase::WeeklyEvent},
                                   {30, Phase::CardChoice}, {31, Phase::WeeklyEvent}};
  for (const Case& c : cases) {
    // The static rule is asked first, with false for an event not yet taken, and then a real shop
    // is opened to show that it follows the same rule.
    EXPECT_EQ(dayend_shop::opening_phase(c.day, false), c.phase) << "day " << c.day;
    // Each opens on its own screen alone: the card-type choice before day 1, the event
    // on a week's first day, the card choice otherwise. The next day is held back
    // either way.
    run_->day = c.day;
    // Set to true before opening, so that the false expected below can only come from the shop and
    // not from a leftover value.
    run_->start_day_enabled = true;
    dayend_shop* shop = open();
    EXPECT_EQ(shop->phase(), c.phase) << "day " << c.day;
    EXPECT_FALSE(run_->start_day_enabled) << "day " << c.day;
    // Comparing each screen's visibility with the phase checks both directions: the right screen
    // is shown and the other two are hidden.
    EXPECT_EQ(shop->view.shop_slots->is_visible(), c.phase == Phase::CardChoice) << "day " << c.day;
    EXPECT_EQ(shop->view.weekly_event->is_visible(), c.phase == Phase::WeeklyEvent) << "day " << c.day;
    EXPECT_EQ(shop->view.card_pool_panel->is_visible(), c.phase == Phase::AddType) << "day " << c.day;
  }
  // A restored shop whose event was taken goes straight on.
  EXPECT_EQ(dayend_shop::opening_phase(6, true), Phase::CardChoice);
}

TEST_F(DayendShopTest, TheFirstShopSwitchesSavingOnExceptAtDifficultySix) {
  // Expected saving switch for a pairing of day and difficulty. Difficulty 5 against 6 marks the
  // edge of the exception, and the day 2 row shows that a later shop leaves the switch as it was.
  struct Case {
    int day;
    int difficulty;
    bool can_save;
  };
  const std::vector<Case> cases = {{1, 0, true}, {1, 5, true}, {1, 6, false}, {2, 0, false}};
  for (const Case& c : cases) {
    run_->day = c.day;
    run_->difficulty_value = c.difficulty;
    // The switch is cleared for each row because the run is shared by all of them. Without this,
    // the first row's true would carry over and fail the rows that expect false.
    run_->can_save = false;
    dayend_shop* shop = open();
    EXPECT_EQ(run_->can_save, c.can_save) << "day " << c.day << ", difficulty " << c.difficulty;
    // Both sides are booleans, so this demands the PREMARKET title on day 1 and merely some other
    // title on day 2.
    EXPECT_EQ(shop->view.title->get_text() == "[center]PREMARKET", c.day == 1);
  }
}

TEST_F(DayendShopTest, OpeningAnnouncesItselfAndSetsItsPrices) {
  // The capture has to exist before the shop opens, because the first message is logged during the
  // opening.
  eng::LogCapture log;
  dayend_shop* shop = open();
  EXPECT_TRUE(log.contains(eng::LogLevel::Info, "SHOP LOADED"));
  // The opening itself counts as a reroll, so the counter stands at 1 before the player has
  // pressed anything.
  EXPECT_EQ(run_->shop_rerolled, 1);
  EXPECT_EQ(shop->reroll_cost(), 2);
  EXPECT_EQ(shop->view.reroll_text->get_text(), "[center]2 TOKENS");
  EXPECT_EQ(shop->view.rare_shop_text->get_text(), "[center]RARE\nSHOP\n(5 TOKEN)");
  EXPECT_EQ(shop->view.rare_tag->get_text(), "[center]RARE UPGRADES IN 100000000000000 REROLLS");
  shop->_on_next_button_pressed();
  // The tree gets a small step after the button press, so the exit message is looked for once a
  // frame has passed.
  tree_->advance(0.01);
  EXPECT_TRUE(log.contains(eng::LogLevel::Info, "SHOP EXITED"));
}

// ---- offers ----

TEST_F(DayendShopTest, OffersComeFromTheRunsPoolsByColour) {
  const ItemDic& dic = ItemDic::instance();
  // Joins several pools into one list. The pools are passed by pointer, so only the joined result
  // is a copy.
  auto from = [](std::initializer_list<const Ids*> pools) {
    Ids all;
    for (const Ids* p : pools) all.insert(all.end(), p->begin(), p->end());
    return all;
  };
  // All three rarities are accepted for a colour, since the draw may land on any of them. What is
  // tested here is the colour of the row, not the rarity.
  const Ids nega = from({&dic.norm_nega_pool, &dic.rare_nega_pool, &dic.legend_nega_pool});
  const Ids posi = from({&dic.norm_posi_pool, &dic.rare_posi_pool, &dic.legend_posi_pool});
  // The rules must hold whatever is drawn, so they are checked over ten seeds, with a new shop for
  // each.
  for (std::uint64_t seed = 1; seed <= 10; ++seed) {
    // Seeded before opening, because the offers are drawn while the shop opens; a seed set
    // afterwards would not affect them.
    run_->rng.seed(seed);
    dayend_shop* shop = open();
    const auto offers = shop->card_offers();
    for (int slot = 1; slot <= 6; ++slot) {
      // Slots count from 1 and the arrays from 0. Slot 4, for example, is offers[3], the first of
      // the green row.
      const std::string& id = offers[static_cast<std::size_t>(slot - 1)];
      EXPECT_TRUE(in(slot <= 3 ? nega : posi, id)) << "slot " << slot << ": " << id;
      EXPECT_EQ(shop->view.slots[static_cast<std::size_t>(slot - 1)].picture->get_texture_path(),
                dic.item(id).thumbnail);
    }
    // A set drops duplicates, so a size of six means that no card is offered twice, in either row.
    EXPECT_EQ(std::set<std::string>(offers.begin(), offers.end()).size(), 6u);
    // With nothing handed in, the list of drawn cards holds all six offers in slot order.
    EXPECT_EQ(shop->current_indexes, Ids(offers.begin(), offers.end()));
    for (const std::string* up :
         {&shop->upgrade_offer(1), &shop->upgrade_offer(2), &shop->upgrade_offer(3)})
      EXPECT_TRUE(in(UpgradeDic::instance().norm_pool, *up)) << *up;
    EXPECT_TRUE(in(run_->types, shop->pool_offer(1)));
    EXPECT_TRUE(in(run_->types, shop->pool_offer(2)));
    // The two card types must differ, otherwise the player would have no real choice between them.
    EXPECT_NE(shop->pool_offer(1), shop->pool_offer(2));
  }
}

TEST_F(DayendShopTest, OnlyTheNegativeRowShowsItsPrice) {
  // A multiplier other than 1 shows that it is applied: a base price of 10 would have to appear as
  // 15.
  run_->price_mult = 1.5;
  dayend_shop* shop = open(fixed_cards());
  const ItemDic& dic = ItemDic::instance();
  for (int slot = 1; slot <= 6; ++slot) {
    const auto& view = shop->view.slots[static_cast<std::size_t>(slot - 1)];
    EXPECT_EQ(view.price->is_visible(), slot <= 3);
    if (slot <= 3) {
      // The expected price is built from the catalogue and formatted by the game's own number
      // text, so a change to a card's price or to the number format does not break the test.
      const double price = dic.item(shop->card_offer(slot)).price * 1.5;
      EXPECT_EQ(view.price->get_text(), "[center]" + GameNumbers::text(price) + " GOLD");
    }
  }
}

TEST_F(DayendShopTest, EmptyPoolsOfferTheNullCard) {
  // The pools must be emptied before the shop opens, since that is when it draws. With nothing to
  // draw, all six slots fall back to card 1000, so this is the one case where repeated offers are
  // expected.
  ItemDic::instance().clear_pools();
  dayend_shop* shop = open();
  for (const std::string& id : shop->card_offers()) EXPECT_EQ(id, "1000");
  EXPECT_EQ(shop->view.slots[0].picture->get_texture_path(),
            ItemDic::instance().item(1000).thumbnail);
}

TEST_F(DayendShopTest, OffersHandedInAreKeptAndNotCounted) {
  // Two cards, one upgrade and one card type are fixed, and the remaining places are left for the
  // shop to draw.
  ShopPresets p;
  p.index2 = "2131";
  p.index5 = "1103";
  p.upgrade_index1 = "102";
  p.pool_index2 = "9";
  dayend_shop* shop = open(p);
  EXPECT_EQ(shop->card_offer(2), "2131");
  EXPECT_EQ(shop->card_offer(5), "1103");
  EXPECT_EQ(shop->upgrade_offer(1), "102");
  EXPECT_EQ(shop->pool_offer(2), "9");
  EXPECT_FALSE(in(shop->current_indexes, "2131"));
  // The lists record drawn offers alone: six cards less the two handed in leaves 4, and three
  // upgrades less the one handed in leaves 2.
  EXPECT_EQ(shop->current_indexes.size(), 4u);
  EXPECT_EQ(shop->current_upgrade_indexes.size(), 2u);
  // The handed-in upgrade must reach the screen as well as the offer list, so the name shown for
  // upgrade 102 is checked too.
  EXPECT_EQ(shop->view.upgrades[0].name->get_text(), "[right]PANIC");
}

TEST_F(DayendShopTest, TheGlitchVariantOffersGiftPills) {
  // Two separate conditions lead to the gift pills: character 7, or the all-pool flag with any
  // character. The unary plus turns each lambda into a plain function pointer; without it the two
  // would have different types and could not share one list.
  for (auto set_up :
       {+[](FakeShopRun& r) { r.character = 7; }, +[](FakeShopRun& r) { r.all_pool = true; }}) {
    // A new run for each condition, so that character 7 from the first pass cannot be what makes
    // the second one succeed.
    fresh_run();
    set_up(*run_);
    dayend_shop* shop = open();
    EXPECT_TRUE(in(ItemDic::instance().glitch_type_pool, shop->pool_offer(1)));
    EXPECT_TRUE(in(ItemDic::instance().glitch_type_pool, shop->pool_offer(2)));
  }
}

// ---- the card choice ----

TEST_F(DayendShopTest, ChoosingKeepsTheCountPerRowAndLightsTheChosen) {
  // One click and the full state expected after it: the chosen ids of both rows, in the order they
  // were picked, and the lit slots counted from 1. Steps build on one another within a case.
  struct Step {
    int slot;
    Ids nega;
    Ids posi;
    std::set<int> lit;
  };
  // The add count is the number of cards allowed per row, and the steps are played in order on a
  // single shop.
  struct Case {
    const char* what;
    int add_count;
    ShopPresets offers;
    std::vector<Step> steps;
  };
  // Slots 1 and 2 offer the same card, which separates what is tracked by card id from what is
  // tracked by slot.
  ShopPresets twins = fixed_cards();
  twins.index1 = "1000";
  twins.index2 = "1000";
  // In the first case slot 2 pushes out 212 because the row holds one card, slot 5 fills the other
  // row without touching it, and a second click on slot 2 empties the red row. In the twins case
  // one click stores 1000 once but lights slots 1 and 2; clicking slot 2 then removes the id and
  // dims that slot alone, so slot 1 stays lit over an empty list.
  const std::vector<Case> cases = {
      {"one per row: a second pick replaces the first",
       1,
       fixed_cards(),
       {{1, {"212"}, {}, {1}},
        {2, {"2131"}, {}, {2}},
        {5, {"2131"}, {"1103"}, {2, 5}},
        {2, {}, {"1103"}, {5}}}},
      {"three per row: all can be chosen",
       3,
       fixed_cards(),
       {{1, {"212"}, {}, {1}},
        {2, {"212", "2131"}, {}, {1, 2}},
        {3, {"212", "2131", "203"}, {}, {1, 2, 3}},
        {2, {"212", "203"}, {}, {1, 3}}}},
      {"the same card twice lights both, un-choosing dims one",
       1,
       twins,
       {{1, {"1000"}, {}, {1, 2}}, {2, {}, {}, {1}}}},
  };
  for (const Case& c : cases) {
    run_->add_count_value = c.add_count;
    dayend_shop* shop = open(c.offers);
    for (const Step& s : c.steps) {
      shop->toggle_slot(s.slot);
      EXPECT_EQ(shop->nega_add_target(), s.nega) << c.what << ", slot " << s.slot;
      EXPECT_EQ(shop->posi_add_target(), s.posi) << c.what << ", slot " << s.slot;
      for (int slot = 1; slot <= 6; ++slot) {
        const bool lit = s.lit.count(slot) > 0;
        EXPECT_EQ(shop->is_slot_chosen(slot), lit) << c.what << ", slot " << slot;
        // The picture's tint must agree with the chosen state: full brightness when lit, half when
        // not. The red channel is enough to tell the two apart.
        const eng::Color tint =
            shop->view.slots[static_cast<std::size_t>(slot - 1)].picture->get_modulate();
        EXPECT_FLOAT_EQ(tint.r, lit ? 1.0f : 0.5f) << c.what << ", slot " << slot;
      }
    }
  }
}

TEST_F(DayendShopTest, ConfirmNeedsTheCountUnlessTheRunIsExempt) {
  // The last field is the confirm state expected while the choice is incomplete. An exempt run has
  // it enabled from the start; other runs need both rows filled.
  struct Case {
    const char* what;
    int character;
    bool can_skip;
    bool holds_10011;
    bool enabled_with_nothing;
  };
  // LIMITLESS needs the skip option and the option needs LIMITLESS, so the last three rows try
  // both together and then each alone. The APE and the any-amount event are exempt without it.
  const std::vector<Case> cases = {
      {"an ordinary run", 1, false, false, false},
      {"THE APE", 3, false, false, true},
      {"the any-amount event", 1, false, true, true},
      {"LIMITLESS with the skip option", 11, true, false, true},
      {"LIMITLESS without it", 11, false, false, false},
      {"the skip option alone", 1, true, false, false},
  };
  for (const Case& c : cases) {
    // Every field that can grant an exemption is rewritten for each row, because the same run
    // serves all of them.
    run_->character = c.character;
    run_->can_skip_card_sel = c.can_skip;
    run_->passives = c.holds_10011 ? std::set<int>{10011} : std::set<int>{};
    dayend_shop* shop = open(fixed_cards());
    EXPECT_EQ(shop->confirm_enabled(), c.enabled_with_nothing) << c.what;
    EXPECT_EQ(shop->view.confirm_button->is_disabled(), !c.enabled_with_nothing) << c.what;
    // One red card leaves the green row empty, so an ordinary run must still be refused.
    shop->toggle_slot(2);
    EXPECT_EQ(shop->confirm_enabled(), c.enabled_with_nothing) << c.what << ": one colour";
    shop->toggle_slot(6);
    EXPECT_TRUE(shop->confirm_enabled()) << c.what << ": both colours";
    EXPECT_TRUE(shop->view.confirm_shine->is_visible());
    // Taking the green card back must close the confirm again, so the rule has to be worked out
    // anew on each change and not just when a card is added.
    shop->toggle_slot(6);
    EXPECT_EQ(shop->confirm_enabled(), c.enabled_with_nothing) << c.what << ": un-chosen";
  }
}

TEST_F(DayendShopTest, ConfirmAddsTheChosenCardsUnderFreshKeys) {
  run_->add_count_value = 3;
  ShopPresets offers = fixed_cards();
  offers.index5 = "1102";  // the same card in two green slots
  // A card already in the full deck under key 7, but not in the remaining deck. It makes the two
  // sizes below differ by one and occupies a key that the new cards must not overwrite.
  run_->hand.full_deck()["7"] = CardHand::deck_entry(101, 1, Json::object(), 0);
  dayend_shop* shop = open(offers);
  for (int slot : {1, 2, 3, 4, 5}) shop->toggle_slot(slot);
  EXPECT_TRUE(shop->is_slot_chosen(6)) << "the twin of slot 5 lights with it";
  // Slot 5 lights its twin but stores the id once, so the green row holds two of the three cards
  // it needs and could not be confirmed yet.
  ASSERT_EQ(shop->posi_add_target(), (Ids{"111", "1102"}));
  // A list holding one card twice (as a restored or scripted choice may) adds two cards.
  shop->set_posi_add_target({"111", "1102", "1102"});
  ASSERT_TRUE(shop->confirm_enabled());
  shop->_on_confirm_button_pressed();

  // These are references to the run's own decks and not copies, so the last size check below also
  // sees whatever a second confirm might add.
  Json& full = run_->hand.full_deck();
  Json& remaining = run_->hand.current_remaining_deck();
  // Seven is the old card plus three red and three green ones. A new card that landed on key 7 or
  // on another new card's key would make the total smaller.
  EXPECT_EQ(full.size(), 7u);
  EXPECT_EQ(remaining.size(), 6u);
  std::multiset<int> added;
  for (auto it = remaining.begin(); it != remaining.end(); ++it) {
    // The key is asserted first because indexing a non-const Json with a missing key would create
    // a null entry and hide the gap.
    ASSERT_TRUE(full.contains(it.key()));
    EXPECT_EQ(full[it.key()], it.value());
    const long long key = std::stoll(it.key());
    EXPECT_GE(key, 1);
    EXPECT_LE(key, 100000);
    const int id = it.value()["index"].get<int>();
    added.insert(id);
    // A card without a start stack in the catalogue must be stored with 0.
    EXPECT_EQ(it.value()["stack"].get<double>(),
              ItemDic::instance().item(id).start_stack.value_or(0));
    EXPECT_EQ(it.value()["tags"], Json::object());
    EXPECT_EQ(it.value()["level"], 0);
  }
  // A multiset keeps duplicates, so both copies of 1102 have to be present; a plain set would
  // accept one.
  EXPECT_EQ(added, (std::multiset<int>{212, 2131, 203, 111, 1102, 1102}));
  EXPECT_EQ(run_->cards_selected_prevday, 6);
  // These two keys point at the last card added from each row: 203 ends the red list and 1102 the
  // green one.
  EXPECT_EQ(remaining[run_->hand.tuto_nega_dictkey]["index"], 203);
  EXPECT_EQ(remaining[run_->hand.tuto_posi_dictkey]["index"], 1102);

  // On to the real shop, with the next day free to start and the run saved.
  EXPECT_EQ(shop->phase(), Phase::RealShop);
  EXPECT_TRUE(run_->start_day_enabled);
  EXPECT_EQ(run_->saves, 1);
  EXPECT_FALSE(shop->view.shop_slots->is_visible());
  EXPECT_TRUE(shop->view.real_shop->is_visible());
  // The handlers and the buttons are both checked: the choice must be shut off on screen, and the
  // direct calls further down must do nothing either.
  for (const auto& slot : shop->view.slots) EXPECT_TRUE(slot.button->is_disabled());
  EXPECT_TRUE(shop->view.reroll_button->is_disabled());

  // The choice is over: nothing more is added or chosen.
  shop->_on_confirm_button_pressed();
  shop->toggle_slot(1);
  EXPECT_EQ(remaining.size(), 6u);
  // A repeated confirm must not save a second time either.
  EXPECT_EQ(run_->saves, 1);
}

TEST_F(DayendShopTest, AnExemptRunMayTakeNothing) {
  // Character 3 is exempt from the count, so confirming an empty choice still moves the shop on,
  // leaving the deck empty and the day's count at 0.
  run_->character = 3;
  dayend_shop* shop = open(fixed_cards());
  shop->_on_confirm_button_pressed();
  EXPECT_TRUE(run_->hand.full_deck().empty());
  EXPECT_EQ(run_->cards_selected_prevday, 0);
  EXPECT_EQ(shop->phase(), Phase::RealShop);
}

TEST_F(DayendShopTest, ADisabledConfirmAddsNothing) {
  dayend_shop* shop = open(fixed_cards());
  shop->toggle_slot(1);
  // The handler is called directly, past the disabled button, so it has to check the rule itself.
  // With the green row empty it must leave the deck, the phase and the save count untouched.
  shop->_on_confirm_button_pressed();
  EXPECT_TRUE(run_->hand.full_deck().empty());
  EXPECT_EQ(shop->phase(), Phase::CardChoice);
  EXPECT_EQ(run_->saves, 0);
}

TEST_F(DayendShopTest, TheTutorialHoldsTheConfirmThenWalksThroughTheShop) {
  // The tutorial step is a double because it has in-between steps such as 18.1. The row gives the
  // step before the confirm, whether the confirm goes through, and the step and start-day flag
  // afterwards.
  struct Case {
    double step;
    bool confirms;
    double step_after;
    bool start_day_after;
  };
  // Below 19 the confirm is held even with a full choice. At 19 it goes through, moves the
  // tutorial to 20 and keeps the next day held back. At 24 it behaves as in an ordinary run and
  // leaves the step alone.
  const std::vector<Case> cases = {{18, false, 18, false},
                                   {18.1, false, 18.1, false},
                                   {18.2, false, 18.2, false},
                                   {19, true, 20, false},
                                   {24, true, 24, true}};
  for (const Case& c : cases) {
    // A new run per row, so that cards confirmed in one row are not counted in the next.
    fresh_run();
    run_->tuto_step = c.step;
    dayend_shop* shop = open(fixed_cards());
    // The reroll opens at the same step as the confirm, so the tutorial's fixed cards cannot be
    // swapped before then.
    EXPECT_EQ(shop->view.reroll_button->is_disabled(), c.step < 19) << c.step;
    shop->toggle_slot(1);
    shop->toggle_slot(4);
    shop->_on_confirm_button_pressed();
    // One card from each row makes two, or none at all while the tutorial holds the confirm.
    EXPECT_EQ(run_->hand.full_deck().size(), c.confirms ? 2u : 0u) << c.step;
    EXPECT_DOUBLE_EQ(run_->tuto_step, c.step_after);
    EXPECT_EQ(run_->start_day_enabled, c.start_day_after) << c.step;
  }
}

TEST_F(DayendShopTest, RowLabelsNameTheCountAboveOne) {
  run_->add_count_value = 3;
  dayend_shop* shop = open();
  EXPECT_EQ(shop->view.nega_text->get_text(), "[center]CHOOSE 3 NEGATIVE CARDS");
  EXPECT_EQ(shop->view.posi_text->get_text(), "[center]CHOOSE 3 POSITIVE CARDS");
}

// ---- seen lists ----

TEST_F(DayendShopTest, OpeningRecordsTheCardOffersAsSeen) {
  Json meta = Json::object();
  // Card 212 is already known before any shop opens, so the checks can tell adding to the list
  // from replacing it.
  meta["seen_cards"] = Json::array({212});
  meta["seen_perks"] = Json::array();
  meta["seen_pills"] = Json::array();
  // The file has to exist beforehand, since the shop adds to a meta file but does not create one.
  ASSERT_TRUE(MetaFile::write(meta));
  // The shop before day 1 sells no pills, so its pills are not seen.
  run_->day = 1;
  open(fixed_cards());
  EXPECT_EQ(MetaFile::read().data["seen_pills"], Json::array());
  run_->day = 2;
  open(fixed_cards());
  // Handed-in offers are not drawn, so only drawn ones count; draw some now.
  dayend_shop* shop = open();
  Json seen = MetaFile::read().data["seen_cards"];
  std::vector<long long> ids = seen.get<std::vector<long long>>();
  // The earlier entry stays at the front, so newly seen cards go after it.
  EXPECT_EQ(ids.front(), 212);
  for (const std::string& id : shop->card_offers())
    EXPECT_EQ(std::count(ids.begin(), ids.end(), std::stoll(id)), 1) << id;
  const std::vector<long long> pills = MetaFile::read().data["seen_pills"].get<std::vector<long long>>();
  for (const std::string& id : {shop->pill_offer(1), shop->pill_offer(2)})
    EXPECT_EQ(std::count(pills.begin(), pills.end(), std::stoll(id)), 1) << id;
}

TEST_F(DayendShopTest, WithoutAMetaFileTheShopMakesNone) {
  // No meta file is written first, so the opening finds nothing to record into and must leave it
  // that way.
  open();
  EXPECT_FALSE(eng::exists(MetaFile::META_FILE));
}

// ---- on screen ----

namespace ui {

// Builds a mouse event by hand. The default for pressed suits both a movement and a release.
eng::InputEvent pointer(eng::InputEvent::Kind kind, eng::Vec2 at, bool pressed = false) {
  eng::InputEvent e;
  e.kind = kind;
  e.position = at;
  e.pressed = pressed;
  e.button_index = 1;
  return e;
}

// Builds the press of a named input action; a release is made by clearing pressed on the result.
eng::InputEvent action(const char* name) {
  eng::InputEvent e;
  e.kind = eng::InputEvent::Kind::Action;
  e.action = name;
  e.pressed = true;
  return e;
}

}  // namespace ui

// Input and focus need a root that routes them, so these tests place the shop under a GuiRoot and
// drive it with events, where the tests above mostly call its methods.
class DayendShopOnScreenTest : public DayendShopTest {
 protected:
  // The shop inside an interface root, as the window shows it.
  dayend_shop* open_on_screen(const ShopPresets& presets = {}) {
    // The old tree is replaced, and the shop in it goes too. A pointer or reference taken from an
    // earlier call must not be used after this.
    tree_ = std::make_unique<eng::SceneTree>();
    root_ = tree_->get_root()->add_child_new<eng::GuiRoot>();
    auto shop = std::make_unique<dayend_shop>();
    // The offers and the run are set before the shop joins the tree, so that it already has both
    // when it opens. The run is lent by plain pointer and stays owned by the fixture.
    shop->apply_presets(presets);
    shop->set_mainscreen(run_.get());
    return static_cast<dayend_shop*>(root_->add_child(std::move(shop)));
  }
  void click(const eng::Control& control) {
    const eng::Rect2 r = control.get_global_rect();
    // Aims at the middle of the control: one at x 100 with a width of 40 is clicked at 120.
    const eng::Vec2 at{r.position.x + r.size.x / 2, r.position.y + r.size.y / 2};
    // The pointer moves there first, then presses and releases, as a real mouse would, so hovering
    // comes before the click.
    for (eng::InputEvent e : {ui::pointer(eng::InputEvent::Kind::MouseMotion, at),
                              ui::pointer(eng::InputEvent::Kind::MouseButton, at, true),
                              ui::pointer(eng::InputEvent::Kind::MouseButton, at, false)}) {
      root_->push_input(e);
    }
  }
  void send(const char* action) {
    eng::InputEvent e = ui::action(action);
    // Actions enter through the tree, so they can reach the shop's own shortcuts as well as the
    // focused control.
    tree_->push_input(e);
  }

  // Not owned: it belongs to the current tree and is set again by each open_on_screen.
  eng::GuiRoot* root_ = nullptr;
};

TEST_F(DayendShopOnScreenTest, ClickingTheSlotsAndTheConfirmTakesTheCards) {
  dayend_shop* shop = open_on_screen(fixed_cards());
  click(*shop->view.confirm_button);
  EXPECT_EQ(shop->phase(), Phase::CardChoice) << "a disabled confirm ignores the click";
  // Index 2 is slot 3, which offers 203, and index 4 is slot 5, which offers 1103.
  click(*shop->view.slots[2].button);
  click(*shop->view.slots[4].button);
  EXPECT_EQ(shop->nega_add_target(), Ids{"203"});
  EXPECT_EQ(shop->posi_add_target(), Ids{"1103"});
  click(*shop->view.confirm_button);
  EXPECT_EQ(shop->phase(), Phase::RealShop);
  EXPECT_EQ(run_->hand.full_deck().size(), 2u);
}

TEST_F(DayendShopOnScreenTest, GamepadButtonsFindTheChoiceAndItsConfirm) {
  run_->character = 3;  // the confirm is enabled from the start
  dayend_shop* shop = open_on_screen(fixed_cards());
  send("ControllerX");
  EXPECT_TRUE(shop->view.slots[0].button->has_focus());
  send("ControllerRt");
  EXPECT_TRUE(shop->view.confirm_button->has_focus());

  // While the next day could start, the trigger leaves the focus alone.
  shop->view.slots[0].button->grab_focus();
  // Set after opening, because the opening itself clears this flag.
  run_->start_day_enabled = true;
  send("ControllerRt");
  EXPECT_TRUE(shop->view.slots[0].button->has_focus());
}

TEST_F(DayendShopOnScreenTest, TheFocusShowsOnePassiveOffersTooltipAtATime) {
  ShopPresets p = fixed_cards();
  p.indexp1 = "2001";
  p.indexp2 = "2012";
  p.indexp3 = "2030";
  // Enough tokens that the purchase of the passive pack cannot fail for want of money.
  run_->tokens_held = 100;
  dayend_shop* shop = open_on_screen(p);
  // The pack is sold in the real shop, so a valid card choice has to be confirmed before it can be
  // bought.
  shop->toggle_slot(1);
  shop->toggle_slot(4);
  shop->_on_confirm_button_pressed();
  shop->_on_buy_perk_button_pressed();
  ASSERT_EQ(shop->phase(), Phase::PackChoice);
  // Lists every slot whose tooltip is visible, so a comparison also catches a second one left
  // open. The panel may still be null, since tooltips can be built as late as their first showing.
  auto shown = [shop] {
    std::vector<int> slots;
    for (int slot = 1; slot <= 3; ++slot) {
      const eng::Panel* panel =
          shop->view.real.perks[static_cast<std::size_t>(slot - 1)].tooltip.panel;
      if (panel && panel->is_visible()) slots.push_back(slot);
    }
    return slots;
  };
  ASSERT_TRUE(shop->view.real.perks[0].button->has_focus());
  EXPECT_EQ(shown(), std::vector<int>{1}) << "the focused first offer shows its tooltip";
  EXPECT_EQ(shop->view.real.perks[0].tooltip.name->get_text(),
            "[b]" + eng::tr(PassiveDic::instance().item(shop->perk_offer(1)).name));
  send("ui_right");
  ASSERT_TRUE(shop->view.real.perks[1].button->has_focus());
  EXPECT_EQ(shown(), std::vector<int>{2});
  EXPECT_EQ(shop->view.real.perks[1].tooltip.name->get_text(),
            "[b]" + eng::tr(PassiveDic::instance().item(shop->perk_offer(2)).name));
  // The pointer leaving an offer hides it as well; a confirm closes the pack with none.
  shop->view.real.perks[1].button->mouse_exited.emit();
  EXPECT_EQ(shown(), std::vector<int>{});
  shop->view.real.perks[2].button->mouse_entered.emit();
  EXPECT_EQ(shown(), std::vector<int>{3});
  shop->choose_perk(3);
  shop->_on_confirm_passive_button_pressed();
  EXPECT_EQ(shop->phase(), Phase::RealShop);
  EXPECT_EQ(shown(), std::vector<int>{});
}

TEST_F(DayendShopOnScreenTest, TheEventScreenTakesTheGamepadAndTheKeyboard) {
  run_->day = 6;
  dayend_shop* shop = open_on_screen();
  EXPECT_TRUE(shop->view.event.confirm_button->has_focus()) << "the confirm waits focused";
  // The two gamepad shortcuts move between the event and its confirm, and the tooltip must follow
  // the focus in both directions.
  send("ControllerX");
  EXPECT_TRUE(shop->view.event.button->has_focus());
  EXPECT_TRUE(shop->view.event.tooltip.panel->is_visible())
      << "the focused event shows its tooltip";
  send("ControllerRt");
  EXPECT_TRUE(shop->view.event.confirm_button->has_focus());
  EXPECT_FALSE(shop->view.event.tooltip.panel->is_visible());
  click(*shop->view.event.confirm_button);
  EXPECT_EQ(shop->phase(), Phase::AddType);
}

}  // namespace
}  // namespace qm

namespace qm {
namespace {

// The keyboard's accept, pressed and let go, on the focused control.
void accept(eng::SceneTree& tree) {
  // The release is sent as well, so the button gets a complete press and a later accept starts
  // from a clean state.
  for (bool down : {true, false}) {
    eng::InputEvent e = ui::action("ui_accept");
    e.pressed = down;
    tree.push_input(e);
  }
}

// Every control the keyboard's arrows reach from `start`, trying each direction from
// each control reached.
std::set<const eng::Control*> reachable(eng::GuiRoot& root, eng::Control& start,
                                        const std::function<void(const char*)>& send) {
  // The start counts as reached from the outset. A control is queued only when the insertion finds
  // it new, so each is tried once and the search ends even though the arrows lead in circles.
  std::set<const eng::Control*> seen{&start};
  std::vector<eng::Control*> todo{&start};
  while (!todo.empty()) {
    eng::Control* at = todo.back();
    todo.pop_back();
    for (const char* dir : {"ui_left", "ui_right", "ui_up", "ui_down"}) {
      // The focus is put back before each direction, because the previous arrow may have moved it.
      // For the same reason it can end up anywhere afterwards, and callers must set it themselves.
      at->grab_focus();
      send(dir);
      eng::Control* now = root.get_focus_owner();
      if (now && seen.insert(now).second) todo.push_back(now);
    }
  }
  return seen;
}

TEST_F(DayendShopOnScreenTest, TheArrowsReachEveryControlOfTheCardChoiceAndTheFocusShows) {
  run_->character = 3;  // the confirm is enabled from the start
  dayend_shop* shop = open_on_screen(fixed_cards());
  eng::Button& first = *shop->view.slots[0].button;
  ASSERT_TRUE(first.has_focus()) << "slot 1 waits focused";
  EXPECT_TRUE(shop->view.tooltips[0].panel->is_visible()) << "the focused offer shows its tooltip";
  EXPECT_GT(first.get_self_modulate().a, 0.0f) << "the focus can be seen on the see-through slot";

  const std::set<const eng::Control*> seen =
      reachable(*root_, first, [this](const char* a) { send(a); });
  // Six card slots, the upgrades and three buttons. The result may contain more than these, but a
  // missing one is reported by its path.
  std::vector<const eng::Control*> expected;
  for (ShopView::CardSlot& slot : shop->view.slots) expected.push_back(slot.button);
  for (ShopView::UpgradeSlot& up : shop->view.upgrades) expected.push_back(up.button);
  expected.insert(expected.end(), {shop->view.reroll_button, shop->view.rare_shop_button,
                                   shop->view.confirm_button});
  for (const eng::Control* c : expected) EXPECT_TRUE(seen.count(c)) << c->get_path();

  // The search left the focus at an unknown place, so it is set here before looking at what is
  // shown.
  shop->view.slots[3].button->grab_focus();
  EXPECT_FALSE(shop->view.tooltips[0].panel->is_visible()) << "leaving hides it";
  EXPECT_FLOAT_EQ(first.get_self_modulate().a, 0.0f);
  EXPECT_TRUE(shop->view.tooltips[3].panel->is_visible());
  accept(*tree_);
  EXPECT_TRUE(shop->is_slot_chosen(4)) << "the keyboard chooses the focused offer";
}

TEST_F(DayendShopOnScreenTest, TheArrowsReachTheCardTypeScreensAndTheirGift) {
  run_->day = 1;
  dayend_shop* shop = open_on_screen();
  PoolView& p = shop->view.pool;
  ASSERT_TRUE(p.offers[0].button->has_focus());
  EXPECT_TRUE(p.offers[0].tooltip->is_visible());
  accept(*tree_);
  // The offer's id is a string while the selection is a number, so it is converted before
  // comparing.
  EXPECT_EQ(shop->selected_pool(), std::stoi(shop->pool_offer(1)));
  std::set<const eng::Control*> seen = reachable(*root_, *p.offers[0].button, [this](const char* a) { send(a); });
  EXPECT_TRUE(seen.count(p.offers[1].button));
  EXPECT_TRUE(seen.count(p.confirm_button));
  // The type chosen above is confirmed by keyboard, and this must open the gift step inside the
  // same screen.
  p.confirm_button->grab_focus();
  accept(*tree_);
  ASSERT_TRUE(shop->gift_step_open());
  EXPECT_TRUE(p.gift_button->has_focus()) << "the gift takes the focus";
  EXPECT_TRUE(p.gift_tooltip->is_visible());
  // The gift step has its own controls, so the search starts again from the gift and the earlier
  // result is discarded.
  seen = reachable(*root_, *p.gift_button, [this](const char* a) { send(a); });
  EXPECT_TRUE(seen.count(p.take_button));
  EXPECT_TRUE(seen.count(p.skip_button));

  // The week's removal: its places and confirm.
  run_->day = 6;
  run_->id_pool = {0, 1, 2, 3, 4};
  // This drops the first shop and its view with it, so p no longer refers to anything valid and
  // the lines below go through the new shop.
  shop = open_on_screen();
  shop->_on_confirm_event_button_pressed();
  ASSERT_TRUE(shop->view.pool.places[0].button->has_focus());
  accept(*tree_);
  seen = reachable(*root_, *shop->view.pool.places[0].button, [this](const char* a) { send(a); });
  for (PoolView::Choice& place : shop->view.pool.places) EXPECT_TRUE(seen.count(place.button));
  EXPECT_TRUE(seen.count(shop->view.pool.delete_confirm_button));
}

TEST_F(DayendShopOnScreenTest, LargerTooltipsAndThePadsGlyph) {
  // Both settings are in place before the shop opens, because it reads the size and the glyph from
  // the run.
  run_->big_tooltips = true;
  run_->glyph = "(X)";
  dayend_shop* shop = open_on_screen(fixed_cards());
  shop->show_card_tooltip(3);  // built as it first shows
  EXPECT_FLOAT_EQ(shop->view.tooltips[2].panel->get_scale().x, dayend_shop::TOOLTIP_LARGE);
  // This tooltip is checked without being shown first, unlike the card's above, so it must already
  // have the larger size once the shop is open.
  EXPECT_FLOAT_EQ(shop->view.real.pills[1].tooltip.panel->get_scale().y,
                  dayend_shop::TOOLTIP_LARGE);
  EXPECT_EQ(shop->view.title->get_text(), "[center](X) AFTER HOURS");
  // The setting switched off while the shop is open: for the tooltips built and those
  // built after.
  shop->set_all_scales(false);
  EXPECT_FLOAT_EQ(shop->view.tooltips[2].panel->get_scale().x, 1.0f);
  // This one is built after the switch, so the shop must remember the new setting and not just
  // rescale the panels it already has.
  shop->show_upgrade_tooltip(1);
  EXPECT_FLOAT_EQ(shop->view.upgrades[0].tooltip->get_scale().x, 1.0f);
  run_->glyph.clear();
  EXPECT_EQ(open_on_screen()->view.title->get_text(), "[center]AFTER HOURS");
  // The weekly event and the card-type screens, built when their step comes, take the
  // larger size too.
  run_->day = 6;
  // The switch above changed the open shop and not the run's setting, so a newly opened shop is
  // large again.
  EXPECT_FLOAT_EQ(open_on_screen()->view.event.tooltip.panel->get_scale().x,
                  dayend_shop::TOOLTIP_LARGE);
  run_->day = 1;
  // The reference stays valid because the tree keeps the shop until the next open_on_screen. The
  // last place and the gift are not on show yet, but their tooltips must already be scaled.
  const PoolView& p = open_on_screen()->view.pool;
  EXPECT_FLOAT_EQ(p.offers[1].tooltip->get_scale().x, dayend_shop::TOOLTIP_LARGE);
  EXPECT_FLOAT_EQ(p.places[4].tooltip->get_scale().x, dayend_shop::TOOLTIP_LARGE);
  EXPECT_FLOAT_EQ(p.gift_tooltip->get_scale().x, dayend_shop::TOOLTIP_LARGE);
}

}  // namespace
}  // namespace qm
