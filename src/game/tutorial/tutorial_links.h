// The tutorial on the run screen: `link_tutorial` builds the tutorial layer over the
// screen and connects it with the parts that take part in the lesson (the day's play,
// the hand modes, the step counter's focus rule); `tutorial_element` names the screen's
// controls behind a step's highlighted element; `apply_tutorial_effects` does what a
// step changes in the run. The run screen's Next handler and the tutorial's end are
// in tutorial_next.cpp.
#pragma once

#include <vector>

#include "game/tutorial/tutorial_class.h"
#include "game/tutorial/tutorial_steps.h"

namespace eng {
class Control;
}

namespace qm {

class MainScreen;

void link_tutorial(MainScreen& run);
std::vector<eng::Control*> tutorial_element(MainScreen& run, TutorialElement element);
void apply_tutorial_effects(MainScreen& run, const TutorialRow& row, tutorial_class::Moment moment);
// TRADE and SKIP usable or not; a grey tint stays as the desk has it.
void set_tutorial_desk(MainScreen& run, bool trade, bool skip);
// The day's first figure put into the text of the step that praises it.
std::string fill_in_day_result(MainScreen& run, int code, std::string text);
// The tutorial's end: the run turns ordinary and the day ends as any day does.
void end_tutorial(MainScreen& run);

}  // namespace qm
