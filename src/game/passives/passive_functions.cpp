/*
 * Holds one record of hooks per passive id and sends each hook call to the record of that id. The
 * registry fills itself from the register functions of the passive families and hands the
 * catalogue its description source. Later calls look the record up and skip a hook that was left
 * empty, so callers need no test of their own. A flag beside the map tells whether the set is
 * still as built or reset.
 */
#include "game/passives/passive_functions.h"

#include <utility>

#include "engine/io/log.h"
#include "game/passives/character_passives.h"
#include "game/passives/cursed_perks.h"
#include "game/passives/difficulty_modifiers.h"
#include "game/passives/weekly_events.h"
#include "game/passives/passive_desc.h"
#include "game/passives/shop_perks_2001.h"
#include "game/passives/shop_perks_2016.h"
#include "game/passives/shop_perks_2031.h"
#include "game/passives/shop_perks_2046.h"
#include "game/passives/passive_dic.h"

namespace qm {

PassiveFunctions described_passive(int passive_id, const char* body,
                                   PassiveFunctions::Standing standing_effect) {
  PassiveFunctions f;
  // The lambda keeps the pointer `body`, not a copy of the text, so the caller must pass a string
  // that outlives the record, such as a literal. The description is built anew at each request.
  f.setup_desc = [passive_id, body](MainScreen*, MyPassiveButton*) {
    return passive_description(passive_id, body);
  };
  f.standing_effect = std::move(standing_effect);
  return f;
}

PassiveEffects& PassiveEffects::instance() {
  static PassiveEffects effects;
  return effects;
}

// The flag is set after the registration because register_passive clears it for every record it
// adds.
PassiveEffects::PassiveEffects() {
  register_game_passives();
  games_own_ = true;
  // The collections and the character preview ask the catalogue for the static text.
  PassiveDic::instance().desc_source = [this](int passive_id) { return setup_desc(passive_id); };
}

void PassiveEffects::register_game_passives() {
  // Each family gets this object as an argument: while the constructor runs for the static in
  // instance(), a call to instance() from here would re-enter an initialisation that has not
  // finished.
  register_character_passives(*this);
  register_difficulty_modifiers(*this);
  register_weekly_events(*this);
  register_shop_perks_2001(*this);
  register_shop_perks_2016(*this);
  register_shop_perks_2031(*this);
  register_shop_perks_2046(*this);
  register_cursed_perks(*this);
}

// The first record for an id wins, so registration order decides between two. A refusal leaves
// both the map and games_own_ as they were.
bool PassiveEffects::register_passive(int passive_id, PassiveFunctions functions) {
  if (functions_.count(passive_id)) {
    eng::log_warn("Passive " + std::to_string(passive_id) +
                  " already has its functions; the second set is ignored");
    return false;
  }
  functions_.emplace(passive_id, std::move(functions));
  games_own_ = false;
  return true;
}

// The flag drops even when the id had no record; only reset() raises it again.
void PassiveEffects::unregister_passive(int passive_id) {
  functions_.erase(passive_id);
  games_own_ = false;
}

void PassiveEffects::reset() {
  // The map must be empty first, or every registration below would be refused as a second one.
  functions_.clear();
  register_game_passives();
  games_own_ = true;
}

// The pointer stays good while other ids come and go, since map nodes do not move, but ends when
// this id is unregistered or the registry is reset.
const PassiveFunctions* PassiveEffects::find(int passive_id) const {
  auto it = functions_.find(passive_id);
  return it == functions_.end() ? nullptr : &it->second;
}

// Ascending by id, the order of the map.
std::vector<int> PassiveEffects::registered_ids() const {
  std::vector<int> ids;
  for (const auto& entry : functions_) ids.push_back(entry.first);
  return ids;
}

namespace {

template <class Member>
void call(const PassiveEffects& effects, Member member, int passive_id, MainScreen* mainscreen,
          MyPassiveButton* mybutton) {
  const PassiveFunctions* fns = effects.find(passive_id);
  // Two tests: the id may have no record, and a record may leave this hook empty, where calling an
  // empty std::function would throw.
  if (fns && fns->*member) (fns->*member)(mainscreen, mybutton);
}

}  // namespace

void PassiveEffects::signal_passive(int passive_id, MainScreen* mainscreen,
                                    MyPassiveButton* mybutton) const {
  call(*this, &PassiveFunctions::signal_passive, passive_id, mainscreen, mybutton);
}
void PassiveEffects::disconnect_passive(int passive_id, MainScreen* mainscreen,
                                        MyPassiveButton* mybutton) const {
  call(*this, &PassiveFunctions::disconnect_passive, passive_id, mainscreen, mybutton);
}
void PassiveEffects::reserve_passive(int passive_id, MainScreen* mainscreen,
                                     MyPassiveButton* mybutton) const {
  call(*this, &PassiveFunctions::reserve_passive, passive_id, mainscreen, mybutton);
}
void PassiveEffects::passive_item(int passive_id, MainScreen* mainscreen,
                                  MyPassiveButton* mybutton) const {
  call(*this, &PassiveFunctions::passive_item, passive_id, mainscreen, mybutton);
}
void PassiveEffects::alt_trigger(int passive_id, MainScreen* mainscreen,
                                 MyPassiveButton* mybutton) const {
  call(*this, &PassiveFunctions::alt_trigger, passive_id, mainscreen, mybutton);
}

void PassiveEffects::standing_effect(int passive_id, MainScreen* mainscreen,
                                     MyPassiveButton* mybutton, double copies) const {
  const PassiveFunctions* fns = find(passive_id);
  // `copies` is signed, so a loss reaches the effect as a negative number; a change of 0 is
  // dropped here and effects need not handle it.
  if (fns && fns->standing_effect && copies != 0)
    fns->standing_effect(mainscreen, mybutton, copies);
}

std::string PassiveEffects::setup_desc(int passive_id, MainScreen* mainscreen,
                                       MyPassiveButton* mybutton) const {
  const PassiveFunctions* fns = find(passive_id);
  if (fns && fns->setup_desc) return fns->setup_desc(mainscreen, mybutton);
  return passive_header(passive_id);
}

bool PassiveEffects::can_be_spawned(int passive_id, MainScreen* mainscreen) const {
  const PassiveFunctions* fns = find(passive_id);
  // The call on the right is reached only when both the record and its filter exist; in the other
  // cases the negation is already true.
  return !(fns && fns->can_be_spawned) || fns->can_be_spawned(mainscreen);
}

}  // namespace qm
