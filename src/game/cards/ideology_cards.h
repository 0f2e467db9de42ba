#pragma once
// The ideology cards, most of which act when discarded from the queue: OPTIMISM (1138)
// and PESSIMISM (2138), a move that costs 3 tokens when discarded; CORPORATISM (1139),
// which deletes itself for 5 tokens; POPULISM (1140), which grows with every draw until
// it triggers; TRANSHUMANISM (1141), which grows with every discard; CAPITALISM (1142),
// as strong as the hand's modify cost; UTILITARIANISM (2139), a run-wide buff;
// ABSOLUTISM (2140), which deletes a random card; COMMUNISM (2141), which discards every
// card that is not red; ANARCHISM (2142), which shuffles the queue and replays it.
//
// CORPORATISM, ABSOLUTISM and COMMUNISM pause while they act; the run screen does not
// wait for them (card_hooks.h).

#include <string>

namespace qm {

class CardEffects;
class CardRun;
class MySkillButton;

// OPTIMISM and PESSIMISM are one card with the sign reversed.
void active_item_1138(CardRun& run, MySkillButton& mybutton);
void on_visible_trigger_1138(CardRun& run, MySkillButton& mybutton);
std::string setup_desc_1138(const MySkillButton* mybutton = nullptr);
void on_discard_1138(CardRun& run, MySkillButton& mybutton);
void active_item_2138(CardRun& run, MySkillButton& mybutton);
void on_visible_trigger_2138(CardRun& run, MySkillButton& mybutton);
std::string setup_desc_2138(const MySkillButton* mybutton = nullptr);
void on_discard_2138(CardRun& run, MySkillButton& mybutton);

void active_item_1139(CardRun& run, MySkillButton& mybutton);
void on_visible_trigger_1139(CardRun& run, MySkillButton& mybutton);
std::string setup_desc_1139(const MySkillButton* mybutton = nullptr);
void on_discard_1139(CardRun& run, MySkillButton& mybutton);

void active_item_1140(CardRun& run, MySkillButton& mybutton);
void on_visible_trigger_1140(CardRun& run, MySkillButton& mybutton);
std::string setup_desc_1140(const MySkillButton* mybutton = nullptr);
void setup_on_draw_1140(CardRun& run, MySkillButton& mybutton);

void active_item_1141(CardRun& run, MySkillButton& mybutton);
void on_visible_trigger_1141(CardRun& run, MySkillButton& mybutton);
std::string setup_desc_1141(const MySkillButton* mybutton = nullptr);
void on_discard_1141(CardRun& run, MySkillButton& mybutton);

void active_item_1142(CardRun& run, MySkillButton& mybutton);
void on_visible_trigger_1142(CardRun& run, MySkillButton& mybutton);
// Its text reads the run's modify cost (0 without a run).
std::string setup_desc_1142(const CardRun* run, const MySkillButton* mybutton = nullptr);

void active_item_2139(CardRun& run, MySkillButton& mybutton);
void on_visible_trigger_2139(CardRun& run, MySkillButton& mybutton);
std::string setup_desc_2139(const MySkillButton* mybutton = nullptr);
void on_discard_2139(CardRun& run, MySkillButton& mybutton);

void active_item_2140(CardRun& run, MySkillButton& mybutton);
void on_visible_trigger_2140(CardRun& run, MySkillButton& mybutton);
std::string setup_desc_2140(const MySkillButton* mybutton = nullptr);
void on_discard_2140(CardRun& run, MySkillButton& mybutton);

void active_item_2141(CardRun& run, MySkillButton& mybutton);
void on_visible_trigger_2141(CardRun& run, MySkillButton& mybutton);
std::string setup_desc_2141(const MySkillButton* mybutton = nullptr);
void on_discard_2141(CardRun& run, MySkillButton& mybutton);

void active_item_2142(CardRun& run, MySkillButton& mybutton);
void on_visible_trigger_2142(CardRun& run, MySkillButton& mybutton);
std::string setup_desc_2142(const MySkillButton* mybutton = nullptr);

void register_ideology_cards(CardEffects& effects);

}  // namespace qm
