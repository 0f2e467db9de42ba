// The sound card opening on a worker: the mix holds while it opens, sounds and music
// asked for meanwhile neither block nor run on unheard, and they play from their start
// once the device is in; a device that never opens leaves the null clock going on from
// where it stood; an environment naming only refused drivers waits for nothing.
#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <future>
#include <memory>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "audio_test_signals.h"
#include "engine/audio/audio_player.h"
#include "engine/audio/audio_server.h"
#include "engine/audio/sdl_audio_backend.h"
#include "engine/io/log_capture.h"

namespace {

using audio_test::RATE;

// A device the test pulls from by hand, as the audio thread would.
class HandDevice : public eng::AudioBackend {
 public:
  std::string name() const override { return "hand"; }
  int sample_rate() const override { return RATE; }
  void start(MixFunction mix) override { mix_ = std::move(mix); }
  void stop() override { mix_ = nullptr; }
  void advance_real(double) override {}
  double get_time_since_last_mix() const override { return 0.0; }
  double get_output_latency() const override { return 0.0; }

  bool started() const { return static_cast<bool>(mix_); }
  std::vector<float> pull(int frames) {
    std::vector<float> out(static_cast<size_t>(frames) * 2, 0.0f);
    if (mix_) mix_(out.data(), frames);
    return out;
  }

 private:
  MixFunction mix_;
};

// An opener that waits for the test's go (at most 5 s, so a fault fails instead of
// hanging), then answers with the hand device or with none.
struct HeldOpener {
  std::promise<void> go;
  std::shared_future<void> released = go.get_future().share();
  std::atomic<bool> returned{false};
  HandDevice* device = nullptr;  // owned by the server once installed

  eng::AudioServer::DeviceOpener make(bool opens) {
    return [this, opens]() -> std::unique_ptr<eng::AudioBackend> {
      released.wait_for(std::chrono::seconds(5));
      std::unique_ptr<HandDevice> made;
      if (opens) {
        made = std::make_unique<HandDevice>();
        device = made.get();
      }
      returned = true;
      return made;
    };
  }
};

// Steps the server's frames until the device is settled (2 s of wall time at most).
bool settle(eng::AudioServer& server) {
  const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(2);
  while (server.is_waiting_for_device()) {
    if (std::chrono::steady_clock::now() > until) return false;
    server.advance_real(0.0);
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  return true;
}

TEST(DeviceOpening, SoundsAskedForWhileItOpensWaitAndThenPlayFromTheirStart) {
  eng::AudioServer server;
  HeldOpener opener;
  server.open_device_in_background(opener.make(/*opens=*/true));
  ASSERT_TRUE(server.is_waiting_for_device());

  eng::AudioPlayer music(server, eng::AudioServer::BUS_MUSIC);
  music.set_stream(audio_test::constant_stream(0.25f, 10.0));
  music.play();
  ASSERT_TRUE(server.play_sound("click"));
  EXPECT_FALSE(opener.returned) << "asking for sounds waited for the device";
  // Frames pass while the device is still opening: nothing moves on unheard.
  for (int i = 0; i < 30; ++i) server.advance_real(0.05);
  EXPECT_FALSE(opener.returned);
  EXPECT_TRUE(server.is_waiting_for_device());
  EXPECT_EQ(server.backend_name(), "null");
  EXPECT_EQ(music.get_playback_position(), 0.0);
  EXPECT_EQ(server.get_voice_count(), 2) << "the sound is kept for the device";

  opener.go.set_value();
  ASSERT_TRUE(settle(server));
  ASSERT_NE(opener.device, nullptr);
  EXPECT_TRUE(server.has_device());
  EXPECT_EQ(server.backend_name(), "hand");
  ASSERT_TRUE(opener.device->started());

  // The device's first buffers carry the sound from its first frame, and the music.
  const auto click = server.library().sound("click");
  ASSERT_NE(click, nullptr);
  const int click_frames = static_cast<int>(click->length_frames());
  ASSERT_GT(click_frames, 256);
  const std::vector<float> first = opener.device->pull(256);
  EXPECT_NEAR(music.get_playback_position(), 256.0 / RATE, 1e-9);
  server.advance_real(0.0);
  EXPECT_EQ(server.get_voice_count(), 2) << "the sound ended before it was heard";
  double peak = 0.0;
  for (float s : first) peak = std::max(peak, std::abs(double(s)));
  EXPECT_GT(peak, 0.0);
  opener.device->pull(click_frames);
  server.advance_real(0.0);
  EXPECT_EQ(server.get_voice_count(), 1) << "the sound played once through, then went";
}

TEST(DeviceOpening, WithoutADeviceTheNullClockGoesOnFromWhereItStood) {
  eng::LogCapture log;
  eng::AudioServer server;
  HeldOpener opener;
  server.open_device_in_background(opener.make(/*opens=*/false));
  eng::AudioPlayer music(server, eng::AudioServer::BUS_MUSIC);
  music.set_stream(audio_test::constant_stream(0.25f, 10.0));
  music.play();
  server.advance_real(1.0);
  EXPECT_EQ(music.get_playback_position(), 0.0);

  opener.go.set_value();
  ASSERT_TRUE(settle(server));
  EXPECT_FALSE(server.has_device());
  EXPECT_EQ(server.backend_name(), "null");
  EXPECT_TRUE(log.contains(eng::LogLevel::Warn, "null back end"));
  server.advance_real(1.5);
  EXPECT_NEAR(music.get_playback_position(), 1.5, 1e-6);
  EXPECT_FALSE(server.is_waiting_for_device());
}

TEST(DeviceOpening, AServerGoneWhileItOpensWaitsForTheWorkerAndClosesTheDevice) {
  HeldOpener opener;
  std::thread release;
  {
    eng::AudioServer server;
    server.open_device_in_background(opener.make(/*opens=*/true));
    server.play_sound("click");
    release = std::thread([&opener] {
      std::this_thread::sleep_for(std::chrono::milliseconds(20));
      opener.go.set_value();
    });
  }  // the destructor waits for the opener, which must have answered
  EXPECT_TRUE(opener.returned);
  release.join();
}

// SDL_AUDIODRIVER set for one case, and put back as it was.
class DriverEnvironment : public ::testing::Test {
 protected:
  void SetUp() override {
    if (const char* was = std::getenv("SDL_AUDIODRIVER")) previous_ = was;
  }
  void TearDown() override {
    if (previous_)
      setenv("SDL_AUDIODRIVER", previous_->c_str(), 1);
    else
      unsetenv("SDL_AUDIODRIVER");
  }
  static void set(const char* value) {
    if (value)
      setenv("SDL_AUDIODRIVER", value, 1);
    else
      unsetenv("SDL_AUDIODRIVER");
  }

 private:
  std::optional<std::string> previous_;
};

TEST_F(DriverEnvironment, OnlyDriversThatPlayToNowhereAreRefusedUpFront) {
  struct Case {
    const char* value;
    bool refused;
  };
  const Case cases[] = {
      {nullptr, false},     {"", false},           {"alsa", false},      {"pulseaudio", false},
      {"dummy", true},      {"disk", true},        {"dummy,disk", true}, {"dummy,alsa", false},
      {"alsa,dummy", false}, {",dummy,", true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.value ? c.value : "(unset)");
    set(c.value);
    EXPECT_EQ(eng::SdlAudioBackend::environment_refuses(), c.refused);
  }
}

TEST_F(DriverEnvironment, ARefusedDriverWaitsForNothingAndMakesSilentStreams) {
  eng::LogCapture log;
  set("dummy");
  eng::AudioServer server;
  server.await_device();
  EXPECT_FALSE(server.is_waiting_for_device());
  EXPECT_TRUE(server.library().is_silent());
  EXPECT_TRUE(log.contains(eng::LogLevel::Warn, "null back end"));
  // Opening is not even tried: no worker, the clock runs at once.
  server.open_device_in_background();
  EXPECT_FALSE(server.is_waiting_for_device());
  eng::AudioPlayer music(server, eng::AudioServer::BUS_MUSIC);
  music.set_stream(audio_test::constant_stream(0.25f, 10.0));
  music.play();
  server.advance_real(0.5);
  EXPECT_NEAR(music.get_playback_position(), 0.5, 1e-6);
}

TEST_F(DriverEnvironment, AnAwaitedDeviceHoldsTheMixUntilItIsOpened) {
  set("alsa");  // nothing is opened here: the opener below stands in for the card
  eng::AudioServer server;
  server.await_device();
  EXPECT_TRUE(server.is_waiting_for_device());
  EXPECT_FALSE(server.library().is_silent());
  eng::AudioPlayer music(server, eng::AudioServer::BUS_MUSIC);
  music.set_stream(audio_test::constant_stream(0.25f, 10.0));
  music.play();
  server.advance_real(0.5);  // the first frames, before the first present
  EXPECT_EQ(music.get_playback_position(), 0.0);
  HeldOpener opener;
  opener.go.set_value();
  server.open_device_in_background(opener.make(/*opens=*/true));
  ASSERT_TRUE(settle(server));
  ASSERT_NE(opener.device, nullptr);
  opener.device->pull(441);
  EXPECT_NEAR(music.get_playback_position(), 441.0 / RATE, 1e-9);
}

}  // namespace
