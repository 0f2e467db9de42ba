#pragma once
// RunArchive keeps finished runs: each in a folder "archive/<id>" of its own, holding
// "archive.save" (a run file) and the candle files of the run's stocks under their slot
// names. The id is the UTC date and time of archiving as 14 digits (year first); a
// folder is never reused, so two runs archived in the same second get consecutive ids.
// An entry is written once and only read afterwards; the history list orders by id.

#include <cstdint>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>

namespace qm {

class RunArchive {
 public:
  using Json = nlohmann::ordered_json;

  static constexpr std::string_view FOLDER = "archive";
  static constexpr std::string_view RUN_FILE = "archive.save";

  RunArchive() = delete;

  // Ids and paths
  // The 14 digits of the UTC date and time `unix_seconds` stands for.
  static std::int64_t id_at(std::int64_t unix_seconds);
  // The id of the current second, raised until no folder of that id exists.
  static std::int64_t free_id();
  static std::string folder(std::int64_t archive_id);
  static std::string run_file(std::int64_t archive_id);

  // Copying a slot
  // Copies the slot's run file (`slot_path`/savejson<N>.save) and the candle files of
  // its stocks into a new archive folder, the run marked archived, over and lost
  // (`is_archived`, `archive_id`, `game_over_triggered`), and reads every copy back.
  // The archived run object; an empty one, with a console line, when the slot holds no
  // run with its candles or a copy could not be written or read back whole. The slot is
  // left as it is either way: emptying it is the caller's step, and only on success.
  static Json archive_slot(std::string_view slot_path, int slot_number);
  // The same into the folder of `archive_id`, which the caller has checked is free (a
  // slot set aside under that id waits for exactly this copy).
  static Json archive_slot(std::string_view slot_path, int slot_number, std::int64_t archive_id);
};

}  // namespace qm
