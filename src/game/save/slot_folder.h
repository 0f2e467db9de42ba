#pragma once
// SlotFolder writes a save slot ("save<N>": the run file and the candle files of the
// run's stocks) as one step. Only the files whose text changed are written: one alone is
// replaced atomically in place; more go into "save<N>.next" first, which one rename turns
// into "save<N>.ready" once all are written and synced (the commit), and are then renamed
// into the slot. A kill at any moment leaves the slot whole, old or new, once recover()
// has run: it moves a committed set in and drops one that never was. Every start of the
// game runs it before anything reads a slot. Slots saved by earlier versions, which
// swapped the whole folder for "save<N>.next" by way of "save<N>.old", have the same
// files and load as they are; recover() also finishes or undoes such a swap.

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "game/market/candle.h"

namespace qm {

class SaveLoader;

class SlotFolder {
 public:
  static constexpr int SLOT_COUNT = 3;

  // One stock's candles, under its file id.
  using StockCandles = std::pair<std::int64_t, const CandleDic*>;

  SlotFolder() = delete;

  static std::string folder(int save_num);
  static std::string run_file(int save_num);
  static std::string next_folder(int save_num);
  static std::string ready_folder(int save_num);
  // Only the folder swap of earlier versions made it.
  static std::string old_folder(int save_num);

  // Writes the whole slot as one step. False, with a console line, when a file could not
  // be written or the commit failed; the slot then holds what it held before.
  static bool write(int save_num, const SaveLoader& record,
                    const std::vector<StockCandles>& stocks);
  // The same, spending `record` (SaveLoader::write &&) instead of copying it.
  static bool write(int save_num, SaveLoader&& record, const std::vector<StockCandles>& stocks);
  // Leaving a slot. Its folder leaves in one rename, so a kill never splits a run's files:
  // emptied, it becomes "save<N>.gone" and is then deleted; when its finished run goes to
  // archive folder <id>, it is first set aside as "save<N>.left.<id>", deleted once that
  // copy reads back and put back when it does not. The empty slot folder is made again.
  static std::string gone_folder(int save_num);
  static std::string left_folder(int save_num, std::int64_t archive_id);
  static bool empty(int save_num);
  // False, with the slot as it was, when the folder could not be moved aside.
  static bool set_aside(int save_num, std::int64_t archive_id);
  static void drop_set_aside(int save_num, std::int64_t archive_id);
  static void put_back(int save_num, std::int64_t archive_id);

  // Brings the slot to a whole state after an interrupted write: the new files when they
  // were committed, else the old ones. Does nothing for a slot that was not being written.
  // An interrupted leaving is finished: a slot set aside is deleted when its archive copy
  // reads back as a run, else put back; an emptied one is deleted.
  static void recover(int save_num);
  static void recover_all();
};

}  // namespace qm
