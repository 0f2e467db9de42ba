#pragma once
// The day-end shop (`dayend_shop`): the screen between two trading days. The run screen
// makes it, hands in any offers it fixes (the tutorial's, a restored save's), assigns
// the run last and adds it to its holder; entering the tree opens it: the offers not
// handed in are drawn, the opened ones are recorded as seen, and the shop opens in the
// phase the day calls for. It lives until the next day starts.
//
// The phase is held here as data (`phase()`), as are the offers and the card choice,
// so the flow runs the same without a window; the panels only follow it.

#include <array>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/ui/control.h"
#include "game/dayend/card_choice.h"
#include "game/passives/event_offer.h"
#include "game/passives/passive_offers.h"
#include "game/dayend/shop_view.h"

namespace eng {
class Rng;
}

namespace qm {

class ShopRun;
struct CardRecord;

// The shop's numbered offers, slot 1 first: catalogue ids as text, empty where not
// drawn. The run file and the presets name them one by one (`index1` to `index6`,
// `indexp1` to `indexp3`, `indexpill1`, `indexpill2`, `upgrade_index1` to
// `upgrade_index3`, `pool_index1`, `pool_index2`); `OFFER_NAMES` ties each to its name.
struct ShopOffers {
  enum class Kind { Card, Pack, Pill, Upgrade, Pool };
  std::array<std::string, 6> cards;
  std::array<std::string, 3> packs;
  std::array<std::string, 2> pills;
  std::array<std::string, 3> upgrades;
  std::array<std::string, 2> pools;
  // Offer `slot` of `kind`; a slot past the row's end (or before it) is its last.
  std::string& at(Kind kind, int slot);
  const std::string& at(Kind kind, int slot) const;
};

// Offers the run screen fixes before the shop opens, in the order `load_day_end_shop`
// takes them; one left empty is drawn as usual.
struct ShopPresets {
  std::optional<std::string> index1, index2, index3, index4, index5, index6;
  std::optional<std::string> indexp1, indexp2, indexp3;
  std::optional<std::string> upgrade_index1, upgrade_index2, upgrade_index3;
  std::optional<std::string> indexevent;
  std::optional<std::string> pool_index1, pool_index2;
  std::optional<std::string> indexpill1, indexpill2;
};

// Each numbered offer with its preset, in the presets' order.
struct ShopOfferName {
  ShopOffers::Kind kind;
  int slot;
  std::optional<std::string> ShopPresets::*preset;
};
inline constexpr ShopOfferName OFFER_NAMES[] = {
    {ShopOffers::Kind::Card, 1, &ShopPresets::index1},
    {ShopOffers::Kind::Card, 2, &ShopPresets::index2},
    {ShopOffers::Kind::Card, 3, &ShopPresets::index3},
    {ShopOffers::Kind::Card, 4, &ShopPresets::index4},
    {ShopOffers::Kind::Card, 5, &ShopPresets::index5},
    {ShopOffers::Kind::Card, 6, &ShopPresets::index6},
    {ShopOffers::Kind::Pack, 1, &ShopPresets::indexp1},
    {ShopOffers::Kind::Pack, 2, &ShopPresets::indexp2},
    {ShopOffers::Kind::Pack, 3, &ShopPresets::indexp3},
    {ShopOffers::Kind::Upgrade, 1, &ShopPresets::upgrade_index1},
    {ShopOffers::Kind::Upgrade, 2, &ShopPresets::upgrade_index2},
    {ShopOffers::Kind::Upgrade, 3, &ShopPresets::upgrade_index3},
    {ShopOffers::Kind::Pool, 1, &ShopPresets::pool_index1},
    {ShopOffers::Kind::Pool, 2, &ShopPresets::pool_index2},
    {ShopOffers::Kind::Pill, 1, &ShopPresets::indexpill1},
    {ShopOffers::Kind::Pill, 2, &ShopPresets::indexpill2},
};

class dayend_shop : public eng::Control {
 public:
  enum class Phase { Closed, AddType, RemoveType, WeeklyEvent, CardChoice, PackChoice, RealShop };

  static constexpr const char* NULL_CARD = "1000";
  static constexpr int GLITCH_CHAR = 7;
  static constexpr int EVENT_DAY1_DIFFICULTY = 6;  // a weekly event before day 1
  static constexpr float GLITCH_TITLE_WIDTH = 250.0f;
  static constexpr const char* LOADED_LINE = "SHOP LOADED";
  static constexpr const char* EXITED_LINE = "SHOP EXITED";

  dayend_shop();

  // The run: assigned last, before the shop enters the tree.
  ShopRun* mainscreen() const { return mainscreen_; }
  void set_mainscreen(ShopRun* run) { mainscreen_ = run; }
  // Offers fixed by the run screen; not added to the bookkeeping lists.
  void apply_presets(const ShopPresets& presets);

  // Phases
  Phase phase() const { return phase_; }
  // The phase a shop opens in on `today_rework_day`: the add-a-type screen on day 1,
  // the weekly event on a week's first day, else the card choice.
  static Phase opening_phase(int today_rework_day, bool event_already_sel);
  static bool is_week_first_day(int today_rework_day);
  // Character 7, or a custom run with every card type.
  bool is_glitch_variant() const;

  // Opening: runs when the shop enters the tree with a run assigned.
  void open();

  // The card choice
  void _on_slot_1_button_pressed() { toggle_slot(1); }
  void _on_slot_2_button_pressed() { toggle_slot(2); }
  void _on_slot_3_button_pressed() { toggle_slot(3); }
  void _on_slot_4_button_pressed() { toggle_slot(4); }
  void _on_slot_5_button_pressed() { toggle_slot(5); }
  void _on_slot_6_button_pressed() { toggle_slot(6); }
  void toggle_slot(int slot);
  // The chosen cards of each row; assigning re-applies the confirm rule.
  const std::vector<std::string>& nega_add_target() const { return choice_.nega_add_target; }
  const std::vector<std::string>& posi_add_target() const { return choice_.posi_add_target; }
  void set_nega_add_target(std::vector<std::string> ids);
  void set_posi_add_target(std::vector<std::string> ids);
  bool is_slot_chosen(int slot) const { return choice_.is_chosen(slot); }
  // The confirm control by the confirm rule; whether it is enabled.
  void confirm_enabler();
  bool confirm_enabled() const { return confirm_enabled_; }
  // Adds the chosen cards to the deck and opens the real shop.
  void _on_confirm_button_pressed();
  // Shows the card choice.
  void _on_new_cards_button_pressed();

  // Card rerolls (card_reroll.cpp). The reroll replaces all six card offers and the
  // three upgrade offers; a paid one (the REROLL button) costs `reroll_cost` tokens and
  // raises it by 1, a free one (after a card-type change, a pill) charges nothing and
  // makes no show of it; `allrare` draws every slot from the rare tier.
  void _on_reroll_shop_pressed(bool free = false, bool allrare = false);
  // The rare reroll: slots 1 to 3 take the three cards of the catalogue's rare list, the
  // upgrades come from the rare upgrades. Runs by itself once the rare-reroll counter
  // has run out; charges nothing.
  void _on_reroll_rare_shop_pressed();
  // The RARE SHOP button: the rare reroll at the price the button shows.
  void _on_rare_shop_button_pressed();
  // The shop's own animation player: the last animation it played ("" for none).
  const std::string& last_animation() const { return last_animation_; }

  // Marked cards (marked_cards.cpp): for the character with portrait 4 at most one
  // offer of each row carries a mark; each chosen marked card is rewarded once at the
  // confirm.
  static constexpr int MARKED_CARDS_CHAR = 4;
  void birdmark_check();
  void birdmark_reward();
  // Whether slot `slot` (1 to 6) shows its mark.
  bool is_slot_marked(int slot) const;

  // Card offer tooltips and the shop's text fitting (shop_tooltips.cpp)
  void _on_slot_1_button_mouse_entered() { show_card_tooltip(1); }
  void _on_slot_2_button_mouse_entered() { show_card_tooltip(2); }
  void _on_slot_3_button_mouse_entered() { show_card_tooltip(3); }
  void _on_slot_4_button_mouse_entered() { show_card_tooltip(4); }
  void _on_slot_5_button_mouse_entered() { show_card_tooltip(5); }
  void _on_slot_6_button_mouse_entered() { show_card_tooltip(6); }
  void _on_slot_1_button_mouse_exited() { hide_card_tooltip(1); }
  void _on_slot_2_button_mouse_exited() { hide_card_tooltip(2); }
  void _on_slot_3_button_mouse_exited() { hide_card_tooltip(3); }
  void _on_slot_4_button_mouse_exited() { hide_card_tooltip(4); }
  void _on_slot_5_button_mouse_exited() { hide_card_tooltip(5); }
  void _on_slot_6_button_mouse_exited() { hide_card_tooltip(6); }
  void show_card_tooltip(int slot);
  void hide_card_tooltip(int slot);
  // Slot `slot`'s tooltip, built at the tooltips' scale the first time it is asked for.
  ShopView::CardTooltip& card_tooltip(int slot);
  // Fits the shop's fixed labels (once, as the shop opens) and its tooltip labels.
  void setup_text_ui();
  void setup_tooltip_ui();
  // The card rows' headings, naming how many cards a row takes when that is more than
  // one; fitted again when `fit` (an event taken in the shop changed the count).
  void write_choice_labels(bool fit);

  // The real shop (real_shop.cpp): two pills and the passive pack for tokens, the card
  // removal and level upgrade, and a reroll of the pack's offers and both pills. The
  // pack costs `perk_buy_cost` + `temp_additional_perk_cost` (never below 0), and each
  // pack bought adds PACK_PRICE_STEP until the next day starts; a purchase that leaves
  // few tokens asks a second press first when the run's `confirm_action` is on.
  static constexpr int PACK_PRICE_STEP = 5;
  static constexpr int REALSHOP_REROLL_START = 10;
  static constexpr int REALSHOP_REROLL_STEP = 5;
  static constexpr int DEMAND_SHOCK = 10023;  // refills a pill slot at once when bought
  void _on_enter_shop_button_pressed();
  void _on_pill_button_pressed() { buy_pill(1); }
  void _on_pill_button_2_pressed() { buy_pill(2); }
  void buy_pill(int slot);
  void _on_buy_perk_button_pressed();
  void _on_real_shop_reroll_button_pressed();
  void _on_real_shop_reroll_button_mouse_entered();
  void _on_real_shop_reroll_button_mouse_exited();
  void reroll_real_shop();
  void _on_perk_buy_button_mouse_entered() { mouse_in_perk_buy = true; }
  void _on_perk_buy_button_mouse_exited() { mouse_in_perk_buy = false; }
  // The pill's tooltip while the pointer (or the focus) is over its slot.
  void show_pill_tooltip(int slot);
  void hide_pill_tooltip(int slot);
  void _on_pill_button_mouse_entered() { show_pill_tooltip(1); }
  void _on_pill_button_2_mouse_entered() { show_pill_tooltip(2); }
  void _on_pill_button_mouse_exited() { hide_pill_tooltip(1); }
  void _on_pill_button_2_mouse_exited() { hide_pill_tooltip(2); }
  // The prices in force now.
  int pack_price() const;
  int pill_price() const;
  // Whether pill slot `slot` (1 or 2) can still be bought.
  bool pill_enabled(int slot) const;
  // Pill slot `slot` bought: it stands empty until a reroll fills it again.
  void set_pill_bought(int slot);
  // A pending low-tokens confirmation (`which`: 0 the pack, 1 and 2 the pills).
  bool confirmation_pending(int which) const;
  // Whether the next pack bought is cursed; assigning sets the pack button's look.
  bool perk_cursed() const { return perk_cursed_; }
  void set_perk_cursed(bool cursed);
  // The real shop's reroll price; assigning rewrites its label.
  int realshop_reroll_cost() const { return realshop_reroll_cost_; }
  void set_realshop_reroll_cost(int cost);

  // Passive packs (passive_pack.cpp): buying a pack opens the selection screen over the
  // real shop; the player confirms one offer (added `next_perk_stack` times) or skips
  // the pack for `refund_token`. Either way the next normal pack is drawn and the run
  // saved.
  void show_passive_selection_screen();
  void _on_slot_p_1_button_pressed() { choose_perk(1); }
  void _on_slot_p_2_button_pressed() { choose_perk(2); }
  void _on_slot_p_3_button_pressed() { choose_perk(3); }
  void choose_perk(int slot);
  // An offer's tooltip while the pointer (or the focus) is over it: the passive's name
  // and its shop text, built at the tooltips' scale the first time it shows.
  void _on_slot_p_1_button_mouse_entered() { show_perk_tooltip(1); }
  void _on_slot_p_2_button_mouse_entered() { show_perk_tooltip(2); }
  void _on_slot_p_3_button_mouse_entered() { show_perk_tooltip(3); }
  void _on_slot_p_1_button_mouse_exited() { hide_perk_tooltip(1); }
  void _on_slot_p_2_button_mouse_exited() { hide_perk_tooltip(2); }
  void _on_slot_p_3_button_mouse_exited() { hide_perk_tooltip(3); }
  void show_perk_tooltip(int slot);
  void hide_perk_tooltip(int slot);
  OfferTooltip& perk_tooltip(int slot);
  // The chosen offer's id (empty: none); assigning enables or disables the confirm.
  const std::string& passive_add_target() const { return passive_add_target_; }
  void set_passive_add_target(std::string id);
  void _on_confirm_passive_button_pressed();
  void _on_skip_passive_button_pressed();
  void _on_confirm_passive_button_2_pressed() {}
  // A normal pack's offers, and a cursed pack's.
  void reroll_perks();
  void reroll_cursed_perks();
  const std::string& perk_offer(int slot) const { return offers.at(ShopOffers::Kind::Pack, slot); }
  std::string& perk_offer(int slot) { return offers.at(ShopOffers::Kind::Pack, slot); }

  // Card removal and level upgrade (card_edit.cpp): one card of the deck, picked in the
  // deck viewer, removed or raised a level for tokens; one of the two per visit, each
  // price doubling with use for the rest of the run.
  void _on_select_upgrade_card_pressed();
  // The deck viewer's choice: the deck entry under `dictkey` becomes the target. False
  // (and nothing changes) for a key the deck lacks or a card that cannot be edited.
  bool select_target_card(const std::string& dictkey);
  // A saved visit's target back on show: as chosen, or, for a card this visit removed
  // from the deck, as the saved card id still shows it.
  void restore_target_card(const std::string& dictkey, const std::string& myindex);
  void _on_remove_selected_card_button_pressed();
  void _on_upgrade_selected_card_button_pressed();
  // The chosen card's tooltip while the pointer (or the focus) is on the target card;
  // none before a card is chosen.
  void show_target_tooltip();
  void hide_target_tooltip();
  ShopView::CardTooltip& target_tooltip();
  // The chosen card (`myindex` empty: none) and whether this visit's action was taken.
  struct TargetCard {
    std::string myindex;
    std::string mydictkey;
    int stack = 0;
    int level = 0;
    nlohmann::ordered_json tags = nlohmann::ordered_json::object();
  };
  const TargetCard& select_upgrade_card() const { return target_; }
  bool card_edit_done() const { return card_edit_done_; }
  // This visit's edit is taken: the pick and both buttons are off.
  void end_card_edit();
  // The two cards that stay as they are.
  static constexpr int BUY_LIMIT_ORDER = 1107;
  static constexpr int LIMIT_ORDER = 2106;

  // Tag upgrades (tag_upgrades.cpp): three upgrades beside the card offers. Pressing one
  // opens the deck to pick the card it goes on (`upgrade_target`); the card takes it as a
  // tag when it carries fewer than the run's `upgrade_per_card` upgrades or this one
  // already. They are free, and one is taken a visit: `already_upgraded` then darkens all
  // three.
  void _on_upgrade_button_1_pressed() { press_upgrade(1); }
  void _on_upgrade_button_2_pressed() { press_upgrade(2); }
  void _on_upgrade_button_3_pressed() { press_upgrade(3); }
  void press_upgrade(int slot);
  void _on_upgrade_button_1_mouse_entered() { show_upgrade_tooltip(1); }
  void _on_upgrade_button_2_mouse_entered() { show_upgrade_tooltip(2); }
  void _on_upgrade_button_3_mouse_entered() { show_upgrade_tooltip(3); }
  void _on_upgrade_button_1_mouse_exited() { hide_upgrade_tooltip(1); }
  void _on_upgrade_button_2_mouse_exited() { hide_upgrade_tooltip(2); }
  void _on_upgrade_button_3_mouse_exited() { hide_upgrade_tooltip(3); }
  void show_upgrade_tooltip(int slot);
  void hide_upgrade_tooltip(int slot);
  // The same for tag upgrade `slot`'s tooltip.
  ShopView::UpgradeSlot& upgrade_tooltip(int slot);
  bool already_upgraded() const { return already_upgraded_; }
  void set_already_upgraded(bool value);
  // The slot (1 to 3) whose upgrade waits for its card; 0 for none.
  int pending_upgrade_slot() const { return pending_upgrade_slot_; }
  // The deck viewer's pick: the card a pressed upgrade waits for, else the real shop's
  // target card.
  void choose_deck_card(const std::string& dictkey);
  // Card `dictkey` of the deck takes upgrade `upgrade_id`; false (with the refusal sound)
  // when it may not.
  bool upgrade_card(const std::string& dictkey, const std::string& upgrade_id);

  // The weekly event (weekly_event_offer.cpp): one market event for the coming week,
  // which the player must take and may first reroll for `event_reroll_cost` tokens.
  // Taking it adds it to the run until the week ends and leads on to the card-type
  // step. An event is offered in its weeks, once per visit and once per run while such
  // an event is left.
  void open_weekly_event();
  void setup_unique_event();
  void _on_confirm_event_button_pressed();
  // `free` (a pill's reroll) asks no tokens.
  void _on_reroll_event_button_pressed(bool free = false);
  void show_event_tooltip();
  void hide_event_tooltip();
  void _on_slot_event_button_mouse_entered() { show_event_tooltip(); }
  void _on_slot_event_button_mouse_exited() { hide_event_tooltip(); }
  // Whether this shop's event has been taken (here or before a saved shop was restored).
  bool event_chosen() const { return event_already_sel || event_taken_; }
  // A restored shop whose event was taken before the save: the event screen closes and
  // the shop goes on to the card-type step, or to the card choice once that is done.
  void restore_taken_event();

  // The card-type screens (card_pool_screens.cpp). The add-a-type screen offers two
  // types (`pool_index1`, `pool_index2`); the type confirmed comes with a gift pill,
  // taken or skipped for `refund_token` tokens, and is added either way. In the glitch
  // variant the two offers are pills ("1000" plus a pill id) and the one taken is the
  // gift. The remove-a-type screen shows the run's first four types (five when it holds
  // exactly five) and removes the one confirmed. Both end in the card choice on fresh
  // offers; on day 1 the shop closes instead (or, at difficulty 6, the weekly event
  // follows).
  static constexpr int NO_TYPE = 999;               // the "UNKNOWN" offer: adds nothing
  static constexpr int GLITCH_PILL_OFFSET = 1000;   // a glitch offer is this plus a pill id
  static constexpr int GIFT_REFUND = 10;
  void load_card_pool_selection();
  void glitch_setup_pool();
  void load_delete_pool_screen();
  void _on_pool_choice_1_button_toggled(bool pressed) { toggle_pool_choice(1, pressed); }
  void _on_pool_choice_2_button_toggled(bool pressed) { toggle_pool_choice(2, pressed); }
  void toggle_pool_choice(int n, bool pressed);
  void _on_delete_pool_1_button_toggled(bool pressed) { toggle_delete_place(1, pressed); }
  void _on_delete_pool_2_button_toggled(bool pressed) { toggle_delete_place(2, pressed); }
  void _on_delete_pool_3_button_toggled(bool pressed) { toggle_delete_place(3, pressed); }
  void _on_delete_pool_4_button_toggled(bool pressed) { toggle_delete_place(4, pressed); }
  void _on_delete_pool_5_button_toggled(bool pressed) { toggle_delete_place(5, pressed); }
  void toggle_delete_place(int n, bool pressed);
  void _on_confirm_pool_button_pressed();
  void _on_confirm_gift_pool_button_pressed();
  void _on_discard_gift_pool_button_pressed();
  void _on_delete_confirm_pool_button_pressed();
  void update_pill_gift_collection();
  void grabfocus_to_giftpill();
  void show_pool_choice_tooltip(int n);
  void hide_pool_choice_tooltip(int n);
  void show_delete_place_tooltip(int n);
  void hide_delete_place_tooltip(int n);
  void show_gift_tooltip();
  void hide_gift_tooltip();
  // The offer or place chosen on the open screen (empty: none); assigning enables or
  // disables both screens' confirms.
  std::optional<int> selected_pool() const { return selected_pool_; }
  void set_selected_pool(std::optional<int> value);
  // Whether the gift pill is on screen (the plain variant's step after the confirm).
  bool gift_step_open() const { return gift_step_; }
  // The types of the places on the remove-a-type screen, place 1 first.
  const std::vector<int>& delete_places() const { return delete_places_; }
  // The run's card types, each once, in the run's order.
  std::vector<int> run_types() const;
  // The type strip: built from the run's types, emptied before a rebuild; the types it
  // shows, left to right.
  void setup_card_pool_display();
  void wipe_pool_preview();
  std::vector<int> pool_strip_types() const;

  // The tooltips at the run's tooltip size: larger (TOOLTIP_LARGE) or as they are.
  static constexpr float TOOLTIP_LARGE = 1.2f;
  // The target card's tooltip stands among the real shop's wares: it grows less.
  static constexpr float TARGET_TOOLTIP_LARGE = 1.15f;
  void set_all_scales(bool is_large);
  // A click away from the pack button or a pill button withdraws its pending purchase
  // confirmation (`which`: 0 the pack, 1 and 2 the pills).
  void dismiss_purchase_confirmation(int which);
  // Frees the shop.
  void _on_next_button_pressed();

  // The offers of the six card slots, slot 1 first; card_offer takes a slot 1 to 6.
  std::array<std::string, CardChoice::SLOTS> card_offers() const;
  std::string& card_offer(int slot) { return offers.at(ShopOffers::Kind::Card, slot); }
  const std::string& card_offer(int slot) const { return offers.at(ShopOffers::Kind::Card, slot); }
  // The pill offers (slot 1 or 2), the tag upgrades' (1 to 3) and the type offers (1 or 2).
  std::string& pill_offer(int slot) { return offers.at(ShopOffers::Kind::Pill, slot); }
  const std::string& pill_offer(int slot) const { return offers.at(ShopOffers::Kind::Pill, slot); }
  std::string& upgrade_offer(int slot) { return offers.at(ShopOffers::Kind::Upgrade, slot); }
  const std::string& upgrade_offer(int slot) const {
    return offers.at(ShopOffers::Kind::Upgrade, slot);
  }
  std::string& pool_offer(int n) { return offers.at(ShopOffers::Kind::Pool, n); }
  const std::string& pool_offer(int n) const { return offers.at(ShopOffers::Kind::Pool, n); }

  // The card reroll's price; assigning rewrites its label.
  int reroll_cost() const { return reroll_cost_; }
  void set_reroll_cost(int cost);

  ShopView view;

  // Offers (catalogue ids as text; empty: not drawn)
  ShopOffers offers;
  std::string indexevent;
  std::string slot4index, slot5index, slot6index;
  // What the opening drew, to keep draws distinct and for the seen lists
  std::vector<std::string> current_indexes;
  std::vector<std::string> current_pill_indexes;
  std::vector<std::string> current_passive_indexes;
  std::vector<std::string> current_upgrade_indexes;
  std::string prev_pill_index;
  std::vector<std::string> possible_pool;

  // Prices and flags the other phases use
  int rare_reroll_cost = 5;
  int perk_1_price = 0;
  int perk_2_price = 0;
  // What SKIP pays back: half the price of the pack bought, 10 before any purchase.
  int refund_token = 10;
  int gift_pill_id = 0;
  bool event_already_sel = false;
  bool pool_already_sel = false;
  bool mouse_in_pill1 = false;
  bool mouse_in_pill2 = false;
  bool mouse_in_perk_buy = false;
  int posi_birdcard = 0;
  int nega_birdcard = 0;
  std::string upgrade_target;

 protected:
  void _enter_tree() override;
  void _exit_tree() override;
  void _input(eng::InputEvent& event) override;

 private:
  // Opening pieces
  void draw_offers();
  void show_offers();
  void show_card_offers();
  void show_upgrade_offers();
  void enter_opening_phase();
  // The rare tag's countdown, or the rare reroll once the counter has run out.
  void set_rare_tag();
  // Dims the six offers and empties both choice lists.
  void clear_card_choice();
  void play_animation(const std::string& name);
  // The run's character checks of the confirm rule.
  CardChoice::Exemption exemption() const;
  void set_confirm_control(bool enabled);
  void tint_slots();
  void set_phase(Phase phase) { phase_ = phase; }
  // The real shop's pieces
  void connect_real_shop();
  void show_pill_offers();
  // A slot's picture and tooltip, and both prices; `show_pill_ware` is the slot alone.
  void show_pill_slot(int slot);
  void show_pill_ware(int slot);
  bool pill_offered(int slot);
  void write_pill_prices(int cost);
  void write_pack_price(bool after_purchase);
  // The pack choice's SKIP with the tokens it gives back, fitted to its button.
  void write_pack_skip_label();
  bool cursed_roll();
  void refresh_perk_prices();
  // Shows the low-tokens prompt when `low` and the setting ask for it and it is not up
  // yet; true when the press stops there.
  bool low_tokens_prompt(int which, bool low);
  // The pack's pieces
  PerkSpawnTest perk_spawn() const;
  void show_perk_offers();
  void set_offer_look(bool cursed);
  void show_stack_counters();
  void close_pack();
  // The card edit's pieces
  void write_card_edit_costs();
  void show_target_card();
  // A card tooltip's texts and sizes for `card`, as an offer shows it.
  void fill_card_tooltip(ShopView::CardTooltip& tip, const CardRecord& card);
  // The weekly event's pieces. Its controls are built, connected and scaled the first
  // time the event is offered.
  EventView& event_view();
  void connect_weekly_event();
  void show_event_offer();
  void fill_event_tooltip();
  void write_event_reroll_cost();
  EventOfferRun event_offer_run() const;
  void close_event_screen();
  // The tag upgrades' pieces
  void renumber_card(const std::string& dictkey, int step);
  void connect_upgrades();
  // The card-type screens' pieces. Their controls are built, connected and scaled the
  // first time a step asks for them: most nights have no card-type step.
  PoolView& pool_view();
  void connect_pool_screens();
  bool adds_a_type() const;
  void open_pool_step();
  void hide_shop_panels();
  void write_skip_label();
  void add_chosen_type();
  void end_pool_step();
  void redraw_after_pool_step();
  // One tooltip at a time: a control's hover and focus run its `show` and `hide`; the
  // pointer's tooltip wins over the focus's, and a tooltip whose control is hidden, or
  // covered by a panel from outside the shop (the deck viewer), closes.
  void hook_tooltip(eng::Control& control, std::function<void()> show, std::function<void()> hide);
  void tooltip_entered(std::size_t hook, bool pointer);
  void tooltip_left(std::size_t hook, bool pointer);
  void close_tooltip();
  void _process(double dt) override;
  // Gamepad: the first control, or the confirm, of the phase on screen.
  eng::Control* first_control() const;
  eng::Control* confirm_control() const;
  eng::Rng& random() const;
  bool tutorial_step_is(int tenths) const;
  // Steps 18 to 18.2, which explain the card choice: no reroll, no confirm yet.
  bool tutorial_explains_choice() const;

  ShopRun* mainscreen_ = nullptr;
  Phase phase_ = Phase::Closed;
  CardChoice choice_;
  bool confirm_enabled_ = false;
  bool opened_ = false;
  int reroll_cost_ = 2;
  int realshop_reroll_cost_ = REALSHOP_REROLL_START;
  bool perk_cursed_ = false;
  std::string passive_add_target_;
  TargetCard target_;
  bool card_edit_done_ = false;
  bool event_taken_ = false;
  bool already_upgraded_ = false;
  int pending_upgrade_slot_ = 0;
  std::optional<int> selected_pool_;
  bool gift_step_ = false;
  std::vector<int> delete_places_;
  std::string last_animation_;
  float tooltip_scale_ = 1.0f;  // set_all_scales's, for the tooltips built after it
  bool pool_built_ = false;
  bool event_built_ = false;
  struct TooltipHook {
    eng::Control* control;
    std::function<void()> show, hide;
  };
  std::vector<TooltipHook> tooltip_hooks_;
  static constexpr std::size_t NO_TOOLTIP = static_cast<std::size_t>(-1);
  std::size_t tooltip_shown_ = NO_TOOLTIP;  // the hook whose tooltip is up
  bool tooltip_by_pointer_ = false;
};

}  // namespace qm
