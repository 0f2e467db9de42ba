/*
 * Covers the path from CSV text to translated output: parse_csv splits a table into rows,
 * set_locale loads the table for a code, tr looks texts up, and tr_replace fills placeholders in
 * the result. Locale and loaded table are process-wide state, which the fixture resets around each
 * of its tests. Tables have to be written before the set_locale call that reads them.
 */
#include "engine/io/translation.h"

#include <gtest/gtest.h>

#include <fstream>

#include "engine/io/csv.h"
#include "engine/io/log_capture.h"
#include "engine/io/temp_data_dir.h"

namespace fs = std::filesystem;

namespace {

// Gives each test an empty tables folder and a reset translation state.
class TranslationTest : public ::testing::Test {
 protected:
  void SetUp() override {
    eng::reset_translation();
    eng::set_translations_dir(dir.path());
  }
  // Runs before the dir member is destroyed, so the translation state is reset while the folder
  // still exists.
  void TearDown() override { eng::reset_translation(); }

  // Writes the table for one locale code, replacing an earlier one. Binary mode keeps line ends
  // and UTF-8 bytes exactly as given.
  void write_table(const std::string& code, const std::string& csv) {
    std::ofstream(dir.path() / (code + ".csv"), std::ios::binary) << csv;
  }

  eng::TempDataDir dir;
};

// Quotes matter only at the start of a field: there they protect commas, line ends and doubled
// quotes, while the one in 5" disk is ordinary text. Line ends inside quotes stay as written, so
// "a\r\nb" keeps its \r.
TEST(Csv, QuotingFollowsTheUsualRules) {
  struct Case {
    const char* name;
    const char* text;
    std::vector<std::vector<std::string>> rows;
  };
  const Case cases[] = {
      {"plain", "a,b\nc,d\n", {{"a", "b"}, {"c", "d"}}},
      {"no final line end", "a,b", {{"a", "b"}}},
      {"crlf", "a,b\r\nc,d\r\n", {{"a", "b"}, {"c", "d"}}},
      {"comma in quotes",
       "\"BUY, SELL\",\"KAUFEN, VERKAUFEN\"",
       {{"BUY, SELL", "KAUFEN, VERKAUFEN"}}},
      {"doubled quotes", "\"say \"\"hi\"\"\",x", {{"say \"hi\"", "x"}}},
      {"newline in quotes",
       "\"line 1\nline 2\",\"a\r\nb\"\nnext,row",
       {{"line 1\nline 2", "a\r\nb"}, {"next", "row"}}},
      {"empty fields", ",\n\"\",x", {{"", ""}, {"", "x"}}},
      {"blank lines skipped", "a,b\n\n\nc,d", {{"a", "b"}, {"c", "d"}}},
      {"byte-order mark", "\xEF\xBB\xBFkey,text", {{"key", "text"}}},
      {"stray quote kept", "5\" disk,x", {{"5\" disk", "x"}}},
  };
  for (const Case& c : cases) {
    eng::CsvTable table = eng::parse_csv(c.text);
    EXPECT_TRUE(table.ok) << c.name;
    EXPECT_EQ(table.rows, c.rows) << c.name;
  }
}

TEST(Csv, UnterminatedQuoteKeepsCompleteRowsAndNamesTheLine) {
  eng::CsvTable table = eng::parse_csv("a,b\nc,d\n\"broken,\nstill broken");
  EXPECT_FALSE(table.ok);
  EXPECT_EQ(table.error_line, 3u);
  EXPECT_EQ(table.rows, (std::vector<std::vector<std::string>>{{"a", "b"}, {"c", "d"}}));
}

TEST_F(TranslationTest, LooksUpTheCurrentLocaleAndFallsBackToTheText) {
  write_table("de",
              "key,text\nSELL,VERKAUFEN\n\"Buy, then sell\",\"Kaufen, dann verkaufen\"\n"
              "UNTRANSLATED,\n");
  // With no locale set since the reset, the text itself comes back although a German table is on
  // disk.
  EXPECT_EQ(eng::tr("SELL"), "SELL");
  eng::set_locale("de");
  EXPECT_EQ(eng::locale(), "de");
  EXPECT_EQ(eng::tr("SELL"), "VERKAUFEN");
  EXPECT_EQ(eng::tr("Buy, then sell"), "Kaufen, dann verkaufen");
  EXPECT_EQ(eng::tr("UNTRANSLATED"), "UNTRANSLATED") << "empty cell means not translated";
  EXPECT_EQ(eng::tr("NOT IN TABLE"), "NOT IN TABLE");
  EXPECT_EQ(eng::tr("key"), "key") << "the header row is not a translation";
  eng::set_locale("en");
  EXPECT_EQ(eng::tr("SELL"), "SELL");
}

TEST_F(TranslationTest, MissingTableMeansEnglishWithoutError) {
  eng::LogCapture log;
  eng::set_locale("ru");
  EXPECT_EQ(eng::locale(), "ru");
  EXPECT_EQ(eng::tr("SELL"), "SELL");
  // Neither an error nor a warning: a language without a table is a normal state, and the chosen
  // locale is kept.
  EXPECT_EQ(log.count(eng::LogLevel::Error), 0u);
  EXPECT_EQ(log.count(eng::LogLevel::Warn), 0u);
}

TEST_F(TranslationTest, RegionalLocaleFallsBackToItsLanguageTable) {
  // This table has no header row, so its first line must count as a translation.
  write_table("pt", "SELL,VENDER\n");
  eng::set_locale("pt_BR");
  EXPECT_EQ(eng::language(), "pt");
  EXPECT_EQ(eng::tr("SELL"), "VENDER");
  write_table("pt_BR", "SELL,VENDA\n");
  // Setting the same locale again reads the folder anew, which is how the table just written gets
  // picked up.
  eng::set_locale("pt_BR");
  EXPECT_EQ(eng::tr("SELL"), "VENDA") << "the exact table wins";
}

TEST_F(TranslationTest, DamagedTableWarnsAndKeepsRowsBeforeTheDamage) {
  // The quote before BUY is never closed and swallows the rest of the text, HOLD included, so only
  // the SELL row is complete.
  write_table("fr", "SELL,VENDRE\n\"BUY,ACHETER\nHOLD,GARDER\n");
  eng::LogCapture log;
  eng::set_locale("fr");
  EXPECT_EQ(eng::tr("SELL"), "VENDRE");
  EXPECT_EQ(eng::tr("HOLD"), "HOLD");
  EXPECT_TRUE(log.contains(eng::LogLevel::Warn, "fr.csv"));
}

TEST_F(TranslationTest, LocaleCodeNeverEscapesTheTablesFolder) {
  // The file really exists one level above the tables folder, so an untranslated SELL shows that
  // the code was refused, not that the file was absent.
  std::ofstream(dir.path().parent_path() / "evil.csv") << "SELL,PWNED\n";
  eng::LogCapture log;
  eng::set_locale("../evil");
  EXPECT_EQ(eng::tr("SELL"), "SELL");
  // A refused code leaves the locale at English, unlike a well-formed code that merely has no
  // table.
  EXPECT_EQ(eng::locale(), "en");
}

// Whether a language shows its own texts: English always, another by its own table or
// its language's, never by a file outside the tables folder.
TEST_F(TranslationTest, AHasTableAnswerPerLocale) {
  write_table("pt", "SELL,VENDER\n");
  write_table("ko", "SELL,KO SELL\n");
  std::ofstream(dir.path().parent_path() / "evil.csv") << "SELL,PWNED\n";
  fs::create_directory(dir.path() / "ru.csv");  // a folder is no table
  struct Case {
    const char* code;
    bool has;
  };
  // pt_BR counts as having a table through pt.csv alone, while zh_CN has neither its own nor one
  // for zh.
  for (const Case& c : {Case{"en", true}, Case{"ko", true}, Case{"pt_BR", true}, Case{"pt", true},
                        Case{"fr", false}, Case{"ru", false}, Case{"zh_CN", false},
                        Case{"../evil", false}, Case{"", false}})
    EXPECT_EQ(eng::has_translation_table(c.code), c.has) << c.code;
  EXPECT_EQ(eng::locale(), "en") << "asking loads nothing";
}

TEST_F(TranslationTest, PlaceholdersAreReplacedAfterTranslation) {
  eng::load_translation_csv("Gain xxx coins in aaa days,In aaa Tagen xxx Münzen erhalten\n");
  // The lookup needs the text with its placeholders still in it, as that is the key in the table.
  // Replacing by name lets the German sentence put aaa before xxx.
  EXPECT_EQ(eng::tr_replace("Gain xxx coins in aaa days", {{"xxx", "5"}, {"aaa", "3"}}),
            "In 3 Tagen 5 Münzen erhalten");
  // Untranslated text is replaced all the same, every occurrence.
  EXPECT_EQ(eng::tr_replace("xxx + xxx", {{"xxx", "2"}}), "2 + 2");
}

TEST(Placeholders, ValuesAreNotSearchedAgain) {
  struct Case {
    const char* text;
    eng::Replacements replacements;
    const char* expected;
  };
  // In the first case xxx becomes aaa, and that new aaa is left alone; only the original one turns
  // into 9. Replacing one name after the other over the whole text would give "9 and 9". The
  // second case would never finish if inserted text were searched again.
  const Case cases[] = {
      {"xxx and aaa", {{"xxx", "aaa"}, {"aaa", "9"}}, "aaa and 9"},
      {"xxx", {{"xxx", "xxxxxx"}}, "xxxxxx"},
      {"no placeholder", {{"xxx", "1"}}, "no placeholder"},
      {"abc", {{"", "boom"}}, "abc"},
      {"", {{"xxx", "1"}}, ""},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(eng::replace_placeholders(c.text, c.replacements), c.expected) << c.text;
  }
}

}  // namespace
