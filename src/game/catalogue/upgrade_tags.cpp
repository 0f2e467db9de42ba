#include "game/catalogue/upgrade_tags.h"

#include <string>

namespace qm::upgrade_tags {
namespace {

// Upgrade ids are whole numbers; the cross-day marks ("last_trigger_day") are words.
bool is_upgrade_key(const std::string& key) {
  return !key.empty() && key.find_first_not_of("0123456789") == std::string::npos;
}

}  // namespace

int count(const Json& tags, std::string_view tag) {
  if (!tags.is_object()) return 0;
  const auto it = tags.find(std::string(tag));
  if (it == tags.end() || !it->is_number()) return 0;
  const double value = it->get<double>();
  return value > 0 ? static_cast<int>(value) : 0;
}

int upgrade_count(const Json& tags) {
  if (!tags.is_object()) return 0;
  int n = 0;
  for (auto it = tags.begin(); it != tags.end(); ++it)
    if (is_upgrade_key(it.key())) ++n;
  return n;
}

int allowed_repeat_count(const Json& tags, int value, bool& parrot_given) {
  if (count(tags, PANIC) > 0) return 0;
  const int parrot = count(tags, PARROT);
  if (parrot > 0 && !parrot_given && value >= 3) {
    parrot_given = true;
    value += parrot;
  }
  return value;
}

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
