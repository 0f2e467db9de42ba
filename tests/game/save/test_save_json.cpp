#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "engine/io/files.h"
#include "engine/io/log_capture.h"
#include "engine/io/temp_data_dir.h"
#include "game/save/save_json.h"

using qm::SaveJson;
using Json = SaveJson::Json;

namespace {

struct KeyCase {
  Json in;
  std::string out;
};

Json parsed(std::string_view text) {
  Json value = SaveJson::parse(text);
  EXPECT_FALSE(value.is_null()) << text;
  return value;
}

// Exact text, so an integer and a real of the same value differ, and so does key order.
std::string exact(const Json& value) {
  return value.dump();
}

std::vector<std::string> keys_of(const Json& dict) {
  std::vector<std::string> out;
  for (auto it = dict.begin(); it != dict.end(); ++it) out.push_back(it.key());
  return out;
}

}  // namespace

TEST(SaveJsonIntegerKey, CanonicalFormsAndOrdinaryTexts) {
  const std::vector<KeyCase> cases = {
      {5, "5"},
      {5.0, "5"},
      {"5.0", "5"},
      {"007", "7"},
      {"-0", "0"},
      {-0.0, "0"},
      {-12, "-12"},
      {"-12.000", "-12"},
      {"+3", "3"},
      {"1e3", "1000"},
      {"2.5E1", "25"},
      {"5.", "5"},
      {5.5, "5.5"},
      {"5.5", "5.5"},
      {"abc", "abc"},
      {"", ""},
      {" 5", " 5"},
      {"0x10", "0x10"},
      {".", "."},
      {"1e", "1e"},
      {1e19, "1e+19"},  // beyond the 64-bit range: no integer key
      {"1e19", "1e19"},
      {-9223372036854775808.0, "-9223372036854775808"},  // -2^63 is inside
      {9223372036854775808.0, "9.223372036854776e+18"},  // 2^63 is outside
      {"9223372036854775807", "9223372036854775807"},    // plain digits keep every digit
      {true, "true"},
      {nullptr, "null"},
  };
  for (const auto& c : cases) EXPECT_EQ(SaveJson::integer_key(c.in), c.out) << c.in.dump();
}

TEST(SaveJsonIntegerKey, NonFiniteRealsAreNeverIntegerKeys) {
  EXPECT_EQ(SaveJson::integer_key(std::numeric_limits<double>::infinity()), "inf");
  EXPECT_EQ(SaveJson::integer_key(-std::numeric_limits<double>::infinity()), "-inf");
  EXPECT_EQ(SaveJson::integer_key(std::nan("")), "nan");
}

TEST(SaveJsonIndexKeys, CanonicalKeyWinsWhicheverComesFirst) {
  for (const char* text :
       {R"({"1": "canonical", "1.0": "other"})", R"({"1.0": "other", "1": "canonical"})"}) {
    Json data = Json::parse(text);
    SaveJson::normalize_index_keys(data);
    EXPECT_EQ(exact(data), R"({"1":"canonical"})") << text;
  }
}

TEST(SaveJsonIndexKeys, FirstOfSeveralNonCanonicalKeysWinsAndOrderIsKept) {
  Json data = Json::parse(R"({"b": 0, "03": "first", "2.0": 2, "3.0": "second", "a": 1})");
  SaveJson::normalize_index_keys(data);
  EXPECT_EQ(keys_of(data), (std::vector<std::string>{"b", "3", "2", "a"}));
  EXPECT_EQ(data["3"], "first");
}

TEST(SaveJsonIndexKeys, NextIndex) {
  const std::vector<std::pair<const char*, std::int64_t>> cases = {
      {R"({})", 1},
      {R"({"-5": 0})", 1},
      {R"({"3": 0, "a": 0})", 4},
      {R"({"2.0": 0, "10": 0, "9": 0})", 11},
      {R"({"1e19": 0, "x": 0})", 1},
  };
  for (const auto& [text, next] : cases)
    EXPECT_EQ(SaveJson::next_index(Json::parse(text)), next) << text;
  EXPECT_EQ(SaveJson::next_index(Json::array()), 1);
}

TEST(SaveJsonParse, IntegerFieldsAtAnyDepthAndOtherNumbersAsReals) {
  const Json run = parsed(R"({
        "level": 3.0, "stack": 3.0, "day": 7, "age": 3.5,
        "full_deck": {"4.0": {"id": 1101.0, "level": 2, "mydictkey": 4.0, "price": 10}},
        "seen_cards": [1101.0, 1102, 2.5],
        "type_pool": ["0", "1"],
        "notes": {"inner": [{"index": 4.0, "value": 4.0}]},
        "playtime_sec": -0.0,
        "id": 1e19
    })");
  EXPECT_TRUE(run["level"].is_number_integer());
  EXPECT_EQ(run["level"], 3);
  EXPECT_TRUE(run["stack"].is_number_float());
  EXPECT_TRUE(run["day"].is_number_integer());
  EXPECT_TRUE(run["age"].is_number_float());
  EXPECT_EQ(run["age"], 3.5);
  const Json& card = run["full_deck"]["4"];
  EXPECT_TRUE(card["id"].is_number_integer());
  EXPECT_TRUE(card["level"].is_number_integer());
  EXPECT_EQ(card["mydictkey"], "4");
  EXPECT_TRUE(card["price"].is_number_float()) << "a file gives numbers back as reals";
  EXPECT_TRUE(run["seen_cards"][0].is_number_integer());
  EXPECT_TRUE(run["seen_cards"][1].is_number_integer());
  EXPECT_TRUE(run["seen_cards"][2].is_number_float());
  EXPECT_EQ(run["type_pool"], Json::parse(R"(["0", "1"])"));
  EXPECT_TRUE(run["notes"]["inner"][0]["index"].is_number_integer());
  EXPECT_TRUE(run["notes"]["inner"][0]["value"].is_number_float());
  EXPECT_TRUE(run["playtime_sec"].is_number_integer());
  EXPECT_EQ(run["playtime_sec"], 0);
  EXPECT_TRUE(run["id"].is_number_float()) << "outside the 64-bit range stays a real";
}

TEST(SaveJsonParse, EveryListedNameRestoresItsValues) {
  for (std::string_view field : SaveJson::INTEGER_FIELDS) {
    const std::string name(field);
    const Json got = parsed("{\"" + name + "\": 7.0, \"x\": {\"" + name + "\": [1.0, 2.5]}}");
    EXPECT_EQ(exact(got), "{\"" + name + "\":7,\"x\":{\"" + name + "\":[1,2.5]}}") << name;
  }
  for (std::string_view field : SaveJson::INDEXED_DICTIONARIES) {
    const std::string name(field);
    const Json got = parsed("{\"" + name + "\": {\"3.0\": 1, \"a\": 2}}");
    EXPECT_EQ(exact(got), "{\"" + name + "\":{\"3\":1.0,\"a\":2.0}}") << name;
  }
  for (std::string_view field : SaveJson::DECK_KEY_FIELDS) {
    const std::string name(field);
    EXPECT_EQ(exact(parsed("{\"" + name + "\": 9.0}")), "{\"" + name + "\":\"9\"}") << name;
  }
  // Names other subsystems read back as integers and integer-keyed dictionaries.
  for (const char* name :
       {"rand_id", "stock_day", "playtime_sec", "playtime_min", "playtime_hr", "game_count",
        "win_count", "lose_count", "last_difficulty", "last_char", "is_queued", "id"})
    EXPECT_TRUE(SaveJson::is_integer_field(name)) << name;
  for (const char* name : {"stock_data_dic", "stocktooltip_dic", "ach_queue_dic", "custom_deck",
                           "custom_perks", "stock_data", "full_deck", "events_data"})
    EXPECT_TRUE(SaveJson::is_indexed_dictionary(name)) << name;
  EXPECT_FALSE(SaveJson::is_integer_field("stack"));
  EXPECT_FALSE(SaveJson::is_integer_field("win_rate"));
}

TEST(SaveJsonParse, DeckKeysOnlyUnderTheirFields) {
  const Json run = parsed(R"({
        "mydictkey": 12.0, "select_upgrade_card_dictkey": "012", "all_skill_dickeys": [1.0, "2.0", 3],
        "other": 12.0, "mydictkey_list": 12.0
    })");
  EXPECT_EQ(run["mydictkey"], "12");
  EXPECT_EQ(run["select_upgrade_card_dictkey"], "12");
  EXPECT_EQ(run["all_skill_dickeys"], Json::parse(R"(["1", "2", "3"])"));
  EXPECT_TRUE(run["other"].is_number_float());
  EXPECT_TRUE(run["mydictkey_list"].is_number_float());
}

TEST(SaveJsonParse, IndexedDictionariesOnlyUnderTheirNames) {
  const Json data = parsed(R"({
        "stock_data_dic": {"1.0": {"o": 1}, "02": {"o": 2}},
        "ach_queue_dic": {"1001.0": {"is_queued": 1.0}},
        "other_dic": {"1.0": 1}
    })");
  EXPECT_EQ(keys_of(data["stock_data_dic"]), (std::vector<std::string>{"1", "2"}));
  EXPECT_TRUE(data["ach_queue_dic"]["1001"]["is_queued"].is_number_integer());
  EXPECT_TRUE(data["other_dic"].contains("1.0"));
}

TEST(SaveJsonParse, LegacyUnlockKeysAreMerged) {
  struct Case {
    const char* in;
    const char* out;
  };
  const std::vector<Case> cases = {
      // Unlocked in either form stays unlocked.
      {R"({"char2.0_locked": false, "char2_locked": true})", R"({"char2_locked": false})"},
      {R"({"char2_locked": false, "char2.0_locked": true})", R"({"char2_locked": false})"},
      {R"({"char2.0_locked": true, "char2_locked": true})", R"({"char2_locked": true})"},
      // Alone, the legacy key becomes the canonical one in its place.
      {R"({"a": 1, "char2.0_locked": true, "z": 2})",
       R"({"a": 1.0, "char2_locked": true, "z": 2.0})"},
      {R"({"meta5.0_locked": false})", R"({"meta5_locked": false})"},
      // Only true/false legacy values, and only the char/meta prefixes.
      {R"({"char2.0_locked": 1})", R"({"char2.0_locked": 1.0})"},
      {R"({"diff2.0_locked": true})", R"({"diff2.0_locked": true})"},
      {R"({"char2.5_locked": true})", R"({"char2.5_locked": true})"},
      // Nested dictionaries are merged too.
      {R"({"inner": {"char3.0_locked": false}})", R"({"inner": {"char3_locked": false}})"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(exact(parsed(c.in)), exact(Json::parse(c.out))) << c.in;
  }
}

TEST(SaveJsonParse, MalformedTextGivesNull) {
  const std::vector<std::string> texts = {
      "",
      "{",
      R"({"a": 1,})",
      R"({"a": NaN})",
      R"({"a": Infinity})",
      "{'a': 1}",
      "{\"a\": \"\xff\"}",
      R"({"a": 1} trailing)",
      std::string(600, '[') + std::string(600, ']'),
  };
  for (const auto& text : texts) EXPECT_TRUE(SaveJson::parse(text).is_null()) << text.substr(0, 40);
  // Any JSON value parses, not only dictionaries.
  EXPECT_EQ(exact(SaveJson::parse("[1, 2]")), "[1.0,2.0]");
  EXPECT_EQ(SaveJson::parse("\"x\""), "x");
  EXPECT_EQ(SaveJson::parse(std::string(100, '[') + std::string(100, ']')).is_array(), true);
}

TEST(SaveJsonNormalize, InMemoryIntegersStayAndFieldNameApplies) {
  Json deck = {{"3.0", {{"level", 2.0}, {"price", 5}}}};
  SaveJson::normalize(deck, "full_deck");
  EXPECT_TRUE(deck.contains("3"));
  EXPECT_TRUE(deck["3"]["level"].is_number_integer());
  EXPECT_TRUE(deck["3"]["price"].is_number_integer()) << "only a file turns integers into reals";
  Json key = 7.0;
  EXPECT_EQ(SaveJson::normalize(key, "mydictkey"), "7");
}

TEST(SaveJsonEncode, RoundTripRestoresKeysAndIntegers) {
  // What a writer holds in memory: integer keys and integer fields.
  Json run = {
      {"day", 12},
      {"balance", 1520.25},
      {"stack", 3.0},
      {"current_hand", {{"7", {{"id", 1104}, {"level", 1}, {"mydictkey", "7"}}}}},
      {"stock_data", {{"0", {{"rand_id", 123456}, {"stock_day", 40}}}}},
      {"seen_pills", {1, 2, 6}},
      {"all_skill_dickeys", {"7", "12"}},
      {"type_pool", {"0", "3"}},
  };
  for (auto order : {SaveJson::KeyOrder::AS_STORED, SaveJson::KeyOrder::SORTED}) {
    const std::string text = SaveJson::encode(run, order);
    EXPECT_EQ(text.find('\n'), std::string::npos);
    const Json expected =
        order == SaveJson::KeyOrder::SORTED ? Json::parse(SaveJson::encode(run, order)) : run;
    EXPECT_EQ(exact(SaveJson::parse(text)), exact(expected)) << text;
  }
}

TEST(SaveJsonEncode, SortedOrdersKeysAsTextAtEveryDepth) {
  const Json data = Json::parse(R"({"b": {"2": 0, "10": 0, "1": 0}, "a": [{"z": 0, "y": 0}]})");
  EXPECT_EQ(SaveJson::encode(data, SaveJson::KeyOrder::SORTED),
            R"({"a":[{"y":0,"z":0}],"b":{"1":0,"10":0,"2":0}})");
  EXPECT_EQ(SaveJson::encode(data), R"({"b":{"2":0,"10":0,"1":0},"a":[{"z":0,"y":0}]})");
}

// The sorted text is the one a dictionary that keeps its keys sorted (the library's
// std::map form) encodes to, whether the value comes in order already, in part or not at
// all: the sorter leaves dictionaries already in order as they are and moves the others.
TEST(SaveJsonEncode, SortedTextMatchesAKeySortedDictionary) {
  // Keys in byte order: upper before lower case, a prefix before its longer keys, the
  // empty key first, multi-byte UTF-8 after every ASCII key.
  Json unicode = Json::object();
  for (const char* key : {"\xf0\x9d\x84\x9e", "\xc3\xa9", "b", "B", "", "ab", "a", "\xe2\x9c\x93", "a b"})
    unicode[key] = std::string(key) + "!";
  Json appended = Json::parse(R"({"a":1,"c":{"x":[1,2],"y":{"m":1,"n":2}},"d":[]})");
  appended["b"] = 2;                  // a new key at the end of a sorted dictionary
  appended["c"]["y"]["l"] = 0;        // and at depth, below a dictionary still in order
  appended["d"].push_back({{"q", 1}, {"p", {{"s", 1}, {"r", 2}}}});  // inside a list
  const std::vector<Json> cases = {
      Json::object(),
      unicode,
      appended,
      Json::parse(R"({"a":{"b":{"c":{"e":1,"d":2}}},"z":[[{"k":1,"j":2}]]})"),
      {{"zeta", 1}, {"alpha", -2}, {"mid", 3.0}, {"neg_zero", -0.0}, {"real", 0.1},
       {"big", std::numeric_limits<std::int64_t>::max()},
       {"huge", std::numeric_limits<std::uint64_t>::max()},
       {"small", std::numeric_limits<std::int64_t>::min()},
       {"tiny", 5e-324}, {"large", 1e300}, {"third", 1.0 / 3}},
      Json::parse(R"({"seen_cards":[3,1,2],"ach_queue_dic":{"10":{"id":10},"9":{"id":9}}})"),
  };
  for (const Json& data : cases) {
    const std::string expected =
        nlohmann::json::parse(data.dump()).dump(-1, ' ', false, Json::error_handler_t::replace);
    const Json before = data;
    EXPECT_EQ(SaveJson::encode(data, SaveJson::KeyOrder::SORTED), expected) << data.dump();
    EXPECT_EQ(exact(data), exact(before)) << "the value encoded is not changed";
    EXPECT_EQ(exact(SaveJson::written_form(data, SaveJson::KeyOrder::SORTED)), expected);
    EXPECT_EQ(exact(SaveJson::written_form(Json(data), SaveJson::KeyOrder::SORTED)), expected);
    EXPECT_EQ(exact(SaveJson::written_form(Json(data), SaveJson::KeyOrder::AS_STORED)),
              exact(data));
  }
}

// The encoder copies plain ASCII texts itself and hands the rest to the library: every
// value, and every text on either side of that line, must come out as the library's own
// one-line text does.
static bool all_finite(const Json& value) {
  if (value.is_number_float()) return std::isfinite(value.get<double>());
  if (value.is_object() || value.is_array())
    for (const Json& item : value)
      if (!all_finite(item)) return false;
  return true;
}

TEST(SaveJsonEncode, WritesTheLibrarysOneLineText) {
  const std::vector<std::string> texts = {
      "",
      "plain text, with punctuation: !#$%&'()*+-./;<=>?@[]^_`{|}~",
      " ",                          // 0x20, the first character copied
      "~",                          // 0x7E, the last
      std::string("\x7F"),          // DEL: written raw, not escaped
      std::string("a\x1F" "b"),     // the last control character
      std::string(1, '\0'),
      "\b\f\n\r\t",
      "quote \" and backslash \\ and slash /",
      "\xc3\xa9 \xe2\x9c\x93 \xf0\x9d\x84\x9e",  // two-, three- and four-byte UTF-8
      std::string("\xC0\xAF"),      // an overlong form: replaced
      std::string("cut \xE2\x9C"),  // a character cut short
      std::string("\xED\xA0\x80"),  // a surrogate
      std::string("\xFF\xFE"),
  };
  std::vector<Json> cases = {
      nullptr, true, false, 0, -1, 1, 0.0, -0.0, 0.1, 1.0 / 3, 5e-324, 1e300, -1e-7, 1e16,
      std::numeric_limits<double>::max(),
      std::numeric_limits<double>::quiet_NaN(),
      std::numeric_limits<double>::infinity(),
      -std::numeric_limits<double>::infinity(),
      std::numeric_limits<std::int64_t>::max(),
      std::numeric_limits<std::int64_t>::min(),
      std::numeric_limits<std::uint64_t>::max(),
      Json::object(), Json::array(),
      Json::parse(R"({"a":{},"b":[],"c":[{}],"d":[[]],"e":{"f":{}}})"),
      Json::binary({1, 2, 255}),
  };
  Json keyed = Json::object();
  Json listed = Json::array();
  for (const std::string& text : texts) {
    cases.push_back(text);
    cases.push_back({{text, text}});
    keyed[text] = text;  // texts of both kinds in turn, as keys and as values
    listed.push_back(text);
    listed.push_back(-0.0);
  }
  cases.push_back(keyed);
  cases.push_back(listed);
  cases.push_back({{"run", {{"day", 3}, {"name", "\t"}, {"deck", {{"7", {1, "x\"", 2.5}}}}}}});
  for (const Json& value : cases) {
    const std::string expected = eng::dump_json(value);
    EXPECT_EQ(SaveJson::encode(value), expected) << expected;
    std::string out = "{\"before\":";
    SaveJson::append_encoded(out, value);
    EXPECT_EQ(out, "{\"before\":" + expected) << "appends, keeping what is there";
    // A value holding a real that is not finite is refused whole, the text left as it was.
    std::string finite_only = "{\"before\":";
    const bool written = SaveJson::append_encoded_if_finite(finite_only, value);
    EXPECT_EQ(written, all_finite(value)) << expected;
    EXPECT_EQ(finite_only, written ? "{\"before\":" + expected : "{\"before\":") << expected;
  }
  // What the library's settings give, spelt out: no ASCII escaping of UTF-8 or DEL,
  // bad UTF-8 replaced rather than raised, one line.
  EXPECT_EQ(SaveJson::encode({{"k\n", std::string("\xc3\xa9\x7F\xFF")}, {"z", -0.0}}),
            "{\"k\\n\":\"\xc3\xa9\x7F\xef\xbf\xbd\",\"z\":-0.0}");
}

TEST(SaveJsonFiles, WriteThenReadDictionary) {
  eng::TempDataDir dir;
  ASSERT_TRUE(eng::make_dir("save1"));
  const Json data = {{"day", 3}, {"full_deck", {{"1", {{"level", 2}}}}}};
  ASSERT_TRUE(SaveJson::write_dictionary("save1/savejson1.save", data));
  const eng::TextRead raw = eng::read_text("save1/savejson1.save");
  ASSERT_TRUE(raw.ok());
  EXPECT_NE(raw.text.back(), '\n');
  EXPECT_EQ(exact(SaveJson::read_dictionary("save1/savejson1.save")), exact(data));
}

TEST(SaveJsonFiles, UnreadableFilesGiveAnEmptyDictionaryAndAnError) {
  eng::TempDataDir dir;
  struct Case {
    const char* path;
    const char* content;  // null: no file
    const char* message;
  };
  const std::vector<Case> cases = {
      {"missing.save", nullptr, "Cannot open save: missing.save (error "},
      {"list.save", "[1, 2]", "Invalid save JSON: list.save"},
      {"number.save", "5", "Invalid save JSON: number.save"},
      {"broken.save", "{\"day\": 3", "Invalid save JSON: broken.save"},
      {"empty.save", "", "Invalid save JSON: empty.save"},
  };
  for (const auto& c : cases) {
    if (c.content) {
      ASSERT_TRUE(eng::write_atomic(c.path, c.content));
    }
    eng::LogCapture log;
    const Json got = SaveJson::read_dictionary(c.path);
    EXPECT_TRUE(got.is_object() && got.empty()) << c.path;
    EXPECT_TRUE(log.contains(eng::LogLevel::Error, c.message)) << c.path;
  }
}

TEST(SaveJsonFiles, FailedWriteKeepsTheOldFile) {
  eng::TempDataDir dir;
  ASSERT_TRUE(SaveJson::write_dictionary("savegame0.save", {{"game_count", 4}}));

  eng::LogCapture log;
  eng::set_write_fault_hook([](eng::WriteStep step) { return step == eng::WriteStep::Write; });
  EXPECT_FALSE(SaveJson::write_dictionary("savegame0.save", {{"game_count", 5}}));
  eng::set_write_fault_hook(nullptr);
  EXPECT_TRUE(log.contains(eng::LogLevel::Error, "Failed to write save: savegame0.save"));
  EXPECT_EQ(exact(SaveJson::read_dictionary("savegame0.save")), R"({"game_count":4})");

  EXPECT_FALSE(SaveJson::write_dictionary("no_folder/x.save", {{"a", 1}}));
  EXPECT_TRUE(log.contains(eng::LogLevel::Error, "Cannot write save: no_folder/x.save"));
  EXPECT_FALSE(SaveJson::write_dictionary("../outside.save", {{"a", 1}}));
  EXPECT_FALSE(SaveJson::write_dictionary("list.save", Json::array()));
  EXPECT_FALSE(eng::exists("list.save"));
}

TEST(SaveJsonBalance, InfiniteBalanceMark) {
  const double inf = std::numeric_limits<double>::infinity();
  EXPECT_EQ(SaveJson::balance_to_save(inf), SaveJson::INFINITE_BALANCE);
  EXPECT_EQ(SaveJson::balance_to_save(std::nan("")), SaveJson::INFINITE_BALANCE);
  EXPECT_EQ(SaveJson::balance_to_save(1e308), SaveJson::INFINITE_BALANCE);
  EXPECT_EQ(SaveJson::balance_to_save(-inf), std::numeric_limits<double>::lowest());
  EXPECT_EQ(SaveJson::balance_to_save(1520.5), 1520.5);
  EXPECT_EQ(SaveJson::balance_from_save(SaveJson::INFINITE_BALANCE), inf);
  EXPECT_EQ(SaveJson::balance_from_save(-3.0), -3.0);
}

// A value worked out by read_back is exactly what decoding its text gives: the same
// numbers' kinds (integer, unsigned, real), key order and normalised keys and fields.
TEST(SaveJsonReadBack, GivesWhatDecodingTheWrittenTextGives) {
  Json legacy = Json::object();
  legacy["char3_lock"] = false;  // an older key form, merged on reading
  legacy["char3_locked"] = true;
  const std::vector<Json> cases = {
      Json::object(),
      {{"zeta", 1}, {"alpha", -2}, {"mid", 3.0}, {"neg_zero", -0.0}, {"real", 0.1}},
      {{"game_count", 7}, {"last_char", 2.0}, {"win_rate", 66.67}, {"day", -3}},
      {{"big", std::numeric_limits<std::int64_t>::max()},
       {"huge", std::numeric_limits<std::uint64_t>::max()},
       {"id", std::numeric_limits<std::uint64_t>::max()},
       {"small", std::numeric_limits<std::int64_t>::min()},
       {"tiny", 5e-324},
       {"large", 1e300}},
      {{"ach_queue_dic", {{"10", {{"is_queued", 1}}}, {"9.0", {{"is_queued", 0.0}}}, {"x", 1}}}},
      {{"seen_cards", {3, 1.0, -2, 2.5}}, {"mydictkey", "007"}, {"list", {1, {2, {3}}}}},
      {{"text", "tab\tquote\"nul" + std::string(1, '\0') + "é ✓ 𝄞"}, {"none", nullptr}},
      {{"flag", true}, {"unlocks", legacy}},
  };
  for (const Json& record : cases) {
    for (auto order : {SaveJson::KeyOrder::SORTED, SaveJson::KeyOrder::AS_STORED}) {
      const std::optional<Json> back = SaveJson::read_back(SaveJson::written_form(record, order));
      ASSERT_TRUE(back.has_value()) << record.dump();
      const Json decoded = SaveJson::parse(SaveJson::encode(record, order));
      // dump keeps integer and real apart; the kinds are compared on top, as an
      // unsigned and a signed integer print alike.
      EXPECT_EQ(exact(*back), exact(decoded)) << record.dump();
      std::vector<Json::value_t> kinds_back, kinds_decoded;
      auto kinds = [](const Json& v, std::vector<Json::value_t>& out, auto& self) -> void {
        out.push_back(v.type());
        if (v.is_structured())
          for (const auto& child : v) self(child, out, self);
      };
      kinds(*back, kinds_back, kinds);
      kinds(decoded, kinds_decoded, kinds);
      EXPECT_EQ(kinds_back, kinds_decoded) << record.dump();
    }
  }
}

// What the writer would not give back as it is, and what the decoder refuses, is left
// to decoding the text.
TEST(SaveJsonReadBack, LeavesToTheDecoderWhatWouldNotReadBackAsItIs) {
  Json deep = Json::object();
  Json* at = &deep;
  for (int i = 0; i < eng::MAX_JSON_DEPTH; ++i) at = &((*at)["d"] = Json::object());
  const std::vector<Json> cases = {
      {{"nan", std::nan("")}},
      {{"inf", std::numeric_limits<double>::infinity()}},
      {{"bad", std::string("\xC0\xAF")}},       // an overlong form
      {{"cut", std::string("\xE2\x9C")}},       // a character cut short
      {{"half", std::string("\xED\xA0\x80")}},  // a surrogate
      {{std::string("\xFF"), 1}},               // in a key
      {{"blob", Json::binary({1, 2})}},
      deep,
  };
  for (const Json& record : cases)
    EXPECT_FALSE(SaveJson::read_back(record).has_value());
  // One level less is read back, as the decoder reads it.
  Json within = Json::object();
  at = &within;
  for (int i = 0; i < eng::MAX_JSON_DEPTH - 1; ++i) at = &((*at)["d"] = Json::object());
  ASSERT_TRUE(SaveJson::read_back(within).has_value());
  EXPECT_FALSE(SaveJson::parse(SaveJson::encode(within)).is_null());
  EXPECT_TRUE(SaveJson::parse(SaveJson::encode(deep)).is_null());
}
