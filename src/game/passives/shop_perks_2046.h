#pragma once
// Shop perks 2046 to 2059: grants when a copy is gained (a pill, a RESET card, doubled
// tokens, a cheaper perk pack), extra triggers for cards by their place or colour, the
// JOKER's run of three, the marked slot, the cheaper hand actions and the end-of-play
// buff for a varied queue.

namespace qm {

class PassiveEffects;

namespace shop_perk {
constexpr int COMMON_GROUND = 2046;
constexpr int VIP = 2047;
constexpr int HOT_TEMPERED = 2048;
constexpr int RUNNERS_UP = 2049;
constexpr int LUCKY = 2051;
constexpr int RICH_GET_RICHER = 2052;
constexpr int RESETTER = 2053;
constexpr int THE_SHORT = 2054;
constexpr int THE_LONG = 2055;
constexpr int UNDERDOG = 2056;
constexpr int JOKER = 2057;
constexpr int ARCHER = 2058;
constexpr int HARMONY = 2059;

constexpr int WHITE_POWDER_PILL = 0;
constexpr int RESET_CARD = 2129;
constexpr int VIP_PRICE_CUT = 3;
constexpr int HOT_TEMPERED_ODDS = 3;  // 1 in 3
constexpr int LUCKY_ODDS = 5;         // 1 in 5
constexpr double RICH_GET_RICHER_MAX = 100;
constexpr int UNDERDOG_LEVELS = 2;
constexpr int JOKER_RUN = 3;
constexpr int HARMONY_TYPES = 4;
constexpr double HARMONY_BUFF = 0.05;
}  // namespace shop_perk

void register_shop_perks_2046(PassiveEffects& effects);

}  // namespace qm
