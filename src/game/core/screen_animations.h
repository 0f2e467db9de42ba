// ScreenAnimations plays the run screen's named animations: the screen's own (a candle's
// nudge, a sale's shake and flash, the buy's phase flash, the desk's switch to short
// selling, the end screens coming on, RESET) and a card's (its bounces when it moves the price, the
// inactive card's dip, its part in a combo). Flashing animations have "_noflash" or
// "_lessflash" variants that the callers choose when the player turned flashes off; the
// shake follows the screen-shake setting. An unknown name does nothing.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <tuple>
#include <vector>

#include "engine/core/math.h"
#include "engine/core/node.h"
#include "game/core/seam_list.h"

namespace eng {
class ColorRect;
class Control;
class Tween;
}  // namespace eng

namespace qm {

class ScreenAnimations : public eng::Node {
 public:
  struct Targets {
    eng::Control* screen = nullptr;           // shaken
    eng::Control* flash_parent = nullptr;     // the flash overlay covers it
    eng::Control* gameover_screen = nullptr;  // faded in by "game_over"
    eng::Control* victory_screen = nullptr;   // faded in by "victory"
    eng::Control* desk_title = nullptr;       // pops with "trade_short_anim"
    eng::Control* calendar = nullptr;         // pops with "NewPhase_noflash"
    eng::Control* day_end_holder = nullptr;   // fades in with "shop_trigger_on"
  };
  struct Seams {
    std::function<bool()> screenshake;  // the setting; none: on
    // Where the shake puts the screen at each step ({0, 0} at rest); none: the screen's
    // own position.
    std::function<void(eng::Vec2)> move_screen;
    // Called by the end-screen animations once their screen is on (the title reveal,
    // the victory message's frame).
    std::function<void()> game_over_shown;
    std::function<void()> victory_shown;
    // Every seam by name, for the check that each one is connected (seam_list.h).
    static constexpr auto named() {
      constexpr auto list = std::tuple{NamedSeam{"screenshake", &Seams::screenshake},
                                       NamedSeam{"move_screen", &Seams::move_screen},
                                       NamedSeam{"game_over_shown", &Seams::game_over_shown},
                                       NamedSeam{"victory_shown", &Seams::victory_shown}};
      static_assert(lists_every_member(list), "each seam is named once in named()");
      return list;
    }
  };

  static constexpr double SHAKE_S = 0.3;
  static constexpr float SHAKE_PX = 8.0f;
  // A candle's nudge: short and small, so that one fits between two candles.
  static constexpr double NUDGE_S = 0.15;
  static constexpr float NUDGE_PX = 3.0f;

  ScreenAnimations();

  void attach(const Targets& targets);
  void play(std::string_view name);
  void play_card(eng::Control& card, std::string_view name);

  // Settings: the speed of the screen's animations (not the cards'), and the shake track
  // of the shop's four animations ("shop_trigger_on", "shop_trigger_off" and their
  // "_noflash" variants).
  void set_speed_scale(double scale);
  double speed_scale() const { return speed_scale_; }
  void set_shop_trigger_shake(bool on);
  bool shop_trigger_shake() const { return shop_trigger_shake_; }

  // What was asked last, for tests and tools.
  const std::vector<std::string>& played() const { return played_; }
  eng::ColorRect* flash_rect() const { return flash_; }
  bool shaking() const;
  // Whether a screen effect (a candle's nudge, a sale's shake, the buy's flash) or a
  // screen transition (the shop coming or going, an end screen, the start's swap) is
  // still running: a candle's nudge waits for neither.
  bool playing() const;

  Seams seams;

 private:
  void flash(eng::Color color, float alpha, double seconds);
  // The screen's own move (a shake or a nudge) begun afresh: false when the screen is not
  // up or screen shake is off.
  bool start_screen_move();
  void shake();
  void nudge();
  // Marks the effect or the transition player busy for `seconds` of its animations' pace.
  void occupy(std::shared_ptr<eng::Tween>& player, double seconds);
  void fade_in(eng::Control* target, double seconds);
  void pop(eng::Control& target, float amplitude, double seconds, double speed = 1.0);
  void move_screen(eng::Vec2 at);

  // A pop running on a control: the scale it returns to.
  struct Pop {
    eng::Control* target;
    std::weak_ptr<const void> life;
    eng::Vec2 base;
    std::shared_ptr<eng::Tween> tween;
  };

  Targets targets_;
  std::vector<Pop> pops_;
  eng::ColorRect* flash_ = nullptr;
  std::shared_ptr<eng::Tween> flash_tween_;
  std::shared_ptr<eng::Tween> shake_;
  std::shared_ptr<eng::Tween> effect_;      // runs while a screen effect plays
  std::shared_ptr<eng::Tween> transition_;  // runs while a screen transition plays
  std::vector<std::string> played_;
  double speed_scale_ = 1.0;
  bool shop_trigger_shake_ = true;
};

}  // namespace qm
