// The passive table: one row per passive id (shop perks, cursed perks, weekly market
// events, character passives, difficulty modifiers and the collection's locked
// placeholder), with the game's own English names, and the pools the shop and the
// collections read. Most rows share every field but name, picture and start stack; the
// helpers below state the shared part once per kind of row.

#include <string_view>
#include <utility>

#include "game/passives/passive_tables.h"

namespace qm {
namespace {

// The folder constants end in a slash, as the helpers simply append the file name to them.
constexpr const char* PERK_FOLDER = "Graphics/UI/remakeperkicons/";
constexpr const char* PORTRAIT_FOLDER = "Graphics/Portraits/";
constexpr const char* CARD_FOLDER = "Graphics/UI/remakeskillicons/";
constexpr const char* SKILL_FOLDER = "Graphics/UI/skills/";

// Shop perks and cursed perks: a picture of the perk folder and a start stack.
PassiveRecord perk(int id, std::string name, std::string_view file, double start_stack) {
  // Also the base for event() and difficulty(), which change its result. TYPE, desc, prices and
  // weeks keep the defaults of PassiveRecord.
  PassiveRecord r;
  r.passive_id = id;
  r.name = std::move(name);
  // The file name includes its extension, unlike the stems of the card table. It is turned into a
  // std::string because a string_view cannot be added to a plain character pointer.
  r.thumbnail = PERK_FOLDER + std::string(file);
  r.start_stack = start_stack;
  return r;
}

// Weekly events all start at stack 5; `weeks` empty is a row never offered.
PassiveRecord event(int id, std::string name, std::string_view file, std::vector<int> weeks) {
  // The fixed 5 goes in as the start stack, so an event row cannot choose another one here.
  PassiveRecord r = perk(id, std::move(name), file, 5);
  r.spawn_week = std::move(weeks);
  return r;
}

// Both ends are included: (2, 7) gives 2, 3, 4, 5, 6, 7. If first is greater than last the list is
// empty, which for an event means never offered.
std::vector<int> weeks_from_to(int first, int last) {
  std::vector<int> weeks;
  for (int w = first; w <= last; ++w) {
    weeks.push_back(w);
  }
  return weeks;
}

// Character passives show their character's portrait.
PassiveRecord character(int id, std::string name, int portrait) {
  PassiveRecord r;
  r.passive_id = id;
  r.name = std::move(name);
  // Portrait 2 gives "Graphics/Portraits/TempPort2.png". One of the first two operands must be a
  // std::string, since two character pointers cannot be added.
  r.thumbnail = PORTRAIT_FOLDER + std::string("TempPort") + std::to_string(portrait) + ".png";
  r.start_stack = 0;
  // Character and difficulty rows are the only ones that set TYPE; perks and events keep the
  // default.
  r.TYPE = "PASSIVE";
  return r;
}

// These rows share name, picture and start stack, so nothing but the id tells one from another.
PassiveRecord difficulty(int id) {
  PassiveRecord r = perk(id, "DIFFICULTY MODIFIER", "difficulty_icon.png", 0);
  r.TYPE = "PASSIVE";
  return r;
}

// Rows are added in ascending id, with gaps between and inside the groups, so a row must be found
// by passive_id and not by its position.
std::vector<PassiveRecord> build() {
  std::vector<PassiveRecord> rows;
  auto add = [&rows](PassiveRecord r) { rows.push_back(std::move(r)); };

  // The collection's stand-in for a passive not seen yet; no run holds it.
  PassiveRecord locked;
  // Filled by hand because its picture lies in the card folder, which none of the helpers use. The
  // card table has its own LOCKED row with the same number, 999; the two tables are separate.
  locked.passive_id = 999;
  locked.name = "LOCKED";
  locked.thumbnail = CARD_FOLDER + std::string("lock.png");
  locked.start_stack = 0;
  add(locked);

  // Shop perks. 2041 to 2044 were never made.
  PassiveRecord recycler = perk(2001, "RECYCLER", "recycle.png", 0);
  // The only shop perk row that sets desc here, hence the named record in place of a direct add().
  recycler.desc = "EVERY TIME A QUEUED CARD IS REMOVED, PRICE +9%";
  add(recycler);
  add(perk(2002, "RAPIDFIRE", "rapidfire.png", 0));
  add(perk(2003, "REBOUND", "rebound.png", 0));
  add(perk(2004, "ON THE ROLL", "on_a_roll.png", 0));
  add(perk(2005, "CROWLIKE", "crowlike.png", 0));
  add(perk(2006, "POACHER", "poacher.png", 0));
  add(perk(2007, "FOMO", "fomo.png", 0));
  add(perk(2008, "RISK TAKER", "risktaker.png", 0));
  add(perk(2009, "ONE TRICK PONY", "pony.png", 0));
  // File names are used as written, and this one is upper case among lower-case ones, so its case
  // matters where file names are case-sensitive.
  add(perk(2010, "CONTRARIAN", "CONTRARIAN.png", 0));
  add(perk(2011, "EFFICIENT", "efficient.png", 0));
  add(perk(2012, "STRATEGIST", "strategist.png", 0));
  add(perk(2013, "CLOWN", "clown.png", 0));
  add(perk(2014, "ANTIWORK", "antiwork.png", 0));
  add(perk(2015, "SOCIAL BUTTERFLY", "butterfly.png", 0));
  add(perk(2016, "TOGETHER STRONG", "together_strong.png", 0));
  add(perk(2017, "BOTTOM FISHER", "fishing.png", 0));
  add(perk(2018, "FEEDER", "feeder.png", 0));
  add(perk(2019, "GORILLA MARKETING", "gorilla.png", 0));
  add(perk(2020, "PAY TO WORK", "paytowork.png", 0));
  // The last number is the start stack and follows no pattern across the ids: 0 up to 2020, 10
  // here, then mostly 1 and later 3.
  add(perk(2021, "OPTIONEER", "option.png", 10));
  add(perk(2022, "SCHEMER", "schemer.png", 1));
  add(perk(2023, "FINAL SPRINT", "sprint.png", 1));
  add(perk(2024, "DEALER", "dealer.png", 1));
  add(perk(2025, "ADDICT", "addict.png", 1));
  add(perk(2026, "PHARMACIST", "pharmacist.png", 1));
  add(perk(2027, "OVERDOSE", "overdose.png", 0));
  add(perk(2028, "BIGGER BRAIN", "intelligence.png", 1));
  add(perk(2029, "CONSISTENT", "consistent.png", 1));
  add(perk(2030, "NOT MY BUSINESS", "notmybusiness.png", 1));
  add(perk(2031, "ACCELERATE", "accel.png", 1));
  add(perk(2032, "COPYCAT", "copycat.png", 1));
  add(perk(2033, "CORRUPTED", "corruption.png", 3));
  add(perk(2034, "HOSTILE TAKEOVER", "hostile_takeover.png", 3));
  add(perk(2035, "REVOLUTIONARY", "revolutionary.png", 3));
  add(perk(2036, "ONE TOOL", "one_tool.png", 3));
  add(perk(2037, "CONSUMERIST", "consumerist.png", 3));
  add(perk(2038, "AUTOMATIVE", "automative.png", 3));
  add(perk(2039, "CONTROL FREAK", "control_freak.png", 3));
  add(perk(2040, "DATA MINER", "data_miner.png", 3));
  add(perk(2045, "PERSISTENT", "steady.png", 3));
  add(perk(2046, "COMMON GROUND", "common_ground.png", 3));
  add(perk(2047, "VIP", "vip.png", 3));
  add(perk(2048, "HOT TEMPERED", "hot_tempered.png", 3));
  add(perk(2049, "RUNNERS UP", "runners_up.png", 3));
  add(perk(2050, "DOUBLE DOWN", "double_down.png", 3));
  add(perk(2051, "LUCKY", "lucky.png", 3));
  add(perk(2052, "RICH GET RICHER", "rich_get_richer.png", 3));
  add(perk(2053, "RESETTER", "resetter.png", 3));
  add(perk(2054, "THE SHORT", "the_short.png", 3));
  add(perk(2055, "THE LONG", "the_long.png", 3));
  add(perk(2056, "UNDERDOG", "underdog.png", 3));
  add(perk(2057, "JOKER", "joker.png", 3));
  add(perk(2058, "ARCHER", "archer.png", 3));
  add(perk(2059, "HARMONY", "harmony.png", 3));

  // Cursed perks. 2507 was never named; it and FICKLE are kept rows nothing grants.
  add(perk(2501, "FINAL SPRINT+", "sprint+.png", 3));
  add(perk(2502, "RAPIDFIRE+", "rapidfire+.png", 3));
  add(perk(2503, "CONSISTENCE+", "consistent+.png", 3));
  add(perk(2504, "ANTIWORK+", "antiwork+.png", 3));
  add(perk(2505, "PHARMACIST+", "pharmacist+.png", 3));
  add(perk(2506, "BIGGER BRAIN+", "bigger_brain+.png", 3));
  // The name is empty, so code that shows or searches names must cope with that. The picture is
  // shared with 2033 and 2509, so it does not identify a row either.
  add(perk(2507, "", "corruption.png", 3));
  // The plus sign in the name does not decide the picture: this row uses "quadruple_down.png"
  // where others add a plus to the base perk's file.
  add(perk(2508, "DOUBLE DOWN+", "quadruple_down.png", 3));
  add(perk(2509, "FICKLE", "corruption.png", 3));
  add(perk(2510, "JUNKY", "junky.png", 3));
  add(perk(2511, "ANNIHILATE", "omnicidal.png", 3));
  add(perk(2512, "SEEKER", "occult.png", 3));
  // Starts at 50, while the plain ACCELERATE (2031) starts at 1.
  add(perk(2513, "ACCELERATE+", "accel+.png", 50));
  add(perk(2514, "SPEEDRUNNER", "speedrunner.png", 0));

  // Weekly market events. 10000 is the first entry of every run's list of chosen
  // events and has neither weeks nor a start stack; 10010 has no weeks either.
  PassiveRecord placeholder;
  placeholder.passive_id = 10000;
  placeholder.name = "placeholder";
  placeholder.thumbnail = SKILL_FOLDER + std::string("snail.png");
  placeholder.desc = "null";
  placeholder.price = 1;
  placeholder.sellprice = 1;
  // Leaves the row with no start stack at all. The locked row above sets 0, which is a value, so a
  // reader has to test for presence before using it.
  placeholder.start_stack.reset();
  add(placeholder);
  add(event(10001, "RECESSION", "event_recession2.png", weeks_from_to(2, 7)));
  add(event(10002, "UNUSUAL ACTIVITY", "event_unusual.png", {}));
  add(event(10003, "UNCERTAINTY", "event_uncertainty.png", weeks_from_to(2, 8)));
  add(event(10004, "UPTURN", "event_correction.png", weeks_from_to(2, 8)));
  // Having weeks does not put an event in the pool: 10005, 10012 and 10013 have weeks here but are
  // not listed in passive_pool_tables().
  add(event(10005, "VOLATILE", "event_volatile.png", weeks_from_to(1, 4)));
  add(event(10006, "ZERO-INTEREST", "event_zeroint.png", weeks_from_to(1, 4)));
  add(event(10007, "FALLING KNIFE", "event_volatile.png", {}));
  add(event(10008, "PICKER'S MARKET", "picker.png", weeks_from_to(1, 8)));
  add(event(10009, "ONE SHOT", "oneshot.png", {}));
  // Made with perk(), which leaves spawn_week untouched, and given the events' start stack of 5 by
  // hand.
  add(perk(10010, "none", "event_volatile.png", 5));
  // Listed one by one because weeks 2 and 3 are left out, which weeks_from_to() cannot express.
  // 10015 and 10019 skip weeks as well.
  add(event(10011, "CHOICES MATTER", "event_choices_matter.png", {1, 4, 5, 6, 7, 8}));
  add(event(10012, "OVERHEATED", "event_overheated.png", weeks_from_to(4, 7)));
  add(event(10013, "MONOPOLY", "event_antimonopoly.png", weeks_from_to(2, 8)));
  add(event(10014, "RESTRUCTURING", "event_restructuring.png", weeks_from_to(1, 8)));
  add(event(10015, "STAMPEDE", "event_stampede.png", {1, 3, 4, 5, 6, 7}));
  add(event(10016, "LOCKDOWN", "lockdown.png", weeks_from_to(1, 8)));
  add(event(10017, "DULL MARKET", "dull.png", weeks_from_to(3, 8)));
  add(event(10018, "HOLIDAYS", "holiday.png", weeks_from_to(2, 7)));
  add(event(10019, "CURSED", "event_cursed.png", {1, 4, 5, 6, 7, 8}));
  add(event(10020, "INEFFICIENT", "inefficient.png", weeks_from_to(2, 8)));
  add(event(10021, "BLACK FRIDAY", "event_blackfriday.png", weeks_from_to(2, 8)));
  add(event(10022, "OIL SHOCK", "oil_shock.png", weeks_from_to(1, 8)));
  add(event(10023, "DEMAND SHOCK", "demand_shock.png", weeks_from_to(2, 8)));

  // Character passives, pictured by their character's portrait.
  add(character(20000, "MANUAL TRADING - III", 2));
  add(character(20001, "MANUAL TRADING - I", 2));
  add(character(20002, "MANUAL TRADING - II", 2));
  add(character(20003, "MANUAL TRADING - I", 2));
  add(character(20004, "TOGETHER STRONG I", 3));
  add(character(20005, "TOGETHER STRONG II", 3));
  add(character(20006, "MONOPOLIZE I", 5));
  add(character(20007, "MONOPOLIZE II", 5));
  add(character(20008, "BIRD IN HAND", 4));
  add(character(20009, "GRINDSTONE I", 6));
  add(character(20010, "GLITCHED I", 7));
  add(character(20011, "GLITCHED II", 7));
  add(character(20012, "GLITCHED III", 7));
  add(character(20013, "GRINDSTONE II", 6));
  add(character(20014, "ROT I", 8));
  add(character(20015, "ROT II", 8));
  add(character(20016, "SLUSH FUND I", 9));
  add(character(20017, "SLUSH FUND II", 9));
  add(character(20018, "POPULAR MIND", 10));
  add(character(20019, "BEYOND EARTH", 11));
  add(character(20020, "SLUSH FUND III", 9));
  add(character(20021, "SLUSH FUND IV", 9));
  add(character(20100, "QUILLMORE", 1));

  // Difficulty modifiers.
  for (int id = 30000; id <= 30007; ++id) {
    // The loop includes its upper bound, so it adds eight rows, 30000 to 30007.
    add(difficulty(id));
  }
  return rows;
}

}  // namespace

// Built once on the first call and never changed afterwards, so callers may hold on to references
// into it.
const std::vector<PassiveRecord>& passive_table() {
  static const std::vector<PassiveRecord> rows = build();
  return rows;
}

// The pools hold ids as decimal text, while passive_id in the rows is a number, so one side has to
// be converted before they can be matched.
const PassivePoolTables& passive_pool_tables() {
  // The five lists fill the members of PassivePoolTables by position, so their order must follow
  // the order of the declaration; swapping two lists of the same type would still compile. No id
  // appears twice. A row in the table need not be in a pool: 2003 and 2503, for example, are in
  // none. The fourth list holds cursed perks and also 2020, so a pool cannot be worked out from
  // the id range.
  static const PassivePoolTables pools = {
      {"2005", "2012", "2014", "2023", "2029", "2030", "2031", "2051", "2035", "2036", "2037",
       "2039", "2040", "2045", "2048", "2049", "2054", "2055", "2059"},
      {"2001", "2011", "2006", "2007", "2008", "2015", "2018", "2025", "2027", "2028", "2026",
       "2056", "2034", "2038", "2046", "2047", "2058"},
      {"2002", "2009", "2019", "2032", "2052", "2053", "2057"},
      {"2020", "2501", "2502", "2508", "2511", "2510", "2505", "2506", "2512", "2513", "2514"},
      {"10001", "10003", "10004", "10006", "10008", "10011", "10014", "10015", "10016", "10017",
       "10018", "10019", "10020", "10021", "10022", "10023"},
  };
  return pools;
}

}  // namespace qm
