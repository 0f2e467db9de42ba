#include "game/save/run_archive.h"

#include <string>
#include <utility>
#include <vector>

#include "engine/io/files.h"
#include "engine/io/log.h"
#include "engine/io/os.h"
#include "game/save/file_limits.h"
#include "game/save/save_json.h"

namespace qm {
namespace {

using Json = RunArchive::Json;

// Days since 1970-01-01 to a proleptic Gregorian date (H. Hinnant's civil_from_days).
void civil_from_days(std::int64_t z, std::int64_t& y, int& m, int& d) {
  z += 719468;
  const std::int64_t era = (z >= 0 ? z : z - 146096) / 146097;
  const std::int64_t doe = z - era * 146097;
  const std::int64_t yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
  const std::int64_t doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
  const std::int64_t mp = (5 * doy + 2) / 153;
  d = static_cast<int>(doy - (153 * mp + 2) / 5 + 1);
  m = static_cast<int>(mp < 10 ? mp + 3 : mp - 9);
  y = yoe + era * 400 + (m <= 2 ? 1 : 0);
}

// Writes `text` atomically and reads it back; false, with a console line, unless the file
// holds exactly those bytes (which read as what they were read or made from).
bool copy_checked(const std::string& path, const std::string& text, std::uintmax_t limit) {
  if (!eng::write_atomic(path, text, limit)) {
    eng::log_error("Failed to write save: " + path);
    return false;
  }
  const eng::TextRead back = eng::read_text(path, limit);
  if (!back.ok() || back.text != text) {
    eng::log_error("Archive copy does not read back: " + path);
    return false;
  }
  return true;
}

// Whether a candle file's text is a JSON object with a "stock_data_dic" object, checked
// without building it when it starts as the game writes it.
bool holds_candles(const std::string& text) {
  constexpr std::string_view HEAD = "{\"stock_data_dic\":{";
  if (text.starts_with(HEAD) && text.find("\"stock_data_dic\"", HEAD.size()) == std::string::npos)
    return Json::accept(text);
  const Json file = SaveJson::parse(text);
  return file.is_object() && file.contains("stock_data_dic") && file["stock_data_dic"].is_object();
}

}  // namespace

std::int64_t RunArchive::id_at(std::int64_t unix_seconds) {
  constexpr std::int64_t DAY = 86400;
  std::int64_t days = unix_seconds / DAY;
  std::int64_t rest = unix_seconds % DAY;
  if (rest < 0) {
    rest += DAY;
    --days;
  }
  std::int64_t year = 0;
  int month = 0, day = 0;
  civil_from_days(days, year, month, day);
  const std::int64_t hour = rest / 3600, minute = rest / 60 % 60, second = rest % 60;
  return ((((year * 100 + month) * 100 + day) * 100 + hour) * 100 + minute) * 100 + second;
}

std::int64_t RunArchive::free_id() {
  std::int64_t id = id_at(eng::unix_time());
  while (eng::exists(folder(id))) ++id;
  return id;
}

std::string RunArchive::folder(std::int64_t archive_id) {
  return std::string(FOLDER) + "/" + std::to_string(archive_id);
}

std::string RunArchive::run_file(std::int64_t archive_id) {
  return folder(archive_id) + "/" + std::string(RUN_FILE);
}

Json RunArchive::archive_slot(std::string_view slot_path, int slot_number) {
  return archive_slot(slot_path, slot_number, 0);
}

Json RunArchive::archive_slot(std::string_view slot_path, int slot_number,
                              std::int64_t archive_id) {
  const std::string slot(slot_path);
  const std::string n = std::to_string(slot_number);
  Json run = SaveJson::read_dictionary(slot + "/savejson" + n + ".save", file_limits::RUN);
  if (run.empty() || !run.contains("stock_data") || !run["stock_data"].is_object()) {
    return Json::object();
  }
  // The candle files are copied as they are: their bytes are the history, and a history
  // grows with the run, so it is neither decoded nor encoded again here.
  std::vector<std::pair<std::string, std::string>> candles;
  for (const auto& [key, entry] : run["stock_data"].items()) {
    const Json rand_id = entry.is_object() ? entry.value("rand_id", Json()) : Json();
    if (!rand_id.is_number_integer()) {
      eng::log_error("Cannot archive " + slot + ": stock " + key + " has no id");
      return Json::object();
    }
    const std::string name = std::to_string(rand_id.get<std::int64_t>()) + ".save";
    eng::TextRead file = eng::read_text(slot + "/" + name, file_limits::CANDLES);
    if (!file.ok() || !holds_candles(file.text)) {
      eng::log_error("Cannot archive " + slot + ": no candles in " + name);
      return Json::object();
    }
    candles.emplace_back(name, std::move(file.text));
  }

  const std::int64_t id = archive_id != 0 ? archive_id : free_id();
  const std::string target = folder(id);
  if (!eng::make_dir(target)) {
    eng::log_error("Cannot create archive directory: " + target);
    return Json::object();
  }
  for (const auto& [name, text] : candles) {
    if (!copy_checked(target + "/" + name, text, file_limits::CANDLES)) return Json::object();
  }
  run["is_archived"] = true;
  run["archive_id"] = id;
  run["game_over_triggered"] = true;
  if (!copy_checked(run_file(id), SaveJson::encode(run) + "\n", file_limits::RUN))
    return Json::object();
  return run;
}

}  // namespace qm
