/*
 * Finds the font size at which a rich-text label fits its width and keeps that fit current. The
 * setters for text, size and range all end in update(), which records what it measures and runs
 * the search. _layout() compares the label with that record and fits again only when they differ.
 */
#include "engine/ui/auto_size_rich_label.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "engine/io/log.h"
#include "engine/text/text_layout.h"
#include "engine/ui/cached_layout.h"
#include "engine/ui/ui_theme.h"

namespace eng {

void AutoSizer::update_font_size_richlabel(RichTextLabel& label, int min_size, int max_size) {
  const UiTheme& theme = label.get_theme();
  if (!theme.fonts) {
    log_warn(NO_STRING);
    return;
  }
  TextRun run;
  run.text = label.get_text();
  const std::vector<TextRun> line = {run};
  const float limit = std::floor(label.get_size().x);
  int low = min_size;
  int high = max_size;
  for (;;) {
    // lround takes halves up, so with 40 and 41 left mid is 41 and the larger size is still tried.
    // From 8 and 56, a text that fits up to 40 tries 32, 44, 38, 41, 40, 41 and ends with low at
    // 40.
    const int mid = low + static_cast<int>(std::lround((high - low) * 0.5));
    const TextLayout layout =
        TextLayout::build(*theme.fonts, line, text_box_options(theme, mid, 0.0f, false, 0.0f));
    if (layout.line_count() == 0 && !label.get_text().empty()) {
      log_warn(NO_STRING);
      return;
    }
    if (layout.size().x >= limit) {
      if (high == mid) break;
      high = mid;
    } else {
      if (low == mid) break;
      low = mid;
    }
  }
  label.set_font_size(low);
}

AutoSizeRichLabel::AutoSizeRichLabel(std::string text, std::string name)
    : RichTextLabel(std::move(text), std::move(name)) {}

void AutoSizeRichLabel::set_min_font_size(int size) {
  // Bounded by the current maximum: with 56 there, asking for 60 gives 56, so raise the maximum
  // first.
  min_font_size_ = std::clamp(size, 1, max_font_size_);
  update();
}

void AutoSizeRichLabel::set_max_font_size(int size) {
  max_font_size_ = std::clamp(size, min_font_size_, LARGEST);
  update();
}

void AutoSizeRichLabel::update() {
  // Recorded before the search, so a fit that gives up is not tried again on every layout.
  fitted_text_ = get_text();
  fitted_width_ = get_size().x;
  AutoSizer::update_font_size_richlabel(*this, min_font_size_, max_font_size_);
}

void AutoSizeRichLabel::set_text(std::string text) {
  RichTextLabel::set_text(std::move(text));
  update();
}

void AutoSizeRichLabel::set_size(Vec2 size) {
  RichTextLabel::set_size(size);
  update();
}

void AutoSizeRichLabel::_layout() {
  RichTextLabel::_layout();
  if (get_text() != fitted_text_ || get_size().x != fitted_width_) update();
}

}  // namespace eng
