/*
 * Plays streams through an audio server that the tests step by hand with advance_real, then looks
 * at finished signals, positions, voice counts and the output level. Since time is stepped, the
 * moment a stream ends can be worked out from its length. Players are built on a reference to the
 * server, so it has to outlive them.
 */
#include "engine/audio/audio_player.h"

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <vector>

#include "audio_test_signals.h"
#include "engine/audio/audio_server.h"
#include "engine/audio/music_player.h"
#include "engine/audio/sound_player.h"

namespace {

using audio_test::RATE;

// A new server for each test, so voice counts start afresh. Players are locals of the test body
// and are gone before this member is.
class Players : public ::testing::Test {
 protected:
  eng::AudioServer server;
};

TEST_F(Players, SoundEmitsFinishedOnceWhenItEndsByItself) {
  eng::SoundPlayer click(server, "click");
  ASSERT_NE(click.get_stream(), nullptr);
  EXPECT_EQ(click.get_bus(), eng::AudioServer::BUS_EFFECTS);
  EXPECT_FALSE(click.get_loop());
  int finished = 0;
  click.finished().connect([&] { ++finished; });
  click.play();
  EXPECT_TRUE(click.is_playing());

  const double length = click.get_stream()->get_length();
  server.advance_real(length * 0.5);
  EXPECT_EQ(finished, 0);
  // Half a length and then a whole one make 1.5 lengths, well past the end whatever the sound's
  // duration.
  server.advance_real(length);
  EXPECT_EQ(finished, 1);
  EXPECT_FALSE(click.is_playing());
  EXPECT_EQ(click.get_playback_position(), 0.0);
  server.advance_real(5.0);
  EXPECT_EQ(finished, 1);
}

TEST_F(Players, StopPauseAndLoopNeverEmitFinished) {
  eng::AudioPlayer p(server, eng::AudioServer::BUS_EFFECTS);
  p.set_stream(audio_test::constant_stream(0.1f, 0.5));
  int finished = 0;
  p.finished().connect([&] { ++finished; });

  p.play();
  // Half of the 0.5 s stream, so the stop cuts it off before its end.
  server.advance_real(0.25);
  p.stop();
  server.advance_real(1.0);

  p.play();
  p.set_stream_paused(true);
  server.advance_real(1.0);

  p.set_stream_paused(false);
  p.set_loop(true);
  // Ten seconds pass the end of the 0.5 s stream about twenty times, and wrapping round must not
  // count as finishing.
  server.advance_real(10.0);
  EXPECT_TRUE(p.is_playing());
  EXPECT_EQ(finished, 0);

  // Clearing the loop lets the current pass run out. At most 0.5 s of it is left, so the next step
  // reaches the end.
  p.set_loop(false);
  server.advance_real(0.5);
  EXPECT_EQ(finished, 1);
}

TEST_F(Players, ListenerMayStartTheNextTrackOrFreeThePlayer) {
  // The music rotation: each track's end starts another one from its finished handler.
  auto first = std::make_unique<eng::AudioPlayer>(server, eng::AudioServer::BUS_MUSIC);
  eng::AudioPlayer second(server, eng::AudioServer::BUS_MUSIC);
  first->set_stream(audio_test::constant_stream(0.1f, 1.0));
  second.set_stream(audio_test::constant_stream(0.1f, 1.0));
  int second_finished = 0;
  second.finished().connect([&] { ++second_finished; });
  first->finished().connect([&] {
    second.play();
    first.reset();  // frees the player whose signal is being emitted
  });
  first->play();
  // Oversteps the first track's end by 0.25 s; the second must not inherit that remainder.
  server.advance_real(1.25);
  EXPECT_EQ(first, nullptr);
  EXPECT_TRUE(second.is_playing());
  // The second track started in the same frame; it started at 0, not mid-way.
  EXPECT_NEAR(second.get_playback_position(), 0.0, 1e-9);
  server.advance_real(1.0);
  EXPECT_EQ(second_finished, 1);
}

TEST_F(Players, MovedPlayerKeepsItsVoiceAndListeners) {
  int finished = 0;
  // Lives outside the block, so the moved-from player is destroyed while the new one is still
  // playing.
  std::optional<eng::AudioPlayer> moved;
  {
    eng::AudioPlayer p(server, eng::AudioServer::BUS_EFFECTS);
    p.set_stream(audio_test::constant_stream(0.1f, 0.5));
    p.finished().connect([&] { ++finished; });
    p.set_on_finished([&] { finished += 10; });
    p.play();
    moved.emplace(std::move(p));
    // The moved-from handle is inert.
    p.play();
    EXPECT_FALSE(p.is_playing());
    EXPECT_EQ(p.get_stream(), nullptr);
  }
  // Still one voice: destroying the moved-from handle must not release the voice it gave away.
  EXPECT_EQ(server.get_voice_count(), 1);
  EXPECT_TRUE(moved->is_playing());
  server.advance_real(1.0);
  // The connected listener adds 1 and the plain callback adds 10, each once.
  EXPECT_EQ(finished, 11);

  // Setting the plain callback again replaces it; an empty one removes it.
  moved->set_on_finished([&] { finished += 100; });
  moved->play();
  server.advance_real(1.0);
  // 11 + 1 + 100: the listener stays connected, and the old callback no longer adds its 10.
  EXPECT_EQ(finished, 112);
  moved->set_on_finished({});
  moved->play();
  server.advance_real(1.0);
  // 112 + 1: only the listener is left.
  EXPECT_EQ(finished, 113);

  moved.reset();
  EXPECT_EQ(server.get_voice_count(), 0);
}

TEST_F(Players, PlayWithoutStreamAndBadArgumentsAreHarmless) {
  eng::AudioPlayer p(server, 7);  // no such bus: the master takes it
  EXPECT_EQ(p.get_bus(), eng::AudioServer::BUS_MASTER);
  p.play();
  EXPECT_FALSE(p.is_playing());
  p.set_stream(audio_test::constant_stream(0.1f, 1.0));
  // Zero, negative and NaN pitches are ignored, so the initial 1 stays.
  p.set_pitch_scale(0.0f);
  p.set_pitch_scale(-2.0f);
  p.set_pitch_scale(std::nanf(""));
  EXPECT_EQ(p.get_pitch_scale(), 1.0f);
  p.set_volume_db(-6.0f);
  // A refused volume keeps the last good value, not the default.
  p.set_volume_db(std::nanf(""));
  EXPECT_EQ(p.get_volume_db(), -6.0f);
  // Negative and non-finite positions all come out as the start of the stream.
  p.play(-3.0);
  EXPECT_EQ(p.get_playback_position(), 0.0);
  p.play(std::nan(""));
  EXPECT_EQ(p.get_playback_position(), 0.0);
  p.seek(INFINITY);
  EXPECT_EQ(p.get_playback_position(), 0.0);
  // Far beyond the end: the stream ends on the next step.
  int finished = 0;
  p.finished().connect([&] { ++finished; });
  p.play(50.0);
  server.advance_real(1.0 / 60.0);
  EXPECT_EQ(finished, 1);
}

TEST_F(Players, SettingAStreamStopsThePlayerAndTakesItsLoopDefault) {
  eng::MusicPlayer p(server, "trade_bgm");
  ASSERT_NE(p.get_stream(), nullptr);
  p.play(1.0);
  // The replaced track was playing from 1 s. The new stream brings its own loop setting, and a
  // null stream sets it back to false.
  p.set_stream(audio_test::constant_stream(0.1f, 1.0, /*loop=*/true));
  EXPECT_FALSE(p.is_playing());
  EXPECT_TRUE(p.get_loop());
  p.set_stream(nullptr);
  EXPECT_FALSE(p.get_loop());
  p.play();
  EXPECT_FALSE(p.is_playing());
}

TEST_F(Players, FireAndForgetSoundsAreRemovedAndCapped) {
  ASSERT_TRUE(server.play_sound("buy"));
  ASSERT_TRUE(server.play_sound("sell", -6.0f));
  EXPECT_EQ(server.get_voice_count(), 2);
  // Longer than either sound, so both voices are given back without anyone holding a player.
  server.advance_real(2.0);
  EXPECT_EQ(server.get_voice_count(), 0);

  // Rapid clicks: the oldest make room instead of piling up.
  for (int i = 0; i < eng::AudioServer::MAX_ONE_SHOTS + 10; ++i) server.play_sound("click");
  EXPECT_EQ(server.get_voice_count(), eng::AudioServer::MAX_ONE_SHOTS);
  // A player's voice counts in the total but not against the one-shot cap, so the next click
  // pushes out an older click and the total is the cap plus one.
  eng::AudioPlayer keep(server, eng::AudioServer::BUS_MUSIC);
  server.play_sound("click");
  EXPECT_EQ(server.get_voice_count(), eng::AudioServer::MAX_ONE_SHOTS + 1);
  server.advance_real(1.0);
  // The clicks have ended and are removed; the voice left belongs to the player, which keeps it
  // even though it never played.
  EXPECT_EQ(server.get_voice_count(), 1);
}

TEST_F(Players, SoundsAreHeardOnTheEffectsBus) {
  // With the music bus turned far down, the level measured next has to come through another bus.
  server.set_bus_volume_db(eng::AudioServer::BUS_MUSIC, -80.0f);
  server.play_sound("click");
  EXPECT_GT(audio_test::output_rms(server, 0.03, 0.0), 0.01);
  server.set_bus_mute(eng::AudioServer::BUS_EFFECTS, true);
  server.play_sound("click");
  EXPECT_EQ(audio_test::output_rms(server, 0.03, 0.0), 0.0);
}

}  // namespace
