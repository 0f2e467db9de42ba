#include "game/profile/life_layer.h"

#include <utility>

#include "game/save/save_loader.h"

namespace qm {

void LifeLayer::save_into(SaveLoader& record) const {
  record.life = *this;
}

void LifeLayer::load_from(const SaveLoader& record) {
  LifeLayer read = record.life;
  // Nothing in a run fills these, so a load keeps the run's own.
  read.active_events = std::move(active_events);
  read.active_skills = std::move(active_skills);
  read.bought_array = std::move(bought_array);
  read.loanlimit_lv_max = loanlimit_lv_max;
  *this = std::move(read);
}

}  // namespace qm
