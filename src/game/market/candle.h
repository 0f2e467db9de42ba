#pragma once
// Candle is one stored candle of a stock: the five numbers the price generator writes
// and the candle file keeps, before the stock's price multiplier is applied. CandleDic
// is a stock's history, keyed by day index from 1 (the oldest candle).
// A sound candle has finite prices no lower than the wicks allow (low <= open, close
// <= high, low > 0) and a finite volume of at least 0; every writer keeps it so.

#include <cstdint>
#include <map>
#include <optional>
#include <string>

#include "engine/io/json_file.h"

namespace qm {

struct Candle {
  // The stored form
  // {"Close", "Volume", "Open", "High", "Low"}, in that order.
  eng::Json to_json() const;
  // The candle of a stored dictionary; nothing when a field is missing or not a number.
  static std::optional<Candle> from_json(const eng::Json& value);

  // Soundness
  bool is_sound() const;
  // Pulls the wicks out to the body, so low <= open, close <= high. True when it moved one.
  bool clamp_wicks();

  double close = 0.0;
  double volume = 0.0;
  double open = 0.0;
  double high = 0.0;
  double low = 0.0;
};

using CandleDic = std::map<std::int64_t, Candle>;

}  // namespace qm
