// Conversions between bus and player volumes in decibels and linear amplitude gains.
// The game sets its buses with 20 * log10(v / 50) dB; -72 dB and below count as silence,
// which is also what the top-level scene uses to mute the master bus at start-up.
#pragma once

namespace eng {

// A level at or below this is treated as silent by the buses.
inline constexpr float SILENT_DB = -72.0f;
// Levels are capped here (the game's loudest setting is about +6 dB), so a stray +inf
// cannot blow up the mix.
inline constexpr float MAX_DB = 24.0f;

// Amplitude gain of a level in dB (0 dB is 1.0). Exact: no silence threshold here.
float db_to_linear(float db);
// Level in dB of an amplitude gain; 0 and below give minus infinity.
float linear_to_db(float gain);

}  // namespace eng
