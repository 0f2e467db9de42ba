#pragma once
// The authority cards, which deal in locks and in days: MISINFORMATION (1148) and
// DISINFORMATION (2148), stronger the day after they triggered; ENFORCEMENT (1149),
// which locks every card on its right and deletes itself; CURFEW (1150), which locks
// the card on its right and gives it a trigger; BRAINWASH (1151), stronger with every
// lock; FANATICS (1152), doubled for each day of its streak; SECURITY (2149), a move
// beside a locked card; CONSCRIPTION (2150), which deletes every locked card; TARIFFS
// (2151), stronger with each locked card; CENSORSHIP (2152), which turns the queue into
// NULL cards.
//
// A locked card stays in the hand overnight (the day cycle keeps it, the next day's
// start unlocks it); a saved run restores its locks without the lock hook.

#include <string>

namespace qm {

class CardEffects;
class CardRun;
class MySkillButton;

void active_item_1148(CardRun& run, MySkillButton& mybutton);
void on_visible_trigger_1148(CardRun& run, MySkillButton& mybutton);
std::string setup_desc_1148(const MySkillButton* mybutton = nullptr);

void active_item_1149(CardRun& run, MySkillButton& mybutton);
void on_visible_trigger_1149(CardRun& run, MySkillButton& mybutton);
std::string setup_desc_1149(const MySkillButton* mybutton = nullptr);

void active_item_1150(CardRun& run, MySkillButton& mybutton);
void on_visible_trigger_1150(CardRun& run, MySkillButton& mybutton);
std::string setup_desc_1150(const MySkillButton* mybutton = nullptr);

void active_item_1151(CardRun& run, MySkillButton& mybutton);
void on_visible_trigger_1151(CardRun& run, MySkillButton& mybutton);
std::string setup_desc_1151(const MySkillButton* mybutton = nullptr);
void on_lock_1151(CardRun& run, MySkillButton& mybutton);

void active_item_1152(CardRun& run, MySkillButton& mybutton);
void on_visible_trigger_1152(CardRun& run, MySkillButton& mybutton);
std::string setup_desc_1152(const MySkillButton* mybutton = nullptr);
void setup_on_draw_1152(CardRun& run, MySkillButton& mybutton);
void on_day_end_1152(CardRun& run, MySkillButton& mybutton);

void active_item_2148(CardRun& run, MySkillButton& mybutton);
void on_visible_trigger_2148(CardRun& run, MySkillButton& mybutton);
std::string setup_desc_2148(const MySkillButton* mybutton = nullptr);

void active_item_2149(CardRun& run, MySkillButton& mybutton);
void on_visible_trigger_2149(CardRun& run, MySkillButton& mybutton);
std::string setup_desc_2149(const MySkillButton* mybutton = nullptr);

void active_item_2150(CardRun& run, MySkillButton& mybutton);
void on_visible_trigger_2150(CardRun& run, MySkillButton& mybutton);
std::string setup_desc_2150(const MySkillButton* mybutton = nullptr);

void active_item_2151(CardRun& run, MySkillButton& mybutton);
void on_visible_trigger_2151(CardRun& run, MySkillButton& mybutton);
std::string setup_desc_2151(const MySkillButton* mybutton = nullptr);

void active_item_2152(CardRun& run, MySkillButton& mybutton);
void on_visible_trigger_2152(CardRun& run, MySkillButton& mybutton);
std::string setup_desc_2152(const MySkillButton* mybutton = nullptr);

void register_authority_cards(CardEffects& effects);

}  // namespace qm
