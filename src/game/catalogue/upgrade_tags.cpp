/*
 * Turns a card's tags and number into price and press factors, retrigger limits and upgrade
 * checks. Tag values are read through `count`, so a missing, non-numeric or negative one means
 * "not bought" to every rule. Number rules start from `card_number`, which needs only the card id.
 * No state is kept here; the caller holds `parrot_given` between calls.
 */
#include "game/catalogue/upgrade_tags.h"

#include <string>

namespace qm::upgrade_tags {
namespace {

// Upgrade ids are whole numbers; the cross-day marks ("last_trigger_day") are words.
bool is_upgrade_key(const std::string& key) {
  return !key.empty() && key.find_first_not_of("0123456789") == std::string::npos;
}

// The numbered cards: BULL: 0 to BULL: X are 100 to 110, the bears 200 to 210.
constexpr int NUMBERED_FIRST_IDS[] = {100, 200};
constexpr int LAST_NUMBER = 10;
constexpr int BANDWAGON_MAX_NUMBER = 3;

}  // namespace

int card_number(int card_id) {
  // 203 lies outside 100 to 110 but inside 200 to 210, so its number is 3; 111 fits neither range
  // and gives -1.
  for (int first : NUMBERED_FIRST_IDS)
    if (card_id >= first && card_id <= first + LAST_NUMBER) return card_id - first;
  return -1;
}

int renumbered_card(int card_id, int step) {
  const int number = card_number(card_id);
  if (number < 0) return 0;
  const int to = number + step;
  // Each bound holds in its own direction only: 109 cannot go up, as 10 is past 9, yet 110 can
  // still come down to 109.
  if (step > 0 && to > MAX_NUMBER_UP) return 0;
  if (step < 0 && to < MIN_NUMBER_DOWN) return 0;
  return card_id + step;
}

bool can_act_on(std::string_view upgrade_id, int card_id) {
  if (upgrade_id == NUMBER_UP) return renumbered_card(card_id, 1) != 0;
  if (upgrade_id == NUMBER_DOWN) return renumbered_card(card_id, -1) != 0;
  if (upgrade_id == BANDWAGON) return card_number(card_id) >= 0;
  return true;
}

// Counts scale a factor linearly and the two tags multiply: WHIPSAW twice and BANDWAGON once on
// card 203 after another type give 4 x 2 = 8.
double press_factor(const Json& tags, int card_id, bool follows_other_type) {
  double factor = 1.0;
  if (const int n = count(tags, WHIPSAW); n > 0 && follows_other_type) factor *= 2.0 * n;
  if (const int n = count(tags, BANDWAGON); n > 0) {
    const int number = card_number(card_id);
    if (number >= 0 && number <= BANDWAGON_MAX_NUMBER) factor *= 2.0 * n;
  }
  return factor;
}

int count(const Json& tags, std::string_view tag) {
  if (!tags.is_object()) return 0;
  const auto it = tags.find(std::string(tag));
  if (it == tags.end() || !it->is_number()) return 0;
  const double value = it->get<double>();
  // The cast cuts fractions off: 2.7 counts as 2 and 0.5 as 0.
  return value > 0 ? static_cast<int>(value) : 0;
}

// Counts keys, not purchases: {"6": 3, "100": 1} gives 2.
int upgrade_count(const Json& tags) {
  if (!tags.is_object()) return 0;
  int n = 0;
  for (auto it = tags.begin(); it != tags.end(); ++it)
    if (is_upgrade_key(it.key())) ++n;
  return n;
}

int allowed_repeat_count(const Json& tags, int value, bool& parrot_given) {
  // PANIC returns before `parrot_given` is touched. With PARROT at 2, a value of 2 stays 2 and
  // leaves the bonus open, the first 3 becomes 5, and a later 6 stays 6.
  if (count(tags, PANIC) > 0) return 0;
  const int parrot = count(tags, PARROT);
  if (parrot > 0 && !parrot_given && value >= 3) {
    parrot_given = true;
    value += parrot;
  }
  return value;
}

// Starts at 1 and multiplies, so an untagged card is unchanged; MADNESS once and VOLATILE twice
// give 10 x 3 = 30.
double price_factor(const Json& tags, int same_type_cards) {
  double factor = 1.0;
  if (const int n = count(tags, MADNESS)) factor *= 10.0 * n;
  if (const int n = count(tags, VOLATILE)) factor *= 1.5 * n;
  if (const int n = count(tags, PANIC)) factor *= 10.0 * n;
  // The card itself is one of them, also where no deck is at hand.
  if (const int n = count(tags, BIAS)) factor *= 1.1 * n * (same_type_cards > 1 ? same_type_cards : 1);
  return factor;
}

}  // namespace qm::upgrade_tags
