// The binding to the store's desktop client (achievements, statistics, store overlay).
// Each operation is a capability the binding may lack: callers ask `offers` first and
// treat a missing one as absent. No binding is installed on these machines, so
// `store_client()` answers null and the game's wrapper answers false everywhere; tests
// install a FakeStoreClient.
#pragma once

#include <cstdint>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>

namespace eng {

enum class StoreCapability {
  Init,            // plain initialisation, answers true/false
  InitEx,          // extended initialisation, answers a record with a numeric "status"
  IsRunning,       // whether the client is running
  LoggedOn,        // whether the user is logged on
  GetAchievement,  // record {"achieved": bool, "success": bool (absent: success)}
  SetAchievement,
  SetStatInt,
  SetStatFloat,
  StoreStats,
  OpenStoreOverlay,
};

class StoreClient {
 public:
  virtual ~StoreClient() = default;

  // Capabilities: a binding answers false for what it cannot do.
  virtual bool offers(StoreCapability capability) const = 0;

  // Connection
  virtual bool init(std::int64_t app_id, bool embed_callbacks) = 0;
  // Status 0 means connected; other numbers are the client's own failure codes.
  virtual nlohmann::ordered_json init_ex(std::int64_t app_id, bool embed_callbacks) = 0;
  virtual bool is_running() = 0;
  virtual bool logged_on() = 0;

  // Achievements and statistics
  virtual nlohmann::ordered_json get_achievement(const std::string& name) = 0;
  virtual bool set_achievement(const std::string& name) = 0;
  virtual bool set_stat_int(const std::string& name, std::int64_t value) = 0;
  virtual bool set_stat_float(const std::string& name, double value) = 0;
  virtual bool store_stats() = 0;

  // Overlay
  virtual void open_store_overlay(std::int64_t app_id) = 0;
};

// The process-wide binding, or null when none is present (always, on these machines).
std::shared_ptr<StoreClient> store_client();
// Installs a binding (tests); null removes it.
void set_store_client(std::shared_ptr<StoreClient> client);

}  // namespace eng
