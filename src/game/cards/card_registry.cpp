#include "game/cards/card_registry.h"

#include <utility>

#include "game/cards/bear_cards.h"
#include "game/cards/bull_cards.h"
#include "game/cards/early_red_cards.h"
#include "game/cards/glitch_cards.h"
#include "game/cards/investor_cards.h"
#include "game/cards/pharma_cards.h"
#include "game/cards/special_cards.h"
#include "game/cards/system_cards.h"

namespace qm {

CardFunctions::Text card_desc(CardDesc desc) {
  return [desc = std::move(desc)](MainScreen*, MySkillButton* mybutton) { return desc(mybutton); };
}

bool register_card_plays(CardEffects& effects, int card_id, CardPlay active_item,
                         CardPlay on_visible_trigger, CardDesc setup_desc, CardPlay setup_on_draw) {
  if (effects.find(card_id)) return false;
  CardFunctions f;
  if (active_item) f.active_item = card_action(std::move(active_item));
  if (on_visible_trigger) f.on_visible_trigger = card_action(std::move(on_visible_trigger));
  if (setup_desc) f.setup_desc = card_desc(std::move(setup_desc));
  if (setup_on_draw) f.setup_on_draw = card_action(std::move(setup_on_draw));
  return effects.register_card(card_id, std::move(f));
}

void register_card_files(CardEffects& effects) {
  register_bull_cards(effects);
  register_bear_cards(effects);
  register_special_cards(effects);
  register_investor_cards(effects);
  register_system_cards(effects);
  register_early_red_cards(effects);
  register_glitch_cards(effects);
  register_pharma_cards(effects);
}

}  // namespace qm
