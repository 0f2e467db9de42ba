// The three tag upgrades beside the card offers: their tooltips, and buying one. A press
// opens the deck in its pick mode; the card picked there takes the upgrade as a tag of
// its deck entry, which its play reads from then on (upgrade_tags.h), or, for the number
// changes, becomes the numbered card next to its own. A card an upgrade can never act
// on is refused. An upgrade is free
// and one is taken a visit: the three offers then go dark.
#include <string>

#include "engine/io/translation.h"
#include "engine/ui/button.h"
#include "engine/ui/panel.h"
#include "engine/ui/rich_text_label.h"
#include "engine/ui/texture_rect.h"
#include "game/catalogue/item_dic.h"
#include "game/catalogue/korean_wrap.h"
#include "game/catalogue/upgrade_tags.h"
#include "game/dayend/dayend_shop.h"
#include "game/dayend/offer_draw.h"
#include "game/dayend/shop_run.h"
#include "game/dayend/upgrade_dic.h"
#include "game/turn/card_hand.h"
#include "game/turn/my_skill_button.h"
#include "game/turn/shop_defaults.h"

namespace qm {
namespace {

constexpr eng::Color FULL{1.0f, 1.0f, 1.0f, 1.0f};
constexpr eng::Color DARK{0.2f, 0.2f, 0.2f, 1.0f};
constexpr const char* NO_BUY_SOUND = "no_buy";
constexpr const char* BUY_SOUND = "buy";
constexpr const char* UPGRADED_LINE = "xxx ADDED TO yyy.";

}  // namespace

void dayend_shop::connect_upgrades() {
  for (int slot = 1; slot <= 3; ++slot) {
    eng::Button* b = view.upgrades[static_cast<std::size_t>(slot - 1)].button;
    b->pressed.connect(this, [this, slot] { press_upgrade(slot); });
    // The keyboard and the pad read the tooltip as the pointer does.
    hook_tooltip(*b, [this, slot] { show_upgrade_tooltip(slot); },
                 [this, slot] { hide_upgrade_tooltip(slot); });
  }
  set_already_upgraded(false);
}

void dayend_shop::set_already_upgraded(bool value) {
  already_upgraded_ = value;
  for (ShopView::UpgradeSlot& slot : view.upgrades) {
    slot.button->set_disabled(value);
    slot.picture->set_modulate(value ? DARK : FULL);
    slot.name->set_modulate(value ? DARK : FULL);
  }
  if (value) pending_upgrade_slot_ = 0;
}

void dayend_shop::show_upgrade_tooltip(int slot) {
  if (slot < 1 || slot > 3) return;
  ShopView::UpgradeSlot& view_slot = upgrade_tooltip(slot);
  const UpgradeDic& ups = UpgradeDic::instance();
  const std::string& id = upgrade_offer(slot);
  const UpgradeRecord& up = ups.up(id);
  // The name as the catalogue holds it, in the upgrade's colour.
  view_slot.tooltip_name->set_text("[color=" + up.mycolor + "]" + up.name);
  view_slot.tooltip_desc->set_text(ups.setup_desc(id));
  // Korean breaks at spaces only, so the height is measured on the wrapped text.
  view_slot.tooltip_desc->set_text(wrap_text(*view_slot.tooltip_desc, eng::locale()));
  const float height = view_slot.tooltip_desc->get_content_height();
  view_slot.tooltip_desc->set_size({view_slot.tooltip_desc->get_size().x, height});
  view_slot.tooltip->set_size({view_slot.tooltip->get_size().x, height + 50.0f});
  view_slot.tooltip->show();
}

void dayend_shop::hide_upgrade_tooltip(int slot) {
  if (slot < 1 || slot > 3) return;
  // One never shown is not built.
  if (eng::Panel* tip = view.upgrades[static_cast<std::size_t>(slot - 1)].tooltip) tip->hide();
}

void dayend_shop::press_upgrade(int slot) {
  if (!mainscreen_ || already_upgraded_ || slot < 1 || slot > 3) return;
  if (phase_ != Phase::CardChoice && phase_ != Phase::RealShop) return;
  ShopRun& run = *mainscreen_;
  // The placeholder upgrade gives nothing.
  if (upgrade_offer(slot).empty() || upgrade_offer(slot) == OfferDraw::EMPTY_UPGRADE) {
    run.play_sound(NO_BUY_SOUND);
    run.shake_tokens();
    return;
  }
  pending_upgrade_slot_ = slot;
  run.toggle_card_selection();
}

void dayend_shop::choose_deck_card(const std::string& dictkey) {
  if (pending_upgrade_slot_ != 0) {
    const int slot = pending_upgrade_slot_;
    pending_upgrade_slot_ = 0;
    upgrade_target = dictkey;
    if (upgrade_card(dictkey, upgrade_offer(slot))) set_already_upgraded(true);
    return;
  }
  select_target_card(dictkey);
}

bool dayend_shop::upgrade_card(const std::string& dictkey, const std::string& upgrade_id) {
  if (!mainscreen_ || already_upgraded_) return false;
  ShopRun& run = *mainscreen_;
  CardHand& hand = run.card_hand();
  const auto entry = hand.full_deck().find(dictkey);
  const UpgradeRecord* up = UpgradeDic::instance().find_up(upgrade_id);
  if (entry == hand.full_deck().end() || !entry->is_object() || !up ||
      up->upgrade_id == UpgradeDic::EMPTY_ID) {
    run.play_sound(NO_BUY_SOUND);
    return false;
  }
  const int card_id = entry->contains("index") && (*entry)["index"].is_number_integer()
                          ? (*entry)["index"].get<int>()
                          : 0;
  // An upgrade this card can never use is refused as a full card is, and stays unspent.
  if (!upgrade_tags::can_act_on(upgrade_id, card_id)) {
    run.play_sound(NO_BUY_SOUND);
    run.shake_tokens();
    return false;
  }
  // The deck viewer closes on the pick, so the status line says which card took it.
  const auto say_taken = [&] {
    const CardRecord* card = run.catalogue().find_item(card_id);
    run.set_log(eng::tr_replace(UPGRADED_LINE,
                                {{"xxx", "[color=" + up->mycolor + "]" + up->name + "[/color]"},
                                 {"yyy", card ? eng::tr(card->name) : std::to_string(card_id)}}));
  };
  if (upgrade_id == upgrade_tags::NUMBER_UP || upgrade_id == upgrade_tags::NUMBER_DOWN) {
    say_taken();
    renumber_card(dictkey, upgrade_id == upgrade_tags::NUMBER_UP ? 1 : -1);
    run.play_sound(BUY_SOUND);
    return true;
  }
  CardHand::Json tags = entry->contains("tags") && (*entry)["tags"].is_object()
                            ? (*entry)["tags"]
                            : CardHand::Json::object();
  const bool has_it = upgrade_tags::count(tags, upgrade_id) > 0;
  if (!has_it && upgrade_tags::upgrade_count(tags) >= run.shop_defaults().upgrade_per_card) {
    run.play_sound(NO_BUY_SOUND);
    run.shake_tokens();
    return false;
  }
  // `upgrade_<id>`: the tag rises by the upgrade's step, in every pile that holds the card.
  tags[upgrade_id] = upgrade_tags::count(tags, upgrade_id) + up->level;
  (*entry)["tags"] = tags;
  for (CardHand::Json* pile : {&hand.current_remaining_deck(), &hand.current_trash_deck()}) {
    const auto it = pile->find(dictkey);
    if (it != pile->end() && it->is_object()) (*it)["tags"] = tags;
  }
  // A card the hand holds overnight plays with it too.
  for (MySkillButton* card : hand.hand_slots())
    if (card->has_card() && card->mydictkey == dictkey) card->set_tags(tags);
  run.play_sound(BUY_SOUND);
  say_taken();
  return true;
}

// The card under `dictkey` becomes the numbered card `step` on (BULL: III becomes BULL: IV),
// under the same key with its stack, level and tags, in every pile that holds it and on
// the hand's card kept overnight. The change itself leaves no tag: it is done.
void dayend_shop::renumber_card(const std::string& dictkey, int step) {
  CardHand& hand = mainscreen_->card_hand();
  const int from = hand.full_deck()[dictkey]["index"].get<int>();
  const int to = upgrade_tags::renumbered_card(from, step);
  for (CardHand::Json* pile : {&hand.full_deck(), &hand.current_remaining_deck(),
                               &hand.current_trash_deck(), &hand.current_hand()}) {
    const auto it = pile->find(dictkey);
    if (it != pile->end() && it->is_object()) (*it)["index"] = to;
  }
  for (MySkillButton* card : hand.hand_slots()) {
    if (!card->has_card() || card->mydictkey != dictkey) continue;
    card->set_myindex(to);
    card->setup_button();
  }
}

}  // namespace qm
