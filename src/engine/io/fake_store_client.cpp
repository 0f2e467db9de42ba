/*
 * Logs store calls as text before answering them from configurable fields, so a test can check
 * what was asked and in what order. Setters change their maps only when the configured answer is
 * true, and get_achievement reads back what set_achievement stored. Removing a capability changes
 * what offers reports; the calls themselves still log and answer.
 */
#include "engine/io/fake_store_client.h"

#include <algorithm>
#include <sstream>

namespace eng {
namespace {

std::string flag(bool b) {
  return b ? "true" : "false";
}

// Default stream precision keeps six significant digits: 0.1234567 is logged as 0.123457, while
// float_stats holds the full value.
std::string real(double value) {
  std::ostringstream out;
  out << value;
  return out.str();
}

}  // namespace

std::size_t FakeStoreClient::call_count(const std::string& name) const {
  // The parenthesis ends the name, so counting "init" skips "init_ex(7,true)".
  const std::string prefix = name + "(";
  return static_cast<std::size_t>(std::count_if(calls.begin(), calls.end(), [&](const auto& c) {
    return c.compare(0, prefix.size(), prefix) == 0;
  }));
}

// Adds nothing to `calls`, so capability checks don't disturb the recorded order.
bool FakeStoreClient::offers(StoreCapability capability) const {
  return offered.count(capability) > 0;
}

bool FakeStoreClient::init(std::int64_t app_id, bool embed_callbacks) {
  calls.push_back("init(" + std::to_string(app_id) + "," + flag(embed_callbacks) + ")");
  return init_answer;
}

nlohmann::ordered_json FakeStoreClient::init_ex(std::int64_t app_id, bool embed_callbacks) {
  calls.push_back("init_ex(" + std::to_string(app_id) + "," + flag(embed_callbacks) + ")");
  return init_ex_answer;
}

bool FakeStoreClient::is_running() {
  calls.push_back("is_running()");
  return running;
}

bool FakeStoreClient::logged_on() {
  calls.push_back("logged_on()");
  return logged_on_answer;
}

nlohmann::ordered_json FakeStoreClient::get_achievement(const std::string& name) {
  calls.push_back("get_achievement(" + name + ")");
  if (get_achievement_answer) return *get_achievement_answer;
  auto found = achievements.find(name);
  // A name never set still gives success true, with achieved false.
  return {{"success", true}, {"achieved", found != achievements.end() && found->second}};
}

bool FakeStoreClient::set_achievement(const std::string& name) {
  calls.push_back("set_achievement(" + name + ")");
  if (set_achievement_answer) achievements[name] = true;
  return set_achievement_answer;
}

bool FakeStoreClient::set_stat_int(const std::string& name, std::int64_t value) {
  calls.push_back("set_stat_int(" + name + "," + std::to_string(value) + ")");
  if (set_stat_answer) int_stats[name] = value;
  return set_stat_answer;
}

bool FakeStoreClient::set_stat_float(const std::string& name, double value) {
  calls.push_back("set_stat_float(" + name + "," + real(value) + ")");
  if (set_stat_answer) float_stats[name] = value;
  return set_stat_answer;
}

// Statistics are already in the maps by now; a false answer here rolls nothing back.
bool FakeStoreClient::store_stats() {
  calls.push_back("store_stats()");
  return store_stats_answer;
}

void FakeStoreClient::open_store_overlay(std::int64_t app_id) {
  calls.push_back("open_store_overlay(" + std::to_string(app_id) + ")");
  opened_overlays.push_back(app_id);
}

}  // namespace eng
