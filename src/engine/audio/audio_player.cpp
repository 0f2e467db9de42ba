/*
 * Turns calls in seconds and decibels into changes on one server voice, which is looked up by id
 * through `with_voice`. Values are checked or limited here before they are stored, so the mixer
 * can use them as they are. A handle that was moved from has no server: its setters leave voices
 * alone and its getters return defaults. When the voice ends, the hook installed by the
 * constructor emits `finished_`.
 */
#include "engine/audio/audio_player.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "engine/audio/audio_server.h"
#include "engine/audio/decibels.h"

namespace eng {

AudioPlayer::AudioPlayer(AudioServer& server, int bus)
    : server_(&server), id_(server.create_voice(bus)) {
  // The hook holds the signal's address and not `this`, which would dangle once the handle is
  // moved.
  server.set_finished_callback(id_, [signal = finished_.get()] { signal->emit(); });
}

AudioPlayer::~AudioPlayer() {
  release();
}

// The source gets a fresh signal, so `finished()` and `set_on_finished` still have an object to
// work on after the move.
AudioPlayer::AudioPlayer(AudioPlayer&& other) noexcept
    : server_(std::exchange(other.server_, nullptr)),
      id_(std::exchange(other.id_, 0)),
      finished_(std::exchange(other.finished_, std::make_unique<Signal<>>())),
      on_finished_connection_(std::exchange(other.on_finished_connection_, 0)) {}

AudioPlayer& AudioPlayer::operator=(AudioPlayer&& other) noexcept {
  if (this != &other) {
    // The old voice and its hook must go before `finished_` is replaced below, or the hook would
    // point at a deleted signal.
    release();
    server_ = std::exchange(other.server_, nullptr);
    id_ = std::exchange(other.id_, 0);
    finished_ = std::exchange(other.finished_, std::make_unique<Signal<>>());
    on_finished_connection_ = std::exchange(other.on_finished_connection_, 0);
  }
  return *this;
}

void AudioPlayer::release() {
  // The server drops its hook on our signal before the signal can go away.
  if (server_) server_->destroy_voice(id_);
  // Cleared so that a second release, such as the destructor's after a move, does nothing.
  server_ = nullptr;
  id_ = 0;
}

void AudioPlayer::set_stream(std::shared_ptr<const AudioStream> stream) {
  if (!server_) return;
  server_->with_voice(id_, [&](Voice& v) {
    // Read before the move on the next line, which leaves `stream` null. A null stream is allowed:
    // it stops the voice and turns looping off.
    v.loop = stream ? stream->loop() : false;
    v.stream = std::move(stream);
    v.playing = false;
    v.paused = false;
    v.position = 0.0;
  });
}

std::shared_ptr<const AudioStream> AudioPlayer::get_stream() const {
  std::shared_ptr<const AudioStream> out;
  if (server_) server_->with_voice(id_, [&](Voice& v) { out = v.stream; });
  return out;
}

void AudioPlayer::play(double from_position) {
  if (!server_) return;
  server_->with_voice(id_, [&](Voice& v) {
    if (!v.stream) return;
    // The voice counts in stream frames: 1.5 seconds of a 44100 Hz stream is frame 66150. Negative
    // and non-finite starts become 0; a start past the end is left for the mixer to wrap or
    // finish.
    double frames = std::isfinite(from_position) ? from_position * v.stream->sample_rate() : 0.0;
    v.position = std::max(0.0, frames);
    v.playing = true;
    v.paused = false;
  });
}

void AudioPlayer::stop() {
  if (!server_) return;
  server_->with_voice(id_, [](Voice& v) {
    v.playing = false;
    v.paused = false;
    v.position = 0.0;
  });
}

// Unlike `play`, this neither starts nor resumes the voice, and a non-finite position leaves the
// head where it is. On a stopped player the new position is not kept for later, since `play` sets
// its own.
void AudioPlayer::seek(double position) {
  if (!server_ || !std::isfinite(position)) return;
  server_->with_voice(id_, [&](Voice& v) {
    if (v.stream) v.position = std::max(0.0, position * v.stream->sample_rate());
  });
}

bool AudioPlayer::is_playing() const {
  bool out = false;
  if (server_) server_->with_voice(id_, [&](Voice& v) { out = v.playing && !v.paused; });
  return out;
}

void AudioPlayer::set_stream_paused(bool paused) {
  if (!server_) return;
  // Pausing only holds a running stream; resuming a stopped player does not start it.
  server_->with_voice(id_, [&](Voice& v) { v.paused = paused && v.playing; });
}

bool AudioPlayer::get_stream_paused() const {
  bool out = false;
  if (server_) server_->with_voice(id_, [&](Voice& v) { out = v.paused; });
  return out;
}

double AudioPlayer::get_playback_position() const {
  double out = 0.0;
  if (server_) {
    server_->with_voice(id_, [&](Voice& v) {
      if (v.playing && v.stream) out = v.position / v.stream->sample_rate();
    });
  }
  return out;
}

void AudioPlayer::set_volume_db(float db) {
  // NaN keeps the previous level. Only the top is limited, to MAX_DB; there is no lower bound.
  if (!server_ || std::isnan(db)) return;
  db = std::min(db, MAX_DB);
  server_->with_voice(id_, [&](Voice& v) { v.volume_db = db; });
}

float AudioPlayer::get_volume_db() const {
  float out = 0.0f;
  if (server_) server_->with_voice(id_, [&](Voice& v) { out = v.volume_db; });
  return out;
}

void AudioPlayer::set_pitch_scale(float scale) {
  // The negated comparison rejects NaN along with zero and negative values, and the pitch set
  // before stays.
  if (!server_ || !(scale > 0.0f) || !std::isfinite(scale)) return;
  server_->with_voice(id_, [&](Voice& v) { v.pitch_scale = scale; });
}

float AudioPlayer::get_pitch_scale() const {
  float out = 1.0f;
  if (server_) server_->with_voice(id_, [&](Voice& v) { out = v.pitch_scale; });
  return out;
}

void AudioPlayer::set_loop(bool loop) {
  if (server_) server_->with_voice(id_, [&](Voice& v) { v.loop = loop; });
}

bool AudioPlayer::get_loop() const {
  bool out = false;
  if (server_) server_->with_voice(id_, [&](Voice& v) { out = v.loop; });
  return out;
}

void AudioPlayer::set_bus(int bus) {
  if (!server_) return;
  // The mixer would fall back to the master as well; doing it here makes `get_bus` report the bus
  // that is really heard.
  if (bus < 0 || bus >= server_->get_bus_count()) bus = AudioServer::BUS_MASTER;
  server_->with_voice(id_, [&](Voice& v) { v.bus = bus; });
}

int AudioPlayer::get_bus() const {
  int out = AudioServer::BUS_MASTER;
  if (server_) server_->with_voice(id_, [&](Voice& v) { out = v.bus; });
  return out;
}

void AudioPlayer::set_on_finished(std::function<void()> callback) {
  // The old connection is dropped first, otherwise both callbacks would run. Id 0 stands for no
  // connection.
  if (on_finished_connection_ != 0) finished_->disconnect(on_finished_connection_);
  on_finished_connection_ = callback ? finished_->connect(std::move(callback)) : 0;
}

}  // namespace eng
