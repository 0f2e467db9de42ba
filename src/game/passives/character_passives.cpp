#include "game/passives/character_passives.h"

#include "game/core/main_screen.h"
#include "game/passives/my_passive_button.h"
#include "game/passives/passive_desc.h"
#include "game/passives/passive_functions.h"
#include "game/passives/passive_slots.h"
#include "game/turn/position_fields.h"

namespace qm {
namespace {

constexpr const char* COMBO_SIGNAL = "combo_triggered";

PassiveFunctions quillmore() {
  using H = MyPassiveButton::Handler;
  PassiveFunctions f;
  f.signal_passive = [](MainScreen*, MyPassiveButton* b) {
    b->subscribe(COMBO_SIGNAL, H::reserve_passive);
  };
  f.disconnect_passive = [](MainScreen*, MyPassiveButton* b) {
    b->unsubscribe(COMBO_SIGNAL, H::reserve_passive);
  };
  // Every combo counts: the step never marks the card as served.
  f.reserve_passive = [](MainScreen* run, MyPassiveButton* b) {
    if (!b->live_and_unserved(run->current_queue_skill())) return;
    for (int i = 0; i < static_cast<int>(b->perk_count); ++i)
      run->passive_slots().queue_passive_step(b);
  };
  f.passive_item = [](MainScreen* run, MyPassiveButton* b) {
    // Through the setter: it keeps the count a number and refreshes the card markers.
    run->position_fields.set_tokens(run->tokens + QUILLMORE_COMBO_TOKENS);
    b->queued_trigger = false;
  };
  f.setup_desc = [](MainScreen*, MyPassiveButton*) {
    return passive_description(QUILLMORE_PASSIVE, "EVERY TIME A COMBO IS TRIGGERED, +3 TOKENS.");
  };
  return f;
}

}  // namespace

void register_character_passives(PassiveEffects& effects) {
  effects.register_passive(QUILLMORE_PASSIVE, quillmore());
}

}  // namespace qm
