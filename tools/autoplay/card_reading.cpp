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
  if (start == end || start == 0) return false;
  const char sign = t[start - 1];
  if (sign != '+' && sign != '-') return false;
  if (!number_at(t, start, value)) return false;
  if (sign == '-') value = -value;
  return true;
}

// Whether a slot condition before `at` in the sentence from `sentence` holds for the
// card at `slot`; a sentence without one always does.
bool slot_condition_met(const std::string& t, std::size_t sentence, std::size_t at,
                        QueueSlot slot) {
  constexpr std::string_view QUEUED = "IF QUEUED IN ";
  const std::size_t w = t.find(QUEUED, sentence);
  if (w == std::string::npos || w > at) return true;
  const std::string_view where = std::string_view(t).substr(w + QUEUED.size());
  if (where.starts_with("FIRST SLOT")) return slot.index == 0;
  if (where.starts_with("THE LAST SLOT") || where.starts_with("LAST SLOT"))
    return slot.index >= 0 && slot.index == slot.count - 1;
  if (where.starts_with("SLOT ")) {
    double n = 0;
    if (!number_at(t, w + QUEUED.size() + 5, n)) return true;
    return slot.index >= 0 && slot.index + 1 == static_cast<int>(n);
  }
  return true;
}

// Whether the condition that opens the sentence holding `at` is met ("IF PRICE IS
// UNDER $100," or "OVER", or one on the card's slot); a sentence without one always is.
bool condition_met(const std::string& t, std::size_t at, double price, QueueSlot slot) {
  const std::size_t sentence = t.rfind('.', at) == std::string::npos ? 0 : t.rfind('.', at);
  if (!slot_condition_met(t, sentence, at, slot)) return false;
  for (const char* word : {"UNDER $", "OVER $"}) {
    const std::size_t w = t.find(word, sentence);
    if (w == std::string::npos || w > at || t.rfind("IF ", w) == std::string::npos ||
        t.rfind("IF ", w) < sentence)
      continue;
    double bound = 0;
    if (!number_at(t, w + std::string_view(word).size(), bound)) continue;
    return word[0] == 'U' ? price < bound : price > bound;
  }
  return true;
}

}  // namespace

double promised_move_percent(std::string_view text, double price, QueueSlot slot) {
  const std::string t = plain(text);
  if (!(price > 0)) return 0;
  // The first promise the text makes, whichever form it takes.
  std::size_t best = std::string::npos;
  double move = 0;
  for (std::size_t at = t.find("% PRICE"); at != std::string::npos; at = t.find("% PRICE", at + 1)) {
    double v = 0;
    if (signed_number_before(t, at, v)) {
      best = at;
      move = v;
      break;
    }
  }
  for (std::size_t at = t.find("PRICE "); at != std::string::npos && at < best;
       at = t.find("PRICE ", at + 1)) {
    const std::size_t sign = at + 6;
    double v = 0;
    if (sign < t.size() && (t[sign] == '+' || t[sign] == '-') && number_at(t, sign + 1, v) &&
        t.find('%', sign) != std::string::npos &&
        t.find_first_not_of("0123456789.,", sign + 1) == t.find('%', sign)) {
      best = at;
      move = t[sign] == '-' ? -v : v;
      break;
    }
  }
  if (const std::size_t at = t.find("PRICE BY "); at != std::string::npos && at < best) {
    const std::size_t sign = at + 9;
    double v = 0;
    if (sign + 1 < t.size() && (t[sign] == '+' || t[sign] == '-') && t[sign + 1] == '$' &&
        number_at(t, sign + 2, v)) {
      best = at;
      move = (t[sign] == '-' ? -v : v) / price * 100.0;
    }
  }
  for (const char* form : {"SET THE PRICE TO $", "SET PRICE TO $"}) {
    const std::size_t at = t.find(form);
    double v = 0;
    if (at != std::string::npos && at < best && number_at(t, at + std::string_view(form).size(), v) &&
        t.rfind("CANNOT", at) == std::string::npos) {
      best = at;
      move = (v - price) / price * 100.0;
    }
  }
  if (best == std::string::npos || !condition_met(t, best, price, slot)) return 0;
  return move;
}

double promised_position_factor(std::string_view text) {
  const std::string t = plain(text);
  if (t.find("EXIT POSITION") != std::string::npos) return 0;
  if (t.find("BUY EXTRA SHARES EQUAL TO THE SHARE AMOUNT HELD") != std::string::npos) return 2;
  if (t.find("BUY EXTRA SHARES EQUAL TO 10% OF SHARE AMOUNT HELD") != std::string::npos) return 1.1;
  return 1;
}

}  // namespace autoplay
