// Where a scene path leads: each screen registers a factory under its scene path, and
// the top-level scene builds screens by path. Paths are the ones `Events.change_scene`
// carries, so a screen names the next one without knowing its class.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "engine/core/node.h"

namespace qm {

namespace scenes {
inline constexpr std::string_view START_SCREEN = "res://Scenes/start_screen.tscn";
inline constexpr std::string_view MAIN = "res://Scenes/main.tscn";
inline constexpr std::string_view TOP_MANAGER = "res://Scenes/top_manager.tscn";
}  // namespace scenes

class SceneLibrary {
 public:
  using Factory = std::function<std::unique_ptr<eng::Node>()>;

  // Registering (a later registration under the same path replaces the earlier one)
  static void register_scene(std::string_view path, Factory factory);
  static bool has_scene(std::string_view path);

  // A new instance of the scene at `path`; nullptr, with a console line, when no screen
  // is registered there.
  static std::unique_ptr<eng::Node> instantiate(std::string_view path);
};

}  // namespace qm
