#pragma once
// The run file's key of each numbered shop offer, for the save and the load alike. The
// type offers are kept as texts, the others as ids.

#include <string>

#include "game/dayend/dayend_shop.h"
#include "game/save/save_loader.h"

namespace qm {

struct ShopOfferKey {
  ShopOffers::Kind kind;
  int slot;
  SaveLoader::Int SaveLoader::ShopState::*id = nullptr;  // or
  std::string SaveLoader::ShopState::*text = nullptr;
};

inline constexpr ShopOfferKey SHOP_OFFER_KEYS[] = {
    {ShopOffers::Kind::Card, 1, &SaveLoader::ShopState::shopindex1},
    {ShopOffers::Kind::Card, 2, &SaveLoader::ShopState::shopindex2},
    {ShopOffers::Kind::Card, 3, &SaveLoader::ShopState::shopindex3},
    {ShopOffers::Kind::Card, 4, &SaveLoader::ShopState::shopindex4},
    {ShopOffers::Kind::Card, 5, &SaveLoader::ShopState::shopindex5},
    {ShopOffers::Kind::Card, 6, &SaveLoader::ShopState::shopindex6},
    {ShopOffers::Kind::Pill, 1, &SaveLoader::ShopState::shoppillindex1},
    {ShopOffers::Kind::Pill, 2, &SaveLoader::ShopState::shoppillindex2},
    {ShopOffers::Kind::Pack, 1, &SaveLoader::ShopState::shopindexp1},
    {ShopOffers::Kind::Pack, 2, &SaveLoader::ShopState::shopindexp2},
    {ShopOffers::Kind::Pack, 3, &SaveLoader::ShopState::shopindexp3},
    {ShopOffers::Kind::Upgrade, 1, &SaveLoader::ShopState::shopindup1},
    {ShopOffers::Kind::Upgrade, 2, &SaveLoader::ShopState::shopindup2},
    {ShopOffers::Kind::Upgrade, 3, &SaveLoader::ShopState::shopindup3},
    {ShopOffers::Kind::Pool, 1, nullptr, &SaveLoader::ShopState::pool_index1},
    {ShopOffers::Kind::Pool, 2, nullptr, &SaveLoader::ShopState::pool_index2},
};

}  // namespace qm
