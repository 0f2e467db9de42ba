#pragma once
// StockRewriter bends a stretch of a stock's stored, not yet revealed candles: fake
// news and the LIGHTWEIGHT trait push them by a multiplier that drifts back toward 1,
// and the candle after the stretch is joined to the untouched rest. It works on the
// candles in memory, so candles generated since the last save survive, and every
// rewritten candle keeps its wicks outside the body and its prices above 0.

#include <cstdint>

namespace qm {

class stock;

class StockRewriter {
 public:
  StockRewriter() = delete;

  // Rewriting
  // `modify_dur` candles from day `save_day_index`, then the join candle after them.
  // Nothing changes on an archived run, for a negative duration, or when any candle
  // from the day before the stretch to the day after the join is missing. True when
  // it rewrote.
  static bool modify(stock& target_stock, double modify_multiplier, int modify_dur,
                     std::int64_t save_day_index);

 private:
  // The working multiplier stays a finite positive number however it drifts.
  static double hold_multiplier(double m);
};

}  // namespace qm
