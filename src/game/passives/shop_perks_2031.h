#pragma once
// Shop perks 2031 to 2045: the card buff, the interest cap, copies of the first card,
// the rules for a queue holding a single card of one type (pharma, tool, system), the
// token rewards for ideology discards, self-deleting junk and locks, and the glitch
// cards' pull on the shop's rare chance.

namespace qm {

class PassiveEffects;

namespace shop_perk {
constexpr int ACCELERATE = 2031;
constexpr int COPYCAT = 2032;
constexpr int HOSTILE_TAKEOVER = 2034;
constexpr int REVOLUTIONARY = 2035;
constexpr int ONE_TOOL = 2036;
constexpr int CONSUMERIST = 2037;
constexpr int AUTOMATIVE = 2038;
constexpr int CONTROL_FREAK = 2039;
constexpr int DATA_MINER = 2040;
constexpr int PERSISTENT = 2045;

constexpr double ACCELERATE_BUFF = 0.07;
constexpr double DATA_MINER_CHANCE_STEP = 0.5;
constexpr int PERSISTENT_INTEREST = 2;
constexpr int PERSISTENT_TOKENS = 5;
// AUTOMATIVE buys a fifth of the shares held.
constexpr double AUTOMATIVE_SHARE_DIVISOR = 5;

// Card types the perks look for.
constexpr long long SYSTEM_TYPE = 2;
constexpr long long PHARMA_TYPE = 6;
constexpr long long GLITCH_TYPE = 7;
constexpr long long JUNK_TYPE = 9;
constexpr long long IDEOLOGY_TYPE = 11;
constexpr long long TOOL_TYPE = 12;
constexpr long long AUTHORITY_TYPE = 13;
}  // namespace shop_perk

void register_shop_perks_2031(PassiveEffects& effects);

}  // namespace qm
