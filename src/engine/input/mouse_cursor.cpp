/*
 * Paints the cursor pictures from character grids and hands them to SDL. cursor_image() stamps the
 * arrow and then a badge on a clear image; the MouseCursor constructor turns one such image per
 * shape into an SDL cursor, and apply() later switches between them. SDL video must be running
 * before the constructor, or no cursor is made.
 */
#include "engine/input/mouse_cursor.h"

#include <SDL.h>

#include <string_view>

#include "engine/io/log.h"

namespace eng {
namespace {

// Pixels are ARGB with alpha in the top byte, matching the surface format used in the constructor.
constexpr std::uint32_t OUTLINE = 0xFF10141Cu;  // the terminal's near-black
constexpr std::uint32_t FILL = 0xFFF2F2EAu;

// The arrow at half size: B outline, W fill. Drawn twice as large.
constexpr std::string_view ARROW[] = {
    "B...........", "BB..........", "BWB.........", "BWWB........", "BWWWB.......", "BWWWWB......",
    "BWWWWWB.....", "BWWWWWWB....", "BWWWWWWWB...", "BWWWWWBBBB..", "BWWBWWB.....", "BWB.BWWB....",
    "BB..BWWB....", "B....BWWB...", ".....BWWB...", "......BB....",
};

// Badges at full size in the lower right: B outline, C the mode's colour.
constexpr std::string_view BADGE_MOVE[] = {
    "............", "..BB....BB..", ".BCB....BCB.", "BCCBBBBBBCCB",
    "BCCCCCCCCCCB", "BCCBBBBBBCCB", ".BCB....BCB.", "..BB....BB..",
};
constexpr std::string_view BADGE_DISCARD[] = {
    "BB......BB..", "BCB....BCB..", ".BCB..BCB...", "..BCBBCB....", "...BCCB.....",
    "..BCBBCB....", ".BCB..BCB...", "BCB....BCB..", "BB......BB..",
};
constexpr std::string_view BADGE_UPGRADE[] = {
    "...BBBB...", "...BCCB...", "BBBBCCBBBB", "BCCCCCCCCB",
    "BCCCCCCCCB", "BBBBCCBBBB", "...BCCB...", "...BBBB...",
};
constexpr std::string_view BADGE_ROT[] = {
    ".BBBBBB.", "BCCCCCCB", "BCBCCBCB", "BCCCCCCB", ".BCBBCB.", ".BBBBBB.",
};

// Paints a grid with its top left corner at (x0, y0), each character becoming a square of scale by
// scale pixels. Dots leave what lies beneath, so a badge can sit over the arrow, and pixels
// outside the image are dropped.
template <std::size_t N>
void stamp(CursorImage& img, const std::string_view (&rows)[N], int x0, int y0, int scale,
           std::uint32_t colour) {
  for (std::size_t r = 0; r < N; ++r) {
    for (std::size_t c = 0; c < rows[r].size(); ++c) {
      char ch = rows[r][c];
      if (ch == '.') continue;
      std::uint32_t px = ch == 'B' ? OUTLINE : ch == 'W' ? FILL : colour;
      for (int dy = 0; dy < scale; ++dy) {
        for (int dx = 0; dx < scale; ++dx) {
          int x = x0 + static_cast<int>(c) * scale + dx;
          int y = y0 + static_cast<int>(r) * scale + dy;
          if (x >= 0 && y >= 0 && x < img.width && y < img.height)
            img.argb[static_cast<std::size_t>(y * img.width + x)] = px;
        }
      }
    }
  }
}

}  // namespace

CursorImage cursor_image(CursorShape shape) {
  CursorImage img;
  // Zero has no alpha, so whatever is not stamped stays transparent.
  img.argb.assign(static_cast<std::size_t>(img.width * img.height), 0u);
  // 12 by 16 characters at scale 2 cover 24 by 32 pixels, the full height of the image.
  stamp(img, ARROW, 0, 0, 2, FILL);
  switch (shape) {
    case CursorShape::Normal:
      break;
    case CursorShape::Move:
      stamp(img, BADGE_MOVE, 20, 22, 1, 0xFF00FFFFu);
      break;
    case CursorShape::Discard:
      stamp(img, BADGE_DISCARD, 21, 21, 1, 0xFFFF5A4Au);
      break;
    case CursorShape::Upgrade:
      stamp(img, BADGE_UPGRADE, 21, 22, 1, 0xFF00FF00u);
      break;
    case CursorShape::Rot:
      stamp(img, BADGE_ROT, 23, 24, 1, 0xFFC49FFFu);
      break;
  }
  return img;
}

MouseCursor::MouseCursor() {
  if (SDL_WasInit(SDL_INIT_VIDEO) == 0) return;
  // The index doubles as the CursorShape value, so the count must keep up with the enum.
  for (int i = 0; i < CURSOR_SHAPE_COUNT; ++i) {
    CursorImage img = cursor_image(static_cast<CursorShape>(i));
    // The surface borrows the pixels of img, which must therefore outlive it; the surface is freed
    // within the same turn of the loop.
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormatFrom(
        img.argb.data(), img.width, img.height, 32, img.width * 4, SDL_PIXELFORMAT_ARGB8888);
    if (surface) {
      cursors_[static_cast<std::size_t>(i)] = SDL_CreateColorCursor(surface, img.hot_x, img.hot_y);
      SDL_FreeSurface(surface);
    }
    // Catches a failed surface as well as a failed cursor. ready_ stays false, so apply() leaves
    // the picture alone but still handles visibility and grabbing.
    if (!cursors_[static_cast<std::size_t>(i)]) {
      // The system arrow still works; the game just looks less like itself.
      log_warn(std::string("input: cannot make the mouse cursor: ") + SDL_GetError());
      return;
    }
  }
  ready_ = true;
}

MouseCursor::~MouseCursor() {
  for (SDL_Cursor* c : cursors_)
    if (c) SDL_FreeCursor(c);
}

void MouseCursor::apply(CursorShape shape, bool visible, bool confined, SDL_Window* window) {
  if (SDL_WasInit(SDL_INIT_VIDEO) == 0) return;
  // Nothing is known of SDL's state before the first call, so that call sends everything.
  bool first = !applied_;
  applied_ = true;
  if (ready_ && (first || shape != shape_))
    SDL_SetCursor(cursors_[static_cast<std::size_t>(shape)]);
  bool shown = visible && !confined;  // a confined pointer is always hidden
  // Compares the combined result, so confining a pointer that is already hidden makes no call.
  if (first || shown != (visible_ && !confined_)) SDL_ShowCursor(shown ? SDL_ENABLE : SDL_DISABLE);
  if (window && (first || confined != confined_))
    SDL_SetWindowGrab(window, confined ? SDL_TRUE : SDL_FALSE);
  shape_ = shape;
  visible_ = visible;
  confined_ = confined;
}

}  // namespace eng
