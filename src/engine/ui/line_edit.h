// A one-line text field. While focused it takes typed text (Text events) and the editing
// actions ui_text_backspace, ui_text_delete, ui_text_caret_left / _right,
// ui_text_caret_line_start / _end, and ui_text_submit or ui_accept to submit. Text
// beyond `max_length` characters (0: no limit) is cut off and reported through
// `text_change_rejected`. `text_changed` follows the player's edits, not set_text.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/ui/cached_layout.h"
#include "engine/ui/control.h"

namespace eng {

class LineEdit : public Control {
 public:
  explicit LineEdit(std::string text = "", std::string name = "LineEdit");

  // Text
  const std::string& get_text() const { return text_; }
  void set_text(std::string text);  // cut to max_length; caret kept inside
  int get_max_length() const { return max_length_; }
  void set_max_length(int length);
  std::string placeholder_text;
  bool editable = true;
  int get_caret_column() const { return caret_; }  // in characters
  void set_caret_column(int column);
  int get_font_size() const;
  void set_font_size(int size);

  // Signals
  Signal<const std::string&> text_changed;
  Signal<const std::string&> text_submitted;
  Signal<const std::string&> text_change_rejected;

  Vec2 get_minimum_size() const override;
  void _draw(Renderer& renderer) override;

 protected:
  void _gui_input(InputEvent& event) override;

 private:
  void insert(const std::string& typed);
  void erase_at(int column);
  bool edit_action(const std::string& action);
  float text_width(int columns) const;
  int column_at(float x) const;
  LayoutOptions options() const;

  std::string text_;
  std::vector<std::size_t> starts_;  // byte offset of each character, plus the end
  int caret_ = 0;
  int max_length_ = 0;
  int font_size_ = 0;
  float scroll_ = 0.0f;         // how far the text is moved left to keep the caret in view
  std::vector<TextRun> shown_;  // the text or the placeholder, as last laid out
  std::uint64_t shown_revision_ = 0;
  CachedLayout layout_;
};

}  // namespace eng
