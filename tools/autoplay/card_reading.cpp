/*
 * Reads a card's text for the price move it promises and for what it does to the position. Markup
 * is stripped first, and every offset after that is into the plain text. The Promise constructor
 * finds the earliest promise among the forms, then the slot and price conditions that go with it;
 * percent_at later checks those against a given price and slot and converts the move to percent.
 * Matching is by exact upper-case phrases, so a reworded card text needs a change here.
 */
#include "card_reading.h"

#include <cctype>
#include <cstdlib>
#include <string>

namespace autoplay {
namespace {

// The text without its markup ("[color=green]+3%[/color]").
std::string plain(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  std::size_t at = 0;
  while (at < text.size()) {
    const std::size_t open = text.find('[', at);
    out.append(text.substr(at, open == std::string_view::npos ? text.npos : open - at));
    if (open == std::string_view::npos) break;
    const std::size_t close = text.find(']', open);
    if (close == std::string_view::npos) break;  // a tag left open hides the rest
    at = close + 1;
  }
  return out;
}

// The number at `at` (digits with a decimal point, and thousands commas), or false.
bool number_at(const std::string& t, std::size_t at, double& value) {
  // A digit must stand right at `at`, so a sign or "$" has to be skipped by the caller. "1,250.5 "
  // reads as 1250.5, and the full stop after "$10." does no harm.
  if (at >= t.size() || !std::isdigit(static_cast<unsigned char>(t[at]))) return false;
  std::string digits;
  for (std::size_t i = at; i < t.size(); ++i) {
    const char ch = t[i];
    if (std::isdigit(static_cast<unsigned char>(ch)) || ch == '.')
      digits += ch;
    else if (ch != ',')
      break;
  }
  value = std::strtod(digits.c_str(), nullptr);
  return true;
}

// The signed number just before `end` ("+3" of "+3% PRICE"), read backwards.
bool signed_number_before(const std::string& t, std::size_t end, double& value) {
  std::size_t start = end;
  while (start > 0 && (std::isdigit(static_cast<unsigned char>(t[start - 1])) || t[start - 1] == '.'))
    --start;
  // Without digits there is no number, and digits that start the text leave no room for a sign.
  if (start == end || start == 0) return false;
  const char sign = t[start - 1];
  if (sign != '+' && sign != '-') return false;
  if (!number_at(t, start, value)) return false;
  if (sign == '-') value = -value;
  return true;
}

// The trailing space matters: the slot's wording is compared from the character right after it.
constexpr std::string_view QUEUED = "IF QUEUED IN ";

}  // namespace

// The conditions are those of the sentence holding the promise: one on the card's slot
// before it ("IF QUEUED IN FIRST SLOT,"), and one on the price ("IF PRICE IS UNDER
// $100," or "OVER"); a sentence without them always holds.
Promise::Promise(std::string_view text) {
  const std::string t = plain(text);
  // The first promise the text makes, whichever form it takes.
  std::size_t best = std::string::npos;
  // A match without a signed number before it, as in "10% PRICE", is passed over and the search
  // goes on.
  for (std::size_t at = t.find("% PRICE"); at != std::string::npos; at = t.find("% PRICE", at + 1)) {
    double v = 0;
    if (signed_number_before(t, at, v)) {
      best = at;
      form_ = Form::percent;
      value_ = v;
      break;
    }
  }
  // `best` is still npos when nothing was found, so `at < best` then admits any position;
  // otherwise a later match cannot replace an earlier one.
  for (std::size_t at = t.find("PRICE "); at != std::string::npos && at < best;
       at = t.find("PRICE ", at + 1)) {
    const std::size_t sign = at + 6;
    double v = 0;
    // The number must run straight into its "%": "PRICE +3 AND 5%" is refused. The npos test is
    // needed because in a text ending "PRICE +3" both searches give npos and would compare equal.
    if (sign < t.size() && (t[sign] == '+' || t[sign] == '-') && number_at(t, sign + 1, v) &&
        t.find('%', sign) != std::string::npos &&
        t.find_first_not_of("0123456789.,", sign + 1) == t.find('%', sign)) {
      best = at;
      form_ = Form::percent;
      value_ = t[sign] == '-' ? -v : v;
      break;
    }
  }
  if (const std::size_t at = t.find("PRICE BY "); at != std::string::npos && at < best) {
    const std::size_t sign = at + 9;
    double v = 0;
    if (sign + 1 < t.size() && (t[sign] == '+' || t[sign] == '-') && t[sign + 1] == '$' &&
        number_at(t, sign + 2, v)) {
      best = at;
      form_ = Form::dollars;
      value_ = t[sign] == '-' ? -v : v;
    }
  }
  for (const char* form : {"SET THE PRICE TO $", "SET PRICE TO $"}) {
    const std::size_t at = t.find(form);
    double v = 0;
    // A "CANNOT" anywhere ahead of the phrase, even in an earlier sentence, rules it out.
    if (at != std::string::npos && at < best && number_at(t, at + std::string_view(form).size(), v) &&
        t.rfind("CANNOT", at) == std::string::npos) {
      best = at;
      form_ = Form::set_to;
      value_ = v;
    }
  }
  // form_ is still none here, which percent_at answers with 0.
  if (best == std::string::npos) return;

  const std::size_t sentence = t.rfind('.', best) == std::string::npos ? 0 : t.rfind('.', best);
  if (const std::size_t w = t.find(QUEUED, sentence); w != std::string::npos && w <= best) {
    const std::string_view where = std::string_view(t).substr(w + QUEUED.size());
    double n = 0;
    if (where.starts_with("FIRST SLOT")) {
      slot_rule_ = SlotRule::first;
    } else if (where.starts_with("THE LAST SLOT") || where.starts_with("LAST SLOT")) {
      slot_rule_ = SlotRule::last;
    } else if (where.starts_with("SLOT ") && number_at(t, w + QUEUED.size() + 5, n)) {
      slot_rule_ = SlotRule::nth;
      nth_ = static_cast<int>(n);
    }
  }
  // At most one bound is kept, and UNDER is tried first.
  for (const char* word : {"UNDER $", "OVER $"}) {
    const std::size_t w = t.find(word, sentence);
    if (w == std::string::npos || w > best || t.rfind("IF ", w) == std::string::npos ||
        t.rfind("IF ", w) < sentence)
      continue;
    double bound = 0;
    if (!number_at(t, w + std::string_view(word).size(), bound)) continue;
    bound_ = word[0] == 'U' ? Bound::under : Bound::over;
    bound_value_ = bound;
    break;
  }
}

double Promise::percent_at(double price, QueueSlot slot) const {
  // Written as a negation so that NaN is turned away as well as zero and negatives; the divisions
  // below rely on it.
  if (!(price > 0) || form_ == Form::none) return 0;
  switch (slot_rule_) {
    case SlotRule::any:
      break;
    case SlotRule::first:
      if (slot.index != 0) return 0;
      break;
    case SlotRule::last:
      // An unqueued card has index -1 and count 0, so index == count - 1 would hold for it without
      // the first test.
      if (!(slot.index >= 0 && slot.index == slot.count - 1)) return 0;
      break;
    case SlotRule::nth:
      // nth_ counts from 1 and index from 0: "SLOT 3" is met by index 2.
      if (!(slot.index >= 0 && slot.index + 1 == nth_)) return 0;
      break;
  }
  // Both bounds are strict: at exactly $100 neither UNDER $100 nor OVER $100 holds.
  if (bound_ == Bound::under && !(price < bound_value_)) return 0;
  if (bound_ == Bound::over && !(price > bound_value_)) return 0;
  switch (form_) {
    case Form::percent:
      return value_;
    case Form::dollars:
      // A step of -$10 at a price of 200 is -5 percent.
      return value_ / price * 100.0;
    case Form::set_to:
      // A price set to 10 from 40 gives (10 - 40) / 40, or -75 percent.
      return (value_ - price) / price * 100.0;
    case Form::none:
      break;
  }
  return 0;
}

double promised_move_percent(std::string_view text, double price, QueueSlot slot) {
  // Parses the text on every call; keep a Promise to weigh one card repeatedly.
  return Promise(text).percent_at(price, slot);
}

double promised_position_factor(std::string_view text) {
  const std::string t = plain(text);
  // Tested first, so an exit wins over any purchase in the same text. Conditions are not looked at
  // here.
  if (t.find("EXIT POSITION") != std::string::npos) return 0;
  if (t.find("BUY EXTRA SHARES EQUAL TO THE SHARE AMOUNT HELD") != std::string::npos) return 2;
  if (t.find("BUY EXTRA SHARES EQUAL TO 10% OF SHARE AMOUNT HELD") != std::string::npos) return 1.1;
  return 1;
}

}  // namespace autoplay
