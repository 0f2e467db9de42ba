/*
 * Opens, replaces and closes the deck viewer over the run screen, and copies a card chosen there
 * into a target card. build() creates the holder and the view cycle and connects the buttons, so
 * it has to run before open(). Each opening makes a new deckdis in the holder, whose seams lead
 * back to close() and to the cycle's reopening. The viewer, the control that had the focus and the
 * target card are each kept as a pointer with a weak life token, and the token is asked before the
 * pointer is followed.
 */
#include "game/turn/deck_viewer.h"

#include <algorithm>
#include <iterator>

#include "engine/audio/audio_server.h"
#include "engine/ui/button.h"
#include "engine/ui/gui_root.h"
#include "game/core/main_screen.h"
#include "game/core/services.h"
#include "game/turn/day_play.h"
#include "game/turn/deck_display.h"
#include "game/turn/my_skill_button.h"

namespace qm {
namespace {

// Over the chart, clear of the stock list's right side.
constexpr eng::Vec2 HOLDER_POSITION{140.0f, 100.0f};

}  // namespace

DeckViewer::DeckViewer(MainScreen& run) : run_(run), copies_(std::make_shared<CardCopyPool>()) {}
DeckViewer::~DeckViewer() = default;

void DeckViewer::build() {
  RunScreenView& v = run_.view;
  deck_display_holder = run_.add_child_new<eng::Control>("DeckDisplayHolder");
  deck_display_holder->set_position(HOLDER_POSITION);
  deck_display_holder->set_mouse_filter(eng::Control::MOUSE_FILTER_IGNORE);
  deck_display_holder->set_z_index(10);

  buttons = run_.add_child_new<DeckViewButtons>();
  buttons->seams.viewer_open = [this] { return is_open(); };
  buttons->seams.close_viewer = [this] { close(); };
  buttons->seams.open_viewer = [this](View view) { open(view); };
  // Goes to page 1 before changing the pile, as the old page number may not exist in the new one.
  buttons->seams.show_in_viewer = [this](View view) {
    if (deckdis* shown = viewer()) {
      shown->set_current_page(1);
      shown->show_view(view);
    }
  };
  buttons->set_buttons(v.all_cards_button, v.remaining_cards_button, v.discard_cards_button);
  view_deck_next_button = v.view_deck_next_button;
  view_deck_prev_button = v.view_deck_prev_button;
  // The two cycle buttons may be absent. The three deck buttons below are used without a test, so
  // the view must hold them by now.
  if (view_deck_next_button)
    view_deck_next_button->pressed.connect(
        &run_, [this] { buttons->_on_view_deck_next_button_pressed(); });
  if (view_deck_prev_button)
    view_deck_prev_button->pressed.connect(
        &run_, [this] { buttons->_on_view_deck_prev_button_pressed(); });
  v.all_cards_button->pressed.connect(&run_, [this] { _on_all_cards_button_pressed(); });
  v.remaining_cards_button->pressed.connect(&run_,
                                            [this] { _on_remaining_cards_button_pressed(); });
  v.discard_cards_button->pressed.connect(&run_, [this] { _on_discard_cards_button_pressed(); });

  // The shop's card slot opens the whole deck to take a target from.
  run_.hand_modes.seams._on_all_cards_button_pressed = [this] {
    // `true` turns on target mode; a press on the deck button itself leaves it off. Like that
    // press, this closes a viewer that is already open.
    _on_all_cards_button_pressed(true);
  };
  if (DayPlay* day = run_.day_play) {
    day->seams.deck_viewer_open = [this] { return is_open(); };
    day->seams.close_deck_viewer = [this] { close(); };
  }
}

// ---- opening and closing -----------------------------------------------------------

deckdis* DeckViewer::viewer() const {
  // The life token is tested before the pointer is used, so a viewer destroyed elsewhere is never
  // touched. One queued for deletion already counts as closed, which lets a new one open in the
  // same frame.
  if (!viewer_ || viewer_life_.expired() || viewer_->is_queued_for_deletion()) return nullptr;
  return viewer_;
}

bool DeckViewer::is_open() const {
  return viewer() != nullptr;
}

void DeckViewer::open(View view, bool card_select_mode) {
  eng::GuiRoot* root = run_.get_gui_root();
  if (is_open()) {
    // Replacing a viewer keeps the opener of the first opening; the focus may by now be inside the
    // viewer that is going away.
    free_viewer();
  } else {
    // The focus goes back where it was when the viewer closes.
    eng::Control* from = root ? root->get_focus_owner() : nullptr;
    opener_ = from;
    opener_life_ = from ? from->life_token() : std::weak_ptr<const void>();
  }
  auto* shown = deck_display_holder->add_child_new<deckdis>();
  viewer_ = shown;
  viewer_life_ = shown->life_token();
  // Mode, copy pool and seams are set before the setup call below fills the viewer.
  shown->target_select_mode = card_select_mode;
  shown->keep_copies_in(copies_);
  shown->seams.close = [this] { close(); };
  shown->seams.switch_view = [this](View to) {
    switch (to) {
      case View::Full:
        buttons->switch_full();
        break;
      case View::Remaining:
        buttons->switch_remaining();
        break;
      case View::Discard:
        buttons->switch_discard();
        break;
    }
  };
  // The viewer stands over the screen: the directions stay among its own controls.
  if (root) root->set_focus_scope(shown);
  shown->set_main_screen(&run_);
  switch (view) {
    case View::Full:
      shown->setup_deck();
      break;
    case View::Remaining:
      shown->setup_remain();
      break;
    case View::Discard:
      shown->setup_discard();
      break;
  }
}

void DeckViewer::close() {
  // Read first, because free_viewer() clears viewer_. Closing with none open still hides the
  // temporary chart but leaves the focus where it is.
  const bool was_open = is_open();
  free_viewer();
  if (was_open) give_back_focus();
}

void DeckViewer::free_viewer() {
  if (seams.hide_temp_chart) seams.hide_temp_chart();
  deckdis* shown = viewer();
  if (!shown) return;
  if (shown->is_inside_tree()) {
    // The viewer's own close seam can lead here, so inside the tree it is only queued and not
    // destroyed under its running handler.
    shown->queue_free();
  } else {
    deck_display_holder->remove_child(shown);
  }
  // The scope is cleared only if it still belongs to this viewer; the pointer is compared and not
  // followed.
  if (eng::GuiRoot* root = run_.get_gui_root(); root && root->get_focus_scope() == shown)
    root->set_focus_scope(nullptr);
  viewer_ = nullptr;
}

// Tries the opener first, then the control recovery_focus names. The remembered opener is
// forgotten even when the keys do not move the focus, so a later close cannot return to an old
// one.
void DeckViewer::give_back_focus() {
  eng::Control* opener = opener_life_.expired() ? nullptr : opener_;
  opener_ = nullptr;
  opener_life_.reset();
  RunController& keys = run_.controller;
  if (!keys.focus_navigation()) return;
  if (opener && opener->is_visible_in_tree() && opener->grab_focus()) return;
  if (!keys.seams.recovery_focus) return;
  if (eng::Control* next = keys.seams.recovery_focus(); next && next->is_visible_in_tree())
    next->grab_focus();
}

void DeckViewer::_on_all_cards_button_pressed(bool card_select_mode) {
  if (is_open())
    close();
  else
    open(View::Full, card_select_mode);
}

void DeckViewer::_on_remaining_cards_button_pressed() {
  if (is_open())
    close();
  else
    open(View::Remaining);
}

void DeckViewer::_on_discard_cards_button_pressed() {
  if (is_open())
    close();
  else
    open(View::Discard);
}

void DeckViewer::set_all_scales(bool is_large) {
  if (deckdis* shown = viewer()) shown->set_all_scales(is_large);
}

// ---- the shop's target card ----------------------------------------------------------

MySkillButton* DeckViewer::edit_target_skill() const {
  // Gives nullptr once the target card is gone, although target_ still holds its old address.
  return target_ && !target_life_.expired() ? target_ : nullptr;
}

void DeckViewer::set_edit_target_skill(MySkillButton* card) {
  target_ = card;
  target_life_ = card ? card->life_token() : std::weak_ptr<const void>();
}

// Does nothing without a live target. A refused card only plays a sound and leaves the viewer open
// for another choice.
void DeckViewer::choose_target(MySkillButton& card) {
  MySkillButton* target = edit_target_skill();
  if (!target) return;
  if (std::find(std::begin(UNTARGETABLE_CARDS), std::end(UNTARGETABLE_CARDS), card.myindex) !=
      std::end(UNTARGETABLE_CARDS)) {
    audio().play_sound("cant_move_audio");
    return;
  }
  target->set_mydictkey(card.mydictkey);
  target->set_tags(card.tags);
  // The target shows the card; it is not drawn.
  target->already_drawn = true;
  target->set_myindex(card.myindex);
  target->set_stack(card.stack);
  target->set_level(card.level);
  // Runs after the setters above, when the target holds all the values it takes over.
  target->setup_button();
  // `card` is not read after this, since it may go with the viewer. Listeners of target_chosen
  // find the viewer closed and the deck buttons enabled.
  close();
  RunScreenView& v = run_.view;
  for (eng::Button* b : {v.all_cards_button, v.remaining_cards_button, v.discard_cards_button})
    if (b) b->set_disabled(false);
  target_chosen.emit(*target);
}

}  // namespace qm
