/*
 * Sets the run's pill price, announcing each set even at an unchanged value, and words its label.
 */
#include "game/turn/shop_defaults.h"

#include "engine/io/translation.h"

namespace qm {

void ShopDefaults::set_pill_buy_cost(int value) {
  pill_buy_cost_ = value;
  pill_buy_cost_changed.emit(value);
}

std::string ShopDefaults::pill_price_text(int cost) {
  return eng::tr_replace("[center]xxx TOKENS", {{"xxx", std::to_string(cost)}});
}

}  // namespace qm
