#pragma once
// The weekly market events (rows 10001 to 10023 that the shop offers): each changes the
// market's rules for the week it is held in the weekly slot. A rule on a run field is a
// standing effect, applied when the event is placed (again at a load) and undone when
// the week's end or card 2130 removes it; a rule on a moment of the day is an immediate
// handler or a reserve hook on that notice.

namespace qm {

class PassiveEffects;

namespace weekly_event {
constexpr int RECESSION = 10001;
constexpr int UNCERTAINTY = 10003;
constexpr int UPTURN = 10004;
constexpr int ZERO_INTEREST = 10006;
constexpr int PICKERS_MARKET = 10008;
constexpr int CHOICES_MATTER = 10011;
constexpr int RESTRUCTURING = 10014;
constexpr int STAMPEDE = 10015;
constexpr int LOCKDOWN = 10016;
constexpr int DULL_MARKET = 10017;
constexpr int HOLIDAYS = 10018;
constexpr int HOLIDAYS_SLOTS = 2;
constexpr int CURSED = 10019;
constexpr int INEFFICIENT = 10020;
constexpr int BLACK_FRIDAY = 10021;
constexpr int OIL_SHOCK = 10022;
constexpr int DEMAND_SHOCK = 10023;

constexpr int NULL_CARD = 1000;        // UNCERTAINTY adds two each day
constexpr int NULL_CARDS_A_DAY = 2;
constexpr double UPTURN_MULT_STEP = 0.4;
constexpr int LOCKDOWN_LOCKS = 3;
constexpr int BLACK_FRIDAY_SKIP_CUT = 5;
constexpr int BLACK_FRIDAY_BONUS = 25;
}  // namespace weekly_event

void register_weekly_events(PassiveEffects& effects);

}  // namespace qm
