/*
 * Cuts text into spans in one pass from left to right, each byte landing in exactly one span.
 * `split_markup` tries a bracket pair as a closing tag first, then asks the engine's parser, and
 * whatever neither takes goes to `append_text`. `join_markup` depends on every span holding its
 * exact source bytes.
 */
#include "game/catalogue/markup_spans.h"

#include "engine/text/rich_text.h"

namespace qm {
namespace {

// Capitals and digits are left out, so "[/Color]" is not taken as a closing tag here and goes on
// to the parser.
bool is_name_char(char c) {
  return (c >= 'a' && c <= 'z') || c == '_';
}

// "/color" -> "color"; empty when the body is not shaped like a closing tag.
std::string closing_name(std::string_view body) {
  if (body.size() < 2 || body.front() != '/') {
    return {};
  }
  const std::string_view name = body.substr(1);
  for (char c : name) {
    if (!is_name_char(c)) {
      return {};
    }
  }
  return std::string(name);
}

// "color=gold" -> "color", "shake rate=20" -> "shake".
std::string opening_name(std::string_view body) {
  // Without "=" or a space the search gives npos and the whole body is the name: "b" stays "b".
  return std::string(body.substr(0, body.find_first_of("= ")));
}

// Joins neighbouring pieces, so two text spans never stand side by side. "a[b" arrives as "a", "["
// and "b" and ends as one span, which lets a search within a span see it whole.
void append_text(std::vector<MarkupSpan>& spans, std::string_view text) {
  if (text.empty()) {
    return;
  }
  if (!spans.empty() && spans.back().kind == MarkupSpan::Kind::Text) {
    spans.back().text.append(text);
    return;
  }
  spans.push_back(text_span(std::string(text)));
}

}  // namespace

std::vector<MarkupSpan> split_markup(std::string_view text) {
  std::vector<MarkupSpan> spans;
  std::size_t i = 0;
  while (i < text.size()) {
    const std::size_t open = text.find('[', i);
    if (open == std::string_view::npos) {
      append_text(spans, text.substr(i));
      break;
    }
    append_text(spans, text.substr(i, open - i));
    const std::size_t close = text.find(']', open + 1);
    const std::size_t next_open = text.find('[', open + 1);
    // Without a ']' before the next '[' the label shows this '[' as a character.
    if (close == std::string_view::npos ||
        (next_open != std::string_view::npos && next_open < close)) {
      append_text(spans, text.substr(open, 1));
      // Only the bracket itself is used up, so the next "[" gets its own try: "[x[b]" gives the
      // text "[x" and then looks at "[b]".
      i = open + 1;
      continue;
    }
    const std::string_view tag = text.substr(open, close - open + 1);
    const std::string_view body = tag.substr(1, tag.size() - 2);
    if (std::string name = closing_name(body); !name.empty()) {
      // The span's text is rebuilt from the name, which matches the source because `closing_name`
      // returns all that follows the slash.
      spans.push_back(close_tag_span(std::move(name)));
    } else if (eng::parse_markup(tag).empty()) {
      // The parser took it as a tag: it left no text behind.
      spans.push_back(open_tag_span(std::string(tag), opening_name(body)));
    } else {
      append_text(spans, tag);
    }
    i = close + 1;
  }
  return spans;
}

std::string join_markup(const std::vector<MarkupSpan>& spans) {
  std::string out;
  for (const MarkupSpan& span : spans) {
    out += span.text;
  }
  return out;
}

MarkupSpan text_span(std::string text) {
  return MarkupSpan{MarkupSpan::Kind::Text, std::move(text), {}};
}

MarkupSpan open_tag_span(std::string tag, std::string name) {
  return MarkupSpan{MarkupSpan::Kind::Open, std::move(tag), std::move(name)};
}

MarkupSpan close_tag_span(std::string name) {
  // The order matters: a braced list is evaluated left to right, so the text is built from `name`
  // before the move empties it.
  return MarkupSpan{MarkupSpan::Kind::Close, "[/" + name + "]", std::move(name)};
}

}  // namespace qm
