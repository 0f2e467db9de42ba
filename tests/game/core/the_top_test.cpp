#include "game/core/the_top.h"
#include "game/title/save_num.h"

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/audio/audio_server.h"
#include "engine/core/scene_tree.h"
#include "engine/io/files.h"
#include "engine/io/log_capture.h"
#include "engine/io/os.h"
#include "engine/io/temp_data_dir.h"
#include "engine/io/translation.h"
#include "engine/text/font_table.h"
#include "engine/ui/color_rect.h"
#include "engine/ui/tooltip_popup.h"
#include "game/core/booter.h"
#include "game/core/events.h"
#include "game/core/main_screen.h"
#include "game/core/placeholder_screen.h"
#include "game/core/scene_library.h"
#include "game/core/game_window.h"
#include "game/core/services.h"
#include "game/save/meta_file.h"
#include "game/save/save_json.h"
#include "game/title/start_screen.h"

namespace qm {
namespace {

// A screen that records its lifecycle into a shared journal and can ask for a switch
// from inside its own handler, as real screens do from button presses.
struct Journal {
  std::vector<std::string> lines;
};

class JournalScreen : public eng::Control {
 public:
  JournalScreen(Journal& journal, std::string tag) : Control(tag), journal_(journal), tag_(tag) {}
  ~JournalScreen() override { journal_.lines.push_back(tag_ + " freed"); }
  void _ready() override { journal_.lines.push_back(tag_ + " ready"); }
  void _exit_tree() override { journal_.lines.push_back(tag_ + " exit"); }
  void ask(const std::string& path) {
    Events::get().change_scene.emit(path);
    journal_.lines.push_back(tag_ + " handler done");  // still alive here
  }

 private:
  Journal& journal_;
  std::string tag_;
};

class TheTopTest : public ::testing::Test {
 protected:
  void SetUp() override {
    eng::set_locale("en");
    SceneLibrary::register_scene(scenes::START_SCREEN, [this] {
      return std::make_unique<JournalScreen>(journal_, "title" + std::to_string(++titles_));
    });
    SceneLibrary::register_scene(
        scenes::MAIN, [this] { return std::make_unique<JournalScreen>(journal_, "run"); });
  }
  void TearDown() override {
    tree_.reset();
    // The journal screens point into this fixture: later tests get the game's own screens.
    register_title_screen();
    register_run_screen();
    eng::set_locale("en");
    SaveNum::reset();
  }
  the_top* boot() {
    tree_ = std::make_unique<eng::SceneTree>();
    return static_cast<the_top*>(tree_->get_root()->add_child(std::make_unique<the_top>()));
  }
  JournalScreen* screen(the_top* top) { return static_cast<JournalScreen*>(top->get_screen()); }

  eng::TempDataDir data_;
  eng::AudioServer audio_{eng::AudioOutput::Null};
  ScopedAudio installed_audio_{&audio_};
  ScopedGameWindow headless_window_{nullptr};
  Journal journal_;
  int titles_ = 0;
  std::unique_ptr<eng::SceneTree> tree_;
};

TEST_F(TheTopTest, FirstStartMutesMasterAndShowsTitleWithoutCreatingSettings) {
  eng::LogCapture log;
  the_top* top = boot();
  EXPECT_FLOAT_EQ(audio_.get_bus_volume_db(eng::AudioServer::BUS_MASTER), -72.0f);
  EXPECT_FALSE(eng::exists("settings_demo.save"));
  ASSERT_NE(screen(top), nullptr);
  EXPECT_EQ(screen(top)->get_name(), "title1");
  ASSERT_NE(top->get_color_rect(), nullptr);  // the cover stays, hidden, until the first switch
  EXPECT_FALSE(top->get_color_rect()->is_visible());
  EXPECT_TRUE(log.contains("CURRENT VERSION IS 1.5"));
  EXPECT_TRUE(log.contains("Steam available: false"));
  EXPECT_EQ(eng::get_env("SteamAppID"), std::to_string(the_top::STORE_APP_ID));
}

TEST_F(TheTopTest, SettingsLanguageDecidesLocaleAndFont) {
  struct Case {
    std::string file;
    std::string locale;
    std::string font;
  };
  const std::vector<Case> cases = {
      {R"({"lang":"ru","master_vol":20})", "ru", "fusion-pixel-12px-monospaced-ko"},
      {R"({"lang":"ja"})", "ja", "fusion-pixel-12px-monospaced-ja"},
      {R"({"lang":"de"})", "de", "BIOSfontII"},
      {R"({"master_vol":20})", "en", "BIOSfontII-Medium"},  // no "lang": locale kept
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.file);
    eng::set_locale("en");
    ASSERT_TRUE(eng::write_atomic("settings_demo.save", c.file));
    eng::LogCapture log;
    the_top* top = boot();
    EXPECT_TRUE(log.contains("///GLOBAL SETTINGS DATA {"));
    EXPECT_EQ(eng::locale(), c.locale);
    EXPECT_EQ(top->get_ui_theme().face, eng::FontTable::face_for_name(c.font));
    // Only read: the title screen's completion adds a missing "lang" in the same launch.
    EXPECT_EQ(eng::read_text("settings_demo.save").text, c.file);
  }
}

TEST_F(TheTopTest, BrokenSettingsAreKeptAsideAndTitleStillShows) {
  ASSERT_TRUE(eng::write_atomic("settings_demo.save", "{\"lang\": \"ru\""));
  the_top* top = boot();
  EXPECT_EQ(eng::locale(), "en");
  EXPECT_FALSE(eng::exists("settings_demo.save"));
  const eng::TextRead kept = eng::read_text("settings_demo.save.broken");
  ASSERT_TRUE(kept.ok());
  EXPECT_EQ(kept.text, "{\"lang\": \"ru\"");
  EXPECT_NE(screen(top), nullptr);
}

TEST_F(TheTopTest, ChangeSceneSwapsInsideEmitAndFreesTheOldScreenAtFrameEnd) {
  the_top* top = boot();
  tree_->advance(0.016);
  journal_.lines.clear();

  screen(top)->ask(std::string(scenes::MAIN));
  EXPECT_EQ(journal_.lines,
            (std::vector<std::string>{"title1 exit", "run ready", "title1 handler done"}));
  EXPECT_EQ(screen(top)->get_name(), "run");
  EXPECT_EQ(top->get_color_rect(), nullptr);
  EXPECT_EQ(top->find_child("title1", false), nullptr);
  ASSERT_NE(top->get_tooltip_popup(), nullptr);  // the root's own pop-up survives switches
  EXPECT_EQ(top->get_tooltip_popup()->get_parent(), top);

  tree_->advance(0.016);
  EXPECT_EQ(journal_.lines.back(), "title1 freed");

  // Back to the title: a fresh instance each time.
  screen(top)->ask(std::string(scenes::START_SCREEN));
  EXPECT_EQ(screen(top)->get_name(), "title2");
}

TEST_F(TheTopTest, LanguageChosenBeforeSwitchTakesItsFont) {
  the_top* top = boot();
  eng::set_locale("zh_CN");
  Events::get().change_scene.emit(std::string(scenes::START_SCREEN));
  EXPECT_EQ(top->get_ui_theme().face,
            eng::FontTable::face_for_name("fusion-pixel-12px-monospaced-zh_hans"));
}

TEST_F(TheTopTest, UnknownSceneLeavesNoScreenAndSaysSo) {
  the_top* top = boot();
  eng::LogCapture log;
  Events::get().change_scene.emit("res://Scenes/nowhere.tscn");
  EXPECT_EQ(top->get_screen(), nullptr);
  EXPECT_TRUE(log.contains("nowhere"));
}

TEST_F(TheTopTest, ClosingTheGameRunsTheScreensLeavingWork) {
  boot();
  journal_.lines.clear();
  tree_.reset();
  ASSERT_FALSE(journal_.lines.empty());
  EXPECT_EQ(journal_.lines.front(), "title1 exit");
  // A freed top-level scene no longer listens.
  Events::get().change_scene.emit(std::string(scenes::MAIN));
  EXPECT_EQ(journal_.lines.back(), "title1 freed");
}

}  // namespace
}  // namespace qm

namespace qm {
namespace {

TEST_F(TheTopTest, BootSceneReplacesItselfWithTheTopLevelScene) {
  register_game_scenes(eng::UiTheme::fallback());
  tree_ = std::make_unique<eng::SceneTree>();
  auto* boot = static_cast<booter*>(tree_->get_root()->add_child(std::make_unique<booter>()));
  EXPECT_EQ(boot->progress[0], 0.0);
  // The build runs on the loader's thread; the first frame waits for it, so the first
  // picture drawn after it is already the title's.
  tree_->advance(0.016);
  eng::Node* root = tree_->get_root();
  ASSERT_EQ(root->get_child_count(), 1u);
  auto* top = dynamic_cast<the_top*>(root->get_child(0));
  ASSERT_NE(top, nullptr);
  EXPECT_NE(dynamic_cast<start_screen*>(top->get_screen()), nullptr) << "the game opens on its title";
}

}  // namespace
}  // namespace qm

namespace qm {
namespace {

// The title screen runs the meta file's start-up, so the first run screen already finds
// a complete file and its backup.
TEST_F(TheTopTest, TitleScreenLeavesACompleteMetaFileAndBackup) {
  MetaFile::Json progress = SaveJson::parse(MetaFile::default_text());
  progress["char5_locked"] = false;
  const std::string saved = MetaFile::encode(progress);
  MetaFile::Json older = progress;
  older.erase("update_036_booted");
  older.erase("seen_pills");
  struct Case {
    const char* name;
    std::optional<std::string> main;
    std::optional<std::string> backup;
    bool keeps_progress;
  };
  const std::vector<Case> cases = {
      {"first start", std::nullopt, std::nullopt, false},
      {"cut-short file, good backup", saved.substr(0, saved.size() / 3), saved, true},
      {"older file", MetaFile::encode(older), std::nullopt, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    eng::TempDataDir dir;
    eng::LogCapture log;
    if (c.main) {
      ASSERT_TRUE(eng::write_atomic(MetaFile::META_FILE, *c.main));
    }
    if (c.backup) {
      ASSERT_TRUE(eng::write_atomic(MetaFile::BACKUP_FILE, *c.backup));
    }
    register_title_screen();
    the_top* top = boot();
    ASSERT_NE(dynamic_cast<start_screen*>(top->get_screen()), nullptr);
    tree_->advance(0.0);  // the frame after the first picture writes the files
    ASSERT_FALSE(MetaFile::is_holding_writes());

    const eng::JsonRead main = MetaFile::read();
    ASSERT_TRUE(main.ok());
    EXPECT_EQ(main.data.size(), 37u);
    EXPECT_EQ(main.data["char5_locked"], !c.keeps_progress);
    // Same content; the first file keeps the record's key order until its first rewrite.
    EXPECT_EQ(nlohmann::json::parse(MetaFile::read(MetaFile::BACKUP_FILE).data.dump()),
              nlohmann::json::parse(main.data.dump()));
    tree_.reset();
  }
}

}  // namespace
}  // namespace qm
