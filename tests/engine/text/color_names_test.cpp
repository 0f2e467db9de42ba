/*
 * A table of strings is run through the general colour parser and compared channel by channel,
 * covering hex forms, names and text that must be refused. A second test then calls the name
 * lookup and the hex lookup directly, to show that neither accepts the other's input although the
 * general parser takes both.
 */
#include "engine/text/color_names.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

namespace {

using eng::Color;

// An empty `color` means that the text must be refused.
struct ColorCase {
  std::string text;
  std::optional<Color> color;
};

TEST(ColorNames, ParsesHexFormsAndNames) {
  // In short hex forms each digit is doubled, so #f008 has alpha 0x88, and a fourth or
  // eighth-digit form carries alpha last. Names ignore case, separators and outer spaces.
  const std::vector<ColorCase> cases = {
      {"#ff0000", Color::rgb8(255, 0, 0)},
      {"ff0000", Color::rgb8(255, 0, 0)},
      {"#F00", Color::rgb8(255, 0, 0)},
      {"0f0", Color::rgb8(0, 255, 0)},
      {"#f008", Color::rgb8(255, 0, 0, 0x88)},
      {"#11223344", Color::rgb8(0x11, 0x22, 0x33, 0x44)},
      {"11223344", Color::rgb8(0x11, 0x22, 0x33, 0x44)},
      {"firebrick", Color::rgb8(178, 34, 34)},
      {"Paleturquoise", Color::rgb8(175, 238, 238)},
      {"Mediumorchid", Color::rgb8(186, 85, 211)},
      {"MEDIUMORCHID", Color::rgb8(186, 85, 211)},
      {"Darkviolet", Color::rgb8(148, 0, 211)},
      {"goldenrod", Color::rgb8(218, 165, 32)},
      {"gold", Color::rgb8(255, 215, 0)},
      {"aqua", Color::rgb8(0, 255, 255)},
      {"darkgray", Color::rgb8(169, 169, 169)},
      {"lightgreen", Color::rgb8(144, 238, 144)},
      {"white", Color::rgb8(255, 255, 255)},
      // X11 values where the two standards differ; the CSS ones under web*.
      {"green", Color::rgb8(0, 255, 0)},
      {"gray", Color::rgb8(190, 190, 190)},
      {"webgreen", Color::rgb8(0, 128, 0)},
      {"webgray", Color::rgb8(128, 128, 128)},
      {"pale_turquoise", Color::rgb8(175, 238, 238)},
      {"  red ", Color::rgb8(255, 0, 0)},
      // Longer than a name is once its separators go, and the longest name itself.
      {"l-i-g-h-t_g-o-l-d-e-n-r-o-d_y-e-l-l-o-w", Color::rgb8(250, 250, 210)},
      {"lightgoldenrodyellow", Color::rgb8(250, 250, 210)},
      {"lightgoldenrodyellowlightgoldenrodyellow", std::nullopt},
      // Not colours.
      {"", std::nullopt},
      {"#", std::nullopt},
      {"#ggg", std::nullopt},
      {"#12345", std::nullopt},
      {"#1234567", std::nullopt},
      {"reddish", std::nullopt},
      {"#red", std::nullopt},
  };
  for (const ColorCase& c : cases) {
    // The quotes make empty text and outer spaces visible in a failure message.
    SCOPED_TRACE("\"" + c.text + "\"");
    const std::optional<Color> got = eng::parse_color(c.text);
    // Stops on a mismatch, so once `got` holds a value below, the expected colour does too and can
    // be read.
    ASSERT_EQ(got.has_value(), c.color.has_value());
    if (!got) continue;
    EXPECT_EQ(got->r8(), c.color->r8());
    EXPECT_EQ(got->g8(), c.color->g8());
    EXPECT_EQ(got->b8(), c.color->b8());
    EXPECT_EQ(got->a8(), c.color->a8());
  }
}

TEST(ColorNames, NamesAndHexAreSeparateLookups) {
  EXPECT_FALSE(eng::named_color("ff0000").has_value());
  EXPECT_FALSE(eng::parse_hex_color("red").has_value());
  // Hex-looking names stay names: "beige" is not six hex digits, "bad" would be.
  EXPECT_TRUE(eng::named_color("beige").has_value());
  ASSERT_TRUE(eng::parse_color("bad").has_value());
  // Three digits double into BB, AA and DD.
  EXPECT_EQ(eng::parse_color("bad")->r8(), 0xBB);
}

}  // namespace
