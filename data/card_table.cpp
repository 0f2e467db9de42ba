// The card table: one record per card id, with the game's own English texts.
// Most cards share every field but name, picture, types, start stack and modify;
// the rows below state those, and the few records of another shape are patched after.

#include <cctype>
#include <initializer_list>
#include <string_view>

#include "game/catalogue/catalogue_tables.h"

namespace qm {
namespace {

using Shape = CardRecord::Shape;

// The placeholder rows 0, 999 and 1000 carry this type. Each of them has its brand cleared or
// replaced after card() returns, so the short name looked up for it never stays in the record.
constexpr long long NO_TYPE = 99999;
// Does not fit in 32 bits, so type ids have to stay long long all the way from the initializer
// lists to the lookup.
constexpr long long COMMAND_TYPE = 999999999999LL;

// The type table is keyed by decimal text, so the number is turned into a string before the
// search. An unknown type yields an empty string and no error. That string is static because the
// function returns a reference, which must outlive the call.
const std::string& short_name_of(long long type) {
  static const std::string none;
  const std::string key = std::to_string(type);
  // A linear scan, run once for every type of every card. That cost is paid a single time, since
  // card_table() keeps the finished rows.
  for (const auto& [k, row] : type_table()) {
    if (k == key) {
      return row.short_name;
    }
  }
  return none;
}

// Takes a file name without folder or extension and keeps its case, so "bull01" becomes
// "Graphics/UI/remakeskillicons/bull01.png". An empty stem would give a path ending in "/.png";
// the rows that pass one set their thumbnail themselves right afterwards.
std::string icon(std::string_view stem) {
  return "Graphics/UI/remakeskillicons/" + std::string(stem) + ".png";
}

// A card that can be in play: `brand` is the short names of its types.
CardRecord card(int id, std::string name, std::string_view stem,
                std::initializer_list<long long> types, int start_stack = 0, int modify = 0) {
  // Fields not set here, such as cost, role and the two shapes, keep the defaults of CardRecord. A
  // row of another kind is made by changing the returned record before it is added.
  CardRecord r;
  r.card_id = id;
  r.name = std::move(name);
  r.thumbnail = icon(stem);
  // Mind the names: id is the list of type ids, while the card's own number is card_id.
  r.id.assign(types);
  for (long long t : types) {
    // Pushed in the order of the types, one entry each, so brand and id line up index by index. A
    // type without a row in the type table still adds an empty string, which keeps the lengths
    // equal.
    r.brand.push_back(short_name_of(t));
  }
  // start_stack can also hold no value at all, so the default of 0 means "starts at zero" and
  // differs from the rows that call reset() on it.
  r.start_stack = start_stack;
  r.modify = modify;
  return r;
}

// Records no run ever reaches keep only a name; their pictures are named after them.
std::string stem_of(std::string_view name) {
  // Builds lower-case words joined by single underscores: "Q/E" becomes "q_e" and "THE EXPERT"
  // becomes "the_expert".
  std::string stem;
  for (char ch : name) {
    // The cast matters because std::isalnum and std::tolower are undefined for negative values
    // other than EOF, which a plain char may hold.
    if (std::isalnum(static_cast<unsigned char>(ch))) {
      stem += static_cast<char>(std::tolower(static_cast<unsigned char>(ch)));
    } else if (!stem.empty() && stem.back() != '_') {
      // The condition above skips a separator at the start or right after another one, so a run of
      // spaces and signs gives one underscore.
      stem += '_';
    }
  }
  // A name ending in a sign or space leaves an underscore behind, which is dropped here. The empty
  // check comes first because back() on an empty string is undefined.
  while (!stem.empty() && stem.back() == '_') {
    stem.pop_back();
  }
  return stem;
}

// The name is taken by reference and not moved, because the call below both copies it into the
// record and derives the picture from it.
CardRecord unreached(int id, const std::string& name, std::initializer_list<long long> types) {
  // stem_of returns a temporary that card() sees through a string_view. It lives until the end of
  // this full expression, so the view is valid for the whole call; keeping the view in a variable
  // first would leave it dangling.
  CardRecord r = card(id, name, stem_of(name), types);
  r.role = CardRecord::Role::Kept;
  return r;
}

// A card that is shown (preview, collection) but never played as itself.
CardRecord shown(CardRecord r) {
  // Takes a finished record, so it wraps a card() call and changes the role alone; types, brand
  // and picture stay as card() set them.
  r.role = CardRecord::Role::Shown;
  return r;
}

// The old command cards: the picture of the shop's command slot, no start stack.
CardRecord command(int id, std::string name, int cost = 1) {
  // Built without card(), since these rows have no types to look up and share one picture.
  CardRecord r;
  r.card_id = id;
  r.name = std::move(name);
  r.thumbnail = "Graphics/UI/shop/shop13.png";
  r.cost = cost;
  r.role = CardRecord::Role::Kept;
  // Missing says that the record has no such field, which is not the same as an empty list: record
  // 1018 below empties both lists but leaves their shapes alone.
  r.id_shape = Shape::Missing;
  r.brand_shape = Shape::Missing;
  r.start_stack.reset();
  return r;
}

// Rows are added in ascending card_id, but with wide gaps (22 is followed by 100, 113 by 121), so
// a position in the vector is not a card id.
std::vector<CardRecord> build() {
  std::vector<CardRecord> t;
  // Takes the record by value: a temporary from card() is moved in, while a named record such as
  // null0 is copied first and then moved.
  auto add = [&t](CardRecord r) { t.push_back(std::move(r)); };

  // Legacy command cards: nothing plays them.
  CardRecord null0 = card(0, "NULL", "null2", {NO_TYPE});
  // Changing the shape does not empty the list. card() has already pushed one entry for NO_TYPE,
  // so brand is cleared as well.
  null0.brand_shape = Shape::Missing;
  null0.brand.clear();
  null0.start_stack.reset();
  null0.role = CardRecord::Role::Kept;
  add(null0);

  CardRecord sell = card(11, "SELL", "", {COMMAND_TYPE}, 0, -3);
  sell.thumbnail = "Graphics/UI/shop/shop13.png";
  sell.desc = "INCREASE SHARE BY 1";
  // Replaces the short name that card() looked up for COMMAND_TYPE, again with exactly one entry.
  sell.brand = {"null"};
  sell.start_stack.reset();
  sell.role = CardRecord::Role::Kept;  // stands on the character-card slot, never played
  add(sell);

  add(command(12, "BET"));
  CardRecord values = command(13, "VALUES", 3);
  // command() marked both fields Missing, so a shape and a value must be set together here. Every
  // Bare field in this table holds exactly one element.
  values.id_shape = Shape::Bare;
  values.id = {COMMAND_TYPE};
  values.brand_shape = Shape::Bare;
  values.brand = {"null"};
  add(values);
  add(command(14, "BLOCK SALE"));
  add(command(15, "BIG BET"));
  add(command(16, "CONTEMPLATE"));
  add(command(17, "PASS TIME"));
  add(command(18, "CLEARANCE"));
  add(command(19, "BUY THE DIP", 2));
  add(command(20, "T/P ORDER", 3));
  add(command(21, "SCOUT", 0));
  CardRecord misinform = command(22, "MISINFORM");
  // Only this row and RESET (2129) set cost_dir; the others keep the default of CardRecord.
  misinform.cost_dir = 0;
  add(misinform);

  // Bull cards.
  add(card(100, "BULL: 0", "bull00", {0}));
  // The 0 is the start stack, written out only because modify comes after it in the parameter
  // list.
  add(card(101, "BULL: I", "bull01", {0}, 0, 1));
  add(card(102, "BULL: II", "bull02", {0}, 0, 2));
  add(card(103, "BULL: III", "bull03", {0}, 0, 3));
  add(card(104, "BULL: IV", "bull04", {0}, 0, 4));
  add(card(105, "BULL: V", "bull05", {0}, 0, 5));
  add(card(106, "BULL: VI", "bull06", {0}, 0, 6));
  add(card(107, "BULL: VII", "bull07", {0}, 0, 7));
  add(card(108, "BULL: VIII", "bull08", {0}, 0, 8));
  add(card(109, "BULL: IX", "bull09", {0}, 0, 8));
  add(card(110, "BULL: X", "bull10", {0}, 0, 8));
  add(card(111, "BULLTRAP", "bulltrap", {0}, 0, 8));
  add(card(112, "CALF", "calf", {0}, 0, 8));
  add(card(113, "BULL STATUE", "bull_statue", {0}, 0, 8));

  // Special cards of the shop's rare roll.
  CardRecord repeater = card(121, "REPEATER", "", {121});
  repeater.thumbnail = "Graphics/UI/shop/shop13.png";
  repeater.desc = "REPEAT ALL PREVIOUS CARDS PLAYED";
  repeater.brand = {"REPEATER"};
  add(repeater);

  // Its cost line shows the cut it really makes on every trigger: -20 %, never a rise.
  CardRecord adaptive = card(122, "20: ADAPTIVE", "", {}, 0, -20);
  adaptive.thumbnail = "Graphics/UI/assets/asset2.png";
  adaptive.desc = "ADAPTIVE BIG CHANGE";
  // card() got an empty type list, so id and brand are both empty at this point. The single type
  // is filled in here, and brand needs nothing but its shape changed.
  adaptive.id_shape = Shape::Bare;
  adaptive.id = {20};
  adaptive.brand_shape = Shape::Missing;
  add(adaptive);

  // Bear cards.
  add(card(200, "BEAR: 0", "bear00", {1}));
  // Bear rows differ from the bull rows in type, 1 instead of 0, and in the sign of modify.
  add(card(201, "BEAR: I", "bear01", {1}, 0, -1));
  add(card(202, "BEAR: II", "bear02", {1}, 0, -2));
  add(card(203, "BEAR: III", "bear03", {1}, 0, -3));
  add(card(204, "BEAR: IV", "bear04", {1}, 0, -4));
  add(card(205, "BEAR: V", "bear05", {1}, 0, -5));
  add(card(206, "BEAR: VI", "bear06", {1}, 0, -6));
  add(card(207, "BEAR: VII", "bear07", {1}, 0, -7));
  add(card(208, "BEAR: VIII", "bear08", {1}, 0, -8));
  add(card(209, "BEAR: IX", "bear09", {1}, 0, -9));
  add(card(210, "BEAR: X", "bear10", {1}, 0, -9));
  add(card(211, "BEARTRAP", "beartrap", {1}, 0, -9));
  add(card(212, "CUB", "cub", {1}, 0, -9));
  add(card(213, "BEAR STATUE", "bear_statue", {1}, 0, -9));

  // Placeholders.
  CardRecord locked = card(999, "LOCKED", "lock", {NO_TYPE});
  locked.desc = "placeholder, when not enough cards in deck";
  locked.role = CardRecord::Role::Shown;
  locked.brand = {"NULL"};
  add(locked);
  // Shares its name and picture with card 0, so only the id tells them apart. Unlike LOCKED it
  // keeps the default role.
  CardRecord filler = card(1000, "NULL", "null2", {NO_TYPE});
  filler.desc = "placeholder, when not enough cards in deck";
  filler.brand = {"NULL"};
  add(filler);

  // Early green series: only reference records, never in a run.
  const char* early_green[] = {
      "EARLY BIRD", "DOVE",       "THE EXPERT", "DEMAND SHOCK", "CALF",     "THE WHALE",
      "THE FLOCK",  "BEARTRAP",   "COWBOY",     "REPEATER",     "CHAMP",    "OPTIMIST",
      "Q/E",        "BIRDMAN",    "THE TRIBE",  "THE MINOTAUR", "PHISHING", "GHOST TRADES",
      "PANIC BUY",  "THE ORACLE", "OVERCHARGE", "WHITE SWAN"};
  // The bound must equal the number of names, and a name's position decides its id: index 0 is
  // 1001 and index 21 is 1022. Inserting or removing a name in the middle renumbers every later
  // card.
  for (int i = 0; i < 22; ++i) {
    CardRecord r = unreached(1001 + i, early_green[i], {0});
    // Index 17, "GHOST TRADES". It keeps its list shapes but has no entries in them.
    if (r.card_id == 1018) {
      r.id.clear();
      r.brand.clear();
    }
    add(r);
  }

  // Current green series.
  add(card(1101, "THE VANTREL", "vantrel", {4}, 3));
  add(card(1102, "THE GREEDY", "greed", {4}));
  add(card(1103, "THE OPPORTUNIST", "opportunist", {4}));
  add(card(1104, "SURFER", "surfer", {4}, 10));
  // Card 1006 of the early series has the same name, and several other names repeat between the
  // series too, so cards must be told apart by card_id.
  add(card(1105, "THE WHALE", "whale", {4}, 1));
  add(card(1106, "THE DOOMSAYER", "oracle", {4}));
  // A Kept row inside the current series. Its picture comes from the name, "buy_limit_order",
  // where its neighbours state a stem.
  add(unreached(1107, "BUY LIMIT ORDER", {2}));
  add(card(1108, "OPENING TRADE", "opening_trade", {2}));
  // The stem is upper case here and lower case in 1111. icon() does not change it, so it has to
  // match the file's name exactly where file names are case-sensitive.
  add(card(1109, "1.1X LEVERAGE", "1.1X_LEVERAGE", {2}));
  add(card(1110, "HIGH FREQUENCY", "frequency", {2}));
  add(card(1111, "2X LEVERAGE", "2x_leverage", {2}));
  add(card(1112, "THE APE", "ape_green", {8}));
  add(card(1113, "CHAMP", "champ", {8}));
  add(card(1114, "MATING SEASON", "mating_season", {8}));
  add(card(1115, "CLONE", "clone", {8}));
  add(card(1116, "TRIBE", "tribe", {8}));
  add(card(1117, "DEVOLUTION", "devolution", {8}));
  add(card(1118, "CROW", "crow", {3}));
  add(card(1119, "DOVE", "dove2", {3}));
  add(card(1120, "THE FLOCK", "flock", {3}));
  add(card(1121, "PELICAN", "pelican", {3}));
  add(card(1122, "DINOSAUR", "dinosaur", {3}));
  add(unreached(1123, "RECYCLER", {9}));
  add(card(1124, "NEW MEDIA", "newmedia", {9}, 3));
  add(card(1125, "LOTTERY TICKET", "lotto_ticket", {9}));
  add(card(1126, "FUEL", "fuel", {9}));
  add(card(1127, "BUBBLES", "bubble", {9}, 20));
  add(card(1128, "REPEATER", "repeat", {7}));
  add(card(1129, "VIRUS", "new_norm_rare", {7}));
  add(card(1130, "LEVEL UP", "levelup", {7}));
  add(card(1131, "INVISIBLE HAND", "invisi_hand", {2}));
  add(card(1132, "DUMMY DATA", "dummy", {7}));
  add(card(1133, "CLINICAL SUCCESS", "clinical_success", {6}));
  add(card(1134, "HEALTH INSURANCE", "health_insurance", {6}));
  add(card(1135, "PUBLIC HEALTHCARE", "public_healthcare", {6}));
  add(card(1136, "PANDEMIC", "pandemic", {6}));
  add(card(1137, "EVERGREENING", "evergreening", {6}, 3));
  add(card(1138, "OPTIMISM", "optimism", {11}));
  add(card(1139, "CORPORATISM", "corporatism", {11}));
  add(card(1140, "POPULISM", "populism", {11}));
  add(card(1141, "TRANSHUMANISM", "transhumanism", {11}));
  add(card(1142, "CAPITALISM", "capitalism", {11}));
  add(card(1143, "LADDER", "ladder", {12}));
  add(card(1144, "METRONOME", "metronome", {12}));
  add(card(1145, "SLEDGEHAMMER", "sledgehammer", {12}));
  add(card(1146, "CLOCKWORK", "clockwork", {12}));
  add(card(1147, "THE CUP", "cup", {12}));
  add(card(1148, "MISINFORMATION", "misinformation", {13}));
  add(card(1149, "ENFORCEMENT", "enforcement", {13}));
  add(card(1150, "CURFEW", "curfew", {13}));
  add(card(1151, "BRAINWASH", "brainwash", {13}));
  add(card(1152, "FANATICS", "fanatic", {13}));
  add(card(1153, "SYNTHESIZE", "synthesize", {6}));
  add(card(1154, "WHITE SWAN", "swan", {3}));
  add(card(1155, "OSTRICH", "ostrich", {3}));
  add(card(1156, "STITCH", "stitch", {12}));
  add(shown(card(1157, "RANDOM", "randomgreen", {7})));
  add(card(1158, "BANKER", "banker", {4}));
  add(card(1159, "ALPHA", "alpha", {2}, 1));
  CardRecord kong = card(1160, "THE KONG", "kong", {8}, 2);
  // Replaces the short name looked up for type 8. The id list still holds 8.
  kong.brand = {"APE"};
  add(kong);
  add(card(1161, "ICARUS", "icarus", {3}));
  add(card(1162, "THIRD WHEEL", "third_wheel", {9}));
  add(card(1163, "BREAKTHROUGH", "breakthrough", {6}));
  add(card(1164, "REFORMISM", "reformism", {11}));
  add(card(1165, "CHAINS", "chains", {12}));
  add(card(1166, "EXTORTION", "extortion", {13}));
  add(shown(card(1167, "REHABILIATION", "rebirth_green", {9})));
  add(card(1168, "BRIBES", "bribe", {13}));
  add(card(1169, "REVOLUTIONISM", "revolutionism", {11}));

  // Early red series: CHAOS plays, the rest are reference records or unreached.
  const char* early_red[] = {
      "SLEEPING OWL", "HAWK",       "BULLTRAP",    "SUPPLY SHOCK",    "CUB",        "BAGHOLDER",
      "INFLATION",    "NEW NORMAL", "APES",        "RESET",           "CHIMP",      "PESSIMIST",
      "Q/T",          "TRADE GURU", "MOTHER BEAR", "MONKEY BUSINESS", "SPAM CALLS", "CHAOS",
      "PANIC SELL",   "LEVEL UP",   "THE MIRROR",  "BLACK SWAN"};
  for (int i = 0; i < 22; ++i) {
    // CHAOS sits at index 17 of the names, but its text is stated again below. The array entry
    // must stay all the same, as it keeps "PANIC SELL" at 2019.
    if (2001 + i == 2018) {
      CardRecord chaos =
          card(2018, "CHAOS", "chaos", {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13});
      // card() pushed fourteen short names, one per type. These two replace them, so for this row
      // brand and id no longer line up by index.
      chaos.brand = {"GLITCH", "ALL"};
      add(chaos);
    } else {
      add(unreached(2001 + i, early_red[i], {1}));
    }
  }

  // Current red series.
  add(card(2101, "THE OUTSIDER", "outsider", {4}, 3));
  add(card(2102, "THE FEARFUL", "fear", {4}));
  // The number is the start stack, which may be negative; modify stays 0. In 2110 below both are
  // -10.
  add(card(2103, "BOTTOM FISHER", "bottom_fisher", {4}, -6));
  add(card(2104, "THE POLICE", "police", {4}));
  add(card(2105, "THE REBEL", "rebel", {4}));
  add(card(2106, "LIMIT ORDER", "sell_limit", {2}));
  add(card(2107, "CLOSING TRADE", "closing_trade", {2}));
  add(card(2108, "NOISE", "noise", {2}));
  add(card(2109, "REVALUATION", "revaluation", {2}));
  add(card(2110, "SCALE IN", "scale_in", {2}, -10, -10));
  // Two types give two brand entries, that of type 2 first and that of type 7 second.
  add(card(2111, "BUG", "bug", {2, 7}));
  add(card(2112, "FLATTENING", "flattening", {2}));
  add(card(2113, "CHIMP", "chimp", {8}));
  add(card(2114, "MONKEY BUSINESS", "monkeybusiness", {8}));
  add(card(2115, "TRADE GURU", "guru", {8}));
  add(card(2116, "MONKEY'S PAW", "monkeypaw", {8}));
  add(card(2117, "RAVEN", "raven", {3}));
  add(card(2118, "HAWK", "hawk", {3}));
  add(card(2119, "EGG", "egg", {3}));
  add(card(2120, "GOOSE", "goose", {3}));
  add(unreached(2121, "BLACK SWAN", {3}));
  add(card(2122, "OLD MEDIA", "oldmedia", {9}, 3));
  add(card(2123, "COUNTERFEIT BILL", "counterfeit", {9}));
  add(card(2124, "PLASTIC BOTTLES", "plastic", {9}));
  add(card(2125, "FLIES", "flies", {9}));
  add(card(2126, "LOOTBOX", "lootbox_perk", {9}));
  add(card(2127, "TAXIDERMY", "tax_bird", {9}, 3));
  add(card(2128, "MIRROR", "mirror", {7}));
  CardRecord reset = card(2129, "RESET", "reset", {7});
  reset.cost_dir = 10;
  add(reset);
  add(card(2130, "NEGATE", "negate", {7}));
  add(card(2131, "THE CONTROLLER", "controller", {4}));
  add(card(2132, "LONER", "loner", {8}));
  add(card(2133, "CLINICAL FAILURE", "clinical_failure", {6}));
  add(card(2134, "SIDE-EFFECTS", "side_effects", {6}));
  add(unreached(2135, "TRIAL", {6}));
  add(card(2136, "VACCINE", "vaccine", {6}));
  add(card(2137, "OFF-LABEL", "offlabel", {6}));
  add(card(2138, "PESSIMISM", "pessimism", {11}));
  add(card(2139, "UTILITARIANISM", "utilitarianism", {11}));
  add(card(2140, "ABSOLUTISM", "absolutism", {11}));
  add(card(2141, "COMMUNISM", "communism", {11}));
  add(card(2142, "ANARCHISM", "anarchism", {11}));
  add(card(2143, "ROPE", "rope", {12}));
  add(card(2144, "DYNAMITE", "dynamite", {12}));
  add(card(2145, "ANCHOR", "anchor", {12}));
  add(card(2146, "CATALYST", "catalyst", {12}));
  add(card(2147, "REVOLVING DOOR", "revolving_door", {12}));
  add(card(2148, "DISINFORMATION", "disinformation", {13}));
  add(card(2149, "SECURITY", "security", {13}));
  add(card(2150, "CONSCRIPTION", "conscription", {13}));
  add(card(2151, "TARIFFS", "tariffs", {13}));
  add(card(2152, "CENSORSHIP", "censorship", {13}));
  add(card(2153, "BLACK SWAN", "blackswan", {3}));
  add(card(2154, "PRESCRIPTION", "prescription", {6}));
  add(shown(card(2155, "RANDOM", "randomred", {7})));
  add(card(2156, "REAPER", "reaper", {4}));
  add(card(2157, "SINGULARITY", "singularity", {2}));
  add(card(2158, "WUKONG", "wukong", {8}));
  add(card(2159, "PHOENIX", "phoenix", {3}));
  add(card(2160, "FUTURES", "futures", {9}));
  add(card(2161, "PEAK SEASON", "peak_season", {6}));
  add(card(2162, "HUMANISM", "humanism", {11}));
  add(card(2163, "FACTORY", "factory", {12}));
  add(card(2164, "MARTIAL LAW", "martial_law", {13}));
  add(shown(card(2165, "REHABILIATION", "rebirth_red", {9})));
  return t;
}

}  // namespace

// The rows are built on the first call and kept until the program ends, so references and pointers
// to them stay valid. Initialising a function-local static is thread-safe, and the type table is
// not read before someone asks for the cards.
const std::vector<CardRecord>& card_table() {
  static const std::vector<CardRecord> rows = build();
  return rows;
}

}  // namespace qm
