/*
 * Draws pill ids by random pick and test through one bounded retry loop. Both draws hand it a pick
 * and a test, and pass an empty id on when the picks run out. Nothing is kept between calls: the
 * caller brings the random source, the spawn test and the pill to avoid.
 */
#include "game/dayend/pill_offer_draw.h"

#include "engine/io/random.h"
#include "game/pills/pill_dic.h"

namespace qm {
namespace {

// The first pick that `fits`, within 1 + MAX_REPICKS picks; empty when none does.
template <class Pick, class Fits>
std::string first_fitting(Pick pick, Fits fits) {
  for (int n = 0; n <= PillOfferDraw::MAX_REPICKS; ++n) {
    std::string id = pick();
    // The empty check comes first because both tests call std::stoi, which throws on an empty
    // string.
    if (!id.empty() && fits(id)) return id;
  }
  return {};
}

}  // namespace

std::string PillOfferDraw::draw_offer(eng::Rng& rng, const SpawnTest& can_spawn) {
  const PillsDic& dic = PillsDic::instance();
  auto pick = [&] {
    std::string id = rng.choice_or(dic.norm_item_pool(), std::string());
    // If the uncommon pool is empty, the common pick stands.
    if (rng.randi_range(1, PillsDic::UNCOMMON_ODDS) == 1)
      id = rng.choice_or(dic.uncommon_pill_pool(), id);
    return id;
  };
  return first_fitting(pick, [&](const std::string& id) { return can_spawn(std::stoi(id)); });
}

std::pair<std::string, std::string> PillOfferDraw::draw_reroll(eng::Rng& rng,
                                                                const SpawnTest& can_spawn,
                                                                const std::string& prev_pill_index) {
  const PillsDic& dic = PillsDic::instance();
  auto pick = [&] { return rng.choice_or(dic.norm_item_pool(), std::string()); };
  std::string first = first_fitting(pick, [&](const std::string& id) {
    return id != prev_pill_index && can_spawn(std::stoi(id));
  });
  // After an empty `first`, `id != first` holds for every non-empty id, so `can_spawn` alone
  // decides.
  std::string second = first_fitting(pick, [&](const std::string& id) {
    return id != first && can_spawn(std::stoi(id));
  });
  return {first, second};
}

}  // namespace qm
