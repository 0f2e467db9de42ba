// Translation of the game's English texts. `tr` looks a text up in the table of the
// current locale and falls back to the text itself. Tables are CSV files named
// <locale>.csv (two columns: English text, translation) in the translations folder;
// a missing table simply leaves English everywhere. Placeholders such as "xxx" are
// replaced after translation, so translators may move them.
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace eng {

// The locale codes the game offers, as the settings file stores them.
inline constexpr const char* LOCALES[] = {"en", "ko", "zh_CN", "ja", "de", "es_419",
                                          "it", "fr", "pt_BR", "pl", "ru"};

using Replacements = std::vector<std::pair<std::string, std::string>>;

// Lookup
std::string tr(std::string_view text);
// tr(text), then every placeholder replaced by its value in one pass (a value is never
// searched again for placeholders).
std::string tr_replace(std::string_view text, const Replacements& replacements);
// The same replacement without translation.
std::string replace_placeholders(std::string_view text, const Replacements& replacements);

// Locale
// Loads the table of `code` (falling back to its language part, "pt" for "pt_BR").
void set_locale(std::string_view code);
const std::string& locale();
// The text before the first "_": "pt" for "pt_BR", the whole code when it has none.
std::string language();

// Tables
// Folder of the <locale>.csv files: QM_DATA_DIR/translations unless overridden (tests);
// an empty path removes the override. Reloads the current locale's table.
void set_translations_dir(const std::filesystem::path& dir);
std::filesystem::path translations_dir();
// Whether `code` has a table to show its texts in (its own or its language's file in the
// translations folder); English, the texts' own language, always has. A menu says so
// before the player picks a language that would leave everything in English.
bool has_translation_table(std::string_view code);
// Replaces the current table with rows parsed from CSV text (tests, tools).
void load_translation_csv(std::string_view csv_text);
// Back to "en" with no table and no override.
void reset_translation();
// Moves on at every change of the locale or its table, so that texts worked out from
// translations can be kept until it moves.
std::uint64_t translation_generation();

}  // namespace eng
