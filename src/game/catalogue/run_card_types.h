#pragma once
// The card types a run owns (`id_pool`) and the types its shop may still offer for
// addition (`type_pool`), as the run screen keeps them. Every change of `id_pool` goes
// through a call here that rebuilds the six shop pools of the catalogue, so no edit of
// the list can leave the pools stale.

#include <string>
#include <vector>

#include "game/catalogue/item_dic.h"

namespace qm {

class RunCardTypes {
 public:
  explicit RunCardTypes(ItemDic& dic = ItemDic::instance());

  // The run screen starts: every offerable type is on offer again (glitch is not).
  void start();

  // `id_pool`: replaced whole (a new or loaded run), grown by one type (a type offer
  // chosen in the shop, a saved run restored type by type) or shrunk by one (the
  // shop's type removal); each rebuilds the pools. Repeats and numbers without cards
  // are kept in the list and add nothing.
  const std::vector<int>& id_pool() const { return id_pool_; }
  void set_id_pool(std::vector<int> types);
  void append_type(int type);
  // Takes out every copy of `type`; false when the run did not own it.
  bool remove_type(int type);
  void rebuild_pool();


 public:
  std::vector<std::string> type_pool;

 private:
  ItemDic* dic_;
  std::vector<int> id_pool_;
};

}  // namespace qm
