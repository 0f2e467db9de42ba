// A fresh, empty data folder for one test: creates a unique temporary folder, points the
// data folder at it, and on destruction removes it and restores the previous setting.
#pragma once

#include <filesystem>

namespace eng {

class TempDataDir {
 public:
  TempDataDir();
  ~TempDataDir();
  TempDataDir(const TempDataDir&) = delete;
  TempDataDir& operator=(const TempDataDir&) = delete;

  // The folder that stands in for the data folder.
  const std::filesystem::path& path() const { return path_; }

 private:
  std::filesystem::path parent_;  // removed with everything in it
  std::filesystem::path path_;
};

}  // namespace eng
