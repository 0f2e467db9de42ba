// The shop opened over a real run screen: the offers come from the run's own pools, the
// confirmed cards land in the run's deck beside the cards it started with, the start-day
// button follows the card choice and the run is saved a second after the opening.

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "engine/audio/audio_server.h"
#include "engine/core/scene_tree.h"
#include "engine/core/task.h"
#include "engine/io/random.h"
#include "engine/io/temp_data_dir.h"
#include "engine/io/translation.h"
#include "engine/ui/button.h"
#include "engine/ui/gui_root.h"
#include "engine/ui/rich_text_label.h"
#include "game/catalogue/item_dic.h"
#include "game/core/game_numbers.h"
#include "game/core/main_screen.h"
#include "game/core/game_window.h"
#include "game/core/services.h"
#include "game/dayend/day_cycle.h"
#include "game/dayend/main_shop_run.h"
#include "game/turn/day_play.h"
#include "game/title/save_num.h"

namespace qm {
namespace {

using Json = nlohmann::ordered_json;

// The run screen, counting its saves.
class CountingRun : public MainScreen {
 public:
  // Replaces the real save with a count, so the tests can tell how often the run was saved without
  // writing one.
  void save() override { ++saves; }
  int saves = 0;
};

// Boots a complete run screen for each test, without sound or a window. Members are destroyed in
// reverse order, so the tree goes before the audio server and the temporary data folder that were
// set up ahead of it.
class MainShopRunTest : public ::testing::Test {
 protected:
  void SetUp() override {
    eng::set_locale("en");
    SaveNum::reset();
    ItemDic::instance().reset_run_state();
    // Seeded before the run screen is created, so that its random draws are repeatable from the
    // start.
    eng::rng().seed(21);
    // Under a GUI root, as in the window, so that its controls can take the focus.
    gui_ = tree_.get_root()->add_child_new<eng::GuiRoot>();
    run_ = static_cast<CountingRun*>(gui_->add_child(std::make_unique<CountingRun>()));
    // 62 steps of 0.05 make 3.1 seconds, taken in small steps so that waits which follow one
    // another can each run out.
    for (int i = 0; i < 62; ++i) tree_.advance(0.05);  // the start-up's waits
  }
  void TearDown() override {
    // The run is taken out before the shared catalogue and save number are reset, and so does not
    // see them change while it is in the tree.
    gui_->remove_child(run_);
    SaveNum::reset();
    ItemDic::instance().reset_run_state();
  }

  eng::TempDataDir data_;
  eng::AudioServer audio_{eng::AudioOutput::Null};
  ScopedAudio installed_audio_{&audio_};
  ScopedGameWindow headless_window_{nullptr};
  eng::SceneTree tree_;
  eng::GuiRoot* gui_ = nullptr;
  CountingRun* run_ = nullptr;
};

TEST_F(MainShopRunTest, ConfirmedCardsJoinTheRunsDeck) {
  ASSERT_TRUE(run_->has_booted());
  // A copy, so it still holds the starting deck after the confirm changes the run's own.
  const Json deck_before = run_->full_deck;
  ASSERT_FALSE(deck_before.empty());
  // Day 3 is neither the first day nor a weekly event day, so the shop opens straight on the card
  // choice.
  run_->calendar.set_today_rework_day(3);
  int rerolled = 0;
  run_->signals.shop_rerolled.connect([&rerolled] { ++rerolled; });
  // Cleared here so that saves made during the start-up are not counted.
  run_->saves = 0;

  dayend_shop* shop = load_day_end_shop(*run_);
  ASSERT_NE(shop, nullptr);
  EXPECT_TRUE(run_->shop_loaded);
  EXPECT_EQ(rerolled, 1) << "the opening reaches what listens to rerolls";
  EXPECT_EQ(shop->phase(), dayend_shop::Phase::CardChoice);
  EXPECT_TRUE(run_->view.start_day_button->is_disabled());
  const ItemDic& dic = ItemDic::instance();
  for (int slot = 1; slot <= 3; ++slot) {
    const std::string& id = shop->card_offer(slot);
    // The first row must be red; card 1000 is allowed as well, since it stands in when there is
    // nothing to draw.
    EXPECT_TRUE(id == "1000" || dic.check_skill_color(id) == "RED") << id;
  }

  // A second call while the shop is open must return that shop and not add another.
  EXPECT_EQ(load_day_end_shop(*run_), shop) << "one shop at a time";

  shop->toggle_slot(1);
  shop->toggle_slot(4);
  shop->_on_confirm_button_pressed();
  EXPECT_EQ(run_->full_deck.size(), deck_before.size() + 2);
  for (auto it = deck_before.begin(); it != deck_before.end(); ++it)
    EXPECT_EQ(run_->full_deck[it.key()], it.value()) << "kept: " << it.key();
  std::multiset<int> added;
  for (const std::string& key :
       {run_->card_hand->tuto_nega_dictkey, run_->card_hand->tuto_posi_dictkey}) {
    // With one card taken per row, these two keys name both new cards. Neither may have been in
    // use before, or a starting card would have been replaced.
    ASSERT_FALSE(deck_before.contains(key));
    ASSERT_TRUE(run_->current_remaining_deck.contains(key));
    added.insert(run_->full_deck[key]["index"].get<int>());
  }
  EXPECT_EQ(added, (std::multiset<int>{std::stoi(shop->card_offer(1)), std::stoi(shop->card_offer(4))}));
  EXPECT_EQ(run_->cards_selected_prevday, 2);
  EXPECT_FALSE(run_->view.start_day_button->is_disabled());
  // No time has passed since the opening, so this one save comes from the confirm and not from the
  // delayed save.
  EXPECT_EQ(run_->saves, 1);
}

// A shop the run screen opens, a new one or one a load opens again, is saved once, a
// second after it opens.
TEST_F(MainShopRunTest, TheRunScreenSavesItsShopOnceASecondAfterItOpens) {
  ASSERT_TRUE(run_->has_booted());
  run_->calendar.set_today_rework_day(3);
  run_->saves = 0;
  // Started through the day cycle and not by the free function used above, because this test is
  // about the save that follows when the run screen opens its shop.
  eng::start(run_->day_cycle, run_->day_cycle->load_day_end_shop());
  ASSERT_NE(run_->day_cycle->end_day_shop(), nullptr);
  // 19 steps of 0.05 make 0.95 seconds, just short of the one-second delay. The 40 that follow
  // bring it to 2.95, which is enough for a repeated save to show up.
  for (int i = 0; i < 19; ++i) tree_.advance(0.05);
  EXPECT_EQ(run_->saves, 0);
  for (int i = 0; i < 40; ++i) tree_.advance(0.05);
  EXPECT_EQ(run_->saves, 1);
}

TEST_F(MainShopRunTest, TheShopOpensWithTheRunsPricesAndChances) {
  ASSERT_TRUE(run_->has_booted());
  run_->calendar.set_today_rework_day(3);
  // A reference into the run, changed before the shop is opened so that the opening already uses
  // these values. They differ from one another, so a mixed-up field would be noticed.
  ShopDefaults& d = run_->shop_defaults;
  d.rare_shop_chance = 0;  // common offers only
  d.start_reroll_cost = 4;
  d.rare_reroll_cost = 7;
  d.add_count = 3;
  d.shop_price_mult = 2;
  d.remaining_rare_reroll = 12;

  // Asked directly first, so that a failure shows whether the adapter or the shop lost the value.
  MainShopRun answers(*run_);
  EXPECT_EQ(answers.rare_shop_chance(), 0);
  EXPECT_EQ(answers.start_reroll_cost(), 4);
  EXPECT_EQ(answers.rare_reroll_cost(), 7);
  EXPECT_EQ(answers.add_count(), 3);
  EXPECT_EQ(answers.shop_price_mult(), 2);
  EXPECT_EQ(answers.remaining_rare_reroll(), 12);

  dayend_shop* shop = load_day_end_shop(*run_);
  ASSERT_NE(shop, nullptr);
  EXPECT_EQ(shop->reroll_cost(), 4);
  EXPECT_EQ(shop->rare_reroll_cost, 7);
  EXPECT_EQ(shop->view.nega_text->get_text(), "[center]CHOOSE 3 NEGATIVE CARDS");
  const ItemDic& dic = ItemDic::instance();
  auto in = [](const std::vector<std::string>& pool, const std::string& id) {
    return std::find(pool.begin(), pool.end(), id) != pool.end();
  };
  for (int slot = 1; slot <= 6; ++slot) {
    const std::string& id = shop->card_offer(slot);
    // With the rare chance at 0, the normal pool of the row's colour is the one source left.
    EXPECT_TRUE(in(slot <= 3 ? dic.norm_nega_pool : dic.norm_posi_pool, id))
        << "slot " << slot << ": " << id << " is not a common offer";
  }
  const CardRecord& first = dic.item(shop->card_offer(1));
  // The price multiplier of 2 has to reach the label: a card with a base price of 10 would show
  // 20.
  EXPECT_EQ(shop->view.slots[0].price->get_text(),
            "[center]" + GameNumbers::text(first.price * 2) + " GOLD");
}

TEST_F(MainShopRunTest, TheShopsTutorialStepIsTheRunsOwn) {
  MainShopRun answers(*run_);
  int shown = 0;
  // Counts how often the run is told to show the next tutorial step. Writing the step straight
  // into a field would leave this at 0.
  run_->tutorial_hooks.seams.trigger_next_tutorial = [&shown] { ++shown; };
  answers.set_tuto_current_step(18.1);
  EXPECT_EQ(run_->tutorial_hooks.tuto_current_step(), 18.1);
  EXPECT_EQ(shown, 1) << "the shop's step goes through the run's setter";
  // The other direction: a step set on the run must be what the shop reads, so neither side may
  // keep a copy of its own.
  run_->tutorial_hooks.set_tuto_current_step(23);
  EXPECT_EQ(answers.tuto_current_step(), 23);
}

TEST_F(MainShopRunTest, TheTutorialsShopStepFocusesTheOpenShopsFirstSlot) {
  ASSERT_TRUE(run_->has_booted());
  run_->calendar.set_today_rework_day(3);
  dayend_shop* shop = load_day_end_shop(*run_);
  ASSERT_NE(shop, nullptr);
  eng::Button* slot_1 = shop->view.slots[0].button;
  ASSERT_NE(slot_1, nullptr);
  // A day under way: TRADE can take the focus.
  run_->day_play->desk.trade = DayPlay::ButtonState{};
  // Changing the desk state does not update the buttons by itself; the signal makes the screen
  // take it over, so that TRADE can be focused.
  run_->day_play->desk_changed.emit();
  // The focus must really leave the shop here, or the last check would pass without the tutorial
  // step doing anything.
  ASSERT_TRUE(run_->view.deal_button->grab_focus());  // away from the shop's own choice
  run_->tutorial_hooks.set_tuto_current_step(19);
  EXPECT_TRUE(slot_1->has_focus());
}

}  // namespace
}  // namespace qm
