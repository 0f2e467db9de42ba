// The title screen (`start_screen`): the first screen of the game and the one every run
// returns to. Entering the tree runs its start-up: the meta-progression file is
// created, migrated or repaired and its last character and difficulty preselected, the
// settings file completed and applied, the lock state read, the unlock alerts queued in
// the file collected and shown one by one, the background chart and the title music
// started. What the first picture does not show (the files' writes, the panels' text
// fittings, the slot labels, the music) waits for the frame after it. Its menu opens the run (Play), the collection, the history, the credits and
// the settings panel over the screen; Exit ends the game. Leaving it stores the
// settings and refreshes the meta backup. The screen is played with the mouse, the
// keyboard or a pad alone (TitleController).
//
// The title's own parts of the settings file live in start_screen_settings.cpp, its
// text fitting and gamepad focus in start_screen_focus.cpp, the deck preview, the
// custom deck editor and the collection in start_screen_custom.cpp.
#pragma once

#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/audio/music_player.h"
#include "engine/ui/control.h"
#include "game/core/run_camera.h"
#include "game/core/screen_settings.h"
#include "game/title/collection_screen.h"
#include "game/title/deck_preview.h"
#include "game/title/history_window.h"
#include "game/title/slot_screens.h"
#include "game/title/language_menu.h"
#include "game/title/title_chart.h"
#include "game/title/title_controller.h"
#include "game/title/title_notices.h"
#include "game/title/unlock_alerts.h"

namespace eng {
class Button;
class ColorRect;
class Label;
class RichTextLabel;
class Timer;
}  // namespace eng

namespace qm {

class global_settings;
class settings;

class start_screen : public eng::Control {
 public:
  static constexpr float LOWPASS_HZ = 1500.0f;
  static constexpr float MUSIC_FADE_FROM_DB = -3.0f;
  static constexpr double MUSIC_FADE_S = 3.0;
  static constexpr int FIRST_DIFFICULTY = -1;
  static constexpr int LAST_DIFFICULTY = 6;
  static constexpr int LAST_CHARACTER = 11;

  start_screen();
  ~start_screen() override;

  // Start-up and leaving (each runs once)
  // Entering the tree runs the part of the start-up the first picture shows (the meta
  // file's start-up with its writes held back, the settings read and applied, the
  // alerts, the update notice, the chart); the first frame after it, the first input
  // or leaving runs the rest (the held writes, the settings file's completion, the
  // panels' text fittings, the slot labels, the music). startup() runs whatever
  // is left of both at once.
  void startup();
  void leave();
  bool has_started() const { return started_; }  // the whole start-up has run

  // The title menu
  void _on_play_button_pressed();
  void _on_exit_button_pressed();
  void _on_settings_button_pressed();
  void _on_setting_coverer_pressed();
  // The game's page in the store's overlay, or in the web browser without the client.
  void _on_steam_link_pressed();
  // Every character and difficulty a run can unlock, announced and unlocked one by one.
  void _on_unlock_all_button_pressed();
  void _on_bgm_finished();

  // Settings file (start_screen_settings.cpp)
  // Creates the file or completes it; takes its candle colours.
  void prepare_settings_file();
  // Applies the settings file as it is now (after every change in the settings panel).
  void setup_settings();
  void apply_settings(const global_settings& record);
  void save_settings();
  static double db_convert(double value);

  // Text fitting, gamepad focus and main buttons (start_screen_focus.cpp)
  void adjust_font_size(eng::RichTextLabel& target, int original_size = 0, int minimum_size = 8,
                        int y_pos = 0);
  void adjust_font_size_button(eng::Button& target, int original_font_size = 0,
                               int original_size = 0, int max_size = 999);
  void setup_text_ui();
  void toggle_controller();
  void hide_main_buttons();
  void show_main_buttons();
  void _on_controller_default_focus_focus_exited();
  bool is_controller() const { return controller.is_controller(); }
  // Reports the achievement to the store client; without one nothing happens.
  void set_achievement(const std::string& ach);
  // Whether a panel is open over the menu, so the pad's first input needs a holder.
  bool is_panel_open() const;
  // The start-up fittings: each row reaches its control through the panel that built it
  // (a label fitted to one line, or a button fitted to a width); a row that finds no
  // control of its kind is skipped with a warning.
  struct TextFit {
    const char* control;  // for the warning
    bool button;
    int start_size;
    int minimum;
    int width;
    int max_width;
    eng::Control* (*find)(start_screen&);
  };
  static const std::vector<TextFit>& start_up_fittings();

  // Fields of the title screen
  bool debug = false;
  bool real_main = false;
  double zoom_level = 1;
  bool mouse_move = true;
  bool enable_flash = true;
  bool bigger_tooltips = false;
  bool card_popup = false;
  ScreenFilter screen_filter;
  settings* settings_scene = nullptr;
  std::map<int, bool> char_lock_status;
  int portrait_id = 1;
  std::string posi_bar_col = "00ff00ff";
  std::string nega_bar_col = "b22222ff";

  // Parts
  RunCamera camera;  // the pointer's drift over the background chart
  TitleChart chart;
  TitleController controller;
  UnlockAlerts alerts;
  SlotScreens slots;  // the save slots, the set-up panel and the pop-up
  LanguageMenu language;  // the languages and the candle colours
  TitleNotices notices;   // the credits and the update notice
  HistoryWindow history;  // the finished runs of the archive
  DeckPreview preview;    // the deck preview and the custom deck editor
  CollectionScreen collection;

  // Controls
  eng::ColorRect* bg_animated = nullptr;
  eng::ColorRect* bg_plain = nullptr;
  eng::Control* camera_view = nullptr;
  eng::Control* chart_holder = nullptr;
  eng::Control* main_menu = nullptr;
  eng::Label* title = nullptr;
  eng::Label* title_info = nullptr;
  eng::Button* play_button = nullptr;
  eng::Button* collection_button = nullptr;
  eng::Button* history_button = nullptr;
  eng::Button* credits_button = nullptr;
  eng::Button* exit_button = nullptr;
  eng::Button* settings_button = nullptr;
  eng::Button* translate_button = nullptr;
  eng::Button* steam_link = nullptr;
  eng::Button* unlock_all_button = nullptr;
  eng::Button* setting_coverer = nullptr;
  eng::Control* settings_holder = nullptr;
  eng::Control* controller_default_focus = nullptr;
  eng::Timer* cursor_hide_timer = nullptr;
  std::unique_ptr<eng::MusicPlayer> bgm;

 protected:
  void _ready() override;
  void _process(double dt) override;
  void _exit_tree() override;
  void _input(eng::InputEvent& e) override;

 private:
  void build();
  void link_controller();
  void link_slot_screens();
  void link_panels();
  void link_custom_run();
  void preselect(const std::optional<int>& last_difficulty, const std::optional<int>& last_char);
  void start_music();
  void play_sound(const std::string& name);
  eng::Button* menu_button(eng::Control& parent, const std::string& text, const std::string& name,
                           eng::Vec2 position, eng::Vec2 size);

  void startup_first_picture();
  void startup_rest();

  bool first_picture_ready_ = false;
  bool started_ = false;
  bool left_ = false;
};

// Registers the title screen under its scene path.
void register_title_screen();

}  // namespace qm
