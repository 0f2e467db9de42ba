// The top of a tree of controls: the logical screen. It delivers pointer events to the
// top-most control under the pointer (honouring mouse filters: STOP takes the event,
// PASS hands it on to the parent control, IGNORE lets it through to what is behind),
// keeps the hover state (mouse_entered / mouse_exited), holds the focused control,
// moves the focus on ui_left/right/up/down and ui_focus_next/prev, and shows a control's
// tooltip after the pointer has rested on it for `tooltip_delay` seconds.
//
// Inside a SceneTree it takes input through `_input` and time through `_process`; tests
// and tools call `push_input` and `advance` directly (a subclass that overrides `_input`
// or `_process` calls these too). Controls, the hovered one and the focused one may be
// freed or hidden at any point: the root holds them by liveness.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/ui/control.h"

namespace eng {

class Renderer;
class TooltipPopup;

class GuiRoot : public Control {
 public:
  static constexpr float DEFAULT_TOOLTIP_DELAY = 0.5f;
  static constexpr Vec2 TOOLTIP_OFFSET{10.0f, 10.0f};

  // Construction: the logical screen size
  explicit GuiRoot(Vec2 screen_size = {1920.0f, 1080.0f}, std::string name = "GuiRoot");
  ~GuiRoot() override;
  GuiRoot* as_gui_root() final { return this; }

  // Theme of every control below
  const UiTheme& get_ui_theme() const { return theme_; }
  // Every control under the root measures anew in the new theme.
  void set_ui_theme(const UiTheme& theme) {
    theme_ = theme;
    queue_layout_subtree();
  }
  Vec2 get_screen_size() const { return screen_size_; }

  // Frame
  void push_input(InputEvent& event);
  void advance(double dt);
  void draw(Renderer& renderer);
  double get_time() const { return time_; }  // seconds advanced so far (text effects)

  // Pointer
  Vec2 get_mouse_position() const { return mouse_; }
  Control* control_at(Vec2 screen_point);  // the control a click there would reach first
  Control* get_hovered_control() const;    // the one under the pointer, if any

  // Focus
  Control* get_focus_owner() const;
  // While a scope is set (a panel standing over the screen), the directions and the
  // focus cycle move only among the controls under it; null, or the scope freed or
  // hidden: the whole root.
  void set_focus_scope(Control* scope) { focus_scope_ = Ref(scope); }
  Control* get_focus_scope() const;

  // Tooltip
  float tooltip_delay = DEFAULT_TOOLTIP_DELAY;
  TooltipPopup* get_tooltip_popup() const { return tooltip_; }
  bool is_tooltip_shown() const;

 protected:
  void _input(InputEvent& event) override;
  void _process(double dt) override;

 private:
  friend class Control;

  // A control held by liveness: gone once freed or taken out from under this root.
  struct Ref {
    Control* ptr = nullptr;
    std::weak_ptr<const void> life;
    Ref() = default;
    explicit Ref(Control* c);
  };
  Control* get(const Ref& ref) const;

  void set_focus_owner(Control* control);
  void forget_hidden(Control& control);
  void handle_mouse(InputEvent& event);
  void handle_wheel(InputEvent& event);
  void handle_focused(InputEvent& event);
  bool navigate(const InputEvent& event);
  void bubble(Control* target, InputEvent& event, bool stop_at_stop);
  void update_hover();
  void update_tooltip(double dt);
  void hide_tooltip();

  UiTheme theme_;
  Vec2 screen_size_;
  Vec2 mouse_;
  bool mouse_known_ = false;
  double time_ = 0.0;
  Ref focus_;
  Ref focus_scope_;
  Ref capture_;               // receives the pointer while a button is held
  int buttons_held_ = 0;      // bit mask of held mouse buttons
  std::vector<Ref> hovered_;  // deepest first
  TooltipPopup* tooltip_ = nullptr;
  Ref tooltip_owner_;
  std::string tooltip_shown_text_;
  double hover_time_ = 0.0;
};

}  // namespace eng
