// The card reroll of the card choice, paid and free, and the rare reroll.
#include "engine/io/random.h"
#include "engine/io/translation.h"
#include "engine/ui/button.h"
#include "engine/ui/rich_text_label.h"
#include "engine/ui/scale_tween.h"
#include "engine/ui/texture_rect.h"
#include "game/catalogue/item_dic.h"
#include "game/core/game_numbers.h"
#include "game/dayend/dayend_shop.h"
#include "game/dayend/offer_draw.h"
#include "game/dayend/seen_collections.h"
#include "game/dayend/shop_run.h"
#include "game/dayend/upgrade_dic.h"

namespace qm {
namespace {

constexpr const char* REROLL_SOUND = "reroll";
constexpr const char* RARE_SHOP_SOUND = "rare_shop";
constexpr const char* REROLL_ANIMATION = "reroll_cards";
constexpr float REROLL_POP_SCALE = 0.85f;
constexpr double REROLL_POP_S = 0.15;

}  // namespace

void dayend_shop::_on_reroll_shop_pressed(bool free, bool allrare) {
  if (!mainscreen_ || !opened_) return;
  // The paid reroll is the card choice's button: over once the choice is confirmed, and
  // held back while the tutorial explains the choice.
  if (!free && (phase_ != Phase::CardChoice || view.reroll_button->is_disabled())) return;
  ShopRun& run = *mainscreen_;
  if (!free && run.tokens() < reroll_cost_) {
    run.shake_tokens();
    return;
  }
  clear_card_choice();
  if (run.remaining_rare_reroll() <= 0) {
    _on_reroll_rare_shop_pressed();
    return;
  }
  set_rare_tag();
  if (!free) {
    run.emit_shop_rerolled();
    run.set_tokens(run.tokens() - reroll_cost_);
    set_reroll_cost(reroll_cost_ + 1);
  }

  current_indexes.clear();
  current_upgrade_indexes.clear();
  ItemDic& dic = run.catalogue();
  eng::Rng& rng = random();
  const double chance = run.rare_shop_chance();
  for (int slot = 1; slot <= CardChoice::SLOTS; ++slot) {
    const bool nega = CardChoice::is_negative_slot(slot);
    const auto& norm = nega ? dic.norm_nega_pool : dic.norm_posi_pool;
    const auto& rare = nega ? dic.rare_nega_pool : dic.rare_posi_pool;
    const auto& legend = nega ? dic.legend_nega_pool : dic.legend_posi_pool;
    card_offer(slot) =
        allrare ? OfferDraw::draw_card_of_tier(OfferDraw::CardTier::Rare, rng, norm, rare, legend,
                                               current_indexes)
                : OfferDraw::draw_card(rng, chance, norm, rare, legend, current_indexes);
  }
  const UpgradeDic& ups = UpgradeDic::instance();
  for (std::string& offer : offers.upgrades)
    offer = OfferDraw::draw_upgrade(rng, ups.norm_pool, current_upgrade_indexes);
  show_offers();

  if (!free) {
    run.play_sound(REROLL_SOUND);
    play_animation(REROLL_ANIMATION);
  }
  SeenCollections::update_card_collection(current_indexes);
  setup_tooltip_ui();
  run.save();
}

void dayend_shop::_on_reroll_rare_shop_pressed() {
  if (!mainscreen_ || !opened_) return;
  ShopRun& run = *mainscreen_;
  view.rare_tag->set_text(eng::tr("[center][color=lightgreen]RARE CARDS HAVE SPAWNED"));
  current_indexes.clear();
  current_upgrade_indexes.clear();
  run.play_sound(RARE_SHOP_SOUND);
  run.play_new_phase_animation();

  ItemDic& dic = run.catalogue();
  eng::Rng& rng = random();
  for (int slot = 1; slot <= 3; ++slot)
    card_offer(slot) = OfferDraw::draw_from(rng, dic.rare_pool, current_indexes);
  const UpgradeDic& ups = UpgradeDic::instance();
  for (std::string& offer : offers.upgrades)
    offer = OfferDraw::draw_upgrade(rng, ups.rare_pool, current_upgrade_indexes);
  show_card_offers();
  show_upgrade_offers();
  run.save();
}

void dayend_shop::_on_rare_shop_button_pressed() {
  // The button shows a price, so it takes it; the cards it replaces may have been
  // chosen, so the choice starts over as after any reroll.
  if (!mainscreen_ || !opened_ || phase_ != Phase::CardChoice) return;
  ShopRun& run = *mainscreen_;
  // Greyed in the tutorial; a key or pad press that reaches it is refused too.
  if (run.tutorial_enabled()) {
    run.play_sound("no_buy");
    return;
  }
  if (run.tokens() < rare_reroll_cost) {
    run.shake_tokens();
    return;
  }
  run.set_tokens(run.tokens() - rare_reroll_cost);
  clear_card_choice();
  _on_reroll_rare_shop_pressed();
  setup_tooltip_ui();
}

void dayend_shop::play_animation(const std::string& name) {
  last_animation_ = name;
  if (!is_inside_tree()) return;
  // The new offers pop in: the cards of the card choice, the pills of the real shop.
  auto pop = [](eng::TextureRect& picture) {
    picture.set_pivot_offset(picture.get_size() * 0.5f);
    eng::tween_scale(*picture.create_tween(), picture, REROLL_POP_SCALE, 1.0f, REROLL_POP_S);
  };
  if (phase_ == Phase::AddType) {
    pop(*pool_view().gift_picture);
    return;
  }
  if (phase_ == Phase::RealShop) {
    for (RealShopView::PillSlot& slot : view.real.pills) pop(*slot.picture);
    return;
  }
  for (ShopView::CardSlot& slot : view.slots) pop(*slot.picture);
}

}  // namespace qm
