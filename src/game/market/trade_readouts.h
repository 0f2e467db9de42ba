#pragma once
// TradeReadouts holds the rules behind the run screen's money and price readouts: how a
// stored close becomes the displayed price, the texts of the price, cash, total-value,
// today's-change and price-line readouts, the price warning, the price under the mouse
// pointer and the three money formatters the whole game uses. Each takes the values it
// shows and answers text, so the run screen's setters only put the answers on labels.
// Locales default to the interface's.

#include <optional>
#include <string>
#include <string_view>

#include "engine/core/math.h"
#include "engine/io/translation.h"

namespace qm {

class TradeReadouts {
 public:
  TradeReadouts() = delete;

  // Above this a price shows as infinity.
  static constexpr double INFINITE_PRICE = 1e305;
  // A balance from here on (or one that is not a number) is stored as infinity.
  static constexpr double INFINITE_BALANCE = 1e301;
  // Just above the price floor of the generator.
  static constexpr double LOW_PRICE_WARNING = 0.0000001001;
  static constexpr int PLUTOCRAT = 9;
  static constexpr int HAND_CHARACTER = 2;
  static constexpr double HAND_PRICE = 10.0;
  static constexpr double COUNT_TIME = 0.5;

  // Rounding: the nearest multiple of `step`, halves up.
  static double round_step(double value, double step);

  // Money formatters
  static std::string format_number_vanilla(double value, std::string_view locale = eng::locale());
  static std::string format_number_big(double value, std::string_view locale = eng::locale());
  static std::string format_number_big_with_k(double value,
                                              std::string_view locale = eng::locale());

  // The price
  // The displayed price of a stored close c times the multiplier: rounded to 10^-9
  // below 0.001, to 0.0001 below 1 and to 0.01 from there on.
  static double read_price(double close, double price_multiplier);
  // The price as stored by the price setter: to a step of 0.01 when above 0.01.
  static double store_price(double value);
  // True when a price move from `old_price` to `new_price` unlocks THE HAND.
  static bool unlocks_hand(double old_price, double new_price);
  // The price readout: "[right]$" and the price, "$100" within 0.02 of 100, "$inf"
  // from 10^305 on.
  static std::string price_text(double price, std::string_view locale = eng::locale());
  // The price label during and after the chart's opening reveal, from a stored close.
  static std::string revealed_price_text(double close);
  static std::string revealed_final_price_text(double close);

  struct PriceWarning {
    bool shown = false;
    eng::Color color;
    std::optional<std::string> text;  // none: the text stays as it was
  };
  // The warning for a price; none for the character that is left untouched.
  static std::optional<PriceWarning> price_warning(double price, int portrait_id = 0);

  // Cash and value
  // What the balance setter stores.
  static double store_balance(double value);
  // One step of the cash count.
  static std::string cash_text(double value, std::string_view locale = eng::locale());
  // One step of the total-value count: green above the week's target, red otherwise.
  static std::string total_value_text(double value, double week_due_debt,
                                      std::string_view locale = eng::locale());
  // The text that every value from `a` to `b` (either way round) shows as a step of the
  // total-value count, when they all show the same one; none otherwise. A count between
  // two values a rounding apart, as most are, then needs its text made once.
  static std::optional<std::string> steady_total_value_text(
      double a, double b, double week_due_debt, std::string_view locale = eng::locale());
  // The total value before the first count step colours it.
  static std::string total_value_plain_text(double value, std::string_view locale = eng::locale());
  // Change since the start of the day in per cent; 0 when the day started at 0.
  static double value_percent(double value, double phase_start_value);
  // The day position's gain in per cent; 0 when the day started with nothing.
  static double gain_percent(double total_assets, double balance, double day_start_grand_total);

  struct TodayChange {
    eng::Color color;
    std::string text;
  };
  static TodayChange today_change(double change, double percent,
                                  std::string_view locale = eng::locale());

  // Price lines beside the chart
  struct PriceLines {
    std::string low;
    std::string avg;
    std::string high;
  };
  static PriceLines price_lines(double lowest_price, double highest_price);
  // The price at screen height y, the lines of the lowest and highest price standing at
  // y_low and y_high; none when the two lines stand at one height.
  static std::optional<double> mouse_price(double y, double y_low, double y_high,
                                           double lowest_price, double highest_price);
  static std::string mouse_price_text(double price);
};

}  // namespace qm
