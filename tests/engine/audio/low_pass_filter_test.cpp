/*
 * Measures the low-pass filter by the RMS of sine tones, first on a filter by itself and then on
 * the server's music bus. The direct tests compare a tone before and after filtering, while the
 * bus tests compare output levels with one taken while the filter is open. Both skip the first 50
 * ms, where the filter's start-up would distort the level.
 */
#include "engine/audio/low_pass_filter.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "audio_test_signals.h"
#include "engine/audio/audio_player.h"
#include "engine/audio/audio_server.h"

namespace {

using audio_test::RATE;

// RMS of a 0.5-amplitude sine after the filter, relative to its RMS before.
double pass_ratio(float cutoff_hz, double tone_hz) {
  eng::LowPassFilter filter(RATE, cutoff_hz);
  std::vector<float> in = audio_test::sine(tone_hz, 0.5);
  // process works in place, so the input is kept in a separate copy for the comparison.
  std::vector<float> out = in;
  filter.process(out.data(), static_cast<int>(out.size()));
  const size_t skip = RATE / 20;  // let the filter settle
  return audio_test::rms(out.data() + skip, out.size() - skip) /
         audio_test::rms(in.data() + skip, in.size() - skip);
}

TEST(LowPassFilter, HighToneIsCutMoreThanLowToneAndMoreAtTheLowCutoff) {
  // The day cycle sweeps between these two; the title screen sits at 1500 Hz.
  const double low_2000 = pass_ratio(2000.0f, 200.0);
  const double high_2000 = pass_ratio(2000.0f, 8000.0);
  const double low_open = pass_ratio(20500.0f, 200.0);
  const double high_open = pass_ratio(20500.0f, 8000.0);
  const double high_1500 = pass_ratio(1500.0f, 8000.0);

  EXPECT_NEAR(low_2000, 1.0, 0.02);
  EXPECT_LT(high_2000, 0.1);  // two octaves above a 12 dB/octave cutoff
  // At 20500 Hz the filter must hand the signal on practically unchanged; 1e-6 leaves no room for
  // even a mild loss at 8000 Hz.
  EXPECT_NEAR(low_open, 1.0, 1e-6);
  EXPECT_NEAR(high_open, 1.0, 1e-6);
  EXPECT_LT(high_1500, high_2000);
}

TEST(LowPassFilter, AtTheCutoffTheToneIsHalfPower) {
  for (float cutoff : {1500.0f, 2000.0f, 5000.0f}) {
    SCOPED_TRACE(cutoff);
    // Half power is an amplitude ratio of sqrt(0.5), about 0.707 or -3 dB.
    EXPECT_NEAR(pass_ratio(cutoff, cutoff), std::sqrt(0.5), 0.02);
  }
}

TEST(LowPassFilter, CutoffIsClampedAndNanIgnored) {
  eng::LowPassFilter filter(RATE);
  // A filter built without a cutoff starts open.
  EXPECT_TRUE(filter.is_open());
  filter.set_cutoff_hz(2000.0f);
  EXPECT_EQ(filter.get_cutoff_hz(), 2000.0f);
  // Set after a known 2000 Hz, so the next check shows that the old cutoff was kept.
  filter.set_cutoff_hz(std::nanf(""));
  EXPECT_EQ(filter.get_cutoff_hz(), 2000.0f);
  filter.set_cutoff_hz(99999.0f);
  EXPECT_EQ(filter.get_cutoff_hz(), eng::LowPassFilter::MAX_CUTOFF_HZ);
  EXPECT_TRUE(filter.is_open());
  filter.set_cutoff_hz(-5.0f);
  EXPECT_EQ(filter.get_cutoff_hz(), eng::LowPassFilter::MIN_CUTOFF_HZ);
}

TEST(LowPassFilter, SweepingTheCutoffMidStreamStaysBounded) {
  // A tween moves the cutoff every frame; the output must not blow up or click to NaN.
  eng::LowPassFilter filter(RATE);
  std::vector<float> tone = audio_test::sine(3000.0, 1.2);
  const int block = 735;  // one frame at 60 fps
  float peak = 0.0f;
  // The blocks go through one filter in order, so its memory of past samples meets the new
  // coefficients at each block edge, as in a live sweep.
  for (size_t start = 0; start + block <= tone.size(); start += block) {
    double t = static_cast<double>(start) / RATE;
    // 20500 -> 2000 in 0.6 s, then back.
    double f = t < 0.6 ? 20500.0 - (18500.0 * t / 0.6) : 2000.0 + 18500.0 * (t - 0.6) / 0.6;
    filter.set_cutoff_hz(static_cast<float>(f));
    filter.process(tone.data() + start, block);
    for (int i = 0; i < block; ++i) {
      // The peak check alone would miss a NaN, because std::max(peak, NaN) returns peak.
      ASSERT_TRUE(std::isfinite(tone[start + i]));
      peak = std::max(peak, std::abs(tone[start + i]));
    }
  }
  // The tone's own peak is 0.5, so this allows up to half as much again for overshoot while the
  // cutoff moves.
  EXPECT_LT(peak, 0.75f);
}

class MusicBusLowPass : public ::testing::Test {
 protected:
  // The player ends with the call, so the next measurement hears its own tone and not a sum. What
  // the filter still holds from the last tone falls in the part output_rms skips.
  double music_rms(double tone_hz) {
    eng::AudioPlayer p(server, eng::AudioServer::BUS_MUSIC);
    p.set_stream(audio_test::sine_stream(tone_hz, 1.0));
    p.play();
    return audio_test::output_rms(server, 0.3);
  }

  eng::AudioServer server;
};

TEST_F(MusicBusLowPass, CutoffInHertzFiltersTheMusicBusOnly) {
  EXPECT_TRUE(server.is_lowpass_enabled());
  EXPECT_EQ(server.get_lowpass_cutoff_hz(), 20500.0f);  // open at start
  // Taken before the cutoff is lowered, as the reference for the checks below.
  const double open_high = music_rms(8000.0);

  server.set_lowpass_cutoff_hz(2000.0f);
  EXPECT_EQ(server.get_lowpass_cutoff_hz(), 2000.0f);
  const double closed_high = music_rms(8000.0);
  const double closed_low = music_rms(200.0);
  EXPECT_LT(closed_high, open_high * 0.1);
  EXPECT_GT(closed_low, closed_high * 10.0);

  // Effects do not pass through the music bus's filter.
  eng::AudioPlayer effect(server, eng::AudioServer::BUS_EFFECTS);
  effect.set_stream(audio_test::sine_stream(8000.0, 1.0));
  effect.play();
  // The cutoff is still 2000 Hz here, so an unchanged 8000 Hz level shows that the effects bus
  // bypasses the filter.
  EXPECT_NEAR(audio_test::output_rms(server, 0.3), open_high, open_high * 0.02);
}

TEST_F(MusicBusLowPass, DisabledEffectPassesEverything) {
  const double open_high = music_rms(8000.0);
  // The cutoff is lowered first, so that the full level below can come only from the switch and
  // not from an open filter.
  server.set_lowpass_cutoff_hz(2000.0f);
  server.set_lowpass_enabled(false);
  EXPECT_FALSE(server.is_lowpass_enabled());
  EXPECT_NEAR(music_rms(8000.0), open_high, open_high * 1e-3);
  server.set_lowpass_enabled(true);
  // The cutoff is not set again: switching back on must bring the 2000 Hz cut back by itself.
  EXPECT_LT(music_rms(8000.0), open_high * 0.1);
}

}  // namespace
