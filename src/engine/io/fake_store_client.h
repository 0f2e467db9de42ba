// A store-client binding for tests: records every call in order and answers as its
// public fields say. By default it offers everything, runs, is logged on, connects with
// status 0, keeps achievements and statistics in maps and answers every set with true.
#pragma once

#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "engine/io/store_client.h"

namespace eng {

class FakeStoreClient : public StoreClient {
 public:
  // Configuration
  std::set<StoreCapability> offered = {
      StoreCapability::Init,           StoreCapability::InitEx,
      StoreCapability::IsRunning,      StoreCapability::LoggedOn,
      StoreCapability::GetAchievement, StoreCapability::SetAchievement,
      StoreCapability::SetStatInt,     StoreCapability::SetStatFloat,
      StoreCapability::StoreStats,     StoreCapability::OpenStoreOverlay};
  bool running = true;
  bool logged_on_answer = true;
  bool init_answer = true;
  nlohmann::ordered_json init_ex_answer = {{"status", 0}, {"verbal", "Connected"}};
  // When set, get_achievement answers this instead of the record built from `achievements`.
  std::optional<nlohmann::ordered_json> get_achievement_answer;
  bool set_achievement_answer = true;
  bool set_stat_answer = true;
  bool store_stats_answer = true;

  // State the calls change
  std::map<std::string, bool> achievements;
  std::map<std::string, std::int64_t> int_stats;
  std::map<std::string, double> float_stats;
  std::vector<std::int64_t> opened_overlays;

  // Every call, in order, as "name(arguments)", e.g. "set_achievement(ACH_WIN)".
  std::vector<std::string> calls;
  // How many calls were made to `name`.
  std::size_t call_count(const std::string& name) const;
  // Offers everything except `capability`.
  void lacks(StoreCapability capability) { offered.erase(capability); }

  // StoreClient
  bool offers(StoreCapability capability) const override;
  bool init(std::int64_t app_id, bool embed_callbacks) override;
  nlohmann::ordered_json init_ex(std::int64_t app_id, bool embed_callbacks) override;
  bool is_running() override;
  bool logged_on() override;
  nlohmann::ordered_json get_achievement(const std::string& name) override;
  bool set_achievement(const std::string& name) override;
  bool set_stat_int(const std::string& name, std::int64_t value) override;
  bool set_stat_float(const std::string& name, double value) override;
  bool store_stats() override;
  void open_store_overlay(std::int64_t app_id) override;
};

}  // namespace eng
