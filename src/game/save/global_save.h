#pragma once
// global_save is the record of what outlives a run: character and difficulty locks,
// the queue of unlock notices, the winners per difficulty, the lifetime counters, the
// collections the player has met and the last run's character and difficulty. A fresh
// instance holds the default of every key of the meta-progression file, and its field
// names are that file's keys; whoever creates the file or fills in a missing key makes
// a fresh record and copies the values it needs. The record itself reads no file.

#include <functional>
#include <map>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

namespace qm {

class global_save {
 public:
  using Json = nlohmann::ordered_json;
  using TextLookup = std::function<std::string(const std::string&)>;

  // One unlock notice: its state goes 0 (not earned), 1 (earned, waiting to be
  // shown), 2 (shown and applied).
  struct AchQueueEntry {
    std::string type;  // "CHARACTER" or "META"
    std::string name;
    int is_queued = 0;
    int id = 0;
    std::string unlock_message;
  };
  // Lock and winners of one difficulty.
  struct DifficultyStatus {
    bool lock_status = true;
    std::vector<int> cleared_chars;
  };

  // Builds the notice rows; their names and messages pass through `lookup` once (the
  // translation table by default), so they hold the language active at that moment.
  explicit global_save(const TextLookup& lookup = {});

  // Converting
  // Every key with this record's values, in declaration order. Notice rows go under
  // the decimal texts of their ids, in the record's order.
  Json to_json() const;
  // The record a new or rebuilt meta file holds: to_json() with both update flags
  // true (a fresh player has no older version to be told about), `last_difficulty`
  // -1 and `last_char` 1.
  static Json default_record(const TextLookup& lookup = {});
  // The notice row as the file keeps it.
  static Json entry_json(const AchQueueEntry& entry);

  // Fields, in declaration order
  int last_difficulty = -1;
  int last_char = 1;
  bool update_036_booted = false;
  bool update_040_booted = false;
  bool tutorial_complete = false;
  int game_count = 0;
  double win_rate = 0.0;
  int lose_count = 0;
  double win_count = 0;  // a real in the file; the codec reads it back whole
  bool char1_locked = false;
  bool char2_locked = true;
  bool char3_locked = true;
  bool char4_locked = true;
  bool char5_locked = true;
  bool char6_locked = true;
  bool char7_locked = true;
  bool char8_locked = true;
  bool char9_locked = true;
  bool char10_locked = true;
  bool char11_locked = true;
  bool char12_locked = true;
  bool meta999_locked = false;
  bool meta1001_locked = false;
  bool meta1002_locked = false;
  bool meta1003_locked = false;
  bool meta1004_locked = false;
  bool meta1005_locked = false;
  bool meta1006_locked = false;
  bool meta1007_locked = false;
  bool meta1008_locked = false;
  bool meta1009_locked = false;
  bool meta1010_locked = false;
  std::map<int, AchQueueEntry> ach_queue_dic;
  std::map<std::string, DifficultyStatus> difficulty_status;
  std::vector<int> seen_cards;
  std::vector<int> seen_perks;
  std::vector<int> seen_pills;
};

}  // namespace qm
