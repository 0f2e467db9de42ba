#pragma once
// MetaFileMigration brings a meta-progression dictionary written by an older version
// up to the current key set. It runs on every start of the title screen, on the
// decoded file, before the file is written back: keys and queue entries that are
// missing are added from the default record, and three unlocks that older versions
// could not queue are queued when the file already meets their conditions. Nothing is
// read or written here; the achievements to report come back to the caller.

#include <nlohmann/json.hpp>
#include <string>
#include <vector>

namespace qm {

class MetaFileMigration {
 public:
  using Json = nlohmann::ordered_json;

  // Distinct characters over every difficulty's winners that queue LORD OF FLIES.
  static constexpr int FLY_CLEARED_CHARS = 3;
  // Wins that queue PLUTOCRAT.
  static constexpr int PLUTOCRAT_WINS = 3;
  // Distinct cards met that queue LIMITLESS.
  static constexpr int LIMITLESS_SEEN_CARDS = 100;

  MetaFileMigration() = delete;

  // Migrating
  // Completes `data` in place from `defaults` (a fresh default record, so its texts
  // are in the current language). Answers the achievements earned on the way, in
  // the order they were met.
  static std::vector<std::string> migrate(Json& data, const Json& defaults);

  // Counting
  // Different character numbers over all `cleared_chars` lists of `difficulty_status`.
  static int cleared_character_count(const Json& data);
  // Different ids in `seen_cards`.
  static int seen_card_count(const Json& data);
  // An unlock entry's `is_queued`, 0 when it has none that is a number in range
  // (a hand-edited file may hold anything there).
  static long long queued_state(const Json& entry);
};

}  // namespace qm
