/*
 * Checks the record of lasting progress: its starting values, its notice rows and their
 * translation, and the dictionary it turns into for the file. The first tests build a global_save
 * in memory and read its fields or its to_json form; one sends the default record through the text
 * codec and back. The last three call MetaFile::save_global in a temporary folder. It may write
 * only when the main file is missing, first trying the backup and otherwise creating a small file
 * of five counters.
 */
#include "game/save/global_save.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/io/files.h"
#include "engine/io/log_capture.h"
#include "engine/io/temp_data_dir.h"
#include "engine/io/translation.h"
#include "game/save/file_limits.h"
#include "game/save/meta_file.h"
#include "game/save/save_json.h"

using qm::global_save;
using qm::MetaFile;
using qm::SaveJson;
using Json = global_save::Json;

namespace {

// Gives the keys in stored order, which the order checks below depend on.
std::vector<std::string> keys_of(const Json& dict) {
  std::vector<std::string> out;
  for (auto it = dict.begin(); it != dict.end(); ++it) out.push_back(it.key());
  return out;
}

struct RowCase {
  int id;
  std::string type;
  std::string name;
  std::string message;
};

}  // namespace

TEST(GlobalSave, FreshRecordLocksAllButTheStart) {
  const global_save record;
  // Eleven character rows, 1 to 11, and eleven META rows from 999 up.
  ASSERT_EQ(record.ach_queue_dic.size(), 22u);
  for (const auto& [id, entry] : record.ach_queue_dic) {
    EXPECT_EQ(entry.id, id);
    // Only the starting character's row has 2; every other row starts at 0.
    EXPECT_EQ(entry.is_queued, id == 1 ? 2 : 0) << id;
    EXPECT_EQ(entry.type, id < 999 ? "CHARACTER" : "META") << id;
  }
  const bool locks[] = {record.char1_locked,  record.char2_locked,  record.char3_locked,
                        record.char4_locked,  record.char5_locked,  record.char6_locked,
                        record.char7_locked,  record.char8_locked,  record.char9_locked,
                        record.char10_locked, record.char11_locked, record.char12_locked};
  // Index i stands for character i + 1, so only character 1 starts unlocked.
  for (int i = 0; i < 12; ++i) EXPECT_EQ(locks[i], i != 0) << "character " << i + 1;

  ASSERT_EQ(record.difficulty_status.size(), 12u);
  // Runs from -1 to 10, which makes the twelve rows asserted above; at() throws if one is missing.
  // Only -1 and 0 start unlocked.
  for (int difficulty = -1; difficulty <= 10; ++difficulty) {
    const auto& row = record.difficulty_status.at(std::to_string(difficulty));
    EXPECT_EQ(row.lock_status, difficulty >= 1) << difficulty;
    EXPECT_TRUE(row.cleared_chars.empty());
  }
  EXPECT_TRUE(record.seen_cards.empty());
  EXPECT_TRUE(record.seen_perks.empty());
  EXPECT_TRUE(record.seen_pills.empty());
  EXPECT_EQ(record.last_difficulty, -1);
  EXPECT_EQ(record.last_char, 1);
  EXPECT_FALSE(record.update_036_booted);
  EXPECT_FALSE(record.update_040_booted);
  EXPECT_FALSE(record.meta1005_locked);
}

TEST(GlobalSave, NoticeRowsCarryTheirNamesAndMessages) {
  // From 1006 on the suffix is the id less 1005, so 1010 gives +5. The message is the same for
  // every difficulty, while a character's message contains its name.
  const std::vector<RowCase> cases = {
      {1, "CHARACTER", "VANTREL", "[center]NEW CHARACTER 'VANTREL' HAS BEEN UNLOCKED!"},
      {3, "CHARACTER", "APE", "[center]NEW CHARACTER 'APE' HAS BEEN UNLOCKED!"},
      {8, "CHARACTER", "LORD OF FLIES", "[center]NEW CHARACTER 'LORD OF FLIES' HAS BEEN UNLOCKED!"},
      {11, "CHARACTER", "LIMITLESS", "[center]NEW CHARACTER 'LIMITLESS' HAS BEEN UNLOCKED!"},
      {999, "META", "DIFFICULTY: TRAINEE", "[center]NEW DIFFICULTY UNLOCKED."},
      {1005, "META", "DIFFICULTY: OLIGARCH", "[center]NEW DIFFICULTY UNLOCKED."},
      {1006, "META", "DIFFICULTY: OLIGARCH+1", "[center]NEW DIFFICULTY UNLOCKED."},
      {1010, "META", "DIFFICULTY: OLIGARCH+5", "[center]NEW DIFFICULTY UNLOCKED."},
  };
  const global_save record;
  for (const RowCase& c : cases) {
    const auto& entry = record.ach_queue_dic.at(c.id);
    EXPECT_EQ(entry.type, c.type) << c.id;
    EXPECT_EQ(entry.name, c.name) << c.id;
    EXPECT_EQ(entry.unlock_message, c.message) << c.id;
  }
  // Character 12 and difficulty 0 have no notice.
  EXPECT_EQ(record.ach_queue_dic.count(12), 0u);
  EXPECT_EQ(record.ach_queue_dic.count(1000), 0u);
}

TEST(GlobalSave, TextsAreTranslatedOnceWithSuffixesAfterwards) {
  // Stands in for the translation table. Text it does not know comes back unchanged, which is why
  // row 2 keeps its English name.
  const global_save record([](const std::string& text) {
    if (text == "DIFFICULTY: OLIGARCH") return std::string("OLIGARCA");
    if (text == "[center]NEW DIFFICULTY UNLOCKED.") return std::string("[center]NUEVA");
    return text;
  });
  EXPECT_EQ(record.ach_queue_dic.at(1005).name, "OLIGARCA");
  // The lookup must be given the bare name and "+2" added to its answer. Asked for the name with
  // the suffix, it would find no match and the row would stay English.
  EXPECT_EQ(record.ach_queue_dic.at(1007).name, "OLIGARCA+2");
  EXPECT_EQ(record.ach_queue_dic.at(1001).unlock_message, "[center]NUEVA");
  EXPECT_EQ(record.ach_queue_dic.at(2).name, "THE HAND");

  // Without a lookup the current locale's table is used.
  eng::load_translation_csv("THE HAND,LA MANO\n");
  EXPECT_EQ(global_save().ach_queue_dic.at(2).name, "LA MANO");
  // The loaded table is shared, and default records built by other tests read it too, so it is put
  // back.
  eng::reset_translation();
}

TEST(GlobalSave, DictionaryKeepsDeclarationOrderAndTypes) {
  const Json dict = global_save().to_json();
  const std::vector<std::string> keys = keys_of(dict);
  ASSERT_EQ(keys.size(), 37u);
  EXPECT_EQ(keys.front(), "last_difficulty");
  // The positions pin the layout: the twelve character locks fill 9 to 20, the eleven meta flags
  // 21 to 31, and the notice rows follow at 32. A field added or moved before them shifts these
  // numbers.
  EXPECT_EQ(keys[8], "win_count");
  EXPECT_EQ(keys[9], "char1_locked");
  EXPECT_EQ(keys[21], "meta999_locked");
  EXPECT_EQ(keys[32], "ach_queue_dic");
  EXPECT_EQ(keys.back(), "seen_pills");
  EXPECT_TRUE(dict["win_count"].is_number_float());
  EXPECT_TRUE(dict["win_rate"].is_number_float());
  EXPECT_TRUE(dict["game_count"].is_number_integer());

  // Queue rows go under decimal texts, in the record's numeric order.
  const std::vector<std::string> ids = keys_of(dict["ach_queue_dic"]);
  // Sorted as text, "1001" would come before "2"; numeric order puts 11 right before 999.
  EXPECT_EQ(ids[10], "11");
  EXPECT_EQ(ids[11], "999");
  EXPECT_EQ(dict["ach_queue_dic"]["1001"]["id"], 1001);
  EXPECT_EQ(keys_of(dict["ach_queue_dic"]["2"]),
            (std::vector<std::string>{"type", "name", "is_queued", "id", "unlock_message"}));
  EXPECT_EQ(dict["difficulty_status"]["10"]["lock_status"], true);
}

TEST(GlobalSave, DefaultRecordDiffersOnlyInTheUpdateFlags) {
  Json record = global_save::default_record();
  Json fresh = global_save().to_json();
  EXPECT_EQ(record["update_036_booted"], true);
  EXPECT_EQ(record["update_040_booted"], true);
  // With both flags set back, equality of the whole dictionaries proves that nothing else differs.
  record["update_036_booted"] = false;
  record["update_040_booted"] = false;
  EXPECT_EQ(record, fresh);
}

TEST(GlobalSave, RecordSurvivesTheFileAsTheCodecReadsIt) {
  const Json back = SaveJson::parse(MetaFile::default_text());
  ASSERT_TRUE(back.is_object());
  // Rows come back under text keys; a record key is looked up by its decimal text.
  const global_save record;
  for (const auto& [id, entry] : record.ach_queue_dic) {
    const Json& row = back["ach_queue_dic"][std::to_string(id)];
    EXPECT_EQ(row["id"], id);
    EXPECT_TRUE(row["is_queued"].is_number_integer());
    EXPECT_EQ(row["name"], entry.name);
  }
  // Both values are floats in to_json, but after the file win_count comes back as an integer and
  // win_rate as a float. Code that reads the record must not rely on the type it was written with.
  EXPECT_TRUE(back["win_count"].is_number_integer());
  EXPECT_TRUE(back["win_rate"].is_number_float());
  EXPECT_EQ(back["last_difficulty"], -1);
}

TEST(GlobalSaveSaveGlobal, CreatesOnlyTheFiveCounters) {
  eng::TempDataDir dir;
  MetaFile::save_global();
  const eng::TextRead file = eng::read_text(MetaFile::META_FILE);
  ASSERT_TRUE(file.ok());
  // Compared byte for byte: the keys are in alphabetical order, not in the record's own, and
  // win_count is written as 0.0.
  EXPECT_EQ(file.text,
            "{\"game_count\":0,\"lose_count\":0,\"tutorial_complete\":false,"
            "\"win_count\":0.0,\"win_rate\":0.0}\n");
  EXPECT_FALSE(eng::exists(MetaFile::BACKUP_FILE));
}

TEST(GlobalSaveSaveGlobal, LeavesAnyExistingFileAlone) {
  // A good record, plain text, nothing at all and a list: save_global must not judge the content,
  // only whether the file is there. Repairing damage is left to startup and meta_backup.
  const std::vector<std::string> contents = {"{\"game_count\":7}", "not json at all", "", "[1,2]"};
  for (const std::string& content : contents) {
    eng::TempDataDir dir;
    ASSERT_TRUE(eng::write_atomic(MetaFile::META_FILE, content));
    MetaFile::save_global();
    EXPECT_EQ(eng::read_text(MetaFile::META_FILE).text, content);
  }
  // Neither a file past the reads' limit nor a folder in its place counts as lost.
  {
    eng::TempDataDir dir;
    const std::string large(qm::file_limits::META + 1, ' ');
    // One byte past the limit, so both the write here and the read below have to be given a larger
    // limit of their own.
    ASSERT_TRUE(eng::write_atomic(MetaFile::META_FILE, large, qm::file_limits::META + 1));
    MetaFile::save_global();
    EXPECT_EQ(eng::read_text(MetaFile::META_FILE, qm::file_limits::META + 1).text, large);
  }
  {
    eng::TempDataDir dir;
    ASSERT_TRUE(eng::make_dir(MetaFile::META_FILE));
    MetaFile::save_global();
    EXPECT_TRUE(eng::is_dir(MetaFile::META_FILE));
  }
}

TEST(GlobalSaveSaveGlobal, LostFileComesBackFromItsBackup) {
  struct Case {
    const char* name;
    std::string backup;
    bool restored;
  };
  Json progress = SaveJson::parse(MetaFile::default_text());
  // An unlocked character differs from the defaults, so it can be traced through the restore and
  // the later backup.
  progress["char4_locked"] = false;
  progress["win_count"] = 6;
  const std::vector<Case> cases = {
      {"readable backup", MetaFile::encode(progress), true},
      {"damaged backup", "{\"char4_locked\": fal", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    eng::TempDataDir dir;
    eng::LogCapture log;
    // Only the backup is written; the main file is missing from the start.
    ASSERT_TRUE(eng::write_atomic(MetaFile::BACKUP_FILE, c.backup));
    MetaFile::save_global();
    EXPECT_EQ(log.contains(eng::LogLevel::Warn, "restoring it from"), c.restored);
    const eng::JsonRead main = MetaFile::read();
    ASSERT_TRUE(main.ok());
    if (c.restored) {
      // Restored as it was, key for key. With a damaged backup the main file gets just the five
      // counters instead.
      EXPECT_EQ(main.data, SaveJson::parse(c.backup));
    } else {
      EXPECT_EQ(main.data.size(), 5u);
    }
    // The backup is left for meta_backup to keep in step; the next one must not lose it.
    EXPECT_EQ(eng::read_text(MetaFile::BACKUP_FILE).text, c.backup);
    // The main file is readable in both cases by now, so the backup is brought in step with it.
    // The restored unlock must survive that, and a damaged backup must first be copied aside.
    MetaFile::meta_backup();
    if (c.restored) {
      EXPECT_EQ(MetaFile::read(MetaFile::BACKUP_FILE).data["char4_locked"], false);
    } else {
      EXPECT_EQ(eng::read_text(std::string(MetaFile::BACKUP_FILE) + ".broken").text, c.backup);
    }
  }
}
