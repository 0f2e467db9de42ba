/*
 * Edits the run's type list and after each edit hands it with `type_pool` to the catalogue, which
 * must outlive this object.
 */
#include "game/catalogue/run_card_types.h"

#include <algorithm>

namespace qm {

RunCardTypes::RunCardTypes(ItemDic& dic) : dic_(&dic) {
  start();
}

// Refills `type_pool` only; the shop pools take it up at the next rebuild.
void RunCardTypes::start() {
  type_pool = dic_->type_pool;
}

void RunCardTypes::set_id_pool(std::vector<int> types) {
  id_pool_ = std::move(types);
  rebuild_pool();
}

void RunCardTypes::append_type(int type) {
  id_pool_.push_back(type);
  rebuild_pool();
}

bool RunCardTypes::remove_type(int type) {
  const auto removed = std::erase(id_pool_, type);
  rebuild_pool();
  return removed > 0;
}

void RunCardTypes::rebuild_pool() {
  dic_->rebuild_pool(id_pool_, type_pool);
}

}  // namespace qm
