// What a player reads off a card's text: the move it promises the price, in percent of
// the price now, and what it does to the position. The texts say the move in four ways:
// "+3% PRICE" or "PRICE +3%" (a relative move),
// "MODIFY PRICE BY -$10" (a step in dollars) and "SET THE PRICE TO $10" (a price), the
// last two turned into percent of `price`. A move under a condition on the price
// ("IF PRICE IS UNDER $100, ...") counts only when the price meets it now, and one on
// the card's slot ("IF QUEUED IN FIRST SLOT, ...", "IN SLOT 3", "IN THE LAST SLOT") only
// when the card stands there; a card whose slot is not known (a shop offer) does not. A
// text that promises no move reads as 0.
#pragma once

#include <string_view>

namespace autoplay {

// Where a card stands in the queue: `index` from 0 of `count`; -1 when not queued.
struct QueueSlot {
  int index = -1;
  int count = 0;
};

// A text's promise read once, to be weighed at whatever price and slot the card meets:
// the reading does not depend on either, so a player trying many orders of one hand
// reads each card once.
class Promise {
 public:
  explicit Promise(std::string_view text);
  // The move in percent at `price` for the card at `slot`, as promised_move_percent.
  double percent_at(double price, QueueSlot slot = {}) const;

 private:
  enum class Form { none, percent, dollars, set_to };
  enum class SlotRule { any, first, last, nth };
  enum class Bound { none, under, over };
  Form form_ = Form::none;
  double value_ = 0;  // the percent, the signed dollars, or the price set to
  SlotRule slot_rule_ = SlotRule::any;
  int nth_ = 0;  // from 1, for SlotRule::nth
  Bound bound_ = Bound::none;
  double bound_value_ = 0;
};

double promised_move_percent(std::string_view text, double price, QueueSlot slot = {});

// The position after the card, as a multiple of the one before: 0 for a card that exits
// it, 2 for one that doubles it, 1.1 for one that adds a tenth; 1 for any other.
double promised_position_factor(std::string_view text);

}  // namespace autoplay
