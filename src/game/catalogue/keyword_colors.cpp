#include "game/catalogue/keyword_colors.h"

#include <algorithm>
#include <cstdint>
#include <unordered_map>

#include "engine/io/translation.h"
#include "game/catalogue/markup_spans.h"

namespace qm {
namespace {

constexpr std::size_t MEMO_TEXTS = 1024;

struct MemoHash {
  using is_transparent = void;
  std::size_t operator()(std::string_view text) const {
    return std::hash<std::string_view>{}(text);
  }
};

constexpr std::string_view GREY_OPEN = "[color=darkgray]";
constexpr std::string_view FULL_WIDTH_OPEN = "（";
constexpr std::string_view FULL_WIDTH_CLOSE = "）";

// The run screen's table, in the order the replacements run.
const std::vector<KeywordRow>& run_rows() {
  static const std::vector<KeywordRow> rows = {
      {{"SHARES", "SHARE"}, "Mediumaquamarine"},
      {{"LEVERAGE RATIO", "LEVERAGE"}, "Darkorange"},
      {{"PRICES", "PRICE"}, "Royalblue", KeywordRule::SkipInJapanese},
      {{"BALANCE"}, "green"},
      {{"TOTAL ASSETS", "TOTAL ASSET"}, "gold"},
      {{"QUEUED COMMANDS", "COMMANDS", "COMMAND"}, "gold"},
      {{"DISCARD PILE", "DISCARDED", "DISCARDING", "DISCARDS", "DISCARD"}, "gold"},
      {{"DECK"}, "gold"},
      {{"REMAINING"}, "gold"},
      {{"STACKS", "STACK"}, "gold"},
      {{"COMBOS", "COMBO"}, "gold"},
      {{"REROLLING", "REROLLED", "REROLLS", "REROLL"}, "gold"},
      {{"SHORT SELLING", "SHORT SELLS", "SHORT SELL"}, "gold"},
      {{"TRADING", "TRADES", "TRADE"}, "gold"},
      {{"SKIPPING", "SKIPS", "SKIP"}, "gold"},
      {{"LOCKING", "LOCKED", "LOCK"}, "gold"},
      {{"DELETED", "DELETES", "DELETE"}, "firebrick"},
      {{"MODIFICATIONS", "MODIFICATION", "MODIFIED", "MODIFYING", "MODIFY"}, "gold"},
      {{"DEBUFFED", "DEBUFFING", "DEBUFFS", "DEBUFF"}, "gold"},
      {{"BUFFED", "BUFFING", "BUFFS", "BUFF"}, "gold"},
      {{"BULLISH", "BULLS", "BULL"}, "Lime"},
      {{"BEARISH", "BEARS", "BEAR"}, "firebrick", KeywordRule::BearAtWordStart},
      {{"BIRDS", "BIRD"}, "Dodgerblue"},
      {{"SYSTEMS", "SYSTEM"}, "Peachpuff"},
      {{"INVESTORS", "INVESTOR"}, "Lightsalmon"},
      {{"PHARMAS", "PHARMA"}, "Mediumaquamarine"},
      {{"IDEOLOGIES", "IDEOLOGY"}, "Lightsteelblue"},
      {{"TOOLS", "TOOL"}, "Orangered"},
      {{"MONKEYS", "MONKEY"}, "chocolate"},
      {{"GLITCHES", "GLITCH"}, "magenta"},
      {{"AUTHORITIES", "AUTHORITY"}, "Orchid"},
      {{"TRAPS", "TRAP"}, "Orchid"},
      {{"DISRUPTIONS"}, "Indianred"},
      {{"???"}, "Lightcyan"},
      {{"SHOP", "CONSUMABLES", "CONSUMABLE", "TOKENS", "TOKEN", "PILLS", "PILL", "INTERN",
        "TRAINEE", "SUPERVISOR"},
       "gold"},
      {{"TARGETS", "TARGET"}, "firebrick"},
  };
  return rows;
}

// The title screen's: the same rows without three keywords, every bear term coloured.
std::vector<KeywordRow> title_rows_from(const std::vector<KeywordRow>& run) {
  static constexpr std::string_view RUN_ONLY[] = {"DISCARDING", "DISCARDS", "TRAINEE"};
  std::vector<KeywordRow> rows = run;
  for (KeywordRow& row : rows) {
    std::erase_if(row.keywords, [](std::string_view k) {
      return std::find(std::begin(RUN_ONLY), std::end(RUN_ONLY), k) != std::end(RUN_ONLY);
    });
    if (row.rule == KeywordRule::BearAtWordStart) {
      row.rule = KeywordRule::Always;
    }
  }
  return rows;
}

// Appends text, joining it to a text span before it so a later search sees it whole.
void push_text(std::vector<MarkupSpan>& out, std::string_view text) {
  if (text.empty()) {
    return;
  }
  if (!out.empty() && out.back().kind == MarkupSpan::Kind::Text) {
    out.back().text.append(text);
    return;
  }
  out.push_back(text_span(std::string(text)));
}

// Every occurrence of `term` in the text spans wrapped in a colour tag.
void colour_term(std::vector<MarkupSpan>& spans, const std::string& term, std::string_view color) {
  if (term.empty()) {
    return;
  }
  // Most terms are in no text: leave the spans as they are. They never hold two text
  // spans side by side (cutting and rebuilding both join them), so the rebuild below
  // would only have copied them.
  const bool found = std::any_of(spans.begin(), spans.end(), [&](const MarkupSpan& span) {
    return !span.is_tag() && span.text.find(term) != std::string::npos;
  });
  if (!found) {
    return;
  }
  const std::string open = "[color=" + std::string(color) + "]";
  std::vector<MarkupSpan> out;
  out.reserve(spans.size());
  for (MarkupSpan& span : spans) {
    if (span.is_tag()) {
      out.push_back(std::move(span));
      continue;
    }
    const std::string_view text = span.text;
    std::size_t from = 0;
    for (std::size_t at = text.find(term); at != std::string_view::npos;
         at = text.find(term, from)) {
      push_text(out, text.substr(from, at - from));
      out.push_back(open_tag_span(open, "color"));
      out.push_back(text_span(term));
      out.push_back(close_tag_span("color"));
      from = at + term.size();
    }
    push_text(out, text.substr(from));
  }
  spans = std::move(out);
}

// The first bear term stands at the start of the text or right after a space. The text
// is read as written, tags included ("[center]BEAR" does not pass); only a term inside
// a tag is no occurrence. False when there is none.
bool starts_a_word(const std::vector<MarkupSpan>& spans, const std::string& term) {
  if (term.empty()) {
    return false;
  }
  char before = '\0';
  for (const MarkupSpan& span : spans) {
    if (!span.is_tag()) {
      if (const std::size_t at = span.text.find(term); at != std::string::npos) {
        if (at > 0) {
          before = span.text[at - 1];
        }
        return before == '\0' || before == ' ';
      }
    }
    if (!span.text.empty()) {
      before = span.text.back();
    }
  }
  return false;
}

// Asides in brackets, brackets included, in dark grey. A closing bracket with no
// opened aside gets no closing tag: it would close a colour of the text itself, or
// show on screen as a stray "[/color]".
void grey_brackets(std::vector<MarkupSpan>& spans) {
  std::vector<MarkupSpan> out;
  out.reserve(spans.size());
  int open_asides = 0;
  for (MarkupSpan& span : spans) {
    if (span.is_tag()) {
      out.push_back(std::move(span));
      continue;
    }
    const std::string_view text = span.text;
    std::size_t from = 0;
    for (std::size_t i = 0; i < text.size();) {
      const bool full_open = text.substr(i).starts_with(FULL_WIDTH_OPEN);
      const bool full_close = text.substr(i).starts_with(FULL_WIDTH_CLOSE);
      const std::size_t len = (full_open || full_close) ? FULL_WIDTH_OPEN.size() : 1;
      if (text[i] == '(' || full_open) {
        push_text(out, text.substr(from, i - from));
        out.push_back(open_tag_span(std::string(GREY_OPEN), "color"));
        ++open_asides;
        from = i;
      } else if ((text[i] == ')' || full_close) && open_asides > 0) {
        push_text(out, text.substr(from, i + len - from));
        out.push_back(close_tag_span("color"));
        --open_asides;
        from = i + len;
      }
      i += len;
    }
    push_text(out, text.substr(from));
  }
  spans = std::move(out);
}

void replace_in_text(std::vector<MarkupSpan>& spans, std::string_view from, std::string_view to) {
  for (MarkupSpan& span : spans) {
    if (span.is_tag()) {
      continue;
    }
    std::string& text = span.text;
    for (std::size_t at = text.find(from); at != std::string::npos;
         at = text.find(from, at + to.size())) {
      text.replace(at, from.size(), to);
    }
  }
}

}  // namespace

const std::vector<KeywordRow>& keyword_rows(KeywordScreen screen) {
  if (screen == KeywordScreen::Run) {
    return run_rows();
  }
  static const std::vector<KeywordRow> title = title_rows_from(run_rows());
  return title;
}

std::string format_text(std::string_view target, KeywordScreen screen, std::string_view locale,
                        const Translator& translate) {
  const auto local = [&](std::string_view english) {
    return translate ? translate(english) : std::string(english);
  };
  std::vector<MarkupSpan> spans = split_markup(target);
  for (const KeywordRow& row : keyword_rows(screen)) {
    if (row.rule == KeywordRule::SkipInJapanese && locale == "ja") {
      continue;
    }
    // Tested once, on the text the rows before have left.
    if (row.rule == KeywordRule::BearAtWordStart && !starts_a_word(spans, local("BEAR"))) {
      continue;
    }
    for (std::string_view keyword : row.keywords) {
      colour_term(spans, local(keyword), row.color);
    }
  }
  grey_brackets(spans);
  replace_in_text(spans, "PERMENENTLY", "PERMANENTLY");
  return join_markup(spans);
}

std::string format_text(std::string_view target, KeywordScreen screen) {
  // Tooltips, the shop's icons and every redraw colour the same few texts again and
  // again, each time some sixty searches over the text; the result depends only on the
  // text, the screen and the translation, so it is kept until the translation changes.
  // Per thread, and emptied when full, since descriptions with changing numbers in
  // them would otherwise pile up.
  struct Memo {
    std::uint64_t generation = 0;
    std::unordered_map<std::string, std::string, MemoHash, std::equal_to<>> texts[2];
  };
  thread_local Memo memo{~std::uint64_t{0}, {}};
  const std::uint64_t generation = eng::translation_generation();
  if (memo.generation != generation) {
    for (auto& texts : memo.texts) texts.clear();
    memo.generation = generation;
  }
  auto& texts = memo.texts[screen == KeywordScreen::Run ? 0 : 1];
  if (auto found = texts.find(target); found != texts.end()) return found->second;
  std::string coloured = format_text(target, screen, eng::locale(),
                                     [](std::string_view english) { return eng::tr(english); });
  if (texts.size() >= MEMO_TEXTS) texts.clear();
  texts.emplace(std::string(target), coloured);
  return coloured;
}

}  // namespace qm
