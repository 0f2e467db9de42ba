/*
 * Keeps the level, the experience and the experience needed as plain numbers and copies them into
 * a bar and a tooltip on each change. Reaching the needed amount triggers nothing here; the level
 * changes only through set_level(). The setters also work before build(), which ends by showing
 * whatever values are then stored.
 */
#include "game/profile/level_up.h"

#include "engine/io/translation.h"
#include "engine/ui/progress_bar.h"
#include "engine/ui/rich_text_label.h"
#include "game/core/game_numbers.h"
#include "game/market/trade_readouts.h"
#include "game/profile/life_layer.h"

namespace qm {

void LevelUp::build(eng::Control& parent) {
  level_up = parent.add_child_new<eng::Control>("LevelUp");
  level_up->set_size({300.0f, 40.0f});
  level_up->hide();
  exp_progress = level_up->add_child_new<eng::ProgressBar>("EXPProgress");
  exp_progress->set_size({300.0f, 12.0f});
  tooltip_label = level_up->add_child_new<eng::RichTextLabel>("", "tooltip_label");
  tooltip_label->set_position({0.0f, 16.0f});
  tooltip_label->set_size({300.0f, 120.0f});
  tooltip_label->set_mouse_filter(eng::Control::MOUSE_FILTER_IGNORE);
  refresh_bar();
  setup_lvl_up();
}

void LevelUp::set_level(Int value) {
  // Stored first, because the tooltip is rewritten through set_required_exp() below and reads the
  // new level then.
  level_ = value;
  // Overwrites the current count, and the call below puts required_exp back to 150, so saved
  // values of either have to be set after set_level().
  life_.skill_reroll_count = life_.max_skill_reroll_count;
  // Only level 0 is ever reached; a level above it needs as much again.
  set_required_exp(START_REQUIRED_EXP);
}

void LevelUp::set_experience(Int value) {
  experience_ = value;
  refresh_bar();
  setup_lvl_up();
}

void LevelUp::set_required_exp(Int value) {
  required_exp_ = value;
  refresh_bar();
  setup_lvl_up();
}

void LevelUp::refresh_bar() {
  if (!exp_progress) return;
  // The maximum first, so that the value is not clipped by the old one.
  exp_progress->set_max(static_cast<double>(required_exp_));
  exp_progress->set_value(static_cast<double>(experience_));
}

std::string LevelUp::tooltip_text() const {
  // The numbers are joined on after tr(), so the translation keys stay the same whatever the
  // values are.
  return eng::tr("LEVEL: ") + GameNumbers::text(level_) + "[color=gray][font_size=20]\n(EXP: " +
         TradeReadouts::format_number_big(static_cast<double>(experience_)) + "/" +
         TradeReadouts::format_number_big(static_cast<double>(required_exp_)) + ")\n\n" +
         eng::tr(TOOLTIP_TAIL);
}

void LevelUp::setup_lvl_up() {
  if (tooltip_label) tooltip_label->set_text(tooltip_text());
}

}  // namespace qm
