#pragma once
// Moving the day whose verdict wins the run, as the passives that lengthen or shorten a
// run do. The calendar rewrites its day and week labels; a run already past the new day
// is still judged at its next week's end (the report promotes at or after it).

namespace qm {

class MainScreen;

constexpr int DEFAULT_VICTORY_DAY = 30;

void move_victory_day(MainScreen& mainscreen, int victory_day);

}  // namespace qm
