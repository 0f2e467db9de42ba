// The look shared by every control under one GuiRoot: where fonts and icons come from,
// the default text size and the palette of the dark trading-terminal style. Controls
// find it through their GuiRoot; a control outside any GuiRoot uses the default theme,
// which has no fonts, so it measures text by estimate and draws no text.
#pragma once

#include "engine/core/math.h"
#include "engine/text/font_table.h"

namespace eng {

class FontLibrary;
class IconRegistry;

struct UiTheme {
  // The default look; `fonts` and `icons` stay empty until the owner sets them.
  static const UiTheme& fallback();

  FontLibrary* fonts = nullptr;
  IconRegistry* icons = nullptr;
  FontFace face;
  int font_size = 16;

  Color font_color = Color::rgb8(224, 230, 236);
  Color font_hover_color = Color::rgb8(255, 255, 255);
  Color font_pressed_color = Color::rgb8(255, 214, 90);
  Color font_disabled_color = Color::rgb8(110, 116, 124);
  Color placeholder_color = Color::rgb8(110, 116, 124);

  Color panel_color = Color::rgb8(16, 20, 28, 240);
  Color panel_border_color = Color::rgb8(70, 84, 100);
  Color button_color = Color::rgb8(30, 38, 50);
  Color button_hover_color = Color::rgb8(44, 56, 72);
  Color button_pressed_color = Color::rgb8(22, 28, 38);
  Color button_disabled_color = Color::rgb8(26, 28, 32);
  Color button_border_color = Color::rgb8(80, 96, 116);
  Color focus_color = Color::rgb8(255, 214, 90);
  Color field_color = Color::rgb8(10, 12, 18);
  Color accent_color = Color::rgb8(90, 200, 140);

  float separation = 4.0f;          // boxes and grids
  Vec2 button_padding{8.0f, 4.0f};  // each side, around a button's text and icon
  Vec2 field_padding{6.0f, 4.0f};   // line edits
  float border_width = 2.0f;
};

}  // namespace eng
