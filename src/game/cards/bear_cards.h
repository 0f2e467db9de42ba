/*
 * Gives each card id from 200 to 213 the same trio of free functions: one that plays the card, one
 * that follows its trigger, and one that returns its description. The first two work on a run and
 * a card button that the caller owns, and they report nothing back. The description function reads
 * a button at most. The functions hold no state in this header; register_bear_cards is the single
 * entry point that takes the registry.
 */
#pragma once
// The bear cards, 200 to 213: red base cards that lower the price.
// Each card's functions are named by its id and registered into the catalogue's
// registry; the figures they share with their twins are in base_cards.

#include <string>

namespace qm {

// References and pointers to these classes are all the declarations need, so the full headers stay
// out. A source file that touches their members must include them itself.
class CardEffects;
class CardRun;
class MySkillButton;

void active_item_200(CardRun& run, MySkillButton& mybutton);
void on_visible_trigger_200(CardRun& run, MySkillButton& mybutton);
// The button is optional here, so a text can be asked for without a card. The default belongs to
// the declaration: a call through a function pointer must pass the argument, even when it is null.
std::string setup_desc_200(const MySkillButton* mybutton = nullptr);
void active_item_201(CardRun& run, MySkillButton& mybutton);
void on_visible_trigger_201(CardRun& run, MySkillButton& mybutton);
std::string setup_desc_201(const MySkillButton* mybutton = nullptr);
void active_item_202(CardRun& run, MySkillButton& mybutton);
void on_visible_trigger_202(CardRun& run, MySkillButton& mybutton);
std::string setup_desc_202(const MySkillButton* mybutton = nullptr);
void active_item_203(CardRun& run, MySkillButton& mybutton);
void on_visible_trigger_203(CardRun& run, MySkillButton& mybutton);
std::string setup_desc_203(const MySkillButton* mybutton = nullptr);
void active_item_204(CardRun& run, MySkillButton& mybutton);
void on_visible_trigger_204(CardRun& run, MySkillButton& mybutton);
std::string setup_desc_204(const MySkillButton* mybutton = nullptr);
void active_item_205(CardRun& run, MySkillButton& mybutton);
void on_visible_trigger_205(CardRun& run, MySkillButton& mybutton);
std::string setup_desc_205(const MySkillButton* mybutton = nullptr);
void active_item_206(CardRun& run, MySkillButton& mybutton);
void on_visible_trigger_206(CardRun& run, MySkillButton& mybutton);
std::string setup_desc_206(const MySkillButton* mybutton = nullptr);
void active_item_207(CardRun& run, MySkillButton& mybutton);
void on_visible_trigger_207(CardRun& run, MySkillButton& mybutton);
std::string setup_desc_207(const MySkillButton* mybutton = nullptr);
void active_item_208(CardRun& run, MySkillButton& mybutton);
void on_visible_trigger_208(CardRun& run, MySkillButton& mybutton);
std::string setup_desc_208(const MySkillButton* mybutton = nullptr);
void active_item_209(CardRun& run, MySkillButton& mybutton);
void on_visible_trigger_209(CardRun& run, MySkillButton& mybutton);
std::string setup_desc_209(const MySkillButton* mybutton = nullptr);
void active_item_210(CardRun& run, MySkillButton& mybutton);
void on_visible_trigger_210(CardRun& run, MySkillButton& mybutton);
std::string setup_desc_210(const MySkillButton* mybutton = nullptr);
void active_item_211(CardRun& run, MySkillButton& mybutton);
void on_visible_trigger_211(CardRun& run, MySkillButton& mybutton);
std::string setup_desc_211(const MySkillButton* mybutton = nullptr);
void active_item_212(CardRun& run, MySkillButton& mybutton);
void on_visible_trigger_212(CardRun& run, MySkillButton& mybutton);
std::string setup_desc_212(const MySkillButton* mybutton = nullptr);
void active_item_213(CardRun& run, MySkillButton& mybutton);
void on_visible_trigger_213(CardRun& run, MySkillButton& mybutton);
std::string setup_desc_213(const MySkillButton* mybutton = nullptr);

// Takes an existing registry by reference. Declaring a card above does not connect it to its id,
// so a new card needs its registration as well.
void register_bear_cards(CardEffects& effects);

}  // namespace qm
