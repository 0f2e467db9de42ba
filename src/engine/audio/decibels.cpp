/*
 * Converts at 20 dB per tenfold amplitude, so +6 dB roughly doubles it; NaN becomes silence both
 * ways.
 */
#include "engine/audio/decibels.h"

#include <cmath>
#include <limits>

namespace eng {

float db_to_linear(float db) {
  if (std::isnan(db)) return 0.0f;
  return std::pow(10.0f, db / 20.0f);
}

float linear_to_db(float gain) {
  if (!(gain > 0.0f)) return -std::numeric_limits<float>::infinity();
  return 20.0f * std::log10(gain);
}

}  // namespace eng
