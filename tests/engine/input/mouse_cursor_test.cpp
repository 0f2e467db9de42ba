#include "engine/input/mouse_cursor.h"

#include <gtest/gtest.h>

#include <set>

namespace {

using eng::CursorImage;
using eng::CursorShape;

std::uint32_t at(const CursorImage& img, int x, int y) {
  return img.argb[static_cast<std::size_t>(y * img.width + x)];
}

TEST(MouseCursor, EveryShapeIsAnArrowWithItsOwnBadge) {
  std::set<std::vector<std::uint32_t>> pictures;
  for (int i = 0; i < eng::CURSOR_SHAPE_COUNT; ++i) {
    SCOPED_TRACE(i);
    CursorImage img = eng::cursor_image(static_cast<CursorShape>(i));
    ASSERT_EQ(img.argb.size(), static_cast<std::size_t>(img.width * img.height));
    // The hot spot is the arrow's tip, drawn opaque; the far corner of the top row is clear.
    EXPECT_EQ(at(img, img.hot_x, img.hot_y) >> 24, 0xFFu);
    EXPECT_EQ(at(img, img.width - 1, 0), 0u);
    pictures.insert(img.argb);
  }
  EXPECT_EQ(pictures.size(), static_cast<std::size_t>(eng::CURSOR_SHAPE_COUNT));
}

TEST(MouseCursor, WithoutADisplayItDoesNothing) {
  eng::MouseCursor cursor;
  EXPECT_FALSE(cursor.ready());
  cursor.apply(CursorShape::Move, false, true, nullptr);  // must not touch SDL video
}

}  // namespace
