#include "game/passives/passive_offers.h"

#include "engine/io/random.h"
#include "game/passives/passive_dic.h"
#include "game/passives/passive_functions.h"

namespace qm {
namespace {

std::vector<std::string> filtered(const std::vector<std::string>& pool, MainScreen* mainscreen) {
  std::vector<std::string> kept;
  for (const std::string& id : pool)
    if (PassiveEffects::instance().can_be_spawned(std::stoi(id), mainscreen)) kept.push_back(id);
  return kept;
}

// A random id of `list`, taken out of it so a later offer of the same tier differs;
// from `fallback` when the list is empty.
std::string take(std::vector<std::string>& list, const std::vector<std::string>& fallback) {
  if (auto i = eng::rng().pick_index(list.size())) {
    std::string id = list[*i];
    list.erase(list.begin() + static_cast<std::ptrdiff_t>(*i));
    return id;
  }
  return eng::rng().choice(fallback).value_or(std::to_string(PassiveDic::LOCKED_ID));
}

}  // namespace

PerkOfferPools filtered_perk_pools(MainScreen* mainscreen) {
  const PassiveDic& dic = PassiveDic::instance();
  return {filtered(dic.norm_pool, mainscreen), filtered(dic.rare_pool, mainscreen),
          filtered(dic.legendary_pool, mainscreen)};
}

std::vector<std::string> filtered_cursed_pool(MainScreen* mainscreen) {
  return filtered(PassiveDic::instance().cursed_pool, mainscreen);
}

OfferTier draw_offer_tier(double rare_shop_chance) {
  if (rare_shop_chance * 1.6 < static_cast<double>(eng::rng().randi_range(1, 100)))
    return OfferTier::Common;
  return eng::rng().randi_range(1, 4) != 1 ? OfferTier::Uncommon : OfferTier::Rare;
}

std::vector<std::string> draw_perk_offers(MainScreen* mainscreen, double rare_shop_chance,
                                          int count) {
  PerkOfferPools pools = filtered_perk_pools(mainscreen);
  const std::vector<std::string>& fallback = PassiveDic::instance().norm_pool;
  std::vector<std::string> offers;
  for (int i = 0; i < count; ++i) {
    switch (draw_offer_tier(rare_shop_chance)) {
      case OfferTier::Common:
        offers.push_back(take(pools.norm, fallback));
        break;
      case OfferTier::Uncommon:
        offers.push_back(take(pools.rare, fallback));
        break;
      case OfferTier::Rare:
        offers.push_back(take(pools.legendary, fallback));
        break;
    }
  }
  return offers;
}

std::vector<std::string> draw_cursed_offers(MainScreen* mainscreen, int count) {
  std::vector<std::string> pool = filtered_cursed_pool(mainscreen);
  std::vector<std::string> offers;
  for (int i = 0; i < count; ++i) offers.push_back(take(pool, PassiveDic::instance().cursed_pool));
  return offers;
}

}  // namespace qm
