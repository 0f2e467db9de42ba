// The interface theme the game's texts are laid out with, for tests that measure text.
#pragma once

#include <string_view>

#include "engine/text/font_library.h"
#include "engine/text/font_table.h"
#include "engine/ui/ui_theme.h"

namespace qm::testing {

// The default face of `locale` at 16 px, read from `fonts`.
inline eng::UiTheme text_theme(eng::FontLibrary& fonts, std::string_view locale = "en") {
  eng::UiTheme theme;
  theme.fonts = &fonts;
  theme.face = eng::FontTable::default_face(locale);
  theme.font_size = 16;
  return theme;
}

}  // namespace qm::testing
