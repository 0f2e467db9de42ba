/*
 * Converts a candle history between typed candles, a JSON dictionary and file text. Reading is
 * strict: to_candles stops at the first bad entry and returns nothing rather than part of a
 * history, while the writing side checks no values. text_of can carry its work from one call to
 * the next in a CandleTexts, whose three members must stay in step for the next call to cut and
 * extend them correctly.
 */
#include "game/market/save_stock_data.h"

#include <charconv>
#include <cmath>
#include <cstring>
#include <utility>

#include "game/save/save_json.h"

namespace qm {

namespace {

// The whole key must be consumed: "12a" stops at the letter and gives nothing, as do an empty key
// and a number too large for 64 bits.
std::optional<std::int64_t> whole_key(const std::string& key) {
  std::int64_t n = 0;
  auto res = std::from_chars(key.data(), key.data() + key.size(), n);
  if (res.ec != std::errc() || res.ptr != key.data() + key.size()) return std::nullopt;
  return n;
}

// Bit for bit, so a -0.0 or a NaN is never mistaken for the text kept for another value.
bool same_values(const Candle& a, const Candle& b) {
  // Copied into plain arrays so that memcmp sees these five values only, without padding or other
  // members.
  const double x[] = {a.close, a.volume, a.open, a.high, a.low};
  const double y[] = {b.close, b.volume, b.open, b.high, b.low};
  return std::memcmp(x, y, sizeof x) == 0;
}

}  // namespace

void SaveStockData::set_stock_data_dic(Json dic) {
  if (!dic.is_object()) dic = Json::object();
  SaveJson::normalize_index_keys(dic);
  stock_data_dic_ = std::move(dic);
}

void SaveStockData::set_entry(std::int64_t index, Json candle) {
  stock_data_dic_[SaveJson::integer_key(Json(index))] = std::move(candle);
}

std::int64_t SaveStockData::next_index() const {
  return SaveJson::next_index(stock_data_dic_);
}

SaveStockData SaveStockData::from_candles(const CandleDic& candles) {
  SaveStockData record;
  for (const auto& [index, candle] : candles) record.set_entry(index, candle.to_json());
  return record;
}

std::optional<CandleDic> SaveStockData::to_candles(std::string* problem, int* mended) const {
  // Writes the reason only on failure; on success `problem` keeps its old content.
  auto fail = [problem](std::string why) -> std::optional<CandleDic> {
    if (problem) *problem = std::move(why);
    return std::nullopt;
  };
  CandleDic out;
  int mended_count = 0;
  for (auto it = stock_data_dic_.begin(); it != stock_data_dic_.end(); ++it) {
    const std::optional<std::int64_t> index = whole_key(it.key());
    if (!index) return fail("the key \"" + it.key() + "\" is not a day number");
    std::optional<Candle> candle = Candle::from_json(it.value());
    if (!candle) return fail("the candle of day " + it.key() + " lacks a number");
    const bool finite = std::isfinite(candle->close) && std::isfinite(candle->open) &&
                        std::isfinite(candle->high) && std::isfinite(candle->low) &&
                        std::isfinite(candle->volume);
    // The finite test is needed beside the comparisons: NaN is never <= 0, and positive infinity
    // would pass them too.
    if (!finite || candle->close <= 0.0 || candle->open <= 0.0 || candle->high <= 0.0 ||
        candle->low <= 0.0 || candle->volume < 0.0)
      return fail("the candle of day " + it.key() + " holds an impossible price or volume");
    // Runs after the checks, so a bad wick value is refused rather than mended.
    if (candle->clamp_wicks()) ++mended_count;
    out[*index] = *candle;
  }
  if (out.empty()) return fail("it holds no candles");
  // The chart reveals day after day from 1, so a gap would leave a day with no candle.
  std::int64_t expected = 1;
  // Relies on ascending day order in `out`. Days 1, 2, 4 fail at the third entry with day 3
  // missing; a history starting at 0 fails at once on day 1.
  for (const auto& entry : out) {
    if (entry.first != expected) return fail("day " + std::to_string(expected) + " has no candle");
    ++expected;
  }
  if (mended) *mended = mended_count;
  return out;
}

std::string SaveStockData::text_of(const CandleDic& candles, CandleTexts* kept,
                                   std::size_t* append_at) {
  std::string out = "{\"stock_data_dic\":{";
  if (!kept) {
    // An estimate of the size that only saves reallocations; a longer text still fits.
    out.reserve(candles.size() * 110 + 24);
    bool first = true;
    for (const auto& [index, candle] : candles) {
      if (!first) out += ',';
      first = false;
      out += '"';
      out += std::to_string(index);
      out += "\":";
      out += SaveJson::encode(candle.to_json());
    }
    out += "}}\n";
    return out;
  }
  // The kept candles that still lead the history, each the same to the bit, keep their text.
  std::size_t same = 0;
  auto it = candles.begin();
  // Stops at the first difference, so every candle after a changed one is encoded again, even if
  // it is unchanged itself.
  while (same < kept->candles.size() && it != candles.end() &&
         it->first == kept->candles[same].first && same_values(it->second, kept->candles[same].second)) {
    ++same;
    ++it;
  }
  // Must precede the resizes, which discard the old end. The opening text is 19 characters, so
  // with kept entries ending at 200 the new text leaves the old one at 219, where the closing
  // braces stood.
  if (append_at) *append_at = same > 0 && same == kept->candles.size() ? out.size() + kept->ends.back() : 0;
  kept->candles.resize(same);
  kept->ends.resize(same);
  // Cuts right behind the last matching entry. Ends exclude the comma that follows: two entries of
  // 100 characters end at 100 and 201, and the next one brings its own comma.
  kept->entries.resize(same ? kept->ends.back() : 0);
  for (; it != candles.end(); ++it) {
    std::string& entries = kept->entries;
    if (!entries.empty()) entries += ',';
    entries += '"';
    entries += std::to_string(it->first);
    entries += "\":";
    entries += SaveJson::encode(it->second.to_json());
    kept->candles.emplace_back(it->first, it->second);
    kept->ends.push_back(entries.size());
  }
  out.reserve(out.size() + kept->entries.size() + 3);
  out += kept->entries;
  out += TEXT_END;
  return out;
}

std::string SaveStockData::to_text() const {
  Json file = Json::object();
  file["stock_data_dic"] = stock_data_dic_;
  return SaveJson::encode(file) + "\n";
}

}  // namespace qm
