/*
 * Turns a stock's candles into a JSON text file and back. Reading goes through stages, each of
 * which logs its own message and ends with nothing: size and presence, JSON shape, then the candle
 * record itself. Writing, checking and appending all take their text from `text_of`, which keeps
 * the encoded candles of each file name per thread, so what `holds` compares against is what
 * `write` would put on disk.
 */
#include "game/market/stock_file.h"

#include <map>

#include "engine/io/files.h"
#include "engine/io/log.h"
#include "game/market/save_stock_data.h"
#include "game/save/file_limits.h"
#include "game/save/save_json.h"

namespace qm {

std::string StockFile::slot_folder(int save_number) {
  return "save" + std::to_string(save_number);
}

std::string StockFile::slot_path(int save_number, std::int64_t rand_id) {
  return slot_folder(save_number) + "/" + std::to_string(rand_id) + ".save";
}

std::string StockFile::archive_folder(std::int64_t archive_id) {
  return "archive/" + std::to_string(archive_id);
}

std::string StockFile::archive_path(std::int64_t archive_id, std::int64_t rand_id) {
  return archive_folder(archive_id) + "/" + std::to_string(rand_id) + ".save";
}

// Missing and oversized files are told apart before the general `ok()` test, so the console names
// the real cause and the last message covers the other read failures.
std::optional<CandleDic> StockFile::read(std::string_view path) {
  const std::string name(path);
  const eng::TextRead text = eng::read_text(path, file_limits::CANDLES);
  if (text.status == eng::ReadStatus::Missing) {
    eng::log_error("Candle file " + name + " is missing.");
    return std::nullopt;
  }
  if (text.status == eng::ReadStatus::TooLarge) {
    eng::log_error("Candle file " + name + " is damaged: it is larger than any candle file.");
    return std::nullopt;
  }
  if (!text.ok()) {
    eng::log_error("Candle file " + name + " could not be read.");
    return std::nullopt;
  }
  // A text that parses to something other than an object, such as a list or a bare number, ends
  // here, before `find` looks for a key in it.
  const eng::Json file = SaveJson::parse(text.text);
  if (!file.is_object()) {
    eng::log_error("Candle file " + name + " is damaged: it is not a JSON object.");
    return std::nullopt;
  }
  auto dic = file.find("stock_data_dic");
  if (dic == file.end() || !dic->is_object()) {
    eng::log_error("Candle file " + name + " is damaged: it has no \"stock_data_dic\" object.");
    return std::nullopt;
  }
  SaveStockData record;
  record.set_stock_data_dic(*dic);
  std::string problem;
  int mended = 0;
  // Damage gives nothing and fills `problem`; wicks inside the body are mended instead and only
  // counted, so such a file still loads with a warning. The mended candles are in the returned
  // result; nothing here writes them back to the file.
  std::optional<CandleDic> candles = record.to_candles(&problem, &mended);
  if (!candles) {
    eng::log_error("Candle file " + name + " is damaged: " + problem + ".");
    return std::nullopt;
  }
  if (mended > 0)
    eng::log_warn("Candle file " + name + ": " + std::to_string(mended) +
                  " candles had wicks inside the body; they now reach the body.");
  return candles;
}

std::string StockFile::text_of(std::string_view path, const CandleDic& candles) {
  return text_of(path, candles, nullptr);
}

// `append_at` may be null when the caller wants only the text. The full text is returned either
// way.
std::string StockFile::text_of(std::string_view path, const CandleDic& candles,
                               std::size_t* append_at) {
  // Each file's candle texts are kept between saves: its old days do not change. They
  // are kept by the file's name, the stock's id, so the archive copy of a finished run
  // takes the texts its slot's file was last written with. Per thread, as the run file's
  // kept texts are: tests play runs on threads of their own.
  thread_local std::map<std::string, SaveStockData::CandleTexts, std::less<>> kept;
  // Only the part after the last slash is the key: "save1/42.save" and "archive/7/42.save" both
  // use "42.save". A path without a slash is its own key.
  const std::size_t slash = path.rfind('/');
  const std::string_view name = slash == std::string_view::npos ? path : path.substr(slash + 1);
  // The map's `std::less<>` lets this look up a string_view directly; a string is made only when a
  // new name is added.
  auto at = kept.find(name);
  if (at == kept.end()) at = kept.emplace(std::string(name), SaveStockData::CandleTexts{}).first;
  return SaveStockData::text_of(candles, &at->second, append_at);
}

// Compares byte for byte, so a file with the same candles but other spacing counts as not holding
// them. An unreadable file fails the same way as a differing one.
bool StockFile::holds(std::string_view path, const CandleDic& candles) {
  const eng::TextRead file = eng::read_text(path, file_limits::CANDLES);
  if (file.ok() && file.text == text_of(path, candles)) return true;
  eng::log_error("Candle file " + std::string(path) + " does not hold the candles written to it.");
  return false;
}

bool StockFile::write(std::string_view path, const CandleDic& candles) {
  const std::string name(path);
  const std::size_t slash = name.rfind('/');
  // For "archive/7/42.save" the folder made is "archive/7". A path without a slash needs no folder
  // and goes straight to the write.
  if (slash != std::string::npos && !eng::make_dir(name.substr(0, slash))) {
    eng::log_error("Candle file " + name + " not written: its folder could not be made.");
    return false;
  }
  if (!eng::write_atomic(path, text_of(path, candles), file_limits::CANDLES)) {
    eng::log_error("Candle file " + name + " could not be written.");
    return false;
  }
  return true;
}

}  // namespace qm
