/*
 * Stores each assigned number in rounded or cleaned form, then rewrites the text or frame that
 * shows it. A share change flows on through the position's value to the gain, the panel text and
 * the frame tint, while leverage and tokens end at their own readouts. Shares, leverage and tokens
 * are reached through pointers, so after bind() the setters write straight into the caller's
 * variables.
 */
#include "game/turn/position_fields.h"

#include <algorithm>
#include <cmath>

#include "engine/io/translation.h"
#include "engine/ui/rich_text_label.h"
#include "game/core/game_numbers.h"

namespace qm {
namespace {

// Nearest multiple of `step`, halves upward.
double round_to(double value, double step) {
  // Adding 0.5 before the floor sends halves toward plus infinity: -2.5 with step 1 gives
  // floor(-2.0) = -2, where std::round would give -3.
  return std::floor(value / step + 0.5) * step;
}

// Hue counts in turns, so 1.0 wraps to 0. `v` is not clamped and may push channels above 1. Hue
// 0.12 with s = 1 falls in sector 0 with f = 0.72, giving (v, 0.72v, 0).
eng::Color from_hsv(double h, double s, double v) {
  const double hh = std::fmod(h, 1.0) * 6.0;
  const int sector = static_cast<int>(hh);
  const double f = hh - sector;
  const double p = v * (1 - s);
  const double q = v * (1 - s * f);
  const double t = v * (1 - s * (1 - f));
  double r = v, g = t, b = p;
  switch (sector) {
    case 1:
      r = q, g = v, b = p;
      break;
    case 2:
      r = p, g = v, b = t;
      break;
    case 3:
      r = p, g = q, b = v;
      break;
    case 4:
      r = t, g = p, b = v;
      break;
    case 5:
      r = v, g = p, b = q;
      break;
    default:
      break;
  }
  return {static_cast<float>(r), static_cast<float>(g), static_cast<float>(b), 1.0f};
}

bool shows_gain(double gain) {
  return std::isfinite(gain) && gain < PositionFields::NO_GAIN_FROM;
}

}  // namespace

// Only addresses are kept: the three variables must outlive this object, values held before are
// not carried over, and no readout is redrawn.
void PositionFields::bind(double& share_stack, double& lev_stack, double& tokens) {
  share_stack_ = &share_stack;
  lev_stack_ = &lev_stack;
  tokens_ = &tokens;
}

void PositionFields::set_share_stack(double value) {
  if (displays.share_frame && seams.bounce) seams.bounce(*displays.share_frame);
  *share_stack_ = round_to(value, 1);
  // Read back after rounding, so an assigned 0.4 counts as 0 and emits no signal.
  const double count = *share_stack_;
  if (displays.share_text) displays.share_text->set_text(share_readout(count));
  if (count != 0 && share_changed) share_changed->emit();
  set_total_assets();
}

void PositionFields::set_lev_stack(double value) {
  if (displays.lev_frame && seams.bounce) seams.bounce(*displays.lev_frame);
  *lev_stack_ = round_to(value, 0.01);
  if (displays.lev_text) displays.lev_text->set_text(lev_readout(*lev_stack_));
}

std::string PositionFields::share_readout(double share_stack) {
  const bool big = share_stack > COMPACT_SHARES_ABOVE || share_stack < -COMPACT_SHARES_ABOVE;
  return "[right]" + (big ? GameNumbers::compact(share_stack) : GameNumbers::text(share_stack));
}

std::string PositionFields::lev_readout(double lev_stack) {
  return "[right]x" + GameNumbers::text(lev_stack);
}

std::string PositionFields::token_readout(double tokens) {
  // The alignment is part of the translated text; the count takes the locale's marks.
  return eng::tr("[right]TOKENS: ") + GameNumbers::loc_numbers(GameNumbers::compact(tokens, true));
}

void PositionFields::set_total_assets(double /*ignored*/) {
  const double price = seams.current_price ? seams.current_price() : 0;
  const double balance = seams.balance ? seams.balance() : 0;
  const double held = asset_modifier + *share_stack_;
  // Nothing held is worth nothing, even at an infinite price (0 x inf is no number).
  total_assets_ = held == 0 ? 0 : held * price;
  // With 7 shares at 100, a balance of 400 and a start of 1000, the gain is (700 + 400 - 1000) /
  // 1000 = 10%. A start of 0 gives an infinity or NaN, which the setter turns into 0.
  set_gain_percent((total_assets_ + balance - day_start_grand_total) / day_start_grand_total * 100);
}

std::string PositionFields::position_text(double total_assets, double gain) {
  const bool big = total_assets > COMPACT_VALUE_FROM || total_assets <= -COMPACT_VALUE_FROM;
  std::string text =
      "[right]" + GameNumbers::loc_currency("$" + (big ? GameNumbers::compact(total_assets)
                                                       : GameNumbers::grouped(total_assets)));
  text += "\n";
  if (!shows_gain(gain)) {
    text += "[color=green](+0%)";
  } else if (gain >= 0) {
    text += "[color=green](+" + GameNumbers::text(gain) + "%)";
  } else {
    text += "[color=firebrick](" + GameNumbers::text(gain) + "%)";
  }
  return text;
}

eng::Color PositionFields::frame_color(double gain, int week) {
  double v = FRAME_BASE_VALUE;
  // The brightness reaches its cap at a gain of 200% per week number: in week 2, 100% gives 0.5 +
  // 100/400 = 0.75 and 400% gives 1.5. Losses keep the base value.
  if (gain > 0 && shows_gain(gain)) v = FRAME_BASE_VALUE + gain / (200.0 * std::max(week, 1));
  return from_hsv(FRAME_HUE, 1.0, std::min(v, FRAME_MAX_VALUE));
}

// Needs `total_assets_` to be current: while it is 0, whatever gain is passed is stored as 0, even
// if the balance has moved.
void PositionFields::set_gain_percent(double value) {
  // A gain with no start to measure against is stored as 0, so the save never carries
  // a NaN or an infinity; it shows as +0% either way.
  gain_percent_ = total_assets_ == 0 || !std::isfinite(value) ? 0 : round_to(value, 0.01);
  if (displays.position_text)
    displays.position_text->set_text(position_text(total_assets_, gain_percent_));
  if (displays.position_frame) {
    const int week = seams.today_rework_week ? seams.today_rework_week() : 1;
    displays.position_frame->set_modulate(frame_color(gain_percent_, week));
  }
}

void PositionFields::set_tokens(double value) {
  *tokens_ = std::isnan(value) || value < 0 ? 0 : value;
  // The new count is already stored here, so markers that depend on tokens are refreshed against
  // it.
  if (seams.has_current_queue_skill && seams.has_current_queue_skill() &&
      seams.event_pickers_setup) {
    seams.event_pickers_setup();
  }
  if (displays.token_text) displays.token_text->set_text(token_readout(*tokens_));
}

}  // namespace qm
