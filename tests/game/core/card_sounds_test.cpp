// The run screen's sounds around the cards: the music rotation never repeats a track and
// follows the intro with the second track, the single track's restart rule, the drop
// sounds escalating over a day, the high-gain ambience, and discard chains taking turns.

#include "game/core/card_sounds.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "engine/audio/audio_server.h"
#include "engine/core/scene_tree.h"
#include "engine/core/task.h"
#include "engine/io/random.h"
#include "game/core/discard_chain.h"
#include "game/core/music_rotation.h"
#include "game/core/services.h"
#include "game/effects/card_run.h"

namespace qm {
namespace {

TEST(MusicRotationTest, NoTrackFollowsItselfAndTheIntroLeadsToTheSecond) {
  eng::Rng rng(7);
  MusicRotation rotation;
  EXPECT_EQ(rotation.play_next_bgm(rng, MusicRotation::AFTER_INTRO), 1);
  std::set<int> heard;
  int last = rotation.prev_bgm();
  for (int i = 0; i < 2000; ++i) {
    const int next = rotation.play_next_bgm(rng);
    ASSERT_NE(next, last);
    ASSERT_GE(next, 0);
    ASSERT_LT(next, MusicRotation::TRACK_COUNT);
    heard.insert(next);
    last = next;
  }
  EXPECT_EQ(heard.size(), 10u);
  // An index is taken as given, even the track just played.
  EXPECT_EQ(rotation.play_next_bgm(rng, last), last);
}

TEST(MusicRotationTest, TheSingleTrackRestartsUntilTheRunEnds) {
  struct Case {
    bool game_over, victory, archived, restarts;
  };
  for (const Case& c : {Case{false, false, false, true}, Case{true, false, false, false},
                        Case{false, true, false, false}, Case{true, true, true, true}}) {
    EXPECT_EQ(MusicRotation::restarts_single_track(c.game_over, c.victory, c.archived), c.restarts);
  }
}

TEST(CardSoundsTest, LargeDropsEscalateOverADay) {
  CardSounds sounds;
  std::vector<std::string> played;
  for (double change : {-12.0, -3.0, -10.0, 15.0, -50.0, -11.0, -10.0}) {
    const std::string s = sounds.drop_sound(change);
    if (!s.empty()) played.push_back(s);
  }
  EXPECT_EQ(played, (std::vector<std::string>{"card_sfx_low_1", "card_sfx_low_2", "card_sfx_low_3",
                                              "card_sfx_low_4", "card_sfx_low_4"}));
  sounds.end_skill_play();
  EXPECT_EQ(sounds.drop_sound(-20), "card_sfx_low_1");
}

// The ambience and the glows over two days of week 2 (loud above 600 %, started again
// at the track's end above 400 %).
TEST(CardSoundsTest, TheAmbienceStartsAgainAtItsEndOnlyWhileTheGainStaysHigh) {
  CardSounds sounds;
  std::vector<std::string> heard;
  sounds.seams.play_sound = [](std::string_view, double) {};
  sounds.seams.play_animation = [&](std::string_view n) { heard.push_back(std::string(n)); };
  sounds.seams.start_ambience = [&](double db) {
    heard.push_back("start " + std::to_string(int(db)));
  };
  sounds.seams.set_ambience_db = [&](double db) {
    heard.push_back("level " + std::to_string(int(db)));
  };
  sounds.seams.stop_ambience = [&] { heard.push_back("stop"); };
  using Strings = std::vector<std::string>;
  auto step = [&](auto&& what) {
    heard.clear();
    what();
    return heard;
  };
  EXPECT_EQ(step([&] { sounds.bounce(1, 150, 2); }), (Strings{"midgain", "start -6"}));
  EXPECT_EQ(step([&] { sounds.bounce(1, 450, 2); }), Strings{});
  EXPECT_EQ(step([&] { sounds._on_high_gain_ambience_finished(); }), Strings{"start -6"});
  EXPECT_EQ(step([&] { sounds.bounce(-1, 380, 2); }), Strings{});
  EXPECT_EQ(step([&] { sounds._on_high_gain_ambience_finished(); }), Strings{});
  EXPECT_FALSE(sounds.ambience_playing());
  // Silent until the next start: the loud level waits for it.
  EXPECT_EQ(step([&] { sounds.bounce(1, 700, 2); }), (Strings{"highgain", "level -3"}));
  EXPECT_FALSE(sounds.ambience_playing());
  EXPECT_TRUE(sounds.value_outline_1() && sounds.value_outline_2());
  // The sale; the next day starts the glows afresh.
  EXPECT_EQ(step([&] {
              sounds.stop_ambience();
              sounds.gain_effects_off();
            }),
            (Strings{"stop", "RESET"}));
  EXPECT_FALSE(sounds.gain_frame_shown() || sounds.value_outline_1() || sounds.value_outline_2());
  EXPECT_EQ(step([&] { sounds.bounce(2, 120, 2); }), (Strings{"midgain", "start -6"}));
}

// Without seams the ambience is a player of the audio service's own.
TEST(CardSoundsTest, TheDefaultAmbienceIsARealPlayer) {
  eng::AudioServer server{eng::AudioOutput::Null};
  const ScopedAudio installed_audio(&server);
  {
    CardSounds sounds;
    sounds.bounce(3, 150, 1);
    EXPECT_TRUE(sounds.ambience_playing());
    EXPECT_GT(server.get_voice_count(), 0);
    sounds.stop_ambience();
    EXPECT_FALSE(sounds.ambience_playing());
  }
}

eng::Task discard_three(eng::Node* owner, DiscardChain& chain, const void* holder,
                        std::vector<std::string>& log, std::string name) {
  co_await chain.begin(owner, holder);
  for (int i = 0; i < 3; ++i) {
    log.push_back(name + std::to_string(i));
    co_await eng::wait(owner, 0.1);
  }
  chain.end(holder);
}

TEST(DiscardChainTest, ASecondChainWaitsForTheFirstAndTheLockHoldsThroughout) {
  eng::SceneTree tree;
  CardRun run;
  eng::Signal<> finished;
  int finishes = 0;
  finished.connect([&] { finishes += 1; });
  DiscardChain chain(run, finished);
  std::vector<std::string> log;
  const int pill = 0, card = 0;
  eng::start(tree.get_root(), discard_three(tree.get_root(), chain, &pill, log, "pill"));
  eng::start(tree.get_root(), discard_three(tree.get_root(), chain, &card, log, "card"));
  EXPECT_TRUE(run.on_pill());
  EXPECT_EQ(chain.is_currently_discarding(), &pill);
  for (int i = 0; i < 4; ++i) tree.advance(0.1);
  EXPECT_EQ(chain.is_currently_discarding(), &card);
  EXPECT_TRUE(run.on_pill());  // the waiting chain kept the controls locked
  for (int i = 0; i < 4; ++i) tree.advance(0.1);
  EXPECT_EQ(log, (std::vector<std::string>{"pill0", "pill1", "pill2", "card0", "card1", "card2"}));
  EXPECT_EQ(chain.is_currently_discarding(), nullptr);
  EXPECT_FALSE(run.on_pill());
  EXPECT_EQ(finishes, 2);
}

}  // namespace
}  // namespace qm
