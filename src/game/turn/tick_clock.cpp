#include "game/turn/tick_clock.h"

#include <algorithm>
#include <cmath>

#include "engine/audio/audio_player.h"
#include "engine/audio/audio_server.h"
#include "engine/core/scene_tree.h"
#include "engine/io/translation.h"
#include "engine/ui/base_button.h"
#include "engine/ui/control.h"
#include "engine/ui/rich_text_label.h"
#include "game/core/services.h"

namespace qm {

namespace {

double round_to(double value, double step) {
  return std::round(value / step) * step;
}

// Index of the last beat at or before `position`; a hair of slack keeps a position
// that lands exactly on a beat from counting as the one before.
long long beat_index(double position, double period) {
  return static_cast<long long>(std::floor(position / period + 1e-9));
}

}  // namespace

TickClock::TickClock(eng::AudioServer* server, std::string name)
    : eng::Node(std::move(name)), server_(server ? server : &audio()) {
  new_day_timer_ = add_child_new<eng::Timer>("NewDayTimer");
  new_day_timer_->set_wait_time(queued_time);
  new_day_timer_->timeout.connect(this, [this] { _on_new_day_timer_timeout(); });

  // Stands in for the music's beats, which run in real time.
  trade_bgm_syncer_ = add_child_new<eng::Timer>("TradeBGMsyncer");
  trade_bgm_syncer_->set_wait_time(FALLBACK_BEAT);
  trade_bgm_syncer_->set_clock(eng::Clock::REAL);
  trade_bgm_syncer_->timeout.connect(this, [this] { _on_trade_bg_msyncer_timeout(); });
}

// ---- Music and beats

double TickClock::beat_period_for(std::string_view player_name) {
  return player_name == "RandBgm2" ? FAST_BEAT : BEAT;
}

void TickClock::set_beat_sources(std::vector<BeatSource> sources) {
  for (BeatSource& s : sources)
    if (!(s.beat_period > 0)) s.beat_period = beat_period_for(s.name);
  sources_ = std::move(sources);
  tracks_.assign(sources_.size(), BeatTrack{});
}

void TickClock::start_fallback_beat() {
  if (fallback_retired_ || !trade_bgm_syncer_->is_stopped()) return;
  trade_bgm_syncer_->start();
}

void TickClock::_process(double /*dt*/) {
  double now = get_tree() ? get_tree()->real_time() : 0;
  frame_real_ = last_process_real_ >= 0 ? now - last_process_real_ : 0;
  last_process_real_ = now;
  for (std::size_t i = 0; i < sources_.size(); ++i) detect_beat(sources_[i], tracks_[i]);
}

template <class T>
void TickClock::Held<T>::set(T* n) {
  node = n;
  watch = eng::OwnerWatch(n);
}

void TickClock::detect_beat(const BeatSource& source, BeatTrack& track) {
  if (!source.player || !source.player->is_playing()) {
    track = BeatTrack{};
    return;
  }
  double position = source.player->get_playback_position();
  double audible = position + server_->get_time_since_last_mix() - server_->get_output_latency();
  audible = round_to(audible, 0.001);
  double period = source.beat_period;

  // A player first seen playing was up to one frame (and the millisecond of rounding)
  // further back on the frame before, so a theme that started during the frame still
  // crosses its beat at 0.
  if (!track.seen && frame_real_ > 0) {
    track.seen = true;
    track.audible = audible - frame_real_ - 0.001;
  }
  long long index = beat_index(audible, period);
  bool in_window = audible - static_cast<double>(index) * period < buffer_time;
  // A frame longer than the window would step over a beat: count the crossing too.
  bool crossed =
      track.seen && audible >= track.audible && index > beat_index(track.audible, period);
  track.seen = true;
  track.audible = audible;

  if (!(in_window || crossed) || index == track.taken) return;
  if (round_to(position, 0.1) == last_trigger) return;
  track.taken = index;
  take_music_beat(position);
}

void TickClock::take_music_beat(double playback_position) {
  trade_bgm_syncer_->stop();
  fallback_retired_ = true;
  _on_trade_bg_msyncer_timeout();
  last_trigger = round_to(playback_position, 0.1);
}

void TickClock::_on_trade_bg_msyncer_timeout() {
  new_day_timer_->set_wait_time(queued_time);
  if (!is_play_queued) return;
  if (combo_tick > 0 || queued_tick > 0 || passive_steps() > 0) {
    if (!new_day_timer_->is_stopped()) return;  // the timer steps on its own
    _on_new_day_timer_timeout();
    // A step that ended the play (stop, the end of the day) leaves the timer off.
    if (is_play_queued) new_day_timer_->start();
  } else {
    new_day_timer_->stop();
    is_play_queued = false;
    enable_cards();
  }
}

// ---- Steps

int TickClock::passive_steps() const {
  return seams.pending_passive_steps ? seams.pending_passive_steps() : queued_passive_tick;
}

void TickClock::_on_new_day_timer_timeout() {
  if (seams.game_over_triggered && seams.game_over_triggered()) return;

  if (passive_steps() > 0) {
    disable_cards();
    if (seams.trigger_next_passive_rework) seams.trigger_next_passive_rework();
    new_day_timer_->set_wait_time(queued_time);
    if (!seams.pending_passive_steps) queued_passive_tick -= 1;
  } else if (combo_tick > 0 && !combo_cards.empty()) {
    comboanim();
  } else if (queued_tick > 0) {
    disable_cards();
    if (seams.new_day) seams.new_day();
    queued_tick -= 1;
    new_day_timer_->set_wait_time(queued_time);
    if (pill_tick) {
      pill_tick = false;  // a pill's bar resolves no card
    } else if (seams.play_next_skill) {
      seams.play_next_skill();
    }
  } else {
    new_day_timer_->stop();
    is_play_queued = false;
    enable_cards();
  }
}

void TickClock::comboanim() {
  combo_tick -= 1;
  double leftmost = 999999;
  double rightmost = -99999999;
  // Copied: a card's animation may change the list.
  std::vector<ComboCard*> cards = combo_cards;
  for (ComboCard* card : cards) {
    if (!card) continue;
    leftmost = std::min(leftmost, card->screen_x());
    rightmost = std::max(rightmost, card->screen_x());
    if (card->card_id() == REPEATING_CARD) card->set_has_repeated(true);
    card->play_animation("ComboAnim");
  }

  if (combo_sfx_lvl == 1)
    sound("ComboSfx");
  else if (combo_sfx_lvl == 2)
    sound("ComboSfx2");
  else
    sound("ComboSfx3");
  combo_sfx_lvl += 1;

  ComboBanner banner;
  banner.marker1_x = leftmost;
  banner.marker2_x = rightmost;
  double half_slot = seams.first_slot_width ? seams.first_slot_width() / 2 : 0;
  banner.center_x = (30 + leftmost + rightmost + half_slot) / 2;
  banner.text = "[center][shake][color=green]x" + std::to_string(cards.size()) + eng::tr("COMBO!");
  combo_banner_ = banner;
  show_banner();
}

void TickClock::show_banner() {
  if (effect_tween) effect_tween->kill();
  effect_tween.reset();
  auto place_x = [](eng::Control* node, double x) {
    eng::Vec2 at = node->get_global_position();
    at.x = static_cast<float>(x);
    node->set_global_position(at);
  };
  if (eng::Control* m = marker1_.get()) place_x(m, combo_banner_.marker1_x);
  if (eng::Control* m = marker2_.get()) place_x(m, combo_banner_.marker2_x);
  if (eng::RichTextLabel* label = effect_text_.get()) label->set_text(combo_banner_.text);
  eng::Control* ui = effect_ui_.get();
  if (!ui) return;
  place_x(ui, combo_banner_.center_x - ui->get_size().x / 2);
  ui->set_modulate(ui->get_modulate().with_alpha(1.0f));
  // Real time, so the fade keeps its length at any game speed.
  effect_tween = ui->create_tween();
  effect_tween->set_ignore_time_scale(true);
  effect_tween
      ->tween_property<float>(
          ui, [ui](float a) { ui->set_modulate(ui->get_modulate().with_alpha(a)); },
          [ui] { return ui->get_modulate().a; }, 0.0f, combo_banner_.fade_real_seconds)
      .set_trans(eng::TRANS_EXPO);
}

// ---- Speed-up

void TickClock::count_speed_step() {
  consecutive_play_speed_stack += 1;
  if (consecutive_play_speed_stack > SPEED_UP_2_AFTER) {
    sound("clickAudio");
    queued_time = SLOW_TIME / 8 * queued_time_mult_;
  } else if (consecutive_play_speed_stack > SPEED_UP_1_AFTER) {
    sound("clickAudio");
    queued_time = SLOW_TIME / 4 * queued_time_mult_;
  }
}

void TickClock::reset_play_speed() {
  consecutive_play_speed_stack = 0;
  // A pill's candle still waiting when the hand ends must not swallow the card of the
  // next play.
  pill_tick = false;
  reset_queued_time();
}

void TickClock::reset_queued_time() {
  queued_time = NORMAL_TIME * queued_time_mult_;
}

// ---- Buttons

void TickClock::attach_buttons(eng::BaseButton* play, eng::BaseButton* stop,
                               eng::BaseButton* speed1, eng::BaseButton* speed2) {
  play_button_.set(play);
  stop_button_.set(stop);
  speed_1_button_.set(speed1);
  speed_2_button_.set(speed2);
  for (eng::BaseButton* b : {play, stop, speed1, speed2})
    if (b) b->set_toggle_mode(true);
  if (play) play->toggled.connect(this, [this](bool on) { on_play_toggled(on); });
  if (stop) stop->toggled.connect(this, [this](bool on) { on_stop_toggled(on); });
  if (speed1) speed1->pressed.connect(this, [this] { _on_play_speed_1_pressed(); });
  if (speed2) speed2->pressed.connect(this, [this] { _on_play_speed_2_pressed(); });
  sync_buttons();
}

void TickClock::attach_combo_banner(eng::Control* effect_ui, eng::RichTextLabel* effect_text,
                                    eng::Control* marker1, eng::Control* marker2) {
  effect_ui_.set(effect_ui);
  effect_text_.set(effect_text);
  marker1_.set(marker1);
  marker2_.set(marker2);
}

void TickClock::build_combo_banner(eng::Control& parent, float y) {
  constexpr eng::Vec2 BANNER_SIZE{320.0f, 48.0f};
  constexpr int BANNER_FONT_SIZE = 30;
  auto* ui = parent.add_child_new<eng::Control>("EffectUI");
  ui->set_position({0.0f, y});
  ui->set_size(BANNER_SIZE);
  ui->set_mouse_filter(eng::Control::MOUSE_FILTER_IGNORE);
  ui->set_modulate(ui->get_modulate().with_alpha(0.0f));
  auto* text = ui->add_child_new<eng::RichTextLabel>("", "EffectText");
  text->set_size(BANNER_SIZE);
  text->set_font_size(BANNER_FONT_SIZE);
  text->set_mouse_filter(eng::Control::MOUSE_FILTER_IGNORE);
  auto marker = [&parent, y](const char* name) {
    auto* m = parent.add_child_new<eng::Control>(name);
    m->set_position({0.0f, y + BANNER_SIZE.y});
    m->set_mouse_filter(eng::Control::MOUSE_FILTER_IGNORE);
    return m;
  };
  eng::Control* m1 = marker("marker1");
  eng::Control* m2 = marker("marker2");
  attach_combo_banner(ui, text, m1, m2);
}

// The attached toggles show the clock's state; setting them this way runs no handler.
void TickClock::sync_buttons() {
  auto show = [](eng::BaseButton* b, bool pressed, bool disabled) {
    if (!b) return;
    b->set_pressed_no_signal(pressed);
    b->set_disabled(disabled);
  };
  show(play_button_.get(), play_pressed_, unplayable_);
  show(stop_button_.get(), stop_pressed_, unplayable_);
  if (eng::BaseButton* b = speed_1_button_.get()) b->set_pressed_no_signal(play_speed_1_pressed_);
  if (eng::BaseButton* b = speed_2_button_.get()) b->set_pressed_no_signal(!play_speed_1_pressed_);
  buttons_changed.emit();
}

void TickClock::set_play_pressed(bool pressed) {
  on_play_toggled(pressed);
}

void TickClock::set_stop_pressed(bool pressed) {
  on_stop_toggled(pressed);
}

void TickClock::on_play_toggled(bool pressed) {
  if (pressed == play_pressed_) return;
  play_pressed_ = pressed;
  sync_buttons();
  _on_play_button_toggled(pressed);
}

void TickClock::on_stop_toggled(bool pressed) {
  if (pressed == stop_pressed_) return;
  stop_pressed_ = pressed;
  sync_buttons();
  _on_stop_button_toggled(pressed);
}

void TickClock::arm() {
  is_play_queued = true;
  if (play_pressed_ && !stop_pressed_) return;
  play_pressed_ = true;
  stop_pressed_ = false;
  sync_buttons();
}

void TickClock::_on_play_button_toggled(bool pressed) {
  is_play_queued = pressed;
  set_stop_pressed(!pressed);
  sound(pressed ? "playStopAudio" : "StopPlayAudio");
}

void TickClock::_on_stop_button_toggled(bool pressed) {
  is_play_queued = !pressed;
  set_play_pressed(!pressed);
  if (pressed) new_day_timer_->stop();
}

// Each speed toggle keeps itself down and lets the other up.
void TickClock::_on_play_speed_1_pressed() {
  queued_time = SLOW_TIME * queued_time_mult_;
  play_speed_1_pressed_ = true;
  sync_buttons();
}

void TickClock::_on_play_speed_2_pressed() {
  queued_time = NORMAL_TIME * queued_time_mult_;
  play_speed_1_pressed_ = false;
  sync_buttons();
}

// ---- Setters

void TickClock::set_unplayable(bool value) {
  unplayable_ = value;
  if (value) {
    // The lock is no press of the player's: STOP goes down without the pair's sound
    // (the hand arms the clock with PLAY shown, so every day's end comes here with STOP up).
    play_pressed_ = false;
    stop_pressed_ = true;
    // Stop may already be down while something armed the clock from outside: the
    // lock disarms it all the same.
    is_play_queued = false;
    new_day_timer_->stop();
  }
  sync_buttons();
}

void TickClock::set_queued_time_mult(int value) {
  int mult = value == 2 ? 2 : 1;
  if (queued_time_mult_ == 1 && mult == 2) queued_time *= 2;
  if (queued_time_mult_ == 2 && mult == 1) queued_time /= 2;
  queued_time_mult_ = mult;
}

void TickClock::lowpass_bgm(double hz) {
  server_->set_lowpass_cutoff_hz(static_cast<float>(hz));
}

// ---- Helpers

void TickClock::sound(std::string_view name) {
  if (seams.play_sound)
    seams.play_sound(name);
  else
    server_->play_sound(name);
}

void TickClock::enable_cards() {
  if (seams.enable_all_skill) seams.enable_all_skill();
}

void TickClock::disable_cards() {
  if (seams.disable_all_skill) seams.disable_all_skill();
}

}  // namespace qm
