// Loading a saved run: a run saved at a moment of the day cycle comes back as it was
// saved when the run screen starts again, its open shop in the phase it was in; a run
// file that cannot be restored sends the player back to the title and is never lost.
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <optional>
#include <ostream>
#include <vector>
#include <string>

#include "engine/core/task.h"
#include "engine/io/files.h"
#include "engine/io/log_capture.h"
#include "engine/io/random.h"
#include "game/cards/card_registry.h"
#include "game/catalogue/item_dic.h"
#include "game/dayend/day_cycle.h"
#include "game/dayend/dayend_shop.h"
#include "game/effects/card_idioms.h"
#include "game/market/chart_readouts.h"
#include "game/market/stock.h"
#include "game/market/stock_file.h"
#include "game/pills/pill_dic.h"
#include "game/save/run_record.h"
#include "game/save/save_loader.h"
#include "game/save/sl.h"
#include "game/support/run_screen_fixture.h"
#include "game/title/save_num.h"
#include "engine/ui/rich_text_label.h"
#include "engine/ui/texture_rect.h"
#include "game/turn/card_hand.h"
#include "game/turn/day_play.h"
#include "game/turn/my_skill_button.h"

namespace qm {
namespace {

const std::string SLOT_FILE = "save1/savejson1.save";
constexpr int SLEEPING_PILL = 1;

class RunLoadingTest : public testing::RunScreenFixture {
 protected:
  // The run screen leaves the tree, as on a switch to the title screen.
  void leave() {
    run_->queue_free();
    advance(0.1);
    run_ = nullptr;
  }
  // The run screen started again over the same data folder.
  MainScreen* restart() {
    enter(Root::ThemedGui);
    advance(3.1);
    return run_;
  }
  dayend_shop* shop() const {
    return run_ && run_->day_cycle ? dynamic_cast<dayend_shop*>(run_->day_cycle->end_day_shop())
                                   : nullptr;
  }
  // The shop of `day`, opened as the night before it opens it, after a day under way.
  // Call it inside ASSERT_NO_FATAL_FAILURE.
  void open_night_shop(int day) {
    ASSERT_NO_FATAL_FAILURE(open_first_day(1.5, 4.0));
    // As the day's trade leaves the desk: TRADE, SKIP and the hand modes off.
    run_->day_play->close_desk();
    run_->day_play->desk.mode_buttons_enabled = false;
    run_->calendar.set_today_rework_day(day);
    run_->shop_loaded = true;
    eng::start(run_->day_cycle, run_->day_cycle->load_day_end_shop(ShopPresets{}));
    advance(1.5);
  }
  // A night's cards taken: on to the shop proper.
  void open_real_shop() {
    ASSERT_NO_FATAL_FAILURE(open_night_shop(3));
    shop()->toggle_slot(1);
    shop()->toggle_slot(4);
    shop()->_on_confirm_button_pressed();
    advance(0.5);
  }
  // Saves now, restarts the screen and expects the state after the load to be the one
  // saved, key by key.
  void expect_round_trip() {
    run_->save();
    const std::optional<SaveLoader> saved = SaveLoader::read(SLOT_FILE);
    ASSERT_TRUE(saved.has_value());
    leave();
    ASSERT_NE(restart(), nullptr);
    ASSERT_TRUE(run_->has_booted());
    EXPECT_EQ(RunRecord::changed_keys(*saved, RunRecord::of(*run_)), std::vector<std::string>{});
  }
};

// Moments of a run, each saved and loaded again: the whole run state comes back as
// saved, and an open shop in the phase it was in.
TEST_F(RunLoadingTest, EveryMomentOfARunComesBackAsSaved) {
  using Phase = dayend_shop::Phase;
  struct Moment {
    const char* name;
    std::function<void()> reach;
    Phase phase;  // Closed: no shop open
  };
  const auto opening_shop = [this]() {
    run_->view.start_day_button->pressed.emit();
    advance(1.5);
  };
  const auto day_under_way = [this]() {
    ASSERT_NO_FATAL_FAILURE(open_first_day(1.5, 4.0));
  };
  const auto night_shop = [this](int day) { open_night_shop(day); };
  const auto real_shop = [this]() { open_real_shop(); };
  const Moment moments[] = {
      {"the opening shop's type choice", opening_shop, Phase::AddType},
      {"a night's card choice", [night_shop]() { night_shop(3); }, Phase::CardChoice},
      {"the real shop", real_shop, Phase::RealShop},
      {"an open pack",
       [this, real_shop]() {
         ASSERT_NO_FATAL_FAILURE(real_shop());
         run_->position_fields.set_tokens(100);
         shop()->_on_buy_perk_button_pressed();
         advance(0.5);
         // A choice a file holds as taken comes back taken.
         shop()->view.real.perks[0].button->set_disabled(true);
       },
       Phase::PackChoice},
      {"a week's first shop, on its weekly event", [night_shop]() { night_shop(6); },
       Phase::WeeklyEvent},
      {"a hand dealt, mid-week", day_under_way, Phase::Closed},
      {"a hand dealt, widened by a passive",
       [this, day_under_way]() {
         ASSERT_NO_FATAL_FAILURE(day_under_way());
         run_->add_new_passive_button(2028, false);  // a slot more, holding a NULL card
         run_->add_new_passive_button(2506, false);  // three more
       },
       Phase::Closed},
      {"the opening candles still coming in",
       [this]() { ASSERT_NO_FATAL_FAILURE(open_first_day(1.5, 0.3)); },
       Phase::Closed},
      {"day 30",
       [this, day_under_way]() {
         ASSERT_NO_FATAL_FAILURE(day_under_way());
         run_->calendar.set_today_rework_day(30);
         run_->calendar.set_today_rework_week(6);
       },
       Phase::Closed},
      {"endless, after the win",
       [this, day_under_way]() {
         ASSERT_NO_FATAL_FAILURE(day_under_way());
         run_->set_has_won(true);
         run_->set_is_endless(true);
       },
       Phase::Closed},
  };
  for (const Moment& m : moments) {
    SCOPED_TRACE(m.name);
    boot(1);
    ASSERT_NO_FATAL_FAILURE(m.reach());
    if (m.phase != Phase::Closed) {
      ASSERT_NE(shop(), nullptr);
      ASSERT_EQ(shop()->phase(), m.phase);
    }
    const bool modes_on = run_->day_play->desk.mode_buttons_enabled;
    const bool trade_on = !run_->view.deal_button->is_disabled();
    ASSERT_NO_FATAL_FAILURE(expect_round_trip());
    EXPECT_EQ(run_->day_play->desk.mode_buttons_enabled, modes_on);
    if (m.phase != Phase::Closed) {
      // The market stays closed in a shop: no TRADE, and no sleeping pill stepping it
      // onto a day that has no candle.
      EXPECT_EQ(!run_->view.deal_button->is_disabled(), trade_on);
      EXPECT_FALSE(PillsDic::instance().can_use(SLEEPING_PILL, run_, nullptr));
    }
    // As many hand slots as the hand's size, none of them given a filler by the load.
    EXPECT_EQ(run_->card_hand->hand_slots().size(),
              static_cast<std::size_t>(run_->card_hand->skill_slot()));
    if (m.phase == Phase::Closed) {
      EXPECT_EQ(shop(), nullptr);
    } else {
      ASSERT_NE(shop(), nullptr);
      EXPECT_EQ(shop()->phase(), m.phase);
    }
    leave();
    sl::empty_slot(1);
  }
}

TEST_F(RunLoadingTest, EachCharactersRunComesBackAsSaved) {
  for (int portrait = 1; portrait <= 11; ++portrait) {
    SCOPED_TRACE("character " + std::to_string(portrait));
    boot(portrait);
    ASSERT_NO_FATAL_FAILURE(open_first_day(1.5, 4.0));
    ASSERT_NO_FATAL_FAILURE(expect_round_trip());
    EXPECT_EQ(run_->portrait_id, portrait);
    leave();
    sl::empty_slot(1);
  }
}

// A run saved while the day's opening candles still come in plays its day, after a
// reload, as the run would have played it on: the same candles with the same draws.
TEST_F(RunLoadingTest, ARunReloadedDuringTheOpeningRevealTradesAsItWouldHave) {
  register_card_files(ItemDic::instance().effects());
  std::vector<double> balances;
  for (const bool reload : {false, true}) {
    SCOPED_TRACE(reload ? "reloaded" : "played on");
    eng::rng().seed(seed_);
    boot(1);
    ASSERT_NO_FATAL_FAILURE(open_first_day(1.5, 0.3));
    run_->save();
    if (reload) {
      leave();
      restart();
      ASSERT_TRUE(run_->has_booted());
    }
    advance(4.0);
    eng::rng().seed(99);
    run_->view.deal_button->pressed.emit();
    advance(40);
    ASSERT_NE(run_->selected_stock(), nullptr);
    balances.push_back(run_->balance);
    balances.push_back(static_cast<double>(run_->selected_stock()->day));
    balances.push_back(static_cast<double>(run_->selected_stock()->lcounter));
    leave();
    sl::empty_slot(1);
    SaveNum::reset();
    ItemDic::instance().reset_run_state();
  }
  EXPECT_EQ(std::vector(balances.begin(), balances.begin() + 3),
            std::vector(balances.begin() + 3, balances.end()));
}

TEST_F(RunLoadingTest, TheOpeningShopComesBackOnItsTypeChoiceWithItsOffers) {
  boot(1);
  run_->view.start_day_button->pressed.emit();
  advance(1.5);
  ASSERT_NE(shop(), nullptr);
  const auto offers = shop()->card_offers();
  const std::string type1 = shop()->pool_offer(1), type2 = shop()->pool_offer(2);
  ASSERT_NO_FATAL_FAILURE(expect_round_trip());
  ASSERT_NE(shop(), nullptr);
  EXPECT_EQ(shop()->phase(), dayend_shop::Phase::AddType);
  EXPECT_EQ(shop()->card_offers(), offers);
  EXPECT_EQ(shop()->pool_offer(1), type1);
  EXPECT_EQ(shop()->pool_offer(2), type2);
  EXPECT_TRUE(run_->shop_loaded);
}

// What the run screen shows beside a shop: the trade buttons, the price with the day's
// change, the cash and the value against the week's target.
struct ShopSurroundings {
  bool trade = false, short_sell = false, skip = false, start_day = false;
  std::string price, cash, total_value, today_change;
  bool operator==(const ShopSurroundings&) const = default;
};

std::ostream& operator<<(std::ostream& out, const ShopSurroundings& s) {
  return out << "trade " << s.trade << ", short " << s.short_sell << ", skip " << s.skip
             << ", start day " << s.start_day << ", price '" << s.price << "', cash '" << s.cash
             << "', value '" << s.total_value << "', today '" << s.today_change << "'";
}

ShopSurroundings surroundings(const MainScreen& run) {
  const RunScreenView& v = run.view;
  return {v.deal_button->is_visible(),
          v.short_button->is_visible(),
          v.skip_round_button->is_visible(),
          v.start_day_button->is_visible(),
          v.price_var_text->get_text(),
          v.cash_text->get_text(),
          run.chart_readouts->TotalValueText->get_text(),
          run.chart_readouts->TodayValueText->get_text()};
}

// A shop loaded again shows the run screen around it as it was when saved: after a
// day's report without the day's trade buttons and with the day's change of price, the
// value coloured against the target; the opening shop with the desk as a new run has it.
// The next day brings the trade buttons back.
TEST_F(RunLoadingTest, AShopLoadedAgainStandsOnTheScreenItWasSavedOn) {
  for (const bool night : {true, false}) {
    SCOPED_TRACE(night ? "a night's shop" : "the opening shop");
    boot(1);
    if (night) {
      ASSERT_NO_FATAL_FAILURE(open_first_day(1.5, 1.0));
      open_desk();
      run_->day_play->set_opening_price(80);  // a change the readout shows
      run_->view.deal_button->pressed.emit();
      advance(30.0);
      ASSERT_NE(run_->day_cycle->daily_report(), nullptr);
      advance(5.0);
      run_->day_cycle->next_button->pressed.emit();
    } else {
      run_->view.start_day_button->pressed.emit();
    }
    advance(2.0);  // the shop saves a second after it opens
    ASSERT_NE(shop(), nullptr);
    const ShopSurroundings saved = surroundings(*run_);
    if (night) {
      EXPECT_FALSE(saved.trade || saved.skip);
      EXPECT_NE(saved.price.find("(+"), std::string::npos) << saved.price;
    }
    EXPECT_NE(saved.total_value.find("[color="), std::string::npos) << saved.total_value;

    leave();
    ASSERT_NE(restart(), nullptr);
    ASSERT_NE(shop(), nullptr);
    EXPECT_EQ(surroundings(*run_), saved);

    if (night) {
      shop()->toggle_slot(1);
      shop()->toggle_slot(4);
      shop()->_on_confirm_button_pressed();
      advance(0.5);
      ASSERT_FALSE(run_->view.start_day_button->is_disabled());
      run_->view.start_day_button->pressed.emit();
      advance(1.0);
      EXPECT_EQ(shop(), nullptr);
      EXPECT_TRUE(run_->view.deal_button->is_visible());
      EXPECT_TRUE(run_->view.skip_round_button->is_visible());
    }
    leave();
    sl::empty_slot(1);
  }
}

// A pill bought before the save comes back as a bought slot: empty, where the other
// slot still shows its pill and price.
TEST_F(RunLoadingTest, ABoughtPillComesBackAsAnEmptySlot) {
  boot(1);
  ASSERT_NO_FATAL_FAILURE(open_real_shop());
  run_->position_fields.set_tokens(100);
  for (int press = 0; press < 2; ++press) shop()->buy_pill(1);  // shown, then bought
  ASSERT_FALSE(shop()->pill_enabled(1));
  ASSERT_NO_FATAL_FAILURE(expect_round_trip());
  ASSERT_NE(shop(), nullptr);
  const RealShopView& real = shop()->view.real;
  EXPECT_FALSE(shop()->pill_enabled(1));
  EXPECT_EQ(real.pills[0].picture->get_texture_path(), "");
  EXPECT_EQ(real.pills[0].price->get_text(), "");
  EXPECT_TRUE(shop()->pill_enabled(2));
  EXPECT_NE(real.pills[1].picture->get_texture_path(), "");
  EXPECT_NE(real.pills[1].price->get_text(), "");
}

// A week's first shop, saved on each of its screens, comes back on the same one: the
// card-type step once the event is taken, the card choice once that step is done.
TEST_F(RunLoadingTest, AWeekStartShopComesBackOnTheScreenItWasSavedOn) {
  boot(1);
  ASSERT_NO_FATAL_FAILURE(open_first_day(1.5, 0.5));
  const std::size_t types = run_->id_pool().size();
  ASSERT_GT(types, 3u) << "the opening shop added a type";
  run_->calendar.set_today_rework_day(6);
  eng::start(run_->day_cycle, run_->day_cycle->load_day_end_shop());
  advance(1.5);
  ASSERT_NE(shop(), nullptr);
  ASSERT_EQ(shop()->phase(), dayend_shop::Phase::WeeklyEvent);
  shop()->_on_confirm_event_button_pressed();
  ASSERT_EQ(shop()->phase(), dayend_shop::Phase::RemoveType);
  const std::vector<int> places = shop()->delete_places();
  ASSERT_NO_FATAL_FAILURE(expect_round_trip());
  ASSERT_NE(shop(), nullptr);
  EXPECT_EQ(shop()->phase(), dayend_shop::Phase::RemoveType);
  EXPECT_TRUE(shop()->event_chosen());
  EXPECT_EQ(shop()->delete_places(), places);

  shop()->toggle_delete_place(1, true);
  shop()->_on_delete_confirm_pool_button_pressed();
  ASSERT_EQ(shop()->phase(), dayend_shop::Phase::CardChoice);
  EXPECT_EQ(run_->id_pool().size(), types - 1);
  // A tag upgrade bought onto a card of the deck.
  const std::string key = run_->full_deck.begin().key();
  const std::string tag = shop()->upgrade_offer(1);
  shop()->press_upgrade(1);
  shop()->choose_deck_card(key);
  ASSERT_TRUE(shop()->already_upgraded());
  ASSERT_NO_FATAL_FAILURE(expect_round_trip());
  ASSERT_NE(shop(), nullptr);
  EXPECT_EQ(shop()->phase(), dayend_shop::Phase::CardChoice);
  EXPECT_TRUE(shop()->pool_already_sel);
  EXPECT_TRUE(shop()->already_upgraded());
  EXPECT_EQ(run_->full_deck[key]["tags"][tag], 1);
  EXPECT_EQ(run_->id_pool().size(), types - 1);
}

// A week's first shop killed just after each of its own saves, before anything saves
// again: the run starts from that save and is the run it holds, key for key, the shop's
// open path included. The saves: the event confirmed, then the card-type step done (its
// free reroll saves as the card choice opens).
TEST_F(RunLoadingTest, AKillJustAfterAWeekStartSaveLoadsTheRunThatSaveHolds) {
  struct Case {
    int portrait;
    int difficulty;  // 6: the opening shop of day 1 offers the week's event after its type
  };
  std::vector<Case> cases;
  for (int portrait = 1; portrait <= 12; ++portrait) cases.push_back({portrait, 0});
  for (int portrait : {1, 3, 7, 11}) cases.push_back({portrait, 6});
  // Killed: no leaving work, nothing saved over the last save. Call it inside
  // ASSERT_NO_FATAL_FAILURE.
  const auto kill_and_reload = [this] {
    const std::optional<SaveLoader> saved = SaveLoader::read(SLOT_FILE);
    ASSERT_TRUE(saved.has_value());
    tree_.reset();
    run_ = nullptr;
    ASSERT_NE(restart(), nullptr);
    ASSERT_TRUE(run_->has_booted());
    EXPECT_EQ(RunRecord::changed_keys(*saved, RunRecord::of(*run_)), std::vector<std::string>{});
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << "character " << c.portrait << ", difficulty " << c.difficulty);
    RunOptions options;
    options.portrait = c.portrait;
    options.difficulty = c.difficulty;
    start(options);
    ASSERT_TRUE(run_->has_booted());
    const bool first_day = c.difficulty == 6;
    if (first_day) {
      run_->view.start_day_button->pressed.emit();
      advance(1.5);
      ASSERT_NE(shop(), nullptr);
      shop()->toggle_pool_choice(1, true);
      if (!shop()->is_glitch_variant()) shop()->_on_confirm_pool_button_pressed();
      shop()->_on_discard_gift_pool_button_pressed();
      advance(0.02);
    } else {
      ASSERT_NO_FATAL_FAILURE(open_first_day(1.5, 0.5));
      run_->calendar.set_today_rework_day(6);
      eng::start(run_->day_cycle, run_->day_cycle->load_day_end_shop());
      advance(1.5);
    }
    ASSERT_NE(shop(), nullptr);
    ASSERT_EQ(shop()->phase(), dayend_shop::Phase::WeeklyEvent);
    shop()->_on_confirm_event_button_pressed();
    ASSERT_NO_FATAL_FAILURE(kill_and_reload());
    if (!first_day) {
      ASSERT_NE(shop(), nullptr);
      if (shop()->phase() == dayend_shop::Phase::AddType) {
        shop()->toggle_pool_choice(1, true);
        if (!shop()->is_glitch_variant()) shop()->_on_confirm_pool_button_pressed();
        shop()->_on_discard_gift_pool_button_pressed();
      } else {
        ASSERT_EQ(shop()->phase(), dayend_shop::Phase::RemoveType);
        shop()->toggle_delete_place(1, true);
        shop()->_on_delete_confirm_pool_button_pressed();
      }
      ASSERT_EQ(shop()->phase(), dayend_shop::Phase::CardChoice);
      ASSERT_NO_FATAL_FAILURE(kill_and_reload());
      ASSERT_NE(shop(), nullptr);
      EXPECT_EQ(shop()->phase(), dayend_shop::Phase::CardChoice);
    }
    tree_.reset();
    run_ = nullptr;
    sl::empty_slot(1);
  }
}

TEST_F(RunLoadingTest, AHandUnderWayComesBackCardForCard) {
  boot(1);
  ASSERT_NO_FATAL_FAILURE(open_first_day(1.5, 0.5));
  std::vector<std::string> hand;
  for (const MySkillButton* b : run_->card_hand->hand_slots())
    if (b->has_card()) hand.push_back(b->mydictkey);
  ASSERT_FALSE(hand.empty());
  ASSERT_NO_FATAL_FAILURE(expect_round_trip());
  std::vector<std::string> back;
  for (const MySkillButton* b : run_->card_hand->hand_slots())
    if (b->has_card()) back.push_back(b->mydictkey);
  EXPECT_EQ(back, hand);
  for (const std::string& key : hand) EXPECT_FALSE(run_->current_remaining_deck.contains(key));
  EXPECT_EQ(shop(), nullptr);
}

// A card deleted from the hand before the trade keeps its slot, deleted, after a load:
// it neither vanishes from the queue nor comes back into the deck.
TEST_F(RunLoadingTest, ACardDeletedInTheHandComesBackDeletedInItsSlot) {
  boot(1);
  ASSERT_NO_FATAL_FAILURE(open_first_day(1.5, 0.5));
  std::vector<std::string> hand;
  for (const MySkillButton* b : run_->card_hand->hand_slots())
    if (b->has_card()) hand.push_back(b->mydictkey);
  ASSERT_GE(hand.size(), 2u);
  const std::string key = hand[1];
  for (MySkillButton* b : run_->card_hand->hand_slots())
    if (b->has_card() && b->mydictkey == key) {
      ASSERT_TRUE(delete_card(run_->card_run, *b));
    }
  ASSERT_FALSE(run_->full_deck.contains(key));
  ASSERT_NO_FATAL_FAILURE(expect_round_trip());
  std::vector<std::string> back;
  for (const MySkillButton* b : run_->card_hand->hand_slots())
    if (b->has_card()) back.push_back(b->mydictkey);
  EXPECT_EQ(back, hand);
  for (const MySkillButton* b : run_->card_hand->hand_slots())
    if (b->has_card()) {
      EXPECT_EQ(b->remove_queued, b->mydictkey == key) << b->mydictkey;
    }
  EXPECT_FALSE(run_->full_deck.contains(key));
  EXPECT_FALSE(run_->current_remaining_deck.contains(key));
}

// A finished run opened from the history is looked at, not played: its desk starts no
// day and trades nothing, its result stands in the banner and the log, and its chart
// zooms out at every scale.
TEST_F(RunLoadingTest, AnArchiveNumberOpensTheArchiveForViewingEvenOverASlotRun) {
  struct Result {
    bool won;
    int archive_id;
    const char* banner;
    const char* log;
  };
  const Result results[] = {
      {true, 42, "[shake][center]PROMOTED",
       "[shake][color=green]CONGRATULATIONS. YOU HAVE BEEN PROMOTED"},
      {false, 43, "[color=firebrick][shake][center]FIRED",
       "[shake][color=firebrick]YOU HAVE BEEN FIRED."},
  };
  for (const Result& result : results) {
    SCOPED_TRACE(result.won ? "promoted" : "fired");
    boot(1);
    ASSERT_NO_FATAL_FAILURE(open_first_day(1.5, 0.5));
    run_->save();
    // The same run, archived as finished.
    std::optional<SaveLoader> record = SaveLoader::read(SLOT_FILE);
    ASSERT_TRUE(record.has_value());
    record->is_archived = true;
    record->has_won = result.won;
    record->game_over_triggered = !result.won;
    record->archive_id = result.archive_id;
    record->shop_loaded = true;
    ASSERT_TRUE(record->write(sl::archive_file(result.archive_id)));
    const auto rand_id = record->stock_data[0].rand_id;
    const auto candles = StockFile::read(StockFile::slot_path(1, rand_id));
    ASSERT_TRUE(candles && StockFile::write(StockFile::archive_path(result.archive_id, rand_id),
                                            *candles));
    leave();
    const std::string slot_text = eng::read_text(SLOT_FILE).text;

    SaveNum::instance().archive_id = result.archive_id;
    restart();
    ASSERT_TRUE(run_->has_booted());
    EXPECT_EQ(SaveNum::instance().archive_id, 0);
    EXPECT_TRUE(run_->is_archived);
    EXPECT_EQ(run_->has_won(), result.won);
    EXPECT_FALSE(run_->can_save);
    EXPECT_EQ(shop(), nullptr);  // an archive on view never reopens its shop

    // The desk as the player sees it once the screen has booted.
    const RunScreenView& v = run_->view;
    EXPECT_FALSE(v.surrender_button->is_visible_in_tree());
    for (eng::Button* b : {v.continue_button, v.start_day_button, v.deal_button,
                           v.skip_round_button, v.short_button, v.move_mode_button,
                           v.remove_mode_button, v.merge_mode_button})
      EXPECT_TRUE(b->is_disabled()) << b->get_name();
    for (eng::Button* b : {v.deal_button, v.skip_round_button, v.short_button})
      EXPECT_EQ(b->get_modulate(), (eng::Color{0.5f, 0.5f, 0.5f, 1.0f})) << b->get_name();
    EXPECT_TRUE(v.end_banner->is_visible_in_tree());
    EXPECT_EQ(v.end_banner->get_text(), result.banner);
    EXPECT_EQ(v.log_text->get_text(), result.log);
    EXPECT_TRUE(v.chart_panel->is_visible_in_tree());
    EXPECT_TRUE(v.stock_list->is_visible_in_tree());
    EXPECT_EQ(run_->zoomout_limit, 0.0);
    // Clicks on the desk change nothing: no trade, no new day, no shop.
    const int day = run_->calendar.today_rework_day();
    const double balance = run_->balance;
    for (eng::Button* b : {v.deal_button, v.skip_round_button, v.start_day_button})
      mouse_click(*b);
    advance(2.0);
    EXPECT_EQ(run_->share_stack, 0);
    EXPECT_EQ(run_->balance, balance);
    EXPECT_EQ(run_->calendar.today_rework_day(), day);
    EXPECT_EQ(shop(), nullptr);
    EXPECT_EQ(v.log_text->get_text(), result.log);
    leave();
    EXPECT_EQ(eng::read_text(SLOT_FILE).text, slot_text);  // the slot's run is untouched
    sl::empty_slot(1);
  }
}

TEST_F(RunLoadingTest, AWonRunSavesOnlyWhenItWentOnInEndlessMode) {
  for (const bool endless : {false, true}) {
    SCOPED_TRACE(endless ? "endless" : "won");
    boot(1);
    ASSERT_NO_FATAL_FAILURE(open_first_day(1.5, 0.5));
    // Past day 1, where a finished run is kept in the archive.
    run_->calendar.set_today_rework_day(5);
    run_->save();
    std::optional<SaveLoader> record = SaveLoader::read(SLOT_FILE);
    ASSERT_TRUE(record.has_value());
    record->has_won = true;
    record->is_endless = endless;
    ASSERT_TRUE(record->write(SLOT_FILE));
    run_->can_save = true;
    run_->set_has_won(false);
    leave();
    restart();
    ASSERT_TRUE(run_->has_booted());
    EXPECT_EQ(run_->can_save, endless);
    EXPECT_TRUE(run_->has_won());
    // A won run that did not go on is over: it opens archived, never to be played on.
    EXPECT_EQ(run_->is_archived, !endless);
    EXPECT_EQ(eng::exists(SLOT_FILE), endless);
    run_->can_save = true;  // leaves the slot alone
    run_->set_is_endless(true);
    leave();
    sl::empty_slot(1);
  }
}

TEST_F(RunLoadingTest, AValueOfTheWrongTypeOrAnUnknownIdLoadsWithItsFallback) {
  boot(1);
  ASSERT_NO_FATAL_FAILURE(open_first_day(1.5, 0.5));
  run_->save();
  std::optional<SaveLoader> record = SaveLoader::read(SLOT_FILE);
  ASSERT_TRUE(record.has_value());
  auto file = record->to_json();
  ASSERT_TRUE(file.has_value());
  (*file)["tokens"] = "many";
  (*file)["all_passive_indexes"] = {987654};
  ASSERT_TRUE(eng::write_atomic(SLOT_FILE, file->dump()));
  leave();
  restart();
  ASSERT_TRUE(run_->has_booted());
  EXPECT_EQ(run_->tokens, SaveLoader{}.tokens);
  EXPECT_EQ(run_->full_deck, record->full_deck);
}

// A run file naming no card types (an old one, or one whose list was emptied) takes its
// character's starting types, so its shops still offer cards and its week-start screens
// never index places an empty list lacks.
TEST_F(RunLoadingTest, ARunWithoutCardTypesTakesItsCharactersStartingTypes) {
  boot(1);
  ASSERT_NO_FATAL_FAILURE(open_first_day(1.5, 0.5));
  const std::optional<std::vector<int>> starting =
      SaveNum::instance().prof_names.at(run_->portrait_id).starting_pool;
  ASSERT_TRUE(starting.has_value());
  for (bool drop_key : {false, true}) {
    SCOPED_TRACE(drop_key ? "no list" : "an empty list");
    run_->save();
    std::optional<SaveLoader> record = SaveLoader::read(SLOT_FILE);
    ASSERT_TRUE(record.has_value());
    auto file = record->to_json();
    ASSERT_TRUE(file.has_value());
    if (drop_key) {
      file->erase("id_pool");
    } else {
      (*file)["id_pool"] = nlohmann::ordered_json::array();
    }
    ASSERT_TRUE(eng::write_atomic(SLOT_FILE, file->dump()));
    leave();
    restart();
    ASSERT_TRUE(run_->has_booted());
    EXPECT_EQ(run_->id_pool(), *starting);
    EXPECT_FALSE(ItemDic::instance().norm_posi_pool.empty());
  }
}

// Damaged run files: each refused, back to the title; the slot keeps its file and a
// copy of it goes aside.
TEST_F(RunLoadingTest, ADamagedRunFileIsKeptAndNeverReplacedByANewRun) {
  struct Case {
    const char* name;
    std::string text;
  };
  const Case cases[] = {
      {"not JSON", "{\"balance\": 10"},
      {"not an object", "[1, 2, 3]\n"},
      {"no stocks", "{\"balance\": 10, \"stock_data\": {}}\n"},
      {"stocks of the wrong type", "{\"stock_data\": [1]}\n"},
      {"a missing candle file", "{\"stock_data\": {\"0\": {\"rand_id\": 77}}}\n"},
  };
  ASSERT_TRUE(eng::make_dir("save1"));
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ASSERT_TRUE(eng::write_atomic(SLOT_FILE, c.text));
    for (const std::string& entry : {SLOT_FILE + ".broken", SLOT_FILE + ".broken.2"})
      eng::remove_file(entry);
    EXPECT_TRUE(sl::slot_damaged(1));
    restart();
    EXPECT_FALSE(run_->has_booted());
    advance(0.1);
    EXPECT_EQ(eng::read_text(SLOT_FILE).text, c.text);
    EXPECT_EQ(eng::read_text(SLOT_FILE + ".broken").text, c.text);
    tree_.reset();
    run_ = nullptr;
    // A second start makes no second copy of the same damage.
    restart();
    EXPECT_FALSE(eng::exists(SLOT_FILE + ".broken.2"));
    tree_.reset();
    run_ = nullptr;
  }
}

// The game closed while a finished run's end screen stood: the end had saved the run
// into its slot, and the next start finds it there. The run opens as an archived run
// does, is archived once and leaves its slot empty; it is never played on.
TEST_F(RunLoadingTest, AFinishedRunLeftInItsSlotOpensArchivedAndIsArchivedOnce) {
  struct Case {
    const char* what;
    std::function<void()> finish;  // ends the run; the slot then holds it
  };
  const Case cases[] = {
      {"fired",
       [this] {
         eng::start(run_->day_cycle, run_->day_cycle->game_over("FIRED ON DAY: 5"));
         advance(1.0);
       }},
      {"retired after the win",
       [this] {
         run_->set_has_won(true);
         run_->set_is_endless(true);
         eng::start(run_->day_cycle, run_->day_cycle->game_over("RETIRED ON DAY: 5"));
         advance(1.0);
       }},
      {"won and not continued",
       [this] {
         run_->set_has_won(true);
         run_->save();
       }},
  };
  auto slot_files = [] {
    std::vector<std::pair<std::string, std::string>> files;
    for (const eng::DirEntry& e : eng::list_dir("save1"))
      if (!e.is_dir) files.emplace_back("save1/" + e.name, eng::read_text("save1/" + e.name).text);
    return files;
  };
  auto archive_folders = [] {
    std::size_t n = 0;
    for (const eng::DirEntry& e : eng::list_dir("archive")) n += e.is_dir ? 1 : 0;
    return n;
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    boot(1);
    ASSERT_NO_FATAL_FAILURE(open_first_day(1.5, 4.0));
    run_->calendar.set_today_rework_day(5);
    c.finish();
    // The slot as the end left it; then a crash: no leaving, no archive.
    const auto crashed = slot_files();
    ASSERT_FALSE(crashed.empty());
    leave();
    ASSERT_TRUE(eng::remove_dir("archive"));
    for (const auto& [path, text] : crashed) ASSERT_TRUE(eng::write_atomic(path, text));
    ASSERT_TRUE(eng::exists(SLOT_FILE));

    eng::LogCapture log;
    ASSERT_NE(restart(), nullptr);
    ASSERT_TRUE(run_->has_booted());
    advance(2.0);
    EXPECT_TRUE(run_->is_archived);
    EXPECT_FALSE(run_->can_save);
    EXPECT_TRUE(run_->view.end_banner->is_visible());
    EXPECT_TRUE(run_->view.start_day_button->is_disabled());
    EXPECT_FALSE(run_->day_play->desk.start_day.enabled);
    EXPECT_TRUE(run_->view.continue_button->is_disabled());
    run_->view.start_day_button->pressed.emit();
    advance(2.0);
    EXPECT_FALSE(log.contains("MARKET OPEN"));
    EXPECT_EQ(run_->calendar.today_rework_day(), 5);
    EXPECT_EQ(archive_folders(), 1u) << "archived as it opened";
    EXPECT_FALSE(eng::exists(SLOT_FILE));
    leave();
    EXPECT_EQ(archive_folders(), 1u) << "and not again on leaving";
    EXPECT_FALSE(eng::exists(SLOT_FILE));
    EXPECT_TRUE(slot_files().empty());
    ASSERT_TRUE(eng::remove_dir("archive"));
    SaveNum::reset();
    ItemDic::instance().reset_run_state();
  }
}

// The band's reference price is reset on every 79th candle a stock makes. A run saved a
// few candles before a reset and loaded again resets on the same candle, to the same
// price, as the run played on without the reload.
TEST_F(RunLoadingTest, AReloadedStockResetsItsBandOnTheSameCandle) {
  struct Reset {
    std::int64_t candle = 0;
    double standardclose = 0;
    std::int64_t lcounter = 0;
  };
  std::vector<Reset> resets;
  for (const bool reload : {false, true}) {
    SCOPED_TRACE(reload ? "reloaded" : "played on");
    eng::rng().seed(seed_);
    boot(1);
    ASSERT_NO_FATAL_FAILURE(open_first_day(1.5, 4.0));
    stock* s = run_->selected_stock();
    ASSERT_NE(s, nullptr);
    // Up to four candles before the reset, saved there.
    eng::rng().seed(41);
    while (s->lcounter < 75) s->add_stock_data(1);
    const double before = s->standardclose;
    run_->save();
    if (reload) {
      leave();
      ASSERT_NE(restart(), nullptr);
      ASSERT_TRUE(run_->has_booted());
      s = run_->selected_stock();
      ASSERT_NE(s, nullptr);
      EXPECT_EQ(s->standardclose, before);
    }
    eng::rng().seed(42);
    Reset reset;
    for (int i = 0; i < 10 && reset.candle == 0; ++i) {
      s->add_stock_data(1);
      if (s->standardclose != before) {
        reset.candle = s->my_data.rbegin()->first;
        reset.standardclose = s->standardclose;
        EXPECT_EQ(s->standardclose, s->my_data.rbegin()->second.close) << "the new candle's close";
      }
    }
    reset.lcounter = s->lcounter;
    ASSERT_NE(reset.candle, 0) << "the band's reference was reset";
    resets.push_back(reset);
    leave();
    sl::empty_slot(1);
    SaveNum::reset();
    ItemDic::instance().reset_run_state();
  }
  ASSERT_EQ(resets.size(), 2u);
  EXPECT_EQ(resets[1].candle, resets[0].candle);
  EXPECT_EQ(resets[1].standardclose, resets[0].standardclose);
  EXPECT_EQ(resets[1].lcounter, resets[0].lcounter);
}

}  // namespace
}  // namespace qm
