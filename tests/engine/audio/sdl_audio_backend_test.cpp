/*
 * Exercises the SDL back end with a real callback thread, which pulls audio at its own pace. The
 * first two tests open the device directly and allow the dummy driver; the last builds a server
 * that asks for a device itself and must refuse that driver. Since the callback runs beside the
 * test, progress is awaited by polling with a time limit.
 */
#include "engine/audio/sdl_audio_backend.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <cstdlib>
#include <string>
#include <thread>

#include "audio_test_signals.h"
#include "engine/audio/audio_player.h"
#include "engine/audio/audio_server.h"
#include "engine/io/log_capture.h"

namespace {

using audio_test::RATE;

// SDL's silent driver, unless the caller chose another: no test plays to the speakers.
class SdlAudioBackendTest : public ::testing::Test {
 protected:
  // Without overwrite, a driver chosen by the caller stays in force.
  void SetUp() override { setenv("SDL_AUDIODRIVER", "dummy", /*overwrite=*/0); }

  static bool dummy_driver() {
    const char* driver = std::getenv("SDL_AUDIODRIVER");
    return driver && std::string(driver) == "dummy";
  }
};

// Waits up to two seconds of wall time for `done`.
template <class F>
bool wait_for(F done) {
  // A steady clock keeps the limit right if the system time is changed meanwhile.
  auto until = std::chrono::steady_clock::now() + std::chrono::seconds(2);
  while (!done()) {
    if (std::chrono::steady_clock::now() > until) return false;
    std::this_thread::sleep_for(std::chrono::milliseconds(2));
  }
  return true;
}

TEST_F(SdlAudioBackendTest, PullsBlocksFromTheMixUntilStopped) {
  eng::LogCapture log;  // a machine without audio explains itself here
  auto backend = eng::SdlAudioBackend::open(RATE, /*allow_dummy=*/true);
  // A machine that cannot open a device skips the test instead of failing it.
  if (!backend) GTEST_SKIP() << "no SDL audio device here";

  EXPECT_EQ(backend->name(), "sdl_mixer");
  EXPECT_EQ(backend->sample_rate(), RATE);
  EXPECT_DOUBLE_EQ(backend->get_output_latency(),
                   double(eng::SdlAudioBackend::BUFFER_FRAMES) / RATE);

  // Atomic because the device thread writes these while the test thread reads them.
  std::atomic<long> frames{0};
  std::atomic<bool> had_buffer{true};
  backend->start([&](float* out, int n) {
    if (!out) had_buffer = false;
    // Stereo output is interleaved, so n frames are 2 * n floats.
    for (int i = 0; i < 2 * n; ++i) out[i] = 0.25f;
    frames += n;
  });
  // Two buffers' worth shows that the device keeps coming back for more after its first pull.
  ASSERT_TRUE(wait_for([&] { return frames.load() >= 2 * eng::SdlAudioBackend::BUFFER_FRAMES; }));
  EXPECT_TRUE(had_buffer);
  const double since = backend->get_time_since_last_mix();
  EXPECT_GE(since, 0.0);
  // The reported latency is one buffer, so the time since the last pull may not exceed it.
  EXPECT_LE(since, backend->get_output_latency());

  backend->stop();
  const long after_stop = frames.load();
  // Gives a callback that outlived stop time to show itself in the count.
  std::this_thread::sleep_for(std::chrono::milliseconds(60));
  EXPECT_EQ(frames.load(), after_stop);
}

TEST_F(SdlAudioBackendTest, ServerDrivesPlayHeadsFromTheDeviceThread) {
  // The device thread pulls the server's mix, as in the window; positions then move
  // without any call to advance_real.
  eng::AudioServer server;
  // The device is opened apart from the server, which is not told of it; the callback below is
  // what joins them.
  auto device = eng::SdlAudioBackend::open(RATE, /*allow_dummy=*/true);
  if (!device) GTEST_SKIP() << "no SDL audio device here";
  eng::AudioPlayer music(server, eng::AudioServer::BUS_MUSIC);
  music.set_stream(audio_test::constant_stream(0.1f, 10.0));
  music.play();
  device->start([&](float* out, int n) { server.mix(out, n); });
  ASSERT_TRUE(wait_for([&] { return music.get_playback_position() >= 0.05; }));
  device->stop();
  const double held = music.get_playback_position();
  std::this_thread::sleep_for(std::chrono::milliseconds(60));
  // Exact equality is right here: with the device stopped and no advance_real call, nothing moves
  // the head.
  EXPECT_EQ(music.get_playback_position(), held);
}

TEST_F(SdlAudioBackendTest, GameRefusesTheDummyDriverAndFallsBackToNull) {
  // With another driver the server might open a real device, and the refusal would not be tested.
  if (!dummy_driver()) GTEST_SKIP() << "needs SDL_AUDIODRIVER=dummy (ctest sets it)";
  eng::LogCapture log;
  // The device is tried during construction, so the log capture has to exist before the server
  // does.
  eng::AudioServer server(eng::AudioOutput::Device);
  EXPECT_FALSE(server.has_device());
  EXPECT_EQ(server.backend_name(), "null");
  EXPECT_TRUE(log.contains(eng::LogLevel::Warn, "dummy"));
  EXPECT_TRUE(log.contains(eng::LogLevel::Warn, "null back end"));

  // And it works as the null back end does.
  eng::AudioPlayer music(server, eng::AudioServer::BUS_MUSIC);
  music.set_stream(audio_test::constant_stream(0.1f, 10.0));
  music.play();
  server.advance_real(1.5);
  EXPECT_NEAR(music.get_playback_position(), 1.5, 1e-6);
}

}  // namespace
