// A stock's history set by hand for tests.
#pragma once

#include <cstdint>

#include "game/market/candle.h"
#include "game/market/stock.h"

namespace qm::testing {

// A candle that opened, closed and stayed at `price`.
inline Candle flat_candle(double price) {
  return Candle{price, 10000, price, price, price};
}

// `s` has one stored candle, of day `key`, flat at `close`, and stands on it: the next
// move starts from there.
inline void stand_at(stock& s, double close, std::int64_t key = 1) {
  s.next_close = close;
  s.standardclose = close;
  s.my_data.clear();
  s.my_data[key] = flat_candle(close);
  s.day = key;
}

}  // namespace qm::testing
