#pragma once
// RunRecord copies a run screen's state into a fresh saved-run record: each key of the
// run file from the part of the screen that owns the value. An open day-end shop is
// copied too: its offers, prices and what this visit took, and which of its paths is on
// screen (the card choice, the real shop or an open pack). A load hands the offers back
// to the shop before it opens, then its progress, then its phase
// (run_restore_shop.cpp). Run state a change adds joins the copy here and the load
// there.

#include <string>
#include <vector>

#include "game/save/save_loader.h"

namespace qm {

class MainScreen;

class RunRecord {
 public:
  RunRecord() = delete;

  // The record of the run as it stands, before the values written in place of others
  // (the record's writer applies those).
  static SaveLoader of(MainScreen& main);

  // The record of one save, with the run's full deck, discards and hand lent to it
  // (moved in, not copied) and given back to the run when it goes. Writing a record
  // changes nothing of its decks, so the run gets them back as they were.
  class Lent {
   public:
    explicit Lent(MainScreen& main);
    ~Lent();
    Lent(const Lent&) = delete;
    Lent& operator=(const Lent&) = delete;
    SaveLoader& record() { return record_; }

   private:
    MainScreen& main_;
    SaveLoader record_;
    bool lent_ = false;
  };

  // The keys whose values differ between two records, in file order: what a run loaded
  // from `saved` lost or changed. The wall-clock play time and the camera's drift move
  // on by themselves and are left out, as is the stocks' process-wide stock_id; deck
  // objects compare by key, not by order.
  static std::vector<std::string> changed_keys(const SaveLoader& saved, const SaveLoader& now);
};

}  // namespace qm
