#pragma once
// The investor cards: character 1's own pair THE VANTREL (1101) and THE OUTSIDER (2101)
// that move the price by ten dollars three times and then go; THE CONTROLLER (2131);
// the plain percentage cards THE GREEDY (1102), THE OPPORTUNIST (1103), THE DOOMSAYER
// (1106) and THE FEARFUL (2102); SURFER (1104) and BOTTOM FISHER (2103), whose move
// drifts with the price and whose colour follows the sign of their stack; THE WHALE
// (1105), which eats the other investors to double its move; THE POLICE (2104), which
// deletes the investors beside it; THE REBEL (2105), which retriggers itself while the
// price stays high; and the top-tier BANKER (1158) and REAPER (2156).

#include <string>

namespace qm {

class CardEffects;
class CardRun;
class MySkillButton;

void active_item_1101(CardRun& run, MySkillButton& mybutton);
void on_visible_trigger_1101(CardRun& run, MySkillButton& mybutton);
std::string setup_desc_1101(const MySkillButton* mybutton = nullptr);

void active_item_1102(CardRun& run, MySkillButton& mybutton);
void on_visible_trigger_1102(CardRun& run, MySkillButton& mybutton);
std::string setup_desc_1102(const MySkillButton* mybutton = nullptr);

void active_item_1103(CardRun& run, MySkillButton& mybutton);
void on_visible_trigger_1103(CardRun& run, MySkillButton& mybutton);
std::string setup_desc_1103(const MySkillButton* mybutton = nullptr);

void active_item_1104(CardRun& run, MySkillButton& mybutton);
void on_visible_trigger_1104(CardRun& run, MySkillButton& mybutton);
std::string setup_desc_1104(const MySkillButton* mybutton = nullptr);
void setup_on_draw_1104(CardRun& run, MySkillButton& mybutton);

void active_item_1105(CardRun& run, MySkillButton& mybutton);
void on_visible_trigger_1105(CardRun& run, MySkillButton& mybutton);
std::string setup_desc_1105(const MySkillButton* mybutton = nullptr);

void active_item_1106(CardRun& run, MySkillButton& mybutton);
void on_visible_trigger_1106(CardRun& run, MySkillButton& mybutton);
std::string setup_desc_1106(const MySkillButton* mybutton = nullptr);

void active_item_1158(CardRun& run, MySkillButton& mybutton);
void on_visible_trigger_1158(CardRun& run, MySkillButton& mybutton);
std::string setup_desc_1158(const MySkillButton* mybutton = nullptr);

void active_item_2101(CardRun& run, MySkillButton& mybutton);
void on_visible_trigger_2101(CardRun& run, MySkillButton& mybutton);
std::string setup_desc_2101(const MySkillButton* mybutton = nullptr);

void active_item_2102(CardRun& run, MySkillButton& mybutton);
void on_visible_trigger_2102(CardRun& run, MySkillButton& mybutton);
std::string setup_desc_2102(const MySkillButton* mybutton = nullptr);

void active_item_2103(CardRun& run, MySkillButton& mybutton);
void on_visible_trigger_2103(CardRun& run, MySkillButton& mybutton);
std::string setup_desc_2103(const MySkillButton* mybutton = nullptr);
void setup_on_draw_2103(CardRun& run, MySkillButton& mybutton);

void active_item_2104(CardRun& run, MySkillButton& mybutton);
void on_visible_trigger_2104(CardRun& run, MySkillButton& mybutton);
std::string setup_desc_2104(const MySkillButton* mybutton = nullptr);

void active_item_2105(CardRun& run, MySkillButton& mybutton);
void on_visible_trigger_2105(CardRun& run, MySkillButton& mybutton);
std::string setup_desc_2105(const MySkillButton* mybutton = nullptr);

void active_item_2131(CardRun& run, MySkillButton& mybutton);
void on_visible_trigger_2131(CardRun& run, MySkillButton& mybutton);
std::string setup_desc_2131(const MySkillButton* mybutton = nullptr);

void active_item_2156(CardRun& run, MySkillButton& mybutton);
void on_visible_trigger_2156(CardRun& run, MySkillButton& mybutton);
std::string setup_desc_2156(const MySkillButton* mybutton = nullptr);

void register_investor_cards(CardEffects& effects);

}  // namespace qm
