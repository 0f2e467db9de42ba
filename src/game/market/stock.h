#pragma once
// stock is one generated stock: its identity (name, symbol, size class, colour, file
// id), its candles keyed by day from 1, and the state of the price generator that
// appends them one step at a time. Cards, passives and pills set `base_volatility` and
// ask for the candle of the next day with `check_data`; the chart then reveals it. The
// candles are kept in memory and written whole to the stock's candle file at each save.
// What the stock reads from its screen comes through `main_screen` (a StockHost); with
// none it behaves as on the title screen. Prices stay finite and above 0 whatever the
// caller asks: every close is held between MIN_PRICE and MAX_PRICE.

#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/signal.h"
#include "engine/io/random.h"
#include "game/market/candle.h"
#include "game/market/stock_host.h"

namespace qm {

class SelectStockButton;
struct TraitRun;

class stock {
 public:
  // Price modes of a card record's `cost_dir`
  static constexpr int MODE_RANDOM_WALK = 0;
  static constexpr int MODE_RELATIVE = 9;
  static constexpr int MODE_ABSOLUTE = 10;
  // The price floor, and a ceiling well inside the range of a real
  static constexpr double MIN_PRICE = 0.0000001;
  static constexpr double MAX_PRICE = 1e307;
  // Start history: candles before the first trading day, and the price it opens at
  static constexpr int RUN_HISTORY = 31;
  static constexpr int TITLE_HISTORY = 400;
  static constexpr double START_PRICE = 100.0;
  static constexpr std::int64_t MAX_RAND_ID = 500000000000;

  stock() = default;
  stock(const stock&) = delete;
  stock& operator=(const stock&) = delete;

  // Entering a screen (in this order, before the first reveal)
  // A fresh generator starts at 100 (next_close and standardclose); a multiplier of 0 becomes 1.
  void setup_generator_state();
  // Draws 1001 or 1002 when unset.
  void setup_stock_id();
  // Draws name, symbol, size class and colour when there is no name yet, and the file
  // id and start history when there is no file id yet.
  void setup_id();

  // Generating candles
  // Makes sure the candle of day `day + checkdate` exists, writing at most the ticks left.
  void check_data(int checkdate, int gen_mode = MODE_RANDOM_WALK);
  // Appends `howmuch` candles in one mode after the newest one.
  void add_stock_data(int howmuch, int gen_mode = MODE_RANDOM_WALK);
  // One step each, into the next_* fields: random walk, relative move, absolute price.
  void gen_next_price_data();
  void gen_next_price_data_specific();
  void gen_next_price_data_to_price();

  // Candle file
  // The file of this stock for the screen's slot, or its archive folder.
  std::string stock_file_path() const;
  // Writes every candle in memory; only on the run screen. False when the write failed.
  bool save_stock_file() const;
  // Replaces the candles with the file's; on a missing or damaged file the candles in
  // memory stay and the answer is false (the console says why).
  bool load_stock_file();

  // Rewriting stored candles
  // Bends `modify_dur` stored candles from `save_day_index` (0: the first unrevealed
  // day) by a multiplier that drifts back toward 1, and joins the candle after them to
  // the rest. Works on the candles in memory; changes nothing on an archived run or
  // when a candle from the day before the stretch to the day after the join is missing.
  // True when it rewrote.
  bool modify_stock_price(double modify_multiplier, int modify_dur,
                          std::int64_t save_day_index = 0);

  // Dividend
  double dividend() const { return dividend_; }
  // Emits dividend_changed with the label text ("2.5%") on every change; the run
  // screen shows it in its dividend label, stock_wl_dividend.
  void set_dividend(double value);
  eng::Signal<std::string> dividend_changed;

  // Trait (one of StockTraits; NONE until a saved run names another)
  const std::string& mytrait() const { return mytrait_; }
  // Stores the trait and, unless it is NONE, connects it (connect_signal). A name the
  // catalogue does not hold is refused with a console message; setting the trait the
  // stock already has does nothing, so a trait is never connected twice.
  void set_mytrait(const std::string& value);
  // Calls the catalogue's signal_trait_<mytrait> with the run screen and this stock.
  void connect_signal();
  // Calls stock_trait_<mytrait>: what the traits join to the run screen's signals.
  void mytrait_func();

  // Collaborators
  const StockHost& host() const;
  // The generator every draw goes through: `rng` when set, else the game's.
  eng::Rng& random() const;

  // The screen the stock stands on; none behaves as the title screen.
  const StockHost* main_screen = nullptr;
  eng::Rng* rng = nullptr;
  // What the traits reach of the run screen; none connects nothing.
  TraitRun* trait_run = nullptr;

  // Identity
  std::string full_name;
  std::string symbol;
  std::string my_sector;
  std::string my_color = "gold";
  std::int64_t rand_id = 0;
  int stock_id = 0;  // 0 until drawn
  std::vector<std::string> smallcap_color = {"Cornflowerblue", "Lightcyan", "Lightblue"};
  std::vector<std::string> largecap_color = {"gold", "Palegoldenrod", "khaki"};
  // The stock's row in the run screen's stock list; none until the list makes one.
  SelectStockButton* my_connected_button = nullptr;

  // Holding (kept by the run save)
  double shares = 0.0;
  double equity = 0.0;
  double amount_bought = 0.0;
  double avg_cost = 0.0;
  double total_return = 0.0;
  double return_percentage = 0.0;
  double owned_dur = 0.0;
  bool delist_warning = false;
  double prev_close = 0.0;
  std::int64_t last_save_day_index = 1;
  double paststandardclose = 0.0;

  // Display
  std::int64_t day = 1;  // the newest revealed day
  double price_multiplier = 1.0;

  // Candles, keyed by day from 1
  CandleDic my_data;

  // Generator state
  double next_close = 0.0;
  double next_open = 0.0;
  double next_high = 0.0;
  double next_low = 0.0;
  double next_volume = 0.0;
  double base_volatility = 0.005;
  double standardclose = 0.0;
  bool too_bullish = false;
  bool too_bearish = false;
  std::int64_t lcounter = 1;
  double prev = 0.0;
  std::int64_t last_stock_data_dic_index = 1;

 private:
  void draw_name();
  void draw_file_id();
  void write_start_history();
  void store_next_candle(std::int64_t key);
  void update_band(double close);
  Candle next_candle() const;

  double dividend_ = 0.0;
  std::string mytrait_ = "NONE";
};

}  // namespace qm
