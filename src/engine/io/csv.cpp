/*
 * Splits CSV text into rows of fields in one pass, character by character, with quoted fields free
 * to contain commas and line ends. Fields gather in a record, and end_record() moves it to the
 * table.
 */
#include "engine/io/csv.h"

namespace eng {

CsvTable parse_csv(std::string_view text) {
  CsvTable table;
  if (text.substr(0, 3) == "\xEF\xBB\xBF") text.remove_prefix(3);

  std::vector<std::string> record;
  std::string field;
  bool in_quotes = false;
  bool field_started = false;  // the record has content, so a line end closes it
  std::size_t line = 1;
  std::size_t record_line = 1;

  auto end_field = [&] {
    record.push_back(std::move(field));
    field.clear();
  };
  // A blank line has started no field and so adds no row.
  auto end_record = [&] {
    if (field_started) {
      end_field();
      table.rows.push_back(std::move(record));
    }
    record.clear();
    field_started = false;
  };

  for (std::size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    if (in_quotes) {
      if (c == '"') {
        // Two quotes inside a quoted field stand for one: "a""b" reads as a"b.
        if (i + 1 < text.size() && text[i + 1] == '"') {
          field += '"';
          ++i;
        } else {
          in_quotes = false;
        }
      } else {
        if (c == '\n') ++line;
        field += c;
      }
      continue;
    }
    if (!field_started && c != '\n') record_line = line;
    switch (c) {
      case '"':
        // A quote opens quoting only while the field is empty; later it is an ordinary character.
        if (field.empty()) {
          in_quotes = true;
        } else {
          field += c;
        }
        field_started = true;
        break;
      case ',':
        end_field();
        field_started = true;
        break;
      case '\r':
        if (i + 1 < text.size() && text[i + 1] == '\n') break;  // the LF ends the record
        field += c;
        field_started = true;
        break;
      case '\n':
        end_record();
        ++line;
        record_line = line;
        break;
      default:
        field += c;
        field_started = true;
        break;
    }
  }
  if (in_quotes) {
    table.ok = false;
    table.error = "a quoted field is never closed";
    // The line where the record began, as the scan itself has run on to the end of the text.
    table.error_line = record_line;
    return table;
  }
  // Closes a last record that has no line end.
  end_record();
  return table;
}

}  // namespace eng
