// Reopening a saved run's day-end shop where the player left it: the saved offers
// handed in before it opens, then its progress, then the phase on screen.
#include <string>

#include "engine/core/task.h"
#include "engine/io/log.h"
#include "engine/ui/button.h"
#include "game/core/main_screen.h"
#include "game/dayend/day_cycle.h"
#include "game/dayend/dayend_shop.h"
#include "game/save/run_restore.h"
#include "game/save/shop_offer_keys.h"

namespace qm {
namespace {

using Int = SaveLoader::Int;

std::optional<std::string> offer(Int id) {
  if (id == 0) return std::nullopt;
  return std::to_string(id);
}

std::optional<std::string> offer(const std::string& id) {
  if (id.empty()) return std::nullopt;
  return id;
}

ShopPresets saved_offers(const SaveLoader::ShopState& s, bool has_pool_offers) {
  ShopPresets p;
  // No first card offer: the shop was saved before it drew, so it draws all afresh.
  if (s.shopindex1 == 0) return p;
  for (const ShopOfferKey& key : SHOP_OFFER_KEYS) {
    // A file from before the type offers keeps no pill offers either: both drawn afresh.
    if (!has_pool_offers && (key.kind == ShopOffers::Kind::Pool || key.kind == ShopOffers::Kind::Pill))
      continue;
    for (const ShopOfferName& name : OFFER_NAMES) {
      if (name.kind == key.kind && name.slot == key.slot)
        p.*name.preset = key.id ? offer(s.*key.id) : offer(s.*key.text);
    }
  }
  p.indexevent = offer(s.shopindexevent);
  return p;
}

// The phase on screen. A shop saved with neither path open stays in the phase its
// opening chose (the card choice, or the day's first screen), so the player always
// has a way on. The week-start screens join here as they arrive.
void reopen_phase(dayend_shop& shop, const SaveLoader::ShopState& s) {
  if (s.shop_path_selected) {
    if (s.passive_screen_open) {
      shop.show_passive_selection_screen();
    } else {
      shop._on_enter_shop_button_pressed();
    }
  } else if (s.card_path_selected) {
    shop._on_new_cards_button_pressed();
  }
}

void restore_progress(dayend_shop& shop, const SaveLoader::ShopState& s,
                      const RunRestore::Json& file) {
  shop.posi_birdcard = static_cast<int>(s.posi_birdcard);
  shop.nega_birdcard = static_cast<int>(s.nega_birdcard);
  shop.birdmark_check();
  shop.set_perk_cursed(s.shop_perk_cursed);  // the opening rolled its own
  if (s.pill1_already_selected) shop.set_pill_bought(1);
  if (s.pill2_already_selected) shop.set_pill_bought(2);
  shop.view.real.perks[0].button->set_disabled(s.perk1_already_selected);
  shop.view.real.perks[1].button->set_disabled(s.perk2_already_selected);
  shop.set_already_upgraded(s.already_upgraded);
  shop.pool_already_sel = s.pool_already_sel;
  if (s.event_already_selected) shop.restore_taken_event();
  shop.set_reroll_cost(static_cast<int>(s.reroll_cost));
  if (file.contains("realshop_reroll_cost"))
    shop.set_realshop_reroll_cost(static_cast<int>(s.realshop_reroll_cost));
  shop.restore_target_card(s.select_upgrade_card_dictkey, std::to_string(s.select_upgrade_myindex));
  if (s.card_already_upgraded) shop.end_card_edit();
}

}  // namespace

void RunRestore::reopen_shop(MainScreen& m, const Checked& run, const SaveNum& /*save_num*/) {
  if (!m.day_cycle) return;
  const SaveLoader::ShopState& s = run.record.shop;
  const bool has_pool_offers = run.file.contains("pool_index1");
  m.shop_loaded = true;
  eng::start(m.day_cycle, m.day_cycle->load_day_end_shop(saved_offers(s, has_pool_offers)));
  auto* shop = dynamic_cast<dayend_shop*>(m.day_cycle->end_day_shop());
  if (!shop) {
    eng::log_warn("The saved shop could not be opened again");
    return;
  }
  restore_progress(*shop, s, run.file);
  reopen_phase(*shop, s);
  // A night's shop, after a day's report (the opening shop, on day 1, comes before any
  // trade): the screen as the report left it, without the day's trade buttons and with
  // the day's change beside the price.
  if (m.calendar.today_rework_day() > 1) {
    m.day_cycle->hide_trade_buttons();
    m.day_cycle->show_day_price_change();
  }
}

}  // namespace qm
