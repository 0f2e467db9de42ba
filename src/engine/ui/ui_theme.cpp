/*
 * Hands out one shared default theme, built on first call.
 */
#include "engine/ui/ui_theme.h"

namespace eng {

const UiTheme& UiTheme::fallback() {
  static const UiTheme theme;
  return theme;
}

}  // namespace eng
