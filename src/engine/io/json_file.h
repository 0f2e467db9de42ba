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

// Text
// Ok with the dictionary, or Unreadable; never throws.
JsonRead parse_json_dict(std::string_view text);
// Any JSON value, or nothing when the text is not valid JSON; never throws.
std::optional<Json> parse_json(std::string_view text);
// Never throws: invalid UTF-8 in strings is replaced rather than raised.
std::string dump_json(const Json& value, int indent = -1);

}  // namespace eng
