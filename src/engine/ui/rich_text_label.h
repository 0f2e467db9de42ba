// Text with the game's markup ([b], [color=...], [center], [shake], ...), wrapped at the
// box width by default and clipped to the box. `visible_ratio` shows only the first part
// of the characters, for text that types itself in; the lines are broken as for the
// whole text, so words do not jump from line to line while it types. With `set_fit_content`
// the minimum height is the text's height. [shake] runs jitter with the GuiRoot's clock
// unless `effects_enabled` is off (the screen-shake setting).
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/ui/cached_layout.h"
#include "engine/ui/control.h"

namespace eng {

class RichTextLabel : public Control {
 public:
  explicit RichTextLabel(std::string text = "", std::string name = "RichTextLabel");

  // Text
  const std::string& get_text() const { return text_; }
  void set_text(std::string text);
  void append_text(const std::string& text) { set_text(text_ + text); }
  void clear() { set_text(""); }
  std::string get_parsed_text() const;  // without the markup
  bool is_bbcode_enabled() const { return bbcode_enabled_; }
  void set_bbcode_enabled(bool enabled);

  // Look
  int get_font_size() const;
  void set_font_size(int size);  // 0: the theme's
  int font_size_override() const { return font_size_; }  // 0: none
  // A face of its own instead of the theme's (a script that needs its own font).
  void set_face(std::optional<FontFace> face);
  const std::optional<FontFace>& get_face() const { return face_; }
  Color get_default_color() const;
  void set_default_color(Color color) { default_color_ = color; }
  bool is_autowrap() const { return autowrap_; }
  void set_autowrap(bool autowrap);
  bool is_fit_content() const { return fit_content_; }
  void set_fit_content(bool fit);
  bool effects_enabled = true;
  // Where the font fitting that keeps a label centred placed it from (`base_y`) and
  // left it (`left_y`), so a fit without a base of its own returns the label to the same
  // place and fitting twice changes nothing.
  struct FitPlace {
    float base_y = 0.0f;
    float left_y = 0.0f;
  };
  std::optional<FitPlace> fit_place;
  float get_line_spacing() const { return line_spacing_; }
  void set_line_spacing(float spacing);

  // Typing in
  float get_visible_ratio() const { return visible_ratio_; }
  void set_visible_ratio(float ratio);
  int get_visible_characters() const;  // -1: all
  void set_visible_characters(int count);
  int get_total_character_count() const;

  // Measuring
  Vec2 get_minimum_size() const override;
  Vec2 measure(float width) const;  // the whole text at this wrapping width (0: none)
  // What `text` would measure in this label at its wrapping width, the label unchanged
  // (fitting compares a label with a reference text).
  Vec2 measure_text(std::string_view text) const;
  float get_content_height() const { return measure(wrap_width()).y; }
  float get_content_width() const { return measure(wrap_width()).x; }
  int get_line_count() const;
  const TextLayout* get_layout() const { return shown_layout(); }  // as drawn; null without fonts

  void _draw(Renderer& renderer) override;

 protected:
  bool minimum_follows_size() const override { return fit_content_ && autowrap_; }

 private:
  void reparse();
  std::vector<TextRun> runs_of(std::string_view text) const;
  float wrap_width() const { return autowrap_ ? get_requested_size().x : 0.0f; }
  LayoutOptions options(float width) const;
  const std::vector<TextRun>& broken_runs(float width) const;
  const TextLayout* shown_layout() const;

  std::string text_;
  std::vector<TextRun> runs_;
  std::uint64_t revision_ = 1;
  std::optional<FontFace> face_;
  bool bbcode_enabled_ = true;
  bool autowrap_ = true;
  bool fit_content_ = false;
  float line_spacing_ = 0.0f;
  int font_size_ = 0;
  std::optional<Color> default_color_;
  float visible_ratio_ = 1.0f;
  int total_characters_ = 0;
  // The text shown before this one, with its runs, for a label that goes back to it.
  struct Previous {
    std::string text;
    std::vector<TextRun> runs;
    int total_characters = 0;
  } previous_;
  bool has_previous_ = false;

  // The runs with line breaks put in at `broken_width_`.
  mutable std::vector<TextRun> broken_;
  mutable float broken_width_ = -1.0f;
  mutable std::uint64_t broken_revision_ = 0;
  mutable FontLibrary* broken_fonts_ = nullptr;
  mutable std::vector<TextRun> shown_;  // cut to the visible characters, or made still
  mutable std::uint64_t shown_key_ = 0;
  mutable float shown_width_ = -1.0f;
  mutable FontLibrary* shown_fonts_ = nullptr;
  mutable CachedLayout measure_;
  mutable CachedLayout shown_layout_;
};

}  // namespace eng
