#pragma once
// A run for the cards' functions, headless: a catalogue of its own (fixture cards
// register their functions there, never rows in the card table), a hand in a scene
// tree, the run's signals with a counter per signal, and a traded stock standing at
// $100 with ticks to spare.

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "../market/fake_stock_host.h"
#include "engine/core/scene_tree.h"
#include "engine/io/random.h"
#include "engine/io/translation.h"
#include "game/catalogue/item_dic.h"
#include "game/core/main_screen.h"
#include "game/effects/card_run.h"
#include "game/market/stock.h"
#include "game/support/hand_cards.h"
#include "game/support/stock_candles.h"
#include "game/title/save_num.h"
#include "game/turn/card_hand.h"
#include "game/turn/my_skill_button.h"
#include "game/turn/run_signals.h"

namespace qm::testing {

struct CardRunFixture : ::testing::Test {
  using Json = nlohmann::ordered_json;

  CardRunFixture() : rng(42) {
    eng::set_locale("en");
    SaveNum::reset();
    screen = std::make_unique<MainScreen>();
    hand = tree.get_root()->add_child_new<CardHand>(&dic);
    hand->set_random(rng);
    hand->mainscreen = screen.get();
    hand->signals.locked_card = &signals.locked_card;
    run().set_hand(hand);
    run().signals = &signals;
    run().seams.new_stock = [this] { return &traded; };
    run().seams.changeamount = [this] { return changeamount; };
    run().seams.today_rework_day = [this] { return today; };
    traded.main_screen = &host;
    traded.rng = &rng;
    stand_at(100);
    for (std::string_view name : RunSignals::names()) {
      signals.find(name)->connect([this, name] { heard[std::string(name)] += 1; });
    }
  }
  ~CardRunFixture() override { eng::reset_translation(); }

  CardRun& run() { return screen->card_run; }

  // The stock's newest candle closed at `close`.
  void stand_at(double close) { testing::stand_at(traded, close); }
  // The candle the card wrote is the next day's; the chart shows it on the next tick.
  void show_next_candle() { traded.day += 1; }
  double newest_close() const { return traded.my_data.rbegin()->second.close; }
  std::size_t candles() const { return traded.my_data.size(); }

  // A card of the deck drawn into the hand.
  MySkillButton& draw(int card_id, const std::string& key, Json tags = Json::object(),
                      int level = 0) {
    if (MySkillButton* slot = draw_entry(*hand, key, CardHand::deck_entry(card_id, 0, tags, level)))
      return *slot;
    ADD_FAILURE() << "card " << key << " was not drawn";
    return *hand->hand_slots().front();
  }
  int heard_of(const std::string& name) { return heard[name]; }

  ItemDic dic;
  eng::Rng rng;
  RunSignals signals;
  std::unique_ptr<MainScreen> screen;
  eng::SceneTree tree;
  CardHand* hand = nullptr;
  FakeStockHost host;
  stock traded;
  double changeamount = 0;
  int today = 3;
  std::map<std::string, int> heard;
};

}  // namespace qm::testing
