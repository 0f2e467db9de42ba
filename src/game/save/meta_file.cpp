#include "game/save/meta_file.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <filesystem>
#include <map>
#include <mutex>
#include <optional>
#include <type_traits>
#include <unordered_map>
#include <utility>

#include "engine/io/files.h"
#include "engine/io/log.h"
#include "game/save/file_limits.h"
#include "game/save/global_save.h"
#include "game/save/meta_file_migration.h"
#include "game/save/save_json.h"
#include "game/title/save_num.h"
#include "game/title/steam_services.h"

namespace qm {
namespace {

using Json = MetaFile::Json;

std::string in_quotes(std::string_view path) {
  return "\"" + std::string(path) + "\"";
}

// The last texts decoded and what they decode to. The title's pages, the shop and the
// run's end each read the whole file for a key or two, most often while it has not
// changed since the last look; the same text is not decoded again. Two entries, as the
// file and its backup are read in turns.
class DecodedTexts {
 public:
  template <class Use>
  auto with(const std::string& text, Use use) {
    std::lock_guard lock(mutex_);
    for (Entry& e : entries_)
      if (e.valid && e.text == text) {
        if (e.written) {
          std::optional<Json> back = SaveJson::read_back(std::move(*e.written));
          e.data = back ? std::move(*back) : SaveJson::parse(text);
          e.written.reset();
        }
        return use(e.data);
      }
    Entry& e = entries_[next_];
    next_ = (next_ + 1) % entries_.size();
    e.valid = false;
    e.written.reset();
    e.data = SaveJson::parse(text);
    e.text = text;
    e.valid = true;
    return use(e.data);
  }
  // The decoding of `text`, taken out of the kept ones: for a caller about to change it
  // and write another text over it, after which it would never be asked for again.
  Json take(const std::string& text) {
    std::lock_guard lock(mutex_);
    for (Entry& e : entries_)
      if (e.valid && e.text == text) {
        e.valid = false;
        if (!e.written) return std::move(e.data);
        std::optional<Json> back = SaveJson::read_back(std::move(*e.written));
        e.written.reset();
        return back ? std::move(*back) : SaveJson::parse(text);
      }
    return SaveJson::parse(text);
  }
  // Keeps the value `text` was written from (in its written order): the first look
  // that finds the text works out its decoding from it, and a text written over before
  // any look costs nothing more.
  void keep_written(const std::string& text, Json written) {
    std::lock_guard lock(mutex_);
    for (Entry& e : entries_)
      if (e.valid && e.text == text) return;
    Entry& e = entries_[next_];
    next_ = (next_ + 1) % entries_.size();
    e.text = text;
    e.data = nullptr;
    e.written = std::move(written);
    e.valid = true;
  }

 private:
  struct Entry {
    bool valid = false;
    std::string text;
    Json data;
    std::optional<Json> written;  // what `text` was written from, not yet worked out
  };
  std::mutex mutex_;
  std::array<Entry, 2> entries_;
  std::size_t next_ = 0;
};

DecodedTexts& decoded_texts() {
  static DecodedTexts texts;
  return texts;
}

// The text of the last dictionary written here, kept beside the values it was written
// from: a write copies every value still written the same (SaveJson::same_text) from that
// text and encodes only what changed, most nights a seen list or two of a file whose
// unlock queue is most of it. The text depends on the value alone, so one kept text
// serves the file and its backup, and a file changed behind the game's back is still
// judged, and written over, as before.
class KeptTexts {
 public:
  // The text SaveJson::encode gives `data` in its written form (SaveJson::written_form,
  // keys sorted), which `data` is left in: a dictionary whose keys stand as last written
  // is in order already, and only the others are put in order.
  std::string encode(Json& data) {
    std::lock_guard lock(mutex_);
    // Nearly every write changes something: the entries are compared one by one below.
    std::string text;
    text.reserve(text_.size() + 64);
    append(text, data, root_, text_, 0);
    root_.begin = root_.value_at = 0;
    root_.length = text.size();
    text_ = text;
    return text;
  }

 private:
  // One value of the kept text, with its key where it is a dictionary's entry: where the
  // entry stands in its dictionary's text and where its value starts in it, and, for a
  // dictionary, its entries in their written order; for anything else, the value itself.
  // The entries are a struct of their own, not a std::pair: a pair of a type still being
  // defined is refused by clang's standard library checks.
  struct Entry;
  struct Node {
    bool valid = false;
    bool dictionary = false;
    std::size_t begin = 0, length = 0;  // the entry, from the start of the dictionary's text
    std::size_t value_at = 0;           // the value, from the start of the entry
    Json value;
    std::vector<Entry> entries;
  };
  struct Entry {
    Entry(std::string key, Node node) : first(std::move(key)), second(std::move(node)) {}
    std::string first;
    Node second;
  };

  // Whether `value` is written as the text `kept` describes.
  static bool unchanged(const Json& value, const Node& kept) {
    if (!kept.valid) return false;
    if (!value.is_object()) return !kept.dictionary && SaveJson::same_text(kept.value, value);
    const Json::object_t::Container& entries = value.get_ref<const Json::object_t&>();
    if (!kept.dictionary || kept.entries.size() != entries.size()) return false;
    for (std::size_t i = 0; i < entries.size(); ++i)
      if (kept.entries[i].first != entries[i].first ||
          !unchanged(entries[i].second, kept.entries[i].second))
        return false;
    return true;
  }

  // Appends the text of `value` in its written form to `out`, copying from `old` (the
  // last text, where `kept`'s value starts at `at`) every entry still written the same,
  // and makes `kept` describe the new text. A value written the same is in order: what
  // `kept` holds always is.
  static void append(std::string& out, Json& value, Node& kept, const std::string& old,
                     std::size_t at) {
    if (!value.is_object()) {
      // Dictionaries in a list.
      if (value.is_array())
        value = SaveJson::written_form(std::move(value), SaveJson::KeyOrder::SORTED);
      kept.entries.clear();
      kept.dictionary = false;
      kept.valid = true;
      kept.value = value;
      SaveJson::append_encoded(out, value);
      return;
    }
    if (!same_keys(value, kept)) {
      // Keys added, removed or moved: put in order, and the entries still there are
      // taken over by key.
      value = SaveJson::written_form(std::move(value), SaveJson::KeyOrder::SORTED);
      std::vector<Entry> before;
      if (kept.valid && kept.dictionary) before = std::move(kept.entries);
      std::unordered_map<std::string_view, std::size_t> by_key;
      for (std::size_t k = 0; k < before.size(); ++k) by_key.emplace(before[k].first, k);
      std::vector<Entry> next;
      next.reserve(value.size());
      for (auto it = value.begin(); it != value.end(); ++it) {
        next.emplace_back(it.key(), Node{});
        if (const auto found = by_key.find(it.key()); found != by_key.end()) {
          Node& last = before[found->second].second;
          if (last.valid) next.back().second = std::move(last);
          last.valid = false;  // taken: a key stands once in a dictionary
        }
      }
      kept.entries = std::move(next);
    }
    kept.valid = true;
    kept.dictionary = true;
    kept.value = nullptr;
    const std::size_t start = out.size();
    out += '{';
    Json::object_t::Container& entries = value.get_ref<Json::object_t&>();
    for (std::size_t i = 0; i < entries.size(); ++i) {
      Node& child = kept.entries[i].second;
      if (i) out += ',';
      const std::size_t entry_at = out.size();
      if (unchanged(entries[i].second, child)) {
        out.append(old, at + child.begin, child.length);
      } else {
        SaveJson::append_text(out, entries[i].first);
        out += ':';
        const std::size_t value_at = out.size();
        append(out, entries[i].second, child, old, at + child.begin + child.value_at);
        child.value_at = value_at - entry_at;
        child.length = out.size() - entry_at;
      }
      child.begin = entry_at - start;
    }
    out += '}';
  }

  // Whether `kept` is a dictionary of `value`'s keys in the same order.
  static bool same_keys(const Json& value, const Node& kept) {
    const Json::object_t::Container& entries = value.get_ref<const Json::object_t&>();
    if (!kept.valid || !kept.dictionary || kept.entries.size() != entries.size()) return false;
    for (std::size_t i = 0; i < entries.size(); ++i)
      if (kept.entries[i].first != entries[i].first) return false;
    return true;
  }

  std::mutex mutex_;
  Node root_;
  std::string text_;  // what root_ describes
};

KeptTexts& kept_texts() {
  static KeptTexts texts;
  return texts;
}

// The text this game last wrote over each meta file (the file and its backup): encoded
// from a dictionary, so the next write over a file still holding it need not decode it to
// know it is one. The backup is written seldom, long after its text left the decodings kept.
struct LastWritten {
  std::mutex mutex;
  std::vector<std::pair<std::string, std::string>> texts;  // path, text

  void keep(std::string_view path, const std::string& text) {
    std::lock_guard lock(mutex);
    for (auto& [p, t] : texts)
      if (p == path) {
        t = text;
        return;
      }
    texts.emplace_back(std::string(path), text);
  }
  std::optional<std::string> find(std::string_view path) {
    std::lock_guard lock(mutex);
    for (const auto& [p, t] : texts)
      if (p == path) return t;
    return std::nullopt;
  }
  bool holds(const std::string& text) {
    std::lock_guard lock(mutex);
    return std::any_of(texts.begin(), texts.end(),
                       [&](const auto& entry) { return entry.second == text; });
  }
};

LastWritten& last_written() {
  static LastWritten last;
  return last;
}

bool is_dictionary_text(const std::string& text) {
  if (!text.empty() && last_written().holds(text)) return true;
  return decoded_texts().with(text, [](const Json& data) { return data.is_object(); });
}

// The integer a key stands for, for the numeric order of the record's queue.
std::optional<long long> key_number(const std::string& key) {
  long long n = 0;
  auto res = std::from_chars(key.data(), key.data() + key.size(), n);
  if (res.ec != std::errc() || res.ptr != key.data() + key.size()) return std::nullopt;
  return n;
}

// Keys sorted as text, except the dictionaries the record keys by numbers, which the
// writer orders by value while they are still numbers in memory.
Json sorted_as_written(const Json& value, bool numeric_keys) {
  if (value.is_array()) {
    Json out = Json::array();
    for (const auto& element : value) out.push_back(sorted_as_written(element, false));
    return out;
  }
  if (!value.is_object()) return value;
  std::vector<std::pair<std::string, const Json*>> entries;
  for (auto it = value.begin(); it != value.end(); ++it)
    entries.emplace_back(it.key(), &it.value());
  std::sort(entries.begin(), entries.end(), [numeric_keys](const auto& a, const auto& b) {
    if (numeric_keys) {
      auto x = key_number(a.first), y = key_number(b.first);
      if (x && y) return *x < *y;
    }
    return a.first < b.first;
  });
  Json out = Json::object();
  for (const auto& [key, child] : entries)
    out[key] = sorted_as_written(*child, key == "ach_queue_dic");
  return out;
}

std::optional<int> whole_int(const Json& dict, const char* key) {
  auto found = dict.find(key);
  if (found == dict.end() || !found->is_number()) return std::nullopt;
  const double value = found->get<double>();
  if (!std::isfinite(value) || std::floor(value) != value || std::abs(value) > 1e9)
    return std::nullopt;
  return static_cast<int>(value);
}

// The writes held back (hold_writes), in the order given; a path written twice keeps
// its place and takes the later text.
struct HeldWrites {
  bool holding = false;
  std::vector<std::pair<std::string, std::string>> writes;  // path, text
  std::vector<std::optional<Json>> decoded;                 // decoded on the first read

  const std::pair<std::string, std::string>* find(std::string_view path) const {
    for (const auto& w : writes)
      if (w.first == path) return &w;
    return nullptr;
  }
};

HeldWrites& held() {
  static HeldWrites h;
  return h;
}

// The file's text, from the held writes first.
eng::TextRead read_meta_text(std::string_view path) {
  if (const auto* w = held().find(path)) return {eng::ReadStatus::Ok, w->second};
  return eng::read_text(path, file_limits::META);
}

// Whether the meta file is a file of a size its reads take, looked at without reading it.
bool meta_file_in_place() {
  const std::optional<std::uintmax_t> size = eng::plain_file_size(MetaFile::META_FILE);
  return size && *size <= file_limits::META;
}

bool meta_file_present(std::string_view path) {
  return held().find(path) != nullptr || eng::exists(path);
}

// The characters' locks (a lock the file does not hold as a boolean is the default
// record's) and, from a file read whole, each difficulty's lock and cleared characters.
void read_locks(bool ok, const Json& data, SaveNum& save_num, std::map<int, bool>& locks) {
  std::optional<Json> defaults;  // made only for a lock the file does not hold
  for (int character = 1; character <= 12; ++character) {
    const std::string key = "char" + std::to_string(character) + "_locked";
    auto found = data.find(key);
    const bool in_file = found != data.end() && found->is_boolean();
    if (!in_file && !defaults) defaults = global_save::default_record();
    locks[character] = in_file ? found->get<bool>() : defaults->at(key).get<bool>();
  }
  if (!ok) return;

  auto status = data.find("difficulty_status");
  if (status == data.end() || !status->is_object()) return;
  for (auto row = status->begin(); row != status->end(); ++row) {
    auto difficulty = save_num.all_difficulties.find(row.key());
    if (difficulty == save_num.all_difficulties.end() || !row->is_object()) continue;
    auto lock = row->find("lock_status");
    if (lock != row->end() && lock->is_boolean())
      difficulty->second.lock_status = lock->get<bool>();
    auto cleared = row->find("cleared_chars");
    if (cleared != row->end() && cleared->is_array()) {
      std::vector<int> characters;
      for (const auto& character : *cleared) {
        if (character.is_number_integer()) characters.push_back(character.get<int>());
      }
      difficulty->second.cleared_chars = std::move(characters);
    }
  }
}

// Reads the file and hands `use` its status and decoding without copying it (an empty
// dictionary when the status is not Ok), as read() answers; `use` must not touch the
// meta file. With `take`, the decoding is the caller's own to change (DecodedTexts::take).
template <class Use>
void look_at(std::string_view path, bool take, Use use) {
  // A held write answers without a second decoding.
  HeldWrites& h = held();
  for (std::size_t i = 0; i < h.writes.size(); ++i)
    if (h.writes[i].first == path) {
      if (!h.decoded[i]) h.decoded[i] = SaveJson::parse(h.writes[i].second);
      use(eng::ReadStatus::Ok, std::as_const(*h.decoded[i]));
      return;
    }
  const eng::TextRead file = eng::read_text(path, file_limits::META);
  // Too large a file is a damaged one.
  if (file.status == eng::ReadStatus::TooLarge) return use(eng::ReadStatus::Unreadable, Json::object());
  if (!file.ok()) return use(file.status, Json::object());
  const auto hand_over = [&](auto&& data) {
    if (data.is_object()) return use(eng::ReadStatus::Ok, data);
    use(eng::ReadStatus::Unreadable, Json::object());
  };
  if (take) {
    Json data = decoded_texts().take(file.text);
    return hand_over(data);
  }
  decoded_texts().with(file.text, [&](const Json& data) { hand_over(data); });
}

eng::JsonRead read_file(std::string_view path, bool take) {
  eng::JsonRead out;
  look_at(path, take, [&](eng::ReadStatus status, auto&& data) {
    out.status = status;
    if (status != eng::ReadStatus::Ok) return;
    // Only a taken decoding comes as the caller's own.
    if constexpr (std::is_const_v<std::remove_reference_t<decltype(data)>>) {
      out.data = data;
    } else {
      out.data = std::move(data);
    }
  });
  return out;
}

}  // namespace

void MetaFile::hold_writes() {
  held().holding = true;
}

bool MetaFile::is_holding_writes() {
  return held().holding;
}

bool MetaFile::release_writes() {
  HeldWrites& h = held();
  h.holding = false;
  std::vector<std::pair<std::string, std::string>> writes = std::move(h.writes);
  h.writes.clear();
  h.decoded.clear();
  bool all = true;
  for (const auto& [path, text] : writes) {
    if (eng::write_atomic(path, text, file_limits::META)) {
      last_written().keep(path, text);
      continue;
    }
    all = false;
    eng::log_error("meta file: " + in_quotes(path) +
                   " could not be written; progress will not be kept");
  }
  return all;
}

std::string MetaFile::encode(const Json& data) {
  return SaveJson::encode(data, SaveJson::KeyOrder::SORTED);
}

std::string MetaFile::default_text() {
  return eng::dump_json(sorted_as_written(global_save::default_record(), false));
}

eng::JsonRead MetaFile::read(std::string_view path) {
  return read_file(path, /*take=*/false);
}

void MetaFile::look(const std::function<void(eng::ReadStatus, const Json&)>& use,
                    std::string_view path) {
  look_at(path, /*take=*/false,
          [&use](eng::ReadStatus status, const Json& data) { use(status, data); });
}

bool MetaFile::write(const Json& data, std::string_view path) {
  return write(Json(data), path);
}

bool MetaFile::write(Json&& data, std::string_view path) {
  return store(std::move(data), path, /*read_sound=*/false);
}

bool MetaFile::store(Json&& data, std::string_view path, bool read_sound) {
  if (!data.is_object()) {
    eng::log_error("meta file: only a dictionary may be written to " + in_quotes(path));
    return false;
  }
  Json written = std::move(data);
  const std::string text = kept_texts().encode(written);  // puts `written` in its written order
  if (!replace(path, text, read_sound)) return false;
  // The next read most often finds this text: it is not decoded then.
  decoded_texts().keep_written(text, std::move(written));
  return true;
}

bool MetaFile::rewrite(Json&& data) {
  return store(std::move(data), META_FILE, /*read_sound=*/true);
}

std::optional<std::string> MetaFile::written_text() {
  if (held().find(META_FILE) != nullptr) return std::nullopt;
  return last_written().find(META_FILE);
}

bool MetaFile::edit(const std::function<void(Json&)>& change) {
  // The text read is written over: its kept decoding is taken, not copied.
  eng::JsonRead file = read_file(META_FILE, /*take=*/true);
  if (!file.ok()) {
    eng::log_warn("meta file: " + in_quotes(META_FILE) +
                  (file.status == eng::ReadStatus::Missing ? " is missing" : " is damaged") +
                  "; the change is not saved");
    return false;
  }
  change(file.data);
  // Read whole as a dictionary a moment ago: nothing damaged is in the way.
  return store(std::move(file.data), META_FILE, /*read_sound=*/true);
}

bool MetaFile::keep_aside(std::string_view path, const eng::TextRead& file) {
  const std::string name = broken_copy_name(path);
  // A copy, so the damaged file stays in place should the sound one not get written.
  const bool kept = file.ok() ? eng::write_atomic(name, file.text, file_limits::META)
                              : eng::move_file(path, name);
  if (!kept) {
    eng::log_error("meta file: " + in_quotes(path) +
                   " is damaged and could not be kept aside; it is left as it is");
    return false;
  }
  eng::log_warn("meta file: " + in_quotes(path) + " is damaged; kept as " + in_quotes(name));
  return true;
}

bool MetaFile::replace(std::string_view path, const std::string& text, bool read_sound) {
  if (!read_sound) {
    const eng::TextRead current = read_meta_text(path);
    if (current.status == eng::ReadStatus::Unreadable) {
      eng::log_error("meta file: " + in_quotes(path) + " cannot be read; it is left as it is");
      return false;
    }
    const bool damaged = current.status == eng::ReadStatus::TooLarge ||
                         (current.ok() && !is_dictionary_text(current.text));
    if (damaged && !keep_aside(path, current)) return false;
  }
  HeldWrites& h = held();
  // Text past the limit is refused by the writer, now.
  if (!h.holding || text.size() > file_limits::META) {
    if (!eng::write_atomic(path, text, file_limits::META)) return false;
    // Every caller writes a dictionary's text.
    last_written().keep(path, text);
    return true;
  }
  for (std::size_t i = 0; i < h.writes.size(); ++i)
    if (h.writes[i].first == path) {
      h.writes[i].second = text;
      h.decoded[i].reset();
      return true;
    }
  h.writes.emplace_back(std::string(path), text);
  h.decoded.emplace_back();
  return true;
}

bool MetaFile::create() {
  return replace(META_FILE, default_text() + "\n");
}

void MetaFile::rebuild_both() {
  const std::string text = default_text();
  // The backup first: should the second write fail, the next start repairs from it.
  replace(BACKUP_FILE, text);
  replace(META_FILE, text);
}

void MetaFile::set_achievement(const std::string& id) {
  SteamServices::unlock_achievement(id);
}

void MetaFile::complete(Json& data, StartupResult& result) {
  for (std::string& id : MetaFileMigration::migrate(data, global_save::default_record())) {
    set_achievement(id);
    result.achievements.push_back(std::move(id));
  }
}

MetaFile::StartupResult MetaFile::startup() {
  StartupResult result;

  eng::JsonRead main = read(META_FILE);
  if (main.ok()) {
    complete(main.data, result);
    write(main.data, META_FILE);
    result.outcome = StartOutcome::Migrated;
    result.last_difficulty = whole_int(main.data, "last_difficulty");
    result.last_char = whole_int(main.data, "last_char");
  } else if (main.status == eng::ReadStatus::Missing) {
    eng::JsonRead backup = read(BACKUP_FILE);
    if (backup.ok()) {
      // Progress the backup holds is not thrown away for a fresh record.
      eng::log_warn("meta file: " + in_quotes(META_FILE) + " is missing; restoring it from " +
                    in_quotes(BACKUP_FILE));
      complete(backup.data, result);
      write(backup.data, META_FILE);
      result.outcome = StartOutcome::Restored;
    } else {
      create();
      result.outcome = StartOutcome::Created;
    }
  }

  // The backup step.
  eng::JsonRead current = read(META_FILE);
  if (current.ok()) {
    write(std::move(current.data), BACKUP_FILE);
  } else {
    eng::JsonRead backup = read(BACKUP_FILE);
    if (backup.ok()) {
      eng::log_warn("meta file: " + in_quotes(META_FILE) + " cannot be read; restoring it from " +
                    in_quotes(BACKUP_FILE));
      complete(backup.data, result);
      write(backup.data, META_FILE);
      result.outcome = StartOutcome::Restored;
    } else {
      eng::log_warn("meta file: neither " + in_quotes(META_FILE) + " nor " +
                    in_quotes(BACKUP_FILE) + " can be read; both start again from the defaults");
      rebuild_both();
      result.outcome = StartOutcome::Rebuilt;
    }
    result.last_difficulty.reset();
    result.last_char.reset();
  }

  eng::ReadStatus now = eng::ReadStatus::Missing;
  look_at(META_FILE, /*take=*/false, [&](eng::ReadStatus read, const Json&) { now = read; });
  if (now != eng::ReadStatus::Ok) {
    eng::log_error("meta file: " + in_quotes(META_FILE) +
                   " could not be written; progress will not be kept");
    result.outcome = StartOutcome::Failed;
  }
  return result;
}

void MetaFile::meta_backup() {
  // The backup is first made by the start-up; until both exist there is nothing to keep in step.
  if (!meta_file_present(META_FILE) || !meta_file_present(BACKUP_FILE)) return;
  eng::JsonRead main = read(META_FILE);
  if (main.ok()) {
    write(std::move(main.data), BACKUP_FILE);
    return;
  }
  eng::log_error(BROKEN_WARNING);
  const eng::JsonRead backup = read(BACKUP_FILE);
  if (backup.ok()) {
    write(backup.data, META_FILE);
  } else {
    rebuild_both();
  }
}

std::map<int, bool> MetaFile::read_lock_state(SaveNum& save_num) {
  std::map<int, bool> char_lock_status;
  // Looked at where it is kept: a dozen keys are read, the whole file is not copied.
  look_at(META_FILE, /*take=*/false, [&](eng::ReadStatus read, const Json& data) {
    read_locks(read == eng::ReadStatus::Ok, data, save_num, char_lock_status);
  });
  return char_lock_status;
}

void MetaFile::save_global() {
  release_writes();  // what the disk holds is asked below
  // Whatever is there, even a file that cannot be read, stays as it is. Every run save
  // asks, and the file is nearly always there: a file of a size a read takes is not read
  // for it; anything else is read, so that its trouble is named as before.
  if (meta_file_in_place()) return;
  if (eng::read_text(META_FILE, file_limits::META).status != eng::ReadStatus::Missing) return;
  // A file lost while its backup survives comes back from the backup: a fresh file of
  // five counters would be copied over the backup by the next meta_backup, and every
  // unlock with it.
  eng::JsonRead backup = read(BACKUP_FILE);
  if (backup.ok()) {
    eng::log_warn("meta file: " + in_quotes(META_FILE) + " is missing; restoring it from " +
                  in_quotes(BACKUP_FILE));
    write(backup.data, META_FILE);
    return;
  }
  const global_save record;
  Json counters = Json::object();
  counters["tutorial_complete"] = record.tutorial_complete;
  counters["game_count"] = record.game_count;
  counters["win_rate"] = record.win_rate;
  counters["lose_count"] = record.lose_count;
  counters["win_count"] = record.win_count;
  eng::write_atomic(META_FILE, encode(counters) + "\n", file_limits::META);
}

}  // namespace qm
