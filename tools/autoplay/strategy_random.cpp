#include "strategy_random.h"

#include <vector>

#include "game/core/main_screen.h"
#include "engine/ui/button.h"
#include "game/dayend/dayend_shop.h"
#include "game/turn/deck_display.h"
#include "game/turn/my_skill_button.h"
#include "run_table.h"

namespace autoplay {

void RandomStrategy::shop(Table& table, qm::dayend_shop& shop) {
  // Now and then a reroll of the offers, one card of each colour, then on to the next
  // day.
  if (shop.phase() == qm::dayend_shop::Phase::CardChoice) {
    if (table.chance(4) && Table::usable(shop.view.reroll_button))
      shop.view.reroll_button->pressed.emit();
    if (table.chance(12) && Table::usable(shop.view.rare_shop_button))
      shop.view.rare_shop_button->pressed.emit();
    if (shop.nega_add_target().empty()) shop.toggle_slot(table.choices().randi_range(1, 3));
    if (shop.posi_add_target().empty()) shop.toggle_slot(table.choices().randi_range(4, 6));
    if (shop.confirm_enabled()) shop._on_confirm_button_pressed();
    return;
  }
  table.press_start_day();
}

// Only modes whose button is usable are entered, and only when the tokens pay for them,
// but for a rare try that the game refuses.
bool RandomStrategy::hand_step(Table& table) {
  using Mode = qm::HandModes::Mode;
  if (hand_looks_left_ < 0) hand_looks_left_ = table.chance(2) ? table.choices().randi_range(1, 8) : 0;
  if (hand_looks_left_ == 0) return false;
  --hand_looks_left_;
  qm::MainScreen& run = table.run();
  const Mode on = run.hand_modes.mode();
  if (on == Mode::Normal && (run.deck_viewer.is_open() || table.chance(6))) {
    look_at_deck(table);
    return true;
  }
  if (on == Mode::Normal) {
    std::vector<Mode> open;
    for (Mode m : {Mode::Move, Mode::Remove, Mode::Merge})
      if (Table::usable(table.mode_button(m)) && (run.tokens >= table.cost_of(m) || table.chance(8)))
        open.push_back(m);
    if (open.empty()) return false;
    table.enter_mode(open[static_cast<std::size_t>(table.pick(static_cast<int>(open.size())))]);
    return true;
  }
  // A prompt asks first: mostly confirmed by the second click, else left by a click
  // elsewhere.
  qm::MySkillButton* asking = nullptr;
  for (qm::MySkillButton* c : table.live_hand())
    if (c->prompt_open()) asking = c;
  if (asking && !table.chance(4)) {
    table.click(*asking);
    return true;
  }
  const std::vector<qm::MySkillButton*> cards = table.live_hand();
  // Now and then the player changes their mind and presses the mode's button again.
  if (cards.empty() || table.chance(8)) {
    if (Table::usable(table.mode_button(on))) table.press(table.mode_button(on));
    return true;
  }
  table.click(*cards[static_cast<std::size_t>(table.pick(static_cast<int>(cards.size())))]);
  return true;
}

void RandomStrategy::look_at_deck(Table& table) {
  qm::MainScreen& run = table.run();
  qm::RunScreenView& v = run.view;
  qm::deckdis* shown = run.deck_viewer.viewer();
  if (!shown) {
    for (eng::Button* b : {v.all_cards_button, v.remaining_cards_button, v.discard_cards_button})
      if (Table::usable(b)) {
        table.press(b);
        return;
      }
    return;
  }
  std::vector<eng::Button*> open;
  for (eng::Button* b : {shown->next_page_button, shown->prev_page_button, shown->expand_arrow,
                         shown->unexpand_arrow, shown->full_deck_button, shown->remaining_button,
                         shown->discarded_button, v.view_deck_next_button, shown->close_button})
    if (Table::usable(b)) open.push_back(b);
  if (open.empty() || table.chance(3)) {
    table.press(shown->close_button);
    return;
  }
  table.press(open[static_cast<std::size_t>(table.pick(static_cast<int>(open.size())))]);
}

void RandomStrategy::take_action(Table& table) {
  hand_looks_left_ = -1;  // the next hand on the desk gets its own allowance
  qm::RunScreenView& v = table.run().view;
  const int pick = table.choices().randi_range(0, 9);
  if (pick >= 8 && Table::usable(v.short_button))
    table.press(v.short_button);
  else if (pick >= 6 && Table::usable(v.skip_round_button))
    table.press(v.skip_round_button);
  else if (!table.can_trade() && Table::usable(v.sell_queued_button))
    table.press(v.sell_queued_button);  // TRADE would be refused for its price
  else
    table.press(v.deal_button);
}

}  // namespace autoplay
