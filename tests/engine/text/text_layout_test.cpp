/*
 * Checks text layout against a font whose glyph widths are known, so that expected breaks and
 * positions can be worked out by hand. The fixture supplies layout options and a font library;
 * TextLayout::build wraps and places the runs, and a helper joins them back into one string per
 * line. Further tests cover fit_font_size, which picks a size for a box, and wrap_words, which
 * puts line breaks into the markup itself. The last test uses font libraries of its own to compare
 * measuring before and after SDL video starts.
 */
#include "engine/text/text_layout.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/text/font.h"
#include "engine/text/font_library.h"
#include "engine/text/font_table.h"

namespace {

using eng::FitMode;
using eng::LayoutOptions;
using eng::TextLayout;
using eng::WrapMode;

// Every test lays out with GNU Unifont: at 16 px a Latin character is 8 px wide and a
// Han, kana or Hangul character 16 px, which makes widths easy to reason about.
class TextLayoutTest : public ::testing::Test {
 protected:
  // A width of 0 means no limit: text then breaks only at its own line breaks.
  LayoutOptions options(float width, WrapMode wrap = WrapMode::Word, int size = 16) const {
    LayoutOptions o;
    o.face = eng::FontTable::face_for("en", eng::FontRole::Pixel);
    o.font_size = size;
    o.width = width;
    o.wrap = wrap;
    return o;
  }

  // The text of each line, runs joined.
  static std::vector<std::string> lines_of(const TextLayout& layout) {
    std::vector<std::string> out;
    // A line is a slice of layout.runs(), from first over count entries. Joining the slice hides
    // style changes, so "AA[b]AA[/b]" reads as "AAAA", and a line without runs gives an empty
    // string.
    for (const eng::LayoutLine& line : layout.lines()) {
      std::string text;
      for (std::size_t k = line.first; k < line.first + line.count; ++k)
        text += layout.runs()[k].text;
      out.push_back(text);
    }
    return out;
  }

  const eng::Font& unifont(int size = 16) { return fonts.font(options(0).face, size); }

  // A fixture member, so each test gets a fresh library that outlives the layouts built in its
  // body, whose runs point to fonts.
  eng::FontLibrary fonts;
};

TEST_F(TextLayoutTest, UnifontIsInstalledAndHasItsPixelMetrics) {
  const eng::Font& f = unifont();
  // Stops here if the font did not load, since the widths below would then say nothing about
  // measuring.
  ASSERT_TRUE(f.valid()) << "fonts-unifont must be installed";
  EXPECT_FLOAT_EQ(f.width("ABCD"), 32.0f);
  EXPECT_FLOAT_EQ(f.width("价格"), 32.0f);  // the size estimate would say 16
  EXPECT_FLOAT_EQ(f.width("가"), 16.0f);
  EXPECT_FLOAT_EQ(unifont(32).width("AB"), 32.0f);
}

TEST_F(TextLayoutTest, WrapsAtMeasuredWidth) {
  struct Case {
    const char* name;
    std::string text;
    float width;
    WrapMode wrap;
    std::vector<std::string> lines;
  };
  // Widths worked through: "AAAA BBBB" is 9 * 8 = 72 px, so it fits 72 and breaks at 71. In
  // cjk_word_mode "A " takes 16 px and two Han characters 32, making 48; a third would reach 64,
  // over 56. In cjk_spaces_mode the Han word is 64 px, wider than a line, so it starts on its own
  // line and is then cut after three characters, at 48 px.
  const std::vector<Case> cases = {
      {"fits_exactly", "AAAA BBBB CCCC", 72, WrapMode::Word, {"AAAA BBBB", "CCCC"}},
      {"one_short", "AAAA BBBB CCCC", 71, WrapMode::Word, {"AAAA", "BBBB", "CCCC"}},
      {"no_width_no_wrap", "AAAA BBBB CCCC", 0, WrapMode::Word, {"AAAA BBBB CCCC"}},
      {"mode_none", "AAAA BBBB CCCC", 40, WrapMode::None, {"AAAA BBBB CCCC"}},
      {"long_word_broken", "ABCDEFGHIJ", 32, WrapMode::Word, {"ABCD", "EFGH", "IJ"}},
      {"spaces_trimmed_at_breaks", "AAAA     BBBB", 40, WrapMode::Word, {"AAAA", "BBBB"}},
      {"own_line_breaks", "A\n\nB", 0, WrapMode::Word, {"A", "", "B"}},
      // Han may break between characters in word mode...
      {"cjk_word_mode", "A 价格价格", 56, WrapMode::Word, {"A 价格", "价格"}},
      // ...but only at spaces (or when wider than a line) otherwise.
      {"cjk_spaces_mode", "A 价格价格", 56, WrapMode::Spaces, {"A", "价格价", "格"}},
      {"kana", "カタカナ", 40, WrapMode::Word, {"カタ", "カナ"}},
      // Hangul separates words with spaces and keeps its words whole when they fit.
      {"hangul_words", "가 나다라", 40, WrapMode::Word, {"가", "나다", "라"}},
      {"styled_word_stays_whole", "AA[b]AA[/b] BB", 40, WrapMode::Word, {"AAAA", "BB"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const TextLayout layout = TextLayout::build(fonts, c.text, options(c.width, c.wrap));
    EXPECT_EQ(lines_of(layout), c.lines);
    // Skipped for width 0, which sets no limit, and for WrapMode::None, where a line may run past
    // the width.
    if (c.width > 0 && c.wrap != WrapMode::None) {
      for (const eng::LayoutLine& line : layout.lines()) EXPECT_LE(line.width, c.width);
    }
  }
}

TEST_F(TextLayoutTest, LinesStackAndAlign) {
  const TextLayout layout =
      TextLayout::build(fonts, "[center]AB\n[right]CD\n[left]EF", options(100));
  // Later code indexes the runs, so a wrong count must end the test here.
  ASSERT_EQ(layout.runs().size(), 3u);
  EXPECT_FLOAT_EQ(layout.runs()[0].position.x, 42.0f);  // (100 - 16) / 2
  EXPECT_FLOAT_EQ(layout.runs()[1].position.x, 84.0f);
  EXPECT_FLOAT_EQ(layout.runs()[2].position.x, 0.0f);
  const float skip = static_cast<float>(unifont().line_skip());
  EXPECT_FLOAT_EQ(layout.runs()[1].position.y, skip);
  EXPECT_FLOAT_EQ(layout.runs()[2].position.y, 2 * skip);
  EXPECT_FLOAT_EQ(layout.size().y, 3 * skip);
  // The size reports the widest line, 16 px, and not the 100 px the text was laid out in.
  EXPECT_FLOAT_EQ(layout.size().x, 16.0f);

  // An alignment tag just after a line break sets the new line's alignment.
  const TextLayout summary = TextLayout::build(fonts, "DAY 3\n[right]INTERN", options(100));
  ASSERT_EQ(summary.runs().size(), 2u);
  EXPECT_FLOAT_EQ(summary.runs()[0].position.x, 0.0f);
  // INTERN is 6 * 8 = 48 px wide, and 100 - 48 = 52.
  EXPECT_FLOAT_EQ(summary.runs()[1].position.x, 52.0f);

  // Without a width, alignment is within the widest line.
  const TextLayout narrow = TextLayout::build(fonts, "[right]A\nBBBB", options(0));
  // BBBB makes the block 32 px wide, so the 8 px A starts at 32 - 8 = 24.
  EXPECT_FLOAT_EQ(narrow.runs()[0].position.x, 24.0f);
}

TEST_F(TextLayoutTest, RunsOfDifferentSizesShareABaseline) {
  const TextLayout layout = TextLayout::build(fonts, "[font_size=32]A[/font_size]b", options(0));
  ASSERT_EQ(layout.runs().size(), 2u);
  const eng::PlacedRun& big = layout.runs()[0];
  const eng::PlacedRun& small = layout.runs()[1];
  EXPECT_EQ(big.font->size(), 32);
  EXPECT_FLOAT_EQ(small.position.x, big.size.x);
  // Position is the top of a run, so top plus ascent gives the baseline. The smaller run has to
  // start lower for the two sums to agree.
  EXPECT_FLOAT_EQ(big.position.y + big.font->ascent(), small.position.y + small.font->ascent());
  EXPECT_FLOAT_EQ(layout.size().y, static_cast<float>(unifont(32).line_skip()));
}

TEST_F(TextLayoutTest, RunsKeepTheirColourAndShake) {
  const TextLayout layout =
      TextLayout::build(fonts, "[color=red]A[/color][shake rate=10 level=4]B", options(0));
  ASSERT_EQ(layout.runs().size(), 2u);
  ASSERT_TRUE(layout.runs()[0].color.has_value());
  EXPECT_EQ(layout.runs()[0].color->r8(), 255);
  EXPECT_FALSE(layout.runs()[0].shake.has_value());
  ASSERT_TRUE(layout.runs()[1].shake.has_value());
  EXPECT_FLOAT_EQ(layout.runs()[1].shake->rate, 10.0f);
}

TEST_F(TextLayoutTest, EmptyTextHasNoLines) {
  for (const char* text : {"", "[b][/b]"}) {
    const TextLayout layout = TextLayout::build(fonts, text, options(100));
    // Tags without text leave no runs and so no line, unlike the blank line in "A\n\nB", which
    // does count.
    EXPECT_EQ(layout.line_count(), 0) << text;
    EXPECT_EQ(layout.size(), eng::Vec2{});
  }
}

TEST_F(TextLayoutTest, ShrinksFontUntilTextFits) {
  auto runs = [](const char* markup) { return eng::parse_markup(markup); };
  struct Case {
    const char* name;
    const char* text;
    eng::Vec2 box;
    FitMode mode;
    int max, min, expected;
  };
  // Unifont Latin is half the size wide; lines are one size and a bit tall.
  const std::vector<Case> cases = {
      {"width_fits_at_max", "ABCD", {200, 50}, FitMode::Width, 20, 8, 20},
      {"width_shrinks", "ABCDEFGHIJ", {100, 50}, FitMode::Width, 32, 8, 20},
      {"width_none_fits", "ABCDEFGHIJKLMNOPQRST", {40, 50}, FitMode::Width, 32, 8, 8},
      {"single_line", "AAAA BBBB", {72, 50}, FitMode::SingleLine, 32, 8, 16},
      {"height_two_lines", "AAAA BBBB", {40, 40}, FitMode::Height, 32, 8, 20},
      {"height_one_short", "AAAA BBBB", {40, 39}, FitMode::Height, 32, 8, 19},
      {"height_three_lines", "AAAA BBBB CCCC", {40, 40}, FitMode::Height, 32, 8, 13},
      // One Han character wider than the box overflows even when wrapped.
      {"height_checks_width", "价", {20, 200}, FitMode::Height, 32, 8, 20},
      {"min_above_max", "ABCDEFGHIJ", {10, 10}, FitMode::Width, 12, 20, 12},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The options carry no width of their own; the box passed to fit_font_size sets the limits,
    // also for wrapping in the Height cases.
    LayoutOptions o = options(0);
    o.font_size = c.max;
    const int size = eng::fit_font_size(fonts, runs(c.text), o, c.box, c.mode, c.min);
    EXPECT_EQ(size, c.expected);
    // At the minimum the text may overflow anyway, and at the maximum no larger size is allowed,
    // so the check makes sense only in between. At size 21, ten letters need about 105 px, over
    // the 100 of width_shrinks.
    if (size != c.min && size < c.max && c.mode == FitMode::Width) {
      // The next size up would not have fitted.
      EXPECT_GT(unifont(size + 1).width(c.text), c.box.x);
    }
  }
}

TEST_F(TextLayoutTest, FittingMarkupMeasuresTheShownTextOnly) {
  // The read-out of the run screen: 20 points at most, 8 at least.
  LayoutOptions o = options(0, WrapMode::None, 20);
  EXPECT_EQ(eng::fit_font_size(fonts, "[right]DAY: 12/30[i][color=Mediumorchid]?", o, {130, 40},
                               FitMode::Width, 8),
            eng::fit_font_size(fonts, "DAY: 12/30?", o, {130, 40}, FitMode::Width, 8));
  EXPECT_EQ(eng::fit_font_size(fonts, "[right]DAY: 12/30", o, {200, 40}, FitMode::Width, 8), 20);
  // Ten characters at half the size each fill 80 px at size 16.
  EXPECT_EQ(eng::fit_font_size(fonts, "[right]DAY: 12/30", o, {80, 40}, FitMode::Width, 8), 16);
}

TEST_F(TextLayoutTest, WrapWordsBreaksMarkupBetweenWordsOnly) {
  struct Case {
    std::string markup;
    float width;
    std::string wrapped;
  };
  // A break replaces the space between two words, and an opening tag moves down with its word. In
  // the row of width 64, "BBBB CC" is 56 px and stays whole only because [/color] counts for
  // nothing. Unlike TextLayout, wrap_words leaves a word wider than the line uncut, as in
  // "AAAAAAAA BB".
  const std::vector<Case> cases = {
      {"AAAA BBBB CCCC", 72, "AAAA BBBB\nCCCC"},
      // Tags take no width and are never split, even with spaces inside.
      {"[color=red]AAAA[/color] BBBB [shake rate=20 level=5]CCCC", 72,
       "[color=red]AAAA[/color] BBBB\n[shake rate=20 level=5]CCCC"},
      // A closing tag takes no width in a later word or paragraph than its opener.
      {"[color=red]AAAA BBBB[/color] CC", 72, "[color=red]AAAA BBBB[/color]\nCC"},
      {"[color=red]AA\nBBBB[/color] CC", 64, "[color=red]AA\nBBBB[/color] CC"},
      {"AAAA\nBB CC", 40, "AAAA\nBB CC"},
      {"AAAAAAAA BB", 40, "AAAAAAAA\nBB"},
      {"AAAA BBBB", 0, "AAAA BBBB"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(eng::wrap_words(fonts, c.markup, options(c.width)), c.wrapped) << c.markup;
  }
}

TEST(TextMeasure, SameWithAndWithoutAWindow) {
  const std::vector<std::string> texts = {"TOKENS: 25", "价格 가격 Цена", "[b]x"};
  const eng::FontFace face = eng::FontTable::face_for("en", eng::FontRole::Readable);
  std::vector<eng::Vec2> before;
  {
    // The inner scope destroys this library before video starts, so the second round measures with
    // newly loaded fonts and not with ones kept from here.
    eng::FontLibrary fonts;
    for (const std::string& t : texts) before.push_back(fonts.font(face, 18).measure(t));
  }
  ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_VIDEO), 0) << SDL_GetError();
  SDL_Window* window = SDL_CreateWindow("measure", 0, 0, 320, 200, SDL_WINDOW_HIDDEN);
  ASSERT_NE(window, nullptr) << SDL_GetError();
  {
    eng::FontLibrary fonts;
    for (std::size_t i = 0; i < texts.size(); ++i) {
      EXPECT_EQ(fonts.font(face, 18).measure(texts[i]), before[i]) << texts[i];
    }
  }
  SDL_DestroyWindow(window);
  SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

}  // namespace
