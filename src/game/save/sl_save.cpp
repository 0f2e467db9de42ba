// Saving a run at the day cycle's fixed moments, and the leaving work of the run screen.
#include <algorithm>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "engine/io/files.h"
#include "engine/io/log.h"
#include "engine/io/os.h"
#include "game/core/main_screen.h"
#include "game/market/stock.h"
#include "game/market/stock_file.h"
#include "game/save/file_limits.h"
#include "game/save/meta_file.h"
#include "game/save/run_archive.h"
#include "game/save/run_record.h"
#include "game/save/save_loader.h"
#include "game/save/sl.h"
#include "game/save/slot_folder.h"
#include "game/title/save_num.h"

namespace qm {
namespace {

// The run file last written into an archive folder, and its text.
struct ArchivedRun {
  std::string path;
  std::string text;
};

// Per thread, as the tests run separate runs side by side.
ArchivedRun& archived_run() {
  thread_local ArchivedRun run;
  return run;
}

// The archive copy of the run and every candle file of its stocks hold exactly the texts
// written to them, which the game's readers read back as the run: comparing the bytes
// keeps that promise without decoding every file again.
bool archive_reads_back(const MainScreen& m) {
  const std::string path = RunArchive::run_file(m.archive_id);
  const eng::TextRead run = eng::read_text(path, file_limits::RUN);
  const ArchivedRun written = std::exchange(archived_run(), {});
  if (written.path != path || !run.ok() || run.text != written.text) {
    eng::log_error("Archive copy does not read back: " + path);
    return false;
  }
  return std::all_of(m.all_stocks().begin(), m.all_stocks().end(), [&m](const stock* s) {
    return StockFile::holds(StockFile::archive_path(m.archive_id, s->rand_id), s->my_data);
  });
}

}  // namespace

bool sl::save() {
  MainScreen& m = main_screen;
  if (!m.ensure_selected_stock()) return true;
  if (m.tutorial_enabled) return true;
  // A new run saves once its set-up (the difficulty's perks) is done; a START DAY
  // pressed before then waits for the next save moment.
  if (m.is_new_save && m.on_load) return true;
  // An archived run opened for viewing writes nothing.
  if (m.is_archived && m.archive_id != 0) return true;

  const double now = static_cast<double>(eng::unix_time());
  m.total_play_time += std::max(0.0, now - m.start_time);
  m.start_time = now;
  if (m.is_archived) m.archive_id = leaving_archive_id_ ? leaving_archive_id_ : RunArchive::free_id();

  bool written = save_game();
  MetaFile::save_global();
  m.save_settings();
  return written;
}

bool sl::save_game() {
  if (!main_screen.ensure_selected_stock()) return false;
  RunRecord::Lent lent(main_screen);
  return actual_save(std::move(lent.record()));
}

bool sl::actual_save(const SaveLoader& data) {
  return actual_save(SaveLoader(data));
}

bool sl::actual_save(SaveLoader&& data) {
  MainScreen& m = main_screen;
  if (!m.is_archived) {
    // The run file and its candle files replace the slot's in one step.
    std::vector<SlotFolder::StockCandles> stocks;
    for (const stock* s : m.all_stocks()) stocks.emplace_back(s->rand_id, &s->my_data);
    return SlotFolder::write(current_save_num, std::move(data), stocks);
  }
  // A new archive folder: the slot stays until this copy reads back (leave()).
  bool written = true;
  for (const stock* s : m.all_stocks()) written = s->save_stock_file() && written;
  const std::string path = RunArchive::run_file(m.archive_id);
  std::optional<std::string> text = std::move(data).to_text();
  if (text && SaveLoader::write_text(path, *text)) {
    archived_run() = {path, std::move(*text)};
    return written;
  }
  eng::log_error("The run could not be saved to " + path);
  return false;
}

void sl::leave() {
  MainScreen& m = main_screen;
  const int difficulty = save_num_->difficulty;
  const int character = save_num_->current_char;
  MetaFile::edit([&](MetaFile::Json& meta) {
    meta["last_difficulty"] = difficulty;
    meta["last_char"] = character;
  });

  if (m.shop_loaded && m.can_save) {
    save();
  } else if (!m.can_save && !m.is_archived) {
    archive_finished_run();
  }
  eng::log_info("MAINSCREEN EXITING");
  m.save_settings();
  MetaFile::meta_backup();
}

void sl::archive_finished_run() {
  MainScreen& m = main_screen;
  // A finished run goes to the archive with its slot set aside under the archive's id,
  // so at every moment it is in one of the two: the slot is deleted only once the copy
  // reads back, and put back when it does not (a kill meanwhile: the launch's recovery).
  const int slot = save_num_->save_number;
  if (m.archive_id == 0 && m.calendar.today_rework_day() != 1 && !m.tutorial_enabled) {
    const std::int64_t id = RunArchive::free_id();
    if (!SlotFolder::set_aside(slot, id)) {
      eng::log_error("The finished run could not be archived; its slot is kept");
    } else {
      m.is_archived = true;
      leaving_archive_id_ = id;
      const bool archived = save() && archive_reads_back(m);
      leaving_archive_id_ = 0;
      if (archived) {
        SlotFolder::drop_set_aside(slot, id);
      } else {
        eng::log_error("The finished run could not be archived; its slot is kept");
        SlotFolder::put_back(slot, id);
      }
    }
  } else {
    empty_slot(slot);
  }
}

void sl::empty_slot(int save_num) {
  SlotFolder::empty(save_num);
}

}  // namespace qm
