#pragma once
// The description text every tooltip shows: keyword-coloured, wrapped for the locale
// (only Korean is rewrapped, to the label's width) and coloured again for keywords the
// wrap split from their tags.

#include <string_view>

namespace eng {
class RichTextLabel;
}

namespace qm {

void set_tooltip_description(eng::RichTextLabel& label, std::string_view desc);

}  // namespace qm
