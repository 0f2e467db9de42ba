// The monkey: the random player, with stray input on top: pointer moves, clicks and
// drags, wheel turns and keys, at random places on the screen or on a random visible
// button, sent as window events through the game's own input path (the action map,
// the input state, the scene tree's delivery). A run sends at most `budget` of them.
// It keeps its last events so that a dead end can be told with what led to it.
#pragma once

#include <deque>
#include <string>
#include <vector>

#include "engine/input/input_map.h"
#include "strategy_random.h"

union SDL_Event;

namespace autoplay {

class MonkeyStrategy : public RandomStrategy {
 public:
  static constexpr std::size_t KEPT_EVENTS = 16;

  explicit MonkeyStrategy(int budget);

  void stray_input(Table& table) override;
  std::vector<std::string> last_events() const override;

 private:
  void send(Table& table, const SDL_Event& event, std::string what);
  void pointer_at(Table& table, float x, float y);

  eng::InputMap map_;
  int budget_ = 0;
  std::deque<std::string> last_;
};

}  // namespace autoplay
