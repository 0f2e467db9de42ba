// File access inside the per-user data folder. Every path given here is relative to
// that folder, and paths built from data (slot names, archive folders, stock ids) are
// refused when they would leave it: "..", absolute paths, and symlinks that lead out.
// Writes are atomic: the old file stays whole unless the new one is complete on disk.
// Every failure is logged and answered as false / Unreadable, never as success.
#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace eng {

// Unreadable: the file is there but cannot be read (no permission, an I/O error, a refused
// path, or not a plain file: a folder, FIFO, socket or device is never read). TooLarge: it is past the reader's size limit and was not read at all.
enum class ReadStatus { Ok, Missing, Unreadable, TooLarge };

// The size limit of a read or write that names none: far above any file the game keeps.
inline constexpr std::uintmax_t DEFAULT_MAX_FILE_BYTES = std::uintmax_t{256} << 20;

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
// A file past `max_bytes` answers TooLarge without a byte of it read.
TextRead read_text(std::string_view relative, std::uintmax_t max_bytes = DEFAULT_MAX_FILE_BYTES);
// Temp file in the same folder, write, flush, fsync, rename. The parent folder must exist.
// Content past `max_bytes` is refused: the previous file stays as it is. A file that
// already holds exactly `content` is left as it is (and the write counts as done).
bool write_atomic(std::string_view relative, std::string_view content,
                  std::uintmax_t max_bytes = DEFAULT_MAX_FILE_BYTES);
// One file of a set written together: a plain name (no folder) and its whole text.
struct NamedText {
  NamedText(std::string name_, std::string text_,
            std::uintmax_t max_bytes_ = DEFAULT_MAX_FILE_BYTES)
      : name(std::move(name_)), text(std::move(text_)), max_bytes(max_bytes_) {}
  std::string name;
  std::string text;
  std::uintmax_t max_bytes = DEFAULT_MAX_FILE_BYTES;
  // A file that only grows at its end (a history): nonzero when the writer believes the
  // file holds text[0, append_at) followed by `old_tail` (what the new text replaces).
  // When the file is as the last set write of this process left it, with that size and
  // those last bytes, only text[append_at, end) is written, in place after the commit;
  // otherwise the file is compared and written whole as any other.
  std::size_t append_at = 0;
  std::string old_tail;
};
// Replaces several files of `folder` (made when missing) together: a kill at any moment
// leaves the old set or the new one, once finish_files_write(folder) has run. Only files
// whose text changed are written: one alone by write_atomic's own steps; more, or any
// appended in place, go, each synced, into "<folder>.next", which one rename turns into
// "<folder>.ready" (the commit) before they are renamed into place. An appended file's
// new end goes there as "@<name>" (its offset, a line break, the bytes), written into the
// file at that offset after the commit: doing it again after a kill gives the same file. A file's place holding a link or anything but a
// plain file is replaced, never followed. Afterwards the folder holds the set's files and
// nothing else, as a folder made anew would. Answers how many files changed, or nothing,
// with a console message, when the new set is not in place (not committed: the old set
// is whole; committed but a rename failed: finish_files_write completes it).
std::optional<int> write_files_atomic(std::string_view folder, const std::vector<NamedText>& files);
// Brings `folder` to a whole set after an interrupted write_files_atomic: a committed
// set is moved in, an uncommitted one dropped. Cheap when nothing was interrupted.
void finish_files_write(std::string_view folder);
// For tools only (the autoplay soak, benchmarks), never the game: with false, atomic
// writes skip their fsyncs. Files are still written whole and renamed into place, so a
// crash of the program loses nothing, but a crash of the machine may; the tools' data
// folders are thrown away anyway, and the syncs made a headless run wait on the disk.
void set_tools_skip_sync(bool skip);
// Renames a file inside the data folder; an existing file at `to` is replaced.
bool move_file(std::string_view from, std::string_view to);
// Temp files that an interrupted write left behind, here and in every folder below;
// call at start-up, before anything writes. Answers how many were removed.
int remove_stale_temp_files();

// Folders and entries
bool exists(std::string_view relative);
bool is_dir(std::string_view relative);
// The size of the plain file at `relative` (a link inside the data folder followed), or
// nothing when it is missing, refused, or not a plain file.
std::optional<std::uintmax_t> plain_file_size(std::string_view relative);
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
// For kill tests: called before every change made on the disk here (each step of a write,
// each folder made, each rename and removal), so a test's child process can die there.
using ChangeWatch = std::function<void()>;
void set_change_watch(ChangeWatch watch);
// Called before a file is opened for reading; a nonzero errno makes the open fail with it.
using ReadFaultHook = std::function<int(std::string_view relative)>;
void set_read_fault_hook(ReadFaultHook hook);

}  // namespace eng
