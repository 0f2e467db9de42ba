/*
 * Finds or makes the cover among the run screen's direct children, then shows it while its hold
 * count is above zero.
 */
#include "game/core/click_blocker.h"

#include "engine/core/input_event.h"
#include "game/core/main_screen.h"

namespace qm {

ClickBlocker& ClickBlocker::of(MainScreen& run) {
  for (eng::Node* child : run.get_children())
    if (auto* blocker = dynamic_cast<ClickBlocker*>(child)) return *blocker;
  return *run.add_child_new<ClickBlocker>();
}

ClickBlocker::ClickBlocker(std::string name) : eng::Control(std::move(name)) {
  set_position({0.0f, 0.0f});
  set_size(SCREEN_SIZE);
  set_mouse_filter(MOUSE_FILTER_STOP);
  hide();
}

void ClickBlocker::hold() {
  holds_ += 1;
  // The last child draws on top and is the first to see the input.
  if (eng::Node* parent = get_parent()) parent->move_child(this, -1);
  show();
}

void ClickBlocker::release() {
  // An unmatched release is ignored; a count of -1 would let the next hold reach only 0, and input
  // would pass through.
  if (holds_ <= 0) return;
  holds_ -= 1;
  if (holds_ == 0) hide();
}

void ClickBlocker::_input(eng::InputEvent& event) {
  if (holds_ > 0) event.handled = true;
}

}  // namespace qm
