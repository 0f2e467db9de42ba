#include "engine/render/icon_registry.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include "engine/render/software_renderer.h"
#include "engine/text/font_library.h"

namespace {

using eng::Color;
using eng::IconRegistry;
using eng::Texture;

constexpr int S = IconRegistry::ICON_SIZE;

std::vector<Color> pixels_of(const Texture& t) {
  std::vector<Color> out;
  for (int y = 0; y < t.height(); ++y) {
    for (int x = 0; x < t.width(); ++x) out.push_back(t.pixel(x, y));
  }
  return out;
}

// Distinct colours in the picture: a drawn icon is more than a flat square.
std::size_t colour_count(const Texture& t) {
  std::set<std::uint32_t> seen;
  for (const Color& c : pixels_of(t))
    seen.insert((c.r8() << 24) | (c.g8() << 16) | (c.b8() << 8) | c.a8());
  return seen.size();
}

const std::vector<std::string> PATHS = {
    "Graphics/UI/shop/shop13.png",
    "Graphics/UI/remakeskillicons/bull01.png",
    "Graphics/UI/remakeskillicons/bear02.png",
    "res://Graphics/UI/lock.png",
    "Graphics/skills/null.png",
    "Graphics/skills/item_1104.png",
    "Graphics/skills/7.png",
    "no_extension",
    "Graphics/价格.png",
    "../../etc/passwd",
    "/etc/passwd",
    "",
};

TEST(IconRegistry, DrawsAnIconForAnyPath) {
  eng::FontLibrary fonts;
  IconRegistry icons(fonts, "");
  for (const std::string& path : PATHS) {
    SCOPED_TRACE("\"" + path + "\"");
    const Texture& t = icons.get(path);
    ASSERT_TRUE(t.valid());
    EXPECT_EQ(t.width(), S);
    EXPECT_EQ(t.height(), S);
    EXPECT_GE(colour_count(t), 2u);
    EXPECT_EQ(t.pixel(S / 2, S / 2).a8(), 255);  // opaque, ready to draw on anything
  }
}

// The deleted-card mark is laid over the card: most of it lets the card show through.
TEST(IconRegistry, TheBrokenMarkIsMostlySeeThrough) {
  eng::FontLibrary fonts;
  IconRegistry icons(fonts, "");
  const Texture& t = icons.get("Graphics/UI/broken_card.png");
  ASSERT_TRUE(t.valid());
  std::size_t clear = 0, marked = 0;
  for (const Color& c : pixels_of(t)) (c.a8() == 0 ? clear : marked) += 1;
  EXPECT_GT(marked, 0u) << "the cracks are drawn";
  EXPECT_GT(clear, 3 * marked) << "the card stays visible under the mark";
}

TEST(IconRegistry, SamePathGivesTheSamePicture) {
  eng::FontLibrary fonts;
  IconRegistry first(fonts, "");
  IconRegistry second(fonts, "");
  std::set<std::vector<std::uint8_t>> distinct;
  for (const std::string& path : PATHS) {
    SCOPED_TRACE("\"" + path + "\"");
    const Texture& a = first.get(path);
    EXPECT_EQ(&first.get(path), &a);  // cached per path
    EXPECT_EQ(first.get(path).id(), a.id());
    // A fresh registry draws it again, pixel for pixel.
    EXPECT_EQ(pixels_of(second.get(path)), pixels_of(a));
    std::vector<std::uint8_t> bytes;
    for (const Color& c : pixels_of(a)) bytes.insert(bytes.end(), {c.r8(), c.g8(), c.b8()});
    distinct.insert(bytes);
  }
  // Different names mostly look different (paths that cannot be read look alike only
  // when their names do).
  EXPECT_GE(distinct.size(), PATHS.size() - 1);
}

TEST(IconRegistry, StemOfAPath) {
  EXPECT_EQ(IconRegistry::stem_of("Graphics/UI/remakeskillicons/bull01.png"), "bull01");
  EXPECT_EQ(IconRegistry::stem_of("a\\b\\c.tar.png"), "c.tar");
  EXPECT_EQ(IconRegistry::stem_of(".hidden"), ".hidden");
  EXPECT_EQ(IconRegistry::stem_of("plain"), "plain");
  EXPECT_EQ(IconRegistry::stem_of(""), "");
}

TEST(IconRegistry, RealImagesInTheDataFolderWinButNeverFromOutsideIt) {
  namespace fs = std::filesystem;
  const fs::path root = fs::temp_directory_path() / ("qm_icons_" + std::to_string(::getpid()));
  fs::create_directories(root / "data" / "Graphics");
  eng::SoftwareRenderer picture(8, 8);
  picture.clear(Color::rgb8(1, 2, 3));
  ASSERT_TRUE(picture.save_png((root / "data" / "Graphics" / "real.png").string()));
  ASSERT_TRUE(picture.save_png((root / "secret.png").string()));

  eng::FontLibrary fonts;
  IconRegistry icons(fonts, (root / "data").string());
  const Texture& real = icons.get("res://Graphics/real.png");
  EXPECT_EQ(real.width(), 8);
  EXPECT_EQ(real.pixel(4, 4), Color::rgb8(1, 2, 3));
  // Outside the data folder, also through a symlink: a drawn icon instead of the file.
  fs::create_symlink(root / "secret.png", root / "data" / "Graphics" / "link.png");
  for (const std::string& path : std::vector<std::string>{
           "../secret.png", (root / "secret.png").string(), "Graphics/link.png"}) {
    EXPECT_EQ(icons.get(path).width(), S) << path;
  }
  fs::remove_all(root);
}

}  // namespace
