/*
 * Sets the new day in the calendar first, so the refreshed readouts show it.
 */
#include "game/passives/victory_day.h"

#include "game/core/main_screen.h"

namespace qm {

void move_victory_day(MainScreen& mainscreen, int victory_day) {
  mainscreen.calendar.set_victory_day(victory_day);
  mainscreen.update_readouts();
}

}  // namespace qm
