#include "game/save/global_settings.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <limits>
#include <mutex>
#include <optional>
#include <utility>

#include "engine/io/files.h"
#include "engine/io/json_file.h"
#include "engine/io/log.h"
#include "game/save/broken_copy.h"
#include "game/save/file_limits.h"
#include "game/save/save_json.h"

namespace qm {
namespace {

using Json = global_settings::Json;

// Wider than any screen, narrow enough that a window of this size can be made.
constexpr double MAX_SCREEN_RES = 16384;
constexpr double MAX_VOLUME = 100;

// Every field once, with its key, so the order of the file and the types of its values
// come from one list.
template <class Self, class Visit>
void visit_fields(Self& s, Visit&& visit) {
  visit("screen_res_x", s.screen_res_x);
  visit("screen_res_y", s.screen_res_y);
  visit("lang", s.lang);
  visit("master_vol", s.master_vol);
  visit("sfx_vol", s.sfx_vol);
  visit("bgm_vol", s.bgm_vol);
  visit("game_speed", s.game_speed);
  visit("fullscreen", s.fullscreen);
  visit("filter", s.filter);
  visit("fov", s.fov);
  visit("resizable_window", s.resizable_window);
  visit("glow", s.glow);
  visit("mouse_move", s.mouse_move);
  visit("screenshake", s.screenshake);
  visit("flash", s.flash);
  visit("noise", s.noise);
  visit("big_tooltip", s.big_tooltip);
  visit("queued_time_mult", s.queued_time_mult);
  visit("card_popup", s.card_popup);
  visit("modify_reset", s.modify_reset);
  visit("confirm_action", s.confirm_action);
  visit("advanced_chart_options", s.advanced_chart_options);
  visit("day_separator", s.day_separator);
  visit("desaturate", s.desaturate);
  visit("positive_candle_color_new", s.positive_candle_color_new);
  visit("negative_candle_color_new", s.negative_candle_color_new);
  visit("old_bgm", s.old_bgm);
}

bool is_volume(std::string_view key) {
  return key == "master_vol" || key == "sfx_vol" || key == "bgm_vol";
}

bool is_colour(std::string_view key) {
  return key == "positive_candle_color_new" || key == "negative_candle_color_new";
}

// Red, green, blue and alpha as eight hexadecimal digits ("00ff00ff").
bool colour_text(const std::string& text) {
  return text.size() == 8 && std::all_of(text.begin(), text.end(),
                                         [](unsigned char c) { return std::isxdigit(c) != 0; });
}

bool finite_number(const Json& value) {
  return value.is_number() && std::isfinite(value.get<double>());
}

bool whole_number(const Json& value) {
  if (!finite_number(value)) return false;
  const double v = value.get<double>();
  return v == std::floor(v);
}

template <class T>
bool has_type(const Json& value) {
  if constexpr (std::is_same_v<T, bool>) return value.is_boolean();
  if constexpr (std::is_same_v<T, int>) return whole_number(value);
  if constexpr (std::is_same_v<T, double>) return finite_number(value);
  if constexpr (std::is_same_v<T, std::string>) return value.is_string();
}

// What stands in for an invalid value of a known key.
Json replacement(std::string_view key, const Json& value) {
  if (is_volume(key) && finite_number(value))
    return std::clamp(value.get<double>(), 0.0, MAX_VOLUME);
  return global_settings::defaults().at(std::string(key));
}

// The file's last text and what it decodes to: every screen and each save reads the
// whole file for a setting or two, and it seldom changes between looks. The file is
// still read each time, so a change made behind the game's back is seen; only the
// same text is not decoded again.
// Whether an update went into the settings held in memory since they were the defaults.
bool& held_updated() {
  static bool updated = false;
  return updated;
}

Json decoded(const std::string& text) {
  static std::mutex mutex;
  static std::optional<std::pair<std::string, Json>> last;
  std::lock_guard lock(mutex);
  if (!last || last->first != text) {
    last.reset();
    Json data = SaveJson::parse(text);
    last.emplace(text, std::move(data));
  }
  return last->second;
}

}  // namespace

Json global_settings::to_json() const {
  Json dict = Json::object();
  visit_fields(*this, [&](const char* key, const auto& field) { dict[key] = field; });
  return dict;
}

global_settings global_settings::from_json(const Json& dict) {
  global_settings s;
  if (!dict.is_object()) return s;
  visit_fields(s, [&](const char* key, auto& field) {
    auto found = dict.find(key);
    if (found == dict.end()) return;
    const Json value = is_valid(key, *found) ? *found : replacement(key, *found);
    using T = std::decay_t<decltype(field)>;
    if constexpr (std::is_same_v<T, int>) {
      field = static_cast<int>(std::lround(value.get<double>()));
    } else {
      field = value.get<T>();
    }
  });
  return s;
}

bool global_settings::fullscreen_of(const Json& dict) {
  // As from_json reads the one key: a missing or invalid value gives the default.
  constexpr const char* KEY = "fullscreen";
  if (!dict.is_object()) return global_settings{}.fullscreen;
  auto found = dict.find(KEY);
  if (found == dict.end()) return global_settings{}.fullscreen;
  return (is_valid(KEY, *found) ? *found : replacement(KEY, *found)).get<bool>();
}

const std::vector<std::string>& global_settings::keys() {
  static const std::vector<std::string> list = [] {
    std::vector<std::string> out;
    global_settings s;
    visit_fields(s, [&](const char* key, const auto&) { out.emplace_back(key); });
    return out;
  }();
  return list;
}

bool global_settings::is_key(std::string_view key) {
  const auto& all = keys();
  return std::find(all.begin(), all.end(), key) != all.end();
}

const Json& global_settings::defaults() {
  static const Json dict = global_settings{}.to_json();
  return dict;
}

bool global_settings::is_valid(std::string_view key, const Json& value) {
  bool known = false;
  bool typed = false;
  global_settings s;
  visit_fields(s, [&](const char* name, const auto& field) {
    if (name != key) return;
    known = true;
    typed = has_type<std::decay_t<decltype(field)>>(value);
  });
  if (!known) return true;
  if (!typed) return false;

  if (key == "screen_res_x" || key == "screen_res_y") {
    const double v = value.get<double>();
    return v >= 1 && v <= MAX_SCREEN_RES;
  }
  if (key == "game_speed") {
    const double v = value.get<double>();
    return v == 1 || v == 2 || v == 4 || v == 8;
  }
  if (key == "queued_time_mult") {
    const double v = value.get<double>();
    return v == 1 || v == 2;
  }
  if (is_volume(key)) {
    const double v = value.get<double>();
    return v >= 0 && v <= MAX_VOLUME;
  }
  if (key == "lang") return !value.get<std::string>().empty();
  if (is_colour(key)) return colour_text(value.get<std::string>());
  return true;
}

int global_settings::sanitize(Json& dict) {
  if (!dict.is_object()) return 0;
  int changed = 0;
  for (const std::string& key : keys()) {
    auto found = dict.find(key);
    if (found == dict.end() || is_valid(key, *found)) continue;
    Json fixed = replacement(key, *found);
    eng::log_warn("settings: '" + key + "' cannot hold " + eng::dump_json(*found) + "; using " +
                  eng::dump_json(fixed));
    *found = std::move(fixed);
    ++changed;
  }
  return changed;
}

double global_settings::volume_db(double volume) {
  if (!(volume > 0)) return -std::numeric_limits<double>::infinity();
  return 20.0 * std::log10(volume / 50.0);
}

bool global_settings::complete(Json& dict) {
  bool changed = false;
  for (const std::string& key : keys()) {
    // Nothing reads it, and a file that lacks it has always lacked it.
    if (key == "resizable_window" || dict.contains(key)) continue;
    dict[key] = defaults().at(key);
    changed = true;
  }
  auto lang = dict.find("lang");
  if (lang != dict.end() && *lang == "zh_TW") {
    *lang = "zh_CN";
    changed = true;
  }
  return changed;
}

bool global_settings::create_file() {
  if (!eng::write_atomic(FILE_NAME, eng::dump_json(defaults()) + "\n", file_limits::SETTINGS)) {
    eng::log_error("settings: cannot create " + std::string(FILE_NAME));
    return false;
  }
  return true;
}

Json global_settings::load_file() {
  Json dict;
  const FileState state = read_file(dict);
  return settled(state, std::move(dict));
}

Json global_settings::settled(FileState state, Json dict) {
  switch (state) {
    case FileState::READABLE:
      return dict;
    case FileState::MISSING:
      create_file();
      return defaults();
    case FileState::DAMAGED:
      if (keep_broken_file()) create_file();
      return defaults();
    case FileState::UNREADABLE:
      return held_in_memory();
  }
  return defaults();
}

bool global_settings::write_file(const Json& dict) {
  return SaveJson::write_dictionary(FILE_NAME, dict, SaveJson::KeyOrder::AS_STORED,
                                    file_limits::SETTINGS);
}

bool global_settings::update_file(const Json& changes) {
  Json dict;
  const FileState state = read_file(dict);
  return apply_changes(state, std::move(dict), changes);
}

bool global_settings::update_file(const std::function<Json(const Json& settings)>& changes_of) {
  Json dict;
  const FileState state = read_file(dict);
  // A readable file is what load_file() would answer, and what update_file would read.
  if (state == FileState::READABLE) {
    const Json changes = changes_of(dict);
    return apply_changes(state, std::move(dict), changes);
  }
  return update_file(changes_of(settled(state, std::move(dict))));
}

bool global_settings::apply_changes(FileState state, Json dict, const Json& changes) {
  if (state == FileState::UNREADABLE) {
    if (changes.is_object())
      for (auto it = changes.begin(); it != changes.end(); ++it)
        held_in_memory()[it.key()] = it.value();
    held_updated() = true;
    return false;
  }
  if (state == FileState::DAMAGED && !keep_broken_file()) return false;
  if (state != FileState::READABLE) dict = defaults();
  bool changed = state != FileState::READABLE;
  if (changes.is_object())
    for (auto it = changes.begin(); it != changes.end(); ++it) {
      // Numbers compare by value: the file gives back 1280 as 1280.0.
      auto found = dict.find(it.key());
      if (found != dict.end() && *found == it.value()) continue;
      dict[it.key()] = it.value();
      changed = true;
    }
  // A file that already holds every change is left as it is.
  return !changed || write_file(dict);
}

Json global_settings::prepare_file() {
  Json dict;
  if (read_file(dict) != FileState::READABLE) return load_file();
  // Written only when completing it changed something: a complete file stays as it is.
  const bool changed = complete(dict);
  // Damaged values are named once per opening but stay in the file as they are:
  // readers take the default in their place (from_json).
  Json checked = dict;
  sanitize(checked);
  if (changed) write_file(dict);
  return dict;
}

std::optional<std::string> global_settings::startup_language() {
  Json dict;
  switch (read_file(dict)) {
    case FileState::MISSING:
      return std::nullopt;
    case FileState::DAMAGED:
      // The title screen, opening next, puts the defaults in its place.
      keep_broken_file();
      return std::nullopt;
    case FileState::UNREADABLE:
      return std::nullopt;
    case FileState::READABLE:
      break;
  }
  eng::log_info("///GLOBAL SETTINGS DATA " + eng::dump_json(dict));
  // Nothing is written here: a missing "lang" is added, with every other missing key,
  // by the title screen's completion of the file in the same launch, so a launch
  // writes the file once at most.
  auto lang = dict.find("lang");
  if (lang == dict.end()) return std::nullopt;
  if (!is_valid("lang", *lang)) {
    eng::log_warn("settings: 'lang' cannot hold " + eng::dump_json(*lang) + "; keeping the locale");
    return std::nullopt;
  }
  return lang->get<std::string>();
}

global_settings global_settings::read_record() {
  Json dict;
  if (read_file(dict) != FileState::READABLE) return global_settings{};
  complete(dict);  // in memory only: a retired locale reads as its successor
  return from_json(dict);
}

global_settings::FileState global_settings::read_file(Json& dict) {
  const eng::TextRead file = eng::read_text(FILE_NAME, file_limits::SETTINGS);
  switch (file.status) {
    case eng::ReadStatus::Ok:
      break;
    case eng::ReadStatus::Missing:
      drop_held();
      return FileState::MISSING;
    case eng::ReadStatus::TooLarge:
      return FileState::DAMAGED;
    case eng::ReadStatus::Unreadable:
      eng::log_warn("settings: " + std::string(FILE_NAME) +
                    " cannot be read; it is left as it is, and the settings are kept in memory"
                    " until the game closes");
      return FileState::UNREADABLE;
  }
  Json parsed = decoded(file.text);
  if (!parsed.is_object()) return FileState::DAMAGED;
  drop_held();
  dict = std::move(parsed);
  return FileState::READABLE;
}

bool global_settings::keep_broken_file() {
  const std::string kept = broken_copy_name(FILE_NAME);
  if (!eng::move_file(FILE_NAME, kept)) {
    eng::log_error("settings: " + std::string(FILE_NAME) +
                   " is damaged and cannot be kept aside; using the defaults without saving them");
    return false;
  }
  eng::log_warn("settings: " + std::string(FILE_NAME) + " is damaged; kept as " + kept +
                " and using the defaults");
  return true;
}

Json& global_settings::held_in_memory() {
  static Json dict = defaults();
  return dict;
}

void global_settings::drop_held() {
  if (!held_updated()) return;
  held_in_memory() = defaults();
  held_updated() = false;
}

}  // namespace qm
