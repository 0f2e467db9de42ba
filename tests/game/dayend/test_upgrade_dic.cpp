// The upgrade table, its two offer lists, the descriptions the shop shows and what an
// unknown offer id gets.

#include <gtest/gtest.h>

#include <set>

#include "engine/io/log_capture.h"
#include "game/dayend/upgrade_dic.h"

namespace qm {
namespace {

using Ids = std::vector<std::string>;

// Shared by the tests that only read the table. Tests that change the offer lists, or count
// warnings for unknown ids, build their own UpgradeDic.
const UpgradeDic& dic() {
  return UpgradeDic::instance();
}

TEST(UpgradeDicRows, RowsHoldTheirShopValues) {
  struct Case {
    std::string id;
    std::string name;
    std::string tagname;
    std::string thumbnail;
    std::string desc;
    std::string mycolor;
  };
  // Names don't identify a row: 5 and 101 are both WHIPSAW with different texts, while 1 and 7
  // share a text under different names. Only the id tells them apart.
  const std::vector<Case> cases = {
      {"0", "EMPTY", "EMPTY", "Graphics/UI/skills/hourglass1.png", "PLACEHOLDER UPGRADE", "white"},
      {"1", "MODIFY: +1", "ONE_UP", "Graphics/UI/tags/tag1.png", "CHANGE CARD VALUE BY 1",
       "skyblue"},
      {"7", "MODIFY: -1", "-1", "Graphics/UI/tags/tag6.png", "CHANGE CARD VALUE BY 1", "red"},
      {"5", "WHIPSAW", "WHIPSAW", "Graphics/UI/tags/tag1.png",
       "IF CARD TYPE DIFFERENT FROM PREV, RETRIGGER +1", "skyblue"},
      {"101", "WHIPSAW", "WHIPSAW", "Graphics/UI/tags/tag5.png", "10x price change amount",
       "yellow"},
      {"110", "ACE", "ACE", "Graphics/UI/tags/tag2.png",
       "ADD A COPY OF THIS CARD IN DECK, IF TRIGGERED MORE THAN 5 TIMES IN SINGLE PHASE", "orange"},
      {"1002", "BONUS: SEED", "SEED", "Graphics/UI/tags/bonus2.png", "starting balance +10%",
       "skyblue"},
      {"1003", "BONUS: TOLERANCE", "TOLERANCE", "Graphics/UI/tags/bonus3.png", "DISCARD +1", "red"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.id);
    const UpgradeRecord* r = dic().find_up(c.id);
    // A missing row comes back as a null pointer, so the test must stop here before the fields are
    // read.
    ASSERT_NE(r, nullptr);
    EXPECT_EQ(std::to_string(r->upgrade_id), c.id);
    EXPECT_EQ(r->name, c.name);
    EXPECT_EQ(r->tagname, c.tagname);
    EXPECT_EQ(r->thumbnail, c.thumbnail);
    EXPECT_EQ(r->desc, c.desc);
    EXPECT_EQ(r->mycolor, c.mycolor);
  }
  std::set<int> ids;
  // Unlike the sample above, this walks the whole table: each key must be its row's number in
  // plain decimal, and the JSON form must give the same level as the record.
  for (const auto& [key, r] : dic().norm_ups) {
    EXPECT_EQ(key, std::to_string(r.upgrade_id));
    EXPECT_EQ(r.level, 1) << key;
    EXPECT_EQ(dic().norm_ups_json()[key]["level"], 1) << key;
    ids.insert(r.upgrade_id);
  }
  // An exact match, so a row added to or dropped from the table fails here until this list is
  // changed too.
  EXPECT_EQ(ids, (std::set<int>{0,   1,   2,   3,   4,   5,   6,   7,   100,  101,  102, 103,
                                104, 105, 106, 107, 108, 109, 110, 111, 1001, 1002, 1003}));
}

TEST(UpgradeDicOffers, EveryOfferTheShopCanDrawCanBeShown) {
  // These are vectors, so the order of the ids counts as well as their presence.
  EXPECT_EQ(dic().norm_pool, (Ids{"1", "7", "100", "101", "103", "104", "105", "107", "109"}));
  EXPECT_EQ(dic().rare_pool, (Ids{"102", "106", "108", "110"}));
  Ids offers = dic().norm_pool;
  offers.insert(offers.end(), dic().rare_pool.begin(), dic().rare_pool.end());
  // Neither list holds 0, but an unknown id is shown as that row, so it needs a row and a
  // description too.
  offers.push_back("0");
  for (const std::string& id : offers) {
    EXPECT_NE(dic().find_up(id), nullptr) << id;
    EXPECT_TRUE(dic().has_setup_desc(id)) << id;
    EXPECT_FALSE(dic().setup_desc(id).empty()) << id;
  }
  eng::LogCapture log;
  EXPECT_EQ(dic().check_references(), std::vector<std::string>{});
  EXPECT_EQ(log.count(eng::LogLevel::Warn), 0u);
}

TEST(UpgradeDicOffers, DescriptionsAreTheShopTextsAtEveryLevel) {
  // Ids 6, 111 and 1001 are in neither offer list, yet they still need their texts.
  const std::vector<std::pair<std::string, std::string>> cases = {
      {"0", "BLANK UPGRADE"},
      {"1", "INCREASE CARD NUMBER BY 1\n(MAX: 9)"},
      {"6",
       "TARGET'S PRICE MODIFIER x10.\n\nTARGET ADDS A COPY OF ITSELF NUMBERED '0' ON EVERY "
       "TRIGGER"},
      {"7", "DECREASE CARD NUMBER BY 1\n(MIN: 0)"},
      {"102", "MODIFY THIS CARD'S EFFECT BY X10.0.\nTHIS CARD CANNOT RETRIGGER ANYMORE."},
      {"108", "+5% CHANCE TO COPY THIS CARD IN DECK UPON TRIGGERING"},
      {"111", "THIS CARD CANNOT BE DELETED OR TRANSFORMED."},
      {"1001", "TOKENS +3"},
  };
  for (const auto& [id, text] : cases) {
    EXPECT_EQ(dic().setup_desc(id), text) << id;
    // Level 2 with both pointers null must give the same text as the one-argument call.
    EXPECT_EQ(dic().setup_desc(id, nullptr, nullptr, 2), text) << id;
  }
}

TEST(UpgradeDicOffers, AnUnknownOfferIsShownAsTheEmptyUpgrade) {
  const UpgradeDic fresh;
  eng::LogCapture log;
  for (int i = 0; i < 3; ++i) {
    // Ids are matched as whole strings: 8 falls in the gap between 7 and 100, and "-1" is the
    // tagname of row 7, not its id.
    for (const std::string id : {"8", "", "shopindup1", "-1"}) {
      EXPECT_EQ(fresh.find_up(id), nullptr) << id;
      EXPECT_FALSE(fresh.has_setup_desc(id)) << id;
      EXPECT_EQ(fresh.up(id).name, "EMPTY") << id;
      EXPECT_EQ(fresh.setup_desc(id), "BLANK UPGRADE") << id;
    }
  }
  EXPECT_EQ(fresh.up(112).upgrade_id, 0);
  // Four strings plus the number 112 make five, although the loop asks for each string in three
  // rounds and through several calls.
  EXPECT_EQ(log.count(eng::LogLevel::Warn), 5u);  // once per unknown id
  EXPECT_TRUE(log.contains(eng::LogLevel::Warn, "\"shopindup1\""));
}

TEST(UpgradeDicOffers, ListsNamingMissingRowsAreReported) {
  UpgradeDic damaged;
  // Three entries but only two different ids, one without a row, so the list is also reported as
  // too short.
  damaged.norm_pool = {"1", "1", "8"};
  damaged.rare_pool = {"102", "106"};
  eng::LogCapture log;
  const std::vector<std::string> problems = damaged.check_references();
  const std::vector<std::string> expected = {
      "norm_pool lists upgrade 1 twice",
      "norm_pool names upgrade 8, which has no row",
      "norm_pool holds fewer than the shop's three different offers",
      "rare_pool holds fewer than the shop's three different offers",
  };
  EXPECT_EQ(std::set<std::string>(problems.begin(), problems.end()),
            std::set<std::string>(expected.begin(), expected.end()));
  // The sets above ignore order but would hide a problem reported twice; the size catches that.
  EXPECT_EQ(problems.size(), expected.size());
  for (const std::string& line : expected)
    EXPECT_TRUE(log.contains(eng::LogLevel::Warn, line)) << line;
}

}  // namespace
}  // namespace qm
