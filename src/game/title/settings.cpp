/*
 * Lays out the settings panel in code and carries values between its controls and the settings
 * file. Loading goes from the file to the controls through setters that raise no signal, so
 * showing the file never saves it. A user's change takes the opposite path: a handler tidies the
 * controls, update_settings_save collects their values into one JSON object, the file is updated,
 * and then the host is asked to apply it. Volumes pass through the slider to the bar, and the bar
 * is what gets saved. Two settings are stored in another form than their toggle shows, which
 * pressed_value and is_pressed_by translate in opposite directions.
 */
#include "game/title/settings.h"

#include <algorithm>
#include <cmath>

#include "engine/io/translation.h"
#include "engine/ui/button.h"
#include "engine/ui/color_rect.h"
#include "engine/ui/h_slider.h"
#include "engine/ui/label.h"
#include "engine/ui/progress_bar.h"
#include "engine/ui/rich_text_label.h"
#include "engine/ui/toggle_button.h"
#include "game/core/game_numbers.h"
#include "game/catalogue/korean_wrap.h"
#include "game/core/game_window.h"
#include "game/save/global_settings.h"

namespace qm {
namespace {

using Json = global_settings::Json;

constexpr float PANEL_W = 760, PANEL_H = 660;
constexpr float ROW_H = 44, TOGGLE_W = 300;
constexpr double BIG_TOOLTIP_SCALE = 1.2;
constexpr float TITLE_X = 40, TITLE_Y = 8, TITLE_H = 64;
constexpr int TITLE_SIZE = 40, TITLE_MIN_SIZE = 8;
constexpr eng::Vec2 TOOLTIP_OFFSET{-145.0f, 20.0f};

// The value a pressed toggle stands for; released, the other one.
Json pressed_value(const std::string& key, bool pressed) {
  // These two keys do not store the toggle's state as it is: a pressed "queued_time_mult" is
  // stored as 2 and a released one as 1, while a pressed "desaturate" is stored as false because
  // its label reads SATURATION. A special case added here needs its inverse in is_pressed_by, or
  // the toggle flips on the next load.
  if (key == "queued_time_mult") return pressed ? 2 : 1;
  if (key == "desaturate") return !pressed;
  return pressed;
}

bool is_pressed_by(const std::string& key, const global_settings& s) {
  if (key == "queued_time_mult") return s.queued_time_mult == 2;
  if (key == "desaturate") return !s.desaturate;
  // The other keys are looked up by name in the serialized settings, so a new plain toggle needs
  // no code here. A key that is missing there or not a boolean shows as released.
  const Json dict = s.to_json();
  auto it = dict.find(key);
  return it != dict.end() && it->is_boolean() && it->get<bool>();
}

// The index order must match VOLUME_KEYS and the names in build: master, effects, music. Anything
// other than 0 and 1 reads the music volume.
double stored_volume(const global_settings& s, int index) {
  return index == 0 ? s.master_vol : index == 1 ? s.sfx_vol : s.bgm_vol;
}

}  // namespace

const std::vector<settings::ToggleRow>& settings::toggle_rows() {
  // The order here is the order on screen, left to right and then down. Each key is both the
  // settings key that is saved and the name toggle() finds the button by; "old_bgm", "fullscreen"
  // and "big_tooltip" are looked up literally elsewhere in the panel and must stay in the list.
  static const std::vector<ToggleRow> rows = {
      {"old_bgm", "MAIN THEME ONLY",
       "WHEN ENABLED, ONLY THE MAIN THEME WILL PLAY IN THE BACKGROUND.\nYOU MUST RELOAD THE SAVE TO "
       "APPLY THIS CHANGE."},
      {"fullscreen", "FULLSCREEN", "WHEN ENABLED, GAME WILL BE DISPLAYED IN FULLSCREEN MODE."},
      {"mouse_move", "MOUSE MOVEMENT",
       "WHEN ENABLED, SCREEN WILL SHIFT BASED ON THE CURSOR MOVEMENT.\n\nDISABLING IS RECOMMENDED "
       "ON SMALLER DISPLAYS."},
      {"noise", "NOISE FILTER", "WHEN ENABLED, NOISE EFFECT WILL OVERLAY THE SCREEN."},
      {"filter", "CRT EFFECT",
       "WHEN ENABLED, GRILLE EFFECT WILL OVERLAY THE SCREEN.\n\nDISABLING IS RECOMMENDED ON SMALLER "
       "DISPLAYS."},
      {"glow", "GLOW EFFECT", "WHEN ENABLED, GLOW EFFECT WILL OVERLAY THE SCREEN."},
      {"desaturate", "SATURATION", "WHEN ENABLED, COLORS WILL BE MORE SATURATED"},
      {"queued_time_mult", "SLOWER CARDS",
       "WHEN ENABLED, CARDS AND PERKS WILL TRIGGER WITH LONGER DELAYS IN BETWEEN."},
      {"card_popup", "CARD POPUPS",
       "WHEN ENABLED, POPUPS SHOWING PRICE CHANGES WILL BE DISPLAYED OVER CARDS WHEN THEY TRIGGER."},
      {"screenshake", "SCREEN SHAKE",
       "WHEN ENABLED, SCREEN WILL HAVE A SLIGHT SHAKE ANIMATION EACH TIME CARD'S TRIGGER."},
      {"flash", "SCREEN FLASH", "WHEN ENABLED, ALL SCREEN FLASH ANIMATIONS WILL BE ENABLED."},
      {"big_tooltip", "BIG TOOLTIPS",
       "WHEN ENABLED, TOOLTIPS ON PERKS, CARDS, AND EVENTS WILL BE ENLARGED."},
      {"advanced_chart_options", "CHART OPTIONS",
       "WHEN ENABLED, ADVANCED OPTIONS WILL BE DISPLAYED IN CHART"},
      {"modify_reset", "RESET MOVE MODE",
       "WHEN ENABLED, CARD MOVE/DISCARD MODE WILL RESET AFTER MAKING EACH MOVE INSTEAD OF STAYING "
       "IN THE SAME MODE."},
      {"confirm_action", "CONFIRM ACTIONS",
       "WHEN ENABLED, CERTAIN ACTIONS WILL ASK FOR CLICKING ONCE MORE TO PROCEED IN SUBOPTIMAL "
       "SITUATIONS."},
  };
  return rows;
}

std::string settings::speed_tooltip(int index) {
  switch (index) {
    case 0:
      return eng::tr("WHEN ENABLED, THE GAME WILL RUN IN NORMAL SPEED.");
    case 1:
      return eng::tr("WHEN ENABLED, THE GAME WILL RUN IN 2X SPEED.");
    case 2:
      return eng::tr("WHEN ENABLED, THE GAME WILL RUN IN 4X SPEED.");
    default: {
      // The 8X text reuses the translated 4X text and turns each '4' into '8', so it needs no
      // translation entry of its own. A translation of the 4X text must therefore contain no '4'
      // other than the speed.
      std::string text = eng::tr("WHEN ENABLED, THE GAME WILL RUN IN 4X SPEED.");
      std::replace(text.begin(), text.end(), '4', '8');
      return text;
    }
  }
}

settings::settings() : eng::Control("settings") {
  set_size({PANEL_W, PANEL_H});
  build();
}

void settings::build() {
  add_child_new<eng::ColorRect>(eng::Color::rgb8(16, 20, 28))->set_size({PANEL_W, PANEL_H});
  title_ = add_child_new<eng::RichTextLabel>("[center]" + eng::tr("SETTINGS"), "Title");
  title_->set_autowrap(true);
  title_->set_position({TITLE_X, TITLE_Y});
  title_->set_size({PANEL_W - 2 * TITLE_X, TITLE_H});
  title_->set_mouse_filter(MOUSE_FILTER_IGNORE);

  // Sound: three volume rows.
  const char* volume_names[3] = {"MASTER", "EFFECTS", "MUSIC"};
  // Rows stand at y 80, 124 and 168, above the toggles that start at 230.
  for (int i = 0; i < 3; ++i) {
    const float y = 80 + i * ROW_H;
    VolumeRow& row = volumes_[i];
    add_child_new<eng::Label>(eng::tr(volume_names[i]))->set_position({40, y});
    row.minus = add_child_new<eng::Button>("-");
    row.minus->set_position({200, y});
    row.minus->set_size({36, 36});
    row.bar = add_child_new<eng::ProgressBar>();
    row.bar->set_position({250, y + 8});
    row.bar->set_size({300, 20});
    row.slider = add_child_new<eng::HSlider>();
    row.slider->set_position({250, y});
    row.slider->set_size({300, 36});
    // Bar and slider share one range and step, so the bar can take over the slider's value
    // unchanged; saving relies on that because it reads the bar.
    for (eng::Range* r : {static_cast<eng::Range*>(row.bar), static_cast<eng::Range*>(row.slider)}) {
      r->set_min(0);
      r->set_max(100);
      r->set_step(1);
    }
    row.plus = add_child_new<eng::Button>("+");
    row.plus->set_position({564, y});
    row.plus->set_size({36, 36});
    row.label = add_child_new<eng::RichTextLabel>();
    row.label->set_position({610, y});
    row.label->set_size({100, 36});
    row.slider->value_changed.connect(this, [this, i](double v) { _on_volume_changed(i, v); });
    // Value changes during a drag already save through _on_volume_changed; the end of a drag that
    // changed something saves once more.
    row.slider->drag_ended.connect(this, [this](bool changed) {
      if (changed && has_host_) update_settings_save();
    });
    // The buttons move the slider rather than the bar, so a step takes the same path as a drag:
    // value_changed, then the display, then the save.
    row.minus->pressed.connect(this, [this, i] {
      volumes_[i].slider->set_value(volumes_[i].slider->get_value() - VOLUME_STEP);
    });
    row.plus->pressed.connect(this, [this, i] {
      volumes_[i].slider->set_value(volumes_[i].slider->get_value() + VOLUME_STEP);
    });
  }

  // The toggles, in two columns, then the four speeds.
  const auto& rows = toggle_rows();
  for (std::size_t n = 0; n < rows.size(); ++n) {
    const ToggleRow& r = rows[n];
    auto* b = add_child_new<eng::ToggleButton>(eng::tr(r.label), r.key);
    // Even entries go to the left column at x 40, odd ones to the right at x 380. Entry 5, for
    // example, is in column 1 and row 2, at y 230 + 2 * 44 = 318.
    b->set_position({40 + (n % 2) * (TOGGLE_W + 40), 230 + (n / 2) * ROW_H});
    b->set_size({TOGGLE_W, 36});
    const std::string key = r.key;
    const std::string tip = r.tooltip;
    b->pressed.connect(this, [this, key] { _on_toggle_pressed(key); });
    // The tooltip is translated when it is shown, whereas the label was translated once when the
    // panel was built.
    b->mouse_entered.connect(this, [this, b, tip] { show_tooltip(eng::tr(tip), b->get_position()); });
    b->mouse_exited.connect(this, [this] { hide_tooltip(); });
    toggles_.emplace_back(key, b);
  }
  // Rounds the toggle rows up so that an odd last toggle still gets its own row: 15 toggles take 8
  // rows, which puts the speeds at 230 + 8 * 44 = 582.
  const float speed_y = 230 + ((rows.size() + 1) / 2) * ROW_H;
  for (int i = 0; i < 4; ++i) {
    auto* b = add_child_new<eng::ToggleButton>(std::to_string(SPEEDS[i]) + "X");
    b->set_position({40 + i * 120.0f, speed_y});
    b->set_size({100, 36});
    speed_toggles_[i] = b;
    b->pressed.connect(this, [this, i] { _on_speed_pressed(i); });
    // Every speed's tooltip stands at the last speed toggle.
    b->mouse_entered.connect(
        this, [this, i] { show_tooltip(speed_tooltip(i), speed_toggles_[3]->get_position()); });
    b->mouse_exited.connect(this, [this] { hide_tooltip(); });
  }

  // Only the frame and its text are resized later; the outer control is what gets positioned,
  // scaled, shown and hidden.
  tooltip_ = add_child_new<eng::Control>("Tooltip");
  auto* frame = tooltip_->add_child_new<eng::ColorRect>(eng::Color::rgb8(0, 0, 0));
  frame->set_name("Frame");
  tooltip_desc_ = frame->add_child_new<eng::RichTextLabel>();
  tooltip_desc_->set_position({6, 6});
  tooltip_desc_->set_size({320, 40});
  tooltip_->hide();
}

// Runs on each entry into the tree, so a panel that is taken out and added again shows the file's
// current values.
void settings::_enter_tree() {
  eng::Control::_enter_tree();
  fit_title();
  // Reading creates a missing file with the defaults.
  update_settings_load();
}

void settings::fit_title() {
  // A translated title that would wrap is made smaller until it takes one line, and
  // moved down by half the height it gave up, so that it stays centred in its band.
  const std::string text = title_->get_text();
  title_->set_font_size(TITLE_SIZE);
  title_->set_position({TITLE_X, TITLE_Y});
  // A single "0" at full size measures how much of the band one line leaves free, as the reference
  // for centring the real text.
  title_->set_text("0");
  const float free_at_full = title_->get_size().y - title_->get_content_height();
  title_->set_text(text);
  // The first pass sets the full size again and the next ones go down by one: 40, 39, 38 and so
  // on. It ends at one line or at the minimum size, so a very long title may still wrap.
  for (int step = 0; title_->get_line_count() > 1 && title_->get_font_size() > TITLE_MIN_SIZE;
       ++step)
    title_->set_font_size(TITLE_SIZE - step);
  const float free_now = title_->get_size().y - title_->get_content_height();
  // With a band of 64, text that shrinks from 50 to 30 high leaves 34 free instead of 14, so the
  // title moves down by 10.
  title_->set_position({TITLE_X, TITLE_Y + (free_now - free_at_full) / 2});
}

void settings::set_mainscreen(Host host) {
  host_ = std::move(host);
  // Set before the early return, because mouse players need their volume changes saved as well.
  has_host_ = true;
  if (!host_.is_controller || !host_.is_controller()) return;
  for (auto& [key, b] : toggles_) b->set_focus_mode(FOCUS_ALL);
  for (eng::Button* b : speed_toggles_) b->set_focus_mode(FOCUS_ALL);
  for (VolumeRow& row : volumes_) {
    row.minus->set_focus_mode(FOCUS_ALL);
    row.plus->set_focus_mode(FOCUS_ALL);
  }
  // Focus can be taken only inside the tree, so the host should add the panel before setting
  // itself if a gamepad is in use.
  if (is_inside_tree()) toggle("old_bgm")->grab_focus();
}

// Returns null for an unknown key. The callers in the panel use the result directly, which holds
// as long as their keys are in toggle_rows.
eng::Button* settings::toggle(const std::string& key) const {
  for (const auto& [k, b] : toggles_)
    if (k == key) return b;
  return nullptr;
}

void settings::update_settings_load() {
  const global_settings s = global_settings::from_json(global_settings::load_file());
  for (auto& [key, b] : toggles_) b->set_pressed_no_signal(is_pressed_by(key, s));
  // A stored speed that is not among SPEEDS leaves the four toggles released.
  for (int i = 0; i < 4; ++i) speed_toggles_[i]->set_pressed_no_signal(s.game_speed == SPEEDS[i]);
  set_tooltip_scale(s.big_tooltip);
  for (int i = 0; i < 3; ++i) {
    const double v = stored_volume(s, i);
    // No signal is raised here, so show_volume has to bring the bar and the percentage up to date
    // by hand.
    volumes_[i].slider->set_value_no_signal(v);
    show_volume(i, v);
  }
}

void settings::update_settings_save() {
  Json changes = Json::object();
  for (auto& [key, b] : toggles_) changes[key] = pressed_value(key, b->is_pressed());
  // With no speed pressed, "game_speed" is left out of the changes.
  for (int i = 0; i < 4; ++i)
    if (speed_toggles_[i]->is_pressed()) {
      changes["game_speed"] = SPEEDS[i];
      break;
    }
  set_tooltip_scale(toggle("big_tooltip")->is_pressed());
  for (int i = 0; i < 3; ++i) changes[VOLUME_KEYS[i]] = volumes_[i].bar->get_value();
  // A file that vanished or was damaged meanwhile starts again from the defaults.
  global_settings::update_file(changes);
  // Comes last because the host reads the file that was just written.
  if (host_.setup_settings) host_.setup_settings();
}

void settings::_on_toggle_pressed(const std::string& key) {
  // The toggle has already changed when this runs, so pressed means fullscreen was just requested.
  // The window still has its old size at this point, since the host switches only during
  // update_settings_save.
  if (key == "fullscreen" && toggle(key)->is_pressed()) {
    // The windowed size is remembered before the host goes fullscreen.
    const GameWindow& window = game_window();
    if (!window.is_fullscreen())
      global_settings::update_file(
          Json{{"screen_res_x", window.width()}, {"screen_res_y", window.height()}});
  }
  update_settings_save();
}

void settings::_on_speed_pressed(int index) {
  // The four speeds behave as a radio group. The others are released without a signal, so one
  // press leads to one save.
  if (speed_toggles_[index]->is_pressed()) {
    for (int i = 0; i < 4; ++i)
      if (i != index) speed_toggles_[i]->set_pressed_no_signal(false);
  } else {
    // Exactly one speed stays chosen.
    speed_toggles_[index]->set_pressed_no_signal(true);
  }
  update_settings_save();
}

void settings::_on_volume_changed(int index, double value) {
  // Must precede the save, which takes the volume from the bar that this updates.
  show_volume(index, value);
  if (has_host_) update_settings_save();
}

void settings::show_volume(int index, double value) {
  volumes_[index].bar->set_value(value);
  volumes_[index].label->set_text("[right]" + GameNumbers::text(value) + "%");
}

void settings::show_tooltip(const std::string& desc, eng::Vec2 newposition) {
  // The position is the hovered toggle's, in panel coordinates.
  tooltip_->set_position(newposition + TOOLTIP_OFFSET);
  tooltip_desc_->set_text(desc);
  // Broken at spaces for Korean before the frame is sized to the lines.
  tooltip_desc_->set_text(wrap_text(*tooltip_desc_, eng::locale()));
  tooltip_->show();
  auto* frame = static_cast<eng::Control*>(tooltip_desc_->get_parent());
  const float h = tooltip_desc_->get_content_height();
  // The sizes follow the text height h: the label gets h + 10, and the frame adds the 6 margin on
  // both sides, giving h + 22 by 332 wide.
  tooltip_desc_->set_size({tooltip_desc_->get_size().x, h + 10});
  frame->set_size({tooltip_desc_->get_size().x + 12, h + 22});
  // A negative offset makes the frame grow upwards from the tooltip's origin. For h = 40 the frame
  // is 62 high and starts at -97, so its lower edge stays 35 above the origin however long the
  // text is.
  frame->set_position({0, -(frame->get_size().y + 35)});
}

void settings::hide_tooltip() {
  tooltip_->hide();
}

void settings::set_tooltip_scale(bool big) {
  const float s = big ? static_cast<float>(BIG_TOOLTIP_SCALE) : 1.0f;
  tooltip_->set_scale({s, s});
}

}  // namespace qm
