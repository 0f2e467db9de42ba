/*
 * Checks how SteamServices connects to the store client and what its operations answer when
 * something is lacking, refused or gone. A FakeStoreClient takes the client's place: a test
 * installs it, sets its answers, calls SteamServices and then reads the recorded calls. Both the
 * installed client and the connection are static state shared by all tests, so the fixture clears
 * them before and after each one, and loops reset the connection for each row. Answers that affect
 * connecting have to be set before initialize.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/io/fake_store_client.h"
#include "game/title/steam_services.h"

using eng::FakeStoreClient;
using eng::StoreCapability;
using qm::SteamServices;

namespace {

// The expected call text "init_ex(480,true)" below repeats this number, so both have to change
// together.
constexpr std::int64_t APP_ID = 480;

// Each test starts with no binding and no connection, and leaves none behind.
class SteamServicesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    eng::set_store_client(nullptr);
    SteamServices::reset();
  }
  void TearDown() override {
    eng::set_store_client(nullptr);
    SteamServices::reset();
  }

  // The caller keeps a pointer to the very object that is installed, so answers changed later,
  // even after connecting, take effect on the next call.
  std::shared_ptr<FakeStoreClient> install() {
    auto fake = std::make_shared<FakeStoreClient>();
    eng::set_store_client(fake);
    return fake;
  }
  // A binding that is connected, with the connection's calls forgotten.
  std::shared_ptr<FakeStoreClient> connected() {
    // EXPECT and not ASSERT, because ASSERT returns without a value and cannot be used in a
    // function that returns one.
    auto fake = install();
    EXPECT_TRUE(SteamServices::initialize(APP_ID));
    fake->calls.clear();
    return fake;
  }
};

// Passes only if there is no usable connection. It makes real calls, so call counts are best
// checked before it.
void expect_every_operation_false() {
  EXPECT_FALSE(SteamServices::available());
  EXPECT_FALSE(SteamServices::unlock_achievement("ACH_STARTGAME"));
  EXPECT_FALSE(SteamServices::set_stat_int("game_count", 1));
  EXPECT_FALSE(SteamServices::set_stat_float("win_rate", 0.5));
  EXPECT_FALSE(SteamServices::store_stats());
  EXPECT_FALSE(SteamServices::open_store(APP_ID));
}

}  // namespace

TEST_F(SteamServicesTest, WithoutBindingEveryOperationAnswersFalse) {
  EXPECT_FALSE(SteamServices::initialize(APP_ID));
  expect_every_operation_false();
}

// Zero and negative numbers are refused before anything is asked of the client: the list of calls
// stays empty, without even a question whether it is running.
TEST_F(SteamServicesTest, InitializeWithoutApplicationNumberNeverReachesTheBinding) {
  auto fake = install();
  EXPECT_FALSE(SteamServices::initialize(0));
  EXPECT_FALSE(SteamServices::initialize(-3));
  EXPECT_TRUE(fake->calls.empty());
  expect_every_operation_false();
}

TEST_F(SteamServicesTest, ExtendedInitialisationIsPreferred) {
  auto fake = install();
  EXPECT_TRUE(SteamServices::initialize(APP_ID));
  EXPECT_EQ(fake->call_count("init_ex"), 1u);
  EXPECT_EQ(fake->call_count("init"), 0u);
  // Index 1 because exactly one other call is recorded before it. A further question ahead of the
  // initialisation would shift this entry.
  EXPECT_EQ(fake->calls[1], "init_ex(480,true)");
  EXPECT_TRUE(SteamServices::available());
}

TEST_F(SteamServicesTest, PlainInitialisationWhenExtendedIsLacking) {
  for (bool answer : {true, false}) {
    // Needed because the first round connects: with that connection kept, the second initialize
    // would not connect again and the answer false would never be seen.
    SteamServices::reset();
    auto fake = install();
    fake->lacks(StoreCapability::InitEx);
    fake->init_answer = answer;
    EXPECT_EQ(SteamServices::initialize(APP_ID), answer);
    EXPECT_EQ(fake->call_count("init"), 1u);
  }
}

TEST_F(SteamServicesTest, OnlyANumericStatusOfZeroConnects) {
  // Near misses for a status of zero: another number, zero as text, no status, a zero outside an
  // object, null and a bare true. The number 0.0 further down is accepted, so the value counts and
  // not whether it is an integer.
  const std::vector<nlohmann::ordered_json> refused = {
      {{"status", 1}, {"verbal", "Failed"}}, {{"status", "0"}}, {{"verbal", "no status"}},
      nlohmann::ordered_json::array({0}),    nullptr,           true,
  };
  for (const auto& answer : refused) {
    SteamServices::reset();
    auto fake = install();
    fake->init_ex_answer = answer;
    EXPECT_FALSE(SteamServices::initialize(APP_ID)) << answer.dump();
    expect_every_operation_false();
  }
  SteamServices::reset();
  auto fake = install();
  fake->init_ex_answer = {{"status", 0.0}};
  EXPECT_TRUE(SteamServices::initialize(APP_ID));
}

// In all three rows initialize has to give up before either form of initialisation is called,
// which the sum of both counts shows.
TEST_F(SteamServicesTest, NoConnectionWithoutARunningClient) {
  struct Case {
    const char* name;
    bool running;
    bool offers_is_running;
    bool offers_init;
  };
  const std::vector<Case> cases = {
      {"client not running", false, true, true},
      {"binding cannot tell whether it runs", true, false, true},
      {"binding has no initialisation", true, true, false},
  };
  for (const auto& c : cases) {
    SteamServices::reset();
    auto fake = install();
    fake->running = c.running;
    if (!c.offers_is_running) fake->lacks(StoreCapability::IsRunning);
    if (!c.offers_init) {
      // Both forms have to be lacking, since without the extended one alone the plain one is used.
      fake->lacks(StoreCapability::Init);
      fake->lacks(StoreCapability::InitEx);
    }
    EXPECT_FALSE(SteamServices::initialize(APP_ID)) << c.name;
    EXPECT_EQ(fake->call_count("init_ex") + fake->call_count("init"), 0u) << c.name;
    expect_every_operation_false();
  }
}

TEST_F(SteamServicesTest, SecondInitializeWhileAvailableDoesNotConnectAgain) {
  auto fake = connected();
  EXPECT_TRUE(SteamServices::initialize(APP_ID));
  // The calls were cleared after the first connection, so 0 means that this second initialize made
  // none.
  EXPECT_EQ(fake->call_count("init_ex"), 0u);
}

TEST_F(SteamServicesTest, LoggedOffKeepsTheConnectionButAnswersFalse) {
  auto fake = install();
  fake->logged_on_answer = false;
  // False although the connection was made: initialize answers whether the services can be used
  // now. Once the user is logged on, available turns true without another initialize.
  EXPECT_FALSE(SteamServices::initialize(APP_ID));
  EXPECT_EQ(fake->call_count("init_ex"), 1u);
  EXPECT_FALSE(SteamServices::initialize(APP_ID));
  EXPECT_EQ(fake->call_count("init_ex"), 1u) << "initialised but logged off: no reconnect";
  expect_every_operation_false();
  EXPECT_TRUE(fake->achievements.empty());
  EXPECT_TRUE(fake->int_stats.empty());

  fake->logged_on_answer = true;
  EXPECT_TRUE(SteamServices::available());
}

TEST_F(SteamServicesTest, BindingThatCannotTellTheLogOnCountsAsLoggedOn) {
  auto fake = install();
  fake->lacks(StoreCapability::LoggedOn);
  // Would refuse the connection if it were asked for. The count of 0 shows that it is not.
  fake->logged_on_answer = false;
  EXPECT_TRUE(SteamServices::initialize(APP_ID));
  EXPECT_EQ(fake->call_count("logged_on"), 0u);
}

TEST_F(SteamServicesTest, StoppedClientEndsTheConnectionUntilInitializedAgain) {
  auto fake = connected();
  fake->running = false;
  // This question notices that the client has stopped and drops the connection, which is why the
  // client running again is not enough afterwards.
  EXPECT_FALSE(SteamServices::available());
  fake->running = true;
  EXPECT_FALSE(SteamServices::available()) << "a lost connection stays lost";
  EXPECT_FALSE(SteamServices::set_stat_int("game_count", 1));
  EXPECT_TRUE(SteamServices::initialize(APP_ID));
  // Exactly one, as the calls of the first connection were cleared: this is the reconnection.
  EXPECT_EQ(fake->call_count("init_ex"), 1u);
  EXPECT_TRUE(SteamServices::set_stat_int("game_count", 1));
}

TEST_F(SteamServicesTest, RemovedBindingCountsAsStoppedClient) {
  {
    // Scoped so that the test's own pointer to the fake is gone as well before the operations are
    // tried.
    auto fake = connected();
    eng::set_store_client(nullptr);
  }
  expect_every_operation_false();
  EXPECT_FALSE(SteamServices::initialize(APP_ID));
}

TEST_F(SteamServicesTest, UnlockAchievementAlreadyAchievedStoresNothing) {
  auto fake = connected();
  fake->achievements["ACH_INF"] = true;
  // True because the achievement is held, even though nothing was set or stored.
  EXPECT_TRUE(SteamServices::unlock_achievement("ACH_INF"));
  EXPECT_EQ(fake->call_count("set_achievement"), 0u);
  EXPECT_EQ(fake->call_count("store_stats"), 0u);
}

// A new achievement is first set and then stored, and the answer is that of the storing. If
// storing fails, the achievement stays set in the client all the same.
TEST_F(SteamServicesTest, UnlockNewAchievementAnswersWhatStoringAnswers) {
  for (bool stored : {true, false}) {
    SteamServices::reset();
    auto fake = connected();
    fake->store_stats_answer = stored;
    EXPECT_EQ(SteamServices::unlock_achievement("ACH_ULC_HAND"), stored);
    EXPECT_TRUE(fake->achievements["ACH_ULC_HAND"]);
    // Guards the next line, since back() on an empty vector is undefined.
    ASSERT_GE(fake->calls.size(), 2u);
    EXPECT_EQ(fake->calls.back(), "store_stats()");
    EXPECT_EQ(fake->call_count("set_achievement"), 1u);
  }
}

TEST_F(SteamServicesTest, UnlockAchievementRefusesAnUnusableRecord) {
  // `achieved` has to be a real boolean, and `success`, where present, has to be the boolean true.
  // So 1 and "false" are refused, and an achieved record with success false is refused too.
  const std::vector<nlohmann::ordered_json> records = {
      nullptr,
      "achieved",
      nlohmann::ordered_json::object(),
      {{"achieved", 1}},
      {{"achieved", "false"}},
      {{"achieved", false}, {"success", false}},
      {{"achieved", true}, {"success", false}},
      {{"achieved", false}, {"success", 1}},
  };
  for (const auto& record : records) {
    SteamServices::reset();
    auto fake = connected();
    fake->get_achievement_answer = record;
    EXPECT_FALSE(SteamServices::unlock_achievement("ACH_STARTGAME")) << record.dump();
    EXPECT_EQ(fake->call_count("set_achievement"), 0u) << record.dump();
    EXPECT_EQ(fake->call_count("store_stats"), 0u) << record.dump();
  }
  SteamServices::reset();
  auto fake = connected();
  fake->get_achievement_answer = nlohmann::ordered_json{{"achieved", false}};
  EXPECT_TRUE(SteamServices::unlock_achievement("ACH_STARTGAME"))
      << "absent success counts as success";
}

TEST_F(SteamServicesTest, UnlockAchievementStopsAtEveryFailedStep) {
  // `sets` is how many times setting is attempted: 0 when the chain stops before it, 1 when it
  // stops at it or right after. Storing is not called in any row.
  struct Case {
    const char* name;
    std::optional<StoreCapability> lacking;
    bool set_answer;
    std::size_t sets;
  };
  const std::vector<Case> cases = {
      {"cannot read achievements", StoreCapability::GetAchievement, true, 0},
      {"cannot set achievements", StoreCapability::SetAchievement, true, 0},
      {"setting refused", std::nullopt, false, 1},
      {"cannot store", StoreCapability::StoreStats, true, 1},
  };
  for (const auto& c : cases) {
    SteamServices::reset();
    auto fake = connected();
    if (c.lacking) fake->lacks(*c.lacking);
    fake->set_achievement_answer = c.set_answer;
    EXPECT_FALSE(SteamServices::unlock_achievement("ACH_WIN")) << c.name;
    EXPECT_EQ(fake->call_count("set_achievement"), c.sets) << c.name;
    EXPECT_EQ(fake->call_count("store_stats"), 0u) << c.name;
  }
}

TEST_F(SteamServicesTest, StatisticsPassTheBindingsAnswer) {
  auto fake = connected();
  EXPECT_TRUE(SteamServices::set_stat_int("game_count", 3));
  EXPECT_TRUE(SteamServices::set_stat_float("win_rate", 0.25));
  EXPECT_TRUE(SteamServices::store_stats());
  EXPECT_EQ(fake->int_stats["game_count"], 3);
  EXPECT_DOUBLE_EQ(fake->float_stats["win_rate"], 0.25);

  // The connection is still up, so the false answers below come from the client itself. One flag
  // serves both kinds of statistic.
  fake->set_stat_answer = false;
  fake->store_stats_answer = false;
  EXPECT_FALSE(SteamServices::set_stat_int("win_count", 1));
  EXPECT_FALSE(SteamServices::set_stat_float("win_rate", 1.0));
  EXPECT_FALSE(SteamServices::store_stats());
}

TEST_F(SteamServicesTest, LackingCapabilityAnswersFalseWithoutCalling) {
  struct Case {
    StoreCapability lacking;
    const char* call;
    // Kept as a function so that it runs inside the loop, after that row's client has been
    // connected and its capability taken away.
    std::function<bool()> operation;
  };
  const std::vector<Case> cases = {
      {StoreCapability::SetStatInt, "set_stat_int",
       [] { return SteamServices::set_stat_int("game_count", 1); }},
      {StoreCapability::SetStatFloat, "set_stat_float",
       [] { return SteamServices::set_stat_float("win_rate", 0.5); }},
      {StoreCapability::StoreStats, "store_stats", [] { return SteamServices::store_stats(); }},
      {StoreCapability::OpenStoreOverlay, "open_store_overlay",
       [] { return SteamServices::open_store(APP_ID); }},
  };
  for (const auto& c : cases) {
    SteamServices::reset();
    auto fake = connected();
    fake->lacks(c.lacking);
    EXPECT_FALSE(c.operation()) << c.call;
    EXPECT_EQ(fake->call_count(c.call), 0u) << c.call;
    EXPECT_TRUE(SteamServices::available()) << "a lacking operation leaves the connection alone";
  }
}

TEST_F(SteamServicesTest, OpenStoreOpensTheGivenPage) {
  auto fake = connected();
  // A number other than the application's own, to show that the argument is what gets opened.
  EXPECT_TRUE(SteamServices::open_store(2222));
  EXPECT_EQ(fake->opened_overlays, std::vector<std::int64_t>{2222});
}
