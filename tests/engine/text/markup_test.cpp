/*
 * Checks how markup text becomes styled runs and how its tags are taken out again. A table pairs
 * each markup string with the runs it should give, and one parameterised test compares the whole
 * list from parse_markup, so a lost, extra, split or wrongly styled run fails. The expected runs
 * come from a small chained builder, and gtest prints failing ones through PrintTo. Two plain
 * tests cover strip_markup, which removes only tags the parser knows, and strip_brackets, which
 * removes any bracketed span.
 */
#include <gtest/gtest.h>

#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "engine/text/rich_text.h"

namespace eng {

// Readable failures: a run prints as its text and the styles it carries.
void PrintTo(const TextRun& r, std::ostream* os) {
  *os << "{\"" << r.text << "\"";
  // Unset optional styles print nothing, so a plain run shows as its text alone. The casts to int
  // keep the channels readable, since an 8-bit integer type would stream as a character.
  if (r.color)
    *os << " color=" << int(r.color->r8()) << "," << int(r.color->g8()) << "," << int(r.color->b8())
        << "," << int(r.color->a8());
  if (r.bold) *os << " b";
  if (r.italic) *os << " i";
  if (r.font_size) *os << " size=" << *r.font_size;
  if (r.shake)
    *os << " shake(" << r.shake->rate << "," << r.shake->level << "," << r.shake->connected << ")";
  // Left is not printed: a run with neither mark is left-aligned.
  if (r.align == TextAlign::Center) *os << " center";
  if (r.align == TextAlign::Right) *os << " right";
  *os << "}";
}

}  // namespace eng

namespace {

using eng::Color;
using eng::ShakeParams;
using eng::TextAlign;
using eng::TextRun;

// Small builders so each expected run reads as one line of the table.
struct R {
  TextRun run;
  explicit R(std::string text) { run.text = std::move(text); }
  // Setters return the same object, so calls chain: R("y").b().i() sets both flags on one run.
  R& color(Color c) {
    run.color = c;
    return *this;
  }
  R& b() {
    run.bold = true;
    return *this;
  }
  R& i() {
    run.italic = true;
    return *this;
  }
  R& size(int s) {
    run.font_size = s;
    return *this;
  }
  // Without an argument the run gets the defaults of ShakeParams, which is what a bare [shake]
  // must produce.
  R& shake(ShakeParams p = {}) {
    run.shake = p;
    return *this;
  }
  R& align(TextAlign a) {
    run.align = a;
    return *this;
  }
  // The implicit conversion lets a braced list of R values fill a std::vector<TextRun>. It returns
  // a copy, so the builder may be a temporary.
  operator TextRun() const { return run; }
};

constexpr Color RED = Color::rgb8(255, 0, 0);
// X11 and CSS disagree on this name: CSS green is 0,128,0. A parser using the CSS value would fail
// color_green and nested_unclosed.
constexpr Color GREEN_X11 = Color::rgb8(0, 255, 0);
constexpr Color FIREBRICK = Color::rgb8(178, 34, 34);
constexpr Color PALETURQUOISE = Color::rgb8(175, 238, 238);
constexpr Color MEDIUMORCHID = Color::rgb8(186, 85, 211);

struct MarkupCase {
  // Becomes the last part of the gtest name, so it must be unique in the table and use only
  // letters, digits and underscores.
  const char* name;
  std::string markup;
  std::vector<TextRun> runs;
};

class MarkupTable : public ::testing::TestWithParam<MarkupCase> {};

TEST_P(MarkupTable, ParsesIntoRuns) {
  const MarkupCase& c = GetParam();
  EXPECT_EQ(eng::parse_markup(c.markup), c.runs) << "markup: " << c.markup;
}

// Some rows worked through. In misnested, bold and italic are both open at y, [/b] ends bold
// alone, and z stays italic. Short hex doubles each digit, so f00 means ff0000, and the last 80 of
// ff000080 is alpha 128. A rejected tag stays as text and joins its neighbours, which is why the
// three bad font sizes give a single run. only_tags gives no run because it has no text to show.
INSTANTIATE_TEST_SUITE_P(
    Tags, MarkupTable,
    ::testing::Values(
        MarkupCase{"plain", "TOKENS: 5", {R("TOKENS: 5")}}, MarkupCase{"empty", "", {}},
        MarkupCase{"only_tags", "[b][/b][center]", {}},
        MarkupCase{"bold", "a[b]bold[/b]c", {R("a"), R("bold").b(), R("c")}},
        MarkupCase{"italic", "[i]it[/i]", {R("it").i()}},
        MarkupCase{"center", "[center]PROMOTED", {R("PROMOTED").align(TextAlign::Center)}},
        MarkupCase{"right", "[right]TOKENS: 5", {R("TOKENS: 5").align(TextAlign::Right)}},
        MarkupCase{"left_inside_right",
                   "[right]a[left]b[/left]c",
                   {R("a").align(TextAlign::Right), R("b"), R("c").align(TextAlign::Right)}},
        MarkupCase{
            "closed_align", "[center]a[/center]b", {R("a").align(TextAlign::Center), R("b")}},
        MarkupCase{"font_size", "[font_size=20]big[/font_size]", {R("big").size(20)}},
        MarkupCase{"shake_plain", "[shake]OLIGARCH", {R("OLIGARCH").shake()}},
        MarkupCase{"shake_params",
                   "[shake rate=20 level=5]x[/shake]",
                   {R("x").shake({20.0f, 5.0f, true})}},
        MarkupCase{"shake_all_params",
                   "[shake rate=12.5 level=3 connected=0]x",
                   {R("x").shake({12.5f, 3.0f, false})}},
        MarkupCase{"color_name", "[color=red]$100[/color]", {R("$100").color(RED)}},
        // X11 green, as the game has always shown it.
        MarkupCase{"color_green", "[color=green]up", {R("up").color(GREEN_X11)}},
        MarkupCase{
            "color_mixed_case",
            "[color=Paleturquoise]a[/color][color=Mediumorchid]b[/color]"
            "[color=FIREBRICK]c[/color]",
            {R("a").color(PALETURQUOISE), R("b").color(MEDIUMORCHID), R("c").color(FIREBRICK)}},
        MarkupCase{"hex_rrggbb", "[color=#b22222]x", {R("x").color(FIREBRICK)}},
        MarkupCase{"hex_no_hash", "[color=b22222]x", {R("x").color(FIREBRICK)}},
        MarkupCase{"hex_rgb", "[color=#f00]x", {R("x").color(RED)}},
        MarkupCase{"hex_rgb_no_hash", "[color=f00]x", {R("x").color(RED)}},
        MarkupCase{
            "hex_rrggbbaa", "[color=#ff000080]x", {R("x").color(Color::rgb8(255, 0, 0, 128))}},
        // The game's own pattern: nested colour, shake and alignment, none closed.
        MarkupCase{"nested_unclosed",
                   "[center][shake][color=green]x3 COMBO!",
                   {R("x3 COMBO!").align(TextAlign::Center).shake().color(GREEN_X11)}},
        MarkupCase{
            "nesting_inner_wins",
            "[color=red]a[color=#0000ff]b[/color]c[/color]d",
            {R("a").color(RED), R("b").color(Color::rgb8(0, 0, 255)), R("c").color(RED), R("d")}},
        MarkupCase{"bold_italic", "[b]x[i]y[/i][/b]", {R("x").b(), R("y").b().i()}},
        // Misnested: each closing tag ends its own tag; no word is lost.
        MarkupCase{"misnested", "[b]x[i]y[/b]z[/i]", {R("x").b(), R("y").b().i(), R("z").i()}},
        MarkupCase{"adjacent_same_style_merge", "[b]a[/b][b]b[/b]", {R("ab").b()}},
        MarkupCase{"newline_kept",
                   "[color=firebrick]A[/color]\n\n(B)",
                   {R("A").color(FIREBRICK), R("\n\n(B)")}},
        // Not ours: shown as written.
        MarkupCase{"unknown_tag", "[d] and [k]", {R("[d] and [k]")}},
        MarkupCase{"empty_brackets", "a[]b", {R("a[]b")}},
        MarkupCase{
            "unknown_color", "[color=notacolour]x[/color]", {R("[color=notacolour]x[/color]")}},
        MarkupCase{"empty_color", "[color=]x", {R("[color=]x")}},
        MarkupCase{"bad_hex_length", "[color=#12345]x", {R("[color=#12345]x")}},
        MarkupCase{"bad_font_size",
                   "[font_size=big]x[font_size=0]y[font_size=-3]z",
                   {R("[font_size=big]x[font_size=0]y[font_size=-3]z")}},
        MarkupCase{"bad_shake_param", "[shake speed=3]x", {R("[shake speed=3]x")}},
        MarkupCase{"bad_shake_value", "[shake rate=fast]x", {R("[shake rate=fast]x")}},
        MarkupCase{"stray_close", "a[/b]c", {R("a[/b]c")}},
        // A tag that is not one, or closes nothing open, leaves the style as it was.
        MarkupCase{"broken_tag_in_bold",
                   "[b]x[color=nope]y[/i]z[/b]w",
                   {R("x[color=nope]y[/i]z").b(), R("w")}},
        MarkupCase{"unknown_close", "a[/blink]", {R("a[/blink]")}},
        MarkupCase{"unclosed_bracket", "[b]x [y", {R("x [y").b()}},
        MarkupCase{"bracket_before_tag", "[[b]x", {R("["), R("x").b()}},
        MarkupCase{"case_of_tags_matters", "[B]x", {R("[B]x")}},
        MarkupCase{"utf8_text", "[b]가격 价格[/b]", {R("가격 价格").b()}}),
    [](const ::testing::TestParamInfo<MarkupCase>& info) { return std::string(info.param.name); });

TEST(Markup, StripRemovesOnlyRecognisedTags) {
  struct Case {
    std::string markup, stripped;
  };
  // Recognition includes the value: [color=Mediumorchid] goes, but [color=nope] stays because the
  // colour is unknown. Spaces around a removed tag are kept.
  const std::vector<Case> cases = {
      {"[center][shake][color=green]x3 COMBO!", "x3 COMBO!"},
      {"[right]TOKENS: [b]5[/b]", "TOKENS: 5"},
      {"[shake rate=20 level=5]OLIGARCH[/shake]+2", "OLIGARCH+2"},
      {"[color=Mediumorchid]?[/color] [d] [color=nope]x", "? [d] [color=nope]x"},
      {"a [ b", "a [ b"},
      {"", ""},
  };
  for (const Case& c : cases) EXPECT_EQ(eng::strip_markup(c.markup), c.stripped) << c.markup;
}

// Here the content of the brackets does not matter, so [d] and [unknown] go too. A bracket that is
// never closed stays with all that follows it: "[a]b[c" loses [a] and keeps "b[c".
TEST(Markup, StripBracketsRemovesEverySpan) {
  EXPECT_EQ(eng::strip_brackets("[i][color=Mediumorchid]?"), "?");
  EXPECT_EQ(eng::strip_brackets("[d] x [unknown]y"), " x y");
  EXPECT_EQ(eng::strip_brackets("open [ never closed"), "open [ never closed");
  EXPECT_EQ(eng::strip_brackets("[a]b[c"), "b[c");
}

}  // namespace
