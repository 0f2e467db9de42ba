// A CSV reader for the game's data tables, after RFC 4180: fields separated by commas,
// records by LF or CRLF, quoted fields may hold commas, line breaks and doubled quotes.
// It is lenient where that loses nothing (a stray quote inside an unquoted field is kept
// as text) and stops at the one damage it cannot read past: an unterminated quote.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace eng {

struct CsvTable {
  std::vector<std::vector<std::string>> rows;  // every record read in full
  bool ok = true;
  std::string error;           // what stopped the reading, when not ok
  std::size_t error_line = 0;  // 1-based line where the damaged record starts
};

// Reads `text`; a leading UTF-8 byte-order mark is skipped, blank lines give no record.
CsvTable parse_csv(std::string_view text);

}  // namespace eng
