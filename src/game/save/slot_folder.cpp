#include "game/save/slot_folder.h"

#include <optional>
#include <utility>

#include "engine/io/files.h"
#include "engine/io/log.h"
#include "game/market/stock_file.h"
#include "game/save/file_limits.h"
#include "game/save/save_loader.h"

namespace qm {

namespace {
void recover_swap(int save_num);
}  // namespace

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

std::string SlotFolder::ready_folder(int save_num) {
  return folder(save_num) + ".ready";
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
  // An interrupted commit is finished by the write itself.
  recover_swap(save_num);
  const std::string slot = folder(save_num);
  std::vector<eng::NamedText> files;
  files.reserve(stocks.size() + 1);
  for (const auto& [rand_id, candles] : stocks) {
    std::string name = std::to_string(rand_id) + ".save";
    std::string text = StockFile::text_of(slot + "/" + name, *candles);
    files.push_back({std::move(name), std::move(text), file_limits::CANDLES});
  }
  std::optional<std::string> run = std::move(record).to_text();
  if (run) {
    files.push_back({run_file(save_num).substr(slot.size() + 1), std::move(*run), file_limits::RUN});
  }
  if (!run || !eng::write_files_atomic(slot, files)) {
    eng::log_error("The run was not saved; " + slot + " keeps the last save");
    return false;
  }
  return true;
}

namespace {

// A slot whose save of an earlier version was interrupted in its folder swap.
void recover_swap(int save_num) {
  const std::string slot = SlotFolder::folder(save_num);
  const std::string old = SlotFolder::old_folder(save_num);
  // The swap of earlier versions moved the old slot aside only once the new folder was
  // whole, so with it aside and no slot, the new folder is the save.
  if (eng::is_dir(old)) {
    const std::string next = SlotFolder::next_folder(save_num);
    if (!eng::is_dir(slot)) {
      if (eng::is_dir(next)) {
        eng::log_info("Finishing the interrupted save of " + slot);
        eng::move_file(next, slot);
      } else {
        eng::log_info("Restoring " + slot + " after an interrupted save");
        eng::move_file(old, slot);
      }
    }
    if (eng::is_dir(old)) eng::remove_dir(old);
  }
}

}  // namespace

void SlotFolder::recover(int save_num) {
  recover_swap(save_num);
  eng::finish_files_write(folder(save_num));
}

void SlotFolder::recover_all() {
  for (int n = 1; n <= SLOT_COUNT; ++n) recover(n);
}

}  // namespace qm
