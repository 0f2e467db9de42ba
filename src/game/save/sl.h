#pragma once
// The run screen's save loader (`sl`): a child node of the run screen that holds the
// screen and the slot it was built for. Every run starts with load_game(): a slot with
// a run file gets its run back (RunRestore), an archive number opens that finished run
// for viewing, and an empty slot gets a new run. A run file that cannot be restored is
// never replaced: the load answers false (back to the title screen), the slot keeps
// its file and a copy of it is kept aside.
//
// It also saves the run (save(), at the day cycle's fixed moments) and does the leaving
// work of the run screen (leave()): a finished run goes to the archive, and only once
// the archive reads back is the slot emptied.

#include <cstdint>
#include <string>

#include "engine/core/node.h"

namespace qm {

class MainScreen;
class SaveLoader;
class SaveNum;

class sl : public eng::Node {
 public:
  // Construction: the screen it loads into and the set-up it reads (the slot number
  // is taken from the set-up now)
  sl(MainScreen& main_screen, SaveNum& save_num);

  // Loading
  // Takes the set-up's archive number, then resets it to 0 so the next start opens
  // the slot again.
  bool load_game();
  bool load_game(std::int64_t loading_archive_numb);
  // The slot holds a run file that cannot be restored (it stays so until deleted).
  static bool slot_damaged(int save_num);

  // Saving
  // The run screen's one save: nothing without a stock, for the tutorial, while a new
  // run is still being set up, or for an archived run opened for viewing; otherwise the
  // run's candle files, then its run file, into the slot or (a finished run being
  // archived) into a new archive folder, then the settings and, when missing, the meta
  // file. False when something should have been written and was not.
  bool save();
  // The run screen's state as a record, written by actual_save.
  bool save_game();
  bool actual_save(const SaveLoader& data);
  bool actual_save(SaveLoader&& data);  // the same, spending `data` instead of copying it
  // Leaving the run screen: the run's character and difficulty into the meta file, a
  // live run in the shop saved, a finished run archived and its slot emptied, a run that
  // never got past day 1 discarded, then the settings and the meta file's backup.
  void leave();
  // A finished run leaves its slot: into a new archive folder, the slot emptied once the
  // copy reads back; a run of day 1 or the tutorial is not kept. The run screen then
  // holds an archived run (is_archived), unless it was not kept.
  void archive_finished_run();
  // Removes every file of the slot's folder, in one step a kill cannot split.
  static void empty_slot(int save_num);

  // Where the run files are
  static std::string slot_file(int save_num);
  static std::string archive_file(std::int64_t archive_numb);

  MainScreen& main_screen;
  int current_save_num = 1;

 private:
  static void keep_damaged_copy(const std::string& path);

  SaveNum* save_num_;
  // The archive id a finished run is leaving its slot for, while it is written.
  std::int64_t leaving_archive_id_ = 0;
};

}  // namespace qm
