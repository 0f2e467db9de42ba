#include "game/dayend/seen_collections.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <map>
#include <optional>
#include <set>

#include "engine/io/files.h"
#include "engine/io/log.h"
#include "game/save/file_limits.h"
#include "game/save/meta_file.h"

namespace qm {
namespace {

std::optional<std::int64_t> whole_number(const std::string& id) {
  std::int64_t value = 0;
  const char* end = id.data() + id.size();
  auto [ptr, ec] = std::from_chars(id.data(), end, value);
  if (ec != std::errc() || ptr != end) return std::nullopt;
  return value;
}

std::optional<std::int64_t> whole_number(const MetaFile::Json& value) {
  if (value.is_number_integer()) return value.get<std::int64_t>();
  if (value.is_number_float()) {
    const double d = value.get<double>();
    // Converted only when it fits: a hand-edited file may hold 1e300 there.
    if (d >= -9.2e18 && d <= 9.2e18 && d == std::floor(d)) return static_cast<std::int64_t>(d);
  }
  return std::nullopt;
}

// The file as last read or written: its text, what it decodes to and its ids per list.
// While the text is the same, a call is answered without decoding the file again (the
// shop asks several times a day, and the file holds the whole meta-progression), and one
// whose ids are all there already reads nothing more.
struct LastSeen {
  std::string text;
  MetaFile::Json data;
  std::map<std::string, std::set<std::int64_t>, std::less<>> held;
};

LastSeen& last_seen() {
  static LastSeen last;
  return last;
}

std::optional<std::string> meta_text() {
  eng::TextRead file = eng::read_text(MetaFile::META_FILE, file_limits::META);
  if (!file.ok()) return std::nullopt;
  return std::move(file.text);
}

bool all_held(const LastSeen& last, std::string_view list, const std::vector<std::string>& ids) {
  auto it = last.held.find(list);
  if (it == last.held.end()) return false;
  for (const std::string& text : ids) {
    if (text.empty()) continue;
    const std::optional<std::int64_t> id = whole_number(text);
    if (!id || !it->second.contains(*id)) return false;  // a bad id is reported the slow way
  }
  return true;
}

bool any_id(const std::vector<std::string>& ids) {
  return std::any_of(ids.begin(), ids.end(), [](const std::string& id) { return !id.empty(); });
}

using HeldIds = std::map<std::string, std::set<std::int64_t>, std::less<>>;

// The whole-number ids of list `list` of `data`, when it is a list.
void gather(const MetaFile::Json& data, std::string_view list, HeldIds& held) {
  auto it = data.find(std::string(list));
  if (it == data.end() || !it->is_array()) return;
  std::set<std::int64_t>& ids = held[std::string(list)];
  for (const MetaFile::Json& value : *it) {
    if (auto id = whole_number(value)) ids.insert(*id);
  }
}

// `text`, when known, is what the file holds now: it is not read back. `held` holds the
// ids of the lists already gathered from `data`; the others are gathered here.
void remember(MetaFile::Json data, std::optional<std::string> text = std::nullopt,
              HeldIds held = {}) {
  if (!text) text = meta_text();
  LastSeen& last = last_seen();
  last = {};
  if (!text) return;
  last.text = std::move(*text);
  for (std::string_view list : {SeenCollections::SEEN_CARDS, SeenCollections::SEEN_PILLS,
                                SeenCollections::SEEN_PERKS}) {
    if (!held.contains(list)) gather(data, list, held);
  }
  last.held = std::move(held);
  last.data = std::move(data);
}

}  // namespace

void SeenCollections::update_card_collection(const std::vector<std::string>& current_indexes) {
  add_seen(SEEN_CARDS, current_indexes);
}

void SeenCollections::update_pill_collection(const std::vector<std::string>& current_pill_indexes) {
  add_seen(SEEN_PILLS, current_pill_indexes);
}

void SeenCollections::update_offer_collections(const std::vector<std::string>& current_indexes,
                                               const std::vector<std::string>* current_pill_indexes) {
  if (current_pill_indexes == nullptr) {
    add_seen(SEEN_CARDS, current_indexes);
  } else {
    add_seen({{SEEN_CARDS, current_indexes}, {SEEN_PILLS, *current_pill_indexes}});
  }
}

void SeenCollections::update_event_collection(const std::string& indexevent) {
  add_seen(SEEN_PERKS, {indexevent});
}

void SeenCollections::update_perk_collection(const std::string& indexp1, const std::string& indexp2,
                                             const std::string& indexp3) {
  add_seen(SEEN_PERKS, {indexp1, indexp2, indexp3});
}

bool SeenCollections::add_seen(std::string_view list, const std::vector<std::string>& ids) {
  return add_seen({{list, ids}});
}

bool SeenCollections::add_seen(std::initializer_list<SeenIds> lists) {
  std::vector<SeenIds> wanted;
  for (const SeenIds& entry : lists) {
    if (any_id(entry.ids)) wanted.push_back(entry);
  }
  if (wanted.empty() || !eng::exists(MetaFile::META_FILE)) return false;
  eng::JsonRead file;
  // The ids of the file's lists, gathered as the file is read; an unchanged file's come
  // with it.
  HeldIds held_ids;
  LastSeen& last = last_seen();
  if (const std::optional<std::string> text = meta_text();
      text && !last.text.empty() && *text == last.text) {
    if (std::all_of(wanted.begin(), wanted.end(),
                    [&](const SeenIds& entry) { return all_held(last, entry.list, entry.ids); })) {
      return false;
    }
    file = {eng::ReadStatus::Ok, std::move(last.data)};
    held_ids = std::move(last.held);
  } else {
    file = MetaFile::read();
  }
  last = {};  // taken, or no longer the file's
  const std::string where = "seen lists: \"" + std::string(MetaFile::META_FILE) + "\"";
  if (!file.ok()) {
    for (const SeenIds& entry : wanted) {
      eng::log_warn(where + " could not be read; \"" + std::string(entry.list) +
                    "\" is not updated");
    }
    return false;
  }

  bool changed = false;
  for (const SeenIds& entry : wanted) {
    auto found = file.data.find(std::string(entry.list));
    if (found == file.data.end() || !found->is_array()) {
      eng::log_warn(where + " has no list \"" + std::string(entry.list) +
                    "\"; it is left as it is");
      continue;
    }
    MetaFile::Json& seen = *found;
    // The ids as read: one appended now is not appended twice either.
    if (!held_ids.contains(entry.list)) gather(file.data, entry.list, held_ids);
    std::set<std::int64_t>& held = held_ids.find(entry.list)->second;
    for (const std::string& text : entry.ids) {
      if (text.empty()) continue;
      std::optional<std::int64_t> id = whole_number(text);
      if (!id) {
        eng::log_warn("seen lists: \"" + text + "\" is not an id; it is not recorded");
        continue;
      }
      if (held.insert(*id).second) {
        seen.push_back(*id);
        changed = true;
      }
    }
  }
  // One write for every list asked at once: the shop's opening records its cards and its
  // pills together, and each write encodes the whole file.
  // The file was read a moment ago and is a dictionary: it is not read again to be
  // written over, nor read back after the write.
  const bool written = changed && MetaFile::rewrite(MetaFile::Json(file.data));
  if (changed && !written) return false;  // the file does not hold what `file.data` does
  remember(std::move(file.data), written ? MetaFile::written_text() : std::nullopt,
           std::move(held_ids));
  return written;
}

}  // namespace qm
