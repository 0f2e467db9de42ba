// The card types with their offer texts, the collection's per-type card lists, and
// which cards each type brings into the six shop pools of a run.

#include "game/catalogue/catalogue_tables.h"

namespace qm {

// Keys are strings here but plain ints in type_pool_table(), so type 4 is "4" in this table and 4
// in that one. The numbering has gaps (no 5 or 10), so a key is not an index and a row has to be
// searched for. The last three keys are 1000 plus a pill id: "1011" is pill 11, ICE. They repeat
// the name and picture path from pill_table(), so a renamed pill or moved picture must be changed
// in both places.
const std::vector<std::pair<std::string, TypeRow>>& type_table() {
  static const std::vector<std::pair<std::string, TypeRow>> rows = {
      {"0",
       {"THE BULL", "BULL", "Graphics/UI/pool/bull_pool.png",
        "BULL CARDS SPECIALIZE IN:\nLIFTING STOCK PRICES"}},
      {"1",
       {"THE BEAR", "BEAR", "Graphics/UI/pool/bear_pool.png",
        "BEAR CARDS SPECIALIZE IN:\n\nLOWERING STOCK PRICES"}},
      {"2",
       {"HAND", "SYSTEM", "Graphics/UI/pool/system_pool.png",
        "SYSTEM CARDS SPECIALIZE IN:\n\n+ORDER BASED CARDS\n+BUFFS"}},
      {"3",
       {"BLACK SWAN", "BIRD", "Graphics/UI/pool/bird_pool.png",
        "BIRD CARDS SPECIALIZE IN:\n\n+TOKEN MANIPULATION"}},
      {"4",
       {"VANTREL", "INVESTOR", "Graphics/UI/pool/vantrel_pool.png",
        "INVESTOR CARDS SPECIALIZE IN:\n\n+PRICE CONTROL"}},
      {"6",
       {"BIG PHARMA", "PHARMA", "Graphics/UI/pool/pharma_pool.png",
        "PHARMA CARDS SPECIALIZE IN:\n\n+PILLS"}},
      {"7",
       {"VIRUS", "GLITCH", "Graphics/UI/pool/glitch_pool.png",
        "GLITCH CARDS SPECIALIZE IN:\n\n+RARE CARDS"}},
      {"8",
       {"APE", "MONKEY", "Graphics/UI/pool/monkey_pool.png",
        "MONKEY CARDS SPECIALIZE IN:\n\n+DECK THICKENING\n+MONKEY DUPLICATION"}},
      {"9",
       {"FLY", "JUNK", "Graphics/UI/pool/junk_pool.png",
        "JUNK CARDS SPECIALIZE IN:\n\n+LIMITED-USE CARDS\n+CARD DELETES"}},
      {"11",
       {"THE CROWD", "IDEOLOGY", "Graphics/UI/pool/ideology_pool.png",
        "IDEOLOGY CARDS SPECIALIZE IN:\n\n+DISCARDING CARDS\n+DRAWING CARDS"}},
      {"12",
       {"FALLING KNIFE", "TOOL", "Graphics/UI/pool/tool_pool.png",
        "TOOL CARDS SPECIALIZE IN:\n\n+RETRIGGERS"}},
      {"13",
       {"PLUTOCRAT", "AUTHORITY", "Graphics/UI/pool/authority_pool.png",
        "AUTHORITY CARDS SPECIALIZE IN:\n\n+LOCKING CARDS IN QUEUE"}},
      {"999", {"UNKNOWN", "UNKNOWN", "Graphics/UI/pool/unknown_pool.png", "NOTHING"}},
      {"1000",
       {"WHITE POWDER", "WHITE POWDER", "Graphics/UI/consumable/pill_whitepowder.png",
        "IF USED WHEN MARKET IS OPEN, PERMANENTLY DELETE FIRST FIVE CARDS IN QUEUE AND REDRAW "
        "THEM."}},
      {"1011",
       {"ICE", "ICE", "Graphics/UI/consumable/ice.png",
        "IF USED WHEN MARKET IS OPEN, ALL CARDS' PRICE MODIFYING EFFECTS ARE TEMPORARILY BUFFED BY "
        "+1.00X FOR THE DAY."}},
      {"1013",
       {"POISON PILL", "POISON PILL", "Graphics/UI/consumable/poison_pill.png",
        "ADD A STACK ON A RANDOM NON-CURSED PERK."}},
  };
  return rows;
}

// Bull and bear share the first list. Every other key is the second name from type_table() in
// lower case plus "_pool", so INVESTOR gives "investor_pool". The lists hold more than the shop
// tiers do: 1101 and 2101, the cards deck_1 adds, are in investor_pool but in no tier of
// type_pool_table(). A card added to a tier does not show up here unless it is listed here too.
const std::vector<CollectionList>& collection_table() {
  static const std::vector<CollectionList> rows = {
      {"bullbear_pool", {113, 112, 111, 110, 103, 102, 101, 213, 212, 211, 210, 203, 202, 201}},
      {"investor_pool",
       {1101, 1158, 1105, 2104, 1104, 1103, 1102, 2101, 2156, 1106, 2105, 2103, 2131, 2102}},
      {"system_pool",
       {1131, 1159, 1111, 2109, 1110, 1109, 1108, 2106, 2157, 2112, 2110, 2111, 2108, 2107}},
      {"monkey_pool",
       {1117, 1160, 1116, 1115, 1114, 1113, 1112, 2158, 2116, 2115, 2114, 2132, 2113}},
      {"bird_pool",
       {1154, 1161, 1155, 1122, 1121, 1119, 1118, 2153, 2159, 2120, 2119, 1120, 2118, 2117}},
      {"junk_pool",
       {1167, 2127, 1162, 1127, 2124, 1125, 1124, 2165, 2126, 2160, 2125, 1126, 2123, 2122}},
      {"glitch_pool", {1130, 1129, 1128, 1132, 2130, 2129, 2128, 2018}},
      {"pharma_pool",
       {1153, 1163, 1137, 1136, 1135, 1134, 1133, 2137, 2161, 2136, 2154, 2134, 2133}},
      {"ideology_pool",
       {1169, 1142, 1164, 1141, 2140, 1139, 1138, 2142, 2162, 2141, 1140, 2139, 2138}},
      {"tool_pool", {1156, 1165, 1147, 1146, 1145, 1144, 1143, 2147, 2163, 2146, 2145, 2144, 2143}},
      {"authority_pool",
       {1168, 1152, 1166, 1151, 1149, 1150, 1148, 2152, 2164, 2151, 2150, 2149, 2148}},
  };
  return rows;
}

// Tiers in PoolTier order: common, second and top tier green, then the same red.
const std::vector<TypePoolRow>& type_pool_table() {
  // A list's meaning comes from its position alone, so an empty tier must keep its {} or the later
  // lists shift into the wrong tier. Type 0 fills only the three green tiers and type 1 only the
  // three red ones. The first digit of a card id does not tell the colour: 1120 stands in the
  // fifth list of type 3, which is the second red tier. Type 7 leaves both second tiers empty, so
  // code that draws from these lists must cope with a type that adds nothing.
  static const std::vector<TypePoolRow> rows = {
      {0, {{{103, 111, 112}, {110}, {113}, {}, {}, {}}}},
      {1, {{{}, {}, {}, {203, 211, 212}, {210}, {213}}}},
      {2, {{{1108, 1109}, {1110, 2109}, {1111, 1159}, {2107, 2108}, {2110}, {2112, 2157}}}},
      {3, {{{1118, 1119}, {1121, 1122}, {1155, 1161}, {2117, 2118}, {2119, 1120}, {2120, 2159}}}},
      {4, {{{1102, 1103}, {1104, 2104}, {1105, 1158}, {2102, 2131}, {2105, 2103}, {1106, 2156}}}},
      {6, {{{1133, 1134}, {1135, 1136}, {1137, 1163}, {2133, 2134}, {2154, 2136}, {2137, 2161}}}},
      {7, {{{1132}, {}, {1128, 1129, 1130}, {2018}, {}, {2128, 2129, 2130}}}},
      {8, {{{1113, 1114}, {1115, 1116, 1160}, {1117}, {2113, 2132}, {2114, 2115, 2158}, {2116}}}},
      {9, {{{1124, 1125}, {2124, 1127}, {2127, 1162}, {2122, 2123}, {1126, 2125}, {2126, 2160}}}},
      {11, {{{1138, 1139}, {2140, 1141}, {1142, 1164}, {2138, 2139}, {1140, 2141}, {2142, 2162}}}},
      {12, {{{1143, 1145}, {1144, 1146}, {1147, 1165}, {2143, 2144}, {2145, 2146}, {2147, 2163}}}},
      {13, {{{1148, 1150}, {1149, 1151}, {1152, 1166}, {2148, 2149}, {2150, 2151}, {2152, 2164}}}},
  };
  return rows;
}

// These are keys into type_table(). Of the twelve types that have a row in type_pool_table(), only
// 7 is left out; 999 and the keys from 1000 up are left out as well. A new type therefore needs an
// entry here besides its rows in the other tables.
const std::vector<std::string>& offerable_type_table() {
  static const std::vector<std::string> rows = {"0", "1", "2",  "3",  "4", "6",
                                                "8", "9", "11", "12", "13"};
  return rows;
}

// The three pill rows of type_table(), that is pills 0, 11 and 13 with 1000 added. Each key needs
// a row there, since that is where its name, picture and text come from.
const std::vector<std::string>& glitch_offer_table() {
  static const std::vector<std::string> rows = {"1000", "1011", "1013"};
  return rows;
}

// Unlike the two lists above, these keys have no row in type_table(), so they cannot be looked up
// there for a name or a text.
const std::vector<std::string>& rare_roll_table() {
  static const std::vector<std::string> rows = {"105", "121", "122"};
  return rows;
}

}  // namespace qm
