/*
 * Lays out the title menu, joins the title's panels to one another and takes the screen from its
 * first picture to its exit. The constructor creates the controls and then connects the parts
 * through function seams, whose lambdas read this screen's members at the time of the call.
 * Start-up comes in two halves, each behind its own flag: _ready() does what the first picture
 * needs, and the next frame or input event does the held file writes and the music. The chosen
 * character and difficulty live in the shared SaveNum, which the slot and preview panels are built
 * on too. Leaving completes an unfinished start-up before it saves.
 */
#include "game/title/start_screen.h"

#include <algorithm>
#include <memory>

#include "engine/audio/audio_server.h"
#include "engine/core/scene_tree.h"
#include "engine/core/timer.h"
#include "engine/core/tween.h"
#include "engine/input/input.h"
#include "engine/io/log.h"
#include "engine/io/random.h"
#include "engine/io/translation.h"
#include "engine/ui/button.h"
#include "engine/ui/color_rect.h"
#include "engine/ui/label.h"
#include "game/core/game_version.h"
#include "game/core/events.h"
#include "game/core/scene_library.h"
#include "game/core/services.h"
#include "game/market/stock_chart.h"
#include "game/save/global_settings.h"
#include "game/save/meta_file.h"
#include "game/title/save_num.h"
#include "game/title/settings.h"

namespace qm {

namespace {

constexpr eng::Vec2 SCREEN = {1920.0f, 1080.0f};
// The chart reaches past both sides by the camera's widest drift.
constexpr float DRIFT_MARGIN_X = RunCamera::DRAG_MARGIN * SCREEN.x * 0.5f;

}  // namespace

start_screen::start_screen() : Control("start_screen") {
  set_size(SCREEN);
  build();
  link_controller();
  link_slot_screens();
  link_panels();
  link_custom_run();
}

start_screen::~start_screen() = default;

// The text goes through eng::tr() here, so callers pass the untranslated wording. Only the hover
// sound is connected; what a press does is left to the caller.
eng::Button* start_screen::menu_button(eng::Control& parent, const std::string& text,
                                       const std::string& name, eng::Vec2 position,
                                       eng::Vec2 size) {
  auto* b = parent.add_child_new<eng::Button>(eng::tr(text), name);
  b->set_position(position);
  b->set_size(size);
  b->set_font_size(32);
  b->mouse_entered.connect(this, [this] { play_sound("hover"); });
  return b;
}

void start_screen::build() {
  bg_plain = add_child_new<eng::ColorRect>(eng::Color::rgb8(8, 11, 16), "BgPlain");
  bg_plain->set_size(SCREEN);
  bg_animated = add_child_new<eng::ColorRect>(eng::Color::rgb8(10, 16, 26), "BgAnimated");
  bg_animated->set_size(SCREEN);
  bg_animated->set_mouse_filter(MOUSE_FILTER_IGNORE);
  bg_plain->set_mouse_filter(MOUSE_FILTER_IGNORE);

  // The camera is attached to this holder and not to the screen, so its drift moves the chart
  // alone; the title and the buttons are children of the screen and stay put.
  camera_view = add_child_new<eng::Control>("Camera");
  camera_view->set_size(SCREEN);
  camera_view->set_mouse_filter(MOUSE_FILTER_IGNORE);
  camera.attach(camera_view);
  camera.set_shaking(false);
  chart_holder = camera_view->add_child_new<eng::Control>("ChartHolder");
  chart_holder->set_position({-DRIFT_MARGIN_X, 120.0f});
  // Starting one margin left of the screen and two margins wider keeps the overhang equal on both
  // sides: a margin of 100 would span x from -100 to 2020.
  chart_holder->set_size({SCREEN.x + 2 * DRIFT_MARGIN_X, 840.0f});
  chart_holder->set_modulate(eng::Color{1.0f, 1.0f, 1.0f, 0.35f});
  chart_holder->set_mouse_filter(MOUSE_FILTER_IGNORE);

  title = add_child_new<eng::Label>("QUILLMORE", "Title");
  title->set_font_size(120);
  title->set_position({0, 150});
  title->set_size({SCREEN.x, 160});
  title->set_horizontal_alignment(eng::HORIZONTAL_ALIGNMENT_CENTER);
  title_info = add_child_new<eng::Label>(eng::tr("A TRADING ROGUELIKE - ") + version_text(), "TitleInfo");
  title_info->set_font_size(20);
  title_info->set_position({24, 1036});
  title_info->set_size({800, 30});

  main_menu = add_child_new<eng::Control>("MainButtons");
  main_menu->set_position({760, 440});
  main_menu->set_size({400, 520});
  main_menu->set_mouse_filter(MOUSE_FILTER_IGNORE);
  // Rows are 96 apart and 72 high, which leaves gaps of 24; the fifth ends at 384 + 72 = 456,
  // inside the holder's 520.
  const eng::Vec2 size = {400, 72};
  play_button = menu_button(*main_menu, "PLAY", "PlayButton", {0, 0}, size);
  collection_button = menu_button(*main_menu, "COLLECTION", "CollectionButton", {0, 96}, size);
  history_button = menu_button(*main_menu, "HISTORY", "HistoryButton", {0, 192}, size);
  credits_button = menu_button(*main_menu, "CREDITS", "CreditsButton", {0, 288}, size);
  exit_button = menu_button(*main_menu, "EXIT", "ExitButton", {0, 384}, size);
  settings_button = menu_button(*this, "SETTINGS", "SettingsButton", {1700, 1000}, {196, 56});
  translate_button = menu_button(*this, "LANGUAGE", "TranslateButton", {1480, 1000}, {196, 56});
  steam_link = menu_button(*this, "STORE PAGE", "SteamLink", {1040, 1000}, {196, 56});
  unlock_all_button = menu_button(*this, "UNLOCK ALL", "UnlockAllButton", {820, 1000}, {196, 56});
  for (eng::Button* b : {settings_button, translate_button, steam_link, unlock_all_button})
    b->set_font_size(24);
  steam_link->pressed.connect(this, [this] { _on_steam_link_pressed(); });
  unlock_all_button->pressed.connect(this, [this] { _on_unlock_all_button_pressed(); });

  play_button->pressed.connect(this, [this] { _on_play_button_pressed(); });
  exit_button->pressed.connect(this, [this] { _on_exit_button_pressed(); });
  settings_button->pressed.connect(this, [this] { _on_settings_button_pressed(); });
  collection_button->pressed.connect(this, [this] { collection._on_collection_button_pressed(); });
  history_button->pressed.connect(this, [this] { history._on_history_button_pressed(); });
  credits_button->pressed.connect(this, [this] { notices._on_credits_button_pressed(); });
  translate_button->pressed.connect(this, [this] { language._on_translate_button_pressed(); });

  // A button over the whole screen, so that a press beside the settings panel closes it. It takes
  // no focus, which keeps pad and keyboard navigation off it. Its visibility also serves the
  // cancel chain as the sign that settings are open.
  setting_coverer = add_child_new<eng::Button>("", "SettingCoverer");
  setting_coverer->set_size(SCREEN);
  setting_coverer->set_modulate(eng::Color{1.0f, 1.0f, 1.0f, 0.35f});
  setting_coverer->set_focus_mode(FOCUS_NONE);
  setting_coverer->hide();
  setting_coverer->pressed.connect(this, [this] { _on_setting_coverer_pressed(); });
  settings_holder = add_child_new<eng::Control>("SettingsHolder");
  settings_holder->set_position({460, 160});
  settings_holder->set_mouse_filter(MOUSE_FILTER_IGNORE);

  // The slots come before the preview, which is built into their unlocked_panel; that pointer is
  // null until slots.build() has run.
  slots.build(*this, SaveNum::instance());
  language.build(*this);
  notices.build(*this);
  history.build(*this);
  preview.build(*slots.unlocked_panel, {0, 360}, *this, SaveNum::instance());
  collection.build(*this);
  alerts.build(*this);
  // The two controls are handed over as plain pointers, so this has to follow both slots.build()
  // and alerts.build().
  preview.lock_focus_under({slots.confirm_save, alerts.confirm_button});

  controller_default_focus = add_child_new<eng::Control>("ControllerDefaultFocus");
  controller_default_focus->set_size({1, 1});
  controller_default_focus->focus_exited.connect(
      this, [this] { _on_controller_default_focus_focus_exited(); });

  // One-shot, so each start gives a single timeout; the controller starts and stops it through the
  // cursor_timer seam. Ownership moves into the tree with add_child(), and the member keeps a
  // plain pointer for that seam.
  auto timer = std::make_unique<eng::Timer>("CursorHideTimer");
  timer->set_one_shot(true);
  timer->set_clock(eng::Clock::REAL);
  timer->timeout.connect(this, [this] { controller._on_cursor_hide_timer_timeout(); });
  cursor_hide_timer = static_cast<eng::Timer*>(add_child(std::move(timer)));
}

void start_screen::link_controller() {
  TitleController::Seams& s = controller.seams;
  s.toggle_controller = [this] { toggle_controller(); };
  // A positive time starts the countdown and zero or less stops it: 2.0 starts two seconds, 0
  // cancels. Outside the tree the request is dropped.
  s.cursor_timer = [this](double seconds) {
    if (!cursor_hide_timer->is_inside_tree()) return;
    if (seconds > 0)
      cursor_hide_timer->start(seconds);
    else
      cursor_hide_timer->stop();
  };
  s.pointer_moved = [this](eng::Vec2 pointer) { camera.pointer_moved(pointer); };
  // Behind a pending alert the Settings button cannot be reached.
  s.settings_button_shown = [this] {
    return settings_button->is_visible_in_tree() && !alerts.is_blocking();
  };
  s.open_settings = [this] { _on_settings_button_pressed(); };
  // Behind the open preview the character and difficulty stay as the preview shows them.
  s.step_choice = [this](const std::string& action) {
    // With the preview open the slots are not asked at all and the step is reported as not taken.
    return !preview.is_open() && slots.step_choice(action);
  };
  // Open panels close in this order.
  controller.cancel_chain.push_back({[this] { return collection.is_open(); },
                                     [this] { collection._on_collections_coverer_pressed(); }});
  // Ahead of the set-up entry below: the preview sits inside the slots' panel, so with both
  // showing, a cancel has to find the preview first.
  controller.cancel_chain.push_back({[this] { return preview.is_open(); },
                                     [this] { preview._on_preview_blocker_pressed(); }});
  controller.cancel_chain.push_back({[this] { return slots.popup_shown(); },
                                     [this] { slots._on_pop_up_clear_button_2_pressed(); }});
  controller.cancel_chain.push_back({[this] { return slots.slot_list_shown(); },
                                     [this] { slots._on_select_back_pressed(); }});
  controller.cancel_chain.push_back({[this] { return slots.setup_shown(); },
                                     [this] { slots._on_confirm_back_pressed(); }});
  controller.cancel_chain.push_back({[this] { return history.panel->is_visible(); },
                                     [this] { history._on_close_history_button_pressed(); }});
  controller.cancel_chain.push_back(
      {[this] { return notices.credits_open(); }, [this] { notices._on_credits_coverer_pressed(); }});
  controller.cancel_chain.push_back({[this] { return language.is_open(); },
                                     [this] { language._on_close_translation_button_pressed(); }});
  controller.cancel_chain.push_back({[this] { return setting_coverer->is_visible(); },
                                     [this] { _on_setting_coverer_pressed(); }});

  alerts.seams.is_controller = [this] { return is_controller(); };
  // The map is stored before the looks are updated, because the slots get the locks through their
  // char_lock_status seam, which returns this member; the other way round they would be given the
  // old state.
  alerts.seams.char_lock_changed = [this](const std::map<int, bool>& locks) {
    char_lock_status = locks;
    slots.update_character_looks();  // the unlocked character's button changes at once
  };
  alerts.seams.show_open_characters = [this] { slots.update_character_looks(); };
  alerts.seams.play_sound = [this](const std::string& name) { play_sound(name); };
  // Makes up for the focus that startup_first_picture() does not give to the play button while an
  // alert is blocking.
  alerts.seams.all_confirmed = [this] { play_button->grab_focus(); };
}

void start_screen::link_slot_screens() {
  SlotScreens::Seams& s = slots.seams;
  s.play_sound = [this](const std::string& name) { play_sound(name); };
  s.show_title_menu = [this] {
    title_info->show();
    show_main_buttons();
  };
  // The casts give the braced list one element type; a Label pointer beside Button pointers would
  // not deduce.
  s.show_corner_block = [this](bool shown) {
    for (eng::Control* c : {static_cast<eng::Control*>(title_info),
                            static_cast<eng::Control*>(settings_button),
                            static_cast<eng::Control*>(translate_button)})
      c->set_visible(shown);
  };
  s.is_controller = [this] { return is_controller(); };
  s.enable_flash = [this] { return enable_flash; };
  // The fade starts from the volume of the moment, so music still rising does not jump: at -20 dB
  // it runs from -20 to -100. Ignoring the time scale keeps the seconds real when the game is
  // slowed. Before the music exists, or outside the tree, nothing happens.
  s.fade_music = [this](double seconds) {
    if (!bgm || !is_inside_tree()) return;
    auto fade = create_tween();
    fade->set_ignore_time_scale(true);
    fade->tween_method<float>(
        this,
        [this](float db) {
          if (bgm) bgm->set_volume_db(db);
        },
        bgm->get_volume_db(), -100.0f, seconds);
  };
  // Returned by value, so the slots get a copy of the locks as they stand at the call and have to
  // ask again after a change.
  s.char_lock_status = [this] { return char_lock_status; };
}

void start_screen::_ready() {
  // Here, once the screen's own nodes (timers, the chart holder) are in the tree.
  if (!first_picture_ready_) startup_first_picture();
}

void start_screen::_process(double /*dt*/) {
  // The first frame after the one that showed the first picture.
  if (!started_) startup();
}

void start_screen::_exit_tree() {
  leave();
}

// The controller sees the event first, and what it takes goes no further. The filter after it
// concerns actions alone: behind a pending alert "ui_down" is swallowed, while "ui_accept" passes
// to reach the confirm button, as do pointer events and actions without the "ui_" prefix.
void start_screen::_input(eng::InputEvent& e) {
  // Whatever the player reaches finds the start-up done.
  if (!started_) startup();
  if (controller.on_input(e)) {
    e.handled = true;
    return;
  }
  // While an alert is pending only its confirm button may be reached.
  if (alerts.is_blocking() && e.kind == eng::InputEvent::Kind::Action &&
      (e.action.rfind("ui_", 0) == 0 && e.action != "ui_accept"))
    e.handled = true;
}

// May be called at any stage and more than once: the flags skip a finished half, and the first
// half comes before the second.
void start_screen::startup() {
  if (!first_picture_ready_) startup_first_picture();
  if (!started_) startup_rest();
}

// The flag goes up before the work, so a startup() call arriving in the middle does not begin this
// half again.
void start_screen::startup_first_picture() {
  first_picture_ready_ = true;
  eng::Input::singleton().set_cursor_shape(eng::CursorShape::Normal);
  std::string info = title_info->get_text();
  // Replaces the first match only, so "1.0.3" would read "1.1.3"; a text without "1.0" is set back
  // unchanged.
  if (auto at = info.find("1.0"); at != std::string::npos) info.replace(at, 3, "1.1");
  title_info->set_text(info);
  eng::log_info("??? START SCREEN READY");

  // The shared object keeps its values from earlier use, so the tutorial and difficulty are reset
  // before preselect(), which leaves the difficulty alone when the record has none.
  SaveNum& choice = SaveNum::instance();
  choice.tutorial_enabled = false;
  choice.difficulty = FIRST_DIFFICULTY;

  // The meta file's creation, migration or repair is decided now, so the alerts, the
  // update notice and the locks read the record the start-up leaves; its writes (each
  // synced to the disk) wait for the frame after the first picture.
  MetaFile::hold_writes();
  // Has to run under the hold taken just above. startup_rest() ends that hold, and leave() calls
  // it if the next frame never came.
  const MetaFile::StartupResult meta = MetaFile::startup();
  preselect(meta.last_difficulty, meta.last_char);

  // Read only: the file's completion is written after the first picture as well, and
  // gives the same values (a missing key reads as its default either way).
  const global_settings record = global_settings::read_record();
  posi_bar_col = record.positive_candle_color_new;
  nega_bar_col = record.negative_candle_color_new;
  // Filled before set_portrait_id(), so that from then on the slots find the recorded locks
  // through their seam.
  char_lock_status = MetaFile::read_lock_state(choice);
  portrait_id = choice.current_char;
  // Through the setter: the preselected character's button shows pressed from the start.
  slots.set_portrait_id(portrait_id);

  language.set_colors(posi_bar_col, nega_bar_col);

  alerts.collect();
  apply_settings(record);

  chart.build(*chart_holder, eng::rng());
  notices.show_if_unseen();

  alerts.popup_next_alert();
  // A blocking alert keeps the focus for its own button. The tree is checked because startup() can
  // also run while the screen is outside it.
  if (!alerts.is_blocking() && is_inside_tree()) play_button->grab_focus();
}

void start_screen::startup_rest() {
  started_ = true;
  // The fittings are all of panels the first picture does not show.
  setup_text_ui();
  MetaFile::release_writes();
  prepare_settings_file();
  slots.save_info_refresh();
  // Not heard in the first picture, and with a sound card its track may still be
  // rendering: taking it waits for that.
  start_music();
}

// A missing value leaves the choice as it is. Others are pulled to the nearest bound: a stored
// character of 0 or -3 becomes 1, and one past LAST_CHARACTER becomes LAST_CHARACTER.
void start_screen::preselect(const std::optional<int>& last_difficulty,
                             const std::optional<int>& last_char) {
  SaveNum& choice = SaveNum::instance();
  // A hand-edited file may hold anything; the choice stays within what can be offered.
  if (last_difficulty)
    choice.difficulty = std::clamp(*last_difficulty, FIRST_DIFFICULTY, LAST_DIFFICULTY);
  if (last_char) choice.current_char = std::clamp(*last_char, 1, LAST_CHARACTER);
}

void start_screen::start_music() {
  eng::AudioServer& server = audio();
  server.set_lowpass_cutoff_hz(LOWPASS_HZ);
  bgm = std::make_unique<eng::MusicPlayer>(server, "title_bgm");
  // Looping is off because _on_bgm_finished() restarts the track by hand each time it ends.
  bgm->set_loop(false);
  bgm->set_on_finished([this] { _on_bgm_finished(); });
  // Set before play(), so the first sound is already at the fade's starting level. Without a tree
  // there is no tween, and the volume stays at this value.
  bgm->set_volume_db(MUSIC_FADE_FROM_DB);
  if (is_inside_tree()) {
    auto fade = create_tween();
    fade->set_ignore_time_scale(true);
    fade->tween_method<float>(
        this,
        [this](float db) {
          if (bgm) bgm->set_volume_db(db);
        },
        MUSIC_FADE_FROM_DB, 0.0f, MUSIC_FADE_S);
  }
  bgm->play();
}

void start_screen::_on_bgm_finished() {
  if (bgm) bgm->play();
}

void start_screen::play_sound(const std::string& name) {
  audio().play_sound(name);
}

// Without the first half no settings were read, so there is nothing to save and the call returns;
// left_ keeps a second call from saving again. Since startup_rest() has run by the time of the
// backup, the meta file's held writes have been released before it.
void start_screen::leave() {
  if (!first_picture_ready_ || left_) return;
  // Leaving right after the first picture still leaves complete files behind.
  if (!started_) startup_rest();
  left_ = true;
  save_settings();
  MetaFile::meta_backup();
  if (bgm) bgm->stop();
}

// ---- The title menu ----

void start_screen::_on_play_button_pressed() {
  play_sound("click");
  hide_main_buttons();
  slots.open_slot_list();
}

void start_screen::_on_exit_button_pressed() {
  play_sound("click");
  if (eng::SceneTree* tree = get_tree()) tree->quit(0);
}

void start_screen::_on_settings_button_pressed() {
  // The pad can ask for settings as well as the button, so a second request while the panel exists
  // is ignored; otherwise the pointer to the first panel would be lost.
  if (settings_scene) return;
  settings_scene = settings_holder->add_child_new<settings>();
  settings::Host host;
  host.is_controller = [this] { return is_controller(); };
  host.setup_settings = [this] { setup_settings(); };
  settings_scene->set_mainscreen(std::move(host));
  setting_coverer->show();
  hide_main_buttons();
}

void start_screen::_on_setting_coverer_pressed() {
  if (settings_scene) {
    settings_scene->queue_free();
    // Cleared at once, although the panel is only queued for deletion, so that the check in
    // _on_settings_button_pressed() lets settings open again.
    settings_scene = nullptr;
  }
  setting_coverer->hide();
  show_main_buttons();
}

// Registers a maker and not an instance, so each request builds a fresh screen. It has to be
// called before START_SCREEN is first asked for; start-up itself waits until the screen is in the
// tree.
void register_title_screen() {
  SceneLibrary::register_scene(scenes::START_SCREEN,
                               [] { return std::make_unique<start_screen>(); });
}

}  // namespace qm
