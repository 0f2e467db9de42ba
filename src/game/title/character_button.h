#pragma once
// A character button of the set-up panel's character list. It draws one of two looks in
// each of its four states: the character's own (its accent colour) while the character is
// open, the grey lock box with a padlock while it is locked, so a locked character is
// told apart at a glance, before it is clicked.

#include <string>

#include "engine/ui/button.h"
#include "engine/ui/style_box.h"

namespace eng {
class Label;
}

namespace qm {

class CharacterButton : public eng::Button {
 public:
  struct Look {
    eng::StyleBox normal, hover, pressed, disabled;
    eng::Color number;
    bool padlock = false;
    bool operator==(const Look&) const = default;
  };
  // The lock box, the same for every locked character.
  static Look lock_box();
  // An open character's own look, from its accent colour.
  static Look own(eng::Color accent);

  CharacterButton(int number, std::string name);

  void set_look(const Look& look);
  const Look& look() const { return look_; }
  // The frame of the state the button is in now (hover and pressed together: pressed).
  const eng::StyleBox& drawn_style() const;
  eng::Label* number_label() const { return number_; }

  void _draw(eng::Renderer& renderer) override;

 private:
  Look look_;
  eng::Label* number_ = nullptr;
};

}  // namespace qm
