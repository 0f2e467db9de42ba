/*
 * Keeps one screen at a time under the interface root. The constructor only sets the theme and
 * adds a black cover; entering the tree does the start-up, which ends with the first screen and
 * the change_scene connection. Each later change empties the root, picks the font again and builds
 * the new screen, so screen_ is either a child of the root or null.
 */
#include "game/core/the_top.h"

#include <memory>
#include <vector>

#include "engine/audio/audio_server.h"
#include "engine/core/scene_tree.h"
#include "engine/io/log.h"
#include "engine/io/os.h"
#include "engine/io/translation.h"
#include "engine/text/font_table.h"
#include "engine/ui/color_rect.h"
#include "engine/ui/tooltip_popup.h"
#include "game/core/game_version.h"
#include "game/core/events.h"
#include "game/core/scene_library.h"
#include "game/core/services.h"
#include "game/save/global_settings.h"
#include "game/title/steam_services.h"

namespace qm {

the_top::the_top(const eng::UiTheme& theme) : GuiRoot({1920.0f, 1080.0f}, "the_top") {
  set_ui_theme(theme);
  auto rect = std::make_unique<eng::ColorRect>(eng::Color::rgb8(0, 0, 0), "ColorRect");
  rect->set_size(get_screen_size());
  color_rect = static_cast<eng::ColorRect*>(add_child(std::move(rect)));
}

void the_top::_enter_tree() {
  // Here, not in the constructor: the loader builds this scene on a worker thread, and
  // the environment must only change on the main thread, where SDL reads it.
  const std::string app_id = std::to_string(STORE_APP_ID);
  eng::set_env("SteamAppID", app_id);
  eng::set_env("SteamGameID", app_id);
  const bool available = SteamServices::initialize(STORE_APP_ID);
  eng::log_info(std::string("Steam available: ") + (available ? "true" : "false"));
  eng::log_info(std::string("CURRENT VERSION IS ") + GAME_VERSION);
  audio().set_bus_volume_db(eng::AudioServer::BUS_MASTER, STARTUP_MASTER_DB);
  if (std::optional<std::string> lang = global_settings::startup_language()) eng::set_locale(*lang);
  // Comes after the locale is set, because the font is chosen by it, and before the first screen
  // is built under this theme.
  setup_fonts();
  show_screen(std::string(scenes::START_SCREEN));
  Events::get().change_scene.connect(this,
                                     [this](const std::string& path) { _change_scene(path); });
  if (color_rect) color_rect->hide();
}

void the_top::setup_fonts() {
  eng::UiTheme theme = get_ui_theme();
  const std::string font = eng::FontTable::default_font_name(eng::locale());
  theme.face = eng::FontTable::face_for_name(font);
  set_ui_theme(theme);
  eng::log_info("Default font for '" + eng::locale() + "': " + font);
}

void the_top::_change_scene(const std::string& path_to_scene) {
  drop_children();
  setup_fonts();
  show_screen(path_to_scene);
}

void the_top::drop_children() {
  // Cleared first, so get_screen() gives nullptr rather than a departed node if the next scene
  // cannot be built.
  screen_ = nullptr;
  std::vector<std::shared_ptr<eng::Node>> leaving;
  for (eng::Node* child : get_children()) {
    if (child == static_cast<eng::Node*>(get_tooltip_popup())) continue;  // the root's own
    if (child == color_rect) color_rect = nullptr;
    leaving.emplace_back(remove_child(child));
  }
  // The deferred lambda has no body: it only owns the nodes, which are freed when it is destroyed.
  // Shared pointers keep it copyable, which unique ones would not.
  if (get_tree() && !leaving.empty()) get_tree()->call_deferred([leaving = std::move(leaving)] {});
}

void the_top::show_screen(const std::string& path) {
  std::unique_ptr<eng::Node> screen = SceneLibrary::instantiate(path);
  if (!screen) return;
  screen_ = add_child(std::move(screen));
}

}  // namespace qm
