#pragma once
// The game's version, written in one place: the title's line, the start-up's console line
// and the version stored with every run (which the history shows) all read it, so they
// cannot drift apart.

#include <string>

namespace qm {

inline constexpr const char* GAME_VERSION = "1.5";

// "VERSION 1.5": the run file's version text, before translation.
inline std::string version_text() { return std::string("VERSION ") + GAME_VERSION; }

}  // namespace qm
