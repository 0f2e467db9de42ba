/*
 * Draws the perk ids a shop shows, with all chance coming from the caller's generator. A first
 * offer filters the pools once and takes ids out of those copies as it goes, while a reroll picks
 * from the full catalogue pools and tests each pick. Both choose a tier first and then an id
 * within it. The order and number of draws matter, since a seeded generator repeats its offers
 * only if they stay the same.
 */
#include "game/passives/passive_offers.h"

#include <algorithm>

#include "engine/io/random.h"
#include "game/passives/passive_dic.h"
#include "game/passives/passive_functions.h"

namespace qm {
namespace {

std::vector<std::string> filtered(const std::vector<std::string>& pool,
                                  const PerkSpawnTest& can_spawn) {
  std::vector<std::string> kept;
  for (const std::string& id : pool)
    if (can_spawn(id)) kept.push_back(id);
  return kept;
}

// A random id of `list`, taken out of it so a later offer of the same tier differs;
// from `fallback` when the list is empty.
std::string take(eng::Rng& rng, std::vector<std::string>& list,
                 const std::vector<std::string>& fallback) {
  // An empty list yields no index. The fallback is neither filtered nor shortened, so ids from it
  // can repeat or fail the spawn test; if it is empty too, the locked placeholder is returned.
  if (auto i = rng.pick_index(list.size())) {
    std::string id = list[*i];
    list.erase(list.begin() + static_cast<std::ptrdiff_t>(*i));
    return id;
  }
  return rng.choice_or(fallback, std::to_string(PassiveDic::LOCKED_ID));
}

// The pool names run one step ahead of the tiers: `rare_pool` holds the uncommon perks and
// `legendary_pool` the rare ones.
const std::vector<std::string>& pool_of(OfferTier tier) {
  const PassiveDic& dic = PassiveDic::instance();
  switch (tier) {
    case OfferTier::Uncommon:
      return dic.rare_pool;
    case OfferTier::Rare:
      return dic.legendary_pool;
    case OfferTier::Common:
      break;
  }
  return dic.norm_pool;
}

}  // namespace

PerkSpawnTest perk_spawn_test(MainScreen* mainscreen) {
  // The test keeps the bare `mainscreen` pointer, so it must not be used after the run screen is
  // gone. Ids must be decimal text, as std::stoi throws otherwise.
  return [mainscreen](const std::string& id) {
    return PassiveEffects::instance().can_be_spawned(std::stoi(id), mainscreen);
  };
}

PerkOfferPools filtered_perk_pools(const PerkSpawnTest& can_spawn) {
  const PassiveDic& dic = PassiveDic::instance();
  return {filtered(dic.norm_pool, can_spawn), filtered(dic.rare_pool, can_spawn),
          filtered(dic.legendary_pool, can_spawn)};
}

std::vector<std::string> filtered_cursed_pool(const PerkSpawnTest& can_spawn) {
  return filtered(PassiveDic::instance().cursed_pool, can_spawn);
}

OfferTier draw_offer_tier(eng::Rng& rng, double rare_shop_chance) {
  // A chance of 10 gives a limit of 16: rolls 17 to 100 are common (84 %), and the other 16 %
  // split three to one into 12 % uncommon and 4 % rare. From 62.5 up nothing is common; at 0
  // everything is. The second roll is drawn only when the first is not common.
  if (rare_shop_chance * 1.6 < static_cast<double>(rng.randi_range(1, 100)))
    return OfferTier::Common;
  return rng.randi_range(1, 4) != 1 ? OfferTier::Uncommon : OfferTier::Rare;
}

std::vector<std::string> draw_perk_offers(eng::Rng& rng, const PerkSpawnTest& can_spawn,
                                          double rare_shop_chance, int count) {
  // Filtered once for the whole set, so the loop's removals keep two offers of a tier apart. A
  // tier that runs out falls back to the common pool.
  PerkOfferPools pools = filtered_perk_pools(can_spawn);
  const std::vector<std::string>& fallback = PassiveDic::instance().norm_pool;
  std::vector<std::string> offers;
  for (int i = 0; i < count; ++i) {
    switch (draw_offer_tier(rng, rare_shop_chance)) {
      case OfferTier::Common:
        offers.push_back(take(rng, pools.norm, fallback));
        break;
      case OfferTier::Uncommon:
        offers.push_back(take(rng, pools.rare, fallback));
        break;
      case OfferTier::Rare:
        offers.push_back(take(rng, pools.legendary, fallback));
        break;
    }
  }
  return offers;
}

std::vector<std::string> draw_cursed_offers(eng::Rng& rng, const PerkSpawnTest& can_spawn,
                                            int count) {
  std::vector<std::string> pool = filtered_cursed_pool(can_spawn);
  std::vector<std::string> offers;
  for (int i = 0; i < count; ++i)
    offers.push_back(take(rng, pool, PassiveDic::instance().cursed_pool));
  return offers;
}

std::vector<std::string> reroll_perk_offers(eng::Rng& rng, const PerkSpawnTest& can_spawn,
                                            double rare_shop_chance, int count) {
  std::vector<std::string> offers;
  for (int i = 0; i < count; ++i) {
    // The tier is drawn once per offer; the redraws below stay within its pool.
    const std::vector<std::string>& pool = pool_of(draw_offer_tier(rng, rare_shop_chance));
    const std::string none = std::to_string(PassiveDic::LOCKED_ID);
    auto fits = [&](const std::string& id) {
      return std::find(offers.begin(), offers.end(), id) == offers.end() && can_spawn(id);
    };
    std::string id = rng.choice_or(pool, none);
    // The limit ends the search when few or no ids fit. With a limit of 3 there are up to 4
    // redraws after the first pick, and the fourth is kept even if it repeats an offer or fails
    // the filter.
    for (int redraws = 0; !fits(id); ++redraws) {
      id = rng.choice_or(pool, none);
      if (redraws == PERK_MAX_REPICKS) break;  // this last pick stands untested
    }
    offers.push_back(id);
  }
  return offers;
}

}  // namespace qm
