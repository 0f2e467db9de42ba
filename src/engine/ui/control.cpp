#include "engine/ui/control.h"

#include <algorithm>

#include "engine/ui/gui_root.h"

namespace eng {

Control::Control(std::string name) : Node(std::move(name)) {
  control_ = this;
}

Control::~Control() {
  // From here on the node is a plain node again, as it was before this constructor ran.
  control_ = nullptr;
}

Vec2 Control::get_size() const {
  const Vec2 min = get_combined_minimum_size();
  return {std::max(size_.x, min.x), std::max(size_.y, min.y)};
}

namespace {

// The control whose `_layout` runs now: what it does to its own children is its placing,
// not a change for it to undo on the next pass. Per thread: a screen may be built off
// the main thread while the main thread lays out.
thread_local const Control* placing_now = nullptr;

}  // namespace

void Control::set_position(Vec2 position) {
  if (position == position_) return;
  position_ = position;
  if (Control* parent = placing_parent()) parent->queue_layout();
}

void Control::set_size(Vec2 size) {
  size = {std::max(size.x, 0.0f), std::max(size.y, 0.0f)};
  if (size == size_) return;
  size_ = size;
  if (minimum_follows_size()) {
    update_minimum_size();
  } else {
    queue_layout();
    if (Control* parent = placing_parent()) parent->queue_layout();
  }
  resized.emit();
}

void Control::set_custom_minimum_size(Vec2 size) {
  set_measured(custom_minimum_size_, size);
}

const Control* Control::swap_placing(const Control* placing) {
  const Control* outer = placing_now;
  placing_now = placing;
  return outer;
}

void Control::set_h_size_flags(int flags) {
  set_measured(size_flags_horizontal_, flags);
}

void Control::set_v_size_flags(int flags) {
  set_measured(size_flags_vertical_, flags);
}

void Control::set_stretch_ratio(float ratio) {
  set_measured(size_flags_stretch_ratio_, ratio);
}

Control* Control::placing_parent() const {
  Control* parent = get_parent_control();
  return parent && parent->places_children_ && parent != placing_now ? parent : nullptr;
}

void Control::mark_parents_below() {
  for (Node* n = get_parent(); n; n = n->get_parent()) {
    Control* c = n->as_control();
    if (!c) continue;
    // Marked already: so is everything above it.
    if (c->layout_flags_ & LAYOUT_BELOW) return;
    c->layout_flags_ |= LAYOUT_BELOW;
  }
}

void Control::queue_layout() {
  layout_flags_ |= LAYOUT_SELF;
  mark_parents_below();
}

void Control::update_minimum_size() {
  // Every control above may size or place from this one's minimum (a box from its
  // children's, a box in a box from the inner box's).
  layout_flags_ |= LAYOUT_SELF;
  for (Node* n = get_parent(); n; n = n->get_parent())
    if (Control* c = n->as_control()) c->layout_flags_ |= LAYOUT_SELF | LAYOUT_BELOW;
}

void Control::queue_layout_subtree() {
  struct Walk {
    static void mark(Node& node) {
      if (Control* c = node.as_control()) c->layout_flags_ |= LAYOUT_SELF | LAYOUT_BELOW;
      const std::size_t n = node.get_child_count();
      for (std::size_t i = 0; i < n; ++i) mark(*node.child_at(i));
    }
  };
  Walk::mark(*this);
  update_minimum_size();
}

void Control::notify_enter_tree() {
  gui_root_ = find_gui_root();
  gui_root_known_ = true;
  // Another interface (its theme), another parent: placed anew.
  queue_layout();
}

void Control::notify_exit_tree() {
  gui_root_ = nullptr;
  gui_root_known_ = false;
}

void Control::notify_children_changed() {
  update_minimum_size();
  layout_flags_ |= LAYOUT_BELOW;
}

Control* Control::get_parent_control() const {
  for (Node* n = get_parent(); n; n = n->get_parent())
    if (Control* c = n->as_control()) return c;
  return nullptr;
}

CanvasTransform Control::get_global_transform() const {
  const Control* parent = get_parent_control();
  const CanvasTransform outer = parent ? parent->get_global_transform() : CanvasTransform{};
  return outer.then(position_ + pivot_offset_ - pivot_offset_ * scale_, scale_);
}

Rect2 Control::get_global_rect() const {
  const CanvasTransform t = get_global_transform();
  return {t.offset, get_size() * t.scale};
}

void Control::set_global_position(Vec2 position) {
  const Control* parent = get_parent_control();
  const CanvasTransform outer = parent ? parent->get_global_transform() : CanvasTransform{};
  set_position(outer.inverse(position) - pivot_offset_ + pivot_offset_ * scale_);
}

Vec2 Control::get_local_mouse_position() const {
  const GuiRoot* root = get_gui_root();
  return get_global_transform().inverse(root ? root->get_mouse_position() : Vec2{});
}

bool Control::has_point(Vec2 local) const {
  return Rect2{{}, get_size()}.has_point(local);
}

Vec2 Control::get_combined_minimum_size() const {
  const Vec2 own = get_minimum_size();
  return {std::max(own.x, custom_minimum_size_.x), std::max(own.y, custom_minimum_size_.y)};
}

void Control::set_visible(bool visible) {
  if (visible == visible_) return;
  visible_ = visible;
  // Shown or hidden, it takes part in its parent's placing or leaves it.
  update_minimum_size();
  if (!visible) {
    // A hidden control gives up the focus held in it.
    if (GuiRoot* root = get_gui_root()) root->forget_hidden(*this);
  }
  visibility_changed.emit();
}

bool Control::is_visible_in_tree() const {
  for (const Control* c = this; c; c = c->get_parent_control())
    if (!c->visible_) return false;
  return true;
}

Color Control::get_global_modulate() const {
  const Control* parent = get_parent_control();
  return parent ? parent->get_global_modulate() * modulate_ : modulate_;
}

void Control::set_z_index(int z) {
  z_index_ = std::clamp(z, Z_MIN, Z_MAX);
}

int Control::get_effective_z_index() const {
  if (!z_as_relative_) return z_index_;
  const Control* parent = get_parent_control();
  return std::clamp((parent ? parent->get_effective_z_index() : 0) + z_index_, Z_MIN, Z_MAX);
}

void Control::set_focus_mode(FocusMode mode) {
  focus_mode_ = mode;
  if (mode == FOCUS_NONE) release_focus();
}

const std::string& Control::get_focus_neighbor(Side side) const {
  switch (side) {
    case SIDE_LEFT:
      return focus_neighbor_left;
    case SIDE_TOP:
      return focus_neighbor_top;
    case SIDE_RIGHT:
      return focus_neighbor_right;
    default:
      return focus_neighbor_bottom;
  }
}

void Control::set_focus_neighbor(Side side, std::string path) {
  switch (side) {
    case SIDE_LEFT:
      focus_neighbor_left = std::move(path);
      break;
    case SIDE_TOP:
      focus_neighbor_top = std::move(path);
      break;
    case SIDE_RIGHT:
      focus_neighbor_right = std::move(path);
      break;
    default:
      focus_neighbor_bottom = std::move(path);
      break;
  }
}

bool Control::can_take_focus(bool keyboard) const {
  if (focus_mode_ == FOCUS_NONE || (keyboard && focus_mode_ != FOCUS_ALL)) return false;
  return !is_disabled() && is_visible_in_tree();
}

bool Control::grab_focus() {
  GuiRoot* root = get_gui_root();
  if (!root || !can_take_focus(false)) return false;
  root->set_focus_owner(this);
  return true;
}

bool Control::has_focus() const {
  const GuiRoot* root = get_gui_root();
  return root && root->get_focus_owner() == this;
}

void Control::release_focus() {
  if (GuiRoot* root = get_gui_root(); root && root->get_focus_owner() == this)
    root->set_focus_owner(nullptr);
}

GuiRoot* Control::get_gui_root() const {
  return gui_root_known_ ? gui_root_ : find_gui_root();
}

GuiRoot* Control::find_gui_root() const {
  for (Node* n = const_cast<Control*>(this); n; n = n->get_parent()) {
    if (Control* c = n->as_control()) {
      if (GuiRoot* root = c->as_gui_root()) return root;
      // A control above that knows its root (it is in the tree, so its ancestry is fixed)
      // answers for everything below it: entering nodes need not climb to the top.
      if (c != this && c->gui_root_known_) return c->gui_root_;
    }
  }
  return nullptr;
}

const UiTheme& Control::get_theme() const {
  const GuiRoot* root = get_gui_root();
  return root ? root->get_ui_theme() : UiTheme::fallback();
}

void Control::deliver_gui_input(InputEvent& event) {
  // Listeners first, so screen code can take an event before the control acts on it.
  const std::weak_ptr<const void> alive = life_token();
  gui_input.emit(event);
  if (alive.expired()) return;  // a listener freed this control outright
  if (!event.handled) _gui_input(event);
}

void Control::set_hovered(bool hovered) {
  if (hovered == hovered_) return;
  hovered_ = hovered;
  _hover_changed();
  if (hovered)
    mouse_entered.emit();
  else
    mouse_exited.emit();
}

void Control::notify_focus(bool focused) {
  _focus_changed();
  if (focused)
    focus_entered.emit();
  else
    focus_exited.emit();
}

}  // namespace eng
