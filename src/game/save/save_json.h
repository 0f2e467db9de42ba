#pragma once
// SaveJson is the codec of every save file (run file, archive copies, candle files,
// meta-progression and settings files). JSON keeps no integers apart from reals and
// no keys other than texts, so reading undoes that: numeric keys of the indexed
// dictionaries become one canonical text ("3.0" and "03" become "3"), known integer
// fields become integers again, deck keys become canonical texts, and an older form
// of unlock keys is merged. The name lists are matched by a field's own name at any
// depth; a list's elements go by the list's name. Static operations only, no state.

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "engine/io/json_file.h"

namespace qm {

class SaveJson {
 public:
  using Json = eng::Json;

  // Fields whose whole reals are read back as integers (list elements included).
  static constexpr std::array<std::string_view, 67> INTEGER_FIELDS = {
      "id",
      "index",
      "myindex",
      "rand_id",
      "archive_id",
      "portrait_id",
      "character_skill_id",
      "difficulty",
      "last_difficulty",
      "last_char",
      "current_char",
      "is_queued",
      "day",
      "month",
      "age",
      "stock_day",
      "today_rework_day",
      "today_rework_week",
      "last_save_day_index",
      "last_stock_data_dic_index",
      "stock_id",
      "selected_day",
      "today_hour",
      "today_minute",
      "victory_day",
      "phase",
      "level",
      "perk_count",
      "last_trigger_day",
      "choice_numb",
      "event_id",
      "game_count",
      "win_count",
      "lose_count",
      "playtime_sec",
      "playtime_min",
      "playtime_hr",
      "card_upgrade_cost",
      "card_removal_cost",
      "all_skill_indexes",
      "all_passive_indexes",
      "all_perk_indexes",
      "all_pill_indexes",
      "id_pool",
      "seen_cards",
      "seen_perks",
      "seen_pills",
      "cleared_chars",
      "prev_event_index",
      "prev_played_cards",
      "pool_index1",
      "pool_index2",
      "shopindex1",
      "shopindex2",
      "shopindex3",
      "shopindex4",
      "shopindex5",
      "shopindex6",
      "shopindexp1",
      "shopindexp2",
      "shopindexp3",
      "shopindexevent",
      "shopindup1",
      "shopindup2",
      "shopindup3",
      "shoppillindex1",
      "shoppillindex2",
  };
  // Dictionaries whose keys are integers.
  static constexpr std::array<std::string_view, 13> INDEXED_DICTIONARIES = {
      "stock_data_dic",     "stock_data",       "full_deck",          "current_remaining_deck",
      "current_trash_deck", "current_hand",     "active_skills_data", "passive_data",
      "events_data",        "stocktooltip_dic", "ach_queue_dic",      "custom_deck",
      "custom_perks",
  };
  // Fields whose values are deck keys, always read as canonical integer texts.
  static constexpr std::array<std::string_view, 3> DECK_KEY_FIELDS = {
      "all_skill_dickeys",
      "select_upgrade_card_dictkey",
      "mydictkey",
  };

  // The run file's stand-in for an infinite balance; a finite balance equal to it
  // cannot be told apart.
  static constexpr double INFINITE_BALANCE = -404.404404;

  // How a dictionary's keys are ordered in the written text.
  enum class KeyOrder { AS_STORED, SORTED };

  SaveJson() = delete;

  // Canonical integer keys
  // Decimal text of an integer, of a whole real in the 64-bit range, or of a text
  // that reads as such a number ("007", "5.0", "-0", "1e3"); anything else in its
  // ordinary text form (a text unchanged, 5.5 as "5.5").
  static std::string integer_key(const Json& value);
  // Every key replaced by its integer_key, in place and keeping the order; where
  // two keys meet, the one already canonical (else the first) wins.
  static Json& normalize_index_keys(Json& data);
  // One more than the largest integer key, counting from 0; other keys ignored.
  static std::int64_t next_index(const Json& data);

  // Decoding
  // The JSON value of the text, normalised; null when the text is not valid JSON.
  // Every number comes out a real unless an integer field makes it an integer.
  static Json parse(std::string_view text);
  // Applies the key and field rules to a value in memory, in place.
  static Json& normalize(Json& value, std::string_view field = {});
  // What parse gives for the text of `written`, a value in the order it is written in
  // (written_form), worked out from the value itself so a text just written need not be
  // decoded again. Nothing for a value whose text would not read back plainly (a number
  // that is not finite, text that is not valid UTF-8, binary data, nesting past the
  // decoder's limit): those are left to parse.
  static std::optional<Json> read_back(Json written);

  // Encoding
  // One line of JSON; SORTED orders the keys of every dictionary as text.
  static std::string encode(const Json& data, KeyOrder order = KeyOrder::AS_STORED);
  // encode(data) appended to `out`.
  static void append_encoded(std::string& out, const Json& data);
  // The same, but only for a value without a real that is not finite (encode writes
  // those as null): for such a value `out` is left as it was and the answer is false.
  static bool append_encoded_if_finite(std::string& out, const Json& data);
  // One value as encode writes it, appended without building a JSON value for it.
  static void append_integer(std::string& out, std::int64_t value);
  static void append_real(std::string& out, double value);
  static void append_text(std::string& out, std::string_view text);
  // The value encode writes: `data` with its keys in `order`. The second form takes
  // `data` over instead of copying it.
  static Json written_form(const Json& data, KeyOrder order);
  static Json written_form(Json&& data, KeyOrder order);
  // Whether encode writes `a` and `b` as the same text, judged without writing either:
  // the same kinds, reals of the same bits (1 and 1.0, or 0.0 and -0.0, which compare
  // equal, differ here), dictionaries' keys in the same order. Binary data never matches.
  static bool same_text(const Json& a, const Json& b);

  // Files, by paths relative to the data folder
  // The file's dictionary through parse; an empty one, with a console error, when
  // the file cannot be read, is past `max_bytes` or holds anything but a JSON object.
  static Json read_dictionary(std::string_view path,
                              std::uintmax_t max_bytes = eng::DEFAULT_MAX_FILE_BYTES);
  // Replaces the file atomically with encode(data), without a trailing newline; text
  // past `max_bytes` is not written.
  static bool write_dictionary(std::string_view path, const Json& data,
                               KeyOrder order = KeyOrder::AS_STORED,
                               std::uintmax_t max_bytes = eng::DEFAULT_MAX_FILE_BYTES);

  // Infinite balance
  // What the run file stores for a balance: INFINITE_BALANCE for anything not a
  // finite number below 1e308 (minus infinity excepted, see the source).
  static double balance_to_save(double balance);
  // The balance a stored value stands for: INFINITE_BALANCE reads as infinity.
  static double balance_from_save(double stored);

  // Name lists
  static bool is_integer_field(std::string_view field);
  static bool is_indexed_dictionary(std::string_view field);
  static bool is_deck_key_field(std::string_view field);

 private:
  // Deeper nesting than any save holds; a file beyond it is taken as damaged.
  static constexpr int MAX_DEPTH = eng::MAX_JSON_DEPTH;

  // `kind`: the bits of the name lists the value's field is on (see the source).
  static void normalize_value(Json& value, int kind, bool from_file);
  static void merge_legacy_unlock_keys(Json& data);
};

}  // namespace qm
