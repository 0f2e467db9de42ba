#pragma once
// How the day-end shop draws the passives of a pack from the passive pools. Each offer
// rolls a tier from the run's `rare_shop_chance`, then takes an id of that tier's pool
// whose offer filter answers yes now. Offers are not compared with the passives held:
// buying one held already adds a copy.
//
// Two rules: a pack drawn as the shop opens, after a pack is closed, or a cursed pack,
// takes ids out of the filtered lists (so a tier never repeats) and falls back to the
// whole common pool (the whole cursed pool for a cursed pack) when a list is empty; the
// real shop's reroll re-picks from the tier's whole pool until an id passes its filter
// and differs from the offers drawn before it, at most MAX_REPICKS times, and then takes
// any id of that pool.

#include <functional>
#include <string>
#include <vector>

namespace eng {
class Rng;
}

namespace qm {

class MainScreen;

struct PerkOfferPools {
  std::vector<std::string> norm;
  std::vector<std::string> rare;
  std::vector<std::string> legendary;
};

enum class OfferTier { Common, Uncommon, Rare };

// Whether a passive id may be offered to the run now.
using PerkSpawnTest = std::function<bool(const std::string& passive_id)>;
// The passives' own offer filters, asked for `mainscreen` (which may be null).
PerkSpawnTest perk_spawn_test(MainScreen* mainscreen);

inline constexpr int PERK_MAX_REPICKS = 1000;

// The three shop pools and the cursed pool, each left with the ids that pass `can_spawn`.
PerkOfferPools filtered_perk_pools(const PerkSpawnTest& can_spawn);
std::vector<std::string> filtered_cursed_pool(const PerkSpawnTest& can_spawn);
// Common when rare_shop_chance x 1.6 is below a draw from 1 to 100; otherwise uncommon
// three times in four, else rare.
OfferTier draw_offer_tier(eng::Rng& rng, double rare_shop_chance);
// A normal pack and a cursed pack.
std::vector<std::string> draw_perk_offers(eng::Rng& rng, const PerkSpawnTest& can_spawn,
                                          double rare_shop_chance, int count = 3);
std::vector<std::string> draw_cursed_offers(eng::Rng& rng, const PerkSpawnTest& can_spawn,
                                            int count = 3);
// The real shop's reroll of a normal pack.
std::vector<std::string> reroll_perk_offers(eng::Rng& rng, const PerkSpawnTest& can_spawn,
                                            double rare_shop_chance, int count = 3);

}  // namespace qm
