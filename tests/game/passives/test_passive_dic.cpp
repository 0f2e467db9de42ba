// The passive table, its pools, the id and tier lookups, the collection views
// and the weekly event filters.

#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <set>
#include <tuple>

#include "engine/io/log_capture.h"
#include "game/passives/passive_dic.h"
#include "game/title/save_num_tables.h"

namespace qm {
namespace {

using Kind = PassiveDic::Kind;
using Tier = PassiveDic::Tier;
using Ids = std::vector<std::string>;
using Weeks = std::optional<std::vector<int>>;

// Shared and const: the tests that install a source, damage a pool or count warnings build a
// PassiveDic of their own, so that nothing they do reaches the others.
const PassiveDic& dic() {
  return PassiveDic::instance();
}

// Stored as desc in many rows, whatever the perk does. setup_desc() does not fall back on a row's
// desc: without an installed source it gives an empty text.
const std::string COMMON = "FIRST CARD IN QUEUE TRIGGERS ONCE MORE";
// A std::string and not a literal, so that it can be joined to a file name with +.
const std::string PERKS = "Graphics/UI/remakeperkicons/";


// --- rows ---------------------------------------------------------------------------------

struct RowCase {
  int id;
  std::string name;
  std::string thumbnail;
  std::string desc;
  int price;
  int sellprice;
  // No value means the row lacks the key, which differs from a stack of 0: row 10000 has none, row
  // 999 has 0.
  std::optional<double> start_stack;
  // Three states count here: no value for a row without the key, an empty list for an event that
  // has the key but no week, such as 10002, and a list of weeks.
  Weeks spawn_week;
  // Holds "PASSIVE" in the character and difficulty rows below and is absent from the others.
  std::optional<std::string> type;
};

TEST(PassiveDicRows, RowsOfEveryKindHoldTheirOwnValues) {
  const std::vector<int> weeks_2_to_8 = {2, 3, 4, 5, 6, 7, 8};
  // Names are compared exactly as stored, including the empty one of 2507 and the word "none" of
  // 10010.
  const std::vector<RowCase> cases = {
      {999, "LOCKED", "Graphics/UI/remakeskillicons/lock.png", COMMON, 7, 0, 0, std::nullopt,
       std::nullopt},
      {2001, "RECYCLER", PERKS + "recycle.png", "EVERY TIME A QUEUED CARD IS REMOVED, PRICE +9%", 7,
       0, 0, std::nullopt, std::nullopt},
      {2010, "CONTRARIAN", PERKS + "CONTRARIAN.png", COMMON, 7, 0, 0, std::nullopt, std::nullopt},
      {2021, "OPTIONEER", PERKS + "option.png", COMMON, 7, 0, 10, std::nullopt, std::nullopt},
      {2027, "OVERDOSE", PERKS + "overdose.png", COMMON, 7, 0, 0, std::nullopt, std::nullopt},
      {2045, "PERSISTENT", PERKS + "steady.png", COMMON, 7, 0, 3, std::nullopt, std::nullopt},
      {2507, "", PERKS + "corruption.png", COMMON, 7, 0, 3, std::nullopt, std::nullopt},
      {2508, "DOUBLE DOWN+", PERKS + "quadruple_down.png", COMMON, 7, 0, 3, std::nullopt,
       std::nullopt},
      {2513, "ACCELERATE+", PERKS + "accel+.png", COMMON, 7, 0, 50, std::nullopt, std::nullopt},
      {2514, "SPEEDRUNNER", PERKS + "speedrunner.png", COMMON, 7, 0, 0, std::nullopt, std::nullopt},
      {10000, "placeholder", "Graphics/UI/skills/snail.png", "null", 1, 1, std::nullopt,
       std::nullopt, std::nullopt},
      {10001, "RECESSION", PERKS + "event_recession2.png", COMMON, 7, 0, 5,
       std::vector<int>{2, 3, 4, 5, 6, 7}, std::nullopt},
      {10002, "UNUSUAL ACTIVITY", PERKS + "event_unusual.png", COMMON, 7, 0, 5, std::vector<int>{},
       std::nullopt},
      {10008, "PICKER'S MARKET", PERKS + "picker.png", COMMON, 7, 0, 5,
       std::vector<int>{1, 2, 3, 4, 5, 6, 7, 8}, std::nullopt},
      {10010, "none", PERKS + "event_volatile.png", COMMON, 7, 0, 5, std::nullopt, std::nullopt},
      {10011, "CHOICES MATTER", PERKS + "event_choices_matter.png", COMMON, 7, 0, 5,
       std::vector<int>{1, 4, 5, 6, 7, 8}, std::nullopt},
      {10023, "DEMAND SHOCK", PERKS + "demand_shock.png", COMMON, 7, 0, 5, weeks_2_to_8,
       std::nullopt},
      {20003, "MANUAL TRADING - I", "Graphics/Portraits/TempPort2.png", COMMON, 7, 0, 0,
       std::nullopt, "PASSIVE"},
      {20019, "BEYOND EARTH", "Graphics/Portraits/TempPort11.png", COMMON, 7, 0, 0, std::nullopt,
       "PASSIVE"},
      {20100, "QUILLMORE", "Graphics/Portraits/TempPort1.png", COMMON, 7, 0, 0, std::nullopt,
       "PASSIVE"},
      {30005, "DIFFICULTY MODIFIER", PERKS + "difficulty_icon.png", COMMON, 7, 0, 0, std::nullopt,
       "PASSIVE"},
  };
  for (const RowCase& c : cases) {
    SCOPED_TRACE(c.id);
    const PassiveRecord* r = dic().find_item(c.id);
    // An ASSERT, because the lines below read through the pointer; one missing row ends the test,
    // and the trace names its id.
    ASSERT_NE(r, nullptr);
    EXPECT_EQ(r->passive_id, c.id);
    EXPECT_EQ(r->name, c.name);
    EXPECT_EQ(r->thumbnail, c.thumbnail);
    EXPECT_EQ(r->desc, c.desc);
    EXPECT_EQ(r->price, c.price);
    EXPECT_EQ(r->sellprice, c.sellprice);
    EXPECT_FALSE(r->char_skill);
    EXPECT_EQ(r->start_stack, c.start_stack);
    EXPECT_EQ(r->spawn_week, c.spawn_week);
    EXPECT_EQ(r->TYPE, c.type);
  }
}

TEST(PassiveDicRows, TheTableHoldsEachRangeWithoutGaps) {
  std::set<int> expected = {999, 20100};
  for (int id = 2001; id <= 2059; ++id) {
    // 2041 to 2044 are the one hole in the shop range, and other tests use these ids as examples
    // of an id without a row.
    if (id < 2041 || id > 2044) expected.insert(id);
  }
  for (int id = 2501; id <= 2514; ++id) expected.insert(id);
  for (int id = 10000; id <= 10023; ++id) expected.insert(id);
  for (int id = 20000; id <= 20021; ++id) expected.insert(id);
  for (int id = 30000; id <= 30007; ++id) expected.insert(id);
  // Checks the expected set itself before it is used: 2 single ids, 55 from the shop range, 14
  // cursed, 24 events, 22 characters and 8 difficulties make 125.
  ASSERT_EQ(expected.size(), 125u);
  std::set<int> held;
  for (const auto& [key, r] : dic().norm_items) {
    // The key has to be the id as text, or a lookup by text and one by number would disagree about
    // the same row.
    EXPECT_EQ(key, std::to_string(r.passive_id));
    held.insert(r.passive_id);
    // Every row's dictionary form is what the row says, keys in their usual order.
    const nlohmann::ordered_json& j = dic().item_json(r.passive_id);
    // ordered_json keeps keys in the order they were inserted, so begin() is the first one
    // written; plain json would sort them.
    EXPECT_EQ(j.begin().key(), "name") << key;
    // An unset field is left out of the dictionary form, not written as null, so code reading the
    // JSON has to test for the key.
    EXPECT_EQ(j.contains("start_stack"), r.start_stack.has_value()) << key;
    EXPECT_EQ(j.contains("spawn_week"), r.spawn_week.has_value()) << key;
  }
  // Comparing sets catches a missing row as well as one added outside these ranges. A new passive
  // has to be entered in the ranges above, and both totals of 125 change with it.
  EXPECT_EQ(held, expected);
  EXPECT_EQ(dic().norm_items_json().size(), 125u);
}

TEST(PassiveDicRows, AnIdWithoutARowIsReportedOnceAndShownLocked) {
  // A new object, because each one remembers which unknown ids it has reported; on the shared one
  // an earlier test could have used up the warning.
  const PassiveDic fresh;
  for (const std::string key : {"2041", "12345", "", "abc", "-1"}) {
    // Malformed keys such as the empty text or "abc" give null like any other unknown id, so a
    // caller need not check the form first.
    EXPECT_EQ(fresh.find_item(std::string_view(key)), nullptr) << key;
  }
  EXPECT_EQ(fresh.find_item(2044), nullptr);
  // Compares pointers: the text and the number lead to the same record, not to equal copies.
  EXPECT_EQ(fresh.find_item(std::string_view("2001")), fresh.find_item(2001));

  // Starts after the lookups above, so only the calls below are counted: seven in all, for two
  // different ids, giving two lines.
  eng::LogCapture log;
  for (int i = 0; i < 3; ++i) {
    // Unlike find_item(), item() answers with row 999 for an unknown id, so its result can be used
    // without a null check, but callers must not take it as proof that the row exists.
    EXPECT_EQ(fresh.item(2043).passive_id, 999);
    EXPECT_EQ(fresh.item("oops").passive_id, 999);
  }
  EXPECT_EQ(fresh.item_json(2043)["name"], "LOCKED");
  EXPECT_EQ(log.count(eng::LogLevel::Warn), 2u);  // one line per unknown id, however often asked
  EXPECT_TRUE(log.contains(eng::LogLevel::Warn, "\"2043\""));
  EXPECT_TRUE(log.contains(eng::LogLevel::Warn, "\"oops\""));
}

// --- id ranges and tiers -------------------------------------------------------------------

TEST(PassiveDicLookups, KindsFollowTheIdRanges) {
  // Tests both ends of the ranges and their exceptions. 2020 is cursed although it lies among the
  // shop perks, 20100 is a character although it lies outside 20000 to 20021, and 2041 in the hole
  // is Unknown.
  const std::vector<std::pair<int, Kind>> cases = {
      {999, Kind::Locked},        {2001, Kind::ShopPerk},     {2019, Kind::ShopPerk},
      {2020, Kind::CursedPerk},   {2021, Kind::ShopPerk},     {2041, Kind::Unknown},
      {2059, Kind::ShopPerk},     {2060, Kind::Unknown},      {2501, Kind::CursedPerk},
      {2507, Kind::CursedPerk},   {2514, Kind::CursedPerk},   {2515, Kind::Unknown},
      {10000, Kind::WeeklyEvent}, {10010, Kind::WeeklyEvent}, {10023, Kind::WeeklyEvent},
      {10024, Kind::Unknown},     {20000, Kind::Character},   {20021, Kind::Character},
      {20022, Kind::Unknown},     {20100, Kind::Character},   {30000, Kind::Difficulty},
      {30007, Kind::Difficulty},  {30008, Kind::Unknown},     {0, Kind::Unknown},
      {1000, Kind::Unknown},
  };
  for (const auto& [id, kind] : cases) {
    EXPECT_EQ(dic().kind_of(id), kind) << id;
  }
  // The weekly slot takes the whole range, row or not.
  for (const auto& [id, weekly] : std::vector<std::pair<int, bool>>{{9999, false},
                                                                    {10000, true},
                                                                    {10023, true},
                                                                    {19999, true},
                                                                    {20000, false},
                                                                    {2001, false}}) {
    // Not the same question as kind_of(), which calls 10024 Unknown although it lies inside this
    // range; swapping the two changes the answer for ids without a row.
    EXPECT_EQ(PassiveDic::is_weekly_event(id), weekly) << id;
  }
  for (const auto& [id, plain] : std::vector<std::pair<int, bool>>{{2001, true},
                                                                   {2059, true},
                                                                   {2020, false},
                                                                   {2501, false},
                                                                   {10003, false},
                                                                   {20100, false},
                                                                   {30000, false}}) {
    // 2020 is the case to watch: its number is in the shop range, yet it is cursed and must be
    // refused.
    EXPECT_EQ(PassiveDic::is_non_cursed_perk(id), plain) << id;
  }
}

TEST(PassiveDicLookups, ThePoolSetsTierAndSurcharge) {
  struct Case {
    std::string id;
    Tier tier;
    int surcharge;
  };
  // The tier comes from the pool that lists the id, not from its number or kind. 2503 is a cursed
  // perk by number but stands in no pool, so its tier is None. Events, characters and an id that
  // is no number also get None without failing.
  const std::vector<Case> cases = {
      {"2005", Tier::Common, 0},   {"2059", Tier::Common, 0}, {"2001", Tier::Uncommon, 5},
      {"2058", Tier::Uncommon, 5}, {"2002", Tier::Rare, 10},  {"2057", Tier::Rare, 10},
      {"2020", Tier::Cursed, 0},   {"2514", Tier::Cursed, 0}, {"2003", Tier::None, 0},
      {"2050", Tier::None, 0},     {"2503", Tier::None, 0},   {"10001", Tier::None, 0},
      {"20100", Tier::None, 0},    {"999", Tier::None, 0},    {"bogus", Tier::None, 0},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(dic().tier_of(c.id), c.tier) << c.id;
    EXPECT_EQ(dic().shop_surcharge(c.id), c.surcharge) << c.id;
  }
  EXPECT_EQ(dic().tier_of(2002), Tier::Rare);
  // Offer prices follow the run's pack price, never the rows' price of 7.
  for (const auto& [id, base, price] :
       std::vector<std::tuple<std::string, int, int>>{{"2005", 15, 15},
                                                      {"2001", 15, 20},
                                                      {"2002", 15, 25},
                                                      {"2020", 15, 15},
                                                      {"2002", 30, 40}}) {
    // The surcharge is added, not scaled with the base: 2002 costs 15 + 10 = 25 and 30 + 10 = 40.
    // A cursed perk costs the base alone.
    EXPECT_EQ(dic().offer_price(id, base), price) << id << " " << base;
  }
  // The shop perks of the pools, tier by tier, in their stored order.
  EXPECT_EQ(dic().norm_pool.size(), 19u);
  EXPECT_EQ(dic().rare_pool.size(), 17u);
  // Pool names and tier names do not match: 2002 and 2057 stand in legendary_pool, and tier_of()
  // calls them Rare.
  EXPECT_EQ(dic().legendary_pool, (Ids{"2002", "2009", "2019", "2032", "2052", "2053", "2057"}));
  // The order is part of the check, and it is not ascending: 2511 comes before 2510 and 2505.
  // Sorting the pool would fail here and change the order in which the custom picker lists it.
  EXPECT_EQ(dic().cursed_pool, (Ids{"2020", "2501", "2502", "2508", "2511", "2510", "2505", "2506",
                                    "2512", "2513", "2514"}));
  // A sample from the middle of a longer pool, which fails if an entry is inserted or moved before
  // it.
  EXPECT_EQ(dic().norm_pool[7], "2051");
  EXPECT_EQ(dic().rare_pool[10], "2026");
}

// --- collections ---------------------------------------------------------------------------

TEST(PassiveDicCollections, UnseenEntriesShowTheLockedPlaceholder) {
  struct Case {
    Ids list;
    std::vector<int> seen;
    std::vector<int> shown;
  };
  // The result has one entry for each list entry, in the order of the list and not of the seen
  // ids: {10023, 10001} still shows 10001 first. Seen ids that the list lacks, such as 2501 in the
  // second case, add nothing.
  const std::vector<Case> cases = {
      {{"2002", "2009", "2019"}, {}, {999, 999, 999}},
      {{"2002", "2009", "2019"}, {2009, 2501, 10003}, {999, 2009, 999}},
      {{"10001", "10023"}, {10023, 10001}, {10001, 10023}},
      // A list entry without a row is never shown as itself.
      {{"2041", "2005"}, {2041, 2005}, {999, 2005}},
      {{}, {2001}, {}},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(dic().collection_view(c.list, c.seen), c.shown);
  }
  EXPECT_EQ(dic().setup_desc(999), "NOT FOUND YET.");
  EXPECT_EQ(dic().item(999).name, "LOCKED");
}

TEST(PassiveDicCollections, ViewsListTheirPoolsInOrder) {
  const Ids perks = dic().perks_collection();
  // An ASSERT, because the slices below step up to 24 entries from the start and would run past
  // the end of a shorter list.
  ASSERT_EQ(perks.size(), 7u + 17u + 19u);
  EXPECT_EQ(Ids(perks.begin(), perks.begin() + 7), dic().legendary_pool);
  // The second slice ends at 7 + 17 = 24, where the common perks begin; these offsets have to move
  // when a pool grows.
  EXPECT_EQ(Ids(perks.begin() + 7, perks.begin() + 24), dic().rare_pool);
  EXPECT_EQ(Ids(perks.begin() + 24, perks.end()), dic().norm_pool);
  const Ids picker = dic().custom_picker_list();
  // The 11 cursed perks come first, then the 43 of the perks collection in the same order.
  ASSERT_EQ(picker.size(), 11u + 43u);
  EXPECT_EQ(Ids(picker.begin(), picker.begin() + 11), dic().cursed_pool);
  EXPECT_EQ(Ids(picker.begin() + 11, picker.end()), perks);
}

TEST(PassiveDicCollections, DescriptionsComeFromTheInstalledSource) {
  PassiveDic fresh;
  EXPECT_EQ(fresh.setup_desc(2001), "");  // nothing installed yet
  // Installed on the local object only. Texts are asked for at the time of the call, so the source
  // takes effect at once for an object that already exists.
  fresh.desc_source = [](int id) { return "text of " + std::to_string(id); };
  EXPECT_EQ(fresh.setup_desc(2001), "text of 2001");
  // 999 keeps its fixed text even with a source installed, so a locked entry does not show what
  // the source would say.
  EXPECT_EQ(fresh.setup_desc(999), "NOT FOUND YET.");
}

// --- weekly event filters ------------------------------------------------------------------

TEST(PassiveDicEvents, TheEventFilterRefusesRulesTheRunAlreadyHas) {
  struct Case {
    int who;
    // In these cases it changes the answer only for character 11, where it rules out 10001 and
    // 10021. Characters 2 and 9 are refused both events without it.
    bool short_sell;
    // Rules out 10011 for character 11, while character 1 with the same flag is still offered it.
    // Character 3 is refused without the flag.
    bool skip_card_sel;
    // Matters for 10015, which needs both 0 and 1 in the pool: {0, 1, 4} passes, while {0, 4}, {1,
    // 4} and an empty pool do not.
    std::vector<int> id_pool;
    int id;
    bool offered;
  };
  const std::vector<int> bull_bear = {0, 1, 4};
  // An id with no rule of its own passes, even 2001, which is no event. The filter alone therefore
  // does not show that an id is a weekly event or fits the week.
  const std::vector<Case> cases = {
      {1, false, false, bull_bear, 10001, true},  {2, false, false, bull_bear, 10001, false},
      {9, false, false, bull_bear, 10001, false}, {11, true, false, bull_bear, 10001, false},
      {11, false, false, bull_bear, 10001, true}, {2, false, false, bull_bear, 10021, false},
      {9, false, false, bull_bear, 10021, false}, {11, true, false, bull_bear, 10021, false},
      {5, false, false, bull_bear, 10021, true},  {3, false, false, bull_bear, 10011, false},
      {11, false, true, bull_bear, 10011, false}, {11, false, false, bull_bear, 10011, true},
      {1, false, true, bull_bear, 10011, true},   {2, false, false, bull_bear, 10011, true},
      {1, false, false, bull_bear, 10015, true},  {1, false, false, {0, 4}, 10015, false},
      {1, false, false, {1, 4}, 10015, false},    {8, false, false, {9, 2, 3}, 10015, false},
      {1, false, false, {}, 10015, false},        {2, true, true, {}, 10003, true},
      {9, true, true, {}, 10023, true},           {3, true, true, {}, 2001, true},
  };
  for (const Case& c : cases) {
    // Filled by position, so the order has to stay character, short sell, skip, pool; the two
    // flags are both bool and would swap without a compile error.
    const EventRulesRun run{c.who, c.short_sell, c.skip_card_sel, c.id_pool};
    EXPECT_EQ(dic().can_spawn_event(run, c.id), c.offered)
        << "char " << c.who << " short " << c.short_sell << " skip " << c.skip_card_sel << " id "
        << c.id;
  }
}

TEST(PassiveDicEvents, EventsAreOfferedOnlyInTheirWeeks) {
  struct Case {
    int id;
    std::vector<int> weeks_in;
    std::vector<int> weeks_out;
  };
  // Weeks form a list, not a range: 10011 comes in week 1 and from week 4, but not in 2 or 3. An
  // empty list, a missing one and an id without a row all mean no week at all.
  const std::vector<Case> cases = {
      {10001, {2, 7}, {1, 8}},    {10006, {1, 4}, {5, 0}}, {10011, {1, 4, 8}, {2, 3, 9}},
      {10015, {1, 3, 7}, {2, 8}}, {10017, {3, 8}, {2}},    {10023, {2, 8}, {1}},
      {10002, {}, {1, 2, 8}},     {10010, {}, {1, 2}},     {10000, {}, {1, 2}},
      {2001, {}, {1, 2}},         {12345, {}, {1, 2}},
  };
  for (const Case& c : cases) {
    for (int w : c.weeks_in) EXPECT_TRUE(dic().spawns_in_week(c.id, w)) << c.id << " week " << w;
    for (int w : c.weeks_out) EXPECT_FALSE(dic().spawns_in_week(c.id, w)) << c.id << " week " << w;
  }
}

TEST(PassiveDicEvents, AnOfferNeedsItsWeekTheFilterAndNoEarlierChoiceOrShowing) {
  const EventRulesRun vantrel{1, false, false, {0, 1, 4}};
  // Differs in the character, whom the filter refuses 10001, so the third case fails for that
  // reason alone.
  const EventRulesRun hand{2, false, false, {0, 1, 2}};
  // A run's history is not empty at the start but holds the placeholder 10000, which must not
  // block any other event.
  const std::vector<int> fresh_run = {10000};
  struct Case {
    // Points at the runs declared above, which outlive the list of cases.
    const EventRulesRun* run;
    int id;
    int week;
    std::vector<int> prev;
    // Ids shown in this visit are text, while earlier choices are numbers, so the same event is
    // looked up in two forms.
    Ids shown;
    bool offerable;
  };
  // Each refused case changes one thing against the first, so that a failure names the condition
  // that broke. The sixth shows that other ids already on display do not matter.
  const std::vector<Case> cases = {
      {&vantrel, 10001, 2, fresh_run, {}, true},
      {&vantrel, 10001, 1, fresh_run, {}, false},         // not its week
      {&hand, 10001, 2, fresh_run, {}, false},            // refused by the filter
      {&vantrel, 10001, 2, {10000, 10001}, {}, false},    // taken earlier in the run
      {&vantrel, 10001, 2, fresh_run, {"10001"}, false},  // already shown this visit
      {&vantrel, 10001, 2, fresh_run, {"10003", "2001"}, true},
      {&vantrel, 10002, 2, fresh_run, {}, false},  // never offered
  };
  for (const Case& c : cases) {
    EXPECT_EQ(dic().is_event_offerable(*c.run, c.id, c.week, c.prev, c.shown), c.offerable)
        << c.id << " week " << c.week;
  }
}

// --- references ----------------------------------------------------------------------------

TEST(PassiveDicCheck, RealTablesAreClean) {
  // Has to exist before check_references() runs, because that call writes the warnings as well as
  // returning the lines.
  eng::LogCapture log;
  EXPECT_EQ(dic().check_references(), std::vector<std::string>{});
  EXPECT_EQ(log.count(eng::LogLevel::Warn), 0u);
}

TEST(PassiveDicCheck, ListsNamingMissingOrMisplacedRowsAreReported) {
  // The pools are open members, so the damage goes straight into this object's lists; the shared
  // tables stay as they are.
  PassiveDic damaged;
  damaged.norm_pool.push_back("2041");       // no row
  damaged.norm_pool.push_back("2005");       // listed twice
  damaged.rare_pool.push_back("2501");       // a cursed perk among the shop perks
  damaged.legendary_pool.push_back("2012");  // also common
  damaged.cursed_pool.push_back("2003");     // not cursed
  damaged.all_event_pool.push_back("10002");  // never offered in any week
  damaged.all_event_pool.push_back("20100");
  eng::LogCapture log;
  const std::vector<std::string> problems = damaged.check_references();
  // Seven wrong entries give eight lines. The second 2005 is reported as a duplicate and again as
  // standing in more than one tier, because the tier check counts listings; 2012 gets only the
  // tier line.
  const std::vector<std::string> expected = {
      "norm_pool names passive 2041, which has no row",
      "norm_pool lists passive 2005 twice",
      "rare_pool holds passive 2501, which is not a shop perk",
      "cursed_pool holds passive 2003, which is not a cursed perk",
      "all_event_pool holds passive 10002, which is not a weekly event offered in some week",
      "all_event_pool holds passive 20100, which is not a weekly event offered in some week",
      "passive 2005 stands in more than one shop tier",
      "passive 2012 stands in more than one shop tier",
  };
  for (const std::string& line : expected) {
    // Searched for, not compared in order, so the checks may run in another sequence. The size
    // check at the end rules out additional lines.
    EXPECT_TRUE(std::find(problems.begin(), problems.end(), line) != problems.end()) << line;
    EXPECT_TRUE(log.contains(eng::LogLevel::Warn, line)) << line;
  }
  EXPECT_EQ(problems.size(), expected.size());
}

TEST(PassiveDicCheck, EveryPassiveTheSetUpTablesGrantHasARowOfItsKind) {
  // A set, because several members may start with the same passive and only the distinct ids are
  // compared.
  std::set<int> granted_characters;
  for (const StartingPassivesRow& row : starting_passives_table()) {
    for (int id : row.ids) {
      EXPECT_EQ(dic().kind_of(id), Kind::Character) << row.member << " " << id;
      granted_characters.insert(id);
    }
  }
  // The four character rows no start table holds are the ones nothing grants.
  std::set<int> character_rows;
  for (const auto& [key, r] : dic().norm_items) {
    if (dic().kind_of(r.passive_id) == Kind::Character) character_rows.insert(r.passive_id);
  }
  // Taken out so that the comparison below can be exact. A new character row has to appear in the
  // start table or in this list, and one of these four has to leave the list once it is granted.
  for (int unused : {20000, 20001, 20005, 20013}) character_rows.erase(unused);
  EXPECT_EQ(granted_characters, character_rows);

  std::set<std::string> modifiers;
  for (const DifficultyRow& row : difficulty_table()) {
    for (const std::string& id : row.perks) {
      const PassiveRecord* r = dic().find_item(std::string_view(id));
      // Stops before the null pointer is read and names the difficulty row that holds the bad id.
      ASSERT_NE(r, nullptr) << row.key << " " << id;
      EXPECT_EQ(dic().kind_of(r->passive_id), Kind::Difficulty) << row.key << " " << id;
      modifiers.insert(id);
    }
  }
  EXPECT_FALSE(modifiers.count("30005"));
  // The ids 30000 to 30007 are eight rows, and without 30005, which no difficulty uses, seven
  // remain.
  EXPECT_EQ(modifiers.size(), 7u);
  // The second argument becomes the start of the message. Only a missing row is reported; a
  // character and a difficulty id in the same list pass, so check_ids() does not test the kind.
  EXPECT_EQ(dic().check_ids({20100, 2041, 30007}, "a test list"),
            std::vector<std::string>{"a test list names passive 2041, which has no row"});
}

}  // namespace
}  // namespace qm
