#pragma once
// Putting the card files' functions into the catalogue's registry. Each card file names
// its functions by card id and registers them here in the catalogue's form: the moves
// and after-effects get the run the card plays in, the texts only the card. A card
// already registered is left as it is, so registering twice (a second start of the
// game's services) changes nothing.

#include <functional>
#include <string>

#include "game/catalogue/card_effects.h"
#include "game/effects/card_moves.h"

namespace qm {

class CardRun;
class MySkillButton;

using CardDesc = std::function<std::string(const MySkillButton* mybutton)>;
// A text that also reads the run: the shop asks with the run screen and no card, and a
// card's figures may come from the run (its tokens, its deck). `run` is null without a
// run screen (the collection).
using CardRunDesc = std::function<std::string(const CardRun* run, const MySkillButton* mybutton)>;

// The text's form in the registry: the card is handed on only when it is a card
// instance holding a card; the shop and the collection get the general wording.
CardFunctions::Text card_desc(CardDesc desc);
CardFunctions::Text card_desc(CardRunDesc desc);

// Registers one card with its draw and deletion hooks, where it has them. An empty
// `on_visible_trigger` leaves the card without an after-play step. False when the id was
// registered already.
bool register_card_plays(CardEffects& effects, int card_id, CardPlay active_item,
                         CardPlay on_visible_trigger, CardDesc setup_desc,
                         CardPlay setup_on_draw = {}, CardPlay on_delete = {});
bool register_card_plays(CardEffects& effects, int card_id, CardPlay active_item,
                         CardPlay on_visible_trigger, CardRunDesc setup_desc,
                         CardPlay setup_on_draw = {}, CardPlay on_delete = {});

// The same with any of a card's optional hooks; an empty one is a hook the card lacks.
struct CardHooks {
  CardPlay setup_on_draw = {};
  CardPlay on_discard = {};
  CardPlay on_delete = {};
  CardPlay on_day_end = {};
  CardPlay on_lock = {};
};
bool register_card_plays(CardEffects& effects, int card_id, CardPlay active_item,
                         CardPlay on_visible_trigger, CardDesc setup_desc, CardHooks hooks);
bool register_card_plays(CardEffects& effects, int card_id, CardPlay active_item,
                         CardPlay on_visible_trigger, CardRunDesc setup_desc, CardHooks hooks);

// Every card of the card files.
void register_card_files(CardEffects& effects);

}  // namespace qm
