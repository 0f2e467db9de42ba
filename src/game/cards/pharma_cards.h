#pragma once
// The pharma cards, tied to the pills in the run's pill slots: character 5's own
// SYNTHESIZE (1153), which gives one random pill a day and locks the pill slots while
// the hand plays.

#include <string>

namespace qm {

class CardEffects;
class CardRun;
class MySkillButton;

void active_item_1153(CardRun& run, MySkillButton& mybutton);
void on_visible_trigger_1153(CardRun& run, MySkillButton& mybutton);
std::string setup_desc_1153(const MySkillButton* mybutton = nullptr);

void register_pharma_cards(CardEffects& effects);

}  // namespace qm
