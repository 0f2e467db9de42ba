// The random pill the cards and perks gain makes its draws whether or not a slot is free,
// so a run replayed from the same seed draws the same market and cards afterwards
// however full its pill row was; the uncommon pill's draw included.

#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "../effects/card_run_fixture.h"
#include "game/effects/card_idioms.h"
#include "game/pills/pill_dic.h"
#include "game/support/run_screen_fixture.h"
#include "game/turn/pill.h"
#include "game/turn/pill_row.h"

namespace qm {
namespace {

std::vector<int> as_ids(const std::vector<std::string>& pool) {
  std::vector<int> ids;
  for (const std::string& id : pool) ids.push_back(std::stoi(id));
  return ids;
}

// What the generator gives next: three draws of different kinds.
std::vector<std::int64_t> next_draws(eng::Rng& rng) {
  return {rng.randi_range(1, 1000000), rng.randi_range(1, 133), rng.randi_range(0, 9)};
}

struct RandomPillTest : testing::CardRunFixture {
  RandomPillTest() {
    const PillsDic& pills = PillsDic::instance();
    run().seams.norm_item_pool = [&pills] { return as_ids(pills.norm_item_pool()); };
    run().seams.uncommon_pill_pool = [&pills] { return as_ids(pills.uncommon_pill_pool()); };
    run().seams.owned_pills = [this] { return owned; };
    run().seams.max_pill = [] { return 2; };
    run().seams.add_new_pill = [this](int id) {
      gained.push_back(id);
      ++owned;
    };
  }
  int owned = 0;
  std::vector<int> gained;
};

TEST_F(RandomPillTest, AFullRowLeavesTheGeneratorWhereAGainWouldHave) {
  const std::vector<int> uncommon = as_ids(PillsDic::instance().uncommon_pill_pool());
  int uncommon_gains = 0;
  for (std::uint64_t seed = 1; seed <= 3000; ++seed) {
    SCOPED_TRACE(seed);
    owned = 0;
    gained.clear();
    rng.seed(seed);
    const std::optional<int> pill = gain_random_pill(run());
    ASSERT_TRUE(pill.has_value());
    const std::vector<std::int64_t> after_gain = next_draws(rng);
    if (std::find(uncommon.begin(), uncommon.end(), *pill) != uncommon.end()) ++uncommon_gains;

    owned = 2;
    rng.seed(seed);
    EXPECT_FALSE(gain_random_pill(run())) << "no slot free";
    EXPECT_EQ(gained.size(), 1u) << "a full row gains nothing";
    EXPECT_EQ(next_draws(rng), after_gain);
  }
  EXPECT_GT(uncommon_gains, 0) << "the uncommon draw was among them";
}

// The same on a real run: its pill row full or not, its generator moves alike.
struct RandomPillRunTest : testing::RunScreenFixture {
  // Every pill of the row deleted, its slots free again.
  static void empty(PillRow& row) {
    const std::vector<pill*> slots = row.all_pill_buttons;
    for (pill* slot : slots)
      if (slot->has_pill()) slot->wipe();
    row.set_slots_disabled(false);
    ASSERT_TRUE(row.all_pill_indexes.empty());
  }
};

TEST_F(RandomPillRunTest, TheRunsPillRowFullOrEmptyDrawsAlike) {
  boot(1);
  PillRow& row = *run_->pill_row;
  ASSERT_EQ(row.max_pill(), 2);
  eng::Rng& rng = run_->card_run.random();
  for (std::uint64_t seed : {5u, 6u, 7u}) {
    SCOPED_TRACE(seed);
    ASSERT_TRUE(row.all_pill_indexes.empty());
    rng.seed(seed);
    const std::optional<int> first = gain_random_pill(run_->card_run);
    ASSERT_TRUE(first.has_value());
    rng.seed(seed + 100);
    ASSERT_TRUE(gain_random_pill(run_->card_run).has_value());
    ASSERT_EQ(row.all_pill_indexes.size(), 2u);
    const std::vector<int> held = row.all_pill_indexes;

    rng.seed(seed);
    EXPECT_FALSE(gain_random_pill(run_->card_run));
    EXPECT_EQ(row.all_pill_indexes, held) << "nothing joins a full row";
    const std::vector<std::int64_t> after_refusal = next_draws(rng);

    // Emptied again, the same seed gains the same pill and leaves the same draws.
    empty(row);
    rng.seed(seed);
    EXPECT_EQ(gain_random_pill(run_->card_run), first);
    EXPECT_EQ(next_draws(rng), after_refusal);
    empty(row);
  }
}

}  // namespace
}  // namespace qm
