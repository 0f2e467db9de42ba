// The drawn part of the run screen: the trade screen's readouts (cash, target,
// leverage, shares, tokens, week, day, price), the chart's name and version labels, the
// log line, the passive slot counter, the loading text and the fixed labels and buttons
// whose fonts are fitted at start-up, placed on the 1920x1080 screen. It only builds and
// holds the controls; the run screen writes their texts.
#pragma once

#include <string>
#include <string_view>

#include "engine/ui/shaking_label.h"
#include "game/market/chart_scale.h"
#include "game/turn/calendar.h"

namespace eng {
class BaseButton;
class Button;
class Control;
class Panel;
class RichTextLabel;
}  // namespace eng

namespace qm {

class MainScreen;
class ShineSweep;
class SpinningBackdrop;

struct RunScreenView {
  // The reward lines' fitting heights in their holders, and where they show on their
  // buttons.
  static constexpr float TRADE_REWARD_Y = 50.0f;
  static constexpr float SHORT_REWARD_Y = 50.0f;
  static constexpr float SKIP_REWARD_Y = 7.0f;
  static constexpr float REWARD_LINE_Y = 40.0f;
  // The week's target title, the amount under it and the calendar block below them.
  static constexpr float TARGET_TITLE_Y = 300.0f;
  static constexpr float TARGET_AMOUNT_Y = 331.0f;
  static constexpr float CALENDAR_BLOCK_Y = -226.0f;

  // Building: adds every control to `screen`.
  void build(eng::Control& screen);
  // Follows the run: rewrites the readouts and the log line when the run says they
  // changed, and opens the interest tooltip from the token counter.
  void bind(MainScreen& mainscreen);

  // Pieces of the start-up and the run's helpers
  // Fits the victory message's frames to the message, which is then hidden again; the
  // buttons under it move down for a list longer than their usual place allows.
  void size_victory_frame();
  static constexpr float VIC_BODY_TOP = 390.0f;  // under the win rate's block
  static constexpr float VIC_BUTTONS_TOP = 480.0f;
  static constexpr float VIC_GAP = 10.0f;
  static constexpr float VIC_BUTTONS_TO_BOTTOM = 120.0f;
  // The interest tooltip under the token counter's interest area.
  void show_interest_tooltip(const std::string& text);
  void hide_interest_tooltip();
  // The leverage tooltip, under the pointer's rest on the leverage readout.
  static constexpr const char* LEVERAGE_TOOLTIP_TEXT =
      "[center]LEVERAGE[/center]\n[font_size=18]EVERY MOVE OF YOUR POSITION IS MULTIPLIED BY IT, "
      "GAINS AND LOSSES ALIKE.";
  void show_leverage_tooltip();
  void hide_leverage_tooltip();
  // The narrow hand-mode layout with the third mode button, in the look of `set`
  // ("merge" or "rot"); an empty text keeps the button's own.
  void show_third_mode(const std::string& set, const std::string& text);
  // The calendar's labels by their node names (nullptr for one not on this screen), and
  // writing them all.
  eng::RichTextLabel* calendar_label(std::string_view name) const;
  void show_calendar(const Calendar::Labels& labels);
  // The tick counter's shake, its hourglass with it.
  void shake_tick_counter();

  // Trade screen readouts
  eng::RichTextLabel* cash_text = nullptr;
  eng::RichTextLabel* target_title = nullptr;  // targetText, over the amount
  eng::RichTextLabel* target_text = nullptr;   // the amount
  eng::RichTextLabel* lev_text = nullptr;  // in its frame, which bounces
  eng::Control* lev_frame = nullptr;
  eng::RichTextLabel* share_text = nullptr;
  eng::Control* share_frame = nullptr;
  eng::ShakingLabel* token_text = nullptr;  // shakes sideways when tokens fall short
  eng::Control* day_info = nullptr;        // the calendar block of the three below
  eng::RichTextLabel* day_text = nullptr;  // the weekday
  // The price of the stock on show, and at the day's end its change, in its frame
  eng::Control* price_var_frame = nullptr;
  eng::RichTextLabel* price_var_text = nullptr;
  eng::RichTextLabel* slot_text = nullptr;
  eng::RichTextLabel* log_text = nullptr;
  eng::RichTextLabel* load_text = nullptr;
  eng::RichTextLabel* day_text_3 = nullptr;  // DAY: day/victory day
  eng::RichTextLabel* day_text_4 = nullptr;  // WEEK: week/weeks
  eng::ShakingLabel* remaining_tick_text = nullptr;  // the day's tick gate, "05"
  eng::Control* tick_hourglass = nullptr;            // on the counter
  // The buff box (BoostDisplay) and its text; placing it after the hand's title, shown,
  // when the cards' multiplier first rises above 1.
  static constexpr float BOOST_WIDTH = 240.0f;
  eng::Control* boost_frame = nullptr;
  eng::RichTextLabel* boost_text = nullptr;
  void place_boost_display();
  eng::Vec2 boost_place() const;  // just after the end of the hand title's text
  eng::RichTextLabel* cards_title = nullptr;
  // The day's captions: the cash title over the cash readout (the day's cash result
  // after a sale), the queue count under the hand and the ticks left beside the clock.
  eng::RichTextLabel* cash_title = nullptr;
  eng::RichTextLabel* active_module_count = nullptr;
  eng::RichTextLabel* tick_text = nullptr;

  // The position panel: the position's value and the day's gain, over a frame tinted by
  // the gain (the text is not under the frame, so the tint leaves it as it is)
  eng::Control* position_frame = nullptr;
  eng::RichTextLabel* position_text = nullptr;
  // The glow of a very good day around the panel: the first outline once the day's gain
  // passes 100 %, the second, wider one once it passes 300 % a week; hidden at the sale.
  eng::Control* value_outline_1 = nullptr;
  eng::Control* value_outline_2 = nullptr;
  // The panel's title, with the short-selling help icon just after its text while short
  // selling is on the desk.
  eng::RichTextLabel* total_value_title = nullptr;
  eng::Control* shorts_tooltip = nullptr;
  // The icon beside the end of the title's text, shown or hidden.
  void place_shorts_tooltip(bool shown);
  // The help text centred above the icon, and taking it away.
  void show_shorts_help(const std::string& text);
  void hide_shorts_help();

  // Where the pill row stands, under the deck buttons, and the pill action's key hint
  eng::Control* pill_area = nullptr;
  eng::RichTextLabel* controller_pill_hotkey = nullptr;
  // Takes the pad's focus when no better control exists; unfocusable again once it
  // loses it.
  eng::BaseButton* temp_focus_button = nullptr;

  // The chart panel and the container the stocks' charts stand in
  eng::Control* chart_panel = nullptr;
  eng::Control* stock_list = nullptr;
  // The stock rows panel (`Wishlist`) and its row list, one row per stock of the run.
  eng::Panel* wishlist = nullptr;
  eng::Control* stock_label_list = nullptr;
  // The stock's dividend rate ("2.5%") under its caption, beside the rows.
  eng::RichTextLabel* dividend_title = nullptr;
  eng::RichTextLabel* stock_wl_dividend = nullptr;
  // The chart area inside the container.
  ChartArea chart_area() const;

  // Chart labels
  eng::RichTextLabel* chart_name_text = nullptr;
  eng::RichTextLabel* chart_version_text = nullptr;

  // Trade actions: the buttons and the labels on them
  eng::Button* deal_button = nullptr;
  eng::Button* skip_round_button = nullptr;  // SKIP, where SHORT is not shown
  eng::Button* short_button = nullptr;
  eng::RichTextLabel* deal_button_text = nullptr;
  eng::RichTextLabel* skip_round_button_text = nullptr;
  eng::RichTextLabel* short_button_text = nullptr;
  eng::RichTextLabel* trade_reward_text = nullptr;
  eng::RichTextLabel* short_reward_text = nullptr;
  eng::RichTextLabel* skip_reward_text = nullptr;
  eng::Button* start_day_button = nullptr;
  ShineSweep* start_day_shine = nullptr;  // sweeps while START DAY is offered
  // Under everything: the dark fill with its slowly turning star.
  SpinningBackdrop* backdrop = nullptr;

  // The desk's second row and its confirmations: DISCARD and SELL with the day's
  // counters beside them (the row stands where START DAY does, so it shows only while
  // the trade buttons do and START DAY does not), the highlights around TRADE, SHORT
  // and SKIP while a confirmation waits for the second press, and the holders the
  // confirmation's tooltip opens from.
  void build_desk_extras(eng::Control& screen);
  // The row's visibility from the trade buttons and START DAY as they are now.
  void refresh_desk_row();
  // The confirmation's tooltip in `holder` (the previous one goes), and clearing it.
  void show_confirmation(eng::Control& holder, const std::string& text);
  static void clear_confirmation(eng::Control& holder);
  // A short grow-and-back of a value's frame when its value is set, with its sound.
  static constexpr const char* BOUNCE_SOUND = "panel_bounce";
  static void bounce(eng::Control& frame);
  eng::Control* desk_row = nullptr;
  eng::Button* discard_queued_button = nullptr;  // DiscardQueuedButton
  eng::Button* sell_queued_button = nullptr;     // SellQueuedButton
  eng::Control* discard_remaining_frame = nullptr;
  eng::Control* deal_remaining_frame = nullptr;  // the SELLs left
  eng::RichTextLabel* discard_remaining_text = nullptr;
  eng::RichTextLabel* deal_remaining_text = nullptr;
  eng::Control* highlight_trade_button = nullptr;
  eng::Control* highlight_short_button = nullptr;
  eng::Control* highlight_skip_button = nullptr;
  eng::Control* buy_button_tooltip_holder = nullptr;
  eng::Control* short_button_tooltip_holder = nullptr;
  eng::Control* skip_button_tooltip_holder = nullptr;

  // The tick clock's toggles: play, stop and the two speeds
  eng::Control* play_stop = nullptr;
  eng::Button* play_button = nullptr;
  eng::Button* stop_button = nullptr;
  eng::Button* play_speed_1 = nullptr;
  eng::Button* play_speed_2 = nullptr;

  // Where the hand row stands, under the chart
  eng::Control* hand_area = nullptr;

  // Hand modes and deck buttons
  eng::Button* move_mode_button = nullptr;
  eng::Button* remove_mode_button = nullptr;
  eng::Button* merge_mode_button = nullptr;
  eng::Button* all_cards_button = nullptr;
  eng::Button* remaining_cards_button = nullptr;
  eng::Button* discard_cards_button = nullptr;
  eng::Button* view_deck_prev_button = nullptr;  // the deck button's face cycles
  eng::Button* view_deck_next_button = nullptr;

  // End screens
  eng::Control* gameover_screen = nullptr;
  eng::Control* victory_screen = nullptr;
  eng::Button* replay_button_gameover = nullptr;
  eng::Button* mainmenu_button_gameover = nullptr;
  eng::Button* continue_button = nullptr;
  eng::Button* replay_button = nullptr;
  eng::Button* mainmenu_button = nullptr;
  eng::Button* surrender_button = nullptr;
  eng::Button* back_to_home_button = nullptr;  // to the title screen
  eng::RichTextLabel* end_banner = nullptr;
  eng::RichTextLabel* vic_text = nullptr;
  eng::Control* vic_body = nullptr;

  // The look set of the third mode button ("merge", "rot"; empty while hidden)
  std::string third_mode_look;

  // Token counter's interest area
  eng::Control* interest_tooltip = nullptr;
  eng::Control* leverage_tooltip = nullptr;  // the hover area over the leverage readout
};

}  // namespace qm
