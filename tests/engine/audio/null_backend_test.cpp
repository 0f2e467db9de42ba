/*
 * Runs audio time without a device. The null back end turns real seconds into whole frames and
 * passes the count to its callback with no buffer, and a server built by default moves its
 * players' heads that way when advance_real is called. The tests check the frame count first, then
 * loops, speed, pause and seek through the server, and last that the clock agrees with real
 * mixing. Nothing here waits on wall time, so positions depend on the seconds passed in alone.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <vector>

#include "audio_test_signals.h"
#include "engine/audio/audio_player.h"
#include "engine/audio/audio_server.h"
#include "engine/audio/null_audio_backend.h"

namespace {

using audio_test::RATE;

TEST(NullAudioBackend, HandsOutWholeFramesAndCarriesTheRest) {
  eng::NullAudioBackend backend(RATE);
  int64_t frames = 0;
  backend.start([&](float* out, int n) {
    EXPECT_EQ(out, nullptr);  // play heads only
    frames += n;
  });
  // At 60 steps a second each step is 735 frames, and one second must total exactly RATE despite
  // the rounding of 1/60.
  for (int i = 0; i < 60; ++i) backend.advance_real(1.0 / 60.0);
  EXPECT_EQ(frames, RATE);
  // Dropping the fraction at each call would give 0 frames here; carrying it gives 1000 * 0.441 =
  // 441.
  for (int i = 0; i < 1000; ++i) backend.advance_real(1e-5);  // 0.441 frames each
  EXPECT_EQ(frames, RATE + 441);
  // Negative, zero, NaN and infinite steps must add no frames; casting a NaN or an infinity to a
  // frame count would be undefined.
  for (double bad : {-1.0, 0.0, std::nan(""), double(INFINITY)}) backend.advance_real(bad);
  EXPECT_EQ(frames, RATE + 441);
  EXPECT_EQ(backend.get_time_since_last_mix(), 0.0);
  EXPECT_EQ(backend.get_output_latency(), 0.0);
  backend.stop();
  // After stop the clock hands out nothing, even for a valid step.
  backend.advance_real(1.0);
  EXPECT_EQ(frames, RATE + 441);
}

class NullClock : public ::testing::Test {
 protected:
  eng::AudioServer server;  // the null back end by default
};

TEST_F(NullClock, ServerWithoutDeviceRunsOnTheNullClock) {
  EXPECT_EQ(server.backend_name(), "null");
  EXPECT_FALSE(server.has_device());
  EXPECT_EQ(server.get_time_since_last_mix(), 0.0);
  EXPECT_EQ(server.get_output_latency(), 0.0);
}

TEST_F(NullClock, PositionFollowsRealSecondsAtEveryGameSpeed) {
  // The window feeds real frame time to the audio and scaled time to the game; whatever
  // the game speed, ten real seconds are ten seconds of music.
  for (int game_speed : {1, 2, 4, 8}) {
    SCOPED_TRACE(game_speed);
    eng::AudioPlayer music(server, eng::AudioServer::BUS_MUSIC);
    music.set_stream(audio_test::constant_stream(0.1f, 30.0));
    music.play();
    double game_time = 0.0;
    for (int frame = 0; frame < 600; ++frame) {
      const double real_dt = 1.0 / 60.0;
      // game_time is kept apart and never reaches the server, so the music cannot follow the game
      // speed.
      game_time += real_dt * game_speed;
      server.advance_real(real_dt);
    }
    EXPECT_NEAR(game_time, 10.0 * game_speed, 1e-9);
    // One frame of leeway, as a fraction of a frame may still be waiting in the clock.
    EXPECT_NEAR(music.get_playback_position(), 10.0, 1.0 / RATE);
  }
}

TEST_F(NullClock, LoopingStreamWrapsAtItsLength) {
  eng::AudioPlayer music(server, eng::AudioServer::BUS_MUSIC);
  music.set_stream(audio_test::constant_stream(0.1f, 2.0, /*loop=*/true));
  EXPECT_TRUE(music.get_loop());
  music.play();
  struct Step {
    double advance;
    double position;
  };
  // Advances add up from one step to the next: 1.5 + 0.75 = 2.25 wraps to 0.25, and 1.75 more
  // lands on the seam, which must read as 0 and not 2. The last step goes from 0.5 to 123.75, 61
  // full turns in one call, so a wrap that subtracts the length once would fail.
  const Step steps[] = {{1.5, 1.5}, {0.75, 0.25}, {1.75, 0.0}, {4.5, 0.5}, {123.25, 1.75}};
  for (const Step& s : steps) {
    SCOPED_TRACE(s.advance);
    server.advance_real(s.advance);
    EXPECT_TRUE(music.is_playing());
    EXPECT_NEAR(music.get_playback_position(), s.position, 2.0 / RATE);
  }
}

TEST_F(NullClock, PitchAndGlobalSpeedScaleThePlayHead) {
  struct Case {
    float pitch;
    float speed;
    double position_after_one_second;
  };
  // A game over multiplies the playback speed by 0.8; a win by 1.2.
  const Case cases[] = {{1.0f, 1.0f, 1.0},
                        {0.8f, 1.0f, 0.8},
                        {1.0f, 0.8f, 0.8},
                        {1.0f, 0.8f * 1.2f, 0.96},
                        {2.0f, 0.5f, 1.0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.pitch << " x " << c.speed);
    // The speed scale belongs to the server and outlasts the player, so each case sets it anew.
    // Pitch and speed multiply: 0.8 * 1.2 moves the head 0.96 s in one second.
    server.set_playback_speed_scale(c.speed);
    eng::AudioPlayer music(server, eng::AudioServer::BUS_MUSIC);
    music.set_stream(audio_test::constant_stream(0.1f, 10.0));
    music.set_pitch_scale(c.pitch);
    EXPECT_FLOAT_EQ(music.get_pitch_scale(), c.pitch);
    music.play();
    server.advance_real(1.0);
    EXPECT_NEAR(music.get_playback_position(), c.position_after_one_second, 1e-4);
  }
  server.set_playback_speed_scale(0.0f);  // refused: it would stop every clock
  server.set_playback_speed_scale(std::nanf(""));
  // 0.5 is what the last table row left behind. Reordering the rows changes the value expected
  // here.
  EXPECT_FLOAT_EQ(server.get_playback_speed_scale(), 0.5f);
}

TEST_F(NullClock, PauseHoldsThePositionAndStopResetsIt) {
  eng::AudioPlayer music(server, eng::AudioServer::BUS_MUSIC);
  music.set_stream(audio_test::constant_stream(0.1f, 10.0));
  music.play(2.0);
  server.advance_real(1.0);
  EXPECT_NEAR(music.get_playback_position(), 3.0, 1e-6);

  music.set_stream_paused(true);
  EXPECT_TRUE(music.get_stream_paused());
  // A paused player reports that it is not playing, yet keeps its position, unlike a stopped one.
  EXPECT_FALSE(music.is_playing());
  // The five seconds spent paused must not be made up on resuming: the next check expects 3.0 +
  // 0.5.
  server.advance_real(5.0);
  EXPECT_NEAR(music.get_playback_position(), 3.0, 1e-6);

  music.set_stream_paused(false);
  server.advance_real(0.5);
  EXPECT_NEAR(music.get_playback_position(), 3.5, 1e-6);

  music.seek(8.0);
  // Read without advancing the clock, so a seek has to show at once.
  EXPECT_NEAR(music.get_playback_position(), 8.0, 1e-6);

  music.stop();
  EXPECT_FALSE(music.is_playing());
  EXPECT_EQ(music.get_playback_position(), 0.0);
  // Resuming a stopped player does not start it.
  music.set_stream_paused(false);
  server.advance_real(1.0);
  EXPECT_FALSE(music.is_playing());
  EXPECT_EQ(music.get_playback_position(), 0.0);
}

TEST(NullClockVsMix, RenderingAndTheNullClockMoveThePlayHeadAlike) {
  // A position read in a test is the one the device would have played: one server
  // renders samples block by block, the other only runs its clock.
  eng::AudioServer rendered;
  eng::AudioServer clocked;
  eng::AudioPlayer a(rendered, eng::AudioServer::BUS_MUSIC);
  eng::AudioPlayer b(clocked, eng::AudioServer::BUS_MUSIC);
  for (eng::AudioPlayer* p : {&a, &b}) {
    p->set_stream(audio_test::constant_stream(0.1f, 0.7, /*loop=*/true));
    p->set_pitch_scale(0.8f);
    p->play(0.1);
  }
  std::vector<float> out(2 * 1000);
  // 97 blocks of 1000 frames make the same 97000 frames that the other server gets in a single
  // step.
  for (int i = 0; i < 97; ++i) rendered.mix(out.data(), 1000);
  clocked.advance_real(97000.0 / RATE);
  // 1e-6 s is well under one frame (about 2.3e-5 s), so the two ways may not differ by even a
  // frame.
  EXPECT_NEAR(a.get_playback_position(), b.get_playback_position(), 1e-6);
  // Start plus scaled time, wrapped: 0.1 + 97000 * 0.8 / 44100 = 1.8596, less two loops of 0.7 s,
  // is 0.4596. The looser 1e-4, about four frames, leaves room for rounding the stream to whole
  // samples.
  EXPECT_NEAR(a.get_playback_position(), std::fmod(0.1 + 97000.0 * 0.8 / RATE, 0.7), 1e-4);
}

}  // namespace
