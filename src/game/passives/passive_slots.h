#pragma once
// The run screen's passive slots and the queue of passive steps. The regular slots
// stand in a growing grid (`PassiveMySkills`), held ones first in the order they came,
// free ones after; one weekly slot beside the calendar holds the week's event. Adding a
// passive that is held already only raises its slot's copy count. The fields the
// passives' functions read stay on the run screen (`all_passive_buttons`,
// `all_passive_indexes`, `queued_passive_list`, `passive_slot`); this keeps the rules.
//
// Passive steps: a reserve hook appends its slot to `queued_passive_list` once per step
// wanted, and the tick clock runs one step per firing, ahead of combos and bars. The
// number of steps still to run is the length of that list, so the two can never
// disagree. When a step empties the list the card play goes on (`play_next_skill2`).

#include <functional>
#include <string_view>
#include <tuple>
#include <vector>

#include "game/core/seam_list.h"

namespace eng {
class Control;
class RichTextLabel;
}  // namespace eng

namespace qm {

class MainScreen;
class MyPassiveButton;

class PassiveSlots {
 public:
  static constexpr int START_SLOTS = 5;
  static constexpr int GROW_BY = 5;
  static constexpr int GRID_COLUMNS = 10;
  static constexpr float MAX_GRID_HEIGHT = 81.0f;
  static constexpr float H_SEPARATION = 8.0f;

  struct Seams {
    // The card play after the last passive step of a run of steps (queue play).
    std::function<void()> play_next_skill2;
    // The calendar panel moves aside for the weekly slot (true) and back (false).
    std::function<void(bool aside)> move_calendar;
    // Every seam by name, for the check that each one is connected (seam_list.h).
    static constexpr auto named() {
      constexpr auto list = std::tuple{NamedSeam{"play_next_skill2", &Seams::play_next_skill2},
                                       NamedSeam{"move_calendar", &Seams::move_calendar}};
      static_assert(lists_every_member(list), "each seam is named once in named()");
      return list;
    }
  };

  explicit PassiveSlots(MainScreen& mainscreen);

  // Builds the grid, the weekly panel and the advisor counter on `screen`.
  void build(eng::Control& screen);

  // Acquiring and removing
  MyPassiveButton* add_new_passive_button(int skill_index, bool temp_disabled = false);
  MyPassiveButton* add_new_weekly_passive_button(int skill_index, bool temp_disabled = false);
  void remove_passive(MyPassiveButton* target);
  // A saved passive back as it was: re-added (its connect hook runs), then its two
  // stacks, sell price and copy count (a count above 1 connects once more). An id the
  // catalogue does not know is left out, with a console line.
  MyPassiveButton* restore_passive(int skill_index, double stack, double alt_stack,
                                   double sellprice, double perk_count);

  // The day reset's passive part: awake again, nothing served, per-day counters at 0,
  // and the slots marked for deletion removed.
  void reset_passive_flags();

  // Passive steps
  void queue_passive_step(MyPassiveButton* button);
  int queued_passive_tick() const;
  void trigger_next_passive_rework();
  void clear_passive_queue();

  // Slot counters
  void update_counters();

  // Lookup
  MyPassiveButton* find_held(int passive_id) const;
  std::vector<MyPassiveButton*> grid_slots() const;
  int held_in_grid() const;

  // The grid places its slots itself: rows may overlap (a negative spacing).
  eng::Control* passive_my_skills = nullptr;
  float v_separation = 0;
  eng::Control* weekly_passive = nullptr;
  MyPassiveButton* weekly_passive_button = nullptr;
  eng::RichTextLabel* passive_module_count = nullptr;
  Seams seams;

 private:
  MyPassiveButton* new_grid_slot();
  void fit_grid_spacing();
  void layout_grid();
  void fill_slot(MyPassiveButton& slot, int skill_index, bool temp_disabled);

  MainScreen& mainscreen_;
};

}  // namespace qm
