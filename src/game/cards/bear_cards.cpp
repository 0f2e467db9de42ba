/*
 * Ties the bear card ids 200 to 213 to the shared play routines of base_cards. Each card has one
 * function for its price move, one for what follows the trigger and one for its text;
 * register_bear_cards hands the three over under the card's id. BEAR_CARDS supplies the sign of -1
 * that turns the moves downward, and a numbered card adds its own number. Nothing is stored here:
 * what a play changes is reached through the CardRun and MySkillButton passed in.
 */
#include "game/cards/bear_cards.h"

#include "game/cards/base_cards.h"
#include "game/cards/card_registry.h"
#include "game/effects/card_text.h"

namespace qm {

using namespace base_cards;

// The base move is plain 0.0, since -1 * 0 is an integer zero before the division; card 0 still
// goes through standard_move.
void active_item_200(CardRun& run, MySkillButton& mybutton) {
  numbered_active(BEAR_CARDS, run, mybutton, 0);
}
void on_visible_trigger_200(CardRun& run, MySkillButton& mybutton) {
  numbered_after(BEAR_CARDS, run, mybutton, 0);
}
// The token handed over with this wording is "-0", built from sign and number, so the wording has
// to write its figure the same way.
std::string setup_desc_200(const MySkillButton* mybutton) {
  return numbered_desc(BEAR_CARDS, 0, "-0% PRICE", mybutton);
}

void active_item_201(CardRun& run, MySkillButton& mybutton) {
  numbered_active(BEAR_CARDS, run, mybutton, 1);
}
void on_visible_trigger_201(CardRun& run, MySkillButton& mybutton) {
  numbered_after(BEAR_CARDS, run, mybutton, 1);
}
std::string setup_desc_201(const MySkillButton* mybutton) {
  return numbered_desc(BEAR_CARDS, 1, "-1% PRICE", mybutton);
}

// The 2 recurs in all three functions of this card and must agree, or the text would promise
// another move than the one played.
void active_item_202(CardRun& run, MySkillButton& mybutton) {
  numbered_active(BEAR_CARDS, run, mybutton, 2);
}
void on_visible_trigger_202(CardRun& run, MySkillButton& mybutton) {
  numbered_after(BEAR_CARDS, run, mybutton, 2);
}
std::string setup_desc_202(const MySkillButton* mybutton) {
  return numbered_desc(BEAR_CARDS, 2, "-2% PRICE.", mybutton);
}

// standard_move takes a fraction, -1 * 3 / 100.0 = -0.03, while the text starts from -3 percent.
void active_item_203(CardRun& run, MySkillButton& mybutton) {
  numbered_active(BEAR_CARDS, run, mybutton, 3);
}
void on_visible_trigger_203(CardRun& run, MySkillButton& mybutton) {
  numbered_after(BEAR_CARDS, run, mybutton, 3);
}
std::string setup_desc_203(const MySkillButton* mybutton) {
  return numbered_desc(BEAR_CARDS, 3, "-3% PRICE", mybutton);
}

void active_item_204(CardRun& run, MySkillButton& mybutton) {
  numbered_active(BEAR_CARDS, run, mybutton, 4);
}
void on_visible_trigger_204(CardRun& run, MySkillButton& mybutton) {
  numbered_after(BEAR_CARDS, run, mybutton, 4);
}
// From 4 up the text's step is numbered_snap, 0.1 percent for bears; cards 200 to 203 show
// hundredths.
std::string setup_desc_204(const MySkillButton* mybutton) {
  return numbered_desc(BEAR_CARDS, 4, "-4% PRICE.", mybutton);
}

void active_item_205(CardRun& run, MySkillButton& mybutton) {
  numbered_active(BEAR_CARDS, run, mybutton, 5);
}
void on_visible_trigger_205(CardRun& run, MySkillButton& mybutton) {
  numbered_after(BEAR_CARDS, run, mybutton, 5);
}
std::string setup_desc_205(const MySkillButton* mybutton) {
  return numbered_desc(BEAR_CARDS, 5, "-5% PRICE.", mybutton);
}

void active_item_206(CardRun& run, MySkillButton& mybutton) {
  numbered_active(BEAR_CARDS, run, mybutton, 6);
}
void on_visible_trigger_206(CardRun& run, MySkillButton& mybutton) {
  numbered_after(BEAR_CARDS, run, mybutton, 6);
}
std::string setup_desc_206(const MySkillButton* mybutton) {
  return numbered_desc(BEAR_CARDS, 6, "-6% PRICE.", mybutton);
}

void active_item_207(CardRun& run, MySkillButton& mybutton) {
  numbered_active(BEAR_CARDS, run, mybutton, 7);
}
void on_visible_trigger_207(CardRun& run, MySkillButton& mybutton) {
  numbered_after(BEAR_CARDS, run, mybutton, 7);
}
std::string setup_desc_207(const MySkillButton* mybutton) {
  return numbered_desc(BEAR_CARDS, 7, "-7% PRICE.", mybutton);
}

void active_item_208(CardRun& run, MySkillButton& mybutton) {
  numbered_active(BEAR_CARDS, run, mybutton, 8);
}
void on_visible_trigger_208(CardRun& run, MySkillButton& mybutton) {
  numbered_after(BEAR_CARDS, run, mybutton, 8);
}
std::string setup_desc_208(const MySkillButton* mybutton) {
  return numbered_desc(BEAR_CARDS, 8, "-8% PRICE.", mybutton);
}

void active_item_209(CardRun& run, MySkillButton& mybutton) {
  numbered_active(BEAR_CARDS, run, mybutton, 9);
}
// Any number but 10 takes the plain after_trigger path, with no deletion step.
void on_visible_trigger_209(CardRun& run, MySkillButton& mybutton) {
  numbered_after(BEAR_CARDS, run, mybutton, 9);
}
std::string setup_desc_209(const MySkillButton* mybutton) {
  return numbered_desc(BEAR_CARDS, 9, "-9% PRICE.", mybutton);
}

void active_item_210(CardRun& run, MySkillButton& mybutton) {
  numbered_active(BEAR_CARDS, run, mybutton, 10);
}
// 10 equals LAST_NUMBERED, so after_trigger also receives the step that deletes this card.
void on_visible_trigger_210(CardRun& run, MySkillButton& mybutton) {
  numbered_after(BEAR_CARDS, run, mybutton, 10);
}
// The number 10 also brings the uncommon header. The deletion notice is part of this wording
// alone, so it has to be kept in step with numbered_after.
std::string setup_desc_210(const MySkillButton* mybutton) {
  return numbered_desc(BEAR_CARDS, 10, "-10% PRICE.\n\nTHIS CARD IS DELETED AFTER TRIGGERING.",
                       mybutton);
}

// A live trap sets deactivate on adjacent cards of type 1 before making its own move of 0.0.
void active_item_211(CardRun& run, MySkillButton& mybutton) {
  trap_active(BEAR_CARDS, run, mybutton);
}
// Neighbours are looked up afresh, not remembered from the move. If no bear card is beside it by
// then, the trap is not deleted either.
void on_visible_trigger_211(CardRun& run, MySkillButton& mybutton) {
  trap_after(BEAR_CARDS, run, mybutton);
}
// The wording is the key given to eng::tr, so editing it changes the lookup.
std::string setup_desc_211(const MySkillButton* mybutton) {
  return plain_desc("", "IF ADJACENT TO BEAR CARD(S), DELETE THEM, AND DELETE THIS CARD AS WELL.",
                    mybutton);
}

// With four bear cards counted the base is -1 * 0.01 * 4 = -0.04. The count is taken when the card
// plays.
void active_item_212(CardRun& run, MySkillButton& mybutton) {
  herd_active(BEAR_CARDS, run, mybutton);
}
void on_visible_trigger_212(CardRun& run, MySkillButton& mybutton) {
  herd_after(run, mybutton);
}
// "-xxx" is filled from the present count, so the text follows the queue: three bears give -3
// before modifiers. Without a card it reads "-1".
std::string setup_desc_212(const MySkillButton* mybutton) {
  return herd_desc(BEAR_CARDS, "-xxx% PRICE.\n\nEFFECT MODIFIED BY -1% FOR EACH BEAR CARD QUEUED.",
                   mybutton);
}

void active_item_213(CardRun& run, MySkillButton& mybutton) {
  statue_active(run, mybutton);
}
// The draw's bounds are 200 and 200 + 10 = 210, which keeps 211 to 213 out of the results.
void on_visible_trigger_213(CardRun& run, MySkillButton& mybutton) {
  statue_after(BEAR_CARDS, run, mybutton);
}
std::string setup_desc_213(const MySkillButton* mybutton) {
  return plain_desc(CardText::header(CardTier::rare),
                    "TRANSFORM ADJACENT CARDS INTO RANDOM NUMBERED BEAR CARDS.", mybutton);
}

// The move and after-trigger functions share one signature, so swapped arguments or a wrong id
// would still compile.
void register_bear_cards(CardEffects& effects) {
  register_card_plays(effects, 200, active_item_200, on_visible_trigger_200, setup_desc_200);
  register_card_plays(effects, 201, active_item_201, on_visible_trigger_201, setup_desc_201);
  register_card_plays(effects, 202, active_item_202, on_visible_trigger_202, setup_desc_202);
  register_card_plays(effects, 203, active_item_203, on_visible_trigger_203, setup_desc_203);
  register_card_plays(effects, 204, active_item_204, on_visible_trigger_204, setup_desc_204);
  register_card_plays(effects, 205, active_item_205, on_visible_trigger_205, setup_desc_205);
  register_card_plays(effects, 206, active_item_206, on_visible_trigger_206, setup_desc_206);
  register_card_plays(effects, 207, active_item_207, on_visible_trigger_207, setup_desc_207);
  register_card_plays(effects, 208, active_item_208, on_visible_trigger_208, setup_desc_208);
  register_card_plays(effects, 209, active_item_209, on_visible_trigger_209, setup_desc_209);
  register_card_plays(effects, 210, active_item_210, on_visible_trigger_210, setup_desc_210);
  register_card_plays(effects, 211, active_item_211, on_visible_trigger_211, setup_desc_211);
  register_card_plays(effects, 212, active_item_212, on_visible_trigger_212, setup_desc_212);
  register_card_plays(effects, 213, active_item_213, on_visible_trigger_213, setup_desc_213);
}

}  // namespace qm
