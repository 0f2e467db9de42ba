/*
 * Keeps one process-wide map from scene path to factory, which the methods reach under the same
 * mutex; a screen must be registered before its path can be instantiated.
 */
#include "game/core/scene_library.h"

#include <map>
#include <mutex>

#include "engine/io/log.h"

namespace qm {
namespace {

// Guarded: the boot scene builds the top-level scene on the background loader's thread.
std::mutex& registry_mutex() {
  static std::mutex m;
  return m;
}

std::map<std::string, SceneLibrary::Factory, std::less<>>& registry() {
  static std::map<std::string, SceneLibrary::Factory, std::less<>> r;
  return r;
}

}  // namespace

void SceneLibrary::register_scene(std::string_view path, Factory factory) {
  std::lock_guard lock(registry_mutex());
  registry()[std::string(path)] = std::move(factory);
}

bool SceneLibrary::has_scene(std::string_view path) {
  std::lock_guard lock(registry_mutex());
  return registry().find(path) != registry().end();
}

std::unique_ptr<eng::Node> SceneLibrary::instantiate(std::string_view path) {
  Factory factory;
  {
    std::lock_guard lock(registry_mutex());
    auto it = registry().find(path);
    if (it == registry().end()) {
      eng::log_error("No screen is registered for the scene '" + std::string(path) + "'");
      return nullptr;
    }
    // Copied so that it can run after the lock is released: a factory that itself calls the
    // library would otherwise lock the same non-recursive mutex twice.
    factory = it->second;
  }
  return factory();
}

}  // namespace qm
