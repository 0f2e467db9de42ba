#include "engine/io/temp_data_dir.h"

#include <cstdlib>
#include <string>

#include "engine/io/files.h"
#include "engine/io/log.h"

namespace fs = std::filesystem;

namespace eng {

TempDataDir::TempDataDir() {
  std::error_code ec;
  fs::path base = fs::temp_directory_path(ec);
  if (ec) base = "/tmp";
  std::string pattern = (base / "quillmore-test-XXXXXX").string();
  if (::mkdtemp(pattern.data()) == nullptr) {
    log_error("cannot create a temporary data folder under " + base.string());
    return;
  }
  parent_ = pattern;
  // One level down, so tests may also place things next to the data folder (symlink targets).
  path_ = parent_ / "quillmore";
  fs::create_directories(path_, ec);
  set_data_dir_override(path_);
}

TempDataDir::~TempDataDir() {
  set_data_dir_override({});
  if (parent_.empty()) return;
  std::error_code ec;
  fs::remove_all(parent_, ec);
}

}  // namespace eng
