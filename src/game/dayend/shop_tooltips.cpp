// The card offers' tooltips and the shop's text fitting: the shop's short labels have
// fixed boxes while their texts come in every language, so each is shrunk one point at
// a time until it takes one line (or two, for captions that may break).
#include <string>
#include <vector>

#include "engine/io/translation.h"
#include "engine/ui/button.h"
#include "engine/ui/panel.h"
#include "engine/ui/rich_text_label.h"
#include "game/catalogue/card_effects.h"
#include "game/catalogue/card_lines.h"
#include "game/catalogue/item_dic.h"
#include "game/catalogue/keyword_colors.h"
#include "game/core/run_text_fit.h"
#include "game/dayend/dayend_shop.h"
#include "game/dayend/shop_run.h"
#include "game/turn/my_skill_button.h"
#include "game/ui/tooltip_text.h"

namespace qm {
namespace {

constexpr int MIN_SIZE = 8;

struct FittedLabel {
  eng::RichTextLabel* label;
  int start_size;
  int lines;
};

// Each label goes back to its own base position first (a base of 0: where its last fit
// found it), so fitting again changes nothing.
void fit(const FittedLabel& row) {
  if (!row.label) return;
  if (row.lines == 2) {
    RunTextFit::adjust_font_size_2_line(*row.label, row.start_size, MIN_SIZE);
  } else {
    RunTextFit::adjust_font_size(*row.label, row.start_size, MIN_SIZE);
  }
}

void fit_tooltip(const ShopView::CardTooltip& tip) {
  for (const FittedLabel& row : {FittedLabel{tip.name_header, 16, 1},
                                 FittedLabel{tip.desc_header, 16, 1},
                                 FittedLabel{tip.type_header, 16, 1},
                                 FittedLabel{tip.name, 20, 1}})
    fit(row);
}

}  // namespace

void dayend_shop::show_card_tooltip(int slot) {
  if (!mainscreen_ || slot < 1 || slot > CardChoice::SLOTS) return;
  ShopView::CardTooltip& tip = card_tooltip(slot);
  tip.panel->show();
  fill_card_tooltip(tip, mainscreen_->catalogue().item(card_offer(slot)));
  view.place_card_tooltip(slot);
}

void dayend_shop::fill_card_tooltip(ShopView::CardTooltip& tip, const CardRecord& card) {
  ShopRun& run = *mainscreen_;
  ItemDic& dic = run.catalogue();
  tip.name->set_text("[b]" + eng::tr(card.name));
  tip.cost->set_text(MySkillButton::cost_line(card.cost, card.modify));
  // No card instance: parts of a text that depend on one show their base form.
  set_tooltip_description(*tip.desc, dic.effects().setup_desc(card.card_id, run.run_screen()));
  const float desc_height = tip.desc->get_content_height();
  tip.desc->set_size({tip.desc->get_size().x, desc_height});
  tip.desc_frame->set_size({tip.desc_frame->get_size().x, desc_height + ShopView::CardTooltip::DESC_PAD});
  tip.panel->set_size({ShopView::CardTooltip::WIDTH,
                       tip.desc_frame->get_size().y + ShopView::CardTooltip::FIXED_HEIGHT});
  tip.type_desc->set_text(format_text(shown_type_line(card)));
  // Only this tooltip's name changed: the others keep their fit until they show.
  fit_tooltip(tip);
}

void dayend_shop::hide_card_tooltip(int slot) {
  if (slot < 1 || slot > CardChoice::SLOTS) return;
  // One never shown is not built.
  if (eng::Panel* panel = view.tooltips[static_cast<std::size_t>(slot - 1)].panel) panel->hide();
}

ShopView::CardTooltip& dayend_shop::card_tooltip(int slot) {
  const bool built = view.tooltips[static_cast<std::size_t>(slot - 1)].panel != nullptr;
  ShopView::CardTooltip& tip = view.card_tooltip(slot);
  if (!built) tip.panel->set_scale({tooltip_scale_, tooltip_scale_});
  return tip;
}

ShopView::CardTooltip& dayend_shop::target_tooltip() {
  const bool built = view.target_tooltip.panel != nullptr;
  ShopView::CardTooltip& tip = view.target_card_tooltip();
  if (!built) {
    const float scale = tooltip_scale_ == 1.0f ? 1.0f : TARGET_TOOLTIP_LARGE;
    tip.panel->set_scale({scale, scale});
  }
  return tip;
}

OfferTooltip& dayend_shop::perk_tooltip(int slot) {
  const bool built = view.real.perks[static_cast<std::size_t>(slot - 1)].tooltip.panel != nullptr;
  OfferTooltip& tip = view.real.perk_tooltip(slot);
  if (!built) tip.panel->set_scale({tooltip_scale_, tooltip_scale_});
  return tip;
}

ShopView::UpgradeSlot& dayend_shop::upgrade_tooltip(int slot) {
  const bool built = view.upgrades[static_cast<std::size_t>(slot - 1)].tooltip != nullptr;
  ShopView::UpgradeSlot& up = view.upgrade_tooltip(slot);
  if (!built) up.tooltip->set_scale({tooltip_scale_, tooltip_scale_});
  return up;
}

void dayend_shop::set_all_scales(bool is_large) {
  const float scale = is_large ? TOOLTIP_LARGE : 1.0f;
  tooltip_scale_ = scale;  // for the tooltips not built yet
  std::vector<eng::Control*> tips{view.event.tooltip.panel, view.pool.gift_tooltip};
  for (ShopView::CardTooltip& tip : view.tooltips) tips.push_back(tip.panel);
  for (ShopView::UpgradeSlot& up : view.upgrades) tips.push_back(up.tooltip);
  for (PoolView::Choice& offer : view.pool.offers) tips.push_back(offer.tooltip);
  for (PoolView::Choice& place : view.pool.places) tips.push_back(place.tooltip);
  for (RealShopView::PillSlot& pill : view.real.pills) tips.push_back(pill.tooltip.panel);
  for (RealShopView::PerkSlot& perk : view.real.perks) tips.push_back(perk.tooltip.panel);
  for (eng::Control* tip : tips) {
    if (tip) tip->set_scale({scale, scale});
  }
  const float target = is_large ? TARGET_TOOLTIP_LARGE : 1.0f;
  if (view.target_tooltip.panel) view.target_tooltip.panel->set_scale({target, target});
}

void dayend_shop::setup_text_ui() {
  // The card-type screens and the weekly event screen are built when first shown: their
  // labels are null until then, and the building fits them.
  const RealShopView& real = view.real;
  const PoolView& pool = view.pool;
  const FittedLabel rows[] = {
      {view.reroll_text, 18, 1},         {view.nega_text, 20, 1},
      {view.posi_text, 20, 1},           {view.confirm_text, 20, 1},
      {real.pills_title, 48, 1},         {real.pack_desc, 48, 1},
      {real.pills[0].price, 16, 1},      {real.pills[1].price, 16, 1},
      {real.pack_price, 18, 1},          {pool.take_text, 20, 1},
      {pool.skip_text, 20, 2},           {view.event.confirm_text, 20, 1},
      {pool.delete_confirm_text, 20, 1}, {pool.offers[0].name, 24, 1},
      {pool.offers[1].name, 24, 1},      {pool.offers[0].desc, 16, 2},
      {pool.offers[1].desc, 16, 2},      {real.confirm_passive_text, 24, 1},
      {real.skip_text, 24, 2},
  };
  for (const FittedLabel& row : rows) fit(row);
}

void dayend_shop::setup_tooltip_ui() {
  // A tooltip built later is fitted as it shows.
  for (const ShopView::CardTooltip& tip : view.tooltips) {
    if (tip.panel) fit_tooltip(tip);
  }
  fit({view.event.tooltip.name, 20, 1});
  fit({view.pool.gift_name, 16, 1});
}

}  // namespace qm
