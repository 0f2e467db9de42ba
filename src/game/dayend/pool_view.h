#pragma once
// The drawn part of the card-type screens: the add-a-type screen (its title and line,
// two offers with their tooltips, CONFIRM, and the gift step: the gift pill with TAKE
// and SKIP) and the remove-a-type screen (five places for the run's types and CONFIRM).
// It only builds and holds the controls; the shop fills them from its state.

#include <array>

namespace eng {
class Button;
class Control;
class Panel;
class RichTextLabel;
class TextureRect;
}  // namespace eng

namespace qm {

struct PoolView {
  // An offer or a place: the type's picture under a toggle button, and its tooltip.
  struct Choice {
    eng::Control* frame = nullptr;
    eng::TextureRect* picture = nullptr;
    eng::RichTextLabel* name = nullptr;  // offers only
    eng::RichTextLabel* desc = nullptr;  // offers only
    eng::Button* button = nullptr;
    eng::Panel* tooltip = nullptr;
    eng::RichTextLabel* tooltip_text = nullptr;
  };
  static constexpr int PLACES = 5;
  static constexpr float PLACE_W = 120.0f;

  // Building: the add-a-type screen's controls into `add_panel`, the remove-a-type
  // screen's into `delete_panel`.
  void build(eng::Control& add_panel, eng::Control& delete_panel);
  // Lays the places out for `count` of them (4 or 5).
  void space_places(int count);

  // The add-a-type screen
  eng::RichTextLabel* title = nullptr;
  eng::RichTextLabel* line = nullptr;
  std::array<Choice, 2> offers;
  eng::Button* confirm_button = nullptr;
  eng::Control* confirm_shine = nullptr;
  // The gift step
  eng::Control* gift_panel = nullptr;
  eng::TextureRect* gift_picture = nullptr;
  eng::Button* gift_button = nullptr;
  eng::Panel* gift_tooltip = nullptr;
  eng::RichTextLabel* gift_name = nullptr;
  eng::RichTextLabel* gift_desc = nullptr;
  eng::Button* take_button = nullptr;
  eng::RichTextLabel* take_text = nullptr;
  eng::Button* skip_button = nullptr;
  eng::RichTextLabel* skip_text = nullptr;

  // The remove-a-type screen
  eng::RichTextLabel* delete_title = nullptr;
  eng::RichTextLabel* delete_line = nullptr;
  std::array<Choice, PLACES> places;
  eng::Button* delete_confirm_button = nullptr;
  eng::RichTextLabel* delete_confirm_text = nullptr;
  eng::Control* delete_confirm_shine = nullptr;
};

}  // namespace qm
