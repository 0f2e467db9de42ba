#include "engine/render/picture_book.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "engine/io/log_capture.h"
#include "engine/render/icon_registry.h"
#include "engine/render/software_renderer.h"
#include "engine/text/font_library.h"

namespace {

using eng::Color;
using eng::PictureBook;

// Palettes chain: red takes k and w from base and adds a; blue starts from red and replaces a.
// Both grids are 2x2, and a dot in a grid leaves that cell see-through.
constexpr const char* GOOD = R"(# a comment
palette base k=#000000 w=#ffffff
palette red from base a=#ff0000
palette blue from red a=#0000ff
grid frame
aa
ak
grid dot
..
.w

picture Graphics/x.png red frame dot
picture Graphics/y.png blue frame
)";

TEST(PictureBook, ReadsPalettesGridsAndPicturesAndScalesWithoutBlurring) {
  const PictureBook book = PictureBook::parse(GOOD);
  // The message after << is evaluated only when the check fails, so front() is never called on an
  // empty list.
  EXPECT_TRUE(book.errors().empty()) << book.errors().front();
  EXPECT_TRUE(book.has("Graphics/x.png"));
  EXPECT_TRUE(book.has("res://Graphics/x.png"));
  EXPECT_FALSE(book.has("Graphics/z.png"));
  ASSERT_NE(book.entry("Graphics/x.png"), nullptr);
  EXPECT_EQ(book.entry("Graphics/x.png")->palette, "red");
  // Letters come from the palettes a palette is made from.
  EXPECT_EQ(book.color("blue", 'k'), Color::rgb8(0, 0, 0));
  // The nearest definition wins: blue's own a hides the one it gets from red.
  EXPECT_EQ(book.color("blue", 'a'), Color::rgb8(0, 0, 255));

  // Each cell becomes a 32x32 block at 64: hard edges, later grids over earlier ones.
  const eng::Texture t = book.render("Graphics/x.png", 64);
  // Two cells across 64 pixels put the border between 31 and 32, so the points below sit on both
  // sides of it.
  ASSERT_TRUE(t.valid());
  EXPECT_EQ(t.width(), 64);
  EXPECT_EQ(t.pixel(0, 0), Color::rgb8(255, 0, 0));
  EXPECT_EQ(t.pixel(31, 31), Color::rgb8(255, 0, 0));
  EXPECT_EQ(t.pixel(32, 0), Color::rgb8(255, 0, 0));
  EXPECT_EQ(t.pixel(0, 32), Color::rgb8(255, 0, 0));
  EXPECT_EQ(t.pixel(32, 32), Color::rgb8(255, 255, 255));  // the dot over the frame's 'k'
  // y.png has no dot grid, so its last cell keeps the frame's k, which blue gets from base through
  // red.
  EXPECT_EQ(book.render("Graphics/y.png", 64).pixel(63, 63), Color::rgb8(0, 0, 0));
  EXPECT_EQ(book.render("Graphics/y.png", 64).pixel(0, 0), Color::rgb8(0, 0, 255));
  EXPECT_FALSE(book.render("Graphics/z.png", 64).valid());
}

TEST(PictureBook, SeeThroughCellsStaySeeThrough) {
  const PictureBook book = PictureBook::parse(
      "palette p w=#ffffff n=none\ngrid g\n.w\nnw\npicture a.png p g\n");
  ASSERT_TRUE(book.errors().empty());
  // At 4 pixels each cell is 2x2. Pixel (0, 0) falls in a dot cell and (0, 3) in an n cell, whose
  // colour is none: both give alpha 0.
  const eng::Texture t = book.render("a.png", 4);
  EXPECT_EQ(t.pixel(0, 0).a8(), 0);
  EXPECT_EQ(t.pixel(0, 3).a8(), 0);
  EXPECT_EQ(t.pixel(3, 3), Color::rgb8(255, 255, 255));
}

// A bad line is named and left out; the rest of the file still reads.
TEST(PictureBook, BadLinesAreNamedAndLeftOut) {
  struct Case {
    const char* text;
    const char* fragment;
  };
  // Valid ground for every case: palette p and the 2x2 grid g exist, so the only fault is the one
  // the case adds.
  const std::string ok = "palette p w=#ffffff\ngrid g\nww\nww\n";
  const Case cases[] = {
      {"picture a.png nope g\n", "no palette nope"},
      {"picture a.png p nope\n", "no grid nope"},
      {"grid h\nwx\nww\npicture a.png p h\n", "has no letter x"},
      {"grid h\nwww\nww\n", "rows of different lengths"},
      {"grid h\nwww\nwww\n", "not square"},
      {"palette q w=notacolour\n", "unknown colour"},
      {"palette q .=#ffffff\n", "bad entry"},
      {"grid h\nwww\nwww\nwww\npicture a.png p g h\n", "of another size"},
      {"picture a.png p g\npicture a.png p g\n", "two pictures"},
      {"frob nicate\n", "cannot read"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    // The good picture comes after the bad text, so it is found only if reading goes on past the
    // error.
    const PictureBook book = PictureBook::parse(ok + c.text + "picture fine.png p g\n");
    ASSERT_FALSE(book.errors().empty());
    EXPECT_NE(book.errors().front().find(c.fragment), std::string::npos) << book.errors().front();
    EXPECT_TRUE(book.has("fine.png"));
  }
  EXPECT_FALSE(PictureBook::load("/nonexistent/pictures.txt").errors().empty());
}

TEST(IconRegistry, ARealImageWinsOverThePictureAndUnknownPathsAreLogged) {
  namespace fs = std::filesystem;
  // The process id keeps test runs that overlap in time out of each other's folders.
  const fs::path root = fs::temp_directory_path() / ("qm_pictures_" + std::to_string(::getpid()));
  fs::create_directories(root / "pictures");
  fs::create_directories(root / "Graphics");
  // The stream is a temporary, so the file is flushed and closed at the end of this statement,
  // before the registry reads it.
  std::ofstream(root / eng::IconRegistry::PICTURE_FILE) << GOOD;
  eng::SoftwareRenderer png(8, 8);
  png.clear(Color::rgb8(1, 2, 3));
  ASSERT_TRUE(png.save_png((root / "Graphics" / "y.png").string()));

  eng::FontLibrary fonts;
  eng::LogCapture log;
  eng::IconRegistry icons(fonts, root.string());
  EXPECT_EQ(icons.get("Graphics/x.png").pixel(0, 0), Color::rgb8(255, 0, 0));
  EXPECT_EQ(icons.get("Graphics/x.png").width(), eng::IconRegistry::ICON_SIZE);
  // y.png is described in the picture file and also exists as an 8x8 image; the width of 8 shows
  // which one was used.
  EXPECT_EQ(icons.get("Graphics/y.png").width(), 8);  // the file at the path
  EXPECT_TRUE(icons.has_picture("Graphics/x.png"));
  EXPECT_TRUE(icons.has_picture("Graphics/y.png"));
  EXPECT_FALSE(icons.has_picture("Graphics/z.png"));
  EXPECT_FALSE(log.contains("Graphics/x.png"));
  EXPECT_TRUE(icons.get("Graphics/z.png").valid());  // drawn letters, never nothing
  EXPECT_TRUE(log.contains(eng::LogLevel::Warn, "no picture for \"Graphics/z.png\""));
  fs::remove_all(root);
}

}  // namespace
