#include "engine/io/files.h"

#include <gtest/gtest.h>
#include <fcntl.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <sys/un.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "engine/io/log_capture.h"
#include "engine/io/temp_data_dir.h"

namespace fs = std::filesystem;

namespace {

class FilesTest : public ::testing::Test {
 protected:
  void TearDown() override {
    eng::set_write_fault_hook({});
    eng::set_read_fault_hook({});
  }

  eng::TempDataDir dir;
};

TEST_F(FilesTest, WriteThenReadRoundTrips) {
  ASSERT_TRUE(eng::write_atomic("a.save", "first"));
  ASSERT_TRUE(eng::write_atomic("a.save", "second, longer text"));
  eng::TextRead read = eng::read_text("a.save");
  EXPECT_EQ(read.status, eng::ReadStatus::Ok);
  EXPECT_EQ(read.text, "second, longer text");
  EXPECT_EQ(eng::read_text("never.save").status, eng::ReadStatus::Missing);
  // Nothing but the file itself is left in the folder.
  EXPECT_EQ(eng::list_dir(), (std::vector<eng::DirEntry>{{"a.save", false}}));
}

TEST_F(FilesTest, InterruptedWriteLeavesOldFileWholeAndNoTempFile) {
  for (eng::WriteStep step : {eng::WriteStep::Open, eng::WriteStep::Write, eng::WriteStep::Sync,
                              eng::WriteStep::Rename}) {
    SCOPED_TRACE(static_cast<int>(step));
    ASSERT_TRUE(eng::write_atomic("slot.save", "{\"old\":1}"));
    eng::set_write_fault_hook([step](eng::WriteStep at) { return at == step; });
    eng::LogCapture log;
    EXPECT_FALSE(eng::write_atomic("slot.save", "{\"new\":2222222222}"));
    eng::set_write_fault_hook({});
    EXPECT_TRUE(log.contains(eng::LogLevel::Error, "slot.save"));
    EXPECT_EQ(eng::read_text("slot.save").text, "{\"old\":1}");
    EXPECT_EQ(eng::list_dir(), (std::vector<eng::DirEntry>{{"slot.save", false}}));
  }
}

TEST_F(FilesTest, WritesWithoutSyncingStayWholeAndAtomic) {
  // The tools' unsynced writes still replace the file whole, leave no temp file and
  // report a failure; the switch is off again for the rest of the suite.
  eng::set_tools_skip_sync(true);
  EXPECT_TRUE(eng::write_atomic("run.save", "first"));
  EXPECT_TRUE(eng::write_atomic("run.save", "second"));
  eng::set_write_fault_hook([](eng::WriteStep at) { return at == eng::WriteStep::Rename; });
  {
    eng::LogCapture log;
    EXPECT_FALSE(eng::write_atomic("run.save", "third"));
  }
  eng::set_tools_skip_sync(false);
  EXPECT_EQ(eng::read_text("run.save").text, "second");
  EXPECT_EQ(eng::list_dir(), (std::vector<eng::DirEntry>{{"run.save", false}}));
}

TEST_F(FilesTest, AWriteOfTheSameBytesLeavesTheFileAsItIs) {
  // No step of a write is taken when the file already holds the content; any difference
  // (a byte, a length, a link in the file's place) is written as ever.
  ASSERT_TRUE(eng::write_atomic("same.save", "{\"a\":1}"));
  struct stat before {};
  ASSERT_EQ(::stat((eng::data_dir() / "same.save").c_str(), &before), 0);
  int steps = 0;
  eng::set_write_fault_hook([&steps](eng::WriteStep) {
    ++steps;
    return false;
  });
  EXPECT_TRUE(eng::write_atomic("same.save", "{\"a\":1}"));
  EXPECT_EQ(steps, 0);
  struct stat after {};
  ASSERT_EQ(::stat((eng::data_dir() / "same.save").c_str(), &after), 0);
  EXPECT_EQ(after.st_ino, before.st_ino);  // not replaced

  for (const char* other : {"{\"a\":2}", "{\"a\":1} ", "{\"a\":"}) {
    SCOPED_TRACE(other);
    steps = 0;
    EXPECT_TRUE(eng::write_atomic("same.save", other));
    EXPECT_EQ(steps, 4);
    EXPECT_EQ(eng::read_text("same.save").text, other);
    ASSERT_TRUE(eng::write_atomic("same.save", "{\"a\":1}"));
  }

  // A link to a file with the same bytes is replaced by the file, as before.
  ASSERT_TRUE(eng::write_atomic("target.save", "{\"b\":1}"));
  fs::create_symlink(eng::data_dir() / "target.save", eng::data_dir() / "link.save");
  steps = 0;
  EXPECT_TRUE(eng::write_atomic("link.save", "{\"b\":1}"));
  EXPECT_EQ(steps, 4);
  EXPECT_FALSE(fs::is_symlink(eng::data_dir() / "link.save"));
}

TEST_F(FilesTest, InterruptedFirstWriteLeavesNoFile) {
  eng::set_write_fault_hook([](eng::WriteStep at) { return at == eng::WriteStep::Rename; });
  eng::LogCapture log;
  EXPECT_FALSE(eng::write_atomic("new.save", "data"));
  EXPECT_FALSE(eng::exists("new.save"));
  EXPECT_TRUE(eng::list_dir().empty());
}

TEST_F(FilesTest, WriteFailuresAreReportedNotHidden) {
  eng::LogCapture log;
  ASSERT_TRUE(eng::make_dir("folder"));
  EXPECT_FALSE(eng::write_atomic("folder", "x")) << "a folder is in the way";
  EXPECT_FALSE(eng::write_atomic("missing/x.save", "x")) << "parent folder does not exist";
  EXPECT_FALSE(eng::write_atomic("", "x"));
  EXPECT_TRUE(eng::is_dir("folder"));
  EXPECT_GE(log.count(eng::LogLevel::Error), 3u);
}

// Anything but a plain file in a file's place is refused without a byte read from it,
// and without waiting: a FIFO with a writer behind it, a socket and (where the test may
// make one) a device answering without end. Each is left as it was.
TEST_F(FilesTest, ANonPlainFileIsRefusedWithoutReadingOrWaiting) {
  const fs::path root = eng::data_dir();
  ASSERT_EQ(::mkfifo((root / "fed.fifo").c_str(), 0644), 0);
  std::vector<std::string> places = {"fed.fifo"};
  // A socket where its path fits an address.
  const int sock = ::socket(AF_UNIX, SOCK_STREAM, 0);
  ASSERT_GE(sock, 0);
  sockaddr_un addr{};
  addr.sun_family = AF_UNIX;
  const std::string sock_path = (root / "run.sock").string();
  if (sock_path.size() < sizeof addr.sun_path) {
    std::strcpy(addr.sun_path, sock_path.c_str());
    ASSERT_EQ(::bind(sock, reinterpret_cast<sockaddr*>(&addr), sizeof addr), 0);
    places.push_back("run.sock");
  }
  // The same numbers as /dev/zero: a device that never runs dry.
  if (::mknod((root / "zero.dev").c_str(), S_IFCHR | 0644, makedev(1, 5)) == 0)
    places.push_back("zero.dev");

  // A writer offers the FIFO a plain run file's text: reading it would take it as one.
  std::thread writer([path = root / "fed.fifo"] {
    const int fd = ::open(path.c_str(), O_WRONLY | O_CLOEXEC);
    if (fd < 0) return;
    const char text[] = "{\"balance\":1000}\n";
    [[maybe_unused]] const ssize_t put = ::write(fd, text, sizeof text - 1);
    ::close(fd);
  });
  for (const std::string& place : places) {
    SCOPED_TRACE(place);
    eng::LogCapture log;
    const eng::TextRead read = eng::read_text(place, 1 << 20);
    EXPECT_EQ(read.status, eng::ReadStatus::Unreadable);
    EXPECT_EQ(read.text, "");
    EXPECT_TRUE(log.contains(eng::LogLevel::Warn, "not a plain file"));
  }
  // The writer is still waiting for a reader: nothing opened the FIFO. Open it now so the
  // writer can finish.
  const int reader = ::open((root / "fed.fifo").c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
  ASSERT_GE(reader, 0);
  writer.join();
  char buffer[64];
  EXPECT_GT(::read(reader, buffer, sizeof buffer), 0) << "the writer's text was still unread";
  ::close(reader);
  ::close(sock);
  for (const std::string& place : places) {
    struct stat st {};
    EXPECT_EQ(::lstat((root / place).c_str(), &st), 0) << place;
    EXPECT_FALSE(S_ISREG(st.st_mode)) << place;
  }
}

TEST_F(FilesTest, ConfinementTable) {
  struct Case {
    const char* path;
    bool confined;
  };
  const Case cases[] = {
      {"settings_demo.save", true},
      {"archive/run 3/meta.save", true},
      {"./a/./b", true},
      {"", true},
      {"a..b", true},  // dots inside a name are only a name
      {"..", false},
      {"../outside.save", false},
      {"a/../../outside", false},
      {"a/..", false},  // would stay inside, but data never needs ".." so it is refused
      {"/etc/passwd", false},
      {"//etc", false},
      {"a\\..\\b", false},
      {"a/b/..", false},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(eng::is_confined_path(c.path), c.confined) << c.path;
  }
  std::string with_nul("a\0b", 3);
  EXPECT_FALSE(eng::is_confined_path(with_nul));
}

TEST_F(FilesTest, RefusedPathsFailEveryOperationWithAMessage) {
  // A file just outside the data folder that nothing may touch.
  const fs::path outside = dir.path().parent_path() / "outside.save";
  std::ofstream(outside) << "keep";
  eng::LogCapture log;
  EXPECT_FALSE(eng::write_atomic("../outside.save", "gone"));
  EXPECT_EQ(eng::read_text("../outside.save").status, eng::ReadStatus::Unreadable);
  EXPECT_FALSE(eng::exists("../outside.save"));
  EXPECT_FALSE(eng::remove_file("../outside.save"));
  EXPECT_FALSE(eng::remove_dir(".."));
  EXPECT_FALSE(eng::make_dir("../elsewhere"));
  EXPECT_TRUE(eng::list_dir("..").empty());
  EXPECT_FALSE(eng::write_atomic(outside.string(), "gone")) << "absolute path";
  EXPECT_TRUE(log.contains(eng::LogLevel::Warn, "refused"));
  EXPECT_EQ(log.count(eng::LogLevel::Warn), 8u);
  std::ifstream in(outside);
  std::string text;
  in >> text;
  EXPECT_EQ(text, "keep");
  EXPECT_FALSE(fs::exists(dir.path().parent_path() / "elsewhere"));
}

TEST_F(FilesTest, SymlinkLeadingOutIsRefused) {
  const fs::path target = dir.path().parent_path() / "target";
  fs::create_directories(target);
  std::ofstream(target / "victim.save") << "keep";
  fs::create_directory_symlink(target, dir.path() / "link");
  eng::LogCapture log;
  EXPECT_FALSE(eng::write_atomic("link/victim.save", "gone"));
  EXPECT_FALSE(eng::remove_file("link/victim.save"));
  EXPECT_FALSE(eng::remove_dir("link"));
  EXPECT_EQ(eng::read_text("link/victim.save").status, eng::ReadStatus::Unreadable);
  // Looking answers from the path check's own look only where it met no link.
  EXPECT_FALSE(eng::exists("link/victim.save"));
  EXPECT_FALSE(eng::is_dir("link"));
  EXPECT_FALSE(eng::plain_file_size("link/victim.save"));
  EXPECT_TRUE(fs::exists(target / "victim.save"));
  EXPECT_TRUE(log.contains("leading out of the data folder"));
}

// Only paths with a link in them are resolved: one deep in the path, or in a file's
// place, is found as well as one at the top.
TEST_F(FilesTest, ALinkDeepInThePathOrInAFilesPlaceLeadingOutIsRefused) {
  const fs::path target = dir.path().parent_path() / "deep-target";
  fs::create_directories(target);
  std::ofstream(target / "victim.save") << "keep";
  ASSERT_TRUE(eng::make_dir("inner/deeper"));
  fs::create_directory_symlink(target, dir.path() / "inner" / "deeper" / "link");
  fs::create_symlink(target / "victim.save", dir.path() / "file.save");
  eng::LogCapture log;
  EXPECT_FALSE(eng::write_atomic("inner/deeper/link/victim.save", "gone"));
  EXPECT_FALSE(eng::write_atomic("inner/./deeper/link/new.save", "gone"));
  EXPECT_FALSE(eng::write_atomic("inner//deeper/./link//new.save", "gone"));
  EXPECT_EQ(eng::read_text("file.save").status, eng::ReadStatus::Unreadable);
  EXPECT_FALSE(eng::write_atomic("file.save", "gone"));
  std::string text;
  std::ifstream(target / "victim.save") >> text;
  EXPECT_EQ(text, "keep");
  EXPECT_FALSE(fs::exists(target / "new.save"));
  EXPECT_TRUE(log.contains("leading out of the data folder"));
}

// A set of files goes into its folder whole: only the changed files are written, and
// the folder holds the set and nothing else afterwards.
TEST_F(FilesTest, ASetOfFilesReplacesOnlyWhatChangedAndLeavesNothingElse) {
  const auto inode = [&](const char* name) {
    struct stat st {};
    ::stat((dir.path() / "set" / name).c_str(), &st);
    return st.st_ino;
  };
  const auto set = [](const char* a, const char* b) {
    return std::vector<eng::NamedText>{{"a.save", a}, {"b.save", b}};
  };
  EXPECT_EQ(eng::write_files_atomic("set", set("a1", "b1")), 2) << "the folder is made";
  const auto a_first = inode("a.save");
  const auto b_first = inode("b.save");
  EXPECT_EQ(eng::write_files_atomic("set", set("a1", "b1")), 0);
  EXPECT_EQ(eng::write_files_atomic("set", set("a1", "b2")), 1);
  EXPECT_EQ(inode("a.save"), a_first) << "an unchanged file is not rewritten";
  EXPECT_NE(inode("b.save"), b_first);
  ASSERT_TRUE(eng::write_atomic("set/stray.save", "old run"));
  ASSERT_TRUE(eng::make_dir("set/stray folder"));
  EXPECT_EQ(eng::write_files_atomic("set", set("a3", "b3")), 2);
  EXPECT_EQ(eng::list_dir("set"),
            (std::vector<eng::DirEntry>{{"a.save", false}, {"b.save", false}}));
  EXPECT_EQ(eng::read_text("set/a.save").text, "a3");
  EXPECT_EQ(eng::read_text("set/b.save").text, "b3");
  EXPECT_EQ(eng::list_dir(), (std::vector<eng::DirEntry>{{"set", true}})) << "no journal left";

  eng::LogCapture log;
  EXPECT_FALSE(eng::write_files_atomic("set", {{"../a.save", "x"}}));
  EXPECT_FALSE(eng::write_files_atomic("", {{"a.save", "x"}})) << "the data folder itself";
  EXPECT_FALSE(eng::write_files_atomic("set/", {{"a.save", "x"}}));
  EXPECT_FALSE(eng::write_files_atomic("set", {{"a.save", "x"}, {"b.save", "toolong", 3}}));
  EXPECT_EQ(eng::read_text("set/a.save").text, "a3") << "a refused set writes nothing";
}

// A file of a set that only grows at its end is appended to in place, only while it is
// what the writer says it is; otherwise it is written whole. Either way it ends up
// holding the new text, and a journal name cannot be given to a file of the set.
TEST_F(FilesTest, AGrowingFileIsAppendedOnlyWhenItIsWhatTheWriterExpects) {
  const auto inode = [&] {
    struct stat st {};
    ::stat((dir.path() / "set" / "h.save").c_str(), &st);
    return st.st_ino;
  };
  const auto grown = [](std::string text, std::size_t at, std::string tail) {
    eng::NamedText f("h.save", std::move(text));
    f.append_at = at;
    f.old_tail = std::move(tail);
    return std::vector<eng::NamedText>{f, {"r.save", "run"}};
  };
  struct Case {
    const char* what;
    std::string text;
    std::size_t at;
    std::string tail;
    std::optional<int> changed;
    bool in_place;
  };
  ASSERT_EQ(eng::write_files_atomic("set", {{"h.save", "x"}, {"r.save", "run"}}), 2);
  // The file holds "[1,2]" before each case.
  const Case cases[] = {
      {"grown as expected", "[1,2,3]", 4, "]", 1, true},
      {"nothing new", "[1,2]", 4, "]", 0, true},
      {"another old end than the file's", "[1,2,3]", 4, ")", 1, false},
      {"another size than the file's", "[1,2,3]", 3, "]", 1, false},
      {"the kept start not the file's", "[9,2,3]", 4, "]", 1, false},
      {"past the new text", "[1]", 4, "]", 1, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ASSERT_EQ(eng::write_files_atomic("set", {{"h.save", "[1,2]"}, {"r.save", "run"}}), 1);
    ASSERT_EQ(eng::read_text("set/h.save").text, "[1,2]");
    const auto before = inode();
    EXPECT_EQ(eng::write_files_atomic("set", grown(c.text, c.at, c.tail)), c.changed);
    EXPECT_EQ(eng::read_text("set/h.save").text, c.text);
    EXPECT_EQ(inode() == before, c.in_place);
    EXPECT_EQ(eng::list_dir(), (std::vector<eng::DirEntry>{{"set", true}})) << "no journal left";
    ASSERT_EQ(eng::write_files_atomic("set", {{"h.save", "x"}, {"r.save", "run"}}), 1);
  }
  // A file changed by anyone else since the set's last write is not trusted.
  ASSERT_EQ(eng::write_files_atomic("set", {{"h.save", "[1,2]"}, {"r.save", "run"}}), 1);
  ASSERT_TRUE(eng::write_atomic("set/h.save", "[7,2]"));
  EXPECT_EQ(eng::write_files_atomic("set", grown("[1,2,3]", 4, "]")), 1);
  EXPECT_EQ(eng::read_text("set/h.save").text, "[1,2,3]");

  eng::LogCapture log;
  EXPECT_FALSE(eng::write_files_atomic("set", {{"@h.save", "x"}})) << "a journal's name";
}

// A committed append, interrupted with the file cut at its old end or half written, is
// finished by the next look, and finishing it twice gives the same file.
TEST_F(FilesTest, ACommittedAppendIsFinishedFromAnyCut) {
  for (const char* cut : {"[1,2]", "[1,2", "[1,2,3", "[1,2,3]"}) {
    SCOPED_TRACE(cut);
    eng::remove_dir("set");
    eng::remove_dir("set.ready");
    ASSERT_TRUE(eng::make_dir("set"));
    ASSERT_TRUE(eng::make_dir("set.ready"));
    ASSERT_TRUE(eng::write_atomic("set/h.save", cut));
    ASSERT_TRUE(eng::write_atomic("set.ready/@h.save", "4\n,3]"));
    ASSERT_TRUE(eng::write_atomic("set.ready/r.save", "run 2"));
    eng::finish_files_write("set");
    EXPECT_EQ(eng::read_text("set/h.save").text, "[1,2,3]");
    EXPECT_EQ(eng::read_text("set/r.save").text, "run 2");
    EXPECT_FALSE(eng::exists("set.ready"));
    eng::finish_files_write("set");
    EXPECT_EQ(eng::read_text("set/h.save").text, "[1,2,3]");
  }
}

// Each step of a set's write failing (the first file's, as the disk would) leaves the
// old set whole and no journal behind; once committed, an interruption is finished.
TEST_F(FilesTest, ASetFailingAtAnyStepKeepsTheOldFilesAndACommittedSetIsFinished) {
  const std::vector<eng::NamedText> old_set = {{"a.save", "a1"}, {"b.save", "b1"}};
  const std::vector<eng::NamedText> new_set = {{"a.save", "a2"}, {"b.save", "b2"}};
  ASSERT_EQ(eng::write_files_atomic("set", old_set), 2);
  eng::LogCapture log;
  for (eng::WriteStep fails : {eng::WriteStep::Open, eng::WriteStep::Write,
                               eng::WriteStep::Sync, eng::WriteStep::Rename}) {
    SCOPED_TRACE(static_cast<int>(fails));
    eng::set_write_fault_hook([fails](eng::WriteStep step) { return step == fails; });
    EXPECT_FALSE(eng::write_files_atomic("set", new_set));
    eng::set_write_fault_hook({});
    eng::finish_files_write("set");
    EXPECT_EQ(eng::read_text("set/a.save").text, "a1");
    EXPECT_EQ(eng::read_text("set/b.save").text, "b1");
    EXPECT_EQ(eng::list_dir(), (std::vector<eng::DirEntry>{{"set", true}}));
  }

  // Committed, with "a" moved in before the kill: the rest follows.
  ASSERT_TRUE(eng::make_dir("set.ready"));
  ASSERT_TRUE(eng::write_atomic("set/a.save", "a2"));
  ASSERT_TRUE(eng::write_atomic("set.ready/b.save", "b2"));
  EXPECT_EQ(eng::write_files_atomic("set", new_set), 0) << "finished before comparing";
  EXPECT_EQ(eng::read_text("set/b.save").text, "b2");
  EXPECT_FALSE(eng::exists("set.ready"));
}

// The set's folder is checked once, its files' places never followed: a link standing
// in one is replaced, and a folder behind a link leading out is refused.
TEST_F(FilesTest, ASetNeverWritesThroughALinkLeadingOut) {
  const fs::path target = dir.path().parent_path() / "set-target";
  fs::create_directories(target);
  std::ofstream(target / "a.save") << "keep";
  ASSERT_TRUE(eng::make_dir("set"));
  fs::create_symlink(target / "a.save", dir.path() / "set" / "a.save");
  fs::create_directory_symlink(target, dir.path() / "set.next");
  EXPECT_EQ(eng::write_files_atomic("set", {{"a.save", "a1"}, {"b.save", "b1"}}), 2);
  EXPECT_FALSE(fs::is_symlink(dir.path() / "set" / "a.save"));
  EXPECT_EQ(eng::read_text("set/a.save").text, "a1");
  EXPECT_EQ(eng::write_files_atomic("set", {{"a.save", "a2"}}), 1) << "one file alone";

  fs::create_directory_symlink(target, dir.path() / "out");
  eng::LogCapture log;
  EXPECT_FALSE(eng::write_files_atomic("out", {{"a.save", "gone"}, {"b.save", "gone"}}));
  EXPECT_TRUE(log.contains("leading out of the data folder"));
  std::string text;
  std::ifstream(target / "a.save") >> text;
  EXPECT_EQ(text, "keep");
  EXPECT_FALSE(fs::exists(target / "b.save"));
}

TEST_F(FilesTest, SymlinkStayingInsideIsAllowed) {
  ASSERT_TRUE(eng::make_dir("real"));
  fs::create_directory_symlink(dir.path() / "real", dir.path() / "alias");
  EXPECT_TRUE(eng::write_atomic("alias/x.save", "ok"));
  EXPECT_EQ(eng::read_text("real/x.save").text, "ok");
  fs::create_symlink(dir.path() / "real" / "x.save", dir.path() / "x-alias.save");
  EXPECT_TRUE(eng::is_dir("alias"));
  EXPECT_TRUE(eng::exists("x-alias.save"));
  EXPECT_EQ(eng::plain_file_size("x-alias.save"), 2u);
  EXPECT_FALSE(eng::plain_file_size("alias")) << "a folder";
  EXPECT_FALSE(eng::plain_file_size("alias/none.save"));
  EXPECT_EQ(eng::write_files_atomic("alias", {{"x.save", "o1"}, {"y.save", "o2"}}), 2);
  EXPECT_EQ(eng::read_text("real/y.save").text, "o2");
}

TEST_F(FilesTest, FoldersAreMadeListedAndRemoved) {
  ASSERT_TRUE(eng::make_dir("archive/1/deep"));
  ASSERT_TRUE(eng::make_dir("archive/1/deep")) << "existing folder is fine";
  ASSERT_TRUE(eng::write_atomic("archive/1/meta.save", "m"));
  ASSERT_TRUE(eng::write_atomic("archive/b.save", "b"));
  EXPECT_EQ(eng::list_dir("archive"), (std::vector<eng::DirEntry>{{"1", true}, {"b.save", false}}));
  EXPECT_TRUE(eng::list_dir("nothing").empty());

  eng::LogCapture log;
  EXPECT_FALSE(eng::remove_file("archive")) << "a folder is not a file";
  EXPECT_TRUE(eng::remove_file("archive/b.save"));
  EXPECT_TRUE(eng::remove_file("archive/b.save")) << "already gone counts as gone";
  EXPECT_TRUE(eng::remove_dir("archive"));
  EXPECT_FALSE(eng::exists("archive"));
  EXPECT_TRUE(eng::remove_dir("archive"));
}

TEST_F(FilesTest, RemovingAFolderNeverFollowsSymlinksInside) {
  const fs::path target = dir.path().parent_path() / "target";
  fs::create_directories(target);
  std::ofstream(target / "victim.save") << "keep";
  ASSERT_TRUE(eng::make_dir("run"));
  fs::create_directory_symlink(target, dir.path() / "run" / "link");
  EXPECT_TRUE(eng::remove_dir("run"));
  EXPECT_TRUE(fs::exists(target / "victim.save"));
}

TEST_F(FilesTest, TheDataFolderItselfCannotBeRemoved) {
  ASSERT_TRUE(eng::write_atomic("keep.save", "k"));
  eng::LogCapture log;
  for (const char* root : {"", ".", "./", "./."}) {
    EXPECT_FALSE(eng::remove_dir(root)) << "'" << root << "'";
  }
  EXPECT_TRUE(eng::exists("keep.save"));
}

TEST_F(FilesTest, FilesPastTheirLimitAreNeitherReadNorWritten) {
  ASSERT_TRUE(eng::write_atomic("a.save", "12345"));
  EXPECT_EQ(eng::read_text("a.save", 5).text, "12345") << "a file at its limit is read";
  eng::LogCapture log;
  const eng::TextRead over = eng::read_text("a.save", 4);
  EXPECT_EQ(over.status, eng::ReadStatus::TooLarge);
  EXPECT_TRUE(over.text.empty());
  EXPECT_TRUE(log.contains(eng::LogLevel::Warn, "larger than 4 bytes"));

  EXPECT_TRUE(eng::write_atomic("a.save", "abcd", 4));
  EXPECT_FALSE(eng::write_atomic("a.save", "abcde", 4));
  EXPECT_TRUE(log.contains(eng::LogLevel::Error, "past its limit"));
  EXPECT_EQ(eng::read_text("a.save").text, "abcd") << "the last good file stays";
  EXPECT_EQ(eng::list_dir(), (std::vector<eng::DirEntry>{{"a.save", false}}));
}

TEST_F(FilesTest, StaleTempFilesAreRemovedAndNothingElse) {
  ASSERT_TRUE(eng::make_dir("save1"));
  ASSERT_TRUE(eng::make_dir("archive/7"));
  const std::vector<std::string> stale = {
      ".savegame0.save.4242.0.tmp",
      "save1/.77.save.1.12.tmp",
      "archive/7/.run.save.99.3.tmp",
  };
  const std::vector<std::string> kept = {
      "savegame0.save", "notes.tmp",     ".hidden.tmp",        ".a.1.tmp",
      ".a.x.2.tmp",     "save1/77.save", "save1/.77.save.tmp", ".a.1.2.tmp.old",
  };
  for (const std::string& name : stale) ASSERT_TRUE(eng::write_atomic(name, "torn"));
  for (const std::string& name : kept) ASSERT_TRUE(eng::write_atomic(name, "mine"));
  eng::LogCapture log;
  EXPECT_EQ(eng::remove_stale_temp_files(), 3);
  for (const std::string& name : stale) EXPECT_FALSE(eng::exists(name)) << name;
  for (const std::string& name : kept) EXPECT_EQ(eng::read_text(name).text, "mine") << name;
  EXPECT_TRUE(log.contains(eng::LogLevel::Info, "removed 3 temp file"));
  EXPECT_EQ(eng::remove_stale_temp_files(), 0);
}

TEST_F(FilesTest, StaleTempFilesBehindASymlinkAreNotTheGamesToRemove) {
  const fs::path target = dir.path().parent_path() / "target";
  fs::create_directories(target);
  std::ofstream(target / ".x.save.1.2.tmp") << "keep";
  fs::create_directory_symlink(target, dir.path() / "link");
  EXPECT_EQ(eng::remove_stale_temp_files(), 0);
  EXPECT_TRUE(fs::exists(target / ".x.save.1.2.tmp"));
}

TEST_F(FilesTest, AFileThatCannotBeReadIsNamedForWhatFailed) {
  ASSERT_TRUE(eng::write_atomic("settings.save", "{}"));
  eng::set_read_fault_hook(
      [](std::string_view path) { return path == "settings.save" ? EACCES : 0; });
  eng::LogCapture log;
  EXPECT_EQ(eng::read_text("settings.save").status, eng::ReadStatus::Unreadable);
  EXPECT_TRUE(log.contains(eng::LogLevel::Warn, std::strerror(EACCES)));
  EXPECT_FALSE(log.contains("leading out"));
  eng::set_read_fault_hook({});
  EXPECT_EQ(eng::read_text("settings.save").text, "{}") << "the file itself is untouched";
}

TEST_F(FilesTest, APathThatCannotBeFollowedIsNotCalledALeak) {
  fs::create_symlink("loop", dir.path() / "loop");
  eng::LogCapture log;
  EXPECT_EQ(eng::read_text("loop").status, eng::ReadStatus::Unreadable);
  EXPECT_TRUE(log.contains(eng::LogLevel::Warn, "cannot look up 'loop'"));
  EXPECT_FALSE(log.contains("leading out"));
}

// Root reads every file whatever its mode, so only an ordinary user can try this.
TEST_F(FilesTest, NoReadPermissionIsAPermissionError) {
  if (::geteuid() == 0) GTEST_SKIP() << "running as root";
  ASSERT_TRUE(eng::write_atomic("locked.save", "{}"));
  ASSERT_EQ(::chmod((dir.path() / "locked.save").c_str(), 0), 0);
  eng::LogCapture log;
  EXPECT_EQ(eng::read_text("locked.save").status, eng::ReadStatus::Unreadable);
  EXPECT_TRUE(log.contains(eng::LogLevel::Warn, std::strerror(EACCES)));
  EXPECT_FALSE(log.contains("leading out"));
}

TEST_F(FilesTest, MoveFileRenamesInsideTheDataFolderOnly) {
  ASSERT_TRUE(eng::write_atomic("a.save", "a"));
  ASSERT_TRUE(eng::write_atomic("b.save", "b"));
  EXPECT_TRUE(eng::move_file("a.save", "b.save"));
  EXPECT_FALSE(eng::exists("a.save"));
  EXPECT_EQ(eng::read_text("b.save").text, "a");
  eng::LogCapture log;
  EXPECT_FALSE(eng::move_file("b.save", "../b.save"));
  EXPECT_FALSE(eng::move_file("never.save", "c.save"));
  EXPECT_EQ(eng::read_text("b.save").text, "a");
}

TEST(DataDir, AFolderRemovedWhileRunningIsMadeAgainByTheNextWrite) {
  // The folder is made once and remembered; a write that finds it gone makes it again.
  eng::TempDataDir scratch;
  ASSERT_TRUE(eng::write_atomic("a.save", "first"));
  fs::remove_all(scratch.path());
  ASSERT_FALSE(fs::exists(scratch.path()));
  EXPECT_EQ(eng::read_text("a.save").status, eng::ReadStatus::Missing);
  EXPECT_TRUE(eng::write_atomic("a.save", "second"));
  EXPECT_EQ(eng::read_text("a.save").text, "second");

  // Pointing the folder elsewhere and back makes each where it is missing.
  eng::TempDataDir other;
  fs::remove_all(scratch.path());
  eng::set_data_dir_override(scratch.path());
  EXPECT_EQ(eng::data_dir(), scratch.path());
  EXPECT_TRUE(fs::is_directory(scratch.path()));
  eng::set_data_dir_override(other.path());
}

TEST(DataDir, FollowsXdgDataHomeThenHome) {
  eng::TempDataDir scratch;  // a place to point the variables at
  eng::set_data_dir_override({});
  const char* old_xdg = std::getenv("XDG_DATA_HOME");
  const std::string saved_xdg = old_xdg ? old_xdg : "";
  const std::string saved_home = std::getenv("HOME") ? std::getenv("HOME") : "";

  const fs::path base = scratch.path();
  setenv("XDG_DATA_HOME", (base / "xdg").c_str(), 1);
  EXPECT_EQ(eng::data_dir(), base / "xdg" / "quillmore");
  EXPECT_TRUE(fs::is_directory(base / "xdg" / "quillmore")) << "created when missing";

  for (const char* unusable : {"", "relative/dir"}) {
    setenv("XDG_DATA_HOME", unusable, 1);
    setenv("HOME", (base / "home").c_str(), 1);
    EXPECT_EQ(eng::data_dir(), base / "home" / ".local" / "share" / "quillmore") << unusable;
  }

  if (old_xdg) {
    setenv("XDG_DATA_HOME", saved_xdg.c_str(), 1);
  } else {
    unsetenv("XDG_DATA_HOME");
  }
  setenv("HOME", saved_home.c_str(), 1);
}

}  // namespace
