#pragma once
// The description text every tooltip shows: keyword-coloured, then wrapped for the
// locale (only Korean is rewrapped, to the label's width). The wrap keeps every tag
// whole and only breaks lines at spaces, so each keyword keeps the one colour tag the
// colouring gave it.

#include <string_view>

#include "game/catalogue/keyword_colors.h"

namespace eng {
class RichTextLabel;
}

namespace qm {

// The title screen colours its own, shorter keyword list.
void set_tooltip_description(eng::RichTextLabel& label, std::string_view desc,
                             KeywordScreen screen = KeywordScreen::Run);

}  // namespace qm
