// The Korean line wrap, measured with GNU Unifont: at 16 px a Hangul syllable is 16 px
// wide and a Latin character or a space 8 px, so every break below can be counted by
// hand. Also the width measure, the tag stripper and the wrap of a label.

#include "game/catalogue/korean_wrap.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/text/font_library.h"
#include "engine/text/font_table.h"
#include "engine/text/rich_text.h"
#include "engine/ui/gui_root.h"
#include "engine/ui/rich_text_label.h"
#include "game/catalogue/keyword_colors.h"
#include "game/support/text_theme.h"

namespace qm {
namespace {

// Runs wrap_text, get_visual_width and strip_bbcode over texts whose results follow from fixed
// glyph widths. The fixture holds a font library and a base style, and its wrap() helper sets a
// line width on a copy of that style, so cases differ in text, width and locale alone. The markup
// tests check that tags pass through uncounted and unsplit, one of them by parsing the text before
// and after the wrap and comparing run by run. The label test repeats the wrap through a
// RichTextLabel, where width and font come from the label and its theme.
class KoreanWrap : public ::testing::Test {
 protected:
  KoreanWrap() {
    style.face = eng::FontTable::default_face("ko");
    style.font_size = 16;
  }

  std::string wrap(const std::string& text, int width, const char* locale = "ko") {
    // A copy, so the width of one case reaches neither the next case nor the measuring tests that
    // use `style` directly.
    eng::LayoutOptions at = style;
    at.width = static_cast<float>(width);
    return wrap_text(fonts, text, locale, at);
  }

  eng::FontLibrary fonts;
  eng::LayoutOptions style;
};

// One row of a wrap table: `width` is the line width in pixels, and `name` is printed when the row
// fails.
struct Case {
  const char* name;
  std::string in;
  int width;
  std::string out;
};

TEST_F(KoreanWrap, MeasuresInTheLabelFont) {
  // Stops the test here when the font is absent, since no width below would mean anything.
  ASSERT_TRUE(fonts.font(style.face, 16).valid()) << "fonts-unifont must be installed";
  EXPECT_EQ(get_visual_width(fonts, "가나다", style), 48);
  EXPECT_EQ(get_visual_width(fonts, "AB CD", style), 40);
  // Spaces at the end of a line take no width, as on screen.
  EXPECT_EQ(get_visual_width(fonts, "AB ", style), 16);
  // A leading space does count: 8 + 16 = 24.
  EXPECT_EQ(get_visual_width(fonts, " AB", style), 24);
  // The widest line decides: "BCD" is 24 px, "A" only 8.
  EXPECT_EQ(get_visual_width(fonts, "A\nBCD", style), 24);
  EXPECT_EQ(get_visual_width(fonts, "[color=gold]가나[/color]", style), 32);
  // The tag overrides the style's 16 px and, unclosed, holds to the end: 2 × 32 = 64.
  EXPECT_EQ(get_visual_width(fonts, "[font_size=32]가나", style), 64);
  EXPECT_EQ(get_visual_width(fonts, "", style), 0);
}

TEST_F(KoreanWrap, BreaksAtSpacesByMeasuredWidth) {
  // Three words of 48 px; "가나다 라마바" is 48 + 8 + 48 = 104 px.
  const std::string three = "가나다 라마바 사아자";
  // The limit is inclusive: 104 px fits a width of 104 but not 103. At 110 the third word would
  // need 104 + 8 + 48 = 160 px, so it moves down. A word is never cut: the eight syllables of 128
  // px overflow a width of 50 on a line of their own.
  const std::vector<Case> cases = {
      {"fits on one line", three, 200, three},
      {"exactly full", "가나다 라마바", 104, "가나다 라마바"},
      {"overflowing word starts a line", three, 110, "가나다 라마바\n사아자"},
      {"one pixel short", three, 103, "가나다\n라마바\n사아자"},
      {"paragraphs keep their empty line", "가나 다라\n\n마바 사아", 200, "가나 다라\n\n마바 사아"},
      {"line break kept, then wrapped", "가나다 라마바\n사아자 차카타 파하", 110,
       "가나다 라마바\n사아자 차카타\n파하"},
      {"breaks at start and end kept", "\n\n가나\n", 200, "\n\n가나\n"},
      {"three breaks kept", "가\n\n\n나", 200, "가\n\n\n나"},
      {"word wider than the line, first: no empty line before it", "가나다라마바사아 가", 50,
       "가나다라마바사아\n가"},
      {"word wider than the line, later", "가 가나다라마바사아 가", 50, "가\n가나다라마바사아\n가"},
      {"the text's own spaces kept where nothing breaks", "  가나  다라 \n 마", 200,
       "  가나  다라 \n 마"},
      {"empty", "", 200, ""},
      {"no width yet: nothing broken", three, 0, three},
  };
  for (const Case& k : cases) EXPECT_EQ(wrap(k.in, k.width), k.out) << k.name;
}

TEST_F(KoreanWrap, OtherLanguagesKeepTheTextByteForByte) {
  // At a width of 10 the Korean wrap would have to break this text, so an unchanged result shows
  // that the locale alone switches it off. "ko_KR" is among the others: only "ko" is wrapped here.
  const std::string text = "A  B\n\n# *[color=#ff0000]가나다라마바[/color]  ";
  for (const char* locale : {"en", "ja", "zh_CN", "de", "ko_KR", ""}) {
    EXPECT_EQ(wrap(text, 10, locale), text) << locale;
  }
}

TEST_F(KoreanWrap, MarkupIsNeverCountedOrSplit) {
  // "#1 *가*" is 56 px, and a space with "나" makes 80, over 60. "[가나다]" is 64 px with its brackets;
  // taken for a tag it would measure nothing, and the line would fit at 24 px.
  const std::vector<Case> cases = {
      // The 96 px of "[color=gold]" do not count.
      {"colour tags", "[color=gold]가나다[/color] 라마바", 104,
       "[color=gold]가나다[/color] 라마바"},
      // "#" and "*" are the text's own: neither turns into a break nor goes.
      {"hex colour and marker characters kept", "#1 *가* [color=#ff0000]나[/color]", 200,
       "#1 *가* [color=#ff0000]나[/color]"},
      {"hex colour and marker characters kept when broken", "#1 *가* [color=#ff0000]나[/color]", 60,
       "#1 *가*\n[color=#ff0000]나[/color]"},
      {"a tag with spaces stays whole", "[shake rate=20 level=5]가나다 라마바[/shake]", 60,
       "[shake rate=20 level=5]가나다\n라마바[/shake]"},
      {"a colour spanning words", "[color=gold]가나다 라마바[/color] 사아자", 110,
       "[color=gold]가나다 라마바[/color]\n사아자"},
      {"text in brackets that is no tag counts", "[가나다] 라", 60, "[가나다]\n라"},
      {"tag between words", "가나 [b] 다라", 200, "가나 [b] 다라"},
  };
  for (const Case& k : cases) EXPECT_EQ(wrap(k.in, k.width), k.out) << k.name;
}

TEST_F(KoreanWrap, ColouredDescriptionsSurviveTheWrap) {
  const std::string desc =
      "매일 SHARES 를 DECK 에서 (+2 TOKENS) 얻고 BEAR 카드를 [b]두 번[/b] 발동합니다.\n\n"
      "SHORT SELLS 가 가능합니다.";
  const std::string coloured = format_text(desc, KeywordScreen::Run, "ko", {});
  // At 40 px some words, such as the 88 px "발동합니다.", are wider than the line.
  for (int width : {40, 90, 150, 300}) {
    const std::string wrapped = wrap(coloured, width);
    // The same runs in the same styles; only spaces became line breaks.
    std::vector<eng::TextRun> before = eng::parse_markup(coloured);
    std::vector<eng::TextRun> after = eng::parse_markup(wrapped);
    // The loop below indexes both lists with one counter, so unequal sizes must end the test
    // first.
    ASSERT_EQ(after.size(), before.size()) << width;
    for (std::size_t i = 0; i < after.size(); ++i) {
      EXPECT_TRUE(after[i].same_style(before[i])) << width;
      std::string text = after[i].text;
      std::string original = before[i].text;
      for (char& ch : text) ch = ch == '\n' ? ' ' : ch;
      // The original has line breaks of its own, so both sides are levelled to spaces before
      // comparing.
      for (char& ch : original) ch = ch == '\n' ? ' ' : ch;
      EXPECT_EQ(text, original) << width;
    }
    // The levelling above hides a paragraph break that turned into spaces, so it is checked
    // separately.
    EXPECT_NE(wrapped.find("\n\n"), std::string::npos) << width;
  }
}

TEST(StripBbcode, RemovesPlainTagsOnly) {
  // In "[[b]]" the inner tag goes and the brackets left over stay as text; they are not read again
  // as a tag.
  const std::vector<std::pair<std::string, std::string>> cases = {
      {"[b]가[/b]", "가"},
      {"[color=#ff0000]x[/color]", "x"},
      {"[center]A[right]", "A"},
      {"[font_size=12]x", "[font_size=12]x"},
      {"[a b]x", "[a b]x"},
      {"[]x[/]", "[]x[/]"},
      {"[b", "[b"},
      {"[[b]]", "[]"},
      {"", ""},
  };
  for (const auto& [in, out] : cases) EXPECT_EQ(strip_bbcode(in), out) << in;
}

TEST(KoreanWrapLabel, WrapsToTheLabelWidthAndLeavesTheLabelAlone) {
  // Declared before `root`, so it is destroyed after the tree whose theme was made from it.
  eng::FontLibrary fonts;
  eng::GuiRoot root;
  root.set_ui_theme(qm::testing::text_theme(fonts, "ko"));
  auto* label = root.add_child_new<eng::RichTextLabel>("가나다 라마바 사아자");
  label->set_size({110.0f, 40.0f});

  EXPECT_EQ(wrap_text(*label, "ko"), "가나다 라마바\n사아자");
  EXPECT_EQ(label->get_text(), "가나다 라마바 사아자");
  EXPECT_EQ(wrap_text(*label, "en"), "가나다 라마바 사아자");
  EXPECT_EQ(get_visual_width("가나다", *label), 48);
  label->set_font_size(32);
  // At 32 px a word is 96 px wide and two need 96 + 16 + 96 = 208, so each takes its own line.
  EXPECT_EQ(wrap_text(*label, "ko"), "가나다\n라마바\n사아자");

  // Without fonts nothing can be measured: the text stays as it is.
  eng::RichTextLabel alone("가나다 라마바 사아자");
  alone.set_size({10.0f, 40.0f});
  EXPECT_EQ(wrap_text(alone, "ko"), "가나다 라마바 사아자");
  EXPECT_EQ(get_visual_width("가나다", alone), 0);
}

}  // namespace
}  // namespace qm
