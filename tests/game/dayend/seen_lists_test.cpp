// What the shop's own flows put into the meta file's seen lists: the weekly event at the
// opening and at every reroll, the three offers of each pack bought (normal or cursed,
// kept when the pack is skipped, the offers drawn after it not), and the gift pills of
// the card-type step, plain and glitch, taken, skipped or refused.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "game/dayend/dayend_shop.h"
#include "game/passives/passive_dic.h"
#include "game/save/meta_file.h"
#include "shop_fixture.h"

namespace qm {
namespace {

using Json = nlohmann::ordered_json;
using Phase = dayend_shop::Phase;

class SeenListsTest : public ShopFixture {
 protected:
  void SetUp() override {
    ShopFixture::SetUp();
    Json meta = Json::object();
    meta["seen_cards"] = Json::array();
    meta["seen_perks"] = Json::array();
    meta["seen_pills"] = Json::array();
    ASSERT_TRUE(MetaFile::write(meta));
  }
  static std::vector<long long> seen(const char* list) {
    return MetaFile::read().data[list].get<std::vector<long long>>();
  }
  // `ids` as whole numbers, each once, in order.
  static std::vector<long long> once_each(const std::vector<std::string>& ids) {
    std::vector<long long> out;
    for (const std::string& id : ids) {
      const long long n = std::stoll(id);
      if (std::find(out.begin(), out.end(), n) == out.end()) out.push_back(n);
    }
    return out;
  }
  static std::vector<std::string> pack(const dayend_shop& shop) {
    return {shop.perk_offer(1), shop.perk_offer(2), shop.perk_offer(3)};
  }
};

TEST_F(SeenListsTest, EveryWeeklyEventShownIsRecordedOnceWhetherRerolledForTokensOrFree) {
  run_->day = 6;
  run_->tokens_held = 160;
  dayend_shop* shop = open();
  ASSERT_EQ(shop->phase(), Phase::WeeklyEvent);
  std::vector<std::string> shown{shop->indexevent};
  EXPECT_EQ(seen("seen_perks"), once_each(shown)) << "the opening's offer, and not the pack's";
  shop->_on_reroll_event_button_pressed();
  shown.push_back(shop->indexevent);
  shop->_on_reroll_event_button_pressed(true);
  shown.push_back(shop->indexevent);
  EXPECT_EQ(seen("seen_perks"), once_each(shown));

  // A reroll refused for want of tokens shows nothing new.
  run_->tokens_held = 0;
  shop->_on_reroll_event_button_pressed();
  EXPECT_EQ(seen("seen_perks"), once_each(shown));

  // Taking it records nothing more; the next week's opening records its own offer.
  shop->_on_confirm_event_button_pressed();
  EXPECT_EQ(seen("seen_perks"), once_each(shown));
  run_->day = 11;
  shown.push_back(open()->indexevent);
  EXPECT_EQ(seen("seen_perks"), once_each(shown));
}

TEST_F(SeenListsTest, TheEventAfterTheFirstTypeStepAtDifficultySixIsRecorded) {
  run_->day = 1;
  run_->difficulty_value = 6;
  dayend_shop* shop = open();
  ASSERT_EQ(shop->phase(), Phase::AddType);
  EXPECT_TRUE(seen("seen_perks").empty()) << "no event before the type step";
  shop->toggle_pool_choice(1, true);
  shop->_on_confirm_pool_button_pressed();
  shop->_on_discard_gift_pool_button_pressed();
  ASSERT_EQ(shop->phase(), Phase::WeeklyEvent);
  EXPECT_EQ(seen("seen_perks"), once_each({shop->indexevent}));
}

TEST_F(SeenListsTest, APacksOffersAreRecordedWhenBoughtAndStayWhenSkipped) {
  const PassiveDic& dic = PassiveDic::instance();
  struct Case {
    const char* what;
    double cursed_chance;  // 0: every pack normal; 101: every pack cursed
  };
  for (const Case& c : {Case{"normal packs", 0}, Case{"cursed packs", 101}}) {
    SCOPED_TRACE(c.what);
    fresh_run();
    ASSERT_TRUE(MetaFile::write(Json{{"seen_cards", Json::array()},
                                     {"seen_perks", Json::array()},
                                     {"seen_pills", Json::array()}}));
    run_->prices.cursed_shop_chance = c.cursed_chance;
    run_->tokens_held = 200;
    dayend_shop* shop = open();
    shop->toggle_slot(1);
    shop->toggle_slot(4);
    shop->_on_confirm_button_pressed();
    ASSERT_EQ(shop->phase(), Phase::RealShop);
    EXPECT_TRUE(seen("seen_perks").empty()) << "a pack not bought shows nothing";

    std::vector<std::string> bought;
    for (int round = 0; round < 2; ++round) {
      shop->_on_buy_perk_button_pressed();
      ASSERT_EQ(shop->phase(), Phase::PackChoice) << round;
      const std::vector<std::string> offers = pack(*shop);
      for (const std::string& id : offers) {
        const auto& pool = dic.cursed_pool;
        EXPECT_EQ(std::find(pool.begin(), pool.end(), id) != pool.end(), c.cursed_chance > 100)
            << id;
      }
      bought.insert(bought.end(), offers.begin(), offers.end());
      EXPECT_EQ(seen("seen_perks"), once_each(bought)) << round;
      // Skipped: the offers redrawn for the next pack are not shown yet.
      shop->_on_skip_passive_button_pressed();
      ASSERT_EQ(shop->phase(), Phase::RealShop);
      EXPECT_EQ(seen("seen_perks"), once_each(bought)) << round;
    }
  }
}

// One card-type step: the gift, plain or glitch, taken, skipped or refused.
struct GiftCase {
  const char* what;
  int day;
  int character;  // 7: the glitch variant
  bool take;
  int pills_held;  // of 2 slots
};

TEST_F(SeenListsTest, TheGiftStepRecordsItsOfferedPillsHoweverItEnds) {
  const std::vector<GiftCase> cases = {
      {"plain, taken", 1, 1, true, 0},
      {"plain, skipped", 1, 1, false, 0},
      {"plain, refused for want of a slot", 1, 1, true, 2},
      {"plain, at a week start", 6, 1, true, 0},
      {"glitch, taken", 1, 7, true, 0},
      {"glitch, skipped", 1, 7, false, 0},
      {"glitch, refused for want of a slot", 1, 7, true, 2},
  };
  for (const GiftCase& c : cases) {
    SCOPED_TRACE(c.what);
    fresh_run();
    ASSERT_TRUE(MetaFile::write(Json{{"seen_cards", Json::array()},
                                     {"seen_perks", Json::array()},
                                     {"seen_pills", Json::array()}}));
    run_->day = c.day;
    run_->character = c.character;
    if (c.character == 7) run_->id_pool = {0, 1, 2, 3, 4, 6, 7, 8, 9, 11, 12, 13};
    run_->pills_held.assign(static_cast<std::size_t>(c.pills_held), 4);
    dayend_shop* shop = open();
    if (c.day != 1) shop->_on_confirm_event_button_pressed();
    ASSERT_EQ(shop->phase(), Phase::AddType);
    // The shop's own pill offers are seen from day 2 on.
    std::vector<std::string> expected;
    if (c.day != 1) expected = {shop->pill_offer(1), shop->pill_offer(2)};
    EXPECT_EQ(seen("seen_pills"), once_each(expected)) << "nothing of the gift before it ends";

    shop->toggle_pool_choice(1, true);
    if (c.character == 7) {
      ASSERT_TRUE(shop->is_glitch_variant());
      expected.push_back(std::to_string(std::stoi(shop->pool_offer(1)) - 1000));
      expected.push_back(std::to_string(std::stoi(shop->pool_offer(2)) - 1000));
    } else {
      shop->_on_confirm_pool_button_pressed();
      ASSERT_TRUE(shop->gift_step_open());
      EXPECT_EQ(seen("seen_pills"), once_each(expected)) << "the gift shown is not taken yet";
      expected.push_back(std::to_string(shop->gift_pill_id));
    }
    if (c.take) {
      shop->_on_confirm_gift_pool_button_pressed();
    } else {
      shop->_on_discard_gift_pool_button_pressed();
    }
    EXPECT_EQ(seen("seen_pills"), once_each(expected));
    EXPECT_EQ(run_->pills_held.size(), static_cast<std::size_t>(c.pills_held + (c.take && c.pills_held < 2)));
    if (c.pills_held == 2) {
      // Refused, the step is still open; skipping it records nothing new.
      ASSERT_EQ(shop->phase(), Phase::AddType);
      shop->_on_discard_gift_pool_button_pressed();
      EXPECT_EQ(seen("seen_pills"), once_each(expected));
    }
  }
}

}  // namespace
}  // namespace qm
