/*
 * Plays one held pill through its menu by imitating the pointer: the entry signal, a click, then
 * use, sale or closing, with the exit signal last. The entry must come before the click, and every
 * path that entered also leaves. All picks come from the generator passed in.
 */
#include "pill_play.h"

#include <vector>

#include "engine/core/input_event.h"
#include "engine/core/scene_tree.h"
#include "engine/io/random.h"
#include "engine/ui/button.h"
#include "engine/ui/texture_rect.h"
#include "game/core/main_screen.h"
#include "game/turn/pill.h"
#include "game/turn/pill_row.h"

namespace autoplay {
namespace {

void left_click(qm::MainScreen& run) {
  for (bool down : {true, false}) {
    eng::InputEvent e;
    e.kind = eng::InputEvent::Kind::Action;
    e.action = "left_click";
    e.pressed = down;
    run.get_tree()->push_input(e);
  }
}

}  // namespace

bool PillPlay::step(qm::MainScreen& run, eng::Rng& choices) {
  if (!run.pill_row || choices.randi_range(1, 3) != 1) return false;
  std::vector<qm::pill*> held;
  for (qm::pill* slot : run.pill_row->all_pill_buttons)
    if (slot->has_pill() && !slot->is_disabled) held.push_back(slot);
  if (held.empty()) return false;
  qm::pill* slot =
      held[static_cast<std::size_t>(choices.randi_range(0, static_cast<int>(held.size()) - 1))];
  // The pointer onto the pill and a click: its menu opens.
  slot->pill_image->mouse_entered.emit();
  left_click(run);
  if (!slot->menu_open()) {
    slot->pill_image->mouse_exited.emit();
    return false;
  }
  // Read before the press, so the count does not depend on what the press does to the slot.
  const int id = slot->myindex;
  // An enabled USE is taken three times in four. What is left, like a disabled USE, splits evenly
  // between SELL and closing: one in eight each when USE is enabled.
  if (!slot->use_button->is_disabled() && choices.randi_range(1, 4) != 1) {
    slot->use_button->pressed.emit();
    if (id >= 0 && id < static_cast<int>(counts_.used.size())) counts_.used[static_cast<std::size_t>(id)] += 1;
  } else if (choices.randi_range(1, 2) == 1) {
    slot->sell_button->pressed.emit();
    counts_.sold += 1;
  } else {
    slot->pill_image->mouse_exited.emit();
    left_click(run);  // a click elsewhere closes the menu
    return true;
  }
  slot->pill_image->mouse_exited.emit();
  return true;
}

}  // namespace autoplay
