#pragma once
// What the bull cards (100 to 113) and the bear cards (200 to 213) share: they are
// twins with the sign of every move reversed. Eleven numbered cards move the price by
// their number in percent (the tenth deletes itself); the trap switches off and deletes
// the cards of its own type beside it together with itself; the calf and the cub grow
// with every card of their type in the queue; the statue turns its neighbours into
// random numbered cards of its type. The card files name each card's functions by its
// id and call these with their type's figures.

#include <string>
#include <string_view>

namespace qm {

class CardRun;
class MySkillButton;

struct BaseCardType {
  long long type;        // 0 bull, 1 bear
  int sign;              // +1 lifts the price, -1 lowers it
  int first_id;          // the numbered card 0: 100 or 200
  double numbered_snap;  // the percent step the texts of the numbered cards 4 to 10 show
};

inline constexpr BaseCardType BULL_CARDS{0, +1, 100, 0.01};
inline constexpr BaseCardType BEAR_CARDS{1, -1, 200, 0.1};

namespace base_cards {

inline constexpr int TRAP = 11;    // 111, 211
inline constexpr int HERD = 12;    // 112 CALF, 212 CUB
inline constexpr int STATUE = 13;  // 113, 213
inline constexpr int LAST_NUMBERED = 10;

// Numbered card `n` (0 to 10): the price by n percent; card 10 deletes itself after.
void numbered_active(const BaseCardType& type, CardRun& run, MySkillButton& card, int n);
void numbered_after(const BaseCardType& type, CardRun& run, MySkillButton& card, int n);
// `key` is the card's English wording, whose signed number is the card's percentage.
std::string numbered_desc(const BaseCardType& type, int n, std::string_view key,
                          const MySkillButton* mybutton);

void trap_active(const BaseCardType& type, CardRun& run, MySkillButton& card);
void trap_after(const BaseCardType& type, CardRun& run, MySkillButton& card);

void herd_active(const BaseCardType& type, CardRun& run, MySkillButton& card);
void herd_after(CardRun& run, MySkillButton& card);
std::string herd_desc(const BaseCardType& type, std::string_view key,
                      const MySkillButton* mybutton);

void statue_active(CardRun& run, MySkillButton& card);
void statue_after(const BaseCardType& type, CardRun& run, MySkillButton& card);

// The text of a card without numbers, with its header.
std::string plain_desc(std::string_view header, std::string_view key,
                       const MySkillButton* mybutton);

}  // namespace base_cards
}  // namespace qm
