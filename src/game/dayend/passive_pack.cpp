// Passive packs: the three offers of a normal or a cursed pack, the selection screen a
// purchase opens, choosing an offer, confirming it (its copies join the run) and
// skipping the pack for a refund.

#include "engine/audio/audio_server.h"
#include "engine/io/random.h"
#include "engine/io/translation.h"
#include "engine/ui/button.h"
#include "engine/ui/color_rect.h"
#include "engine/ui/panel.h"
#include "engine/ui/rich_text_label.h"
#include "engine/ui/texture_rect.h"
#include "game/core/game_numbers.h"
#include "game/core/services.h"
#include "game/dayend/dayend_shop.h"
#include "game/dayend/shop_run.h"
#include "game/passives/passive_dic.h"
#include "game/passives/passive_functions.h"
#include "game/passives/passive_offers.h"
#include "game/turn/shop_defaults.h"

namespace qm {
namespace {

constexpr eng::Color FULL{1.0f, 1.0f, 1.0f, 1.0f};
constexpr eng::Color GREY{0.5f, 0.5f, 0.5f, 1.0f};

}  // namespace

PerkSpawnTest dayend_shop::perk_spawn() const {
  // The test holds the run's pointer and not the shop, so a later change of mainscreen_ does not
  // reach it. The run must be set and must outlive the test.
  ShopRun* run = mainscreen_;
  return [run](const std::string& id) { return run->can_spawn_passive(id); };
}

// Needs the run to be set. The ids are kept both in current_passive_indexes and in offers.packs,
// and the two must change together.
void dayend_shop::reroll_perks() {
  current_passive_indexes = draw_perk_offers(random(), perk_spawn(), mainscreen_->rare_shop_chance());
  for (std::size_t i = 0; i < offers.packs.size(); ++i) offers.packs[i] = current_passive_indexes[i];
  show_perk_offers();
}

// Hands no rare chance to the draw, unlike reroll_perks. The curse marks and the tint are not
// touched here; set_offer_look does that.
void dayend_shop::reroll_cursed_perks() {
  current_passive_indexes = draw_cursed_offers(random(), perk_spawn());
  for (std::size_t i = 0; i < offers.packs.size(); ++i) offers.packs[i] = current_passive_indexes[i];
  show_perk_offers();
}

void dayend_shop::show_perk_offers() {
  const PassiveDic& dic = PassiveDic::instance();
  for (int slot = 1; slot <= 3; ++slot) {
    RealShopView::PerkSlot& view_slot = view.real.perks[static_cast<std::size_t>(slot - 1)];
    const std::string& id = perk_offer(slot);
    // An empty id has no record to look up, so the slot is passed over and keeps what it showed.
    if (id.empty()) continue;
    const PassiveRecord& record = dic.item(id);
    view_slot.picture->set_texture_path(record.thumbnail);
    view_slot.name->set_text("[center]" + eng::tr(record.name));
    view_slot.desc->set_text("[center]" + dic.setup_desc(record.passive_id));
  }
  refresh_perk_prices();
}

void dayend_shop::set_offer_look(bool cursed) {
  for (RealShopView::PerkSlot& slot : view.real.perks) {
    slot.curse->set_visible(cursed);
    slot.button->set_modulate(cursed ? RealShopView::CURSED_TINT : RealShopView::NORMAL_TINT);
  }
}

void dayend_shop::show_stack_counters() {
  // Without a run one copy is assumed, which hides the counter. A stack of 3 shows "x3" on all the
  // slots, because it applies to whichever offer is taken.
  const int copies = mainscreen_ ? mainscreen_->shop_defaults().next_perk_stack : 1;
  for (RealShopView::PerkSlot& slot : view.real.perks) {
    slot.stack->set_visible(copies > 1);
    slot.stack->set_text("[right]x" + GameNumbers::text(copies));
  }
}

void dayend_shop::show_passive_selection_screen() {
  view.real_shop->hide();
  view.path_choice->hide();
  view.shop_slots->hide();
  view.passives_panel->show();
  view.real.perks[0].button->grab_focus();
  // The day cannot start while a pack is open.
  if (mainscreen_) mainscreen_->set_start_day_enabled(false);
  // Choosing, confirming and skipping do nothing in any other phase.
  set_phase(Phase::PackChoice);
}

void dayend_shop::choose_perk(int slot) {
  if (!mainscreen_ || phase_ != Phase::PackChoice) return;
  audio().play_sound("click");
  // Exactly one picture is lit, so pressing another slot moves the choice. No copy joins the run
  // until the choice is confirmed.
  for (int s = 1; s <= 3; ++s)
    view.real.perks[static_cast<std::size_t>(s - 1)].picture->set_modulate(s == slot ? FULL : GREY);
  // A slot without an offer passes an empty id, which clears the choice and disables the confirm
  // button.
  set_passive_add_target(perk_offer(slot));
}

void dayend_shop::show_perk_tooltip(int slot) {
  // Slots count from 1 to 3, and the range is tested before perk_offer reads the slot.
  if (!mainscreen_ || slot < 1 || slot > 3 || perk_offer(slot).empty()) return;
  const std::string& id = perk_offer(slot);
  const PassiveRecord& record = PassiveDic::instance().item(id);
  OfferTooltip& tip = perk_tooltip(slot);
  tip.panel->show();
  // No passive slot is given: the passive writes the text the shop offers.
  tip.fill(eng::tr(record.name),
           PassiveEffects::instance().setup_desc(record.passive_id, mainscreen_->run_screen()));
}

void dayend_shop::hide_perk_tooltip(int slot) {
  if (slot < 1 || slot > 3) return;
  // One never shown is not built.
  if (eng::Panel* panel = view.real.perks[static_cast<std::size_t>(slot - 1)].tooltip.panel)
    panel->hide();
}

// An empty id means that nothing is chosen. The button's tint, its shine and its disabled state
// all follow from the id, so setting passive_add_target_ directly would leave them out of step.
void dayend_shop::set_passive_add_target(std::string id) {
  passive_add_target_ = std::move(id);
  const bool chosen = !passive_add_target_.empty();
  view.real.confirm_passive_button->set_modulate(chosen ? FULL : GREY);
  view.real.confirm_passive_shine->set_visible(chosen);
  view.real.confirm_passive_button->set_disabled(!chosen);
}

void dayend_shop::_on_confirm_passive_button_pressed() {
  // The test for an empty target also protects std::stoi below, which throws on text that holds no
  // number.
  if (!mainscreen_ || phase_ != Phase::PackChoice || passive_add_target_.empty()) return;
  ShopRun& run = *mainscreen_;
  audio().play_sound("buy");
  // The passives that promise extra copies of the next one bought let go here, before
  // the copies are counted.
  run.emit_perk_selected();
  ShopDefaults& prices = run.shop_defaults();
  const int copies = prices.next_perk_stack;
  // Reset after the count is taken and before the copies are added, so a change made while they
  // are added is kept for the next pack. With a stack of 3 and a base of 1, three copies join and
  // the next pack starts from 1.
  prices.next_perk_stack = prices.base_perk_stack;
  const int id = std::stoi(passive_add_target_);
  for (int i = 0; i < copies; ++i) run.add_new_passive_button(id);
  close_pack();
}

void dayend_shop::_on_skip_passive_button_pressed() {
  if (!mainscreen_ || phase_ != Phase::PackChoice) return;
  ShopRun& run = *mainscreen_;
  // With 12 tokens and a refund of 5 the run ends at 17. Nothing in this method resets
  // next_perk_stack, so skipping does not use up promised copies.
  run.set_tokens(run.tokens() + refund_token);
  audio().play_sound("click");
  close_pack();
}

// The shared end of confirming and skipping; both have tested mainscreen_ before calling it.
void dayend_shop::close_pack() {
  ShopRun& run = *mainscreen_;
  view.real_shop->show();
  view.shop_slots->hide();
  view.passives_panel->hide();
  run.set_start_day_enabled(true);
  set_phase(Phase::RealShop);
  run.play_shop_trigger_off();
  for (RealShopView::PerkSlot& slot : view.real.perks) slot.picture->set_modulate(GREY);
  for (int slot = 1; slot <= 3; ++slot) hide_perk_tooltip(slot);
  // Leaves nothing chosen and the confirm button disabled for the next pack.
  set_passive_add_target({});
  // Draws from the normal offers even when the pack just closed was a cursed one.
  reroll_perks();
  // Comes last, so the run is saved after its tokens or passives have changed and the start button
  // is enabled again.
  run.save();
}

}  // namespace qm
