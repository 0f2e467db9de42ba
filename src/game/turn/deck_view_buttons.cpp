/*
 * Both cycle handlers pick a neighbour of shown_ and hand it to show(), which stores it, switches
 * the three buttons and passes the view to an open viewer, while reopen() closes and opens through
 * the seams without writing shown_ itself.
 */
#include "game/turn/deck_view_buttons.h"

#include "engine/core/scene_tree.h"
#include "engine/ui/button.h"

namespace qm {

void DeckViewButtons::set_buttons(eng::Button* all_cards, eng::Button* remaining_cards,
                                  eng::Button* discard_cards) {
  all_cards_ = all_cards;
  remaining_cards_ = remaining_cards;
  discard_cards_ = discard_cards;
  // Applies the current face to the new buttons at once; a null button is skipped in show().
  show(shown_);
}

void DeckViewButtons::show(DeckView view) {
  shown_ = view;
  if (all_cards_) all_cards_->set_visible(view == DeckView::Full);
  if (remaining_cards_) remaining_cards_->set_visible(view == DeckView::Remaining);
  if (discard_cards_) discard_cards_->set_visible(view == DeckView::Discard);
  if (seams.viewer_open && seams.viewer_open() && seams.show_in_viewer) seams.show_in_viewer(view);
}

void DeckViewButtons::_on_view_deck_next_button_pressed() {
  switch (shown_) {
    case DeckView::Full:
      show(DeckView::Remaining);
      break;
    case DeckView::Remaining:
      show(DeckView::Discard);
      break;
    case DeckView::Discard:
      show(DeckView::Full);
      break;
  }
}

void DeckViewButtons::_on_view_deck_prev_button_pressed() {
  switch (shown_) {
    case DeckView::Full:
      show(DeckView::Discard);
      break;
    case DeckView::Discard:
      show(DeckView::Remaining);
      break;
    case DeckView::Remaining:
      show(DeckView::Full);
      break;
  }
}

void DeckViewButtons::reopen(DeckView view) {
  if (seams.close_viewer) seams.close_viewer();
  auto open = [this, view] {
    if (seams.open_viewer) seams.open_viewer(view);
  };
  // Inside the tree the opening waits REOPEN_WAIT_S after the close; without a tree there is
  // nothing to wait on and it follows directly.
  if (eng::SceneTree* tree = get_tree()) {
    tree->wait(this, REOPEN_WAIT_S, open);
  } else {
    open();
  }
}

}  // namespace qm
