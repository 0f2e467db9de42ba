#pragma once
// How the day-end shop draws its perk offers from the passive pools: every id of a pool
// is asked its offer filter afresh at each draw, and each offer draws a tier from the
// run's `rare_shop_chance`, then an id of that tier's filtered list that is not offered
// yet. A tier with nothing left falls back to the whole common pool; a cursed pack falls
// back to the whole cursed pool. Offers are not compared with the passives held: buying
// one held already adds a copy.

#include <string>
#include <vector>

namespace qm {

class MainScreen;

struct PerkOfferPools {
  std::vector<std::string> norm;
  std::vector<std::string> rare;
  std::vector<std::string> legendary;
};

enum class OfferTier { Common, Uncommon, Rare };

// The three shop pools, each left with the ids whose filter answers yes now.
PerkOfferPools filtered_perk_pools(MainScreen* mainscreen);
std::vector<std::string> filtered_cursed_pool(MainScreen* mainscreen);
// Common when rare_shop_chance x 1.6 is below a draw from 1 to 100; otherwise uncommon
// three times in four, else rare.
OfferTier draw_offer_tier(double rare_shop_chance);
// The offers of one visit or reroll.
std::vector<std::string> draw_perk_offers(MainScreen* mainscreen, double rare_shop_chance,
                                          int count = 3);
std::vector<std::string> draw_cursed_offers(MainScreen* mainscreen, int count = 3);

}  // namespace qm
