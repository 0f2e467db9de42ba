/*
 * Supplies the defaults that need a body: an empty sector list, static because callers get a
 * reference, and the slot from SaveNum.
 */
#include "game/market/stock_host.h"

#include "game/title/save_num.h"

namespace qm {

const std::vector<std::string>& StockHost::possible_sectors() const {
  static const std::vector<std::string> none;
  return none;
}

int StockHost::save_number() const {
  return SaveNum::instance().save_number;
}

}  // namespace qm
