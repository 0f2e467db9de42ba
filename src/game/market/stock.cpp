/*
 * Draws a stock's identity, grows its candles one generator step at a time and looks up its trait
 * functions by name. A step leaves its result in the next_* fields; store_next_candle then settles
 * them against the previous close, copies them into my_data and updates the bullish or bearish
 * band. The start history and add_stock_data both store through it. setup_generator_state has to
 * run before setup_id, because the start history is written from the state it prepares.
 */
#include "game/market/stock.h"

#include <algorithm>
#include <cmath>
#include <set>

#include "engine/io/files.h"
#include "engine/io/log.h"
#include "game/core/game_numbers.h"
#include "game/market/price_generator.h"
#include "game/market/stock_data.h"
#include "game/market/stock_file.h"
#include "game/market/stock_rewriter.h"
#include "game/market/stock_traits.h"

namespace qm {

namespace {

// A size class has three colours, so a fourth stock of one class can never get a
// colour of its own: after this many draws the colour may repeat, and after as many
// again the symbol too.
constexpr int NAME_DRAWS = 1000;
// Ids from 1 to 5e11 meet an existing file with odds too small to matter; this only
// stops a broken folder from holding the game.
constexpr int FILE_ID_DRAWS = 1000;

const StockHost& default_host() {
  static const StockHost host;
  return host;
}

}  // namespace

const StockHost& stock::host() const {
  return main_screen ? *main_screen : default_host();
}

eng::Rng& stock::random() const {
  return rng ? *rng : eng::rng();
}

// Closes are held at MIN_PRICE or above, so a next_close of 0 means a generator that has not
// started, and a stock that already has prices keeps them. With standardclose left at 0,
// update_band would call a positive close too bullish.
void stock::setup_generator_state() {
  if (next_close == 0.0) {
    next_close = START_PRICE;
    standardclose = START_PRICE;
  }
  if (price_multiplier == 0.0) price_multiplier = 1.0;
}

void stock::setup_stock_id() {
  if (stock_id == 0) stock_id = static_cast<int>(random().randi_range(1001, 1002));
}

void stock::setup_id() {
  if (full_name.empty()) draw_name();
  if (rand_id == 0) {
    draw_file_id();
    write_start_history();
  }
}

// Draws until name, symbol and colour are all unused by the other stocks, then loosens the demand:
// from attempt 1000 a free name and symbol will do, from 2000 a free name, and at 3000 the draw is
// kept whatever it is, so the loop ends even when every name is taken. Off the run screen the
// three sets stay empty and the first draw is accepted.
void stock::draw_name() {
  eng::Rng& r = random();
  std::set<std::string> names, symbols, colors;
  if (host().real_main()) {
    for (const stock* other : host().all_stocks()) {
      if (!other || other == this) continue;
      names.insert(other->full_name);
      symbols.insert(other->symbol);
      colors.insert(other->my_color);
    }
    if (auto sector = r.choice(host().possible_sectors())) my_sector = *sector;
  }
  const StockData& parts = StockData::instance();
  for (int attempt = 0;; ++attempt) {
    const std::string first = r.choice_or(parts.rand_name_1, std::string("NEXUS"));
    const std::string second = r.choice_or(parts.rand_name_2, std::string("CORE"));
    full_name = first + " " + second;
    // NEXUS CORE gives NE from the full name and CO from the second word: NECO.
    symbol = full_name.substr(0, 2) + second.substr(0, 2);
    if (my_sector == "SMALLCAP") my_color = r.choice_or(smallcap_color, my_color);
    if (my_sector == "LARGECAP") my_color = r.choice_or(largecap_color, my_color);
    const bool name_free = !names.contains(full_name);
    const bool symbol_free = !symbols.contains(symbol);
    const bool color_free = !colors.contains(my_color);
    if (name_free && symbol_free && color_free) return;
    if (attempt == NAME_DRAWS)
      eng::log_warn("No unused colour left for a new stock; it shares one.");
    if (attempt >= NAME_DRAWS && name_free && symbol_free) return;
    if (attempt >= 2 * NAME_DRAWS && name_free) return;
    if (attempt >= 3 * NAME_DRAWS) {
      eng::log_warn("No unused name left for a new stock; it shares one.");
      return;
    }
  }
}

void stock::draw_file_id() {
  eng::Rng& r = random();
  const int slot = host().save_number();
  for (int attempt = 0; attempt < FILE_ID_DRAWS; ++attempt) {
    rand_id = r.randi_range(1, MAX_RAND_ID);
    if (!eng::exists(StockFile::slot_path(slot, rand_id))) return;
  }
  eng::log_warn("Every drawn stock file id was taken; the last one will be replaced.");
}

// Two steps run for each stored candle, so the 31 candles of RUN_HISTORY take 62. They get the
// keys 1 to 31, and last_stock_data_dic_index ends at 32, one past the newest, as add_stock_data
// leaves it.
void stock::write_start_history() {
  const int count = host().real_main() ? RUN_HISTORY : TITLE_HISTORY;
  std::int64_t key = 1;
  for (int i = 0; i < count; ++i) {
    gen_next_price_data();
    store_next_candle(key);
    last_stock_data_dic_index = key;
    // A second step between stored candles: each stored candle opens where the
    // unstored step before it closed.
    gen_next_price_data();
    PriceGenerator::settle(*this, next_open);
    ++key;
  }
  last_stock_data_dic_index = key;
}

Candle stock::next_candle() const {
  Candle c;
  c.close = next_close;
  c.volume = next_volume;
  c.open = next_open;
  c.high = next_high;
  c.low = next_low;
  return c;
}

void stock::store_next_candle(std::int64_t key) {
  const double previous = my_data.empty() ? START_PRICE : my_data.rbegin()->second.close;
  if (PriceGenerator::settle(*this, previous))
    eng::log_warn("Stock candle " + std::to_string(key) +
                  " held a price out of range; it was mended.");
  my_data[key] = next_candle();
  update_band(next_close);
}

// Compares with standardclose before moving it: at 100, a close of 89 is too bearish, 111 too
// bullish, and 95 clears both flags. lcounter starts at 1 and is raised before the test, so the
// reference first moves on the 78th stored candle and then on every 79th after it.
void stock::update_band(double close) {
  if (close < standardclose * 0.9) {
    too_bearish = true;
    too_bullish = false;
  } else if (close > standardclose * 1.1) {
    too_bullish = true;
    too_bearish = false;
  } else {
    too_bullish = false;
    too_bearish = false;
  }
  ++lcounter;
  if (lcounter % 79 == 0) standardclose = close;
}

// The missing count takes the size of my_data for its newest key, which holds while the keys run
// from 1 without gaps: on day 31 with 31 candles, a checkdate of 1 misses one. remaining_tick caps
// it and fractions are cut, so 0.5 ticks write nothing. A temp_tick other than 0 replaces the
// whole sum, cap included.
void stock::check_data(int checkdate, int gen_mode) {
  if (my_data.contains(day + checkdate)) return;
  std::int64_t n = 0;
  if (host().temp_tick() != 0) {
    n = host().temp_tick();
  } else {
    const double missing =
        static_cast<double>(day + checkdate - static_cast<std::int64_t>(my_data.size()));
    const double ticks = host().remaining_tick();
    // Ticks that are not a number write nothing, like an ended day.
    const double capped = std::isnan(ticks) ? 0.0 : std::min(missing, ticks);
    n = static_cast<std::int64_t>(std::trunc(capped));
  }
  if (n > 0) add_stock_data(static_cast<int>(std::min<std::int64_t>(n, 1'000'000)), gen_mode);
}

void stock::add_stock_data(int howmuch, int gen_mode) {
  std::int64_t key = my_data.empty() ? 1 : my_data.rbegin()->first + 1;
  if (howmuch <= 0) {
    last_stock_data_dic_index = key;
    return;
  }
  if (gen_mode != MODE_RANDOM_WALK && gen_mode != MODE_RELATIVE && gen_mode != MODE_ABSOLUTE)
    eng::log_warn("Unknown price mode " + std::to_string(gen_mode) +
                  "; the candles repeat the last one.");
  for (int i = 0; i < howmuch; ++i, ++key) {
    if (gen_mode == MODE_RANDOM_WALK)
      gen_next_price_data();
    else if (gen_mode == MODE_RELATIVE)
      gen_next_price_data_specific();
    else if (gen_mode == MODE_ABSOLUTE)
      gen_next_price_data_to_price();
    // In an unknown mode no step has run, so this stores the next_* fields as the last step left
    // them.
    store_next_candle(key);
  }
  last_stock_data_dic_index = key;
}

void stock::gen_next_price_data() {
  PriceGenerator::random_walk(*this);
}

void stock::gen_next_price_data_specific() {
  PriceGenerator::relative_move(*this);
}

void stock::gen_next_price_data_to_price() {
  PriceGenerator::absolute_price(*this);
}

std::string stock::stock_file_path() const {
  if (host().is_archived()) return StockFile::archive_path(host().archive_id(), rand_id);
  return StockFile::slot_path(host().save_number(), rand_id);
}

bool stock::save_stock_file() const {
  if (!host().real_main()) return true;
  return StockFile::write(stock_file_path(), my_data);
}

// Replaces my_data alone: day, next_close and the band fields stay as they were, and matching them
// to the loaded candles is left to the caller.
bool stock::load_stock_file() {
  std::optional<CandleDic> candles = StockFile::read(stock_file_path());
  if (!candles) return false;
  my_data = std::move(*candles);
  return true;
}

bool stock::modify_stock_price(double modify_multiplier, int modify_dur,
                               std::int64_t save_day_index) {
  return StockRewriter::modify(*this, modify_multiplier, modify_dur,
                               save_day_index > 0 ? save_day_index : day + 1);
}

// The value is stored before the signal goes out, so a listener that calls dividend() reads the
// new one.
void stock::set_dividend(double value) {
  if (value == dividend_) return;
  dividend_ = value;
  dividend_changed.emit(GameNumbers::text(value) + "%");
}

void stock::set_mytrait(const std::string& value) {
  if (value == mytrait_) return;
  if (!StockTraits::instance().has_trait(value)) {
    eng::log_warn("Stock " + full_name + ": there is no trait \"" + value + "\"; it keeps " +
                  mytrait_ + ".");
    return;
  }
  // Set before connecting, since connect_signal builds its lookup key from mytrait_.
  mytrait_ = value;
  if (mytrait_ != StockTraits::NONE) connect_signal();
}

void stock::connect_signal() {
  const auto* fn = StockTraits::instance().find(std::string(StockTraits::SIGNAL_PREFIX) + mytrait_);
  if (fn && trait_run) (*fn)(*trait_run, *this);
}

// Without a trait_run the effect still runs, on an empty TraitRun that lives for this call,
// whereas connect_signal then calls nothing.
void stock::mytrait_func() {
  const auto* fn = StockTraits::instance().find(std::string(StockTraits::EFFECT_PREFIX) + mytrait_);
  if (!fn) return;
  TraitRun none;
  (*fn)(trait_run ? *trait_run : none, *this);
}

}  // namespace qm
