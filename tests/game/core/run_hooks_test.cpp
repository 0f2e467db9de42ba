// Every hook of the run screen's parts is connected, and every signal that is there only
// to show something has a listener. A hook left empty does nothing without a word, so
// the screen is walked the way a run goes (the start, a day, the report, the shop, an end
// screen) and every part is asked at each stop. The few hooks that stay empty on purpose
// are listed below with what stands in for them.

#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>
#include <vector>

#include "game/core/card_sounds.h"
#include "game/core/main_screen.h"
#include "game/core/run_controller.h"
#include "game/core/run_settings_popup.h"
#include "game/core/screen_animations.h"
#include "game/core/seam_list.h"
#include "game/dayend/day_cycle.h"
#include "game/dayend/dayend_shop.h"
#include "game/dayend/end_screen_peek.h"
#include "game/market/draw_line.h"
#include "game/market/stock.h"
#include "game/market/stock_chart.h"
#include "game/passives/passive_slots.h"
#include "game/profile/give_up_box.h"
#include "game/profile/news_channel.h"
#include "game/support/run_screen_fixture.h"
#include "game/support/shop_walk.h"
#include "game/tutorial/tutorial_class.h"
#include "game/turn/card_hand.h"
#include "game/turn/combo_guide.h"
#include "game/turn/day_play.h"
#include "game/turn/deck_display.h"
#include "game/turn/deck_view_buttons.h"
#include "game/turn/deck_viewer.h"
#include "game/turn/hand_modes.h"
#include "game/turn/market_step.h"
#include "game/turn/pill_row.h"
#include "game/turn/position_fields.h"
#include "game/turn/tick_clock.h"
#include "game/turn/tutorial_hooks.h"

namespace qm {
namespace {

// The hooks left empty on purpose, each with what stands in for it.
const std::map<std::string, std::string>& empty_on_purpose() {
  static const std::map<std::string, std::string> list = {
      {"TickClock::play_sound", "the clock's clicks play through the run's audio"},
      {"DayCycle::play_sound", "the report's and end screens' sounds play through the run's audio"},
      {"CardSounds::play_sound", "the cards' ticks and drop sounds play through the run's audio"},
      {"CardSounds::start_ambience", "the high-gain ambience has a player of its own"},
      {"CardSounds::set_ambience_db", "the high-gain ambience has a player of its own"},
      {"CardSounds::stop_ambience", "the high-gain ambience has a player of its own"},
      {"tutorial_class::play_sound", "the lesson's sounds play through the run's audio"},
      {"NewsChannel::randi_range", "a post's reach is drawn by the game's own generator"},
      {"HandModes::set_tokens", "MOVE and DISCARD pay through the cards' token setter"},
      {"MarketStep::show_end_day_button", "the end-day button has no use: a day ends with its hand"},
      {"DeckViewer::hide_temp_chart", "the shop has no temporary chart"},
      {"RunSettingsPopup::show_leverage_panel", "the run screen has no leverage panel"},
      {"TutorialHooks::next_button_shown", "the lesson's Next button is read from its own node"},
      {"TutorialHooks::next_button_disabled",
       "the lesson's Next button is read from its own node"},
  };
  return list;
}

// The signals nobody needs to hear, each with what shows the change instead.
const std::map<std::string, std::string>& unheard_on_purpose() {
  static const std::map<std::string, std::string> list = {
      {"TickClock::buttons_changed", "the clock sets its PLAY, STOP and speed toggles itself"},
      {"MainScreen::short_selling_enabled", "short selling shows its own buttons as it switches on"},
  };
  return list;
}

template <class S>
void add_empty(std::vector<std::string>& out, const std::string& part, S* seams) {
  if (!seams) {
    out.push_back(part + " is not on the screen");
    return;
  }
  for_each_seam(*seams, [&](std::string_view name, const auto& seam) {
    if (!seam) out.push_back(part + "::" + std::string(name));
  });
}

// Every hook of the screen's parts that is empty now, as "Part::hook".
std::vector<std::string> empty_hooks(MainScreen& run) {
  std::vector<std::string> out;
  add_empty(out, "DayPlay", run.day_play ? &run.day_play->seams : nullptr);
  add_empty(out, "TickClock", run.tick_clock ? &run.tick_clock->seams : nullptr);
  add_empty(out, "MarketStep", run.market_step ? &run.market_step->seams : nullptr);
  add_empty(out, "Calendar", &run.calendar.seams);
  add_empty(out, "PositionFields", &run.position_fields.seams);
  add_empty(out, "HandModes", &run.hand_modes.seams);
  add_empty(out, "CardHand", run.card_hand ? &run.card_hand->seams : nullptr);
  add_empty(out, "CardRun", &run.card_run.seams);
  add_empty(out, "DayCycle", run.day_cycle ? &run.day_cycle->seams : nullptr);
  add_empty(out, "ScreenAnimations", run.animations ? &run.animations->seams : nullptr);
  add_empty(out, "EndScreenPeek", run.end_screen_peek ? &run.end_screen_peek->seams : nullptr);
  add_empty(out, "RunController", &run.controller.seams);
  add_empty(out, "DeckViewer", &run.deck_viewer.seams);
  add_empty(out, "DeckViewButtons",
            run.deck_viewer.buttons ? &run.deck_viewer.buttons->seams : nullptr);
  if (deckdis* open = run.deck_viewer.viewer()) add_empty(out, "DeckDisplay", &open->seams);
  add_empty(out, "PassiveSlots", &run.passive_slots().seams);
  add_empty(out, "CardSounds", &run.card_sounds.seams);
  add_empty(out, "ComboGuide", &run.combo_guide.seams);
  add_empty(out, "GiveUpBox", &run.give_up.seams);
  add_empty(out, "NewsChannel", &run.news.seams);
  add_empty(out, "RunSettingsPopup", &run.settings_popup.seams);
  add_empty(out, "DrawLine", run.draw_line ? &run.draw_line->seams : nullptr);
  add_empty(out, "TutorialHooks", &run.tutorial_hooks.seams);
  if (run.tutorial_enabled) {
    add_empty(out, "tutorial_class", run.tutorial ? &run.tutorial->seams : nullptr);
  }
  return out;
}

// The signals that are there only to show a change, each with its listeners now (the
// fewest of all stocks or charts for a stock's or a chart's own).
struct ShownSignal {
  const char* name;
  std::size_t (*listeners)(MainScreen&);
  bool shop_only = false;  // its listener is the open shop's
};

template <class Each>
std::size_t fewest(const std::vector<stock*>& stocks, Each each) {
  std::size_t least = SIZE_MAX;
  for (stock* s : stocks) least = std::min(least, each(*s));
  return stocks.empty() ? 0 : least;
}

const ShownSignal SHOWN_SIGNALS[] = {
    {"TradeValues::price_bounced",
     [](MainScreen& r) { return r.trade_values.price_bounced.connection_count(); }},
    {"stock::dividend_changed",
     [](MainScreen& r) {
       return fewest(r.all_stocks(), [](stock& s) { return s.dividend_changed.connection_count(); });
     }},
    {"StockChart::zoom_changed",
     [](MainScreen& r) {
       return fewest(r.all_stocks(), [&r](stock& s) {
         const StockChart* chart = r.chart_of(&s);
         return chart ? chart->zoom_changed.connection_count() : 0;
       });
     }},
    {"Calendar::labels_changed",
     [](MainScreen& r) { return r.calendar.labels_changed.connection_count(); }},
    {"DayPlay::desk_changed",
     [](MainScreen& r) { return r.day_play->desk_changed.connection_count(); }},
    {"DayPlay::labels_changed",
     [](MainScreen& r) { return r.day_play->labels_changed.connection_count(); }},
    {"DayPlay::log_shown", [](MainScreen& r) { return r.day_play->log_shown.connection_count(); }},
    {"TickClock::buttons_changed",
     [](MainScreen& r) { return r.tick_clock->buttons_changed.connection_count(); }},
    {"PillRow::slots_changed",
     [](MainScreen& r) { return r.pill_row->slots_changed.connection_count(); }},
    {"MainScreen::readouts_changed",
     [](MainScreen& r) { return r.readouts_changed.connection_count(); }},
    {"MainScreen::log_changed", [](MainScreen& r) { return r.log_changed.connection_count(); }},
    {"MainScreen::short_selling_enabled",
     [](MainScreen& r) { return r.short_selling_enabled.connection_count(); }},
    {"ShopDefaults::pill_buy_cost_changed",
     [](MainScreen& r) { return r.shop_defaults.pill_buy_cost_changed.connection_count(); },
     true},
};

class RunHooksTest : public testing::RunScreenFixture {
 protected:
  // Every empty hook and unheard signal at this stop of the walk, past the lists above.
  void check(const char* stop, bool shop_open = false) {
    ASSERT_NE(run_, nullptr);
    for (const std::string& hook : empty_hooks(*run_)) {
      seen_empty_.insert(hook);
      if (!empty_on_purpose().count(hook)) ADD_FAILURE() << stop << ": " << hook << " is empty";
    }
    for (const ShownSignal& s : SHOWN_SIGNALS) {
      if (s.shop_only && !shop_open) continue;
      if (s.listeners(*run_) > 0) continue;
      seen_unheard_.insert(s.name);
      if (!unheard_on_purpose().count(s.name)) {
        ADD_FAILURE() << stop << ": " << s.name << " has no listener";
      }
    }
  }
  // The lists hold nothing that is connected by now at every stop; the lesson's own
  // layer is there on a tutorial run alone.
  void check_lists_are_current(bool tutorial_run) {
    for (const auto& [hook, why] : empty_on_purpose()) {
      if ((hook.rfind("tutorial_class::", 0) == 0) != tutorial_run) continue;
      EXPECT_TRUE(seen_empty_.count(hook)) << hook << " is connected now (" << why << ")";
    }
    for (const auto& [name, why] : unheard_on_purpose()) {
      if (tutorial_run) continue;
      EXPECT_TRUE(seen_unheard_.count(name)) << name << " has a listener now (" << why << ")";
    }
  }

  // TRADE at once, then the day to its end.
  void trade_to_the_days_end() {
    RunScreenView& v = run_->view;
    bool finished = false;
    const auto id = run_->day_play->day_finished.connect(run_, [&finished] { finished = true; });
    mouse_click(*v.deal_button);
    if (run_->day_play->desk.trade.highlighted) mouse_click(*v.deal_button);
    for (double t = 0; t < 60 && !finished; t += 0.1) advance(0.1);
    run_->day_play->day_finished.disconnect(id);
    ASSERT_TRUE(finished) << "the day did not end";
  }
  // Next pressed whenever it shows, until the shop opens (or the run ends).
  dayend_shop* next_to_the_shop() {
    dayend_shop* shop = nullptr;
    for (double t = 0; t < 20 && !shop && !run_->game_over_triggered() && !run_->has_won();
         t += 0.25) {
      if (!run_->day_cycle->next_button->is_disabled() &&
          run_->day_cycle->next_button_control->is_visible())
        run_->day_cycle->next_button->pressed.emit();
      advance(0.25);
      shop = dynamic_cast<dayend_shop*>(run_->day_cycle->end_day_shop());
    }
    return shop;
  }
  // Each pile in the deck viewer, then the viewer closed.
  void look_at_the_deck(const char* stop) {
    for (DeckViewer::View view :
         {DeckViewer::View::Full, DeckViewer::View::Remaining, DeckViewer::View::Discard}) {
      run_->deck_viewer.open(view);
      advance(0.1);
      ASSERT_NE(run_->deck_viewer.viewer(), nullptr) << stop;
      check(stop);
      run_->deck_viewer.close();
      advance(0.1);
    }
  }

  std::set<std::string> seen_empty_;
  std::set<std::string> seen_unheard_;
};

// A run from its start through a day, the report and the shop to each end screen.
TEST_F(RunHooksTest, EveryHookIsConnectedFromTheStartToEachEndScreen) {
  const struct End {
    const char* what;
    int day;
    double balance;
    double target;
    bool won;
  } ends[] = {
      {"game over", 5, 0, 1400, false},
      {"victory", 30, 300000, 250000, true},
  };
  for (const End& end : ends) {
    SCOPED_TRACE(end.what);
    boot(1);
    check("at the start");
    ASSERT_NO_FATAL_FAILURE(open_first_day(0.1, 2.5));
    check("in the first day");
    ASSERT_NO_FATAL_FAILURE(look_at_the_deck("the deck viewer in the day"));
    ASSERT_NO_FATAL_FAILURE(trade_to_the_days_end());
    check("at the day's end");
    dayend_shop* shop = next_to_the_shop();
    ASSERT_NE(shop, nullptr);
    check("in the shop", true);
    testing::pass_shop_choices(*shop);
    check("in the real shop", true);
    mouse_click(*run_->view.start_day_button);
    advance(2.5);
    ASSERT_EQ(run_->day_cycle->end_day_shop(), nullptr) << "START DAY did not leave the shop";
    check("in the second day");

    run_->calendar.set_today_rework_day(end.day);
    run_->balance = end.balance;
    run_->week_due_debt = end.target;
    ASSERT_NO_FATAL_FAILURE(trade_to_the_days_end());
    for (double t = 0; t < 15 && !run_->game_over_triggered() && !run_->has_won(); t += 0.25) {
      if (!run_->day_cycle->next_button->is_disabled() &&
          run_->day_cycle->next_button_control->is_visible())
        run_->day_cycle->next_button->pressed.emit();
      advance(0.25);
    }
    advance(12);
    ASSERT_EQ(run_->has_won(), end.won);
    ASSERT_EQ(run_->game_over_triggered(), !end.won);
    check(end.what);
    tree_.reset();
    run_ = nullptr;
    SaveNum::reset();
    ItemDic::instance().reset_run_state();
  }
  check_lists_are_current(false);
}

// The tutorial's own layer and its hooks into the day are connected on a tutorial run.
TEST_F(RunHooksTest, EveryHookIsConnectedOnATutorialRun) {
  RunOptions options;
  options.tutorial = true;
  start(options);
  ASSERT_TRUE(run_->has_booted());
  ASSERT_TRUE(run_->tutorial_enabled);
  ASSERT_NE(run_->tutorial, nullptr);
  check("at the tutorial's start");
  // Its first steps, Next pressed whenever it shows.
  for (int press = 0; press < 6; ++press) {
    advance(1.0);
    run_->_on_tutorial_next_button_pressed();
  }
  advance(1.0);
  check("a few steps into the tutorial");
  check_lists_are_current(true);
}

}  // namespace
}  // namespace qm
