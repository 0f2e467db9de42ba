// Start-up synthesis of the game's music and sounds, and the cost of one device buffer.
#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "engine/audio/audio_library.h"
#include "engine/audio/audio_player.h"
#include "engine/audio/audio_server.h"
#include "engine/audio/music_player.h"

namespace {

void BM_AudioPreloadEverything(benchmark::State& state) {
  for (auto _ : state) {
    eng::AudioLibrary library(eng::AudioServer::SAMPLE_RATE);
    library.preload();
    benchmark::DoNotOptimize(library);
  }
}
// The rendering runs on the library's workers: the process's CPU time is the cost.
BENCHMARK(BM_AudioPreloadEverything)->MeasureProcessCPUTime()->Unit(benchmark::kMillisecond);

void BM_AudioRenderTradeTrack(benchmark::State& state) {
  for (auto _ : state) {
    eng::AudioLibrary library(eng::AudioServer::SAMPLE_RATE);
    benchmark::DoNotOptimize(library.music("trade_bgm"));
  }
}
BENCHMARK(BM_AudioRenderTradeTrack)->Unit(benchmark::kMillisecond);

// One 1024-frame buffer with a theme under a closing low-pass, the ambience and a few
// sounds: what the audio thread does every 23 ms.
void BM_AudioMixDeviceBuffer(benchmark::State& state) {
  eng::AudioServer server;
  server.library().preload();
  eng::MusicPlayer theme(server, "rand_bgm_2");
  eng::MusicPlayer ambience(server, "high_gain_ambience");
  theme.set_loop(true);
  ambience.set_loop(true);
  theme.play();
  ambience.play();
  server.set_lowpass_cutoff_hz(2000.0f);
  std::vector<float> out(2 * 1024);
  int n = 0;
  for (auto _ : state) {
    if (n++ % 8 == 0) server.play_sound("click");
    server.mix(out.data(), 1024);
    server.advance_real(0.0);  // clears finished sounds
    benchmark::DoNotOptimize(out.data());
  }
}
// The set-up's preload starts workers; it waits for them, so they are done before the loop.
BENCHMARK(BM_AudioMixDeviceBuffer)->MeasureProcessCPUTime()->Unit(benchmark::kMicrosecond);

}  // namespace
