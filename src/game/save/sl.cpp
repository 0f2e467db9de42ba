#include "game/save/sl.h"

#include "engine/io/files.h"
#include "engine/io/log.h"
#include "game/catalogue/item_dic.h"
#include "game/core/main_screen.h"
#include "game/market/stock_file.h"
#include "game/save/broken_copy.h"
#include "game/save/file_limits.h"
#include "game/save/new_run.h"
#include "game/save/run_restore.h"
#include "game/save/slot_folder.h"
#include "game/title/save_num.h"

namespace qm {

sl::sl(MainScreen& main_screen, SaveNum& save_num)
    : Node("sl"),
      main_screen(main_screen),
      current_save_num(save_num.save_number),
      save_num_(&save_num) {}

std::string sl::slot_file(int save_num) {
  return SlotFolder::run_file(save_num);
}

std::string sl::archive_file(std::int64_t archive_numb) {
  return "archive/" + std::to_string(archive_numb) + "/archive.save";
}

bool sl::load_game() {
  const std::int64_t archive = save_num_->archive_id;
  save_num_->archive_id = 0;
  return load_game(archive);
}

bool sl::load_game(std::int64_t loading_archive_numb) {
  current_save_num = save_num_->save_number;
  const bool has_slot_file = eng::exists(slot_file(current_save_num));
  const bool has_archive_file =
      loading_archive_numb != 0 && eng::exists(archive_file(loading_archive_numb));
  if (!has_slot_file && !has_archive_file) {
    NewRun(main_screen, *save_num_, ItemDic::instance()).build();
    return true;
  }
  // An archive asked for is opened even when the slot holds a run.
  const std::string path =
      has_archive_file ? archive_file(loading_archive_numb) : slot_file(current_save_num);
  const std::string folder = has_archive_file ? StockFile::archive_folder(loading_archive_numb)
                                              : StockFile::slot_folder(current_save_num);
  RunRestore::ReadResult read = RunRestore::read(path, folder);
  if (!read.run) {
    // The slot keeps its file, and a copy goes aside for the player to send in; the run
    // screen goes back to the title rather than start a new run over it.
    if (read.refusal != RunRestore::Refusal::CannotOpen && !has_archive_file)
      keep_damaged_copy(path);
    return false;
  }
  RunRestore::apply(main_screen, *read.run, *save_num_);
  if (!has_archive_file && !main_screen.is_archived && main_screen.run_is_over()) {
    // The game closed while the run's end screen stood (the end saves the run first): a
    // finished run is never played on. It goes to the archive now and opens as an
    // archived run does, so it is archived once, here, and leaving writes nothing.
    main_screen.can_save = false;
    archive_finished_run();
    if (!main_screen.is_archived) {
      eng::log_info("The slot held a run that ended on its first day; it is not kept");
      return false;
    }
  }
  return true;
}

bool sl::slot_damaged(int save_num) {
  const std::string path = slot_file(save_num);
  if (!eng::exists(path)) return false;
  return !RunRestore::read(path, StockFile::slot_folder(save_num)).run.has_value();
}

void sl::keep_damaged_copy(const std::string& path) {
  const eng::TextRead text = eng::read_text(path, file_limits::RUN);
  if (!text.ok()) return;
  // Every start of the slot fails the same way: one copy of the same damage is enough.
  const std::string first = path + std::string(BROKEN_SUFFIX);
  const eng::TextRead kept = eng::read_text(first, file_limits::RUN);
  if (kept.ok() && kept.text == text.text) return;
  const std::string copy = broken_copy_name(path);
  if (eng::write_atomic(copy, text.text)) {
    eng::log_error("The damaged run file is kept as " + copy + "; the slot is left as it is");
  }
}

}  // namespace qm
