#pragma once
// PillRow is the run screen's row of pill slots `PillHbox`: how many slots there are
// (`max_pill`), which pills are held (`all_pill_indexes`, oldest first) and where a new
// pill goes. Empty slots stand at the front of the row and pills at its end, newest
// last, so a row that shrinks loses empty slots first and then the oldest pill.

#include <string>
#include <vector>

#include "engine/core/node.h"
#include "engine/core/signal.h"

namespace eng {
class HBoxContainer;
}

namespace qm {

class MainScreen;
class pill;

class PillRow : public eng::Node {
 public:
  static constexpr int DEFAULT_MAX_PILL = 2;
  static constexpr float START_SPACING = 60.0f;
  static constexpr float MAX_WIDTH = 501.0f;
  static constexpr int DEFAULT_SELL_PRICE = 2;

  // Construction: the row with DEFAULT_MAX_PILL empty slots, `pill_0` and `pill_1`.
  explicit PillRow(std::string name = "PillRow");

  // Slots
  int max_pill() const { return max_pill_; }
  void set_max_pill(int value);
  // The spacing falls from START_SPACING until the row is at most MAX_WIDTH wide.
  void setup_pill_ui();
  // The pill into the first empty slot of the row, which then moves to the end; a full
  // row takes nothing. Callers check first that a slot is free. Answers the slot filled.
  pill* add_new_pill(int index);
  // Every slot locked (no use, no sale, its menu closed) or free again.
  void set_slots_disabled(bool disabled);
  // Every slot in turn locked, its pill deleted (with the deletion sound) and emptied;
  // then one more slot, empty and free, at the front. The emptied slots stay locked
  // until the day's play frees them.
  void wipe_pills();

  eng::HBoxContainer* pill_hbox = nullptr;
  std::vector<pill*> all_pill_buttons;
  std::vector<int> all_pill_indexes;
  int pill_sell_price = DEFAULT_SELL_PRICE;  // tokens paid for a sold pill
  MainScreen* mainscreen = nullptr;
  // A slot joined or left the row.
  eng::Signal<> slots_changed;

 protected:
  // The gamepad's pill action focuses the last slot of the row.
  void _input(eng::InputEvent& event) override;

 private:
  pill* new_slot(const std::string& name);

  int max_pill_ = DEFAULT_MAX_PILL;
  int serial_ = 0;
};

}  // namespace qm
