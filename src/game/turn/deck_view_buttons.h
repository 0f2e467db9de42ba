#pragma once
// DeckViewButtons cycles the run screen's deck button between its three faces: the
// whole deck (`AllCardsButton`), the draw pile (`RemainingCardsButton`) and the discard
// pile (`DiscardCardsButton`), exactly one shown at a time, the whole deck first. An
// open deck viewer follows the cycle from its first page; the viewer's own buttons
// reopen it on another pile. The viewer is reached through the seams (empty: no viewer).

#include <functional>
#include <string>
#include <tuple>

#include "engine/core/node.h"
#include "game/core/seam_list.h"

namespace eng {
class Button;
}

namespace qm {

class DeckViewButtons : public eng::Node {
 public:
  enum class DeckView { Full, Remaining, Discard };
  static constexpr double REOPEN_WAIT_S = 0.05;

  struct Seams {
    std::function<bool()> viewer_open;             // false
    std::function<void(DeckView)> show_in_viewer;  // page 1, then that pile
    std::function<void()> close_viewer;
    std::function<void(DeckView)> open_viewer;  // as the matching button does
    // Every seam by name, for the check that each one is connected (seam_list.h).
    static constexpr auto named() {
      constexpr auto list = std::tuple{NamedSeam{"viewer_open", &Seams::viewer_open},
                                       NamedSeam{"show_in_viewer", &Seams::show_in_viewer},
                                       NamedSeam{"close_viewer", &Seams::close_viewer},
                                       NamedSeam{"open_viewer", &Seams::open_viewer}};
      static_assert(lists_every_member(list), "each seam is named once in named()");
      return list;
    }
  };

  explicit DeckViewButtons(std::string name = "DeckViewButtons") : eng::Node(std::move(name)) {}

  // The three buttons of the run screen; the shown one is made visible.
  void set_buttons(eng::Button* all_cards, eng::Button* remaining_cards,
                   eng::Button* discard_cards);
  DeckView shown() const { return shown_; }

  // Cycling: next goes whole deck -> draw pile -> discard pile -> whole deck.
  void _on_view_deck_next_button_pressed();
  void _on_view_deck_prev_button_pressed();
  // Reopening the viewer on a pile (the viewer's buttons).
  void switch_full() { reopen(DeckView::Full); }
  void switch_discard() { reopen(DeckView::Discard); }
  void switch_remaining() { reopen(DeckView::Remaining); }

  Seams seams;

 private:
  void show(DeckView view);
  void reopen(DeckView view);

  eng::Button* all_cards_ = nullptr;
  eng::Button* remaining_cards_ = nullptr;
  eng::Button* discard_cards_ = nullptr;
  DeckView shown_ = DeckView::Full;
};

}  // namespace qm
