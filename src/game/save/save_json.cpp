#include "game/save/save_json.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstring>
#include <filesystem>
#include <limits>
#include <optional>
#include <unordered_map>
#include <unordered_set>
#include <utility>
#include <vector>

#include "engine/io/files.h"
#include "engine/io/log.h"

namespace qm {

namespace {

using Json = SaveJson::Json;

// 2^63: the 64-bit signed range is [-2^63, 2^63).
constexpr double INT64_BOUND = 9223372036854775808.0;

template <std::size_t N>
bool listed(const std::array<std::string_view, N>& names, std::string_view field) {
  return std::find(names.begin(), names.end(), field) != names.end();
}

// Which name lists a field is on, as bits: decoding asks it of every key it visits, and
// one look-up is cheaper than searching the three lists.
enum FieldKind : int { PLAIN = 0, INTEGER = 1, INDEXED = 2, DECK_KEY = 4 };

int field_kind(std::string_view field) {
  static const std::unordered_map<std::string_view, int> kinds = [] {
    std::unordered_map<std::string_view, int> out;
    for (std::string_view name : SaveJson::INTEGER_FIELDS) out[name] |= INTEGER;
    for (std::string_view name : SaveJson::INDEXED_DICTIONARIES) out[name] |= INDEXED;
    for (std::string_view name : SaveJson::DECK_KEY_FIELDS) out[name] |= DECK_KEY;
    return out;
  }();
  const auto found = kinds.find(field);
  return found == kinds.end() ? PLAIN : found->second;
}

std::optional<std::int64_t> whole_real(double value) {
  if (!std::isfinite(value) || std::floor(value) != value) return std::nullopt;
  if (value < -INT64_BOUND || value >= INT64_BOUND) return std::nullopt;
  return static_cast<std::int64_t>(value);
}

// The integer a number stands for, when it is a whole number in the 64-bit range.
std::optional<std::int64_t> whole_number(const Json& value) {
  if (value.is_number_integer() && !value.is_number_unsigned()) return value.get<std::int64_t>();
  if (value.is_number_unsigned()) {
    auto u = value.get<std::uint64_t>();
    if (u > static_cast<std::uint64_t>(std::numeric_limits<std::int64_t>::max()))
      return std::nullopt;
    return static_cast<std::int64_t>(u);
  }
  if (value.is_number_float()) return whole_real(value.get<double>());
  return std::nullopt;
}

bool is_digit(char c) {
  return c >= '0' && c <= '9';
}

// The integer a text stands for when it reads as a decimal number (optional sign,
// digits, at most one point, optional exponent) of whole value in the 64-bit range.
std::optional<std::int64_t> whole_text(std::string_view s) {
  std::size_t i = 0;
  bool negative = false;
  if (i < s.size() && (s[i] == '+' || s[i] == '-')) negative = s[i++] == '-';
  const std::size_t int_begin = i;
  while (i < s.size() && is_digit(s[i])) ++i;
  const std::size_t int_end = i;
  bool zero_fraction = true;
  bool has_point = false;
  if (i < s.size() && s[i] == '.') {
    has_point = true;
    ++i;
    while (i < s.size() && is_digit(s[i])) zero_fraction &= s[i++] == '0';
  }
  const std::size_t digit_count = (int_end - int_begin) + (has_point ? i - int_end - 1 : 0);
  if (digit_count == 0) return std::nullopt;
  bool has_exponent = false;
  if (i < s.size() && (s[i] == 'e' || s[i] == 'E')) {
    has_exponent = true;
    ++i;
    if (i < s.size() && (s[i] == '+' || s[i] == '-')) ++i;
    const std::size_t exp_begin = i;
    while (i < s.size() && is_digit(s[i])) ++i;
    if (i == exp_begin) return std::nullopt;
  }
  if (i != s.size()) return std::nullopt;

  // Plain integers are read exactly, so long keys keep every digit.
  if (!has_exponent && zero_fraction) {
    if (int_end == int_begin) return 0;
    std::string digits =
        (negative ? "-" : "") + std::string(s.substr(int_begin, int_end - int_begin));
    std::int64_t n = 0;
    auto res = std::from_chars(digits.data(), digits.data() + digits.size(), n);
    if (res.ec == std::errc() && res.ptr == digits.data() + digits.size()) return n;
  }
  const std::string_view unsigned_part = s.substr(int_begin);
  double real = 0.0;
  auto res =
      std::from_chars(unsigned_part.data(), unsigned_part.data() + unsigned_part.size(), real);
  if (res.ec != std::errc() || res.ptr != unsigned_part.data() + unsigned_part.size())
    return std::nullopt;
  return whole_real(negative ? -real : real);
}

// The ordinary text of a real: shortest form that reads back to the same real.
std::string real_text(double value) {
  if (std::isnan(value)) return "nan";
  if (std::isinf(value)) return value > 0 ? "inf" : "-inf";
  return eng::dump_json(Json(value));
}

std::string string_key(const std::string& key) {
  if (auto n = whole_text(key)) return std::to_string(*n);
  return key;
}

// Whether the text is the canonical form of an integer, and which.
std::optional<std::int64_t> canonical_integer(const std::string& key) {
  const std::string canonical = string_key(key);
  std::int64_t n = 0;
  auto res = std::from_chars(canonical.data(), canonical.data() + canonical.size(), n);
  if (res.ec != std::errc() || res.ptr != canonical.data() + canonical.size()) return std::nullopt;
  return n;
}

// How a lock value counts when merged: as the game's own truth test would.
bool truthy(const Json& value) {
  if (value.is_boolean()) return value.get<bool>();
  if (value.is_number()) return value.get<double>() != 0.0;
  if (value.is_string() || value.is_object() || value.is_array()) return !value.empty();
  return false;
}

// Whether every dictionary in `value` already has its keys in text order (the meta
// file's dictionary most often does: it is read from sorted text and changed in place).
bool keys_sorted(const Json& value) {
  if (value.is_array()) {
    for (const Json& element : value)
      if (!keys_sorted(element)) return false;
    return true;
  }
  if (!value.is_object()) return true;
  const std::string* previous = nullptr;
  for (auto it = value.begin(); it != value.end(); ++it) {
    if (previous && !(*previous < it.key())) return false;
    previous = &it.key();
    if (!keys_sorted(it.value())) return false;
  }
  return true;
}

// Orders every dictionary's keys as text, in place. Values are moved, never copied, and a
// dictionary already in order is left as it is; entries are appended without the
// dictionary's own key search, as its keys are already distinct.
void sort_keys(Json& value) {
  if (value.is_array()) {
    for (Json& element : value) sort_keys(element);
    return;
  }
  if (!value.is_object()) return;
  using Entries = Json::object_t::Container;
  Entries& entries = value.get_ref<Json::object_t&>();
  bool in_order = true;
  for (std::size_t i = 0; i < entries.size(); ++i) {
    sort_keys(entries[i].second);
    if (i > 0 && !(entries[i - 1].first < entries[i].first)) in_order = false;
  }
  if (in_order) return;
  std::vector<std::size_t> order(entries.size());
  for (std::size_t i = 0; i < order.size(); ++i) order[i] = i;
  std::sort(order.begin(), order.end(),
            [&](std::size_t a, std::size_t b) { return entries[a].first < entries[b].first; });
  Entries sorted;
  sorted.reserve(entries.size());
  for (std::size_t i : order) sorted.emplace_back(entries[i].first, std::move(entries[i].second));
  entries.swap(sorted);
}

// The library's one-line encoding, written straight into the text: keys and texts of plain
// printable ASCII (nearly all of a save's) are copied as they are, which is what the
// library's escaping leaves them, instead of going through it byte by byte; every other
// text, and every number, goes through the library's own serializer.
class Encoder {
 public:
  explicit Encoder(std::string& out) : out_(out) {}

  void value(const Json& v) {
    switch (v.type()) {
      case Json::value_t::object: {
        out_ += '{';
        bool first = true;
        for (auto it = v.begin(); it != v.end(); ++it) {
          if (!first) out_ += ',';
          first = false;
          SaveJson::append_text(out_, it.key());
          out_ += ':';
          value(it.value());
        }
        out_ += '}';
        return;
      }
      case Json::value_t::array: {
        out_ += '[';
        bool first = true;
        for (const Json& element : v) {
          if (!first) out_ += ',';
          first = false;
          value(element);
        }
        out_ += ']';
        return;
      }
      case Json::value_t::string:
        SaveJson::append_text(out_, v.get_ref<const std::string&>());
        return;
      // Numbers and the rest spelled as the library's serializer spells them, without
      // its dispatch for each one.
      case Json::value_t::number_integer:
        SaveJson::append_integer(out_, v.get<std::int64_t>());
        return;
      case Json::value_t::number_unsigned: {
        char digits[24];
        const auto done = std::to_chars(digits, digits + sizeof digits, v.get<std::uint64_t>());
        out_.append(digits, static_cast<std::size_t>(done.ptr - digits));
        return;
      }
      case Json::value_t::number_float: {
        const double x = v.get<double>();
        if (!std::isfinite(x)) any_not_finite_ = true;
        SaveJson::append_real(out_, x);
        return;
      }
      case Json::value_t::boolean:
        out_ += v.get<bool>() ? "true" : "false";
        return;
      case Json::value_t::null:
        out_ += "null";
        return;
      default:  // binary data and the rest, as the library writes them
        library_dump(out_, v);
        return;
    }
  }
  bool any_not_finite() const { return any_not_finite_; }

  static void library_dump(std::string& out, const Json& v) {
    nlohmann::detail::serializer<Json> serializer(
        nlohmann::detail::output_adapter<char, std::string>(out), ' ',
        Json::error_handler_t::replace);
    serializer.dump(v, false, false, 0);
  }

 private:
  std::string& out_;
  bool any_not_finite_ = false;
};

// Well-formed UTF-8 (the decoder's own rule: no overlong forms, no surrogates, nothing
// past U+10FFFF); the encoder replaces anything else.
bool is_utf8(std::string_view s) {
  std::size_t i = 0;
  while (i < s.size()) {
    const auto c = static_cast<unsigned char>(s[i]);
    if (c < 0x80) {
      ++i;
      continue;
    }
    std::size_t extra = 0;
    unsigned char lo = 0x80, hi = 0xBF;  // the first continuation byte's range
    if (c >= 0xC2 && c <= 0xDF) {
      extra = 1;
    } else if (c >= 0xE0 && c <= 0xEF) {
      extra = 2;
      if (c == 0xE0) lo = 0xA0;
      if (c == 0xED) hi = 0x9F;
    } else if (c >= 0xF0 && c <= 0xF4) {
      extra = 3;
      if (c == 0xF0) lo = 0x90;
      if (c == 0xF4) hi = 0x8F;
    } else {
      return false;
    }
    if (s.size() - i <= extra) return false;
    for (std::size_t k = 1; k <= extra; ++k) {
      const auto b = static_cast<unsigned char>(s[i + k]);
      if (b < (k == 1 ? lo : 0x80) || b > (k == 1 ? hi : 0xBF)) return false;
    }
    i += extra + 1;
  }
  return true;
}

// Gives `value` the types the decoder gives its text: a whole number written without a
// point comes back unsigned when it is not negative. False for a value whose text would
// not come back as it is (see read_back); `depth` counts the enclosing containers.
bool as_decoder_gives(Json& value, int depth, int max_depth) {
  switch (value.type()) {
    case Json::value_t::object:
      if (depth + 1 > max_depth) return false;
      for (auto it = value.begin(); it != value.end(); ++it)
        if (!is_utf8(it.key()) || !as_decoder_gives(it.value(), depth + 1, max_depth))
          return false;
      return true;
    case Json::value_t::array:
      if (depth + 1 > max_depth) return false;
      for (auto& element : value)
        if (!as_decoder_gives(element, depth + 1, max_depth)) return false;
      return true;
    case Json::value_t::string:
      return is_utf8(value.get_ref<const std::string&>());
    case Json::value_t::number_float:
      return std::isfinite(value.get<double>());
    case Json::value_t::number_integer:
      if (value.get<std::int64_t>() >= 0) value = value.get<std::uint64_t>();
      return true;
    case Json::value_t::null:
    case Json::value_t::boolean:
    case Json::value_t::number_unsigned:
      return true;
    default:  // binary, discarded
      return false;
  }
}

bool starts_with_lock_prefix(std::string_view key) {
  return key.starts_with("char") || key.starts_with("meta");
}

constexpr std::string_view LEGACY_LOCK_SUFFIX = ".0_locked";

}  // namespace

bool SaveJson::is_integer_field(std::string_view field) {
  return listed(INTEGER_FIELDS, field);
}
bool SaveJson::is_indexed_dictionary(std::string_view field) {
  return listed(INDEXED_DICTIONARIES, field);
}
bool SaveJson::is_deck_key_field(std::string_view field) {
  return listed(DECK_KEY_FIELDS, field);
}

std::string SaveJson::integer_key(const Json& value) {
  if (value.is_number_unsigned()) return std::to_string(value.get<std::uint64_t>());
  if (value.is_number_integer()) return std::to_string(value.get<std::int64_t>());
  if (value.is_number_float()) {
    const double real = value.get<double>();
    if (auto n = whole_real(real)) return std::to_string(*n);
    return real_text(real);
  }
  if (value.is_string()) return string_key(value.get_ref<const std::string&>());
  return eng::dump_json(value);
}

SaveJson::Json& SaveJson::normalize_index_keys(Json& data) {
  if (!data.is_object()) return data;
  // Most often every key is canonical already (every file this game writes): nothing moves.
  std::vector<std::string> canonical;
  canonical.reserve(data.size());
  bool all_canonical = true;
  for (auto it = data.begin(); it != data.end(); ++it) {
    canonical.push_back(string_key(it.key()));
    all_canonical = all_canonical && canonical.back() == it.key();
  }
  if (all_canonical) return data;
  // A canonical key anywhere in the dictionary wins over entries that would move onto it.
  std::unordered_set<std::string> taken;
  std::size_t i = 0;
  for (auto it = data.begin(); it != data.end(); ++it, ++i)
    if (canonical[i] == it.key()) taken.insert(it.key());
  // The keys kept are distinct, so they are appended without the dictionary's own search.
  using Entries = Json::object_t::Container;
  Entries& entries = data.get_ref<Json::object_t&>();
  Entries out;
  out.reserve(entries.size());
  for (i = 0; i < entries.size(); ++i) {
    if (canonical[i] == entries[i].first || taken.insert(canonical[i]).second)
      out.emplace_back(std::move(canonical[i]), std::move(entries[i].second));
  }
  entries.swap(out);
  return data;
}

std::int64_t SaveJson::next_index(const Json& data) {
  std::int64_t largest = 0;
  if (data.is_object())
    for (auto it = data.begin(); it != data.end(); ++it)
      if (auto n = canonical_integer(it.key())) largest = std::max(largest, *n);
  // There is no integer after the largest one; callers then find that key taken.
  if (largest == std::numeric_limits<std::int64_t>::max()) return largest;
  return largest + 1;
}

SaveJson::Json SaveJson::parse(std::string_view text) {
  std::optional<Json> value = eng::parse_json(text, MAX_DEPTH);
  if (!value) return nullptr;
  normalize_value(*value, PLAIN, /*from_file=*/true);
  return std::move(*value);
}

std::optional<SaveJson::Json> SaveJson::read_back(Json written) {
  if (!as_decoder_gives(written, 0, MAX_DEPTH)) return std::nullopt;
  normalize_value(written, PLAIN, /*from_file=*/true);
  return written;
}

SaveJson::Json& SaveJson::normalize(Json& value, std::string_view field) {
  normalize_value(value, field_kind(field), /*from_file=*/false);
  return value;
}

void SaveJson::normalize_value(Json& value, int kind, bool from_file) {
  if (value.is_object()) {
    // Keys first, so the entries below are visited under their canonical names.
    if (kind & INDEXED) normalize_index_keys(value);
    for (auto it = value.begin(); it != value.end(); ++it)
      normalize_value(it.value(), field_kind(it.key()), from_file);
    merge_legacy_unlock_keys(value);
    return;
  }
  if (value.is_array()) {
    // A list's elements go by the list's name.
    for (auto& element : value) normalize_value(element, kind, from_file);
    return;
  }
  if ((kind & DECK_KEY) && (value.is_string() || value.is_number())) {
    value = integer_key(value);
    return;
  }
  if (!value.is_number()) return;
  if (kind & INTEGER) {
    if (auto n = whole_number(value)) {
      value = *n;
      return;
    }
  }
  // A file gives every number back as a real, whatever digits it was written with.
  if (from_file && !value.is_number_float()) value = value.get<double>();
}

void SaveJson::merge_legacy_unlock_keys(Json& data) {
  const auto legacy_key = [](const std::string& key) {
    return starts_with_lock_prefix(key) && key.ends_with(LEGACY_LOCK_SUFFIX);
  };
  // Only an old file holds such keys; every other dictionary is passed over at once.
  bool any = false;
  for (auto it = data.begin(); it != data.end() && !any; ++it) any = legacy_key(it.key());
  if (!any) return;
  std::vector<std::string> keys;
  for (auto it = data.begin(); it != data.end(); ++it) keys.push_back(it.key());
  for (const std::string& key : keys) {
    if (!legacy_key(key)) continue;
    auto legacy = data.find(key);
    if (legacy == data.end() || !legacy->is_boolean()) continue;
    const bool legacy_locked = legacy->get<bool>();
    const std::string canonical = key.substr(0, key.size() - LEGACY_LOCK_SUFFIX.size()) + "_locked";
    auto current = data.find(canonical);
    if (current != data.end()) {
      // Unlocked in either form stays unlocked.
      *current = truthy(*current) && legacy_locked;
      data.erase(key);
      continue;
    }
    // The canonical key takes the legacy key's place in the order.
    Json out = Json::object();
    for (auto it = data.begin(); it != data.end(); ++it) {
      if (it.key() == key)
        out[canonical] = legacy_locked;
      else
        out[it.key()] = std::move(it.value());
    }
    data = std::move(out);
  }
}

std::string SaveJson::encode(const Json& data, KeyOrder order) {
  if (order == KeyOrder::SORTED && !keys_sorted(data))
    return encode(written_form(Json(data), order), KeyOrder::AS_STORED);
  std::string out;
  append_encoded(out, data);
  return out;
}

void SaveJson::append_encoded(std::string& out, const Json& data) {
  Encoder(out).value(data);
}

bool SaveJson::append_encoded_if_finite(std::string& out, const Json& data) {
  const std::size_t start = out.size();
  Encoder encoder(out);
  encoder.value(data);
  if (!encoder.any_not_finite()) return true;
  out.resize(start);
  return false;
}

void SaveJson::append_integer(std::string& out, std::int64_t value) {
  char digits[24];
  const auto done = std::to_chars(digits, digits + sizeof digits, value);
  out.append(digits, static_cast<std::size_t>(done.ptr - digits));
}

void SaveJson::append_real(std::string& out, double value) {
  if (!std::isfinite(value)) {
    out += "null";
    return;
  }
  // The library's own shortest form, as its serializer writes a finite real.
  char digits[64];
  const char* end = nlohmann::detail::to_chars(digits, digits + sizeof digits, value);
  out.append(digits, static_cast<std::size_t>(end - digits));
}

void SaveJson::append_text(std::string& out, std::string_view text) {
  // Plain printable ASCII is what the library's escaping leaves as it is.
  for (const char c : text) {
    const auto u = static_cast<unsigned char>(c);
    if (u < 0x20 || u > 0x7E || c == '"' || c == '\\') {
      Encoder::library_dump(out, Json(std::string(text)));
      return;
    }
  }
  out += '"';
  out += text;
  out += '"';
}

SaveJson::Json SaveJson::written_form(const Json& data, KeyOrder order) {
  return written_form(Json(data), order);
}

SaveJson::Json SaveJson::written_form(Json&& data, KeyOrder order) {
  Json written = std::move(data);
  if (order == KeyOrder::SORTED) sort_keys(written);
  return written;
}

bool SaveJson::same_text(const Json& a, const Json& b) {
  if (a.type() != b.type()) return false;
  switch (a.type()) {
    case Json::value_t::object: {
      const auto& x = a.get_ref<const Json::object_t&>();
      const auto& y = b.get_ref<const Json::object_t&>();
      if (x.size() != y.size()) return false;
      for (auto i = x.begin(), j = y.begin(); i != x.end(); ++i, ++j)
        if (i->first != j->first || !same_text(i->second, j->second)) return false;
      return true;
    }
    case Json::value_t::array: {
      const auto& x = a.get_ref<const Json::array_t&>();
      const auto& y = b.get_ref<const Json::array_t&>();
      if (x.size() != y.size()) return false;
      for (std::size_t i = 0; i < x.size(); ++i)
        if (!same_text(x[i], y[i])) return false;
      return true;
    }
    case Json::value_t::number_float: {
      const double x = a.get<double>(), y = b.get<double>();
      return std::memcmp(&x, &y, sizeof x) == 0;
    }
    case Json::value_t::string:
      return a.get_ref<const std::string&>() == b.get_ref<const std::string&>();
    case Json::value_t::boolean:
      return a.get<bool>() == b.get<bool>();
    case Json::value_t::number_integer:
      return a.get<std::int64_t>() == b.get<std::int64_t>();
    case Json::value_t::number_unsigned:
      return a.get<std::uint64_t>() == b.get<std::uint64_t>();
    case Json::value_t::null:
      return true;
    default:  // binary data and the rest
      return false;
  }
}

SaveJson::Json SaveJson::read_dictionary(std::string_view path, std::uintmax_t max_bytes) {
  const eng::TextRead file = eng::read_text(path, max_bytes);
  if (!file.ok()) {
    const char* reason = file.status == eng::ReadStatus::Missing    ? "not found"
                         : file.status == eng::ReadStatus::TooLarge ? "too large"
                                                                    : "unreadable";
    eng::log_error("Cannot open save: " + std::string(path) + " (error " + reason + ")");
    return Json::object();
  }
  Json data = parse(file.text);
  if (!data.is_object()) {
    eng::log_error("Invalid save JSON: " + std::string(path));
    return Json::object();
  }
  return data;
}

bool SaveJson::write_dictionary(std::string_view path, const Json& data, KeyOrder order,
                                std::uintmax_t max_bytes) {
  // Anything but a dictionary would replace the file with one no reader accepts.
  if (!data.is_object()) {
    eng::log_error("Cannot write save: " + std::string(path) + " (not a dictionary)");
    return false;
  }
  const std::string folder = std::filesystem::path(path).parent_path().generic_string();
  if (!eng::is_confined_path(path) || !eng::is_dir(folder)) {
    eng::log_error("Cannot write save: " + std::string(path));
    return false;
  }
  if (!eng::write_atomic(path, encode(data, order), max_bytes)) {
    eng::log_error("Failed to write save: " + std::string(path));
    return false;
  }
  return true;
}

double SaveJson::balance_to_save(double balance) {
  // Minus infinity is a bankrupt run, not a limitless one: it is kept as the
  // lowest real rather than turned into the infinite-balance mark.
  if (balance == -std::numeric_limits<double>::infinity())
    return std::numeric_limits<double>::lowest();
  if (!std::isfinite(balance) || balance >= 1e308) return INFINITE_BALANCE;
  return balance;
}

double SaveJson::balance_from_save(double stored) {
  if (stored == INFINITE_BALANCE) return std::numeric_limits<double>::infinity();
  return stored;
}

}  // namespace qm
