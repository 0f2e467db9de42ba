#pragma once
// Unlock notices of a run: when a run meets an unlock condition (the price falls to $10,
// a won run, day 16, thirty discards in a day), the unlock is recorded in the
// meta-progression file's unlock queue, where the title screen finds it and announces
// it, and the end-of-run panel gets a line for it. A custom-deck run (character 11)
// unlocks nothing.
//
// The meta file is read and written whole through MetaFile, with the backup refreshed
// before (so the read finds a sound file) and after (so the backup holds the new
// state). A meta file that is missing or cannot be read is never written over: the
// unlock is not recorded then, and the console says so.

#include <string>

namespace qm {

struct UnlockNotice {
  static constexpr int CUSTOM_CHARACTER = 11;

  // The panel's header and sender, once an unlock has been begun on this run screen.
  bool has_new_ach = false;
  std::string vic_text;
  std::string vic_sender;

  // Records unlock `target` (a key of "ach_queue_dic": 2 to 10 for characters, 1001 to
  // 1006 for difficulties) for a run of `portrait_id`. True when the unlock is new and
  // its line was added.
  bool ach_unlocked(int target, int portrait_id);

  // The panel line of an unlock: its translated name; for a difficulty "DIFFICULTY: "
  // and the name (1006 with "+1" after it). Empty for a target without a name.
  static std::string unlock_line(int target);
};

}  // namespace qm
