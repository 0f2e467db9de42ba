#pragma once
// StockHost is what a stock reads from the screen it stands on (the run screen or the
// title screen): whether it is the run screen, the displayed price, the ticks left in
// the day, the run's other stocks, the sector list and where the candle files go. Each
// answer defaults to what a stock sees with no run screen around it, as on the title
// screen; the run screen overrides them with its own fields.

#include <cstdint>
#include <string>
#include <vector>

namespace qm {

class stock;

class StockHost {
 public:
  virtual ~StockHost() = default;

  // The screen
  // True on the run screen; it switches on the relative and absolute price modes.
  virtual bool real_main() const { return false; }

  // The day in play
  // The displayed price of the selected stock.
  virtual double current_price() const { return 0.0; }
  // Ticks left in the day; caps how many candles one request writes.
  virtual double remaining_tick() const { return 0.0; }
  // When not 0, the number of candles one request writes.
  virtual int temp_tick() const { return 0; }

  // The run's stocks
  // Every stock of the run; a stock asking skips itself.
  virtual std::vector<const stock*> all_stocks() const { return {}; }
  // The list a new stock's size class is drawn from.
  virtual const std::vector<std::string>& possible_sectors() const;

  // Where the candle files go
  // The save slot in play (1 to 3).
  virtual int save_number() const;
  // True while an archived run is viewed; its files live in the archive folder.
  virtual bool is_archived() const { return false; }
  virtual std::int64_t archive_id() const { return 0; }
};

}  // namespace qm
