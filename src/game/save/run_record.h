#pragma once
// RunRecord copies a run screen's state into a fresh saved-run record: each key of the
// run file from the part of the screen that owns the value. Keys of parts not built yet
// (the life layer, the shop's panels) keep the record's new-run values; when such a part
// arrives its fields join the copy here.

#include "game/save/save_loader.h"

namespace qm {

class MainScreen;

class RunRecord {
 public:
  RunRecord() = delete;

  // The record of the run as it stands, before the values written in place of others
  // (the record's writer applies those).
  static SaveLoader of(MainScreen& main);
};

}  // namespace qm
