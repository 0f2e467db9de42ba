/*
 * Checks the decibel conversions from the bottom up: first the free functions, then the gain a
 * lone AudioBus makes of its level and mute, then the product of gains in a server's output. The
 * server tests play a constant 0.25 stream and mix by hand, since the RMS of a constant is its
 * amplitude and a gain can be read straight off the result. The fixture gives each test a fresh
 * server, but within a table the bus levels carry over from case to case and have to be put back.
 */
#include "engine/audio/decibels.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>

#include "audio_test_signals.h"
#include "engine/audio/audio_bus.h"
#include "engine/audio/audio_player.h"
#include "engine/audio/audio_server.h"
#include "engine/io/log_capture.h"

namespace {

constexpr float INF = std::numeric_limits<float>::infinity();

TEST(Decibels, LevelToGainTable) {
  struct Case {
    float db;
    float gain;
    float tolerance;
  };
  // -6.0206 dB is 20 * log10(0.5), while -6 dB is 10^(-0.3) = 0.501187. The two rows differ by
  // 0.0012, far above their 1e-4 tolerance, so treating -6 dB as an exact half fails. The -INF row
  // has zero tolerance: silence must be exactly 0.
  const Case cases[] = {
      {0.0f, 1.0f, 1e-6f},    {-6.0206f, 0.5f, 1e-4f}, {-6.0f, 0.501187f, 1e-4f},
      {6.0206f, 2.0f, 1e-3f}, {-20.0f, 0.1f, 1e-6f},   {-40.0f, 0.01f, 1e-7f},
      {-INF, 0.0f, 0.0f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.db);
    EXPECT_NEAR(eng::db_to_linear(c.db), c.gain, c.tolerance);
  }
  // A NaN level must become silence, because a NaN gain would turn every sample it multiplies into
  // NaN.
  EXPECT_EQ(eng::db_to_linear(std::nanf("")), 0.0f);
}

TEST(Decibels, GainToLevelRoundTripsAndSilenceIsMinusInfinity) {
  for (float gain : {1.0f, 0.5f, 2.0f, 0.001f}) {
    SCOPED_TRACE(gain);
    // The tolerance is relative, so the small gain is held as strictly as the large one: 0.001 may
    // be off by 1e-8, 2.0 by 2e-5.
    EXPECT_NEAR(eng::db_to_linear(eng::linear_to_db(gain)), gain, gain * 1e-5f);
  }
  EXPECT_NEAR(eng::linear_to_db(0.5f), -6.0206f, 1e-3f);
  // Zero, negative and NaN gains have no logarithm to give a level, so all three map to -inf.
  for (float silent : {0.0f, -1.0f, std::nanf("")}) {
    SCOPED_TRACE(silent);
    EXPECT_EQ(eng::linear_to_db(silent), -INF);
  }
}

TEST(Decibels, BusGainIsSilentAtTheThresholdMutedOrBelow) {
  // The settings code gives 20 * log10(v / 50): 0 gives -inf, and the top-level scene
  // parks the master at -72 dB until the saved volumes arrive.
  struct Case {
    float db;
    bool mute;
    float gain;
  };
  // The -71 and -72 dB rows bracket the threshold. -71 dB is 10^(-3.55) = 2.818e-4 and must still
  // sound, while -72 dB would be 2.51e-4 by the formula but must give 0. Both values exceed the
  // 1e-4 tolerance, so a missing cut or one made too early fails.
  const Case cases[] = {
      {0.0f, false, 1.0f},        {-6.0206f, false, 0.5f}, {6.0206f, false, 2.0f},
      {-71.0f, false, 2.818e-4f}, {-72.0f, false, 0.0f},   {-80.0f, false, 0.0f},
      {-INF, false, 0.0f},        {0.0f, true, 0.0f},      {6.0f, true, 0.0f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.db << " dB, mute " << c.mute);
    eng::AudioBus bus("Music", audio_test::RATE);
    bus.set_volume_db(c.db);
    bus.set_mute(c.mute);
    // The tolerance grows with gains above one (2e-4 for a gain of 2) and stays at 1e-4 below,
    // which keeps the threshold rows distinguishable.
    EXPECT_NEAR(bus.gain(), c.gain, 1e-4f * std::max(1.0f, c.gain));
  }
}

TEST(Decibels, BusKeepsItsLevelOnNanAndCapsHugeLevels) {
  eng::AudioBus bus("Master", audio_test::RATE);
  bus.set_volume_db(-3.0f);
  // The level set just before has to survive the NaN, so a bad value neither mutes the bus nor
  // resets it to 0 dB.
  bus.set_volume_db(std::nanf(""));
  EXPECT_EQ(bus.get_volume_db(), -3.0f);
  bus.set_volume_db(INF);
  EXPECT_EQ(bus.get_volume_db(), eng::MAX_DB);
  // Without the cap, 10^(inf / 20) would be an infinite gain.
  EXPECT_TRUE(std::isfinite(bus.gain()));
}

class BusMix : public ::testing::Test {
 protected:
  // A steady 0.25 on the given bus, so the output level is the product of the gains.
  eng::AudioPlayer steady(int bus) {
    eng::AudioPlayer p(server, bus);
    // The stream loops so that it cannot run out during a measurement.
    p.set_stream(audio_test::constant_stream(0.25f, 1.0, true));
    p.play();
    return p;
  }

  eng::AudioServer server;
};

TEST_F(BusMix, BusesAreNamedAsTheGameUsesThem) {
  EXPECT_EQ(server.get_bus_count(), 3);
  EXPECT_EQ(server.get_bus_index("Master"), eng::AudioServer::BUS_MASTER);
  EXPECT_EQ(server.get_bus_index("Effects"), eng::AudioServer::BUS_EFFECTS);
  EXPECT_EQ(server.get_bus_index("Music"), eng::AudioServer::BUS_MUSIC);
  // An unknown name gives -1, an index the setters refuse.
  EXPECT_EQ(server.get_bus_index("Voice"), -1);
  EXPECT_EQ(server.get_bus_name(2), "Music");
}

TEST_F(BusMix, OutputIsMasterTimesBusTimesPlayer) {
  struct Case {
    int bus;
    float master_db, bus_db, player_db;
    bool master_mute, bus_mute;
    double expected;  // output amplitude of the 0.25 signal
  };
  const double half = 0.5;
  // Expected values are the product of the gains that apply. In the Music row with +6.0206 dB, 0.5
  // * 2 * 0.5 leaves a half, so 0.125. In the last row the player sits on the master itself and
  // the -80 is never applied, so 0.125 again.
  const Case cases[] = {
      {eng::AudioServer::BUS_EFFECTS, 0, 0, 0, false, false, 0.25},
      {eng::AudioServer::BUS_EFFECTS, -6.0206f, 0, 0, false, false, 0.25 * half},
      {eng::AudioServer::BUS_EFFECTS, 0, -6.0206f, 0, false, false, 0.25 * half},
      {eng::AudioServer::BUS_EFFECTS, -6.0206f, -6.0206f, 0, false, false, 0.25 * half * half},
      {eng::AudioServer::BUS_MUSIC, -6.0206f, 6.0206f, -6.0206f, false, false, 0.25 * half},
      {eng::AudioServer::BUS_MUSIC, 0, -80, 0, false, false, 0.0},
      {eng::AudioServer::BUS_MUSIC, -72, 0, 0, false, false, 0.0},
      {eng::AudioServer::BUS_EFFECTS, 0, 0, 0, true, false, 0.0},
      {eng::AudioServer::BUS_EFFECTS, 0, 0, 0, false, true, 0.0},
      {eng::AudioServer::BUS_MASTER, -6.0206f, -80, 0, false, false, 0.25 * half},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "bus " << c.bus << " master " << c.master_db << " bus "
                                    << c.bus_db << " player " << c.player_db);
    server.set_bus_volume_db(eng::AudioServer::BUS_MASTER, c.master_db);
    server.set_bus_mute(eng::AudioServer::BUS_MASTER, c.master_mute);
    // For a player on the master, bus_db and bus_mute would overwrite the master settings made
    // just above.
    if (c.bus != eng::AudioServer::BUS_MASTER) {
      server.set_bus_volume_db(c.bus, c.bus_db);
      server.set_bus_mute(c.bus, c.bus_mute);
    }
    // The player lasts for one pass of the loop. Its sound has to end with it, or the 0.25 levels
    // of successive cases would add up.
    eng::AudioPlayer p = steady(c.bus);
    p.set_volume_db(c.player_db);
    EXPECT_NEAR(audio_test::output_rms(server, 0.05, 0.0), c.expected, 1e-3);
    // Puts the case's bus back so that its level does not leak into later cases. The master needs
    // no such care, as each case sets it first.
    server.set_bus_volume_db(c.bus, 0.0f);
    server.set_bus_mute(c.bus, false);
  }
}

TEST_F(BusMix, SilencingOneBusLeavesTheOthers) {
  eng::AudioPlayer music = steady(eng::AudioServer::BUS_MUSIC);
  eng::AudioPlayer effect = steady(eng::AudioServer::BUS_EFFECTS);
  // Two equal constants add without cancelling, so 0.25 + 0.25 reads as 0.5.
  EXPECT_NEAR(audio_test::output_rms(server, 0.05, 0.0), 0.5, 1e-3);
  server.set_bus_volume_db(eng::AudioServer::BUS_MUSIC, -INF);  // music volume set to 0
  EXPECT_NEAR(audio_test::output_rms(server, 0.05, 0.0), 0.25, 1e-3);
  EXPECT_EQ(server.get_bus_volume_db(eng::AudioServer::BUS_MASTER), 0.0f);
  EXPECT_EQ(server.get_bus_volume_db(eng::AudioServer::BUS_EFFECTS), 0.0f);
}

TEST_F(BusMix, UnknownBusIsReportedAndChangesNothing) {
  eng::LogCapture log;
  // 3 is one past the last bus and -1 is what a failed name lookup returns. Both must end in a
  // warning, with no bus touched.
  server.set_bus_volume_db(3, -10.0f);
  server.set_bus_mute(-1, true);
  EXPECT_TRUE(log.contains(eng::LogLevel::Warn, "no bus 3"));
  EXPECT_TRUE(log.contains(eng::LogLevel::Warn, "no bus -1"));
  for (int bus = 0; bus < 3; ++bus) {
    EXPECT_EQ(server.get_bus_volume_db(bus), 0.0f);
    EXPECT_FALSE(server.is_bus_mute(bus));
  }
}

}  // namespace
