#include "game/save/save_loader.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <cstring>
#include <filesystem>
#include <limits>
#include <memory>
#include <set>
#include <type_traits>
#include <unordered_map>
#include <utility>
#include <variant>

#include "engine/io/files.h"
#include "engine/io/log.h"
#include "engine/io/translation.h"
#include "game/core/game_version.h"
#include "game/core/main_screen.h"
#include "game/save/file_limits.h"
#include "game/save/save_json.h"
#include "game/save/save_loader_fields.h"

namespace qm {
namespace {

using Json = SaveLoader::Json;
using Int = SaveLoader::Int;
using IntList = SaveLoader::IntList;
using TextList = SaveLoader::TextList;
namespace fields = save_loader_fields;

// 2^63: the 64-bit signed range is [-2^63, 2^63).
constexpr double INT64_BOUND = 9223372036854775808.0;
// The largest magnitude a stored real may have; anything from here on (infinity
// included) counts as overflowed.
constexpr double OVERFLOW = 1e308;
constexpr double OVERFLOWED_CLOSE = 1e307;
constexpr double LOWEST_TOTAL = -90000000;
constexpr const char* DECKS[] = {"full_deck", "current_remaining_deck", "current_trash_deck",
                                 "current_hand"};

bool finite_below(double x, double bound) {
  return std::isfinite(x) && x < bound;
}

bool is_deck(std::string_view key) {
  return std::find(std::begin(DECKS), std::end(DECKS), key) != std::end(DECKS);
}

std::string child(const std::string& path, std::string_view key) {
  return path.empty() ? std::string(key) : path + "/" + std::string(key);
}

// A short form of a value for a console line.
std::string shown(const Json& value) {
  constexpr std::size_t LONGEST = 60;
  std::string text = value.dump(-1, ' ', false, Json::error_handler_t::replace);
  if (text.size() > LONGEST) text = text.substr(0, LONGEST) + "...";
  return text;
}

// The visit list of a record or entry type, so the writer and reader can recurse
// without naming each list.
template <class Entry, class V>
void visit(Entry& s, V&& v) {
  using E = std::remove_const_t<Entry>;
  if constexpr (std::is_same_v<E, SaveLoader::StockEntry>) {
    fields::visit_stock(s, v);
  } else if constexpr (std::is_same_v<E, SaveLoader::StockNote>) {
    fields::visit_note(s, v);
  } else if constexpr (std::is_same_v<E, SaveLoader::EventEntry>) {
    fields::visit_event(s, v);
  } else if constexpr (std::is_same_v<E, SaveLoader::CardButtonEntry>) {
    fields::visit_card_button(s, v);
  } else if constexpr (std::is_same_v<E, SaveLoader::PassiveEntry>) {
    fields::visit_passive(s, v);
  } else {
    static_assert(std::is_same_v<E, SaveLoader>);
    fields::visit_record(s, v);
  }
}

// ---- Writing ----

// A real JSON can write: infinities become the largest reals of their sign and a
// non-number becomes 0, each named on the console (no field of a sound run holds one).
// How many values writable() has replaced on this thread: a text holding one is never
// kept for the next save, so every save names them on the console again.
thread_local int made_writable = 0;

double writable(double value, const std::string& path) {
  if (std::isfinite(value)) return value;
  ++made_writable;
  const double written = std::isnan(value) ? 0.0
                         : value > 0       ? std::numeric_limits<double>::max()
                                           : std::numeric_limits<double>::lowest();
  eng::log_warn("Run file: " + path + " was " + std::to_string(value) + ", written as " +
                std::to_string(written));
  return written;
}

// Every real inside a JSON value made writable, in place.
void make_writable(Json& value, const std::string& path) {
  if (value.is_number_float()) {
    value = writable(value.get<double>(), path);
  } else if (value.is_object()) {
    for (auto& [key, item] : value.items()) make_writable(item, child(path, key));
  } else if (value.is_array()) {
    for (std::size_t i = 0; i < value.size(); ++i)
      make_writable(value[i], child(path, std::to_string(i)));
  }
}

class Writer {
 public:
  Writer(Json& out, std::string path) : out_(out), path_(std::move(path)) {}

  void operator()(const char* key, const Int& v) { out_[key] = v; }
  void operator()(const char* key, const double& v) { out_[key] = writable(v, at(key)); }
  void operator()(const char* key, const bool& v) { out_[key] = v; }
  void operator()(const char* key, const std::string& v) { out_[key] = v; }
  void operator()(const char* key, const IntList& v) { out_[key] = v; }
  void operator()(const char* key, const TextList& v) { out_[key] = v; }
  void operator()(const char* key, const Json& v) {
    Json copy = v;
    make_writable(copy, at(key));
    out_[key] = std::move(copy);
  }
  template <class Entry>
  void operator()(const char* key, const std::vector<Entry>& list) {
    Json dict = Json::object();
    for (std::size_t i = 0; i < list.size(); ++i) {
      const std::string index = std::to_string(i);
      dict[index] = entry(list[i], child(at(key), index));
    }
    out_[key] = std::move(dict);
  }
  void operator()(const char* key, const std::map<Int, SaveLoader::StockNote>& notes) {
    Json dict = Json::object();
    for (const auto& [index, note] : notes) {
      const std::string name = std::to_string(index);
      dict[name] = entry(note, child(at(key), name));
    }
    out_[key] = std::move(dict);
  }

  // The fields, then the keys a newer game wrote, as they came.
  template <class Entry>
  static Json entry(const Entry& e, const std::string& path) {
    Json out = Json::object();
    Writer writer(out, path);
    visit(e, writer);
    writer.add_extra(e.extra);
    return out;
  }
  void add_extra(const Json& extra) {
    for (const auto& [key, value] : extra.items()) {
      if (!out_.contains(key)) (*this)(key.c_str(), value);
    }
  }

 private:
  std::string at(std::string_view key) const { return child(path_, key); }

  Json& out_;
  std::string path_;
};

// The texts of the entries of the record's dictionaries (the decks above all: the same
// cards under the same keys, save after save), each beside the value it was written from,
// in the order last written. A dictionary whose entries are all unchanged and in the same
// order is copied whole; otherwise an entry still the same, here or under its key in
// another of the record's dictionaries (a card drawn into the hand stands the same in the
// full deck), is copied and only the others are encoded. Per thread, as saves of separate
// runs may go on side by side in the tests.
class EntryTexts {
 public:
  // `value`'s text appended to `out` as SaveJson::append_encoded_if_finite would give it,
  // its entries taken from the kept texts where they are unchanged.
  static bool append(std::string& out, std::string_view field, const Json& value) {
    if (!value.is_object()) return SaveJson::append_encoded_if_finite(out, value);
    std::vector<Field>& all = fields();
    const std::size_t own = field_index(all, field);
    Field& kept = all[own];
    // The dictionary's entries in their order, as a list.
    const Json::object_t::Container& entries = value.get_ref<const Json::object_t&>();
    if (!kept.text.empty() && entries.size() == kept.entries.size()) {
      bool same = true;
      for (std::size_t i = 0; same && i < entries.size(); ++i)
        same = entries[i].first == kept.entries[i].key &&
               SaveJson::same_text(*kept.entries[i].value, entries[i].second);
      if (same) {
        out += kept.text;
        return true;
      }
    }
    std::string text = "{";
    std::vector<Kept> next;
    next.reserve(entries.size());
    std::vector<std::size_t> hints(all.size(), 0);  // where each field's next look starts
    for (std::size_t i = 0; i < entries.size(); ++i) {
      const auto& [key, item] = entries[i];
      if (i) text += ',';
      SaveJson::append_text(text, key);
      text += ':';
      const std::size_t at = text.size();
      // Here first, in the same place, then under the same key; then in the others.
      Kept* before = i < kept.entries.size() && kept.entries[i].key == key
                         ? &kept.entries[i]
                         : find(kept, hints[own], key);
      if (before && before->value && SaveJson::same_text(*before->value, item)) {
        text.append(kept.text, before->begin, before->end - before->begin);
        next.push_back({key, std::move(before->value), at, text.size()});
        continue;
      }
      bool found = false;
      for (std::size_t f = 0; f < all.size() && !found; ++f) {
        if (f == own) continue;
        const Kept* other = find(all[f], hints[f], key);
        if (other && other->value && SaveJson::same_text(*other->value, item)) {
          text.append(all[f].text, other->begin, other->end - other->begin);
          next.push_back({key, other->value, at, text.size()});
          found = true;
        }
      }
      if (found) continue;
      if (!SaveJson::append_encoded_if_finite(text, item)) {
        kept.text.clear();
        kept.entries.clear();
        return false;
      }
      next.push_back({key, std::make_shared<const Json>(item), at, text.size()});
    }
    text += '}';
    out += text;
    kept.text = std::move(text);
    kept.entries = std::move(next);
    return true;
  }

 private:
  struct Kept {
    std::string key;
    std::shared_ptr<const Json> value;  // shared by the fields holding the same entry
    std::size_t begin = 0, end = 0;      // the value's text in the field's text
  };
  struct Field {
    std::string name;
    std::string text;  // the whole dictionary as last written
    std::vector<Kept> entries;
  };
  // The entry under `key`, looked for from `hint` on: cards keep their order from one
  // dictionary to the next, so the look mostly ends at its first step.
  static Kept* find(Field& field, std::size_t& hint, std::string_view key) {
    const std::size_t count = field.entries.size();
    for (std::size_t k = 0; k < count; ++k) {
      const std::size_t at = (hint + k) % count;
      if (field.entries[at].key == key) {
        hint = at + 1;
        return &field.entries[at];
      }
    }
    return nullptr;
  }
  static std::vector<Field>& fields() {
    thread_local std::vector<Field> all;
    return all;
  }
  static std::size_t field_index(std::vector<Field>& all, std::string_view name) {
    for (std::size_t i = 0; i < all.size(); ++i)
      if (all[i].name == name) return i;
    all.push_back(Field{std::string(name), {}, {}});
    return all.size() - 1;
  }
};

// Whether two values of a record's field are written as the same text (see SaveJson::same_text).
bool same_field(Int a, Int b) { return a == b; }
bool same_field(bool a, bool b) { return a == b; }
bool same_field(double a, double b) { return std::memcmp(&a, &b, sizeof a) == 0; }
bool same_field(const std::string& a, const std::string& b) { return a == b; }
bool same_field(const IntList& a, const IntList& b) { return a == b; }
bool same_field(const TextList& a, const TextList& b) { return a == b; }

// Two entries field by field, the second's fields gathered first in the same visit order.
template <class Entry>
bool same_entry(const Entry& a, const Entry& b) {
  std::array<const void*, 32> theirs{};
  std::size_t count = 0;
  bool fits = true;
  visit(b, [&](const char*, const auto& field) {
    if (count < theirs.size()) {
      theirs[count++] = &field;
    } else {
      fits = false;
    }
  });
  if (!fits) return false;
  std::size_t i = 0;
  bool same = true;
  visit(a, [&](const char*, const auto& field) {
    using Field = std::remove_cvref_t<decltype(field)>;
    same = same && same_field(field, *static_cast<const Field*>(theirs[i++]));
  });
  return same && SaveJson::same_text(a.extra, b.extra);
}

template <class Entry>
bool same_field(const std::vector<Entry>& a, const std::vector<Entry>& b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i)
    if (!same_entry(a[i], b[i])) return false;
  return true;
}

bool same_field(const std::map<Int, SaveLoader::StockNote>& a,
                const std::map<Int, SaveLoader::StockNote>& b) {
  if (a.size() != b.size()) return false;
  for (auto i = a.begin(), j = b.begin(); i != a.end(); ++i, ++j)
    if (i->first != j->first || !same_entry(i->second, j->second)) return false;
  return true;
}

// The last save's text of the record, field by field beside the value each was written
// from: most fields are unchanged from one save to the next (a shop's save changes a few
// prices and flags), and a field still written the same is copied from there instead of
// encoded again. Per thread, as EntryTexts.
struct RecordTexts {
  using Value =
      std::variant<std::monostate, Int, double, bool, std::string, IntList, TextList,
                   std::vector<SaveLoader::StockEntry>, std::vector<SaveLoader::CardButtonEntry>,
                   std::vector<SaveLoader::PassiveEntry>, std::vector<SaveLoader::EventEntry>,
                   std::map<Int, SaveLoader::StockNote>>;
  struct Field {
    const char* key = nullptr;  // the visit list's literal
    Value value;                // nothing: not kept
    std::size_t begin = 0, end = 0;  // its text in `text`, the comma before it included
  };
  std::vector<Field> fields;  // in visit order
  std::string text;

  static RecordTexts& of_thread() {
    thread_local RecordTexts kept;
    return kept;
  }
};

// The same file as the dictionary Writer gives once encoded, written straight into its
// text: a save no longer builds and copies the whole record as a dictionary first.
class TextWriter {
 public:
  TextWriter(std::string& out, std::string path) : out_(out), path_(std::move(path)) {}

  void open() { out_ += '{'; }
  void close() {
    flush();
    out_ += '}';
  }

  // The record's own fields are taken from `kept` where unchanged, and left there for the
  // next save; only a record without a newer game's keys (keep_names off) does this.
  void keep_fields(RecordTexts& kept) {
    kept_ = &kept;
    previous_ = std::move(kept.text);
    kept.text.clear();
  }

  template <class T>
  void operator()(const char* key, T& v) {
    using V = std::remove_const_t<T>;
    // A dictionary keeps its entries' texts itself (EntryTexts), and a spent record's
    // dictionaries may be lent (RunRecord::Lent), so they are never taken over here.
    if constexpr (std::is_same_v<V, Json>) {
      return write(key, v);
    } else {
      if (!kept_) return write(key, v);
      keep_or_write(key, v);
    }
  }

  template <class T>
  void keep_or_write(const char* key, T& v) {
    using V = std::remove_const_t<T>;
    RecordTexts::Field& kept = next_kept(key);
    const V* before = std::get_if<V>(&kept.value);
    if (before && kept.end <= previous_.size() && same_field(*before, v)) return copy_kept(kept);
    flush();
    const std::size_t begin = out_.size();
    const int replaced = made_writable;
    write(key, v);
    if (made_writable != replaced) {
      kept.value = std::monostate{};
      return;
    }
    kept.begin = begin;
    kept.end = out_.size();
    // A spent record gives its values up to the kept ones.
    if constexpr (std::is_const_v<T>) {
      kept.value.template emplace<V>(v);
    } else {
      kept.value.template emplace<V>(std::move(v));
    }
  }

  // Each value spelled as the library spells it, without a JSON value made for it.
  void write(const char* key, const Int& v) {
    field(key);
    SaveJson::append_integer(out_, v);
  }
  void write(const char* key, const double& v) {
    field(key);
    SaveJson::append_real(out_, std::isfinite(v) ? v : writable(v, at(key)));
  }
  void write(const char* key, const bool& v) {
    field(key);
    out_ += v ? "true" : "false";
  }
  void write(const char* key, const std::string& v) {
    field(key);
    SaveJson::append_text(out_, v);
  }
  void write(const char* key, const IntList& v) { list(key, v); }
  void write(const char* key, const TextList& v) { list(key, v); }
  void write(const char* key, const Json& v) { json_value(key, v); }
  template <class Entry>
  void write(const char* key, const std::vector<Entry>& list) {
    field(key);
    out_ += '{';
    for (std::size_t i = 0; i < list.size(); ++i) {
      if (i) out_ += ',';
      entry_at(std::to_string(i), list[i], key);
    }
    out_ += '}';
  }
  void write(const char* key, const std::map<Int, SaveLoader::StockNote>& notes) {
    field(key);
    out_ += '{';
    bool first = true;
    for (const auto& [index, note] : notes) {
      if (!first) out_ += ',';
      first = false;
      entry_at(std::to_string(index), note, key);
    }
    out_ += '}';
  }

  // The fields, then the keys a newer game wrote, as they came.
  template <class Entry>
  void entry(const Entry& e) {
    open();
    keep_names(!e.extra.empty());
    visit(e, *this);
    add_extra(e.extra);
    close();
  }
  // Whether the names written are kept for add_extra: only extras need them.
  void keep_names(bool keep) { keep_names_ = keep; }
  void add_extra(const Json& extra) {
    for (const auto& [key, item] : extra.items()) {
      if (std::find(written_.begin(), written_.end(), key) != written_.end()) continue;
      json_value(key, item);
    }
  }
  void scalar(std::string_view key, const Json& v) {
    field(key);
    SaveJson::append_encoded(out_, v);
  }

 private:
  std::string at(std::string_view key) const { return child(path_, key); }

  // A field's name: an identifier of the visit list, written as it is.
  void field(std::string_view key) {
    flush();
    if (any_written_) out_ += ',';
    any_written_ = true;
    if (keep_names_) written_.push_back(key);
    out_ += '"';
    out_ += key;
    out_ += "\":";
  }
  template <class Item>
  void list(std::string_view key, const std::vector<Item>& items) {
    field(key);
    out_ += '[';
    for (std::size_t i = 0; i < items.size(); ++i) {
      if (i) out_ += ',';
      if constexpr (std::is_same_v<Item, Int>) {
        SaveJson::append_integer(out_, items[i]);
      } else {
        SaveJson::append_text(out_, items[i]);
      }
    }
    out_ += ']';
  }
  template <class Entry>
  void entry_at(const std::string& index, const Entry& e, std::string_view key) {
    out_ += '"';
    out_ += index;
    out_ += "\":";
    TextWriter(out_, child(at(key), index)).entry(e);
  }
  // A dictionary value (or a newer game's key, escaped as any text), its non-finite
  // reals made writable as the dictionary writer makes them.
  void json_value(std::string_view key, const Json& v) {
    flush();
    if (any_written_) out_ += ',';
    any_written_ = true;
    if (keep_names_) written_.push_back(key);
    SaveJson::append_text(out_, key);
    out_ += ':';
    // Nearly always every real is finite: the value is encoded once (the record's own
    // dictionaries from their entries kept unchanged), and only one that holds another
    // is copied and made writable.
    if (path_.empty() ? EntryTexts::append(out_, key, v) : SaveJson::append_encoded_if_finite(out_, v))
      return;
    Json copy = v;
    make_writable(copy, at(key));
    SaveJson::append_encoded(out_, copy);
  }

  RecordTexts::Field& next_kept(const char* key) {
    if (next_ == kept_->fields.size()) kept_->fields.emplace_back();
    RecordTexts::Field& kept = kept_->fields[next_++];
    if (kept.key != key) kept = {key, std::monostate{}, 0, 0};
    return kept;
  }
  // A kept field's text joins the stretch of the last save's text still to be copied,
  // which is copied whole once a field differs.
  void copy_kept(RecordTexts::Field& kept) {
    const std::size_t at = out_.size() + (copy_end_ - copy_begin_);
    if (copy_begin_ != copy_end_ && copy_end_ == kept.begin) {
      copy_end_ = kept.end;
    } else {
      flush();
      copy_begin_ = kept.begin;
      copy_end_ = kept.end;
    }
    kept.end = at + (kept.end - kept.begin);
    kept.begin = at;
    any_written_ = true;
  }
  void flush() {
    if (copy_begin_ != copy_end_) out_.append(previous_, copy_begin_, copy_end_ - copy_begin_);
    copy_begin_ = copy_end_ = 0;
  }

  std::string& out_;
  std::string path_;
  RecordTexts* kept_ = nullptr;
  std::string previous_;  // the last save's text, which the kept fields point into
  std::size_t next_ = 0;  // the next kept field, in visit order
  std::size_t copy_begin_ = 0, copy_end_ = 0;
  // Names written so far, for the extras (field names are literals, extras' keys live
  // in the record).
  std::vector<std::string_view> written_;
  bool keep_names_ = true;
  bool any_written_ = false;
};

// The values the file holds in place of others, so that no overflowed, undefined or
// per-session number reaches these keys.
void apply_written_forms(SaveLoader& r) {
  r.tutorial_enabled = false;
  r.today_value_change = 0;
  r.day_start_grand_total = 0;
  r.temp_tick = 0;
  r.game_count = 0;
  r.life.loanlimit_lv_max = LifeLayer::LOANLIMIT_LV_MAX;
  r.shop.card_already_selected = false;
  for (SaveLoader::StockEntry& stock : r.stock_data) {
    if (!finite_below(stock.equity, OVERFLOW)) stock.equity = 0;
    if (!finite_below(stock.total_return, OVERFLOW)) stock.total_return = 0;
    if (!finite_below(stock.next_close, OVERFLOW)) stock.next_close = OVERFLOWED_CLOSE;
    if (!finite_below(stock.standardclose, OVERFLOW)) stock.standardclose = OVERFLOWED_CLOSE;
  }
  for (double* value : {&r.bought_amount, &r.total_assets, &r.gain_percent}) {
    if (!finite_below(*value, OVERFLOW)) *value = 0;
  }
  if (!std::isfinite(r.opening_price)) r.opening_price = 0;
  for (double* value :
       {&r.total_value, &r.prev_total_value, &r.phase_start_value, &r.week_start_price}) {
    if (!std::isfinite(*value) || *value < LOWEST_TOTAL) *value = 0;
  }
}

// ---- Reading ----

std::optional<Int> as_int(const Json& value) {
  if (value.is_number_unsigned()) {
    const auto u = value.get<std::uint64_t>();
    if (u > static_cast<std::uint64_t>(std::numeric_limits<Int>::max())) return std::nullopt;
    return static_cast<Int>(u);
  }
  if (value.is_number_integer()) return value.get<Int>();
  if (value.is_number_float()) {
    // Integer fields drop a fraction, toward zero.
    const double x = std::trunc(value.get<double>());
    if (!std::isfinite(x) || x < -INT64_BOUND || x >= INT64_BOUND) return std::nullopt;
    return static_cast<Int>(x);
  }
  return std::nullopt;
}

std::optional<double> as_real(const Json& value) {
  if (!value.is_number()) return std::nullopt;
  const double x = value.get<double>();
  if (!std::isfinite(x)) return std::nullopt;
  return x;
}

std::optional<std::string> as_text(const Json& value) {
  if (value.is_string()) return value.get<std::string>();
  if (value.is_number()) return SaveJson::integer_key(value);
  return std::nullopt;
}

// The integer a key stands for, when it is one in its canonical text.
std::optional<Int> index_of(const std::string& key) {
  if (SaveJson::integer_key(Json(key)) != key) return std::nullopt;
  Int value = 0;
  const auto [end, error] = std::from_chars(key.data(), key.data() + key.size(), value);
  if (error != std::errc() || end != key.data() + key.size()) return std::nullopt;
  return value;
}

// The allowed range of the integer fields whose damage would derail a loaded run.
std::optional<std::pair<Int, Int>> int_range(std::string_view key) {
  constexpr Int ANY = std::numeric_limits<Int>::max();
  static const std::map<std::string_view, std::pair<Int, Int>> RANGES = {
      {"difficulty", {-1, 10}},
      {"today_rework_day", {1, ANY}},
      {"today_rework_week", {1, ANY}},
      {"today_hour", {0, 23}},
      {"today_minute", {0, 59}},
      {"day_end_hour", {0, 24}},
      {"rand_id", {0, SaveLoader::MAX_RAND_ID}},
      {"stock_day", {0, ANY}},
      {"skill_slot", {0, 1000}},
      {"max_pill", {0, 1000}},
      {"max_perk", {0, 1000}},
      {"archive_id", {0, ANY}},
  };
  const auto it = RANGES.find(key);
  if (it == RANGES.end()) return std::nullopt;
  return it->second;
}

class Reader {
 public:
  Reader(const Json& in, std::string path, std::string_view source)
      : in_(in), path_(std::move(path)), source_(source) {}

  void operator()(const char* key, Int& f) {
    const Json* v = take(key);
    if (!v) return;
    const std::optional<Int> x = as_int(*v);
    if (!x) return damaged(key, *v, "not a whole number in range", std::to_string(f));
    if (const auto range = int_range(key); range && (*x < range->first || *x > range->second)) {
      return damaged(key, *v, "out of range", std::to_string(f));
    }
    f = *x;
  }
  void operator()(const char* key, double& f) {
    const Json* v = take(key);
    if (!v) return;
    const std::optional<double> x = as_real(*v);
    if (!x) return damaged(key, *v, "not a number", shown(Json(f)));
    f = *x;
  }
  void operator()(const char* key, bool& f) {
    const Json* v = take(key);
    if (!v) return;
    if (!v->is_boolean()) return damaged(key, *v, "not true or false", f ? "true" : "false");
    f = v->get<bool>();
  }
  void operator()(const char* key, std::string& f) {
    const Json* v = take(key);
    if (!v) return;
    const std::optional<std::string> x = as_text(*v);
    if (!x) return damaged(key, *v, "not a text", "\"" + f + "\"");
    f = *x;
  }
  void operator()(const char* key, IntList& f) { read_list(key, f, as_int); }
  void operator()(const char* key, TextList& f) { read_list(key, f, as_text); }
  void operator()(const char* key, Json& f) {
    const Json* v = take(key);
    if (!v) return;
    if (!v->is_object()) return damaged(key, *v, "not a dictionary", "an empty one");
    f = is_deck(key) ? read_deck(*v, at(key)) : *v;
  }
  template <class Entry>
  void operator()(const char* key, std::vector<Entry>& f) {
    std::map<Int, Entry> indexed;
    if (!read_indexed(key, indexed)) return;
    // Keyed by place: gaps close up, in the order of the keys.
    f.clear();
    for (auto& [index, entry] : indexed) f.push_back(std::move(entry));
  }
  void operator()(const char* key, std::map<Int, SaveLoader::StockNote>& f) {
    std::map<Int, SaveLoader::StockNote> indexed;
    if (read_indexed(key, indexed)) f = std::move(indexed);
  }

  template <class Entry>
  static Entry entry(const Json& in, const std::string& path, std::string_view source) {
    Entry e;
    Reader reader(in, path, source);
    visit(e, reader);
    e.extra = reader.rest();
    return e;
  }
  // The keys no field took, as they came.
  Json rest(std::string_view also_taken = {}) const {
    Json extra = Json::object();
    for (const auto& [key, value] : in_.items()) {
      if (!taken_.count(key) && key != also_taken) extra[key] = value;
    }
    return extra;
  }

  void damaged(std::string_view key, const Json& value, std::string_view problem,
               const std::string& fallback) const {
    eng::log_warn(std::string(source_) + ": " + at(key) + " holds " + shown(value) + ", " +
                  std::string(problem) + "; using " + fallback);
  }

 private:
  std::string at(std::string_view key) const { return child(path_, key); }

  const Json* take(const char* key) {
    const auto it = in_.find(key);
    if (it == in_.end()) return nullptr;  // an older file: the new-run value stands
    taken_.insert(key);
    return &*it;
  }

  template <class List, class Convert>
  void read_list(const char* key, List& f, Convert convert) {
    const Json* v = take(key);
    if (!v) return;
    if (!v->is_array()) return damaged(key, *v, "not a list", "the new-run list");
    List out;
    for (std::size_t i = 0; i < v->size(); ++i) {
      auto x = convert((*v)[i]);
      if (x) {
        out.push_back(*x);
      } else {
        damaged(child(key, std::to_string(i)), (*v)[i], "not a fitting element", "nothing");
      }
    }
    f = std::move(out);
  }

  template <class Entry>
  bool read_indexed(const char* key, std::map<Int, Entry>& out) {
    const Json* v = take(key);
    if (!v) return false;
    if (!v->is_object()) {
      damaged(key, *v, "not a dictionary", "the new-run entries");
      return false;
    }
    for (const auto& [name, item] : v->items()) {
      const std::string path = child(at(key), name);
      const std::optional<Int> index = index_of(name);
      if (!index) {
        eng::log_warn(std::string(source_) + ": " + path + " is not an index; left out");
        continue;
      }
      if (!item.is_object()) {
        eng::log_warn(std::string(source_) + ": " + path + " holds " + shown(item) +
                      ", not a dictionary; using a new entry");
        out[*index] = Entry{};
        continue;
      }
      out[*index] = entry<Entry>(item, path, source_);
    }
    return true;
  }

  // A deck with every entry's index, stack, tags and level of their types; an entry
  // without a card or under a key that is no integer is left out.
  Json read_deck(const Json& deck, const std::string& path) const {
    Json out = Json::object();
    for (const auto& [key, item] : deck.items()) {
      const std::string at_key = child(path, key);
      const std::optional<Int> index =
          item.is_object() && item.contains("index") ? as_int(item["index"]) : std::nullopt;
      if (!index_of(key) || !index) {
        eng::log_warn(std::string(source_) + ": " + at_key + " holds " + shown(item) +
                      ", not a card under a deck key; left out");
        continue;
      }
      Json card = Json::object();
      Reader fields_of(item, at_key, source_);
      Int level = 0;
      double stack = 0;
      Json tags = Json::object();
      fields_of("level", level);
      fields_of("stack", stack);
      fields_of("tags", tags);
      card["index"] = *index;
      card["stack"] = stack;
      card["tags"] = tags;
      card["level"] = level;
      const Json others = fields_of.rest("index");
      for (const auto& [name, value] : others.items()) card[name] = value;
      // The keys come from one dictionary, so each is new: appended, not looked up (a
      // lookup walks the whole deck).
      static_cast<Json::object_t::Container&>(out.get_ref<Json::object_t&>())
          .emplace_back(key, std::move(card));
    }
    return out;
  }

  const Json& in_;
  std::string path_;
  std::string_view source_;
  std::set<std::string, std::less<>> taken_;
};

}  // namespace

std::string SaveLoader::default_version() {
  return eng::tr(version_text());
}

namespace {

// Gives the record the values the file holds in place of others and its balance as
// written; false, with a console error and the record untouched, for a balance that is
// not a number.
bool make_written(SaveLoader& record) {
  if (std::isnan(record.balance)) {
    eng::log_error("Run not saved: the balance is not a number");
    return false;
  }
  apply_written_forms(record);
  // Minus infinity is a bankrupt run, not a limitless one: it stays the lowest real.
  record.balance = record.balance >= OVERFLOW
                       ? SaveJson::INFINITE_BALANCE
                       : std::max(record.balance, std::numeric_limits<double>::lowest());
  return true;
}

std::optional<SaveLoader> written_form(const SaveLoader& record) {
  SaveLoader written = record;
  if (!make_written(written)) return std::nullopt;
  return written;
}

}  // namespace

std::optional<Json> SaveLoader::to_json() const {
  const std::optional<SaveLoader> written = written_form(*this);
  if (!written) return std::nullopt;
  Json out = Json::object();
  Writer writer(out, "");
  visit(*written, writer);
  out[std::string(INFINITE_FLAG)] = balance >= OVERFLOW;
  writer.add_extra(extra);
  return out;
}

std::optional<std::string> SaveLoader::to_text() const& {
  return SaveLoader(*this).to_text();
}

std::optional<std::string> SaveLoader::to_text() && {
  const bool infinite = balance >= OVERFLOW;
  if (!make_written(*this)) return std::nullopt;
  std::string out;
  out.reserve(64 * 1024);
  TextWriter writer(out, "");
  writer.open();
  writer.keep_names(!extra.empty());
  RecordTexts& kept = RecordTexts::of_thread();
  if (extra.empty()) writer.keep_fields(kept);
  visit(*this, writer);
  writer.scalar(INFINITE_FLAG, Json(infinite));
  writer.add_extra(extra);
  writer.close();
  out += '\n';
  if (extra.empty()) kept.text = out;
  return out;
}

SaveLoader SaveLoader::from_json(const Json& data, std::string_view source) {
  SaveLoader record;
  if (!data.is_object()) {
    eng::log_warn(std::string(source) + " holds no dictionary; using a new run's record");
    return record;
  }
  Reader reader(data, "", source);
  visit(record, reader);
  record.extra = reader.rest(INFINITE_FLAG);

  const auto flag = data.find(INFINITE_FLAG);
  if (flag != data.end() && flag->is_boolean()) {
    // The writer sets the flag only beside the stand-in value: with any other balance
    // one of the two was changed, and the finite balance is the one a run can play on.
    if (flag->get<bool>() && record.balance == SaveJson::INFINITE_BALANCE) {
      record.balance = std::numeric_limits<double>::infinity();
    } else if (flag->get<bool>()) {
      reader.damaged(INFINITE_FLAG, *flag, "set beside a balance other than the stand-in",
                     "the balance " + shown(Json(record.balance)));
    }
  } else {
    // An older file: the stand-in value is the infinite balance.
    if (flag != data.end()) {
      reader.damaged(INFINITE_FLAG, *flag, "not true or false", "the balance as written");
    }
    record.balance = SaveJson::balance_from_save(record.balance);
  }
  return record;
}

bool SaveLoader::write(std::string_view path) const& {
  return SaveLoader(*this).write(path);
}

bool SaveLoader::write(std::string_view path) && {
  const std::optional<std::string> text = std::move(*this).to_text();
  return text && write_text(path, *text);
}

bool SaveLoader::write_text(std::string_view path, std::string_view text) {
  const std::string folder = std::filesystem::path(path).parent_path().generic_string();
  if (!eng::is_confined_path(path) ||
      (!folder.empty() && !eng::is_dir(folder) && !eng::make_dir(folder))) {
    eng::log_error("Cannot write save: " + std::string(path));
    return false;
  }
  if (!eng::write_atomic(path, text, file_limits::RUN)) {
    eng::log_error("Failed to write save: " + std::string(path));
    return false;
  }
  return true;
}

std::optional<SaveLoader> SaveLoader::read(std::string_view path) {
  const eng::TextRead file = eng::read_text(path, file_limits::RUN);
  if (!file.ok()) {
    eng::log_error("Cannot open save: " + std::string(path));
    return std::nullopt;
  }
  const Json data = SaveJson::parse(file.text);
  if (!data.is_object()) {
    eng::log_error("Invalid save JSON: " + std::string(path));
    return std::nullopt;
  }
  return from_json(data, "Run file " + std::string(path));
}

}  // namespace qm
