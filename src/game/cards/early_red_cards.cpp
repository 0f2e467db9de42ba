/*
 * Gives card 2018 a fixed 5 percent drop, an after-trigger step with no extra effect and a text,
 * and registers them together.
 */
#include "game/cards/early_red_cards.h"

#include "game/cards/card_registry.h"
#include "game/effects/card_moves.h"
#include "game/effects/card_text.h"

namespace qm {
namespace {

constexpr MoveRefs CHAOS_REFS{2001, 2001, DeadForm::flat};
constexpr NumberStyle PLAIN_PERCENT{0.1, false};  // a point in every language

}  // namespace

void active_item_2018(CardRun& run, MySkillButton& mybutton) {
  standard_move(run, mybutton, -0.05, CHAOS_REFS);
}
void on_visible_trigger_2018(CardRun& run, MySkillButton& mybutton) {
  after_trigger(run, mybutton);
}
std::string setup_desc_2018(const MySkillButton* mybutton) {
  // The figure stands here in the sentence, the token and the number, and in active_item_2018 as
  // the fraction -0.05 (-5 / 100); change all of them together.
  return CardText::percent_body("-5% PRICE.\n\nTHIS CARD IS CONSIDERED TO HAVE ALL TYPES.", "-5",
                                mybutton, -5, PLAIN_PERCENT) +
         CardText::trigger_count(mybutton);
}

void register_early_red_cards(CardEffects& effects) {
  register_card_plays(effects, 2018, active_item_2018, on_visible_trigger_2018, setup_desc_2018);
}

}  // namespace qm
