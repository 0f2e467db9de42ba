/*
 * Breaks styled runs into lines and gives each piece of text a pixel position. build() splits the
 * runs into paragraphs at '\n', cuts those into tokens, fills lines greedily by measured width,
 * then places the lines top to bottom and shifts them for alignment. Segment::run indexes both the
 * runs and their fonts, so the two lists must stay parallel. A layout keeps pointers to the
 * FontLibrary and its fonts, so the library has to outlive it. fit_font_size() rebuilds layouts at
 * shrinking sizes, while wrap_words() does its own simpler wrapping and returns markup.
 */
#include "engine/text/text_layout.h"

#include <algorithm>

#include "engine/text/font.h"
#include "engine/text/font_library.h"

namespace eng {
namespace {

// Length in bytes, judged from the lead byte alone; callers clamp it to the bytes left, so a
// sequence cut off at the end of the text cannot push the index past it.
std::size_t code_point_length(unsigned char lead) {
  if (lead < 0x80) return 1;
  if ((lead >> 5) == 0x6) return 2;
  if ((lead >> 4) == 0xE) return 3;
  if ((lead >> 3) == 0x1E) return 4;
  return 1;  // a stray continuation byte: step over it alone
}

// Takes the bytes of one character and does not check the continuation bytes. E4 B8 AD gives
// 0x4000 | 0xE00 | 0x2D = 0x4E2D, which breaks_anywhere() counts as Han.
char32_t decode(std::string_view s) {
  const auto b = [&](std::size_t i) {
    return static_cast<char32_t>(static_cast<unsigned char>(s[i]));
  };
  switch (s.size()) {
    case 2:
      return ((b(0) & 0x1F) << 6) | (b(1) & 0x3F);
    case 3:
      return ((b(0) & 0x0F) << 12) | ((b(1) & 0x3F) << 6) | (b(2) & 0x3F);
    case 4:
      return ((b(0) & 0x07) << 18) | ((b(1) & 0x3F) << 12) | ((b(2) & 0x3F) << 6) | (b(3) & 0x3F);
    default:
      return b(0);
  }
}

// Characters between which a line may break without a space (Han, kana, CJK punctuation,
// full-width forms). Hangul separates words with spaces and is not in the list.
bool breaks_anywhere(char32_t c) {
  return (c >= 0x3000 && c <= 0x30FF) || (c >= 0x3400 && c <= 0x4DBF) ||
         (c >= 0x4E00 && c <= 0x9FFF) || (c >= 0xF900 && c <= 0xFAFF) ||
         (c >= 0xFF00 && c <= 0xFFEF);
}

struct Segment {
  std::size_t run;
  std::string text;
};

// A word (maybe spread over several runs) or a stretch of spaces.
struct Token {
  std::vector<Segment> segments;
  bool space = false;
  bool standalone = false;  // a CJK character: a line may break on either side
  float width = 0.0f;
};

const Font& font_of(FontLibrary& fonts, const TextRun& run, const LayoutOptions& o) {
  return fonts.font(o.face, run.font_size.value_or(o.font_size), run.bold, run.italic);
}

// The font of each run, looked up once per layout rather than once per word.
using RunFonts = std::vector<const Font*>;

float width_of(const RunFonts& fonts, const std::vector<Segment>& segs) {
  float w = 0.0f;
  for (const Segment& s : segs) w += fonts[s.run]->width(s.text);
  return w;
}

// One paragraph (no '\n') cut into words and spaces.
std::vector<Token> tokenize(const std::vector<Segment>& paragraph, WrapMode wrap) {
  std::vector<Token> tokens;
  auto add = [&](std::size_t run, std::string_view cp, bool space, bool standalone) {
    // A new token starts where words and spaces meet and on both sides of a standalone character.
    // A change of run alone does not start one, so "[b]wo[/b]rd" stays one word of two segments
    // and the style change is no place to break.
    if (tokens.empty() || tokens.back().space != space || standalone || tokens.back().standalone) {
      tokens.push_back(Token{{}, space, standalone, 0.0f});
    }
    Token& t = tokens.back();
    if (t.segments.empty() || t.segments.back().run != run) t.segments.push_back(Segment{run, ""});
    t.segments.back().text.append(cp);
  };
  for (const Segment& seg : paragraph) {
    std::string_view text = seg.text;
    for (std::size_t i = 0; i < text.size();) {
      const std::size_t n =
          std::min(code_point_length(static_cast<unsigned char>(text[i])), text.size() - i);
      const std::string_view cp = text.substr(i, n);
      const char32_t c = decode(cp);
      const bool space = c == ' ' || c == '\t';
      add(seg.run, cp, space, !space && wrap == WrapMode::Word && breaks_anywhere(c));
      i += n;
    }
  }
  return tokens;
}

// Split a word into one token per character, for a word wider than the line.
std::vector<Token> characters(const Token& word) {
  std::vector<Token> out;
  for (const Segment& seg : word.segments) {
    for (std::size_t i = 0; i < seg.text.size();) {
      const std::size_t n =
          std::min(code_point_length(static_cast<unsigned char>(seg.text[i])), seg.text.size() - i);
      out.push_back(Token{{Segment{seg.run, seg.text.substr(i, n)}}, false, false, 0.0f});
      i += n;
    }
  }
  return out;
}

}  // namespace

TextLayout TextLayout::build(FontLibrary& fonts, std::string_view markup,
                             const LayoutOptions& options) {
  return build(fonts, parse_markup(markup), options);
}

TextLayout TextLayout::build(FontLibrary& fonts, const std::vector<TextRun>& runs,
                             const LayoutOptions& options) {
  TextLayout layout;
  layout.fonts_ = &fonts;
  const bool wrapping = options.wrap != WrapMode::None && options.width > 0.0f;

  // Paragraphs: the runs cut at '\n'; each takes the alignment of the run it starts in.
  std::vector<std::vector<Segment>> paragraphs(1);
  std::vector<TextAlign> aligns(1, runs.empty() ? TextAlign::Left : runs.front().align);
  bool any_text = false;
  for (std::size_t r = 0; r < runs.size(); ++r) {
    std::string_view text = runs[r].text;
    any_text = any_text || !text.empty();
    while (true) {
      const std::size_t nl = text.find('\n');
      const std::string_view part = text.substr(0, nl);
      if (!part.empty()) {
        // The first run with text in a paragraph sets its alignment. In "a\n[center]b" the second
        // paragraph is created while reading the left-aligned run, then becomes centred when b
        // arrives.
        if (paragraphs.back().empty()) aligns.back() = runs[r].align;
        paragraphs.back().push_back(Segment{r, std::string(part)});
      }
      if (nl == std::string_view::npos) break;
      paragraphs.emplace_back();
      aligns.push_back(runs[r].align);
      text.remove_prefix(nl + 1);
    }
  }
  // Empty input yields no lines at all, whereas a lone '\n' counts as text and gives two blank
  // lines.
  if (!any_text) return layout;
  RunFonts run_fonts;
  run_fonts.reserve(runs.size());
  for (const TextRun& run : runs) run_fonts.push_back(&font_of(fonts, run, options));

  struct PendingLine {
    std::vector<Segment> segments;
    TextAlign align;
  };
  std::vector<PendingLine> pending;
  for (std::size_t p = 0; p < paragraphs.size(); ++p) {
    std::vector<Token> tokens = tokenize(paragraphs[p], options.wrap);
    for (Token& t : tokens) t.width = width_of(run_fonts, t.segments);

    std::vector<Segment> line;
    float line_width = 0.0f;
    bool has_word = false;
    bool wrapped = false;
    // Ends the current line without its trailing spaces, which would otherwise count towards
    // alignment. Blank segments go first, so the last one left holds a non-blank character and
    // keep cannot be npos.
    auto flush = [&] {
      while (!line.empty() && line.back().text.find_first_not_of(" \t") == std::string::npos)
        line.pop_back();
      if (!line.empty()) {
        const std::size_t keep = line.back().text.find_last_not_of(" \t");
        line.back().text.resize(keep + 1);
      }
      pending.push_back(PendingLine{std::move(line), aligns[p]});
      line.clear();
      line_width = 0.0f;
      has_word = false;
      wrapped = true;
    };
    auto place = [&](const Token& t) {
      for (const Segment& s : t.segments) line.push_back(s);
      line_width += t.width;
      has_word = has_word || !t.space;
    };
    for (std::size_t k = 0; k < tokens.size(); ++k) {
      const Token& t = tokens[k];
      if (t.space) {
        // Leading spaces survive on a paragraph's first line, where wrapped is still false, and so
        // act as indentation.
        if (wrapped && !has_word) continue;  // no leading spaces on a wrapped line
        place(t);
        continue;
      }
      // With a width of 100, a line at 70 and a word of 40 make 110, so the word moves to the next
      // line; a sum of exactly 100 stays.
      if (wrapping && has_word && line_width + t.width > options.width) flush();
      if (wrapping && t.width > options.width && !has_word) {
        // Wider than a whole line: break it between characters, one at least per line.
        for (const Token& c : characters(t)) {
          const float w = width_of(run_fonts, c.segments);
          // has_word is false on a new line, so the first character is placed whatever its width
          // and no empty line results. Three characters of 40 in a width of 100 give lines of 80
          // and 40.
          if (has_word && line_width + w > options.width) flush();
          place(Token{c.segments, false, false, w});
        }
        continue;
      }
      place(t);
    }
    // Runs for an empty paragraph too, which is how a blank line in the text keeps its place.
    flush();
  }

  // Place the lines: merge neighbouring segments of one run, align on a common baseline.
  const Font& base = fonts.font(options.face, options.font_size);
  float y = 0.0f;
  float widest = 0.0f;
  for (std::size_t i = 0; i < pending.size(); ++i) {
    LayoutLine line;
    line.first = layout.placed_.size();
    line.top = y;
    int ascent = 0;
    int skip = 0;
    std::vector<Segment> merged;
    // Joined text is measured again as one string, so final positions come from that and not from
    // the token widths summed for wrapping. Segments are moved out here; later code reads only
    // align from pending.
    for (Segment& s : pending[i].segments) {
      if (!merged.empty() && merged.back().run == s.run) {
        merged.back().text += s.text;
      } else {
        merged.push_back(std::move(s));
      }
    }
    float x = 0.0f;
    for (const Segment& s : merged) {
      const TextRun& run = runs[s.run];
      const Font& f = *run_fonts[s.run];
      ascent = std::max(ascent, f.ascent());
      skip = std::max(skip, f.line_skip());
      const Vec2 size = f.measure(s.text);
      layout.placed_.push_back(PlacedRun{s.text, &f, {x, 0.0f}, size, run.color, run.shake});
      x += size.x;
    }
    if (merged.empty()) {
      ascent = base.ascent();
      skip = base.line_skip();
    }
    line.count = layout.placed_.size() - line.first;
    line.width = x;
    line.height = static_cast<float>(skip);
    // Needs the line's final ascent, hence a second pass. With ascents of 20 and 12, the smaller
    // text starts 8 pixels lower and both share a baseline.
    for (std::size_t k = line.first; k < layout.placed_.size(); ++k) {
      PlacedRun& pr = layout.placed_[k];
      pr.position.y = y + static_cast<float>(ascent - pr.font->ascent());
    }
    widest = std::max(widest, x);
    y += line.height + (i + 1 < pending.size() ? options.line_spacing : 0.0f);
    layout.lines_.push_back(line);
  }
  layout.size_ = {widest, y};

  // With no width limit the widest line serves as the box, so shorter lines centre against it. A
  // line wider than the box gets a negative shift when centred or right-aligned.
  const float box = options.width > 0.0f ? options.width : widest;
  for (std::size_t i = 0; i < layout.lines_.size(); ++i) {
    const LayoutLine& line = layout.lines_[i];
    float shift = 0.0f;
    if (pending[i].align == TextAlign::Center) shift = (box - line.width) * 0.5f;
    if (pending[i].align == TextAlign::Right) shift = box - line.width;
    for (std::size_t k = line.first; k < line.first + line.count; ++k)
      layout.placed_[k].position.x += shift;
  }
  return layout;
}

// Tries sizes downwards from options.font_size and returns the first that fits. min_size is
// returned without a trial: from 20 with a minimum of 12, layouts are built for 20 down to 13 at
// most. A minimum above the start is lowered to it. Only the base size changes, so runs with their
// own font_size keep it.
int fit_font_size(FontLibrary& fonts, const std::vector<TextRun>& runs, LayoutOptions options,
                  Vec2 box, FitMode mode, int min_size) {
  const int start = options.font_size;
  min_size = std::max(1, std::min(min_size, start));
  for (int size = start; size > min_size; --size) {
    options.font_size = size;
    options.width = box.x;
    if (mode == FitMode::Width) options.wrap = WrapMode::None;
    const TextLayout layout = TextLayout::build(fonts, runs, options);
    bool fits = false;
    switch (mode) {
      case FitMode::SingleLine:
        fits = layout.line_count() <= 1;
        break;
      // A single character wider than the box overflows even when wrapped.
      case FitMode::Height:
        fits = layout.content_height() <= box.y && layout.size().x <= box.x;
        break;
      case FitMode::Width:
        fits = layout.size().x <= box.x;
        break;
    }
    if (fits) return size;
  }
  return min_size;
}

int fit_font_size(FontLibrary& fonts, std::string_view markup, const LayoutOptions& options,
                  Vec2 box, FitMode mode, int min_size) {
  return fit_font_size(fonts, parse_markup(markup), options, box, mode, min_size);
}

// Returns the markup with '\n' in place of the spaces where a line would overflow, keeping tags
// and existing newlines. Each word is measured in the base font, without the bold or size its tags
// ask for.
std::string wrap_words(FontLibrary& fonts, std::string_view markup, const LayoutOptions& options) {
  const Font& font = fonts.font(options.face, options.font_size);
  const float space = font.width(" ");
  std::string out;
  std::size_t start = 0;
  while (start <= markup.size()) {
    std::size_t nl = markup.find('\n', start);
    if (nl == std::string_view::npos) nl = markup.size();
    const std::string_view paragraph = markup.substr(start, nl - start);
    // Words are cut at spaces outside tags: "[shake rate=20 level=5]" is one piece.
    std::vector<std::string_view> words;
    std::size_t w0 = 0;
    bool in_tag = false;
    for (std::size_t i = 0; i <= paragraph.size(); ++i) {
      // A '[' with no ']' later in the paragraph is plain text, so spaces after it still separate
      // words.
      if (i < paragraph.size() && paragraph[i] == '[')
        in_tag = paragraph.find(']', i) != std::string_view::npos;
      if (i < paragraph.size() && paragraph[i] == ']') in_tag = false;
      // Doubled spaces give empty words, and each still adds its own space or break below.
      if (i == paragraph.size() || (paragraph[i] == ' ' && !in_tag)) {
        words.push_back(paragraph.substr(w0, i - w0));
        w0 = i + 1;
      }
    }
    float line_width = 0.0f;
    for (std::size_t k = 0; k < words.size(); ++k) {
      // Measured with the text before it, so that a closing tag whose opener is in an
      // earlier word ("[color=gold]A B[/color]") counts as a tag, not as shown text.
      const std::size_t at = static_cast<std::size_t>(words[k].data() - markup.data());
      const std::string before = strip_markup(markup.substr(0, at));
      const std::string upto = strip_markup(markup.substr(0, at + words[k].size()));
      // For the second word of that example, before is "A " and upto is "A B", leaving "B" to
      // measure.
      const std::string shown =
          upto.starts_with(before) ? upto.substr(before.size()) : strip_markup(words[k]);
      const float w = font.width(shown);
      if (k > 0) {
        if (options.width > 0.0f && line_width > 0.0f && line_width + space + w > options.width) {
          out.push_back('\n');
          line_width = 0.0f;
        } else {
          out.push_back(' ');
          line_width += space;
        }
      }
      out.append(words[k]);
      line_width += w;
    }
    if (nl == markup.size()) break;
    out.push_back('\n');
    start = nl + 1;
  }
  return out;
}

}  // namespace eng
