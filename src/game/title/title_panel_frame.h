// The framed box the title screen's smaller panels share: a gold border round a dark
// face, hidden until opened.
#pragma once

#include <string>

#include "engine/core/math.h"

namespace eng {
class Control;
}

namespace qm {

eng::Control* add_title_panel(eng::Control& screen, const std::string& name, eng::Vec2 position,
                              eng::Vec2 size);

}  // namespace qm
