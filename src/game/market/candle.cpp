/*
 * Carries a candle to and from JSON and tests or restores the order of its prices. from_json looks
 * only at presence and type, so a candle it returns can still fail is_sound.
 */
#include "game/market/candle.h"

#include <algorithm>
#include <cmath>

namespace qm {

eng::Json Candle::to_json() const {
  eng::Json out = eng::Json::object();
  out["Close"] = close;
  out["Volume"] = volume;
  out["Open"] = open;
  out["High"] = high;
  out["Low"] = low;
  return out;
}

std::optional<Candle> Candle::from_json(const eng::Json& value) {
  if (!value.is_object()) return std::nullopt;
  auto field = [&value](const char* key, double& out) {
    auto it = value.find(key);
    if (it == value.end() || !it->is_number()) return false;
    out = it->get<double>();
    return true;
  };
  Candle c;
  if (!field("Close", c.close) || !field("Volume", c.volume) || !field("Open", c.open) ||
      !field("High", c.high) || !field("Low", c.low))
    return std::nullopt;
  return c;
}

bool Candle::is_sound() const {
  // Tested apart from the order, because an infinite high or volume would pass the comparisons
  // below.
  const bool finite = std::isfinite(close) && std::isfinite(volume) && std::isfinite(open) &&
                      std::isfinite(high) && std::isfinite(low);
  return finite && low > 0.0 && volume >= 0.0 && low <= std::min(open, close) &&
         high >= std::max(open, close);
}

bool Candle::clamp_wicks() {
  // With open 10, close 12, high 11 and low 10.5, the high becomes 12 and the low 10; the body
  // stays as it is.
  const double top = std::max({high, open, close});
  const double bottom = std::min({low, open, close});
  const bool moved = top != high || bottom != low;
  high = top;
  low = bottom;
  return moved;
}

}  // namespace qm
