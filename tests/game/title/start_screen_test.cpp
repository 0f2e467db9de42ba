// The title screen's start-up and leaving: the last character and difficulty
// preselected from the meta file, the settings file completed and applied, the
// settings panel over the menu, what leaving stores; its input routing and gamepad
// focus; the fittings done at start-up.
#include "game/title/start_screen.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/io/files.h"
#include "engine/io/log_capture.h"
#include "engine/text/font_library.h"
#include "engine/ui/button.h"
#include "engine/ui/color_rect.h"
#include "engine/ui/label.h"
#include "engine/ui/rich_text_label.h"
#include "game/market/stock_chart.h"
#include "game/save/global_settings.h"
#include "game/save/save_json.h"
#include "game/save/save_loader.h"
#include "game/support/text_theme.h"
#include "game/support/title_fixture.h"
#include "game/title/history_window.h"
#include "game/title/settings.h"
#include "game/title/title_notices.h"

namespace qm {
namespace {

// Fixture for tests that run the real title screen against files in a data directory. Its helpers
// only touch the disk, so what a test wants the start-up to see has to be written before it opens
// the screen.
class StartScreenTest : public testing::TitleFixture {
 protected:
  // ASSERT_TRUE returns from this helper alone: a failed write marks the test as failed, but the
  // calling test still runs on.
  static void write_settings(const std::string& text) {
    ASSERT_TRUE(eng::write_atomic(global_settings::FILE_NAME, text));
  }
  static Json settings_file() {
    return SaveJson::parse(eng::read_text(global_settings::FILE_NAME).text);
  }
  // Starts from the default content and changes one key, so the start-up meets a complete file
  // whose single difference is the one under test. No backup is written beside it.
  static void meta_with(const char* key, Json value) {
    Json data = SaveJson::parse(MetaFile::default_text());
    data[key] = std::move(value);
    ASSERT_TRUE(eng::write_atomic(MetaFile::META_FILE, MetaFile::encode(data)));
  }
};

// ---- The version ----

// The title, the start-up's console line and the version every run stores (which the
// history rows show) name the same version.
TEST_F(StartScreenTest, TheTitleNamesTheVersionThatRunsStore) {
  start_screen* title = open();
  EXPECT_EQ(title->title_info->get_text(), "A TRADING ROGUELIKE - VERSION 1.5");
  EXPECT_EQ(SaveLoader{}.cur_version, "VERSION 1.5");
}

// ---- Preselection from the meta file ----

TEST_F(StartScreenTest, TheLastCharacterAndDifficultyArePreselected) {
  // One start-up: the files found on disk, then the values expected in SaveNum afterwards. An
  // empty optional means that the file is not written at all.
  struct Case {
    const char* name;
    std::optional<std::string> main;
    std::optional<std::string> backup;
    int difficulty;
    int character;
  };
  Json last = SaveJson::parse(MetaFile::default_text());
  last["last_difficulty"] = 3;
  last["last_char"] = 5;
  // A copy, so `last` keeps 3 and 5 for the rows that use it unchanged.
  Json wild = last;
  wild["last_difficulty"] = 42;
  wild["last_char"] = 99;
  Json low = last;
  low["last_difficulty"] = -7;
  low["last_char"] = 0;
  const std::string saved = MetaFile::encode(last);
  // The last two columns are the expected difficulty and character. Values outside the ranges move
  // to the nearest end: difficulty 42 becomes 6 and -7 becomes -1, character 99 becomes 11 and 0
  // becomes 1.
  const std::vector<Case> cases = {
      {"first start", std::nullopt, std::nullopt, -1, 1},
      {"last run", saved, std::nullopt, 3, 5},
      {"out of range above", MetaFile::encode(wild), std::nullopt, 6, 11},
      {"out of range below", MetaFile::encode(low), std::nullopt, -1, 1},
      // Restored from the backup: not read as it was, so nothing is preselected.
      {"cut short, good backup", saved.substr(0, 40), saved, -1, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // A fresh data directory for each row; otherwise the files written by one start-up would be
    // found by the next.
    eng::TempDataDir dir;
    SaveNum::reset();
    // Seeded with values the start-up has to replace: no row expects difficulty 2, and the rows
    // with character 5 or 11 expect the tutorial off. A start-up that left SaveNum alone would
    // fail.
    SaveNum::instance().difficulty = 2;
    SaveNum::instance().tutorial_enabled = true;
    if (c.main) {
      ASSERT_TRUE(eng::write_atomic(MetaFile::META_FILE, *c.main));
    }
    if (c.backup) {
      ASSERT_TRUE(eng::write_atomic(MetaFile::BACKUP_FILE, *c.backup));
    }
    start_screen* title = open();
    EXPECT_EQ(SaveNum::instance().difficulty, c.difficulty);
    EXPECT_EQ(SaveNum::instance().current_char, c.character);
    EXPECT_EQ(title->portrait_id, c.character);
    // The buttons are indexed from 0 and the characters numbered from 1, hence n - 1. Checking all
    // eleven also catches a second button left pressed.
    for (int n = 1; n <= 11; ++n)
      EXPECT_EQ(title->slots.char_buttons[n - 1]->is_pressed(), n == c.character) << "Char" << n;
    // Applying the character runs the start rule: a first run of character 1 at the
    // lowest difficulties offers the tutorial pressed; any other choice has none.
    EXPECT_EQ(SaveNum::instance().tutorial_enabled, c.character == 1 && c.difficulty <= 0);
    // Whatever was found, missing or cut short, both files have to be readable once the screen has
    // started.
    EXPECT_TRUE(MetaFile::read().ok());
    EXPECT_TRUE(MetaFile::read(MetaFile::BACKUP_FILE).ok());
    // Leaving the screen stores files too, so the tree has to go while this row's directory still
    // exists. `dir` ends with the loop body, whereas `tree_` belongs to the fixture and would
    // outlive it.
    tree_.reset();
  }
}

// Character 1 is open and character 5 locked by the default content; character 4 is open only
// because the file says so. The status is asked by character number, not by button index.
TEST_F(StartScreenTest, LockStateComesFromTheMetaFile) {
  meta_with("char4_locked", false);
  start_screen* title = open();
  EXPECT_FALSE(title->char_lock_status.at(1));
  EXPECT_FALSE(title->char_lock_status.at(4));
  EXPECT_TRUE(title->char_lock_status.at(5));
  EXPECT_EQ(title->char_lock_status.size(), 12u);
}

// ---- The first picture and the frame after it ----

// The first picture shows what the whole start-up would show (the notice of an older
// file, the locks and colours it holds, the settings applied) without writing a file;
// the next frame writes the meta file, its backup and the completed settings once, and
// starts the music.
TEST_F(StartScreenTest, TheFirstPictureWritesNothingAndTheNextFrameWritesTheFiles) {
  // Each change leaves a trace that can be seen on the screen: the erased key brings up the
  // notice, character 4 is unlocked and also preselected.
  Json older = SaveJson::parse(MetaFile::default_text());
  older.erase("update_040_booted");  // an update the player has not seen yet
  older["char4_locked"] = false;
  older["last_char"] = 4;
  const std::string meta_text = MetaFile::encode(older);
  ASSERT_TRUE(eng::write_atomic(MetaFile::META_FILE, meta_text));
  // Kept as raw text with only three keys, so that the later comparison shows a rewrite even if
  // the values stayed the same.
  const std::string settings_text =
      R"({"flash": false, "negative_candle_color_new": "0000ffff", "lang": "zh_TW"})";
  write_settings(settings_text);

  // Stops before the next frame, the state in which everything is shown but nothing is stored yet.
  start_screen* title = open_first_picture();
  EXPECT_FALSE(title->has_started());
  EXPECT_TRUE(title->notices.notice_shown());
  EXPECT_FALSE(title->char_lock_status.at(4));
  EXPECT_EQ(title->portrait_id, 4);
  EXPECT_EQ(title->nega_bar_col, "0000ffff");
  // The colour is written as red, green, blue and alpha in hexadecimal, so "0000ffff" has blue ff,
  // which is 255. The chart has to have it already, not just the title's own field.
  EXPECT_EQ(title->chart.bgstock->nega_bar_col.b8(), 255);
  EXPECT_TRUE(title->bg_plain->is_visible());
  EXPECT_EQ(eng::locale(), "zh_CN") << "the retired locale reads as its successor";
  EXPECT_EQ(eng::read_text(MetaFile::META_FILE).text, meta_text);
  EXPECT_FALSE(eng::exists(MetaFile::BACKUP_FILE));
  EXPECT_EQ(eng::read_text(global_settings::FILE_NAME).text, settings_text);
  EXPECT_EQ(title->bgm, nullptr) << "the music waits for the next frame";

  // A frame in which no time passes is enough: the rest of the start-up waits for a frame, not for
  // a delay.
  tree_->advance(0.0);
  EXPECT_TRUE(title->has_started());
  ASSERT_NE(title->bgm, nullptr);
  EXPECT_TRUE(title->bgm->is_playing());
  // A hold that outlasted the start-up would keep later changes to the meta file from reaching the
  // disk.
  EXPECT_FALSE(MetaFile::is_holding_writes());
  const eng::JsonRead main = MetaFile::read();
  ASSERT_TRUE(main.ok());
  // The key erased above is back with the value false, while the unlocked character 4 survives:
  // completing the file adds what is missing and keeps what is there.
  EXPECT_EQ(main.data["update_040_booted"], false);
  EXPECT_EQ(main.data["char4_locked"], false);
  EXPECT_EQ(eng::read_text(MetaFile::BACKUP_FILE).text, eng::read_text(MetaFile::META_FILE).text);
  const Json file = settings_file();
  // One fewer than the 27 keys of a first start, because resizable_window is not added to a
  // settings file that already exists.
  EXPECT_EQ(file.size(), 26u) << "completed";
  EXPECT_EQ(file["lang"], "zh_CN");
  EXPECT_EQ(file["negative_candle_color_new"], "0000ffff");
  EXPECT_TRUE(eng::is_dir("save1"));
}

// Input, or leaving, before that frame finds the start-up done first.
TEST_F(StartScreenTest, InputOrLeavingRightAfterTheFirstPictureFinishesTheStartUp) {
  // Both ways of cutting in before the second frame are tried, each in its own directory, and both
  // have to end with the same files on disk.
  for (const bool leave : {false, true}) {
    SCOPED_TRACE(leave ? "leaving" : "input");
    eng::TempDataDir dir;
    start_screen* title = open_first_picture();
    if (leave) {
      // Destroys the screen without a single further frame, so `title` must not be used after
      // this. The checks below read only the disk and static state, and the second reset at the
      // end of the loop then does nothing.
      tree_.reset();
    } else {
      action("ui_down");
      EXPECT_TRUE(title->has_started());
    }
    EXPECT_FALSE(MetaFile::is_holding_writes());
    EXPECT_TRUE(MetaFile::read().ok());
    EXPECT_TRUE(MetaFile::read(MetaFile::BACKUP_FILE).ok());
    // No settings file existed here, so the complete set of 27 keys is written.
    EXPECT_EQ(settings_file().size(), 27u);
    tree_.reset();
  }
}

// A damaged meta file is said on the console and replaced from its backup in the first
// picture already; the disk gets the repair the frame after.
TEST_F(StartScreenTest, ADamagedMetaFileIsRepairedFromItsBackupInTheFirstPicture) {
  // Character 5 is locked by default. Finding it open later proves that the backup was read and
  // not replaced by default content.
  Json progress = SaveJson::parse(MetaFile::default_text());
  progress["char5_locked"] = false;
  const std::string saved = MetaFile::encode(progress);
  // The first 60 characters are an unfinished piece of JSON that cannot be parsed, while the
  // backup holds the whole text.
  ASSERT_TRUE(eng::write_atomic(MetaFile::META_FILE, saved.substr(0, 60)));
  ASSERT_TRUE(eng::write_atomic(MetaFile::BACKUP_FILE, saved));
  // Has to exist before the screen opens, because the warning is logged while the first picture is
  // built.
  eng::LogCapture log;
  start_screen* title = open_first_picture();
  EXPECT_TRUE(log.contains(eng::LogLevel::Warn, "restoring it from"));
  EXPECT_FALSE(title->char_lock_status.at(5));
  // The repair reaches the main file in this frame, and the damaged text is kept under the same
  // name with the suffix added.
  tree_->advance(0.0);
  EXPECT_EQ(MetaFile::read().data["char5_locked"], false);
  EXPECT_TRUE(eng::exists(std::string(MetaFile::META_FILE) + std::string(MetaFile::BROKEN_SUFFIX)))
      << "the damaged file is kept aside";
}

// ---- The settings file ----

TEST_F(StartScreenTest, FirstStartCreatesTheSettingsAndAppliesTheDefaults) {
  start_screen* title = open();
  const Json file = settings_file();
  // Compares the whole file, so an extra, missing or changed key fails here. The checks below then
  // confirm that the same defaults reached the window, the sound, the filter and the background.
  EXPECT_EQ(file, global_settings::defaults());
  EXPECT_TRUE(game_window().is_fullscreen());
  EXPECT_DOUBLE_EQ(tree_->get_game_speed(), 1.0);
  EXPECT_DOUBLE_EQ(title->screen_filter.scanlines_opacity, 0.2);
  EXPECT_DOUBLE_EQ(title->screen_filter.static_noise_intensity, 0.06);
  // 0 dB leaves the sound at its own level, so full volume is expected on all three buses.
  for (int bus :
       {eng::AudioServer::BUS_MASTER, eng::AudioServer::BUS_EFFECTS, eng::AudioServer::BUS_MUSIC})
    EXPECT_FLOAT_EQ(audio_.get_bus_volume_db(bus), 0.0f) << bus;
  EXPECT_FLOAT_EQ(audio_.get_lowpass_cutoff_hz(), start_screen::LOWPASS_HZ);
  EXPECT_FALSE(title->mouse_move);
  EXPECT_TRUE(title->bg_animated->is_visible());
  EXPECT_FALSE(title->bg_plain->is_visible());
}

// Six settings are given and the others are left out, so the test sees both halves: given values
// are kept and applied, missing ones filled in. The language is the one given value that is
// changed.
TEST_F(StartScreenTest, AnOlderFileIsCompletedAndItsLanguageMoved) {
  write_settings(
      R"({"lang":"zh_TW","game_speed":4,"master_vol":0,"flash":false,"mouse_move":true,"filter":false})");
  start_screen* title = open();
  const Json file = settings_file();
  EXPECT_EQ(file["lang"], "zh_CN");
  EXPECT_EQ(eng::locale(), "zh_CN");
  EXPECT_FALSE(file.contains("resizable_window")) << "never added";
  EXPECT_EQ(file.size(), global_settings::keys().size() - 1);
  EXPECT_EQ(file["game_speed"], 4);
  EXPECT_DOUBLE_EQ(tree_->get_game_speed(), 4.0);
  // A linear volume of 0 is minus infinity in decibels. A finite floor below -60 dB is accepted as
  // silence too.
  EXPECT_TRUE(std::isinf(audio_.get_bus_volume_db(eng::AudioServer::BUS_MASTER)) ||
              audio_.get_bus_volume_db(eng::AudioServer::BUS_MASTER) < -60.0f)
      << "volume 0 is silence";
  EXPECT_FALSE(title->enable_flash);
  EXPECT_TRUE(title->bg_plain->is_visible());
  EXPECT_FALSE(title->bg_animated->is_visible());
  EXPECT_DOUBLE_EQ(title->screen_filter.scanlines_opacity, 0.0);
  // The camera drifts toward the pointer; a pointer at the centre leaves it home.
  EXPECT_TRUE(title->mouse_move);
  // The pointer is 960 to the right of the centre, which gives 0.05 * 960 / 1280 = 0.0375 across.
  // Its height of 540 is the centre itself, so nothing is added there.
  mouse_motion({1920, 540}, {1, 0});
  EXPECT_FLOAT_EQ(title->camera.drag_offset().x, 0.05f * 960.0f / 1280.0f);
  EXPECT_NEAR(title->camera.drag_offset().y, 0.0f, 1e-6f);
  EXPECT_LT(title->camera_view->get_position().x, 0.0f) << "the picture moves the other way";
}

// The chart moves about ten days in one second even with the game speed at 4. If its pace were
// multiplied by the speed, the count would be near 40.
TEST_F(StartScreenTest, TheChartKeepsItsPaceAtEveryGameSpeed) {
  write_settings(R"({"game_speed":4})");
  start_screen* title = open();
  const std::int64_t day = title->chart.bgstock->get_stock().day;
  advance(1.0);
  EXPECT_NEAR(static_cast<double>(title->chart.bgstock->get_stock().day - day), 10.0, 1.0);
}

// The file says 1600 by 900 while the window is 1280 by 720, so the stored size shows which of the
// two leaving takes: the window's.
TEST_F(StartScreenTest, LeavingStoresTheWindowSizeColoursAndLanguage) {
  write_settings(
      R"({"fullscreen":false,"screen_res_x":1600,"screen_res_y":900,"positive_candle_color_new":"0000ffff"})");
  game_window().set_size(1280, 720);
  // The backup made at start-up holds this 3. The 4 expected at the end can only get there by a
  // copy made on leaving.
  meta_with("win_count", 3);
  open();
  EXPECT_FALSE(game_window().is_fullscreen());
  EXPECT_EQ(game_window().width(), 1280) << "a window keeps its size";
  // A run wrote to the meta file meanwhile: leaving copies it into the backup.
  ASSERT_TRUE(MetaFile::edit([](Json& d) { d["win_count"] = 4; }));
  // Changed behind the settings file's back: leaving has to store the locale in force, not the one
  // read at start-up.
  eng::set_locale("de");
  tree_.reset();
  const Json file = settings_file();
  EXPECT_EQ(file["screen_res_x"], 1280);
  EXPECT_EQ(file["screen_res_y"], 720);
  EXPECT_EQ(file["positive_candle_color_new"], "0000ffff");
  // Not given in the file above, so this is the default colour, stored beside the one the player
  // chose.
  EXPECT_EQ(file["negative_candle_color_new"], "b22222ff");
  EXPECT_EQ(file["lang"], "de");
  EXPECT_EQ(MetaFile::read(MetaFile::BACKUP_FILE).data["win_count"], 4);
}

// In full screen the window's size says nothing about the size the player wants for a window, so
// leaving must not overwrite the stored 1600 by 900.
TEST_F(StartScreenTest, LeavingFullScreenKeepsTheStoredSize) {
  write_settings(R"({"fullscreen":true,"screen_res_x":1600,"screen_res_y":900})");
  open();
  EXPECT_TRUE(game_window().is_fullscreen());
  tree_.reset();
  EXPECT_EQ(settings_file()["screen_res_x"], 1600);
  EXPECT_EQ(settings_file()["screen_res_y"], 900);
}

// ---- The settings panel over the menu ----

TEST_F(StartScreenTest, TheSettingsPanelOpensOverTheMenuAndAppliesEachChange) {
  start_screen* title = open();
  title->_on_settings_button_pressed();
  ASSERT_NE(title->settings_scene, nullptr);
  EXPECT_TRUE(title->setting_coverer->is_visible());
  EXPECT_FALSE(title->play_button->is_visible_in_tree());
  EXPECT_FALSE(title->settings_button->is_visible_in_tree());

  // Flash is on by default, so one press turns it off. The change has to be in the file and on the
  // screen at once, without closing the panel.
  press(*title->settings_scene->toggle("flash"));
  EXPECT_EQ(settings_file()["flash"], false);
  EXPECT_FALSE(title->enable_flash) << "applied with the panel still open";
  EXPECT_TRUE(title->bg_plain->is_visible());
  // The argument is the toggle's place in the row, not the speed: toggle 2 sets the speed to 4.
  press(*title->settings_scene->speed_toggle(2));
  EXPECT_DOUBLE_EQ(tree_->get_game_speed(), 4.0);

  // The pad's cancel (Escape on the keyboard) closes it; the menu comes back.
  action("ControllerCancel");
  EXPECT_EQ(title->settings_scene, nullptr);
  EXPECT_FALSE(title->setting_coverer->is_visible());
  EXPECT_TRUE(title->play_button->is_visible_in_tree());
  EXPECT_EQ(focused(), title->play_button);
  // The pad's settings button opens it again, once.
  action("ControllerSettings");
  ASSERT_NE(title->settings_scene, nullptr);
  // Remembered so that the second press can be told from one that built a new panel: the pointer
  // has to stay the same.
  settings* first = title->settings_scene;
  action("ControllerSettings");
  EXPECT_EQ(title->settings_scene, first) << "the Settings button is hidden while open";
  // Stands for a click on the area around the panel, which closes it just as cancel does.
  title->setting_coverer->pressed.emit();
  EXPECT_EQ(title->settings_scene, nullptr);
}

// With no panel to close, cancel must neither hide the menu nor open anything.
TEST_F(StartScreenTest, CancelWithNothingOpenDoesNothing) {
  start_screen* title = open();
  action("ControllerCancel");
  EXPECT_TRUE(title->play_button->is_visible_in_tree());
  EXPECT_EQ(title->settings_scene, nullptr);
}

// ---- Gamepad mode and the cursor ----

TEST_F(StartScreenTest, TheFirstPadInputEntersGamepadModeOnce) {
  start_screen* title = open();
  // The play button has the focus from the start. Without releasing it, the check below would pass
  // even if entering gamepad mode set no focus.
  title->play_button->release_focus();
  eng::LogCapture log;
  pad_axis(0.2f);
  EXPECT_FALSE(title->is_controller()) << "a stick at 0.2 is drift";
  // The distance from the centre counts and not the direction, so -0.5 is as good as 0.5.
  pad_axis(-0.5f);
  EXPECT_TRUE(title->is_controller());
  EXPECT_EQ(focused(), title->play_button);
  pad_button();
  // Two pad inputs have counted by now, the stick and the button, but the switch may be announced
  // only once.
  std::size_t swaps = 0;
  for (const auto& line : log.lines())
    swaps += line.text.find("SWAPPED TO JOYPAD") != std::string::npos;
  EXPECT_EQ(swaps, 1u);

  // The cursor hides 3 s after the last pad input...
  advance(2.0);
  // Restarts the wait. At the next check 4 s have passed since the first input but only 2 s since
  // this one, so the cursor still shows; 1.1 s later it is 3.1 s and the cursor is gone.
  pad_button();
  advance(2.0);
  EXPECT_TRUE(eng::Input::singleton().is_mouse_visible());
  advance(1.1);
  EXPECT_FALSE(eng::Input::singleton().is_mouse_visible());
  // ...and comes back on a real pointer move, not on a tremble; the mode stays.
  mouse_motion({100, 100}, {2, 2});
  EXPECT_FALSE(eng::Input::singleton().is_mouse_visible());
  // The position is the same as before and only the movement differs: (2, 2) is about 2.8 long and
  // is ignored, (3, 0) is 3 long and counts.
  mouse_motion({100, 100}, {3, 0});
  EXPECT_TRUE(eng::Input::singleton().is_mouse_visible());
  EXPECT_TRUE(log.contains("SWAPPED TO KEYMOU"));
  EXPECT_TRUE(title->is_controller());
  // A pointer move stopped the timer: the cursor stays.
  advance(4.0);
  EXPECT_TRUE(eng::Input::singleton().is_mouse_visible());
}

// Entering gamepad mode over an open panel puts the focus on a holder instead of a control, and
// the first direction then moves it into the panel. Each row opens one panel in the way a player
// would, through the panels that lead to it.
TEST_F(StartScreenTest, GamepadModeWithAPanelOpenFocusesTheDefaultHolder) {
  const struct {
    const char* panel;
    std::function<void(start_screen&)> open_it;
    bool has_controls = true;  // the credits close only with cancel or a click beside them
  } rows[] = {
      {"settings", [](start_screen& t) { t._on_settings_button_pressed(); }},
      {"slot list", [](start_screen& t) { t._on_play_button_pressed(); }},
      {"set-up panel",
       [](start_screen& t) {
         t._on_play_button_pressed();
         t.slots._on_save_1_pressed();
       }},
      {"credits", [](start_screen& t) { t.notices._on_credits_button_pressed(); }, false},
      {"language menu", [](start_screen& t) { t.language._on_translate_button_pressed(); }},
      {"history", [](start_screen& t) { t.history._on_history_button_pressed(); }},
      {"collection", [](start_screen& t) { t.collection._on_collection_button_pressed(); }},
      {"pop-up",
       [](start_screen& t) {
         t._on_play_button_pressed();
         t.slots.trigger_simple_popup("DELETE", "SURE?", SlotScreens::PopupMode::DELETE_HISTORY);
       }},
      {"deck preview",
       [](start_screen& t) {
         t._on_play_button_pressed();
         t.slots._on_save_1_pressed();
         t.preview._on_preview_hover_button_pressed();
       }},
  };
  for (const auto& r : rows) {
    SCOPED_TRACE(r.panel);
    start_screen* title = open();
    r.open_it(*title);
    // Comes after the panel is open, because the switch to gamepad mode is what places the focus.
    pad_button();
    EXPECT_EQ(focused(), title->controller_default_focus);
    // Nothing in the credits can take the focus, so there is no move to test.
    if (!r.has_controls) continue;
    action("ui_down");
    EXPECT_NE(focused(), title->controller_default_focus);
    EXPECT_NE(focused(), nullptr) << "the pad reaches a control of the panel";
    // Once left, the holder has to refuse the focus, or moving around the panel could land on it
    // again with nothing visibly selected.
    EXPECT_EQ(title->controller_default_focus->get_focus_mode(), eng::Control::FOCUS_NONE)
        << "focusable only until the focus leaves it";
  }
  // An unlock alert keeps the focus on its own confirm button.
  queue("2", 1);
  start_screen* title = open();
  // Gives the alert queued before the start time to come up. Its button then takes precedence over
  // the default holder.
  advance(0.6);
  pad_button();
  EXPECT_EQ(focused(), title->alerts.confirm_button);
}

// Walks the whole column: one step down from Play is the collection button, and three more reach
// Exit. Adding or removing a menu button changes the number of steps.
TEST_F(StartScreenTest, TheMenuIsReachableWithTheKeyboard) {
  start_screen* title = open();
  EXPECT_EQ(focused(), title->play_button);
  action("ui_down");
  EXPECT_EQ(focused(), title->collection_button);
  action("ui_down");
  action("ui_down");
  action("ui_down");
  EXPECT_EQ(focused(), title->exit_button);
  accept();
  EXPECT_TRUE(tree_->is_quit_requested()) << "Exit ends the game";
}

// One alert is queued, so a single accept is enough to end the blocking and hand the focus back to
// the Play button.
TEST_F(StartScreenTest, WhileAnAlertIsPendingOnlyItsButtonCanBeReached) {
  queue("2", 1);
  start_screen* title = open();
  advance(0.6);
  ASSERT_EQ(focused(), title->alerts.confirm_button);
  // Directions that would find a neighbour in the menu must not carry the focus past the alert.
  action("ui_up");
  action("ui_left");
  EXPECT_EQ(focused(), title->alerts.confirm_button);
  action("ControllerSettings");
  EXPECT_EQ(title->settings_scene, nullptr) << "the menu is hidden behind the blocker";
  accept();
  EXPECT_FALSE(title->alerts.is_blocking());
  EXPECT_EQ(focused(), title->play_button);
}

// ---- Start-up fittings ----

// The chain on the real screen: each panel the title opens is closed by the pad's cancel,
// and only that panel (the deck preview leaves its set-up panel, the set-up panel its
// slot list).
TEST_F(StartScreenTest, ThePadsCancelClosesEachPanelOfTheRealScreen) {
  // `left_open` names the panel that has to remain after the cancel. Where it is null the
  // std::function is empty and the main menu is expected instead.
  const struct {
    const char* panel;
    std::function<void(start_screen&)> open_it;
    std::function<bool(start_screen&)> is_open;
    std::function<bool(start_screen&)> left_open;  // what stays behind it
  } rows[] = {
      {"settings", [](start_screen& t) { t._on_settings_button_pressed(); },
       [](start_screen& t) { return t.setting_coverer->is_visible(); }, nullptr},
      {"slot list", [](start_screen& t) { t._on_play_button_pressed(); },
       [](start_screen& t) { return t.slots.slot_list_shown(); }, nullptr},
      {"set-up panel",
       [](start_screen& t) {
         t._on_play_button_pressed();
         t.slots._on_save_1_pressed();
       },
       [](start_screen& t) { return t.slots.setup_shown(); },
       [](start_screen& t) { return t.slots.slot_list_shown(); }},
      {"deck preview",
       [](start_screen& t) {
         t._on_play_button_pressed();
         t.slots._on_save_1_pressed();
         t.preview._on_preview_hover_button_pressed();
       },
       [](start_screen& t) { return t.preview.is_open(); },
       [](start_screen& t) { return t.slots.setup_shown(); }},
      {"credits", [](start_screen& t) { t.notices._on_credits_button_pressed(); },
       [](start_screen& t) { return t.notices.credits_open(); }, nullptr},
      {"language menu", [](start_screen& t) { t.language._on_translate_button_pressed(); },
       [](start_screen& t) { return t.language.is_open(); }, nullptr},
      {"history", [](start_screen& t) { t.history._on_history_button_pressed(); },
       [](start_screen& t) { return t.history.is_open(); }, nullptr},
      {"collection", [](start_screen& t) { t.collection._on_collection_button_pressed(); },
       [](start_screen& t) { return t.collection.is_open(); }, nullptr},
      {"history's reset question",
       [](start_screen& t) {
         // The history asks its questions through the pop-up that belongs to the slots, so whether
         // one is open is read there. After the cancel the main menu has to be visible.
         t.history._on_history_button_pressed();
         t.history._on_reset_winrate_button_pressed();
       },
       [](start_screen& t) { return t.slots.popup_shown(); }, nullptr},
      {"history's delete question",
       [](start_screen& t) {
         t.history._on_history_button_pressed();
         t.history._on_delete_history_button_pressed();
       },
       [](start_screen& t) { return t.slots.popup_shown(); }, nullptr},
  };
  for (const auto& r : rows) {
    SCOPED_TRACE(r.panel);
    start_screen* title = open();
    // Gamepad mode is entered before the panel opens, the opposite order to the focus test above.
    pad_button();
    r.open_it(*title);
    // Without this check a panel that never opened would count as closed by the cancel.
    ASSERT_TRUE(r.is_open(*title));
    action("ControllerCancel");
    tree_->advance(0.02);
    EXPECT_FALSE(r.is_open(*title));
    if (r.left_open)
      EXPECT_TRUE(r.left_open(*title));
    else
      EXPECT_TRUE(title->main_menu->is_visible()) << "the menu is back";
  }
}

// Builds the tree by hand because the texts have to be lengthened after the screen exists but
// before the frame that fits them.
TEST_F(StartScreenTest, StartUpFittingsFitTheControlsThePanelsBring) {
  eng::FontLibrary fonts;
  tree_ = std::make_unique<eng::SceneTree>();
  root_ =
      static_cast<eng::GuiRoot*>(tree_->get_root()->add_child(std::make_unique<eng::GuiRoot>()));
  // The theme brings the fonts by which the texts are measured, so it is set before the screen is
  // added.
  root_->set_ui_theme(testing::text_theme(fonts));
  auto* title = static_cast<start_screen*>(root_->add_child(std::make_unique<start_screen>()));
  // Longer texts, as a translation may bring them, before the fittings run.
  HistoryWindow& history = title->history;
  history.summary->set_text("[right]12 WINS 30 LOSSES (WIN RATE: 28.6%) OVER FORTY-TWO FINISHED RUNS "
                            "OF EVERY CHARACTER");
  history.reset_winrate_button->set_text("RESET EVERY WIN RATE AND GAME COUNT");
  title->notices.credits_title->set_text("[center]CREDITS OF EVERYONE WHO MADE THIS GAME, "
                                         "WITH THANKS TO ALL PLAYERS");
  tree_->advance(0.0);  // the fittings wait for the frame after the first picture
  ASSERT_TRUE(title->has_started());

  eng::RichTextLabel* summary = history.summary;
  // The text was too long for size 24, so it has to shrink until it fits on one line, but never
  // below 8.
  EXPECT_LT(summary->get_font_size(), 24);
  EXPECT_GE(summary->get_font_size(), 8);
  EXPECT_EQ(summary->get_line_count(), 1);
  eng::Button* narrow = history.delete_history_button;
  EXPECT_EQ(narrow->get_font_size(), 16);
  EXPECT_FLOAT_EQ(narrow->get_size().x, 160.0f) << "a button that fits takes the layout's width";
  eng::Button* wide = history.reset_winrate_button;
  // Sizes start at 16 for the buttons. The text may still be wider than 180 when the smallest size
  // is reached, so either the width or size 8 satisfies the check.
  EXPECT_LT(wide->get_font_size(), 16);
  EXPECT_TRUE(wide->get_size().x <= 180.0f || wide->get_font_size() == 8);
  eng::RichTextLabel* credits = title->notices.credits_title;
  EXPECT_LT(credits->get_font_size(), 40);
  EXPECT_GE(credits->get_font_size(), 8);
  EXPECT_EQ(credits->get_line_count(), 1);

  // Every row reaches a control of its kind on the real screen.
  for (const start_screen::TextFit& fit : start_screen::start_up_fittings()) {
    SCOPED_TRACE(fit.control);
    // Looks each control up in the live screen, so a row whose control was removed or changed its
    // kind fails here under its own name.
    eng::Control* control = fit.find(*title);
    ASSERT_NE(control, nullptr);
    if (fit.button)
      EXPECT_NE(dynamic_cast<eng::Button*>(control), nullptr);
    else
      EXPECT_NE(dynamic_cast<eng::RichTextLabel*>(control), nullptr);
  }
}

}  // namespace
}  // namespace qm
