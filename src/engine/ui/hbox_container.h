// Children side by side, left to right (see BoxContainer).
#pragma once

#include "engine/ui/box_container.h"

namespace eng {

class HBoxContainer : public BoxContainer {
 public:
  explicit HBoxContainer(std::string name = "HBoxContainer")
      : BoxContainer(false, std::move(name)) {}
};

}  // namespace eng
