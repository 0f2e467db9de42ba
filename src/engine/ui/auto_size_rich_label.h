// A rich-text label whose font is the largest size, between `min_font_size` and
// `max_font_size`, at which its text fits the label's width on one line; titles and
// captions whose texts change length with the language use it. AutoSizer is the search
// itself: a halving search over the size range, measuring the text as one line in the
// label's font, as stored (markup counts as text).
#pragma once

#include <string>

#include "engine/ui/rich_text_label.h"

namespace eng {

class AutoSizer {
 public:
  AutoSizer() = delete;
  static constexpr const char* NO_STRING = "Could not create a string!";

  // Sets the label's font size to the largest of [min_size, max_size] at which the text
  // is narrower than the label (min_size when even that is too wide). Without fonts to
  // measure with it warns and leaves the label as it is.
  static void update_font_size_richlabel(RichTextLabel& label, int min_size, int max_size);
};

class AutoSizeRichLabel : public RichTextLabel {
 public:
  static constexpr int DEFAULT_MIN = 8;
  static constexpr int DEFAULT_MAX = 56;
  static constexpr int LARGEST = 191;

  explicit AutoSizeRichLabel(std::string text = "", std::string name = "AutoSizeRichLabel");

  // The range; each setter keeps min <= max (min at least 1, max at most 191) and fits
  // again.
  int min_font_size() const { return min_font_size_; }
  int max_font_size() const { return max_font_size_; }
  void set_min_font_size(int size);
  void set_max_font_size(int size);

  // Fits now. A new text or a new size fits again by itself.
  void update();
  void set_text(std::string text);
  void set_size(Vec2 size);

  void _layout() override;

 private:
  int min_font_size_ = DEFAULT_MIN;
  int max_font_size_ = DEFAULT_MAX;
  // What the last fit measured: a label changed behind its back fits again on layout.
  std::string fitted_text_;
  float fitted_width_ = -1.0f;
};

}  // namespace eng
