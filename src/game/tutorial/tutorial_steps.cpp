/*
 * Keeps the tutorial's script in one constant table and answers lookups on it. A step value such
 * as 18.1 first becomes a whole code through code_of, and find or next_code then search the table
 * for that code. The table's order is the script's order, so the step after a code is the row
 * below it, whatever the gap between the two codes. Nothing here acts on a row: the columns only
 * say what is to be shown and done.
 */
#include "game/tutorial/tutorial_steps.h"

#include <cmath>
#include <limits>

namespace qm {
namespace {

using E = TutorialElement;
using N = TutorialNext;
using P = TutorialPress;

// Where the message box stands (its portrait's corner; the speech box rises above it),
// laid out for this run screen: over the chart, beside the desk, over the desk while
// the shop fills the chart's place.
constexpr eng::Vec2 HOME = TutorialSteps::HOME_BOX;
// Steps 70, 110 and 120 name left, right and left again. Both chart points have y 520, so the
// box's place changes by 560 sideways with no change in height.
constexpr eng::Vec2 CHART_LEFT{60.0f, 520.0f};
constexpr eng::Vec2 CHART_RIGHT{620.0f, 520.0f};
// Named by step 180 alone. The shop steps after it, 181 to 221, name no place of their own, and
// step 230 names HOME again.
constexpr eng::Vec2 OVER_DESK{1262.0f, 700.0f};

// Where the arrows point from (left of a readout or button of the desk, or above
// once arrow 1 is turned).
constexpr eng::Vec2 AT_BALANCE{1240.0f, 118.0f};
// The one point used for the second arrow: step 120 names it together with AT_BALANCE, so that
// cash and position can be watched at the same time. The five desk points from AT_BALANCE to
// AT_TRADE share x 1240; if the desk is moved sideways, they have to move together.
constexpr eng::Vec2 AT_POSITION{1240.0f, 200.0f};
constexpr eng::Vec2 AT_CALENDAR{1240.0f, 322.0f};
constexpr eng::Vec2 AT_START{1240.0f, 600.0f};
constexpr eng::Vec2 AT_TRADE{1240.0f, 528.0f};
// Steps 70, 80 and 140 point here, all before arrow 1 is turned in step 230. The later lesson on
// the hand, step 310, uses ABOVE_MOVE_CARDS instead, because the arrow then points from above.
constexpr eng::Vec2 AT_HAND{0.0f, 880.0f};
constexpr eng::Vec2 AT_SHOP_CARDS{60.0f, 160.0f};
// Steps 220 and 221 follow each other and name this point and AT_SHOP_PERKS. Both have y 120, so
// the arrow's place changes by 400 in x only.
constexpr eng::Vec2 AT_SHOP_PILLS{300.0f, 120.0f};
constexpr eng::Vec2 AT_SHOP_PERKS{700.0f, 120.0f};
// Fits only an arrow that is already turned, which step 230 does with FX_TURN_ARROW; step 310
// comes after it. The point belongs to the cards in MOVE_LESSON_SLOT_A and MOVE_LESSON_SLOT_B,
// slots 5 and 7, so a change of those slots calls for a new point here.
constexpr eng::Vec2 ABOVE_MOVE_CARDS{560.0f, 745.0f};
// Also needs the turned arrow. Step 350 uses it while the skip is being explained; the press
// itself comes in step 371, which names no arrow.
constexpr eng::Vec2 ABOVE_SKIP{1750.0f, 460.0f};

// Rows leave out the columns they do not use, which then keep their defaults.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"
const std::vector<TutorialRow>& table() {
  // Columns are matched by position to the fields of TutorialRow, so an unused column before a
  // used one needs {}, and a field inserted in the struct shifts the columns behind it in the
  // rows. Step 20 stops after its texts and so gets no arrows, AfterReveal, NextRow and FX_NONE.
  // Codes must be unique, since the searches stop at the first match, and the first and last rows
  // must agree with FIRST and LAST (10 and 450). Amounts in the texts are plain literals: the $60
  // of step 160 holds only while day 1's fixed hand earns that.
  static const std::vector<TutorialRow> rows = {
      // ---- Day 1: the fixed hand, traded under guidance
      {10,
       HOME,
       {"HELLO, INTERN!", "\nWELCOME TO THE TEAM.",
        "\nI'M YOUR SUPERVISOR, AND I'LL GUIDE YOU THROUGH YOUR JOB."},
       {},
       {},
       {},
       {},
       N::AfterReveal,
       P::NextRow,
       FX_FIRST_STEP | FX_TRAINEE_NAME},
      {20, {}, {"YOUR GOAL IS TO MAKE MONEY OFF THE MARKET BY TRADING STOCKS."}},
      {30,
       {},
       {"AT THE END OF EVERY FRIDAY, WE'LL CHECK IF YOUR BALANCE AT LEAST MEETS THE TARGET "
        "AMOUNT."},
       {},
       {E::trade_asset},
       AT_BALANCE},
      {40,
       {},
       {"IF YOU FAIL TO REACH THE TARGET, YOU'LL BE [color=firebrick]FIRED[/color], "
        "IMMEDIATELY."},
       {},
       {E::trade_asset}},
      {50,
       CHART_RIGHT,
       {"AS AN [color=gold]INTERN[/color], YOU MUST SURVIVE 6 WEEKS, OR 30 DAYS, TO WIN YOUR "
        "[color=green]PROMOTION[/color]."},
       {"AS A [color=gold]TRAINEE[/color], YOU MUST SURVIVE 6 WEEKS, OR 30 DAYS, TO WIN YOUR "
        "[color=green]PROMOTION[/color]."},
       {E::day_text, E::day_text_3, E::day_text_4},
       AT_CALENDAR},
      {60,
       HOME,
       {"ENOUGH SAID, LET'S GET INTO WORK. TAP START TO BEGIN YOUR DAY."},
       {},
       {E::start_day_button},
       AT_START,
       {},
       N::Waits,
       P::NextRow,
       FX_START_AFTER_REVEAL},
      {70,
       CHART_LEFT,
       {"AT THE START OF EACH DAY, TEN CARDS WILL BE DRAWN FROM YOUR DECK."},
       {},
       {E::all_skills_box},
       AT_HAND,
       {},
       N::AfterReveal,
       P::NextRow,
       FX_DEAL_COVER},
      {80,
       {},
       {"WE CONTROL THE DAILY STOCK PRICES THROUGH THESE CARDS. TAP THEM, TO SEE EACH OF THEIR "
        "EFFECTS."},
       {},
       {E::all_skills_box},
       AT_HAND,
       {},
       N::OnCardHover},
      {90,
       {},
       {"CARDS WILL TRIGGER FROM LEFT TO RIGHT ONCE THE MARKET OPENS."},
       {},
       {E::all_skills_box},
       {},
       {},
       N::AfterReveal,
       P::NextRow,
       FX_CLOSE_DECK_VIEWER | FX_TRADE_SKIP_OFF},
      {100,
       {},
       {"GENERALLY, YOU'D WANT TO `TRADE' WHEN THE PRICE IS EXPECTED TO RISE, AND `SKIP' IF "
        "NOT."},
       {},
       {E::button_controls},
       AT_TRADE},
      {110,
       CHART_RIGHT,
       {"AS WE ARE SEEING A LOT OF BULLS TODAY, LET'S GIVE `TRADE' A TRY."},
       {},
       {E::button_controls, E::all_skills_box},
       AT_TRADE,
       {},
       N::Waits,
       P::NextRow,
       FX_TRADE_ON},
      {120,
       CHART_LEFT,
       {"NOW WATCH HOW THESE NUMBERS MOVE, AS YOU MAKE YOUR PURCHASE..."},
       {},
       {E::button_controls, E::all_skills_box, E::cash_title, E::asset_vars},
       AT_BALANCE,
       AT_POSITION,
       N::AfterReveal,
       P::OpeningPurchase},
      {130,
       {},
       {"TAPPING 'TRADE' WILL BUY AS MANY SHARES AS YOU CAN AFFORD WITH YOUR BALANCE."},
       {},
       {E::button_controls, E::all_skills_box, E::cash_title, E::asset_vars},
       {},
       {},
       N::AtOnce,
       P::NextRow,
       FX_SHOW_BODY | FX_HIDE_ARROWS},
      {140,
       HOME,
       {"AFTERWARDS, YOUR CARDS WILL TRIGGER ONE BY ONE, AFFECTING THE PRICE. LET'S SEE THEM "
        "GO!"},
       {},
       {E::button_controls, E::all_skills_box, E::cash_title, E::asset_vars, E::stock_list},
       AT_HAND,
       {},
       N::AfterReveal,
       P::PlayCards},
      {150,
       CHART_RIGHT,
       {"ONCE THE CARDS FINISH TRIGGERING, ALL YOUR SHARES WILL BE SOLD AT A NEW PRICE. LOOK!"},
       {},
       {E::button_controls, E::all_skills_box, E::cash_title, E::asset_vars, E::stock_list},
       {},
       {},
       N::AfterReveal,
       P::Sell,
       FX_SHOW_BODY},
      {160,
       HOME,
       {"SPLENDID!\nHONEST PAY, FOR HONEST WORK.\nYOU MADE [color=gold]$60[/color], JUST LIKE "
        "THAT."},
       {},
       {E::cash_title}},
      {170,
       HOME,
       {"OK, NOW LET'S HEAD OVER TO THE AFTERMARKET."},
       {},
       {},
       {},
       {},
       N::AfterReveal,
       P::EndDay},

      // ---- The shop of day 1
      {180,
       OVER_DESK,
       {"WHEN EACH DAY IS OVER, YOU'LL GET TO CHOOSE TWO NEW CARDS TO ADD TO YOUR DECK."},
       {},
       {E::day_end_holder},
       {},
       {},
       N::AfterReveal,
       P::NextRow,
       FX_SHOW_LAYER | FX_HIGHLIGHT_AFTER_REVEAL},
      {181,
       {},
       {"GREEN CARDS WILL HELP YOU RAISE THE PRICE; RED CARDS WILL HELP YOU CRASH IT."},
       {},
       {E::day_end_holder},
       {},
       {},
       N::AfterReveal,
       P::NextRow,
       FX_HIGHLIGHT_AFTER_REVEAL},
      {190,
       {},
       {"SELECT ONE RED CARD, AND ONE GREEN CARD.\nTHEN, PRESS CONFIRM TO CONTINUE."},
       {},
       {E::day_end_holder},
       AT_SHOP_CARDS,
       {},
       N::Waits},
      {200,
       {},
       {"NEXT, WE HAVE THE SHOP."},
       {},
       {E::day_end_holder},
       {},
       {},
       N::AfterReveal,
       P::NextRow,
       FX_BLOCKER_ON},
      {210, {}, {"HERE, YOU CAN BUY UPGRADES USING TOKENS."}, {}, {E::day_end_holder}},
      {220,
       {},
       {"PILLS OVER HERE ARE SINGLE USE..."},
       {},
       {E::day_end_holder},
       AT_SHOP_PILLS,
       {},
       N::AfterReveal,
       P::NextRow},
      {221,
       {},
       {"AND PERKS HERE, LAST FOREVER.", "\nTHERE'S NO LIMIT TO HOW MANY PERKS YOU CAN OWN."},
       {},
       {E::day_end_holder},
       AT_SHOP_PERKS,
       {},
       N::AfterReveal,
       P::NextRow},
      {230,
       HOME,
       {"I'LL GIVE YOU A FEW TOKENS, SO YOU CAN GET A FEEL FOR THINGS.\nWHEN YOU ARE READY, HEAD "
        "ON OVER TO THE NEXT DAY."},
       {},
       {E::token_text},
       {},
       {},
       N::AfterReveal,
       P::HandOverShop,
       FX_TURN_ARROW | FX_GIVE_TOKENS},

      // ---- Day 2: the combo, lengthened by a move
      {240,
       {},
       {"WELCOME TO YET ANOTHER WONDERFUL DAY!"},
       {},
       {E::all_skills_box},
       {},
       {},
       N::AfterReveal,
       P::NextRow,
       FX_LAYER_AFTER_PAUSE},
      {250,
       {},
       {"SOMETHING SEEMS A BIT DIFFERENT TODAY, DOESN'T IT? THOSE CARDS ARE "
        "[color=gold][shake]SHINY!"},
       {},
       {E::all_skills_box}},
      {260,
       {},
       {"WHEN FIVE OR MORE CARDS WITH THE SAME TYPES CONNECT, THEY FORM A COMBO."},
       {},
       {E::all_skills_box}},
      {261,
       {},
       {"CAREFUL, I'M NOT TALKING ABOUT COLORS.\nI'M TALKING ABOUT TYPES, AS IN BULLS, BEARS, "
        "OR INVESTORS!"},
       {},
       {E::all_skills_box}},
      {270,
       {},
       {"ALL CARDS IN A COMBO WILL TRIGGER TWICE, AND GIVE YOU +2 TOKENS AS A BONUS."},
       {},
       {E::all_skills_box}},
      {280,
       {},
       {"USE THESE COMBOS TO YOUR ADVANTAGE!\nMARKET IS ALL ABOUT RIDING THAT MOMENTUM."},
       {},
       {E::all_skills_box}},
      {290,
       {},
       {"NOW, BEFORE YOU TAP THAT TRADE BUTTON, I'D ADVISE YOU TO PUSH THIS COMBO EVEN "
        "FURTHER."},
       {},
       {E::all_skills_box},
       {},
       {},
       N::AfterReveal,
       P::NextRow,
       FX_TRADE_OFF_SKIP_ON},
      {300,
       CHART_RIGHT,
       {"YOU CAN MOVE OR DISCARD CARDS IN YOUR HAND BY USING TOKENS."},
       {},
       {E::all_skills_box, E::token_text, E::card_modes},
       {},
       {},
       N::AfterReveal,
       P::NextRow,
       FX_BLOCKER_ON | FX_TRADE_OFF_SKIP_ON},
      {310,
       {},
       {"FIRST ACTION EACH DAY IS FREE.\n[color=gold]MOVE[/color] THE HIGHLIGHTED CARDS TO "
        "EXTEND THE COMBO."},
       {},
       {E::all_skills_box, E::token_text, E::card_modes},
       ABOVE_MOVE_CARDS,
       {},
       N::Waits,
       P::NextRow,
       FX_BLOCKER_OFF | FX_MOVE_LESSON},
      {320,
       HOME,
       {"WONDERFUL!\nNOW, TAP TRADE WHEN YOU ARE READY, AND GO THROUGH THE REST OF THE DAY "
        "ALONE.\nI'LL COME SEE YOU TOMORROW."},
       {},
       {E::buy_queued_button},
       {},
       {},
       N::AfterReveal,
       P::NextRow,
       FX_MOVE_LESSON_OVER | FX_TRADE_SKIP_OFF},
      {321,
       HOME,
       {"JUST REMEMBER NOT TO OVERSPEND YOUR TOKENS LATER IN THE SHOP.\nYOU’LL ALWAYS WANT TO "
        "SAVE A FEW FOR NEXT DAY'S '[color=gold]MOVES[/color]' AND 'DISCARDS'.\n\nPLAN AHEAD!"},
       {},
       {E::buy_queued_button},
       {},
       {},
       N::AfterReveal,
       P::HandOverDay,
       FX_MOVE_LESSON_OVER | FX_TRADE_SKIP_OFF},

      // ---- Day 3: a bearish hand, skipped
      {330, {}, {"YOU SEEM TO BEING DOING WELL SO FAR."}, {}, {E::all_skills_box}},
      {340,
       {},
       {"BUT WAIT, YOUR CARDS SEEM TO BE ON THE [color=firebrick]BEARISH[/color] SIDE TODAY."},
       {},
       {E::all_skills_box}},
      {350,
       {},
       {"WELL, HOW CONVENIENT!\nTHIS GIVES US A PERFECT OPPORTUNITY TO LET THE RED CARDS SHINE "
        "WHILE WE COLLECT EXTRA TOKENS AND SKIP THE DAY!"},
       {},
       {E::all_skills_box, E::trade_asset},
       ABOVE_SKIP},
      {360,
       {},
       {"YOUR BALANCE RESETS EVERY WEEK TO $1,000, BUT WE DON'T GET ANYTHING FOR EXCEEDING THE "
        "TARGET."},
       {},
       {E::all_skills_box, E::trade_asset},
       {},
       {},
       N::AfterReveal,
       P::NextRow,
       FX_TRADE_SKIP_OFF},
      {370,
       {},
       {"SO, IDEALLY, YOU WANT TO DO THE BARE MINIMUM TO HIT THE TARGET AND SPEND THE OTHER DAYS "
        "SKIPPING AND CRASHING THE MARKET."},
       {},
       {E::all_skills_box, E::trade_asset}},
      {371,
       {},
       {"WHEN YOU ARE READY, PRESS SKIP AND WITNESS THE PRICE DROP."},
       {},
       {E::skip_round_button},
       {},
       {},
       N::AfterReveal,
       P::HandOverSkip},
      {372,
       {},
       {"THAT WAS A CLEAN PRICE CORRECTION!\n\nNOW, YOU MAY STILL BE WONDERING THOUGH... WHY "
        "SHOULD ONE CRASH THE MARKET WHEN YOU SKIP?"},
       {},
       {E::price_var, E::cash_title},
       {},
       {},
       N::AfterReveal,
       P::NextRow,
       FX_SHOW_LAYER},
      {380,
       {},
       {"AND I'LL TELL YOU - IT'S BECAUSE IF THE PRICE GOES HIGHER THAN YOUR BALANCE, YOU WON'T "
        "BE ABLE TO BUY ANY STOCKS!"},
       {},
       {E::price_var, E::cash_title}},
      {390,
       HOME,
       {"SINCE OUR BALANCE RESETS TO $1,000 EVERY WEEK, YOU’D GENERALLY WANT TO KEEP THE PRICE "
        "BELOW $1,000."},
       {},
       {E::price_var, E::cash_title}},
      {400,
       CHART_RIGHT,
       {"IF THIS SOUNDS CONFUSING RIGHT NOW, JUST REMEMBER THIS:\nCRASH THE PRICE AS HARD AS YOU "
        "CAN WHEN YOU SKIP, AND RAISE THE PRICE AS MUCH AS YOU CAN WHEN YOU TRADE."},
       {},
       {E::price_var}},
      {410,
       {},
       {"VOLATILITY IS OUR BEST FRIEND.\nJUICY RED CARDS CAN BE AS USEFUL AS JUICY GREEN CARDS."},
       {},
       {E::stock_list}},
      {430,
       HOME,
       {"WELL THEN, THAT'S ALL I HAD TO SAY FOR NOW.\nI'LL LEAVE THE REST FOR YOU TO FIGURE OUT "
        "ON YOUR OWN."}},
      // TRADE and SKIP stay off here: the skipped hand is still on the desk until the
      // end below discards it, and a press would play it a second time.
      {440, {}, {"PLEASE TRY NOT TO GET FIRED.\nI WISH YOU THE BEST OF LUCK!"}},
      {450, {}, {}, {}, {}, {}, {}, N::None, P::NextRow, FX_END},
  };
  // The reference outlives the call because rows is a static. It is built during the first call,
  // once even if several threads arrive together, and is not changed afterwards, so row addresses
  // stay valid until the program shuts down.
  return rows;
}
#pragma GCC diagnostic pop

}  // namespace

// The vector turns into a span without copying a row. The span may be kept, as the table neither
// grows nor moves.
std::span<const TutorialRow> TutorialSteps::rows() {
  return table();
}

// Searches from the top, which is cheap enough for a script of this length. Codes have gaps, so a
// number between FIRST and LAST is not always a step: 410 gives a row, 420 gives null. Callers
// have to test the result before using it.
const TutorialRow* TutorialSteps::find(int code) {
  // The loop variable must stay a reference: the address returned is that of the row in the table,
  // while a copy would be gone when the function returns.
  for (const TutorialRow& row : table())
    if (row.code == code) return &row;
  // Also the end for code 0, which code_of gives for a value it can't convert, so a broken step
  // value shows up here as null.
  return nullptr;
}

// Goes by place in the table and not by arithmetic: 180 leads to 181, 181 to 190 and 410 to 430. A
// row put between two others is therefore picked up without further changes. A result equal to the
// argument means there is nothing to go on to, either because the code is the last step or because
// it is no step; find tells the two apart.
int TutorialSteps::next_code(int code) {
  const std::vector<TutorialRow>& rows = table();
  // Stops one row early so that rows[i + 1] exists. The sum stands on the left because size() is
  // unsigned: size() - 1 would wrap to a huge number for an empty table.
  for (std::size_t i = 0; i + 1 < rows.size(); ++i)
    if (rows[i].code == code) return rows[i + 1].code;
  // The last row is never compared in the loop, so 450 arrives here and stays 450, however often
  // it is asked for.
  return code;
}

// Exact codes matter because find and next_code compare with ==. Input that has no code gives 0,
// which is no step in the table, so the failure carries on as null from find and as an unchanged 0
// from next_code.
int TutorialSteps::code_of(double step) {
  // Has to come before the range test: every comparison with NaN is false, so NaN would pass that
  // test and reach the cast, where its conversion to int is undefined.
  if (!std::isfinite(step)) return 0;
  // 18.1 has no exact binary form, so a product may land just beside the whole number, and a bare
  // cast would cut 180.99 down to 180. Rounding gives 181 from either side. Halves go away from
  // zero: 0.25 becomes 2.5 and then 3.
  const double tenths = std::round(step * 10.0);
  // Compared while still a double, because casting a value outside int's range is undefined. This
  // also catches a huge finite step whose product with 10 has overflowed to infinity.
  if (tenths > std::numeric_limits<int>::max() || tenths < std::numeric_limits<int>::min())
    return 0;
  // The value is whole and within range by now, so the cast loses nothing.
  return static_cast<int>(tenths);
}

}  // namespace qm
