/*
 * Routes input to controls and keeps the capture, hover, focus and tooltip state that lasts
 * between events. Mouse events go to the capturing control or the one under the pointer and climb
 * through its parents; other events start at the focused control and fall back to moving the
 * focus. The time step refreshes hover and tooltip as well, because controls can move under a
 * resting pointer. Handlers may free or move controls, so remembered ones are held as Ref and
 * looked up again through get.
 */
#include "engine/ui/gui_root.h"

#include <algorithm>
#include <array>
#include <string_view>

#include "engine/ui/canvas_walk.h"
#include "engine/ui/focus_finder.h"
#include "engine/ui/tooltip_popup.h"

namespace eng {
namespace {

bool is_mouse_button(const InputEvent& e) {
  return e.kind == InputEvent::Kind::MouseButton;
}

int button_bit(int index) {
  // Button 1 gives 2 and button 2 gives 4; an index outside 1 to 30 gives 0 and so never counts as
  // held.
  return index > 0 && index < 31 ? 1 << index : 0;
}

}  // namespace

GuiRoot::Ref::Ref(Control* c) : ptr(c), life(c ? c->life_token() : std::weak_ptr<const void>{}) {}

GuiRoot::GuiRoot(Vec2 screen_size, std::string name)
    : Control(std::move(name)), screen_size_(screen_size) {
  set_size(screen_size);
  set_mouse_filter(MOUSE_FILTER_IGNORE);
  tooltip_ = add_child_new<TooltipPopup>();
}

GuiRoot::~GuiRoot() = default;

Control* GuiRoot::get(const Ref& ref) const {
  // Liveness is tested before the pointer is used, because the ancestor check below needs a live
  // control.
  if (!ref.ptr || ref.life.expired()) return nullptr;
  if (ref.ptr != this && !is_ancestor_of(ref.ptr)) return nullptr;
  return ref.ptr;
}

Control* GuiRoot::get_focus_owner() const {
  return get(focus_);
}

Control* GuiRoot::get_focus_scope() const {
  Control* scope = get(focus_scope_);
  return scope && scope->is_visible_in_tree() ? scope : nullptr;
}

Control* GuiRoot::get_hovered_control() const {
  // If the deepest entry is gone, the next one outward answers.
  for (const Ref& r : hovered_)
    if (Control* c = get(r)) return c;
  return nullptr;
}

bool GuiRoot::is_tooltip_shown() const {
  return tooltip_ && tooltip_->is_visible();
}

void GuiRoot::_input(InputEvent& event) {
  if (!event.handled && !event.gui_taken) push_input(event);
}

void GuiRoot::_process(double dt) {
  advance(dt);
}

void GuiRoot::draw(Renderer& renderer) {
  draw_tree(*this, renderer);
}

Control* GuiRoot::control_at(Vec2 point) {
  return top_control_at(*this, point);
}

void GuiRoot::push_input(InputEvent& event) {
  // Layout comes first so that hit tests and focus geometry use current rectangles.
  layout_tree(*this);
  switch (event.kind) {
    case InputEvent::Kind::MouseMotion:
    case InputEvent::Kind::MouseButton:
      handle_mouse(event);
      break;
    case InputEvent::Kind::MouseWheel:
      handle_wheel(event);
      break;
    default:
      handle_focused(event);
      break;
  }
  if (event.handled) event.gui_taken = true;
}

void GuiRoot::advance(double dt) {
  time_ += dt;
  layout_tree(*this);
  update_hover();
  update_tooltip(dt);
}

// Gives the event to `target`, then to its parent controls while they let it through.
// Positions are turned into each control's own space; `handled` comes back out.
void GuiRoot::bubble(Control* target, InputEvent& event, bool stop_at_stop) {
  const Vec2 screen_point = event.position;
  Ref at(target);
  while (Control* c = get(at)) {
    if (c->get_mouse_filter() != MOUSE_FILTER_IGNORE) {
      // Each control gets its own copy, so a local position never leaks to the next one; apart
      // from handled, changes a handler makes to the copy are dropped.
      InputEvent local = event;
      local.position = c->get_global_transform().inverse(screen_point);
      c->deliver_gui_input(local);
      event.handled = event.handled || local.handled;
    }
    // The handler may have freed the control or taken it out of the tree, in which case the climb
    // ends here.
    Control* still = get(at);
    if (!still || event.handled) break;
    if (stop_at_stop && still->get_mouse_filter() == MOUSE_FILTER_STOP) {
      event.handled = true;  // the pointer stops here
      break;
    }
    at = Ref(still->get_parent_control());
  }
  event.position = screen_point;
}

void GuiRoot::handle_mouse(InputEvent& event) {
  mouse_ = event.position;
  mouse_known_ = true;
  // While captured, motion and releases go to the control that was pressed, even after the pointer
  // has left it.
  Control* target = get(capture_);
  if (!target) target = control_at(event.position);

  if (is_mouse_button(event)) {
    hide_tooltip();
    if (event.pressed) {
      // Only the first button down captures. Pressing 1 then 2 makes the mask 6; releasing 1
      // leaves 4, and the capture lasts until 2 is released.
      if (!buttons_held_ && target) capture_ = Ref(target);
      buttons_held_ |= button_bit(event.button_index);
      if (target && event.button_index == MOUSE_BUTTON_LEFT && target->can_take_focus(false))
        set_focus_owner(target);
    } else {
      buttons_held_ &= ~button_bit(event.button_index);
    }
  } else {
    hover_time_ = 0.0;
  }
  update_hover();
  if (target) bubble(target, event, true);
  // The capture ends after bubbling, so the last release still reaches the control that took the
  // press. Hover is then worked out again without the capture's limit.
  if (is_mouse_button(event) && !event.pressed && !buttons_held_) {
    capture_ = Ref();
    update_hover();
  }
  // A zero step adds no waiting time but hides a shown tooltip whose owner or text has changed.
  if (!is_mouse_button(event)) update_tooltip(0.0);
}

void GuiRoot::handle_wheel(InputEvent& event) {
  hide_tooltip();
  if (mouse_known_) event.position = mouse_;
  // The wheel passes through controls that stop clicks, so a list of buttons scrolls.
  if (Control* target = control_at(event.position)) bubble(target, event, false);
}

void GuiRoot::handle_focused(InputEvent& event) {
  if (Control* focused = get(focus_)) {
    // Mouse filters play no part here: each parent gets the event until one handles it. Navigation
    // comes last, so a control can keep ui_left for itself by handling it.
    Ref at(focused);
    while (Control* c = get(at)) {
      c->deliver_gui_input(event);
      if (event.handled) break;
      Control* still = get(at);
      if (!still) break;
      at = Ref(still->get_parent_control());
    }
  }
  if (!event.handled && navigate(event)) event.handled = true;
}

bool GuiRoot::navigate(const InputEvent& event) {
  if (event.kind != InputEvent::Kind::Action || !event.pressed) return false;
  Control* from = get(focus_);
  Control* next = nullptr;
  Control* scope = get_focus_scope();
  Node& within = scope ? static_cast<Node&>(*scope) : static_cast<Node&>(*this);
  if (!from) {
    // With nothing focused, a keyboard or pad player's first move gives the focus to
    // the first control (the last, going back), so a screen is usable without a mouse.
    static const std::array<std::string_view, 6> MOVES = {
        "ui_left", "ui_right", "ui_up", "ui_down", "ui_focus_next", "ui_focus_prev"};
    // Other actions must not hand out the focus.
    if (std::find(MOVES.begin(), MOVES.end(), event.action) == MOVES.end()) return false;
    next = find_first_focus(within, event.action != "ui_focus_prev");
  } else if (event.action == "ui_left")
    next = find_focus_neighbor(within, *from, SIDE_LEFT);
  else if (event.action == "ui_right")
    next = find_focus_neighbor(within, *from, SIDE_RIGHT);
  else if (event.action == "ui_up")
    next = find_focus_neighbor(within, *from, SIDE_TOP);
  else if (event.action == "ui_down")
    next = find_focus_neighbor(within, *from, SIDE_BOTTOM);
  else if (event.action == "ui_focus_next")
    next = find_next_focus(within, *from, true);
  else if (event.action == "ui_focus_prev")
    next = find_next_focus(within, *from, false);
  // With nowhere to go the event stays unhandled.
  if (!next) return false;
  set_focus_owner(next);
  return true;
}

void GuiRoot::set_focus_owner(Control* control) {
  Control* old = get(focus_);
  if (old == control) return;
  // Stored before anyone is notified, so handlers asking for the focus owner see the new one.
  focus_ = Ref(control);
  // Handlers may move the focus again; each side hears only about its own change.
  if (old) old->notify_focus(false);
  // Fails when the old owner's handler moved the focus on or freed the new control, which then
  // must not be told it gained the focus.
  if (control && get(focus_) == control) {
    control->notify_focus(true);
    Ref held(control);
    for (Control* c = control->get_parent_control(); c && get(held); c = c->get_parent_control())
      c->_descendant_focused(*control);
  }
}

void GuiRoot::forget_hidden(Control& control) {
  auto inside = [&](Control* c) { return c && (c == &control || control.is_ancestor_of(c)); };
  if (Control* held = get(capture_); inside(held)) {
    // State is cleared before the callback, so it sees no capture. Clearing the mask lets the next
    // press capture even if the release never arrives here.
    capture_ = Ref();
    buttons_held_ = 0;
    held->_capture_lost();
  }
  if (inside(get(tooltip_owner_))) hide_tooltip();
  if (inside(get(focus_))) set_focus_owner(nullptr);
}

void GuiRoot::update_hover() {
  std::vector<Ref> now;
  if (mouse_known_) {
    Control* over = control_at(mouse_);
    // While a button is held only the control that took the press can be hovered.
    if (Control* held = get(capture_)) {
      // The captor counts as hovered when the pointer is over it, over a descendant, or within its
      // own shape though something else covers it; otherwise nothing is hovered.
      const bool inside = over && (over == held || held->is_ancestor_of(over));
      over =
          inside || held->has_point(held->get_global_transform().inverse(mouse_)) ? held : nullptr;
    }
    for (Control* c = over; c && c != this; c = c->get_parent_control())
      if (c->get_mouse_filter() != MOUSE_FILTER_IGNORE) now.emplace_back(c);
  }
  auto contains = [this](const std::vector<Ref>& list, Control* c) {
    for (const Ref& r : list)
      if (get(r) == c) return true;
    return false;
  };
  const std::vector<Ref> before = std::move(hovered_);
  // Replaced before any callback, so handlers see the new state. The loops below walk local lists,
  // which a nested update cannot change. Moving between two buttons of one panel notifies the
  // buttons but not the panel, which is in both lists.
  hovered_ = now;
  // Exits deepest first, then entries outermost first.
  for (const Ref& r : before)
    if (Control* c = get(r); c && !contains(now, c)) c->set_hovered(false);
  for (auto it = now.rbegin(); it != now.rend(); ++it)
    if (Control* c = get(*it); c && !contains(before, c)) c->set_hovered(true);
}

void GuiRoot::update_tooltip(double dt) {
  // The tooltip belongs to the deepest hovered control with one, up to a STOP control.
  Control* owner = nullptr;
  std::string text;
  for (Control* c = get_hovered_control(); c && c != this; c = c->get_parent_control()) {
    text = c->get_tooltip(c->get_global_transform().inverse(mouse_));
    if (!text.empty()) {
      owner = c;
      break;
    }
    if (c->get_mouse_filter() == MOUSE_FILTER_STOP) break;
  }
  if (is_tooltip_shown()) {
    // A shown tooltip stays while owner and text are unchanged; otherwise it is hidden and the
    // wait starts over.
    if (owner != get(tooltip_owner_) || text != tooltip_shown_text_)
      hide_tooltip();
    else
      return;
  }
  if (!owner || get(capture_)) {
    hover_time_ = 0.0;
    return;
  }
  hover_time_ += dt;
  // With a delay of 0.5 and steps of 0.2, the tooltip appears on the third step, at 0.6.
  if (hover_time_ < tooltip_delay) return;
  tooltip_owner_ = Ref(owner);
  tooltip_shown_text_ = text;
  tooltip_->popup_text(text, mouse_, screen_size_, TOOLTIP_OFFSET);
}

void GuiRoot::hide_tooltip() {
  // Restarting the wait here means a click or wheel turn also postpones the next tooltip.
  hover_time_ = 0.0;
  tooltip_owner_ = Ref();
  tooltip_shown_text_.clear();
  if (tooltip_) tooltip_->hide();
}

}  // namespace eng
