/*
 * Turns colour text from markup into a Color, either by name or by hex digits. parse_color trims
 * the text and picks the route; named_color searches a sorted table after removing case and
 * separators, and parse_hex_color reads the digits. All three return nullopt for text they do not
 * recognise, and none keeps any state between calls.
 */
#include "engine/text/color_names.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <string>

namespace eng {
namespace {

// rgba holds red in the top byte and alpha in the lowest, unlike the ARGB order of bitmap pixels.
struct NamedColor {
  std::string_view name;
  std::uint32_t rgba;
};

// The CSS colour names, sorted by name for binary search, as 0xRRGGBBAA. Where X11 and
// CSS disagree (gray, green, maroon, purple) the X11 value is used, as the markup has
// always shown them; the CSS values stay reachable as webgray, webgreen, webmaroon,
// webpurple.
constexpr std::array<NamedColor, 155> NAMED_COLORS = {{
    {"aliceblue", 0xF0F8FFFF},
    {"antiquewhite", 0xFAEBD7FF},
    {"aqua", 0x00FFFFFF},
    {"aquamarine", 0x7FFFD4FF},
    {"azure", 0xF0FFFFFF},
    {"beige", 0xF5F5DCFF},
    {"bisque", 0xFFE4C4FF},
    {"black", 0x000000FF},
    {"blanchedalmond", 0xFFEBCDFF},
    {"blue", 0x0000FFFF},
    {"blueviolet", 0x8A2BE2FF},
    {"brown", 0xA52A2AFF},
    {"burlywood", 0xDEB887FF},
    {"cadetblue", 0x5F9EA0FF},
    {"chartreuse", 0x7FFF00FF},
    {"chocolate", 0xD2691EFF},
    {"coral", 0xFF7F50FF},
    {"cornflowerblue", 0x6495EDFF},
    {"cornsilk", 0xFFF8DCFF},
    {"crimson", 0xDC143CFF},
    {"cyan", 0x00FFFFFF},
    {"darkblue", 0x00008BFF},
    {"darkcyan", 0x008B8BFF},
    {"darkgoldenrod", 0xB8860BFF},
    {"darkgray", 0xA9A9A9FF},
    {"darkgreen", 0x006400FF},
    {"darkgrey", 0xA9A9A9FF},
    {"darkkhaki", 0xBDB76BFF},
    {"darkmagenta", 0x8B008BFF},
    {"darkolivegreen", 0x556B2FFF},
    {"darkorange", 0xFF8C00FF},
    {"darkorchid", 0x9932CCFF},
    {"darkred", 0x8B0000FF},
    {"darksalmon", 0xE9967AFF},
    {"darkseagreen", 0x8FBC8FFF},
    {"darkslateblue", 0x483D8BFF},
    {"darkslategray", 0x2F4F4FFF},
    {"darkslategrey", 0x2F4F4FFF},
    {"darkturquoise", 0x00CED1FF},
    {"darkviolet", 0x9400D3FF},
    {"deeppink", 0xFF1493FF},
    {"deepskyblue", 0x00BFFFFF},
    {"dimgray", 0x696969FF},
    {"dimgrey", 0x696969FF},
    {"dodgerblue", 0x1E90FFFF},
    {"firebrick", 0xB22222FF},
    {"floralwhite", 0xFFFAF0FF},
    {"forestgreen", 0x228B22FF},
    {"fuchsia", 0xFF00FFFF},
    {"gainsboro", 0xDCDCDCFF},
    {"ghostwhite", 0xF8F8FFFF},
    {"gold", 0xFFD700FF},
    {"goldenrod", 0xDAA520FF},
    {"gray", 0xBEBEBEFF},
    {"green", 0x00FF00FF},
    {"greenyellow", 0xADFF2FFF},
    {"grey", 0xBEBEBEFF},
    {"honeydew", 0xF0FFF0FF},
    {"hotpink", 0xFF69B4FF},
    {"indianred", 0xCD5C5CFF},
    {"indigo", 0x4B0082FF},
    {"ivory", 0xFFFFF0FF},
    {"khaki", 0xF0E68CFF},
    {"lavender", 0xE6E6FAFF},
    {"lavenderblush", 0xFFF0F5FF},
    {"lawngreen", 0x7CFC00FF},
    {"lemonchiffon", 0xFFFACDFF},
    {"lightblue", 0xADD8E6FF},
    {"lightcoral", 0xF08080FF},
    {"lightcyan", 0xE0FFFFFF},
    {"lightgoldenrod", 0xFAFAD2FF},
    {"lightgoldenrodyellow", 0xFAFAD2FF},
    {"lightgray", 0xD3D3D3FF},
    {"lightgreen", 0x90EE90FF},
    {"lightgrey", 0xD3D3D3FF},
    {"lightpink", 0xFFB6C1FF},
    {"lightsalmon", 0xFFA07AFF},
    {"lightseagreen", 0x20B2AAFF},
    {"lightskyblue", 0x87CEFAFF},
    {"lightslategray", 0x778899FF},
    {"lightslategrey", 0x778899FF},
    {"lightsteelblue", 0xB0C4DEFF},
    {"lightyellow", 0xFFFFE0FF},
    {"lime", 0x00FF00FF},
    {"limegreen", 0x32CD32FF},
    {"linen", 0xFAF0E6FF},
    {"magenta", 0xFF00FFFF},
    {"maroon", 0xB03060FF},
    {"mediumaquamarine", 0x66CDAAFF},
    {"mediumblue", 0x0000CDFF},
    {"mediumorchid", 0xBA55D3FF},
    {"mediumpurple", 0x9370DBFF},
    {"mediumseagreen", 0x3CB371FF},
    {"mediumslateblue", 0x7B68EEFF},
    {"mediumspringgreen", 0x00FA9AFF},
    {"mediumturquoise", 0x48D1CCFF},
    {"mediumvioletred", 0xC71585FF},
    {"midnightblue", 0x191970FF},
    {"mintcream", 0xF5FFFAFF},
    {"mistyrose", 0xFFE4E1FF},
    {"moccasin", 0xFFE4B5FF},
    {"navajowhite", 0xFFDEADFF},
    {"navy", 0x000080FF},
    {"navyblue", 0x000080FF},
    {"oldlace", 0xFDF5E6FF},
    {"olive", 0x808000FF},
    {"olivedrab", 0x6B8E23FF},
    {"orange", 0xFFA500FF},
    {"orangered", 0xFF4500FF},
    {"orchid", 0xDA70D6FF},
    {"palegoldenrod", 0xEEE8AAFF},
    {"palegreen", 0x98FB98FF},
    {"paleturquoise", 0xAFEEEEFF},
    {"palevioletred", 0xDB7093FF},
    {"papayawhip", 0xFFEFD5FF},
    {"peachpuff", 0xFFDAB9FF},
    {"peru", 0xCD853FFF},
    {"pink", 0xFFC0CBFF},
    {"plum", 0xDDA0DDFF},
    {"powderblue", 0xB0E0E6FF},
    {"purple", 0xA020F0FF},
    {"rebeccapurple", 0x663399FF},
    {"red", 0xFF0000FF},
    {"rosybrown", 0xBC8F8FFF},
    {"royalblue", 0x4169E1FF},
    {"saddlebrown", 0x8B4513FF},
    {"salmon", 0xFA8072FF},
    {"sandybrown", 0xF4A460FF},
    {"seagreen", 0x2E8B57FF},
    {"seashell", 0xFFF5EEFF},
    {"sienna", 0xA0522DFF},
    {"silver", 0xC0C0C0FF},
    {"skyblue", 0x87CEEBFF},
    {"slateblue", 0x6A5ACDFF},
    {"slategray", 0x708090FF},
    {"slategrey", 0x708090FF},
    {"snow", 0xFFFAFAFF},
    {"springgreen", 0x00FF7FFF},
    {"steelblue", 0x4682B4FF},
    {"tan", 0xD2B48CFF},
    {"teal", 0x008080FF},
    {"thistle", 0xD8BFD8FF},
    {"tomato", 0xFF6347FF},
    {"transparent", 0x00000000},
    {"turquoise", 0x40E0D0FF},
    {"violet", 0xEE82EEFF},
    {"webgray", 0x808080FF},
    {"webgreen", 0x008000FF},
    {"webmaroon", 0x800000FF},
    {"webpurple", 0x800080FF},
    {"wheat", 0xF5DEB3FF},
    {"white", 0xFFFFFFFF},
    {"whitesmoke", 0xF5F5F5FF},
    {"yellow", 0xFFFF00FF},
    {"yellowgreen", 0x9ACD32FF},
}};
// Checked at compile time, because the binary search could miss entries in an unsorted table. A
// name that begins another comes first, as lightgoldenrod does before lightgoldenrodyellow.
static_assert(std::is_sorted(NAMED_COLORS.begin(), NAMED_COLORS.end(),
                             [](const NamedColor& a, const NamedColor& b) {
                               return a.name < b.name;
                             }),
              "colour names must stay sorted");

// "Dark Slate-Gray" becomes "darkslategray". Only ASCII capitals are lowered, whatever the locale;
// other characters, tabs included, are kept and so prevent a match.
std::string normalise(std::string_view name) {
  std::string out;
  out.reserve(name.size());
  for (char c : name) {
    if (c == ' ' || c == '_' || c == '-') continue;
    out.push_back(static_cast<char>(c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c));
  }
  return out;
}

// Gives 0 to 15 in either case, or -1 for any other character, which parse_hex_color takes as a
// reason to reject the whole text.
int hex_digit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

// For example, 0xFF6347FF (tomato) splits into red 255, green 99, blue 71 and alpha 255.
Color from_rgba(std::uint32_t v) {
  return Color::rgb8((v >> 24) & 0xFF, (v >> 16) & 0xFF, (v >> 8) & 0xFF, v & 0xFF);
}

}  // namespace

// Ignores case, spaces, underscores and hyphens anywhere in the name. An empty name, or one made
// only of separators, matches nothing.
std::optional<Color> named_color(std::string_view name) {
  // Markup names a colour in most tags: the usual short name is put in shape on the stack.
  char buffer[32];
  // Declared out here because key may point into it and is still read after the branch ends.
  std::string longer;
  std::string_view key;
  // Tests the length before separators are dropped. Dropping can only shorten the name, so the
  // loop below never writes past the buffer.
  if (name.size() <= sizeof buffer) {
    std::size_t n = 0;
    for (char c : name) {
      // Must follow the same rules as normalise, or a name would match or fail depending on its
      // length.
      if (c == ' ' || c == '_' || c == '-') continue;
      buffer[n++] = static_cast<char>(c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c);
    }
    key = std::string_view(buffer, n);
  } else {
    longer = normalise(name);
    key = longer;
  }
  // Finds the first name not below key, which need not be equal: "blu" lands on "blue", and the
  // comparison after it turns that down.
  auto it = std::lower_bound(NAMED_COLORS.begin(), NAMED_COLORS.end(), key,
                             [](const NamedColor& c, std::string_view k) { return c.name < k; });
  if (it != NAMED_COLORS.end() && it->name == key) return from_rgba(it->rgba);
  return std::nullopt;
}

// Accepts RGB, RGBA, RRGGBB or RRGGBBAA, with or without a leading #. Spaces are not trimmed here,
// so they make the text invalid.
std::optional<Color> parse_hex_color(std::string_view text) {
  if (!text.empty() && text.front() == '#') text.remove_prefix(1);
  const std::size_t n = text.size();
  // Other lengths cannot be shared out evenly as one or two digits for each of three or four
  // channels. Passing this check also keeps the loop within the eight digits.
  if (n != 3 && n != 4 && n != 6 && n != 8) return std::nullopt;
  int digits[8] = {};
  for (std::size_t i = 0; i < n; ++i) {
    digits[i] = hex_digit(text[i]);
    if (digits[i] < 0) return std::nullopt;
  }
  // Alpha starts at 255, so the forms with three or six digits come out opaque.
  std::uint8_t ch[4] = {0, 0, 0, 255};
  const bool short_form = n <= 4;
  const std::size_t channels = short_form ? n : n / 2;
  for (std::size_t c = 0; c < channels; ++c) {
    // Multiplying by 17 doubles a digit, so 8 becomes 0x88 and F the full 255: "F80" reads as 255,
    // 136, 0. In the long form a pair makes one byte, so "80" is 8 * 16 + 0 = 128.
    ch[c] = short_form ? static_cast<std::uint8_t>(digits[c] * 17)
                       : static_cast<std::uint8_t>(digits[2 * c] * 16 + digits[2 * c + 1]);
  }
  return Color::rgb8(ch[0], ch[1], ch[2], ch[3]);
}

// Trims spaces at both ends only. "fade" is no colour name, so it falls through to hex and gives
// 255, 170, 221 with alpha 238.
std::optional<Color> parse_color(std::string_view text) {
  while (!text.empty() && text.front() == ' ') text.remove_prefix(1);
  while (!text.empty() && text.back() == ' ') text.remove_suffix(1);
  // Must come before front(), which is undefined on an empty view.
  if (text.empty()) return std::nullopt;
  // A leading # rules out names, so "#red" gives nullopt rather than red.
  if (text.front() == '#') return parse_hex_color(text);
  // No colour name is also a hex code, so trying the name first changes nothing.
  if (auto c = named_color(text)) return c;
  return parse_hex_color(text);
}

}  // namespace eng
