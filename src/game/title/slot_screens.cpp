/*
 * Builds the title screen's save panels and moves the player between them: the slot list, the
 * set-up panel for one slot, a pop-up for questions and notices, and the cover that fades before a
 * run starts. build must come first, since the other methods use the controls it makes. Picking a
 * slot stores its number in the shared SaveNum, and display_save_info reads it into `shown`, whose
 * state (empty, saved or damaged) decides what may be changed, started or deleted. Each change of
 * character passes through update_portrait to check_can_start, which has the last word on starting
 * a new game; changes of difficulty go to check_can_start directly. The title screen is reached
 * through optional callbacks in `seams`, tested before they are called.
 */
#include "game/title/slot_screens.h"

#include <algorithm>
#include <string>

#include "engine/core/tween.h"
#include "engine/io/translation.h"
#include "engine/ui/button.h"
#include "engine/ui/color_rect.h"
#include "engine/ui/label.h"
#include "engine/ui/rich_text_label.h"
#include "game/core/events.h"
#include "game/core/run_text_fit.h"
#include "game/core/scene_library.h"
#include "engine/io/files.h"
#include "engine/io/log.h"
#include "game/save/meta_file.h"
#include "game/save/run_archive.h"
#include "game/save/slot_folder.h"
#include "game/title/save_num.h"

namespace qm {
namespace {

// Accent used while the chosen character is locked or has no colour entry; hex_color falls back to
// the same colour.
constexpr const char* LOCKED_ACCENT = "2bfd7d";

eng::Color hex_color(const std::string& hex) {
  // Too short a string, or a character that is no hex digit among the first six, gives the
  // fallback colour. The test also keeps std::stoi below from throwing. When nothing is wrong,
  // find_first_not_of returns npos, which is not below 6.
  if (hex.size() < 6 || hex.find_first_not_of("0123456789abcdefABCDEF") < 6)
    return eng::Color::rgb8(0x2b, 0xfd, 0x7d);
  const auto part = [&](int at) {
    return static_cast<std::uint8_t>(std::stoi(hex.substr(at, 2), nullptr, 16));
  };
  // "ff8000" becomes 255, 128, 0. Characters after the sixth are ignored, and a leading '#' counts
  // as a wrong digit, giving the fallback.
  return eng::Color::rgb8(part(0), part(2), part(4));
}

eng::Button* button(eng::Control& parent, const std::string& text, const std::string& name,
                    eng::Vec2 position, eng::Vec2 size, int font_size = 28) {
  auto* b = parent.add_child_new<eng::Button>(text, name);
  b->set_position(position);
  b->set_size(size);
  b->set_font_size(font_size);
  return b;
}

eng::RichTextLabel* rich(eng::Control& parent, const std::string& name, eng::Vec2 position,
                         eng::Vec2 size, int font_size = 24) {
  auto* label = parent.add_child_new<eng::RichTextLabel>("", name);
  label->set_position(position);
  label->set_size(size);
  label->set_font_size(font_size);
  // Labels let the mouse through, which matters for the slot labels because they lie on top of the
  // buttons they belong to.
  label->set_mouse_filter(eng::Control::MOUSE_FILTER_IGNORE);
  return label;
}

// Fitted to one line where the layout put it.
void fit(eng::RichTextLabel& label, int start_size) {
  RunTextFit::adjust_font_size(label, start_size, 8, 0.0f);
}

eng::Control* panel(eng::Control& parent, const std::string& name, eng::Vec2 position,
                    eng::Vec2 size) {
  auto* p = parent.add_child_new<eng::Control>(name);
  p->set_position(position);
  p->set_size(size);
  // Panels only group and place their children. The root spans 1920 by 1080, so it must not take
  // the mouse from what lies under it.
  p->set_mouse_filter(eng::Control::MOUSE_FILTER_IGNORE);
  return p;
}

}  // namespace

// ---- Building ----

void SlotScreens::build(eng::Control& parent, SaveNum& save_num) {
  // Kept as a pointer and not owned: the SaveNum must outlive these screens. The handlers below
  // capture `this`, so the object must also stay at the same address while the controls exist.
  save_num_ = &save_num;
  root_ = panel(parent, "SlotScreens", {0, 0}, {1920, 1080});

  save_select = panel(*root_, "SaveSelect", {560, 260}, {800, 560});
  auto* backdrop = save_select->add_child_new<eng::ColorRect>(eng::Color::rgb8(12, 18, 28, 235),
                                                              "Backdrop");
  backdrop->set_size({800, 560});
  backdrop->set_mouse_filter(eng::Control::MOUSE_FILTER_IGNORE);
  // Slot numbers are 1 to 3 while the arrays start at 0; handlers receive the slot number, i + 1.
  // The buttons stand at y 40, 170 and 300.
  for (int i = 0; i < 3; ++i) {
    const std::string n = std::to_string(i + 1);
    save_buttons[i] = button(*save_select, eng::tr("SAVE ") + n, "Save" + n,
                             {40, 40.0f + 130.0f * i}, {720, 110}, 36);
    save_labels[i] = rich(*save_buttons[i], "save_number_" + n, {300, 30}, {390, 60}, 40);
    save_buttons[i]->pressed.connect(root_, [this, i] { _on_save_pressed(i + 1); });
  }
  select_back = button(*save_select, eng::tr("BACK"), "SelectBack", {40, 440}, {240, 80});
  select_back->pressed.connect(root_, [this] { _on_select_back_pressed(); });
  save_select->hide();

  confirm_save = panel(*root_, "ConfirmSave", {260, 90}, {1400, 900});
  auto* shade = confirm_save->add_child_new<eng::ColorRect>(eng::Color::rgb8(12, 18, 28, 240),
                                                            "Backdrop");
  shade->set_size({1400, 900});
  shade->set_mouse_filter(eng::Control::MOUSE_FILTER_IGNORE);
  confirm_title = rich(*confirm_save, "ConfirmTitle", {40, 24}, {1320, 56}, 32);
  confirm_close = button(*confirm_save, "X", "ConfirmClose", {1320, 16}, {64, 64});
  confirm_close->pressed.connect(root_, [this] { _on_confirm_close_pressed(); });

  char_list = panel(*confirm_save, "CharList", {40, 100}, {1320, 80});
  // Eleven buttons 120 apart end at 1200 + 104 = 1304, just inside the list's width of 1320.
  // Another character would need a narrower layout as well as larger loops here and below.
  for (int i = 0; i < 11; ++i) {
    const std::string n = std::to_string(i + 1);
    char_buttons[i] = char_list->add_child_new<CharacterButton>(i + 1, "Char" + n);
    char_buttons[i]->set_position({120.0f * i, 0});
    char_buttons[i]->set_size({104, 72});
    char_buttons[i]->set_font_size(28);
    char_buttons[i]->set_toggle_mode(true);
    char_buttons[i]->pressed.connect(root_, [this, i] { _on_char_pressed(i + 1); });
    // Focus and press are handled apart, so moving through the list with a gamepad does not choose
    // a character.
    char_buttons[i]->focus_entered.connect(root_, [this, i] { _on_char_focus_entered(i + 1); });
  }

  prev_profile = button(*confirm_save, "<", "PrevProfileImage", {40, 300}, {64, 200});
  next_profile = button(*confirm_save, ">", "NextProfileImage", {600, 300}, {64, 200});
  prev_profile->pressed.connect(root_, [this] { _on_prev_profile_image_pressed(); });
  next_profile->pressed.connect(root_, [this] { _on_next_profile_image_pressed(); });
  frame_label = confirm_save->add_child_new<eng::Label>("", "Portrait");
  frame_label->set_position({120, 220});
  frame_label->set_size({460, 360});
  frame_label->set_font_size(120);
  frame_label->set_horizontal_alignment(eng::HORIZONTAL_ALIGNMENT_CENTER);

  // unlocked_panel, locked_panel and run_summary occupy the same rectangle, so whoever shows one
  // has to hide the other two.
  unlocked_panel = panel(*confirm_save, "UnlockedPanel", {700, 200}, {660, 480});
  char_name = rich(*unlocked_panel, "CharName", {0, 0}, {660, 60}, 28);
  difficulty_heading = unlocked_panel->add_child_new<eng::Label>(eng::tr("DIFFICULTY"), "DifficultyHeading");
  eng::Label* heading = difficulty_heading;
  heading->set_position({0, 90});
  heading->set_size({300, 40});
  heading->set_font_size(24);
  win_check = unlocked_panel->add_child_new<eng::Label>(eng::tr("WON"), "WinCheck");
  win_check->set_position({320, 90});
  win_check->set_size({120, 40});
  win_check->set_font_size(24);
  prev_difficulty = button(*unlocked_panel, "<", "PrevDifficulty", {0, 150}, {64, 64});
  next_difficulty = button(*unlocked_panel, ">", "NextDifficulty", {596, 150}, {64, 64});
  // `pressed` can also be emitted from code, as step_choice does, so the handler tests the
  // disabled state itself.
  prev_difficulty->pressed.connect(root_, [this] {
    if (!prev_difficulty->is_disabled()) _on_prev_difficulty_pressed();
  });
  next_difficulty->pressed.connect(root_, [this] {
    if (!next_difficulty->is_disabled()) _on_next_difficulty_pressed();
  });
  difficulty_label = rich(*unlocked_panel, "select_difficulty_text", {80, 165}, {500, 50}, 24);
  tutorial_toggle = button(*unlocked_panel, "", "TutorialToggle", {0, 260}, {64, 64});
  tutorial_toggle->set_toggle_mode(true);
  tutorial_toggle->toggled.connect(root_, [this](bool on) { _on_tutorial_toggle_button_toggled(on); });
  tutorial_label = unlocked_panel->add_child_new<eng::Label>(eng::tr("TUTORIAL"), "TutorialLabel");
  tutorial_label->set_position({90, 270});
  tutorial_label->set_size({400, 44});
  tutorial_label->set_font_size(24);

  custom_hint = unlocked_panel->add_child_new<eng::Label>(
      eng::tr("ADD AT LEAST ONE CARD TO THE CUSTOM DECK"), "CustomHint");
  custom_hint->set_position({0, 430});
  custom_hint->set_size({660, 40});
  custom_hint->set_font_size(20);
  custom_hint->hide();

  locked_panel = panel(*confirm_save, "LockedPanel", {700, 200}, {660, 480});
  locked_name = rich(*locked_panel, "LockedName", {0, 0}, {660, 60}, 28);
  lock_text = rich(*locked_panel, "LockText", {0, 120}, {660, 200}, 24);

  run_summary = panel(*confirm_save, "RunSummary", {700, 200}, {660, 480});
  summary_name = rich(*run_summary, "SummaryName", {0, 0}, {660, 60}, 24);
  // Four lines of headings face two labels on the right: summary_time stands beside the first
  // line, and summary_data starts 30 lower with day, tokens and difficulty. Changing the order
  // here means changing the order in SaveSlots::summary.
  auto* labels = rich(*run_summary, "SummaryLabels", {0, 90}, {300, 200}, 24);
  labels->set_text(eng::tr("PLAY TIME") + "\n" + eng::tr("DAY") + "\n" + eng::tr("TOKENS") + "\n" +
                   eng::tr("DIFFICULTY"));
  summary_time = rich(*run_summary, "SummaryTime", {300, 90}, {360, 40}, 24);
  summary_data = rich(*run_summary, "SummaryData", {300, 120}, {360, 200}, 24);

  confirm_back = button(*confirm_save, eng::tr("BACK"), "ConfirmBack", {40, 780}, {240, 80});
  confirm_delete = button(*confirm_save, eng::tr("DELETE"), "ConfirmDelete", {700, 780}, {300, 80});
  confirm_load = button(*confirm_save, eng::tr("NEW GAME"), "ConfirmLoad", {1040, 780}, {320, 80});
  confirm_back->pressed.connect(root_, [this] { _on_confirm_back_pressed(); });
  confirm_delete->pressed.connect(root_, [this] { _on_confirm_delete_pressed(); });
  confirm_load->pressed.connect(root_, [this] { _on_confirm_load_pressed(); });
  confirm_save->hide();

  pop_up = panel(*root_, "PopUp", {560, 340}, {800, 400});
  auto* pop_shade =
      pop_up->add_child_new<eng::ColorRect>(eng::Color::rgb8(20, 24, 34, 250), "Backdrop");
  pop_shade->set_size({800, 400});
  pop_shade->set_mouse_filter(eng::Control::MOUSE_FILTER_IGNORE);
  pop_up_title = rich(*pop_up, "PopUpTitle", {30, 20}, {740, 50}, 28);
  pop_up_desc = rich(*pop_up, "PopUpDesc", {30, 90}, {740, 180}, 22);
  pop_up_clear = button(*pop_up, eng::tr("CONFIRM"), "PopUpClearButton", {60, 290}, {300, 80});
  pop_up_cancel = button(*pop_up, eng::tr("CANCEL"), "PopUpClearButton2", {440, 290}, {300, 80});
  pop_up_clear->pressed.connect(root_, [this] { _on_pop_up_clear_button_pressed(); });
  pop_up_cancel->pressed.connect(root_, [this] { _on_pop_up_clear_button_2_pressed(); });
  pop_up->hide();

  for (eng::Button* b : {save_buttons[0], save_buttons[1], save_buttons[2], select_back,
                         confirm_load, confirm_delete, confirm_back, pop_up_clear, pop_up_cancel,
                         prev_profile, next_profile})
    b->mouse_entered.connect(root_, [this] { sound("hover"); });

  // Starts fully transparent and hidden. It ignores the mouse even while it fades, so it does not
  // block a second press on the load button; loading_ does that.
  load_cover = root_->add_child_new<eng::ColorRect>(eng::Color{0, 0, 0, 0}, "LoadCover");
  load_cover->set_size({1920, 1080});
  load_cover->set_mouse_filter(eng::Control::MOUSE_FILTER_IGNORE);
  load_cover->hide();
}

void SlotScreens::sound(const std::string& name) {
  if (seams.play_sound) seams.play_sound(name);
}

// The pointer is tested before use, so a panel that has not been built counts as not shown.
bool SlotScreens::slot_list_shown() const {
  return save_select && save_select->is_visible();
}
bool SlotScreens::setup_shown() const {
  return confirm_save && confirm_save->is_visible();
}
bool SlotScreens::popup_shown() const {
  return pop_up && pop_up->is_visible();
}

// The common way out: it hides each of the three panels whichever was open, then hands over to the
// title menu.
void SlotScreens::back_to_title_menu() {
  save_select->hide();
  confirm_save->hide();
  pop_up->hide();
  if (seams.show_title_menu) seams.show_title_menu();
}

// ---- Slot list ----

void SlotScreens::open_slot_list() {
  // The slots are read again on each opening, so the labels follow what is on disk.
  save_info_refresh();
  save_select->show();
  if (seams.is_controller && seams.is_controller()) save_buttons[0]->grab_focus();
}

void SlotScreens::save_info_refresh() {
  // Missing slot folders are created before the slots are read.
  SaveSlots::ensure_folders();
  for (int n = 1; n <= 3; ++n) {
    const SaveSlots::Slot slot = SaveSlots::read(n);
    eng::RichTextLabel& label = *save_labels[n - 1];
    label.set_text(SaveSlots::label(slot));
    // Labels of empty and damaged slots are fitted to one line; a saved slot's label keeps the
    // font size it has.
    if (slot.state != SaveSlots::State::SAVED)
      fit(label, 40);
  }
}

void SlotScreens::_on_save_pressed(int number) {
  sound("click");
  // Stored first, because display_save_info, the load and the delete all take the slot from here.
  save_num_->save_number = number;
  confirm_save->show();
  save_select->hide();
  if (seams.show_corner_block) seams.show_corner_block(false);
  // This first pass still works with the `shown` of the slot viewed before. display_save_info must
  // follow it, since it reads the new slot and then sets the panels and buttons for it.
  update_portrait();
  display_save_info();
  if (seams.is_controller && seams.is_controller()) confirm_load->grab_focus();
}

void SlotScreens::_on_select_back_pressed() {
  sound("back");
  back_to_title_menu();
}

// ---- Set-up panel ----

void SlotScreens::display_save_info() {
  const int n = save_num_->save_number;
  shown = SaveSlots::read(n);
  const std::string slot_text = eng::tr("[center]SAVE ") + std::to_string(n) + " - ";
  if (shown.state == SaveSlots::State::SAVED) {
    // The run's character and difficulty replace the player's current choice before
    // set_portrait_id runs, because check_can_start, which that call reaches, reads them. They
    // stay set afterwards, so an empty slot opened next starts out from them.
    save_num_->current_char = shown.portrait_id;
    save_num_->difficulty = shown.difficulty;
    set_portrait_id(shown.portrait_id);
    // The run's own character is the one button left enabled.
    for (int i = 0; i < 11; ++i) char_buttons[i]->set_disabled(i + 1 != shown.portrait_id);
    const std::string time = SaveSlots::play_time_text(shown.total_play_time);
    summary_time->set_text("[right]" + time);
    summary_data->set_text(SaveSlots::summary(shown));
    confirm_title->set_text(slot_text + time);
    run_summary->show();
    unlocked_panel->hide();
    locked_panel->hide();
    // Must come after set_portrait_id, which disables loading for a locked character. A saved run
    // can be continued even if its character is locked now.
    confirm_load->set_disabled(false);
    confirm_load->set_text(eng::tr("LOAD"));
    confirm_delete->set_disabled(false);
  } else if (shown.state == SaveSlots::State::DAMAGED) {
    // Nothing of it can be shown or continued; deleting is what is left.
    for (eng::Button* b : char_buttons) b->set_disabled(true);
    // Overwrites the character name that update_portrait put there earlier.
    summary_name->set_text("[center]" + eng::tr("DAMAGED SAVE"));
    summary_time->set_text("");
    summary_data->set_text("[right]" + eng::tr("THIS SAVE CANNOT BE LOADED"));
    confirm_title->set_text(slot_text + eng::tr("DAMAGED"));
    run_summary->show();
    unlocked_panel->hide();
    locked_panel->hide();
    confirm_load->set_disabled(true);
    confirm_load->set_text(eng::tr("LOAD"));
    confirm_delete->set_disabled(false);
  } else {
    // A saved or damaged slot viewed before may have disabled these buttons.
    for (eng::Button* b : char_buttons) b->set_disabled(false);
    const int d = save_num_->difficulty;
    // The difficulty is whatever was last chosen or loaded, so the arrows are set from it instead
    // of assuming a start value.
    prev_difficulty->set_disabled(d <= FIRST_DIFFICULTY);
    next_difficulty->set_disabled(d >= LAST_DIFFICULTY);
    run_summary->hide();
    confirm_load->set_text(eng::tr("NEW GAME"));
    confirm_delete->set_disabled(true);
    confirm_title->set_text(slot_text + eng::tr("<EMPTY>"));
    // Runs now that `shown` is empty: it brings back the locked or unlocked panel and lets
    // check_can_start decide about the load button.
    update_portrait();
  }
  fit(*confirm_title, 32);
}

void SlotScreens::_on_confirm_load_pressed() {
  // One press only: a second would count the game and switch the scene again.
  if (loading_ || confirm_load->is_disabled() || shown.state == SaveSlots::State::DAMAGED) return;
  // The button should already be disabled in this case; the test covers a press that gets here in
  // another way. A saved run is not held to it, since its cards come with the run.
  if (shown.state == SaveSlots::State::EMPTY && custom_deck_missing()) return;
  // Set before anything else happens and not cleared here. check_can_start also reads it, so a
  // refresh during the fade does not enable the button again.
  loading_ = true;
  confirm_load->set_disabled(true);
  sound("start");
  if (seams.fade_music) seams.fade_music(2.0);
  const bool flash = seams.enable_flash && seams.enable_flash();
  load_cover->show();
  // Without a tree there is nothing to run a tween, so the game loads at once.
  if (!root_->is_inside_tree()) {
    load_game();
    return;
  }
  // "load" flashes white before the fade to black; "load_noflash" only fades.
  auto tween = root_->create_tween();
  // The fade keeps its real length even if the game's time scale has been changed.
  tween->set_ignore_time_scale(true);
  if (flash) {
    load_cover->color = eng::Color{1, 1, 1, 0.8f};
    // v falls from 1 to 0, which darkens the cover from white to black while its opacity rises
    // from 0.8 to 1: at v = 0.5 it is mid grey at 0.9. This takes 30% of the time and the black
    // holds for the other 70%, so both branches last LOAD_ANIMATION_S and end in full black.
    tween->tween_method<float>(
        root_, [this](float v) { load_cover->color = eng::Color{v, v, v, 0.8f + 0.2f * (1 - v)}; },
        1.0f, 0.0f, LOAD_ANIMATION_S * 0.3);
    tween->tween_interval(LOAD_ANIMATION_S * 0.7);
  } else {
    tween->tween_method<float>(
        root_, [this](float a) { load_cover->color = eng::Color{0, 0, 0, a}; }, 0.0f, 1.0f,
        LOAD_ANIMATION_S);
  }
  // Tween steps run one after another, so the scene changes only when the screen is black.
  tween->tween_callback(root_, [this] { load_game(); });
}

void SlotScreens::load_game() {
  // Called for a continued run too, because count_new_game itself leaves out a slot that has a run
  // file. Its result is not used: the scene changes even when the game could not be counted.
  SaveSlots::count_new_game(save_num_->save_number, portrait_id);
  Events::get().change_scene.emit(std::string(scenes::MAIN));
}

void SlotScreens::_on_confirm_back_pressed() {
  sound("back");
  // Returns to the slot list, one step back, while the close button leaves for the title menu. The
  // choice of character and difficulty is kept.
  confirm_save->hide();
  save_select->show();
  if (seams.is_controller && seams.is_controller()) save_buttons[0]->grab_focus();
}

void SlotScreens::_on_confirm_close_pressed() {
  sound("back");
  back_to_title_menu();
}

// ---- Character and difficulty ----

bool SlotScreens::locked(int character) const {
  // The highest portrait id is locked whatever the lock table says, so it can be looked at but not
  // started.
  if (character >= MAX_PORTRAIT_ID) return true;
  // Without lock information character 1 alone is open; an id missing from the table is treated
  // the same way further down.
  if (!seams.char_lock_status) return character != 1;
  const std::map<int, bool> locks = seams.char_lock_status();
  const auto it = locks.find(character);
  return it == locks.end() ? character != 1 : it->second;
}

void SlotScreens::set_portrait_id(int id) {
  // An id out of range is pulled to the nearest valid one, so 0 becomes 1.
  portrait_id = std::clamp(id, 1, MAX_PORTRAIT_ID);
  // An id above 11 matches no button and leaves the whole list released.
  for (int i = 0; i < 11; ++i) char_buttons[i]->set_pressed_no_signal(i + 1 == portrait_id);
  update_portrait();
}

void SlotScreens::update_portrait() {
  const int n = portrait_id;
  // A character without a row shows an empty name, and an empty lock text if it is locked.
  const auto row = save_num_->prof_names.find(n);
  const std::string name = row == save_num_->prof_names.end() ? "" : row->second.name;
  const bool is_locked = locked(n);
  frame_label->set_text(is_locked ? "?" : std::to_string(n));
  unlocked_panel->set_visible(!is_locked);
  locked_panel->set_visible(is_locked);
  if (is_locked) {
    confirm_load->set_disabled(true);
    lock_text->set_text("[center]" +
                        (row == save_num_->prof_names.end() ? "" : row->second.lock_desc));
  }
  // For a saved or damaged slot the run summary takes this place, so both panels are hidden again
  // after being set above.
  if (shown.state != SaveSlots::State::EMPTY) {
    unlocked_panel->hide();
    locked_panel->hide();
  }
  // Must be set before check_can_start, which looks for this character among those that cleared
  // the difficulty.
  save_num_->current_char = n;
  for (eng::RichTextLabel* label : {char_name, locked_name, summary_name})
    label->set_text("[center]" + name);
  fit(*char_name, NAME_SIZE);
  fit(*locked_name, NAME_SIZE);
  check_can_start();
  update_colors();
}

void SlotScreens::difficulty_text() {
  const int d = save_num_->difficulty;
  // The table is keyed by the number as text, such as "-1" or "3". A difficulty without an entry
  // shows nothing.
  const auto it = save_num_->all_difficulties.find(std::to_string(d));
  if (it == save_num_->all_difficulties.end())
    difficulty_label->set_text("");
  else if (it->second.lock_status)
    difficulty_label->set_text("[center][color=firebrick]" + eng::tr("LOCKED"));
  else
    difficulty_label->set_text("[center]" + it->second.name);
  fit(*difficulty_label, DIFFICULTY_SIZE);
}

// Decides whether the chosen character and difficulty can begin a new game, then updates what
// depends on it: the win mark, the difficulty text, the custom deck hint, the load button and the
// tutorial box. The character must be unlocked, the difficulty within range and listed, and its
// entry not locked.
void SlotScreens::check_can_start() {
  const int n = portrait_id;
  const int d = save_num_->difficulty;
  const auto it = save_num_->all_difficulties.find(std::to_string(d));
  const bool in_range = d >= FIRST_DIFFICULTY && d <= LAST_DIFFICULTY;
  bool can_start = false;
  // Hidden first, so the mark does not linger from the previous choice when one of the tests below
  // fails.
  win_check->hide();
  if (!locked(n) && in_range && it != save_num_->all_difficulties.end()) {
    can_start = !it->second.lock_status;
    if (can_start) {
      const auto& cleared = it->second.cleared_chars;
      win_check->set_visible(std::find(cleared.begin(), cleared.end(), save_num_->current_char) !=
                             cleared.end());
      // Just past the end of the heading's text, whatever its translation.
      if (win_check->is_visible())
        win_check->set_position({difficulty_heading->get_position().x +
                                     difficulty_heading->get_content_size().x + WIN_MARK_GAP,
                                 win_check->get_position().y});
    }
  }
  difficulty_text();
  can_start_ = can_start;
  const bool no_cards = can_start && custom_deck_missing();
  custom_hint->set_visible(no_cards);
  // The load button is set here for an empty slot alone; display_save_info sets it for the others.
  // While loading it stays disabled.
  if (shown.state == SaveSlots::State::EMPTY && !loading_)
    confirm_load->set_disabled(!can_start || no_cards);
  if (seams.choice_changed) seams.choice_changed();

  // The tutorial is offered for character 1 on difficulty 0 or -1, in an empty slot where the game
  // can start.
  const bool withdrawn =
      !can_start || n != 1 || (d != 0 && d != -1) || shown.state != SaveSlots::State::EMPTY;
  // Read before the box is disabled and hidden, since either may take its focus away. It decides
  // below whether the focus must move on, so that a gamepad player is not left without a focused
  // control.
  const bool had_focus = tutorial_toggle->has_focus();
  // Each check starts from an unticked box, so a tick made by hand does not survive a change of
  // character or difficulty.
  tutorial_toggle->set_pressed(false);
  tutorial_toggle->set_disabled(withdrawn);
  tutorial_toggle->set_visible(!withdrawn);
  tutorial_label->set_visible(!withdrawn);
  if (withdrawn) {
    if (had_focus && seams.focus_deck_preview) seams.focus_deck_preview();
    return;
  }
  bool first_run = false;
  // The callback has to run before look returns, because first_run is used straight after it. The
  // box is ticked in advance when the meta file was read and "tutorial_complete" is missing or
  // false; a failed read leaves it unticked.
  MetaFile::look([&first_run](eng::ReadStatus status, const MetaFile::Json& data) {
    first_run = status == eng::ReadStatus::Ok &&
                data.value("tutorial_complete", MetaFile::Json(false)) == MetaFile::Json(false);
  });
  if (first_run) tutorial_toggle->set_pressed(true);
  tutorial_toggle->set_text(tutorial_toggle->is_pressed() ? "X" : "");
}

bool SlotScreens::custom_deck_missing() const {
  // A run without a card would have nothing to play on its first day.
  if (portrait_id != SaveSlots::CUSTOM_CHAR) return false;
  const auto& deck = save_num_->custom_deck;
  // The deck counts as missing unless it is a JSON object with at least one entry, so null and an
  // array also hold back the start.
  return !deck.is_object() || deck.empty();
}

// Colours the texts and arrows with the character's own colour. The name of a locked character is
// shown, but its colour is not: the default accent stands in for it.
void SlotScreens::update_colors() {
  std::string hex = LOCKED_ACCENT;
  if (!locked(portrait_id)) {
    const auto it = save_num_->char_info.find(std::to_string(portrait_id));
    if (it != save_num_->char_info.end()) hex = it->second.text_color;
  }
  const eng::Color accent = hex_color(hex);
  for (eng::RichTextLabel* label : {confirm_title, char_name, locked_name, lock_text,
                                    difficulty_label, summary_name, summary_time, summary_data})
    label->set_default_color(accent);
  for (eng::Label* label : {frame_label, win_check, tutorial_label, custom_hint})
    label->set_font_color(accent);
  for (eng::Button* b : {prev_profile, next_profile, prev_difficulty, next_difficulty,
                         tutorial_toggle, confirm_back, confirm_close})
    b->set_font_color(accent);
  update_character_looks();
}

void SlotScreens::update_character_looks() {
  for (int c = 1; c <= 11; ++c) {
    // The locked look is the default, and an unlocked character without a colour entry keeps it
    // too.
    CharacterButton::Look look = CharacterButton::lock_box();
    if (!locked(c))
      if (const auto it = save_num_->char_info.find(std::to_string(c)); it != save_num_->char_info.end())
        look = CharacterButton::own(hex_color(it->second.text_color));
    char_buttons[c - 1]->set_look(look);
  }
}

// The focused button shows pressed; the character itself is chosen only by its press.
void SlotScreens::_on_char_focus_entered(int number) {
  CharacterButton* b = char_buttons[number - 1];
  if (!b->is_pressed()) b->set_pressed_no_signal(true);
}

void SlotScreens::_on_char_pressed(int number) {
  if (shown.state != SaveSlots::State::EMPTY) {
    // A saved run's character stays; the press only took the button's state away.
    for (int i = 0; i < 11; ++i) char_buttons[i]->set_pressed_no_signal(i + 1 == portrait_id);
    return;
  }
  sound("click");
  // A locked character may be selected as well; its panel then shows how to unlock it and the
  // start stays disabled.
  set_portrait_id(number);
}

void SlotScreens::_on_next_difficulty_pressed() {
  sound("click");
  // Clamped even though the arrow is disabled at the end, so an extra press cannot leave the
  // range. A step up always leaves a lower difficulty to return to, so the other arrow can be
  // enabled without a test.
  save_num_->difficulty = std::min(save_num_->difficulty + 1, LAST_DIFFICULTY);
  prev_difficulty->set_disabled(false);
  next_difficulty->set_disabled(save_num_->difficulty >= LAST_DIFFICULTY);
  check_can_start();
}

void SlotScreens::_on_prev_difficulty_pressed() {
  sound("click");
  save_num_->difficulty = std::max(save_num_->difficulty - 1, FIRST_DIFFICULTY);
  next_difficulty->set_disabled(false);
  prev_difficulty->set_disabled(save_num_->difficulty <= FIRST_DIFFICULTY);
  check_can_start();
}

void SlotScreens::_on_next_profile_image_pressed() {
  if (shown.state != SaveSlots::State::EMPTY) return;
  sound("click");
  // The portraits form a ring: after the last comes 1, and going back from 1 gives the last. This
  // is how portraits that have no button in the list are reached.
  set_portrait_id(portrait_id < MAX_PORTRAIT_ID ? portrait_id + 1 : 1);
}

void SlotScreens::_on_prev_profile_image_pressed() {
  if (shown.state != SaveSlots::State::EMPTY) return;
  sound("click");
  set_portrait_id(portrait_id > 1 ? portrait_id - 1 : MAX_PORTRAIT_ID);
}

// Handles a gamepad action and returns whether it belonged to this panel. It returns true even if
// nothing moved, at the end of the list or on a disabled arrow, so the caller can tell a used
// action from one meant for something else.
bool SlotScreens::step_choice(const std::string& action) {
  if (!setup_shown() || popup_shown() || shown.state != SaveSlots::State::EMPTY) return false;
  if (action == "ControllerAltUp" || action == "ControllerAltDown") {
    // From the pressed entry; with none pressed (the placeholder portrait), the first.
    int pressed = 0;
    for (int c = 1; c <= 11 && !pressed; ++c)
      if (char_buttons[c - 1]->is_pressed()) pressed = c;
    // From button 4, up gives 3 and down gives 5. Up from 1 gives 0, which the range test drops:
    // unlike the portrait arrows, the list does not wrap around.
    const int next = pressed == 0 ? 1 : pressed + (action == "ControllerAltUp" ? -1 : 1);
    if (next >= 1 && next <= 11) char_buttons[next - 1]->pressed.emit();
    return true;
  }
  eng::Button* arrow = action == "ControllerAltPrev"   ? prev_difficulty
                       : action == "ControllerAltNext" ? next_difficulty
                                                       : nullptr;
  if (!arrow) return false;
  // Emitting the signal takes the same path as a mouse press, click sound included.
  if (!arrow->is_disabled()) arrow->pressed.emit();
  return true;
}

void SlotScreens::_on_tutorial_toggle_button_toggled(bool on) {
  save_num_->tutorial_enabled = on;
  // The box shows its mark while the tutorial is chosen.
  tutorial_toggle->set_text(on ? "X" : "");
}

// ---- Pop-up ----

void SlotScreens::trigger_simple_popup(const std::string& title_text, const std::string& desc_text,
                                       PopupMode mode) {
  pop_up_title->set_text("[left]" + eng::tr(title_text));
  pop_up_desc->set_text("[center]" + eng::tr(desc_text));
  // The text is revealed over 0.3 seconds in real time. Outside the tree no tween can run, so it
  // is shown whole at once.
  pop_up_desc->set_visible_ratio(0.0f);
  if (root_->is_inside_tree()) {
    auto tween = root_->create_tween();
    tween->set_ignore_time_scale(true);
    tween->tween_method<float>(
        root_, [this](float r) { pop_up_desc->set_visible_ratio(r); }, 0.0f, 1.0f, 0.3);
  } else {
    pop_up_desc->set_visible_ratio(1.0f);
  }
  pop_up->show();
  // The confirm and cancel handlers choose what to do from this mode, so each new question has to
  // set it.
  popup_mode = mode;
  if (seams.is_controller && seams.is_controller()) pop_up_clear->grab_focus();
}

void SlotScreens::_on_confirm_delete_pressed() {
  if (confirm_delete->is_disabled()) return;
  sound("back");
  const int n = save_num_->save_number;
  selected_file = SlotFolder::folder(n);
  confirm_save->hide();
  // Read again instead of using `shown`, so the question fits the file as it is now. Nothing is
  // deleted yet; that waits for the pop-up's confirm button.
  const SaveSlots::Slot slot = SaveSlots::read(n);
  const std::string title = eng::tr("DELETE SAVE ") + std::to_string(n);
  if (slot.state == SaveSlots::State::DAMAGED) {
    trigger_simple_popup(title,
                         eng::tr("THIS SAVE IS DAMAGED AND CANNOT BE LOADED. \nDELETE IT?"),
                         PopupMode::DELETE_SLOT);
    return;
  }
  trigger_simple_popup(
      title,
      eng::tr(slot.is_endless
                  ? "DO YOU REALLY WISH TO DELETE SAVE? \n(THIS GAME IS IN INFINITY MODE, AND "
                    "WILL NOT COUNT AS A LOSS EVEN IF DELETED)."
                  : "DO YOU REALLY WISH TO DELETE SAVE? \nTHIS WILL ADD A LOSS TO YOUR LIFE "
                    "TIME STATISTICS."),
      PopupMode::DELETE_SLOT);
}

// Reports a result in the same pop-up, replacing the question. Its mode makes both buttons lead
// back to the title menu.
void SlotScreens::notice(const std::string& desc) {
  trigger_simple_popup(eng::tr("DELETE SAVE"), eng::tr(desc), PopupMode::NOTICE);
}

// Carries out whatever the pop-up asked. A branch either ends in back_to_title_menu, which also
// closes the pop-up, or opens another text in it and returns, leaving it on screen. A damaged slot
// takes two confirmations: DELETE_SLOT leads to DELETE_DAMAGED, and only that one deletes.
void SlotScreens::_on_pop_up_clear_button_pressed() {
  sound("click");
  const int n = save_num_->save_number;
  switch (popup_mode) {
    case PopupMode::NOTICE:
      back_to_title_menu();
      return;
    case PopupMode::DELETE_DAMAGED: {
      const SaveSlots::Deleted done = SaveSlots::delete_damaged(n);
      save_info_refresh();
      if (done == SaveSlots::Deleted::PARTIAL) {
        notice("Could not remove every file of this save. Some of its files are still there.");
        return;
      }
      back_to_title_menu();
      return;
    }
    case PopupMode::DELETE_SLOT: {
      // The slot is read once more at the moment of confirming, because it may have changed while
      // the question was open.
      if (SaveSlots::read(n).state == SaveSlots::State::DAMAGED) {
        // A damaged run cannot be archived: ask once more before it goes for good.
        trigger_simple_popup(eng::tr("DELETE SAVE ") + std::to_string(n),
                             eng::tr("THIS SAVE CANNOT BE ARCHIVED AND WILL BE LOST FOR GOOD. "
                                     "\nDELETE IT ANYWAY?"),
                             PopupMode::DELETE_DAMAGED);
        return;
      }
      const SaveSlots::Deleted done = SaveSlots::delete_save(n);
      // The labels are refreshed before the result is examined, since a partial deletion may have
      // changed the slot too.
      save_info_refresh();
      switch (done) {
        case SaveSlots::Deleted::ARCHIVE_FAILED:
          notice("Could not archive this save. The original save has been kept.");
          return;
        case SaveSlots::Deleted::META_UNREADABLE:
          notice("Could not read lifetime statistics. The original save has been kept.");
          return;
        case SaveSlots::Deleted::PARTIAL:
          notice("Could not remove every file of this save. Some of its files are still there.");
          return;
        // A slot that held no run file is as empty as the player wanted, so it ends like a
        // successful deletion.
        case SaveSlots::Deleted::NOTHING:
        case SaveSlots::Deleted::DELETED:
          break;
      }
      back_to_title_menu();
      return;
    }
    case PopupMode::DELETE_HISTORY: {
      const std::string folder(RunArchive::FOLDER);
      // A folder that does not exist is no error. It is then created again, so the archive is left
      // empty instead of missing. Failures are logged and the player returns to the menu either
      // way.
      if (eng::exists(folder) && !eng::remove_dir(folder))
        eng::log_error("Cannot remove directory: " + folder);
      if (!eng::make_dir(folder)) eng::log_error("Cannot create directory: " + folder);
      back_to_title_menu();
      return;
    }
    case PopupMode::RESET_WIN_RATE:
      // Left unread, the file stays as it is rather than lose everything else it holds.
      if (!MetaFile::edit([](MetaFile::Json& meta) {
            // win_rate is derived from the win and loss counts, so it has to be reset with them or
            // it would contradict them.
            for (const char* key : {"lose_count", "game_count", "win_count", "win_rate"})
              meta[key] = 0;
          }))
        eng::log_error("Cannot reset the win rate: the meta file cannot be read");
      back_to_title_menu();
      return;
  }
}

void SlotScreens::_on_pop_up_clear_button_2_pressed() {
  sound("click");
  pop_up->hide();
  // Cancelling either deletion question goes back to the slot list, where the player came from,
  // and shows the corner block that _on_save_pressed had hidden. The other modes return to the
  // title menu.
  if (popup_mode == PopupMode::DELETE_SLOT || popup_mode == PopupMode::DELETE_DAMAGED) {
    save_select->show();
    if (seams.show_corner_block) seams.show_corner_block(true);
    if (seams.is_controller && seams.is_controller()) save_buttons[0]->grab_focus();
    return;
  }
  back_to_title_menu();
}

}  // namespace qm
