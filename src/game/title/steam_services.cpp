/*
 * Puts the same guard before the achievement, statistics and overlay calls: available() for the
 * connection, then offers() for the single operation, and only then is the weak pointer locked and
 * used. initialize() has to succeed first, since it sets both the pointer and the flag that the
 * guard reads. available() also changes state: it clears the flag once the client has stopped,
 * which lets a later initialize() connect again.
 */
#include "game/title/steam_services.h"

namespace qm {

using eng::StoreCapability;

bool SteamServices::initialize(std::int64_t app_id) {
  // Asked first because it may clear _initialized: a stopped client leads to a new attempt below,
  // while a user who is merely logged off gets false without one.
  const bool was_available = available();
  if (was_available || _initialized) {
    return was_available;
  }
  if (app_id <= 0) {
    return false;
  }
  const std::shared_ptr<eng::StoreClient> binding = eng::store_client();
  if (!binding) {
    return false;
  }
  _api = binding;
  if (!_client_running()) {
    return false;
  }
  // The plain init serves only bindings without init_ex; a failed init_ex is not tried again
  // through it.
  if (binding->offers(StoreCapability::InitEx)) {
    const nlohmann::ordered_json answer = binding->init_ex(app_id, true);
    // Only a numeric status of 0 means connected; a missing or textual status
    // is a failure like any other code.
    if (answer.is_object()) {
      const auto status = answer.find("status");
      _initialized = status != answer.end() && status->is_number() && *status == 0;
    }
  } else if (binding->offers(StoreCapability::Init)) {
    _initialized = binding->init(app_id, true);
  }
  return available();
}

bool SteamServices::available() {
  if (!_initialized) {
    return false;
  }
  if (!_client_running()) {
    _initialized = false;
    return false;
  }
  const std::shared_ptr<eng::StoreClient> api = _api.lock();
  // Being logged off leaves _initialized set, so the answer turns true again after a log-on
  // without another initialize().
  if (api->offers(StoreCapability::LoggedOn) && !api->logged_on()) {
    return false;
  }
  return true;
}

bool SteamServices::unlock_achievement(const std::string& name) {
  if (!available() || !offers(StoreCapability::GetAchievement)) {
    return false;
  }
  const nlohmann::ordered_json record = _api.lock()->get_achievement(name);
  if (!record.is_object()) {
    return false;
  }
  const auto achieved = record.find("achieved");
  if (achieved == record.end() || !achieved->is_boolean()) {
    return false;
  }
  // A missing "success" is accepted, but one that is present must be the boolean true.
  const auto success = record.find("success");
  if (success != record.end() && !(success->is_boolean() && success->get<bool>())) {
    return false;
  }
  if (achieved->get<bool>()) {
    return true;
  }
  if (!available() || !offers(StoreCapability::SetAchievement)) {
    return false;
  }
  if (!_api.lock()->set_achievement(name)) {
    return false;
  }
  return store_stats();
}

bool SteamServices::set_stat_int(const std::string& name, std::int64_t value) {
  if (!available() || !offers(StoreCapability::SetStatInt)) {
    return false;
  }
  return _api.lock()->set_stat_int(name, value);
}

bool SteamServices::set_stat_float(const std::string& name, double value) {
  if (!available() || !offers(StoreCapability::SetStatFloat)) {
    return false;
  }
  return _api.lock()->set_stat_float(name, value);
}

bool SteamServices::store_stats() {
  if (!available() || !offers(StoreCapability::StoreStats)) {
    return false;
  }
  return _api.lock()->store_stats();
}

bool SteamServices::open_store(std::int64_t app_id) {
  if (!available() || !offers(StoreCapability::OpenStoreOverlay)) {
    return false;
  }
  _api.lock()->open_store_overlay(app_id);
  return true;
}

void SteamServices::reset() {
  _api.reset();
  _initialized = false;
}

bool SteamServices::_client_running() {
  const std::shared_ptr<eng::StoreClient> api = _api.lock();
  // A binding that cannot tell whether the client runs counts as not running, so it never becomes
  // available.
  return api && api->offers(StoreCapability::IsRunning) && api->is_running();
}

bool SteamServices::offers(StoreCapability capability) {
  const std::shared_ptr<eng::StoreClient> api = _api.lock();
  return api && api->offers(capability);
}

}  // namespace qm
