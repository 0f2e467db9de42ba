#pragma once
// CardChoice is the state of the shop's card choice: which of the six offer slots are
// chosen (slots 1 to 3 the negative row, 4 to 6 the positive row) and the chosen card
// ids of each row, oldest first. Choosing a slot keeps at most `add_count` ids in its
// row, dropping the oldest, and lights every slot of the row whose card is chosen; a
// slot offering the same card as another lights with it. The confirm rule says when
// the choice may be confirmed. Pictures are tinted from `chosen`, never read back.

#include <array>
#include <string>
#include <vector>

namespace qm {

class CardChoice {
 public:
  static constexpr int SLOTS = 6;

  // Who may confirm whatever was chosen (none included)
  struct Exemption {
    int current_char = 1;
    bool holds_10011 = false;            // the weekly event: any amount of cards
    bool cus_can_skip_card_sel = false;  // a custom run of character 11
  };
  static constexpr int APE_CHAR = 3;
  static constexpr int LIMITLESS_CHAR = 11;
  static constexpr int ANY_AMOUNT_EVENT = 10011;
  static bool is_exempt(const Exemption& run);

  // Rows
  static bool is_negative_slot(int slot) { return slot >= 1 && slot <= 3; }
  static int first_slot_of_row(int slot) { return is_negative_slot(slot) ? 1 : 4; }

  // Toggles slot `slot` (1 to 6); `offers` holds the cards of all six slots, so the
  // row can be re-lit.
  void toggle(int slot, const std::array<std::string, SLOTS>& offers, int add_count);
  // Both rows hold exactly `add_count` ids, or the run is exempt.
  bool can_confirm(int add_count, const Exemption& run) const;
  // Everything back to unchosen (a reroll dims all six).
  void clear();

  bool is_chosen(int slot) const { return chosen_[static_cast<std::size_t>(slot - 1)]; }
  std::vector<std::string> nega_add_target;
  std::vector<std::string> posi_add_target;

 private:
  std::vector<std::string>& row_list(int slot) {
    return is_negative_slot(slot) ? nega_add_target : posi_add_target;
  }
  std::array<bool, SLOTS> chosen_{};
};

}  // namespace qm
