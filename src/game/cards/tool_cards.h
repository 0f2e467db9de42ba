#pragma once
// The tool cards, which deal in trigger counts: LADDER (1143) and ROPE (2143), one more
// trigger on their first; METRONOME (1144), a trigger for the tool card on its right;
// SLEDGEHAMMER (1145), which switches off and deletes its neighbours on its third
// trigger; CLOCKWORK (1146), stronger with each trigger of the day; THE CUP (1147), a
// trigger for each red card on its left; STITCH (1156), which fuses two identical
// neighbours; DYNAMITE (2144) and ANCHOR (2145), a strong move every second or third
// trigger; CATALYST (2146), stronger behind a card that triggered three times; REVOLVING
// DOOR (2147), which takes as many triggers as its left neighbour made.

#include <string>

namespace qm {

class CardEffects;
class CardRun;
class MySkillButton;

void active_item_1143(CardRun& run, MySkillButton& mybutton);
void on_visible_trigger_1143(CardRun& run, MySkillButton& mybutton);
std::string setup_desc_1143(const MySkillButton* mybutton = nullptr);

void active_item_1144(CardRun& run, MySkillButton& mybutton);
void on_visible_trigger_1144(CardRun& run, MySkillButton& mybutton);
std::string setup_desc_1144(const MySkillButton* mybutton = nullptr);

void active_item_1145(CardRun& run, MySkillButton& mybutton);
void on_visible_trigger_1145(CardRun& run, MySkillButton& mybutton);
std::string setup_desc_1145(const MySkillButton* mybutton = nullptr);

void active_item_1146(CardRun& run, MySkillButton& mybutton);
void on_visible_trigger_1146(CardRun& run, MySkillButton& mybutton);
std::string setup_desc_1146(const MySkillButton* mybutton = nullptr);
void on_day_end_1146(CardRun& run, MySkillButton& mybutton);

void active_item_1147(CardRun& run, MySkillButton& mybutton);
void on_visible_trigger_1147(CardRun& run, MySkillButton& mybutton);
std::string setup_desc_1147(const MySkillButton* mybutton = nullptr);

void active_item_1156(CardRun& run, MySkillButton& mybutton);
void on_visible_trigger_1156(CardRun& run, MySkillButton& mybutton);
std::string setup_desc_1156(const MySkillButton* mybutton = nullptr);

void active_item_2143(CardRun& run, MySkillButton& mybutton);
void on_visible_trigger_2143(CardRun& run, MySkillButton& mybutton);
std::string setup_desc_2143(const MySkillButton* mybutton = nullptr);

void active_item_2144(CardRun& run, MySkillButton& mybutton);
void on_visible_trigger_2144(CardRun& run, MySkillButton& mybutton);
std::string setup_desc_2144(const MySkillButton* mybutton = nullptr);

void active_item_2145(CardRun& run, MySkillButton& mybutton);
void on_visible_trigger_2145(CardRun& run, MySkillButton& mybutton);
std::string setup_desc_2145(const MySkillButton* mybutton = nullptr);

void active_item_2146(CardRun& run, MySkillButton& mybutton);
void on_visible_trigger_2146(CardRun& run, MySkillButton& mybutton);
std::string setup_desc_2146(const MySkillButton* mybutton = nullptr);

void active_item_2147(CardRun& run, MySkillButton& mybutton);
void on_visible_trigger_2147(CardRun& run, MySkillButton& mybutton);
std::string setup_desc_2147(const MySkillButton* mybutton = nullptr);

void register_tool_cards(CardEffects& effects);

}  // namespace qm
