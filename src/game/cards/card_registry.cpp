/*
 * Builds one CardFunctions record per card from its separate functions and stores it in
 * CardEffects under the card's id. The public register_card_plays overloads differ in the text's
 * signature and in how the hooks are given, and all end in register_plays, which turns away an id
 * already taken. On the way card_desc wraps the texts and action wraps the moves and hooks.
 * register_card_files fills the registry by running the registration function of each card group.
 */
#include "game/cards/card_registry.h"

#include <utility>

#include "game/cards/authority_cards.h"
#include "game/cards/bear_cards.h"
#include "game/cards/bird_cards.h"
#include "game/cards/bull_cards.h"
#include "game/cards/early_red_cards.h"
#include "game/cards/glitch_cards.h"
#include "game/cards/ideology_cards.h"
#include "game/cards/investor_cards.h"
#include "game/cards/junk_cards.h"
#include "game/cards/monkey_cards.h"
#include "game/cards/pharma_cards.h"
#include "game/cards/special_cards.h"
#include "game/cards/system_cards.h"
#include "game/cards/tool_cards.h"
#include "game/cards/top_tier_green_cards.h"
#include "game/cards/top_tier_red_cards.h"
#include "game/effects/card_run.h"
#include "game/effects/card_text.h"

namespace qm {

// The screen is dropped and the button goes on unfiltered, so a text of this form makes its own
// is_card test, as setup_desc_1140 does.
CardFunctions::Text card_desc(CardDesc desc) {
  return [desc = std::move(desc)](MainScreen*, MySkillButton* mybutton) { return desc(mybutton); };
}

// Overloads are picked by the text's signature: setup_desc_1142 takes a run and a button, which
// only CardRunDesc can hold.
CardFunctions::Text card_desc(CardRunDesc desc) {
  return [desc = std::move(desc)](MainScreen* mainscreen, MySkillButton* mybutton) {
    return desc(card_run_of(mainscreen), CardText::is_card(mybutton) ? mybutton : nullptr);
  };
}

namespace {

// Moves out of the caller's play, so each one can be converted once. An empty play stays an empty
// Action: 1157 passes {} for both plays and ends up with a text alone.
CardFunctions::Action action(CardPlay& play) {
  return play ? card_action(std::move(play)) : CardFunctions::Action{};
}

bool register_plays(CardEffects& effects, int card_id, CardPlay active_item,
                    CardPlay on_visible_trigger, CardFunctions::Text setup_desc, CardHooks hooks) {
  // Tested before the record is built, so on a repeated id the first registration's functions stay
  // in force.
  if (effects.find(card_id)) return false;
  CardFunctions f;
  f.active_item = action(active_item);
  f.on_visible_trigger = action(on_visible_trigger);
  f.setup_desc = std::move(setup_desc);
  f.setup_on_draw = action(hooks.setup_on_draw);
  f.on_discard = action(hooks.on_discard);
  f.on_delete = action(hooks.on_delete);
  f.on_day_end = action(hooks.on_day_end);
  f.on_lock = action(hooks.on_lock);
  return effects.register_card(card_id, std::move(f));
}

CardHooks draw_and_delete(CardPlay setup_on_draw, CardPlay on_delete) {
  CardHooks hooks;
  hooks.setup_on_draw = std::move(setup_on_draw);
  hooks.on_delete = std::move(on_delete);
  return hooks;
}

}  // namespace

bool register_card_plays(CardEffects& effects, int card_id, CardPlay active_item,
                         CardPlay on_visible_trigger, CardDesc setup_desc, CardPlay setup_on_draw,
                         CardPlay on_delete) {
  // The CardHooks argument selects the overload that takes hooks, so this does not call itself.
  return register_card_plays(effects, card_id, std::move(active_item),
                             std::move(on_visible_trigger), std::move(setup_desc),
                             draw_and_delete(std::move(setup_on_draw), std::move(on_delete)));
}

bool register_card_plays(CardEffects& effects, int card_id, CardPlay active_item,
                         CardPlay on_visible_trigger, CardRunDesc setup_desc,
                         CardPlay setup_on_draw, CardPlay on_delete) {
  return register_card_plays(effects, card_id, std::move(active_item),
                             std::move(on_visible_trigger), std::move(setup_desc),
                             draw_and_delete(std::move(setup_on_draw), std::move(on_delete)));
}

bool register_card_plays(CardEffects& effects, int card_id, CardPlay active_item,
                         CardPlay on_visible_trigger, CardDesc setup_desc, CardHooks hooks) {
  // An empty text must not reach card_desc: its lambda would make a non-empty Text that throws
  // std::bad_function_call when called.
  return register_plays(effects, card_id, std::move(active_item), std::move(on_visible_trigger),
                        setup_desc ? card_desc(std::move(setup_desc)) : CardFunctions::Text{},
                        std::move(hooks));
}

bool register_card_plays(CardEffects& effects, int card_id, CardPlay active_item,
                         CardPlay on_visible_trigger, CardRunDesc setup_desc, CardHooks hooks) {
  return register_plays(effects, card_id, std::move(active_item), std::move(on_visible_trigger),
                        setup_desc ? card_desc(std::move(setup_desc)) : CardFunctions::Text{},
                        std::move(hooks));
}

void register_card_files(CardEffects& effects) {
  // If two groups named the same id, the one earlier in this list would keep it.
  register_bull_cards(effects);
  register_bear_cards(effects);
  register_special_cards(effects);
  register_investor_cards(effects);
  register_system_cards(effects);
  register_early_red_cards(effects);
  register_glitch_cards(effects);
  register_pharma_cards(effects);
  register_monkey_cards(effects);
  register_bird_cards(effects);
  register_junk_cards(effects);
  register_ideology_cards(effects);
  register_tool_cards(effects);
  register_authority_cards(effects);
  register_top_tier_green_cards(effects);
  register_top_tier_red_cards(effects);
}

}  // namespace qm
