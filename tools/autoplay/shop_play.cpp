#include "shop_play.h"

#include <string>
#include <vector>

#include "engine/io/random.h"
#include "engine/ui/button.h"
#include "game/core/main_screen.h"
#include "game/dayend/dayend_shop.h"
#include "game/turn/card_hand.h"
#include "game/turn/deck_display.h"
#include "game/turn/my_skill_button.h"
#include "game/turn/pill_row.h"
#include "run_table.h"

namespace autoplay {
namespace {

using Phase = qm::dayend_shop::Phase;

// A deck below this size keeps its cards: the player levels one up instead.
constexpr std::size_t SMALLEST_DECK_TO_TRIM = 12;

}  // namespace

ShopCounts& ShopCounts::operator+=(const ShopCounts& o) {
  pills += o.pills;
  packs += o.packs;
  perks += o.perks;
  skips += o.skips;
  removals += o.removals;
  upgrades += o.upgrades;
  rerolls += o.rerolls;
  types_added += o.types_added;
  types_removed += o.types_removed;
  gifts += o.gifts;
  gift_skips += o.gift_skips;
  tag_upgrades += o.tag_upgrades;
  return *this;
}

bool ShopPlay::take_event(Table& table, qm::dayend_shop& shop) {
  // Now and then a paid reroll first, as a player who dislikes the offer would.
  const qm::EventView& e = shop.view.event;
  if (!event_rerolled_ && table.chance(3) && Table::usable(e.reroll_button) &&
      table.run().tokens >= table.run().shop_defaults.event_reroll_cost + TOKEN_RESERVE) {
    event_rerolled_ = true;
    e.reroll_button->pressed.emit();
    return true;
  }
  if (!Table::usable(e.confirm_button)) return false;
  e.confirm_button->pressed.emit();
  return true;
}

// The card-type step is one look: a restored shop saves twice within its first second,
// so a player who quits at every second save must finish the step in that time.
bool ShopPlay::add_a_type(Table& table, qm::dayend_shop& shop) {
  qm::PoolView& p = shop.view.pool;
  if (!shop.gift_step_open() && !shop.selected_pool())
    table.press(p.offers[static_cast<std::size_t>(table.pick(2))].button);
  if (!shop.gift_step_open() && !shop.is_glitch_variant()) table.press(p.confirm_button);
  // The gift into a free slot, else (and now and then anyway) its tokens.
  const qm::PillRow* row = table.run().pill_row;
  const bool slot_free = row && static_cast<int>(row->all_pill_indexes.size()) < row->max_pill();
  if (!shop.is_glitch_variant()) counts_.types_added += 1;
  if (slot_free && !table.chance(4)) {
    counts_.gifts += 1;
    table.press(p.take_button);
  } else {
    counts_.gift_skips += 1;
    table.press(p.skip_button);
  }
  return true;
}

// The deck viewer a shop button opened in its pick mode: a random card of its first
// page pressed. False when no card was taken (none to pick, or one refused): the viewer
// is closed again.
bool ShopPlay::pick_in_deck(Table& table) {
  qm::MainScreen& run = table.run();
  qm::deckdis* shown = run.deck_viewer.viewer();
  if (!shown) return false;
  std::vector<qm::MySkillButton*> cards;
  for (qm::MySkillButton* card : shown->shown_cards())
    if (card->target_select_mode) cards.push_back(card);
  if (!cards.empty())
    cards[static_cast<std::size_t>(table.pick(static_cast<int>(cards.size())))]->pressed.emit();
  if (!run.deck_viewer.is_open()) return !cards.empty();
  table.press(shown->close_button);
  return false;
}

// Now and then a tag upgrade before the cards are chosen, onto a card of the deck's
// first page (one that may not take it keeps the visit without one).
bool ShopPlay::buy_upgrade(Table& table, qm::dayend_shop& shop) {
  if (upgrade_tried_ || shop.already_upgraded()) return false;
  upgrade_tried_ = true;
  if (!table.chance(2)) return false;
  const int slot = table.pick(3) + 1;
  eng::Button* button = shop.view.upgrades[static_cast<std::size_t>(slot - 1)].button;
  if (!Table::usable(button)) return false;
  table.press(button);
  pick_in_deck(table);
  if (shop.already_upgraded()) counts_.tag_upgrades += 1;
  return true;
}

bool ShopPlay::remove_a_type(Table& table, qm::dayend_shop& shop) {
  const int places = static_cast<int>(shop.delete_places().size());
  if (places == 0) return false;
  if (!shop.selected_pool())
    table.press(shop.view.pool.places[static_cast<std::size_t>(table.pick(places))].button);
  counts_.types_removed += 1;
  table.press(shop.view.pool.delete_confirm_button);
  return true;
}

bool ShopPlay::step(Table& table, qm::dayend_shop& shop) {
  // A new shop or a new day is a new visit. The shop is told by its liveness token, which
  // the watch here keeps from being reused: an address may come back for a later shop
  // (the next day's, or the one a reload restores), and whether it does depends on the
  // heap, not on the run.
  const int day = table.run().calendar.today_rework_day();
  const std::weak_ptr<const void> token = shop.life_token();
  const bool same_shop =
      !visit_.expired() && !visit_.owner_before(token) && !token.owner_before(visit_);
  if (visit_day_ != day || !same_shop) {
    visit_day_ = day;
    visit_ = token;
    edited_ = rerolled_ = event_rerolled_ = upgrade_tried_ = false;
    packs_ = 0;
  }
  if (shop.phase() == Phase::WeeklyEvent) return take_event(table, shop);
  if (shop.phase() == Phase::AddType) return add_a_type(table, shop);
  if (shop.phase() == Phase::CardChoice) return buy_upgrade(table, shop);
  if (shop.phase() == Phase::RemoveType) return remove_a_type(table, shop);
  if (shop.phase() == Phase::PackChoice) return take_from_pack(table, shop);
  if (shop.phase() != Phase::RealShop) return false;
  // A pack first when the tokens allow it, since pills are cheap and come every day.
  if (buy_pack(table, shop)) return true;
  if (edit_a_card(table, shop)) return true;
  for (int slot = 1; slot <= 2; ++slot)
    if (buy_pill(table, shop, slot)) return true;
  const double tokens = table.run().tokens;
  // Both pills gone: a reroll puts new ones up.
  const bool sold_out = !shop.pill_enabled(1) && !shop.pill_enabled(2);
  if (!rerolled_ && (sold_out || table.chance(3)) &&
      tokens >= shop.realshop_reroll_cost() + TOKEN_RESERVE) {
    rerolled_ = true;
    counts_.rerolls += 1;
    table.press(shop.view.real.reroll_button);
    return true;
  }
  return false;
}

bool ShopPlay::edit_a_card(Table& table, qm::dayend_shop& shop) {
  if (edited_ || shop.card_edit_done()) return false;
  edited_ = true;
  qm::MainScreen& run = table.run();
  const qm::ShopDefaults& prices = run.shop_defaults;
  qm::CardHand::Json& deck = run.card_hand->full_deck();
  const bool trim = deck.size() >= SMALLEST_DECK_TO_TRIM && table.chance(2);
  const int cost = trim ? prices.card_removal_cost : prices.card_upgrade_cost;
  if (run.tokens < cost + TOKEN_RESERVE || deck.empty()) return false;
  // The target card opens the deck; the card is picked there (the cards on its first
  // page). A card that cannot be edited leaves the visit without an edit.
  table.press(shop.view.real.select_upgrade_card);
  if (!pick_in_deck(table) || shop.select_upgrade_card().myindex.empty()) return true;
  if (trim) {
    counts_.removals += 1;
    table.press(shop.view.real.remove_button);
  } else {
    counts_.upgrades += 1;
    table.press(shop.view.real.upgrade_button);
  }
  return true;
}

bool ShopPlay::buy_pill(Table& table, qm::dayend_shop& shop, int slot) {
  qm::MainScreen& run = table.run();
  const qm::PillRow* row = run.pill_row;
  if (!row || !shop.pill_enabled(slot) ||
      static_cast<int>(row->all_pill_indexes.size()) >= row->max_pill() ||
      run.tokens < shop.pill_price() + TOKEN_RESERVE)
    return false;
  eng::Button* button = shop.view.real.pills[static_cast<std::size_t>(slot - 1)].button;
  button->mouse_entered.emit();
  table.press(button);
  if (shop.confirmation_pending(slot)) table.press(button);
  button->mouse_exited.emit();
  counts_.pills += 1;
  return true;
}

bool ShopPlay::buy_pack(Table& table, qm::dayend_shop& shop) {
  eng::Button* button = shop.view.real.perk_buy_button;
  if (packs_ >= PACKS_A_VISIT || !Table::usable(button) ||
      table.run().tokens < shop.pack_price() + TOKEN_RESERVE)
    return false;
  packs_ += 1;
  button->mouse_entered.emit();
  table.press(button);
  if (shop.confirmation_pending(0)) table.press(button);
  button->mouse_exited.emit();
  if (shop.phase() == Phase::PackChoice) counts_.packs += 1;
  return true;
}

bool ShopPlay::take_from_pack(Table& table, qm::dayend_shop& shop) {
  if (table.chance(6)) {
    counts_.skips += 1;
    table.press(shop.view.real.skip_passive_button);
    return true;
  }
  const int slot = table.choices().randi_range(1, 3);
  table.press(shop.view.real.perks[static_cast<std::size_t>(slot - 1)].button);
  table.press(shop.view.real.confirm_passive_button);
  counts_.perks += 1;
  return true;
}

}  // namespace autoplay
