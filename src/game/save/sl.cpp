#include "game/save/sl.h"

#include "engine/io/files.h"
#include "engine/io/log.h"
#include "game/catalogue/item_dic.h"
#include "game/core/main_screen.h"
#include "game/save/new_run.h"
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
  if (has_slot_file || has_archive_file) {
    // Restoring comes with the saved run; never build a new run over a saved one.
    eng::log_warn(
        "A saved run is waiting in " +
        (has_archive_file ? archive_file(loading_archive_numb) : slot_file(current_save_num)) +
        ", and saved runs cannot be opened yet");
    return false;
  }
  NewRun(main_screen, *save_num_, ItemDic::instance()).build();
  return true;
}

}  // namespace qm
