#pragma once
// The sounds and glows a day's cards raise on the run screen, kept in one place for the
// whole run screen: the day's play calls it from each card's bounce, from the end of
// the card play and from the sale.
//
// Every bounce ticks: down for a falling candle, up for a rising one (louder the bigger
// the rise). Large drops escalate: the first candle of a day's play that falls by 10 %
// or more plays the first drop sound, the second the second, the third the third and
// every later one the fourth, until the end of the card play starts them at the first
// again. A day that goes very well brings in the high-gain ambience: once the day's gain
// passes 100 % the gain frame and the first outline of the total-assets value light up
// and the ambience starts quietly; once it passes 300 % a week while the frame is shown,
// the second outline lights and the ambience grows louder. The sale silences it and
// puts the glows out. When the track ends it starts again only while the gain stays
// above 200 % a week.

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <tuple>

#include "game/core/seam_list.h"

namespace eng {
class MusicPlayer;
}

namespace qm {

class CardSounds {
 public:
  static constexpr double LARGE_DROP_PERCENT = -10;
  static constexpr int LAST_DROP_SOUND = 4;
  static constexpr double BIG_RISE_PERCENT = 10;
  static constexpr double RISE_PERCENT = 5;
  static constexpr double TICK_UP_DB = 10;
  static constexpr double TICK_UP_RISE_DB = 11;
  static constexpr double TICK_UP_BIG_RISE_DB = 13;
  static constexpr double AMBIENCE_QUIET_DB = -6;
  static constexpr double AMBIENCE_LOUD_DB = -3;
  static constexpr double AMBIENCE_START_GAIN = 100;  // percent
  static constexpr double AMBIENCE_LOUD_GAIN_PER_WEEK = 300;
  static constexpr double AMBIENCE_REPEAT_GAIN_PER_WEEK = 200;
  // The frame the gain frame stands on once the high-gain glow has played.
  static constexpr int HIGH_GAIN_FRAME = 5;
  static constexpr const char* TICK_DOWN = "tick_fall";
  static constexpr const char* TICK_UP = "tick_rise";
  static constexpr const char* AMBIENCE_TRACK = "HighGainAmbience";

  // What the run screen shows and plays; an empty seam takes the default beside it.
  struct Seams {
    std::function<void(std::string_view name, double db)> play_sound;  // the audio service's
    // The screen's effects player ("midgain", "highgain", "RESET"); none.
    std::function<void(std::string_view name)> play_animation;
    // The outlines of the total-assets value (1, 2) and their highlight (0); none.
    std::function<void(int which, bool shown)> show_value_outline;
    // The high-gain ambience: started at a level, given a level, stopped. By default a
    // player of the audio service's own.
    std::function<void(double db)> start_ambience;
    std::function<void(double db)> set_ambience_db;
    std::function<void()> stop_ambience;
    // Every seam by name, for the check that each one is connected (seam_list.h).
    static constexpr auto named() {
      constexpr auto list = std::tuple{NamedSeam{"play_sound", &Seams::play_sound},
                                       NamedSeam{"play_animation", &Seams::play_animation},
                                       NamedSeam{"show_value_outline", &Seams::show_value_outline},
                                       NamedSeam{"start_ambience", &Seams::start_ambience},
                                       NamedSeam{"set_ambience_db", &Seams::set_ambience_db},
                                       NamedSeam{"stop_ambience", &Seams::stop_ambience}};
      static_assert(lists_every_member(list), "each seam is named once in named()");
      return list;
    }
  };

  CardSounds();
  ~CardSounds();
  CardSounds(const CardSounds&) = delete;
  CardSounds& operator=(const CardSounds&) = delete;

  // A card's candle moved the price by `changeamount` percent: the tick, the drop sound
  // of a large fall, and for a rise the gain glows and the ambience, by the day's gain
  // in percent and the week now.
  void bounce(double changeamount, double gain_percent, int today_rework_week);
  // The end of the day's card play: the next large drop plays the first sound again.
  void end_skill_play() { card_sfx_low_level = 1; }
  // The sale of the position: the ambience stops; then, when the day goes on to its end,
  // the glows go out.
  void stop_ambience();
  void gain_effects_off();
  // The ambience track ended by itself: it starts again while the gain of the last
  // bounce stays high.
  void _on_high_gain_ambience_finished();

  // The drop sound of a candle that changed the price by `changeamount` percent
  // ("card_sfx_low_1" to "card_sfx_low_4"), or empty when it fell by less than 10 %;
  // a large drop moves the level on.
  std::string drop_sound(double changeamount);
  int card_sfx_low_level = 1;

  // What is lit and playing now.
  bool gain_frame_shown() const { return gain_frame_shown_; }
  int gain_frame() const { return gain_frame_; }
  bool value_outline_1() const { return value_outline_1_; }
  bool value_outline_2() const { return value_outline_2_; }
  bool ambience_playing() const { return ambience_playing_; }
  double ambience_db() const { return ambience_db_; }

  Seams seams;

 private:
  void sound(std::string_view name, double db = 0);
  void animation(std::string_view name);
  void outline(int which, bool shown);
  void start_ambience_at(double db);

  bool gain_frame_shown_ = false;
  int gain_frame_ = 0;
  bool value_outline_1_ = false;
  bool value_outline_2_ = false;
  bool ambience_playing_ = false;
  double ambience_db_ = AMBIENCE_QUIET_DB;
  double gain_percent_ = 0;
  int today_rework_week_ = 1;
  std::unique_ptr<eng::MusicPlayer> ambience_;
};

}  // namespace qm
