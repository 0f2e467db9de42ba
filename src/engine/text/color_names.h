// Colour values written in markup: hex codes and the web (X11/CSS) colour names.
// Names match without regard to case, spaces, dashes or underscores, so "Paleturquoise",
// "pale_turquoise" and "PALETURQUOISE" are the same colour.
#pragma once

#include <optional>
#include <string_view>

#include "engine/core/math.h"

namespace eng {

// Parse "#rgb", "#rgba", "#rrggbb", "#rrggbbaa" (the '#' optional) or a colour name.
std::optional<Color> parse_color(std::string_view text);

// Look up a colour name only; hex codes give nothing here.
std::optional<Color> named_color(std::string_view name);

// Parse a hex code only ("#rrggbb", "ff0000", ...).
std::optional<Color> parse_hex_color(std::string_view text);

}  // namespace eng
