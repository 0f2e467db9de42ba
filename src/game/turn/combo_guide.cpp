/*
 * Builds the combo button inside a holder and fills two hand-mode seams, through which the hand
 * modes reach the button and show or hide it. Pointer and focus signals share one pair of
 * handlers: entering puts a fresh tooltip in the tooltip holder, leaving empties it. build() must
 * run before either handler, since both use the holder it creates.
 */
#include "game/turn/combo_guide.h"

#include "engine/io/translation.h"
#include "engine/ui/button.h"
#include "game/core/main_screen.h"
#include "game/ui/basic_tooltip.h"

namespace qm {
namespace {

constexpr eng::Vec2 GUIDE_SIZE{150.0f, 26.0f};
constexpr int DEFAULT_MIN_CARDS = 4;

}  // namespace

void ComboGuide::build(MainScreen& run, eng::Control& holder, float x, float y) {
  run_ = &run;
  guide_combo = holder.add_child_new<eng::Button>(eng::tr("COMBO?"), "GuideCombo");
  guide_combo->set_position({x, y});
  guide_combo->set_size(GUIDE_SIZE);
  guide_combo->set_font_size(16);
  tooltip_holder = guide_combo->add_child_new<eng::Control>("TooltipHolder");
  tooltip_holder->set_mouse_filter(eng::Control::MOUSE_FILTER_IGNORE);
  tooltip_holder->set_z_index(100);
  guide_combo->mouse_entered.connect(&run, [this] { _on_guide_combo_mouse_entered(); });
  guide_combo->mouse_exited.connect(&run, [this] { _on_guide_combo_mouse_exited(); });
  guide_combo->focus_entered.connect(&run, [this] { _on_guide_combo_mouse_entered(); });
  guide_combo->focus_exited.connect(&run, [this] { _on_guide_combo_mouse_exited(); });
  // Both seams hold this guide's address, so it must stay alive and in place while the run can
  // call them.
  run.hand_modes.seams.guide_combo = [this]() -> eng::Control* { return guide_combo; };
  run.hand_modes.seams.show_guide_combo = [this](bool shown) { show_guide_combo(shown); };
}

std::string ComboGuide::tooltip_text() const {
  // The seam counts the cards before the completing one, so 1 is added: the default 4 is shown as
  // 5.
  const int min_cards = seams.min_cards_for_combo ? seams.min_cards_for_combo() : DEFAULT_MIN_CARDS;
  return eng::tr("[b]CARDS NEEDED FOR COMBO: ") + std::to_string(min_cards + 1) + "\n\n[/b]" +
         eng::tr(
             "COMBOS ARE CREATED WHEN CARDS OF THE SAME [color=gold]TYPE[/color] ARE SET IN A "
             "ROW.\nALL CARDS IN A COMBO WILL TRIGGER ONCE MORE.");
}

void ComboGuide::_on_guide_combo_mouse_entered() {
  // Pointer and focus can both enter the button; clearing first keeps one tooltip at a time.
  _on_guide_combo_mouse_exited();
  auto* tip = tooltip_holder->add_child_new<basic_tooltip>();
  tip->mainscreen = run_;
  tip->setup_tooltip(tooltip_text(), {guide_combo->get_size().x / 2.0f, 0.0f});
}

void ComboGuide::_on_guide_combo_mouse_exited() {
  while (tooltip_holder->get_child_count() > 0)
    tooltip_holder->remove_child(tooltip_holder->get_child(0));
}

void ComboGuide::show_guide_combo(bool shown) {
  if (guide_combo) guide_combo->set_visible(shown);
}

}  // namespace qm
