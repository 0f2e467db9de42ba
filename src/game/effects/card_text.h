#pragma once
// The texts of the cards (`setup_desc_<id>`). A text is the translation of its English
// wording (the wording is the key, kept exactly), with the card's live numbers put in
// where the card says: either at a word placeholder ("xxx", "aaa") or at the number the
// English wording prints ("+3", "-10"). Only that one placeholder is touched, so the
// other numbers of a text ("+1 TOKENS") and whatever digits a translation holds stay.
//
// A text is built for a card only when a card instance holding a card is given; the
// collection (nothing given), the shop (no card) and the deck viewer's pile thumbnail
// (not a card instance) get the general wording with the printed numbers. Building a
// text changes nothing.

#include <string>
#include <string_view>

namespace qm {

class MySkillButton;

// The shop tier a card's text announces.
enum class CardTier {
  common,    // no header
  uncommon,  // the middle shop tier
  rare,      // the top tier
  unique,    // a character's own card
};

// How a live number is rounded and written.
struct NumberStyle {
  double snap = 0.1;       // the step the number is snapped to (0.1 %: a fraction to 0.001)
  bool localized = false;  // decimal and grouping marks of the interface language
};

class CardText {
 public:
  // Whether the text is built for a card: an instance that holds one.
  static bool is_card(const MySkillButton* mybutton);

  // The translated tier header, markup and blank line included; empty for common.
  static std::string header(CardTier tier);

  // The modified percentage of a card with base `base_percent` (3 for +3 %):
  // (base + price_modifier_add) x price_modifier_mult, snapped to style.snap.
  static double modified_percent(const MySkillButton& card, double base_percent,
                                 const NumberStyle& style = {});

  // A number as the texts write it: GameNumbers' text form, localized when asked.
  static std::string number(double value, const NumberStyle& style = {});
  // The same with its sign always shown: "+3.3", "-2", "+0".
  static std::string signed_number(double value, const NumberStyle& style = {});

  // `text` with `value` in place of the placeholder `token` ("xxx", "+3", "-10").
  // A number token is taken only where it stands as a whole number (no digit, point or
  // comma right beside it). The first such place is replaced; none found leaves the
  // text as it is and the console names the text once.
  static std::string put(std::string text, std::string_view token, std::string_view value);

  // The signed rule: a signed value at a signed placeholder ("+3", "-10", "+xxx") so that
  // exactly one sign shows: the number's own minus when negative, else a "+".
  static std::string put_signed(std::string text, std::string_view token, double value,
                                const NumberStyle& style = {});

  // The signed rule at a printed percentage ("+1" of "+1%"): the place where the number
  // is followed by its percent sign (a space between allowed) is taken first, so another
  // number with the same digits ("+1 TOKENS"), wherever a translation puts it, keeps its
  // own. A text without such a place falls back to put_signed().
  static std::string put_percent(std::string text, std::string_view token, double value,
                                 const NumberStyle& style = {});
  // The same with the card's own modified percentage of `base_percent`.
  static std::string put_card_percent(std::string text, std::string_view token,
                                      const MySkillButton& card, double base_percent,
                                      const NumberStyle& style = {});

  // The body of a percentage card: the translation of `key` with the signed live
  // percentage at `token` when a card is given, else the wording as printed.
  static std::string percent_body(std::string_view key, std::string_view token,
                                  const MySkillButton* mybutton, double base_percent,
                                  const NumberStyle& style = {});

  // Two printed percentages of one card ("-1" and "-20"): when the first live value is
  // negative both numbers are written with their own signs; otherwise the first gets a
  // "+", and the second one too when `second_plus`, else it is written bare.
  static std::string put_two_percents(std::string text, const MySkillButton& card,
                                      std::string_view first_token, double first_percent,
                                      std::string_view second_token, double second_percent,
                                      const NumberStyle& style, bool second_plus);

  // The growing cards' "+xxx% PRICE.": with a card, the live percentage of
  // `base_percent` after the "+" when above 0, else in place of "+xxx" (a zero reads
  // "0% PRICE."), then the trigger-count suffix; without one, "xxx" becomes "0".
  static std::string put_growth(std::string text, const MySkillButton* mybutton,
                                double base_percent, const NumberStyle& style);

  // "\n\n(TRIGGER COUNT +n)" (translated) for a card with a level above 0; else empty.
  static std::string trigger_count(const MySkillButton* mybutton);
  // `text` followed by that suffix.
  static std::string with_level(std::string text, const MySkillButton* mybutton);
  // The same suffix as the trading cards and ANARCHISM build it: the translated
  // "\n\n(TRIGGER COUNT +", the level, then ")".
  static std::string trigger_count_line(const MySkillButton* mybutton);
};

}  // namespace qm
