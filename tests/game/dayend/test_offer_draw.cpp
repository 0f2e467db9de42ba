// The shop's opening draws: card offers by tier and colour from the run's pools with
// their fallbacks, the two type offers and the upgrade offers.

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "engine/io/random.h"
#include "game/dayend/offer_draw.h"

namespace qm {
namespace {

using Ids = std::vector<std::string>;

bool in(const Ids& list, const std::string& id) {
  return std::find(list.begin(), list.end(), id) != list.end();
}

// Six pools, three per colour, with ids that tell where they came from.
struct Pools {
  // A leading 2 marks the negative row and a leading 1 the positive row, and the last two digits
  // separate the tiers: 01 to 04, 20 to 22 and 50 to 52. No id stands in two pools, so an offered
  // id names its source exactly.
  Ids norm_nega{"2101", "2102", "2103", "2104"};
  Ids rare_nega{"2120", "2121", "2122"};
  Ids legend_nega{"2150", "2151", "2152"};
  Ids norm_posi{"1101", "1102", "1103", "1104"};
  Ids rare_posi{"1120", "1121", "1122"};
  Ids legend_posi{"1150", "1151", "1152"};
};

// The six slots as the shop draws them: negative row first, into one list.
Ids draw_six(eng::Rng& rng, double chance, const Pools& p, Ids& current) {
  Ids offers;
  // Both loops hand the same `current` to draw_card, which adds its result there. That list is how
  // a later slot knows what earlier slots took, so it must be empty at the first call.
  for (int slot = 1; slot <= 3; ++slot)
    offers.push_back(
        OfferDraw::draw_card(rng, chance, p.norm_nega, p.rare_nega, p.legend_nega, current));
  for (int slot = 4; slot <= 6; ++slot)
    offers.push_back(
        OfferDraw::draw_card(rng, chance, p.norm_posi, p.rare_posi, p.legend_posi, current));
  return offers;
}

TEST(OfferDrawCards, SlotsComeFromTheirColoursTierOrTheFallback) {
  struct Case {
    const char* what;
    double chance;
    Pools pools;
    // Where each negative and each positive offer may come from ("1000" allowed when
    // listed).
    Ids nega_from;
    Ids posi_from;
  };
  const Pools full;
  Pools no_upper = full;
  no_upper.rare_nega.clear();
  no_upper.legend_nega.clear();
  no_upper.rare_posi.clear();
  no_upper.legend_posi.clear();
  Pools short_common = full;
  // Two ids for three negative slots, so the third draw finds both already taken.
  short_common.norm_nega = {"2101", "2102"};
  Pools empty;
  // A default Pools is filled by its member initialisers, so the six empty lists have to be
  // assigned explicitly.
  empty = Pools{{}, {}, {}, {}, {}, {}};

  // Takes the first list by value, so joining two pools leaves the originals in `full` untouched.
  auto cat = [](Ids a, const Ids& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
  };
  const std::vector<Case> cases = {
      {"chance 0: common only", 0, full, full.norm_nega, full.norm_posi},
      {"chance 100: uncommon or rare only", 100, full, cat(full.rare_nega, full.legend_nega),
       cat(full.rare_posi, full.legend_posi)},
      {"chance 100, empty upper tiers: the common pool", 100, no_upper, full.norm_nega,
       full.norm_posi},
      {"two common negatives: the third slot is NULL",
       0,
       short_common,
       {"2101", "2102", "1000"},
       full.norm_posi},
      {"no pools at all: NULL everywhere", 50, empty, {"1000"}, {"1000"}},
  };
  for (const Case& c : cases) {
    for (std::uint64_t seed = 1; seed <= 40; ++seed) {
      eng::Rng rng(seed);
      Ids current;
      const Ids offers = draw_six(rng, c.chance, c.pools, current);
      // NULL results are recorded as well: with no pools, `current` ends as six entries of "1000".
      EXPECT_EQ(current, offers) << c.what;
      std::set<std::string> real;
      for (std::size_t i = 0; i < offers.size(); ++i) {
        // Indexes 0 to 2 are the negative slots and 3 to 5 the positive ones, matching the order
        // in draw_six.
        const Ids& from = i < 3 ? c.nega_from : c.posi_from;
        EXPECT_TRUE(in(from, offers[i]))
            << c.what << ", seed " << seed << ": slot " << i + 1 << " offers " << offers[i];
        // NULL_CARD may fill several slots, so it stays out of the duplicate check; for real
        // cards, insert() reports false on a repeat.
        if (offers[i] != OfferDraw::NULL_CARD) {
          EXPECT_TRUE(real.insert(offers[i]).second) << c.what << ": " << offers[i] << " twice";
        }
      }
    }
  }
  // The short common pool fills its two cards before it gives up.
  eng::Rng rng(5);
  Ids current;
  const Ids offers = draw_six(rng, 0, short_common, current);
  // Counts the negative row alone. Exactly one "1000" in three slots means both common cards were
  // offered.
  EXPECT_EQ(std::count(offers.begin(), offers.begin() + 3, "1000"), 1);
}

TEST(OfferDrawCards, TierOddsFollowTheChance) {
  struct Case {
    double chance;
    double common;
    double uncommon;
    double rare;
  };
  // The chance is the percentage that leaves the common tier, and that part splits 5 to 1 between
  // uncommon and rare. For 15 this gives 85% common, 12.5% uncommon and 2.5% rare.
  const std::vector<Case> cases = {
      {15, 0.85, 0.125, 0.025}, {0, 1.0, 0.0, 0.0}, {100, 0.0, 5.0 / 6.0, 1.0 / 6.0}};
  // With 60000 rolls the standard deviation of a share is at most about 0.002, so the 0.01
  // tolerance is wide enough for sampling noise yet still separates 0.025 from 0.
  constexpr int ROLLS = 60000;
  for (const Case& c : cases) {
    eng::Rng rng(3);
    std::map<OfferDraw::CardTier, int> seen;
    for (int i = 0; i < ROLLS; ++i) ++seen[OfferDraw::roll_card_tier(rng, c.chance)];
    // Indexing the map creates a zero count for a tier that never came up, which is what chance 0
    // expects for the upper two. The cast to double avoids integer division.
    EXPECT_NEAR(seen[OfferDraw::CardTier::Common] / double(ROLLS), c.common, 0.01) << c.chance;
    EXPECT_NEAR(seen[OfferDraw::CardTier::Uncommon] / double(ROLLS), c.uncommon, 0.01) << c.chance;
    EXPECT_NEAR(seen[OfferDraw::CardTier::Rare] / double(ROLLS), c.rare, 0.01) << c.chance;
  }
}

TEST(OfferDrawCards, TheSameSeedDrawsTheSameOffers) {
  const Pools pools;
  // Each run of draws has its own generator and its own `current`, so the two share no state and
  // the order in which EXPECT_EQ evaluates them does not matter.
  eng::Rng a(99), b(99);
  Ids ca, cb;
  EXPECT_EQ(draw_six(a, 40, pools, ca), draw_six(b, 40, pools, cb));
}

TEST(OfferDrawTypes, TwoDifferentTypesOrUnknown) {
  struct Case {
    Ids possible;
    std::size_t distinct_real;  // how many of the two are real types
  };
  const std::vector<Case> cases = {
      {{"3", "4", "6", "9"}, 2}, {{"3", "4"}, 2}, {{"12"}, 1}, {{}, 0}};
  for (const Case& c : cases) {
    for (std::uint64_t seed = 1; seed <= 20; ++seed) {
      eng::Rng rng(seed);
      auto [first, second] = OfferDraw::draw_type_offers(rng, c.possible);
      std::set<std::string> real;
      for (const std::string& t : {first, second}) {
        if (t == OfferDraw::UNKNOWN_TYPE) continue;
        EXPECT_TRUE(in(c.possible, t));
        real.insert(t);
      }
      // The set merges equal ids, so offering "3" twice would give size 1 and fail the cases that
      // expect 2.
      EXPECT_EQ(real.size(), c.distinct_real) << first << " " << second;
      // With a single possible type the order is fixed too: the real type comes first and the
      // unknown one second.
      if (c.possible.size() == 1) {
        EXPECT_EQ(first, c.possible[0]);
        EXPECT_EQ(second, OfferDraw::UNKNOWN_TYPE);
      }
    }
  }
}

TEST(OfferDrawUpgrades, DistinctUntilTheListRunsOutThenEmpty) {
  eng::Rng rng(4);
  Ids current;
  const Ids two{"1", "7"};
  EXPECT_TRUE(in(two, OfferDraw::draw_upgrade(rng, two, current)));
  EXPECT_TRUE(in(two, OfferDraw::draw_upgrade(rng, two, current)));
  // The two calls above appended their results to `current`, so these are the first and second
  // offers.
  EXPECT_NE(current[0], current[1]);
  EXPECT_EQ(OfferDraw::draw_upgrade(rng, two, current), OfferDraw::EMPTY_UPGRADE);
  // The empty result is appended like a real one: two upgrades and one EMPTY_UPGRADE make three.
  EXPECT_EQ(current.size(), 3u);
  Ids none;
  EXPECT_EQ(OfferDraw::draw_upgrade(rng, {}, none), OfferDraw::EMPTY_UPGRADE);
}

}  // namespace
}  // namespace qm
