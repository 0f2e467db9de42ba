// A player on the effects bus, for the game's named sound nodes (`card_sfx_low_1`..`_4`,
// `clickAudio`, the combo sounds). Given a sound name it takes that synthesised sound from
// the server's library. For fire-and-forget sounds, AudioServer::play_sound is enough.
#pragma once

#include <string_view>

#include "engine/audio/audio_player.h"
#include "engine/audio/audio_server.h"

namespace eng {

class SoundPlayer : public AudioPlayer {
 public:
  explicit SoundPlayer(AudioServer& server, std::string_view sound = {})
      : AudioPlayer(server, AudioServer::BUS_EFFECTS) {
    if (!sound.empty()) set_stream(server.library().sound(sound));
  }
};

}  // namespace eng
