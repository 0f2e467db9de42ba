// Screens by name, so that tools can build any of them ("screenshot test 2 out.png"):
// each name maps to a factory that builds the screen's top node from the services.
// The engine registers its "test" screen; the game registers its own screens.
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/node.h"
#include "engine/platform/screen_context.h"

namespace eng {

using ScreenFactory = std::function<std::unique_ptr<Node>(ScreenContext&)>;

class ScreenRegistry {
 public:
  // Registering (a name registered again is replaced, with a console message)
  void add(std::string name, ScreenFactory factory);

  // Lookup
  bool has(std::string_view name) const;
  std::vector<std::string> names() const;  // sorted
  // The built screen; null with a console message for an unknown name or a factory
  // that builds nothing.
  std::unique_ptr<Node> build(std::string_view name, ScreenContext& context) const;

 private:
  std::map<std::string, ScreenFactory, std::less<>> factories_;
};

// The engine's own screens ("test").
void register_engine_screens(ScreenRegistry& registry);

}  // namespace eng
