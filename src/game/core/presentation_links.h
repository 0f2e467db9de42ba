// The run screen's presentation wired to the parts that ask for it: the screen's and the
// cards' animations, the music's level and pause at the end of a day and of a run, and
// the calendar's room for the weekly slot.
#pragma once

namespace qm {

class MainScreen;

void link_presentation(MainScreen& run);

}  // namespace qm
