#include "game/passives/passive_idioms.h"

#include <vector>

#include "engine/io/random.h"
#include "game/core/main_screen.h"
#include "game/passives/my_passive_button.h"
#include "game/passives/passive_dic.h"

namespace qm {

void consume_a_copy(MyPassiveButton& button) {
  if (button.perk_count > 1) {
    button.set_perk_count(button.perk_count - 1);
  } else {
    button.set_to_be_deleted(true);
  }
}

void remove_self(MainScreen& mainscreen, MyPassiveButton& button) {
  button.applied_nodes.clear();
  button.temp_disabled = false;
  button.temp_stacks = 0;
  button.set_perk_count(0);
  button.show();
  button.to_be_deleted = false;
  mainscreen.remove_passive(&button);
}

std::optional<int> random_non_cursed_perk(const MainScreen& mainscreen) {
  std::vector<int> held;
  for (int id : mainscreen.all_passive_indexes)
    if (PassiveDic::instance().kind_of(id) == PassiveDic::Kind::ShopPerk &&
        PassiveDic::is_non_cursed_perk(id))
      held.push_back(id);
  return eng::rng().choice(held);
}

}  // namespace qm
