/*
 * Turns raw prices, balances and totals into rounded figures, label texts, colours and warnings,
 * keeping no state between calls. round_step does the rounding for prices and percentages, while
 * the big money figures go through the format_number functions. read_price and store_price settle
 * the price the run holds, and the text functions only show what they are given. The thresholds
 * differ in whether they take in their own limit, so look at each comparison before changing one.
 */
#include "game/market/trade_readouts.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/text/color_names.h"
#include "game/core/game_numbers.h"

namespace qm {

namespace {

constexpr eng::Color WARNING_RED{1.0f, 0.0f, 0.0f, 0.79f};
constexpr eng::Color WARNING_YELLOW{1.0f, 1.0f, 0.0f, 0.79f};
constexpr eng::Color PRICE_CALM{0.58f, 0.71f, 0.98f, 0.79f};
constexpr eng::Color GAIN_GREEN = eng::Color::rgb8(0x00, 0xFF, 0x00);
constexpr eng::Color LOSS_FIREBRICK = eng::Color::rgb8(0xB2, 0x22, 0x22);

}  // namespace

double TradeReadouts::round_step(double value, double step) {
  // An infinite or NaN value, or a step that is not above 0, gives the value back as it came, so
  // nothing is divided by zero.
  if (!std::isfinite(value) || !(step > 0.0)) return value;
  // Guards value / step against overflow; such values have no fraction to round.
  if (std::fabs(value) >= 1e300 * step) return value;
  // Adding a half before floor sends halves upwards for negatives too: with a step of 1, 2.5
  // becomes 3 and -2.5 becomes -2.
  return std::floor(value / step + 0.5) * step;
}

std::string TradeReadouts::format_number_vanilla(double value, std::string_view locale) {
  return GameNumbers::loc_numbers(GameNumbers::grouped(value), locale);
}

std::string TradeReadouts::format_number_big(double value, std::string_view locale) {
  return GameNumbers::loc_numbers(GameNumbers::compact(value), locale);
}

std::string TradeReadouts::format_number_big_with_k(double value, std::string_view locale) {
  return GameNumbers::loc_numbers(GameNumbers::compact(value, true), locale);
}

double TradeReadouts::read_price(double close, double price_multiplier) {
  // The step is chosen by the multiplied price, not by the stored close, and gets finer as the
  // price falls: 12.347 becomes 12.35 and 0.12347 becomes 0.1235.
  const double c = close * price_multiplier;
  if (c < 0.001) return round_step(c, 1e-9);
  if (c < 1.0) return round_step(c, 0.0001);
  return round_step(c, 0.01);
}

double TradeReadouts::store_price(double value) {
  // Prices of 0.01 and less keep all their digits, as rounding 0.004 to cents would store 0.
  return value > 0.01 ? round_step(value, 0.01) : value;
}

bool TradeReadouts::unlocks_hand(double old_price, double new_price) {
  // Only the move across the limit counts: 12 to 10 unlocks, 10 to 9 does not, since the old price
  // was no longer above it.
  return old_price > HAND_PRICE && new_price <= HAND_PRICE;
}

std::string TradeReadouts::price_text(double price, std::string_view locale) {
  if (price >= INFINITE_PRICE)
    return "[right]$" + GameNumbers::text(std::numeric_limits<double>::infinity());
  const std::string amount = (price >= 99.98 && price <= 100.02) ? "100" : GameNumbers::text(price);
  return GameNumbers::loc_currency(GameNumbers::loc_numbers("[right]$" + amount, locale), locale);
}

std::string TradeReadouts::revealed_price_text(double close) {
  return "[right]$" + GameNumbers::text(round_step(close, 0.01));
}

std::string TradeReadouts::revealed_final_price_text(double close) {
  const double rounded = round_step(close, 0.01);
  // Testing after the rounding is no different for prices this large, because round_step hands
  // them back untouched.
  if (rounded > INFINITE_PRICE)
    return "[right]$" + GameNumbers::text(std::numeric_limits<double>::infinity());
  return "[right]$" + GameNumbers::text(rounded);
}

std::optional<TradeReadouts::PriceWarning> TradeReadouts::price_warning(double price,
                                                                        int portrait_id) {
  if (portrait_id == PLUTOCRAT) return std::nullopt;
  // Tested from the highest down: 1200 would pass the 500 test too, so the order is what gives it
  // the red text.
  if (price >= 1000.0)
    return PriceWarning{
        true, WARNING_RED,
        eng::tr("PRICE IS HIGHER THAN $1,000!\nYOU MAY NOT BE ABLE TO BUY ADDITIONAL STOCKS")};
  if (price >= 500.0)
    return PriceWarning{
        true, WARNING_YELLOW,
        eng::tr("PRICE IS HIGHER THAN $500!\nYOU WILL NOT BE ABLE TO BUY STOCKS IF PRICE IS "
                "HIGHER THAN YOUR BALANCE")};
  if (price <= LOW_PRICE_WARNING)
    return PriceWarning{
        true, WARNING_RED,
        eng::tr(
            "PRICE IS TOO LOW!\nYOU WILL NOT BE ABLE TO LOWER THE PRICE ANY FURTHER THAN THIS.")};
  // Reached by prices between the low limit and 500, and by NaN, which fails every comparison
  // above.
  return PriceWarning{false, PRICE_CALM, std::nullopt};
}

double TradeReadouts::store_balance(double value) {
  // TradeValues::follow_balance turns a NaN cash away before it gets here, so a NaN does not
  // become infinite by that path.
  if (std::isnan(value) || value >= INFINITE_BALANCE)
    return std::numeric_limits<double>::infinity();
  return value;
}

std::string TradeReadouts::cash_text(double value, std::string_view locale) {
  return GameNumbers::loc_currency("$" + format_number_big(value, locale), locale);
}

std::string TradeReadouts::total_value_text(double value, double week_due_debt,
                                            std::string_view locale) {
  // Meeting the target exactly is still red: 1400 against a target of 1400 fails the strict
  // comparison.
  const char* colour = value > week_due_debt ? "[right][color=green]$" : "[right][color=red]$";
  return colour + format_number_big_with_k(value, locale);
}

std::optional<std::string> TradeReadouts::steady_total_value_text(double a, double b,
                                                                  double week_due_debt,
                                                                  std::string_view locale) {
  if (!std::isfinite(a) || !std::isfinite(b)) return std::nullopt;
  // Between equal ends every step is that value exactly.
  if (a == b) return total_value_text(a, week_due_debt, locale);
  // A count's blend a + (b - a) * t may stray a few units in the last place past its ends.
  const double slack = (std::fabs(a) + std::fabs(b)) * 8 * std::numeric_limits<double>::epsilon();
  // The ends are widened so that a step straying past them is still covered: for 5000 and 5000.01
  // the slack is about 1.8e-11.
  const double low = std::min(a, b) - slack;
  const double high = std::max(a, b) + slack;
  // Below 1e15 the text only steps up with the value (rounded figures, a suffix per range,
  // one colour change at the target), so two ends that agree hold for all between them.
  // Above it the exponent comes from a logarithm, which need not.
  if (!(std::fabs(low) < 1e15) || !(std::fabs(high) < 1e15)) return std::nullopt;
  std::string text = total_value_text(low, week_due_debt, locale);
  // The colour tag is part of the text, so a target lying between the two ends makes them differ,
  // and the caller has to format each step.
  if (text != total_value_text(high, week_due_debt, locale)) return std::nullopt;
  return text;
}

std::string TradeReadouts::total_value_plain_text(double value, std::string_view locale) {
  return "[right]$" + format_number_big_with_k(value, locale);
}

double TradeReadouts::value_percent(double value, double phase_start_value) {
  // A day that starts at 0 has no per cent to move by.
  if (phase_start_value == 0.0 || !std::isfinite(phase_start_value)) return 0.0;
  return (value - phase_start_value) / phase_start_value * 100.0;
}

double TradeReadouts::gain_percent(double total_assets, double balance,
                                   double day_start_grand_total) {
  if (day_start_grand_total == 0.0 || !std::isfinite(day_start_grand_total)) return 0.0;
  // Assets of 1200 and a balance of 300 against a start of 1000 give 50.
  return ((total_assets + balance) - day_start_grand_total) / day_start_grand_total * 100.0;
}

TradeReadouts::TodayChange TradeReadouts::today_change(double change, double percent,
                                                       std::string_view locale) {
  const std::string per_cent = " (" + GameNumbers::plain(round_step(percent, 0.1)) + "%)";
  if (change > 0.0) return {GAIN_GREEN, "[right]+$" + format_number_big(change, locale) + per_cent};
  // A change of 0 comes here as well. The amount is negated because the minus is already in the
  // text; the percentage brings its own sign.
  return {LOSS_FIREBRICK, "[right]-$" + format_number_big(-change, locale) + per_cent};
}

TradeReadouts::PriceLines TradeReadouts::price_lines(double lowest_price, double highest_price) {
  // The middle line is the midpoint of the two extremes, not a mean of the prices between them: 10
  // and 20 give 15.
  return {GameNumbers::plain(round_step(lowest_price, 0.01)),
          GameNumbers::plain(round_step((lowest_price + highest_price) / 2.0, 0.01)),
          GameNumbers::plain(round_step(highest_price, 0.01))};
}

std::optional<double> TradeReadouts::mouse_price(double y, double y_low, double y_high,
                                                 double lowest_price, double highest_price) {
  const double span = y_high - y_low;
  if (span == 0.0 || !std::isfinite(span)) return std::nullopt;
  // The heights may run either way: with y_low 400 and y_high 100, a y of 250 gives -150 / -300 =
  // 0.5, so prices from 10 to 20 give 15. The ratio is not clamped, so a pointer beyond the lines
  // reads a price outside their range.
  const double r = (y - y_low) / span;
  const double price = lowest_price + (highest_price - lowest_price) * r;
  if (!std::isfinite(price)) return std::nullopt;
  return price;
}

std::string TradeReadouts::mouse_price_text(double price) {
  return "$" + GameNumbers::plain(round_step(price, 0.1));
}

}  // namespace qm
