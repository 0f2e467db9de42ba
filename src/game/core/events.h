// The scene hub: the one global object through which any screen asks the top-level
// scene to replace the current screen. It holds no state besides its signal.
#pragma once

#include <string>

#include "engine/core/signal.h"

namespace qm {

class Events {
 public:
  // The single instance
  static Events& get();

  // Emitted by a screen with the scene path of the screen to show next; the top-level
  // scene swaps screens synchronously inside the emission.
  eng::Signal<const std::string&> change_scene;
};

}  // namespace qm
