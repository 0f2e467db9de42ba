// Whole trading days on a real run screen: a run booted bare, each day opened through
// the daily report, the shop and START DAY to a dealt hand, and traded with TRADE on the
// clock until the turn ends, with every candle recorded beside the card whose press
// wrote it and every card sound heard. Shared by the tests that play real days.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <map>
#include <nlohmann/json.hpp>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "engine/io/log_capture.h"
#include "engine/ui/button.h"
#include "game/catalogue/item_dic.h"
#include "game/dayend/day_cycle.h"
#include "game/dayend/dayend_report.h"
#include "game/dayend/dayend_shop.h"
#include "game/effects/card_idioms.h"
#include "game/effects/card_run.h"
#include "game/market/stock.h"
#include "game/market/trade_readouts.h"
#include "game/save/meta_file.h"
#include "game/support/run_screen_fixture.h"
#include "game/support/shop_walk.h"
#include "game/turn/card_hand.h"
#include "game/turn/day_play.h"
#include "game/turn/market_step.h"
#include "game/turn/my_skill_button.h"
#include "game/turn/run_signals.h"
#include "game/turn/tick_clock.h"

namespace qm::testing {

class CardDays : public RunScreenFixture {
 protected:
  using Json = nlohmann::ordered_json;
  using Strings = std::vector<std::string>;

  static constexpr int VANTREL = 1101;
  static constexpr int OUTSIDER = 2101;
  static constexpr int REPEATER = 121;
  static constexpr int FILLER = 1000;
  static constexpr int ADAPTIVE = 122;

  // One candle of the day as the chart showed it, with the card whose press wrote it.
  struct Seen {
    int card = 0;
    double before = 0;
    double after = 0;
    double change = 0;
    double before_shown = 0;  // the price readout before the candle
    double shown = 0;         // and after it
  };

  CardDays() : RunScreenFixture(5) {}
  void SetUp() override {
    RunScreenFixture::SetUp();
    MetaFile::startup();  // the title screen's, before any run
  }

  void boot(int character, bool tutorial) {
    RunOptions options;
    options.portrait = character;
    options.tutorial = tutorial;
    options.root = Root::Bare;
    start(options);
    ASSERT_TRUE(run_->has_booted());
    day_ = run_->day_play;
    run_->card_sounds.seams.play_sound = [this](std::string_view name, double) {
      sounds_.push_back(std::string(name));
    };
    // Each press records its card; the candle it prepared is shown by the next bar.
    run_->signals.bar_genned.connect(run_, [this] {
      const stock& s = *run_->selected_stock();
      Seen seen;
      const std::vector<int>& played = run_->card_run.prev_played_cards;
      const std::size_t at = played_before_ + seen_.size();
      seen.card = at < played.size() ? played[at] : -1;
      seen.before = s.my_data.at(s.day - 1).close;
      seen.before_shown = TradeReadouts::read_price(seen.before, s.price_multiplier);
      seen.after = s.my_data.at(s.day).close;
      seen.shown = run_->current_price;
      seen.change = run_->market_step->changeamount;
      seen_.push_back(seen);
    });
  }
  // From the run's start or the end of the last day to a dealt hand that waits for
  // TRADE: the day's report, the shop (each card choice takes a card of each colour)
  // and START DAY. With `keep_deck` the shop's cards are taken out again, so the days
  // play the deck the run started with.
  void open_day(bool keep_deck = false) {
    std::set<std::string> keys;
    for (auto it = run_->full_deck.begin(); it != run_->full_deck.end(); ++it)
      keys.insert(it.key());
    bool pressed = false;
    const dayend_shop* chosen = nullptr;
    for (double t = 0; t < 20; t += 0.25) {
      if (dayend_report* report = run_->day_cycle->daily_report()) {
        if (report->settled && run_->day_cycle->next_button_control->is_visible() &&
            !run_->day_cycle->next_button->is_disabled())
          run_->day_cycle->next_button->pressed.emit();
      } else if (auto* shop = dynamic_cast<dayend_shop*>(run_->day_cycle->end_day_shop());
                 shop && shop != chosen) {
        // The opening's first card type, a later day's red and green card.
        pass_shop_choices(*shop);
        chosen = shop;
      } else if (waiting_for_trade()) {
        break;
      } else if (!run_->view.start_day_button->is_disabled() &&
                 run_->view.start_day_button->is_visible()) {
        if (keep_deck) take_out_all_but(keys);
        run_->view.start_day_button->pressed.emit();
        pressed = true;
      }
      advance(0.25);
    }
    ASSERT_TRUE(pressed);
    ASSERT_TRUE(waiting_for_trade());
    ASSERT_GT(run_->current_price, 0);
  }
  bool waiting_for_trade() const {
    const eng::Button* trade = run_->view.deal_button;
    return day_->desk.button_controls_visible && trade->is_visible() && !trade->is_disabled() &&
           !day_->desk.trade.greyed && !run_->shop_loaded && run_->tick_clock->queued_tick == 0 &&
           day_->queue_count() > 0 && !run_->day_cycle->daily_report() &&
           !run_->day_cycle->end_day_shop();
  }
  void take_out_all_but(const std::set<std::string>& keys) {
    for (Json* pile :
         {&run_->full_deck, &run_->current_remaining_deck, &run_->current_trash_deck}) {
      std::vector<std::string> added;
      for (auto it = pile->begin(); it != pile->end(); ++it)
        if (!keys.count(it.key())) added.push_back(it.key());
      for (const std::string& key : added) pile->erase(key);
    }
  }
  // TRADE, then the day's hand on the clock until the turn has ended. Before its own
  // trading steps the tutorial's TRADE only buys, and the tutorial plays the hand.
  void trade_day() {
    seen_.clear();
    sounds_.clear();
    pressed_.clear();
    played_before_ = run_->card_run.prev_played_cards.size();
    bool finished = false;
    const auto id = day_->day_finished.connect([&] { finished = true; });
    run_->view.deal_button->pressed.emit();
    // A bearish queue asks for a second press.
    if (day_->desk.trade.highlighted) run_->view.deal_button->pressed.emit();
    if (run_->tutorial_enabled) {
      advance(1.0);
      day_->play_queued_cards();
    }
    for (double t = 0; t < 60 && !finished; t += 0.05) advance(0.05);
    day_->day_finished.disconnect(id);
    ASSERT_TRUE(finished);
    const std::vector<int>& played = run_->card_run.prev_played_cards;
    pressed_.assign(played.begin() + static_cast<long>(played_before_), played.end());
  }
  std::vector<MySkillButton*> hand() const { return day_->queue(); }
  std::vector<int> ids(const std::vector<MySkillButton*>& cards) const {
    std::vector<int> out;
    for (const MySkillButton* c : cards) out.push_back(c->myindex);
    return out;
  }

  // The close a starting deck's card makes from `price`.
  static double expected_close(int id, double price) {
    static const std::map<int, double> moves = {{101, 0.01},  {102, 0.02},  {103, 0.03},
                                                {201, -0.01}, {202, -0.02}, {203, -0.03}};
    if (id == VANTREL) return price + 10;
    if (id == OUTSIDER) return price < 1 ? price : std::max(price - 10, 1.0);
    if (id == REPEATER || id == FILLER) return price;
    return price * (1 + moves.at(id));
  }

  // What every day must hold: one candle per press, each by its card's rule, sounds by
  // the candles, the position sold at the last price, no number gone wrong.
  void expect_a_sound_day(double balance_before, double price_before, double tokens_after) {
    ASSERT_EQ(seen_.size(), pressed_.size());
    ASSERT_FALSE(seen_.empty());
    int large_drops = 0;
    Strings drops;
    for (const Seen& c : seen_) {
      SCOPED_TRACE(c.card);
      EXPECT_TRUE(std::isfinite(c.after) && c.after > 0);
      // A card moves the stock's close or the price on show (the close as the readout
      // rounds it).
      const bool from_close =
          std::abs(c.after - expected_close(c.card, c.before)) <= 1e-6 * c.before;
      const bool from_shown =
          std::abs(c.after - expected_close(c.card, c.before_shown)) <= 1e-6 * c.before;
      EXPECT_TRUE(from_close || from_shown)
          << c.after << " from " << c.before << " / " << c.before_shown;
      if (c.change <= -10)
        drops.push_back("card_sfx_low_" + std::to_string(std::min(++large_drops, 4)));
    }
    EXPECT_EQ(only(sounds_, "card_sfx_low_"), drops);
    EXPECT_EQ(only(sounds_, "tick_").size(), seen_.size());  // one bounce per candle
    // Sold at the hand's end: the whole balance bought at the opening price.
    const double shares = std::floor(balance_before / price_before);
    const double last = seen_.back().shown;
    EXPECT_EQ(run_->share_stack, 0);
    EXPECT_NEAR(run_->balance, balance_before - shares * price_before + shares * last,
                1e-6 * balance_before);
    EXPECT_DOUBLE_EQ(run_->current_price, last);
    EXPECT_TRUE(std::isfinite(run_->balance));
    EXPECT_EQ(run_->tokens, tokens_after + day_->trade_reward());
    EXPECT_EQ(day_->current_queue_skill, nullptr);
    EXPECT_EQ(run_->card_sounds.card_sfx_low_level, 1);  // back for the next day's play
  }
  static std::vector<std::vector<long long>> types_of(const std::vector<MySkillButton*>& cards) {
    std::vector<std::vector<long long>> out;
    for (const MySkillButton* c : cards) out.emplace_back(c->id.begin(), c->id.end());
    return out;
  }
  // The presses of a hand of cards without retriggers: left to right, and when a card
  // ends a run of at least five cards sharing a type, the run once more from its start.
  static std::vector<int> presses_with_combos(const std::vector<int>& hand,
                                              const std::vector<std::vector<long long>>& types,
                                              int& combos) {
    auto has = [&](std::size_t i, long long t) {
      return std::find(types[i].begin(), types[i].end(), t) != types[i].end();
    };
    std::vector<int> out;
    std::vector<bool> repeated(hand.size(), false);
    combos = 0;
    for (std::size_t i = 0; i < hand.size(); ++i) {
      out.push_back(hand[i]);
      const bool has_next = i + 1 < hand.size();
      if (repeated[i] || (has_next && i == 0)) continue;
      for (long long t : types[i]) {
        if (has_next && has(i + 1, t)) continue;
        std::size_t k = 0;
        while (k < i && has(i - k - 1, t)) ++k;
        if (k < 4) continue;
        repeated[i] = true;
        combos += 1;
        for (std::size_t j = i - k; j <= i; ++j) out.push_back(hand[j]);
        break;
      }
    }
    return out;
  }
  static std::map<std::string, int> index_by_key(const Json& deck) {
    std::map<std::string, int> out;
    for (auto it = deck.begin(); it != deck.end(); ++it)
      out[it.key()] = it.value()["index"].get<int>();
    return out;
  }
  static Strings only(const Strings& all, std::string_view prefix) {
    Strings out;
    for (const std::string& s : all)
      if (s.rfind(prefix, 0) == 0) out.push_back(s);
    return out;
  }

  // Cards in a real day's hand, ten at a time in the order given: whatever they do to the
  // price, the deck and one another, each press writes one candle, no price becomes a
  // non-number, and the day is sold and ends. Answers the candles that fell by 10 % or more.
  int play_ten_at_a_time(const std::vector<int>& all) {
    for (int id : all) EXPECT_TRUE(ItemDic::instance().effects().find(id)) << id;
    eng::LogCapture log;
    boot(1, false);
    int all_drops = 0;
    for (std::size_t first = 0; first < all.size(); first += 10) {
      SCOPED_TRACE(all[first]);
      open_day();
      if (HasFatalFailure()) return all_drops;
      const std::vector<MySkillButton*> cards = hand();
      for (std::size_t i = 0; i < cards.size(); ++i)
        transform_card(run_->card_run, *cards[i], all[(first + i) % all.size()]);
      trade_day();
      if (HasFatalFailure()) return all_drops;
      EXPECT_EQ(seen_.size(), pressed_.size());
      EXPECT_GE(seen_.size(), cards.size());
      // ADAPTIVE has no after-play step, so its candle neither bounces nor sounds.
      Strings drops;
      int large_drops = 0;
      for (const Seen& c : seen_) {
        EXPECT_TRUE(std::isfinite(c.after) && c.after >= 0) << c.card;
        if (c.change <= -10 && c.card != ADAPTIVE)
          drops.push_back("card_sfx_low_" + std::to_string(std::min(++large_drops, 4)));
      }
      EXPECT_EQ(only(sounds_, "card_sfx_low_"), drops);
      all_drops += large_drops;
      EXPECT_EQ(run_->share_stack, 0);
      EXPECT_TRUE(std::isfinite(run_->balance) && std::isfinite(run_->tokens) && run_->tokens >= 0);
      EXPECT_DOUBLE_EQ(run_->current_price, seen_.back().shown);
    }
    for (const auto& line : log.lines())
      if (line.level == eng::LogLevel::Warn) ADD_FAILURE() << line.text;
    return all_drops;
  }

  DayPlay* day_ = nullptr;
  std::vector<Seen> seen_;
  std::vector<int> pressed_;
  std::size_t played_before_ = 0;
  Strings sounds_;
};

}  // namespace qm::testing
