#pragma once
// The early red series (2001 to 2022) keeps its records for the reference moves; the
// one card of it that is ever played is CHAOS (2018), the common red glitch card that
// carries every type and so counts as a card of each.

#include <string>

namespace qm {

class CardEffects;
class CardRun;
class MySkillButton;

void active_item_2018(CardRun& run, MySkillButton& mybutton);
void on_visible_trigger_2018(CardRun& run, MySkillButton& mybutton);
std::string setup_desc_2018(const MySkillButton* mybutton = nullptr);

void register_early_red_cards(CardEffects& effects);

}  // namespace qm
