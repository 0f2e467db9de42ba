// The base of every on-screen element: a rectangle at a position inside its parent
// control, with visibility, colour modulation, scale around a pivot, a drawing layer
// (`z_index`), how it takes the pointer (`mouse_filter`), a tooltip and keyboard/gamepad
// focus with optional explicit neighbours. Plain nodes between controls are passed
// through: a control's parent control is its nearest control ancestor.
//
// Controls draw themselves in `_draw` in their own space (0,0 is their top-left; the
// walk in canvas_walk.h sets transform, clip and modulate). Input comes from the GuiRoot
// above them, which calls `_gui_input` and emits `gui_input` with positions in the
// control's own space. The size asked for is never below the combined minimum size.
#pragma once

#include <cstdint>
#include <string>
#include <utility>

#include "engine/core/input_event.h"
#include "engine/core/math.h"
#include "engine/core/node.h"
#include "engine/core/signal.h"
#include "engine/ui/canvas_transform.h"
#include "engine/ui/ui_theme.h"

namespace eng {

class GuiRoot;
class Renderer;

class Control : public Node {
 public:
  // The control as the root of its interface, or null (cheaper than a dynamic_cast).
  virtual GuiRoot* as_gui_root() { return nullptr; }
  enum MouseFilter { MOUSE_FILTER_STOP, MOUSE_FILTER_PASS, MOUSE_FILTER_IGNORE };
  enum FocusMode { FOCUS_NONE, FOCUS_CLICK, FOCUS_ALL };
  enum Side { SIDE_LEFT, SIDE_TOP, SIDE_RIGHT, SIDE_BOTTOM };
  enum SizeFlags {
    SIZE_SHRINK_BEGIN = 0,
    SIZE_FILL = 1,
    SIZE_EXPAND = 2,
    SIZE_EXPAND_FILL = 3,
    SIZE_SHRINK_CENTER = 4,
    SIZE_SHRINK_END = 8,
  };
  static constexpr int Z_MIN = -4096;
  static constexpr int Z_MAX = 4096;
  static constexpr int MOUSE_BUTTON_LEFT = 1;

  // Construction
  explicit Control(std::string name = "Control");
  ~Control() override;

  // Geometry, in the parent control's space
  Vec2 get_position() const { return position_; }
  void set_position(Vec2 position);
  Vec2 get_size() const;  // the set size, raised to the combined minimum size
  void set_size(Vec2 size);
  Rect2 get_rect() const { return {position_, get_size()}; }
  Vec2 get_scale() const { return scale_; }
  void set_scale(Vec2 scale) { scale_ = scale; }
  Vec2 get_pivot_offset() const { return pivot_offset_; }
  void set_pivot_offset(Vec2 pivot) { pivot_offset_ = pivot; }

  // Geometry on the screen
  CanvasTransform get_global_transform() const;
  Rect2 get_global_rect() const;
  Vec2 get_global_position() const { return get_global_transform().offset; }
  void set_global_position(Vec2 position);
  Control* get_parent_control() const;
  // The point is in the control's own space.
  virtual bool has_point(Vec2 local) const;

  // Minimum size, for containers and for the size clamp
  Vec2 get_custom_minimum_size() const { return custom_minimum_size_; }
  void set_custom_minimum_size(Vec2 size);
  virtual Vec2 get_minimum_size() const { return {}; }  // what the content needs
  Vec2 get_combined_minimum_size() const;
  // How a container sizes the control in its cell (SizeFlags), and its share of the
  // space left over when it expands.
  int get_h_size_flags() const { return size_flags_horizontal_; }
  void set_h_size_flags(int flags);
  int get_v_size_flags() const { return size_flags_vertical_; }
  void set_v_size_flags(int flags);
  float get_stretch_ratio() const { return size_flags_stretch_ratio_; }
  void set_stretch_ratio(float ratio);

  // Visibility, colour and layer
  bool is_visible() const { return visible_; }
  void set_visible(bool visible);
  void show() { set_visible(true); }
  void hide() { set_visible(false); }
  bool is_visible_in_tree() const;
  Color get_modulate() const { return modulate_; }
  void set_modulate(Color color) { modulate_ = color; }
  Color get_self_modulate() const { return self_modulate_; }
  void set_self_modulate(Color color) { self_modulate_ = color; }
  Color get_global_modulate() const;  // modulate of every control above, times its own
  int get_z_index() const { return z_index_; }
  void set_z_index(int z);
  bool is_z_relative() const { return z_as_relative_; }
  void set_z_as_relative(bool relative) { z_as_relative_ = relative; }
  int get_effective_z_index() const;  // with the parents' layers when relative
  bool is_clipping_contents() const { return clip_contents_; }
  void set_clip_contents(bool clip) { clip_contents_ = clip; }
  // Drawn whole even inside a clipping parent (a tooltip standing out of a scrolled list).
  bool is_escaping_clip() const { return escape_clip_; }
  void set_escape_clip(bool escape) { escape_clip_ = escape; }

  // Pointer
  MouseFilter get_mouse_filter() const { return mouse_filter_; }
  void set_mouse_filter(MouseFilter filter) { mouse_filter_ = filter; }
  bool is_hovered() const { return hovered_; }  // pointer over it or one of its children
  Vec2 get_local_mouse_position() const;        // the pointer in this control's space
  const std::string& get_tooltip_text() const { return tooltip_text_; }
  void set_tooltip_text(std::string text) { tooltip_text_ = std::move(text); }
  virtual std::string get_tooltip(Vec2 /*local*/) const { return tooltip_text_; }

  // Focus
  FocusMode get_focus_mode() const { return focus_mode_; }
  void set_focus_mode(FocusMode mode);
  const std::string& get_focus_neighbor(Side side) const;
  void set_focus_neighbor(Side side, std::string path);
  // Paths (relative to this control, or absolute) of the controls the focus moves to;
  // empty: the nearest one on screen in that direction.
  std::string focus_neighbor_left;
  std::string focus_neighbor_top;
  std::string focus_neighbor_right;
  std::string focus_neighbor_bottom;
  std::string focus_next;      // path of the control after this one (ui_focus_next)
  std::string focus_previous;  // path of the control before it (ui_focus_prev)
  // Refused (false) for FOCUS_NONE, hidden or disabled controls and outside a GuiRoot.
  bool grab_focus();
  bool has_focus() const;
  void release_focus();
  // Whether the focus may go here: by navigation (`keyboard`) or by a click.
  bool can_take_focus(bool keyboard) const;
  // Buttons that are switched off refuse the focus and ignore presses (they still
  // take the pointer, so a click on one never reaches what lies behind it).
  virtual bool is_disabled() const { return false; }

  // Place in the interface
  GuiRoot* get_gui_root() const;
  const UiTheme& get_theme() const;

  // Drawing, in the control's own space
  virtual void _draw(Renderer& /*renderer*/) {}
  // Called before a frame is drawn or input is delivered on every visible control that
  // was marked since its last call; containers place their children here.
  virtual void _layout() {}

  // Layout by change. The pass calls `_layout` only where something that places the
  // control changed; what changes a control's own placing of its children marks it with
  // `queue_layout`, what changes what it needs (text, font, texture, visibility,
  // children) marks it and every control above it with `update_minimum_size`. Setters
  // here and in the engine's controls mark for themselves; a subclass whose minimum size
  // or `_layout` reads a field of its own calls one of these when the field changes.
  void queue_layout();
  void update_minimum_size();
  // Marks every control from here down (a theme change: every text measures anew).
  void queue_layout_subtree();
  bool is_layout_queued() const { return (layout_flags_ & LAYOUT_SELF) != 0; }

  // Signals
  Signal<> mouse_entered;
  Signal<> mouse_exited;
  Signal<> focus_entered;
  Signal<> focus_exited;
  Signal<> resized;
  Signal<> visibility_changed;
  Signal<InputEvent&> gui_input;  // set `handled` to keep the event from the controls behind

 protected:
  // For controls that place their own children (containers): a child moved or resized
  // from outside is put back by the next pass.
  void set_places_children(bool places) { places_children_ = places; }
  // For controls whose `_layout` reads state nobody marks: laid out on every pass.
  void set_layout_every_pass(bool every) { layout_every_pass_ = every; }
  // Sets a field the minimum size or the placing reads, marking the control when the
  // value changes.
  template <class T, class V>
  void set_measured(T& field, V&& value) {
    if (field == value) return;
    field = std::forward<V>(value);
    update_minimum_size();
  }
  // Whether the minimum size depends on the size set (text wrapping to the width).
  virtual bool minimum_follows_size() const { return false; }
  // Engine hooks (Node): marks for the pass when the control joins a tree or its
  // children change. Entering also looks up the GuiRoot above, once (layout asks for the
  // theme of every control every step), and leaving forgets it; an override must call
  // these.
  void notify_enter_tree() override;
  void notify_exit_tree() override;
  void notify_children_changed() override;

  // The size last set, before the minimum-size clamp (for content that wraps to it).
  Vec2 get_requested_size() const { return size_; }
  // Input delivered by the GuiRoot; positions are in this control's space.
  virtual void _gui_input(InputEvent& /*event*/) {}
  // Hooks for subclasses, run before the matching signal.
  virtual void _hover_changed() {}
  virtual void _focus_changed() {}
  // The pointer was taken away mid-press (this control or a parent was hidden).
  virtual void _capture_lost() {}
  // A control somewhere below this one took the focus (scroll containers follow it).
  virtual void _descendant_focused(Control& /*focused*/) {}

 private:
  friend class GuiRoot;
  friend struct LayoutPass;

  enum : std::uint8_t {
    LAYOUT_SELF = 1,   // `_layout` must run
    LAYOUT_BELOW = 2,  // a control below is marked
  };
  void mark_parents_below();
  // Names the control whose `_layout` runs now (null: none); gives back the one before.
  static const Control* swap_placing(const Control* placing);
  // The parent control, when it places this control and is not placing it right now.
  Control* placing_parent() const;

  void deliver_gui_input(InputEvent& event);
  void set_hovered(bool hovered);
  void notify_focus(bool focused);
  GuiRoot* find_gui_root() const;

  // Set from entering the tree until leaving it, when the ancestry can't change.
  GuiRoot* gui_root_ = nullptr;
  bool gui_root_known_ = false;
  Vec2 position_;
  Vec2 size_;
  Vec2 scale_{1.0f, 1.0f};
  Vec2 pivot_offset_;
  Vec2 custom_minimum_size_;
  Color modulate_;
  Color self_modulate_;
  std::string tooltip_text_;
  MouseFilter mouse_filter_ = MOUSE_FILTER_STOP;
  FocusMode focus_mode_ = FOCUS_NONE;
  int z_index_ = 0;
  bool z_as_relative_ = true;
  bool clip_contents_ = false;
  bool escape_clip_ = false;
  bool visible_ = true;
  bool hovered_ = false;
  int size_flags_horizontal_ = SIZE_FILL;
  int size_flags_vertical_ = SIZE_FILL;
  float size_flags_stretch_ratio_ = 1.0f;
  bool places_children_ = false;
  bool layout_every_pass_ = false;
  std::uint8_t layout_flags_ = LAYOUT_SELF | LAYOUT_BELOW;
};

}  // namespace eng
