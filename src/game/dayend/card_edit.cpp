// Card removal and level upgrade in the real shop: the target card the deck viewer
// fills, and the two actions on it. A visit allows one of them; each price doubles
// with use and stays doubled for the run.

#include "engine/audio/audio_server.h"
#include "engine/io/translation.h"
#include "engine/ui/button.h"
#include "engine/ui/panel.h"
#include "engine/ui/rich_text_label.h"
#include "engine/ui/scale_tween.h"
#include "engine/ui/texture_rect.h"
#include "game/catalogue/item_dic.h"
#include "game/core/game_numbers.h"
#include "game/core/services.h"
#include "game/dayend/dayend_shop.h"
#include "game/dayend/shop_run.h"
#include "game/turn/card_hand.h"
#include "game/turn/shop_defaults.h"

namespace qm {
namespace {

constexpr eng::Color GREY{0.5f, 0.5f, 0.5f, 1.0f};

constexpr float BOUNCE_SCALE = 1.2f;
constexpr double BOUNCE_S = 0.1;

void bounce(eng::Control& panel) {
  if (!panel.is_inside_tree()) return;
  // The pivot goes to the centre so that the panel swells evenly around it rather than away from
  // one corner.
  panel.set_pivot_offset(panel.get_size() * 0.5f);
  auto tween = panel.create_tween();
  eng::tween_scale(*tween, panel, 1.0f, BOUNCE_SCALE, BOUNCE_S);
  eng::tween_scale(*tween, panel, BOUNCE_SCALE, 1.0f, BOUNCE_S);
}

// Too few tokens refuse the action with the refusal sound and the token counter's shake.
bool can_pay(ShopRun& run, int cost) {
  if (run.tokens() >= cost) return true;
  audio().play_sound("no_buy");
  run.shake_tokens();
  return false;
}

std::string cost_text(int cost) {
  return "[center]" + GameNumbers::text(cost) + eng::tr(" TOKENS");
}

}  // namespace

// Reads both prices from the run's shop defaults on each call, so the labels follow the doubling
// once an action has been paid for.
void dayend_shop::write_card_edit_costs() {
  if (!mainscreen_) return;
  const ShopDefaults& prices = mainscreen_->shop_defaults();
  view.real.removal_cost->set_text(cost_text(prices.card_removal_cost));
  view.real.upgrade_cost->set_text(cost_text(prices.card_upgrade_cost));
}

void dayend_shop::_on_select_upgrade_card_pressed() {
  if (!mainscreen_ || phase_ != Phase::RealShop || card_edit_done_) return;
  view.real.target_caption->set_text("");
  mainscreen_->toggle_card_selection();
}

// Looks the key up in the full deck and copies id, stack, level and tags into target_, so a later
// change to the deck entry does not reach the target by itself. On false the earlier target
// stands: the key is unknown, its entry is no object, the card is a limit order, or the visit's
// edit is already used.
bool dayend_shop::select_target_card(const std::string& dictkey) {
  if (!mainscreen_ || card_edit_done_) return false;
  CardHand& hand = mainscreen_->card_hand();
  const auto entry = hand.full_deck().find(dictkey);
  if (entry == hand.full_deck().end() || !entry->is_object()) return false;
  const int id = entry->value("index", 0);
  // The two limit-order cards are refused with a sound, unlike the silent refusals above.
  if (id == BUY_LIMIT_ORDER || id == LIMIT_ORDER) {
    audio().play_sound("cant_move_audio");
    return false;
  }
  target_.myindex = std::to_string(id);
  target_.mydictkey = dictkey;
  target_.stack = entry->value("stack", 0);
  target_.level = entry->value("level", 0);
  const auto tags = entry->find("tags");
  target_.tags = tags != entry->end() && tags->is_object() ? *tags : nlohmann::ordered_json::object();
  show_target_card();
  return true;
}

// When select_target_card refuses the key, a bare target is made from the catalogue id instead,
// provided the catalogue knows that id; otherwise the target stays as it was.
void dayend_shop::restore_target_card(const std::string& dictkey, const std::string& myindex) {
  if (dictkey.empty() || select_target_card(dictkey)) return;
  if (!mainscreen_ || card_edit_done_ || !mainscreen_->catalogue().find_item(myindex)) return;
  // Starts from a fresh TargetCard so that the level, stack and tags of an earlier target do not
  // carry over.
  target_ = TargetCard{};
  target_.myindex = myindex;
  target_.mydictkey = dictkey;
  show_target_card();
}

// Uses mainscreen_ without a test; the methods here that call it have tested it first.
void dayend_shop::show_target_card() {
  RealShopView& r = view.real;
  if (target_.myindex.empty()) return;
  const CardRecord& card = mainscreen_->catalogue().item(target_.myindex);
  r.target_picture->set_texture_path(card.thumbnail);
  r.target_caption->set_text("");
  r.target_level->set_text("[center]" + eng::tr("LEVEL") + " " + GameNumbers::text(target_.level));
}

// Works from the catalogue id alone, so it also serves a target that was restored without a deck
// entry.
void dayend_shop::show_target_tooltip() {
  if (!mainscreen_ || target_.myindex.empty()) return;
  ShopView::CardTooltip& tip = target_tooltip();
  tip.panel->show();
  fill_card_tooltip(tip, mainscreen_->catalogue().item(target_.myindex));
}

// Reads the view directly and tests the panel, so it does nothing while there is no tooltip panel.
void dayend_shop::hide_target_tooltip() {
  if (view.target_tooltip.panel) view.target_tooltip.panel->hide();
}

void dayend_shop::_on_remove_selected_card_button_pressed() {
  if (!mainscreen_ || phase_ != Phase::RealShop || card_edit_done_ || target_.myindex.empty())
    return;
  ShopRun& run = *mainscreen_;
  ShopDefaults& prices = run.shop_defaults();
  // Comes before anything changes, so a refusal leaves the deck, the price and the visit's one
  // edit as they were.
  if (!can_pay(run, prices.card_removal_cost)) return;
  // Gone from every pile and the hand: a removed card never comes back.
  run.card_hand().erase_card(target_.mydictkey);
  end_card_edit();
  // Charges the price still in force and doubles it only afterwards: at a price of 3 the player
  // pays 3 and the label then shows 6.
  run.set_tokens(run.tokens() - prices.card_removal_cost);
  prices.card_removal_cost *= 2;
  audio().play_sound("buy");
  write_card_edit_costs();
  bounce(*view.real.removal_cost_panel);
}

void dayend_shop::_on_upgrade_selected_card_button_pressed() {
  if (!mainscreen_ || phase_ != Phase::RealShop || card_edit_done_ || target_.myindex.empty())
    return;
  ShopRun& run = *mainscreen_;
  ShopDefaults& prices = run.shop_defaults();
  if (!can_pay(run, prices.card_upgrade_cost)) return;
  // The level is raised in the copy first and then written to the deck under the same key, so
  // picture, label and deck agree: a level 1 target becomes 2 in both places.
  target_.level += 1;
  run.card_hand().set_card_level(target_.mydictkey, target_.level);
  show_target_card();
  end_card_edit();
  run.set_tokens(run.tokens() - prices.card_upgrade_cost);
  prices.card_upgrade_cost *= 2;
  audio().play_sound("buy");
  write_card_edit_costs();
  bounce(*view.real.upgrade_cost_panel);
}

// Uses up the visit's edit. The flag makes selecting, removing and upgrading return at once, and
// the disabled buttons show it; the target itself is kept, so its picture and tooltip stay.
void dayend_shop::end_card_edit() {
  card_edit_done_ = true;
  RealShopView& r = view.real;
  r.select_upgrade_card->set_disabled(true);
  for (eng::Button* b : {r.remove_button, r.upgrade_button}) {
    b->set_disabled(true);
    b->set_modulate(GREY);
  }
}

}  // namespace qm
