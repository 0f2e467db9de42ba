// What a player reads off a card's text: the move it promises the price, in percent of
// the price now. The texts say it in three ways: "+3% PRICE" (a relative move),
// "MODIFY PRICE BY -$10" (a step in dollars) and "SET THE PRICE TO $10" (a price), the
// last two turned into percent of `price`. A move under a condition on the price
// ("IF PRICE IS UNDER $100, ...") counts only when the price meets it now; a text that
// promises no move reads as 0.
#pragma once

#include <string_view>

namespace autoplay {

double promised_move_percent(std::string_view text, double price);

}  // namespace autoplay
