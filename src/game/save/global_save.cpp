/*
 * Builds the default meta-progression record and turns any record into JSON. The constructor fills
 * the notice and difficulty maps, one from a constant table and one from a loop, while the plain
 * fields keep their member defaults. to_json then writes the plain fields through visit_head,
 * followed by the two maps and the seen lists. Json is an ordered type, so the order of these
 * insertions is the order of the keys in the result.
 */
#include "game/save/global_save.h"

#include <array>

#include "engine/io/translation.h"

namespace qm {
namespace {

using Json = global_save::Json;

struct NoticeRow {
  int id;
  const char* type;
  const char* name;
  // Kept out of the lookup so that ids 1005 to 1010 share one translated name: 1007 looks up
  // "DIFFICULTY: OLIGARCH", then adds "+2".
  const char* suffix;  // appended after translation
  const char* unlock_message;
  // The starting state. Only id 1 starts at 2, so its notice counts as already shown; the others
  // start at 0.
  int is_queued;
};

// The whole text, "[center]" tag included, is what the constructor passes to the lookup for each
// META row.
constexpr const char* DIFFICULTY_MESSAGE = "[center]NEW DIFFICULTY UNLOCKED.";

// The notice rows in the order a fresh record holds them.
constexpr std::array<NoticeRow, 22> NOTICE_ROWS = {{
    {1, "CHARACTER", "VANTREL", "", "[center]NEW CHARACTER 'VANTREL' HAS BEEN UNLOCKED!", 2},
    {2, "CHARACTER", "THE HAND", "", "[center]NEW CHARACTER 'THE HAND' HAS BEEN UNLOCKED!", 0},
    {3, "CHARACTER", "APE", "", "[center]NEW CHARACTER 'APE' HAS BEEN UNLOCKED!", 0},
    {4, "CHARACTER", "BLACK SWAN", "", "[center]NEW CHARACTER 'BLACK SWAN' HAS BEEN UNLOCKED!", 0},
    {5, "CHARACTER", "BIG PHARMA", "", "[center]NEW CHARACTER 'BIG PHARMA' HAS BEEN UNLOCKED!", 0},
    {6, "CHARACTER", "FALLING KNIFE", "",
     "[center]NEW CHARACTER 'FALLING KNIFE' HAS BEEN UNLOCKED!", 0},
    {7, "CHARACTER", "COMPUTER", "", "[center]NEW CHARACTER 'COMPUTER' HAS BEEN UNLOCKED!", 0},
    {8, "CHARACTER", "LORD OF FLIES", "",
     "[center]NEW CHARACTER 'LORD OF FLIES' HAS BEEN UNLOCKED!", 0},
    {9, "CHARACTER", "PLUTOCRAT", "", "[center]NEW CHARACTER 'PLUTOCRAT' HAS BEEN UNLOCKED!", 0},
    {10, "CHARACTER", "THE CROWD", "", "[center]NEW CHARACTER 'THE CROWD' HAS BEEN UNLOCKED!", 0},
    {11, "CHARACTER", "LIMITLESS", "", "[center]NEW CHARACTER 'LIMITLESS' HAS BEEN UNLOCKED!", 0},
    {999, "META", "DIFFICULTY: TRAINEE", "", DIFFICULTY_MESSAGE, 0},
    {1001, "META", "DIFFICULTY: JUNIOR", "", DIFFICULTY_MESSAGE, 0},
    {1002, "META", "DIFFICULTY: SENIOR", "", DIFFICULTY_MESSAGE, 0},
    {1003, "META", "DIFFICULTY: DIRECTOR", "", DIFFICULTY_MESSAGE, 0},
    {1004, "META", "DIFFICULTY: CHAIRMAN", "", DIFFICULTY_MESSAGE, 0},
    {1005, "META", "DIFFICULTY: OLIGARCH", "", DIFFICULTY_MESSAGE, 0},
    {1006, "META", "DIFFICULTY: OLIGARCH", "+1", DIFFICULTY_MESSAGE, 0},
    {1007, "META", "DIFFICULTY: OLIGARCH", "+2", DIFFICULTY_MESSAGE, 0},
    {1008, "META", "DIFFICULTY: OLIGARCH", "+3", DIFFICULTY_MESSAGE, 0},
    {1009, "META", "DIFFICULTY: OLIGARCH", "+4", DIFFICULTY_MESSAGE, 0},
    {1010, "META", "DIFFICULTY: OLIGARCH", "+5", DIFFICULTY_MESSAGE, 0},
}};

// Every plain field once, with its key, so the order of the file comes from one list.
// The dictionaries and lists follow them in to_json.
template <class Self, class Visit>
void visit_head(Self& s, Visit&& visit) {
  // A plain field without a line here is silently absent from to_json, since nothing else there
  // writes it.
  visit("last_difficulty", s.last_difficulty);
  visit("last_char", s.last_char);
  visit("update_036_booted", s.update_036_booted);
  visit("update_040_booted", s.update_040_booted);
  visit("tutorial_complete", s.tutorial_complete);
  visit("game_count", s.game_count);
  visit("win_rate", s.win_rate);
  visit("lose_count", s.lose_count);
  visit("win_count", s.win_count);
  visit("char1_locked", s.char1_locked);
  visit("char2_locked", s.char2_locked);
  visit("char3_locked", s.char3_locked);
  visit("char4_locked", s.char4_locked);
  visit("char5_locked", s.char5_locked);
  visit("char6_locked", s.char6_locked);
  visit("char7_locked", s.char7_locked);
  visit("char8_locked", s.char8_locked);
  visit("char9_locked", s.char9_locked);
  visit("char10_locked", s.char10_locked);
  visit("char11_locked", s.char11_locked);
  visit("char12_locked", s.char12_locked);
  // The numbers match the ids of the META notices, which skip 1000.
  visit("meta999_locked", s.meta999_locked);
  visit("meta1001_locked", s.meta1001_locked);
  visit("meta1002_locked", s.meta1002_locked);
  visit("meta1003_locked", s.meta1003_locked);
  visit("meta1004_locked", s.meta1004_locked);
  visit("meta1005_locked", s.meta1005_locked);
  visit("meta1006_locked", s.meta1006_locked);
  visit("meta1007_locked", s.meta1007_locked);
  visit("meta1008_locked", s.meta1008_locked);
  visit("meta1009_locked", s.meta1009_locked);
  visit("meta1010_locked", s.meta1010_locked);
}

}  // namespace

global_save::global_save(const TextLookup& lookup) {
  // An empty std::function tests false, and calling one would throw, so the default argument goes
  // to eng::tr instead.
  auto look = [&lookup](const std::string& text) { return lookup ? lookup(text) : eng::tr(text); };
  for (const NoticeRow& row : NOTICE_ROWS) {
    // The braces fill AchQueueEntry by position, and its order differs from NoticeRow's: the state
    // comes before the id.
    ach_queue_dic[row.id] = {row.type, look(row.name) + row.suffix, row.is_queued, row.id,
                             look(row.unlock_message)};
  }
  // Difficulties -1 and 0 are open from the start; 1 to 10 wait for their notices.
  for (int difficulty = -1; difficulty <= 10; ++difficulty) {
    // The map sorts these keys as text, so they come out as -1, 0, 1, 10, 2 and on to 9.
    difficulty_status[std::to_string(difficulty)] = {difficulty >= 1, {}};
  }
}

Json global_save::entry_json(const AchQueueEntry& entry) {
  Json row = Json::object();
  row["type"] = entry.type;
  row["name"] = entry.name;
  row["is_queued"] = entry.is_queued;
  row["id"] = entry.id;
  row["unlock_message"] = entry.unlock_message;
  return row;
}

Json global_save::to_json() const {
  Json dict = Json::object();
  visit_head(*this, [&](const char* key, const auto& field) { dict[key] = field; });

  Json queue = Json::object();
  // JSON keys must be text, but the map is keyed by int, so rows come out in numeric order, with
  // 10 after 9.
  for (const auto& [id, entry] : ach_queue_dic) queue[std::to_string(id)] = entry_json(entry);
  dict["ach_queue_dic"] = std::move(queue);

  Json status = Json::object();
  for (const auto& [key, row] : difficulty_status) {
    // A brace list of text-keyed pairs becomes a JSON object; a difficulty without winners gets an
    // empty array.
    status[key] = Json{{"lock_status", row.lock_status}, {"cleared_chars", row.cleared_chars}};
  }
  dict["difficulty_status"] = std::move(status);

  dict["seen_cards"] = seen_cards;
  dict["seen_perks"] = seen_perks;
  dict["seen_pills"] = seen_pills;
  return dict;
}

Json global_save::default_record(const TextLookup& lookup) {
  global_save record(lookup);
  record.update_036_booted = true;
  record.update_040_booted = true;
  // These two repeat the member defaults, so only the update flags set this result apart from a
  // fresh record's to_json.
  record.last_difficulty = -1;
  record.last_char = 1;
  return record.to_json();
}

}  // namespace qm
