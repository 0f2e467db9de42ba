/*
 * Builds the side-window group and runs its notice window. `build` must come first, because
 * opening and clearing use its controls without checking them. `trigger_simple_popup` sets the
 * texts, restarts the reveal, shows the window with its cover and borrows the keyboard focus;
 * `clear_open_buttons`, reached from the clear button and the cover alike, hides everything and
 * gives the focus back.
 */
#include "game/profile/simple_popup.h"

#include "engine/audio/audio_server.h"
#include "engine/core/tween.h"
#include "engine/io/translation.h"
#include "engine/ui/button.h"
#include "engine/ui/gui_root.h"
#include "engine/ui/panel.h"
#include "engine/ui/rich_text_label.h"
#include "game/core/services.h"

namespace qm {
namespace {

constexpr eng::Vec2 SCREEN{1920.0f, 1080.0f};
constexpr eng::Vec2 WINDOW{640.0f, 260.0f};
constexpr eng::Color COVER_TINT{0.0f, 0.0f, 0.0f, 0.45f};

}  // namespace

void SimplePopUp::build(eng::Control& screen) {
  button_coverer = screen.add_child_new<eng::Button>("", "ButtonCoverer");
  button_coverer->set_size(SCREEN);
  button_coverer->set_self_modulate(COVER_TINT);
  button_coverer->set_focus_mode(eng::Control::FOCUS_NONE);
  // One level below the group, so the cover at 59 lies under the side windows at 60 and over what
  // is lower.
  button_coverer->set_z_index(LAYER - 1);
  button_coverer->hide();

  secondary_buttons = screen.add_child_new<eng::Control>("SecondaryButtons");
  secondary_buttons->set_size(SCREEN);
  // The group fills the screen above the cover. If it took the mouse itself, presses beside a
  // window would not get through to the cover.
  secondary_buttons->set_mouse_filter(eng::Control::MOUSE_FILTER_IGNORE);
  secondary_buttons->set_z_index(LAYER);

  profile_pop_up_window = secondary_buttons->add_child_new<eng::Panel>("ProfilePopUpWindow");
  // Centred: (1920 - 640) / 2 = 640 and (1080 - 260) / 2 = 410.
  profile_pop_up_window->set_position({(SCREEN.x - WINDOW.x) / 2, (SCREEN.y - WINDOW.y) / 2});
  profile_pop_up_window->set_size(WINDOW);
  profile_pop_up_window->hide();
  simple_pop_up_box = profile_pop_up_window->add_child_new<eng::Control>("SimplePopUpBox");
  simple_pop_up_box->set_size(WINDOW);
  simple_pop_up_box->set_mouse_filter(eng::Control::MOUSE_FILTER_IGNORE);
  pop_up_title = simple_pop_up_box->add_child_new<eng::RichTextLabel>("", "PopUpTitle");
  pop_up_title->set_position({20.0f, 20.0f});
  pop_up_title->set_size({WINDOW.x - 40.0f, 44.0f});
  pop_up_title->set_font_size(32);
  pop_up_title->set_mouse_filter(eng::Control::MOUSE_FILTER_IGNORE);
  pop_up_desc = simple_pop_up_box->add_child_new<eng::RichTextLabel>("", "PopUpDesc");
  pop_up_desc->set_position({20.0f, 76.0f});
  pop_up_desc->set_size({WINDOW.x - 40.0f, 100.0f});
  pop_up_desc->set_font_size(22);
  pop_up_desc->set_mouse_filter(eng::Control::MOUSE_FILTER_IGNORE);
  pop_up_clear_button =
      simple_pop_up_box->add_child_new<eng::Button>(eng::tr("CLEAR"), "PopUpClearButton");
  pop_up_clear_button->set_position({(WINDOW.x - 200.0f) / 2, WINDOW.y - 70.0f});
  pop_up_clear_button->set_size({200.0f, 50.0f});
  pop_up_clear_button->set_font_size(24);
  pop_up_clear_button->set_focus_mode(eng::Control::FOCUS_ALL);

  pop_up_clear_button->pressed.connect(&screen, [this] { clear_open_buttons(); });
  pop_up_clear_button->mouse_entered.connect(&screen, [] { audio().play_sound("hover_audio"); });
  button_coverer->pressed.connect(&screen, [this] { clear_open_buttons(); });
}

bool SimplePopUp::is_open() const {
  // Looks at the notice window alone; another open side window does not count.
  return profile_pop_up_window && profile_pop_up_window->is_visible();
}

void SimplePopUp::trigger_simple_popup(const std::string& title_text,
                                       const std::string& desc_text) {
  pop_up_title->set_text("[center]" + title_text);
  pop_up_desc->set_text("[center]" + desc_text);
  // A reveal still running from an earlier notice is stopped first, or two tweens would set the
  // same visible ratio.
  if (reveal_) reveal_->kill();
  reveal_.reset();
  // A local copy lets the tween's callback hold the label pointer without capturing `this`.
  eng::RichTextLabel* desc = pop_up_desc;
  if (desc->is_inside_tree()) {
    desc->set_visible_ratio(0.0f);
    reveal_ = desc->create_tween();
    reveal_->tween_method<float>(
        desc, [desc](float r) { desc->set_visible_ratio(r); }, 0.0f, 1.0f, REVEAL_SECONDS);
  } else {
    desc->set_visible_ratio(1.0f);  // no time to reveal it in
  }
  profile_pop_up_window->show();
  button_coverer->show();
  // A player on a gamepad clears it with the accept button; the focus comes back after.
  if (eng::GuiRoot* root = pop_up_clear_button->get_gui_root()) {
    eng::Control* owner = root->get_focus_owner();
    // When a second notice arrives while the first is open, the clear button already has the
    // focus. Skipping that case keeps `focus_before_` on the control from before the first notice.
    // With no focus owner at all, the focus is not taken.
    if (owner && owner != pop_up_clear_button) {
      focus_before_ = owner;
      // The pointer alone cannot tell whether its control still exists when the pop-up is cleared;
      // the token can.
      focus_before_life_ = owner->life_token();
      pop_up_clear_button->grab_focus();
    }
  }
}

void SimplePopUp::clear_open_buttons() {
  // Walks the group's children instead of naming windows, so a side window added to the group
  // later is closed here too. Children that are not controls are skipped.
  for (eng::Node* child : secondary_buttons->get_children())
    if (auto* window = dynamic_cast<eng::Control*>(child)) window->hide();
  button_coverer->hide();
  // The token is tested before the pointer is used, since the control may have been destroyed
  // while the notice was open.
  if (focus_before_ && !focus_before_life_.expired()) focus_before_->grab_focus();
  // Forgotten after use, so that a later clearing without a new notice does not move the focus
  // again.
  focus_before_ = nullptr;
  focus_before_life_.reset();
}

}  // namespace qm
