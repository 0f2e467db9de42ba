#pragma once
// How the day cycle and the trading day meet on a run screen: the end of the day's turn
// starts the hand's clean-up (which opens the report), the first press of a run opens
// the opening shop, the next day's start frees the shop, and the cycle's start-day
// press is the trading day's.

namespace qm {

class DayCycle;
class DayPlay;

void link_day_cycle(DayCycle& cycle, DayPlay& day);

}  // namespace qm
