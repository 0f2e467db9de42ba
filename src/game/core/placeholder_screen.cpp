/*
 * Builds a full-size panel with a translated heading and one focused button, whose press emits
 * change_scene with the path given at construction. The registration puts such a panel under the
 * run screen's path, with its button leading to the start screen.
 */
#include "game/core/placeholder_screen.h"

#include <utility>

#include "engine/io/translation.h"
#include "engine/ui/button.h"
#include "engine/ui/color_rect.h"
#include "engine/ui/label.h"
#include "game/core/events.h"
#include "game/core/scene_library.h"

namespace qm {

PlaceholderScreen::PlaceholderScreen(std::string heading, std::string button_text,
                                     std::string next_scene)
    : Control("PlaceholderScreen"),
      heading_(std::move(heading)),
      button_text_(std::move(button_text)),
      next_scene_(std::move(next_scene)) {
  // Set here because _ready copies this size to the background.
  set_size({1920.0f, 1080.0f});
}

void PlaceholderScreen::_ready() {
  auto* back = add_child_new<eng::ColorRect>(eng::Color::rgb8(10, 14, 20), "Background");
  back->set_size(get_size());

  auto* title = add_child_new<eng::Label>(eng::tr(heading_), "Heading");
  title->set_font_size(64);
  title->set_position({0.0f, 380.0f});
  title->set_size({1920.0f, 80.0f});
  title->set_horizontal_alignment(eng::HORIZONTAL_ALIGNMENT_CENTER);

  auto* button = add_child_new<eng::Button>(eng::tr(button_text_), "NextButton");
  button->set_position({810.0f, 560.0f});
  button->set_size({300.0f, 64.0f});
  button->set_font_size(32);
  button->pressed.connect(this, [this] { open_next(); });
  // With the focus here from the start, Enter or the pad can press the button without a click
  // first.
  button->grab_focus();
}

void PlaceholderScreen::open_next() {
  Events::get().change_scene.emit(next_scene_);
}

std::unique_ptr<eng::Node> PlaceholderScreen::make_run_stand_in() {
  return std::make_unique<PlaceholderScreen>("RUN", "MAIN MENU",
                                             std::string(scenes::START_SCREEN));
}

void PlaceholderScreen::register_stand_ins() {
  if (!SceneLibrary::has_scene(scenes::MAIN))
    SceneLibrary::register_scene(scenes::MAIN, make_run_stand_in);
}

}  // namespace qm
