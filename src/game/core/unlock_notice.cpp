/*
 * Marks an unlock as queued in the meta file and builds the text the end-of-run panel shows for
 * it. ach_unlocked reads the entry's state inside the edit, changes it only if it is neither
 * queued nor confirmed, and adds a line to vic_text once the edit has succeeded. The flag
 * has_new_ach makes the header and sender be written with the first unlock only; later ones append
 * below.
 */
#include "game/core/unlock_notice.h"

#include <map>

#include "engine/io/log.h"
#include "engine/io/translation.h"
#include "game/save/meta_file.h"
#include "game/save/meta_file_migration.h"

namespace qm {
namespace {

using Json = nlohmann::ordered_json;

constexpr int QUEUED = 1;     // unlocked, its notice waits for the title screen
constexpr int CONFIRMED = 2;  // the player has seen the notice
constexpr int OLIGARCH_PLUS = 1006;
constexpr const char* HEADER = "[color=gold]THE FOLLOWING HAS BEEN UNLOCKED:[/color]";
constexpr const char* SENDER = "SYSTEM";

struct UnlockName {
  bool difficulty;
  const char* name;
};

// The flag decides the form of the line: untranslated, 3 gives "APE" and 1004 gives "DIFFICULTY:
// CHAIRMAN". 1005 and 1006 share one name, and unlock_line tells them apart by the "+1".
const std::map<int, UnlockName>& unlock_names() {
  static const std::map<int, UnlockName> names = {
      {1001, {true, "JUNIOR"}},      {1002, {true, "SENIOR"}},      {1003, {true, "DIRECTOR"}},
      {1004, {true, "CHAIRMAN"}},    {1005, {true, "OLIGARCH"}},    {1006, {true, "OLIGARCH"}},
      {2, {false, "THE HAND"}},      {3, {false, "APE"}},           {4, {false, "BLACK SWAN"}},
      {5, {false, "BIG PHARMA"}},    {6, {false, "FALLING KNIFE"}}, {7, {false, "COMPUTER"}},
      {8, {false, "LORD OF FLIES"}}, {9, {false, "PLUTOCRAT"}},     {10, {false, "THE CROWD"}},
  };
  return names;
}

}  // namespace

std::string UnlockNotice::unlock_line(int target) {
  const auto it = unlock_names().find(target);
  if (it == unlock_names().end()) return {};
  if (!it->second.difficulty) return eng::tr(it->second.name);
  return eng::tr("DIFFICULTY") + ": " + eng::tr(it->second.name) +
         (target == OLIGARCH_PLUS ? "+1" : "");
}

bool UnlockNotice::ach_unlocked(int target, int portrait_id) {
  if (portrait_id == CUSTOM_CHARACTER) return false;
  MetaFile::meta_backup();
  const std::string key = std::to_string(target);
  bool added = false;
  const bool written = MetaFile::edit([&](Json& meta) {
    const auto queue = meta.find("ach_queue_dic");
    if (queue == meta.end() || !queue->is_object() || !queue->contains(key) ||
        !(*queue)[key].is_object()) {
      eng::log_warn("unlock " + key +
                    " has no entry in the meta file's unlock queue; it is not recorded");
      return;
    }
    Json& entry = (*queue)[key];
    const long long state = MetaFileMigration::queued_state(entry);
    // Meeting the condition again changes nothing. Putting a confirmed entry back to queued would
    // make the title screen announce it a second time.
    if (state == QUEUED || state == CONFIRMED) return;
    entry["is_queued"] = QUEUED;
    added = true;
  });
  // A file that could not be read keeps its unlock for a later run: no line promises it.
  if (!written) added = false;
  if (added) {
    if (!has_new_ach) {
      has_new_ach = true;
      vic_text = eng::tr(HEADER);
      vic_sender = eng::tr(SENDER);
    }
    vic_text += "\n-" + unlock_line(target);
  }
  MetaFile::meta_backup();
  return added;
}

}  // namespace qm
