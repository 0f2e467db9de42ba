/*
 * Drives a TickClock with a real audio server on the null output and a scene tree, and checks when
 * music beats and timer periods turn into steps. Each frame advances the audio first and the tree
 * second, so the clock reads an up-to-date playback position. The clock acts on the game through
 * seams, which the fixture fills with recorders of what ran, when each bar came and which sounds
 * were asked for. The timing tests queue ticks, arm the clock and run frames: a beat takes the
 * first step, and the step timer carries on until nothing is pending. Other tests call the timer's
 * handler, the combo step or the speed methods directly, without music.
 */
#include "game/turn/tick_clock.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/audio_player.h"
#include "engine/audio/audio_server.h"
#include "engine/audio/audio_stream.h"
#include "engine/core/scene_tree.h"
#include "engine/io/translation.h"
#include "engine/ui/control.h"
#include "engine/ui/rich_text_label.h"
#include "engine/ui/toggle_button.h"

namespace {

using qm::TickClock;

// A silent track of whole beats: the clock reads only its playback position.
std::shared_ptr<const eng::AudioStream> beat_track(double period, int beats) {
  // The period and beat count go into the stream's info as well as its length, so both describe
  // the same track.
  eng::AudioStream::Info info;
  info.name = "beats";
  info.beat_period = period;
  info.beats = beats;
  // 44100 frames to the second, rounded to a whole frame: 4 beats of 0.533 s give 94021 frames.
  auto frames = static_cast<std::size_t>(std::llround(period * beats * 44100));
  return std::make_shared<eng::AudioStream>(info, std::vector<int16_t>(frames, 0));
}

// A combo card with a fixed id and position that records what the clock does to it, so that no
// real card or screen is needed.
struct FakeCard : qm::ComboCard {
  FakeCard(int id, double x) : id(id), x(x) {}
  int card_id() const override { return id; }
  double screen_x() const override { return x; }
  void set_has_repeated(bool r) override { repeated = r; }
  void play_animation(std::string_view name) override { animations.emplace_back(name); }
  int id;
  double x;
  bool repeated = false;
  std::vector<std::string> animations;
};

// Holds the clock with its audio and tree, and records every seam call. Tests clear events when
// they want to look at a single frame or step.
class TickClockTest : public ::testing::Test {
 protected:
  void SetUp() override {
    clock = tree.get_root()->add_child_new<TickClock>(&server);
    clock->seams.enable_all_skill = [this] { note("enable"); };
    clock->seams.disable_all_skill = [this] { note("disable"); };
    clock->seams.trigger_next_passive_rework = [this] { note("passive"); };
    // The bar seam itself counts the speed step, so queued bars also drive the speed-up that the
    // long chain test relies on.
    clock->seams.new_day = [this] {
      note("bar");
      bar_times.push_back(real_time);
      clock->count_speed_step();
    };
    clock->seams.play_next_skill = [this] { note("card"); };
    clock->seams.play_sound = [this](std::string_view name) { sounds.emplace_back(name); };
    // Reads the member at each call, so a test can end the game in the middle of a run.
    clock->seams.game_over_triggered = [this] { return game_over; };
  }

  void note(std::string what) { events.push_back(std::move(what)); }

  // Music on one player, read as `name` with its beat period.
  void play_music(std::string name, int beats = 200) {
    // Takes the period from the clock's own table, so the track and the clock cannot disagree. The
    // default 200 beats last 53.4 s even at 0.267 s each, longer than any run here.
    double period = TickClock::beat_period_for(name);
    music.set_stream(beat_track(period, beats));
    clock->set_beat_sources({{name, &music, 0}});
    music.play();
  }

  // One displayed frame as the window runs it: audio first, then the tree.
  void frame(double dt) {
    // The audio moves first because the clock reads the playback position during the tree's
    // advance. real_time is raised before the tree too, so a bar is stamped with the end of the
    // frame that ran it.
    server.advance_real(dt);
    real_time += dt;
    tree.advance(dt);
  }
  // Runs frames of dt and shortens the last one to end on time: 0.04 s at 60 fps is two full
  // frames and one of about 6.7 ms. The 1e-9 keeps rounding from adding one more, nearly empty
  // frame.
  void run(double seconds, double dt = 1.0 / 60) {
    double end = real_time + seconds;
    while (real_time + 1e-9 < end) frame(std::min(dt, end - real_time));
  }

  int count(const std::string& what) const {
    return static_cast<int>(std::count(events.begin(), events.end(), what));
  }

  // Declared before the tree and the player. Members are destroyed in reverse order, so the server
  // outlives the player and the clock that refer to it.
  eng::AudioServer server{eng::AudioOutput::Null};
  eng::SceneTree tree;
  eng::AudioPlayer music{server, eng::AudioServer::BUS_MUSIC};
  // Created under the tree's root in SetUp; the test only borrows it.
  TickClock* clock = nullptr;
  // Seconds of displayed time, unaffected by the game speed, which only the tree applies.
  double real_time = 0;
  bool game_over = false;
  std::vector<std::string> events;
  std::vector<std::string> sounds;
  std::vector<double> bar_times;
};

// ---- Beats

struct BeatCase {
  const char* theme;
  double period;
  double frame;
};

class Beats : public TickClockTest, public ::testing::WithParamInterface<BeatCase> {};

// Armed with nothing pending, every beat taken disarms the clock and enables the cards:
// re-arming after each frame counts the beats. Frames longer and shorter than the beat
// window must take each beat exactly once, and never the position 0 of the first theme.
TEST_P(Beats, EveryBeatOfTheThemeIsTakenOnceAtAnyFrameRate) {
  const BeatCase& c = GetParam();
  play_music(c.theme);
  std::vector<double> beat_times;
  double seconds = 8.0;
  while (real_time + 1e-9 < seconds) {
    clock->is_play_queued = true;
    // Cleared before each frame, so an "enable" found afterwards belongs to this frame alone.
    events.clear();
    frame(c.frame);
    if (count("enable") > 0) beat_times.push_back(real_time);
  }
  // In 8 s there are 15 beats of 0.533 s, the last at 7.995 s, but 29 of 0.267 s, since a
  // thirtieth would come at 8.01 s. The small addend protects a quotient that falls just under a
  // whole number.
  int expected = static_cast<int>(std::floor(seconds / c.period + 1e-9));
  ASSERT_EQ(static_cast<int>(beat_times.size()), expected);
  for (std::size_t k = 0; k < beat_times.size(); ++k) {
    // The first beat is one period in, not at 0, hence k + 1.
    double beat = static_cast<double>(k + 1) * c.period;
    // The audible position is read to the millisecond.
    EXPECT_GE(beat_times[k], beat - 0.0005 - 1e-6) << "beat " << k + 1;
    // A beat is seen in the frame that passes it, so it can be late by up to one frame.
    EXPECT_LT(beat_times[k], beat + c.frame + 1e-6) << "beat " << k + 1;
  }
}

INSTANTIATE_TEST_SUITE_P(Themes, Beats,
                         ::testing::Values(BeatCase{"TradeBGM", 0.533, 1.0 / 60},
                                           BeatCase{"RandBgm5", 0.533, 1.0 / 144},
                                           BeatCase{"RandBgm2", 0.267, 1.0 / 60},
                                           BeatCase{"RandBgm2", 0.267, 1.0 / 30},
                                           BeatCase{"BgmIn", 0.533, 0.1}),
                         [](const auto& info) {
                           // The frame rate is part of the name because RandBgm2 appears twice and
                           // googletest needs unique names: a frame of 0.1 s gives BgmIn_at_10fps.
                           return std::string(info.param.theme) + "_at_" +
                                  std::to_string(std::lround(1 / info.param.frame)) + "fps";
                         });

class FirstStep : public TickClockTest, public ::testing::WithParamInterface<const char*> {};

// Runs to 20 ms before the beat and then to 20 ms after it, so a step that is too early and one
// that is missing fail at different checks.
TEST_P(FirstStep, BeatsAtTheThemesPeriodStartTheFirstStep) {
  double period = TickClock::beat_period_for(GetParam());
  play_music(GetParam());
  clock->queued_tick = 1;
  clock->is_play_queued = true;
  run(period - 0.02);
  EXPECT_TRUE(bar_times.empty()) << "no step before the first beat";
  run(0.04);
  ASSERT_EQ(bar_times.size(), 1u);
  // One frame for noticing the beat, plus a millisecond for reading the position.
  EXPECT_NEAR(bar_times[0], period, 1.0 / 60 + 0.001);
}

INSTANTIATE_TEST_SUITE_P(Themes, FirstStep, ::testing::Values("TradeBGM", "RandBgm2"));

// The same position 0 is judged twice, once at the start of the first theme and once at the start
// of the next.
TEST_F(TickClockTest, PositionZeroIsABeatOnlyInALaterTheme) {
  // Only 4 beats, about 2.1 s, so that the theme ends within the test.
  play_music("TradeBGM", 4);
  clock->is_play_queued = true;
  frame(1.0 / 60);
  EXPECT_EQ(count("enable"), 0) << "the first theme's start is not taken";
  // The theme ends after 4 beats; the next one starts at its position 0.
  run(4 * 0.533 + 0.1);
  events.clear();
  eng::AudioPlayer next{server, eng::AudioServer::BUS_MUSIC};
  next.set_stream(beat_track(0.533, 8));
  clock->set_beat_sources({{"RandBgm1", &next, 0}});
  next.play();
  // Armed again, because the beats of the first theme found nothing pending and disarmed the
  // clock.
  clock->is_play_queued = true;
  frame(1.0 / 60);
  EXPECT_EQ(count("enable"), 1);
}

// Goes through the fallback's whole life: beating alone, stopped by the music, and staying stopped
// after the music has gone.
TEST_F(TickClockTest, FallbackBeatsRunUntilTheMusicTakesOverAndNeverAgain) {
  clock->start_fallback_beat();
  ASSERT_FALSE(clock->trade_bgm_syncer().is_stopped());
  // Fallback beats keep real time whatever the game speed.
  tree.set_game_speed(4);
  int fallback_beats = 0;
  for (int i = 0; i < 120; ++i) {  // 2 s without music
    // Re-armed on every frame, since each beat with nothing pending disarms the clock. This way
    // every beat leaves one "enable" to count.
    clock->is_play_queued = true;
    events.clear();
    frame(1.0 / 60);
    fallback_beats += count("enable");
  }
  // Counted over 2 s of real time. At game speed 4, beats on game time would come four times as
  // often and fail here.
  EXPECT_EQ(fallback_beats, static_cast<int>(2.0 / TickClock::FALLBACK_BEAT));

  play_music("TradeBGM");
  // Long enough for the first music beat at 0.533 s.
  run(0.6);
  EXPECT_TRUE(clock->trade_bgm_syncer().is_stopped());
  EXPECT_TRUE(clock->is_fallback_retired());
  clock->start_fallback_beat();
  EXPECT_TRUE(clock->trade_bgm_syncer().is_stopped()) << "never started again";

  // With the music gone the beats stop too: only the music drives the clock.
  music.stop();
  events.clear();
  // Armed, so any beat from either source would show up as an "enable".
  clock->is_play_queued = true;
  run(2.0);
  EXPECT_EQ(count("enable"), 0);
}

// ---- Steps on the clock

TEST_F(TickClockTest, ABeatWhileTheStepTimerRunsAddsNoStep) {
  play_music("TradeBGM");
  clock->_on_play_speed_1_pressed();  // 1.067 s steps, two beats to each
  clock->queued_tick = 3;
  clock->is_play_queued = true;
  // Covers the three bars and the empty step after them, at 0.533 + 3 * 1.067 = 3.734 s.
  run(4.0);
  ASSERT_EQ(bar_times.size(), 3u);
  EXPECT_NEAR(bar_times[0], 0.533, 0.02);
  EXPECT_NEAR(bar_times[1], 0.533 + 1.067, 0.02);
  EXPECT_NEAR(bar_times[2], 0.533 + 2 * 1.067, 0.02);
  EXPECT_EQ(count("card"), 3);
  // The step after the last bar finds nothing and stops the clock.
  EXPECT_TRUE(clock->new_day_timer().is_stopped());
  EXPECT_FALSE(clock->is_play_queued);
  EXPECT_EQ(events.back(), "enable");
}

// An idle clock must not stay armed with the cards disabled: the first beat finds no work and
// hands control back.
TEST_F(TickClockTest, WithNothingPendingTheFirstBeatDisarmsAndEnablesTheCards) {
  play_music("TradeBGM");
  // Let up and pressed again, so that the clock is armed by the setter and not by writing the
  // flag.
  clock->set_play_pressed(false);
  clock->set_play_pressed(true);
  ASSERT_TRUE(clock->is_play_queued);
  run(0.6);
  EXPECT_FALSE(clock->is_play_queued);
  EXPECT_EQ(count("enable"), 1);
  EXPECT_TRUE(bar_times.empty());
}

class GameSpeed : public TickClockTest, public ::testing::WithParamInterface<double> {};

// The first step waits for a beat (real time); the step timer then runs on game time.
TEST_P(GameSpeed, SpeedsUpTheStepsButNotTheBeats) {
  double speed = GetParam();
  tree.set_game_speed(speed);
  play_music("TradeBGM");
  clock->queued_tick = 4;
  clock->is_play_queued = true;
  // One beat, then three timer periods in real time: at speed 8 each lasts about 0.067 s. Frames
  // of 1/240 s keep the error below the 0.01 s tolerance.
  run(0.533 + 3 * 0.533 / speed + 0.05, 1.0 / 240);
  ASSERT_EQ(bar_times.size(), 4u);
  EXPECT_NEAR(bar_times[0], 0.533, 0.01);
  for (int k = 1; k < 4; ++k)
    EXPECT_NEAR(bar_times[k] - bar_times[k - 1], 0.533 / speed, 0.01) << "step " << k;
}

INSTANTIATE_TEST_SUITE_P(Factors, GameSpeed, ::testing::Values(1.0, 2.0, 4.0, 8.0));

// ---- Step precedence

struct PrecedenceCase {
  const char* name;
  int passive, combo, bars;
  bool cards;  // combo_cards filled
  bool pill;
  std::vector<std::string> steps;  // what each step ran, "stop" when it found nothing
};

class Precedence : public TickClockTest, public ::testing::WithParamInterface<PrecedenceCase> {};

// Calls the timer's handler directly, one call for each step, so only the choice of step is tested
// and no music or time is involved.
TEST_P(Precedence, PassiveBeforeComboBeforeBar) {
  const PrecedenceCase& c = GetParam();
  FakeCard a(1101, 100), b(1102, 200);
  clock->seams.trigger_next_passive_rework = [this] { note("passive"); };
  // The seam only takes a note, so the clock itself has to count the passives down for the combo
  // to get its turn.
  clock->queued_passive_tick = c.passive;
  clock->combo_tick = c.combo;
  if (c.cards) clock->combo_cards = {&a, &b};
  clock->queued_tick = c.bars;
  clock->pill_tick = c.pill;
  clock->is_play_queued = true;
  std::vector<std::string> ran;
  for (std::size_t i = 0; i < c.steps.size(); ++i) {
    events.clear();
    // A combo step leaves no note in events; it is recognised by a new animation on the first
    // card.
    std::size_t combo_before = a.animations.size();
    clock->_on_new_day_timer_timeout();
    // Names the step by what it left behind. "bar+card" has to be asked before "bar", because a
    // bar with a card leaves both notes.
    std::string what = count("passive")                     ? "passive"
                       : a.animations.size() > combo_before ? "combo"
                       : count("bar") && count("card")      ? "bar+card"
                       : count("bar")                       ? "bar"
                       : count("enable")                    ? "stop"
                                                            : "nothing";
    ran.push_back(what);
  }
  EXPECT_EQ(ran, c.steps);
  EXPECT_FALSE(clock->is_play_queued);
}

// In the second case a combo is queued without cards, and the same step goes on to the bar instead
// of being wasted. In the third, pill_tick lets the bar run but keeps the card from playing.
INSTANTIATE_TEST_SUITE_P(
    Steps, Precedence,
    ::testing::Values(
        PrecedenceCase{"all",
                       2,
                       1,
                       2,
                       true,
                       false,
                       {"passive", "passive", "combo", "bar+card", "bar+card", "stop"}},
        PrecedenceCase{
            "combo_without_cards_falls_through", 0, 1, 1, false, false, {"bar+card", "stop"}},
        PrecedenceCase{"pill_bar_resolves_no_card", 0, 0, 1, false, true, {"bar", "stop"}}),
    [](const auto& info) { return std::string(info.param.name); });

// Passives are looked at again on every step, so those added by a card overtake bars that were
// queued earlier.
TEST_F(TickClockTest, PassivesSetOffByACardGoBeforeTheNextBar) {
  int cards = 0;
  clock->seams.play_next_skill = [&] {
    note("card");
    if (++cards == 1) clock->queued_passive_tick += 2;  // the first card sets off two passives
  };
  clock->queued_tick = 2;
  clock->is_play_queued = true;
  for (int i = 0; i < 5; ++i) clock->_on_new_day_timer_timeout();
  // Five steps: bar and card, passive, passive, bar and card, then the stop. Each working step
  // disables the cards before anything else; only the stop enables them.
  std::vector<std::string> expected = {"disable", "bar",     "card",    "disable",
                                       "passive", "disable", "passive", "disable",
                                       "bar",     "card",    "enable"};
  EXPECT_EQ(events, expected);
}

// Game over is asked at each step and does not stop the timer, so the periods pass without using
// up the queue.
TEST_F(TickClockTest, AfterGameOverStepsKeepFiringAndDoNothing) {
  play_music("TradeBGM");
  clock->queued_tick = 5;
  // The first step takes this passive, which leaves all five bars queued for the check after the
  // game is over.
  clock->queued_passive_tick = 1;
  clock->is_play_queued = true;
  run(0.55);  // the first beat: one passive step, the timer runs
  ASSERT_EQ(count("passive"), 1);
  game_over = true;
  events.clear();
  // Several timer periods of 0.533 s, each of which would have run a bar.
  run(3.0);
  EXPECT_TRUE(events.empty());
  EXPECT_EQ(clock->queued_tick, 5);
  EXPECT_FALSE(clock->new_day_timer().is_stopped());
}

// ---- Speed-up and intervals

TEST_F(TickClockTest, SpeedUpAfterTenAndThirtyCountedSteps) {
  for (int mult : {1, 2}) {
    SCOPED_TRACE(mult);
    clock->set_queued_time_mult(mult);
    clock->reset_play_speed();
    sounds.clear();
    EXPECT_DOUBLE_EQ(clock->queued_time, 0.533 * mult);
    // Steps 1 to 10 keep 0.533 s, 11 to 30 take a quarter of 1.067 s and 31 takes an eighth, each
    // times the card speed.
    for (int step = 1; step <= 31; ++step) {
      clock->count_speed_step();
      double expected = step <= 10   ? 0.533 * mult
                        : step <= 30 ? 1.067 / 4 * mult
                                     : 1.067 / 8 * mult;
      EXPECT_DOUBLE_EQ(clock->queued_time, expected) << "step " << step;
    }
    // One click for each counted step from 11 to 31, which makes 21, and silence for the first
    // ten.
    EXPECT_EQ(sounds, std::vector<std::string>(21, "clickAudio"));
  }
  // Card speed 2 as the player sees it
  EXPECT_DOUBLE_EQ(clock->queued_time, 0.26675);
  // A reset returns to the base interval for the current card speed, 0.533 * 2, and starts the
  // count again.
  clock->reset_play_speed();
  EXPECT_DOUBLE_EQ(clock->queued_time, 1.066);
  EXPECT_EQ(clock->consecutive_play_speed_stack, 0);
}

class LongChain : public TickClockTest, public ::testing::WithParamInterface<int> {};

// The 11th counted step asks for a quarter of the slow interval and the 31st for an
// eighth, at either card speed. The running timer takes a new interval from its next
// period on: the one already under way keeps its length.
TEST_P(LongChain, PlaysFasterOnTheTimer) {
  int mult = GetParam();
  clock->set_queued_time_mult(mult);
  play_music("TradeBGM");
  clock->queued_tick = 34;
  clock->is_play_queued = true;
  // 34 bars have 33 gaps: 11 at the base interval, 20 at a quarter and 2 at an eighth. At card
  // speed 1 that comes to about 12 s. The fine frames keep each gap within 5 ms.
  run(0.533 + (11 * 0.533 + 20 * 0.26675 + 2 * 0.133375) * mult + 0.05, 1.0 / 480);
  ASSERT_EQ(bar_times.size(), 34u);
  // bar_times counts from 0, so gap(11) lies between the 11th and 12th bars. It is still a full
  // interval although the 11th bar asked for less; gap(12) is the first short one.
  auto gap = [&](int step) { return bar_times[step] - bar_times[step - 1]; };  // after step `step`
  EXPECT_NEAR(gap(1), 0.533 * mult, 0.005);
  EXPECT_NEAR(gap(11), 0.533 * mult, 0.005);
  EXPECT_NEAR(gap(12), 1.067 / 4 * mult, 0.005);
  EXPECT_NEAR(gap(31), 1.067 / 4 * mult, 0.005);
  EXPECT_NEAR(gap(32), 1.067 / 8 * mult, 0.005);
}

INSTANTIATE_TEST_SUITE_P(CardSpeeds, LongChain, ::testing::Values(1, 2));

// The interval is scaled in place, so repeating a value must not scale it twice, or 0.7 would grow
// to 2.8.
TEST_F(TickClockTest, CardSpeedSetterDoublesAndHalvesOnlyOnAChange) {
  struct Write {
    int value;
    double queued_time;
  };
  clock->queued_time = 0.7;
  // Writing 2 doubles 0.7 to 1.4 and writing 1 halves it again. The 3 is refused: neither the
  // interval nor the multiplier changes.
  for (Write w : {Write{2, 1.4}, Write{2, 1.4}, Write{1, 0.7}, Write{1, 0.7}, Write{3, 0.7}}) {
    clock->set_queued_time_mult(w.value);
    EXPECT_DOUBLE_EQ(clock->queued_time, w.queued_time) << "write " << w.value;
  }
  EXPECT_EQ(clock->queued_time_mult(), 1);
}

// ---- Buttons

class Buttons : public TickClockTest {
 protected:
  void SetUp() override {
    // The base set-up comes first, since it creates the clock that the buttons are attached to.
    TickClockTest::SetUp();
    auto* group = tree.get_root()->add_child_new<eng::Control>("PlayStop");
    play = group->add_child_new<eng::ToggleButton>("", "PlayButton");
    stop = group->add_child_new<eng::ToggleButton>("", "StopButton");
    speed1 = group->add_child_new<eng::ToggleButton>("", "PlaySpeed1");
    speed2 = group->add_child_new<eng::ToggleButton>("", "PlaySpeed2");
    clock->attach_buttons(play, stop, speed1, speed2);
  }
  // A click on a toggle: it flips itself, then reports.
  static void click(eng::BaseButton* b) {
    // The state changes before the signal goes out, so the clock's handler finds the button
    // already in its new position.
    b->set_pressed(!b->is_pressed());
    b->pressed.emit();
  }
  eng::ToggleButton *play, *stop, *speed1, *speed2;
};

// Stopping must keep the queued bars, and playing again must wait for a beat instead of stepping
// at once.
TEST_F(Buttons, PlayAndStopStayOppositeAndPauseKeepsTheCounters) {
  EXPECT_TRUE(play->is_pressed());
  EXPECT_FALSE(stop->is_pressed());
  play_music("TradeBGM");
  clock->queued_tick = 6;
  clock->is_play_queued = true;
  run(1.1);  // beats at 0.533 and the timer's step at 1.066
  ASSERT_EQ(bar_times.size(), 2u);

  click(stop);
  EXPECT_TRUE(stop->is_pressed());
  EXPECT_FALSE(play->is_pressed());
  EXPECT_FALSE(clock->is_play_queued);
  EXPECT_TRUE(clock->new_day_timer().is_stopped());
  EXPECT_EQ(sounds.back(), "StopPlayAudio");
  // The music plays on through the pause, so several beats pass a clock that is not armed.
  run(2.0);
  EXPECT_EQ(bar_times.size(), 2u) << "paused";
  // Six queued, two played before the pause.
  EXPECT_EQ(clock->queued_tick, 4);

  click(play);
  EXPECT_TRUE(clock->is_play_queued);
  EXPECT_FALSE(stop->is_pressed());
  EXPECT_EQ(sounds.back(), "playStopAudio");
  // The music is at 3.1 s. The next beat, at 3.198 s, brings one bar; the timer's next step would
  // come at 3.731 s, after this run ends.
  run(0.6);  // the next beat resumes
  EXPECT_EQ(bar_times.size(), 3u);

  click(stop);
  // The first click presses stop and the second lets it up, which does the same as pressing play.
  click(stop);  // releasing stop arms again and presses play
  EXPECT_TRUE(play->is_pressed());
  EXPECT_TRUE(clock->is_play_queued);
}

// As a day goes: its start leaves STOP down, then the hand arms the clock. The pair
// then shows the play under way, with no sound, so that a click on STOP pauses it.
TEST_F(Buttons, ArmingFromOutsideShowsPlaySoThatAClickOnStopPauses) {
  clock->set_stop_pressed(true);
  ASSERT_TRUE(stop->is_pressed());
  play_music("TradeBGM");
  clock->queued_tick = 6;
  // Remembered so that arming can be shown to add no button sound.
  const std::size_t sounds_before = sounds.size();
  clock->arm();
  EXPECT_TRUE(clock->is_play_queued);
  EXPECT_TRUE(play->is_pressed());
  EXPECT_FALSE(stop->is_pressed());
  EXPECT_EQ(sounds.size(), sounds_before);
  run(1.1);
  ASSERT_EQ(bar_times.size(), 2u);

  click(stop);
  EXPECT_TRUE(stop->is_pressed());
  EXPECT_FALSE(clock->is_play_queued);
  run(2.0);
  EXPECT_EQ(bar_times.size(), 2u) << "paused";
  EXPECT_EQ(clock->queued_tick, 4);
  click(play);
  run(0.6);
  EXPECT_EQ(bar_times.size(), 3u);

  // arm can be called again without harm while the clock is playing; it does not act as a toggle.
  clock->arm();  // already playing: nothing changes
  EXPECT_TRUE(play->is_pressed());
  EXPECT_FALSE(stop->is_pressed());

  // The day's end locks the pair: STOP down, disarmed, and no click of the pair heard.
  const std::size_t before_lock = sounds.size();
  clock->set_unplayable(true);
  EXPECT_TRUE(stop->is_pressed());
  EXPECT_FALSE(play->is_pressed());
  EXPECT_FALSE(clock->is_play_queued);
  EXPECT_TRUE(clock->new_day_timer().is_stopped());
  EXPECT_EQ(sounds.size(), before_lock);
}

// The lock must hold from any state: playing, already stopped, or armed by code behind the
// buttons' back.
TEST_F(Buttons, UnplayableLocksThePairAndDisarms) {
  clock->queued_tick = 3;
  clock->is_play_queued = true;
  // Started by hand, so that the lock has a running timer to stop.
  clock->new_day_timer().start();
  clock->set_unplayable(true);
  EXPECT_TRUE(stop->is_pressed());
  EXPECT_FALSE(play->is_pressed());
  EXPECT_TRUE(play->is_disabled());
  EXPECT_TRUE(stop->is_disabled());
  EXPECT_FALSE(clock->is_play_queued);
  EXPECT_TRUE(clock->new_day_timer().is_stopped());

  // Armed from outside while stop is already down: the lock still disarms.
  clock->is_play_queued = true;
  clock->set_unplayable(true);
  EXPECT_FALSE(clock->is_play_queued);

  clock->set_unplayable(false);
  EXPECT_FALSE(play->is_disabled());
  EXPECT_FALSE(stop->is_disabled());
  EXPECT_TRUE(stop->is_pressed()) << "unlocking presses nothing";
}

// The two toggles behave as a pair of which one is always down once chosen, and their intervals
// are multiplied by the card speed: 1.067 * 2 and 0.533 * 2.
TEST_F(Buttons, SpeedTogglesKeepThemselvesPressed) {
  clock->set_queued_time_mult(2);
  click(speed1);
  EXPECT_DOUBLE_EQ(clock->queued_time, 1.067 * 2);
  EXPECT_TRUE(speed1->is_pressed());
  EXPECT_FALSE(speed2->is_pressed());
  // The click has already flipped the button up by itself, so the handler has to press it down
  // again.
  click(speed1);  // a second click does not let it up
  EXPECT_TRUE(speed1->is_pressed());
  click(speed2);
  EXPECT_DOUBLE_EQ(clock->queued_time, 0.533 * 2);
  EXPECT_TRUE(speed2->is_pressed());
  EXPECT_FALSE(speed1->is_pressed());
}

// ---- Combo step

TEST_F(TickClockTest, ComboStepMarksTheCardsAndClimbsTheSounds) {
  FakeCard left(1111, 120), mid(1104, 300), right(1105, 480);
  // Not in screen order, so the outer cards have to be found by screen_x and not by their place in
  // the list.
  clock->combo_cards = {&mid, &left, &right};
  clock->combo_tick = 5;
  clock->seams.first_slot_width = [] { return 80.0; };
  for (int i = 0; i < 5; ++i) clock->comboanim();
  EXPECT_EQ(clock->combo_tick, 0);
  // The sound climbs with each step up to the third and stays there for the rest.
  std::vector<std::string> expected = {"ComboSfx", "ComboSfx2", "ComboSfx3", "ComboSfx3",
                                       "ComboSfx3"};
  EXPECT_EQ(sounds, expected);
  EXPECT_TRUE(left.repeated);
  EXPECT_FALSE(mid.repeated);
  EXPECT_EQ(mid.animations, std::vector<std::string>(5, "ComboAnim"));
  const auto& banner = clock->combo_banner();
  // The markers stand at the outermost cards, 120 and 480, wherever these are in the list.
  EXPECT_EQ(banner.marker1_x, 120);
  EXPECT_EQ(banner.marker2_x, 480);
  // Gives 335, which is 35 to the right of the point midway between the two markers.
  EXPECT_DOUBLE_EQ(banner.center_x, (30 + 120 + 480 + 40) / 2.0);
  // The x3 matches the three cards, not the five steps. The word goes through tr, so the check
  // holds in any language.
  EXPECT_EQ(banner.text, "[center][shake][color=green]x3" + eng::tr("COMBO!"));
}

TEST_F(TickClockTest, ComboBannerFadesOverTwoSecondsOfRealTime) {
  auto* ui = tree.get_root()->add_child_new<eng::Control>("EffectUI");
  // A width of 200 puts the centre 100 to the right of the left edge, which the position check
  // below adds.
  ui->set_size({200, 40});
  auto* text = ui->add_child_new<eng::RichTextLabel>("EffectText");
  auto* m1 = tree.get_root()->add_child_new<eng::Control>("marker1");
  auto* m2 = tree.get_root()->add_child_new<eng::Control>("marker2");
  clock->attach_combo_banner(ui, text, m1, m2);
  ui->set_modulate(ui->get_modulate().with_alpha(0.0f));
  FakeCard a(1101, 100), b(1102, 300);
  clock->combo_cards = {&a, &b};
  clock->combo_tick = 1;
  // At speed 8 a two-second fade on game time would be over after 0.25 s, long before the check at
  // 1 s.
  tree.set_game_speed(8);
  clock->comboanim();
  EXPECT_EQ(text->get_text(), clock->combo_banner().text);
  EXPECT_FLOAT_EQ(m1->get_global_position().x, 100);
  EXPECT_FLOAT_EQ(m2->get_global_position().x, 300);
  EXPECT_FLOAT_EQ(ui->get_global_position().x + 100, clock->combo_banner().center_x);
  EXPECT_FLOAT_EQ(ui->get_modulate().a, 1.0f);
  run(1.0);
  EXPECT_GT(ui->get_modulate().a, 0.0f) << "game speed does not shorten the fade";
  // A second combo meanwhile restarts the fade from full.
  clock->combo_tick = 1;
  clock->comboanim();
  EXPECT_FLOAT_EQ(ui->get_modulate().a, 1.0f);
  // Now 2.5 s after the first combo but 1.5 s after the second. The banner is still visible only
  // because the fade was restarted.
  run(1.5);
  EXPECT_GT(ui->get_modulate().a, 0.0f);
  // 2.1 s after the second combo, just past the end of the fade.
  run(0.6);
  EXPECT_FLOAT_EQ(ui->get_modulate().a, 0.0f);
}

// Here the clock builds the banner's controls itself, and they must not be seen before there is a
// combo to show.
TEST_F(TickClockTest, ABuiltBannerStaysFadedUntilTheFirstCombo) {
  auto* screen = tree.get_root()->add_child_new<eng::Control>("MainScreen");
  clock->build_combo_banner(*screen, 740);
  // Found by name under the screen. The cast gives null if the control is missing or of another
  // type, and the assert then stops the test before it is used.
  auto* ui = dynamic_cast<eng::Control*>(screen->find_child("EffectUI"));
  ASSERT_NE(ui, nullptr);
  auto* text = dynamic_cast<eng::RichTextLabel*>(ui->find_child("EffectText"));
  ASSERT_NE(text, nullptr);
  EXPECT_FLOAT_EQ(ui->get_modulate().a, 0.0f);
  FakeCard a(1101, 100), b(1102, 300);
  clock->combo_cards = {&a, &b};
  clock->combo_tick = 1;
  clock->comboanim();
  EXPECT_FLOAT_EQ(ui->get_modulate().a, 1.0f);
  EXPECT_EQ(text->get_text(), clock->combo_banner().text);
  EXPECT_FLOAT_EQ(ui->get_global_position().y, 740);
}

// The cutoff is read back from the server the clock was created with, so the call is shown to
// reach the audio side.
TEST_F(TickClockTest, LowPassSetsTheMusicBusCutoff) {
  clock->lowpass_bgm(2000);
  EXPECT_FLOAT_EQ(server.get_lowpass_cutoff_hz(), 2000.0f);
}

}  // namespace
