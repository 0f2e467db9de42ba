#pragma once
// global_settings is the record of the player's settings: a fresh instance holds the
// default of every setting, and its field names are the keys of the settings file.
// It is the source of defaults when the file is created or repaired, and the typed
// view of a file's dictionary for the screens that apply it. The knowledge of which
// value each key may hold lives here too, so a damaged value is caught in one place.
// The file "settings_demo.save" is read and written here, whole, by every screen: a
// damaged file (not a JSON object, or past its size limit) is never written over but
// kept aside as "settings_demo.save.broken" (".broken.2" and on for later incidents)
// before defaults take its place. A file that cannot be read at all (no permission) is
// left where it is: the settings then live in memory until the game closes.

#include <nlohmann/json.hpp>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace qm {

class global_settings {
 public:
  using Json = nlohmann::ordered_json;

  // Converting
  // The 27 keys with this record's values, in the record's order.
  Json to_json() const;
  // The record a dictionary stands for: missing or invalid values give the default,
  // reals with a whole value count as whole numbers (4.0 is speed 4), unknown keys
  // are ignored.
  static global_settings from_json(const Json& dict);
  // The full-screen switch of from_json(dict), without the rest of the record.
  static bool fullscreen_of(const Json& dict);

  // Keys and values
  // Every key, in the record's order.
  static const std::vector<std::string>& keys();
  static bool is_key(std::string_view key);
  // The defaults of a fresh record as a dictionary.
  static const Json& defaults();
  // True when `value` may stand under `key`: the right type and, where a setting has
  // a fixed set or range, inside it. Keys the record does not know accept anything.
  static bool is_valid(std::string_view key, const Json& value);
  // Replaces every invalid value of a known key: a volume out of range is clamped to
  // 0..100, anything else takes its default. Each change is a console line naming the
  // key. Answers how many values changed; missing and unknown keys are left alone.
  static int sanitize(Json& dict);

  // A volume value v as a bus level in decibels: 20 * log10(v / 50), minus infinity
  // (silence) at 0 and below.
  static double volume_db(double volume);

  // Repair
  // Adds every missing key with its default, except `resizable_window`, and moves
  // the retired locale "zh_TW" to "zh_CN". Answers whether anything changed.
  static bool complete(Json& dict);

  // The settings file (paths relative to the data folder)
  static constexpr std::string_view FILE_NAME = "settings_demo.save";
  static constexpr std::string_view BROKEN_FILE_NAME = "settings_demo.save.broken";
  // Writes the 27 defaults as one line with a final line break.
  static bool create_file();
  // The file's dictionary for a reader or an updater. A missing file is created with
  // the defaults; a damaged one is kept aside, said so on the console and replaced by
  // the defaults; with one that cannot be read, the settings held in memory.
  static Json load_file();
  // Replaces the file with the whole dictionary, one line without a line break.
  static bool write_file(const Json& dict);
  // Reads the file, sets the keys of `changes` and writes it back; every other key,
  // known or not, survives. A file that already holds every change (numbers by value)
  // is not written. With a file that cannot be read the changes are held in memory
  // instead, and the answer is false: they are not saved.
  static bool update_file(const Json& changes);
  // The same, with the changes made from the dictionary load_file() answers, the file
  // read once when it is readable (a run save writes the window size only while the
  // file says windowed).
  static bool update_file(const std::function<Json(const Json& settings)>& changes_of);
  // The title screen's opening: creates the file, or completes it and writes it
  // back when anything was missing, naming on the console any value that readers will
  // replace. Answers the dictionary now in the file.
  static Json prepare_file();
  // The top-level scene's start-up: with a readable file, answers its `lang` to
  // apply, or nothing when the key is missing (the title screen's prepare_file adds
  // it). Writes nothing: a missing file stays missing; a damaged one is kept aside.
  static std::optional<std::string> startup_language();
  // The file's record without touching the file, as its completion will leave it: the
  // defaults when it is missing, damaged or cannot be read (the title screen repairs
  // it later).
  static global_settings read_record();

  // Settings, in the file's order
  int screen_res_x = 1600;
  int screen_res_y = 900;
  std::string lang = "en";
  double master_vol = 50;
  double sfx_vol = 50;
  double bgm_vol = 50;
  int game_speed = 1;
  bool fullscreen = true;
  bool filter = true;
  bool fov = true;
  bool resizable_window = true;
  bool glow = true;
  bool mouse_move = false;
  bool screenshake = true;
  bool flash = true;
  bool noise = true;
  bool big_tooltip = false;
  double queued_time_mult = 1;
  bool card_popup = true;
  bool modify_reset = false;
  bool confirm_action = true;
  bool advanced_chart_options = false;
  bool day_separator = false;
  bool desaturate = false;
  std::string positive_candle_color_new = "00ff00ff";
  std::string negative_candle_color_new = "b22222ff";
  bool old_bgm = false;

  bool operator==(const global_settings&) const = default;

 private:
  // The file's dictionary, or nothing when it is missing, damaged or cannot be read.
  enum class FileState { MISSING, READABLE, DAMAGED, UNREADABLE };
  static FileState read_file(Json& dict);
  // load_file's answer for the dictionary read in `state` (creating or keeping aside).
  static Json settled(FileState state, Json dict);
  // update_file's work on the dictionary read in `state`.
  static bool apply_changes(FileState state, Json dict, const Json& changes);
  // Moves a damaged file aside; false when it could not be moved.
  static bool keep_broken_file();
  // The settings while the file cannot be read: the defaults, then every update.
  static Json& held_in_memory();
  // Back to the defaults once the file reads again; nothing to do (most often) when no
  // update was held.
  static void drop_held();
};

}  // namespace qm
