#include "engine/io/files.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <mutex>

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

bool injected_fault(WriteStep step) {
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
  for (const fs::path& part : fs::path(relative)) {
    if (!part.empty() && part != ".") return false;
  }
  return true;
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
  for (const fs::path& part : fs::path(relative)) {
    if (part == "..") return false;
  }
  return true;
}

namespace {

// Whether a part of `relative` that exists under `root` is a link, or cannot be looked
// at. Without one, a confined path stays inside the folder: nothing needs resolving
// (resolving asked for a readlink and a stat per part of the whole path, on every file
// operation).
bool may_lead_out(const fs::path& root, std::string_view relative) {
  fs::path at = root;
  for (const fs::path& part : fs::path(relative)) {
    if (part.empty() || part == ".") continue;
    at /= part;
    std::error_code ec;
    const fs::file_status status = fs::symlink_status(at, ec);
    if (status.type() == fs::file_type::not_found) return false;  // nothing below exists
    if (ec || status.type() == fs::file_type::symlink) return true;
  }
  return false;
}

}  // namespace

std::optional<fs::path> resolve_data_path(std::string_view relative) {
  if (!is_confined_path(relative)) {
    log_warn("refused path outside the data folder: " + quoted(relative));
    return std::nullopt;
  }
  const fs::path root = data_dir();
  const fs::path full = root / fs::path(relative);
  if (!may_lead_out(root, relative)) return full;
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

TextRead read_text(std::string_view relative, std::uintmax_t max_bytes) {
  auto full = resolve_data_path(relative);
  if (!full) return {ReadStatus::Unreadable, {}};
  std::error_code ec;
  fs::file_status status = fs::status(*full, ec);
  if (status.type() == fs::file_type::not_found) return {ReadStatus::Missing, {}};
  if (ec || status.type() == fs::file_type::directory) {
    log_warn("cannot read " + quoted(relative) + ": " + (ec ? ec.message() : "it is a folder"));
    return {ReadStatus::Unreadable, {}};
  }
  auto too_large = [&] {
    log_warn("cannot read " + quoted(relative) + ": it is larger than " +
             std::to_string(max_bytes) + " bytes");
    return TextRead{ReadStatus::TooLarge, {}};
  };
  const std::uintmax_t size = fs::file_size(*full, ec);
  if (!ec && size > max_bytes) return too_large();

  const int fault = injected_read_fault(relative);
  std::ifstream in;
  if (fault == 0) in.open(*full, std::ios::binary);
  if (!in.is_open()) {
    log_warn("cannot open " + quoted(relative) + ": " + std::strerror(fault ? fault : errno));
    return {ReadStatus::Unreadable, {}};
  }
  // Bounded, for a file that grows while it is read (or one that reports no size).
  std::string text;
  char buffer[1 << 16];
  while (in.read(buffer, sizeof buffer) || in.gcount() > 0) {
    const auto got = static_cast<std::size_t>(in.gcount());
    if (text.size() + got > max_bytes) return too_large();
    text.append(buffer, got);
  }
  if (in.bad()) {
    log_warn("cannot read " + quoted(relative) + ": " + std::strerror(errno));
    return {ReadStatus::Unreadable, {}};
  }
  return {ReadStatus::Ok, std::move(text)};
}

namespace {

// Whether the regular file at `full` (not a link) holds exactly `content`: a save that
// would write the same bytes again is already on the disk, whole and synced, so the
// write and its syncs are spared (the title's start-up rewrites its files every launch).
bool holds_exactly(const fs::path& full, std::string_view content) {
  std::error_code ec;
  if (fs::symlink_status(full, ec).type() != fs::file_type::regular || ec) return false;
  if (fs::file_size(full, ec) != content.size() || ec) return false;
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

  static std::atomic<unsigned> counter{0};
  const fs::path folder = full->parent_path();
  const fs::path temp = folder / ("." + name.string() + "." + std::to_string(::getpid()) + "." +
                                  std::to_string(counter++) + ".tmp");

  int fd = -1;
  auto fail = [&](WriteStep step, int error) {
    if (fd >= 0) ::close(fd);
    if (step != WriteStep::Open) ::unlink(temp.c_str());
    log_error("cannot save " + quoted(relative) + ": failed to " + step_name(step) + " (" +
              std::strerror(error) + "); the previous file is unchanged");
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
  if (old_status.type() == fs::file_type::regular) {
    ::fchmod(fd, static_cast<mode_t>(old_status.permissions()) & 07777);
  }

  if (injected_fault(WriteStep::Write)) {
    // Leave a torn temp file behind, as a real interruption would.
    write_all(fd, content.substr(0, content.size() / 2));
    return fail(WriteStep::Write, EIO);
  }
  if (!write_all(fd, content)) return fail(WriteStep::Write, errno);

  if (injected_fault(WriteStep::Sync)) return fail(WriteStep::Sync, EIO);
  if (!skip_sync && ::fsync(fd) != 0) return fail(WriteStep::Sync, errno);
  int closed = ::close(fd);
  fd = -1;
  if (closed != 0) return fail(WriteStep::Sync, errno);

  if (injected_fault(WriteStep::Rename)) return fail(WriteStep::Rename, EIO);
  if (::rename(temp.c_str(), full->c_str()) != 0) return fail(WriteStep::Rename, errno);
  sync_folder(folder);
  return true;
}

void set_tools_skip_sync(bool skip) { skip_sync = skip; }

bool exists(std::string_view relative) {
  auto full = resolve_data_path(relative);
  if (!full) return false;
  std::error_code ec;
  return fs::exists(*full, ec);
}

bool is_dir(std::string_view relative) {
  auto full = resolve_data_path(relative);
  if (!full) return false;
  std::error_code ec;
  return fs::is_directory(*full, ec);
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

void set_read_fault_hook(ReadFaultHook hook) {
  read_fault_slot() = std::move(hook);
}

}  // namespace eng
