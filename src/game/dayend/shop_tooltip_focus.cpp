// Which of the shop's tooltips is up. The pointer and the keyboard's (or pad's) focus
// both open tooltips, and each offer's box stands over its neighbours: two at once
// would cover each other, so the one the pointer asks for wins, and a focus tooltip
// waits for the pointer to leave its own control.
#include <utility>

#include "engine/ui/gui_root.h"
#include "game/dayend/dayend_shop.h"

namespace qm {

void dayend_shop::hook_tooltip(eng::Control& control, std::function<void()> show,
                               std::function<void()> hide) {
  const std::size_t hook = tooltip_hooks_.size();
  tooltip_hooks_.push_back({&control, std::move(show), std::move(hide)});
  control.mouse_entered.connect(this, [this, hook] { tooltip_entered(hook, true); });
  control.mouse_exited.connect(this, [this, hook] { tooltip_left(hook, true); });
  control.focus_entered.connect(this, [this, hook] { tooltip_entered(hook, false); });
  control.focus_exited.connect(this, [this, hook] { tooltip_left(hook, false); });
}

void dayend_shop::tooltip_entered(std::size_t hook, bool pointer) {
  if (hook >= tooltip_hooks_.size()) return;
  if (tooltip_shown_ == hook) {
    // The pointer on a focused control takes its tooltip over; a click's focus on a
    // hovered one leaves it the pointer's.
    tooltip_by_pointer_ = tooltip_by_pointer_ || pointer;
    tooltip_hooks_[hook].show();
    return;
  }
  // Hover wins: the focus moving elsewhere opens nothing while the pointer reads one.
  if (!pointer && tooltip_shown_ != NO_TOOLTIP && tooltip_by_pointer_) return;
  close_tooltip();
  tooltip_shown_ = hook;
  tooltip_by_pointer_ = pointer;
  tooltip_hooks_[hook].show();
}

void dayend_shop::tooltip_left(std::size_t hook, bool pointer) {
  if (hook >= tooltip_hooks_.size()) return;
  if (tooltip_shown_ != hook) {
    // Not the one up (it never opened, or gave way): its box is hidden all the same.
    tooltip_hooks_[hook].hide();
    return;
  }
  // The focus leaving a control the pointer still reads keeps its tooltip.
  if (!pointer && tooltip_by_pointer_) return;
  close_tooltip();
}

void dayend_shop::close_tooltip() {
  if (tooltip_shown_ == NO_TOOLTIP) return;
  const std::size_t hook = tooltip_shown_;
  tooltip_shown_ = NO_TOOLTIP;
  tooltip_by_pointer_ = false;
  tooltip_hooks_[hook].hide();
}

void dayend_shop::_process(double /*dt*/) {
  if (tooltip_shown_ == NO_TOOLTIP) return;
  const eng::Control& control = *tooltip_hooks_[tooltip_shown_].control;
  if (!control.is_visible_in_tree()) {
    close_tooltip();
    return;
  }
  // Covered: what a click on the control's middle would reach lies outside the shop.
  eng::GuiRoot* root = get_gui_root();
  if (!root) return;
  const eng::Control* top = root->control_at(control.get_global_rect().center());
  if (top && top != &control && !is_ancestor_of(top)) close_tooltip();
}

}  // namespace qm
