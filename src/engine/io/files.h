// File access inside the per-user data folder. Every path given here is relative to
// that folder, and paths built from data (slot names, archive folders, stock ids) are
// refused when they would leave it: "..", absolute paths, and symlinks that lead out.
// Writes are atomic: the old file stays whole unless the new one is complete on disk.
// Every failure is logged and answered as false / Unreadable, never as success.
#pragma once

#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace eng {

enum class ReadStatus { Ok, Missing, Unreadable };

struct TextRead {
  ReadStatus status = ReadStatus::Missing;
  std::string text;
  bool ok() const { return status == ReadStatus::Ok; }
};

struct DirEntry {
  std::string name;
  bool is_dir = false;
  bool operator==(const DirEntry&) const = default;
};

// The data folder
// $XDG_DATA_HOME/quillmore, else $HOME/.local/share/quillmore (created when missing),
// unless an override is set.
std::filesystem::path data_dir();
// Points the data folder at `dir` (tests, tools); an empty path removes the override.
void set_data_dir_override(const std::filesystem::path& dir);

// Confinement
// True when `relative` names something inside the data folder by its text alone.
// "" and "." name the folder itself.
bool is_confined_path(std::string_view relative);
// The full path for `relative`, or nothing (with a console message) when it is refused,
// also when an existing symlink on the way leads out of the data folder.
std::optional<std::filesystem::path> resolve_data_path(std::string_view relative);

// Reading and writing
TextRead read_text(std::string_view relative);
// Temp file in the same folder, write, flush, fsync, rename. The parent folder must exist.
bool write_atomic(std::string_view relative, std::string_view content);

// Folders and entries
bool exists(std::string_view relative);
bool is_dir(std::string_view relative);
// Files and folders directly inside, sorted by name; empty when missing or refused.
std::vector<DirEntry> list_dir(std::string_view relative = "");
// Creates every missing folder on the way; true when the folder exists afterwards.
bool make_dir(std::string_view relative);
// Removes one file; true when it is gone afterwards (a missing file counts as gone).
bool remove_file(std::string_view relative);
// Removes a folder and everything in it; symlinks inside are removed, never followed.
// The data folder itself cannot be removed this way.
bool remove_dir(std::string_view relative);

// Fault injection for tests: the steps of an atomic write, in order.
enum class WriteStep { Open, Write, Sync, Rename };
// Called before each step; answering true makes that step fail as if the disk had.
using WriteFaultHook = std::function<bool(WriteStep step)>;
void set_write_fault_hook(WriteFaultHook hook);

}  // namespace eng
