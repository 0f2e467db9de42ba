/*
 * Reads the save slots for the title screen, turns them into display text, and starts or removes
 * runs while keeping the statistics in the meta file. read() classifies a slot and extracts
 * checked values, which label() and summary() then format. Removal takes one of two paths:
 * delete_save() archives the run and may count a loss, whereas delete_damaged() throws the folder
 * away. The order of steps in delete_save() matters, because the run must stay recoverable until
 * its archive copy exists.
 */
#include "game/title/save_slots.h"

#include <cmath>
#include <cstdint>

#include "engine/io/files.h"
#include "engine/io/log.h"
#include "engine/io/translation.h"
#include "game/core/game_numbers.h"
#include "game/save/file_limits.h"
#include "game/save/meta_file.h"
#include "game/save/run_archive.h"
#include "game/save/run_restore.h"
#include "game/save/save_json.h"
#include "game/save/slot_folder.h"

namespace qm {
namespace {

using Json = SaveSlots::Json;

// A missing key and a value of another type, such as the text "5" or true, both give the fallback.
double number_of(const Json& run, const char* key, double fallback) {
  const auto it = run.find(key);
  return it != run.end() && it->is_number() ? it->get<double>() : fallback;
}

int integer_of(const Json& run, const char* key, int fallback) {
  const double value = number_of(run, key, fallback);
  // The range test comes before the cast because converting NaN or an oversized double to int is
  // undefined. Fractions are cut off, so 2.9 gives 2.
  return std::isfinite(value) && std::abs(value) < 1e6 ? static_cast<int>(value) : fallback;
}

std::string two_digits(std::int64_t value) {
  return (value < 10 ? "0" : "") + std::to_string(value);
}

}  // namespace

void SaveSlots::ensure_folders() {
  for (int n = 1; n <= SlotFolder::SLOT_COUNT; ++n) {
    const std::string folder = SlotFolder::folder(n);
    // An existing folder is left alone, and a failure is logged without stopping the remaining
    // slots.
    if (!eng::is_dir(folder) && !eng::make_dir(folder))
      eng::log_error("Cannot create save directory: " + folder);
  }
}

SaveSlots::Slot SaveSlots::read(int number) {
  Slot slot;
  slot.number = number;
  const std::string file = SlotFolder::run_file(number);
  if (!eng::exists(file)) return slot;
  // The loader's own checks, so the title never offers a run that would not load.
  const bool loads = RunRestore::read(file, SlotFolder::folder(number)).run.has_value();
  // The file is read again as a plain dictionary, since the loader's result is used only as a yes
  // or no. An empty dictionary counts as damaged.
  Json run = loads ? SaveJson::read_dictionary(file, file_limits::RUN) : Json::object();
  slot.state = loads && !run.empty() ? State::SAVED : State::DAMAGED;
  if (slot.state == State::DAMAGED) {
    eng::log_warn("Save " + std::to_string(number) + " is damaged and cannot be continued");
    return slot;
  }
  // Negative values become 0, and so does NaN, because std::max keeps its first argument when the
  // comparison is false.
  slot.total_play_time = std::max(0.0, number_of(run, "total_play_time", 0));
  slot.portrait_id = integer_of(run, "portrait_id", 1);
  // An unknown portrait falls back to character 1 without making the save damaged.
  if (slot.portrait_id < 1 || slot.portrait_id > CUSTOM_CHAR) slot.portrait_id = 1;
  slot.difficulty = integer_of(run, "difficulty", 0);
  slot.today_rework_day = number_of(run, "today_rework_day", 0);
  slot.tokens = number_of(run, "tokens", 0);
  const auto endless = run.find("is_endless");
  slot.is_endless = endless != run.end() && endless->is_boolean() && endless->get<bool>();
  // Moved last, as the values above are read from it and endless points into it.
  slot.run = std::move(run);
  return slot;
}

std::string SaveSlots::play_time_text(double seconds) {
  if (!std::isfinite(seconds) || seconds < 0) seconds = 0;
  // Minutes are not carried into hours: 3725 seconds give 62 minutes and 5 seconds, shown as
  // 62:05.
  const auto minutes = static_cast<std::int64_t>(std::floor(seconds / 60.0));
  const auto rest = static_cast<std::int64_t>(std::floor(seconds - minutes * 60.0));
  return two_digits(minutes) + ":" + two_digits(rest);
}

// The line break and alignment tag belong to the translation keys for 0 and above; for -1 they are
// added outside the lookup. An unknown number gives an empty text, so summary() then ends after
// the tokens.
std::string SaveSlots::difficulty_line(int difficulty) {
  static const char* const NAMES[] = {"\n[right]INTERN",   "\n[right]JUNIOR",
                                      "\n[right]SENIOR",   "\n[right]DIRECTOR",
                                      "\n[right]CHAIRMAN", "\n[right]OLIGARCH"};
  if (difficulty == -1) return "\n[right]" + eng::tr("TRAINEE");
  if (difficulty >= 0 && difficulty <= 5) return eng::tr(NAMES[difficulty]);
  if (difficulty == 6) return eng::tr("\n[right]OLIGARCH") + "+";
  if (difficulty >= 7 && difficulty <= 10)
    return eng::tr("\n[right]OLIGARCH") + "+" + std::to_string(difficulty - 5);
  return "";
}

std::string SaveSlots::format_number_big_with_k(double value) {
  return GameNumbers::localize(GameNumbers::compact(value, true));
}

std::string SaveSlots::label(const Slot& slot) {
  switch (slot.state) {
    case State::SAVED:
      return eng::tr("[right]") + play_time_text(slot.total_play_time);
    case State::DAMAGED:
      return eng::tr("[right][color=firebrick][DAMAGED]");
    case State::EMPTY:
      break;
  }
  return eng::tr("[right][EMPTY]");
}

std::string SaveSlots::summary(const Slot& slot) {
  return "[right]" + GameNumbers::text(slot.today_rework_day) + "\n" +
         format_number_big_with_k(slot.tokens) + difficulty_line(slot.difficulty);
}

// Has to be called before the new run's file is written, because an existing file means there is
// nothing to count. That case and the custom character return true; otherwise the result is that
// of the meta file edit.
bool SaveSlots::count_new_game(int save_number, int character) {
  if (eng::exists(SlotFolder::run_file(save_number)) || character == CUSTOM_CHAR) return true;
  return MetaFile::edit([](Json& meta) {
    meta["game_count"] = number_of(meta, "game_count", 0) + 1;
  });
}

double SaveSlots::win_rate(double wins, double losses) {
  // Rounds the percentage to two decimals: 1 win and 2 losses give 33.33. With no finished runs
  // the rate is 0, which avoids dividing by zero.
  return wins + losses > 0 ? std::round(100.0 * wins / (wins + losses) / 0.01) * 0.01 : 0.0;
}

SaveSlots::Deleted SaveSlots::empty_slot(int number) {
  // One rename takes the whole folder away, so a kill never leaves half a run behind.
  if (!SlotFolder::empty(number)) {
    eng::log_error("Cannot remove save directory: " + SlotFolder::folder(number));
    return Deleted::PARTIAL;
  }
  return Deleted::DELETED;
}

SaveSlots::Deleted SaveSlots::delete_save(int number) {
  if (!eng::exists(SlotFolder::run_file(number))) return Deleted::NOTHING;
  // The statistics are read before anything moves, so a refusal leaves no copy behind.
  const eng::JsonRead read = MetaFile::read();
  if (!read.ok()) return Deleted::META_UNREADABLE;
  // The slot is set aside under the archive's id while the copy is made: at every moment
  // the run is in the slot or the archive, and a kill meanwhile is settled by the
  // launch's recovery (deleted once the copy reads back, else put back).
  const std::int64_t id = RunArchive::free_id();
  if (!SlotFolder::set_aside(number, id)) return Deleted::ARCHIVE_FAILED;
  const Json archived =
      RunArchive::archive_slot(SlotFolder::left_folder(number, id), number, id);
  // An empty result means no archive was made, so the slot goes back and the statistics stay
  // untouched.
  if (archived.empty()) {
    SlotFolder::put_back(number, id);
    return Deleted::ARCHIVE_FAILED;
  }

  // Only a real true marks the run as endless. A missing flag or portrait leaves it an ordinary
  // run, which counts as a loss.
  const bool endless = archived.value("is_endless", Json(false)) == Json(true);
  const bool custom = number_of(archived, "portrait_id", 1) == CUSTOM_CHAR;
  if (!endless && !custom) {
    Json meta = read.data;
    const double losses = number_of(meta, "lose_count", 0) + 1;
    meta["lose_count"] = losses;
    // The loss just added is included: 3 wins and 1 earlier loss become 3 to 2, a rate of 60.
    meta["win_rate"] = win_rate(number_of(meta, "win_count", 0), losses);
    MetaFile::write(meta);
  }
  // Dropped last, once the archive exists and the loss has been handled.
  SlotFolder::drop_set_aside(number, id);
  return Deleted::DELETED;
}

// Neither the archive nor the loss count is touched, as a damaged run has no values to rely on.
SaveSlots::Deleted SaveSlots::delete_damaged(int number) {
  if (!eng::exists(SlotFolder::run_file(number))) return Deleted::NOTHING;
  eng::log_warn("Deleting damaged save " + std::to_string(number) + " without archiving it");
  return empty_slot(number);
}

}  // namespace qm
