/*
 * Turns bracketed markup into a flat list of styled runs in one left-to-right pass. Parser sends
 * plain text to emit() and bracket contents to apply_tag(), which opens or closes entries on a
 * stack of tags; the current style is derived from that stack by style_of(). A bracket that
 * apply_tag() refuses is emitted as ordinary text. strip_markup() is built on the same parse,
 * while strip_brackets() is a separate scan that knows nothing of tags.
 */
#include "engine/text/rich_text.h"

#include <charconv>

#include "engine/text/color_names.h"

namespace eng {
namespace {

enum class TagKind { Align, Bold, Italic, Color, FontSize, Shake };

struct OpenTag {
  std::string name;  // as closed by [/name]
  TagKind kind = TagKind::Bold;
  TextAlign align = TextAlign::Left;
  Color color;
  int font_size = 0;
  ShakeParams shake;
};

OpenTag make_tag(std::string name, TagKind kind, TextAlign align = TextAlign::Left) {
  OpenTag t;
  t.name = std::move(name);
  t.kind = kind;
  t.align = align;
  return t;
}

// The whole string must be a number: "5px" stops at 'p' and is refused, and so is an empty value.
std::optional<float> parse_number(std::string_view s) {
  float v = 0.0f;
  auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), v);
  if (ec != std::errc() || end != s.data() + s.size()) return std::nullopt;
  return v;
}

// "shake rate=20 level=5": every parameter must be one shake knows, with a number.
std::optional<ShakeParams> parse_shake(std::string_view args) {
  ShakeParams p;
  while (!args.empty()) {
    const std::size_t sp = args.find(' ');
    std::string_view item = args.substr(0, sp);
    args = sp == std::string_view::npos ? std::string_view{} : args.substr(sp + 1);
    // Skips the empty piece left by the leading space parse_open_tag() passes in, and by doubled
    // spaces.
    if (item.empty()) continue;
    const std::size_t eq = item.find('=');
    if (eq == std::string_view::npos) return std::nullopt;
    auto value = parse_number(item.substr(eq + 1));
    const std::string_view key = item.substr(0, eq);
    if (!value) return std::nullopt;
    if (key == "rate") {
      p.rate = *value;
    } else if (key == "level") {
      p.level = *value;
    } else if (key == "connected") {
      p.connected = *value != 0.0f;
    } else {
      return std::nullopt;
    }
  }
  return p;
}

// The tag between the brackets, or nothing when it is not one of ours.
std::optional<OpenTag> parse_open_tag(std::string_view body) {
  if (body == "center") return make_tag("center", TagKind::Align, TextAlign::Center);
  if (body == "right") return make_tag("right", TagKind::Align, TextAlign::Right);
  if (body == "left") return make_tag("left", TagKind::Align, TextAlign::Left);
  if (body == "b") return make_tag("b", TagKind::Bold);
  if (body == "i") return make_tag("i", TagKind::Italic);
  if (body.starts_with("color=")) {
    auto c = parse_color(body.substr(6));
    if (!c) return std::nullopt;
    OpenTag t = make_tag("color", TagKind::Color);
    t.color = *c;
    return t;
  }
  if (body.starts_with("font_size=")) {
    const std::string_view digits = body.substr(10);
    int size = 0;
    auto [end, ec] = std::from_chars(digits.data(), digits.data() + digits.size(), size);
    // Trailing characters, overflow of int and sizes outside 1 to 1000 all refuse the tag, which
    // then shows as text.
    if (ec != std::errc() || end != digits.data() + digits.size() || size <= 0 || size > 1000) {
      return std::nullopt;
    }
    OpenTag t = make_tag("font_size", TagKind::FontSize);
    t.font_size = size;
    return t;
  }
  if (body == "shake" || body.starts_with("shake ")) {
    // A bare "shake" leaves an empty argument string, so ShakeParams keeps its defaults.
    auto p = parse_shake(body.substr(5));
    if (!p) return std::nullopt;
    OpenTag t = make_tag("shake", TagKind::Shake);
    t.shake = *p;
    return t;
  }
  return std::nullopt;
}

bool is_closable(std::string_view name) {
  return name == "center" || name == "right" || name == "left" || name == "b" || name == "i" ||
         name == "color" || name == "font_size" || name == "shake";
}

// Tags apply from outermost to innermost, so for colour, size, shake and alignment the last one
// opened wins, while bold and italic just accumulate. Rebuilding from the whole stack is what
// brings back an outer colour: in "[color=red]a[color=blue]b[/color]c" the c is red again.
TextRun style_of(const std::vector<OpenTag>& stack) {
  TextRun run;
  for (const OpenTag& t : stack) {
    switch (t.kind) {
      case TagKind::Align:
        run.align = t.align;
        break;
      case TagKind::Bold:
        run.bold = true;
        break;
      case TagKind::Italic:
        run.italic = true;
        break;
      case TagKind::Color:
        run.color = t.color;
        break;
      case TagKind::FontSize:
        run.font_size = t.font_size;
        break;
      case TagKind::Shake:
        run.shake = t.shake;
        break;
    }
  }
  return run;
}

// Holds the state of a single parse. parse() moves runs_ out at the end, so each text needs a
// fresh Parser.
class Parser {
 public:
  std::vector<TextRun> parse(std::string_view s) {
    std::size_t i = 0;
    while (i < s.size()) {
      const std::size_t open = s.find('[', i);
      if (open == std::string_view::npos) {
        emit(s.substr(i));
        break;
      }
      emit(s.substr(i, open - i));
      const std::size_t close = s.find(']', open + 1);
      const std::size_t next_open = s.find('[', open + 1);
      // No ']' or another '[' first: this '[' is a literal character.
      if (close == std::string_view::npos ||
          (next_open != std::string_view::npos && next_open < close)) {
        emit(s.substr(open, 1));
        // Scanning resumes right after the literal '[', so in "[a [b]x" the later "[b]" still
        // counts as a tag.
        i = open + 1;
        continue;
      }
      if (!apply_tag(s.substr(open + 1, close - open - 1))) emit(s.substr(open, close - open + 1));
      i = close + 1;
    }
    return std::move(runs_);
  }

 private:
  bool apply_tag(std::string_view body) {
    if (body.starts_with('/')) {
      const std::string_view name = body.substr(1);
      if (!is_closable(name)) return false;
      // Close the innermost open tag of that name, even if tags opened after it are
      // still open: misnested markup keeps every word and the styles it meant.
      for (std::size_t k = stack_.size(); k-- > 0;) {
        if (stack_[k].name == name) {
          // For "[b]x[i]y[/b]z" this removes the bold entry beneath the italic one, leaving z
          // italic only.
          stack_.erase(stack_.begin() + static_cast<std::ptrdiff_t>(k));
          style_stale_ = true;
          return true;
        }
      }
      return false;
    }
    auto tag = parse_open_tag(body);
    if (!tag) return false;
    stack_.push_back(std::move(*tag));
    style_stale_ = true;
    return true;
  }

  // The style follows the open tags; it is worked out again only when they changed.
  void emit(std::string_view text) {
    if (text.empty()) return;
    if (style_stale_) {
      style_ = style_of(stack_);
      style_stale_ = false;
    }
    // Merging by style joins the text around a refused tag or an empty pair: "a[b][/b]c" gives one
    // run, "ac".
    if (!runs_.empty() && runs_.back().same_style(style_)) {
      runs_.back().text.append(text);
      return;
    }
    runs_.push_back(style_);
    runs_.back().text = std::string(text);
  }

  std::vector<OpenTag> stack_;
  std::vector<TextRun> runs_;
  TextRun style_;  // text always empty
  // Starts false because a default TextRun already matches an empty stack.
  bool style_stale_ = false;
};

}  // namespace

std::vector<TextRun> parse_markup(std::string_view markup) {
  return Parser{}.parse(markup);
}

std::string strip_markup(std::string_view markup) {
  std::string out;
  for (const TextRun& run : parse_markup(markup)) out += run.text;
  return out;
}

// Each '[' pairs with the first ']' after it, even across another '[': "[a [b]c]" becomes "c]",
// where strip_markup() gives "[a c]". Without a closing ']' the rest is kept unchanged.
std::string strip_brackets(std::string_view text) {
  std::string out;
  std::size_t i = 0;
  while (i < text.size()) {
    const std::size_t open = text.find('[', i);
    const std::size_t close = open == std::string_view::npos ? open : text.find(']', open + 1);
    if (close == std::string_view::npos) {
      out.append(text.substr(i));
      break;
    }
    out.append(text.substr(i, open - i));
    i = close + 1;
  }
  return out;
}

}  // namespace eng
