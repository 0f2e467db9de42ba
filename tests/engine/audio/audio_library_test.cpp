#include "engine/audio/audio_library.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "audio_test_signals.h"
#include "engine/audio/audio_server.h"
#include "engine/audio/music_player.h"
#include "engine/audio/sound_player.h"
#include "engine/io/log_capture.h"

namespace {

using audio_test::RATE;

struct TrackCase {
  const char* name;
  double beat_period;
};

// Every track the game plays, with the beat its tick clock reads from it.
const TrackCase TRACKS[] = {
    {"trade_bgm", 0.533},          {"bgm_in", 0.533},     {"rand_bgm_1", 0.533},
    {"rand_bgm_2", 0.267},         {"rand_bgm_3", 0.533}, {"rand_bgm_4", 0.533},
    {"rand_bgm_5", 0.533},         {"rand_bgm_6", 0.533}, {"rand_bgm_7", 0.533},
    {"rand_bgm_8", 0.533},         {"rand_bgm_9", 0.533}, {"rand_bgm_10", 0.533},
    {"high_gain_ambience", 0.533}, {"title_bgm", 0.533},
};

class Library : public ::testing::Test {
 protected:
  eng::AudioLibrary library{RATE};
};

TEST_F(Library, EveryTrackIsAWholeNumberOfItsBeats) {
  EXPECT_EQ(library.music_names().size(), std::size(TRACKS));
  for (const TrackCase& t : TRACKS) {
    SCOPED_TRACE(t.name);
    auto stream = library.music(t.name);
    ASSERT_NE(stream, nullptr);
    EXPECT_DOUBLE_EQ(stream->beat_period(), t.beat_period);
    const int beats = stream->info().beats;
    ASSERT_GT(beats, 0);
    // The loop is whole beats: length / beats is the period, to a sample per section.
    EXPECT_NEAR(stream->get_length() / beats, t.beat_period, 1.0 / RATE);
    const double section_beats = stream->section_frames() / (t.beat_period * RATE);
    EXPECT_NEAR(section_beats, std::round(section_beats), 1.0 / (t.beat_period * RATE));
    // The tracks end so that the rotation can pick the next one.
    EXPECT_FALSE(stream->loop());
    EXPECT_GT(stream->get_length(), 8.0);
  }
}

TEST_F(Library, BeatsFallOnTheMusic) {
  // Drums and notes start on the beat grid, so the 30 ms after each beat carry clearly
  // more energy than the 30 ms before it. (The ambience is a drone with no beat to hear.)
  for (const TrackCase& t : TRACKS) {
    if (std::string(t.name) == "high_gain_ambience") continue;
    SCOPED_TRACE(t.name);
    auto stream = library.music(t.name);
    ASSERT_NE(stream, nullptr);
    const int64_t window = RATE * 30 / 1000;
    double after = 0.0, before = 0.0;
    for (int beat = 1; beat < stream->info().beats; ++beat) {
      const int64_t at = std::llround(beat * t.beat_period * RATE);
      for (int64_t i = 0; i < window; ++i) {
        after += std::abs(stream->sample_at(at + i));
        before += std::abs(stream->sample_at(at - 1 - i));
      }
    }
    EXPECT_GT(after, 1.5 * before);
  }
}

TEST_F(Library, TracksAreAudibleAndBelowFullScale) {
  for (const TrackCase& t : TRACKS) {
    SCOPED_TRACE(t.name);
    auto stream = library.music(t.name);
    ASSERT_NE(stream, nullptr);
    int peak = 0;
    for (int16_t s : stream->section()) peak = std::max(peak, std::abs(int(s)));
    EXPECT_GT(peak, 32767 / 2);
    EXPECT_LT(peak, 32767);
  }
}

TEST_F(Library, GameSoundNamesAllPlaySomething) {
  // Names the game's nodes and handlers play, directly or through an alias.
  const char* names[] = {
      "card_sfx_low_1",
      "card_sfx_low_2",
      "card_sfx_low_3",
      "card_sfx_low_4",
      "click",
      "hover",
      "combo",
      "buy",
      "sell",
      "ComboSfx",
      "ComboSfx2",
      "ComboSfx3",
      "clickAudio",
      "playStopAudio",
      "StopPlayAudio",
      "game_over_sfx_1",
      "game_over_sfx",
      "victory_sfx",
      "no_skill_sfx",
      "deleted_audio",
      "cant_move_audio",
      "blip",
      "cash_perk_sfx",
      "generic_button_audio",
      "audio_pill_click",
      "audio_pill_use",
      "audio_pill_delete",
      "skill_sel_audio",
      "hover_audio",
      "sell_positive",
      "sell_negative",
      "no_buy",
      "reroll",
      "roll",
      "roll_finish",
      "pack",
      "rare_shop",
      "purchase",
      "event_finished",
      "alert",
      "start",
      "back",
      "success",
      "message",
      "new_message",
      "verdict",
      "pass",
      "tick",
      "tick_rise",
      "tick_fall",
      "card_delete",
      "card_select",
      "refused",
      "panel_bounce",
  };
  for (const char* name : names) {
    SCOPED_TRACE(name);
    EXPECT_TRUE(library.has_sound(name));
    auto stream = library.sound(name);
    ASSERT_NE(stream, nullptr);
    EXPECT_GT(stream->get_length(), 0.01);
    EXPECT_LT(stream->get_length(), 3.0);
    EXPECT_FALSE(stream->loop());
    int peak = 0;
    for (int16_t s : stream->section()) peak = std::max(peak, std::abs(int(s)));
    EXPECT_GT(peak, 1000);
  }
}

TEST_F(Library, AliasesShareTheStreamOfTheirRecipe) {
  EXPECT_EQ(library.sound("ComboSfx"), library.sound("combo_1"));
  EXPECT_EQ(library.sound("clickAudio"), library.sound("click"));
  EXPECT_EQ(library.music("RandBgm2"), library.music("rand_bgm_2"));
  EXPECT_EQ(library.track_recipe("TradeBGM"), library.track_recipe("trade_bgm"));
  // Every alias names a recipe that exists.
  for (const auto& [alias, target] : library.sound_aliases()) {
    SCOPED_TRACE(alias);
    EXPECT_TRUE(library.has_sound(target));
  }
  for (const auto& [alias, target] : library.music_aliases()) {
    SCOPED_TRACE(alias);
    EXPECT_TRUE(library.has_music(target));
  }
}

TEST_F(Library, UnknownNamesGiveOneMessageAndSilence) {
  eng::LogCapture log;
  EXPECT_FALSE(library.has_sound("kazoo"));
  for (int i = 0; i < 3; ++i) {
    EXPECT_EQ(library.sound("kazoo"), nullptr);
    EXPECT_EQ(library.music("rand_bgm_11"), nullptr);
  }
  EXPECT_EQ(log.count(eng::LogLevel::Warn), 2u);
  EXPECT_TRUE(log.contains(eng::LogLevel::Warn, "kazoo"));
  EXPECT_TRUE(log.contains(eng::LogLevel::Warn, "rand_bgm_11"));
  // A music name is not a sound, and the other way round.
  EXPECT_FALSE(library.has_sound("trade_bgm"));
  EXPECT_FALSE(library.has_music("click"));
}

TEST(LibraryInServer, UnknownNamesStaySilentThroughPlayers) {
  eng::AudioServer server;
  eng::LogCapture log;
  EXPECT_FALSE(server.play_sound("kazoo"));
  eng::SoundPlayer sound(server, "kazoo");
  eng::MusicPlayer music(server, "no_such_theme");
  sound.play();
  music.play();
  server.advance_real(1.0);
  EXPECT_FALSE(sound.is_playing());
  EXPECT_FALSE(music.is_playing());
  EXPECT_EQ(music.get_playback_position(), 0.0);
  EXPECT_EQ(audio_test::output_rms(server, 0.05, 0.0), 0.0);
  EXPECT_EQ(log.count(eng::LogLevel::Warn), 2u);
}

TEST(LibraryInServer, PreloadRendersWhatALookupRenders) {
  // Preload renders on worker threads; the result must not depend on that.
  eng::AudioLibrary threaded(RATE);
  eng::AudioLibrary lazy(RATE);
  threaded.preload();
  for (const TrackCase& t : TRACKS) {
    SCOPED_TRACE(t.name);
    EXPECT_EQ(threaded.music(t.name)->section(), lazy.music(t.name)->section());
  }
}

TEST(LibraryInServer, PreloadRendersEverythingOnce) {
  eng::AudioLibrary library(RATE);
  library.preload();
  auto first = library.music("trade_bgm");
  library.preload();
  EXPECT_EQ(library.music("trade_bgm"), first);
  for (const auto& name : library.sound_names()) EXPECT_NE(library.sound(name), nullptr) << name;
}

TEST(LibraryInServer, BackgroundRenderingHandsOverTheSameStreams) {
  // Lookups right after the start wait for their own stream; each is what a lookup alone
  // renders, and is kept (a second lookup gives the same stream).
  eng::AudioLibrary background(RATE);
  eng::AudioLibrary lazy(RATE);
  background.preload_in_background();
  background.preload_in_background();  // a second start adds no jobs
  for (const TrackCase& t : TRACKS) {
    SCOPED_TRACE(t.name);
    auto stream = background.music(t.name);
    ASSERT_NE(stream, nullptr);
    EXPECT_EQ(stream->section(), lazy.music(t.name)->section());
    EXPECT_EQ(background.music(t.name), stream);
  }
  for (const auto& name : background.sound_names()) {
    auto stream = background.sound(name);
    ASSERT_NE(stream, nullptr) << name;
    EXPECT_EQ(background.sound(name), stream) << name;
  }
  EXPECT_EQ(background.music("no such track"), nullptr);
}

TEST(LibraryInServer, SilentStreamsKeepTheLengthsAndBeats) {
  // Where nothing is heard the streams are made, not synthesised: the tick clock and the
  // music rotation read the same lengths and beats, and no samples are kept.
  eng::AudioLibrary silent(RATE);
  eng::AudioLibrary heard(RATE);
  silent.set_silent(true);
  silent.preload();
  auto same = [](const eng::AudioStream& a, const eng::AudioStream& b) {
    EXPECT_EQ(a.section_frames(), b.section_frames());
    EXPECT_EQ(a.length_frames(), b.length_frames());
    EXPECT_EQ(a.info().beats, b.info().beats);
    EXPECT_EQ(a.info().repeat_count, b.info().repeat_count);
    EXPECT_EQ(a.beat_period(), b.beat_period());
    EXPECT_EQ(a.loop(), b.loop());
    EXPECT_EQ(a.name(), b.name());
    EXPECT_TRUE(a.section().empty());
    EXPECT_EQ(a.sample_at(a.section_frames() / 2), 0.0f);
  };
  for (const std::string& name : heard.music_names()) {
    SCOPED_TRACE(name);
    same(*silent.music(name), *heard.music(name));
  }
  for (const std::string& name : heard.sound_names()) {
    SCOPED_TRACE(name);
    same(*silent.sound(name), *heard.sound(name));
  }
}

TEST(LibraryInServer, ASilentTrackPlaysOnToItsEnd) {
  eng::AudioServer server;
  server.library().set_silent(true);
  eng::MusicPlayer music(server, "trade_bgm");
  music.play();
  server.advance_real(1.0);
  EXPECT_TRUE(music.is_playing());
  EXPECT_NEAR(music.get_playback_position(), 1.0, 1e-6);
  EXPECT_EQ(audio_test::output_rms(server, 0.05, 0.0), 0.0);
  const double length = server.library().music("trade_bgm")->get_length();
  server.advance_real(length);
  EXPECT_FALSE(music.is_playing());
}

// The window holds the rendering until its first picture: asked for meanwhile, it starts
// on the release or at the first lookup, and a held library still answers every name.
TEST(LibraryInServer, AHeldPreloadStartsOnItsReleaseOrTheFirstLookup) {
  enum class Then { Nothing, Release, LookUpSound, LookUpMusic };
  struct Case {
    const char* what;
    Then then;
    bool started;
  };
  const Case cases[] = {
      {"held", Then::Nothing, false},
      {"released", Then::Release, true},
      {"a sound looked up", Then::LookUpSound, true},
      {"a track looked up", Then::LookUpMusic, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    eng::AudioLibrary library(RATE);
    library.hold_preload();
    library.preload_in_background();
    EXPECT_FALSE(library.preload_started());
    std::shared_ptr<const eng::AudioStream> got;
    if (c.then == Then::Release) library.release_preload();
    if (c.then == Then::LookUpSound) got = library.sound("click");
    if (c.then == Then::LookUpMusic) got = library.music("trade_bgm");
    EXPECT_EQ(library.preload_started(), c.started);
    if (c.then == Then::LookUpSound || c.then == Then::LookUpMusic) {
      EXPECT_NE(got, nullptr);
    }
  }
  // Released with nothing asked for, it starts nothing.
  eng::AudioLibrary idle(RATE);
  idle.hold_preload();
  idle.release_preload();
  EXPECT_FALSE(idle.preload_started());
}

TEST(LibraryInServer, ClosingWhileRenderingInTheBackground) {
  // The library may go (the game quits) before its workers are done.
  eng::AudioLibrary library(RATE);
  library.preload_in_background();
}

}  // namespace
