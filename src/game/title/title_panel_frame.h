// The title screen's shared panel parts: the framed box its smaller panels use (a gold
// border round a dark face, hidden until opened) and a plain text button.
#pragma once

#include <string>

#include "engine/core/math.h"

namespace eng {
class Button;
class Control;
}

namespace qm {

eng::Control* add_title_panel(eng::Control& screen, const std::string& name, eng::Vec2 position,
                              eng::Vec2 size);

// A plain text button placed in a title panel.
eng::Button* add_title_button(eng::Control& parent, const std::string& text,
                              const std::string& name, eng::Vec2 at, eng::Vec2 size,
                              int font_size = 22);

}  // namespace qm
