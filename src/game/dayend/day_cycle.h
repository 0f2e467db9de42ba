// DayCycle is the run screen's side of the end of a day and of a run: the hand's
// clean-up when the queue is spent (`_on_reroll_hand`), opening the daily report
// (`day_ended`), the Next button that leads from the report to the shop, opening the
// shop (`load_day_end_shop`), the week target's readout, and the end of a run: game
// over, victory, REPLAY, MAIN MENU and CONTINUE (the endless continuation). It is a
// child of the run screen and works on the run's fields. What other parts of the run
// screen do for it (the shop, removing a passive, ending the market day, the music,
// saving) goes through `seams`, each with a safe stand-in.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <tuple>
#include <vector>

#include "engine/core/node.h"
#include "engine/core/owner_watch.h"
#include "engine/core/signal.h"
#include "engine/core/task.h"
#include "engine/ui/control.h"
#include "game/core/seam_list.h"
#include "game/dayend/dayend_shop.h"
#include "game/turn/shop_defaults.h"

namespace eng {
class Button;
class Control;
class RichTextLabel;
}  // namespace eng

namespace qm {

class MainScreen;
class MySkillButton;
class dayend_report;

// The tutorial's fixed offers (step 17 and step 32.1).
struct TutorialShopPresets {
  static ShopPresets step_17();
  static ShopPresets step_32_1();
};

class DayCycle : public eng::Node {
 public:
  using Task = eng::Task;

  static constexpr double CARD_LEAVE_S = 0.2;
  static constexpr double TARGET_TWEEN_S = 0.5;
  static constexpr double SHOP_SAVE_WAIT_S = 1.0;
  static constexpr float DAY_END_MUSIC_DB = -5.0f;
  static constexpr int CUSTOM_CHAR = 11;
  static constexpr double INFINITE_PRICE = 1e305;
  static constexpr double TITLE_REVEAL_S = 0.8;
  static constexpr float END_MUSIC_FROM_DB = -20.0f;  // the main track after an end sequence
  static constexpr double END_MUSIC_FADE_S = 2.0;

  struct Seams {
    // Opens the day-end shop into the holder with the presets copied in (the shop's own
    // entry point). Without one, the start-day button is made ready at once.
    std::function<eng::Node*(DayCycle&, eng::Control& holder, const ShopPresets&)> make_shop;
    // The market's end of a day (the continuation ends the day before its clean-up).
    std::function<void()> end_day;
    // Removing a held passive with its disconnect hook.
    std::function<void(int id)> remove_passive;
    // Value of the held shares (`total_assets`).
    std::function<double()> total_assets;
    std::function<int()> base_token_reward;  // 5
    // The music players' volume (dB), paused or playing.
    std::function<void(float db)> set_music_db;
    std::function<void(bool paused)> pause_music;
    // The main trade track's volume (dB), after an end sequence.
    std::function<void(float from_db, float to_db, double seconds)> fade_main_music;
    // The screen's animations by name ("game_over", "shop_trigger_on", ...); none: the
    // end screens show at once.
    std::function<void(std::string_view name)> play_animation;
    std::function<void(std::string_view name)> play_sound;  // none: the run's audio
    // The settings button: locked while an end sequence plays; none (no settings panel
    // on the run screen yet).
    std::function<void(bool enabled)> enable_settings;
    std::function<void(bool enabled)> enable_pills;
    // The screen's own motion (its animations, the backdrop's spin, the shines) set for a
    // game speed, so that it keeps its length on screen; none: it keeps its pace.
    std::function<void(double game_speed)> set_screen_motion;
    // The pad's focus walk over a subtree: none in pointer mode, where the focus stays as
    // the pointer left it; none: the focus modes are left as they are.
    std::function<void(eng::Node& node, eng::Control::FocusMode mode)> set_focus_modes;
    std::function<int()> max_pill;  // the pill slots (`max_pill`)
    // The start-day button pressed (the day's own start); tools press it.
    std::function<void()> start_day;
    // The price the day opened at, which the night's price readout measures from;
    // none: 100, a first day's.
    std::function<double()> opening_price;
    // Every seam by name, for the check that each one is connected (seam_list.h).
    static constexpr auto named() {
      constexpr auto list = std::tuple{NamedSeam{"make_shop", &Seams::make_shop},
                                       NamedSeam{"end_day", &Seams::end_day},
                                       NamedSeam{"remove_passive", &Seams::remove_passive},
                                       NamedSeam{"total_assets", &Seams::total_assets},
                                       NamedSeam{"base_token_reward", &Seams::base_token_reward},
                                       NamedSeam{"set_music_db", &Seams::set_music_db},
                                       NamedSeam{"pause_music", &Seams::pause_music},
                                       NamedSeam{"fade_main_music", &Seams::fade_main_music},
                                       NamedSeam{"play_animation", &Seams::play_animation},
                                       NamedSeam{"play_sound", &Seams::play_sound},
                                       NamedSeam{"enable_settings", &Seams::enable_settings},
                                       NamedSeam{"enable_pills", &Seams::enable_pills},
                                       NamedSeam{"set_screen_motion", &Seams::set_screen_motion},
                                       NamedSeam{"set_focus_modes", &Seams::set_focus_modes},
                                       NamedSeam{"max_pill", &Seams::max_pill},
                                       NamedSeam{"start_day", &Seams::start_day},
                                       NamedSeam{"opening_price", &Seams::opening_price}};
      static_assert(lists_every_member(list), "each seam is named once in named()");
      return list;
    }
  };

  DayCycle();

  // Attaching to the run screen: builds the holder, the Next button and the end
  // screens' texts on it.
  void attach(MainScreen& run);
  MainScreen& run() const { return *run_; }

  // End of a day
  Task _on_reroll_hand();
  void day_ended();
  // The day's change of price beside the price, from the report until the next day
  // starts (a night's shop loaded again writes it too).
  void show_day_price_change();
  Task _on_next_button_pressed();
  Task load_day_end_shop(ShopPresets presets = {});
  // The next day's start frees the shop and shows the day's panels and trade buttons again.
  void free_shop();
  // The row of trade buttons (TRADE, SHORT, SKIP), hidden from the report's verdict until
  // the next day starts; showing brings back exactly those that were shown.
  void hide_trade_buttons();
  void show_trade_buttons();

  // The week target: its readout counts from the old amount to the new one.
  void set_week_due_debt(double value);
  void count_debt(double value);

  // End of a run
  Task game_over(std::string reason_of_death);
  Task victory(std::string vic_cond);
  void _on_replay_button_pressed();
  void _on_mainmenu_button_pressed();
  void _on_continue_button_pressed();
  // The game-over title's reveal: its shown share from 0 to 1 over 0.8 s.
  void game_over_text_tween();
  // The victory message's reveal, the same way: its frame shown when it has a text,
  // its shown share from 0 to 1 over 0.8 s.
  void victory_text_tween();
  // Where the focus may go while an end screen is up: with a pad, its own buttons only;
  // its first button takes the focus either way.
  void end_screen_focus(eng::Control& end_screen, eng::Button* first);

  // Unlock notices (the run screen's): queued in the meta-progression file and listed
  // in the victory message. Nothing for the custom character.
  void ach_unlocked(int id);
  void set_achievement(const std::string& id);
  // A sound of the day's end: through the seam, else the run's audio.
  void sound(std::string_view name);

  // The run's open report and shop (none when freed)
  dayend_report* daily_report() const;
  eng::Node* end_day_shop() const;

  // Nodes
  eng::Control* day_end_holder = nullptr;  // DayEndHolder
  eng::Control* next_button_control = nullptr;
  eng::Button* next_button = nullptr;
  eng::RichTextLabel* price_var_text = nullptr;
  eng::Control* price_var_frame = nullptr;  // bounces with the day's change
  eng::RichTextLabel* game_over_text = nullptr;
  eng::RichTextLabel* victory_title = nullptr;
  eng::RichTextLabel* game_over_desc = nullptr;
  eng::RichTextLabel* game_over_desc_2 = nullptr;
  eng::RichTextLabel* game_over_desc_3 = nullptr;
  eng::RichTextLabel* victory_desc = nullptr;
  eng::RichTextLabel* victory_desc_2 = nullptr;
  eng::RichTextLabel* victory_desc_3 = nullptr;
  eng::RichTextLabel* due_amount_label = nullptr;

  // Fields
  double week_start_price = 100;
  bool unplayable = false;
  std::string end_message;
  std::string log_text;
  // The shop's run-long prices: the run screen's own once attached.
  ShopDefaults own_shop_defaults;
  ShopDefaults* shop_defaults = &own_shop_defaults;

  // Signals
  eng::Signal<> report_opened;
  eng::Signal<> shop_opened;
  eng::Signal<> run_ended;  // game over or victory shown

  Seams seams;

 private:
  // Both end sequences run at speed 1 and give the game speed back afterwards.
  double begin_end_speed();
  void end_end_speed(double factor);
  void lock_trade_buttons();
  void hide_day_panels(bool hidden);
  std::string play_time_text();
  std::string difficulty_name() const;
  std::string figures_text(const std::string& tokens_label) const;
  // The end of the victory sequence: the music back, the speeds restored.
  void finish_victory_sequence();

  MainScreen* run_ = nullptr;
  // A victory sequence still to finish, and the game speed it gives back.
  bool victory_pending_ = false;
  double victory_factor_ = 1.0;
  std::vector<eng::Button*> hidden_trade_;
  eng::OwnerWatch report_;
  eng::OwnerWatch shop_;
  double shown_debt_ = 0;
};

}  // namespace qm
