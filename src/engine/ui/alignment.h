// Where content sits inside a control's box.
#pragma once

namespace eng {

enum HorizontalAlignment {
  HORIZONTAL_ALIGNMENT_LEFT,
  HORIZONTAL_ALIGNMENT_CENTER,
  HORIZONTAL_ALIGNMENT_RIGHT,
};

enum VerticalAlignment {
  VERTICAL_ALIGNMENT_TOP,
  VERTICAL_ALIGNMENT_CENTER,
  VERTICAL_ALIGNMENT_BOTTOM,
};

// How far to move content of size `content` to align it in `box` along one axis.
constexpr float align_offset(float box, float content, int alignment) {
  if (alignment == 1) return (box - content) * 0.5f;
  if (alignment == 2) return box - content;
  return 0.0f;
}

}  // namespace eng
