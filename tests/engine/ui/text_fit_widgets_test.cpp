// The label widgets that fit or move their text: the auto-sizing label's halving search
// and its range, the one-line title's shrink steps, and the shaking label's return to
// its resting place.

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/core/scene_tree.h"
#include "engine/io/log_capture.h"
#include "engine/text/font_library.h"
#include "engine/text/font_table.h"
#include "engine/ui/auto_size_rich_label.h"
#include "engine/ui/canvas_walk.h"
#include "engine/ui/gui_root.h"
#include "engine/ui/one_line_label.h"
#include "engine/ui/shaking_label.h"

namespace eng {
namespace {

struct FitWidgets : ::testing::Test {
  FontLibrary fonts;
  SceneTree tree;
  GuiRoot* root = nullptr;
  void SetUp() override {
    root = tree.get_root()->add_child_new<GuiRoot>();
    UiTheme theme;
    theme.fonts = &fonts;
    theme.face = FontTable::default_face("en");
    theme.font_size = 16;
    root->set_ui_theme(theme);
  }
  // The width `text` takes on one line at `size`.
  float width_at(const std::string& text, int size) {
    auto* probe = root->add_child_new<RichTextLabel>(text);
    probe->set_autowrap(false);
    probe->set_font_size(size);
    const float w = probe->get_content_width();
    probe->queue_free();
    return w;
  }
};

TEST_F(FitWidgets, AutoSizingTakesTheLargestSizeThatFitsOneLine) {
  struct Case {
    const char* text;
    float width;  // 0: as wide as the text at 30 points, plus a little
    int expected;  // -1: the size the text fits at
  };
  const Case cases[] = {
      {"OK", 1000.0f, 56},                   // fits at the top of the range
      {"A TEXT FAR TOO WIDE", 20.0f, 8},     // too wide even at the bottom
      {"EXPECTED INTEREST", 0.0f, -1},       // somewhere between
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    auto* l = root->add_child_new<AutoSizeRichLabel>();
    const float width = c.width > 0.0f ? c.width : width_at(c.text, 30) + 1.0f;
    l->set_size({width, 40.0f});
    l->set_text(c.text);
    if (c.expected > 0) {
      EXPECT_EQ(l->get_font_size(), c.expected);
    } else {
      const int size = l->get_font_size();
      EXPECT_LT(width_at(c.text, size), width);
      EXPECT_GE(width_at(c.text, size + 1), width) << "one point more would still fit";
    }
  }
}

TEST_F(FitWidgets, AutoSizingFitsAgainWhenTextOrWidthChange) {
  auto* l = root->add_child_new<AutoSizeRichLabel>("WIDE TEXT HERE");
  l->set_size({1000.0f, 40.0f});
  EXPECT_EQ(l->get_font_size(), 56);
  l->set_size({60.0f, 40.0f});
  const int narrow = l->get_font_size();
  EXPECT_LT(narrow, 56);
  l->set_text("A");
  EXPECT_GT(l->get_font_size(), narrow);
  // A change through the base class is caught at the next layout.
  static_cast<RichTextLabel*>(l)->set_text("WIDE TEXT HERE");
  layout_tree(*root);
  EXPECT_EQ(l->get_font_size(), narrow);
}

TEST_F(FitWidgets, AutoSizingRangeStaysOrdered) {
  auto* l = root->add_child_new<AutoSizeRichLabel>("OK");
  l->set_max_font_size(300);
  EXPECT_EQ(l->max_font_size(), 191);
  l->set_min_font_size(0);
  EXPECT_EQ(l->min_font_size(), 1);
  l->set_min_font_size(500);
  EXPECT_EQ(l->min_font_size(), 191);
  l->set_max_font_size(10);
  EXPECT_EQ(l->max_font_size(), 191) << "never below the minimum";
}

TEST(AutoSizerWithoutFonts, WarnsAndLeavesTheLabel) {
  LogCapture log;
  RichTextLabel label("TEXT");
  label.set_font_size(20);
  AutoSizer::update_font_size_richlabel(label, 8, 56);
  EXPECT_EQ(label.get_font_size(), 20);
  EXPECT_TRUE(log.contains(LogLevel::Warn, AutoSizer::NO_STRING));
}

TEST_F(FitWidgets, OneLineTitleShrinksAPointAtATimeThenTwoMore) {
  // A title that fits keeps its size and place.
  auto* fits = std::make_unique<OneLineLabel>("TITLE").release();
  fits->set_size({400.0f, 30.0f});
  fits->set_position({0.0f, 50.0f});
  fits->set_font_size(20);
  root->add_child(std::unique_ptr<Node>(fits));
  EXPECT_EQ(fits->get_font_size(), 20);
  EXPECT_FLOAT_EQ(fits->get_position().y, 50.0f);

  // A title three points too large: it takes one line at size k but not at k + 1
  // (pixel fonts grow in steps, so k is looked for), and starts at k + 3: it ends at
  // k + 3 - 3 - 2 = k - 2, 3 x 0.5 + 1 = 2.5 lower.
  const std::string text = "A LONGER TITLE";
  int k = 12;
  while (k < 40 && width_at(text, k) >= width_at(text, k + 1)) ++k;
  ASSERT_LT(k, 40);
  const float width = (width_at(text, k) + width_at(text, k + 1)) / 2.0f;
  auto* shrinks = std::make_unique<OneLineLabel>(text).release();
  shrinks->set_size({width, 30.0f});
  shrinks->set_position({0.0f, 50.0f});
  shrinks->set_font_size(k + 3);
  root->add_child(std::unique_ptr<Node>(shrinks));
  EXPECT_EQ(shrinks->get_font_size(), k - 2);
  EXPECT_FLOAT_EQ(shrinks->get_position().y, 52.5f);

  // One that never fits stops at 1, not at 0 (which would mean the theme's size).
  auto* never = std::make_unique<OneLineLabel>("NEVER EVER FITS").release();
  never->set_size({2.0f, 30.0f});
  never->set_font_size(6);
  root->add_child(std::unique_ptr<Node>(never));
  EXPECT_EQ(never->get_font_size(), 1);
}

TEST_F(FitWidgets, AShakeEndsWhereTheLabelRests) {
  auto* l = root->add_child_new<ShakingLabel>("TOKENS: 3");
  l->set_position({100.0f, 40.0f});
  l->shake_hori();
  EXPECT_TRUE(l->is_shaking());
  bool moved = false;
  for (int i = 0; i < 4; ++i) {
    tree.advance(ShakingLabel::STEP_S / 2.0);
    moved = moved || l->get_position().x != 100.0f;
    EXPECT_FLOAT_EQ(l->get_position().y, 40.0f) << "sideways only";
  }
  EXPECT_TRUE(moved);
  // Shaking again mid-shake starts from the resting place, not from where it is.
  l->shake_hori();
  l->shake();
  for (int i = 0; i < 20; ++i) tree.advance(ShakingLabel::STEP_S);
  EXPECT_FALSE(l->is_shaking());
  EXPECT_FLOAT_EQ(l->get_position().x, 100.0f);
  EXPECT_FLOAT_EQ(l->get_position().y, 40.0f);

  // Outside a tree nothing moves.
  ShakingLabel loose("X");
  loose.shake();
  EXPECT_FALSE(loose.is_shaking());
}

}  // namespace
}  // namespace eng
