// The stocks' traits wired to the run screen: a trait's day-start effect joins the run's
// new_day_signal for as long as the stock's chart stands, and its extra hours go to the
// calendar's close of the day.
#pragma once

namespace qm {

class MainScreen;

void link_stock_traits(MainScreen& run);

}  // namespace qm
