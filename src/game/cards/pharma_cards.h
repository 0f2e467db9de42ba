#pragma once
// The pharma cards, whose moves and effects turn on the pill slots: character 5's own
// SYNTHESIZE (1153), one random pill a day that locks the pill slots while the hand plays;
// CLINICAL SUCCESS (1133) and CLINICAL FAILURE (2133), stronger with every slot filled;
// HEALTH INSURANCE (1134), a pill for tokens; PUBLIC HEALTHCARE (1135), which deletes the
// pharma cards beside it, a pill for every two; PANDEMIC (1136), stronger per pill held;
// EVERGREENING (1137), which wipes a full row for one more slot and wears out; SIDE-EFFECTS
// (2134), deleted beside a pharma card; VACCINE (2136), a pill when deleted; OFF-LABEL
// (2137), up to five pills and gone; PRESCRIPTION (2154), a SLEEPING PILL.

#include <string>

namespace qm {

class CardEffects;
class CardRun;
class MySkillButton;

void active_item_1153(CardRun& run, MySkillButton& mybutton);
void on_visible_trigger_1153(CardRun& run, MySkillButton& mybutton);
std::string setup_desc_1153(const MySkillButton* mybutton = nullptr);

// CLINICAL SUCCESS and CLINICAL FAILURE are one card with the sign reversed.
void active_item_1133(CardRun& run, MySkillButton& mybutton);
void on_visible_trigger_1133(CardRun& run, MySkillButton& mybutton);
std::string setup_desc_1133(const MySkillButton* mybutton = nullptr);
void active_item_2133(CardRun& run, MySkillButton& mybutton);
void on_visible_trigger_2133(CardRun& run, MySkillButton& mybutton);
std::string setup_desc_2133(const MySkillButton* mybutton = nullptr);

void active_item_1134(CardRun& run, MySkillButton& mybutton);
void on_visible_trigger_1134(CardRun& run, MySkillButton& mybutton);
std::string setup_desc_1134(const MySkillButton* mybutton = nullptr);

void active_item_1135(CardRun& run, MySkillButton& mybutton);
void on_visible_trigger_1135(CardRun& run, MySkillButton& mybutton);
std::string setup_desc_1135(const MySkillButton* mybutton = nullptr);

void active_item_1136(CardRun& run, MySkillButton& mybutton);
void on_visible_trigger_1136(CardRun& run, MySkillButton& mybutton);
// Its text counts the run's pills (none without a run).
std::string setup_desc_1136(const CardRun* run, const MySkillButton* mybutton = nullptr);

void active_item_1137(CardRun& run, MySkillButton& mybutton);
void on_visible_trigger_1137(CardRun& run, MySkillButton& mybutton);
std::string setup_desc_1137(const MySkillButton* mybutton = nullptr);

void active_item_2134(CardRun& run, MySkillButton& mybutton);
void on_visible_trigger_2134(CardRun& run, MySkillButton& mybutton);
std::string setup_desc_2134(const MySkillButton* mybutton = nullptr);

void active_item_2136(CardRun& run, MySkillButton& mybutton);
void on_visible_trigger_2136(CardRun& run, MySkillButton& mybutton);
std::string setup_desc_2136(const MySkillButton* mybutton = nullptr);
void on_delete_2136(CardRun& run, MySkillButton& mybutton);

void active_item_2137(CardRun& run, MySkillButton& mybutton);
void on_visible_trigger_2137(CardRun& run, MySkillButton& mybutton);
std::string setup_desc_2137(const MySkillButton* mybutton = nullptr);

void active_item_2154(CardRun& run, MySkillButton& mybutton);
void on_visible_trigger_2154(CardRun& run, MySkillButton& mybutton);
std::string setup_desc_2154(const MySkillButton* mybutton = nullptr);

void register_pharma_cards(CardEffects& effects);

}  // namespace qm
