/*
 * Checks how the main record file and its backup are kept, repaired and rebuilt by
 * MetaFile::startup, meta_backup and edit. The table tests write a starting pair of files into a
 * temporary folder, make one call, and then compare both files, the copies kept under ".broken"
 * and the log with what the row expects. The later tests add failing writes, unreadable files,
 * files past the size limit or nested too deep, and older records. Fault hooks are set only after
 * the starting files are written, and are cleared before the files are read back or the next call
 * is made.
 */
#include <gtest/gtest.h>

#include <cerrno>
#include <cstring>
#include <optional>
#include <string>
#include <vector>

#include "engine/io/files.h"
#include "engine/io/log_capture.h"
#include "engine/io/temp_data_dir.h"
#include "game/save/file_limits.h"
#include "game/save/meta_file.h"
#include "game/save/save_json.h"

using qm::MetaFile;
using qm::SaveJson;
using Json = MetaFile::Json;
using Outcome = MetaFile::StartOutcome;

namespace {

const std::string MAIN(MetaFile::META_FILE);
const std::string BACKUP(MetaFile::BACKUP_FILE);
const std::string MAIN_BROKEN = MAIN + ".broken";
const std::string BACKUP_BROKEN = BACKUP + ".broken";

// Starts from the default record, so the result is complete. The game count tells the copies apart
// (9 in the main file, 4 in the backup), and the unlocked character sets both apart from the
// defaults.
std::string file_with_games(int games) {
  Json data = SaveJson::parse(MetaFile::default_text());
  data["game_count"] = games;
  data["char3_locked"] = false;
  return MetaFile::encode(data);
}

// Player progress in the main file, an older copy in the backup. Built on use, since
// the default record depends on the translation table.
std::string good_main() {
  return file_with_games(9);
}
std::string stale_backup() {
  return file_with_games(4);
}
// Half of the text has lost its closing brace, so it no longer parses as a dictionary.
std::string truncated() {
  const std::string text = good_main();
  return text.substr(0, text.size() / 2);
}
const std::string EMPTY;
// Valid JSON, but not an object: being parseable is not enough for a file to count as good.
const std::string NOT_A_DICTIONARY = "[1, 2, 3]";

// What a file should hold afterwards.
enum class Holds { Nothing, SameBytes, MainContent, BackupContent, Defaults };

// A nullopt text means that the file is not created at all, which is a different case from a file
// with nothing in it. warned tells whether meta_backup must log BROKEN_WARNING as an error.
struct BackupCase {
  std::string name;
  std::optional<std::string> main;
  std::optional<std::string> backup;
  Holds main_after;
  Holds backup_after;
  bool warned;
};

// Has no warned field, since startup must not log BROKEN_WARNING in any of its rows.
struct StartupCase {
  std::string name;
  std::optional<std::string> main;
  std::optional<std::string> backup;
  Outcome outcome;
  Holds main_after;
  Holds backup_after;
};

// Damaged text does not throw here but gives a value that is not an object; expect_kept relies on
// that to tell damage.
Json dict(const std::string& text) {
  return SaveJson::parse(text);
}
// The content of a file, whatever order its keys were written in.
nlohmann::json content(const std::string& text) {
  // nlohmann::json sorts its object keys, so parsing the dump again makes the comparison
  // independent of order. Numbers compare by value, so 10 equals 10.0.
  return nlohmann::json::parse(dict(text).dump());
}

// A failed ASSERT returns from this helper only; the test that called it goes on.
void place(const std::string& path, const std::optional<std::string>& content) {
  if (content) {
    ASSERT_TRUE(eng::write_atomic(path, *content));
  }
}

// before is what this very path held at the start, while main and backup are the starting texts of
// both files. MainContent and BackupContent dereference theirs, so a row may use them only where
// that file exists.
void expect_holds(const std::string& path, Holds holds, const std::optional<std::string>& before,
                  const std::optional<std::string>& main,
                  const std::optional<std::string>& backup) {
  SCOPED_TRACE(path);
  const eng::TextRead now = eng::read_text(path);
  switch (holds) {
    case Holds::Nothing:
      // The status is checked instead of the text, so that a file left behind with no text does
      // not pass as missing.
      EXPECT_EQ(now.status, eng::ReadStatus::Missing);
      return;
    case Holds::SameBytes:
      EXPECT_EQ(now.text, before.value_or(""));
      return;
    case Holds::MainContent:
      EXPECT_EQ(content(now.text), content(*main));
      return;
    case Holds::BackupContent:
      EXPECT_EQ(content(now.text), content(*backup));
      return;
    case Holds::Defaults:
      EXPECT_EQ(content(now.text), content(MetaFile::default_text()));
      return;
  }
}

// A damaged file that was replaced must have been kept, byte for byte.
void expect_kept(const std::string& path, const std::optional<std::string>& before, Holds after) {
  // Both conditions are needed for a copy. A cut-short main file without a backup is damaged but
  // stays as it is under meta_backup, and a stale backup is replaced but was not damaged; neither
  // may leave a ".broken" file.
  const bool damaged = before && !dict(*before).is_object();
  const bool replaced = after != Holds::SameBytes && after != Holds::Nothing;
  const eng::TextRead kept = eng::read_text(path + ".broken");
  if (damaged && replaced) {
    EXPECT_TRUE(kept.ok()) << path;
    EXPECT_EQ(kept.text, *before) << path;
  } else {
    EXPECT_EQ(kept.status, eng::ReadStatus::Missing) << path;
  }
}

// Fails the n-th rename of an atomic write (counting from 1) for the hook's lifetime.
class FailRename {
 public:
  // The && counts rename steps only, so other write steps do not shift n, and renames after the
  // n-th succeed again. The hook holds this, so the object must stay in place while it is set.
  explicit FailRename(int n) {
    eng::set_write_fault_hook([this, n](eng::WriteStep step) {
      return step == eng::WriteStep::Rename && ++renames_ == n;
    });
  }
  // Clears the hook instead of putting an earlier one back, so two of these cannot be nested.
  ~FailRename() { eng::set_write_fault_hook({}); }

 private:
  int renames_ = 0;
};

}  // namespace

TEST(MetaBackup, KeepsTheBackupInStepOrRepairsTheFile) {
  // Columns: main and backup before, main and backup after, warned. meta_backup acts only when
  // both files exist: with either one missing nothing is written and nothing is warned about, even
  // if the main file is cut short.
  const std::vector<BackupCase> cases = {
      {"good file refreshes a stale backup", good_main(), stale_backup(), Holds::SameBytes,
       Holds::MainContent, false},
      {"good file replaces a damaged backup", good_main(), truncated(), Holds::SameBytes,
       Holds::MainContent, false},
      {"emptied file comes back from the backup", EMPTY, stale_backup(), Holds::BackupContent,
       Holds::SameBytes, true},
      {"cut-short file comes back from the backup", truncated(), stale_backup(),
       Holds::BackupContent, Holds::SameBytes, true},
      {"non-dictionary file comes back from the backup", NOT_A_DICTIONARY, stale_backup(),
       Holds::BackupContent, Holds::SameBytes, true},
      {"both damaged start again from the defaults", EMPTY, NOT_A_DICTIONARY, Holds::Defaults,
       Holds::Defaults, true},
      {"no backup: nothing happens", truncated(), std::nullopt, Holds::SameBytes, Holds::Nothing,
       false},
      {"no file: nothing happens", std::nullopt, stale_backup(), Holds::Nothing, Holds::SameBytes,
       false},
  };
  for (const BackupCase& c : cases) {
    SCOPED_TRACE(c.name);
    // A new folder and log for each row, so that no ".broken" copy or warning from one row can
    // satisfy or spoil the next.
    eng::TempDataDir dir;
    eng::LogCapture log;
    place(MAIN, c.main);
    place(BACKUP, c.backup);

    MetaFile::meta_backup();

    expect_holds(MAIN, c.main_after, c.main, c.main, c.backup);
    expect_holds(BACKUP, c.backup_after, c.backup, c.main, c.backup);
    expect_kept(MAIN, c.main, c.main_after);
    expect_kept(BACKUP, c.backup, c.backup_after);
    EXPECT_EQ(log.contains(eng::LogLevel::Error, MetaFile::BROKEN_WARNING), c.warned);
  }
}

// The game remembers the texts it wrote to each file so as not to decode them again; a
// file changed behind its back after that is judged by what it now holds.
TEST(MetaBackup, ABackupChangedAfterTheGameWroteItIsJudgedAnew) {
  for (const bool damage : {true, false}) {
    SCOPED_TRACE(damage ? "damaged" : "another dictionary");
    eng::TempDataDir dir;
    eng::LogCapture log;
    place(MAIN, good_main());
    place(BACKUP, stale_backup());
    MetaFile::meta_backup();  // the game writes the backup
    const std::string written = eng::read_text(BACKUP).text;
    // The backup now holds 9 games. From outside it becomes either half of that text or the older
    // dictionary with 4 games.
    const std::string outside = damage ? written.substr(0, written.size() / 2) : stale_backup();
    ASSERT_TRUE(eng::write_atomic(BACKUP, outside));
    // Moves the main file on from 9 to 10 games, so neither the text the game wrote before nor the
    // one put in from outside can pass for a refreshed backup.
    ASSERT_TRUE(MetaFile::edit([](Json& data) { data["game_count"] = 10; }));

    MetaFile::meta_backup();

    EXPECT_EQ(content(eng::read_text(BACKUP).text), content(eng::read_text(MAIN).text));
    EXPECT_EQ(content(eng::read_text(BACKUP).text)["game_count"], 10.0);
    const eng::TextRead kept = eng::read_text(BACKUP_BROKEN);
    if (damage) {
      EXPECT_EQ(kept.text, outside) << "the damaged backup is kept, byte for byte";
    } else {
      EXPECT_EQ(kept.status, eng::ReadStatus::Missing);
    }
  }
}

TEST(MetaStartupBackupStep, CreatesRestoresOrRebuilds) {
  // Unlike meta_backup, startup also acts when a file is missing. A usable backup gives Restored
  // whether the main file was lost or damaged; without one, a lost file gives Created and a
  // damaged file Rebuilt. A readable main file gives Migrated even when it is already complete.
  const std::vector<StartupCase> cases = {
      {"first start", std::nullopt, std::nullopt, Outcome::Created, Holds::Defaults,
       Holds::Defaults},
      {"lost file comes back from the backup", std::nullopt, stale_backup(), Outcome::Restored,
       Holds::BackupContent, Holds::BackupContent},
      {"lost file with a damaged backup", std::nullopt, truncated(), Outcome::Created,
       Holds::Defaults, Holds::Defaults},
      {"good file refreshes the backup", good_main(), stale_backup(), Outcome::Migrated,
       Holds::MainContent, Holds::MainContent},
      {"emptied file comes back from the backup", EMPTY, stale_backup(), Outcome::Restored,
       Holds::BackupContent, Holds::SameBytes},
      {"cut-short file without a backup", truncated(), std::nullopt, Outcome::Rebuilt,
       Holds::Defaults, Holds::Defaults},
      {"non-dictionary file with a damaged backup", NOT_A_DICTIONARY, EMPTY, Outcome::Rebuilt,
       Holds::Defaults, Holds::Defaults},
  };
  for (const StartupCase& c : cases) {
    SCOPED_TRACE(c.name);
    eng::TempDataDir dir;
    eng::LogCapture log;
    place(MAIN, c.main);
    place(BACKUP, c.backup);

    const MetaFile::StartupResult result = MetaFile::startup();

    EXPECT_EQ(result.outcome, c.outcome);
    // Only a file read as it was tells which run to preselect.
    EXPECT_EQ(result.last_char.has_value(), c.outcome == Outcome::Migrated);
    expect_holds(MAIN, c.main_after, c.main, c.main, c.backup);
    expect_holds(BACKUP, c.backup_after, c.backup, c.main, c.backup);
    expect_kept(MAIN, c.main, c.main_after);
    expect_kept(BACKUP, c.backup, c.backup_after);
    // Every start leaves a readable file.
    EXPECT_TRUE(MetaFile::read(MAIN).ok());
    EXPECT_FALSE(log.contains(MetaFile::BROKEN_WARNING));
  }
}

TEST(MetaBrokenCopies, EachIncidentKeepsItsOwnCopy) {
  eng::TempDataDir dir;
  eng::LogCapture log;
  place(BACKUP, stale_backup());
  place(MAIN, truncated());
  MetaFile::meta_backup();
  // The first call has repaired the main file, so this is a second, separate incident. The name
  // ".broken" is taken by then, and the new copy must go to ".broken.2" without touching the
  // first.
  place(MAIN, NOT_A_DICTIONARY);
  MetaFile::meta_backup();

  EXPECT_EQ(eng::read_text(MAIN_BROKEN).text, truncated());
  EXPECT_EQ(eng::read_text(MAIN_BROKEN + ".2").text, NOT_A_DICTIONARY);
  EXPECT_EQ(content(eng::read_text(MAIN).text), content(stale_backup()));
  EXPECT_TRUE(log.contains(eng::LogLevel::Warn, MAIN_BROKEN + ".2"));
}

TEST(MetaInterruptedWrites, NoDamagedFileIsLostAndTheNextCallRepairs) {
  // 1: keeping the damaged file aside fails; 2: writing the restored file fails.
  for (int failing_rename : {1, 2}) {
    SCOPED_TRACE(failing_rename);
    eng::TempDataDir dir;
    eng::LogCapture log;
    // Both files are placed before the fault is set, because place writes atomically too and its
    // renames would be counted.
    place(MAIN, truncated());
    place(BACKUP, stale_backup());
    {
      FailRename fault(failing_rename);
      MetaFile::meta_backup();
    }
    // Holds for both faults. If the copy cannot be kept, the main file is not replaced; if the
    // restored text cannot be written, the damaged file is still in place, because it was copied
    // aside and not moved.
    EXPECT_EQ(eng::read_text(MAIN).text, truncated());
    EXPECT_EQ(eng::read_text(BACKUP).text, stale_backup());
    // Once the disk works again the file is repaired, and the damaged text is still kept.
    MetaFile::meta_backup();
    EXPECT_EQ(content(eng::read_text(MAIN).text), content(stale_backup()));
    EXPECT_EQ(eng::read_text(MAIN_BROKEN).text, truncated());
  }
}

TEST(MetaInterruptedWrites, FailedMigrationLeavesTheOldFileWhole) {
  eng::TempDataDir dir;
  eng::LogCapture log;
  Json old = dict(good_main());
  // Two missing keys make this a record from before they existed, so startup has something to add
  // and must write the file.
  old.erase("update_036_booted");
  old.erase("seen_pills");
  const std::string old_text = MetaFile::encode(old);
  place(MAIN, old_text);
  {
    // Fails at the sync step of every atomic write, so neither the migrated file nor a new backup
    // can be completed.
    eng::set_write_fault_hook([](eng::WriteStep step) { return step == eng::WriteStep::Sync; });
    MetaFile::startup();
    eng::set_write_fault_hook({});
  }
  EXPECT_EQ(eng::read_text(MAIN).text, old_text);
  EXPECT_FALSE(eng::exists(BACKUP));
  EXPECT_TRUE(eng::list_dir().size() == 1u) << "no temp file may be left behind";

  EXPECT_EQ(MetaFile::startup().outcome, Outcome::Migrated);
  // The missing flag comes back as false, although the default record has it true: an old record
  // must not pass for a newly created one.
  EXPECT_EQ(dict(eng::read_text(MAIN).text)["update_036_booted"], false);
  EXPECT_TRUE(eng::exists(BACKUP));
}

TEST(MetaUnreadableFile, IsNeverWrittenOver) {
  eng::TempDataDir dir;
  eng::LogCapture log;
  // A folder where the file should be: it cannot be read, and must not be replaced.
  ASSERT_TRUE(eng::make_dir(MAIN));
  // The file inside shows later that the folder was neither emptied nor replaced.
  ASSERT_TRUE(eng::write_atomic(MAIN + "/notes.txt", "mine"));
  place(BACKUP, stale_backup());

  // Fails although a good backup is there. Unreadable is not the same as damaged, so nothing is
  // restored over it.
  EXPECT_EQ(MetaFile::startup().outcome, Outcome::Failed);
  MetaFile::meta_backup();
  EXPECT_TRUE(log.contains(eng::LogLevel::Error, MetaFile::BROKEN_WARNING));

  EXPECT_TRUE(eng::is_dir(MAIN));
  EXPECT_EQ(eng::read_text(MAIN + "/notes.txt").text, "mine");
  EXPECT_EQ(eng::read_text(BACKUP).text, stale_backup());
  EXPECT_FALSE(MetaFile::edit([](Json& d) { d["game_count"] = 1; }));
}

// No permission to read: the file stays as it is, as a settings file would, and the
// console names the permission error.
TEST(MetaUnreadableFile, NoReadPermissionLeavesItAloneAndSaysSo) {
  eng::TempDataDir dir;
  place(MAIN, good_main());
  place(BACKUP, stale_backup());
  // The hook returns an errno value, with 0 for no fault; only the main file is refused, and the
  // backup stays readable.
  eng::set_read_fault_hook([](std::string_view path) { return path == MAIN ? EACCES : 0; });
  eng::LogCapture log;
  EXPECT_EQ(MetaFile::startup().outcome, Outcome::Failed);
  MetaFile::meta_backup();
  EXPECT_FALSE(MetaFile::edit([](Json& d) { d["game_count"] = 1; }));
  EXPECT_TRUE(log.contains(eng::LogLevel::Error, "cannot be read; it is left as it is"));
  EXPECT_TRUE(log.contains(eng::LogLevel::Warn, std::strerror(EACCES)));
  EXPECT_FALSE(log.contains("leading out"));
  // Has to be cleared first, or the check of the main file below would be refused as well.
  eng::set_read_fault_hook({});
  EXPECT_EQ(eng::read_text(MAIN).text, good_main());
  EXPECT_EQ(eng::read_text(BACKUP).text, stale_backup());
  EXPECT_FALSE(eng::exists(MAIN_BROKEN));
}

// Past its limit a file is damaged: moved aside unread (a valid dictionary, so reading
// it would have taken it), and the backup takes its place.
TEST(MetaFileLimit, FilePastItsLimitIsKeptAsideUnread) {
  eng::TempDataDir dir;
  Json big = dict(good_main());
  // This one value is as long as the whole limit, so the rest of the record takes the text past
  // it.
  big["seen_cards"] = std::string(qm::file_limits::META, 'x');
  const std::string huge = MetaFile::encode(big);
  place(MAIN, huge);
  place(BACKUP, stale_backup());
  eng::LogCapture log;
  EXPECT_EQ(MetaFile::startup().outcome, Outcome::Restored);
  // Read with its own size as the limit, since the file is larger than the usual one. The count of
  // 4 below comes from the backup; the large file itself holds 9.
  EXPECT_EQ(eng::read_text(MAIN_BROKEN, huge.size()).text, huge);
  EXPECT_EQ(content(eng::read_text(MAIN).text)["game_count"], 4);
  EXPECT_EQ(content(eng::read_text(BACKUP).text)["game_count"], 4);
}

TEST(MetaFileLimit, ARecordPastTheLimitIsNotWritten) {
  eng::TempDataDir dir;
  place(MAIN, good_main());
  eng::LogCapture log;
  EXPECT_FALSE(
      MetaFile::edit([](Json& d) { d["seen_cards"] = std::string(qm::file_limits::META, 'x'); }));
  EXPECT_EQ(eng::read_text(MAIN).text, good_main()) << "the last good file stays";
  EXPECT_TRUE(log.contains(eng::LogLevel::Error, "past its limit"));
}

// A file nested far deeper than any record would exhaust the stack were it built as a
// tree; it is taken as damaged like any other.
TEST(MetaFileDepth, TooDeepAFileIsDamaged) {
  eng::TempDataDir dir;
  std::string deep;
  // Each round opens an object and an array, 200,000 levels in all, and the loop below closes
  // every one. The text is well formed, so depth alone makes it damaged.
  for (int i = 0; i < 100000; ++i) deep += "{\"a\":[";
  deep += "1";
  for (int i = 0; i < 100000; ++i) deep += "]}";
  place(MAIN, deep);
  place(BACKUP, stale_backup());
  eng::LogCapture log;
  EXPECT_EQ(MetaFile::startup().outcome, Outcome::Restored);
  EXPECT_EQ(eng::read_text(MAIN_BROKEN).text, deep);
  EXPECT_EQ(content(eng::read_text(MAIN).text)["game_count"], 4);
}

TEST(MetaStartupBackupStep, BackupFromAnOlderVersionIsCompletedWhenRestored) {
  eng::TempDataDir dir;
  eng::LogCapture log;
  Json old = dict(stale_backup());
  // The backup lacks a whole key and also a single row inside a nested dictionary, so completing
  // it has to work on both levels.
  old.erase("seen_pills");
  old["ach_queue_dic"].erase("9");
  old["win_count"] = 3;
  old["last_char"] = 6;
  place(MAIN, truncated());
  place(BACKUP, MetaFile::encode(old));

  const MetaFile::StartupResult result = MetaFile::startup();
  EXPECT_EQ(result.outcome, Outcome::Restored);
  // The backup holds 6 here, but a restored file must not preselect a run.
  EXPECT_FALSE(result.last_char);
  EXPECT_EQ(result.achievements, std::vector<std::string>{"ACH_ULC_PLU"});
  const Json main = dict(eng::read_text(MAIN).text);
  EXPECT_EQ(main.size(), 37u);
  EXPECT_EQ(main["seen_pills"], Json::array());
  // A fresh record has 0 in this row, so the 1 shows that startup did more than fill the gap with
  // the default.
  EXPECT_EQ(main["ach_queue_dic"]["9"]["is_queued"], 1);
  EXPECT_EQ(main["game_count"], 4);
  EXPECT_TRUE(log.contains(eng::LogLevel::Warn, "restoring it from"));
}
