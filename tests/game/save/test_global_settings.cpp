/*
 * Exercises the settings at two levels: the plain conversions between JSON, the typed record and
 * decibels, then the functions that read, complete and update the file on disk. The file tests
 * follow one path: put_file lays down exact text, a reader or update_file runs, and the test
 * compares the answer, the bytes now on disk, the copies kept aside and the log. A dictionary
 * keeps damaged values as they are, while the record made from it by from_json replaces them, so
 * many tests check both. File tests begin with a TempDataDir, and those that install a fault hook
 * must clear it again, since it is not tied to the test's scope.
 */
#include <gtest/gtest.h>

#include <cerrno>
#include <cmath>
#include <cstring>
#include <functional>
#include <limits>
#include <optional>
#include <string>
#include <vector>

#include "engine/io/files.h"
#include "engine/io/log_capture.h"
#include "engine/io/temp_data_dir.h"
#include "game/save/broken_copy.h"
#include "game/save/file_limits.h"
#include "game/save/global_settings.h"
#include "game/save/save_json.h"

using qm::global_settings;
using Json = global_settings::Json;

namespace {

// Held as strings so that tests can append to them, as in BROKEN + ".2" for the second kept copy.
const std::string FILE_NAME(global_settings::FILE_NAME);
const std::string BROKEN(global_settings::BROKEN_FILE_NAME);

// Exact text, so 4 and 4.0 differ, as do key orders.
std::string exact(const Json& value) {
  return value.dump();
}

// EXPECT rather than ASSERT, because a function that returns a value cannot use ASSERT. A failed
// read marks the test as failed and the caller goes on with whatever text came back.
std::string file_text(const std::string& path) {
  const eng::TextRead read = eng::read_text(path);
  EXPECT_TRUE(read.ok()) << path;
  return read.text;
}

// SaveJson::parse turns whole numbers into reals, so a 4 in the file comes back as 4.0. Comparing
// with == still matches 4, but exact() on the result shows the real.
Json file_dict() {
  return qm::SaveJson::parse(file_text(FILE_NAME));
}

// A failing ASSERT leaves only this helper, not the test that called it, so the test runs on
// without the file it wanted.
void put_file(const std::string& text) {
  ASSERT_TRUE(eng::write_atomic(FILE_NAME, text));
}

}  // namespace

// Key order and number form are both part of the contract: volumes are reals (50.0) while the
// window size and game speed are whole. A new setting changes this text, the 27 here, and the 26
// and 27 expected by the tests below.
TEST(GlobalSettingsRecord, DefaultsAreTheFilesKeysInOrder) {
  const std::string expected =
      R"({"screen_res_x":1600,"screen_res_y":900,"lang":"en","master_vol":50.0,"sfx_vol":50.0,)"
      R"("bgm_vol":50.0,"game_speed":1,"fullscreen":true,"filter":true,"fov":true,"resizable_window":true,)"
      R"("glow":true,"mouse_move":false,"screenshake":true,"flash":true,"noise":true,"big_tooltip":false,)"
      R"("queued_time_mult":1.0,"card_popup":true,"modify_reset":false,"confirm_action":true,)"
      R"("advanced_chart_options":false,"day_separator":false,"desaturate":false,)"
      R"("positive_candle_color_new":"00ff00ff","negative_candle_color_new":"b22222ff","old_bgm":false})";
  EXPECT_EQ(exact(global_settings::defaults()), expected);
  EXPECT_EQ(global_settings::keys().size(), 27u);
  EXPECT_EQ(global_settings::from_json(global_settings::defaults()), global_settings{});
}

TEST(GlobalSettingsRecord, FromJsonComparesNumbersByValueAndReplacesWhatCannotStand) {
  // One row per rule: the JSON handed in and a predicate on the record it must give. A row that
  // sets one key says nothing about the others.
  struct Case {
    const char* dict;
    std::function<bool(const global_settings&)> holds;
  };
  // Two kinds of repair appear here. Volumes are clamped to 0..100, so 250 gives 100 and -5 gives
  // 0. Other unusable values fall back to the default: speed 2.5 or "4" gives 1, a width of 0
  // gives 1600, and a six-digit colour gives the eight-digit default. A number is no switch, so
  // "fullscreen": 0 leaves the default true.
  const std::vector<Case> cases = {
      {R"({"game_speed": 4.0})", [](const auto& s) { return s.game_speed == 4; }},
      {R"({"game_speed": 8})", [](const auto& s) { return s.game_speed == 8; }},
      {R"({"game_speed": 0})", [](const auto& s) { return s.game_speed == 1; }},
      {R"({"game_speed": -2})", [](const auto& s) { return s.game_speed == 1; }},
      {R"({"game_speed": 2.5})", [](const auto& s) { return s.game_speed == 1; }},
      {R"({"game_speed": "4"})", [](const auto& s) { return s.game_speed == 1; }},
      {R"({"queued_time_mult": 2.0})", [](const auto& s) { return s.queued_time_mult == 2; }},
      {R"({"queued_time_mult": 3})", [](const auto& s) { return s.queued_time_mult == 1; }},
      {R"({"master_vol": 55.5})", [](const auto& s) { return s.master_vol == 55.5; }},
      {R"({"master_vol": 250})", [](const auto& s) { return s.master_vol == 100; }},
      {R"({"sfx_vol": -5})", [](const auto& s) { return s.sfx_vol == 0; }},
      {R"({"bgm_vol": null})", [](const auto& s) { return s.bgm_vol == 50; }},
      {R"({"fullscreen": false})", [](const auto& s) { return !s.fullscreen; }},
      {R"({"fullscreen": 0})", [](const auto& s) { return s.fullscreen; }},
      {R"({"screen_res_x": 1280.0, "screen_res_y": 720})",
       [](const auto& s) { return s.screen_res_x == 1280 && s.screen_res_y == 720; }},
      {R"({"screen_res_x": 0})", [](const auto& s) { return s.screen_res_x == 1600; }},
      {R"({"screen_res_y": 1e12})", [](const auto& s) { return s.screen_res_y == 900; }},
      {R"({"lang": "de"})", [](const auto& s) { return s.lang == "de"; }},
      {R"({"lang": ""})", [](const auto& s) { return s.lang == "en"; }},
      {R"({"positive_candle_color_new": "ff0000ff"})",
       [](const auto& s) { return s.positive_candle_color_new == "ff0000ff"; }},
      {R"({"negative_candle_color_new": "red"})",
       [](const auto& s) { return s.negative_candle_color_new == "b22222ff"; }},
      {R"({"negative_candle_color_new": "ff0000"})",
       [](const auto& s) { return s.negative_candle_color_new == "b22222ff"; }},
      {R"({"unknown": 1, "old_bgm": true})", [](const auto& s) { return s.old_bgm; }},
  };
  // Json::parse, unlike SaveJson::parse, keeps 4 and 4.0 apart, so from_json meets both whole and
  // real numbers here.
  for (const auto& c : cases)
    EXPECT_TRUE(c.holds(global_settings::from_json(Json::parse(c.dict)))) << c.dict;
  // JSON that is no dictionary at all gives the default record instead of failing.
  EXPECT_EQ(global_settings::from_json(Json::array()), global_settings{});
}

// A save asks the file only for the full-screen switch: it must be the record's.
TEST(GlobalSettingsRecord, FullscreenOfIsTheRecordsSwitch) {
  // The last two texts are not dictionaries, so the shortcut must cope with the same odd roots as
  // from_json.
  for (const char* text : {R"({"fullscreen": false})", R"({"fullscreen": true})", R"({})",
                           R"({"fullscreen": 0})", R"({"fullscreen": "no"})",
                           R"({"fullscreen": null, "filter": false})", R"([false])", R"(false)"}) {
    const Json dict = Json::parse(text);
    EXPECT_EQ(global_settings::fullscreen_of(dict), global_settings::from_json(dict).fullscreen)
        << text;
  }
  // The loop only proves that both functions agree; this pins the answer itself, as two functions
  // that always said true would pass the loop.
  EXPECT_FALSE(global_settings::fullscreen_of(Json::parse(R"({"fullscreen": false})")));
}

TEST(GlobalSettingsRecord, SanitizeNamesEveryReplacedValue) {
  Json dict = Json::parse(R"({"game_speed": 3, "master_vol": 120, "lang": "de", "mine": "x"})");
  eng::LogCapture log;
  // The count covers replaced values only: speed 3 becomes 1 and volume 120 becomes 100.0. The
  // unknown "mine" stays, and missing keys are not added, which is the work of complete().
  EXPECT_EQ(global_settings::sanitize(dict), 2);
  EXPECT_EQ(exact(dict), R"({"game_speed":1,"master_vol":100.0,"lang":"de","mine":"x"})");
  EXPECT_TRUE(log.contains(eng::LogLevel::Warn, "'game_speed'"));
  EXPECT_TRUE(log.contains(eng::LogLevel::Warn, "'master_vol'"));
}

// The values follow 20 * log10(volume / 50): 50 is unchanged loudness, 100 doubles the amplitude
// (+6.02 dB) and 25 halves it. Zero and NaN both mean silence, so a NaN never reaches the caller
// as a level.
TEST(GlobalSettingsRecord, VolumeInDecibels) {
  EXPECT_DOUBLE_EQ(global_settings::volume_db(50), 0.0);
  EXPECT_NEAR(global_settings::volume_db(100), 6.0206, 1e-4);
  EXPECT_NEAR(global_settings::volume_db(25), -6.0206, 1e-4);
  EXPECT_EQ(global_settings::volume_db(0), -std::numeric_limits<double>::infinity());
  EXPECT_EQ(global_settings::volume_db(std::nan("")), -std::numeric_limits<double>::infinity());
}

// The result tells whether anything changed. The first call brings two keys up to 26, the record's
// 27 less "resizable_window", and moves the retired locale; the second finds nothing to do. The
// 4.0 keeps its form because present values are not normalised.
TEST(GlobalSettingsRecord, CompleteAddsAllButResizableWindow) {
  Json dict = Json::parse(R"({"lang": "zh_TW", "game_speed": 4.0})");
  EXPECT_TRUE(global_settings::complete(dict));
  EXPECT_EQ(dict.size(), 26u);
  EXPECT_FALSE(dict.contains("resizable_window"));
  EXPECT_EQ(dict["lang"], "zh_CN");
  EXPECT_EQ(exact(dict["game_speed"]), "4.0");
  EXPECT_FALSE(global_settings::complete(dict));
}

// A created file holds all 27 keys, "resizable_window" included, unlike an older file that is
// completed. Its whole numbers are written as such, 1600 and not 1600.0.
TEST(GlobalSettingsFile, CreatedWithTheDefaultsWhenMissing) {
  eng::TempDataDir dir;
  const Json dict = global_settings::prepare_file();
  EXPECT_EQ(exact(dict), exact(global_settings::defaults()));
  const std::string text = file_text(FILE_NAME);
  EXPECT_EQ(text, exact(global_settings::defaults()) + "\n") << "the creator ends the line";
  EXPECT_EQ(file_dict().size(), 27u);
}

TEST(GlobalSettingsFile, EveryReaderCreatesAMissingFile) {
  eng::TempDataDir dir;
  EXPECT_EQ(exact(global_settings::load_file()), exact(global_settings::defaults()));
  EXPECT_TRUE(eng::exists(FILE_NAME));
}

TEST(GlobalSettingsFile, CompletedWithMissingKeysAndValuesKept) {
  eng::TempDataDir dir;
  put_file(R"({"lang": "de", "game_speed": 4.0, "master_vol": 55.5, "my_mod": [1, "a"]})");
  const Json dict = global_settings::prepare_file();
  // The total equals the record's 27 only by chance: "resizable_window" is left out and "my_mod"
  // is counted in.
  EXPECT_EQ(dict.size(), 27u) << "26 of the record's keys and the unknown one";
  const Json in_file = file_dict();
  EXPECT_EQ(in_file, dict);  // same keys and values, whole numbers now reals
  EXPECT_EQ(in_file["lang"], "de");
  EXPECT_EQ(in_file["game_speed"], 4);
  EXPECT_EQ(in_file["master_vol"], 55.5);
  // The change to reals reaches into nested values of unknown keys too, so the 1 inside the array
  // is rewritten as 1.0.
  EXPECT_EQ(exact(in_file["my_mod"]), R"([1.0,"a"])");
  EXPECT_FALSE(in_file.contains("resizable_window"));
  EXPECT_EQ(in_file["fullscreen"], true);
  EXPECT_NE(file_text(FILE_NAME).back(), '\n') << "rewrites end without a line break";
  EXPECT_EQ(global_settings::from_json(in_file).game_speed, 4);
}

// Repair happens only on the way into the record: the file and the returned dictionary keep the 0,
// and from_json turns it into 1. The single warning also shows that adding missing keys is not
// reported as damage.
TEST(GlobalSettingsFile, DamagedValuesAreNamedButKept) {
  eng::TempDataDir dir;
  put_file(R"({"game_speed": 0, "master_vol": 55})");
  eng::LogCapture log;
  const Json dict = global_settings::prepare_file();
  EXPECT_TRUE(log.contains(eng::LogLevel::Warn, "'game_speed' cannot hold 0.0"));
  EXPECT_EQ(log.count(eng::LogLevel::Warn), 1u);
  EXPECT_EQ(file_dict()["game_speed"], 0);
  EXPECT_EQ(global_settings::from_json(dict).game_speed, 1);
}

// The new locale must reach the file as well as the returned dictionary, or the next launch would
// still read the old one.
TEST(GlobalSettingsFile, RetiredLocaleIsMoved) {
  eng::TempDataDir dir;
  put_file(R"({"lang": "zh_TW"})");
  EXPECT_EQ(global_settings::prepare_file()["lang"], "zh_CN");
  EXPECT_EQ(file_dict()["lang"], "zh_CN");
}

TEST(GlobalSettingsFile, UpdateChangesOnlyItsKeys) {
  eng::TempDataDir dir;
  put_file(R"({"fullscreen": false, "screen_res_x": 1280, "my_mod": true})");
  // An update does not complete the file: three keys become four, not 27. A changed key keeps its
  // place, a new one goes to the end, and 1024 is written as a real.
  ASSERT_TRUE(global_settings::update_file({{"screen_res_x", 1024}, {"day_separator", true}}));
  EXPECT_EQ(exact(file_dict()),
            R"({"fullscreen":false,"screen_res_x":1024.0,"my_mod":true,"day_separator":true})");
}

TEST(GlobalSettingsFile, AFileChangedBehindTheGamesBackIsReadAnew) {
  // The same text is not decoded twice, but every look reads the file as it is now:
  // an edit of the same length, a return to an earlier text, a damaged file.
  eng::TempDataDir dir;
  put_file(R"({"lang": "ko", "game_speed": 2})");
  EXPECT_EQ(global_settings::read_record().game_speed, 2);
  ASSERT_TRUE(global_settings::update_file({{"game_speed", 4}}));
  EXPECT_EQ(global_settings::read_record().game_speed, 4);
  Json dict = global_settings::load_file();
  dict["lang"] = "changed by the caller";  // a copy: the next read answers the file
  EXPECT_EQ(global_settings::load_file()["lang"], "ko");

  put_file(R"({"lang": "ja", "game_speed": 8})");
  EXPECT_EQ(global_settings::read_record().lang, "ja");
  EXPECT_EQ(global_settings::read_record().game_speed, 8);
  // This text has the length of the one before it and the content of the first, so neither a
  // length check nor a stale result from the text in between would pass.
  put_file(R"({"lang": "ko", "game_speed": 2})");
  EXPECT_EQ(global_settings::read_record().game_speed, 2);

  // Only the closing brace is gone. The text must not be answered from the good one decoded just
  // before, and with no earlier copy it is kept under the plain broken name.
  put_file(R"({"lang": "ko", "game_speed": 2)");
  eng::LogCapture log;
  EXPECT_EQ(global_settings::load_file(), global_settings::defaults());
  EXPECT_EQ(file_text(BROKEN), R"({"lang": "ko", "game_speed": 2)");
}

// With no file to preserve, the update writes the full default record with its change applied, so
// all 27 keys appear, not just "lang".
TEST(GlobalSettingsFile, UpdateOfAMissingFileStartsFromTheDefaults) {
  eng::TempDataDir dir;
  ASSERT_TRUE(global_settings::update_file({{"lang", "ko"}}));
  const Json dict = file_dict();
  EXPECT_EQ(dict.size(), 27u);
  EXPECT_EQ(dict["lang"], "ko");
}

TEST(GlobalSettingsFile, FailedWriteKeepsTheFile) {
  eng::TempDataDir dir;
  put_file(R"({"lang": "de"})");
  eng::LogCapture log;
  // Returning true makes that step fail. Rename is where new content would take the old file's
  // place, so a failure there must leave the old text whole. Only EXPECT is used until the hook is
  // cleared, since an ASSERT could return early and leave it set for later tests.
  eng::set_write_fault_hook([](eng::WriteStep step) { return step == eng::WriteStep::Rename; });
  EXPECT_FALSE(global_settings::update_file({{"lang", "fr"}}));
  eng::set_write_fault_hook(nullptr);
  EXPECT_EQ(file_text(FILE_NAME), R"({"lang": "de"})");
}

TEST(GlobalSettingsFile, DamagedFileIsKeptAsideBesideEarlierCopiesAndDefaultsUsed) {
  // Some of these do not parse; others are valid JSON whose root is no dictionary. An empty file
  // counts as damaged, not as missing, so it is kept aside too.
  const std::vector<std::string> contents = {
      "not json", "", R"({"lang": "de")", "[1, 2]", "5", R"("text")", "null",
  };
  for (const auto& content : contents) {
    for (int reader = 0; reader < 3; ++reader) {
      // A fresh folder for each round: files left by the previous one would push the kept copy
      // past ".2".
      eng::TempDataDir dir;
      ASSERT_TRUE(eng::write_atomic(BROKEN, "an older damaged file"));
      put_file(content);
      eng::LogCapture log;
      Json got;
      if (reader == 0) got = global_settings::load_file();
      if (reader == 1) got = global_settings::prepare_file();
      if (reader == 2) {
        ASSERT_TRUE(global_settings::update_file({{"lang", "ko"}}));
      } else {
        EXPECT_EQ(exact(got), exact(global_settings::defaults())) << content;
      }
      EXPECT_EQ(file_text(BROKEN + ".2"), content) << "the damaged file is kept";
      EXPECT_EQ(file_text(BROKEN), "an older damaged file") << "and so is the older one";
      EXPECT_TRUE(log.contains(eng::LogLevel::Warn, "kept as settings_demo.save.broken"))
          << content;
      // Each of the three functions leaves a usable file behind, even load_file, which writes the
      // defaults; the update adds its "ko" to them.
      const Json now = file_dict();
      EXPECT_EQ(now.size(), 27u) << content;
      EXPECT_EQ(now["lang"], reader == 2 ? "ko" : "en") << content;
    }
  }
}

TEST(GlobalSettingsFile, FileThatCannotBeKeptAsideIsNeverWrittenOver) {
  eng::TempDataDir dir;
  // Folders in the way of every kept copy.
  ASSERT_TRUE(eng::make_dir(BROKEN + "/inside"));
  // BROKEN itself is the first copy, so numbering starts at 2 and runs up to and including the
  // limit. Each folder has another inside, so none is empty.
  for (int copy = 2; copy <= qm::MAX_BROKEN_COPIES; ++copy)
    ASSERT_TRUE(eng::make_dir(BROKEN + "." + std::to_string(copy) + "/inside"));
  put_file("{broken");
  eng::LogCapture log;
  EXPECT_EQ(exact(global_settings::load_file()), exact(global_settings::defaults()));
  EXPECT_EQ(exact(global_settings::prepare_file()), exact(global_settings::defaults()));
  // With no free name for the copy, saving has to fail: writing would destroy the only copy of the
  // damaged text.
  EXPECT_FALSE(global_settings::update_file({{"lang", "ko"}}));
  EXPECT_FALSE(global_settings::startup_language().has_value());
  EXPECT_EQ(file_text(FILE_NAME), "{broken");
  EXPECT_TRUE(eng::is_dir(BROKEN + "/inside"));
  EXPECT_TRUE(log.contains(eng::LogLevel::Error, "cannot be kept aside"));
}

// The game may lack the permission to read the file: it is not damaged, so it stays
// where it is, untouched, and the settings live in memory until the game closes.
TEST(GlobalSettingsFile, FileThatCannotBeReadIsLeftAloneAndTheSettingsKeptInMemory) {
  eng::TempDataDir dir;
  const std::string mine = R"({"lang": "de", "master_vol": 20})";
  put_file(mine);
  // The hook answers with the errno to report, or 0 to let the read go on, so only the settings
  // file is refused.
  eng::set_read_fault_hook([](std::string_view path) { return path == FILE_NAME ? EACCES : 0; });
  eng::LogCapture log;
  EXPECT_EQ(exact(global_settings::load_file()), exact(global_settings::defaults()));
  // False means not saved, yet the change still counts: later calls to load_file and prepare_file
  // answer "ko" from memory.
  EXPECT_FALSE(global_settings::update_file({{"lang", "ko"}})) << "nothing was saved";
  EXPECT_EQ(global_settings::load_file()["lang"], "ko") << "the change is held in memory";
  EXPECT_EQ(global_settings::prepare_file()["lang"], "ko");
  EXPECT_FALSE(global_settings::startup_language().has_value());
  EXPECT_TRUE(log.contains(eng::LogLevel::Warn, "kept in memory"));
  EXPECT_TRUE(log.contains(eng::LogLevel::Warn, std::strerror(EACCES)));
  EXPECT_FALSE(log.contains("leading out"));
  eng::set_read_fault_hook({});

  EXPECT_EQ(file_text(FILE_NAME), mine);
  EXPECT_FALSE(eng::exists(BROKEN));
  // Once it can be read again the file is the settings again.
  EXPECT_EQ(global_settings::load_file()["lang"], "de");
}

TEST(GlobalSettingsFile, FilePastItsLimitIsKeptAsideUnread) {
  eng::TempDataDir dir;
  // Valid JSON: read, it would be taken as the settings.
  const std::string huge =
      R"({"lang": "de", "pad": ")" + std::string(qm::file_limits::SETTINGS, 'x') + "\"}";
  // The padding alone is as long as the limit, so the whole text is certain to exceed it. Getting
  // "en" below shows that its "de" was not taken.
  put_file(huge);
  eng::LogCapture log;
  EXPECT_EQ(global_settings::load_file()["lang"], "en");
  EXPECT_EQ(file_text(BROKEN), huge);
  EXPECT_EQ(file_dict().size(), 27u);
}

// The write side keeps the same limit as the read side; a longer file, once written, would be put
// aside at the next read and its settings lost to the defaults.
TEST(GlobalSettingsFile, SettingsPastTheLimitAreNotWritten) {
  eng::TempDataDir dir;
  put_file(R"({"lang": "de"})");
  eng::LogCapture log;
  EXPECT_FALSE(
      global_settings::update_file({{"lang", std::string(qm::file_limits::SETTINGS, 'x')}}));
  EXPECT_EQ(file_text(FILE_NAME), R"({"lang": "de"})");
  EXPECT_TRUE(log.contains(eng::LogLevel::Error, "past its limit"));
}

// The top scene only reads: the title screen's completion, next, is the launch's one
// write, and it adds a missing "lang" with the other missing keys.
TEST(GlobalSettingsStartup, LanguageOfAReadableFileIsReadWithoutAWrite) {
  struct Case {
    const char* file;
    std::optional<std::string> lang;
  };
  // A missing "lang" and one that is not text both give no language, rather than the default "en".
  const std::vector<Case> cases = {
      {R"({"lang": "ru", "x": 1})", "ru"},
      {R"({"game_speed": 2})", std::nullopt},
      {R"({"lang": 5})", std::nullopt},
      {R"({})", std::nullopt},
  };
  for (const auto& c : cases) {
    eng::TempDataDir dir;
    put_file(c.file);
    EXPECT_EQ(global_settings::startup_language(), c.lang) << c.file;
    EXPECT_EQ(file_text(FILE_NAME), c.file) << "left as it was";
    global_settings::prepare_file();
    // For the row with 5 this holds because completion keeps damaged values, not because the key
    // was added.
    EXPECT_TRUE(file_dict().contains("lang")) << c.file;
  }
}

// A launch over a file that holds everything writes nothing: not the top scene, not
// the title's completion, and not the title's leaving when the window size, the
// colours and the language are what the file holds (the size arrives as a whole
// number, the file gives it back as a real).
TEST(GlobalSettingsFile, ACompleteFileIsNeverRewritten) {
  eng::TempDataDir dir;
  // Without "resizable_window" the file still counts as complete, since completion does not add
  // that key.
  Json complete = global_settings::defaults();
  complete.erase("resizable_window");
  complete["screen_res_x"] = 1280;
  // Spaces no writer puts there: any rewrite would take them out.
  const std::string text = " " + complete.dump(1) + " ";
  put_file(text);
  int opens = 0;
  // Counts attempts to open a file for writing; returning false lets each go ahead. The hook
  // refers to the local counter, so it must be cleared before the test ends.
  eng::set_write_fault_hook([&opens](eng::WriteStep step) {
    if (step == eng::WriteStep::Open) ++opens;
    return false;
  });
  EXPECT_EQ(global_settings::startup_language(), "en");
  global_settings::prepare_file();
  // An update that changes nothing reports success without touching the disk. The file's 1280 is
  // read as 1280.0 and must be compared by value, or each visit would look like a change.
  EXPECT_TRUE(global_settings::update_file(
      {{"screen_res_x", 1280}, {"positive_candle_color_new", "00ff00ff"}, {"lang", "en"}}));
  EXPECT_EQ(opens, 0);
  EXPECT_EQ(file_text(FILE_NAME), text);
  // A real change is still written, once.
  EXPECT_TRUE(global_settings::update_file({{"screen_res_x", 1024}, {"lang", "en"}}));
  eng::set_write_fault_hook(nullptr);
  EXPECT_EQ(opens, 1);
  EXPECT_EQ(file_dict()["screen_res_x"], 1024);
}

// Unlike load_file, which creates a missing file, the startup look leaves that to prepare_file.
TEST(GlobalSettingsStartup, MissingFileStaysMissing) {
  eng::TempDataDir dir;
  EXPECT_FALSE(global_settings::startup_language().has_value());
  EXPECT_FALSE(eng::exists(FILE_NAME));
}

TEST(GlobalSettingsStartup, BrokenFileIsGoneAndTheTitleScreenStartsInEnglish) {
  eng::TempDataDir dir;
  put_file("{\"lang\": \"de\",");
  eng::LogCapture log;
  EXPECT_FALSE(global_settings::startup_language().has_value());
  // The startup look moves the damaged file aside but puts nothing in its place. prepare_file then
  // meets a missing file and creates it with the defaults, so the old "de" survives only in the
  // kept copy.
  EXPECT_FALSE(eng::exists(FILE_NAME));
  EXPECT_EQ(file_text(BROKEN), "{\"lang\": \"de\",");
  EXPECT_EQ(global_settings::prepare_file()["lang"], "en");
  EXPECT_EQ(file_dict().size(), 27u);
}
