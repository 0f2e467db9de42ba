/*
 * audio() answers the installed server or a silent one built on first need; ScopedAudio guards
 * must end in reverse order, as each restores the pointer it found.
 */
#include "game/core/services.h"

#include "engine/audio/audio_server.h"

namespace qm {
namespace {
eng::AudioServer* installed = nullptr;
}

eng::AudioServer& audio() {
  if (installed) return *installed;
  static eng::AudioServer silent(eng::AudioOutput::Null);
  return silent;
}

bool audio_is_silent_default() {
  return installed == nullptr;
}

ScopedAudio::ScopedAudio(eng::AudioServer* server) : previous_(installed) {
  installed = server;
}

ScopedAudio::~ScopedAudio() {
  installed = previous_;
}

}  // namespace qm
