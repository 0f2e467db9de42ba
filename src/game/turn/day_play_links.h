#pragma once
// How the run screen takes on the trading day: DayPlay joins the run screen as a child,
// plays on the run screen's clock, calendar, market step, hand, signals and cards, keeps
// the run's money in the run screen's own fields, and answers the start-day button and
// the desk's TRADE, SHORT and SKIP buttons. The desk state is mirrored onto those buttons.
//
// Until the daily report and the shop exist, the end of the day stands in for them: the
// hand is cleared, the day moves on by one and the start-day button comes back, as the
// report and the shop would leave it.

namespace qm {

class DayPlay;
class MainScreen;

DayPlay* link_day_play(MainScreen& run);

}  // namespace qm
