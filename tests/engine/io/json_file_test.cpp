/*
 * These tests put JSON texts through the engine's reader, parser and writer and check three
 * things: the status a caller sees, the order of keys, and the refusal of damaged or overly deep
 * text. Text reaches the parser either from a file in a temporary data directory, by way of
 * read_json, or directly through parse_json and parse_json_dict. Tests that use files create the
 * TempDataDir before their first write, and open a LogCapture only after the setup writes.
 */
#include "engine/io/json_file.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "engine/io/log_capture.h"
#include "engine/io/temp_data_dir.h"

namespace {

TEST(JsonFile, StatusTellsOkMissingAndUnreadableApart) {
  struct Case {
    const char* name;
    const char* content;  // nullptr: no file at all
    eng::ReadStatus status;
    // Size of the returned object; a failed read still hands back an empty object, so it counts 0.
    std::size_t keys;
  };
  const Case cases[] = {
      {"object", R"({"lang":"de","master_vol":50})", eng::ReadStatus::Ok, 2},
      {"empty object", "{}", eng::ReadStatus::Ok, 0},
      {"object with spaces", " \n{ }\n", eng::ReadStatus::Ok, 0},
      {"missing", nullptr, eng::ReadStatus::Missing, 0},
      {"empty file", "", eng::ReadStatus::Unreadable, 0},
      {"truncated", R"({"lang":"de",)", eng::ReadStatus::Unreadable, 0},
      {"not json", "lang=de", eng::ReadStatus::Unreadable, 0},
      {"array", "[1,2]", eng::ReadStatus::Unreadable, 0},
      {"number", "42", eng::ReadStatus::Unreadable, 0},
      {"string", R"("{}")", eng::ReadStatus::Unreadable, 0},
      {"null", "null", eng::ReadStatus::Unreadable, 0},
      {"trailing garbage", "{} x", eng::ReadStatus::Unreadable, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // A new directory for each case, so the missing-file case cannot find the f.save that an
    // earlier case wrote.
    eng::TempDataDir dir;
    if (c.content) {
      ASSERT_TRUE(eng::write_atomic("f.save", c.content));
    }
    eng::LogCapture log;
    eng::JsonRead read = eng::read_json("f.save");
    EXPECT_EQ(read.status, c.status);
    // Checked separately because a JSON null also has size 0; callers may treat data as an object
    // even after a failed read.
    EXPECT_TRUE(read.data.is_object());
    EXPECT_EQ(read.data.size(), c.keys);
    // Only damage is worth a message; a missing file is an ordinary first start.
    EXPECT_EQ(log.contains("f.save"), c.status == eng::ReadStatus::Unreadable);
    if (c.content) {
      // The same text must get the same status without a file; the missing case has no text to
      // parse and is skipped.
      EXPECT_EQ(eng::parse_json_dict(c.content).status, c.status);
    }
  }
}

TEST(JsonFile, KeyOrderIsKeptThroughWriteAndRead) {
  eng::TempDataDir dir;
  eng::Json dict = eng::Json::object();
  // Added in an order that is not alphabetical, so a container that sorts its keys would give
  // alpha, mid, zeta and fail.
  dict["zeta"] = 1;
  dict["alpha"] = eng::Json::object({{"y", 1}, {"b", 2}});
  dict["mid"] = "x";
  ASSERT_TRUE(eng::write_json("order.save", dict));
  // Comparing the exact text also pins the compact form, without spaces or line ends.
  EXPECT_EQ(eng::read_text("order.save").text, R"({"zeta":1,"alpha":{"y":1,"b":2},"mid":"x"})");

  eng::JsonRead read = eng::read_json("order.save");
  ASSERT_TRUE(read.ok());
  std::vector<std::string> keys;
  for (const auto& item : read.data.items()) keys.push_back(item.key());
  EXPECT_EQ(keys, (std::vector<std::string>{"zeta", "alpha", "mid"}));
  // The key list above covers the top level only; comparing the dumps also covers the nested y
  // before b.
  EXPECT_EQ(eng::dump_json(read.data), eng::dump_json(dict));
}

TEST(JsonFile, DumpNeverThrowsOnBadText) {
  // The byte 0xFF can never occur in UTF-8, and the library's dump throws on it by default; C3 A9
  // is a valid two-byte character.
  eng::Json dict = {{"name", std::string("bad \xFF byte")}, {"ok", "caf\xC3\xA9"}};
  std::string text;
  EXPECT_NO_THROW(text = eng::dump_json(dict));
  EXPECT_NE(text.find("caf\xC3\xA9"), std::string::npos) << "valid UTF-8 is kept as it is";
  // The result has to be readable again, so one bad string does not cost the rest of the data.
  EXPECT_TRUE(eng::parse_json_dict(text).ok());
}

// parse_json takes any top-level value and reports damage as an empty optional, while
// parse_json_dict accepts objects only.
TEST(JsonFile, ParseAcceptsAnyValueButRejectsDamage) {
  EXPECT_EQ(eng::parse_json("[1,2]"), eng::Json::array({1, 2}));
  EXPECT_EQ(eng::parse_json("3.5"), eng::Json(3.5));
  EXPECT_FALSE(eng::parse_json("{").has_value());
  EXPECT_FALSE(eng::parse_json("").has_value());
}

// The game's parser builds what the library's own builds, key order and repeated keys
// included (a repeated key keeps its first place and takes the last value), for small
// objects and for large ones, which it indexes; a damaged text is refused by both.
TEST(JsonFile, ParseBuildsWhatTheLibrarysParserBuilds) {
  // Builds an object with members k(from) to k(to - 1), each followed by a comma, so extra must
  // hold at least one member. For example, many(0, 2, "\"z\": {}") gives {"k0":0,"k1":1,"z": {}}.
  const auto many = [](int from, int to, const std::string& extra) {
    std::string text = "{";
    for (int i = from; i < to; ++i) text += "\"k" + std::to_string(i) + "\":" + std::to_string(i) + ",";
    return text + extra + "}";
  };
  // Traced for the small repeated key: b takes first place with 1, a follows, then the second b
  // overwrites the value in place, giving {"b":{"x":[3]},"a":2}. The largest number among the
  // scalars, 18446744073709551615, fits only an unsigned 64-bit integer.
  const std::vector<std::pair<const char*, std::string>> cases = {
      {"scalars", R"([null, true, false, -3, 18446744073709551615, 2.5e-3, "\u00e9\n"])"},
      {"a small object with a repeated key", R"({"b": 1, "a": 2, "b": {"x": [3]}})"},
      {"a large object, the first key repeated last", many(0, 40, R"("k0": "last")")},
      {"a large object, a middle key repeated twice", many(0, 30, R"("k17": 1, "k17": [2])")},
      {"a repeat at the step from walking to indexing", many(0, 16, R"("k3": "x")")},
      {"large objects inside arrays inside a large object",
       many(0, 20, "\"deck\": [" + many(0, 25, R"("k1": null)") + "," + many(5, 40, "\"z\": {}") +
                       "]")},
      {"empty containers", R"({"a": {}, "b": [], "c": [[], [{}]]})"},
  };
  for (const auto& [name, text] : cases) {
    SCOPED_TRACE(name);
    const std::optional<eng::Json> ours = eng::parse_json(text);
    ASSERT_TRUE(ours.has_value());
    // Dumps are compared as text, so a difference in key order or in number type that changes the
    // output shows up as well.
    EXPECT_EQ(ours->dump(), eng::Json::parse(text).dump());
  }
  for (const char* broken : {R"({"a": 1,})", R"({"a" 1})", "[1, 2", R"({"a": 1} x)", "nul"}) {
    SCOPED_TRACE(broken);
    EXPECT_FALSE(eng::parse_json(broken).has_value());
    // With exceptions turned off by the last argument, the library reports a failure as a
    // discarded value.
    EXPECT_TRUE(eng::Json::parse(broken, nullptr, false).is_discarded());
  }
}

// Far deeper than the stack could hold as a tree: refused before anything is built.
TEST(JsonFile, TooDeepATextIsRefusedUnbuilt) {
  // Both texts below are well formed, with every bracket closed, so depth is the only reason to
  // refuse them.
  const int levels = 100000;
  const std::string arrays = std::string(levels, '[') + std::string(levels, ']');
  std::string objects;
  for (int i = 0; i < levels; ++i) objects += "{\"a\":";
  objects += "1" + std::string(levels, '}');
  EXPECT_FALSE(eng::parse_json(arrays).has_value());
  EXPECT_FALSE(eng::parse_json(objects).has_value());
  EXPECT_EQ(eng::parse_json_dict(objects).status, eng::ReadStatus::Unreadable);

  eng::TempDataDir dir;
  ASSERT_TRUE(eng::write_atomic("deep.save", objects));
  eng::LogCapture log;
  EXPECT_EQ(eng::read_json("deep.save").status, eng::ReadStatus::Unreadable);
}

TEST(JsonFile, DepthIsCountedOutsideStringsOnly) {
  // Exactly MAX_JSON_DEPTH nested arrays are accepted; the extra pair of brackets below makes one
  // level more and is refused, which fixes the limit as inclusive.
  const std::string at_limit =
      std::string(eng::MAX_JSON_DEPTH, '[') + std::string(eng::MAX_JSON_DEPTH, ']');
  EXPECT_TRUE(eng::parse_json(at_limit).has_value());
  EXPECT_FALSE(eng::parse_json("[" + at_limit + "]").has_value());
  // Brackets inside texts, escaped quotes included, are no nesting.
  const std::string brackets = R"({"a":"[[[[\"[[[[","b":"\\"})";
  // Only the outer object counts, hence depth 1. The escaped quote in a does not end its string,
  // but the quote after the escaped backslash in b does.
  EXPECT_TRUE(eng::json_depth_within(brackets, 1));
  EXPECT_TRUE(eng::parse_json(brackets).has_value());
  // Object, array and inner object make three levels, so a limit of 2 fails and 3 passes.
  EXPECT_FALSE(eng::json_depth_within(R"({"a":[{}]})", 2));
  EXPECT_TRUE(eng::json_depth_within(R"({"a":[{}]})", 3));
}

}  // namespace
