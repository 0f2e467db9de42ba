#pragma once
// The run screen's background music in rotation mode: the intro is followed by the
// second of the ten rotation tracks, and whenever a rotation track ends a random one of
// the ten follows, never the one that just ended. In single-track mode the one track
// starts again when it ends, unless the run has ended (game over, victory sequence); an
// archived run's view always plays it again.

namespace eng {
class Rng;
}

namespace qm {

class MusicRotation {
 public:
  static constexpr int TRACK_COUNT = 10;  // rand_bgm_1 .. rand_bgm_10
  static constexpr int AFTER_INTRO = 1;   // the second rotation track
  static constexpr int NONE = -1;

  // The track to start next (0 to 9): `index` as given when it names a track, else a
  // random one other than the one started last. Either way it becomes `prev_bgm`.
  int play_next_bgm(eng::Rng& rng, int index = NONE);
  // The track started last, NONE before the first.
  int prev_bgm() const { return prev_bgm_; }

  // Whether the single track starts again when it ends.
  static bool restarts_single_track(bool game_over_triggered, bool victory_sequence,
                                    bool is_archived);

 private:
  int prev_bgm_ = NONE;
};

}  // namespace qm
