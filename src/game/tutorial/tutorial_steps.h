// The tutorial's script as data: one row per step, in the order the steps come, with
// where the message box stands, the texts, the run-screen controls lifted above the
// cover, the arrows, the step's own effects and what its Next button does. The
// presenter (tutorial_class) shows a row; the run screen's Next handler (TutorialRun)
// reads the row to know what a press does.
//
// Steps are held as whole tenths (18.1 is 181): the run screen's step field keeps the
// real values other code compares, and `code_of` turns them into codes exactly.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <vector>

#include "engine/core/math.h"

namespace qm {

// The run-screen elements a step may lift above the cover.
enum class TutorialElement {
  trade_asset,  // the balance and the weekly target
  day_text,     // weekday
  day_text_3,   // day counter
  day_text_4,   // week counter
  start_day_button,
  all_skills_box,   // the hand
  button_controls,  // TRADE, SKIP and SHORT
  buy_queued_button,
  skip_round_button,
  cash_title,
  asset_vars,  // the figures of the position
  price_var,
  stock_list,
  chart_panel,
  day_end_holder,  // the report and the shop
  token_text,
  card_modes,  // MOVE, DISCARD and the third mode
};

// When the Next button is offered.
enum class TutorialNext : std::uint8_t {
  AfterReveal,  // at the end of the reveal
  Waits,        // never: the step waits for the player to act
  OnCardHover,  // with a gamepad after the reveal; otherwise when a card is pointed at
  AtOnce,       // at once, and again after the reveal
  None,         // the last step: no box at all
};

// What a press of Next does at a step.
enum class TutorialPress : std::uint8_t {
  NextRow,          // on to the following row
  OpeningPurchase,  // buys the opening shares (when none are held)
  PlayCards,        // lifts the chart, hides the box and plays the hand
  Sell,             // hides the box and sells
  EndDay,           // hides the layer and ends the hand's play
  HandOverShop,     // the player shops alone and starts day 2
  HandOverDay,      // the player trades day 2 and shops alone
  HandOverSkip,     // the player skips day 3
};

// A step's own effects, as bits.
enum TutorialEffect : std::uint32_t {
  FX_NONE = 0,
  FX_FIRST_STEP = 1u << 0,          // first: completion recorded, no cursed packs
  FX_DEAL_COVER = 1u << 1,          // first: the layer away while the hand is dealt
  FX_START_AFTER_REVEAL = 1u << 2,  // START DAY usable after the reveal
  FX_CLOSE_DECK_VIEWER = 1u << 3,
  FX_TRADE_SKIP_OFF = 1u << 4,
  FX_TRADE_ON = 1u << 5,  // before the reveal
  FX_TRADE_OFF_SKIP_ON = 1u << 6,
  FX_SHOW_BODY = 1u << 7,   // the message box shown again
  FX_HIDE_ARROWS = 1u << 8,
  FX_BLOCKER_ON = 1u << 9,  // the tutorial's input blocker shown (first)
  FX_BLOCKER_OFF = 1u << 10,
  FX_TURN_ARROW = 1u << 12,  // first: arrow 1 turned for the rest of the tutorial
  FX_GIVE_TOKENS = 1u << 13,
  FX_LAYER_AFTER_PAUSE = 1u << 14,  // first: a short pause, then the layer shown
  FX_MOVE_LESSON = 1u << 15,        // only the two cards to swap usable
  FX_MOVE_LESSON_OVER = 1u << 16,   // the hand back to normal
  FX_HIGHLIGHT_AFTER_REVEAL = 1u << 18,  // the controls lifted once the text is out
  FX_SHOW_LAYER = 1u << 19,              // first: the layer shown (the shop opens under it)
  FX_END = 1u << 20,                     // the tutorial's end
  FX_TRAINEE_NAME = 1u << 21,            // at difficulty -1 "INTERN" reads "TRAINEE"
};

struct TutorialRow {
  int code = 0;                    // the step in tenths
  std::optional<eng::Vec2> box;    // where the message box glides to
  std::vector<const char*> texts;  // translated one by one and joined
  std::vector<const char*> trainee_texts;  // instead at difficulty -1, where given
  std::vector<TutorialElement> highlighted;
  std::optional<eng::Vec2> arrow;
  std::optional<eng::Vec2> arrow_2;
  TutorialNext next = TutorialNext::AfterReveal;
  TutorialPress press = TutorialPress::NextRow;
  std::uint32_t effects = FX_NONE;

  bool has(TutorialEffect fx) const { return (effects & fx) != 0; }
};

class TutorialSteps {
 public:
  static constexpr int FIRST = 10;
  static constexpr int LAST = 450;
  // Tokens the shop lesson gives the player.
  static constexpr double LESSON_TOKENS = 15;
  // The two cards of the move lesson, by slot (0-based), and the box's resting place.
  static constexpr int MOVE_LESSON_SLOT_A = 5;
  static constexpr int MOVE_LESSON_SLOT_B = 7;
  static constexpr eng::Vec2 HOME_BOX{340.0f, 560.0f};

  // The whole script, in order.
  static std::span<const TutorialRow> rows();
  // The row of a step; null for a code that is no step.
  static const TutorialRow* find(int code);
  // The step after `code` in the script; `code` itself for the last step or none.
  static int next_code(int code);
  // A step value (18.1) as its code (181), rounded to the nearest tenth.
  static int code_of(double step);
  static double value_of(int code) { return code / 10.0; }
};

}  // namespace qm
