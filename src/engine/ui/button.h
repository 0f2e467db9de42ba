// A push button with a text and an optional icon (a texture, or an image path resolved
// through the theme's icon registry), drawn over a frame that follows the button's
// state; a flat button draws its frame only while hovered or pressed. The focused
// button gets an outline.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "engine/render/texture.h"
#include "engine/ui/alignment.h"
#include "engine/ui/base_button.h"
#include "engine/ui/cached_layout.h"

namespace eng {

class Button : public BaseButton {
 public:
  static constexpr float ICON_SEPARATION = 4.0f;

  explicit Button(std::string text = "", std::string name = "Button");

  // Content
  const std::string& get_text() const { return text_; }
  void set_text(std::string text);
  const Texture& get_icon() const;
  void set_icon(Texture icon);
  const std::string& get_icon_path() const { return icon_path_; }
  void set_icon_path(std::string path);
  bool flat = false;
  HorizontalAlignment alignment = HORIZONTAL_ALIGNMENT_CENTER;
  int get_font_size() const;
  void set_font_size(int size);  // 0: the theme's
  void set_font_color(Color color) { font_color_ = color; }

  // Measuring
  Vec2 get_minimum_size() const override;

  void _draw(Renderer& renderer) override;

 protected:
  Color text_color() const;
  void draw_frame(Renderer& renderer) const;

 private:
  LayoutOptions options() const;
  const TextLayout* layout() const;
  Vec2 text_size() const;

  std::string text_;
  std::vector<TextRun> runs_;
  std::uint64_t revision_ = 1;
  Texture icon_;
  std::string icon_path_;
  int font_size_ = 0;
  std::optional<Color> font_color_;
  mutable CachedLayout layout_;
};

}  // namespace eng
