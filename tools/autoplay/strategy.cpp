/*
 * Builds the player that the run options name and hands its ownership to the caller; greedy also
 * serves any kind the switch does not list.
 */
#include "strategy.h"

#include "strategy_greedy.h"
#include "strategy_monkey.h"
#include "strategy_random.h"

namespace autoplay {

std::unique_ptr<Strategy> make_strategy(const RunOptions& options) {
  switch (options.strategy) {
    case StrategyKind::random:
      return std::make_unique<RandomStrategy>();
    case StrategyKind::monkey:
      return std::make_unique<MonkeyStrategy>(options.monkey_budget);
    case StrategyKind::greedy:
      break;
  }
  return std::make_unique<GreedyStrategy>();
}

}  // namespace autoplay
