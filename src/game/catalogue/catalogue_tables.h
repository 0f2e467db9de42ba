#pragma once
// The constant tables of the card catalogue, transcribed once in data/ and read only
// by ItemDic when it builds itself. Everything else reads them through ItemDic.

#include <array>
#include <string>
#include <utility>
#include <vector>

#include "game/catalogue/card_record.h"

namespace qm {

// One row of `type_data`: a card type, or a pill offer that stands in for one.
struct TypeRow {
  std::string name;
  std::string short_name;
  std::string thumbnail;
  std::string specialty;
};

// The six shop pools of a run, in this order everywhere.
enum PoolTier {
  NORM_POSI,
  RARE_POSI,
  LEGEND_POSI,
  NORM_NEGA,
  RARE_NEGA,
  LEGEND_NEGA,
  POOL_TIER_COUNT
};

// The cards one type brings into the six pools, in the order they are appended.
struct TypePoolRow {
  int type = 0;
  std::array<std::vector<int>, POOL_TIER_COUNT> tiers;
};

// One collection page: a per-type card list in display order.
struct CollectionList {
  std::string name;
  std::vector<int> ids;
};

const std::vector<CardRecord>& card_table();
const std::vector<std::pair<std::string, TypeRow>>& type_table();
const std::vector<CollectionList>& collection_table();
const std::vector<TypePoolRow>& type_pool_table();
const std::vector<std::string>& offerable_type_table();
const std::vector<std::string>& glitch_offer_table();
const std::vector<std::string>& rare_roll_table();

}  // namespace qm
