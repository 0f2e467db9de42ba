/*
 * Turns each candle's price move into ticks, drop sounds, glows and ambience. The glow climbs from
 * off to "midgain" to "highgain", at most one step per rising bounce, until `gain_effects_off`
 * resets it. `bounce` also stores the gain and week, which the end of the ambience track is judged
 * by later. Output goes to a connected seam first; sounds and ambience otherwise fall back to the
 * audio service.
 */
#include "game/core/card_sounds.h"

#include <algorithm>

#include "engine/audio/audio_server.h"
#include "engine/audio/music_player.h"
#include "game/core/services.h"

namespace qm {

CardSounds::CardSounds() = default;
CardSounds::~CardSounds() = default;

std::string CardSounds::drop_sound(double changeamount) {
  // The negated test also keeps a NaN change silent. Only the sound's number is clamped while the
  // level keeps growing, so a fifth drop, at level 5, plays "card_sfx_low_4".
  if (!(changeamount <= LARGE_DROP_PERCENT)) return {};
  const int which = std::clamp(card_sfx_low_level, 1, LAST_DROP_SOUND);
  card_sfx_low_level += 1;
  return "card_sfx_low_" + std::to_string(which);
}

void CardSounds::bounce(double changeamount, double gain_percent, int today_rework_week) {
  // Stored before the early return below, so falling candles update the values for the track's end
  // too.
  gain_percent_ = gain_percent;
  today_rework_week_ = today_rework_week;
  if (changeamount < 0) {
    if (const std::string drop = drop_sound(changeamount); !drop.empty()) sound(drop);
    sound(TICK_DOWN);
    return;
  }
  // The bounds differ: exactly 10 gets the loudest tick, exactly 5 the plain one, and an unchanged
  // price ticks up.
  if (changeamount >= BIG_RISE_PERCENT)
    sound(TICK_UP, TICK_UP_BIG_RISE_DB);
  else if (changeamount > RISE_PERCENT)
    sound(TICK_UP, TICK_UP_RISE_DB);
  else
    sound(TICK_UP, TICK_UP_DB);

  // Needs the frame from an earlier bounce: a first rise at a gain of 700 in week 1 only reaches
  // "midgain", and the next rise brings "highgain". In week 2 the gain must pass 600. The frame
  // check stops repeats.
  if (gain_frame_shown_ && gain_frame_ != HIGH_GAIN_FRAME &&
      gain_percent > AMBIENCE_LOUD_GAIN_PER_WEEK * today_rework_week && ambience_db_ != 0) {
    animation("highgain");
    gain_frame_ = HIGH_GAIN_FRAME;
    outline(2, true);
    ambience_db_ = AMBIENCE_LOUD_DB;
    if (seams.set_ambience_db)
      seams.set_ambience_db(ambience_db_);
    else if (ambience_)
      ambience_->set_volume_db(static_cast<float>(ambience_db_));
  } else if (!gain_frame_shown_ && gain_percent > AMBIENCE_START_GAIN) {
    animation("midgain");
    gain_frame_shown_ = true;
    gain_frame_ = 0;
    outline(1, true);
    if (!ambience_playing_) start_ambience_at(AMBIENCE_QUIET_DB);
  }
}

void CardSounds::stop_ambience() {
  ambience_playing_ = false;
  if (seams.stop_ambience)
    seams.stop_ambience();
  else if (ambience_)
    ambience_->stop();
}

// Clears the remembered frame too, so the next rise above 100 starts at "midgain" again. The
// ambience is left to `stop_ambience`.
void CardSounds::gain_effects_off() {
  animation("RESET");
  gain_frame_shown_ = false;
  gain_frame_ = 0;
  outline(1, false);
  outline(2, false);
  outline(0, false);
}

void CardSounds::_on_high_gain_ambience_finished() {
  ambience_playing_ = false;
  // Restarts at the last level, so a loud ambience returns loud. In week 2 a gain of exactly 400
  // is not enough.
  if (gain_percent_ > AMBIENCE_REPEAT_GAIN_PER_WEEK * today_rework_week_)
    start_ambience_at(ambience_db_);
}

void CardSounds::start_ambience_at(double db) {
  ambience_playing_ = true;
  ambience_db_ = db;
  // With this seam connected no finish callback is registered here, so a restart depends on the
  // other side calling `_on_high_gain_ambience_finished`.
  if (seams.start_ambience) {
    seams.start_ambience(db);
    return;
  }
  if (!ambience_) {
    ambience_ = std::make_unique<eng::MusicPlayer>(audio(), AMBIENCE_TRACK);
    // A looping track would not end by itself, and the gain would not be checked again between
    // rounds.
    ambience_->set_loop(false);
    ambience_->set_on_finished([this] { _on_high_gain_ambience_finished(); });
  }
  ambience_->set_volume_db(static_cast<float>(db));
  ambience_->play();
}

void CardSounds::sound(std::string_view name, double db) {
  if (seams.play_sound)
    seams.play_sound(name, db);
  else
    audio().play_sound(name, static_cast<float>(db));
}

void CardSounds::animation(std::string_view name) {
  if (seams.play_animation) seams.play_animation(name);
}

void CardSounds::outline(int which, bool shown) {
  if (which == 1) value_outline_1_ = shown;
  if (which == 2) value_outline_2_ = shown;
  if (seams.show_value_outline) seams.show_value_outline(which, shown);
}

}  // namespace qm
