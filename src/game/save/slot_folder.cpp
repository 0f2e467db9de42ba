/*
 * Keeps a run's files together on disk by building a slot's paths from one folder name plus a
 * suffix and moving whole folders between those names. write() turns the record and candles into
 * named texts and hands them to one atomic write. Leaving a slot goes through set_aside(), then
 * either drop_set_aside() or put_back(). Nothing is remembered in memory between calls: recover()
 * works out what was cut short from the folders it finds, so empty() and set_aside() run it before
 * they move anything.
 */
#include "game/save/slot_folder.h"

#include <optional>
#include <utility>

#include "engine/io/files.h"
#include "engine/io/log.h"
#include "game/market/save_stock_data.h"
#include "game/market/stock_file.h"
#include "game/save/file_limits.h"
#include "game/save/run_archive.h"
#include "game/save/run_restore.h"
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

// The record is spent even when the answer is false, so a caller that wants to try again needs its
// own copy.
bool SlotFolder::write(int save_num, SaveLoader&& record,
                       const std::vector<StockCandles>& stocks) {
  // An interrupted commit is finished by the write itself.
  recover_swap(save_num);
  const std::string slot = folder(save_num);
  std::vector<eng::NamedText> files;
  files.reserve(stocks.size() + 1);
  for (const auto& [rand_id, candles] : stocks) {
    std::string name = std::to_string(rand_id) + ".save";
    // A day's candles are appended to the file: the old days stay on the disk as they are.
    std::size_t append_at = 0;
    // text_of() gets the path of the file now in the slot and may set append_at; a value still at
    // 0 leaves the entry without append settings.
    std::string text = StockFile::text_of(slot + "/" + name, *candles, &append_at);
    eng::NamedText& file = files.emplace_back(std::move(name), std::move(text), file_limits::CANDLES);
    if (append_at) {
      file.append_at = append_at;
      file.old_tail = SaveStockData::TEXT_END;
    }
  }
  std::optional<std::string> run = std::move(record).to_text();
  if (run) {
    // write_files_atomic() takes names relative to the slot: for slot 2, "save2/savejson2.save"
    // loses its first 6 characters and becomes "savejson2.save".
    files.push_back({run_file(save_num).substr(slot.size() + 1), std::move(*run), file_limits::RUN});
  }
  // A record that gives no text stops here before the disk is touched, so new candle files never
  // join an old run file.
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

std::string SlotFolder::gone_folder(int save_num) {
  return folder(save_num) + ".gone";
}

std::string SlotFolder::left_folder(int save_num, std::int64_t archive_id) {
  return folder(save_num) + ".left." + std::to_string(archive_id);
}

// recover() comes first: it deletes an old gone folder that would stand in the way of the rename,
// and it may put back a set-aside slot, which is then emptied too. A missing slot folder counts as
// emptied.
bool SlotFolder::empty(int save_num) {
  recover(save_num);
  const std::string slot = folder(save_num);
  if (!eng::is_dir(slot)) return true;
  const std::string gone = gone_folder(save_num);
  if (!eng::move_file(slot, gone)) return false;
  eng::remove_dir(gone);
  eng::make_dir(slot);
  return true;
}

// Also true when there is no slot folder; put_back() then finds nothing set aside and returns.
bool SlotFolder::set_aside(int save_num, std::int64_t archive_id) {
  recover(save_num);
  const std::string slot = folder(save_num);
  return !eng::is_dir(slot) || eng::move_file(slot, left_folder(save_num, archive_id));
}

void SlotFolder::drop_set_aside(int save_num, std::int64_t archive_id) {
  eng::remove_dir(left_folder(save_num, archive_id));
  eng::make_dir(folder(save_num));
}

void SlotFolder::put_back(int save_num, std::int64_t archive_id) {
  const std::string left = left_folder(save_num, archive_id);
  if (!eng::is_dir(left)) return;
  const std::string slot = folder(save_num);
  // Only an empty folder can stand in the slot's place meanwhile.
  if (eng::is_dir(slot) && eng::list_dir(slot).empty()) eng::remove_dir(slot);
  // A slot folder that still has files wins: the set-aside folder stays where it is and the next
  // recover() meets it again.
  if (!eng::is_dir(slot)) eng::move_file(left, slot);
}

void SlotFolder::recover(int save_num) {
  // The swap is settled first, so that the slot folder is in its place when the file write is
  // finished inside it.
  recover_swap(save_num);
  eng::finish_files_write(folder(save_num));
  if (eng::is_dir(gone_folder(save_num))) eng::remove_dir(gone_folder(save_num));
  const std::string prefix = std::string(StockFile::slot_folder(save_num)) + ".left.";
  for (const eng::DirEntry& entry : eng::list_dir()) {
    if (!entry.is_dir || !entry.name.starts_with(prefix)) continue;
    const std::string digits = entry.name.substr(prefix.size());
    // At most 18 digits, as 999999999999999999 still fits in 64 bits while a 19-digit number may
    // not, and stoll() would throw. "save1.left.42" gives id 42; a folder with another ending is
    // skipped.
    if (digits.empty() || digits.size() > 18 ||
        digits.find_first_not_of("0123456789") != std::string::npos)
      continue;
    const std::int64_t id = std::stoll(digits);
    // The texts that were written are gone with the process that wrote them, so the copy is not
    // compared byte for byte here but has to read as a run.
    const bool archived =
        RunRestore::read(RunArchive::run_file(id), StockFile::archive_folder(id)).run.has_value();
    if (archived) {
      eng::log_info("Finishing the interrupted archiving of " + folder(save_num));
      drop_set_aside(save_num, id);
    } else {
      eng::log_info("Keeping " + folder(save_num) + ": its archive copy was not finished");
      put_back(save_num, id);
    }
  }
}

void SlotFolder::recover_all() {
  for (int n = 1; n <= SLOT_COUNT; ++n) recover(n);
}

}  // namespace qm
