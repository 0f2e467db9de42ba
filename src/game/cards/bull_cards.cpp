/*
 * Connects the ids 100 to 113 to the shared card behaviour in base_cards. The functions hold no
 * logic of their own: each passes the run and the button on, mostly with BULL_CARDS to say which
 * family is meant. Cards 100 to 110 use the numbered functions and differ by the number they pass,
 * while 111, 112 and 113 use the trap, herd and statue functions. register_bull_cards then enters
 * each trio under its id, and no state is kept here.
 */
#include "game/cards/bull_cards.h"

#include "game/cards/base_cards.h"
#include "game/cards/card_registry.h"
#include "game/effects/card_text.h"

namespace qm {

using namespace base_cards;

// The number is the id less 100, so this card passes 0. The same number must go to the active,
// after and description calls of a card, or its move and its text would part ways.
void active_item_100(CardRun& run, MySkillButton& mybutton) {
  numbered_active(BULL_CARDS, run, mybutton, 0);
}
void on_visible_trigger_100(CardRun& run, MySkillButton& mybutton) {
  // Gets the number too, so the shared code can treat one numbered card differently from the
  // others after its trigger.
  numbered_after(BULL_CARDS, run, mybutton, 0);
}
std::string setup_desc_100(const MySkillButton* mybutton) {
  // The figure stands twice, as the number and inside the text. Both have to change together.
  return numbered_desc(BULL_CARDS, 0, "+0% PRICE", mybutton);
}

void active_item_101(CardRun& run, MySkillButton& mybutton) {
  numbered_active(BULL_CARDS, run, mybutton, 1);
}
void on_visible_trigger_101(CardRun& run, MySkillButton& mybutton) {
  numbered_after(BULL_CARDS, run, mybutton, 1);
}
std::string setup_desc_101(const MySkillButton* mybutton) {
  // The card is passed on as it came, null included, so the shared function has to cope with a
  // text that has no card.
  return numbered_desc(BULL_CARDS, 1, "+1% PRICE", mybutton);
}

void active_item_102(CardRun& run, MySkillButton& mybutton) {
  numbered_active(BULL_CARDS, run, mybutton, 2);
}
void on_visible_trigger_102(CardRun& run, MySkillButton& mybutton) {
  numbered_after(BULL_CARDS, run, mybutton, 2);
}
std::string setup_desc_102(const MySkillButton* mybutton) {
  return numbered_desc(BULL_CARDS, 2, "+2% PRICE", mybutton);
}

void active_item_103(CardRun& run, MySkillButton& mybutton) {
  numbered_active(BULL_CARDS, run, mybutton, 3);
}
void on_visible_trigger_103(CardRun& run, MySkillButton& mybutton) {
  numbered_after(BULL_CARDS, run, mybutton, 3);
}
std::string setup_desc_103(const MySkillButton* mybutton) {
  return numbered_desc(BULL_CARDS, 3, "+3% PRICE", mybutton);
}

// Follows the same rule as its neighbours: id 104 less 100 gives 4, which is also the percentage
// in its text.
void active_item_104(CardRun& run, MySkillButton& mybutton) {
  numbered_active(BULL_CARDS, run, mybutton, 4);
}
void on_visible_trigger_104(CardRun& run, MySkillButton& mybutton) {
  numbered_after(BULL_CARDS, run, mybutton, 4);
}
std::string setup_desc_104(const MySkillButton* mybutton) {
  return numbered_desc(BULL_CARDS, 4, "+4% PRICE.", mybutton);
}

void active_item_105(CardRun& run, MySkillButton& mybutton) {
  numbered_active(BULL_CARDS, run, mybutton, 5);
}
void on_visible_trigger_105(CardRun& run, MySkillButton& mybutton) {
  numbered_after(BULL_CARDS, run, mybutton, 5);
}
std::string setup_desc_105(const MySkillButton* mybutton) {
  return numbered_desc(BULL_CARDS, 5, "+5% PRICE.", mybutton);
}

void active_item_106(CardRun& run, MySkillButton& mybutton) {
  numbered_active(BULL_CARDS, run, mybutton, 6);
}
void on_visible_trigger_106(CardRun& run, MySkillButton& mybutton) {
  numbered_after(BULL_CARDS, run, mybutton, 6);
}
std::string setup_desc_106(const MySkillButton* mybutton) {
  return numbered_desc(BULL_CARDS, 6, "+6% PRICE.", mybutton);
}

void active_item_107(CardRun& run, MySkillButton& mybutton) {
  numbered_active(BULL_CARDS, run, mybutton, 7);
}
void on_visible_trigger_107(CardRun& run, MySkillButton& mybutton) {
  numbered_after(BULL_CARDS, run, mybutton, 7);
}
std::string setup_desc_107(const MySkillButton* mybutton) {
  return numbered_desc(BULL_CARDS, 7, "+7% PRICE.", mybutton);
}

void active_item_108(CardRun& run, MySkillButton& mybutton) {
  numbered_active(BULL_CARDS, run, mybutton, 8);
}
void on_visible_trigger_108(CardRun& run, MySkillButton& mybutton) {
  numbered_after(BULL_CARDS, run, mybutton, 8);
}
std::string setup_desc_108(const MySkillButton* mybutton) {
  return numbered_desc(BULL_CARDS, 8, "+8% PRICE.", mybutton);
}

void active_item_109(CardRun& run, MySkillButton& mybutton) {
  numbered_active(BULL_CARDS, run, mybutton, 9);
}
void on_visible_trigger_109(CardRun& run, MySkillButton& mybutton) {
  numbered_after(BULL_CARDS, run, mybutton, 9);
}
std::string setup_desc_109(const MySkillButton* mybutton) {
  return numbered_desc(BULL_CARDS, 9, "+9% PRICE.", mybutton);
}

void active_item_110(CardRun& run, MySkillButton& mybutton) {
  // The highest number among these cards. The next id, 111, leaves the numbered functions, so 11
  // is not passed.
  numbered_active(BULL_CARDS, run, mybutton, 10);
}
void on_visible_trigger_110(CardRun& run, MySkillButton& mybutton) {
  // The call has the same form as for the other numbered cards. The deletion told in the
  // description is not done in this function, so a change to it belongs in the shared code and not
  // here.
  numbered_after(BULL_CARDS, run, mybutton, 10);
}
std::string setup_desc_110(const MySkillButton* mybutton) {
  return numbered_desc(BULL_CARDS, 10, "+10% PRICE.\n\nTHIS CARD IS DELETED AFTER TRIGGERING.",
                       mybutton);
}

void active_item_111(CardRun& run, MySkillButton& mybutton) {
  // No number is passed: the family alone tells the trap which cards it is after.
  trap_active(BULL_CARDS, run, mybutton);
}
void on_visible_trigger_111(CardRun& run, MySkillButton& mybutton) {
  trap_after(BULL_CARDS, run, mybutton);
}
std::string setup_desc_111(const MySkillButton* mybutton) {
  // The first argument is the header, left empty here, whereas card 113 passes a rare one.
  return plain_desc("", "IF ADJACENT TO BULL CARD(S), DELETE THEM, AND DELETE THIS CARD AS WELL.",
                    mybutton);
}

void active_item_112(CardRun& run, MySkillButton& mybutton) {
  // The family is needed here because the effect grows with the bull cards queued.
  herd_active(BULL_CARDS, run, mybutton);
}
void on_visible_trigger_112(CardRun& run, MySkillButton& mybutton) {
  // Takes no family, unlike the active step: what follows the trigger does not depend on which
  // cards were counted.
  herd_after(run, mybutton);
}
std::string setup_desc_112(const MySkillButton* mybutton) {
  // The xxx stands for a figure that changes with the queue, so it cannot be written into the text
  // as it is for the numbered cards. The family goes along so that the same kind of card is
  // counted as in the move.
  return herd_desc(BULL_CARDS, "+xxx% PRICE.\n\nEFFECT INCREASES BY +1% FOR EACH BULL CARD QUEUED.",
                   mybutton);
}

void active_item_113(CardRun& run, MySkillButton& mybutton) {
  // Here it is the active step that takes no family; which cards the neighbours turn into matters
  // only to the after step.
  statue_active(run, mybutton);
}
void on_visible_trigger_113(CardRun& run, MySkillButton& mybutton) {
  // The family decides which numbered cards the neighbours become, so passing another one here
  // would contradict the text below.
  statue_after(BULL_CARDS, run, mybutton);
}
std::string setup_desc_113(const MySkillButton* mybutton) {
  return plain_desc(CardText::header(CardTier::rare),
                    "TRANSFORM ADJACENT CARDS INTO RANDOM NUMBERED BULL CARDS.", mybutton);
}

// A card has no effect through the registry until its line stands here. The functions of a kind
// share one signature, so the compiler does not notice a trio under the wrong id; the number has
// to match in all four places of a line.
void register_bull_cards(CardEffects& effects) {
  register_card_plays(effects, 100, active_item_100, on_visible_trigger_100, setup_desc_100);
  register_card_plays(effects, 101, active_item_101, on_visible_trigger_101, setup_desc_101);
  register_card_plays(effects, 102, active_item_102, on_visible_trigger_102, setup_desc_102);
  register_card_plays(effects, 103, active_item_103, on_visible_trigger_103, setup_desc_103);
  register_card_plays(effects, 104, active_item_104, on_visible_trigger_104, setup_desc_104);
  register_card_plays(effects, 105, active_item_105, on_visible_trigger_105, setup_desc_105);
  register_card_plays(effects, 106, active_item_106, on_visible_trigger_106, setup_desc_106);
  register_card_plays(effects, 107, active_item_107, on_visible_trigger_107, setup_desc_107);
  register_card_plays(effects, 108, active_item_108, on_visible_trigger_108, setup_desc_108);
  register_card_plays(effects, 109, active_item_109, on_visible_trigger_109, setup_desc_109);
  register_card_plays(effects, 110, active_item_110, on_visible_trigger_110, setup_desc_110);
  register_card_plays(effects, 111, active_item_111, on_visible_trigger_111, setup_desc_111);
  register_card_plays(effects, 112, active_item_112, on_visible_trigger_112, setup_desc_112);
  register_card_plays(effects, 113, active_item_113, on_visible_trigger_113, setup_desc_113);
}

}  // namespace qm
