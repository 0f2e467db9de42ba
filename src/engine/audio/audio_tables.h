// The recipes of the game's synthesised music and sounds, as data. Track names follow the
// game's music players; every track is a whole number of beats of its beat period
// (0.533 s, and 0.267 s for the second rotation track, rand_bgm_2). The alias tables
// give the names of the game's music and sound nodes that play one of these recipes.
#pragma once

#include <string>
#include <utility>
#include <vector>

#include "engine/audio/music_synth.h"
#include "engine/audio/sound_synth.h"

namespace eng {

const std::vector<TrackRecipe>& music_recipes();
const std::vector<SoundRecipe>& sound_recipes();

// Pairs of (alias, recipe name).
using AliasTable = std::vector<std::pair<std::string, std::string>>;
const AliasTable& music_alias_table();
const AliasTable& sound_alias_table();

}  // namespace eng
