#pragma once
// The system cards, whose play depends on their place in the queue, that give other
// cards triggers or reorder the queue, and that trade shares while the hand plays:
// OPENING TRADE (1108), 1.1X LEVERAGE (1109), HIGH FREQUENCY (1110), 2X LEVERAGE (1111),
// character 2's own INVISIBLE HAND (1131) and LIMIT ORDER (2106), CLOSING TRADE (2107),
// NOISE (2108), REVALUATION (2109), SCALE IN (2110), which grows beside system cards,
// BUG (2111), which turns into a glitch card beside them, and FLATTENING (2112).

#include <string>

namespace qm {

class CardEffects;
class CardRun;
class MySkillButton;

void active_item_1108(CardRun& run, MySkillButton& mybutton);
void on_visible_trigger_1108(CardRun& run, MySkillButton& mybutton);
std::string setup_desc_1108(const MySkillButton* mybutton = nullptr);

void active_item_1109(CardRun& run, MySkillButton& mybutton);
void on_visible_trigger_1109(CardRun& run, MySkillButton& mybutton);
std::string setup_desc_1109(const MySkillButton* mybutton = nullptr);

void active_item_1110(CardRun& run, MySkillButton& mybutton);
void on_visible_trigger_1110(CardRun& run, MySkillButton& mybutton);
std::string setup_desc_1110(const MySkillButton* mybutton = nullptr);

void active_item_1111(CardRun& run, MySkillButton& mybutton);
void on_visible_trigger_1111(CardRun& run, MySkillButton& mybutton);
std::string setup_desc_1111(const MySkillButton* mybutton = nullptr);

void active_item_1131(CardRun& run, MySkillButton& mybutton);
void on_visible_trigger_1131(CardRun& run, MySkillButton& mybutton);
std::string setup_desc_1131(const MySkillButton* mybutton = nullptr);

void active_item_2106(CardRun& run, MySkillButton& mybutton);
void on_visible_trigger_2106(CardRun& run, MySkillButton& mybutton);
std::string setup_desc_2106(const MySkillButton* mybutton = nullptr);

void active_item_2107(CardRun& run, MySkillButton& mybutton);
void on_visible_trigger_2107(CardRun& run, MySkillButton& mybutton);
std::string setup_desc_2107(const MySkillButton* mybutton = nullptr);

void active_item_2108(CardRun& run, MySkillButton& mybutton);
void on_visible_trigger_2108(CardRun& run, MySkillButton& mybutton);
std::string setup_desc_2108(const MySkillButton* mybutton = nullptr);

void active_item_2109(CardRun& run, MySkillButton& mybutton);
void on_visible_trigger_2109(CardRun& run, MySkillButton& mybutton);
std::string setup_desc_2109(const MySkillButton* mybutton = nullptr);

void active_item_2110(CardRun& run, MySkillButton& mybutton);
void on_visible_trigger_2110(CardRun& run, MySkillButton& mybutton);
std::string setup_desc_2110(const MySkillButton* mybutton = nullptr);
void setup_on_draw_2110(CardRun& run, MySkillButton& mybutton);

void active_item_2111(CardRun& run, MySkillButton& mybutton);
void on_visible_trigger_2111(CardRun& run, MySkillButton& mybutton);
std::string setup_desc_2111(const MySkillButton* mybutton = nullptr);

void active_item_2112(CardRun& run, MySkillButton& mybutton);
void on_visible_trigger_2112(CardRun& run, MySkillButton& mybutton);
std::string setup_desc_2112(const MySkillButton* mybutton = nullptr);

void register_system_cards(CardEffects& effects);

}  // namespace qm
