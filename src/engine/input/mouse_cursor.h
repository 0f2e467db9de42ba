// The game's own mouse cursor: a pixel-style arrow drawn by code, with a small badge for
// each hand mode of the run screen, made into SDL colour cursors once and switched,
// shown, hidden or confined to the window as the Input state asks. `cursor_image` is the
// picture alone, so it can be checked without a display.
#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "engine/input/mouse_cursor_shape.h"

struct SDL_Cursor;
struct SDL_Window;

namespace eng {

struct CursorImage {
  static constexpr int SIZE = 32;
  int width = SIZE;
  int height = SIZE;
  int hot_x = 0;  // the arrow's tip
  int hot_y = 0;
  std::vector<std::uint32_t> argb;  // row by row, width * height
};

CursorImage cursor_image(CursorShape shape);

class MouseCursor {
 public:
  // Construction: builds the cursors (needs SDL video; without it every call is a no-op)
  MouseCursor();
  ~MouseCursor();
  MouseCursor(const MouseCursor&) = delete;
  MouseCursor& operator=(const MouseCursor&) = delete;

  // State. Changes reach SDL only when something differs from what was last applied.
  void apply(CursorShape shape, bool visible, bool confined, SDL_Window* window);
  bool ready() const { return ready_; }

 private:
  std::array<SDL_Cursor*, CURSOR_SHAPE_COUNT> cursors_{};
  bool ready_ = false;
  bool applied_ = false;
  CursorShape shape_ = CursorShape::Normal;
  bool visible_ = true;
  bool confined_ = false;
};

}  // namespace eng
