#pragma once
// MyPassiveButton is one passive slot of the run screen: it holds at most one passive
// (a "perk" or "advisor" on screen) with its counters and its state for the day, and it
// is what the passive acts through. The passive's functions (PassiveEffects) subscribe
// the slot's three handlers to the run's signals and the slot forwards every call, by
// the id it holds, to those functions with the run screen and itself.
//
// `perk_count` is the number of copies held and must be written through
// set_perk_count(): a rise calls the connect hook once (before the count is stored, so
// the hook still reads the old count) and applies the standing effect of the copies
// gained; a fall undoes that of the copies lost. The weekly slot holds its event with a
// count of 0 and counts as one copy for the standing effect.
//
// The slot also shows the passive's picture and copy counter, a tooltip with the live
// description on hover or focus, floating effect texts, and bounces as its steps fire.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/ui/button.h"

namespace eng {
class ColorRect;
class Control;
class RichTextLabel;
class TextureRect;
class Timer;
}  // namespace eng

namespace qm {

class MainScreen;
class MySkillButton;

class MyPassiveButton : public eng::Button {
 public:
  static constexpr int NO_PASSIVE = -1;
  static constexpr eng::Vec2 SLOT_SIZE{40.0f, 40.0f};
  static constexpr const char* EMPTY_PICTURE = "Graphics/UI/empty_passive.png";
  static constexpr double BOUNCE_PERIOD = 0.12;       // cadence of queued bounces
  static constexpr double EFFECT_REAL_SECONDS = 3.0;  // a floating text's life
  static constexpr float HOVER_SCALE = 1.1f;
  static constexpr double HOVER_SECONDS = 0.1;
  static constexpr float TOOLTIP_WIDTH = 300.0f;
  static constexpr float SCREEN_HEIGHT = 1080.0f;

  // The handlers a connect hook subscribes, by their names.
  enum class Handler { reserve_passive, trigger_passive, alt_trigger_passive };
  static std::string_view handler_name(Handler handler);

  explicit MyPassiveButton(std::string name = "MyPassiveButton");

  // The run
  MainScreen* mainscreen() const { return mainscreen_; }
  void set_mainscreen(MainScreen* mainscreen);

  // The passive held: NO_PASSIVE empties the slot.
  bool has_passive() const { return myindex != NO_PASSIVE; }
  void set_myindex(int passive_id);
  bool is_weekly() const;

  // Setters of the fields with rules
  void set_perk_count(double value);
  void set_to_be_deleted(bool value);

  // Picture, sell price (first time only) and `stack` from the passive's row.
  void setup_button();
  // Back to a free slot: no id, the empty picture, no shine, not triggerable, no copies.
  // Nothing is undone here: removal disconnects first.
  void clear_passive();

  // Forwarding to the passive's functions, with the run screen and this slot
  void connect_signal();
  void disconnect_signal();
  void reserve_passive();
  void trigger_passive();
  void alt_trigger_passive();

  // Subscriptions of this slot to the run's signals by name. One per handler and
  // signal: a second subscribe does nothing, an unsubscribe of what is not subscribed
  // does nothing. False without a run screen or for an unknown signal.
  bool subscribe(std::string_view signal, Handler handler);
  bool unsubscribe(std::string_view signal, Handler handler);
  bool is_subscribed(std::string_view signal, Handler handler) const;

  // Whether the slot still serves `card` today: awake and the card not served yet.
  bool live_and_unserved(const MySkillButton* card) const;

  // Display services the effects use
  void bounce();  // restarts the bounce
  int bounce_count() const { return bounce_count_; }
  void show_effect(const std::string& text_color, const std::string& displayed_text);
  int effect_text_count() const;
  void _on_bounce_timer_timeout();

  // Tooltip texts: "[b]" + name (+ " (x" + copies + ")"), and the live description
  // coloured for the run screen.
  std::string tooltip_title() const;
  std::string tooltip_description() const;
  // Hover and focus
  void _on_mouse_entered();
  void _on_focus_entered();  // also sets the left and right focus neighbours
  void _on_mouse_exited();
  bool tooltip_shown() const;

  // Parts
  eng::TextureRect* thumbnail = nullptr;
  eng::RichTextLabel* count_label = nullptr;
  eng::Control* shine = nullptr;
  eng::ColorRect* grey_cover = nullptr;
  eng::Timer* bounce_timer = nullptr;
  eng::Control* tooltip = nullptr;
  eng::RichTextLabel* name_label = nullptr;
  eng::RichTextLabel* desc_label = nullptr;
  eng::Control* desc_frame = nullptr;
  eng::RichTextLabel* name_caption = nullptr;
  eng::RichTextLabel* desc_caption = nullptr;
  eng::Control* effect_column = nullptr;  // its texts stacked top to bottom

  // Fields, in the order the passives know them
  double stack = 1;
  double alt_stack = 0;
  double temp_stacks = 0;
  std::optional<double> sellprice;
  std::vector<const MySkillButton*> applied_nodes;
  bool temp_disabled = false;
  bool to_be_deleted = false;
  int myindex = NO_PASSIVE;
  double perk_count = 0;
  bool queued_trigger = false;
  int queued_visual_trigger = 0;
  bool triggerable = false;
  bool mouse_inside = false;

  // Lays the tooltip out again at the run's tooltip size (the big-tooltips setting).
  void refresh_tooltip_scale() { place_tooltip(); }

 protected:
  void _enter_tree() override;

 private:
  void update_count_label();
  void place_tooltip();
  void place_effect_column();
  double game_speed() const;
  // Copies the standing effect follows: the count, or 1 for a held weekly event.
  double effect_copies() const;

  MainScreen* mainscreen_ = nullptr;
  int bounce_count_ = 0;
  bool weekly_connected_ = false;
};

}  // namespace qm
