#pragma once
// SlotFolder writes a save slot ("save<N>": the run file and the candle files of the
// run's stocks) as one step. The new files go into "save<N>.next" first; only when all
// of them are written is the slot swapped for it (the slot becomes "save<N>.old", the
// new folder becomes the slot, the old one is removed). A kill at any moment leaves the
// slot whole, old or new: recover() finishes or undoes an interrupted swap, and every
// start of the game runs it before anything reads a slot.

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
  static std::string old_folder(int save_num);

  // Writes the whole slot as one step. False, with a console line, when a file could not
  // be written or the swap failed; the slot then holds what it held before.
  static bool write(int save_num, const SaveLoader& record,
                    const std::vector<StockCandles>& stocks);
  // The same, spending `record` (SaveLoader::write &&) instead of copying it.
  static bool write(int save_num, SaveLoader&& record, const std::vector<StockCandles>& stocks);
  // Brings the slot to a whole state after an interrupted write: the new files when they
  // were complete, else the old ones. Does nothing for a slot that was not being written.
  static void recover(int save_num);
  static void recover_all();
};

}  // namespace qm
