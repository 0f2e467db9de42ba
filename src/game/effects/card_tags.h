#pragma once
// What a card's upgrade tags do when it is pressed, before its own effect: HONORED may
// pay a token, AFTERMARKET and EFFICIENCY give retriggers once a day, CULT may copy the
// card into the deck, ACE multiplies a lone card's move. (The tags' set-up factors and
// their rules on retriggers are the card's own: MySkillButton, RepeatCount.)

namespace qm {

class CardRun;
class MySkillButton;

// `remaining_discards`: the discards left this day (AFTERMARKET waits for none).
void on_press_tags(CardRun& run, MySkillButton& card, int remaining_discards);

}  // namespace qm
