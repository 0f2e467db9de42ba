#include "game/cards/pharma_cards.h"

#include "engine/io/translation.h"
#include "game/cards/card_registry.h"
#include "game/effects/card_idioms.h"
#include "game/effects/card_moves.h"
#include "game/effects/card_run.h"
#include "game/effects/card_text.h"
#include "game/turn/my_skill_button.h"

namespace qm {
namespace {

constexpr MoveRefs SYNTHESIZE_REFS{2001, 2001, DeadForm::flat};

}  // namespace

// ---- SYNTHESIZE -------------------------------------------------------------------------

// No pill can be used or sold for the rest of the day's play once it has played.
void active_item_1153(CardRun& run, MySkillButton& mybutton) {
  const bool live = is_live(mybutton);
  standard_move(run, mybutton, 0.0, SYNTHESIZE_REFS);
  if (live) lock_pill_slots(run);
}
// One pill a day at most: the card switches itself off, slot free or not, until it
// leaves the hand.
void on_visible_trigger_1153(CardRun& run, MySkillButton& mybutton) {
  after_trigger(run, mybutton, [&] {
    gain_random_pill(run);
    mybutton.deactivate = true;
  });
}
std::string setup_desc_1153(const MySkillButton* mybutton) {
  return CardText::header(CardTier::unique) +
         eng::tr("GAIN A RANDOM PILL.\n\nTHIS CARD CAN GIVE UP TO ONLY ONE PILL A DAY.") +
         CardText::trigger_count(mybutton);
}

void register_pharma_cards(CardEffects& effects) {
  register_card_plays(effects, 1153, active_item_1153, on_visible_trigger_1153, setup_desc_1153);
}

}  // namespace qm
