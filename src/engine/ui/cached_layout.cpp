/*
 * Keeps one text layout and rebuilds it only when an input differs from those of the last build.
 * The runs themselves are never compared, so the caller's revision has to change with them. A
 * separate path estimates a size without any font.
 */
#include "engine/ui/cached_layout.h"

#include <algorithm>

namespace eng {

const TextLayout* CachedLayout::get(FontLibrary* fonts, const std::vector<TextRun>& runs,
                                    const LayoutOptions& options, std::uint64_t revision) {
  if (!fonts) return nullptr;
  const bool same = layout_ && fonts == fonts_ && revision == revision_ &&
                    options.face == options_.face && options.font_size == options_.font_size &&
                    options.width == options_.width && options.wrap == options_.wrap &&
                    options.line_spacing == options_.line_spacing;
  if (!same) {
    layout_ = TextLayout::build(*fonts, runs, options);
    fonts_ = fonts;
    options_ = options;
    revision_ = revision;
  }
  // Points into `layout_`, so a later rebuild or `clear` ends the use of this pointer.
  return &*layout_;
}

Vec2 CachedLayout::estimate(const std::vector<TextRun>& runs, int font_size) {
  float widest = 0.0f, line = 0.0f, height = 0.0f, line_height = 0.0f;
  for (const TextRun& run : runs) {
    const float size = static_cast<float>(run.font_size.value_or(font_size));
    for (unsigned char c : run.text) {
      if (c == '\n') {
        widest = std::max(widest, line);
        height += std::max(line_height, size);
        line = 0.0f;
        line_height = 0.0f;
        continue;
      }
      if ((c & 0xC0) == 0x80) continue;  // continuation byte of a UTF-8 character
      line += size * 0.5f;
      line_height = std::max(line_height, size);
    }
  }
  widest = std::max(widest, line);
  // The last line has no newline to close it, so its height is added here: "ab\ncd" at size 16
  // gives 16 by 32. After a trailing newline this adds nothing.
  if (line_height > 0.0f || height > 0.0f) height += std::max(line_height, 0.0f);
  return {widest, height};
}

}  // namespace eng
