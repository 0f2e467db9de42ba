#pragma once
// A description cut into markup tags and the text between them, the way the rich-text
// label reads it. The keyword colouring changes only the text spans, so a keyword that
// happens to be spelt inside "[color=...]" can never break a tag. Joining the spans
// gives the text back byte for byte.

#include <string>
#include <string_view>
#include <vector>

namespace qm {

struct MarkupSpan {
  enum class Kind { Text, Open, Close };

  Kind kind = Kind::Text;
  std::string text;  // as written, brackets included for tags
  std::string name;  // tags only: "color" for "[color=gold]" and "[/color]"

  bool is_tag() const { return kind != Kind::Text; }
  bool operator==(const MarkupSpan&) const = default;
};

// Cutting and joining
// Open tags are those the label's markup parser accepts; "[/name]" counts as a closing
// tag whatever is open, so that a stray one is never coloured or split either. Anything
// else in brackets is text, as the label shows it.
std::vector<MarkupSpan> split_markup(std::string_view text);
std::string join_markup(const std::vector<MarkupSpan>& spans);

// Building
MarkupSpan text_span(std::string text);
MarkupSpan open_tag_span(std::string tag, std::string name);
MarkupSpan close_tag_span(std::string name);

}  // namespace qm
