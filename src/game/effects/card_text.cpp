/*
 * Builds card texts by translating a wording and writing the card's live numbers over its
 * placeholders. A percentage is first modified and snapped, then turned into text with or without
 * a sign, and last put at its token. Word tokens are simply searched for, while number tokens must
 * stand alone so that "+1" is not found inside "+10". The percent path looks for a number followed
 * by a percent sign, then falls back to the signed path, which ends in the plain one. The only
 * state kept between calls is the set of texts already reported for a missing token.
 */
#include "game/effects/card_text.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <mutex>
#include <set>

#include "engine/io/log.h"
#include "engine/io/translation.h"
#include "game/core/game_numbers.h"
#include "game/turn/my_skill_button.h"

namespace qm {
namespace {

// The cast matters because isdigit is undefined for negative values, which the bytes of UTF-8 text
// can be where char is signed.
bool is_digit(char c) {
  return std::isdigit(static_cast<unsigned char>(c)) != 0;
}

// One digit anywhere is enough: "+3" is a number token, "+xxx" and an empty token are not.
bool is_number_token(std::string_view token) {
  return std::any_of(token.begin(), token.end(), is_digit);
}

// Whether the character at `i` continues a number: a digit, or a decimal or grouping
// mark with a digit on its far side.
bool continues_number(const std::string& text, std::size_t i, int direction) {
  // A token at the very end of the text makes the caller ask for the position just past it.
  if (i >= text.size()) return false;
  if (is_digit(text[i])) return true;
  if (text[i] != '.' && text[i] != ',') return false;
  const std::size_t beyond = direction > 0 ? i + 1 : i - 1;
  // In "1.5" the point ties the 5 to the 1, while the full stop in "+3." has no digit beyond it
  // and ends the number. Going backwards from position 0 would wrap the index, hence the check on
  // i.
  return (direction > 0 || i > 0) && beyond < text.size() && is_digit(text[beyond]);
}

// Each text whose placeholder is missing is named once, not at every tooltip refresh.
void report_missing(std::string_view token, const std::string& text) {
  // The lock guards the shared set, since texts may be built on more than one thread.
  static std::mutex lock;
  static std::set<std::string> reported;
  std::lock_guard<std::mutex> guard(lock);
  if (!reported.insert(std::string(token) + "\n" + text).second) return;
  eng::log_warn("card text: \"" + text + "\" has no \"" + std::string(token) +
                "\" to put the card's number at; the text is shown as it is");
}

}  // namespace

bool CardText::is_card(const MySkillButton* mybutton) {
  return mybutton != nullptr && mybutton->has_card();
}

std::string CardText::header(CardTier tier) {
  switch (tier) {
    case CardTier::common:
      return {};
    case CardTier::uncommon:
      return eng::tr("[color=Paleturquoise][b]UNCOMMON[/b][/color]\n\n");
    case CardTier::rare:
      return eng::tr("[color=goldenrod][b]RARE[/b][/color]\n\n");
    case CardTier::unique:
      return eng::tr("[color=aqua][b]UNIQUE[/b][/color]\n\n");
  }
  return {};
}

double CardText::modified_percent(const MySkillButton& card, double base_percent,
                                  const NumberStyle& style) {
  // The addition comes before the multiplication: base 3 with add 1 and mult 2 gives 8, not 7.
  const double m = (base_percent + card.price_modifier_add) * card.price_modifier_mult;
  // A step of zero, below zero or NaN turns snapping off, and an infinite or NaN result is passed
  // on unrounded.
  if (!(style.snap > 0) || !std::isfinite(m)) return m;
  // With a step of 0.1, 3.26 becomes 32.6 steps, rounds to 33 and comes back as 3.3.
  const double snapped = std::round(m / style.snap) * style.snap;
  return snapped == 0 ? 0.0 : snapped;  // no "-0"
}

std::string CardText::number(double value, const NumberStyle& style) {
  const std::string text = GameNumbers::text(value == 0 ? 0.0 : value);
  return style.localized ? GameNumbers::localize(text) : text;
}

std::string CardText::signed_number(double value, const NumberStyle& style) {
  return value < 0 ? number(value, style) : "+" + number(value, style);
}

std::string CardText::put(std::string text, std::string_view token, std::string_view value) {
  // An empty token would match at every position, so the text is returned untouched and nothing is
  // reported.
  if (token.empty()) return text;
  if (!is_number_token(token)) {
    if (text.find(token) == std::string::npos) {
      report_missing(token, text);
      return text;
    }
    return eng::replace_placeholders(text, {{std::string(token), std::string(value)}});
  }
  // A rejected match moves the search on by one character, so with the token "+1" the text "+10 or
  // +1" skips the first number and changes the second. Returning after the replacement keeps the
  // inserted value from being searched again.
  for (std::size_t at = text.find(token); at != std::string::npos; at = text.find(token, at + 1)) {
    const std::size_t end = at + token.size();
    // A sign in front of the token belongs to the number printed there.
    const bool joined_before =
        at > 0 && (continues_number(text, at - 1, -1) ||
                   (is_digit(token.front()) && (text[at - 1] == '+' || text[at - 1] == '-')));
    if (joined_before || continues_number(text, end, +1)) continue;
    text.replace(at, token.size(), value);
    return text;
  }
  report_missing(token, text);
  return text;
}

std::string CardText::put_signed(std::string text, std::string_view token, double value,
                                 const NumberStyle& style) {
  // "+xxx" keeps its own plus for a value of 0 or more; a printed number ("+3", "-10")
  // and a negative value are written whole, with the value's sign.
  const bool plus_word = token.size() > 1 && token.front() == '+' && !is_number_token(token);
  // For "+xxx", 3.3 replaces only "xxx" and the printed plus stays, giving "+3.3"; -2 replaces the
  // whole token and gives "-2".
  if (plus_word && !(value < 0)) return put(std::move(text), token.substr(1), number(value, style));
  return put(std::move(text), token, signed_number(value, style));
}

std::string CardText::put_percent(std::string text, std::string_view token, double value,
                                  const NumberStyle& style) {
  if (is_number_token(token)) {
    for (std::size_t at = text.find(token); at != std::string::npos;
         at = text.find(token, at + 1)) {
      const std::size_t end = at + token.size();
      if (at > 0 && continues_number(text, at - 1, -1)) continue;
      if (continues_number(text, end, +1)) continue;
      // Spaces may stand before the sign: plain, U+00A0 or U+202F (no-break).
      std::size_t sign = end;
      // Comparing at the end of the string is allowed and simply fails to match, so the loop stops
      // there; the position moves only past bytes that matched.
      for (;;) {
        if (text.compare(sign, 1, " ") == 0) {
          sign += 1;
        } else if (text.compare(sign, 2, "\xC2\xA0") == 0) {
          sign += 2;
        } else if (text.compare(sign, 3, "\xE2\x80\xAF") == 0) {
          sign += 3;
        } else {
          break;
        }
      }
      // With token "+1" in "+1 TOKENS, +1% PRICE", the first match is followed by a T and passed
      // over, and the second is replaced.
      if (text.compare(sign, 1, "%") != 0) continue;
      text.replace(at, token.size(), signed_number(value, style));
      return text;
    }
  }
  // Reached by word tokens and by number tokens with no percent sign after them; a token missing
  // altogether is reported from there.
  return put_signed(std::move(text), token, value, style);
}

std::string CardText::percent_body(std::string_view key, std::string_view token,
                                   const MySkillButton* mybutton, double base_percent,
                                   const NumberStyle& style) {
  std::string text = eng::tr(key);
  if (!is_card(mybutton)) return text;
  return put_percent(std::move(text), token, modified_percent(*mybutton, base_percent, style),
                     style);
}

std::string CardText::put_two_percents(std::string text, const MySkillButton& card,
                                       std::string_view first_token, double first_percent,
                                       std::string_view second_token, double second_percent,
                                       const NumberStyle& style, bool second_plus) {
  const double a = modified_percent(card, first_percent, style);
  const double b = modified_percent(card, second_percent, style);
  // The first value decides the style for both numbers: -1.1 and -22 are written as they are,
  // while 1 and 20 become "+1" and either "+20" or "20", depending on second_plus.
  const bool own_signs = a < 0;
  text = put(std::move(text), first_token, (own_signs ? "" : "+") + number(a, style));
  return put(std::move(text), second_token,
             (own_signs || !second_plus ? "" : "+") + number(b, style));
}

std::string CardText::put_growth(std::string text, const MySkillButton* mybutton,
                                 double base_percent, const NumberStyle& style) {
  // Only "xxx" is replaced, so the printed plus remains and the general wording reads "+0%".
  if (!is_card(mybutton)) return put(std::move(text), "xxx", "0");
  const double m = modified_percent(*mybutton, base_percent, style);
  const std::string value = number(m, style);
  // A value of 4 keeps the plus and reads "+4%", while 0 or -2 takes the plus away with the token
  // and reads "0%" or "-2%".
  return (m > 0 ? put(std::move(text), "xxx", value) : put(std::move(text), "+xxx", value)) +
         trigger_count(mybutton);
}

std::string CardText::trigger_count(const MySkillButton* mybutton) {
  if (!is_card(mybutton) || mybutton->level <= 0) return {};
  const std::string line =
      eng::tr_replace("TRIGGER COUNT +aaa",
                      {{"aaa", GameNumbers::text(static_cast<std::int64_t>(mybutton->level))}});
  // The blank line and brackets are added here, outside the translated wording, so the translation
  // key is the bare phrase.
  return "\n\n(" + line + ")";
}

std::string CardText::trigger_count_line(const MySkillButton* mybutton) {
  if (!is_card(mybutton) || mybutton->level <= 0) return {};
  // The line breaks and opening bracket are part of this translation key, so it needs its own
  // entry and cannot share the one used by trigger_count().
  return eng::tr("\n\n(TRIGGER COUNT +") + GameNumbers::text(static_cast<double>(mybutton->level)) +
         ")";
}

// The card comes by reference and is not checked with is_card(), so callers must already know that
// it holds a card.
std::string CardText::put_card_percent(std::string text, std::string_view token,
                                       const MySkillButton& card, double base_percent,
                                       const NumberStyle& style) {
  return put_percent(std::move(text), token, modified_percent(card, base_percent, style), style);
}

std::string CardText::with_level(std::string text, const MySkillButton* mybutton) {
  return text + trigger_count(mybutton);
}

}  // namespace qm
