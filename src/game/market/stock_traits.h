#pragma once
// StockTraits is the catalogue of the traits a stock can carry: a colour and a
// description per trait, and for each trait but NONE two functions found by name, one
// that connects the trait when a stock takes it (`signal_trait_<trait>`) and one that is
// its effect (`stock_trait_<trait>`). Nothing in a run hands out a trait: a stock takes
// one only from a saved run that names it (`restore_trait`), and keeps it, connected,
// for as long as it stands on the run screen.
//
// A trait reaches the run screen only through a TraitRun, whose seams the run screen
// fills (link_stock_traits); a stock with none (the title screen) connects nothing.

#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace qm {

class stock;

// The run screen as the traits reach it. An empty seam does nothing.
struct TraitRun {
  // Joins `effect` to the run's new_day_signal for as long as `s` stands on the run
  // screen; a second join for the same stock is refused.
  std::function<void(const stock& s, std::function<void()> effect)> connect_new_day;
  // Moves the close of the trading day (day_end_hour) on by `hours` for the rest of
  // this run screen's life. The hours are the trait's, not the saved hour's: a run save
  // keeps the hour without them, so a reload does not add them twice.
  std::function<void(int hours)> add_trait_hours;
  // Rewrites the stock's stored candles as the run screen's other candle writes do: not
  // on an archived run nor without the stock's candle file, and writes the file again.
  std::function<bool(stock& s, double modify_multiplier, int modify_dur)> modify_stock_price;
};

// One row of the trait table (data/trait_table.cpp).
struct TraitRow {
  std::string trait;
  std::string color;  // a colour name of the rich-text markup
  std::string desc;
};
const std::vector<TraitRow>& trait_table();

class StockTraits {
 public:
  using TraitFn = std::function<void(TraitRun& main, stock& mystock)>;
  static constexpr std::string_view NONE = "NONE";
  static constexpr std::string_view SIGNAL_PREFIX = "signal_trait_";
  static constexpr std::string_view EFFECT_PREFIX = "stock_trait_";
  // GROWTH's rise of the dividend rate at each day start, in percentage points.
  static constexpr double GROWTH_DIVIDEND_STEP = 0.5;
  // LIGHTWEIGHT's lift of the day's first stored candle, drawn uniformly.
  static constexpr double LIGHTWEIGHT_MIN = 1.1;
  static constexpr double LIGHTWEIGHT_MAX = 1.2;

  static const StockTraits& instance();

  // The table, keyed by the trait name (also its displayed name)
  const std::map<std::string, TraitRow, std::less<>>& traits() const { return traits_; }
  bool has_trait(std::string_view trait) const;

  // A trait function by its full name ("signal_trait_GROWTH"); nullptr for a name with
  // none (NONE has none, and JETLAG's effect does nothing).
  const TraitFn* find(std::string_view name) const;

  // Restoring: the trait a saved stock names (its record's "mytrait"), set on the
  // rebuilt stock once it stands on the run screen. A name no trait has leaves NONE and
  // the console says so.
  static void restore_trait(stock& s, const std::string& saved);

 private:
  StockTraits();
  std::map<std::string, TraitRow, std::less<>> traits_;
  std::map<std::string, TraitFn, std::less<>> functions_;
};

}  // namespace qm
