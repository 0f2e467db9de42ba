// A FIFO, a folder or a device in the place of a save file is reported and taken as a
// damaged file: nothing is read from it, nothing waits on it, and it is left where it is.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "engine/io/files.h"
#include "engine/io/log_capture.h"
#include "engine/io/temp_data_dir.h"
#include "game/market/stock_file.h"
#include "game/save/global_settings.h"
#include "game/save/meta_file.h"
#include "game/save/save_loader.h"
#include "game/save/sl.h"
#include "game/save/slot_folder.h"

namespace qm {
namespace {

namespace fs = std::filesystem;

constexpr std::int64_t STOCK = 4242;

enum class Kind { Fifo, Folder, Device };

// Puts a file of `kind` at `relative`; false where the test may not make one (a device
// needs root).
bool put_odd_file(const std::string& relative, Kind kind) {
  const fs::path full = eng::data_dir() / relative;
  std::error_code ignored;
  fs::remove_all(full, ignored);
  switch (kind) {
    case Kind::Fifo:
      return ::mkfifo(full.c_str(), 0644) == 0;
    case Kind::Folder:
      return fs::create_directory(full, ignored);
    case Kind::Device:  // the numbers of /dev/zero: it never runs dry
      return ::mknod(full.c_str(), S_IFCHR | 0644, makedev(1, 5)) == 0;
  }
  return false;
}

bool is_still_odd(const std::string& relative) {
  struct stat st {};
  return ::lstat((eng::data_dir() / relative).c_str(), &st) == 0 && !S_ISREG(st.st_mode);
}

void write_sound_slot() {
  SaveLoader record;
  record.stock_data[0].rand_id = STOCK;
  CandleDic candles;
  candles[1] = Candle{10, 11, 9, 10, 1};
  ASSERT_TRUE(SlotFolder::write(1, record, {{STOCK, &candles}}));
  ASSERT_FALSE(sl::slot_damaged(1));
}

TEST(OddSaveFiles, ARunOrCandleFileThatIsNoPlainFileLeavesTheSlotDamaged) {
  for (const std::string& place : {SlotFolder::run_file(1), StockFile::slot_path(1, STOCK)}) {
    for (Kind kind : {Kind::Fifo, Kind::Folder, Kind::Device}) {
      SCOPED_TRACE(place + " kind " + std::to_string(static_cast<int>(kind)));
      eng::TempDataDir data;
      write_sound_slot();
      if (!put_odd_file(place, kind)) continue;
      eng::LogCapture log;
      EXPECT_TRUE(sl::slot_damaged(1));
      EXPECT_TRUE(log.contains(eng::LogLevel::Warn, place));
      EXPECT_TRUE(is_still_odd(place));
    }
  }
}

TEST(OddSaveFiles, AMetaOrSettingsFileThatIsNoPlainFileReadsAsDamaged) {
  for (Kind kind : {Kind::Fifo, Kind::Folder, Kind::Device}) {
    SCOPED_TRACE(static_cast<int>(kind));
    eng::TempDataDir data;
    const std::string meta(MetaFile::META_FILE);
    const std::string settings(global_settings::FILE_NAME);
    if (!put_odd_file(meta, kind) || !put_odd_file(settings, kind)) continue;
    eng::LogCapture log;
    EXPECT_NE(MetaFile::read().status, eng::ReadStatus::Ok);
    EXPECT_TRUE(log.contains(eng::LogLevel::Warn, meta));
    // The settings in force are the defaults, as for a damaged file.
    EXPECT_EQ(global_settings::load_file(), global_settings::defaults());
    EXPECT_TRUE(log.contains(eng::LogLevel::Warn, settings));
    EXPECT_TRUE(is_still_odd(meta));
  }
}

}  // namespace
}  // namespace qm
