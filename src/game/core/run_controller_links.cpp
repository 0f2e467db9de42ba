#include "game/core/run_controller_links.h"

#include <functional>

#include "engine/core/timer.h"
#include "engine/ui/button.h"
#include "engine/ui/gui_root.h"
#include "game/core/main_screen.h"
#include "game/dayend/day_cycle.h"
#include "game/title/settings.h"
#include "game/tutorial/tutorial_class.h"
#include "game/turn/card_hand.h"
#include "game/turn/my_skill_button.h"

namespace qm {
namespace {

bool usable(const eng::Button* b) {
  return b && b->is_visible_in_tree() && !b->is_disabled();
}
bool shown(const eng::Control* c) {
  return c && c->is_visible_in_tree();
}

// Every button below `node` takes the focus or none does; a card slot without a card
// never does. The give-up, home and settings buttons keep their own, and the settings
// cover never takes it.
void set_focus_modes(MainScreen& run, eng::Node& node, eng::Control::FocusMode mode) {
  if (&node == run.view.surrender_button || &node == run.view.back_to_home_button ||
      &node == run.settings_popup.settings_button || &node == run.settings_popup.setting_coverer)
    return;
  if (auto* card = dynamic_cast<MySkillButton*>(&node))
    card->set_focus_mode(card->has_card() ? mode : eng::Control::FOCUS_NONE);
  else if (auto* b = dynamic_cast<eng::Button*>(&node))
    b->set_focus_mode(mode);
  for (eng::Node* child : node.get_children()) set_focus_modes(run, *child, mode);
}

eng::Control* first_card(MainScreen& run) {
  if (!run.card_hand) return nullptr;
  for (MySkillButton* card : run.card_hand->hand_slots())
    if (card && card->has_card()) return card;
  return nullptr;
}

// The first usable button under `node`, in tree order.
eng::Button* first_usable_button(eng::Node& node) {
  for (eng::Node* child : node.get_children()) {
    if (auto* b = dynamic_cast<eng::Button*>(child);
        b && usable(b) && b->get_focus_mode() != eng::Control::FOCUS_NONE)
      return b;
    if (eng::Button* inner = first_usable_button(*child)) return inner;
  }
  return nullptr;
}

eng::Control* shop_first_control(MainScreen& run) {
  if (!run.shop_loaded || !run.day_cycle || !shown(run.day_cycle->day_end_holder)) return nullptr;
  return first_usable_button(*run.day_cycle->day_end_holder);
}

bool tutorial_shown(const MainScreen& run) {
  return run.tutorial_enabled && run.tutorial && run.tutorial->is_visible_in_tree();
}

}  // namespace

void link_run_controller(MainScreen& run) {
  RunController::Seams& s = run.controller.seams;
  RunScreenView& v = run.view;
  s.set_focusable = [&run](bool on) {
    if (!run.controller.focus_navigation()) return;
    // While the tutorial's layer is up, only its controls and those it lifted do.
    const bool lesson = on && tutorial_shown(run);
    set_focus_modes(run, run, on && !lesson ? eng::Control::FOCUS_ALL : eng::Control::FOCUS_NONE);
    if (lesson) set_focus_modes(run, *run.tutorial, eng::Control::FOCUS_ALL);
  };
  // The end screens take the pad's focus chain by the same walk.
  if (run.day_cycle)
    run.day_cycle->seams.set_focus_modes = [&run](eng::Node& node, eng::Control::FocusMode mode) {
      if (run.controller.is_controller()) set_focus_modes(run, node, mode);
    };
  // A card dealt into a slot after the focus modes went on (a pad, or the first arrow
  // key) takes the focus chain as the walk gives it.
  if (CardHand* hand = run.card_hand) {
    hand->seams.controller_mode = [&run] { return run.controller.focus_navigation(); };
    hand->seams.recursive_update_button_focus = [&run](eng::Control& control, int mode) {
      if (run.controller.focus_navigation())
        set_focus_modes(run, control, static_cast<eng::Control::FocusMode>(mode));
    };
  }
  s.recovery_focus = [&run, &v]() -> eng::Control* {
    if (tutorial_shown(run)) {
      if (run.tutorial->next_shown()) return run.tutorial->tutorial_next_button;
      return first_usable_button(*run.tutorial->highlighted_nodes);
    }
    // An open settings panel stands over everything: its first toggle, as a pad finds it.
    if (settings* panel = run.settings_popup.settings_scene)
      if (eng::Button* first = panel->toggle("old_bgm"); usable(first)) return first;
    if (usable(v.start_day_button)) return v.start_day_button;
    if (run.day_cycle && shown(run.day_cycle->next_button_control) &&
        usable(run.day_cycle->next_button))
      return run.day_cycle->next_button;
    // The open shop's choice comes before the hand waiting under it.
    if (eng::Control* offer = shop_first_control(run)) return offer;
    if (eng::Control* card = first_card(run)) return card;
    if (shown(v.move_mode_button)) return v.move_mode_button;
    // Nothing to play yet (between days, a panel just closed): the focus rests where
    // the directions lead back to the hand.
    return v.temp_focus_button;
  };
  s.focused = [&run]() -> eng::Control* {
    eng::GuiRoot* root = run.get_gui_root();
    return root ? root->get_focus_owner() : nullptr;
  };
  s.focus_target = [&run, &v](std::string_view a) -> eng::Control* {
    if (a == "ControllerRt") {
      if (run.day_cycle && shown(run.day_cycle->next_button_control))
        return usable(run.day_cycle->next_button) ? run.day_cycle->next_button : nullptr;
      return usable(v.start_day_button) ? v.start_day_button : nullptr;
    }
    if (a == "ControllerX") return shown(v.deal_button) ? v.deal_button : nullptr;
    if (a == "ControllerY") {
      if (shown(v.skip_round_button)) return v.skip_round_button;
      return shown(v.short_button) ? v.short_button : nullptr;
    }
    if (a == "ControllerDeck") {
      for (eng::Button* b : {v.all_cards_button, v.remaining_cards_button, v.discard_cards_button})
        if (shown(b)) return b;
      return nullptr;
    }
    if (a == "ControllerModif") {
      eng::GuiRoot* root = run.get_gui_root();
      const eng::Control* now = root ? root->get_focus_owner() : nullptr;
      if (now == v.remove_mode_button)
        return shown(v.merge_mode_button) ? v.merge_mode_button : v.move_mode_button;
      if (now == v.merge_mode_button) return v.move_mode_button;
      return v.remove_mode_button;
    }
    return nullptr;
  };
  s.settings_open = [&run] { return run.settings_popup.is_open(); };
  s.open_settings = [&run] { run.settings_popup._on_settings_button_pressed(); };
  s.close_settings = [&run] { run.settings_popup._on_setting_coverer_trade_pressed(); };
  s.run_finished = [&run] { return run.has_won() || run.game_over_triggered(); };
  s.go_home = [&run] { run._on_back_to_home_button_pressed(); };
  s.pointer_moved = [&run](eng::Vec2 at) { run.camera.pointer_moved(at); };
  s.deck_viewer_open = [&run] { return run.deck_viewer.is_open(); };
  s.close_deck_viewer = [&run] { run.deck_viewer.close(); };
  s.cycle_deck_view = [&run, &v](bool next) {
    if (!usable(v.view_deck_next_button) || !run.deck_viewer.buttons) return false;
    if (next)
      run.deck_viewer.buttons->_on_view_deck_next_button_pressed();
    else
      run.deck_viewer.buttons->_on_view_deck_prev_button_pressed();
    return true;
  };
  s.end_hand_mode = [&run] {
    if (run.hand_modes.hand_mode_norm()) return false;
    run.hand_modes.set_hand_mode_norm(true);
    return true;
  };
  // The mode buttons stand right of the hand: left of them is its first card, so the
  // directions alone pick the cards a mode acts on.
  for (eng::Button* b : {v.move_mode_button, v.remove_mode_button, v.merge_mode_button}) {
    if (!b) continue;
    b->focus_entered.connect(&run, [&run, b] {
      eng::Control* card = first_card(run);
      b->focus_neighbor_left = card && card->is_inside_tree() ? card->get_path() : std::string();
    });
  }
  auto* timer = run.add_child_new<eng::Timer>("CursorHideTimer");
  timer->set_one_shot(true);
  timer->set_clock(eng::Clock::REAL);
  timer->timeout.connect(&run, [&run] { run.controller._on_cursor_hide_timer_timeout(); });
  s.cursor_timer = [timer](double seconds) {
    if (seconds > 0)
      timer->start(seconds);
    else
      timer->stop();
  };
}

}  // namespace qm
