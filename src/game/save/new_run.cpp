/*
 * Turns the title screen's choices into a playable run on the run screen that the caller hands in.
 * build() drives it in a fixed order: card types first, then the deck whose placeholders are drawn
 * from the catalogue's tiers, then difficulty, passives, custom options and a stock. Recording
 * what the player has seen comes near the end, because it reads the finished deck and passives
 * back from the run screen. Bad table or file entries are skipped or given a fallback, most with a
 * console warning, so that set-up can go on.
 */
#include "game/save/new_run.h"

#include <algorithm>
#include <limits>
#include <map>
#include <optional>

#include "engine/io/log.h"
#include "engine/io/random.h"
#include "game/catalogue/item_dic.h"
#include "game/core/main_screen.h"
#include "game/passives/passive_dic.h"
#include "game/save/meta_file.h"
#include "game/title/save_num.h"

namespace qm {
namespace {

// Once the common tier is missed, one roll in six gives the legendary tier and the other five the
// rare one.
constexpr int LEGEND_ROLL_SIDES = 6;

bool contains(const std::vector<int>& list, int value) {
  return std::find(list.begin(), list.end(), value) != list.end();
}

// A meta-file list holds ids as numbers; older files may hold them as texts.
bool listed(const nlohmann::ordered_json& list, int id) {
  // Numbers are compared as doubles, so 113 and 113.0 are the same id; a text matches only in its
  // plain decimal form, "113".
  for (const auto& entry : list) {
    if (entry.is_number() && entry.get<double>() == id) return true;
    if (entry.is_string() && entry.get<std::string>() == std::to_string(id)) return true;
  }
  return false;
}

// Reads numbers and numeric texts alike, dropping any fraction (2.9 gives 2). A missing key,
// another type or a value outside int gives `fallback`.
int entry_int(const nlohmann::ordered_json& entry, const char* key, int fallback = 0) {
  const auto it = entry.find(key);
  if (it == entry.end()) return fallback;
  if (it->is_number()) {
    // Only a value that fits may be converted: a hand-edited file may hold anything.
    const double value = it->get<double>();
    // The bounds lie one beyond int because the cast cuts towards zero: 2147483647.5 still fits.
    // NaN fails both comparisons and takes the fallback.
    const bool fits = value > std::numeric_limits<int>::min() - 1.0 &&
                      value < std::numeric_limits<int>::max() + 1.0;
    return fits ? static_cast<int>(value) : fallback;
  }
  if (it->is_string()) {
    try {
      // stoi throws both on a text without leading digits and on one too large for int, hence the
      // catch.
      return std::stoi(it->get<std::string>());
    } catch (...) {
      return fallback;
    }
  }
  return fallback;
}

// Stricter than entry_int(): a number stored as text counts as 0 here.
double entry_real(const nlohmann::ordered_json& entry, const char* key) {
  const auto it = entry.find(key);
  return it != entry.end() && it->is_number() ? it->get<double>() : 0.0;
}

}  // namespace

const std::vector<int>& NewRun::rare_posi_choices() {
  static const std::vector<int> list{113,  1105, 1111, 1117, 1155, 2127, 1128, 1129,
                                     1130, 1137, 1142, 1147, 1152, 1158, 1159, 1160,
                                     1161, 1162, 1163, 1164, 1165, 1166};
  return list;
}

const std::vector<int>& NewRun::rare_nega_choices() {
  static const std::vector<int> list{213,  1106, 2112, 2116, 2120, 2126, 2128, 2129,
                                     2130, 2137, 2142, 2147, 2152, 2156, 2157, 2158,
                                     2159, 2160, 2161, 2162, 2163, 2164};
  return list;
}

// Only references are kept, so the screen, the title's choices and the catalogue must outlive this
// object.
NewRun::NewRun(MainScreen& mainscreen, SaveNum& save_num, ItemDic& dic)
    : mainscreen_(mainscreen), save_num_(save_num), dic_(dic) {}

int NewRun::character() const {
  return save_num_.current_char;
}

void NewRun::build() {
  MainScreen& run = mainscreen_;
  run.can_save = false;
  run.portrait_id = character();
  // The portrait comes with the profile screen.

  run.set_id_pool(starting_id_pool());
  // Must follow the pool set-up above, since pool placeholders in the deck are drawn from the
  // catalogue's tiers.
  run.full_deck = starting_deck();
  // A new run's draw pile is the whole deck, as a fresh run file holds it: the opening
  // shop adds its cards to the pile, so an empty pile would deal only those on day 1.
  run.current_remaining_deck = run.full_deck;
  run.current_trash_deck = Json::object();

  // The difficulty comes first: a starting passive may read it (SLUSH FUND IV's final day).
  run.difficulty = save_num_.difficulty;
  const bool custom = character() == CUSTOM_CHAR;
  // Points into the title's tables rather than copying them; it may be null for a character
  // without passives, which then simply starts with none.
  const Json* passives = custom ? &save_num_.custom_passives : save_num_.passives(character());
  if (passives && passives->is_object()) {
    for (const auto& [key, entry] : passives->items()) {
      const int id = entry_int(entry, "id");
      if (id == 0) {
        eng::log_warn("Starting passive " + key + " has no id; it is left out");
        continue;
      }
      run.add_new_passive_button(id, entry_real(entry, "stack"), entry_real(entry, "alt_stack"),
                                 false);
    }
  }

  run.tutorial_enabled = save_num_.tutorial_enabled;
  // Assigned after the passives, so the trainee's target replaces any debt set before it.
  if (run.difficulty == -1) run.week_due_debt = TRAINEE_TARGET;

  if (custom) {
    run.cus_early_week_debt_mult = save_num_.cus_early_week_debt_mult;
    run.cus_week_debt_mult = save_num_.cus_week_debt_mult;
    run.cus_all_pool = save_num_.cus_all_pool;
    run.cus_short_sell = save_num_.cus_short_sell;
    run.cus_can_skip_card_sel = save_num_.cus_can_skip_card_sel;
    run.cus_stacking_balance = save_num_.cus_stacking_balance;
    run.cus_fluid_target_based_on_balance = save_num_.cus_fluid_target_based_on_balance;
    run.cus_deduct_balance = save_num_.cus_deduct_balance;
  }

  run.add_new_stock();
  run.refresh_visible_stocks();

  record_seen();
  run.saveload_finished = true;
}

// The custom character either borrows the pool of ALL_TYPES_CHAR or has one worked out from its
// deck. Others take their table row, and a missing row gives an empty pool.
std::vector<int> NewRun::starting_id_pool() const {
  const auto starting = [this](int n) {
    const auto row = save_num_.prof_names.find(n);
    if (row == save_num_.prof_names.end() || !row->second.starting_pool) {
      eng::log_warn("Character " + std::to_string(n) + " has no starting card types");
      return std::vector<int>{};
    }
    return *row->second.starting_pool;
  };
  const int n = character();
  if (n == CUSTOM_CHAR) {
    if (save_num_.cus_all_pool) return starting(ALL_TYPES_CHAR);
    return custom_pool(save_num_.custom_deck);
  }
  std::vector<int> pool = starting(n);
  if (n == FLIES_CHAR) {
    // Two more types at random. Types the run holds already are not drawn again, so
    // the pool always names three different types.
    std::vector<std::string> choices = dic_.type_pool;
    std::erase(choices, "8");
    // The erase sits inside the loop because the first draw grows the pool: from {0} with "3"
    // drawn, the second draw can give neither 0 nor 3. `choices` is a copy, so the catalogue keeps
    // its types.
    for (int draw = 0; draw < 2; ++draw) {
      std::erase_if(choices,
                    [&pool](const std::string& t) { return contains(pool, std::atoi(t.c_str())); });
      const auto pick = eng::rng().choice(choices);
      if (!pick) {
        eng::log_warn("No card type left to draw for the starting pool");
        break;
      }
      pool.push_back(std::atoi(pick->c_str()));
    }
  }
  return pool;
}

// Counts the deck's type lists, ranks the top three, then flattens them into single types. Five
// cards of [1] and three of [2, 3] leave one starting place, {0}, and give 1, 2, 3, 0; the result
// can thus be longer than three.
std::vector<int> NewRun::custom_pool(const Json& deck) const {
  // Counts by type list, in the order the lists first occur in the deck.
  std::vector<std::pair<std::vector<int>, int>> counts;
  if (deck.is_object()) {
    for (const auto& [key, entry] : deck.items()) {
      const CardRecord* record = dic_.find_item(entry_int(entry, "index"));
      if (!record) continue;
      std::vector<int> types(record->id.begin(), record->id.end());
      // Lists are compared whole, so [1] and [1, 2] are counted apart.
      auto it = std::find_if(counts.begin(), counts.end(),
                             [&types](const auto& c) { return c.first == types; });
      if (it == counts.end()) {
        counts.push_back({types, 1});
      } else {
        ++it->second;
      }
    }
  }

  struct Place {
    std::vector<int> types;
    int count;
    bool from_deck;
  };
  // The count of -1 lets any list from the deck, which counts at least 1, push a starting place
  // out.
  std::vector<Place> places{{{0}, -1, false}, {{1}, -1, false}, {{2}, -1, false}};
  for (const auto& [types, count] : counts) {
    const Place p{types, count, true};
    // Strictly greater, so on a tie the list met first in the deck keeps the higher place.
    if (count > places[0].count) {
      // Each list occurs once in `counts`, so a match here can only be a starting place; it is
      // overwritten instead of being pushed down as a duplicate.
      if (places[0].types == types) {
        places[0] = p;
      } else {
        places.insert(places.begin(), p);
        places.resize(3);
      }
    } else if (count > places[1].count) {
      if (places[1].types == types) {
        places[1] = p;
      } else {
        places.insert(places.begin() + 1, p);
        places.resize(3);
      }
    } else if (count > places[2].count) {
      places[2] = p;
    }
  }

  // The deck's own lists come first. A starting place whose type a list of the deck
  // names already gives way to the next starting type not named yet, so no type is
  // listed twice (an all-bear deck gives bear, bull, system).
  std::vector<int> named;
  for (const Place& place : places)
    if (place.from_deck) named.insert(named.end(), place.types.begin(), place.types.end());
  std::vector<int> ordered;
  for (const Place& place : places) {
    if (place.from_deck) {
      for (int t : place.types)
        if (!contains(ordered, t)) ordered.push_back(t);
      continue;
    }
    // Tries the place's own type, then 0, 1 and 2. When the deck already names all three, the
    // place adds nothing.
    for (int t : {place.types.front(), 0, 1, 2}) {
      if (!contains(ordered, t) && !contains(named, t)) {
        ordered.push_back(t);
        named.push_back(t);
        break;
      }
    }
  }
  return ordered;
}

// `chance` is the percentage that leaves the common tier: at 10, rolls 11 to 100 stay common and 1
// to 10 go on to the second roll.
PoolTier NewRun::pool_tier(bool positive, double chance, int first_roll,
                           const std::function<int()>& second_roll) {
  if (chance < first_roll) return positive ? NORM_POSI : NORM_NEGA;
  if (second_roll() != 1) return positive ? RARE_POSI : RARE_NEGA;
  return positive ? LEGEND_POSI : LEGEND_NEGA;
}

int NewRun::pool_card(bool positive) const {
  const int r = static_cast<int>(eng::rng().randi_range(1, 100));
  PoolTier tiers[3];
  tiers[0] = pool_tier(positive, mainscreen_.shop_defaults.rare_shop_chance, r, [] {
    return static_cast<int>(eng::rng().randi_range(1, LEGEND_ROLL_SIDES));
  });
  // A pool the run's types leave empty hands over to the next tier of the colour.
  const PoolTier order[3] = {positive ? NORM_POSI : NORM_NEGA, positive ? RARE_POSI : RARE_NEGA,
                             positive ? LEGEND_POSI : LEGEND_NEGA};
  // The rolled tier goes first, then the others from common upwards: an empty legendary pool falls
  // back to common before rare. If all three are empty the answer is 0.
  std::vector<PoolTier> tries{tiers[0]};
  for (PoolTier t : order)
    if (t != tiers[0]) tries.push_back(t);
  for (PoolTier t : tries) {
    const auto pick = eng::rng().choice(dic_.pool(t));
    if (pick) return std::atoi(pick->c_str());
  }
  return 0;
}

int NewRun::replacement(int card_id) const {
  switch (card_id) {
    case RANDOM_RARE_POSI:
      return eng::rng().choice_or(rare_posi_choices(), card_id);
    case RANDOM_RARE_NEGA:
      return eng::rng().choice_or(rare_nega_choices(), card_id);
    case RANDOM_POOL_POSI:
      return pool_card(true);
    case RANDOM_POOL_NEGA:
      return pool_card(false);
    default:
      return 0;
  }
}

// The tutorial deck is returned as it stands, without replacing placeholders.
NewRun::Json NewRun::starting_deck() const {
  if (save_num_.tutorial_enabled) return save_num_.deck_tuto;
  const Json* source =
      character() == CUSTOM_CHAR ? &save_num_.custom_deck : save_num_.deck(character());
  if (!source || !source->is_object()) {
    eng::log_warn("Character " + std::to_string(character()) + " has no starting deck");
    return Json::object();
  }
  // Works on a copy, so the title's table keeps its placeholders and the next run draws anew.
  Json deck = *source;
  for (auto& [key, entry] : deck.items()) {
    const int card_id = entry_int(entry, "index");
    if (card_id != RANDOM_RARE_POSI && card_id != RANDOM_RARE_NEGA && card_id != RANDOM_POOL_POSI &&
        card_id != RANDOM_POOL_NEGA)
      continue;
    // Each placeholder is drawn on its own, so two of them may become the same card.
    const int drawn = replacement(card_id);
    if (drawn == 0) {
      eng::log_warn("No card to replace the placeholder " + std::to_string(card_id) + " under " +
                    key + "; it stays as it is");
      continue;
    }
    // Only the card and its stack change; the entry keeps its key and its other fields.
    entry["index"] = drawn;
    entry["stack"] = dic_.item(drawn).start_stack.value_or(0);
  }
  return deck;
}

void NewRun::record_seen() const {
  const Json& deck = mainscreen_.full_deck;
  const auto& passives = mainscreen_.all_passive_indexes;
  const bool flies = character() == FLIES_CHAR;
  // Without a meta-progression file (or with a damaged one) there is nothing to record into.
  bool readable = false;
  MetaFile::look([&readable](eng::ReadStatus status, const Json&) {
    readable = status == eng::ReadStatus::Ok;
  });
  if (!readable) return;
  MetaFile::edit([&](Json& meta) {
    // A missing key is created here as null, which the next line turns into an empty list.
    Json& cards = meta["seen_cards"];
    if (!cards.is_array()) cards = Json::array();
    const auto add = [](Json& list, int id) {
      if (!listed(list, id)) list.push_back(id);
    };
    for (const auto& [key, entry] : deck.items()) add(cards, entry_int(entry, "index"));
    // Replaced entries carry the drawn card's id, so the two pool placeholders are listed
    // separately for this character.
    if (flies) {
      add(cards, RANDOM_POOL_POSI);
      add(cards, RANDOM_POOL_NEGA);
    }
    // Adding a key to an ordered_json can move its values, so `cards` must not be used from here
    // on.
    Json& perks = meta["seen_perks"];
    if (!perks.is_array()) perks = Json::array();
    for (int id : passives) add(perks, id);
  });
}

}  // namespace qm
