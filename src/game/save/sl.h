#pragma once
// The run screen's save loader (`sl`): a child node of the run screen that holds the
// screen and the slot it was built for. Every run starts with load_game(). For now it
// builds new runs only: a slot (or an archive) that already holds a run file is left
// untouched and the load answers false, which sends the player back to the title
// screen rather than starting a new run over a saved one.

#include <cstdint>
#include <string>

#include "engine/core/node.h"

namespace qm {

class MainScreen;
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

  // Where the run files are
  static std::string slot_file(int save_num);
  static std::string archive_file(std::int64_t archive_numb);

  MainScreen& main_screen;
  int current_save_num = 1;

 private:
  SaveNum* save_num_;
};

}  // namespace qm
