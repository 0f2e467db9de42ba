#pragma once
// The glitch cards, which bend the queue rather than the price: REPEATER (1128) replays
// the cards on its left, VIRUS (1129) turns its neighbours into rare cards, LEVEL UP
// (1130) gives every other queued card a lasting extra trigger, DUMMY DATA (1132) does
// nothing and goes, MIRROR (2128) makes the whole queue copies of the card on its left,
// RESET (2129) sets the price to $100, and NEGATE (2130) takes the week's event away.
// The two RANDOM cards (1157, 2155) are starting-deck placeholders with a text only.

#include <string>

namespace qm {

class CardEffects;
class CardRun;
class MySkillButton;

void active_item_1128(CardRun& run, MySkillButton& mybutton);
void on_visible_trigger_1128(CardRun& run, MySkillButton& mybutton);
std::string setup_desc_1128(const MySkillButton* mybutton = nullptr);

void active_item_1129(CardRun& run, MySkillButton& mybutton);
void on_visible_trigger_1129(CardRun& run, MySkillButton& mybutton);
std::string setup_desc_1129(const MySkillButton* mybutton = nullptr);

void active_item_1130(CardRun& run, MySkillButton& mybutton);
void on_visible_trigger_1130(CardRun& run, MySkillButton& mybutton);
std::string setup_desc_1130(const MySkillButton* mybutton = nullptr);

void active_item_1132(CardRun& run, MySkillButton& mybutton);
void on_visible_trigger_1132(CardRun& run, MySkillButton& mybutton);
std::string setup_desc_1132(const MySkillButton* mybutton = nullptr);

void active_item_2128(CardRun& run, MySkillButton& mybutton);
void on_visible_trigger_2128(CardRun& run, MySkillButton& mybutton);
std::string setup_desc_2128(const MySkillButton* mybutton = nullptr);

void active_item_2129(CardRun& run, MySkillButton& mybutton);
void on_visible_trigger_2129(CardRun& run, MySkillButton& mybutton);
std::string setup_desc_2129(const MySkillButton* mybutton = nullptr);

void active_item_2130(CardRun& run, MySkillButton& mybutton);
void on_visible_trigger_2130(CardRun& run, MySkillButton& mybutton);
std::string setup_desc_2130(const MySkillButton* mybutton = nullptr);

void register_glitch_cards(CardEffects& effects);

}  // namespace qm
