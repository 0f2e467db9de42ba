/*
 * Checks how a stock's candles become save text and how that text travels to disk and back. The
 * first tests work in memory: they put day keys into SaveStockData and compare its directly built
 * text with the one made through the dictionary. The others create an eng::TempDataDir first, then
 * save or load by relative path, either through a stock, whose host decides the folder, or through
 * StockFile itself. Failure tests also capture the log, because a refused load or save must both
 * return false and leave an error there.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/io/files.h"
#include "engine/io/log_capture.h"
#include "engine/io/random.h"
#include "engine/io/temp_data_dir.h"
#include "game/market/fake_stock_host.h"
#include "game/market/save_stock_data.h"
#include "game/market/stock.h"
#include "game/market/stock_file.h"
#include "game/save/save_json.h"

using qm::Candle;
using qm::CandleDic;
using qm::SaveStockData;
using qm::stock;
using qm::StockFile;
using qm::testing::FakeStockHost;
using Json = eng::Json;

namespace {

// Walks both dictionaries in step, so the size check has to come first: with fewer entries in b,
// ib would run past its end. A failed ASSERT leaves only this helper, and the calling test goes
// on. Prices are compared exactly, since a number written to the file must read back as the same
// double.
void expect_same(const CandleDic& a, const CandleDic& b) {
  ASSERT_EQ(a.size(), b.size());
  for (auto ia = a.begin(), ib = b.begin(); ia != a.end(); ++ia, ++ib) {
    EXPECT_EQ(ia->first, ib->first);
    EXPECT_EQ(ia->second.close, ib->second.close) << ia->first;
    EXPECT_EQ(ia->second.open, ib->second.open) << ia->first;
    EXPECT_EQ(ia->second.high, ib->second.high) << ia->first;
    EXPECT_EQ(ia->second.low, ib->second.low) << ia->first;
    EXPECT_EQ(ia->second.volume, ib->second.volume) << ia->first;
  }
}

std::string candle_text(double close) {
  const std::string c = std::to_string(close);
  return R"({"Close":)" + c + R"(,"Volume":5000,"Open":)" + c + R"(,"High":)" + c + R"(,"Low":)" +
         c + "}";
}

}  // namespace

// "1.0" and "01" both name day 1, so the four assigned entries end up as three keys and the next
// index is 4. Adding day 4 through set_entry moves it on to 5.
TEST(SaveStockData, AssignedKeysBecomeCanonicalTexts) {
  SaveStockData record;
  Json dic = Json::object();
  dic["1.0"] = Json{{"Close", 1}};
  dic["01"] = Json{{"Close", 2}};
  dic["2"] = Json{{"Close", 3}};
  dic["3.0"] = Json{{"Close", 4}};
  record.set_stock_data_dic(dic);
  std::vector<std::string> keys;
  for (auto it = record.stock_data_dic().begin(); it != record.stock_data_dic().end(); ++it)
    keys.push_back(it.key());
  EXPECT_EQ(keys, (std::vector<std::string>{"1", "2", "3"}));
  EXPECT_EQ(record.next_index(), 4);
  record.set_entry(4, Json{{"Close", 5}});
  EXPECT_TRUE(record.stock_data_dic().contains("4"));
  EXPECT_EQ(record.next_index(), 5);
  // Where two keys name one day, the one already in canonical form keeps its candle.
  Json twice = Json::object();
  twice["1.0"] = Json{{"Close", 7}};
  twice["1"] = Json{{"Close", 8}};
  record.set_stock_data_dic(twice);
  ASSERT_EQ(record.stock_data_dic().size(), 1u);
  EXPECT_EQ(record.stock_data_dic().at("1").at("Close"), 8);
  // A list is not a dictionary of days. It is replaced by an empty object, and the day 1 assigned
  // before it goes as well.
  record.set_stock_data_dic(Json::array({1, 2}));
  EXPECT_TRUE(record.stock_data_dic().is_object());
  EXPECT_TRUE(record.stock_data_dic().empty());
}

TEST(SaveStockData, TheFileTextBuiltCandleByCandleIsTheDictionarysText) {
  // Writes build the text directly; it must stay what the dictionary route gives, byte
  // for byte, with the numbers' awkward cases and keys past the first digits.
  CandleDic candles;
  // 1e-7 and 1e21 lie at the two ends where number formats tend to switch to exponents, and
  // 3.0000000000000004 needs all 17 digits to stay apart from 3.
  const double values[] = {1.0, 0.1, 1e-7, 123456789.125, 1e21, 3.0000000000000004, 99.99};
  // Running to 120 gives keys of one, two and three digits, where text order and number order
  // differ: "10" sorts before "2" as text.
  for (std::int64_t day = 1; day <= 120; ++day) {
    const double v = values[static_cast<std::size_t>(day) % std::size(values)];
    // The members go close, volume, open, high, low. Only the text matters here, so these candles
    // need not be possible ones.
    candles[day] = Candle{v, v * 2.0, v * 0.5, v * 1.5, static_cast<double>(day * 37 % 11)};
  }
  EXPECT_EQ(SaveStockData::text_of(candles), SaveStockData::from_candles(candles).to_text());
  EXPECT_EQ(SaveStockData::text_of({}), SaveStockData::from_candles({}).to_text());
  const CandleDic one{{1, Candle{2.5, 2.0, 3.0, 2.0, 1.0}}};
  EXPECT_EQ(SaveStockData::text_of(one), SaveStockData::from_candles(one).to_text());

  // With texts kept between saves: a changed candle, a new one and a shorter history
  // (a reload) each give the text of the candles as they are now.
  SaveStockData::CandleTexts kept;
  // The lambda holds kept by reference, so each call starts from what the call before it left
  // behind. The order of the steps below is therefore part of the test, while the expected text is
  // built anew each time.
  auto expect_text = [&kept](const CandleDic& now) {
    EXPECT_EQ(SaveStockData::text_of(now, &kept), SaveStockData::from_candles(now).to_text());
  };
  expect_text(candles);
  // Day 120 held 0.1 (120 % 7 is 1), so its kept text is now out of date, while day 121 has no
  // kept text yet.
  candles[120].close = 0.25;
  candles[121] = Candle{5.0, 1.0, 5.0, 6.0, 4.0};
  expect_text(candles);
  candles[11].volume = -0.0;  // equal to its 0.0, yet another text
  expect_text(candles);
  candles.erase(60);  // a day gone from the middle
  expect_text(candles);
  candles[60] = Candle{7.0, 7.0, 7.0, 7.0, 7.0};  // and back, with other values
  expect_text(candles);
  candles.erase(1);  // the first day gone: nothing of the kept text leads any more
  expect_text(candles);
  expect_text(one);
  // Going from over a hundred days to one must also drop the kept entries, or days that no longer
  // exist could return in a later text.
  EXPECT_EQ(kept.candles.size(), 1u);
  expect_text({});
  expect_text(candles);
}

// The first id does not fit in 32 bits, so it also shows that the path keeps the whole number.
TEST(StockFile, Paths) {
  EXPECT_EQ(StockFile::slot_path(1, 123456789012), "save1/123456789012.save");
  EXPECT_EQ(StockFile::archive_path(20261231, 42), "archive/20261231/42.save");
}

TEST(StockFile, RoundTripThroughARealFile) {
  eng::TempDataDir dir;
  FakeStockHost host;
  // Slot 3 differs from the save1 folder used where a test sets no slot, so the path below shows
  // that the host's slot is followed.
  host.slot = 3;
  eng::Rng rng(5);
  stock s;
  qm::testing::start_run_stock(s, host, rng);
  host.price = 100;
  s.base_volatility = 0.05;
  s.check_data(1, stock::MODE_RELATIVE);  // a candle not revealed yet is saved too
  ASSERT_TRUE(s.save_stock_file());

  const std::string path = "save3/" + std::to_string(s.rand_id) + ".save";
  EXPECT_EQ(s.stock_file_path(), path);
  const eng::TextRead text = eng::read_text(path);
  ASSERT_TRUE(text.ok());
  // rfind with start position 0 can match only at the very beginning, which makes this a prefix
  // test.
  EXPECT_EQ(text.text.rfind(R"({"stock_data_dic":{"1":{"Close":)", 0), 0u);
  // One line break in total, and the next check finds it at the end: the whole file is a single
  // line.
  EXPECT_EQ(std::count(text.text.begin(), text.text.end(), '\n'), 1);
  EXPECT_EQ(text.text.back(), '\n');

  // Read back, the day keys are the decimal texts from 1 and every number is a real.
  const Json parsed = qm::SaveJson::parse(text.text);
  ASSERT_TRUE(parsed.contains("stock_data_dic"));
  std::int64_t expected_day = 1;
  for (auto it = parsed["stock_data_dic"].begin(); it != parsed["stock_data_dic"].end();
       ++it, ++expected_day) {
    EXPECT_EQ(it.key(), std::to_string(expected_day));
    for (const char* field : {"Close", "Volume", "Open", "High", "Low"})
      EXPECT_TRUE(it.value().at(field).is_number_float()) << it.key() << " " << field;
  }
  // The loop leaves the counter one past the last day: 31 start candles plus the one added by
  // check_data make 32, so it stops at 33.
  EXPECT_EQ(expected_day, 33);

  std::optional<CandleDic> back = StockFile::read(path);
  ASSERT_TRUE(back.has_value());
  expect_same(*back, s.my_data);
  EXPECT_EQ(back->size(), 32u);

  // The new stock gets only a host and an id. Those two are enough to find the file, and the
  // candles must come from there.
  stock restored;
  restored.main_screen = &host;
  restored.rand_id = s.rand_id;
  ASSERT_TRUE(restored.load_stock_file());
  expect_same(restored.my_data, s.my_data);
}

TEST(StockFile, EachSaveReplacesTheWholeFile) {
  eng::TempDataDir dir;
  FakeStockHost host;
  eng::Rng rng(6);
  stock s;
  qm::testing::start_run_stock(s, host, rng);
  ASSERT_TRUE(s.save_stock_file());
  // Day 31 is the last one, so removing it leaves no gap, which the reader would refuse. A save
  // that merged with the old file would still give 31 candles.
  s.my_data.erase(31);
  ASSERT_TRUE(s.save_stock_file());
  EXPECT_EQ(StockFile::read(s.stock_file_path())->size(), 30u);
}

TEST(StockFile, ArchivedRunWritesIntoItsArchiveFolder) {
  eng::TempDataDir dir;
  FakeStockHost host;
  host.archived = true;
  host.archive = 20261231;
  eng::Rng rng(8);
  stock s;
  qm::testing::start_run_stock(s, host, rng);
  ASSERT_TRUE(s.save_stock_file());
  EXPECT_TRUE(eng::exists("archive/20261231/" + std::to_string(s.rand_id) + ".save"));
  EXPECT_FALSE(eng::exists("save1"));
}

// True here means that nothing failed, not that a file exists: the save has nothing to do on this
// screen and the folder stays empty.
TEST(StockFile, TitleScreenWritesNothing) {
  eng::TempDataDir dir;
  FakeStockHost host;
  host.is_run_screen = false;
  eng::Rng rng(8);
  stock s;
  s.main_screen = &host;
  s.rng = &rng;
  s.setup_generator_state();
  s.setup_id();
  EXPECT_TRUE(s.save_stock_file());
  EXPECT_TRUE(eng::list_dir().empty());
}

TEST(StockFile, FailedWriteIsReportedAndKeepsTheOldFile) {
  eng::TempDataDir dir;
  FakeStockHost host;
  eng::Rng rng(8);
  stock s;
  qm::testing::start_run_stock(s, host, rng);
  ASSERT_TRUE(s.save_stock_file());
  // With memory emptied, the 31 candles found at the end can only come from the earlier save.
  s.my_data.clear();
  eng::LogCapture log;
  // Fails the write at its rename step, the point where the old file would be replaced.
  eng::set_write_fault_hook([](eng::WriteStep step) { return step == eng::WriteStep::Rename; });
  EXPECT_FALSE(s.save_stock_file());
  // The hook belongs to no object of this test, so it has to be cleared by hand. The check above
  // is an EXPECT and not an ASSERT so that this line is reached even when it fails.
  eng::set_write_fault_hook({});
  EXPECT_TRUE(log.contains(eng::LogLevel::Error, "could not be written"));
  EXPECT_EQ(StockFile::read(s.stock_file_path())->size(), 31u);
}

TEST(StockFile, DamagedFilesAreReportedAndTheCandlesInMemoryStay) {
  struct Case {
    const char* name;
    const char* text;  // nullptr: no file at all
    const char* message;
  };
  const std::string good = candle_text(10);
  // The cases go from the outside in: file, JSON, dictionary, fields, day keys, values. Broken
  // JSON and a list share one message, a null counts as a missing number, and a negative volume is
  // reported as an impossible price. For days 1 and 3 the message names the first absent day, 2.
  const std::vector<Case> cases = {
      {"missing", nullptr, "is missing"},
      {"not JSON", "{\"stock_data_dic\": {", "not a JSON object"},
      {"a list", "[1, 2]", "not a JSON object"},
      {"no candle dictionary", "{\"other\": {}}", "no \"stock_data_dic\" object"},
      {"candles in a list", "{\"stock_data_dic\": [1]}", "no \"stock_data_dic\" object"},
      {"no candles", "{\"stock_data_dic\": {}}", "holds no candles"},
      {"a field missing", "{\"stock_data_dic\": {\"1\": {\"Close\": 1}}}", "lacks a number"},
      {"a field as text",
       "{\"stock_data_dic\": {\"1\": {\"Close\": \"1\", \"Volume\": 1, \"Open\": 1, \"High\": 1, "
       "\"Low\": 1}}}",
       "lacks a number"},
      {"a key that is no day",
       "{\"stock_data_dic\": {\"abc\": {\"Close\": 1, \"Volume\": 1, \"Open\": 1, \"High\": 1, "
       "\"Low\": 1}}}",
       "not a day number"},
      {"a gap",
       "{\"stock_data_dic\": {\"1\": {\"Close\": 1, \"Volume\": 1, \"Open\": 1, \"High\": 1, "
       "\"Low\": 1}, "
       "\"3\": {\"Close\": 1, \"Volume\": 1, \"Open\": 1, \"High\": 1, \"Low\": 1}}}",
       "day 2 has no candle"},
      {"a price at 0",
       "{\"stock_data_dic\": {\"1\": {\"Close\": 0, \"Volume\": 1, \"Open\": 1, \"High\": 1, "
       "\"Low\": 1}}}",
       "impossible price"},
      {"a null price",
       "{\"stock_data_dic\": {\"1\": {\"Close\": null, \"Volume\": 1, \"Open\": 1, \"High\": 1, "
       "\"Low\": 1}}}",
       "lacks a number"},
      {"a negative volume",
       "{\"stock_data_dic\": {\"1\": {\"Close\": 1, \"Volume\": -1, \"Open\": 1, \"High\": 1, "
       "\"Low\": 1}}}",
       "impossible price"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    eng::TempDataDir dir;
    FakeStockHost host;
    stock s;
    s.main_screen = &host;
    s.rand_id = 9;
    // No case text contains a 50, so a close of 50 after the load proves that the candle is still
    // the one from memory.
    s.my_data[1] = Candle{50, 5000, 50, 51, 49};
    // Made for every case, so in the missing one the folder exists and just the file is absent.
    ASSERT_TRUE(eng::make_dir("save1"));
    if (c.text) {
      ASSERT_TRUE(eng::write_atomic("save1/9.save", c.text));
    }
    eng::LogCapture log;
    EXPECT_FALSE(s.load_stock_file());
    // The message must name the file as well as the reason.
    EXPECT_TRUE(log.contains(eng::LogLevel::Error, "save1/9.save")) << c.message;
    EXPECT_TRUE(log.contains(eng::LogLevel::Error, c.message));
    ASSERT_EQ(s.my_data.size(), 1u);
    EXPECT_EQ(s.my_data.at(1).close, 50);
    if (c.text) {
      EXPECT_EQ(eng::read_text("save1/9.save").text, c.text)
          << "the damaged file is left as it was";
    }
  }
}

TEST(StockFile, ReaderNormalisesKeysTakesIntegersAsRealsAndMendsInsideWicks) {
  eng::TempDataDir dir;
  ASSERT_TRUE(eng::make_dir("save1"));
  // Key "2.0" is day 2; the high of day 2 sits inside its body.
  ASSERT_TRUE(eng::write_atomic(
      "save1/5.save",
      R"({"stock_data_dic":{"2.0":{"Close":12,"Volume":7000,"Open":10,"High":11,"Low":9},)"
      R"("01":{"Close":10,"Volume":5000.5,"Open":10,"High":10.5,"Low":9.5}}})"
      "\n"));
  // Has to exist before the read, as the warning about mended wicks is logged during it.
  eng::LogCapture log;
  std::optional<CandleDic> candles = StockFile::read("save1/5.save");
  ASSERT_TRUE(candles.has_value());
  ASSERT_EQ(candles->size(), 2u);
  EXPECT_EQ(candles->at(1).volume, 5000.5);
  // Day 2 runs from 10 to 12, so its high of 11 is raised to the close of 12. The low of 9 already
  // lies below the body and stays. Day 1 is in order, hence one mended candle in the warning.
  EXPECT_EQ(candles->at(2).high, 12);
  EXPECT_EQ(candles->at(2).low, 9);
  EXPECT_TRUE(log.contains(eng::LogLevel::Warn, "1 candles had wicks inside the body"));
}
