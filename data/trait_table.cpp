// The stock traits with the game's own English texts: the name (also the displayed
// one), the colour it is written in and its description.

#include "game/market/stock_traits.h"

namespace qm {

const std::vector<TraitRow>& trait_table() {
  static const std::vector<TraitRow> rows = {
      {"NONE", "darkgray", "THIS STOCK HAS NO SPECIAL TRAITS"},
      {"GROWTH", "green", "GAIN +0.5% DIVIDEND RATE AT EVERY DAY START"},
      {"JETLAG", "orange", "MARKET TIME EXTENDED BY ONE HOUR WHILE THIS STOCK IS ACTIVE"},
      {"LIGHTWEIGHT", "lightyellow", "GAIN EXTRA STOCK PRICE AT THE FIRST TICK OF THE DAY"},
  };
  return rows;
}

}  // namespace qm
