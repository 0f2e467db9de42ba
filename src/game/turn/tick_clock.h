#pragma once
// TickClock turns the run screen's music into the pulse of play. Everything that
// happens while a day's queue plays is cut into steps: a passive step fires one
// reserved passive, a combo step plays a combo just found, a bar step writes one
// candle and resolves the card that drove it. The first step of a stretch falls on a
// beat of the music; the following ones come from the repeating step timer
// `NewDayTimer` every `queued_time`. The clock owns the pending counters, the step
// interval and its speed-up in long chains, the play/stop and speed toggles, the combo
// sound level and the music's low-pass cutoff. It decides nothing about cards or prices:
// the steps call out through `seams`, which the run screen fills.
//
// Beats are read every frame from the playback position of the playing music (real
// time); the step timer runs on game time, so the game-speed setting speeds up the
// steps that follow a beat but never the beats. A beat counts when the audible position
// crosses a multiple of the player's beat period between two frames (or lies within
// `buffer_time` after one): a window narrower than a frame alone would miss beats. Each
// beat of a play is taken once, and the playback position rounded to 0.1 s must differ
// from the last beat taken (so position 0 of the very first theme is not a beat). Until
// the first beat taken from the music a fallback timer `TradeBGMsyncer` stands in for
// the beats; it is never started again after that.
//
// The run screen attaches its play/stop and speed toggles and the combo banner; without
// them the clock keeps the same state and the view can mirror it from `buttons_changed`.

#include <climits>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <tuple>
#include <vector>

#include "engine/core/node.h"
#include "engine/core/owner_watch.h"
#include "engine/core/signal.h"
#include "engine/core/timer.h"
#include "engine/core/tween.h"
#include "game/core/seam_list.h"
#include "game/turn/combo_card.h"

namespace eng {
class AudioPlayer;
class AudioServer;
class BaseButton;
class Control;
class RichTextLabel;
}  // namespace eng

namespace qm {

class TickClock : public eng::Node {
 public:
  static constexpr double BEAT = 0.533;       // every theme but RandBgm2
  static constexpr double FAST_BEAT = 0.267;  // RandBgm2 (not half of BEAT)
  static constexpr double NORMAL_TIME = 0.533;
  static constexpr double SLOW_TIME = 1.067;  // the speed-ups are fractions of this
  static constexpr double FALLBACK_BEAT = 0.533;
  static constexpr int SPEED_UP_1_AFTER = 10;
  static constexpr int SPEED_UP_2_AFTER = 30;
  static constexpr int REPEATING_CARD = 1111;  // a combo marks it as repeated

  // One music player the beats are read from, with its beat period.
  struct BeatSource {
    std::string name;  // TradeBGM, BgmIn, RandBgm1 .. RandBgm10
    const eng::AudioPlayer* player = nullptr;
    double beat_period = BEAT;
  };
  // What the combo banner shows for one combo step.
  struct ComboBanner {
    double marker1_x = 0;  // leftmost card
    double marker2_x = 0;  // rightmost card
    double center_x = 0;   // where the banner is centred horizontally
    std::string text;
    double fade_real_seconds = 2.0;  // opacity 1 to 0, exponential easing, real time
  };
  // The run around the clock. Empty seams do nothing (a game-over test answers false).
  // The passive step and the bar's card resolution belong to the passive queue and the
  // queue play; the market step is MarketStep::new_day.
  struct Seams {
    std::function<bool()> game_over_triggered;
    std::function<void()> enable_all_skill;
    std::function<void()> disable_all_skill;
    std::function<void()> trigger_next_passive_rework;  // passive step
    // The passive steps still to run, when the reserved list keeps them; unset, the
    // clock counts them in queued_passive_tick.
    std::function<int()> pending_passive_steps;
    std::function<void()> new_day;             // market step of a bar step
    std::function<void()> play_next_skill;     // resolve the bar's card
    std::function<double()> first_slot_width;  // the queue's first slot
    // Sounds by node name (clickAudio, ComboSfx ...); default: the audio server's.
    std::function<void(std::string_view)> play_sound;
    // Every seam by name, for the check that each one is connected (seam_list.h).
    static constexpr auto named() {
      constexpr auto list =
          std::tuple{NamedSeam{"game_over_triggered", &Seams::game_over_triggered},
                     NamedSeam{"enable_all_skill", &Seams::enable_all_skill},
                     NamedSeam{"disable_all_skill", &Seams::disable_all_skill},
                     NamedSeam{"trigger_next_passive_rework", &Seams::trigger_next_passive_rework},
                     NamedSeam{"pending_passive_steps", &Seams::pending_passive_steps},
                     NamedSeam{"new_day", &Seams::new_day},
                     NamedSeam{"play_next_skill", &Seams::play_next_skill},
                     NamedSeam{"first_slot_width", &Seams::first_slot_width},
                     NamedSeam{"play_sound", &Seams::play_sound}};
      static_assert(lists_every_member(list), "each seam is named once in named()");
      return list;
    }
  };

  // Construction: `server` gives the music's clock corrections, the low-pass and the
  // default sounds; nullptr takes the game's audio service.
  explicit TickClock(eng::AudioServer* server = nullptr, std::string name = "TickClock");

  // Music and beats
  static double beat_period_for(std::string_view player_name);
  // The players must outlive the clock or be replaced before they go.
  void set_beat_sources(std::vector<BeatSource> sources);
  // Start-up, once the music plays: the fallback beats until the music takes over.
  void start_fallback_beat();
  bool is_fallback_retired() const { return fallback_retired_; }
  void _on_trade_bg_msyncer_timeout();  // the beat handler

  // Steps
  void _on_new_day_timer_timeout();                                  // one step
  void comboanim();                                                  // the combo step
  const ComboBanner& combo_banner() const { return combo_banner_; }  // the last one shown

  // Speed-up rule: counted by market steps and passive steps
  void count_speed_step();
  // Count back to 0 and the normal interval, and no pill candle pending (end of the
  // hand's play, day reset).
  void reset_play_speed();
  // The normal interval alone (the position opened or sold).
  void reset_queued_time();

  // Buttons (toggles; setting one from code runs its handler only on a change)
  void _on_play_button_toggled(bool pressed);
  void _on_stop_button_toggled(bool pressed);
  void _on_play_speed_1_pressed();
  void _on_play_speed_2_pressed();
  void set_play_pressed(bool pressed);
  void set_stop_pressed(bool pressed);
  bool play_pressed() const { return play_pressed_; }
  bool stop_pressed() const { return stop_pressed_; }
  bool play_speed_1_pressed() const { return play_speed_1_pressed_; }
  bool play_speed_2_pressed() const { return !play_speed_1_pressed_; }
  bool play_stop_disabled() const { return unplayable_; }
  // Arms the clock from outside (the hand played, a pill's bar) and shows PLAY down and
  // STOP up, silently: with STOP left down while the cards play, a click on it would
  // release it and so arm the clock again instead of pausing the hand.
  void arm();

  // The run screen's nodes. Toggles: PlayButton, StopButton, PlaySpeed1, PlaySpeed2
  // (any may be null). Their `toggled` runs the handlers; the clock sets their state.
  void attach_buttons(eng::BaseButton* play, eng::BaseButton* stop, eng::BaseButton* speed1,
                      eng::BaseButton* speed2);
  // The combo banner EffectUI with its label EffectText and the markers above the queue.
  void attach_combo_banner(eng::Control* effect_ui, eng::RichTextLabel* effect_text,
                           eng::Control* marker1, eng::Control* marker2);
  // Builds those four under `parent` with the banner's top at `y`, faded out until the
  // first combo, and attaches them.
  void build_combo_banner(eng::Control& parent, float y);

  // Setters
  bool unplayable() const { return unplayable_; }
  void set_unplayable(bool value);
  int queued_time_mult() const { return queued_time_mult_; }
  void set_queued_time_mult(int value);  // 2 is 2, anything else 1

  // Music bus low-pass cutoff
  void lowpass_bgm(double hz);

  // Timers (children of the clock)
  eng::Timer& new_day_timer() { return *new_day_timer_; }
  eng::Timer& trade_bgm_syncer() { return *trade_bgm_syncer_; }

  // Signals: the toggles changed (the view mirrors them)
  eng::Signal<> buttons_changed;

  Seams seams;

  // Fields of the run
  int queued_tick = 0;
  int queued_passive_tick = 0;
  int combo_tick = 0;
  std::vector<ComboCard*> combo_cards;  // filled by the combo check, read by comboanim
  bool is_play_queued = false;
  bool pill_tick = false;
  double queued_time = NORMAL_TIME;
  double consecutive_play_speed_stack = 0;
  double last_trigger = 0;
  double buffer_time = 0.015;
  int combo_sfx_lvl = 1;
  std::shared_ptr<eng::Tween> effect_tween;  // the running fade of the combo banner
  int phase = 1;

 protected:
  void _process(double dt) override;

 private:
  struct BeatTrack {
    bool seen = false;  // an audible position of the current play is known
    double audible = 0;
    long long taken = LLONG_MIN;  // index of the last beat taken in this play
  };
  // A node the clock drives but does not own: gone once the node is freed.
  template <class T>
  struct Held {
    T* node = nullptr;
    eng::OwnerWatch watch;
    void set(T* n);
    T* get() const { return node && watch.alive() ? node : nullptr; }
  };

  int passive_steps() const;
  void detect_beat(const BeatSource& source, BeatTrack& track);
  void take_music_beat(double playback_position);
  void sound(std::string_view name);
  void enable_cards();
  void disable_cards();
  void on_play_toggled(bool pressed);
  void on_stop_toggled(bool pressed);
  void sync_buttons();
  void show_banner();

  eng::AudioServer* server_ = nullptr;
  eng::Timer* new_day_timer_ = nullptr;
  eng::Timer* trade_bgm_syncer_ = nullptr;
  std::vector<BeatSource> sources_;
  std::vector<BeatTrack> tracks_;
  double last_process_real_ = -1;  // real time of the last frame's beat reading
  double frame_real_ = 0;          // real time between the last two readings
  bool fallback_retired_ = false;
  bool unplayable_ = false;
  int queued_time_mult_ = 1;
  bool play_pressed_ = true;
  bool stop_pressed_ = false;
  bool play_speed_1_pressed_ = false;
  ComboBanner combo_banner_;
  Held<eng::BaseButton> play_button_, stop_button_, speed_1_button_, speed_2_button_;
  Held<eng::Control> effect_ui_, marker1_, marker2_;
  Held<eng::RichTextLabel> effect_text_;
};

}  // namespace qm
