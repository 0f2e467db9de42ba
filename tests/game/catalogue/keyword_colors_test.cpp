// Keyword colouring of descriptions: golden texts in and out for both screens, the
// bear and Japanese rules, asides in brackets, translated keywords, and markup that
// stays well formed on every card description of the catalogue.

#include "game/catalogue/keyword_colors.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <string>
#include <vector>

#include "engine/io/translation.h"
#include "engine/text/color_names.h"
#include "engine/text/rich_text.h"
#include "game/catalogue/item_dic.h"

namespace qm {
namespace {

// Shorthands that keep the golden strings readable.
std::string c(const std::string& color, const std::string& inside) {
  return "[color=" + color + "]" + inside + "[/color]";
}
std::string gold(const std::string& inside) {
  return c("gold", inside);
}
std::string grey(const std::string& inside) {
  return c("darkgray", inside);
}
const std::string AQUA = "Mediumaquamarine";
const std::string RED = "firebrick";

std::string run_en(const std::string& text) {
  // The empty Translator leaves the keywords in English, so these golden texts do not depend on a
  // loaded translation table.
  return format_text(text, KeywordScreen::Run, "en", {});
}
std::string title_en(const std::string& text) {
  return format_text(text, KeywordScreen::Title, "en", {});
}

struct Case {
  const char* name;
  std::string in;
  std::string out;
};

// Takes the colouring as a function pointer, so the same check serves run_en and title_en. The
// name and input are printed because all rows fail on the same line.
void expect_cases(const std::vector<Case>& cases, std::string (*colour)(const std::string&)) {
  for (const Case& k : cases) {
    EXPECT_EQ(colour(k.in), k.out) << k.name << ": " << k.in;
  }
}

TEST(KeywordColors, RunScreenGoldenTexts) {
  // The nesting shows the order of work: SHARES is wrapped first, then the SHARE inside it. The
  // other way round, the tags around SHARE would split SHARES, and a keyword split by a tag is no
  // longer found.
  const std::string shares = c(AQUA, c(AQUA, "SHARE") + "S");
  // Matching is by letters, not by words: LOCK is found inside BLOCK, but only in capitals.
  // DEBUFFED gets three layers, for DEBUFFED, DEBUFF and BUFF. An aside is grey from its opening
  // to its closing bracket, with keywords coloured inside it; if the bracket never closes, the
  // grey is left open too.
  expect_cases(
      {
          {"empty", "", ""},
          {"one character", "x", "x"},
          {"no keyword", "DRAMATICALLY CHANGE STOCK", "DRAMATICALLY CHANGE STOCK"},
          {"shorter form nests", "SHARES", shares},
          {"keyword at both edges", "SHARE OR SHARE", c(AQUA, "SHARE") + " OR " + c(AQUA, "SHARE")},
          {"repeated", "SHARES, SHARES", shares + ", " + shares},
          {"punctuation beside it", "DECK. 'DECK'! (x)",
           gold("DECK") + ". '" + gold("DECK") + "'! " + grey("(x)")},
          {"case sensitive", "shares Shares sHARE", "shares Shares sHARE"},
          {"two-word term", "SHORT SELLS", gold(gold("SHORT SELL") + "S")},
          {"SHORT alone is no term", "SHORT", "SHORT"},
          {"inside a longer word", "UNLOCKED", "UN" + gold(gold("LOCK") + "ED")},
          {"BLOCK", "BLOCK", "B" + gold("LOCK")},
          {"debuff nests buff", "DEBUFFED", gold(gold("DE" + gold("BUFF")) + "ED")},
          {"run screen's own forms", "DISCARDS DISCARDING TRAINEE",
           gold(gold("DISCARD") + "S") + " " + gold(gold("DISCARD") + "ING") + " " +
               gold("TRAINEE")},
          {"leverage ratio", "LEVERAGE RATIO",
           c("Darkorange", c("Darkorange", "LEVERAGE") + " RATIO")},
          {"price", "PRICE", c("Royalblue", "PRICE")},
          {"question marks", "???", c("Lightcyan", "???")},
          {"aside with tokens", "(+2 TOKENS)",
           "[color=darkgray](+2 " + gold(gold("TOKEN") + "S") + ")[/color]"},
          {"full-width aside", "（x2）", "[color=darkgray]（x2）[/color]"},
          {"nested asides", "((a) b)", grey("(" + grey("(a)") + " b)")},
          {"lone opening bracket stays open", "(", "[color=darkgray]("},
          {"open aside to the end", "(x SHARE", "[color=darkgray](x " + c(AQUA, "SHARE")},
          {"misspelling fixed after colouring", "PERMENENTLY DELETE",
           "PERMANENTLY " + c(RED, "DELETE")},
      },
      run_en);
}

TEST(KeywordColors, ClosingBracketWithoutAsideAddsNoClosingTag) {
  // A "[/color]" here would close the text's own red, then show on screen.
  EXPECT_EQ(run_en(")"), ")");
  EXPECT_EQ(run_en("1) GO"), "1) GO");
  EXPECT_EQ(run_en("[color=red]1) GO[/color]"), "[color=red]1) GO[/color]");
  // The first closing bracket ends the aside. The second finds none open and stays plain text,
  // with no tag beside it.
  EXPECT_EQ(run_en("(a)) b"), grey("(a)") + ") b");
}

TEST(KeywordColors, TagsOfTheTextAreNeverTouched) {
  // Only the text between tags is searched. A bracketed word that is no known tag, such as
  // [SHARE], counts as text, so the keyword inside it is coloured and the brackets stay.
  expect_cases(
      {
          {"existing colour kept", "[color=gold]TYPE[/color]", "[color=gold]TYPE[/color]"},
          {"keyword in an existing tag span", "[color=Lime]BULL[/color]",
           c("Lime", c("Lime", "BULL"))},
          {"bracketed text that is no tag is text", "[SHARE]", "[" + c(AQUA, "SHARE") + "]"},
          {"shake parameters", "[shake rate=20 level=5]DECK[/shake]",
           "[shake rate=20 level=5]" + gold("DECK") + "[/shake]"},
          {"a keyword split by a tag is not one", "DE[b]CK[/b]", "DE[b]CK[/b]"},
      },
      run_en);
}

TEST(KeywordColors, TranslatedKeywordsNeverMatchInsideTags) {
  // In this made-up language "TARGET" is written "gold", the name of the colour the
  // rows before it have already written into their tags.
  const Translator translate = [](std::string_view english) {
    return english == "TARGET" ? std::string("gold") : std::string(english);
  };
  // The DECK row runs first and writes "gold" into its tag. When TARGET, here spelled "gold", is
  // looked for later, only the visible word may be wrapped; a match inside the tag would break the
  // markup.
  EXPECT_EQ(format_text("DECK gold", KeywordScreen::Run, "xx", translate),
            gold("DECK") + " " + c(RED, "gold"));
  // And a term that is part of a colour name ("Orange" in "Orangered").
  const Translator orange = [](std::string_view english) {
    return english == "TARGETS" ? std::string("Orange") : std::string(english);
  };
  EXPECT_EQ(format_text("TOOL Orange", KeywordScreen::Run, "xx", orange),
            c("Orangered", "TOOL") + " " + c(RED, "Orange"));
}

TEST(KeywordColors, TranslationDecidesWhatIsMatched) {
  const std::map<std::string, std::string> ko = {
      {"SHARES", "주식들"}, {"SHARE", "주식"}, {"DECK", "덱"}};
  const Translator translate = [&](std::string_view english) {
    auto found = ko.find(std::string(english));
    // A word without an entry falls back to English, so the keywords not listed here keep their
    // English form.
    return found == ko.end() ? std::string(english) : found->second;
  };
  // The English SHARE in brackets gets only the grey of the aside, because that keyword is now
  // looked for as 주식. 덱 is found although 에 is joined to it: no space is needed after a keyword.
  EXPECT_EQ(format_text("주식 2개를 덱에 (SHARE)", KeywordScreen::Run, "ko", translate),
            c(AQUA, "주식") + " 2개를 " + gold("덱") + "에 " + grey("(SHARE)"));
  // An empty translation matches nothing rather than everything.
  const Translator empty = [](std::string_view) { return std::string(); };
  // An empty search string is found at every position, so such keywords have to be skipped.
  EXPECT_EQ(format_text("SHARES DECK", KeywordScreen::Run, "xx", empty), "SHARES DECK");
}

TEST(KeywordColors, PriceWordsStayPlainInJapanese) {
  // Only the price words are held back for Japanese; SHARE in the next check is still coloured.
  EXPECT_EQ(format_text("PRICES", KeywordScreen::Run, "ja", {}), "PRICES");
  EXPECT_EQ(format_text("PRICE SHARE", KeywordScreen::Title, "ja", {}),
            "PRICE " + c(AQUA, "SHARE"));
  for (const char* locale : {"en", "ko", "zh_CN", "de"}) {
    EXPECT_EQ(format_text("PRICE", KeywordScreen::Run, locale, {}), c("Royalblue", "PRICE"))
        << locale;
  }
}

TEST(KeywordColors, BearTermsOnTheRunScreenNeedTheFirstToStartAWord) {
  const std::string bear = c(RED, "BEAR");
  // The first BEAR in the text decides for all of them. If it is at the very start or right after
  // a space, each BEAR is coloured, even inside words; if not, none is, so "UNBEARABLE BEAR" stays
  // plain although its second word would qualify alone. A line break or the end of a tag does not
  // count as a space.
  expect_cases(
      {
          {"at the start", "BEAR CARD", bear + " CARD"},
          {"after a space, later ones inside words too", "A BEAR IS UNBEARABLE",
           "A " + bear + " IS UN" + bear + "ABLE"},
          {"longer form nests", "BEARISH", c(RED, bear + "ISH")},
          {"first inside a word: none at all", "UNBEARABLE BEAR", "UNBEARABLE BEAR"},
          {"after a line break: not a space", "X\nBEARS", "X\nBEARS"},
          {"after a tag: not the start of the text", "[center]BEAR", "[center]BEAR"},
          {"after a tag that follows a space", "A [b]BEAR[/b]", "A [b]BEAR[/b]"},
          {"after a bull term", "BULL BEAR", c("Lime", "BULL") + " " + bear},
          {"glued to a coloured term", "BULLBEAR", c("Lime", "BULL") + "BEAR"},
      },
      run_en);
  // The title screen colours every bear term.
  EXPECT_EQ(title_en("UNBEARABLE BEAR"), "UN" + bear + "ABLE " + bear);
}

TEST(KeywordColors, TitleScreenLeavesOutThreeRunScreenKeywords) {
  // DISCARDS is not a keyword of its own here, so only the DISCARD inside it is coloured and there
  // is no outer layer as on the run screen.
  expect_cases(
      {
          {"discards", "DISCARDS", gold("DISCARD") + "S"},
          {"discarding", "DISCARDING", gold("DISCARD") + "ING"},
          {"trainee", "TRAINEE", "TRAINEE"},
          {"shares as on the run screen", "SHARES", c(AQUA, c(AQUA, "SHARE") + "S")},
      },
      title_en);

  std::vector<std::string_view> run, title;
  for (const KeywordRow& row : keyword_rows(KeywordScreen::Run)) {
    run.insert(run.end(), row.keywords.begin(), row.keywords.end());
  }
  for (const KeywordRow& row : keyword_rows(KeywordScreen::Title)) {
    title.insert(title.end(), row.keywords.begin(), row.keywords.end());
  }
  // These totals pin the table: adding or removing a keyword or a row means changing them here.
  EXPECT_EQ(run.size(), 95u);
  EXPECT_EQ(keyword_rows(KeywordScreen::Run).size(), 36u);
  std::erase_if(run, [](std::string_view k) {
    return k == "DISCARDING" || k == "DISCARDS" || k == "TRAINEE";
  });
  // Compares the order along with the words. The order matters because a longer form has to be
  // coloured before a shorter one inside it.
  EXPECT_EQ(title, run);
}

TEST(KeywordColors, EveryColourIsOneTheMarkupKnows) {
  // A colour name the markup does not know would leave its tag on the screen as plain text.
  for (const KeywordRow& row : keyword_rows(KeywordScreen::Run)) {
    EXPECT_TRUE(eng::named_color(row.color).has_value()) << row.color;
  }
  // Grey marks the asides and is checked separately from the colours of the rows.
  EXPECT_TRUE(eng::named_color("darkgray").has_value());
}

TEST(KeywordColors, ColouringTwiceNestsAgainButShowsTheSame) {
  const std::string text = "SELL SHARES (+1 TOKEN) OF THE DECK";
  const std::string once = run_en(text);
  const std::string twice = run_en(once);
  // The second pass finds the same keywords between the tags of the first and wraps them again, so
  // the strings differ. Each new layer repeats the colour already there, so the parsed result is
  // equal.
  EXPECT_NE(twice, once);
  EXPECT_EQ(eng::parse_markup(twice), eng::parse_markup(once));
}

// Visible text as the label shows it: an unknown or stray tag would show as text.
std::string shown(const std::string& markup) {
  return eng::strip_markup(markup);
}

TEST(KeywordColors, EveryCardDescriptionKeepsItsWordsAndCloses) {
  int checked = 0;
  for (const auto& [key, record] : ItemDic::instance().norm_items_json().items()) {
    // Records without a text description are passed over and do not count towards checked.
    if (!record.contains("desc") || !record["desc"].is_string()) continue;
    const std::string desc = record["desc"].get<std::string>();
    std::string expected = shown(desc);
    for (std::size_t at = expected.find("PERMENENTLY"); at != std::string::npos;
         at = expected.find("PERMENENTLY", at)) {
      // Makes the same spelling change that format_text makes. Both spellings have 11 letters, and
      // the new one no longer matches, so searching on from the same position moves ahead and the
      // loop ends.
      expected.replace(at, 11, "PERMANENTLY");
    }
    // Where the description closes every colour and aside it opens, so does the result.
    const bool balanced =
        shown(desc + "[/color]") == shown(desc) + "[/color]" &&
        std::count(desc.begin(), desc.end(), '(') == std::count(desc.begin(), desc.end(), ')');
    for (KeywordScreen screen : {KeywordScreen::Run, KeywordScreen::Title}) {
      const std::string coloured = format_text(desc, screen, "en", {});
      EXPECT_EQ(shown(coloured), expected) << key;
      if (balanced) {
        // A closing tag with nothing left to close is shown as text. If the colouring had left a
        // colour open, the added tag would close it and vanish, and the comparison would fail.
        EXPECT_EQ(shown(coloured + "[/color]"), expected + "[/color]") << key;
      }
    }
    ++checked;
  }
  // Guards against an empty or unread catalogue, with which the loop would pass without checking
  // anything.
  EXPECT_GT(checked, 100);
}

// The game's own form keeps its colourings; a change of the table or of the locale
// must be seen by the very next colouring of a text coloured before it.
TEST(KeywordColors, KeptColouringsFollowTheTranslation) {
  // The translation table and locale are global state, so the test resets them before it starts
  // and again before its last check, which leaves English for the tests after it.
  eng::reset_translation();
  const std::string text = "DECK 덱";
  EXPECT_EQ(format_text(text), gold("DECK") + " 덱");
  EXPECT_EQ(format_text(text), gold("DECK") + " 덱") << "asked again, kept";
  eng::load_translation_csv("DECK,덱\n");
  // The same text was coloured and kept under English just before. Now DECK is looked for as 덱, so
  // the kept result must not come back: the colour moves from the English word to the Korean one.
  EXPECT_EQ(format_text(text), "DECK " + gold("덱")) << "a new table";
  EXPECT_EQ(format_text("DECK", KeywordScreen::Title), "DECK") << "the other screen";
  eng::reset_translation();
  EXPECT_EQ(format_text(text), gold("DECK") + " 덱") << "back to English";
  // Keeps a coloured PRICE under English, so that the check after set_locale would fail if this
  // result were handed out again for Japanese.
  EXPECT_EQ(format_text("PRICE"), c("Royalblue", "PRICE"));
  eng::set_locale("ja");
  EXPECT_EQ(format_text("PRICE"), "PRICE") << "the locale's rule";
  eng::reset_translation();
  EXPECT_EQ(format_text("PRICE"), c("Royalblue", "PRICE"));
}

}  // namespace
}  // namespace qm
