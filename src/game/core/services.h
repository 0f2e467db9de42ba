// The engine services the game reaches from anywhere, as the game's screens expect a
// global audio server. The app installs the window's instances; without them (tests,
// tools) a silent null-backend server stands in.
#pragma once

namespace eng {
class AudioServer;
}

namespace qm {

// The audio server in use.
eng::AudioServer& audio();
// Installs `server` (not owned; nullptr goes back to the silent stand-in).
void set_audio(eng::AudioServer* server);

}  // namespace qm
