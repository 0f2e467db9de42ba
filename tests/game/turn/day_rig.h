#pragma once
// A trading day on its own: the tick clock on fallback beats, the calendar, the market
// step over one stock, the deck and hand, the position fields, the run's signals and
// DayPlay, wired the way the run screen wires them. The cards are fixture cards: the
// catalogue's rows with effect functions the rig registers itself, each moving the
// price by the percent given for its id and recording what it did. The cards' tail is the cards'
// own (after_trigger_tail). Everything that goes out (signals, card presses and hooks, sounds,
// animations) lands in one event list.

#include <map>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>
#include <vector>

#include "engine/audio/audio_server.h"
#include "engine/core/scene_tree.h"
#include "engine/io/random.h"
#include "game/catalogue/item_dic.h"
#include "game/core/card_sounds.h"
#include "game/effects/card_moves.h"
#include "game/effects/card_run.h"
#include "game/market/stock.h"
#include "game/support/hand_cards.h"
#include "game/turn/calendar.h"
#include "game/turn/card_hand.h"
#include "game/turn/day_play.h"
#include "game/turn/market_step.h"
#include "game/turn/my_skill_button.h"
#include "game/turn/position_fields.h"
#include "game/turn/run_signals.h"
#include "game/turn/tick_clock.h"

namespace qm::testing {

constexpr int BULL_A = 101, BULL_B = 102, BULL_C = 103, BULL_D = 104, BULL_E = 105;
constexpr int BEAR_A = 201, BEAR_B = 202, BEAR_C = 203;
constexpr int SYSTEM = 1108;    // type 2
constexpr int INVESTOR = 1101;  // type 4
constexpr int CHAOS = 2018;     // every type
constexpr int THREE_TICKS = 13;

struct DayRig {
  using Json = nlohmann::ordered_json;

  DayRig() : rng(7) {
    dic.effects().clear();
    clock = tree.get_root()->add_child_new<TickClock>(&server);
    clock->seams.play_sound = [](std::string_view) {};
    market = std::make_unique<MarketStep>(*clock, calendar, signals);
    hand = tree.get_root()->add_child_new<CardHand>(&dic);
    hand->set_random(rng);
    hand->signals.drawn_command = &signals.drawn_command;
    hand->signals.remove_skill_done = &signals.remove_skill_done;
    hand->signals.hand_fully_drawn = &signals.hand_fully_drawn;
    hand->seams.remaining_tick = [this] { return static_cast<int>(calendar.remaining_tick()); };
    day = tree.get_root()->add_child_new<DayPlay>();
    day->bind(balance, price, shop_loaded);
    cards.set_hand(hand);
    cards.signals = &signals;
    cards.seams.changeamount = [this] { return market->changeamount; };
    cards.seams.new_stock = [this] { return &the_stock; };
    day->set_parts({clock, &calendar, market.get(), hand, &position, &signals, &cards});
    hand->seams.still_to_play = [this](const MySkillButton& c) { return day->still_to_play(c); };
    day->confirm_action = false;
    position.seams.current_price = [this] { return price; };
    position.seams.balance = [this] { return balance; };
    position.share_changed = &signals.share_changed;

    clock->seams.new_day = [this] { market->new_day(); };
    clock->seams.enable_all_skill = [this] { hand->enable_all_skill(); };
    clock->seams.disable_all_skill = [this] { hand->disable_all_skill(); };
    market->seams.all_stocks = [this] { return std::vector<stock*>{&the_stock}; };
    market->seams.selected_stock = [this] { return &the_stock; };
    market->seams.add_bar = [this](stock& s, int n) { reveal(s, n); };
    market->seams.disable_all_skill = [this] { hand->disable_all_skill(); };
    calendar.set_remaining_tick(10);
    the_stock.my_data[1].close = 100;
    the_stock.day = 1;

    day->seams.play_sound = [this](std::string_view n) { note("sound " + std::string(n)); };
    day->seams.play_sound_db = [this](std::string_view n, double db) {
      note("sound " + std::string(n) + " " + std::to_string(static_cast<int>(db)));
    };
    day->seams.play_animation = [this](std::string_view n) { note("anim " + std::string(n)); };
    day->seams.play_card_animation = [this](MySkillButton& c, std::string_view n) {
      note("card " + std::to_string(c.myindex) + " " + std::string(n));
    };
    day->seams.reroll_hand = [this] { note("reroll_hand"); };
    CardSounds::Seams& sounds = day->card_sounds().seams;
    sounds.play_sound = [this](std::string_view n, double db) {
      note("sound " + std::string(n) + (db != 0 ? " " + std::to_string(static_cast<int>(db)) : ""));
    };
    sounds.play_animation = [this](std::string_view n) { note("anim " + std::string(n)); };
    sounds.show_value_outline = [this](int which, bool shown) {
      note("outline " + std::to_string(which) + (shown ? " on" : " off"));
    };
    sounds.start_ambience = [this](double db) {
      note("ambience " + std::to_string(static_cast<int>(db)));
    };
    sounds.set_ambience_db = [this](double db) {
      note("ambience at " + std::to_string(static_cast<int>(db)));
    };
    sounds.stop_ambience = [this] { note("ambience off"); };
    day->log_shown.connect([this](const std::string& line) { logs.push_back(line); });

    for (std::string_view name : RunSignals::names())
      signals.find(name)->connect([this, name] {
        if (recording_signals) note(std::string(name));
      });
  }

  // A fixture card: its press prepares the next candle, its after-candle hook bounces
  // the card and counts the trigger, as every card's hook ends.
  void fixture_card(int id, double percent) {
    moves[id] = percent;
    if (dic.effects().find(id)) return;
    CardFunctions f;
    f.active_item = [this, id](MainScreen*, MySkillButton* b) {
      note("press " + std::to_string(id));
      if (!b) return;
      const bool active = !b->remove_queued && !b->deactivate && !b->long_deactivate;
      prepare(active ? moves[id] : 0);
      cards.set_last_used_skill(id);
    };
    f.on_visible_trigger = [this, id](MainScreen*, MySkillButton* b) {
      note("trigger " + std::to_string(id));
      if (!b) return;
      after_trigger_tail(cards, *b);
    };
    f.setup_desc = [](MainScreen*, MySkillButton*) { return std::string("fixture"); };
    dic.effects().register_card(id, std::move(f));
  }

  // The next candle moves the close by `percent`.
  void prepare(double percent) {
    const double close = the_stock.my_data[the_stock.day].close;
    the_stock.my_data[the_stock.day + 1].close = close * (1 + percent / 100);
  }
  void reveal(stock& s, int n) {
    for (int k = 0; k < n; ++k) {
      if (!s.my_data.contains(s.day + 1))
        s.my_data[s.day + 1].close = s.my_data[s.day].close;  // flat
      s.day += 1;
    }
    price = s.my_data[s.day].close;
    note("candle " + std::to_string(s.day));
  }

  // Deals the cards in this order into the hand's first slots.
  void deal(const std::vector<int>& ids) {
    int k = 0;
    for (int id : ids) {
      if (!moves.contains(id)) fixture_card(id, 1);
      draw_entry(*hand, "k" + std::to_string(k++), hand->new_deck_entry(id));
    }
  }

  void note(std::string what) { events.push_back(std::move(what)); }
  // Events with this prefix, in order.
  std::vector<std::string> only(std::string_view prefix) const {
    std::vector<std::string> out;
    for (const std::string& e : events)
      if (e.rfind(prefix, 0) == 0) out.push_back(e);
    return out;
  }
  int count(std::string_view what) const {
    int n = 0;
    for (const std::string& e : events) n += e == what ? 1 : 0;
    return n;
  }
  void advance(double seconds, double step = 0.05) {
    for (double t = 0; t < seconds - 1e-9; t += step) tree.advance(step);
  }
  // Runs the clock on its fallback beats until the day has ended (or time is up).
  bool play_out(double limit = 120) {
    clock->start_fallback_beat();
    bool ended = false;
    auto id = day->day_finished.connect([&] { ended = true; });
    for (double t = 0; t < limit && !ended; t += 0.05) tree.advance(0.05);
    day->day_finished.disconnect(id);
    return ended;
  }
  std::vector<MySkillButton*> q() const { return day->queue(); }

  eng::AudioServer server{eng::AudioOutput::Null};
  eng::SceneTree tree;
  eng::Rng rng;
  ItemDic dic;
  TickClock* clock = nullptr;
  Calendar calendar;
  RunSignals signals;
  std::unique_ptr<MarketStep> market;
  CardHand* hand = nullptr;
  PositionFields position;
  DayPlay* day = nullptr;
  CardRun cards;
  stock the_stock;
  double balance = 1000;
  double price = 100;
  bool shop_loaded = false;
  bool recording_signals = true;
  std::map<int, double> moves;
  std::vector<std::string> events;
  std::vector<std::string> logs;
};

}  // namespace qm::testing
