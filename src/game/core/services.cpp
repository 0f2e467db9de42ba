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

void set_audio(eng::AudioServer* server) {
  installed = server;
}

}  // namespace qm
