// Children one under the other, top to bottom (see BoxContainer).
#pragma once

#include "engine/ui/box_container.h"

namespace eng {

class VBoxContainer : public BoxContainer {
 public:
  explicit VBoxContainer(std::string name = "VBoxContainer")
      : BoxContainer(true, std::move(name)) {}
};

}  // namespace eng
