/*
 * Draws registered screens through take_screenshot() and judges them by what lands on disk: pixels
 * read back with Texture::load, whole files compared byte for byte, or no file at all. Each test
 * starts with its own temporary folder and a registry that SetUp() fills with the engine's
 * screens, and some add factories of their own. A factory may set context.ready, which decides
 * when the screen counts as on show and so from when the requested seconds run. Failed requests
 * are recognised by a false return together with a logged error.
 */
#include "engine/platform/screenshot.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <limits>

#include "engine/io/log_capture.h"
#include "engine/io/random.h"
#include "engine/io/temp_data_dir.h"
#include "engine/platform/screen_registry.h"
#include "engine/render/texture.h"
#include "engine/ui/color_rect.h"

namespace {

namespace fs = std::filesystem;

// Comes on show two seconds after it is built: red until 2.4 s, green after.
class LateScreen : public eng::ColorRect {
 public:
  // Covers the full 1920x1080 picture, so a single sampled pixel is enough to tell the colour.
  LateScreen() : eng::ColorRect(RED, "Late") { set_size({1920.0f, 1080.0f}); }
  static constexpr eng::Color RED{1.0f, 0.0f, 0.0f, 1.0f};
  static constexpr eng::Color GREEN{0.0f, 1.0f, 0.0f, 1.0f};
  void _process(double delta) override {
    elapsed += delta;
    color = elapsed >= 2.4 ? GREEN : RED;
  }
  double elapsed = 0.0;
};

std::string read_bytes(const fs::path& path) {
  // Binary mode keeps newline translation away from the image data. A file that cannot be opened
  // reads as an empty string, and two of those would compare equal, so callers first assert that
  // both screenshots succeeded.
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

class ScreenshotTest : public ::testing::Test {
 protected:
  void SetUp() override { eng::register_engine_screens(registry); }
  std::string out(const std::string& name) const { return (scratch.path() / name).string(); }

  eng::TempDataDir scratch;
  eng::ScreenRegistry registry;
};

TEST_F(ScreenshotTest, TheTestScreenIsWrittenAsAPictureWithContent) {
  ASSERT_TRUE(eng::take_screenshot(registry, {"test", 0.5, out("test.png")}));
  eng::Texture picture = eng::Texture::load(out("test.png"));
  ASSERT_TRUE(picture.valid());
  EXPECT_EQ(picture.width(), 1920);
  EXPECT_EQ(picture.height(), 1080);

  // Drawn things: plenty of pixels unlike the screen's background...
  const eng::Color background = picture.pixel(0, 0);
  int drawn = 0;
  for (int y = 0; y < 1080; y += 4)
    for (int x = 0; x < 1920; x += 4)
      if (!(picture.pixel(x, y) == background)) ++drawn;
  // Every fourth pixel in both directions gives 480 x 270 = 129600 samples; the limit is 129600 /
  // 50 = 2592, or 2 % of them.
  EXPECT_GT(drawn, 1920 * 1080 / 16 / 50);
  // ...among them the yellow of the title.
  int title = 0;
  for (int y = 90; y < 170; ++y)
    for (int x = 120; x < 600; ++x) {
      eng::Color c = picture.pixel(x, y);
      // Strong red and green with weak blue is yellow; white fails because its blue of 255 is not
      // below 140. More than 100 of the 480 x 80 = 38400 pixels searched must match.
      if (c.r8() > 200 && c.g8() > 170 && c.b8() < 140) ++title;
    }
  EXPECT_GT(title, 100);
}

TEST_F(ScreenshotTest, TheSameRequestDrawsTheSamePicture) {
  ASSERT_TRUE(eng::take_screenshot(registry, {"test", 1.0, out("a.png")}));
  ASSERT_TRUE(eng::take_screenshot(registry, {"test", 1.0, out("b.png")}));
  EXPECT_EQ(read_bytes(out("a.png")), read_bytes(out("b.png")));
}

// A screen coloured by the shared generator: what the process drew before it changes
// nothing of the picture.
TEST_F(ScreenshotTest, AScreenDrawingRandomNumbersIsDrawnTheSameEachTime) {
  registry.add("dice", [](eng::ScreenContext&) -> std::unique_ptr<eng::Node> {
    // The drawn integer becomes a grey level, for example 51 / 255 = 0.2, so a different draw
    // shows up as different file bytes.
    const float shade = static_cast<float>(eng::rng().randi_range(0, 255)) / 255.0f;
    auto screen = std::make_unique<eng::ColorRect>(eng::Color{shade, shade, shade, 1.0f}, "Dice");
    screen->set_size({1920.0f, 1080.0f});
    return screen;
  });
  ASSERT_TRUE(eng::take_screenshot(registry, {"dice", 0.0, out("a.png")}));
  // Moves the shared generator on by seven draws. If the second screenshot merely continued the
  // sequence, its shade would almost certainly differ from the first.
  for (int i = 0; i < 7; ++i) eng::rng().randi_range(0, 255);
  ASSERT_TRUE(eng::take_screenshot(registry, {"dice", 0.0, out("b.png")}));
  EXPECT_EQ(read_bytes(out("a.png")), read_bytes(out("b.png")));
}

TEST_F(ScreenshotTest, BadRequestsFailWithAMessageAndWriteNothing) {
  // NaN compares false with everything, so a check for "below 0 or above the limit" alone would
  // let it through; it needs its own case.
  const double nan = std::numeric_limits<double>::quiet_NaN();
  const struct {
    const char* what;
    eng::ScreenshotRequest request;
    const char* message;
  } cases[] = {
      {"unknown screen", {"nowhere", 1.0, out("x.png")}, "no screen named 'nowhere'"},
      {"negative time", {"test", -1.0, out("x.png")}, "between 0 and"},
      {"not a number", {"test", nan, out("x.png")}, "between 0 and"},
      {"too long", {"test", 1e12, out("x.png")}, "between 0 and"},
      {"no output", {"test", 1.0, ""}, "no output file"},
      {"a folder that does not exist", {"test", 0.0, out("missing/x.png")}, "cannot write"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // A fresh capture for each case, so a message logged by an earlier request cannot satisfy a
    // later one.
    eng::LogCapture log;
    EXPECT_FALSE(eng::take_screenshot(registry, c.request));
    EXPECT_TRUE(log.contains(eng::LogLevel::Error, c.message));
    EXPECT_FALSE(fs::exists(out("x.png")));
  }
}

TEST_F(ScreenshotTest, AScreenIsPicturedTheSecondsAskedAfterItComesOnShow) {
  registry.add("late", [](eng::ScreenContext& context) -> std::unique_ptr<eng::Node> {
    auto screen = std::make_unique<LateScreen>();
    // Taken before the unique_ptr is returned, since ownership leaves with it. The ready callback
    // reads through this pointer and may run only while the screen is alive.
    const LateScreen* shown = screen.get();
    context.ready = [shown] { return shown->elapsed >= 2.0; };
    return screen;
  });
  // On show at about 2.0 s plus the 0.5 s asked makes 2.5 s, past the change to green at 2.4 s.
  // Counting from construction would picture it red at 0.5 s.
  ASSERT_TRUE(eng::take_screenshot(registry, {"late", 0.5, out("late.png")}));
  eng::Texture picture = eng::Texture::load(out("late.png"));
  ASSERT_TRUE(picture.valid());
  EXPECT_GT(picture.pixel(960, 540).g8(), 200) << "drawn at 2.5 s, not at 0.5 s";

  registry.add("never", [](eng::ScreenContext& context) -> std::unique_ptr<eng::Node> {
    // Never ready, so the request has to give up by itself for the test to finish.
    context.ready = [] { return false; };
    return std::make_unique<eng::Node>("Never");
  });
  eng::LogCapture log;
  EXPECT_FALSE(eng::take_screenshot(registry, {"never", 0.0, out("never.png")}));
  EXPECT_TRUE(log.contains(eng::LogLevel::Error, "did not come on show"));
  EXPECT_FALSE(fs::exists(out("never.png")));
}

TEST_F(ScreenshotTest, ScreensAreFoundByName) {
  registry.add("blank", [](eng::ScreenContext&) { return std::make_unique<eng::Node>("Blank"); });
  registry.add("broken", [](eng::ScreenContext&) { return std::unique_ptr<eng::Node>(); });
  // The names come back sorted, not in the order added: "test" was registered first, in SetUp().
  EXPECT_EQ(registry.names(), (std::vector<std::string>{"blank", "broken", "test"}));
  EXPECT_TRUE(registry.has("test"));
  // Lookup is case-sensitive.
  EXPECT_FALSE(registry.has("Test"));
  {
    eng::LogCapture log;
    registry.add("blank", [](eng::ScreenContext&) { return std::make_unique<eng::Node>("New"); });
    EXPECT_TRUE(log.contains(eng::LogLevel::Warn, "'blank' registered again"));
  }
  // A bare node is enough for a picture to be written; a factory that returns null, as "broken"
  // does, makes the request fail.
  EXPECT_TRUE(eng::take_screenshot(registry, {"blank", 0.0, out("blank.png")}));
  eng::LogCapture log;
  EXPECT_FALSE(eng::take_screenshot(registry, {"broken", 0.0, out("broken.png")}));
  EXPECT_FALSE(fs::exists(out("broken.png")));
  EXPECT_TRUE(log.contains(eng::LogLevel::Error, "'broken' built nothing"));
}

}  // namespace
