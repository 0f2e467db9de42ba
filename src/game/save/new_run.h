#pragma once
// Setting up a new run: what the save loader does when the slot holds no run file. It
// copies the title screen's choice (character, difficulty, tutorial, custom options)
// into the fresh run screen and builds the run from the set-up tables: the card-type
// pool, the starting deck with its placeholder cards replaced, the starting passives,
// the trainee target and one new stock, then records the deck and passives as seen in
// the meta-progression file. Everything else keeps the fresh screen's start values.

#include <functional>
#include <nlohmann/json.hpp>
#include <string>
#include <utility>
#include <vector>

#include "game/catalogue/catalogue_tables.h"

namespace qm {

class ItemDic;
class MainScreen;
class SaveNum;

class NewRun {
 public:
  using Json = nlohmann::ordered_json;

  static constexpr int CUSTOM_CHAR = 11;
  static constexpr int FLIES_CHAR = 8;
  static constexpr int ALL_TYPES_CHAR = 7;
  static constexpr double TRAINEE_TARGET = 1300;
  static constexpr int RANDOM_RARE_POSI = 1157;
  static constexpr int RANDOM_RARE_NEGA = 2155;
  static constexpr int RANDOM_POOL_POSI = 1167;
  static constexpr int RANDOM_POOL_NEGA = 2165;

  // The fixed lists the two RANDOM rare cards are drawn from.
  static const std::vector<int>& rare_posi_choices();
  static const std::vector<int>& rare_nega_choices();

  NewRun(MainScreen& mainscreen, SaveNum& save_num, ItemDic& dic);

  // The whole set-up, in order; it cannot fail.
  void build();

  // Steps, public for tests
  // The card-type pool of the chosen character (the catalogue's type_pool must hold
  // the offerable types).
  std::vector<int> starting_id_pool() const;
  // The starting deck with its placeholders replaced (pools must be rebuilt first).
  Json starting_deck() const;
  // The custom character's pool: the three commonest type lists of `deck`, in order.
  std::vector<int> custom_pool(const Json& deck) const;
  // Records the deck's cards and the held passives in the meta file's seen lists.
  void record_seen() const;
  // The tier a REHABILIATION of one colour draws from: the common one when `chance` is
  // below `first_roll` (1 to 100), otherwise the top one when `second_roll` (drawn only
  // then, 1 to 6) gives 1 and the second one else.
  static PoolTier pool_tier(bool positive, double chance, int first_roll,
                            const std::function<int()>& second_roll);

 private:
  int character() const;
  // The card a placeholder entry becomes, or 0 when it is no placeholder.
  int replacement(int card_id) const;
  // A card of the normal, rare or legendary tier of one colour.
  int pool_card(bool positive) const;

  MainScreen& mainscreen_;
  SaveNum& save_num_;
  ItemDic& dic_;
};

}  // namespace qm
