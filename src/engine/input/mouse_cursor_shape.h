// The game's mouse cursor pictures: the normal pointer and one per hand mode of the run
// screen (MOVE, DISCARD, UPGRADE, ROT).
#pragma once

namespace eng {

enum class CursorShape { Normal, Move, Discard, Upgrade, Rot };

constexpr int CURSOR_SHAPE_COUNT = 5;

}  // namespace eng
