// Labels and rich-text labels with the installed fonts: minimum sizes, wrapping,
// alignment, typing in, and the estimate used without fonts.
#include <gtest/gtest.h>

#include <string>

#include "engine/ui/button.h"
#include "engine/ui/canvas_walk.h"
#include "engine/ui/gui_root.h"
#include "engine/ui/label.h"
#include "engine/ui/rich_text_label.h"
#include "engine/ui/vbox_container.h"
#include "font_fixture.h"

using namespace eng;

namespace {

using ui_test::WithFonts;

// Checks labels by changing one thing at a time (text, width, font size, markup or visible
// characters) and reading sizes, line counts and layout back. Most tests hang their labels under
// the root of the WithFonts fixture; a label built on its own has no fonts and falls back to the
// estimate. Layouts are asked for again after each change, so the tests also catch a label that
// goes on showing a stale one. Character counts per line come from the helper below, which reads
// the runs of a finished layout.
int chars_on_line(const TextLayout& layout, int line) {
  int n = 0;
  const LayoutLine& l = layout.lines()[static_cast<std::size_t>(line)];
  // A line owns the slice of runs from first up to first + count. Bytes of the form 10xxxxxx
  // continue a UTF-8 character, so a two-byte letter counts once; line breaks are skipped, as in
  // the label's own total.
  for (std::size_t i = l.first; i < l.first + l.count; ++i)
    for (unsigned char c : layout.runs()[i].text)
      if ((c & 0xC0) != 0x80 && c != '\n') ++n;
  return n;
}

// Several tests need this to wrap: to at least three lines at 260 wide and to more than three at
// 200. It holds no markup, so it reads the same with the switch on or off.
const char* LONG_TEXT =
    "AT THE END OF EVERY DAY, EARN +1 TOKEN FOR EVERY 5 TOKENS HELD. COMBOS ARE CREATED "
    "WHEN CARDS OF THE SAME TYPE ARE SET IN A ROW.";

}  // namespace

TEST(TextEstimate, WithoutFontsSizesComeFromTheCharacterCount) {
  Label label("ABCD\nAB");
  label.set_font_size(20);
  // The estimate takes half the font size per character of the longest line and one font size per
  // line: 4 x 10 = 40 wide, 2 x 20 = 40 high.
  EXPECT_EQ(label.get_minimum_size(), (Vec2{40, 40}));
  Button b("OK");
  EXPECT_GT(b.get_minimum_size().x, 16.0f);  // padding around the estimated text
}

TEST_F(WithFonts, LabelMinimumSizeFollowsTextWrapAndClip) {
  auto* label = root.add_child_new<Label>("SHORT");
  const Vec2 one = label->get_minimum_size();
  EXPECT_GT(one.x, 0.0f);
  EXPECT_GT(one.y, 0.0f);
  label->set_text("SHORT SHORT SHORT");
  // Seventeen characters against five; the factor of 2.5 leaves room for spaces narrower than
  // letters.
  EXPECT_GT(label->get_minimum_size().x, one.x * 2.5f);
  label->set_autowrap(true);
  // Wide enough for one word but not for two, so each word gets its own line. The height of 0 is
  // then raised to the minimum, which is why get_size() can be compared with three lines below.
  label->set_size({one.x + 4, 0});
  EXPECT_EQ(label->get_minimum_size().x, 0.0f);  // wraps to whatever width it is given
  EXPECT_EQ(label->get_line_count(), 3);
  EXPECT_NEAR(label->get_size().y, one.y * 3, 6.0f);
  label->set_autowrap(false);
  label->set_clip_text(true);
  EXPECT_EQ(label->get_minimum_size().x, 0.0f);
  EXPECT_EQ(label->get_line_count(), 1);
}

TEST_F(WithFonts, RichTextWrapsAnewWhenItsFontSizeChanges) {
  auto* label = root.add_child_new<RichTextLabel>("SHRINK THIS TEXT TO ONE LINE");
  label->set_size({200, 0});
  label->set_font_size(40);
  ASSERT_GT(label->get_line_count(), 1);
  // Text and width stay the same, so a new line count can only come from the font size making the
  // label wrap again.
  label->set_font_size(8);
  EXPECT_EQ(label->get_line_count(), 1);
  label->set_font_size(40);
  EXPECT_GT(label->get_line_count(), 1);
}

TEST_F(WithFonts, LabelAlignsItsTextInTheBox) {
  auto* label = root.add_child_new<Label>("MID");
  label->set_size({300, 40});
  const float w = label->get_content_size().x;
  label->set_horizontal_alignment(HORIZONTAL_ALIGNMENT_CENTER);
  ASSERT_EQ(label->get_line_count(), 1);
  // The first glyph run starts where a centred line of width w starts.
  auto* rich = root.add_child_new<RichTextLabel>("[center]MID[/center]");
  rich->set_size({300, 40});
  const TextLayout* layout = rich->get_layout();
  ASSERT_NE(layout, nullptr);
  // With w = 60, say, the run would start at (300 - 60) / 2 = 120. The width comes from the plain
  // label and the position from the rich one, so both must measure the word alike to within a
  // pixel.
  EXPECT_NEAR(layout->runs().front().position.x, (300 - w) / 2, 1.0f);
}

TEST_F(WithFonts, RichTextCountsCharactersWithoutItsMarkup) {
  auto* rich = root.add_child_new<RichTextLabel>("[b]AB[/b] [color=gold]CD[/color]\nE");
  EXPECT_EQ(rich->get_parsed_text(), "AB CD\nE");
  EXPECT_EQ(rich->get_total_character_count(), 6);  // the line break is free
  // Half of the 6 counted characters is 3; tags and the line break take no share.
  rich->set_visible_ratio(0.5f);
  EXPECT_EQ(rich->get_visible_characters(), 3);
  rich->set_visible_characters(-1);
  EXPECT_EQ(rich->get_visible_ratio(), 1.0f);
  // A negative ratio must end at 0 characters. It may not become a negative count, since -1 stands
  // for the whole text.
  rich->set_visible_ratio(-3.0f);
  EXPECT_EQ(rich->get_visible_characters(), 0);
  rich->set_bbcode_enabled(false);
  EXPECT_EQ(rich->get_parsed_text(), "[b]AB[/b] [color=gold]CD[/color]\nE");
}

// Setting the text a label already holds keeps its runs and layout; any other text, or
// the markup switched, is read anew.
TEST_F(WithFonts, RichTextReadsOnlyATextThatChanged) {
  auto* rich = root.add_child_new<RichTextLabel>("[b]ONE[/b]");
  rich->set_size({400, 40});
  const TextLayout* first = rich->get_layout();
  ASSERT_NE(first, nullptr);
  // Kept as a number, so the later comparisons do not depend on the first layout staying alive.
  const float one_width = first->size().x;
  rich->set_text("[b]ONE[/b]");
  EXPECT_EQ(rich->get_layout()->size().x, one_width);

  rich->set_text("[b]ONE TWO THREE[/b]");
  EXPECT_EQ(rich->get_parsed_text(), "ONE TWO THREE");
  EXPECT_GT(rich->get_layout()->size().x, one_width);
  EXPECT_EQ(rich->get_total_character_count(), 13);

  rich->set_bbcode_enabled(false);
  rich->set_text("[b]ONE TWO THREE[/b]");
  EXPECT_EQ(rich->get_parsed_text(), "[b]ONE TWO THREE[/b]");
  rich->set_bbcode_enabled(false);
  // The 13 characters of the words plus 3 for the opening tag and 4 for the closing one. Switching
  // markup off a second time changes nothing.
  EXPECT_EQ(rich->get_total_character_count(), 20);
  rich->set_bbcode_enabled(true);
  EXPECT_EQ(rich->get_parsed_text(), "ONE TWO THREE");

  rich->set_text("");
  EXPECT_EQ(rich->get_parsed_text(), "");
  EXPECT_EQ(rich->get_total_character_count(), 0);
  rich->set_text("[b]ONE[/b]");
  EXPECT_EQ(rich->get_layout()->size().x, one_width);
}

// A label going back to the text before its current one (a readout counting in markup,
// then showing its plain figure) shows, counts and measures that text as a label freshly
// given it does, at every step of a walk over three texts and the markup switched.
TEST_F(WithFonts, RichTextGoingBackToItsLastTextShowsItAsNew) {
  const std::string counting = "[color=gold][b]$1,234.50[/b][/color]";
  const std::string plain = "$1,234.50 TODAY";
  const std::string other = "[i]A MUCH LONGER LINE OF TEXT[/i]";
  auto* rich = root.add_child_new<RichTextLabel>(counting);
  rich->set_size({600, 40});
  struct Step {
    const std::string* text;
    bool bbcode;
  };
  // The walk swaps back and forth between two texts, lets a third one come between, and in places
  // changes only the switch (counting as markup, then as is). A remembered text reused under the
  // wrong markup setting would differ from the fresh label.
  const Step steps[] = {{&plain, true},   {&counting, true}, {&plain, true},  {&other, true},
                        {&plain, true},   {&other, true},    {&counting, true}, {&counting, false},
                        {&plain, false},  {&counting, false}, {&counting, true}, {&plain, true},
                        {&counting, true}};
  int i = 0;
  for (const Step& step : steps) {
    SCOPED_TRACE("step " + std::to_string(i++) + ": " + *step.text + (step.bbcode ? "" : " as is"));
    rich->set_bbcode_enabled(step.bbcode);
    rich->set_text(*step.text);
    // This label has held no text but the empty one, so it has nothing earlier to go back to and
    // serves as the reference.
    auto* fresh = root.add_child_new<RichTextLabel>("");
    fresh->set_size({600, 40});
    fresh->set_bbcode_enabled(step.bbcode);
    fresh->set_text(*step.text);
    EXPECT_EQ(rich->get_text(), *step.text);
    EXPECT_EQ(rich->get_parsed_text(), fresh->get_parsed_text());
    EXPECT_EQ(rich->get_total_character_count(), fresh->get_total_character_count());
    ASSERT_NE(rich->get_layout(), nullptr);
    EXPECT_EQ(rich->get_layout()->size().x, fresh->get_layout()->size().x);
    EXPECT_EQ(rich->get_layout()->runs().size(), fresh->get_layout()->runs().size());
    EXPECT_EQ(rich->get_minimum_size(), fresh->get_minimum_size());
    // The removed node is handed back and dropped here, which destroys it; fresh must not be used
    // after this.
    root.remove_child(fresh);
  }
}

// Measuring another text gives what the label would measure holding it, markup switch
// and wrapping width included, and leaves the label as it was.
TEST_F(WithFonts, MeasuringAnotherTextLeavesTheLabelAlone) {
  auto* rich = root.add_child_new<RichTextLabel>(LONG_TEXT);
  rich->set_size({260, 200});
  const Vec2 own = rich->get_layout()->size();
  const int lines = rich->get_line_count();
  for (const bool markup : {true, false}) {
    rich->set_bbcode_enabled(markup);
    for (const std::string other : {"0", "0\n0", "[font_size=40]0[/font_size]", ""}) {
      // The twin gets the same markup switch and the same width of 260, the two settings besides
      // the text that this loop needs to match.
      const Vec2 measured = rich->measure_text(other);
      auto* twin = root.add_child_new<RichTextLabel>(other);
      twin->set_bbcode_enabled(markup);
      twin->set_size({260, 200});
      EXPECT_EQ(measured, twin->measure(260)) << other << " markup " << markup;
      EXPECT_EQ(rich->get_text(), LONG_TEXT);
    }
  }
  // The loop ends with markup off, so it is switched back before comparing with the size and line
  // count taken at the start.
  rich->set_bbcode_enabled(true);
  EXPECT_EQ(rich->get_layout()->size(), own);
  EXPECT_EQ(rich->get_line_count(), lines);
  EXPECT_GT(rich->measure_text("[font_size=40]0[/font_size]").y, rich->measure_text("0").y);
  RichTextLabel loose("ABCD");  // no fonts: the estimate
  loose.set_font_size(20);
  // Two characters at half of 20 give 20 wide, two lines of 20 give 40 high; the label's own ABCD
  // plays no part.
  EXPECT_EQ(loose.measure_text("AB\nAB"), (Vec2{20, 40}));
}

TEST_F(WithFonts, TypingInKeepsTheLineBreaksOfTheWholeText) {
  auto* rich = root.add_child_new<RichTextLabel>(LONG_TEXT);
  rich->set_size({260, 200});
  const TextLayout* whole = rich->get_layout();
  ASSERT_NE(whole, nullptr);
  ASSERT_GE(whole->line_count(), 3);
  // Counted while the whole text is shown, because the next calls cut the layout down to the typed
  // part.
  const int first_line = chars_on_line(*whole, 0);
  // One character of the second line typed: it is already on the second line.
  rich->set_visible_characters(first_line + 1);
  const TextLayout* typed = rich->get_layout();
  ASSERT_EQ(typed->line_count(), 2);
  // Were the typed part wrapped by itself, the first letter of the next word might still fit on
  // line one and jump down once the word grew.
  EXPECT_EQ(chars_on_line(*typed, 0), first_line);
  EXPECT_EQ(chars_on_line(*typed, 1), 1);
  rich->set_visible_characters(0);
  EXPECT_LE(rich->get_layout()->line_count(), 1);
}

TEST_F(WithFonts, FitContentMakesTheTextItsMinimumHeight) {
  auto* rich = root.add_child_new<RichTextLabel>(LONG_TEXT);
  rich->set_size({260, 10});
  EXPECT_EQ(rich->get_minimum_size(), (Vec2{}));
  rich->set_fit_content(true);
  const Vec2 min = rich->get_minimum_size();
  EXPECT_EQ(min.x, 0.0f);
  EXPECT_GT(min.y, 40.0f);
  // The height was set to 10; switching fitting on has to raise it to the text's height at once,
  // without a layout pass.
  EXPECT_EQ(rich->get_size().y, min.y);
  EXPECT_EQ(rich->get_content_height(), min.y);
}

TEST_F(WithFonts, ShakeIsDrawnOnlyWhileEffectsAreOn) {
  auto* rich = root.add_child_new<RichTextLabel>("CALM [shake rate=20 level=5]PANIC[/shake]");
  rich->set_size({400, 40});
  // Counts runs, not characters: the shaken word is one run, so the answer is 1 however many of
  // its letters show.
  auto shaking = [&] {
    int n = 0;
    for (const PlacedRun& r : rich->get_layout()->runs()) n += r.shake ? 1 : 0;
    return n;
  };
  EXPECT_EQ(shaking(), 1);
  // This is a plain field with no setter, so the label has to notice the change when its layout is
  // next asked for.
  rich->effects_enabled = false;
  EXPECT_EQ(shaking(), 0);
  // "CALM " takes five characters, so the sixth is the first shaken letter and the shaken run is
  // present but cut short.
  rich->set_visible_characters(6);
  EXPECT_EQ(shaking(), 0);
  rich->effects_enabled = true;
  EXPECT_EQ(shaking(), 1);
}

TEST_F(WithFonts, ColumnPlacesWrappedTextInOnePass) {
  auto* column = root.add_child_new<VBoxContainer>();
  column->set_size({200, 0});
  column->set_separation(0);
  auto* label = column->add_child_new<Label>(LONG_TEXT);
  label->set_autowrap(true);
  auto* below = column->add_child_new<Control>();
  below->set_custom_minimum_size({10, 10});
  // The label's height depends on the width the column gives it. A single pass must therefore
  // settle the width first, then the wrapped height, then place the control below; with no
  // separation, that control starts exactly at the label's height.
  layout_tree(root);
  EXPECT_GT(label->get_line_count(), 3);
  EXPECT_EQ(below->get_position().y, label->get_size().y);
  EXPECT_EQ(label->get_size().x, 200.0f);
}
