#pragma once
// SaveStockData is the record of one candle file: the candle dictionary under
// `stock_data_dic`, whose keys are always canonical integer texts ("1", "2", ...).
// Assigning a whole dictionary normalises its keys ("1.0" and 1 meet as "1"); a single
// entry is keyed through SaveJson::integer_key, so both routes give the same keys.
// It also turns the dictionary into typed candles and back, and into the file's text.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/io/json_file.h"
#include "game/market/candle.h"

namespace qm {

class SaveStockData {
 public:
  using Json = eng::Json;

  // The dictionary
  const Json& stock_data_dic() const { return stock_data_dic_; }
  // Stores `dic` with its keys normalised; anything but a JSON object stores an empty one.
  void set_stock_data_dic(Json dic);
  // One entry under the canonical key of `index`.
  void set_entry(std::int64_t index, Json candle);
  // One more than the largest integer key (1 for a history that starts at 1).
  std::int64_t next_index() const;

  // Typed candles
  static SaveStockData from_candles(const CandleDic& candles);
  // The candles, or nothing with the reason in `problem`: a key that is not a whole
  // number, keys that do not run from 1 without gaps, or a candle with a field that is
  // missing, not a number, not finite, a price at or below 0 or a negative volume.
  // Wicks inside the body are pulled out to it (`mended` counts those candles).
  std::optional<CandleDic> to_candles(std::string* problem = nullptr, int* mended = nullptr) const;

  // File text
  // {"stock_data_dic": {...}} on one line, followed by a line break.
  std::string to_text() const;
  // The same text for `candles`, built candle by candle: what
  // from_candles(candles).to_text() gives, without the whole dictionary's detour (a save
  // writes the run's whole history). With `kept`, the text of the candles that lead the
  // history unchanged since the last call is taken from it whole (a save adds the new
  // days at the end, the old ones stay as they were), and the new text is kept there.
  struct CandleTexts {
    std::vector<std::pair<std::int64_t, Candle>> candles;  // in the text's order
    std::vector<std::size_t> ends;  // where each candle's entry ends in `entries`
    std::string entries;            // "<index>":{...} for each, comma-separated
  };
  // With `append_at` too, it is set to where the new text leaves the last one's, when the
  // last text is the new one's start followed by "}}\n" (only days were added), else 0.
  static std::string text_of(const CandleDic& candles, CandleTexts* kept = nullptr,
                             std::size_t* append_at = nullptr);
  // What the text of a history ends with, after its last candle.
  static constexpr std::string_view TEXT_END = "}}\n";

 private:
  Json stock_data_dic_ = Json::object();
};

}  // namespace qm
