#pragma once
// The tooltip of a passive offer, a pill on sale and the weekly event: a "NAME" tab over
// the panel, the bold name, a "DESCRIPTION" heading and the description in a frame that
// grows with the text. Each kind pads the frame and the panel by its own amounts.

#include <string>
#include <string_view>

#include "engine/core/math.h"

namespace eng {
class Control;
class Panel;
class RichTextLabel;
}  // namespace eng

namespace qm {

struct OfferTooltip {
  // The labels' base positions in the panel, which the fitting returns them to
  static constexpr float NAME_HEADER_Y = -18.0f;  // a tab above the panel
  static constexpr float NAME_Y = 4.0f;
  static constexpr float DESC_HEADER_Y = 32.0f;
  static constexpr float BOTTOM = 8.0f;  // below the frame

  eng::Panel* panel = nullptr;
  eng::RichTextLabel* name_header = nullptr;
  eng::RichTextLabel* name = nullptr;
  eng::RichTextLabel* desc_header = nullptr;
  eng::Panel* desc_frame = nullptr;
  eng::RichTextLabel* desc = nullptr;
  float frame_pad = 0.0f;     // the frame's height beside the description's
  float fixed_height = 0.0f;  // the panel's height beside the frame's

  // Built hidden and opaque at `position` in `parent`, `width` wide.
  void build(eng::Control& parent, const char* node_name, eng::Vec2 position, float width,
             float pad, float fixed);
  // The name in bold (already translated) and the description coloured and wrapped, the
  // frame and the panel sized to it.
  void fill(const std::string& translated_name, std::string_view description);
};

}  // namespace qm
