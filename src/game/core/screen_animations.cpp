/*
 * Turns an animation name into a set of short tweens: flashes on an overlay, moves of the screen,
 * fades and scale pops. attach must supply the targets first, as an effect without its target is
 * skipped. play starts the visible tweens and, for most names, then occupies one of two players,
 * effect or transition, with a bare interval that playing() reads; the players time the animations
 * but draw nothing. The flash and the screen move each keep a single tween, and a new one kills
 * the old.
 */
#include "game/core/screen_animations.h"

#include <algorithm>
#include <array>

#include "engine/core/tween.h"
#include "engine/io/log.h"
#include "engine/ui/color_rect.h"
#include "engine/ui/control.h"

namespace qm {

namespace {

const eng::Color RED{0.86f, 0.12f, 0.12f, 1.0f};
const eng::Color GREEN{0.15f, 0.85f, 0.35f, 1.0f};
const eng::Color WHITE{1.0f, 1.0f, 1.0f, 1.0f};
const eng::Color GOLD{1.0f, 0.84f, 0.3f, 1.0f};
const eng::Color BLACK{0.0f, 0.0f, 0.0f, 1.0f};
constexpr double SCENE_SWAP_S = 0.5;
constexpr float FULL_FLASH = 0.3f;
constexpr float LESS_FLASH = 0.08f;
constexpr double FLASH_S = 0.35;
constexpr double END_FADE_S = 0.4;
constexpr double END_FLASH_S = 0.8;
constexpr double SHOP_FADE_S = 0.25;
constexpr double POP_S = 0.2;
// A candle's flash: light and brief, as it comes with every candle.
constexpr float NUDGE_FLASH = 0.04f;
// The shake's path: fixed, so that the same play always looks the same.
constexpr std::array<eng::Vec2, 6> SHAKE_PATH{
    {{1.0f, -0.6f}, {-0.8f, 0.9f}, {0.6f, 0.4f}, {-0.9f, -0.7f}, {0.4f, 0.8f}, {-0.3f, -0.3f}}};

}  // namespace

ScreenAnimations::ScreenAnimations() : eng::Node("ScreenAnimations") {}

void ScreenAnimations::attach(const Targets& targets) {
  targets_ = targets;
  // A later attach swaps the targets but keeps the overlay made earlier.
  if (targets_.flash_parent && !flash_) {
    flash_ = targets_.flash_parent->add_child_new<eng::ColorRect>(eng::Color{1, 1, 1, 0},
                                                                   "ScreenFlash");
    flash_->set_size(targets_.flash_parent->get_size());
    flash_->set_mouse_filter(eng::Control::MOUSE_FILTER_IGNORE);
    flash_->set_z_index(eng::Control::Z_MAX);
    flash_->hide();
  }
}

bool ScreenAnimations::shaking() const {
  return shake_ && shake_->is_valid();
}

bool ScreenAnimations::playing() const {
  return (effect_ && effect_->is_valid()) || (transition_ && transition_->is_valid());
}

void ScreenAnimations::play(std::string_view name) {
  played_.emplace_back(name);
  if (name == "NewBar" || name == "NewBar_noflash") {
    nudge();
    if (name == "NewBar") flash(WHITE, NUDGE_FLASH, NUDGE_S);
    occupy(effect_, NUDGE_S);
  } else if (name == "ScreenShake") {
    shake();
    flash(RED, FULL_FLASH, FLASH_S);
    occupy(effect_, FLASH_S);
  } else if (name == "ScreenShake_lessflash") {
    shake();
    flash(RED, LESS_FLASH, FLASH_S);
    occupy(effect_, FLASH_S);
  } else if (name == "ScreenShake_Green") {
    shake();
    flash(GREEN, FULL_FLASH, FLASH_S);
    occupy(effect_, FLASH_S);
  } else if (name == "ScreenShake_Green_lessflash") {
    shake();
    flash(GREEN, LESS_FLASH, FLASH_S);
    occupy(effect_, FLASH_S);
  } else if (name == "NewPhase") {
    flash(WHITE, FULL_FLASH, FLASH_S);
    occupy(effect_, FLASH_S);
  } else if (name == "NewPhase_noflash") {
    if (targets_.calendar) pop(*targets_.calendar, 0.08f, POP_S, speed_scale_);
    occupy(effect_, POP_S);
  } else if (name == "trade_short_anim") {
    // No player is occupied, so playing() does not report this pop.
    if (targets_.desk_title) pop(*targets_.desk_title, 0.15f, 0.25, speed_scale_);
  } else if (name == "shop_trigger_on" || name == "shop_trigger_on_noflash") {
    if (name == "shop_trigger_on") flash(WHITE, LESS_FLASH, FLASH_S);
    if (shop_trigger_shake_) shake();
    fade_in(targets_.day_end_holder, SHOP_FADE_S);
    // 0.35 s covers both the 0.3 s shake and the 0.25 s fade, so the variant without a flash uses
    // the same time.
    occupy(transition_, FLASH_S);
  } else if (name == "shop_trigger_off" || name == "shop_trigger_off_noflash") {
    if (shop_trigger_shake_) shake();
    occupy(transition_, SHAKE_S);
  } else if (name == "game_over" || name == "game_over_noflash") {
    if (name == "game_over") flash(RED, FULL_FLASH, END_FLASH_S);
    fade_in(targets_.gameover_screen, END_FADE_S);
    occupy(transition_, name == "game_over" ? END_FLASH_S : END_FADE_S);
    // fade_in has just shown the screen at alpha 0, so the seam runs at the start of the fade, not
    // at its end.
    if (seams.game_over_shown) seams.game_over_shown();
  } else if (name == "victory" || name == "victory_noflash") {
    if (name == "victory") flash(GOLD, FULL_FLASH, END_FLASH_S);
    fade_in(targets_.victory_screen, END_FADE_S);
    occupy(transition_, name == "victory" ? END_FLASH_S : END_FADE_S);
    if (seams.victory_shown) seams.victory_shown();
  } else if (name == "SceneSwap_2") {
    flash(BLACK, 1.0f, SCENE_SWAP_S);  // the screen comes in from black
    occupy(transition_, SCENE_SWAP_S);
  } else if (name == "RESET") {
    // Killing a tween skips its remaining steps, among them the ones that hide the overlay and
    // bring the screen back to rest, so both are done by hand here. Fades and pops already running
    // are left alone.
    if (flash_tween_) flash_tween_->kill();
    if (flash_) flash_->hide();
    if (shake_) shake_->kill();
    for (const std::shared_ptr<eng::Tween>& t : {effect_, transition_})
      if (t) t->kill();
    move_screen({});
  }
}

// The time restarts instead of adding up: a 0.15 s nudge begun 0.1 s into a 0.35 s shake effect
// frees the effect player at 0.25 s. Outside the tree nothing is occupied.
void ScreenAnimations::occupy(std::shared_ptr<eng::Tween>& player, double seconds) {
  if (!is_inside_tree()) return;
  if (player) player->kill();  // a player plays one animation at a time
  player = create_tween();
  player->set_speed_scale(speed_scale_);
  player->tween_interval(seconds);
}

void ScreenAnimations::set_speed_scale(double scale) {
  // Zero, negative and NaN scales all fall back to 1. Fades and pops already running keep the
  // speed they began with.
  speed_scale_ = scale > 0 ? scale : 1.0;
  // Those already running change pace at once, as a player's would.
  for (const std::shared_ptr<eng::Tween>& t : {flash_tween_, shake_, effect_, transition_})
    if (t && t->is_valid()) t->set_speed_scale(speed_scale_);
}

void ScreenAnimations::set_shop_trigger_shake(bool on) {
  shop_trigger_shake_ = on;
  eng::log_info("SHOP TRIGGER SHAKE TRACK " + std::string(on ? "ON" : "OFF") + ", " +
                std::to_string(SHAKE_PATH.size() + 1) + " KEYS");
}

// Positions are absolute, not added to the current one, so an interrupted move leaves no drift.
// Without the seam the screen has to rest at {0, 0} in its parent.
void ScreenAnimations::move_screen(eng::Vec2 at) {
  if (seams.move_screen)
    seams.move_screen(at);
  else if (targets_.screen)
    targets_.screen->set_position(at);
}

void ScreenAnimations::play_card(eng::Control& card, std::string_view name) {
  if (name == "bounce") {
    pop(card, 0.08f, 0.16);
  } else if (name == "big_bounce") {
    pop(card, 0.14f, 0.2);
  } else if (name == "megaBounce") {
    pop(card, 0.24f, 0.26);
  } else if (name == "inactive_bounce") {
    pop(card, -0.1f, 0.18);  // a dip: the card did nothing
  } else if (name == "ComboAnim") {
    pop(card, 0.18f, 0.3);
  }
}

void ScreenAnimations::flash(eng::Color color, float alpha, double seconds) {
  if (!flash_ || !targets_.flash_parent->is_inside_tree()) return;
  if (flash_tween_) flash_tween_->kill();
  eng::ColorRect* rect = flash_;
  rect->color = {color.r, color.g, color.b, alpha};
  rect->show();
  // On the overlay's parent: the overlay itself enters the tree just after the screen.
  flash_tween_ = targets_.flash_parent->create_tween();
  flash_tween_->set_speed_scale(speed_scale_);
  flash_tween_->tween_method<float>(
      rect, [rect, color](float a) { rect->color = {color.r, color.g, color.b, a}; }, alpha, 0.0f,
      seconds);
  flash_tween_->tween_callback(rect, [rect] { rect->hide(); });
}

bool ScreenAnimations::start_screen_move() {
  eng::Control* screen = targets_.screen;
  if (!screen || !screen->is_inside_tree()) return false;
  // Checked before the kill, so turning the setting off lets a running shake finish and return to
  // rest.
  if (seams.screenshake && !seams.screenshake()) return false;
  if (shake_) shake_->kill();
  shake_ = screen->create_tween();
  shake_->set_speed_scale(speed_scale_);
  return true;
}

void ScreenAnimations::shake() {
  if (!start_screen_move()) return;
  // 0.3 s over six points is 0.05 s each. The third point, {0.6, 0.4}, is scaled by 8 * (1 - 2/6)
  // = 5.33 and puts the screen at about {3.2, 2.1}.
  const double step = SHAKE_S / static_cast<double>(SHAKE_PATH.size());
  for (std::size_t i = 0; i < SHAKE_PATH.size(); ++i) {
    // Each step fades a little, so the shake settles.
    const float k = SHAKE_PX * (1.0f - static_cast<float>(i) / SHAKE_PATH.size());
    const eng::Vec2 at{SHAKE_PATH[i].x * k, SHAKE_PATH[i].y * k};
    shake_->tween_callback(this, [this, at] { move_screen(at); });
    shake_->tween_interval(step);
  }
  shake_->tween_callback(this, [this] { move_screen({}); });
}

void ScreenAnimations::nudge() {
  if (!start_screen_move()) return;
  // Down and back: the candle lands.
  shake_->tween_callback(this, [this] { move_screen({0.0f, NUDGE_PX}); });
  shake_->tween_interval(NUDGE_S * 0.5);
  shake_->tween_callback(this, [this] { move_screen({0.0f, NUDGE_PX * 0.4f}); });
  shake_->tween_interval(NUDGE_S * 0.5);
  shake_->tween_callback(this, [this] { move_screen({}); });
}

void ScreenAnimations::fade_in(eng::Control* target, double seconds) {
  if (!target || !target->is_inside_tree()) return;
  target->show();
  const eng::Color start = target->get_modulate();
  target->set_modulate({start.r, start.g, start.b, 0.0f});
  auto tween = target->create_tween();
  tween->set_speed_scale(speed_scale_);
  tween->tween_method<float>(
      target,
      [target](float a) {
        // The colour is read afresh at each step, so a tint changed during the fade is kept; only
        // alpha is driven.
        const eng::Color c = target->get_modulate();
        target->set_modulate({c.r, c.g, c.b, a});
      },
      0.0f, 1.0f, seconds);
}

void ScreenAnimations::pop(eng::Control& target, float amplitude, double seconds, double speed) {
  if (!target.is_inside_tree()) return;
  // A pop started over a running one returns to the first one's scale.
  std::erase_if(pops_, [](const Pop& p) { return p.life.expired() || !p.tween->is_valid(); });
  // Finished pops are gone from the list by now, so a control at rest gives its own scale. One
  // caught mid-pop at 1.1 would pass that on as its rest size and grow with repeated pops, hence
  // the recorded base below.
  eng::Vec2 base = target.get_scale();
  for (Pop& p : pops_) {
    if (p.target != &target) continue;
    base = p.base;
    p.tween->kill();
  }
  std::erase_if(pops_, [&target](const Pop& p) { return p.target == &target; });
  eng::Control* t = &target;
  auto tween = target.create_tween();
  tween->set_speed_scale(speed);
  auto scaled = [t, base, amplitude](float v) {
    const float k = 1.0f + amplitude * v;
    t->set_scale({base.x * k, base.y * k});
  };
  // Up in the first 35 percent, back in the remaining 65: "megaBounce" peaks at 1.24 times the
  // base after 0.091 s and is back by 0.26 s.
  tween->tween_method<float>(t, scaled, 0.0f, 1.0f, seconds * 0.35);
  tween->tween_method<float>(t, scaled, 1.0f, 0.0f, seconds * 0.65);
  // The life token tells when the control is gone, so its entry is dropped before addresses are
  // compared; a new control at the same address would otherwise inherit an old scale.
  pops_.push_back({t, target.life_token(), base, tween});
}

}  // namespace qm
