#include "engine/io/files.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iterator>
#include <map>
#include <mutex>
#include <optional>

#include "engine/io/log.h"

namespace fs = std::filesystem;

namespace eng {
namespace {

std::mutex& dir_mutex() {
  static std::mutex mutex;
  return mutex;
}

fs::path& override_slot() {
  static fs::path dir;
  return dir;
}

WriteFaultHook& fault_slot() {
  static WriteFaultHook hook;
  return hook;
}

ChangeWatch& change_watch_slot() {
  static ChangeWatch watch;
  return watch;
}

void about_to_change() {
  if (const ChangeWatch& watch = change_watch_slot()) watch();
}

bool injected_fault(WriteStep step) {
  about_to_change();
  const WriteFaultHook& hook = fault_slot();
  return hook && hook(step);
}

ReadFaultHook& read_fault_slot() {
  static ReadFaultHook hook;
  return hook;
}

int injected_read_fault(std::string_view relative) {
  const ReadFaultHook& hook = read_fault_slot();
  return hook ? hook(relative) : 0;
}

// Calls `each` with every part of `relative` between slashes, empty parts and "." left
// out; stops early when it answers false. Every file operation checks its path, so no
// fs::path is built for it.
template <class Each>
bool each_part(std::string_view relative, Each each) {
  while (!relative.empty()) {
    const std::size_t slash = relative.find('/');
    const std::string_view part = relative.substr(0, slash);
    if (!part.empty() && part != "." && !each(part)) return false;
    if (slash == std::string_view::npos) break;
    relative.remove_prefix(slash + 1);
  }
  return true;
}

// The temp file name an atomic write uses: ".<name>.<pid>.<count>.tmp".
bool is_temp_file_name(const std::string& name) {
  constexpr std::string_view suffix = ".tmp";
  if (name.size() < 1 + suffix.size() || name.front() != '.' || !name.ends_with(suffix))
    return false;
  std::string_view rest(name.data() + 1, name.size() - 1 - suffix.size());
  // Two runs of digits at the end, each after a dot, and a name before them.
  for (int run = 0; run < 2; ++run) {
    const std::size_t dot = rest.rfind('.');
    if (dot == std::string_view::npos || dot + 1 == rest.size()) return false;
    for (char c : rest.substr(dot + 1))
      if (c < '0' || c > '9') return false;
    rest = rest.substr(0, dot);
  }
  return !rest.empty();
}

const char* step_name(WriteStep step) {
  switch (step) {
    case WriteStep::Open:
      return "create the temporary file";
    case WriteStep::Write:
      return "write";
    case WriteStep::Sync:
      return "flush to disk";
    case WriteStep::Rename:
      return "replace the old file";
  }
  return "write";
}

fs::path default_data_dir() {
  const char* xdg = std::getenv("XDG_DATA_HOME");
  // A relative XDG_DATA_HOME is invalid by its own rules and is ignored.
  if (xdg && *xdg && fs::path(xdg).is_absolute()) return fs::path(xdg) / "quillmore";
  const char* home = std::getenv("HOME");
  if (home && *home) return fs::path(home) / ".local" / "share" / "quillmore";
  std::error_code ec;
  fs::path tmp = fs::temp_directory_path(ec);
  if (ec) tmp = "/tmp";
  log_warn("neither XDG_DATA_HOME nor HOME is set; keeping data in " + tmp.string());
  return tmp / "quillmore";
}

// True when `inner` is `outer` or lies below it (both canonical).
bool lies_within(const fs::path& inner, const fs::path& outer) {
  auto in = inner.begin();
  for (auto out = outer.begin(); out != outer.end(); ++out, ++in) {
    if (out->empty()) continue;  // trailing separator of the folder
    if (in == inner.end() || *in != *out) return false;
  }
  return true;
}

// True when `relative` has no component other than "" and ".", i.e. names the folder itself.
bool names_root(std::string_view relative) {
  return each_part(relative, [](std::string_view) { return false; });
}

std::string quoted(std::string_view relative) {
  return "'" + std::string(relative) + "'";
}

bool write_all(int fd, std::string_view content) {
  const char* data = content.data();
  std::size_t left = content.size();
  while (left > 0) {
    ssize_t n = ::write(fd, data, left);
    if (n < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    data += n;
    left -= static_cast<std::size_t>(n);
  }
  return true;
}

std::atomic<bool> skip_sync{false};

struct WriteFailure {
  WriteStep step;
  int error;
};

// Writes `content` to the open `fd`, syncs it (unless tools skip syncing) and closes it,
// whatever happens; the step that failed, with its error, or nothing.
std::optional<WriteFailure> write_sync_close(int fd, std::string_view content) {
  const auto failed = [fd](WriteStep step, int error) {
    ::close(fd);
    return std::optional<WriteFailure>(WriteFailure{step, error});
  };
  if (injected_fault(WriteStep::Write)) {
    // Leave a torn file behind, as a real interruption would.
    write_all(fd, content.substr(0, content.size() / 2));
    return failed(WriteStep::Write, EIO);
  }
  if (!write_all(fd, content)) return failed(WriteStep::Write, errno);
  if (injected_fault(WriteStep::Sync)) return failed(WriteStep::Sync, EIO);
  if (!skip_sync && ::fsync(fd) != 0) return failed(WriteStep::Sync, errno);
  if (::close(fd) != 0) return WriteFailure{WriteStep::Sync, errno};
  return std::nullopt;
}

void sync_folder(const fs::path& folder) {
  // Makes the rename itself durable; best effort, as some file systems refuse it.
  if (skip_sync) return;
  int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return;
  ::fsync(fd);
  ::close(fd);
}

// The data folder last created (or found there): every file operation asks for the
// folder, and creating it each time cost a stat per operation. A write that finds it
// gone forgets it (forget_made_data_dir), so the next look creates it again.
fs::path& made_dir_slot() {
  static fs::path dir;
  return dir;
}

void forget_made_data_dir() {
  std::lock_guard lock(dir_mutex());
  made_dir_slot().clear();
}

}  // namespace

fs::path data_dir() {
  fs::path dir;
  {
    std::lock_guard lock(dir_mutex());
    dir = override_slot();
    if (!dir.empty() && dir == made_dir_slot()) return dir;
  }
  if (dir.empty()) dir = default_data_dir();
  {
    std::lock_guard lock(dir_mutex());
    if (dir == made_dir_slot()) return dir;
  }
  std::error_code ec;
  fs::create_directories(dir, ec);
  if (ec) {
    log_error("cannot create the data folder " + dir.string() + ": " + ec.message());
    return dir;
  }
  std::lock_guard lock(dir_mutex());
  made_dir_slot() = dir;
  return dir;
}

void set_data_dir_override(const fs::path& dir) {
  std::lock_guard lock(dir_mutex());
  override_slot() = dir;
  made_dir_slot().clear();  // the next look makes the folder when it is missing
}


bool is_confined_path(std::string_view relative) {
  if (relative.find('\0') != std::string_view::npos) return false;
  // Another system reads a backslash as a separator; a name from data never needs one.
  if (relative.find('\\') != std::string_view::npos) return false;
  if (!relative.empty() && relative.front() == '/') return false;
  return each_part(relative, [](std::string_view part) { return part != ".."; });
}

namespace {

// What the path check saw of the path's last part, when it got that far without a link:
// whether it is there and, when it is, its lstat. Callers that only ask what stands at
// the path answer from it instead of a stat of their own.
struct EndLook {
  bool looked = false;
  bool present = false;
  struct stat st {};
};

// Whether a part of `relative` that exists under `root` is a link, or cannot be looked
// at. Without one, a confined path stays inside the folder: nothing needs resolving
// (resolving asked for a readlink and a stat per part of the whole path, on every file
// operation).
bool may_lead_out(const fs::path& root, std::string_view relative, EndLook* end) {
  std::string at = root.native();
  bool leads_out = false;
  bool missing = false;
  struct stat st {};
  each_part(relative, [&](std::string_view part) {
    if (at.empty() || at.back() != '/') at += '/';
    at += part;
    if (::lstat(at.c_str(), &st) != 0) {
      // Nothing below a missing part exists; anything else cannot be looked at.
      missing = errno == ENOENT || errno == ENOTDIR;
      leads_out = !missing;
      return false;
    }
    leads_out = S_ISLNK(st.st_mode);
    return !leads_out;
  });
  if (end && !leads_out) {
    // A path naming the data folder itself has no part to have looked at.
    end->looked = missing || at.size() > root.native().size();
    end->present = !missing;
    end->st = st;
  }
  return leads_out;
}

std::optional<fs::path> resolve(std::string_view relative, EndLook* end) {
  if (!is_confined_path(relative)) {
    log_warn("refused path outside the data folder: " + quoted(relative));
    return std::nullopt;
  }
  const fs::path root = data_dir();
  const fs::path full = root / fs::path(relative);
  if (!may_lead_out(root, relative, end)) return full;
  std::error_code ec;
  const fs::path real_root = fs::weakly_canonical(root, ec);
  if (ec) {
    log_error("cannot resolve the data folder " + root.string() + ": " + ec.message());
    return std::nullopt;
  }
  const fs::path real_full = fs::weakly_canonical(full, ec);
  if (ec) {
    // No permission, a symlink loop: the path cannot be followed, which is not a refusal.
    log_warn("cannot look up " + quoted(relative) + ": " + ec.message());
    return std::nullopt;
  }
  if (!lies_within(real_full, real_root)) {
    log_warn("refused path leading out of the data folder: " + quoted(relative));
    return std::nullopt;
  }
  return full;
}

// What stands at `relative` (links inside the data folder followed), answered from the
// path check's own look when it has one; nothing when it is absent or refused.
std::optional<struct stat> stat_of(std::string_view relative) {
  EndLook end;
  auto full = resolve(relative, &end);
  if (!full) return std::nullopt;
  if (end.looked) {
    if (!end.present) return std::nullopt;
    return end.st;
  }
  struct stat st;
  if (::stat(full->c_str(), &st) != 0) return std::nullopt;
  return st;
}

}  // namespace

std::optional<fs::path> resolve_data_path(std::string_view relative) {
  return resolve(relative, nullptr);
}

TextRead read_text(std::string_view relative, std::uintmax_t max_bytes) {
  auto full = resolve_data_path(relative);
  if (!full) return {ReadStatus::Unreadable, {}};
  struct stat st;
  // Only a plain file is opened: opening a FIFO waits for a writer that never comes, and
  // a device may answer without end. Anything else is refused with nothing read.
  auto not_plain = [&](const struct stat& at) {
    log_warn("cannot read " + quoted(relative) + ": " +
             (S_ISDIR(at.st_mode) ? std::string("it is a folder")
                                  : std::string("it is not a plain file")));
    return TextRead{ReadStatus::Unreadable, {}};
  };
  if (::stat(full->c_str(), &st) == 0 && !S_ISREG(st.st_mode)) return not_plain(st);
  // Then it is opened, without waiting, and looked at again: its kind and size come with
  // the open file, in case the path was swapped in between.
  const int fault = injected_read_fault(relative);
  const int fd = fault == 0 ? ::open(full->c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK) : -1;
  const int open_error = fault ? fault : errno;
  // A failure injected for a file that is not there still finds it missing.
  const bool missing = fault ? ::stat(full->c_str(), &st) != 0 && errno == ENOENT
                             : fd < 0 && open_error == ENOENT;
  if (missing) return {ReadStatus::Missing, {}};
  if (fd < 0) {
    log_warn("cannot open " + quoted(relative) + ": " + std::strerror(open_error));
    return {ReadStatus::Unreadable, {}};
  }
  struct Closer {
    int fd;
    ~Closer() { ::close(fd); }
  } closer{fd};
  if (::fstat(fd, &st) != 0) {
    log_warn("cannot read " + quoted(relative) + ": " + std::strerror(errno));
    return {ReadStatus::Unreadable, {}};
  }
  if (!S_ISREG(st.st_mode)) return not_plain(st);
  auto too_large = [&] {
    log_warn("cannot read " + quoted(relative) + ": it is larger than " +
             std::to_string(max_bytes) + " bytes");
    return TextRead{ReadStatus::TooLarge, {}};
  };
  if (static_cast<std::uintmax_t>(st.st_size) > max_bytes) return too_large();

  // Bounded, for a file that grows while it is read.
  std::string text;
  text.reserve(static_cast<std::size_t>(st.st_size));
  char buffer[1 << 16];
  for (;;) {
    const ssize_t got = ::read(fd, buffer, sizeof buffer);
    if (got < 0 && errno == EINTR) continue;
    if (got < 0) {
      log_warn("cannot read " + quoted(relative) + ": " + std::strerror(errno));
      return {ReadStatus::Unreadable, {}};
    }
    if (got == 0) break;
    const auto n = static_cast<std::size_t>(got);
    if (text.size() + n > max_bytes) return too_large();
    text.append(buffer, n);
  }
  return {ReadStatus::Ok, std::move(text)};
}

namespace {

// Whether the regular file at `full` (not a link) holds exactly `content`: a save that
// would write the same bytes again is already on the disk, whole and synced, so the
// write and its syncs are spared (the title's start-up rewrites its files every launch).
bool holds_exactly(const fs::path& full, std::string_view content, bool* folder = nullptr) {
  struct stat st;
  if (::lstat(full.c_str(), &st) != 0) return false;
  if (folder) *folder = S_ISDIR(st.st_mode);
  if (!S_ISREG(st.st_mode)) return false;
  if (static_cast<std::uintmax_t>(st.st_size) != content.size()) return false;
  const int fd = ::open(full.c_str(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW);
  if (fd < 0) return false;
  char buffer[1 << 16];
  std::size_t at = 0;
  bool same = true;
  while (same) {
    const ssize_t got = ::read(fd, buffer, sizeof buffer);
    if (got < 0 && errno == EINTR) continue;
    if (got <= 0) {
      same = got == 0 && at == content.size();
      break;
    }
    const auto n = static_cast<std::size_t>(got);
    same = at + n <= content.size() && std::memcmp(buffer, content.data() + at, n) == 0;
    at += n;
  }
  ::close(fd);
  return same;
}

std::string save_failure(std::string_view relative, WriteStep step, int error) {
  return "cannot save " + quoted(relative) + ": failed to " + step_name(step) + " (" +
         std::strerror(error) + "); the previous file is unchanged";
}

// Writes `content` at `full` through a temp file beside it (write, fsync, rename, and
// the folder's fsync), with `mode` (a previous file's permissions) when not negative.
bool replace_file(const fs::path& full, std::string_view relative, std::string_view content,
                  int mode) {
  static std::atomic<unsigned> counter{0};
  const fs::path folder = full.parent_path();
  const fs::path temp = folder / ("." + full.filename().string() + "." +
                                  std::to_string(::getpid()) + "." +
                                  std::to_string(counter++) + ".tmp");

  int fd = -1;
  auto fail = [&](WriteStep step, int error) {
    if (fd >= 0) ::close(fd);
    if (step != WriteStep::Open) ::unlink(temp.c_str());
    log_error(save_failure(relative, step, error));
    return false;
  };

  if (injected_fault(WriteStep::Open)) return fail(WriteStep::Open, EIO);
  fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
  if (fd < 0 && errno == ENOENT) {
    // The data folder was removed while the game ran: make it again, as it was made at
    // the first look.
    forget_made_data_dir();
    data_dir();
    fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
  }
  if (fd < 0) return fail(WriteStep::Open, errno);
  if (mode >= 0) ::fchmod(fd, static_cast<mode_t>(mode) & 07777);

  const std::optional<WriteFailure> failure = write_sync_close(fd, content);
  fd = -1;
  if (failure) return fail(failure->step, failure->error);

  if (injected_fault(WriteStep::Rename)) return fail(WriteStep::Rename, EIO);
  if (::rename(temp.c_str(), full.c_str()) != 0) return fail(WriteStep::Rename, errno);
  sync_folder(folder);
  return true;
}

}  // namespace

bool write_atomic(std::string_view relative, std::string_view content, std::uintmax_t max_bytes) {
  auto full = resolve_data_path(relative);
  if (!full) return false;
  if (content.size() > max_bytes) {
    log_error("cannot save " + quoted(relative) + ": " + std::to_string(content.size()) +
              " bytes is past its limit of " + std::to_string(max_bytes) +
              "; the previous file is unchanged");
    return false;
  }
  const fs::path name = full->filename();
  if (name.empty() || name == ".") {
    log_error("cannot write " + quoted(relative) + ": not a file name");
    return false;
  }
  std::error_code ec;
  fs::file_status old_status = fs::status(*full, ec);
  if (old_status.type() == fs::file_type::directory) {
    log_error("cannot write " + quoted(relative) + ": it is a folder");
    return false;
  }
  if (holds_exactly(*full, content)) return true;
  const int mode = old_status.type() == fs::file_type::regular
                       ? static_cast<int>(old_status.permissions())
                       : -1;
  return replace_file(*full, relative, content, mode);
}

namespace {

// A plain file name: nothing that names a folder, a way up or another system's separator.
bool plain_name(std::string_view name) {
  return !name.empty() && name != "." && name != ".." &&
         name.find_first_of(std::string_view("/\\\0", 3)) == std::string_view::npos;
}

enum class Found { Nothing, Folder, Other };

// What stands at `full`, links not followed; a place that cannot be looked at counts as
// something else than a folder, so it is cleared or refused rather than used.
Found look_at(const fs::path& full) {
  struct stat st;
  if (::lstat(full.c_str(), &st) != 0)
    return errno == ENOENT || errno == ENOTDIR ? Found::Nothing : Found::Other;
  return S_ISDIR(st.st_mode) ? Found::Folder : Found::Other;
}

// Removes what stands at `full`: a link itself, never what it leads to.
void clear_place(const fs::path& full) {
  std::error_code ec;
  fs::remove_all(full, ec);
  if (ec) log_warn("cannot remove " + full.string() + ": " + ec.message());
}

// The journal folders beside a folder of sets: being written, and committed.
fs::path next_of(const fs::path& folder) { return fs::path(folder.native() + ".next"); }
fs::path ready_of(const fs::path& folder) { return fs::path(folder.native() + ".ready"); }

// A file of a set not yet committed, which nothing reads before the commit: written
// whole and synced in place, no temp file needed.
bool write_new_file(const fs::path& full, std::string_view relative, std::string_view content) {
  auto fail = [&](WriteStep step, int error) {
    log_error(save_failure(relative, step, error));
    return false;
  };
  if (injected_fault(WriteStep::Open)) return fail(WriteStep::Open, EIO);
  const int fd = ::open(full.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
  if (fd < 0) return fail(WriteStep::Open, errno);
  if (const std::optional<WriteFailure> failure = write_sync_close(fd, content))
    return fail(failure->step, failure->error);
  return true;
}

// What a set write last left at each path, so an appended file can be trusted to hold
// its old text without reading it: its identity, size and change times.
struct Stamp {
  dev_t dev;
  ino_t ino;
  off_t size;
  struct timespec mtime;
  struct timespec ctime;
  bool operator==(const Stamp& o) const {
    return dev == o.dev && ino == o.ino && size == o.size && mtime.tv_sec == o.mtime.tv_sec &&
           mtime.tv_nsec == o.mtime.tv_nsec && ctime.tv_sec == o.ctime.tv_sec &&
           ctime.tv_nsec == o.ctime.tv_nsec;
  }
};
Stamp stamp_of(const struct stat& st) {
  return {st.st_dev, st.st_ino, st.st_size, st.st_mtim, st.st_ctim};
}
std::mutex stamps_mutex;
std::map<std::string, Stamp>& stamps() {
  static std::map<std::string, Stamp> kept;
  return kept;
}
void keep_stamp(const fs::path& full) {
  struct stat st;
  const bool plain = ::lstat(full.c_str(), &st) == 0 && S_ISREG(st.st_mode);
  const std::lock_guard<std::mutex> lock(stamps_mutex);
  if (plain) {
    stamps()[full.native()] = stamp_of(st);
  } else {
    stamps().erase(full.native());
  }
}

enum class Appending { No, Unchanged, Yes };

// Whether `f` can be written by appending to the file at `full`: the file is as the last
// set write left it, and its size and last bytes are those the writer expects.
Appending appending(const fs::path& full, const NamedText& f) {
  if (f.append_at == 0 || f.append_at > f.text.size()) return Appending::No;
  struct stat st;
  if (::lstat(full.c_str(), &st) != 0 || !S_ISREG(st.st_mode)) return Appending::No;
  if (static_cast<std::uintmax_t>(st.st_size) != f.append_at + f.old_tail.size())
    return Appending::No;
  {
    const std::lock_guard<std::mutex> lock(stamps_mutex);
    const auto it = stamps().find(full.native());
    if (it == stamps().end() || !(it->second == stamp_of(st))) return Appending::No;
  }
  // The last bytes kept and the old end, read back.
  constexpr std::size_t LOOK = 256;
  const std::size_t from = f.append_at - std::min(LOOK, f.append_at);
  std::string expected = f.text.substr(from, f.append_at - from) + f.old_tail;
  std::string found(expected.size(), '\0');
  const int fd = ::open(full.c_str(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW);
  if (fd < 0) return Appending::No;
  std::size_t got = 0;
  while (got < found.size()) {
    const ssize_t n = ::pread(fd, found.data() + got, found.size() - got,
                              static_cast<off_t>(from + got));
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) break;
    got += static_cast<std::size_t>(n);
  }
  ::close(fd);
  if (got != found.size() || found != expected) return Appending::No;
  const std::string_view end = std::string_view(f.text).substr(f.append_at);
  return end == f.old_tail ? Appending::Unchanged : Appending::Yes;
}

// The journal entry of an appended file: its offset, a line break, the new end.
std::string append_entry(const NamedText& f) {
  return std::to_string(f.append_at) + "\n" + f.text.substr(f.append_at);
}

// Writes the journal entry `entry` (a committed "@<name>") into `folder`/<name>: the file
// cut at the offset and the bytes written after it, synced. Doing it again gives the same
// file, so an interruption is finished by the next look.
bool apply_append(const fs::path& entry, const fs::path& folder, std::string_view relative) {
  const std::string name = entry.filename().string().substr(1);
  const std::string where = std::string(relative) + "/" + name;
  std::string journal;
  {
    std::ifstream in(entry, std::ios::binary);
    journal.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  }
  const std::size_t line = journal.find('\n');
  const std::string digits = journal.substr(0, line);
  if (line == std::string::npos || digits.empty() || digits.size() > 15 ||
      digits.find_first_not_of("0123456789") != std::string::npos) {
    log_error("cannot finish the save of " + eng::quoted(where) + ": its journal entry is damaged");
    ::unlink(entry.c_str());
    return true;
  }
  const off_t at = static_cast<off_t>(std::stoll(digits));
  const std::string_view bytes = std::string_view(journal).substr(line + 1);
  const fs::path target = folder / name;
  about_to_change();
  const int fd = ::open(target.c_str(), O_WRONLY | O_CLOEXEC | O_NOFOLLOW);
  if (fd < 0) {
    log_error("cannot finish the save of " + eng::quoted(where) + ": " + std::strerror(errno));
    if (errno == ENOENT) ::unlink(entry.c_str());
    return errno == ENOENT;
  }
  const auto fail = [&](WriteStep step, int error) {
    ::close(fd);
    log_error("cannot finish the save of " + eng::quoted(where) + ": failed to " + step_name(step) +
              " (" + std::strerror(error) + "); the next start finishes it");
    return false;
  };
  if (injected_fault(WriteStep::Write)) return fail(WriteStep::Write, EIO);
  if (::ftruncate(fd, at) != 0 || ::lseek(fd, at, SEEK_SET) != at)
    return fail(WriteStep::Write, errno);
  if (!write_all(fd, bytes)) return fail(WriteStep::Write, errno);
  if (injected_fault(WriteStep::Sync)) return fail(WriteStep::Sync, EIO);
  if (!skip_sync && ::fsync(fd) != 0) return fail(WriteStep::Sync, errno);
  ::close(fd);
  about_to_change();
  ::unlink(entry.c_str());
  return true;
}

// Renames the committed files of `ready` into `folder` and removes `ready`. A file moved
// before an interruption is simply not found again.
bool move_in(const fs::path& ready, const fs::path& folder, const std::vector<std::string>& names,
             std::string_view relative) {
  for (const std::string& name : names) {
    if (name.starts_with('@')) {
      if (!apply_append(ready / name, folder, relative)) return false;
      continue;
    }
    if (::rename((ready / name).c_str(), (folder / name).c_str()) != 0 && errno != ENOENT) {
      log_error("cannot move the new " + eng::quoted(std::string(relative) + "/" + name) +
                " into place (" + std::strerror(errno) + "); the next start finishes it");
      return false;
    }
  }
  // The files must be in place on the disk before the commit's folder goes.
  sync_folder(folder);
  if (::rmdir(ready.c_str()) != 0 && errno != ENOENT) clear_place(ready);
  return true;
}

// Answers whether it found anything to finish or drop.
bool finish_resolved(const fs::path& full, std::string_view relative) {
  const fs::path ready = ready_of(full);
  const Found committed = look_at(ready);
  if (committed == Found::Folder) {
    log_info("Finishing the interrupted save of " + std::string(relative));
    std::error_code ec;
    if (look_at(full) == Found::Nothing) fs::create_directories(full, ec);
    std::vector<std::string> names;
    for (fs::directory_iterator it(ready, ec), end; !ec && it != end; it.increment(ec)) {
      std::error_code type_ec;
      if (it->symlink_status(type_ec).type() == fs::file_type::regular)
        names.push_back(it->path().filename().string());
    }
    move_in(ready, full, names, relative);
  } else if (committed == Found::Other) {
    clear_place(ready);  // not a set of ours, and in the way of the next commit
  }
  // Not committed: the new files never counted.
  const fs::path next = next_of(full);
  const bool uncommitted = look_at(next) != Found::Nothing;
  if (uncommitted) clear_place(next);
  return committed != Found::Nothing || uncommitted;
}

// Removes what `folder` holds besides the set's files, as a folder made anew would.
void drop_others(const fs::path& folder, const std::vector<NamedText>& files) {
  DIR* dir = ::opendir(folder.c_str());
  if (!dir) return;
  std::vector<std::string> others;
  while (const dirent* entry = ::readdir(dir)) {
    const std::string_view name = entry->d_name;
    if (name == "." || name == "..") continue;
    if (std::none_of(files.begin(), files.end(),
                     [&](const NamedText& f) { return f.name == name; }))
      others.emplace_back(name);
  }
  ::closedir(dir);
  for (const std::string& name : others) clear_place(folder / name);
}

}  // namespace

std::optional<int> write_files_atomic(std::string_view folder,
                                      const std::vector<NamedText>& files) {
  const std::string where(folder);
  const std::size_t slash = where.rfind('/');
  if (!plain_name(slash == std::string::npos ? where : where.substr(slash + 1))) {
    log_error("cannot save a set of files into " + quoted(folder) + ": not a folder name");
    return std::nullopt;
  }
  for (const NamedText& f : files) {
    if (!plain_name(f.name) || f.name.starts_with('@')) {
      log_error("cannot save " + eng::quoted(where + "/" + f.name) + ": not a file name");
      return std::nullopt;
    }
    if (f.text.size() > f.max_bytes) {
      log_error("cannot save " + eng::quoted(where + "/" + f.name) + ": " +
                std::to_string(f.text.size()) + " bytes is past its limit of " +
                std::to_string(f.max_bytes) + "; the previous file is unchanged");
      return std::nullopt;
    }
  }
  EndLook end;
  auto full = resolve(folder, &end);
  if (!full) return std::nullopt;
  // An interrupted set first: what the folder holds is compared with the new files.
  const bool finished = finish_resolved(*full, where);
  // The folder itself may be a link the check let through (one staying inside).
  struct stat st = end.st;
  const bool present = finished || !end.looked ? ::stat(full->c_str(), &st) == 0 : end.present;
  const Found found = !present ? Found::Nothing : S_ISDIR(st.st_mode) ? Found::Folder : Found::Other;
  if (found == Found::Nothing && !make_dir(folder)) return std::nullopt;
  if (found == Found::Other) {
    log_error("cannot save into " + quoted(folder) + ": it is not a folder");
    return std::nullopt;
  }

  std::vector<const NamedText*> changed;
  std::vector<const NamedText*> appended;
  for (const NamedText& f : files) {
    const Appending append = appending(*full / f.name, f);
    if (append == Appending::Unchanged) continue;
    if (append == Appending::Yes) {
      changed.push_back(&f);
      appended.push_back(&f);
      continue;
    }
    bool is_folder = false;
    if (holds_exactly(*full / f.name, f.text, &is_folder)) continue;
    if (is_folder) {
      log_error("cannot write " + eng::quoted(where + "/" + f.name) + ": it is a folder");
      return std::nullopt;
    }
    changed.push_back(&f);
  }

  // Until this write is through, none of its files is trusted to hold a known text: a
  // write that fails leaves the next one comparing and writing them whole.
  {
    const std::lock_guard<std::mutex> lock(stamps_mutex);
    for (const NamedText& f : files) stamps().erase((*full / f.name).native());
  }
  const auto is_appended = [&appended](const NamedText* f) {
    return std::find(appended.begin(), appended.end(), f) != appended.end();
  };
  if (changed.size() == 1 && appended.empty()) {
    // One file alone is replaced in one rename, as any atomic write.
    const NamedText& f = *changed.front();
    if (!replace_file(*full / f.name, where + "/" + f.name, f.text, -1)) return std::nullopt;
  } else if (!changed.empty()) {
    const fs::path next = next_of(*full);
    const fs::path ready = ready_of(*full);
    if (::mkdir(next.c_str(), 0777) != 0) {
      log_error("cannot save into " + quoted(folder) + ": cannot make " + next.string() + " (" +
                std::strerror(errno) + "); the previous files are unchanged");
      return std::nullopt;
    }
    std::vector<std::string> names;
    for (const NamedText* f : changed) {
      const bool append = is_appended(f);
      const std::string name = append ? "@" + f->name : f->name;
      if (!write_new_file(next / name, where + "/" + f->name,
                          append ? append_entry(*f) : f->text)) {
        clear_place(next);
        return std::nullopt;
      }
      names.push_back(name);
    }
    sync_folder(next);
    // The commit: from this rename on, the new set is the folder's.
    const bool refused = injected_fault(WriteStep::Rename);
    if (refused || ::rename(next.c_str(), ready.c_str()) != 0) {
      log_error("cannot save into " + quoted(folder) + ": failed to " +
                step_name(WriteStep::Rename) + " (" + std::strerror(refused ? EIO : errno) +
                "); the previous files are unchanged");
      clear_place(next);
      return std::nullopt;
    }
    sync_folder(ready.parent_path());
    if (!move_in(ready, *full, names, where)) return std::nullopt;
  }
  drop_others(*full, files);
  for (const NamedText& f : files) keep_stamp(*full / f.name);
  return static_cast<int>(changed.size());
}

void finish_files_write(std::string_view folder) {
  auto full = resolve_data_path(folder);
  if (full && !names_root(folder)) finish_resolved(*full, folder);
}

void set_tools_skip_sync(bool skip) { skip_sync = skip; }

bool exists(std::string_view relative) {
  return stat_of(relative).has_value();
}

bool is_dir(std::string_view relative) {
  const std::optional<struct stat> st = stat_of(relative);
  return st && S_ISDIR(st->st_mode);
}

std::optional<std::uintmax_t> plain_file_size(std::string_view relative) {
  const std::optional<struct stat> st = stat_of(relative);
  if (!st || !S_ISREG(st->st_mode)) return std::nullopt;
  return static_cast<std::uintmax_t>(st->st_size);
}

std::vector<DirEntry> list_dir(std::string_view relative) {
  std::vector<DirEntry> entries;
  auto full = resolve_data_path(relative);
  if (!full) return entries;
  std::error_code ec;
  if (!fs::is_directory(*full, ec)) return entries;
  for (fs::directory_iterator it(*full, ec), end; !ec && it != end; it.increment(ec)) {
    std::error_code type_ec;
    entries.push_back({it->path().filename().string(), it->is_directory(type_ec)});
  }
  if (ec) log_warn("cannot list " + quoted(relative) + ": " + ec.message());
  std::sort(entries.begin(), entries.end(),
            [](const DirEntry& a, const DirEntry& b) { return a.name < b.name; });
  return entries;
}

bool make_dir(std::string_view relative) {
  auto full = resolve_data_path(relative);
  if (!full) return false;
  std::error_code ec;
  if (!fs::is_directory(*full, ec)) about_to_change();
  fs::create_directories(*full, ec);
  std::error_code probe;  // a folder that cannot even be looked at is a failure, not a throw
  if (fs::is_directory(*full, probe)) return true;
  log_error("cannot create the folder " + quoted(relative) + ": " +
            (ec ? ec.message() : "a file is in the way"));
  return false;
}

bool remove_file(std::string_view relative) {
  auto full = resolve_data_path(relative);
  if (!full) return false;
  std::error_code ec;
  fs::file_status status = fs::symlink_status(*full, ec);
  if (status.type() == fs::file_type::not_found) return true;
  if (status.type() == fs::file_type::directory) {
    log_error("cannot remove " + quoted(relative) + ": it is a folder");
    return false;
  }
  about_to_change();
  if (!fs::remove(*full, ec) && ec) {
    log_error("cannot remove " + quoted(relative) + ": " + ec.message());
    return false;
  }
  return true;
}

bool remove_dir(std::string_view relative) {
  if (names_root(relative)) {
    log_error("refused to remove the whole data folder");
    return false;
  }
  auto full = resolve_data_path(relative);
  if (!full) return false;
  std::error_code ec;
  fs::file_status status = fs::symlink_status(*full, ec);
  if (status.type() == fs::file_type::not_found) return true;
  if (status.type() != fs::file_type::directory) {
    log_error("cannot remove the folder " + quoted(relative) + ": it is not a folder");
    return false;
  }
  about_to_change();
  fs::remove_all(*full, ec);
  if (ec) {
    log_error("cannot remove the folder " + quoted(relative) + ": " + ec.message());
    return false;
  }
  return true;
}

bool move_file(std::string_view from, std::string_view to) {
  auto source = resolve_data_path(from);
  auto target = resolve_data_path(to);
  if (!source || !target) return false;
  about_to_change();
  if (::rename(source->c_str(), target->c_str()) != 0) {
    log_error("cannot rename " + quoted(from) + " to " + quoted(to) + ": " + std::strerror(errno));
    return false;
  }
  sync_folder(target->parent_path());
  return true;
}

int remove_stale_temp_files() {
  auto root = resolve_data_path("");
  if (!root) return 0;
  int removed = 0;
  std::error_code ec;
  // Symlinks are not followed: what they lead to is not the game's to clean.
  for (fs::recursive_directory_iterator
           it(*root, fs::directory_options::skip_permission_denied, ec),
       end;
       !ec && it != end; it.increment(ec)) {
    std::error_code type_ec;
    if (!it->is_regular_file(type_ec) || it->is_symlink(type_ec)) continue;
    const std::string name = it->path().filename().string();
    if (!is_temp_file_name(name)) continue;
    std::error_code remove_ec;
    if (fs::remove(it->path(), remove_ec)) {
      ++removed;
    } else if (remove_ec) {
      log_warn("cannot remove the stale temp file " + it->path().string() + ": " +
               remove_ec.message());
    }
  }
  if (ec) log_warn("cannot look through the data folder for temp files: " + ec.message());
  if (removed > 0)
    log_info("removed " + std::to_string(removed) + " temp file(s) left by an interrupted save");
  return removed;
}

void set_write_fault_hook(WriteFaultHook hook) {
  fault_slot() = std::move(hook);
}

void set_change_watch(ChangeWatch watch) {
  change_watch_slot() = std::move(watch);
}

void set_read_fault_hook(ReadFaultHook hook) {
  read_fault_slot() = std::move(hook);
}

}  // namespace eng
