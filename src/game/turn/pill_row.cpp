/*
 * Keeps the box of slots and the list of held ids in step as slots are made, filled, removed and
 * wiped; a slot that is used or sold updates the same list and order itself. The order of the
 * box's children carries meaning: adding takes the first empty child and moves it to the end, and
 * shrinking takes children from the front. `all_pill_buttons` stays in creation order, so an index
 * into one does not fit the other.
 */
#include "game/turn/pill_row.h"

#include <algorithm>
#include <memory>

#include "engine/core/scene_tree.h"
#include "engine/audio/audio_server.h"
#include "engine/core/input_event.h"
#include "engine/io/log.h"
#include "engine/ui/base_button.h"
#include "engine/ui/hbox_container.h"
#include "game/core/services.h"
#include "game/pills/pill_dic.h"
#include "game/turn/pill.h"

namespace qm {
namespace {

constexpr int SPACING_STEPS = 4000;

}  // namespace

PillRow::PillRow(std::string name) : eng::Node(std::move(name)) {
  pill_hbox = add_child_new<eng::HBoxContainer>("PillHbox");
  for (int i = 0; i < DEFAULT_MAX_PILL; ++i) {
    pill* slot = new_slot("pill_" + std::to_string(i));
    slot->setup();
  }
  // The next slot becomes `pill_2`. The counter only rises, so the name of a removed slot does not
  // come back.
  serial_ = DEFAULT_MAX_PILL;
  setup_pill_ui();
}

pill* PillRow::new_slot(const std::string& name) {
  pill* slot = pill_hbox->add_child_new<pill>(name);
  slot->mainscreen = mainscreen;
  all_pill_buttons.push_back(slot);
  // When the row grows, this fires before the slot moves to the front and before `max_pill_`
  // changes, so listeners still read the old maximum.
  slots_changed.emit();
  return slot;
}

void PillRow::set_max_pill(int value) {
  const int old = max_pill_;
  if (value > old) {
    for (int i = old; i < value; ++i) {
      pill* slot = new_slot("pill_" + std::to_string(serial_++));
      slot->setup();
      pill_hbox->move_child(slot, 0);
      setup_pill_ui();
    }
  } else if (value < old) {
    // From 3 down to 1 two slots go; zero or less clears the row.
    const int remove = value <= 0 ? static_cast<int>(pill_hbox->get_child_count()) : old - value;
    for (int i = 0; i < remove && pill_hbox->get_child_count() > 0; ++i) {
      auto* front = static_cast<pill*>(pill_hbox->get_child(0));
      std::erase(all_pill_buttons, front);
      if (front->has_pill()) {
        auto held = std::find(all_pill_indexes.begin(), all_pill_indexes.end(), front->myindex);
        if (held != all_pill_indexes.end()) all_pill_indexes.erase(held);
      }
      audio().play_sound("audio_pill_delete");
      // Out of the row at once; freed at the end of the frame, since the change may
      // come from the slot's own handler.
      std::shared_ptr<eng::Node> gone(pill_hbox->remove_child(front).release());
      // The deferred call holds its own copy of the pointer, which keeps the node alive until it
      // has run.
      if (eng::SceneTree* tree = get_tree()) tree->call_deferred([gone] {});
      slots_changed.emit();
    }
  }
  max_pill_ = std::max(value, 0);
  setup_pill_ui();
}

void PillRow::setup_pill_ui() {
  float spacing = START_SPACING;
  pill_hbox->set_separation(spacing);
  // Five slots of 60 with gaps of 60 need 540, so the gap falls to 50, where the row is 500 wide.
  // It may turn negative, and the slots then overlap.
  for (int i = 0; i < SPACING_STEPS && pill_hbox->get_minimum_size().x > MAX_WIDTH; ++i) {
    spacing -= 1;
    pill_hbox->set_separation(spacing);
  }
}

pill* PillRow::add_new_pill(int index) {
  if (!PillsDic::instance().has_pill(index) || index == PillsDic::LOCKED_ID) {
    eng::log_warn("pill " + std::to_string(index) + " is not in the pill table; it is not added");
    return nullptr;
  }
  for (eng::Node* child : pill_hbox->get_children()) {
    auto* slot = static_cast<pill*>(child);
    if (slot->has_pill()) continue;
    slot->mainscreen = mainscreen;
    slot->myindex = index;
    all_pill_indexes.push_back(index);
    slot->setup();
    pill_hbox->move_child(slot, -1);
    return slot;
  }
  eng::log_info("Every pill slot is taken; pill " + std::to_string(index) + " is not added");
  return nullptr;
}

void PillRow::_input(eng::InputEvent& event) {
  if (!event.is_action_pressed("ControllerPill") || pill_hbox->get_child_count() == 0) return;
  auto* last = static_cast<pill*>(pill_hbox->get_child(-1));
  last->focus_button->grab_focus();
}

void PillRow::set_slots_disabled(bool disabled) {
  for (pill* slot : all_pill_buttons) {
    slot->is_disabled = disabled;
    if (disabled) slot->close_menu();
  }
}

void PillRow::wipe_pills() {
  // A copy: each emptied slot moves to the front of the row.
  const std::vector<pill*> slots = all_pill_buttons;
  for (pill* slot : slots) slot->wipe();
  // Added after the loop, so the new slot misses the lock; standing in front, it is the first that
  // add_new_pill fills.
  set_max_pill(max_pill_ + 1);
}

}  // namespace qm
