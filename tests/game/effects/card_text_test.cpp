// Card texts: a fixture card's description with and without a card, with live numbers,
// its sign rule and trigger-count line, in English and in German; and putting a number
// at its placeholder without touching the other numbers of a text.

#include "game/effects/card_text.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "card_run_fixture.h"
#include "engine/io/log_capture.h"

namespace qm {
namespace {

using testing::CardRunFixture;

// Checks card texts on two levels: whole descriptions fetched through the catalogue for two
// registered fixture cards, and the CardText helpers called directly with plain strings. A
// description joins an optional tier header, a sentence whose printed number is replaced by the
// live one, and a trigger-count line. The locale and its loaded translations are shared by the
// whole process, so tests that switch them have to put them back.
constexpr int RISER = 101;   // fixture card: "+3% STOCK PRICE, +1 TOKENS", uncommon
constexpr int FALLER = 201;  // fixture card: "-5% STOCK PRICE", numbers snapped to 0.01

// German rows, the number moved within the sentence and written with a space before "%".
constexpr const char* GERMAN =
    "\"+3% STOCK PRICE, +1 TOKENS\",\"AKTIENKURS +3 %, +1 TOKENS\"\n"
    "\"-5% STOCK PRICE\",\"-5 % AKTIENKURS\"\n"
    "\"[color=Paleturquoise][b]UNCOMMON[/b][/color]\n\n\","
    "\"[color=Paleturquoise][b]UNGEWÖHNLICH[/b][/color]\n\n\"\n"
    "\"TRIGGER COUNT +aaa\",\"AUSLÖSUNGEN +aaa\"\n";

// The base constructor has already built the catalogue when this one runs, so each test starts
// with both cards registered.
struct TextTest : CardRunFixture {
  TextTest() {
    CardFunctions riser;
    // b is null when a text is wanted without a card; the helpers then keep the printed number and
    // leave out the trigger line. The closing pair gives the snap step and whether the number
    // follows the locale.
    riser.setup_desc = [](MainScreen*, MySkillButton* b) {
      return CardText::header(CardTier::uncommon) +
             CardText::percent_body("+3% STOCK PRICE, +1 TOKENS", "+3", b, 3, {0.1, true}) +
             CardText::trigger_count(b);
    };
    dic.effects().register_card(RISER, riser);
    CardFunctions faller;
    // Unlike the riser, this one passes false for localizing, so its number keeps the decimal
    // point in German: -5.56, not -5,56.
    faller.setup_desc = [](MainScreen*, MySkillButton* b) {
      return CardText::percent_body("-5% STOCK PRICE", "-5", b, -5, {0.01, false}) +
             CardText::trigger_count(b);
    };
    dic.effects().register_card(FALLER, faller);
  }
};

TEST_F(TextTest, ADescriptionShowsLiveNumbersInEachLocaleAndThePrintedOnesWithoutACard) {
  struct Case {
    const char* name;
    const char* locale;
    int card_id;
    bool with_card;
    double add;
    double mult;
    int level;
    const char* text;
  };
  const std::string uncommon = "[color=Paleturquoise][b]UNCOMMON[/b][/color]\n\n";
  const std::string ungewoehnlich = "[color=Paleturquoise][b]UNGEWÖHNLICH[/b][/color]\n\n";
  const std::vector<Case> cases = {
      {"collection", "en", RISER, false, 0, 2, 3, "+3% STOCK PRICE, +1 TOKENS"},
      {"the same card", "en", RISER, true, 0, 1, 0, "+3% STOCK PRICE, +1 TOKENS"},
      {"buffed", "en", RISER, true, 0, 1.1, 0, "+3.3% STOCK PRICE, +1 TOKENS"},
      {"snapped to 0.1", "en", RISER, true, 0.04, 1, 0, "+3% STOCK PRICE, +1 TOKENS"},
      {"reversed", "en", RISER, true, 0, -1, 0, "-3% STOCK PRICE, +1 TOKENS"},
      {"upgraded", "en", RISER, true, 0, 1, 2, "+3% STOCK PRICE, +1 TOKENS\n\n(TRIGGER COUNT +2)"},
      {"Sammlung", "de", RISER, false, 0, 2, 3, "AKTIENKURS +3 %, +1 TOKENS"},
      {"verstärkt", "de", RISER, true, 1, 1.1, 1,
       "AKTIENKURS +4,4 %, +1 TOKENS\n\n(AUSLÖSUNGEN +1)"},
      {"a falling card", "en", FALLER, true, 0, 1.5, 0, "-7.5% STOCK PRICE"},
      {"turned to a rise", "en", FALLER, true, 0, -1.333, 0, "+6.67% STOCK PRICE"},
      {"zero has a plus", "en", FALLER, true, 5, 1, 0, "+0% STOCK PRICE"},
      {"fallend, not localized", "de", FALLER, true, 0, 1.111, 0, "-5.56 % AKTIENKURS"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Rows alternate between the languages, so the locale is set anew in each one.
    eng::set_locale(c.locale);
    if (std::string(c.locale) == "de") eng::load_translation_csv(GERMAN);
    MySkillButton& card = draw(c.card_id, std::string("k") + c.name);
    card.price_modifier_add = c.add;
    card.price_modifier_mult = c.mult;
    card.set_level(c.level);
    const std::string header = c.card_id != RISER              ? ""
                               : std::string(c.locale) == "de" ? ungewoehnlich
                                                               : uncommon;
    // Rows without a card still draw one and set its modifiers and level, but pass null, so a
    // factor of 2 and level 3 must leave no trace in the text.
    const std::string text =
        dic.effects().setup_desc(c.card_id, screen.get(), c.with_card ? &card : nullptr);
    EXPECT_EQ(text, header + c.text);
    hand->remove_skill(card, false);
    for (int i = 0; i < 20; ++i) tree.advance(0.02);
  }
  // An instance without a card (an emptied slot) is no card either.
  eng::set_locale("en");
  MySkillButton empty;
  EXPECT_EQ(dic.effects().setup_desc(RISER, screen.get(), &empty),
            uncommon + "+3% STOCK PRICE, +1 TOKENS");
}

// A numeric token does not match inside a longer number: a digit before it, a digit after it, or a
// decimal part on either side rules the place out, while a full stop ending the sentence does not.
// Only the first match of a number is replaced, so "3 TICKS: 3%" becomes "4 TICKS: 3%", but xxx is
// replaced everywhere. With no match the text comes back unchanged and a warning is logged.
TEST(CardText, ANumberGoesOnlyWhereItsPlaceholderStandsAsAWholeNumber) {
  struct Case {
    const char* text;
    const char* token;
    const char* value;
    const char* result;
    bool reported;
  };
  const std::vector<Case> cases = {
      {"+3% PRICE", "+3", "+4.5", "+4.5% PRICE", false},
      {"+30% PRICE AND +3% MORE", "+3", "-2", "+30% PRICE AND -2% MORE", false},
      {"+3.5% PRICE, +3%", "+3", "+1", "+3.5% PRICE, +1%", false},
      {"GAIN +3.", "+3", "+7", "GAIN +7.", false},
      {"13+3 TOKENS", "+3", "+7", "13+3 TOKENS", true},
      {"-10% PRICE, -10 TOKENS", "-10", "+12", "+12% PRICE, -10 TOKENS", false},
      {"3 TICKS: 3%", "3", "4", "4 TICKS: 3%", false},
      {"1.3 OR 3", "3", "4", "1.3 OR 4", false},
      {"xxx TOKENS, THEN xxx MORE", "xxx", "5", "5 TOKENS, THEN 5 MORE", false},
      {"+xxx% PRICE", "xxx", "2", "+2% PRICE", false},
      {"GAIN TOKENS", "xxx", "5", "GAIN TOKENS", true},
      {"PRICE UP", "+3", "+4", "PRICE UP", true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    // A fresh capture per row keeps a warning from an earlier row out of this one's check.
    eng::LogCapture log;
    EXPECT_EQ(CardText::put(c.text, c.token, c.value), c.result);
    EXPECT_EQ(log.contains(eng::LogLevel::Warn, "card text"), c.reported);
  }
}

// The token includes its sign, and the sign of the value takes its place: -10 replaced by 12 reads
// +12, not -+12. Zero counts as positive.
TEST(CardText, TheSignedRuleShowsExactlyOneSign) {
  struct Case {
    const char* text;
    const char* token;
    double value;
    const char* result;
  };
  const std::vector<Case> cases = {
      {"+3% PRICE", "+3", 4.5, "+4.5% PRICE"},  {"+3% PRICE", "+3", -2, "-2% PRICE"},
      {"-10% PRICE", "-10", -12, "-12% PRICE"}, {"-10% PRICE", "-10", 12, "+12% PRICE"},
      {"-10% PRICE", "-10", 0, "+0% PRICE"},    {"+xxx% PRICE", "+xxx", 7, "+7% PRICE"},
      {"+xxx% PRICE", "+xxx", -7, "-7% PRICE"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(CardText::put_signed(c.text, c.token, c.value), c.result) << c.text << " " << c.value;
  }
}

TEST(CardText, HeadersAndSignedNumbers) {
  // The common tier has no header at all, not even the blank line, so a caller can prepend the
  // result unconditionally.
  EXPECT_EQ(CardText::header(CardTier::common), "");
  EXPECT_EQ(CardText::header(CardTier::rare), "[color=goldenrod][b]RARE[/b][/color]\n\n");
  EXPECT_EQ(CardText::header(CardTier::unique), "[color=aqua][b]UNIQUE[/b][/color]\n\n");
  // Negative zero must not show its sign, which a factor below 0 on a zero move could otherwise
  // bring into a text.
  EXPECT_EQ(CardText::signed_number(-0.0), "+0");
  EXPECT_EQ(CardText::signed_number(12.5), "+12.5");
  EXPECT_EQ(CardText::signed_number(1234.5, {0.1, true}), "+1234.5");
  // No translation table is loaded here; the locale alone turns the decimal point into a comma,
  // and no thousands separator is added.
  eng::set_locale("de");
  EXPECT_EQ(CardText::signed_number(1234.5, {0.1, true}), "+1234,5");
  // number, unlike signed_number, is checked here with a negative value, which keeps its minus.
  EXPECT_EQ(CardText::number(-0.25, {0.01, true}), "-0,25");
  // This test runs without the fixture, whose destructor does this for the others, so it has to
  // undo the German locale itself.
  eng::reset_translation();
}

}  // namespace
}  // namespace qm
