#pragma once
// The cards outside the card types: REPEATER (121) sends the queue back to its start
// once a day, ADAPTIVE (122) always cuts the price by a fifth, LOCKED (999) stands in the
// collection for a card not seen yet, and NULL (1000) fills the hand when the deck has
// run dry, does nothing and deletes itself once played. None of the three that play
// asks whether it is live before it moves the price.

#include <string>

namespace qm {

class CardEffects;
class CardRun;
class MySkillButton;

void active_item_121(CardRun& run, MySkillButton& mybutton);
void on_visible_trigger_121(CardRun& run, MySkillButton& mybutton);
std::string setup_desc_121(const MySkillButton* mybutton = nullptr);

void active_item_122(CardRun& run, MySkillButton& mybutton);
std::string setup_desc_122(const MySkillButton* mybutton = nullptr);

std::string setup_desc_999(const MySkillButton* mybutton = nullptr);

void active_item_1000(CardRun& run, MySkillButton& mybutton);
void on_visible_trigger_1000(CardRun& run, MySkillButton& mybutton);
std::string setup_desc_1000(const MySkillButton* mybutton = nullptr);

void register_special_cards(CardEffects& effects);

}  // namespace qm
