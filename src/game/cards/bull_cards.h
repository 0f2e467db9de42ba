/*
 * Offers the functions of the cards 100 to 113 in trios: the move, the step after the trigger, and
 * the text. Their bodies pass the work on to shared code, so the names here serve mainly to give
 * each id its own address to register. register_bull_cards hands the trios to the registry in that
 * same order.
 */
#pragma once
// The bull cards, 100 to 113: green base cards that lift the price.
// Each card's functions are named by its id and registered into the catalogue's
// registry; the figures they share with their twins are in base_cards.

#include <string>

namespace qm {

// Forward declarations suffice because the classes appear only behind references and pointers.
// Code that calls their members has to include the real headers.
class CardEffects;
class CardRun;
class MySkillButton;

// Run and button come by reference, so neither can be left out, unlike the button of the
// description functions.
void active_item_100(CardRun& run, MySkillButton& mybutton);
void on_visible_trigger_100(CardRun& run, MySkillButton& mybutton);
// Without a button the text is built for no card in particular. The default is lost when the
// function is called through a pointer, so such a call must name the argument.
std::string setup_desc_100(const MySkillButton* mybutton = nullptr);
void active_item_101(CardRun& run, MySkillButton& mybutton);
void on_visible_trigger_101(CardRun& run, MySkillButton& mybutton);
std::string setup_desc_101(const MySkillButton* mybutton = nullptr);
void active_item_102(CardRun& run, MySkillButton& mybutton);
void on_visible_trigger_102(CardRun& run, MySkillButton& mybutton);
std::string setup_desc_102(const MySkillButton* mybutton = nullptr);
void active_item_103(CardRun& run, MySkillButton& mybutton);
void on_visible_trigger_103(CardRun& run, MySkillButton& mybutton);
std::string setup_desc_103(const MySkillButton* mybutton = nullptr);
void active_item_104(CardRun& run, MySkillButton& mybutton);
void on_visible_trigger_104(CardRun& run, MySkillButton& mybutton);
std::string setup_desc_104(const MySkillButton* mybutton = nullptr);
void active_item_105(CardRun& run, MySkillButton& mybutton);
void on_visible_trigger_105(CardRun& run, MySkillButton& mybutton);
std::string setup_desc_105(const MySkillButton* mybutton = nullptr);
void active_item_106(CardRun& run, MySkillButton& mybutton);
void on_visible_trigger_106(CardRun& run, MySkillButton& mybutton);
std::string setup_desc_106(const MySkillButton* mybutton = nullptr);
void active_item_107(CardRun& run, MySkillButton& mybutton);
void on_visible_trigger_107(CardRun& run, MySkillButton& mybutton);
std::string setup_desc_107(const MySkillButton* mybutton = nullptr);
void active_item_108(CardRun& run, MySkillButton& mybutton);
void on_visible_trigger_108(CardRun& run, MySkillButton& mybutton);
std::string setup_desc_108(const MySkillButton* mybutton = nullptr);
void active_item_109(CardRun& run, MySkillButton& mybutton);
void on_visible_trigger_109(CardRun& run, MySkillButton& mybutton);
std::string setup_desc_109(const MySkillButton* mybutton = nullptr);
void active_item_110(CardRun& run, MySkillButton& mybutton);
void on_visible_trigger_110(CardRun& run, MySkillButton& mybutton);
std::string setup_desc_110(const MySkillButton* mybutton = nullptr);
void active_item_111(CardRun& run, MySkillButton& mybutton);
void on_visible_trigger_111(CardRun& run, MySkillButton& mybutton);
std::string setup_desc_111(const MySkillButton* mybutton = nullptr);
void active_item_112(CardRun& run, MySkillButton& mybutton);
void on_visible_trigger_112(CardRun& run, MySkillButton& mybutton);
std::string setup_desc_112(const MySkillButton* mybutton = nullptr);
void active_item_113(CardRun& run, MySkillButton& mybutton);
void on_visible_trigger_113(CardRun& run, MySkillButton& mybutton);
std::string setup_desc_113(const MySkillButton* mybutton = nullptr);

// Must be called with the registry before these cards can be found in it; including this header
// registers nothing.
void register_bull_cards(CardEffects& effects);

}  // namespace qm
