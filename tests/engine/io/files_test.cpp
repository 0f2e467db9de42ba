#include "engine/io/files.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>

#include "engine/io/log_capture.h"
#include "engine/io/temp_data_dir.h"

namespace fs = std::filesystem;

namespace {

class FilesTest : public ::testing::Test {
 protected:
  void TearDown() override { eng::set_write_fault_hook({}); }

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
  EXPECT_TRUE(fs::exists(target / "victim.save"));
  EXPECT_TRUE(log.contains("leading out of the data folder"));
}

TEST_F(FilesTest, SymlinkStayingInsideIsAllowed) {
  ASSERT_TRUE(eng::make_dir("real"));
  fs::create_directory_symlink(dir.path() / "real", dir.path() / "alias");
  EXPECT_TRUE(eng::write_atomic("alias/x.save", "ok"));
  EXPECT_EQ(eng::read_text("real/x.save").text, "ok");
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
