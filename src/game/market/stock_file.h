#pragma once
// StockFile is where a stock's candles live on disk: one file per stock, named by its
// random id, in the save slot's folder ("save<N>/<id>.save") or, for an archived run, in
// the run's archive folder ("archive/<archive id>/<id>.save"). Reading checks the whole
// file before anything is taken from it; a damaged or missing file is reported on the
// console and answered with nothing, so the caller keeps what it had and the file on
// disk is left as it was.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "game/market/candle.h"

namespace qm {

class StockFile {
 public:
  StockFile() = delete;

  // Paths, relative to the data folder
  static std::string slot_folder(int save_number);
  static std::string slot_path(int save_number, std::int64_t rand_id);
  static std::string archive_folder(std::int64_t archive_id);
  static std::string archive_path(std::int64_t archive_id, std::int64_t rand_id);

  // Reading and writing
  // The file's candles; nothing, with a console message naming the file, when it is
  // missing, not a JSON object, without a "stock_data_dic" object, or damaged.
  static std::optional<CandleDic> read(std::string_view path);
  // Creates the folder when missing, then replaces the file atomically with one line
  // and a line break. False, with a console message, when that fails.
  static bool write(std::string_view path, const CandleDic& candles);
  // The text write() gives the file at `path`; the candle texts of each file name (slot
  // and archive copies alike) are kept between calls, so only the days after the
  // unchanged ones are encoded.
  static std::string text_of(std::string_view path, const CandleDic& candles);
  // With where the text leaves the last one given for the same file name, when that one
  // is its start followed by SaveStockData::TEXT_END (only days were added), else 0.
  static std::string text_of(std::string_view path, const CandleDic& candles,
                             std::size_t* append_at);
  // Whether the file at `path` holds exactly the text write() gives `candles`: the text
  // read() reads back as them. False, with a console message, when it does not.
  static bool holds(std::string_view path, const CandleDic& candles);
};

}  // namespace qm
