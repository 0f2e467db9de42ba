// JSON dictionaries in the data folder and in text. Keys keep the order they were read
// or inserted in. A file that is not valid JSON, or valid JSON that is not an object,
// reads as Unreadable, never as an empty dictionary; "{}" reads as Ok and empty.
#pragma once

#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>

#include "engine/io/files.h"

namespace eng {

using Json = nlohmann::ordered_json;

struct JsonRead {
  ReadStatus status = ReadStatus::Missing;
  Json data = Json::object();  // the dictionary when Ok, else an empty object
  bool ok() const { return status == ReadStatus::Ok; }
};

// Files (paths relative to the data folder)
JsonRead read_json(std::string_view relative);
// Atomic; `indent` < 0 writes one line.
bool write_json(std::string_view relative, const Json& dict, int indent = -1);

// Deeper nesting than any file of ours holds; a text beyond it is refused unparsed.
inline constexpr int MAX_JSON_DEPTH = 512;

// Text
// Ok with the dictionary, or Unreadable; never throws.
JsonRead parse_json_dict(std::string_view text);
// Any JSON value, or nothing when the text is not valid JSON or nests arrays and
// objects deeper than `max_depth`; never throws. The depth is counted before any
// value is built, so no depth of text can exhaust the stack.
std::optional<Json> parse_json(std::string_view text, int max_depth = MAX_JSON_DEPTH);
// Whether the text's arrays and objects nest no deeper than `max_depth`; exact for
// valid JSON and for the valid part of a text that is not.
bool json_depth_within(std::string_view text, int max_depth);
// Never throws: invalid UTF-8 in strings is replaced rather than raised.
std::string dump_json(const Json& value, int indent = -1);

}  // namespace eng
