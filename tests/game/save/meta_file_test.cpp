/*
 * Tests how the game's meta file is created, completed, read, edited and written, and how its
 * writes can be held back. The migration table works on records in memory, while the other tests
 * go through files in a temporary data folder, with a fake store client noting the achievements
 * reported. Most of them take a complete record, change it, lay it on disk and compare what
 * MetaFile then answers or writes, as exact text where key order matters and through plain() where
 * it does not. The store client, the write fault hook and the holding of writes outlive a single
 * call, so a test that sets one has to undo it.
 */
#include "game/save/meta_file.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/io/fake_store_client.h"
#include "engine/io/files.h"
#include "engine/io/log_capture.h"
#include "engine/io/temp_data_dir.h"
#include "game/save/global_save.h"
#include "game/save/meta_file_migration.h"
#include "game/save/save_json.h"
#include "game/title/save_num.h"
#include "game/title/steam_services.h"

using qm::global_save;
using qm::MetaFile;
using qm::MetaFileMigration;
using qm::SaveJson;
using qm::SteamServices;
using Json = MetaFile::Json;
using Outcome = MetaFile::StartOutcome;

namespace {

// A complete file as the game reads it back after its first rewrite.
Json complete_file() {
  // Parsing the text, rather than taking the default record directly, gives numbers the kinds a
  // read gives them, so the result can be compared with data that came from a file.
  return SaveJson::parse(MetaFile::default_text());
}

// The same dictionary whatever the order of its keys.
nlohmann::json plain(const Json& value) {
  // nlohmann::json keeps its keys sorted, so going through text drops the order of the source. Two
  // dictionaries holding "2" then "10" and "10" then "2" come out equal.
  return nlohmann::json::parse(value.dump());
}

// Both ends are included, and the whole range is repeated rather than each number: ids(1, 50, 2)
// gives 1 to 50 and then 1 to 50 again, 100 entries with 50 different values.
Json ids(int from, int to, int repeat = 1) {
  Json list = Json::array();
  for (int r = 0; r < repeat; ++r)
    for (int id = from; id <= to; ++id) list.push_back(id);
  return list;
}

// Writes through eng::write_atomic and not MetaFile::write, so to MetaFile this is a file changed
// behind its back. A failed assertion ends only this helper, not the test that called it.
void put(std::string_view path, const Json& data) {
  ASSERT_TRUE(eng::write_atomic(path, MetaFile::encode(data)));
}

// Reads through MetaFile, so while writes are held it answers the held record and not the disk. A
// failed read is noted and its data still returned, so the test goes on.
Json load(std::string_view path) {
  eng::JsonRead file = MetaFile::read(path);
  EXPECT_TRUE(file.ok()) << path;
  return file.data;
}

// One row of the migration table: `older` damages a complete record, `check` looks at it after the
// migration, and `achievements` is the exact list, in order, that the migration must return.
struct MigrationCase {
  std::string name;
  std::function<void(Json&)> older;  // what the file looks like before
  std::function<void(const Json&)> check;
  std::vector<std::string> achievements;
};

// Each test has its own data folder and a connected store client that records
// the achievements reported.
class MetaFileTest : public ::testing::Test {
 protected:
  void SetUp() override {
    eng::set_store_client(fake);
    SteamServices::reset();
    ASSERT_TRUE(SteamServices::initialize(480));
    // Connecting may already have made calls on the client; clearing them leaves only what the
    // test itself causes.
    fake->calls.clear();
  }
  void TearDown() override {
    // Detaches the client while the fixture still exists, so the next test does not find this
    // one's client in place.
    eng::set_store_client(nullptr);
    SteamServices::reset();
  }

  eng::TempDataDir dir;
  eng::LogCapture log;
  std::shared_ptr<eng::FakeStoreClient> fake = std::make_shared<eng::FakeStoreClient>();
};

}  // namespace

// Needs no data folder or store client, since migrate() works on a record in memory and returns
// the achievements instead of reporting them.
TEST(MetaFileMigration, BringsOlderFilesUpToDate) {
  const std::vector<MigrationCase> cases = {
      {"complete file is left as it is",
       [](Json&) {},
       [](const Json& d) { EXPECT_EQ(d, complete_file()); },
       {}},
      {"no character locks: locks and queue start over",
       [](Json& d) {
         // All twelve lock keys go, and entry 2 is set waiting so that the reset shows: it has to
         // come back as 0, not stay at 1.
         for (int c = 1; c <= 12; ++c) d.erase("char" + std::to_string(c) + "_locked");
         d["ach_queue_dic"]["2"]["is_queued"] = 1;
       },
       [](const Json& d) {
         EXPECT_EQ(d["char1_locked"], false);
         EXPECT_EQ(d["char12_locked"], true);
         EXPECT_EQ(d["ach_queue_dic"]["2"]["is_queued"], 0);
       },
       {}},
      {"entries 4 to 7 missing",
       [](Json& d) {
         // Only 5 and 7 are taken out, so each missing entry has to be filled in by itself and not
         // just when the whole group is gone.
         d["ach_queue_dic"].erase("5");
         d["ach_queue_dic"].erase("7");
       },
       [](const Json& d) {
         EXPECT_EQ(d["ach_queue_dic"]["5"]["name"], "BIG PHARMA");
         EXPECT_EQ(d["ach_queue_dic"]["7"]["is_queued"], 0);
       },
       {}},
      {"entry 8 missing, three different winners",
       [](Json& d) {
         d["ach_queue_dic"].erase("8");
         // The winners are gathered over all rows: 1, 2 and 2.0, 5 make the three different
         // characters 1, 2 and 5, which is enough to queue the entry.
         d["difficulty_status"]["0"]["cleared_chars"] = {1, 2};
         d["difficulty_status"]["3"]["cleared_chars"] = {2.0, 5};
       },
       [](const Json& d) { EXPECT_EQ(d["ach_queue_dic"]["8"]["is_queued"], 1); },
       {"ACH_ULC_FLY"}},
      {"entry 8 missing, one winner counted twice",
       [](Json& d) {
         d["ach_queue_dic"].erase("8");
         // The real 2.0 is the same character as 2, so this makes two winners. Counting the two
         // forms apart would give three and queue the entry.
         d["difficulty_status"]["0"]["cleared_chars"] = {1, 2};
         d["difficulty_status"]["4"]["cleared_chars"] = {2.0};
       },
       [](const Json& d) { EXPECT_EQ(d["ach_queue_dic"]["8"]["is_queued"], 0); },
       {}},
      {"entry 8 present is not tested",
       [](Json& d) {
         // Three winners would be enough, but the entry exists, so it stays at 0. The win test
         // belongs to adding the entry, unlike entry 11 below, which is also tested when it is
         // already there.
         d["difficulty_status"]["0"]["cleared_chars"] = {1, 2, 3};
       },
       [](const Json& d) { EXPECT_EQ(d["ach_queue_dic"]["8"]["is_queued"], 0); },
       {}},
      {"entry 9 missing with four wins",
       [](Json& d) {
         d["ach_queue_dic"].erase("9");
         d["win_count"] = 4;
       },
       [](const Json& d) { EXPECT_EQ(d["ach_queue_dic"]["9"]["is_queued"], 1); },
       {"ACH_ULC_PLU"}},
      {"entry 9 missing with two wins",
       [](Json& d) {
         // With the case above this shows the mark to lie over two wins and at no more than four.
         d["ach_queue_dic"].erase("9");
         d["win_count"] = 2;
       },
       [](const Json& d) { EXPECT_EQ(d["ach_queue_dic"]["9"]["is_queued"], 0); },
       {}},
      {"entry 11 missing, 100 different cards",
       [](Json& d) {
         d["ach_queue_dic"].erase("11");
         d["seen_cards"] = ids(1, 100);
       },
       [](const Json& d) { EXPECT_EQ(d["ach_queue_dic"]["11"]["is_queued"], 1); },
       {"ACH_ULC_LML"}},
      {"entry 11 waiting at 0 is queued once the mark is met",
       [](Json& d) { d["seen_cards"] = ids(1001, 1100); },
       [](const Json& d) { EXPECT_EQ(d["ach_queue_dic"]["11"]["is_queued"], 1); },
       {"ACH_ULC_LML"}},
      {"entry 11 already shown is reported again and stays 2",
       [](Json& d) {
         // State 2 must not fall back to 1, or the notice would be shown again. The achievement is
         // still returned, so a store that missed it earlier gets another report.
         d["ach_queue_dic"]["11"]["is_queued"] = 2;
         d["seen_cards"] = ids(1, 120);
       },
       [](const Json& d) { EXPECT_EQ(d["ach_queue_dic"]["11"]["is_queued"], 2); },
       {"ACH_ULC_LML"}},
      {"100 seen cards with repeats count fewer",
       [](Json& d) { d["seen_cards"] = ids(1, 50, 2); },
       [](const Json& d) { EXPECT_EQ(d["ach_queue_dic"]["11"]["is_queued"], 0); },
       {}},
      {"difficulty notice older than its lock key is reset",
       [](Json& d) {
         // Only 1003 loses its lock key, so only its notice goes back to 0; 1004 still has its key
         // and keeps its waiting notice.
         d.erase("meta1003_locked");
         d["ach_queue_dic"]["1003"]["is_queued"] = 1;
         d["ach_queue_dic"]["1004"]["is_queued"] = 1;
       },
       [](const Json& d) {
         EXPECT_EQ(d["meta1003_locked"], false);
         EXPECT_EQ(d["ach_queue_dic"]["1003"]["is_queued"], 0);
         EXPECT_EQ(d["ach_queue_dic"]["1004"]["is_queued"], 1);
       },
       {}},
      {"difficulty status missing",
       [](Json& d) { d.erase("difficulty_status"); },
       [](const Json& d) {
         EXPECT_EQ(plain(d["difficulty_status"]), plain(complete_file()["difficulty_status"]));
       },
       {}},
      {"some difficulty rows missing",
       [](Json& d) {
         // The rows -1 and 5 come back with their own default locks, one open and one closed,
         // while row 3, which the file does have, keeps its changed values.
         d["difficulty_status"].erase("-1");
         d["difficulty_status"].erase("5");
         d["difficulty_status"]["3"] = {{"lock_status", false}, {"cleared_chars", {4}}};
       },
       [](const Json& d) {
         EXPECT_EQ(d["difficulty_status"]["-1"]["lock_status"], false);
         EXPECT_EQ(d["difficulty_status"]["5"]["lock_status"], true);
         EXPECT_EQ(d["difficulty_status"]["3"]["cleared_chars"], Json({4}));
       },
       {}},
      {"update flag missing is added as false",
       [](Json& d) { d.erase("update_036_booted"); },
       [](const Json& d) {
         // The default record of a first start holds true here, so filling the gap from it would
         // be wrong: an older file gets false. The other flag is present and keeps its value.
         EXPECT_EQ(d["update_036_booted"], false);
         EXPECT_EQ(d["update_040_booted"], true);
       },
       {}},
      {"last run null or missing",
       [](Json& d) {
         // A null and a missing key are treated alike: both get the default.
         d["last_difficulty"] = nullptr;
         d.erase("last_char");
       },
       [](const Json& d) {
         EXPECT_EQ(d["last_difficulty"], -1);
         EXPECT_EQ(d["last_char"], 1);
       },
       {}},
      {"seen cards missing keeps the other lists",
       [](Json& d) {
         // One missing list must not reset the others, so seen_perks is given a value that a reset
         // would lose.
         d.erase("seen_cards");
         d["seen_perks"] = {2001};
       },
       [](const Json& d) {
         EXPECT_EQ(d["seen_cards"], Json::array());
         EXPECT_EQ(d["seen_perks"], Json({2001}));
       },
       {}},
      {"damaged queue starts over",
       [](Json& d) { d["ach_queue_dic"] = "oops"; },
       [](const Json& d) {
         EXPECT_EQ(plain(d["ach_queue_dic"]), plain(complete_file()["ach_queue_dic"]));
       },
       {}},
      {"counters missing",
       [](Json& d) {
         d.erase("game_count");
         d.erase("win_rate");
       },
       [](const Json& d) {
         EXPECT_EQ(d["game_count"], 0);
         // The win rate has to come back as a real even though nothing has been won, because its
         // kind decides how it is written.
         EXPECT_TRUE(d["win_rate"].is_number_float());
       },
       {}},
  };
  for (const MigrationCase& c : cases) {
    SCOPED_TRACE(c.name);
    Json data = complete_file();
    c.older(data);
    // migrate() completes `data` in place, drawing on the default record, and hands back the ids
    // of the achievements that are due.
    const std::vector<std::string> reported =
        MetaFileMigration::migrate(data, global_save::default_record());
    c.check(data);
    EXPECT_EQ(reported, c.achievements);
    // The same two sizes hold for every case: a gap left open would give fewer keys, and an entry
    // added under a wrong key would give more.
    EXPECT_EQ(data.size(), 37u);
    EXPECT_EQ(data["ach_queue_dic"].size(), 22u);
  }
}

TEST_F(MetaFileTest, FirstStartCreatesTheFileAndItsBackup) {
  const MetaFile::StartupResult result = MetaFile::startup();
  EXPECT_EQ(result.outcome, Outcome::Created);
  EXPECT_FALSE(result.last_difficulty);
  EXPECT_FALSE(result.last_char);
  EXPECT_TRUE(result.achievements.empty());
  EXPECT_EQ(fake->call_count("set_achievement"), 0u);

  const std::string main = eng::read_text(MetaFile::META_FILE).text;
  // The first file is the default text with a line break after it. It differs in that from a
  // rewrite, which ends at its closing brace, as the backup shows below.
  EXPECT_EQ(main, MetaFile::default_text() + "\n");
  // Before its first rewrite the queue is in the record's numeric order...
  EXPECT_LT(main.find("\"2\":{"), main.find("\"10\":{"));
  EXPECT_LT(main.find("\"11\":{"), main.find("\"999\":{"));
  // ...and every rewrite orders it as text.
  const std::string backup = eng::read_text(MetaFile::BACKUP_FILE).text;
  // Compared as text, "10" comes before "2" because '1' is less than '2', the reverse of the
  // numeric order in the main file.
  EXPECT_GT(backup.find("\"2\":{"), backup.find("\"10\":{"));
  EXPECT_EQ(backup.find('\n'), std::string::npos);

  const Json data = load(MetaFile::META_FILE);
  EXPECT_EQ(data.size(), 37u);
  EXPECT_EQ(plain(data), plain(load(MetaFile::BACKUP_FILE)));
  EXPECT_EQ(data["update_036_booted"], true);
  EXPECT_EQ(data["update_040_booted"], true);
  // A new player has no notice waiting, 1 being the state of an entry that is queued and not yet
  // shown.
  for (const auto& entry : data["ach_queue_dic"]) EXPECT_NE(entry["is_queued"], 1);
}

TEST_F(MetaFileTest, LaterStartsRewriteAndPreselectTheLastRun) {
  MetaFile::startup();
  ASSERT_TRUE(MetaFile::edit([](Json& d) {
    d["last_difficulty"] = 3;
    d["last_char"] = 5;
  }));
  const MetaFile::StartupResult result = MetaFile::startup();
  // A start over an existing file answers Migrated even when that file lacks nothing.
  EXPECT_EQ(result.outcome, Outcome::Migrated);
  EXPECT_EQ(result.last_difficulty, 3);
  EXPECT_EQ(result.last_char, 5);
  const std::string main = eng::read_text(MetaFile::META_FILE).text;
  EXPECT_EQ(main, eng::read_text(MetaFile::BACKUP_FILE).text);
  EXPECT_EQ(main.back(), '}');
  // Alerts are collected in file order: "1", "10", "1001", ..., "11", "2", ..., "999".
  EXPECT_LT(main.find("\"1010\":{"), main.find("\"11\":{"));
  // "1010" sorts before "11" at its second character, and "9" before "999" because it is the
  // shorter of two equal beginnings.
  EXPECT_LT(main.find("\"9\":{"), main.find("\"999\":{"));
}

TEST_F(MetaFileTest, OlderFileIsCompletedAndItsUnlocksReported) {
  Json old = complete_file();
  old["ach_queue_dic"].erase("9");
  old["win_count"] = 4;
  old.erase("update_036_booted");
  put(MetaFile::META_FILE, old);

  const MetaFile::StartupResult result = MetaFile::startup();
  EXPECT_EQ(result.outcome, Outcome::Migrated);
  // The unlock has to arrive in both places: in the result handed to the caller and at the store
  // client.
  EXPECT_EQ(result.achievements, std::vector<std::string>{"ACH_ULC_PLU"});
  EXPECT_TRUE(fake->achievements["ACH_ULC_PLU"]);

  const Json data = load(MetaFile::META_FILE);
  EXPECT_EQ(data["ach_queue_dic"]["9"]["is_queued"], 1);
  EXPECT_EQ(data["update_036_booted"], false);
  EXPECT_EQ(plain(data), plain(load(MetaFile::BACKUP_FILE)));

  // Closing the update notice writes both flags; the next start keeps them.
  ASSERT_TRUE(MetaFile::edit([](Json& d) {
    d["update_036_booted"] = true;
    d["update_040_booted"] = true;
  }));
  // The migration adds the flag as false only where it is missing, so a true written by the
  // player's closing of the notice has to outlive this start.
  MetaFile::startup();
  EXPECT_EQ(load(MetaFile::META_FILE)["update_036_booted"], true);
}

TEST_F(MetaFileTest, OlderLockKeyFormIsMergedAndDropped) {
  Json data = complete_file();
  // Character 2 has both forms of the key and they disagree: locked under the plain one, open
  // under the ".0" one. The merge has to leave it open, so an unlock is not lost.
  data["char2_locked"] = true;
  data["char2.0_locked"] = false;
  data["char3.0_locked"] = true;
  put(MetaFile::META_FILE, data);
  MetaFile::startup();

  qm::SaveNum save_num;
  const std::map<int, bool> locks = MetaFile::read_lock_state(save_num);
  EXPECT_FALSE(locks.at(2));
  EXPECT_TRUE(locks.at(3));
  const std::string text = eng::read_text(MetaFile::META_FILE).text;
  // Looks at the text itself, since the lock map is keyed by number and could not show a leftover
  // key.
  EXPECT_EQ(text.find(".0_locked"), std::string::npos);
}

TEST_F(MetaFileTest, LockStateFillsTheSetUpTables) {
  Json data = complete_file();
  data["char4_locked"] = false;
  data["difficulty_status"]["3"] = {{"lock_status", false}, {"cleared_chars", {2, 5}}};
  // Row "99" has no place in SaveNum's table. It must be passed over, not added, which the last
  // check of this test confirms.
  data["difficulty_status"]["99"] = {{"lock_status", false}, {"cleared_chars", {1}}};
  put(MetaFile::META_FILE, data);

  qm::SaveNum save_num;
  // The one call does two things: it returns the character locks by number and fills the
  // difficulty rows of the SaveNum it is given.
  const std::map<int, bool> locks = MetaFile::read_lock_state(save_num);
  ASSERT_EQ(locks.size(), 12u);
  EXPECT_FALSE(locks.at(1));
  EXPECT_FALSE(locks.at(4));
  EXPECT_TRUE(locks.at(12));
  EXPECT_FALSE(save_num.all_difficulties.at("3").lock_status);
  EXPECT_EQ(save_num.all_difficulties.at("3").cleared_chars, (std::vector<int>{2, 5}));
  EXPECT_TRUE(save_num.all_difficulties.at("4").lock_status);
  EXPECT_EQ(save_num.all_difficulties.count("99"), 0u);
}

TEST_F(MetaFileTest, LockStateOfADamagedFileIsTheDefault) {
  ASSERT_TRUE(eng::write_atomic(MetaFile::META_FILE, "{\"char4_locked\": fal"));
  qm::SaveNum save_num;
  // Set by hand so that it can be told whether the failed read touches the table. The character
  // locks fall back to defaults, but this row has to stay as it was in memory.
  save_num.all_difficulties.at("3").lock_status = false;
  const std::map<int, bool> locks = MetaFile::read_lock_state(save_num);
  EXPECT_FALSE(locks.at(1));
  EXPECT_TRUE(locks.at(4));
  EXPECT_FALSE(save_num.all_difficulties.at("3").lock_status);
}

// The defaults stand in for each lock the file lacks or holds as something else, and
// only for those.
TEST_F(MetaFileTest, LockStateTakesTheDefaultOfEachLockTheFileLacks) {
  Json data = complete_file();
  // Character 1 is open by default, so a lock read as true can only have come from the file.
  data["char1_locked"] = true;
  data.erase("char2_locked");
  // A text where a boolean belongs counts as missing; it is not read as either answer.
  data["char3_locked"] = "no";
  data["char4_locked"] = false;
  put(MetaFile::META_FILE, data);
  qm::SaveNum save_num;
  const std::map<int, bool> locks = MetaFile::read_lock_state(save_num);
  const Json defaults = global_save::default_record();
  EXPECT_TRUE(locks.at(1));
  EXPECT_EQ(locks.at(2), defaults["char2_locked"].get<bool>());
  EXPECT_EQ(locks.at(3), defaults["char3_locked"].get<bool>());
  EXPECT_FALSE(locks.at(4));
}

TEST_F(MetaFileTest, EditWritesOnlyWhatItCouldRead) {
  // With no file to read, an edit must neither succeed nor leave behind a file holding nothing but
  // its own change.
  EXPECT_FALSE(MetaFile::edit([](Json& d) { d["game_count"] = 1; }));
  EXPECT_FALSE(eng::exists(MetaFile::META_FILE));

  // The damaged texts include a dictionary cut short and a list, which is sound JSON but no
  // record. Each must be left exactly as it was, so that it can still be recovered.
  for (const std::string damaged : {"", "{\"game_count\": 3", "[1, 2]"}) {
    ASSERT_TRUE(eng::write_atomic(MetaFile::META_FILE, damaged));
    EXPECT_FALSE(MetaFile::edit([](Json& d) { d["game_count"] = 1; }));
    EXPECT_EQ(eng::read_text(MetaFile::META_FILE).text, damaged);
  }

  put(MetaFile::META_FILE, complete_file());
  EXPECT_TRUE(MetaFile::edit([](Json& d) { d["game_count"] = 2; }));
  EXPECT_EQ(load(MetaFile::META_FILE)["game_count"], 2);
  // A list is refused before it reaches the disk, so the count of 2 from the last good edit is
  // still there.
  EXPECT_FALSE(MetaFile::write(Json::array(), MetaFile::META_FILE));
  EXPECT_EQ(load(MetaFile::META_FILE)["game_count"], 2);
}

// Reads keep the last texts decoded, and a write over the text the game last wrote skips
// its check: a file changed behind the game's back is read and kept aside as it is now.
TEST_F(MetaFileTest, AFileChangedBehindTheGamesBackIsReadAsItIsNow) {
  Json first = complete_file();
  first["game_count"] = 5;
  ASSERT_TRUE(MetaFile::write(first, MetaFile::META_FILE));
  const std::string written = eng::read_text(MetaFile::META_FILE).text;
  // This read makes MetaFile hold a decoding of the first text, which must not be what answers
  // once the file below has been replaced.
  EXPECT_EQ(MetaFile::read().data["game_count"], 5);

  Json other = complete_file();
  other["game_count"] = 9;
  put(MetaFile::META_FILE, other);
  EXPECT_EQ(MetaFile::read().data["game_count"], 9);

  ASSERT_TRUE(eng::write_atomic(MetaFile::META_FILE, "{\"game_count\": 5"));
  EXPECT_EQ(MetaFile::read().status, eng::ReadStatus::Unreadable);
  // The damaged text is no longer the one written last: it is kept aside before the write.
  const std::string aside = qm::broken_copy_name(MetaFile::META_FILE);
  ASSERT_TRUE(MetaFile::write(first, MetaFile::META_FILE));
  EXPECT_EQ(eng::read_text(aside).text, "{\"game_count\": 5");
  // Writing the same record again gives the same text, with nothing of the damaged file left in
  // it.
  EXPECT_EQ(eng::read_text(MetaFile::META_FILE).text, written);
  EXPECT_EQ(MetaFile::read().data["game_count"], 5);
}

// A read right after a write answers what decoding the written text gives (reals for
// the counters the file does not keep as integers), and a change made behind the game's
// back afterwards is read as it is.
TEST_F(MetaFileTest, AReadAfterAWriteAnswersTheTextAsDecoded) {
  Json record = complete_file();
  record["game_count"] = 4;
  // The record in memory differs in kind from what the text decodes to: the whole number 50 is
  // read back as a real, and the real 3.0 as an integer. Answering with the record as passed in
  // would fail the comparison.
  record["win_rate"] = 50;
  record["last_char"] = 3.0;
  // These two bytes are not valid UTF-8, and nlohmann's dump() throws on such text, so the read
  // has to answer the replacement and not the bytes given.
  record["note"] = std::string("\xC0\xAF");  // replaced as written
  ASSERT_TRUE(MetaFile::write(record, MetaFile::META_FILE));
  const std::string written = eng::read_text(MetaFile::META_FILE).text;
  EXPECT_EQ(MetaFile::read().data.dump(), qm::SaveJson::parse(written).dump());
  record.erase("note");
  ASSERT_TRUE(MetaFile::write(record, MetaFile::META_FILE));
  const Json read = MetaFile::read().data;
  EXPECT_EQ(read.dump(), qm::SaveJson::parse(eng::read_text(MetaFile::META_FILE).text).dump());
  EXPECT_TRUE(read["win_rate"].is_number_float());
  EXPECT_TRUE(read["last_char"].is_number_integer());

  ASSERT_TRUE(eng::write_atomic(MetaFile::META_FILE, "{\"game_count\": 8}"));
  // A read adds no defaults: a file with one key is answered as one key. Completing a record is
  // left to the start-up.
  EXPECT_EQ(MetaFile::read().data.dump(), "{\"game_count\":8}");
}

// A look hands over, without a copy, what a read answers, whatever the file is: missing,
// damaged, not a dictionary, written by the game, changed behind its back, or a write
// still held in memory.
TEST_F(MetaFileTest, ALookSeesWhatAReadAnswers) {
  // Takes a read and then a look at the same moment and compares status and data. The count makes
  // sure that the callback runs exactly once, before look() returns, also when there is no usable
  // file.
  const auto same_as_read = [](const char* what) {
    const eng::JsonRead read = MetaFile::read();
    int looks = 0;
    MetaFile::look([&](eng::ReadStatus status, const Json& data) {
      ++looks;
      EXPECT_EQ(status, read.status) << what;
      EXPECT_EQ(data.dump(), read.data.dump()) << what;
    });
    EXPECT_EQ(looks, 1) << what;
  };
  same_as_read("a missing file");
  ASSERT_TRUE(eng::write_atomic(MetaFile::META_FILE, "{\"game_count\": 5"));
  same_as_read("a damaged file");
  ASSERT_TRUE(eng::write_atomic(MetaFile::META_FILE, "[1, 2]"));
  same_as_read("a list");
  Json record = complete_file();
  record["game_count"] = 4;
  ASSERT_TRUE(MetaFile::write(record, MetaFile::META_FILE));
  same_as_read("a file just written");
  ASSERT_TRUE(eng::write_atomic(MetaFile::META_FILE, "{\"game_count\": 8}"));
  same_as_read("a file changed behind the game's back");
  MetaFile::hold_writes();
  record["game_count"] = 6;
  ASSERT_TRUE(MetaFile::write(record, MetaFile::META_FILE));
  same_as_read("a held write");
  // Releasing here keeps the hold from reaching into the next test.
  EXPECT_TRUE(MetaFile::release_writes());
}

// An edit takes the kept decoding of the text it reads rather than copying it: what it
// changed is never what a later read answers unless it reached the file, whether the
// write failed, the text was last seen by a read or just written by the game.
TEST_F(MetaFileTest, AnEditsChangeIsReadOnlyOnceWritten) {
  Json record = complete_file();
  record["game_count"] = 1;
  // Given a known value so that the failed edit below, which sets it to true, can be told from the
  // file.
  record["char3_locked"] = false;
  ASSERT_TRUE(MetaFile::write(record, MetaFile::META_FILE));  // kept as written
  ASSERT_TRUE(MetaFile::edit([](Json& d) { d["game_count"] = 2; }));
  EXPECT_EQ(MetaFile::read().data["game_count"], 2);  // kept as read
  ASSERT_TRUE(MetaFile::edit([](Json& d) { d["win_count"] = 7; }));
  EXPECT_EQ(MetaFile::read().data["game_count"], 2);
  EXPECT_EQ(MetaFile::read().data["win_count"], 7);

  const std::string before = eng::read_text(MetaFile::META_FILE).text;
  // Failing at the rename means that the change has been made and encoded by then, but the file
  // itself is not replaced. This is the moment when a kept decoding could hold the change without
  // the disk having it.
  eng::set_write_fault_hook([](eng::WriteStep step) { return step == eng::WriteStep::Rename; });
  EXPECT_FALSE(MetaFile::edit([](Json& d) {
    d["game_count"] = 3;
    d["char3_locked"] = true;
  }));
  // The hook applies to every write, so it is taken off before anything else is checked.
  eng::set_write_fault_hook(nullptr);
  EXPECT_EQ(eng::read_text(MetaFile::META_FILE).text, before);
  const eng::JsonRead after = MetaFile::read();
  ASSERT_TRUE(after.ok());
  // Compares the whole record with a fresh decoding of the disk, which would show any change left
  // over from the edit, not just the two made here.
  EXPECT_EQ(after.data.dump(), qm::SaveJson::parse(before).dump());
  qm::SaveNum save_num;
  // The lock state has to follow the file in the same way: false, not the true of the edit that
  // failed.
  EXPECT_FALSE(MetaFile::read_lock_state(save_num).at(3)) << "the file read as it is";
}

// A write copies what is still written the same from the last text and encodes the rest:
// every file, after each change in turn, is the whole dictionary's own encoding, whether
// written whole or by an edit of the decoding just read, to the file or its backup.
TEST_F(MetaFileTest, AWriteOfAChangedFileIsTheWholeFilesEncoding) {
  struct Step {
    const char* name;
    std::function<void(Json&)> change;
  };
  // The steps build on one another: later ones change "aaa" and "zzz", which an earlier one adds,
  // so their order matters.
  const std::vector<Step> steps = {
      {"nothing changed", [](Json&) {}},
      {"a list grows", [](Json& d) { d["seen_cards"].push_back(d["seen_cards"].size() + 7); }},
      {"a counter changes kind only", [](Json& d) { d["game_count"] = 1.0; }},
      {"and back", [](Json& d) { d["game_count"] = 1; }},
      {"zero changes sign", [](Json& d) { d["win_rate"] = -0.0; }},
      {"a real that is not finite", [](Json& d) { d["win_rate"] = std::nan(""); }},
      {"entries added first and last",
       [](Json& d) {
         // One key sorts near the front and one near the end, so text is put in at both sides of
         // the part that stays the same. The keys inside "zzz" are given out of order on purpose.
         d["aaa"] = Json::array({1, 2.5, "x"});
         d["zzz"] = Json::object({{"b", 1}, {"a", false}});
       }},
      {"an entry removed", [](Json& d) { d.erase("char5_locked"); }},
      {"an entry removed where one is added",
       [](Json& d) {
         // The added key takes the place of the removed one in sorted order, so the number of
         // entries stays the same while one of them is a different entry.
         d.erase("aaa");
         d["aab"] = nullptr;
       }},
      {"a nested change", [](Json& d) { d["ach_queue_dic"]["2"]["is_queued"] = 0; }},
      {"a nested entry added out of order",
       [](Json& d) {
         // "0" is appended after the other entries in memory but sorts before them in the text.
         d["ach_queue_dic"]["0"] = Json::object({{"name", "Z"}, {"id", 0}});
       }},
      {"a dictionary becomes a number", [](Json& d) { d["difficulty_status"] = 3; }},
      {"and a dictionary again",
       [](Json& d) {
         d["difficulty_status"] = Json::object({{"1", {{"lock_status", true}}}});
       }},
      {"a list becomes a dictionary",
       [](Json& d) {
         d["seen_pills"] = Json::object({{"1", 1}});
       }},
      {"dictionaries out of order in a list",
       [](Json& d) {
         // Keys are out of order at two depths inside a list, so the ordering has to reach
         // dictionaries that are not directly inside another dictionary.
         d["zzz"]["c"] =
             Json::array({Json::object({{"y", 1}, {"x", Json::object({{"q", 1}, {"p", 2}})}})});
       }},
      {"texts to escape",
       [](Json& d) {
         d["zzz"]["a"] = "say \"hi\"\n\u00e9\\";
         // The key itself needs escaping, and its value is not valid UTF-8, so both have to be
         // written in their replaced form.
         d["k\"ey\t"] = std::string("\xC0\xAF");
       }},
  };
  Json record = complete_file();
  ASSERT_TRUE(MetaFile::write(record, MetaFile::META_FILE));
  for (const Step& step : steps) {
    // The record carries its changes from step to step but does not get those of the edit below.
    // In "a list grows" the write adds one entry and the edit another, and the next step's write
    // then takes the list back to the shorter one.
    step.change(record);
    ASSERT_TRUE(MetaFile::write(record, MetaFile::META_FILE)) << step.name;
    EXPECT_EQ(eng::read_text(MetaFile::META_FILE).text, MetaFile::encode(record)) << step.name;

    // The expected record starts from the decoding, as the edit does, so that both apply the
    // change to the same kinds of numbers.
    Json expected = MetaFile::read().data;
    step.change(expected);
    ASSERT_TRUE(MetaFile::edit(step.change)) << step.name;
    EXPECT_EQ(eng::read_text(MetaFile::META_FILE).text, MetaFile::encode(expected)) << step.name;

    // The backup has a last text of its own, so this write has to be measured against that and not
    // against the main file's.
    ASSERT_TRUE(MetaFile::write(expected, MetaFile::BACKUP_FILE)) << step.name;
    EXPECT_EQ(eng::read_text(MetaFile::BACKUP_FILE).text, MetaFile::encode(expected)) << step.name;
  }
  // A file changed behind the game's back is read and written over as it is.
  Json other = complete_file();
  other["game_count"] = 9;
  put(MetaFile::META_FILE, other);
  ASSERT_TRUE(MetaFile::edit([](Json& d) { d["win_count"] = 2; }));
  other["win_count"] = 2;
  // The edit worked on a decoded record, so the expected one goes through text once as well before
  // it is encoded.
  EXPECT_EQ(eng::read_text(MetaFile::META_FILE).text,
            MetaFile::encode(SaveJson::parse(MetaFile::encode(other))));
}

// ---- Writes held back while the title draws its first picture ----

// A held start-up answers every read with the record it leaves and writes nothing;
// released, the disk holds exactly what the start-up without holding leaves, whatever
// state the files were in.
TEST_F(MetaFileTest, AHeldStartUpLeavesTheSameFilesOnceReleased) {
  Json older = complete_file();
  // The missing flag gives the start-up something to complete, and the open lock of character 5
  // marks this record, so that one recovered from the backup can be told from a new default.
  older.erase("update_040_booted");
  older["char5_locked"] = false;
  const std::string saved = MetaFile::encode(older);
  // A file that is absent is nullopt, which is not the same as one that is present but damaged.
  struct Case {
    const char* name;
    std::optional<std::string> main;
    std::optional<std::string> backup;
  };
  const std::vector<Case> cases = {
      {"first start", std::nullopt, std::nullopt},
      {"older file", saved, std::nullopt},
      {"older file and its backup", saved, saved},
      {"cut short, good backup", saved.substr(0, 50), saved},
      {"missing, good backup", std::nullopt, saved},
      {"both damaged", "{\"game", "[1"},
  };
  auto lay_out = [](const Case& c) {
    if (c.main) {
      ASSERT_TRUE(eng::write_atomic(MetaFile::META_FILE, *c.main));
    }
    if (c.backup) {
      ASSERT_TRUE(eng::write_atomic(MetaFile::BACKUP_FILE, *c.backup));
    }
  };
  auto text_of = [](std::string_view path) { return eng::read_text(path).text; };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::string plain_main, plain_backup;
    {
      // The unheld start-up gets a folder of its own, gone before the held one is made, so that
      // neither finds the other's files. Its two texts are kept outside the block as the expected
      // result.
      eng::TempDataDir unheld;
      lay_out(c);
      MetaFile::startup();
      plain_main = text_of(MetaFile::META_FILE);
      plain_backup = text_of(MetaFile::BACKUP_FILE);
    }
    eng::TempDataDir held;
    lay_out(c);
    // Holding begins after the files are laid out, so from here on a change on disk could only
    // come from the start-up.
    MetaFile::hold_writes();
    const MetaFile::StartupResult result = MetaFile::startup();
    EXPECT_NE(result.outcome, Outcome::Failed);
    EXPECT_EQ(eng::read_text(MetaFile::META_FILE).text, c.main.value_or("")) << "not written yet";
    // A backup may be there only if the case laid one out; the one that the start-up makes has to
    // wait.
    EXPECT_EQ(eng::exists(MetaFile::BACKUP_FILE), c.backup.has_value());
    // Reads answer the record the start-up leaves.
    EXPECT_EQ(load(MetaFile::META_FILE), SaveJson::parse(plain_main));
    // Both files are answered from memory here, each with its own held record, although the disk
    // still has the old texts or none.
    EXPECT_EQ(load(MetaFile::BACKUP_FILE), SaveJson::parse(plain_backup));
    EXPECT_TRUE(MetaFile::release_writes());
    EXPECT_FALSE(MetaFile::is_holding_writes());
    // Compared byte for byte, so key order and the closing line break of a first start have to
    // match as well.
    EXPECT_EQ(text_of(MetaFile::META_FILE), plain_main);
    EXPECT_EQ(text_of(MetaFile::BACKUP_FILE), plain_backup);
  }
}

// A held write the disk then refuses is said on the console, and the file on disk is
// left as it was.
TEST_F(MetaFileTest, AHeldWriteThatFailsIsReported) {
  MetaFile::hold_writes();
  MetaFile::startup();
  // Set before the release, as that is when the held writes reach the disk and can fail.
  eng::set_write_fault_hook([](eng::WriteStep step) { return step == eng::WriteStep::Rename; });
  EXPECT_FALSE(MetaFile::release_writes());
  eng::set_write_fault_hook(nullptr);
  EXPECT_TRUE(log.contains(eng::LogLevel::Error, "could not be written; progress will not be kept"));
  // There was no file before the start-up, so "left as it was" here means that there is still
  // none.
  EXPECT_FALSE(eng::exists(MetaFile::META_FILE));
  // A failed write is not kept for another try: the first release empties what was held, and the
  // second has nothing to do and succeeds.
  EXPECT_TRUE(MetaFile::release_writes()) << "nothing is held any more";
}
