// Description pieces (headers by pool, the weekly closing line, the fixed-width rule)
// and the shop's perk offers drawn through the offer filters.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "engine/io/random.h"
#include "engine/io/translation.h"
#include "game/core/main_screen.h"
#include "game/passives/passive_desc.h"
#include "game/passives/passive_dic.h"
#include "game/passives/passive_functions.h"
#include "game/passives/passive_offers.h"

namespace qm {
namespace {

// The pools hold ids as decimal strings, so membership is a string comparison; callers pass
// "2011"-style text, not ints.
bool contains(const std::vector<std::string>& list, const std::string& id) {
  return std::find(list.begin(), list.end(), id) != list.end();
}

// ---- Texts ----

TEST(PassiveTexts, HeadersFollowThePoolOrTheIdRange) {
  // The locale is shared by the whole process, and the expected headers are the English ones, so
  // the test chooses it before asking for any text.
  eng::set_locale("en");
  const PassiveDic& dic = PassiveDic::instance();
  struct Case {
    int id;
    std::string header;
  };
  // The first four ids come from the pools, so their header follows pool membership. The four
  // written-out ids, 20100 down to 30007, share the UNIQUE header by their number alone. The event
  // at the end must have no header. at(0) throws on an empty pool, which fails the test instead of
  // reading past the end.
  const std::vector<Case> cases = {
      {std::stoi(dic.norm_pool.at(0)), ""},
      {std::stoi(dic.rare_pool.at(0)), "[color=Paleturquoise][b]UNCOMMON[/b][/color]\n\n"},
      {std::stoi(dic.legendary_pool.at(0)), "[color=goldenrod][b]RARE[/b][/color]\n\n"},
      {std::stoi(dic.cursed_pool.at(0)), "[color=Mediumorchid][b]CURSED[/b][/color]\n\n"},
      {20100, "[color=aqua][b]UNIQUE[/b][/color]\n\n"},
      {20003, "[color=aqua][b]UNIQUE[/b][/color]\n\n"},
      {30000, "[color=aqua][b]UNIQUE[/b][/color]\n\n"},
      {30007, "[color=aqua][b]UNIQUE[/b][/color]\n\n"},
      {std::stoi(dic.all_event_pool.at(0)), ""},
  };
  for (const Case& c : cases) EXPECT_EQ(passive_header(c.id), c.header) << c.id;

  // The two additions exclude each other here: the event gets no header but gains the closing
  // line, while 30000 gains the header and no closing line. The body itself must come through
  // unchanged in both.
  const int weekly = std::stoi(dic.all_event_pool.at(0));
  EXPECT_EQ(passive_description(weekly, "BODY"), "BODY\n\n(EFFECT REMOVED WHEN THIS WEEK ENDS)");
  EXPECT_EQ(passive_description(30000, "BODY"), "[color=aqua][b]UNIQUE[/b][/color]\n\nBODY");
}

// Every weekly event's text ends with the closing line, once, after all its rules;
// CHOICES MATTER has two.
TEST(PassiveTexts, EveryEventClosesWithTheWeeksEndLineAfterItsRules) {
  // The two leading newlines belong to the searched text, so the blank line before the closing
  // words is checked along with them.
  const std::string closing = "\n\n(EFFECT REMOVED WHEN THIS WEEK ENDS)";
  const PassiveDic& dic = PassiveDic::instance();
  // With an empty pool the loop below would check nothing and still pass.
  ASSERT_FALSE(dic.all_event_pool.empty());
  for (const std::string& id : dic.all_event_pool) {
    const std::string text = dic.setup_desc(std::stoi(id));
    SCOPED_TRACE(id + ": " + text);
    // This must stop the test rather than only report: for a text shorter than the closing line
    // the unsigned subtraction below wraps round and substr throws. Being strictly greater, it
    // also demands some rule text in front.
    ASSERT_GT(text.size(), closing.size());
    EXPECT_EQ(text.substr(text.size() - closing.size()), closing);
    // find returns the first occurrence. It equals the position at the very end only when no
    // earlier copy of the line exists.
    EXPECT_EQ(text.find(closing), text.size() - closing.size()) << "the line stands once";
  }
  // The event with two rules shows the order: both rules stand as separate paragraphs, and a
  // single closing line follows the second.
  EXPECT_EQ(dic.setup_desc(10011),
            "YOU CAN SELECT ANY AMOUNT OF CARDS IN CARD SELECTION, BETWEEN 0 TO 6.\n\nCOST TO "
            "REROLL CARDS INCREASED BY +2." + closing);
}

// Each difficulty modifier says its rule under its header, both where a run holds it
// (the passive row) and where the title shows it without a run (the character preview).
TEST(PassiveTexts, EveryDifficultyModifierSaysItsRule) {
  eng::set_locale("en");
  const std::string unique = "[color=aqua][b]UNIQUE[/b][/color]\n\n";
  const std::vector<std::pair<int, std::string>> cases = {
      {30000, "WEEK 8 IS THE NEW TARGET."},
      {30001, "DAILY TOKENS REDUCED TO 3."},
      {30002, "WEEKLY TARGETS INCREASED."},
      {30003, "COST FOR MOVING AND DISCARDING CARDS IN QUEUE SCALE FASTER."},
      {30004, "WEEKLY TARGETS FURTHER INCREASED."},
      {30006, "WEEKLY TARGETS INCREASED."},
      {30007, "EVENTS SPAWN IN WEEK 1 AS WELL."},
  };
  // The same sentence is asked of two sources, the dictionary and the effects registry. The
  // registry call passes two null pointers, so its text has to come out without a run or a held
  // button to read from.
  const PassiveEffects& effects = PassiveEffects::instance();
  for (const auto& [id, body] : cases) {
    SCOPED_TRACE(id);
    EXPECT_EQ(PassiveDic::instance().setup_desc(id), unique + body);
    EXPECT_EQ(effects.setup_desc(id, nullptr, nullptr), unique + body);
  }
}

// The values are cut to four characters, counting the separator: 0.1 is padded to 0.10, 12.5 fits
// as it is, 10 becomes 10.0, and 125 keeps its trailing point as "125.". German and French put a
// comma in the same place.
TEST(PassiveTexts, FixedWidthValues) {
  struct Case {
    const char* locale;
    double value;
    const char* text;
  };
  const std::vector<Case> cases = {
      {"en", 0.1, "0.10"}, {"en", 1, "1.00"},    {"en", 0.05, "0.05"},
      {"en", 2.5, "2.50"}, {"en", 12.5, "12.5"}, {"en", 10, "10.0"},
      {"en", 125, "125."}, {"de", 0.1, "0,10"},  {"fr", 1, "1,00"},
  };
  for (const Case& c : cases) {
    eng::set_locale(c.locale);
    EXPECT_EQ(fixed_width_value(c.value), c.text) << c.locale << " " << c.value;
  }
  // EXPECT lets the test run on after a failure, so this line is reached either way, and tests
  // that read English text without choosing a locale are not left with French.
  eng::set_locale("en");
}

// ---- Offers ----

class PerkOfferTest : public ::testing::Test {
 protected:
  // Clears the registry, takes out the perks' own functions, then installs four filters with known
  // answers, one per pool. The order matters: unregistering after the filters were installed would
  // remove them too.
  void SetUp() override {
    eng::set_locale("en");
    // The draw tests use the global generator, so a constant seed makes each test's draws
    // repeatable.
    eng::rng().seed(11);
    PassiveEffects::instance().reset();
    const PassiveDic& dic = PassiveDic::instance();
    // Only the filters below act: the perks' own are set aside.
    for (const auto* pool : {&dic.norm_pool, &dic.rare_pool, &dic.legendary_pool, &dic.cursed_pool})
      for (const std::string& id : *pool) PassiveEffects::instance().unregister_passive(std::stoi(id));
    // Filters by the run's character and its difficulty, on one id of each pool.
    by_character_ = dic.norm_pool.at(0);
    by_difficulty_ = dic.rare_pool.at(0);
    never_ = dic.legendary_pool.at(0);
    cursed_ = dic.cursed_pool.at(0);
    // The filter receives the run each time it is asked and captures nothing, so tests may change
    // portrait_id or difficulty afterwards and see the new answer. A null run is refused by the
    // first half of the condition.
    filter(by_character_, [](MainScreen* run) { return run && run->portrait_id != 2; });
    filter(by_difficulty_, [](MainScreen* run) { return run && run->difficulty >= 3; });
    // This one ignores the run, so exactly one id of the legendary pool is missing whatever
    // character or difficulty a test sets.
    filter(never_, [](MainScreen*) { return false; });
    filter(cursed_, [](MainScreen* run) { return run && run->portrait_id == 9; });
    run_ = std::make_unique<MainScreen>();
  }
  // The registry outlives the test, so it is reset here; otherwise the four filters and the
  // unregistered perks would carry over to whichever test runs next.
  void TearDown() override {
    run_.reset();
    PassiveEffects::instance().reset();
  }
  // Replaces whatever is registered for the id with an entry that has only an offer filter.
  // Because it unregisters first, a test can call it again on an id that SetUp already filtered,
  // as the fallback tests do for whole pools.
  static void filter(const std::string& id, PassiveFunctions::Filter f) {
    PassiveEffects::instance().unregister_passive(std::stoi(id));
    PassiveFunctions fns;
    fns.can_be_spawned = std::move(f);
    PassiveEffects::instance().register_passive(std::stoi(id), std::move(fns));
  }

  // Kept as strings because the offer pools are compared as strings; filter() converts them to the
  // ints that the registry takes.
  std::string by_character_, by_difficulty_, never_, cursed_;
  std::unique_ptr<MainScreen> run_;
};

TEST_F(PerkOfferTest, FiltersKeepWhatTheRunMayBeOffered) {
  struct Case {
    int character;
    int difficulty;
    bool character_kept, difficulty_kept, cursed_kept;
  };
  // Each row changes only what the filters read. For {2, 3} the character filter refuses portrait
  // 2 while difficulty 3 sits exactly on the >= 3 limit and passes; for {9, 5} all three
  // conditions hold, so only the legendary id is dropped.
  const std::vector<Case> cases = {
      {1, 0, true, false, false},
      {2, 0, false, false, false},
      {2, 3, false, true, false},
      {9, 5, true, true, true},
  };
  const PassiveDic& dic = PassiveDic::instance();
  for (const Case& c : cases) {
    run_->portrait_id = c.character;
    run_->difficulty = c.difficulty;
    // The pools are filtered anew in each round, after the run's fields are set, since the result
    // reflects the run at the moment of the call.
    PerkOfferPools pools = filtered_perk_pools(perk_spawn_test(run_.get()));
    const std::string where =
        "character " + std::to_string(c.character) + " difficulty " + std::to_string(c.difficulty);
    EXPECT_EQ(contains(pools.norm, by_character_), c.character_kept) << where;
    EXPECT_EQ(contains(pools.rare, by_difficulty_), c.difficulty_kept) << where;
    EXPECT_FALSE(contains(pools.legendary, never_)) << where;
    EXPECT_EQ(contains(filtered_cursed_pool(perk_spawn_test(run_.get())), cursed_), c.cursed_kept) << where;
    // Ids without a filter are always kept, in pool order.
    EXPECT_EQ(pools.norm.size() + (c.character_kept ? 0 : 1), dic.norm_pool.size()) << where;
    // The pool must be short by exactly one: its refused id is gone and no unfiltered id went with
    // it.
    EXPECT_EQ(pools.legendary.size() + 1, dic.legendary_pool.size()) << where;
  }
}

TEST_F(PerkOfferTest, TiersComeFromTheShopChance) {
  // 0 never passes a draw from 1 to 100; 100 x 1.6 always does.
  for (int i = 0; i < 200; ++i) EXPECT_EQ(draw_offer_tier(eng::rng(), 0), OfferTier::Common);
  // With the chance at 100 the common tier cannot come up, so what remains to measure is the split
  // between the two better tiers. The ASSERT below also justifies the counting, which books
  // anything other than Uncommon as rare.
  int uncommon = 0, rare = 0;
  for (int i = 0; i < 4000; ++i) {
    OfferTier t = draw_offer_tier(eng::rng(), 100);
    ASSERT_NE(t, OfferTier::Common);
    (t == OfferTier::Uncommon ? uncommon : rare) += 1;
  }
  // At 4000 draws the standard deviation of this share is about 0.007, so the margin of 0.03 is
  // more than four deviations wide and still tells 3 to 1 from other simple ratios.
  EXPECT_NEAR(uncommon / 4000.0, 0.75, 0.03);
  EXPECT_NEAR(rare / 4000.0, 0.25, 0.03);
}

TEST_F(PerkOfferTest, OffersOfATierDifferAndAnEmptyTierFallsBackToCommon) {
  const PassiveDic& dic = PassiveDic::instance();
  // Portrait 2 makes the character filter refuse its common id, which gives the loop an id that
  // must not turn up.
  run_->portrait_id = 2;
  for (int round = 0; round < 50; ++round) {
    // A shop chance of 0 puts all three offers in the common tier, so both the pool and the filter
    // can be checked on each of them. The set below has three entries only if no id repeats.
    std::vector<std::string> common = draw_perk_offers(eng::rng(), perk_spawn_test(run_.get()), 0);
    ASSERT_EQ(common.size(), 3u);
    EXPECT_EQ(std::set<std::string>(common.begin(), common.end()).size(), 3u);
    for (const std::string& id : common) {
      EXPECT_TRUE(contains(dic.norm_pool, id)) << id;
      EXPECT_NE(id, by_character_) << "filtered out for this character";
    }
  }
  // Every rare id refused: the rare draws come from the whole common pool.
  for (const std::string& id : dic.legendary_pool) filter(id, [](MainScreen*) { return false; });
  for (const std::string& id : dic.rare_pool) filter(id, [](MainScreen*) { return false; });
  // A chance of 100 never yields the common tier, so common ids here can only come from the
  // fallback. Unlike above, by_character_ is not ruled out, since the fallback does not apply the
  // filters.
  for (int round = 0; round < 20; ++round) {
    for (const std::string& id : draw_perk_offers(eng::rng(), perk_spawn_test(run_.get()), 100))
      EXPECT_TRUE(contains(dic.norm_pool, id)) << id;
  }
}

// With each cursed id refused, any offer at all has to be one that its filter turned down. Three
// offers must still come out, so a cursed pack is not left short.
TEST_F(PerkOfferTest, CursedPacksFallBackToTheWholeCursedPool) {
  const PassiveDic& dic = PassiveDic::instance();
  for (const std::string& id : dic.cursed_pool) filter(id, [](MainScreen*) { return false; });
  std::vector<std::string> offers = draw_cursed_offers(eng::rng(), perk_spawn_test(run_.get()));
  ASSERT_EQ(offers.size(), 3u);
  for (const std::string& id : offers) EXPECT_TRUE(contains(dic.cursed_pool, id)) << id;
}

}  // namespace
}  // namespace qm
