#pragma once
// OfferDraw holds the random draws the day-end shop makes for its offers when it opens:
// a card for one slot by tier from the three pools of the slot's colour, the two card
// types of the add-a-type screen and one card upgrade. Every draw that must be distinct
// re-picks a bounded number of times and then takes its placeholder, so a draw always
// ends. The draws only read the lists they are given and the generator.

#include <string>
#include <utility>
#include <vector>

namespace eng {
class Rng;
}

namespace qm {

class OfferDraw {
 public:
  // A card tier: common (the `norm_` pools), uncommon (`rare_`), rare (`legend_`).
  enum class CardTier { Common, Uncommon, Rare };

  // How many more picks a distinct draw makes before it gives up.
  static constexpr int MAX_REPICKS = 1000;
  // Placeholders for offers no draw produced.
  static constexpr const char* NULL_CARD = "1000";
  static constexpr const char* UNKNOWN_TYPE = "999";
  static constexpr const char* EMPTY_UPGRADE = "0";

  OfferDraw() = delete;

  // The tier of one card offer: common unless a roll of 1..100 is at most
  // `rare_shop_chance`; then rare one time in six, else uncommon.
  static CardTier roll_card_tier(eng::Rng& rng, double rare_shop_chance);

  // A random id of `pool` that `taken` lacks, re-picked up to MAX_REPICKS times; empty
  // when the pool is empty or every pick was taken.
  static std::string pick_distinct(eng::Rng& rng, const std::vector<std::string>& pool,
                                   const std::vector<std::string>& taken);

  // One card slot from the pools of its colour: the rolled tier's pool, the common
  // pool when that draw fails, card 1000 when the common draw fails too. The id is
  // appended to `current_indexes`.
  static std::string draw_card(eng::Rng& rng, double rare_shop_chance,
                               const std::vector<std::string>& norm_pool,
                               const std::vector<std::string>& rare_pool,
                               const std::vector<std::string>& legend_pool,
                               std::vector<std::string>& current_indexes);
  // The same with the tier given instead of rolled.
  static std::string draw_card_of_tier(CardTier tier, eng::Rng& rng,
                                       const std::vector<std::string>& norm_pool,
                                       const std::vector<std::string>& rare_pool,
                                       const std::vector<std::string>& legend_pool,
                                       std::vector<std::string>& current_indexes);
  // A random id of `pool` that `current_indexes` lacks, card 1000 when none is found;
  // the id is appended to `current_indexes`.
  static std::string draw_from(eng::Rng& rng, const std::vector<std::string>& pool,
                               std::vector<std::string>& current_indexes);

  // The two type offers from one copy of the candidates: a random one taken out, then a
  // random one of the rest; "999" where nothing is left.
  static std::pair<std::string, std::string> draw_type_offers(
      eng::Rng& rng, std::vector<std::string> possible_pool);

  // One upgrade offer from `norm_pool` (or the rare upgrades), distinct from `current_upgrade_indexes`, else
  // "0" (EMPTY); the id is appended to `current_upgrade_indexes`.
  static std::string draw_upgrade(eng::Rng& rng, const std::vector<std::string>& norm_pool,
                                  std::vector<std::string>& current_upgrade_indexes);
};

}  // namespace qm
