#pragma once
// MetaFile is the life of the meta-progression file "savegame0.save" and its copy
// "savegame0_backup.save" in the data folder: creating it on the first start, bringing
// an older file up to date, keeping the backup in step and repairing a damaged file
// from the backup. Every screen that touches single keys reads the whole dictionary
// through it, changes its keys and writes the whole dictionary back; nothing keeps a
// copy between two accesses, so the file is the only meta state (but for the writes
// held back while the title screen draws its first picture, see hold_writes).
//
// A file that cannot be decoded, that holds anything but a dictionary or that is past
// its size limit, is never written over: it is first kept beside itself under a
// ".broken" name and the console says so. A file that cannot even be read (no
// permission) is left alone. Every write is atomic, so an interrupted write leaves the
// previous file whole.

#include <functional>
#include <map>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/io/json_file.h"
#include "game/save/broken_copy.h"

namespace qm {

class SaveNum;

class MetaFile {
 public:
  using Json = nlohmann::ordered_json;

  static constexpr std::string_view META_FILE = "savegame0.save";
  static constexpr std::string_view BACKUP_FILE = "savegame0_backup.save";
  static constexpr std::string_view BROKEN_SUFFIX = qm::BROKEN_SUFFIX;
  static constexpr std::string_view BROKEN_WARNING =
      "CRITICAL WARNING! SAVE WAS BROKEN, RETURNING TO LAST BACKUP...";

  // How the start-up found the file.
  enum class StartOutcome {
    Migrated,  // it was read and brought up to date
    Created,   // there was none, nor a backup: the default record
    Restored,  // missing or damaged, and taken from the backup
    Rebuilt,   // damaged, with no usable backup: both files hold the default record
    Failed,    // no usable file could be written (the console says why)
  };
  struct StartupResult {
    StartOutcome outcome = StartOutcome::Failed;
    // The last run's choice to preselect; only for a file that was read as it was.
    std::optional<int> last_difficulty;
    std::optional<int> last_char;
    // Achievements reported on the way, in order.
    std::vector<std::string> achievements;
  };

  MetaFile() = delete;

  // Start-up: create or migrate the file, then keep the backup in step (or repair
  // the file from it), so every later screen finds a complete file.
  static StartupResult startup();
  // The lock state of characters 1 to 12 (`char_lock_status`), and each difficulty's
  // `lock_status` and `cleared_chars` copied into `save_num`. A file that cannot be
  // read gives the default locks and leaves `save_num` as it is.
  static std::map<int, bool> read_lock_state(SaveNum& save_num);

  // Keeping the backup in step: with both files present, copies a readable file
  // over the backup, or repairs a damaged one from the backup (or, with both
  // damaged, rebuilds both from the default record). Does nothing otherwise.
  static void meta_backup();

  // Reading and writing, by paths relative to the data folder
  // The decoded dictionary; Missing, or Unreadable for a file that cannot be read,
  // is not valid JSON or is not a dictionary.
  static eng::JsonRead read(std::string_view path = META_FILE);
  // The same status and dictionary handed to `use` where the file's decoding is kept,
  // without the copy read() makes: for a look at a few keys. `use` must not touch the
  // meta file.
  static void look(const std::function<void(eng::ReadStatus, const Json&)>& use,
                   std::string_view path = META_FILE);
  // Replaces the file with the dictionary, keys sorted as the game has always
  // written them; refuses anything but a dictionary. A damaged file in the way is
  // kept aside first.
  static bool write(const Json& data, std::string_view path = META_FILE);
  // The same, taking `data` over instead of copying it.
  static bool write(Json&& data, std::string_view path = META_FILE);
  // write() of the meta file over a text the caller has just read from it and found
  // a dictionary, with nothing written since: the file is not read again for the check.
  static bool rewrite(Json&& data);
  // The text this game last wrote over the meta file through write(), when no write of
  // it is held back; nothing otherwise. Asked just after a write, it is the file's text.
  static std::optional<std::string> written_text();
  // Reads the meta file, lets `change` alter its keys and writes it back. Answers
  // false, writing nothing, when the file is missing or damaged. `change` must not
  // touch the meta file: the file just read sound is not read again to be written over.
  static bool edit(const std::function<void(Json&)>& change);

  // Holding writes back, for the title's first picture: from hold_writes() until
  // release_writes(), a write of the meta file or its backup is checked as usual (a
  // damaged file in the way is kept aside at once) but its text is kept in memory, and
  // every read of that file here answers it. Releasing writes the held texts in the
  // order they were given, each atomically and synced; a write that then fails is said
  // on the console, as the start-up's check would have said it. Answers whether every
  // held write reached the disk (true with none held).
  static void hold_writes();
  static bool release_writes();
  static bool is_holding_writes();

  // The save loader's first meta file: when there is none (whatever an existing one
  // holds), the backup's content when the backup can be read, else one holding only
  // the five counters at their defaults.
  static void save_global();

  // Encoding
  // The writer's text: one line, every dictionary's keys sorted as text.
  static std::string encode(const Json& data);
  // The default record as the writer gives it: keys sorted, the unlock queue's ids
  // in numeric order, as they are before the first rewrite. No line break.
  static std::string default_text();

 private:
  static bool create();
  static void rebuild_both();
  // Brings a dictionary taken from the backup up to date before it becomes the file.
  static void complete(Json& data, StartupResult& result);
  // Writes `text` over `path` unless what is there could not be read; a damaged
  // dictionary there is kept aside first. With `read_sound`, the caller has just read
  // a dictionary there, with nothing written since, and the file is not read again.
  static bool replace(std::string_view path, const std::string& text, bool read_sound = false);
  // write(), telling replace() whether the caller has just read the file sound.
  static bool store(Json&& data, std::string_view path, bool read_sound);
  // Keeps the damaged file at `path` aside: a copy of its `text`, or, for a file too
  // large to be read, the file itself moved.
  static bool keep_aside(std::string_view path, const eng::TextRead& file);
  // Reports an achievement to the store client.
  static void set_achievement(const std::string& id);
};

}  // namespace qm
