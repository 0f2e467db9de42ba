/*
 * Checks the process-wide store client slot and the fake that tests install in it. The test keeps
 * the fake to steer answers and read recorded calls, while it makes the calls through the
 * StoreClient interface.
 */
#include <gtest/gtest.h>

#include "engine/io/fake_store_client.h"

namespace {

TEST(StoreClient, NoBindingIsInstalledByDefault) {
  EXPECT_EQ(eng::store_client(), nullptr);
}

TEST(StoreClient, FakeKeepsAchievementsAndRecordsCallsInOrder) {
  auto fake = std::make_shared<eng::FakeStoreClient>();
  eng::set_store_client(fake);
  std::shared_ptr<eng::StoreClient> client = eng::store_client();
  ASSERT_EQ(client, fake);

  EXPECT_EQ(client->get_achievement("ACH_WIN")["achieved"], false);
  EXPECT_TRUE(client->set_achievement("ACH_WIN"));
  EXPECT_EQ(client->get_achievement("ACH_WIN")["achieved"], true);

  // Takes effect at once for client, since both pointers refer to the same object.
  fake->set_achievement_answer = false;
  EXPECT_FALSE(client->set_achievement("ACH_LOSE"));
  EXPECT_EQ(client->get_achievement("ACH_LOSE")["achieved"], false) << "a refused set sets nothing";

  fake->lacks(eng::StoreCapability::OpenStoreOverlay);
  EXPECT_FALSE(client->offers(eng::StoreCapability::OpenStoreOverlay));
  EXPECT_TRUE(client->offers(eng::StoreCapability::StoreStats));

  client->set_stat_float("win_rate", 0.5);
  // The refused set_achievement is recorded too, while the offers queries leave no entry.
  EXPECT_EQ(fake->calls, (std::vector<std::string>{
                             "get_achievement(ACH_WIN)", "set_achievement(ACH_WIN)",
                             "get_achievement(ACH_WIN)", "set_achievement(ACH_LOSE)",
                             "get_achievement(ACH_LOSE)", "set_stat_float(win_rate,0.5)"}));
  EXPECT_EQ(fake->call_count("get_achievement"), 3u);
  // Empties the shared slot again, as the default test expects to find it.
  eng::set_store_client(nullptr);
}

}  // namespace
