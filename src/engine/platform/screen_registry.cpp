/*
 * Keeps factories in a map and runs one on request with the caller's services. Nothing is built at
 * registration, and each successful lookup runs the factory afresh.
 */
#include "engine/platform/screen_registry.h"

#include "engine/io/log.h"
#include "engine/platform/test_screen.h"

namespace eng {

void ScreenRegistry::add(std::string name, ScreenFactory factory) {
  if (factories_.contains(name)) log_warn("screens: '" + name + "' registered again; replaced");
  factories_[std::move(name)] = std::move(factory);
}

bool ScreenRegistry::has(std::string_view name) const {
  // The map's transparent comparison lets a string_view be looked up without making a string.
  return factories_.contains(name);
}

std::vector<std::string> ScreenRegistry::names() const {
  std::vector<std::string> out;
  for (const auto& [name, factory] : factories_) out.push_back(name);
  return out;
}

std::unique_ptr<Node> ScreenRegistry::build(std::string_view name, ScreenContext& context) const {
  auto it = factories_.find(name);
  // Calling an empty std::function would throw, so a name registered with one is answered like an
  // unknown name, although it still appears in the known list.
  if (it == factories_.end() || !it->second) {
    std::string known;
    for (const std::string& n : names()) known += (known.empty() ? "" : ", ") + n;
    log_error("screens: no screen named '" + std::string(name) + "' (known: " + known + ")");
    return nullptr;
  }
  std::unique_ptr<Node> screen = it->second(context);
  if (!screen) log_error("screens: the screen '" + std::string(name) + "' built nothing");
  return screen;
}

void register_engine_screens(ScreenRegistry& registry) {
  registry.add("test", [](ScreenContext& context) { return make_test_screen(context); });
}

}  // namespace eng
