#pragma once
// ComboCard is what the combo step needs of a card of the last combo found: its id,
// where it sits on screen, its repeat mark and its combo animation. The hand's card
// instance (MySkillButton) implements it; tests use small fakes.

#include <string_view>

namespace qm {

class ComboCard {
 public:
  virtual ~ComboCard() = default;

  // Identity and place
  virtual int card_id() const = 0;
  virtual double screen_x() const = 0;  // horizontal screen position

  // What the combo step does to it
  virtual void set_has_repeated(bool repeated) = 0;
  virtual void play_animation(std::string_view name) = 0;
};

}  // namespace qm
