/*
 * Edits one line of UTF-8 text by character column while storing it as bytes. starts_ maps columns
 * to byte offsets and ends with the text's size, so the character count is its size minus one; it
 * has to be rebuilt after a change to text_ before caret_ is used as an index again. Events lead
 * to insert, erase_at or a caret move, and _draw then scrolls to the caret. Clicks and the caret
 * position measure prefixes through text_width, not the drawn layout.
 */
#include "engine/ui/line_edit.h"

#include <algorithm>
#include <cmath>

#include "engine/render/renderer.h"
#include "engine/text/font.h"
#include "engine/text/font_library.h"
#include "engine/ui/style_box.h"

namespace eng {
namespace {

// Continuation bytes (10xxxxxx) start no character: the bytes 61 C3 A9 give {0, 1, 3}, so two
// characters. An empty string gives {0}, so the result is never empty.
std::vector<std::size_t> character_starts(const std::string& s) {
  std::vector<std::size_t> out;
  for (std::size_t i = 0; i < s.size(); ++i)
    if ((static_cast<unsigned char>(s[i]) & 0xC0) != 0x80) out.push_back(i);
  out.push_back(s.size());
  return out;
}

// Typed text without control characters (a pasted line break, a tab).
std::string printable(const std::string& s) {
  std::string out;
  // Read as unsigned, the bytes of multi-byte characters are 0x80 or more and pass; as a signed
  // char they would be negative and get dropped.
  for (char c : s)
    if (static_cast<unsigned char>(c) >= 0x20 && c != 0x7F) out += c;
  return out;
}

}  // namespace

LineEdit::LineEdit(std::string text, std::string name) : Control(std::move(name)) {
  set_focus_mode(FOCUS_ALL);
  set_text(std::move(text));
}

void LineEdit::set_text(std::string text) {
  text_ = std::move(text);
  starts_ = character_starts(text_);
  const int count = static_cast<int>(starts_.size()) - 1;
  if (max_length_ > 0 && count > max_length_) {
    // Cutting at the start of a character keeps multi-byte ones whole.
    text_.resize(starts_[static_cast<std::size_t>(max_length_)]);
    starts_ = character_starts(text_);
  }
  caret_ = std::min(caret_, static_cast<int>(starts_.size()) - 1);
}

void LineEdit::set_font_size(int size) {
  set_measured(font_size_, size > 0 ? size : 0);
}

void LineEdit::set_max_length(int length) {
  max_length_ = std::max(length, 0);
  // set_text takes its own copy, so handing it text_ is no self-move; it applies the new limit to
  // text and caret.
  set_text(text_);
}

void LineEdit::set_caret_column(int column) {
  caret_ = std::clamp(column, 0, static_cast<int>(starts_.size()) - 1);
}

int LineEdit::get_font_size() const {
  return font_size_ > 0 ? font_size_ : get_theme().font_size;
}

LayoutOptions LineEdit::options() const {
  LayoutOptions o;
  o.face = get_theme().face;
  o.font_size = get_font_size();
  o.wrap = WrapMode::None;
  return o;
}

void LineEdit::insert(const std::string& typed) {
  std::string add = printable(typed);
  if (add.empty()) return;
  const int count = static_cast<int>(starts_.size()) - 1;
  if (max_length_ > 0) {
    const int room = std::max(max_length_ - count, 0);
    const std::vector<std::size_t> add_starts = character_starts(add);
    const int add_count = static_cast<int>(add_starts.size()) - 1;
    if (add_count > room) {
      // With a limit of 5, 4 characters held and "xyz" typed, room is 1: "x" is kept and "yz" is
      // reported, while text_ is still unchanged.
      const std::size_t cut = add_starts[static_cast<std::size_t>(room)];
      const std::string rejected = add.substr(cut);
      add.resize(cut);
      text_change_rejected.emit(rejected);
      if (add.empty()) return;
    }
  }
  // Needs the offsets and the caret from before the insertion. text_changed comes last, when text,
  // offsets and caret agree again.
  text_.insert(starts_[static_cast<std::size_t>(caret_)], add);
  caret_ += static_cast<int>(character_starts(add).size()) - 1;
  starts_ = character_starts(text_);
  text_changed.emit(text_);
}

void LineEdit::erase_at(int column) {
  if (column < 0 || column >= static_cast<int>(starts_.size()) - 1) return;
  const std::size_t from = starts_[static_cast<std::size_t>(column)];
  const std::size_t to = starts_[static_cast<std::size_t>(column) + 1];
  text_.erase(from, to - from);
  starts_ = character_starts(text_);
  // Backspace at caret 3 erases column 2 and moves the caret to 2; delete erases at the caret,
  // which stays.
  if (caret_ > column) --caret_;
  text_changed.emit(text_);
}

// Returns whether the action is an editing one, not whether it changed anything: a backspace at
// column 0 still counts as handled. Submitting and caret moves also work when the field is not
// editable.
bool LineEdit::edit_action(const std::string& action) {
  const int end = static_cast<int>(starts_.size()) - 1;
  if (action == "ui_text_submit" || action == "ui_accept") {
    text_submitted.emit(text_);
  } else if (action == "ui_text_caret_left") {
    caret_ = std::max(caret_ - 1, 0);
  } else if (action == "ui_text_caret_right") {
    caret_ = std::min(caret_ + 1, end);
  } else if (action == "ui_text_caret_line_start") {
    caret_ = 0;
  } else if (action == "ui_text_caret_line_end") {
    caret_ = end;
  } else if (action == "ui_text_backspace") {
    if (editable && caret_ > 0) erase_at(caret_ - 1);
  } else if (action == "ui_text_delete") {
    if (editable) erase_at(caret_);
  } else {
    return false;
  }
  return true;
}

void LineEdit::_gui_input(InputEvent& event) {
  if (event.kind == InputEvent::Kind::MouseButton && event.pressed &&
      event.button_index == MOUSE_BUTTON_LEFT) {
    // From box to text coordinates: the padding comes off and the part scrolled out to the left is
    // added back.
    caret_ = column_at(event.position.x - get_theme().field_padding.x + scroll_);
    event.handled = true;
    return;
  }
  if (!has_focus()) return;
  if (event.kind == InputEvent::Kind::Text) {
    if (editable) insert(event.text);
    event.handled = true;
  } else if (event.kind == InputEvent::Kind::Action && event.pressed) {
    if (edit_action(event.action)) event.handled = true;
  }
}

float LineEdit::text_width(int columns) const {
  FontLibrary* fonts = get_theme().fonts;
  const std::string_view head(text_.data(), starts_[static_cast<std::size_t>(columns)]);
  if (!fonts) return static_cast<float>(columns) * static_cast<float>(get_font_size()) * 0.5f;
  const LayoutOptions o = options();
  return fonts->font(fonts->resolve(o.face), o.font_size).width(head);
}

int LineEdit::column_at(float x) const {
  const int end = static_cast<int>(starts_.size()) - 1;
  // The caret goes to the nearer edge of the clicked character. With columns 8 wide, x 11 is past
  // the first middle (4) but before the second (12), giving column 1; x 13 gives column 2.
  for (int c = 0; c < end; ++c) {
    const float mid = (text_width(c) + text_width(c + 1)) * 0.5f;
    if (x < mid) return c;
  }
  return end;
}

Vec2 LineEdit::get_minimum_size() const {
  const Vec2 pad = get_theme().field_padding;
  const float line = static_cast<float>(get_font_size());
  return {pad.x * 2 + line * 2, pad.y * 2 + line};
}

void LineEdit::_draw(Renderer& renderer) {
  const UiTheme& t = get_theme();
  const Vec2 size = get_size();
  StyleBox style;
  style.bg_color = t.field_color;
  style.border_color = has_focus() ? t.focus_color : t.button_border_color;
  style.border_width = t.border_width;
  style.draw(renderer, {{}, size});

  const Vec2 pad = t.field_padding;
  const float inner = std::max(size.x - pad.x * 2, 1.0f);
  // With inner 100, scroll_ 0 and the caret at 130, scroll_ becomes 30 and the caret sits at the
  // right edge; a caret left of scroll_ pulls it back to the caret.
  const float caret_x = text_width(caret_);
  // Keep the caret in view.
  if (caret_x - scroll_ > inner) scroll_ = caret_x - inner;
  if (caret_x < scroll_) scroll_ = caret_x;

  FontLibrary* fonts = t.fonts;
  // One unit wider than inner, so that a caret at the right edge is not clipped away entirely.
  renderer.push_clip({pad, {inner + 1.0f, size.y - pad.y * 2}});
  const bool empty = text_.empty();
  if (fonts && !(empty && placeholder_text.empty())) {
    const std::string& shown = empty ? placeholder_text : text_;
    // The run is rewritten and its revision raised only when the shown string differs, so
    // redrawing the same text asks for the same layout.
    if (shown_.empty() || shown_[0].text != shown) {
      shown_.assign(1, TextRun{});
      shown_[0].text = shown;
      ++shown_revision_;
    }
    const TextLayout& layout = *layout_.get(fonts, shown_, options(), shown_revision_);
    const float y = std::round((size.y - layout.size().y) * 0.5f);
    const Color color = empty      ? t.placeholder_color
                        : editable ? t.font_color
                                   : t.font_disabled_color;
    renderer.draw_text(layout, {pad.x - (empty ? 0.0f : scroll_), y}, color);
  }
  if (has_focus() && editable) {
    const float x = std::round(pad.x + caret_x - scroll_);
    const float h = static_cast<float>(get_font_size());
    renderer.fill_rect({{x, std::round((size.y - h) * 0.5f)}, {2.0f, h}}, t.font_color);
  }
  renderer.pop_clip();
}

}  // namespace eng
