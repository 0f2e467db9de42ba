#pragma once
// A run for the card files' tests: the effects' headless run with every card of the
// card files registered into its own catalogue, a queue laid out from a list of card
// ids, the price as the run screen shows it (the close of the newest shown candle), the
// run's tokens, and a trigger played the way the day's play does it: pressed, its
// candle shown, then its after-play step.

#include <string>
#include <utility>
#include <vector>

#include "../effects/card_run_fixture.h"
#include "game/cards/card_registry.h"

namespace qm::testing {

struct CardsFixture : CardRunFixture {
  CardsFixture() {
    register_card_files(dic.effects());
    run().seams.current_price = [this] { return shown_price(); };
    run().seams.tokens = [this] { return tokens; };
    run().seams.set_tokens = [this](double value) { tokens = value; };
    run().seams.changeamount = [this] { return changeamount; };
    run().seams.play_animation = [this](MySkillButton& card, std::string_view name) {
      animations.push_back(std::to_string(card.myindex) + ":" + std::string(name));
    };
    run().seams.cards_selected_prevday = [this] { return cards_selected_prevday; };
    run().seams.set_rare_shop_chance = [this](double percent) { rare_shop_chance = percent; };
    run().seams.all_passive_indexes = [this] { return passives; };
    run().seams.add_new_passive_button = [this](int id, bool temp_disabled) {
      passives_added.push_back({id, temp_disabled});
    };
    run().seams.play_sound = [this](std::string_view name) { sounds.emplace_back(name); };
  }

  // An empty hand and an empty deck.
  void clear_queue() {
    for (MySkillButton* slot : hand->hand_slots()) slot->reset_to_empty();
    hand->full_deck() = Json::object();
  }

  double shown_price() const { return traded.my_data.at(traded.day).close; }

  // The queue of `ids`, in order, under the keys "1", "2", ...
  std::vector<MySkillButton*> queue(const std::vector<int>& ids) {
    std::vector<MySkillButton*> cards;
    for (std::size_t i = 0; i < ids.size(); ++i)
      cards.push_back(&draw(ids[i], std::to_string(i + 1)));
    return cards;
  }

  // One press and the step after its candle.
  void press(MySkillButton& card) { dic.effects().active_item(card.myindex, screen.get(), &card); }
  void after(MySkillButton& card) {
    const double before = shown_price();
    show_next_candle();
    changeamount = (shown_price() - before) / before * 100;
    dic.effects().on_visible_trigger(card.myindex, screen.get(), &card);
  }
  void trigger(MySkillButton& card) {
    press(card);
    after(card);
  }
  // A card played with its retriggers, as the day's play gives them.
  void play(MySkillButton& card) {
    trigger(card);
    while (card.remaining_repeat_count > 0) {
      card.remaining_repeat_count -= 1;
      trigger(card);
    }
  }
  // The close of the candle the last press wrote, against the one before it.
  double last_move() const {
    auto newest = traded.my_data.rbegin();
    const double close = newest->second.close;
    ++newest;
    return close / newest->second.close - 1;
  }
  std::string text_of(int card_id, MySkillButton* card = nullptr) {
    return dic.effects().setup_desc(card_id, screen.get(), card);
  }

  double tokens = 5;
  std::vector<std::string> animations;
  int cards_selected_prevday = 0;
  double rare_shop_chance = 15;
  std::vector<int> passives;  // the passives held
  std::vector<std::pair<int, bool>> passives_added;
  std::vector<std::string> sounds;
};

}  // namespace qm::testing
