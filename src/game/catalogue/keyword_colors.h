#pragma once
// The keyword colouring of every description the player reads: the game's terms (trade
// terms, the currency and the shop, the deck mechanics, the card types) get the same
// named colour in every text and language, asides in brackets turn dark grey, and one
// old misspelling is corrected. The run screen and the title screen use one table; the
// title screen leaves out three keywords and the run screen's word-start test for the
// bear keywords.
//
// Each keyword is looked up in the current language and matched as a plain,
// case-sensitive substring, also inside longer words and inside the colour tags of
// earlier keywords (SHARES comes out as SHARE in two nested tags of the same colour,
// then the S). Tags themselves are never touched: a keyword inside "[color=...]" or
// any other tag of the text stays as it is.

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace qm {

// Whose table: the run screen's has "DISCARDING", "DISCARDS" and "TRAINEE" too.
enum class KeywordScreen { Run, Title };

enum class KeywordRule {
  Always,
  SkipInJapanese,   // the price words stay plain in "ja"
  BearAtWordStart,  // run screen: only when the first bear term starts a word
};

// One colour and its keywords, longer forms first.
struct KeywordRow {
  std::vector<std::string_view> keywords;
  std::string_view color;
  KeywordRule rule = KeywordRule::Always;
};

// The current language's form of an English keyword (the translation lookup).
using Translator = std::function<std::string(std::string_view)>;

// Colouring
// `target` with the screen's keywords coloured, as the translation and locale give
// them; no translator means the English keywords. Changes nothing else and never fails.
std::string format_text(std::string_view target, KeywordScreen screen, std::string_view locale,
                        const Translator& translate);
// The same with the game's translation table and current locale.
std::string format_text(std::string_view target, KeywordScreen screen = KeywordScreen::Run);

// Table
const std::vector<KeywordRow>& keyword_rows(KeywordScreen screen);

}  // namespace qm
