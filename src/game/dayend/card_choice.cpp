/*
 * Choosing a slot changes its row's id list first and then relights the whole row from that list;
 * can_confirm counts the ids in the two lists and does not look at the lit flags.
 */
#include "game/dayend/card_choice.h"

#include <algorithm>

namespace qm {

bool CardChoice::is_exempt(const Exemption& run) {
  return run.current_char == APE_CHAR || run.holds_10011 ||
         (run.current_char == LIMITLESS_CHAR && run.cus_can_skip_card_sel);
}

void CardChoice::toggle(int slot, const std::array<std::string, SLOTS>& offers, int add_count) {
  if (slot < 1 || slot > SLOTS) return;
  std::vector<std::string>& list = row_list(slot);
  const std::string& id = offers[static_cast<std::size_t>(slot - 1)];
  if (!is_chosen(slot)) {
    // The new id goes in first and the row is trimmed after. With an add_count of 2 and a row of A
    // and B, choosing C gives A, B, C, and the loop drops A. An add_count of 0 empties the row
    // again.
    list.push_back(id);
    while (static_cast<int>(list.size()) > add_count && !list.empty()) list.erase(list.begin());
    const int first = first_slot_of_row(slot);
    for (int s = first; s < first + 3; ++s) {
      const std::string& offer = offers[static_cast<std::size_t>(s - 1)];
      chosen_[static_cast<std::size_t>(s - 1)] =
          std::find(list.begin(), list.end(), offer) != list.end();
    }
    return;
  }
  auto it = std::find(list.begin(), list.end(), id);
  if (it != list.end()) list.erase(it);
  chosen_[static_cast<std::size_t>(slot - 1)] = false;
}

bool CardChoice::can_confirm(int add_count, const Exemption& run) const {
  if (is_exempt(run)) return true;
  return static_cast<int>(nega_add_target.size()) == add_count &&
         static_cast<int>(posi_add_target.size()) == add_count;
}

void CardChoice::clear() {
  nega_add_target.clear();
  posi_add_target.clear();
  chosen_.fill(false);
}

}  // namespace qm
