// The game's global reach to its audio and window: installed for as long as a guard
// lives, nested guards ending in order, a screen context holding the game's own; and the
// check every test binary runs after each test, which must see a service left behind.
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <future>
#include <memory>

#include "engine/audio/audio_server.h"
#include "engine/platform/screen_context.h"
#include "engine/render/icon_registry.h"
#include "engine/text/font_library.h"
#include "game/core/game_start.h"
#include "game/core/game_window.h"
#include "game/core/services.h"
#include "support/state_checks.h"

namespace qm {
namespace {

TEST(ScopedServices, AudioGuardsNestAndEachPutsBackWhatItFound) {
  eng::AudioServer outer_server(eng::AudioOutput::Null);
  eng::AudioServer inner_server(eng::AudioOutput::Null);
  ASSERT_TRUE(audio_is_silent_default());
  {
    const ScopedAudio outer(&outer_server);
    EXPECT_EQ(&audio(), &outer_server);
    {
      const ScopedAudio inner(&inner_server);
      EXPECT_EQ(&audio(), &inner_server);
      {
        const ScopedAudio silent(nullptr);
        EXPECT_TRUE(audio_is_silent_default());
        EXPECT_NE(&audio(), &inner_server);
      }
      EXPECT_EQ(&audio(), &inner_server);
    }
    EXPECT_EQ(&audio(), &outer_server);
  }
  EXPECT_TRUE(audio_is_silent_default());
}

TEST(ScopedServices, AWindowGuardPutsBackTheStandInWithWhatItWasTold) {
  const ScopedGameWindow outer(nullptr);
  game_window().set_size(1600, 900);
  EXPECT_FALSE(game_window_is_fresh_headless());
  {
    const ScopedGameWindow inner(nullptr);
    EXPECT_TRUE(game_window_is_fresh_headless());
    game_window().set_fullscreen(true);
  }
  // The outer stand-in again, not a fresh one: it still remembers its size.
  EXPECT_EQ(game_window().width(), 1600);
  EXPECT_EQ(game_window().height(), 900);
  EXPECT_FALSE(game_window().is_fullscreen());
  game_window().set_size(1280, 720);
}

// The game's start installs the context's audio for as long as the context lives: a
// screen built on a context that is gone can no longer reach its freed server.
TEST(ScopedServices, TheGamesServicesEndWithTheirScreenContext) {
  eng::FontLibrary fonts;
  eng::IconRegistry icons(fonts);
  auto server = std::make_unique<eng::AudioServer>(eng::AudioOutput::Null);
  {
    eng::ScreenContext context{fonts, icons, *server};
    start_game_services(context);
    EXPECT_EQ(&audio(), server.get());
    start_game_services(context);  // a second screen of the same context
    EXPECT_EQ(&audio(), server.get());
  }
  EXPECT_TRUE(audio_is_silent_default());
  EXPECT_TRUE(game_window_is_fresh_headless());
}

// The window installs its server before the sound card is open: the game's sounds go
// through the guard to that server at once, without waiting for the device, and the
// guard ends as any other.
TEST(ScopedServices, AServerStillOpeningItsDeviceTakesTheGamesSoundsWithoutWaiting) {
  std::promise<void> go;
  std::atomic<bool> opened{false};
  eng::AudioServer server(eng::AudioOutput::Null);
  server.open_device_in_background([released = go.get_future().share(), &opened] {
    released.wait_for(std::chrono::seconds(5));
    opened = true;
    return std::unique_ptr<eng::AudioBackend>();
  });
  {
    const ScopedAudio installed(&server);
    EXPECT_FALSE(audio_is_silent_default());
    EXPECT_TRUE(audio().play_sound("click"));
    audio().advance_real(0.1);
    EXPECT_FALSE(opened) << "a sound waited for the device";
    EXPECT_EQ(audio().get_voice_count(), 1);
  }
  EXPECT_TRUE(audio_is_silent_default());
  EXPECT_NE(&audio(), &server);
  go.set_value();
}

TEST(StateChecks, AServiceLeftInstalledIsNamedWithWhatItWasAndIs) {
  const testing::StateSnapshot before = testing::snapshot_state();
  EXPECT_TRUE(testing::changed_state(before, testing::snapshot_state()).empty());
  eng::AudioServer server(eng::AudioOutput::Null);
  std::vector<std::string> lines;
  {
    const ScopedAudio left(&server);
    lines = testing::changed_state(before, testing::snapshot_state());
  }
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_EQ(lines[0], "audio: was the silent stand-in, now an installed server");
  EXPECT_TRUE(testing::changed_state(before, testing::snapshot_state()).empty());
}

TEST(StateChecks, ALongStateIsShownAroundItsFirstDifference) {
  const std::string same(200, 'a');
  const testing::StateSnapshot was = {{"tables", same + "OLD" + same}};
  const testing::StateSnapshot now = {{"tables", same + "NEW" + same}};
  const std::vector<std::string> lines = testing::changed_state(was, now);
  ASSERT_EQ(lines.size(), 1u);
  // Thirty characters of what both share, then the difference.
  const std::string lead = std::string(30, 'a');
  EXPECT_NE(lines[0].find("was ..." + lead + "OLD"), std::string::npos) << lines[0];
  EXPECT_NE(lines[0].find("now ..." + lead + "NEW"), std::string::npos) << lines[0];
  EXPECT_LT(lines[0].size(), 300u);
}

}  // namespace
}  // namespace qm
