/*
 * Turns a requested track index into a valid one and remembers it for the next pick.
 */
#include "game/core/music_rotation.h"

#include "engine/io/random.h"

namespace qm {

int MusicRotation::play_next_bgm(eng::Rng& rng, int index) {
  int next = index;
  if (next < 0 || next >= TRACK_COUNT) {
    // With `prev_bgm_` still NONE, the first draw is accepted at once.
    do {
      next = static_cast<int>(rng.randi_range(0, TRACK_COUNT - 1));
    } while (next == prev_bgm_);
  }
  prev_bgm_ = next;
  return next;
}

bool MusicRotation::restarts_single_track(bool game_over_triggered, bool victory_sequence,
                                          bool is_archived) {
  return is_archived || (!game_over_triggered && !victory_sequence);
}

}  // namespace qm
