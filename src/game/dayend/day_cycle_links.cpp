#include "game/dayend/day_cycle_links.h"

#include "engine/core/owner_watch.h"
#include "engine/core/task.h"
#include "engine/ui/button.h"
#include "game/core/main_screen.h"
#include "game/dayend/day_cycle.h"
#include "game/turn/day_play.h"

namespace qm {

void link_day_cycle(DayCycle& cycle, DayPlay& day) {
  // Each side calls the other only while that one lives.
  const eng::OwnerWatch cycle_alive(&cycle);
  const eng::OwnerWatch day_alive(&day);
  day.seams.reroll_hand = [&cycle, cycle_alive] {
    if (cycle_alive.alive()) eng::start(&cycle, cycle._on_reroll_hand());
  };
  day.seams.load_day_end_shop = [&cycle, cycle_alive] {
    if (cycle_alive.alive()) eng::start(&cycle, cycle.load_day_end_shop());
  };
  day.seams.free_shop = [&cycle, cycle_alive] {
    if (!cycle_alive.alive()) return;
    cycle.free_shop();
    // The packs bought in the visit raised the pack price for that visit only.
    cycle.run().shop_defaults.temp_additional_perk_cost = 0;
  };
  // While the shop is open it decides whether the start-day button can be pressed; the
  // day takes the press when the button itself is enabled.
  auto selected = day.seams.ensure_selected_stock;
  day.seams.ensure_selected_stock = [selected, &cycle, &day, cycle_alive] {
    if (cycle_alive.alive() && cycle.end_day_shop() && cycle.run().view.start_day_button &&
        !cycle.run().view.start_day_button->is_disabled())
      day.desk.start_day.enabled = true;
    return selected ? selected() : true;
  };
  cycle.seams.start_day = [&day, day_alive] {
    if (day_alive.alive()) day._on_start_day_button_pressed();
  };
  cycle.seams.opening_price = [&day, day_alive] {
    return day_alive.alive() ? day.opening_price() : 100.0;
  };
}

}  // namespace qm
