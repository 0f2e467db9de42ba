// A GuiRoot themed with the installed fonts, for the UI tests that measure text.
#pragma once

#include <gtest/gtest.h>

#include "engine/text/font_library.h"
#include "engine/text/font_table.h"
#include "engine/ui/gui_root.h"

namespace ui_test {

struct WithFonts : ::testing::Test {
  eng::FontLibrary fonts;
  eng::GuiRoot root;
  void SetUp() override {
    eng::UiTheme theme;
    theme.fonts = &fonts;
    theme.face = eng::FontTable::default_face("en");
    theme.font_size = 16;
    root.set_ui_theme(theme);
  }
};

}  // namespace ui_test
