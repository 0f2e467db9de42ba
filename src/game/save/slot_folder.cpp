#include "game/save/slot_folder.h"

#include <utility>

#include "engine/io/files.h"
#include "engine/io/log.h"
#include "game/market/stock_file.h"
#include "game/save/save_loader.h"

namespace qm {

std::string SlotFolder::folder(int save_num) {
  return StockFile::slot_folder(save_num);
}

std::string SlotFolder::run_file(int save_num) {
  const std::string n = std::to_string(save_num);
  return folder(save_num) + "/savejson" + n + ".save";
}

std::string SlotFolder::next_folder(int save_num) {
  return folder(save_num) + ".next";
}

std::string SlotFolder::old_folder(int save_num) {
  return folder(save_num) + ".old";
}

bool SlotFolder::write(int save_num, const SaveLoader& record,
                       const std::vector<StockCandles>& stocks) {
  return write(save_num, SaveLoader(record), stocks);
}

bool SlotFolder::write(int save_num, SaveLoader&& record,
                       const std::vector<StockCandles>& stocks) {
  recover(save_num);
  const std::string slot = folder(save_num);
  const std::string next = next_folder(save_num);
  const std::string old = old_folder(save_num);
  if (eng::is_dir(next)) eng::remove_dir(next);
  if (!eng::make_dir(next)) return false;

  // Every file of the new slot, written whole before anything of the old one moves.
  bool written = true;
  for (const auto& [rand_id, candles] : stocks) {
    written = written && StockFile::write(next + "/" + std::to_string(rand_id) + ".save", *candles);
  }
  const std::string run_name = run_file(save_num).substr(slot.size());
  written = written && std::move(record).write(next + run_name);
  if (!written) {
    eng::remove_dir(next);
    eng::log_error("The run was not saved; " + slot + " keeps the last save");
    return false;
  }

  if (eng::is_dir(slot) && !eng::move_file(slot, old)) {
    eng::remove_dir(next);
    return false;
  }
  if (!eng::move_file(next, slot)) {
    if (eng::is_dir(old)) eng::move_file(old, slot);
    eng::log_error("The run was not saved; " + slot + " keeps the last save");
    return false;
  }
  if (eng::is_dir(old)) eng::remove_dir(old);
  return true;
}

void SlotFolder::recover(int save_num) {
  const std::string slot = folder(save_num);
  const std::string next = next_folder(save_num);
  const std::string old = old_folder(save_num);
  // The old slot is moved aside only once the new files are all written, so with it
  // aside and no slot, the new folder is whole.
  if (!eng::is_dir(slot) && eng::is_dir(old)) {
    if (eng::is_dir(next)) {
      eng::log_info("Finishing the interrupted save of " + slot);
      eng::move_file(next, slot);
    } else {
      eng::log_info("Restoring " + slot + " after an interrupted save");
      eng::move_file(old, slot);
    }
  }
  // Killed before the swap: the new files never counted.
  if (eng::is_dir(next)) eng::remove_dir(next);
  if (eng::is_dir(old)) eng::remove_dir(old);
}

void SlotFolder::recover_all() {
  for (int n = 1; n <= SLOT_COUNT; ++n) recover(n);
}

}  // namespace qm
