#include "game/save/meta_file_migration.h"

#include <array>
#include <cmath>
#include <set>

#include "engine/io/log.h"
#include "game/save/save_json.h"

namespace qm {
namespace {

using Json = MetaFileMigration::Json;

constexpr std::array<const char*, 12> CHAR_LOCK_KEYS = {
    "char1_locked", "char2_locked",  "char3_locked",  "char4_locked",
    "char5_locked", "char6_locked",  "char7_locked",  "char8_locked",
    "char9_locked", "char10_locked", "char11_locked", "char12_locked",
};
constexpr std::array<int, 11> DIFFICULTY_NOTICES = {999,  1001, 1002, 1003, 1004, 1005,
                                                    1006, 1007, 1008, 1009, 1010};
// Difficulties 0 and 1 were in the file from the first version on.
constexpr std::array<const char*, 10> LATER_DIFFICULTIES = {"-1", "2", "3", "4", "5",
                                                            "6",  "7", "8", "9", "10"};
// Counters that every version wrote; a file lacking one is damaged, not old.
constexpr std::array<const char*, 5> COUNTER_KEYS = {"tutorial_complete", "game_count", "win_rate",
                                                     "lose_count", "win_count"};

bool has(const Json& dict, const std::string& key) {
  return dict.contains(key);
}

// An entry that is not a dictionary cannot be shown or acknowledged: it counts as missing.
bool has_entry(const Json& dict, const std::string& key) {
  auto found = dict.find(key);
  return found != dict.end() && found->is_object();
}

double number_or_zero(const Json& dict, const std::string& key) {
  auto found = dict.find(key);
  if (found == dict.end() || !found->is_number()) return 0;
  const double value = found->get<double>();
  return std::isfinite(value) ? value : 0;
}

// Adds the default entry when the queue has none that can be used; answers whether it did.
bool add_entry(Json& queue, const Json& default_queue, const std::string& key) {
  if (has_entry(queue, key)) return false;
  queue[key] = default_queue.at(key);
  return true;
}

}  // namespace

long long MetaFileMigration::queued_state(const Json& entry) {
  auto found = entry.find("is_queued");
  if (found == entry.end() || !found->is_number()) return 0;
  const double value = found->get<double>();
  // Only a value that fits may be converted; the states themselves are small.
  if (!(value > -1e9 && value < 1e9)) return 0;
  return static_cast<long long>(value);
}

int MetaFileMigration::cleared_character_count(const Json& data) {
  std::set<std::string> characters;
  auto status = data.find("difficulty_status");
  if (status == data.end() || !status->is_object()) return 0;
  for (const auto& row : *status) {
    if (!row.is_object()) continue;
    auto cleared = row.find("cleared_chars");
    if (cleared == row.end() || !cleared->is_array()) continue;
    // 2 and 2.0 name the same character.
    for (const auto& character : *cleared) characters.insert(SaveJson::integer_key(character));
  }
  return static_cast<int>(characters.size());
}

int MetaFileMigration::seen_card_count(const Json& data) {
  auto seen = data.find("seen_cards");
  if (seen == data.end() || !seen->is_array()) return 0;
  std::set<std::string> ids;
  for (const auto& id : *seen) ids.insert(SaveJson::integer_key(id));
  return static_cast<int>(ids.size());
}

std::vector<std::string> MetaFileMigration::migrate(Json& data, const Json& defaults) {
  std::vector<std::string> achievements;
  if (!data.is_object()) return achievements;
  const Json& default_queue = defaults.at("ach_queue_dic");

  // Files from before the character locks: locks and queue start over.
  if (!has(data, "char1_locked")) {
    for (const char* key : CHAR_LOCK_KEYS) data[key] = defaults.at(key);
    data["ach_queue_dic"] = default_queue;
  }
  // A queue that is not a dictionary holds no usable entry.
  if (!has(data, "ach_queue_dic") || !data["ach_queue_dic"].is_object()) {
    eng::log_warn("meta file: the unlock queue is missing or damaged; it starts over");
    data["ach_queue_dic"] = default_queue;
  }
  // Looked up afresh each time: adding a key to `data` moves its values.
  auto queue = [&data]() -> Json& { return data["ach_queue_dic"]; };

  for (const char* key : {"4", "5", "6", "7"}) add_entry(queue(), default_queue, key);

  if (add_entry(queue(), default_queue, "8") &&
      cleared_character_count(data) >= FLY_CLEARED_CHARS) {
    queue()["8"]["is_queued"] = 1;
    achievements.push_back("ACH_ULC_FLY");
  }
  if (add_entry(queue(), default_queue, "9") &&
      number_or_zero(data, "win_count") >= PLUTOCRAT_WINS) {
    queue()["9"]["is_queued"] = 1;
    achievements.push_back("ACH_ULC_PLU");
  }
  add_entry(queue(), default_queue, "10");

  // Tested on every start: the collection can reach the mark between two starts.
  add_entry(queue(), default_queue, "11");
  if (seen_card_count(data) >= LIMITLESS_SEEN_CARDS) {
    const long long state = queued_state(queue()["11"]);
    if (state != 1 && state != 2) queue()["11"]["is_queued"] = 1;
    achievements.push_back("ACH_ULC_LML");
  }

  // A difficulty notice older than its lock key is reset with it.
  for (int id : DIFFICULTY_NOTICES) {
    const std::string lock_key = "meta" + std::to_string(id) + "_locked";
    if (has(data, lock_key)) continue;
    data[lock_key] = false;
    queue()[std::to_string(id)] = default_queue.at(std::to_string(id));
  }

  const Json& default_status = defaults.at("difficulty_status");
  if (!has(data, "difficulty_status") || !data["difficulty_status"].is_object()) {
    data["difficulty_status"] = default_status;
  }
  auto status = [&data]() -> Json& { return data["difficulty_status"]; };
  for (const char* key : LATER_DIFFICULTIES) {
    if (!has_entry(status(), key)) status()[key] = default_status.at(key);
  }

  // Added as false so the update notice tells the player what changed.
  for (const char* key : {"update_036_booted", "update_040_booted"}) {
    if (!has(data, key)) data[key] = false;
  }
  if (!has(data, "last_difficulty") || data["last_difficulty"].is_null())
    data["last_difficulty"] = -1;
  if (!has(data, "last_char")) data["last_char"] = 1;

  // Each list on its own, so a file that lost one keeps the other two.
  for (const char* key : {"seen_cards", "seen_perks", "seen_pills"}) {
    if (!has(data, key)) data[key] = Json::array();
  }

  // Whatever is still missing is damage rather than age; readers expect every key.
  for (const char* key : COUNTER_KEYS) {
    if (!has(data, key)) data[key] = defaults.at(key);
  }
  for (auto it = default_queue.begin(); it != default_queue.end(); ++it) {
    if (!has_entry(queue(), it.key())) queue()[it.key()] = it.value();
  }
  for (auto it = default_status.begin(); it != default_status.end(); ++it) {
    if (!has_entry(status(), it.key())) status()[it.key()] = it.value();
  }
  return achievements;
}

}  // namespace qm
