// The players of a headless run. Each looks at the screen a few times a second and acts
// through the table's presses; none reads what the game has not shown yet (the
// generator's next candles, the draw pile's order) and none changes a rule.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "autoplay_run.h"

namespace qm {
class dayend_shop;
}

namespace autoplay {

class Table;

class Strategy {
 public:
  virtual ~Strategy() = default;
  // The day-end shop while it is on screen: the cards chosen, tokens spent, then on.
  virtual void shop(Table& table, qm::dayend_shop& shop) = 0;
  // One look at the hand on the desk before its trade; false once the player goes on
  // to TRADE, SHORT or SKIP.
  virtual bool hand_step(Table& table) = 0;
  // TRADE, SHORT or SKIP.
  virtual void take_action(Table& table) = 0;
  // Every look, before anything else: input that is not a choice (the monkey's).
  virtual void stray_input(Table& /*table*/) {}
  // The input sent last, oldest first, to name a dead end by (empty but for the monkey).
  virtual std::vector<std::string> last_events() const { return {}; }
};

std::unique_ptr<Strategy> make_strategy(const RunOptions& options);

}  // namespace autoplay
