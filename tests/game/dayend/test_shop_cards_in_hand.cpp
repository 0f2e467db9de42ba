// The cards chosen in the shop reach the hand: a real run screen of character 1 played
// from its first press through the opening shop, the trading days, their reports and the
// day-end shops, with the buttons a player presses. Each chosen card must be in the deck
// under a key no card had before, as the card chosen, and come up in a later day's hand.
#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "engine/audio/audio_server.h"
#include "engine/core/scene_tree.h"
#include "engine/io/random.h"
#include "engine/io/temp_data_dir.h"
#include "engine/io/translation.h"
#include "engine/ui/button.h"
#include "game/catalogue/item_dic.h"
#include "game/core/main_screen.h"
#include "game/core/game_window.h"
#include "game/core/services.h"
#include "game/dayend/day_cycle.h"
#include "game/dayend/dayend_report.h"
#include "game/dayend/dayend_shop.h"
#include "game/save/meta_file.h"
#include "game/support/shop_walk.h"
#include "game/title/save_num.h"
#include "game/turn/card_hand.h"
#include "game/turn/day_play.h"
#include "game/turn/deck_display.h"
#include "game/turn/my_skill_button.h"
#include "game/turn/pill_row.h"
#include "game/turn/tick_clock.h"

namespace qm {
namespace {

using Json = nlohmann::ordered_json;
using Phase = dayend_shop::Phase;

class ShopCardsInHandTest : public ::testing::Test {
 protected:
  void SetUp() override {
    eng::set_locale("en");
    SaveNum::reset();
    ItemDic::instance().reset_run_state();
    eng::rng().seed(5);
    SaveNum& s = SaveNum::instance();
    s.current_char = 1;
    s.difficulty = 0;
    s.tutorial_enabled = false;
    s.save_number = 1;
    MetaFile::startup();
    tree_ = std::make_unique<eng::SceneTree>();
    run = static_cast<MainScreen*>(tree_->get_root()->add_child(std::make_unique<MainScreen>()));
    advance(3.2);
    ASSERT_TRUE(run->has_booted());
    cycle = run->day_cycle;
    day = run->day_play;
    // No week's target stops the run while the test plays its days.
    run->week_due_debt = 1;
    run->week_debt_mult = 0;
    run->early_week_debt_mult = 0;
  }
  void TearDown() override {
    tree_.reset();
    SaveNum::reset();
    ItemDic::instance().reset_run_state();
  }

  void advance(double seconds) {
    for (double t = 0; t < seconds - 1e-9; t += 0.05) tree_->advance(0.05);
  }
  // Steps time until `done`, at most `limit` seconds; whether it came.
  bool advance_until(const std::function<bool()>& done, double limit = 120) {
    for (double t = 0; t < limit; t += 0.05) {
      if (done()) return true;
      tree_->advance(0.05);
    }
    return done();
  }
  static bool usable(const eng::Button* b) { return b->is_visible() && !b->is_disabled(); }

  dayend_shop* shop() const { return dynamic_cast<dayend_shop*>(cycle->end_day_shop()); }
  bool hand_on_the_desk() const {
    const eng::Button* trade = run->view.deal_button;
    return day->desk.button_controls_visible && usable(trade) && !day->desk.trade.greyed &&
           !run->shop_loaded && run->tick_clock->queued_tick == 0 && day->queue_count() > 0 &&
           !cycle->daily_report() && !cycle->end_day_shop();
  }

  // The shop's card choice: one card of each colour, confirmed. The deck entries it
  // added, by key.
  std::map<std::string, int> choose_in_the_shop() {
    std::map<std::string, int> added;
    dayend_shop* s = nullptr;
    EXPECT_TRUE(advance_until(
        [&] {
          s = shop();
          return s && s->phase() != Phase::Closed;
        },
        10));
    if (!s) return added;
    // The weekly events and the type choices come first on some days; the card choice
    // is what this looks for.
    if (s->phase() != Phase::CardChoice) return added;
    s->toggle_slot(2);
    s->toggle_slot(5);
    std::multiset<int> chosen;
    for (const std::string& id : s->nega_add_target()) chosen.insert(std::stoi(id));
    for (const std::string& id : s->posi_add_target()) chosen.insert(std::stoi(id));
    EXPECT_EQ(chosen.size(), 2u);
    const Json before = run->card_hand->full_deck();
    EXPECT_TRUE(s->confirm_enabled());
    s->view.confirm_button->pressed.emit();
    const Json& after = run->card_hand->full_deck();
    std::multiset<int> got;
    for (auto it = after.begin(); it != after.end(); ++it) {
      if (before.contains(it.key())) {
        EXPECT_EQ(before[it.key()], it.value()) << "the cards held keep their entries";
        continue;
      }
      added[it.key()] = it.value()["index"].get<int>();
      got.insert(it.value()["index"].get<int>());
    }
    EXPECT_EQ(got, chosen) << "each chosen card once, each under a key of its own";
    EXPECT_EQ(after.size(), before.size() + chosen.size());
    return added;
  }
  // The run's first press opens the opening shop, which takes a card type and closes;
  // day 1 is played and its report leads on to the first day-end shop.
  void through_day_one() {
    run->view.start_day_button->pressed.emit();
    ASSERT_TRUE(advance_until([&] { return shop() != nullptr; }, 10));
    ASSERT_EQ(shop()->phase(), Phase::AddType);
    testing::pass_shop_choices(*shop());
    ASSERT_NO_FATAL_FAILURE(start_the_day());
    ASSERT_NO_FATAL_FAILURE(play_the_day());
  }
  void start_the_day() {
    ASSERT_TRUE(advance_until([&] { return usable(run->view.start_day_button); }, 10));
    run->view.start_day_button->pressed.emit();
    ASSERT_TRUE(advance_until([&] { return hand_on_the_desk(); }, 30)) << "the day's hand is dealt";
  }
  // TRADE (pressed again while the desk asks to confirm it), then the hand plays out,
  // the report settles and its Next button leads on to the shop.
  void play_the_day() {
    ASSERT_TRUE(advance_until([&] {
      const dayend_report* r = cycle->daily_report();
      if (hand_on_the_desk()) run->view.deal_button->pressed.emit();
      return r && r->settled;
    })) << "the day ends in its report";
    ASSERT_FALSE(run->game_over_triggered());
    ASSERT_TRUE(advance_until(
        [&] {
          if (cycle->end_day_shop()) return true;
          if (cycle->daily_report() && cycle->next_button_control->is_visible() &&
              !cycle->next_button->is_disabled())
            cycle->next_button->pressed.emit();
          return false;
        },
        30))
        << "the report leads on to the shop";
  }
  std::vector<std::string> hand_keys() const {
    std::vector<std::string> keys;
    for (const MySkillButton* slot : run->card_hand->hand_slots())
      if (slot->has_card()) keys.push_back(slot->mydictkey);
    return keys;
  }

  eng::TempDataDir data_;
  eng::AudioServer audio_{eng::AudioOutput::Null};
  ScopedAudio installed_audio_{&audio_};
  ScopedGameWindow headless_window_{nullptr};
  std::unique_ptr<eng::SceneTree> tree_;
  MainScreen* run = nullptr;
  DayCycle* cycle = nullptr;
  DayPlay* day = nullptr;
};

TEST_F(ShopCardsInHandTest, ChosenCardsAreDrawnOnALaterDay) {
  ASSERT_NO_FATAL_FAILURE(through_day_one());
  std::map<std::string, int> waiting = choose_in_the_shop();
  ASSERT_EQ(waiting.size(), 2u) << "the first day-end shop offers its card choice";
  std::map<std::string, int> drawn;  // key -> the day it was first seen in the hand
  std::set<std::string> opening;
  for (const auto& [key, id] : waiting) opening.insert(key);
  bool day_end_choice = false;
  for (int d = 2; d <= 5 && !waiting.empty(); ++d) {
    SCOPED_TRACE("day " + std::to_string(d));
    start_the_day();
    ASSERT_EQ(run->calendar.today_rework_day(), d);
    for (const std::string& key : hand_keys()) {
      const auto it = waiting.find(key);
      if (it == waiting.end()) continue;
      // The card in the slot is the card chosen, still under its own entry.
      const MySkillButton* slot = nullptr;
      for (const MySkillButton* s : run->card_hand->hand_slots())
        if (s->mydictkey == key) slot = s;
      ASSERT_NE(slot, nullptr);
      EXPECT_EQ(slot->myindex, it->second);
      EXPECT_TRUE(run->card_hand->full_deck().contains(key));
      drawn[key] = d;
      waiting.erase(it);
    }
    play_the_day();
    // The day-end shop's cards join the ones still waiting for their draw.
    const std::map<std::string, int> more = choose_in_the_shop();
    if (!more.empty()) day_end_choice = true;
    for (const auto& [key, id] : more) {
      EXPECT_FALSE(drawn.contains(key)) << "a fresh key, never one a card had";
      waiting[key] = id;
    }
  }
  EXPECT_TRUE(day_end_choice) << "a day-end shop offered its card choice";
  for (const std::string& key : opening) EXPECT_TRUE(drawn.contains(key)) << key << " never drawn";
  bool a_day_end_card_drawn = false;
  for (const auto& [key, d] : drawn) a_day_end_card_drawn |= !opening.contains(key);
  EXPECT_TRUE(a_day_end_card_drawn) << "a card chosen after a day's play came up in a later hand";
}

}  // namespace
}  // namespace qm

namespace qm {
namespace {

// The real shop on a real run screen: a pill into the pill row, a pack's passive into
// the passive slots, a card removed from the deck, and the next day started from the
// real shop with the pack price back at its base and the removed card nowhere.
TEST_F(ShopCardsInHandTest, TheRealShopSellsToTheRunAndTheDayStartsFromIt) {
  ASSERT_NO_FATAL_FAILURE(through_day_one());
  ASSERT_EQ(choose_in_the_shop().size(), 2u);
  dayend_shop* s = shop();
  ASSERT_NE(s, nullptr);
  ASSERT_EQ(s->phase(), Phase::RealShop);
  EXPECT_TRUE(usable(run->view.start_day_button));
  run->position_fields.set_tokens(100);

  const std::size_t pills_before = run->pill_row->all_pill_indexes.size();
  eng::Button* pill_button = s->view.real.pills[0].button;
  pill_button->mouse_entered.emit();
  pill_button->pressed.emit();
  if (s->confirmation_pending(1)) pill_button->pressed.emit();
  EXPECT_EQ(run->pill_row->all_pill_indexes.size(), pills_before + 1);
  EXPECT_EQ(run->pill_row->all_pill_indexes.back(), std::stoi(s->pill_offer(1)));

  s->view.real.perk_buy_button->pressed.emit();
  if (s->confirmation_pending(0)) s->view.real.perk_buy_button->pressed.emit();
  ASSERT_EQ(s->phase(), Phase::PackChoice);
  EXPECT_TRUE(run->view.start_day_button->is_disabled());
  const int chosen = std::stoi(s->perk_offer(1));
  s->view.real.perks[0].button->pressed.emit();
  s->view.real.confirm_passive_button->pressed.emit();
  EXPECT_TRUE(run->has_passive(chosen));
  EXPECT_EQ(run->shop_defaults.temp_additional_perk_cost, dayend_shop::PACK_PRICE_STEP);

  // The target card opens the deck in its target mode; the card pressed there is taken.
  s->view.real.select_upgrade_card->pressed.emit();
  deckdis* shown = run->deck_viewer.viewer();
  ASSERT_NE(shown, nullptr);
  MySkillButton* pick = nullptr;
  for (MySkillButton* card : shown->cards())
    if (card->target_select_mode && card->myindex != dayend_shop::LIMIT_ORDER &&
        card->myindex != dayend_shop::BUY_LIMIT_ORDER)
      pick = card;
  ASSERT_NE(pick, nullptr);
  const std::string removed = pick->mydictkey;
  pick->pressed.emit();
  EXPECT_EQ(s->select_upgrade_card().mydictkey, removed);
  EXPECT_FALSE(run->deck_viewer.is_open());
  s->view.real.remove_button->pressed.emit();
  EXPECT_FALSE(run->card_hand->full_deck().contains(removed));
  EXPECT_EQ(run->shop_defaults.card_removal_cost, 10);

  start_the_day();
  EXPECT_EQ(run->shop_defaults.temp_additional_perk_cost, 0) << "the surcharge ends with the visit";
  for (const std::string& key : hand_keys()) EXPECT_NE(key, removed);
  EXPECT_FALSE(run->card_hand->current_remaining_deck().contains(removed));
}

}  // namespace
}  // namespace qm
