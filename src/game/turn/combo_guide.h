#pragma once
// The combo guide (`guide_combo`): a small button under the hand that explains combos
// in a tooltip while the pointer or the gamepad focus is on it: how many cards of one
// type in a row make a combo (one more than `min_cards_for_combo`) and what a combo
// does. A hand card hides it while the card shows its held-passive icons.

#include <functional>
#include <string>
#include <tuple>

#include "game/core/seam_list.h"

namespace eng {
class Button;
class Control;
}  // namespace eng

namespace qm {

class MainScreen;

class ComboGuide {
 public:
  struct Seams {
    std::function<int()> min_cards_for_combo;  // 4
    // Every seam by name, for the check that each one is connected (seam_list.h).
    static constexpr auto named() {
      constexpr auto list =
          std::tuple{NamedSeam{"min_cards_for_combo", &Seams::min_cards_for_combo}};
      static_assert(lists_every_member(list), "each seam is named once in named()");
      return list;
    }
  };

  // Adds the guide to `holder` at `position` and fills the hand modes' seams with it.
  void build(MainScreen& run, eng::Control& holder, float x, float y);

  // The tooltip's text for the cards a combo needs now.
  std::string tooltip_text() const;
  void _on_guide_combo_mouse_entered();
  void _on_guide_combo_mouse_exited();
  void show_guide_combo(bool shown);

  eng::Button* guide_combo = nullptr;
  eng::Control* tooltip_holder = nullptr;  // the open tooltip stands here

  Seams seams;

 private:
  MainScreen* run_ = nullptr;
};

}  // namespace qm
