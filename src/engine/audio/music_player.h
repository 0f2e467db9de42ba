// A player on the music bus, for the game's music nodes (`trade_bgm`, `bgm_in`,
// `rand_bgm_1`..`rand_bgm_10`, `high_gain_ambience`, the title music). Given a track
// name it takes that synthesised track from the server's library.
#pragma once

#include <string_view>

#include "engine/audio/audio_player.h"
#include "engine/audio/audio_server.h"

namespace eng {

class MusicPlayer : public AudioPlayer {
 public:
  explicit MusicPlayer(AudioServer& server, std::string_view track = {})
      : AudioPlayer(server, AudioServer::BUS_MUSIC) {
    if (!track.empty()) set_stream(server.library().music(track));
  }
};

}  // namespace eng
