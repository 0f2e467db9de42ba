/*
 * Holds one process-wide locale, folder override and text table, and answers lookups from them.
 * set_locale and set_translations_dir both end in load_table_for, which empties the table before
 * looking for a file, so a failed load shows English and not the previous language.
 * load_translation_csv swaps the table alone and leaves the locale as it was. The table and locale
 * are plain data without a lock, so a change must not overlap a lookup on another thread.
 */
#include "engine/io/translation.h"

#include <atomic>
#include <fstream>
#include <sstream>
#include <unordered_map>

#include "engine/io/csv.h"
#include "engine/io/log.h"

namespace fs = std::filesystem;

namespace eng {
namespace {

// Together with std::equal_to<> this lets Table::find take a string_view without building a
// std::string for each lookup.
struct TextHash {
  using is_transparent = void;
  std::size_t operator()(std::string_view text) const {
    return std::hash<std::string_view>{}(text);
  }
};

using Table = std::unordered_map<std::string, std::string, TextHash, std::equal_to<>>;

struct TranslationState {
  std::string locale = "en";
  fs::path dir_override;
  Table table;
  std::atomic<std::uint64_t> generation{0};
};

TranslationState& state() {
  static TranslationState s;
  return s;
}

Table table_from_csv(std::string_view csv_text, const std::string& source) {
  CsvTable csv = parse_csv(csv_text);
  if (!csv.ok) {
    log_warn("translation table " + source + " is damaged at line " +
             std::to_string(csv.error_line) + " (" + csv.error +
             "); the rows before it are used, the rest stays in English");
  }
  Table table;
  for (std::size_t i = 0; i < csv.rows.size(); ++i) {
    const std::vector<std::string>& row = csv.rows[i];
    // An optional header row names the columns.
    if (i == 0 && !row.empty() && (row[0] == "key" || row[0] == "keys")) continue;
    // An empty translation means "not translated yet": the English text stays.
    if (row.size() < 2 || row[0].empty() || row[1].empty()) continue;
    // When a key is repeated, the last row wins; columns after the second are ignored.
    table.insert_or_assign(row[0], row[1]);
  }
  return table;
}

bool read_whole(const fs::path& file, std::string& out) {
  std::ifstream in(file, std::ios::binary);
  if (!in.is_open()) return false;
  std::ostringstream text;
  text << in.rdbuf();
  // An empty file sets the fail state of `text`, not of `in`, so it counts as read and gives an
  // empty table.
  if (in.bad()) return false;
  out = std::move(text).str();
  return true;
}

std::string language_of(std::string_view code) {
  return std::string(code.substr(0, code.find('_')));
}

// Locale codes are used in file names: only letters, digits, "_" and "-".
bool plain_code(std::string_view code) {
  // An empty code passes, so callers deal with it themselves.
  for (char c : code) {
    const bool plain = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') ||
                       (c >= '0' && c <= '9') || c == '_' || c == '-';
    if (!plain) return false;
  }
  return true;
}

// The table file of `code`: its own, else its language's; empty when neither is a file.
fs::path table_file(const std::string& code) {
  const fs::path dir = translations_dir();
  for (const std::string& name : {code, language_of(code)}) {
    const fs::path file = dir / (name + ".csv");
    std::error_code ec;
    // "pt_BR" tries pt_BR.csv, then pt.csv. A code such as "_x" has an empty language, which is
    // skipped so that ".csv" is not tried. With `ec`, a file system error counts as no file
    // instead of throwing.
    if (!name.empty() && fs::is_regular_file(file, ec)) return file;
  }
  return {};
}

void load_table_for(const std::string& code) {
  TranslationState& s = state();
  // Counted up front, so the early returns below move the generation too.
  ++s.generation;
  s.table.clear();
  if (const fs::path file = table_file(code); !file.empty()) {
    std::string text;
    if (!read_whole(file, text)) {
      log_warn("cannot read the translation table " + file.string() + "; showing English");
      return;
    }
    s.table = table_from_csv(text, file.string());
    return;
  }
  if (code != "en") log_info("no translation table for '" + code + "'; showing English");
}

}  // namespace

std::string tr(std::string_view text) {
  const Table& table = state().table;
  auto found = table.find(text);
  return found == table.end() ? std::string(text) : found->second;
}

// At each position the first matching pair in list order wins, not the longest: with "x" to "1"
// before "xx" to "2", the text "xx" becomes "11". List longer placeholders first.
std::string replace_placeholders(std::string_view text, const Replacements& replacements) {
  std::string out;
  out.reserve(text.size());
  std::size_t i = 0;
  while (i < text.size()) {
    bool replaced = false;
    for (const auto& [placeholder, value] : replacements) {
      // An empty placeholder would match everywhere without moving `i`, and the loop would not
      // end.
      if (!placeholder.empty() && text.substr(i, placeholder.size()) == placeholder) {
        out += value;
        i += placeholder.size();
        replaced = true;
        break;
      }
    }
    if (!replaced) out += text[i++];
  }
  return out;
}

std::string tr_replace(std::string_view text, const Replacements& replacements) {
  return replace_placeholders(tr(text), replacements);
}

void set_locale(std::string_view code) {
  // Anything unexpected falls back to English.
  if (!plain_code(code)) {
    log_warn("unknown locale '" + std::string(code) + "'; showing English");
    code = "en";
  }
  if (code.empty()) code = "en";
  // The copy is complete before the assignment, so `code` may be a view of the stored locale
  // itself. The locale is kept even when no table is found for it.
  state().locale = std::string(code);
  load_table_for(state().locale);
}

const std::string& locale() {
  return state().locale;
}

bool has_translation_table(std::string_view code) {
  return code == "en" || (!code.empty() && plain_code(code) && !table_file(std::string(code)).empty());
}

std::string language() {
  return language_of(state().locale);
}

void set_translations_dir(const fs::path& dir) {
  state().dir_override = dir;
  load_table_for(state().locale);
}

fs::path translations_dir() {
  if (!state().dir_override.empty()) return state().dir_override;
  return fs::path(QM_DATA_DIR) / "translations";
}

void load_translation_csv(std::string_view csv_text) {
  state().table = table_from_csv(csv_text, "(text)");
  ++state().generation;
}

// Unlike set_locale("en"), this does not load an en.csv. The generation still goes up and is not
// zeroed, so texts kept from before count as stale.
void reset_translation() {
  TranslationState& s = state();
  s.locale = "en";
  s.dir_override.clear();
  s.table.clear();
  ++s.generation;
}

std::uint64_t translation_generation() {
  return state().generation.load(std::memory_order_relaxed);
}

}  // namespace eng
