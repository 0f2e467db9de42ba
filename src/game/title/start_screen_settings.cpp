// The title screen's side of the settings file: completing it when the screen opens,
// applying it (at start-up and after every change in the settings panel) and storing
// the window size, the candle colours and the language when the screen is left.
#include <string>

#include "engine/core/scene_tree.h"
#include "engine/io/translation.h"
#include "engine/ui/color_rect.h"
#include "game/core/game_window.h"
#include "game/save/global_settings.h"
#include "game/title/start_screen.h"

namespace qm {

using Json = global_settings::Json;

void start_screen::prepare_settings_file() {
  // Values a reader cannot use take their defaults here; the file keeps them as they are.
  const global_settings record = global_settings::from_json(global_settings::prepare_file());
  posi_bar_col = record.positive_candle_color_new;
  nega_bar_col = record.negative_candle_color_new;
}

void start_screen::setup_settings() {
  apply_settings(global_settings::from_json(global_settings::load_file()));
}

void start_screen::apply_settings(const global_settings& record) {
  if (record.lang != eng::locale()) eng::set_locale(record.lang);
  screen_filter.apply(record);
  screen_filter.show_on(*this);
  bigger_tooltips = record.big_tooltip;
  mouse_move = record.mouse_move;
  camera.set_mouse_move(mouse_move);
  enable_flash = record.flash;
  bg_animated->set_visible(enable_flash);
  bg_plain->set_visible(!enable_flash);
  if (record.fov) card_popup = true;
  // The screen's own timers and fades run on real time, so they keep their pace at
  // every game speed without being scaled back.
  if (eng::SceneTree* tree = get_tree(); tree && record.game_speed > 0)
    tree->set_game_speed(record.game_speed);
  apply_program_settings(record);
}

double start_screen::db_convert(double value) {
  return global_settings::volume_db(value);
}

void start_screen::save_settings() {
  Json changes = Json::object();
  const global_settings record = global_settings::read_record();
  // Full screen keeps the size last used in a window.
  if (!record.fullscreen && !game_window().is_fullscreen()) {
    changes["screen_res_x"] = game_window().width();
    changes["screen_res_y"] = game_window().height();
  }
  changes["positive_candle_color_new"] = posi_bar_col;
  changes["negative_candle_color_new"] = nega_bar_col;
  changes["lang"] = eng::locale();
  global_settings::update_file(changes);
}

}  // namespace qm
