#pragma once
// The checks a run read from its file must pass before it is played, the same the soak
// holds every live run to: every card key of the hand and the two piles has its deck
// entry and stands in one place only, the stock's prices lie within the generator's
// floor and ceiling, the balance is one the writer could have written and the tokens are
// not negative. A value that breaks one of them and can be mended takes its new-run value
// (or the nearest sound one), each named on the console; a run that cannot be mended is
// refused whole, as a file that is not a run is.

#include <string_view>
#include <vector>

#include "game/market/candle.h"

namespace qm {

class SaveLoader;

namespace RunMending {

// Mends `record` in place. `candles` holds each stock entry's candles, in the order of
// `stock_data`. False, with a console error, when the run cannot be made sound; the
// record is then left in any state and must not be used.
bool mend(SaveLoader& record, const std::vector<CandleDic>& candles, std::string_view source);

}  // namespace RunMending
}  // namespace qm
