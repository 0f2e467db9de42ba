#pragma once
// MarketStep is what a bar step of the tick clock does to the market: every stock of
// the run reveals its next candle, the selected stock's move is measured in percent
// (`changeamount`) and the price-move signals that passives listen to go out. It also
// hands bars to the clock outside card play (`new_day_for`) and closes a day's play
// (`end_day`). The candles themselves come from the stocks and their charts, reached
// through the seams, which the run screen fills; empty seams do nothing.

#include <functional>
#include <string_view>
#include <tuple>
#include <vector>

#include "game/core/seam_list.h"

namespace qm {

class Calendar;
struct RunSignals;
class TickClock;
class stock;

class MarketStep {
 public:
  struct Seams {
    // The run's stocks in list order, the selected one (or none), and the chart's
    // reveal of the next stored days (`add_bar`): `day` and `selected_day` go up.
    std::function<std::vector<stock*>()> all_stocks;
    std::function<stock*()> selected_stock;
    std::function<void(stock&, int)> add_bar;
    std::function<int()> queue_slot_count;  // card slots of QueuedSkills
    std::function<bool()> game_over_triggered;
    // The screen effects: newday_animation or ap playing, and playing one on newday_animation
    std::function<bool()> animation_playing;
    std::function<void(std::string_view)> play_newday_animation;
    // Readouts refreshed after each step
    std::function<void()> update_wishlist;
    std::function<void()> update_total_value;
    std::function<void()> update_wishlist_tooltip;
    std::function<void()> extra_new_day_checker;  // the life layer's daily checks
    std::function<void()> update_ui;
    // end_day: every pill usable again with on_pill false; EndDayButton shown, PlayStop
    // hidden; the hand's cards disabled
    std::function<void()> release_pills;
    std::function<void()> show_end_day_button;
    std::function<void()> hide_play_stop;
    std::function<void()> disable_all_skill;
    // Every seam by name, for the check that each one is connected (seam_list.h).
    static constexpr auto named() {
      constexpr auto list =
          std::tuple{NamedSeam{"all_stocks", &Seams::all_stocks},
                     NamedSeam{"selected_stock", &Seams::selected_stock},
                     NamedSeam{"add_bar", &Seams::add_bar},
                     NamedSeam{"queue_slot_count", &Seams::queue_slot_count},
                     NamedSeam{"game_over_triggered", &Seams::game_over_triggered},
                     NamedSeam{"animation_playing", &Seams::animation_playing},
                     NamedSeam{"play_newday_animation", &Seams::play_newday_animation},
                     NamedSeam{"update_wishlist", &Seams::update_wishlist},
                     NamedSeam{"update_total_value", &Seams::update_total_value},
                     NamedSeam{"update_wishlist_tooltip", &Seams::update_wishlist_tooltip},
                     NamedSeam{"extra_new_day_checker", &Seams::extra_new_day_checker},
                     NamedSeam{"update_ui", &Seams::update_ui},
                     NamedSeam{"release_pills", &Seams::release_pills},
                     NamedSeam{"show_end_day_button", &Seams::show_end_day_button},
                     NamedSeam{"hide_play_stop", &Seams::hide_play_stop},
                     NamedSeam{"disable_all_skill", &Seams::disable_all_skill}};
      static_assert(lists_every_member(list), "each seam is named once in named()");
      return list;
    }
  };

  // Construction: the clock, calendar and signals of the same run screen.
  MarketStep(TickClock& clock, Calendar& calendar, RunSignals& signals);

  // The market step. With `play_sound` false (a time skip) only stocks whose data already
  // holds the day 20 beyond their current one move, and no move is measured.
  void new_day(bool play_sound = true);
  // Replaces the pending bars with `for_how_long` and arms the clock.
  void new_day_for(int for_how_long);
  // Closes the day's play: counters and the tick gate to 0, the buttons locked.
  void end_day();

  // The move from `before` to `after` in percent, rounded to 0.01 with halves upward;
  // 0 when it cannot be measured (a price at or below 0, or not finite).
  static double percent_move(double before, double after);

  Seams seams;

  // Change of the selected stock's close over its newest candle, percent
  double changeamount = 0;
  // Screen-effect settings (keys "screenshake" and "flash"), applied by the run screen
  bool screenshake = true;
  bool flash = true;

  static constexpr int TIME_SKIP_LOOKAHEAD = 20;

  // True while `update_total_value` runs in a step that refreshes the shown stock's
  // readouts (`update_ui`) after it, so that seam may leave to `update_ui` whatever it
  // would redo.
  bool ui_refresh_follows() const { return ui_refresh_follows_; }

 private:
  void measure_move(const stock& selected);
  void emit_move_signals();

  TickClock& clock_;
  Calendar& calendar_;
  RunSignals& signals_;
  bool ui_refresh_follows_ = false;
};

}  // namespace qm
