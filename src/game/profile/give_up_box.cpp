/*
 * Builds a hidden confirmation box and a hidden countdown panel, and leads both to one restart.
 * The surrender handler picks the text and shows the box; the coverer and BACK hide it, while
 * CONFIRM calls restart(). set_restart_time() reaches the same restart() when the rounded time is
 * 0, and the restarting_ flag lets the replay seam run at most once. build() has to come before
 * the box handlers, since they use the widgets it creates.
 */
#include "game/profile/give_up_box.h"

#include <charconv>
#include <cmath>

#include "engine/io/log.h"
#include "engine/io/translation.h"
#include "engine/ui/button.h"
#include "engine/ui/panel.h"
#include "engine/ui/rich_text_label.h"

namespace qm {
namespace {

constexpr eng::Vec2 SCREEN{1920.0f, 1080.0f};
constexpr eng::Vec2 BOX{620.0f, 280.0f};
// Over the trade view, the chart's middle.
constexpr eng::Vec2 BOX_AT{(1280.0f - BOX.x) / 2, 300.0f};
constexpr eng::Color COVER_TINT{0.0f, 0.0f, 0.0f, 0.5f};
constexpr const char* NORMAL_TEXT =
    "[center]QUICK RESTART\n[font_size=20]\nTHIS WILL INCREASE YOUR LIFETIME LOSS COUNT.";
constexpr const char* ENDLESS_TEXT =
    "[center]QUICK RESTART\n[font_size=20]\nTHIS WILL NOT INCREASE YOUR LIFETIME LOSS COUNT, AS "
    "YOU ARE IN INFINITY MODE.";

eng::Button* add_button(eng::Control& parent, const char* name, const char* text, eng::Rect2 rect) {
  auto* b = parent.add_child_new<eng::Button>(eng::tr(text), name);
  b->set_position(rect.position);
  b->set_size(rect.size);
  b->set_font_size(24);
  return b;
}

}  // namespace

void GiveUpBox::build(eng::Control& screen) {
  giveup_screen = screen.add_child_new<eng::Control>("GiveupScreen");
  giveup_screen->set_size(SCREEN);
  giveup_screen->set_mouse_filter(eng::Control::MOUSE_FILTER_IGNORE);
  giveup_screen->set_z_index(LAYER);
  giveup_screen->hide();
  giveup_coverer = giveup_screen->add_child_new<eng::Button>("", "GiveupCoverer");
  giveup_coverer->set_size(SCREEN);
  giveup_coverer->set_self_modulate(COVER_TINT);
  auto* box = giveup_screen->add_child_new<eng::Panel>("GiveupBox");
  box->set_position(BOX_AT);
  box->set_size(BOX);
  giveup_text = box->add_child_new<eng::RichTextLabel>("", "GiveupText");
  giveup_text->set_position({20.0f, 24.0f});
  giveup_text->set_size({BOX.x - 40.0f, 150.0f});
  giveup_text->set_font_size(32);
  giveup_text->set_mouse_filter(eng::Control::MOUSE_FILTER_IGNORE);
  // Both buttons sit 60 from their side of the 620-wide box: CONFIRM spans x 60 to 280 and BACK
  // 340 to 560, both with y from 200 to 256.
  giveup_confirm = add_button(*box, "GiveupConfirm", "CONFIRM", {{60, BOX.y - 80}, {220, 56}});
  giveup_back = add_button(*box, "GiveupBack", "BACK", {{BOX.x - 280, BOX.y - 80}, {220, 56}});

  restart_blocker = screen.add_child_new<eng::Panel>("RestartBlocker");
  restart_blocker->set_position({(SCREEN.x - 240.0f) / 2, 40.0f});
  restart_blocker->set_size({240.0f, 70.0f});
  restart_blocker->set_z_index(LAYER);
  restart_blocker->hide();
  restart_timer_text = restart_blocker->add_child_new<eng::RichTextLabel>("", "TimerText");
  restart_timer_text->set_position({10.0f, 10.0f});
  restart_timer_text->set_size({220.0f, 50.0f});
  restart_timer_text->set_font_size(36);
  restart_timer_text->set_mouse_filter(eng::Control::MOUSE_FILTER_IGNORE);
  restart_timer_text->set_text("[center]" + countdown_text(restart_time_));

  // The handlers capture this, so the object has to stay at the same address for as long as the
  // buttons can fire.
  giveup_coverer->pressed.connect(&screen, [this] { _on_giveup_coverer_pressed(); });
  giveup_back->pressed.connect(&screen, [this] { _on_giveup_back_pressed(); });
  giveup_confirm->pressed.connect(&screen, [this] { _on_giveup_confirm_pressed(); });
}

bool GiveUpBox::is_open() const {
  return giveup_screen && giveup_screen->is_visible();
}

void GiveUpBox::_on_surrender_button_pressed() {
  giveup_screen->show();
  // An unconnected seam counts as not endless, so the text then warns of the loss.
  if (seams.is_endless && seams.is_endless()) {
    giveup_text->set_text(eng::tr(ENDLESS_TEXT));
    eng::log_info("GIVING UP IN ENDLESS");
  } else {
    giveup_text->set_text(eng::tr(NORMAL_TEXT));
    eng::log_info("GIVING UP IN NORMAL");
  }
  // The accept action confirms.
  giveup_confirm->set_focus_mode(eng::Control::FOCUS_ALL);
  giveup_back->set_focus_mode(eng::Control::FOCUS_ALL);
  giveup_confirm->grab_focus();
}

void GiveUpBox::close() {
  giveup_screen->hide();
}

void GiveUpBox::_on_giveup_coverer_pressed() { close(); }
void GiveUpBox::_on_giveup_back_pressed() { close(); }

void GiveUpBox::_on_giveup_confirm_pressed() {
  restart();
}

void GiveUpBox::restart() {
  if (restarting_) return;
  // Set before the call, so a second request arriving while replay runs is already turned away.
  restarting_ = true;
  if (seams.replay) seams.replay();
}

std::string GiveUpBox::countdown_text(double seconds) {
  char buf[64];
  // Without a precision, to_chars gives the shortest text that reads back as the same double: 3.0
  // becomes "3" and 2.5 stays "2.5".
  auto [end, ec] = std::to_chars(buf, buf + sizeof buf, seconds);
  std::string text = ec == std::errc() ? std::string(buf, end) : std::string("0");
  // Whole numbers get their decimal part before the padding, which would otherwise turn "3" into
  // "3000". So 3 goes to "3.0" and then "3.00", while 10 is long enough at "10.0".
  if (text.find_first_of(".eE") == std::string::npos) text += ".0";
  if (text.size() == 1) text += '.';
  while (text.size() < 4) text += '0';
  return text;
}

void GiveUpBox::set_restart_time(double seconds) {
  // NaN or infinity would never compare equal to 0 below, so the last usable time is kept.
  if (!std::isfinite(seconds)) {
    eng::log_warn("restart countdown: " + std::to_string(seconds) + " is no time; it stays at " +
                  countdown_text(restart_time_));
    return;
  }
  // A time under half a hundredth lands on 0: 0.004 becomes 0.4, rounds to 0 and so restarts the
  // run, while 0.126 becomes 0.13.
  restart_time_ = std::round(seconds * 100.0) / 100.0;
  // For example, -0.004 rounds to negative zero, which equals 0 but keeps its sign when printed.
  if (restart_time_ == 0) restart_time_ = 0;  // no "-0.0"
  if (restart_timer_text) restart_timer_text->set_text("[center]" + countdown_text(restart_time_));
  // Comes last, so the panel already reads "0.00" when replay is called.
  if (restart_time_ == 0) restart();
}

}  // namespace qm
