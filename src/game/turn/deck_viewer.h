#pragma once
// DeckViewer is the run screen's side of the deck viewer: the holder the viewer stands
// in (at most one viewer at a time), the deck button that opens or closes it, the view
// cycle, the closing by a trade action or the cancel action, and the shop's target mode,
// in which a card pressed in the viewer becomes the shop's target card
// (`edit_target_skill`).
//
// The run screen holds one and calls build() once its view and its day's play exist;
// build() connects the deck buttons and fills the seams of the hand modes, the day's
// play and the deck buttons' cycle that wait for the viewer.

#include <functional>
#include <memory>
#include <tuple>

#include "engine/core/signal.h"
#include "game/core/seam_list.h"
#include "game/turn/deck_view_buttons.h"

namespace eng {
class Button;
class Control;
}  // namespace eng

namespace qm {

class MainScreen;
class CardCopyPool;
class MySkillButton;
class deckdis;

class DeckViewer {
 public:
  using View = DeckViewButtons::DeckView;
  // Cards the shop may not take as its target.
  static constexpr int UNTARGETABLE_CARDS[] = {1107, 2106};

  struct Seams {
    std::function<void()> hide_temp_chart;  // the shop's temporary chart; none
    // Every seam by name, for the check that each one is connected (seam_list.h).
    static constexpr auto named() {
      constexpr auto list = std::tuple{NamedSeam{"hide_temp_chart", &Seams::hide_temp_chart}};
      static_assert(lists_every_member(list), "each seam is named once in named()");
      return list;
    }
  };

  explicit DeckViewer(MainScreen& run);
  ~DeckViewer();
  DeckViewer(const DeckViewer&) = delete;
  DeckViewer& operator=(const DeckViewer&) = delete;

  void build();

  // ---- Opening and closing
  bool is_open() const;
  deckdis* viewer() const;  // the open one, or nullptr
  // Opens on `view` (page 1); in target mode the whole deck's cards take a target.
  void open(View view, bool card_select_mode = false);
  // Hides the temporary chart; the viewer is freed at the end of the frame.
  void close();
  // The deck buttons: open when none is open, close otherwise.
  void _on_all_cards_button_pressed(bool card_select_mode = false);
  void _on_remaining_cards_button_pressed();
  void _on_discard_cards_button_pressed();
  // The open viewer's tooltips after the big-tooltips setting changed.
  void set_all_scales(bool is_large);

  // ---- The shop's target card
  MySkillButton* edit_target_skill() const;
  void set_edit_target_skill(MySkillButton* card);
  // A copy pressed in target mode: the target takes its deck key, tags, card, stack
  // and level, and the viewer closes; 1107 and 2106 are refused.
  void choose_target(MySkillButton& card);
  // After the target took a card (the target card itself).
  eng::Signal<MySkillButton&> target_chosen;

  // The deck buttons' cycle (a node of the run screen) and the viewer's holder.
  DeckViewButtons* buttons = nullptr;
  eng::Control* deck_display_holder = nullptr;
  eng::Button* view_deck_next_button = nullptr;
  eng::Button* view_deck_prev_button = nullptr;

  Seams seams;

 private:
  // Frees the open viewer without touching the focus (a view replacing another).
  void free_viewer();
  // After a viewer closed while the keys or the pad move the focus: the control that
  // opened it takes the focus again when it still can, else the screen's usual one.
  void give_back_focus();

  MainScreen& run_;
  eng::Control* opener_ = nullptr;
  std::weak_ptr<const void> opener_life_;
  deckdis* viewer_ = nullptr;
  std::weak_ptr<const void> viewer_life_;
  MySkillButton* target_ = nullptr;
  std::weak_ptr<const void> target_life_;
  // The copies one opening leaves for the next; a viewer outliving the run screen's
  // DeckViewer frees its own.
  std::shared_ptr<CardCopyPool> copies_;
};

}  // namespace qm
