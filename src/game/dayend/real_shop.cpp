// The real shop: entering it, its prices and how they rise, buying a pill or a pack,
// the low-tokens confirmation in front of either, and the real shop's own reroll.

#include <cmath>

#include "engine/audio/audio_server.h"
#include "engine/io/random.h"
#include "engine/io/translation.h"
#include "engine/ui/button.h"
#include "engine/ui/color_rect.h"
#include "engine/ui/panel.h"
#include "engine/ui/rich_text_label.h"
#include "engine/ui/texture_rect.h"
#include "game/core/game_numbers.h"
#include "game/core/run_text_fit.h"
#include "game/core/services.h"
#include "game/dayend/dayend_shop.h"
#include "game/dayend/pill_offer_draw.h"
#include "game/dayend/seen_collections.h"
#include "game/dayend/shop_run.h"
#include "game/passives/passive_dic.h"
#include "game/passives/passive_offers.h"
#include "game/pills/pill_dic.h"
#include "game/turn/shop_defaults.h"
#include "game/ui/basic_tooltip.h"

namespace qm {
namespace {

// The whole string, markup included, is what goes to eng::tr, so a change here also changes the
// text that is looked up for translation.
constexpr const char* LOW_TOKENS_PROMPT =
    "[center][color=firebrick]DO YOU REALLY WISH TO BUY?[/color]\n\n(THIS WILL LEAVE YOU WITH "
    "LOW AMOUNT OF TOKENS!)";
constexpr const char* NO_REROLL_IN_TUTORIAL = "REROLLING IS DISABLED IN TUTORIAL.";
// Tutorial steps, in tenths: the pack's purchase moves the walk-through on.
constexpr int TUTO_PACK_STEP = 220;
constexpr double TUTO_AFTER_PACK = 23;
// The pack's low-tokens margin on day 2, where the tokens of the first week are few.
constexpr int DAY2 = 2;

// std::lround rounds halves away from zero, so an odd price gives the larger half: 15 becomes 8,
// while 14 becomes 7.
int rounded_half(int price) {
  return static_cast<int>(std::lround(static_cast<double>(price) / 2.0));
}

// Only basic_tooltip children are removed, since the holder can also be the reroll button, whose
// other children must stay.
void clear_prompts(eng::Control* holder) {
  if (!holder) return;
  for (eng::Node* child : holder->get_children())
    if (dynamic_cast<basic_tooltip*>(child)) child->queue_free();
}

}  // namespace

// ---- entering and prices ---------------------------------------------------------

void dayend_shop::_on_enter_shop_button_pressed() {
  if (!mainscreen_) return;
  mainscreen_->play_shop_trigger_off();
  mainscreen_->set_start_day_enabled(true);
  view.path_choice->hide();
  view.shop_slots->hide();
  view.reroll_panel->hide();
  view.confirm_button->hide();
  view.passives_panel->hide();
  view.real_shop->show();
  // The purchase and reroll handlers return at once in any other phase, so the shop cannot be used
  // before this is set.
  set_phase(Phase::RealShop);
}

// The surcharge can pull the sum below zero, and the price then stops at 0: a base of 10 with a
// surcharge of -15 costs nothing.
int dayend_shop::pack_price() const {
  if (!mainscreen_) return 0;
  const ShopDefaults& prices = mainscreen_->shop_defaults();
  const int price = prices.perk_buy_cost + prices.temp_additional_perk_cost;
  return price < 0 ? 0 : price;
}

int dayend_shop::pill_price() const {
  return mainscreen_ ? mainscreen_->shop_defaults().pill_buy_cost() : 0;
}

// Red marks a price moved away from its base, either by a purchase just made or by a surcharge
// that is not zero. The price is read here, so a caller must change the surcharge first.
void dayend_shop::write_pack_price(bool after_purchase) {
  const std::string price = GameNumbers::text(pack_price());
  std::string text;
  if (after_purchase) {
    // The closing colour tag is part of the translated text here but not in the next branch, so
    // the two use different translation keys.
    text = "[center][color=red]" + price + eng::tr("[/color] TOKENS");
  } else if (mainscreen_ && mainscreen_->shop_defaults().temp_additional_perk_cost != 0) {
    text = "[center][color=red]" + price + "[/color]" + eng::tr(" TOKENS");
  } else {
    text = "[center]" + price + eng::tr(" TOKENS");
  }
  view.real.pack_price->set_text(text);
  RunTextFit::adjust_font_size(*view.real.pack_price, 18, 8, 246.0f);
}

// Reads `refund_token`, so a purchase must set that before calling this.
void dayend_shop::write_pack_skip_label() {
  eng::RichTextLabel& skip = *view.real.skip_text;
  skip.set_text("[center]" + eng::tr("SKIP") + "\n(+" + GameNumbers::text(refund_token) +
                eng::tr(" TOKENS") + ")");
  RunTextFit::adjust_font_size_2_line(skip, 24, 8);
}

void dayend_shop::write_pill_prices(int cost) {
  for (int n = 1; n <= 2; ++n) {
    eng::RichTextLabel& price = *view.real.pills[static_cast<std::size_t>(n - 1)].price;
    price.set_text(pill_offered(n) ? ShopDefaults::pill_price_text(cost) : std::string());
    RunTextFit::adjust_font_size(price, 16, 8, 186.0f);
  }
}

// Keeps the stored cost and its label in step; the reroll handler charges the stored cost, so
// assigning the field directly would leave a wrong price on screen.
void dayend_shop::set_realshop_reroll_cost(int cost) {
  realshop_reroll_cost_ = cost;
  view.real.reroll_text->set_text("[center]" + GameNumbers::text(cost) + eng::tr(" TOKENS"));
}

// Changes the flag and the look of the pack on sale, not the perks inside it. A later purchase
// reads the flag to decide whether to draw cursed perks.
void dayend_shop::set_perk_cursed(bool cursed) {
  perk_cursed_ = cursed;
  RealShopView& r = view.real;
  r.pack_picture->set_texture_path(cursed ? RealShopView::CURSED_PACK_PICTURE
                                          : RealShopView::PACK_PICTURE);
  r.pack_frame->set_modulate(cursed ? RealShopView::CURSED_TINT : RealShopView::NORMAL_TINT);
  r.pack_particles->set_visible(cursed);
  r.pack_desc->set_text(cursed ? eng::tr("[center]BUY CURSED UPGRADES")
                               : eng::tr("[center]BUY PERMANENT UPGRADES"));
  // The cursed heading is the longer one: a purchase may switch it.
  RunTextFit::adjust_font_size(*r.pack_desc, 48, 8);
}

// The roll runs from 1 to 100 and must be below the chance, so a chance of 1 or less never gives a
// cursed pack. At 25, rolls from 1 up to just under 25 do. `mainscreen_` must be set.
bool dayend_shop::cursed_roll() {
  return mainscreen_->shop_defaults().cursed_shop_chance > random().randf_range(1.0, 100.0);
}

// The base is `perk_buy_cost` alone, without the temporary surcharge that `pack_price` adds. Call
// it again when the offers or the base change, since the results are stored.
void dayend_shop::refresh_perk_prices() {
  const PassiveDic& dic = PassiveDic::instance();
  const int base = mainscreen_->shop_defaults().perk_buy_cost;
  perk_1_price = dic.offer_price(perk_offer(1), base);
  perk_2_price = dic.offer_price(perk_offer(2), base);
}

// ---- pills -----------------------------------------------------------------------

void dayend_shop::show_pill_offers() {
  // This loop disables buttons but does not enable them, so a caller that refills a bought slot
  // has to enable its button first.
  for (int slot = 1; slot <= 2; ++slot) {
    // A draw that found nothing leaves its slot empty.
    if (pill_offer(slot).empty())
      view.real.pills[static_cast<std::size_t>(slot - 1)].button->set_disabled(true);
    show_pill_ware(slot);
  }
  // Both prices at once, each slot settled.
  write_pill_prices(pill_price());
}

void dayend_shop::show_pill_slot(int slot) {
  show_pill_ware(slot);
  write_pill_prices(pill_price());
}

void dayend_shop::show_pill_ware(int slot) {
  const PillsDic& pills = PillsDic::instance();
  RealShopView::PillSlot& view_slot = view.real.pills[static_cast<std::size_t>(slot - 1)];
  // A slot with nothing to buy, its pill bought or none drawn, stands empty.
  const bool offered = pill_offered(slot);
  // std::stoi throws on an empty string, so the id is converted only for an offered slot. The 0 is
  // a filler that is not looked up.
  const int id = offered ? std::stoi(pill_offer(slot)) : 0;
  view_slot.picture->set_texture_path(offered ? pills.thumbnail_of(id) : "");
  // The tooltip is written as it shows.
  if (!offered) view_slot.tooltip.panel->hide();
}

// A bought pill's id stays in `pill_offer`, so the disabled button is what marks it as sold. Both
// conditions are needed to tell a pill on sale from an empty or sold slot.
bool dayend_shop::pill_offered(int slot) {
  return !pill_offer(slot).empty() && pill_enabled(slot);
}

void dayend_shop::set_pill_bought(int slot) {
  // The button goes first because the redraw asks `pill_offered`, which reads it; the other way
  // round, the sold pill would keep its picture and price.
  view.real.pills[static_cast<std::size_t>(slot - 1)].button->set_disabled(true);
  show_pill_slot(slot);
}

bool dayend_shop::pill_enabled(int slot) const {
  return !view.real.pills[static_cast<std::size_t>(slot - 1)].button->is_disabled();
}

void dayend_shop::show_pill_tooltip(int slot) {
  // The pointer flags are set before the check, so they follow the pointer over an empty slot too.
  if (slot == 1) mouse_in_pill1 = true;
  if (slot == 2) mouse_in_pill2 = true;
  if (!pill_offered(slot)) return;
  const PillsDic& pills = PillsDic::instance();
  const int id = std::stoi(pill_offer(slot));
  OfferTooltip& tip = view.real.pills[static_cast<std::size_t>(slot - 1)].tooltip;
  tip.panel->show();
  tip.fill(pills.name_of(id), pills.setup_desc(id));
}

void dayend_shop::hide_pill_tooltip(int slot) {
  if (slot == 1) mouse_in_pill1 = false;
  if (slot == 2) mouse_in_pill2 = false;
  view.real.pills[static_cast<std::size_t>(slot - 1)].tooltip.panel->hide();
}

// Returns true when it has just put up the prompt and the purchase must wait. The visible
// highlight is the memory of that: on the next press it makes this return false, and the purchase
// goes through. `which` is 0 for the pack, or the pill slot 1 or 2.
bool dayend_shop::low_tokens_prompt(int which, bool low) {
  eng::Control* highlight = which == 0 ? view.real.pack_highlight
                                       : view.real.pills[static_cast<std::size_t>(which - 1)].highlight;
  if (!low || !mainscreen_->confirm_action() || highlight->is_visible()) return false;
  eng::Control* holder = which == 0 ? view.real.pack_prompt_holder
                                    : view.real.pills[static_cast<std::size_t>(which - 1)].prompt_holder;
  auto* prompt = holder->add_child_new<basic_tooltip>();
  prompt->mainscreen = mainscreen_->run_screen();
  prompt->setup_tooltip(eng::tr(LOW_TOKENS_PROMPT), {0.0f, 0.0f});
  highlight->show();
  audio().play_sound("click");
  return true;
}

// Hiding the highlight also resets the confirmation, so the next low-token purchase asks again.
void dayend_shop::dismiss_purchase_confirmation(int which) {
  if (which == 0) {
    clear_prompts(view.real.pack_prompt_holder);
    view.real.pack_highlight->hide();
    return;
  }
  RealShopView::PillSlot& slot = view.real.pills[static_cast<std::size_t>(which - 1)];
  clear_prompts(slot.prompt_holder);
  slot.highlight->hide();
}

bool dayend_shop::confirmation_pending(int which) const {
  return which == 0 ? view.real.pack_highlight->is_visible()
                    : view.real.pills[static_cast<std::size_t>(which - 1)].highlight->is_visible();
}

// Presses pass through up to three stages: the first may only open the tooltip, the next may only
// raise the low-tokens prompt, and the last buys. Nothing is spent or added until every check has
// passed.
void dayend_shop::buy_pill(int slot) {
  if (!mainscreen_ || phase_ != Phase::RealShop || !pill_enabled(slot)) return;
  ShopRun& run = *mainscreen_;
  RealShopView::PillSlot& view_slot = view.real.pills[static_cast<std::size_t>(slot - 1)];
  // A first press on a pill the pointer is not over only shows what it is.
  if (!view_slot.tooltip.panel->is_visible()) {
    show_pill_tooltip(slot);
    // `show_pill_tooltip` has just set the flag as if the pointer were there; this takes it back,
    // leaving the tooltip open.
    if (slot == 1) mouse_in_pill1 = false;
    if (slot == 2) mouse_in_pill2 = false;
    return;
  }
  const int price = pill_price();
  if (run.tokens() < price) {
    audio().play_sound("no_buy");
    run.shake_tokens();
    return;
  }
  if (run.held_pill_count() >= run.max_pill()) {
    audio().play_sound("no_buy");
    return;
  }
  // The prompt appears when 5 tokens or fewer would remain: at a price of 10, having 15 asks and
  // having 16 does not.
  if (low_tokens_prompt(slot, run.tokens() <= price + 5)) return;

  dismiss_purchase_confirmation(slot);
  audio().play_sound("buy");
  run.add_new_pill(std::stoi(pill_offer(slot)));
  run.set_tokens(run.tokens() - price);
  view_slot.tooltip.panel->hide();
  // In this branch the slot's button stays enabled and the new pill is on sale at once. If the
  // draw comes back empty, `show_pill_offers` disables the button.
  if (run.has_passive(DEMAND_SHOCK)) {
    pill_offer(slot) = PillOfferDraw::draw_offer(
        random(), [&run](int id) { return run.can_spawn_pill(id); });
    show_pill_offers();
  } else {
    set_pill_bought(slot);
  }
}

// ---- the pack --------------------------------------------------------------------

void dayend_shop::_on_buy_perk_button_pressed() {
  if (!mainscreen_ || phase_ != Phase::RealShop || view.real.perk_buy_button->is_disabled()) return;
  ShopRun& run = *mainscreen_;
  const int price = pack_price();
  if (price > run.tokens()) {
    audio().play_sound("no_buy");
    run.shake_tokens();
    return;
  }
  const double tokens = run.tokens();
  // On day 2 the margin is wider: at a price of 20, up to 29 tokens count as low, against 25 on
  // other days. The day 2 test is strict, so 30 does not ask.
  const bool low = tokens <= price + 5 || (run.today_rework_day() == DAY2 && tokens < price + 10);
  if (low_tokens_prompt(0, low)) return;
  // Only a purchase that happens is announced: a press the prompt held back is not one.
  run.emit_buy_perk_button_pressed();

  dismiss_purchase_confirmation(0);
  show_stack_counters();
  audio().play_sound("pack");
  run.set_tokens(run.tokens() - price);
  // `price` was read before the surcharge grows below, so the refund is half of what was actually
  // paid.
  refund_token = rounded_half(price);
  write_pack_skip_label();
  run.shop_defaults().temp_additional_perk_cost += PACK_PRICE_STEP;
  // The flag still describes the pack just bought here. The perks and their look must be settled
  // before the next line but one rolls the flag anew for the following pack.
  if (perk_cursed_) reroll_cursed_perks();
  set_offer_look(perk_cursed_);
  set_perk_cursed(cursed_roll());
  // Written after the surcharge and the new roll, so it shows what the next pack will cost.
  write_pack_price(true);
  run.play_shop_trigger_off();
  show_passive_selection_screen();
  SeenCollections::update_perk_collection(perk_offer(1), perk_offer(2), perk_offer(3));
  if (tutorial_step_is(TUTO_PACK_STEP)) run.set_tuto_current_step(TUTO_AFTER_PACK);
}

// ---- the real shop's reroll ------------------------------------------------------

void dayend_shop::_on_real_shop_reroll_button_pressed() {
  if (!mainscreen_ || phase_ != Phase::RealShop) return;
  ShopRun& run = *mainscreen_;
  // Tokens equal to the cost are enough, and such a reroll leaves 0.
  if (run.tutorial_enabled() || run.tokens() < realshop_reroll_cost_) {
    audio().play_sound("no_buy");
    return;
  }
  play_animation("reroll_shop");
  audio().play_sound("reroll");
  run.set_tokens(run.tokens() - realshop_reroll_cost_);
  reroll_real_shop();
  // The step is added after paying, so the player is charged the cost that was on display and the
  // higher one applies from the next reroll.
  set_realshop_reroll_cost(realshop_reroll_cost_ + REALSHOP_REROLL_STEP);
}

void dayend_shop::_on_real_shop_reroll_button_mouse_entered() {
  if (!mainscreen_ || !mainscreen_->tutorial_enabled()) return;
  eng::Button& button = *view.real.reroll_button;
  auto* tip = button.add_child_new<basic_tooltip>();
  tip->mainscreen = mainscreen_->run_screen();
  tip->setup_tooltip(eng::tr(NO_REROLL_IN_TUTORIAL), {button.get_size().x / 2.0f, 0.0f});
}

void dayend_shop::_on_real_shop_reroll_button_mouse_exited() {
  clear_prompts(view.real.reroll_button);
}

// Redraws the perks and pills without charging, as the button handler has already taken the
// tokens. It relies on `mainscreen_` being set.
void dayend_shop::reroll_real_shop() {
  ShopRun& run = *mainscreen_;
  view.real.perk_buy_button->set_disabled(false);
  current_passive_indexes = reroll_perk_offers(
      random(), [&run](const std::string& id) { return run.can_spawn_passive(id); },
      run.rare_shop_chance());
  // Copies by position, so `reroll_perk_offers` has to return at least as many ids as there are
  // pack slots.
  for (std::size_t i = 0; i < offers.packs.size(); ++i) offers.packs[i] = current_passive_indexes[i];
  show_perk_offers();

  current_pill_indexes.clear();
  auto [first, second] = PillOfferDraw::draw_reroll(
      random(), [&run](int id) { return run.can_spawn_pill(id); }, prev_pill_index);
  pill_offer(1) = first;
  pill_offer(2) = second;
  // Only the first pill is remembered, and only after the draw has used the old value. The next
  // reroll's first pill will differ from it; an empty id excludes nothing.
  prev_pill_index = first;
  for (const std::string& id : {first, second})
    if (!id.empty()) current_pill_indexes.push_back(id);
  // Enabling comes before `show_pill_offers`, which disables the slots whose draw was empty. In
  // the reverse order an empty slot would end up with a live button.
  for (RealShopView::PillSlot& slot : view.real.pills) slot.button->set_disabled(false);
  show_pill_offers();
}

}  // namespace qm
