/*
 * Keeps each held passive's slot button in step with the run screen's list of ids and list of
 * buttons. Adding sends a weekly event to its own slot, raises the copy count of a passive already
 * held, or fills the first free grid slot; removing undoes all of that, standing effect included.
 * The first free slot is found by counting, so held slots must stay ahead of free ones among the
 * grid's children. Queued passive steps run one per call from the front, and the step that empties
 * the queue hands control back to card play.
 */
#include "game/passives/passive_slots.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/audio/audio_server.h"
#include "engine/io/log.h"
#include "engine/io/translation.h"
#include "engine/ui/rich_text_label.h"
#include "game/core/game_numbers.h"
#include "game/core/main_screen.h"
#include "game/core/services.h"
#include "game/passives/my_passive_button.h"
#include "game/passives/passive_dic.h"
#include "game/passives/passive_functions.h"
#include "game/turn/tick_clock.h"

namespace qm {

PassiveSlots::PassiveSlots(MainScreen& mainscreen) : mainscreen_(mainscreen) {}

void PassiveSlots::build(eng::Control& screen) {
  passive_my_skills = screen.add_child_new<eng::Control>("PassiveMySkills");
  passive_my_skills->set_mouse_filter(eng::Control::MOUSE_FILTER_IGNORE);
  passive_my_skills->set_position({1300, 640});  // the band under START DAY
  for (int i = 0; i < START_SLOTS; ++i) new_grid_slot();
  fit_grid_spacing();

  weekly_passive = screen.add_child_new<eng::Control>("WeeklyPassive");
  weekly_passive->set_position({1300, 360});
  weekly_passive->set_size(MyPassiveButton::SLOT_SIZE);
  weekly_passive->hide();
  // The weekly button is a child of its own panel, so grid_slots() does not return it and it never
  // counts as a free grid slot.
  weekly_passive_button = weekly_passive->add_child_new<MyPassiveButton>("WeeklyPassiveButton");
  weekly_passive_button->hide();

  passive_module_count = screen.add_child_new<eng::RichTextLabel>("PassiveModuleCount");
  passive_module_count->set_position({1300, 430});  // beside the run's SLOTS counter
  passive_module_count->set_size({560, 30});
  passive_module_count->set_font_size(20);
  update_counters();
}

// ---- slots -----------------------------------------------------------------------

MyPassiveButton* PassiveSlots::new_grid_slot() {
  auto* slot = passive_my_skills->add_child_new<MyPassiveButton>("MyPassiveButton");
  return slot;
}

// The order of the children is the order of the slots. Before build() there is no grid and the
// list is empty.
std::vector<MyPassiveButton*> PassiveSlots::grid_slots() const {
  std::vector<MyPassiveButton*> slots;
  if (!passive_my_skills) return slots;
  for (eng::Node* child : passive_my_skills->get_children())
    if (auto* slot = dynamic_cast<MyPassiveButton*>(child)) slots.push_back(slot);
  return slots;
}

// Since held slots come first, this count is also the index of the first free slot, which is how
// add_new_passive_button uses it. The weekly button shares the run screen's list and has to be
// left out.
int PassiveSlots::held_in_grid() const {
  int count = 0;
  for (MyPassiveButton* b : mainscreen_.all_passive_buttons)
    if (b != weekly_passive_button) ++count;
  return count;
}

MyPassiveButton* PassiveSlots::find_held(int passive_id) const {
  for (MyPassiveButton* b : mainscreen_.all_passive_buttons)
    if (b->myindex == passive_id) return b;
  return nullptr;
}

// Rounds the row count up, so 11 slots give (11 + 9) / 10 = 2 rows, then narrows the gap one unit
// at a time from 0 until the rows fit. A single row has no gap to narrow, so it is left alone even
// if it is too tall.
void PassiveSlots::fit_grid_spacing() {
  const int count = static_cast<int>(grid_slots().size());
  const int rows = (count + GRID_COLUMNS - 1) / GRID_COLUMNS;
  // Rows overlap rather than let the grid grow past its band of the screen.
  float separation = 0;
  auto height = [&](float sep) { return rows * MyPassiveButton::SLOT_SIZE.y + (rows - 1) * sep; };
  while (rows > 1 && height(separation) > MAX_GRID_HEIGHT) separation -= 1;
  v_separation = separation;
  layout_grid();
}

// Places slots row by row from their index: slot 13 goes to row 1, column 3. It has to run again
// whenever the children are reordered or added.
void PassiveSlots::layout_grid() {
  const eng::Vec2 size = MyPassiveButton::SLOT_SIZE;
  int i = 0;
  for (MyPassiveButton* slot : grid_slots()) {
    const int row = i / GRID_COLUMNS, col = i % GRID_COLUMNS;
    slot->set_position({col * (size.x + H_SEPARATION), row * (size.y + v_separation)});
    ++i;
  }
  const int rows = (i + GRID_COLUMNS - 1) / GRID_COLUMNS;
  // The width is that of a full row, without a gap after the last column, even when fewer slots
  // exist. With no rows the gap count is held at 0 instead of -1.
  passive_my_skills->set_size({GRID_COLUMNS * (size.x + H_SEPARATION) - H_SEPARATION,
                               rows * size.y + (rows > 0 ? rows - 1 : 0) * v_separation});
}

void PassiveSlots::fill_slot(MyPassiveButton& slot, int skill_index, bool temp_disabled) {
  slot.show();
  if (temp_disabled) slot.temp_disabled = true;
  slot.set_mainscreen(&mainscreen_);
  slot.set_myindex(skill_index);
  mainscreen_.all_passive_indexes.push_back(skill_index);
  mainscreen_.all_passive_buttons.push_back(&slot);
  slot.setup_button();
}

// Returns the slot that now holds the passive, or null when nothing was added, so callers must
// test the result. The run's passive_slot limit is not consulted here.
MyPassiveButton* PassiveSlots::add_new_passive_button(int skill_index, bool temp_disabled) {
  if (!PassiveDic::instance().find_item(skill_index)) {
    eng::log_warn("Passive " + std::to_string(skill_index) +
                  " is not in the catalogue; it is not added");
    return nullptr;
  }
  if (PassiveDic::is_weekly_event(skill_index))
    return add_new_weekly_passive_button(skill_index, temp_disabled);

  // An extra copy lives in the slot already held, so neither list gets a second entry and
  // temp_disabled has no effect.
  if (MyPassiveButton* held = find_held(skill_index)) {
    held->set_perk_count(held->perk_count + 1);
    update_counters();
    return held;
  }

  if (!passive_my_skills) {
    eng::log_warn("NO NEW PASSIVE BUTTON TARGET");
    return nullptr;
  }
  const int held = held_in_grid();
  // With 5 slots all held, held is 5, so five more are made and the new passive takes index 5. The
  // spacing is refitted because growth can start another row.
  if (held >= static_cast<int>(grid_slots().size())) {
    for (int i = 0; i < GROW_BY; ++i) new_grid_slot();
    fit_grid_spacing();
  }
  // Read again after a possible growth, so that the new slots are in the list.
  std::vector<MyPassiveButton*> slots = grid_slots();
  if (held >= static_cast<int>(slots.size())) {
    eng::log_warn("NO NEW PASSIVE BUTTON TARGET");
    return nullptr;
  }
  MyPassiveButton* target = slots[static_cast<std::size_t>(held)];
  fill_slot(*target, skill_index, temp_disabled);
  target->set_perk_count(1);
  update_counters();
  return target;
}

MyPassiveButton* PassiveSlots::add_new_weekly_passive_button(int skill_index, bool temp_disabled) {
  if (!weekly_passive_button) {
    eng::log_warn("NO NEW PASSIVE BUTTON TARGET");
    return nullptr;
  }
  if (weekly_passive_button->has_passive()) {
    // One event a week: a second one would leave the first connected for good.
    eng::log_warn("The weekly slot holds " + std::to_string(weekly_passive_button->myindex) +
                  " already; " + std::to_string(skill_index) + " is not added");
    return nullptr;
  }
  weekly_passive->show();
  if (seams.move_calendar) seams.move_calendar(true);
  fill_slot(*weekly_passive_button, skill_index, temp_disabled);
  // The weekly slot gets no copy count; its signals and its standing effect of one copy are set up
  // directly here.
  weekly_passive_button->connect_signal();
  PassiveEffects::instance().standing_effect(skill_index, &mainscreen_, weekly_passive_button, 1);
  update_counters();
  return weekly_passive_button;
}

void PassiveSlots::remove_passive(MyPassiveButton* target) {
  if (!target || !target->has_passive()) return;
  const int id = target->myindex;
  if (target == weekly_passive_button) {
    weekly_passive_button->hide();
    weekly_passive->hide();
    if (seams.move_calendar) seams.move_calendar(false);
  } else if (passive_my_skills && target->get_parent() == passive_my_skills) {
    // The emptied slot goes behind all others. With slots A, B, C held and two free, removing A
    // leaves B, C, free, free, A, so a held count of 2 again points at a free slot.
    passive_my_skills->move_child(target, -1);
    layout_grid();
  }
  auto& indexes = mainscreen_.all_passive_indexes;
  if (auto it = std::find(indexes.begin(), indexes.end(), id); it != indexes.end())
    indexes.erase(it);
  target->disconnect_signal();
  // Every copy's standing effect goes with the passive, however many copies there were.
  // The effect sees the count after the change, as for any other change of copies.
  const double copies = target == weekly_passive_button ? 1 : target->perk_count;
  target->perk_count = 0;
  // This has to come before clear_passive: an effect such as the one of perk 2001 works out what
  // to take back from the stack still on the button.
  PassiveEffects::instance().standing_effect(id, &mainscreen_, target, -copies);
  target->clear_passive();
  auto& buttons = mainscreen_.all_passive_buttons;
  buttons.erase(std::remove(buttons.begin(), buttons.end(), target), buttons.end());
  update_counters();
}

MyPassiveButton* PassiveSlots::restore_passive(int skill_index, double stack, double alt_stack,
                                               double sellprice, double perk_count) {
  MyPassiveButton* button = add_new_passive_button(skill_index);
  if (!button) return nullptr;
  button->stack = stack;
  button->alt_stack = alt_stack;
  button->sellprice = sellprice;
  // A held regular passive has at least one copy, whatever a damaged file says.
  if (!button->is_weekly()) button->set_perk_count(std::max(1.0, perk_count));
  // Written a second time so that the saved stack stands even if setting the copy count changed
  // it.
  button->stack = stack;
  update_counters();
  return button;
}

void PassiveSlots::reset_passive_flags() {
  // A copy of the list, because remove_passive erases from the original and would upset a loop
  // running over it.
  const std::vector<MyPassiveButton*> held = mainscreen_.all_passive_buttons;
  for (MyPassiveButton* b : held) {
    b->applied_nodes.clear();
    b->temp_disabled = false;
    b->temp_stacks = 0;
    if (b->to_be_deleted) {
      remove_passive(b);
      b->show();
      b->to_be_deleted = false;
    }
  }
}

// ---- passive steps ---------------------------------------------------------------

void PassiveSlots::queue_passive_step(MyPassiveButton* button) {
  if (button) mainscreen_.queued_passive_list.push_back(button);
}

int PassiveSlots::queued_passive_tick() const {
  return static_cast<int>(mainscreen_.queued_passive_list.size());
}

void PassiveSlots::clear_passive_queue() {
  mainscreen_.queued_passive_list.clear();
}

// Runs the front step. Its entry stays in the queue until the step is done, so
// queued_passive_tick() is at least 1 for code called from inside it. An empty queue returns at
// once, without telling the card play to go on a second time.
void PassiveSlots::trigger_next_passive_rework() {
  auto& list = mainscreen_.queued_passive_list;
  if (list.empty()) return;
  MyPassiveButton* button = list.front();
  audio().play_sound("tick");
  button->bounce();
  button->trigger_passive();
  if (mainscreen_.tick_clock) mainscreen_.tick_clock->count_speed_step();
  // The step may have queued more behind it; only its own entry goes.
  if (auto it = std::find(list.begin(), list.end(), button); it != list.end()) list.erase(it);
  if (list.empty() && seams.play_next_skill2) seams.play_next_skill2();
}

// ---- counters --------------------------------------------------------------------

void PassiveSlots::update_counters() {
  // The counter shows filled slots, the weekly one included, and not copies: a perk held three
  // times adds one.
  const std::string limit = GameNumbers::text(mainscreen_.passive_slot);
  if (passive_module_count) {
    passive_module_count->set_text(
        "[right]" + eng::tr("ADVISOR SLOTS:  ") +
        GameNumbers::text(static_cast<int>(mainscreen_.all_passive_buttons.size())) + "/" + limit);
  }
  // "SLOTS: " is the run screen's own counter.
  mainscreen_.update_slot_text();
}

}  // namespace qm
