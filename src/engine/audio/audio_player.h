// A handle on one voice of the audio server, like the game's music and sound nodes: a
// stream, a bus, a level in dB, play from a position, stop, pause, loop and the playback
// position in seconds of the stream. The voice lives as long as the handle (moving the
// handle moves the voice and the connections of `finished`). `finished` is emitted when
// the stream ends by itself (not on stop, never while it loops), from the server's
// `advance_real`, so a listener may start another player or free this one.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>

#include "engine/audio/audio_stream.h"
#include "engine/core/signal.h"

namespace eng {

class AudioServer;

class AudioPlayer {
 public:
  AudioPlayer(AudioServer& server, int bus);
  ~AudioPlayer();
  AudioPlayer(AudioPlayer&& other) noexcept;
  AudioPlayer& operator=(AudioPlayer&& other) noexcept;
  AudioPlayer(const AudioPlayer&) = delete;
  AudioPlayer& operator=(const AudioPlayer&) = delete;

  // Stream (setting one stops the player; its loop default comes with it)
  void set_stream(std::shared_ptr<const AudioStream> stream);
  std::shared_ptr<const AudioStream> get_stream() const;

  // Playback
  // Starts from `from_position` seconds (clears a pause). Without a stream it does nothing.
  void play(double from_position = 0.0);
  void stop();
  void seek(double position);
  // True while the stream advances: false once stopped, ended or paused.
  bool is_playing() const;
  void set_stream_paused(bool paused);
  bool get_stream_paused() const;
  // Seconds into the stream; 0 when stopped, held while paused.
  double get_playback_position() const;

  // Level, pitch, loop, bus
  void set_volume_db(float db);
  float get_volume_db() const;
  void set_pitch_scale(float scale);
  float get_pitch_scale() const;
  void set_loop(bool loop);
  bool get_loop() const;
  void set_bus(int bus);
  int get_bus() const;

  // Events
  Signal<>& finished() { return *finished_; }
  // One plain callback beside the signal's connections; setting another replaces it and
  // an empty one removes it.
  void set_on_finished(std::function<void()> callback);

 private:
  void release();

  AudioServer* server_ = nullptr;
  uint32_t id_ = 0;
  // Behind a pointer so that the server's hook for this voice survives moves.
  std::unique_ptr<Signal<>> finished_ = std::make_unique<Signal<>>();
  ConnectionId on_finished_connection_ = 0;
};

}  // namespace eng
