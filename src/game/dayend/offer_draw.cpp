/*
 * Draws the shop's random cards, types and upgrades from pools of id strings. A card draw rolls a
 * tier, tries that tier's pool and falls back to the common one. Card and upgrade draws rest on
 * pick_distinct, whose empty answer means failure and is turned into a placeholder by its callers.
 * They append each result to the caller's list, so passing the same list from slot to slot keeps
 * the real offers distinct.
 */
#include "game/dayend/offer_draw.h"

#include <algorithm>

#include "engine/io/random.h"

namespace qm {
namespace {

bool holds(const std::vector<std::string>& list, const std::string& id) {
  return std::find(list.begin(), list.end(), id) != list.end();
}

}  // namespace

OfferDraw::CardTier OfferDraw::roll_card_tier(eng::Rng& rng, double rare_shop_chance) {
  // With a chance of 30, rolls of 31 to 100 are Common. The other 30 in 100 go to the second roll,
  // which makes about 5 of them Rare and 25 Uncommon. A chance below 1 never passes, and one of
  // 100 or more always does.
  if (rare_shop_chance < static_cast<double>(rng.randi_range(1, 100))) return CardTier::Common;
  return rng.randi_range(1, 6) == 1 ? CardTier::Rare : CardTier::Uncommon;
}

std::string OfferDraw::pick_distinct(eng::Rng& rng, const std::vector<std::string>& pool,
                                     const std::vector<std::string>& taken) {
  if (pool.empty()) return {};
  // One first pick plus MAX_REPICKS more, 1001 in all. The picks are random, so the draw can fail
  // while a free id is left, though rarely.
  for (int pick = 0; pick <= MAX_REPICKS; ++pick) {
    std::string id = *rng.choice(pool);
    if (!holds(taken, id)) return id;
  }
  return {};
}

std::string OfferDraw::draw_card(eng::Rng& rng, double rare_shop_chance,
                                 const std::vector<std::string>& norm_pool,
                                 const std::vector<std::string>& rare_pool,
                                 const std::vector<std::string>& legend_pool,
                                 std::vector<std::string>& current_indexes) {
  const CardTier tier = roll_card_tier(rng, rare_shop_chance);
  return draw_card_of_tier(tier, rng, norm_pool, rare_pool, legend_pool, current_indexes);
}

std::string OfferDraw::draw_card_of_tier(CardTier tier, eng::Rng& rng,
                                         const std::vector<std::string>& norm_pool,
                                         const std::vector<std::string>& rare_pool,
                                         const std::vector<std::string>& legend_pool,
                                         std::vector<std::string>& current_indexes) {
  std::string id;
  switch (tier) {
    case CardTier::Uncommon:
      id = pick_distinct(rng, rare_pool, current_indexes);
      break;
    case CardTier::Rare:
      id = pick_distinct(rng, legend_pool, current_indexes);
      break;
    case CardTier::Common:
      break;
  }
  // Common arrives here with an empty id and takes the same path as a failed draw. draw_from
  // appends its own result, so the append below serves only a successful uncommon or rare draw.
  if (id.empty()) return draw_from(rng, norm_pool, current_indexes);
  current_indexes.push_back(id);
  return id;
}

std::string OfferDraw::draw_from(eng::Rng& rng, const std::vector<std::string>& pool,
                                 std::vector<std::string>& current_indexes) {
  std::string id = pick_distinct(rng, pool, current_indexes);
  // The placeholder is not looked up in the list, so several failed slots can each hold it.
  if (id.empty()) id = NULL_CARD;
  current_indexes.push_back(id);
  return id;
}

std::pair<std::string, std::string> OfferDraw::draw_type_offers(
    eng::Rng& rng, std::vector<std::string> possible_pool) {
  std::pair<std::string, std::string> offers{UNKNOWN_TYPE, UNKNOWN_TYPE};
  if (auto first = rng.pick_index(possible_pool.size())) {
    offers.first = possible_pool[*first];
    // The pool is a copy, so the caller's list stays whole. With the single candidate "7" the
    // offers are "7" and "999".
    possible_pool.erase(possible_pool.begin() + static_cast<std::ptrdiff_t>(*first));
  }
  offers.second = rng.choice_or(possible_pool, std::string(UNKNOWN_TYPE));
  return offers;
}

std::string OfferDraw::draw_upgrade(eng::Rng& rng, const std::vector<std::string>& norm_pool,
                                    std::vector<std::string>& current_upgrade_indexes) {
  std::string id = pick_distinct(rng, norm_pool, current_upgrade_indexes);
  if (id.empty()) id = EMPTY_UPGRADE;
  current_upgrade_indexes.push_back(id);
  return id;
}

}  // namespace qm
