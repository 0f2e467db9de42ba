/*
 * Keeps the trait rows and a table of functions found by name, a prefix followed by the trait.
 * Signal functions hook a trait up to the run, and effect functions hold what it does to the
 * stock. The constructor fills both tables and then cross-checks them, only logging mismatches;
 * afterwards the catalogue is read-only.
 */
#include "game/market/stock_traits.h"

#include "engine/io/log.h"
#include "game/market/stock.h"

namespace qm {

namespace {

std::string fn_name(std::string_view prefix, std::string_view trait) {
  return std::string(prefix) + std::string(trait);
}

// The hook is optional: a run that leaves it empty gets no connection. The callback holds a plain
// pointer, so the stock must outlive the connection and stay at the same address.
void connect_to_day_start(TraitRun& main, stock& mystock) {
  if (!main.connect_new_day) return;
  stock* s = &mystock;
  main.connect_new_day(mystock, [s] { s->mytrait_func(); });
}

}  // namespace

const StockTraits& StockTraits::instance() {
  static const StockTraits catalogue;
  return catalogue;
}

StockTraits::StockTraits() {
  // The rows go in before the checks below, since `has_trait` looks them up.
  for (const TraitRow& row : trait_table()) traits_.emplace(row.trait, row);

  functions_[fn_name(SIGNAL_PREFIX, "GROWTH")] = connect_to_day_start;
  functions_[fn_name(EFFECT_PREFIX, "GROWTH")] = [](TraitRun&, stock& s) {
    s.set_dividend(s.dividend() + GROWTH_DIVIDEND_STEP);
  };

  // JETLAG has no effect function: its one hour is added when the signal function runs.
  functions_[fn_name(SIGNAL_PREFIX, "JETLAG")] = [](TraitRun& main, stock&) {
    if (main.add_trait_hours) main.add_trait_hours(1);
  };

  functions_[fn_name(SIGNAL_PREFIX, "LIGHTWEIGHT")] = connect_to_day_start;
  functions_[fn_name(EFFECT_PREFIX, "LIGHTWEIGHT")] = [](TraitRun& main, stock& s) {
    // Needs the day's candles stored past the revealed one; without them nothing moves.
    if (main.modify_stock_price)
      main.modify_stock_price(s, s.random().randf_range(LIGHTWEIGHT_MIN, LIGHTWEIGHT_MAX), 1);
  };

  // Catches a misspelt trait in a function name. A name without the signal prefix is taken to
  // carry the effect prefix.
  for (const auto& [name, fn] : functions_) {
    const std::string_view trait =
        std::string_view(name).substr(name.starts_with(SIGNAL_PREFIX) ? SIGNAL_PREFIX.size()
                                                                      : EFFECT_PREFIX.size());
    if (!has_trait(trait)) eng::log_error("Stock traits: " + name + " belongs to no trait.");
  }
  // Each trait but NONE needs a signal function; a missing effect function is not reported, as
  // JETLAG shows.
  for (const auto& [trait, row] : traits_)
    if (trait != NONE && !find(fn_name(SIGNAL_PREFIX, trait)))
      eng::log_error("Stock traits: " + trait + " has no " + fn_name(SIGNAL_PREFIX, trait) + ".");
}

bool StockTraits::has_trait(std::string_view trait) const {
  return traits_.find(trait) != traits_.end();
}

// Null means no function has that name, so callers must test it. The pointer leads into the
// catalogue's own table and stays valid as long as the catalogue does.
const StockTraits::TraitFn* StockTraits::find(std::string_view name) const {
  auto it = functions_.find(name);
  return it == functions_.end() ? nullptr : &it->second;
}

// An unknown name from a save returns before `set_mytrait`, so a save naming a trait that is not
// in the table still loads.
void StockTraits::restore_trait(stock& s, const std::string& saved) {
  if (!instance().has_trait(saved)) {
    eng::log_warn("Saved run: " + s.full_name + " names the unknown trait \"" + saved +
                  "\"; the stock keeps no trait.");
    return;
  }
  s.set_mytrait(saved);
}

}  // namespace qm
