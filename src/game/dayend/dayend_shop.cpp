/*
 * Runs the shop that stands between two trading days, from drawing the offers to putting the
 * chosen cards into the deck. The constructor builds the view and wires its signals without a run;
 * entering the tree then opens the shop once, fills the empty offers, shows them and enters the
 * phase the day calls for. A card press goes through choice_, which decides whether confirm is
 * enabled, and confirming writes both decks, saves the run and leads on to the real shop. The run
 * and the presets must be set before the node enters the tree, because opening reads them and does
 * not repeat.
 */
#include "game/dayend/dayend_shop.h"

#include <algorithm>
#include <iterator>

#include "engine/audio/audio_server.h"
#include "engine/io/log.h"
#include "engine/io/random.h"
#include "engine/io/translation.h"
#include "engine/ui/button.h"
#include "engine/ui/rich_text_label.h"
#include "engine/ui/texture_rect.h"
#include "game/catalogue/item_dic.h"
#include "game/core/game_numbers.h"
#include "game/core/run_text_fit.h"
#include "game/core/services.h"
#include "game/dayend/offer_draw.h"
#include "game/dayend/pill_offer_draw.h"
#include "game/dayend/seen_collections.h"
#include "game/dayend/shop_run.h"
#include "game/dayend/upgrade_dic.h"
#include "game/turn/card_hand.h"
#include "game/turn/shop_defaults.h"
#include "game/turn/tutorial_hooks.h"
#include "game/tutorial/tutorial_steps.h"

namespace qm {
namespace {

constexpr eng::Color FULL{1.0f, 1.0f, 1.0f, 1.0f};
constexpr eng::Color GREY{0.5f, 0.5f, 0.5f, 1.0f};

// Tutorial steps, in tenths: the choice may not be confirmed while the tutorial
// explains it, and step 19 walks through the real shop before the day starts.
constexpr int TUTO_EXPLAINING[] = {180, 181, 182};
constexpr int TUTO_CONFIRM_STEP = 190;
// Unlike the codes above, this is the step itself and not tenths, as it goes straight to
// set_tuto_current_step; compared through tutorial_step_is, step 20 would read 200.
constexpr double TUTO_AFTER_CONFIRM = 20;
// The card rows' headings, as the shop's label table fits them.
constexpr int CHOICE_LABEL_SIZE = 20;
constexpr int CHOICE_LABEL_MIN = 8;

// Leaves the field alone when there is no preset, so the slot stays free for draw_offers to fill.
void assign(std::string& field, const std::optional<std::string>& preset) {
  if (preset) field = *preset;
}

}  // namespace

dayend_shop::dayend_shop() : eng::Control("dayend_shop") {
  // The shop stands where the run screen's chart was.
  set_position({40.0f, 90.0f});
  set_size({1200.0f, 640.0f});
  // The view must be built before the connections below, which go through the button pointers it
  // fills in. Slots count from 1 in handlers and from 0 in the view's arrays, hence the slot - 1
  // throughout.
  view.build(*this);
  for (int slot = 1; slot <= CardChoice::SLOTS; ++slot) {
    view.slots[static_cast<std::size_t>(slot - 1)].button->pressed.connect(
        this, [this, slot] { toggle_slot(slot); });
  }
  view.confirm_button->pressed.connect(this, [this] { _on_confirm_button_pressed(); });
  view.reroll_button->pressed.connect(this, [this] { _on_reroll_shop_pressed(); });
  view.rare_shop_button->pressed.connect(this, [this] { _on_rare_shop_button_pressed(); });
  for (int slot = 1; slot <= CardChoice::SLOTS; ++slot) {
    eng::Button* button = view.slots[static_cast<std::size_t>(slot - 1)].button;
    // The focus of a keyboard or pad reads an offer as the pointer does.
    hook_tooltip(*button, [this, slot] { show_card_tooltip(slot); },
                 [this, slot] { hide_card_tooltip(slot); });
  }
  connect_real_shop();
  connect_upgrades();
}

// Called once from the constructor, after the view is built. The handlers take their slot by
// value, since the loop variable is gone by the time a button is pressed.
void dayend_shop::connect_real_shop() {
  RealShopView& r = view.real;
  for (int slot = 1; slot <= 2; ++slot) {
    eng::Button* button = r.pills[static_cast<std::size_t>(slot - 1)].button;
    button->pressed.connect(this, [this, slot] { buy_pill(slot); });
    // The focus shows the pill as the pointer does; a prompt stays only while its pill
    // has the focus.
    hook_tooltip(*button, [this, slot] { show_pill_tooltip(slot); },
                 [this, slot] { hide_pill_tooltip(slot); });
    button->focus_exited.connect(this, [this, slot] { dismiss_purchase_confirmation(slot); });
  }
  r.perk_buy_button->pressed.connect(this, [this] { _on_buy_perk_button_pressed(); });
  r.perk_buy_button->mouse_entered.connect(this, [this] { _on_perk_buy_button_mouse_entered(); });
  r.perk_buy_button->mouse_exited.connect(this, [this] { _on_perk_buy_button_mouse_exited(); });
  // The pack stands at the shop's right edge: right of it is the run's START DAY.
  r.perk_buy_button->focus_entered.connect(this, [this] {
    // Looked up whenever the focus arrives and not once here: the constructor has no run yet, and
    // a path only means something while the button is in the tree.
    eng::Control* start = mainscreen_ ? mainscreen_->start_day_control() : nullptr;
    if (start && start->is_inside_tree())
      view.real.perk_buy_button->focus_neighbor_right = start->get_path();
  });
  // Losing the focus keeps the pack's prompt open while the pointer is still over the button.
  // Number 0 stands for the pack in dismiss_purchase_confirmation; 1 and 2 are the pills.
  r.perk_buy_button->focus_exited.connect(this, [this] {
    if (!mouse_in_perk_buy) dismiss_purchase_confirmation(0);
  });
  r.reroll_button->pressed.connect(this, [this] { _on_real_shop_reroll_button_pressed(); });
  r.reroll_button->mouse_entered.connect(this,
                                         [this] { _on_real_shop_reroll_button_mouse_entered(); });
  r.reroll_button->mouse_exited.connect(this,
                                        [this] { _on_real_shop_reroll_button_mouse_exited(); });
  r.select_upgrade_card->pressed.connect(this, [this] { _on_select_upgrade_card_pressed(); });
  r.select_upgrade_card->mouse_entered.connect(this, [this] { show_target_tooltip(); });
  r.select_upgrade_card->mouse_exited.connect(this, [this] { hide_target_tooltip(); });
  r.select_upgrade_card->focus_entered.connect(this, [this] { show_target_tooltip(); });
  r.select_upgrade_card->focus_exited.connect(this, [this] { hide_target_tooltip(); });
  r.remove_button->pressed.connect(this, [this] { _on_remove_selected_card_button_pressed(); });
  r.upgrade_button->pressed.connect(this, [this] { _on_upgrade_selected_card_button_pressed(); });
  for (int slot = 1; slot <= 3; ++slot) {
    eng::Button* button = r.perks[static_cast<std::size_t>(slot - 1)].button;
    button->pressed.connect(this, [this, slot] { choose_perk(slot); });
    button->mouse_entered.connect(this, [this, slot] { show_perk_tooltip(slot); });
    button->mouse_exited.connect(this, [this, slot] { hide_perk_tooltip(slot); });
    button->focus_entered.connect(this, [this, slot] { show_perk_tooltip(slot); });
    button->focus_exited.connect(this, [this, slot] { hide_perk_tooltip(slot); });
  }
  r.confirm_passive_button->pressed.connect(this, [this] { _on_confirm_passive_button_pressed(); });
  r.skip_passive_button->pressed.connect(this, [this] { _on_skip_passive_button_pressed(); });
  // These starting values are set from the constructor, where mainscreen_ is still null, so the
  // setters must cope without a run. draw_offers sets the cursed state again from its own roll.
  set_passive_add_target({});
  set_realshop_reroll_cost(REALSHOP_REROLL_START);
  set_perk_cursed(false);
  set_offer_look(false);
}

// Has to run before the shop opens: draw_offers draws only for empty slots, so a name put in here
// survives the draw, while one put in later would not pass through that opening's draw and
// display.
void dayend_shop::apply_presets(const ShopPresets& p) {
  for (const ShopOfferName& name : OFFER_NAMES) assign(offers.at(name.kind, name.slot), p.*name.preset);
  assign(indexevent, p.indexevent);
}

namespace {

// Turns a 1-based slot into an index that is always within N places. Slots 1 to N - 1 map to slot
// - 1 and everything else falls to the last place: with N = 3, slot 2 gives 1, while 3, 0 and 9
// all give 2. N must match the size of the array it indexes.
template <std::size_t N>
std::size_t offer_place(int slot) {
  return slot >= 1 && static_cast<std::size_t>(slot) < N ? static_cast<std::size_t>(slot - 1) : N - 1;
}

// One body serves both the const and the mutable ShopOffers::at, as auto& takes its constness from
// Offers. A kind not named in the switch falls to the type pools.
template <typename Offers>
auto& offer_in(Offers& o, ShopOffers::Kind kind, int slot) {
  using Kind = ShopOffers::Kind;
  switch (kind) {
    case Kind::Card:
      return o.cards[offer_place<6>(slot)];
    case Kind::Pack:
      return o.packs[offer_place<3>(slot)];
    case Kind::Pill:
      return o.pills[offer_place<2>(slot)];
    case Kind::Upgrade:
      return o.upgrades[offer_place<3>(slot)];
    default:
      return o.pools[offer_place<2>(slot)];
  }
}

}  // namespace

std::string& ShopOffers::at(Kind kind, int slot) { return offer_in(*this, kind, slot); }
const std::string& ShopOffers::at(Kind kind, int slot) const { return offer_in(*this, kind, slot); }

// ---- phases ----------------------------------------------------------------------

bool dayend_shop::is_week_first_day(int today_rework_day) {
  // True on days 1, 6, 11 and so on: day 6 gives (6 - 1) % 5 = 0, day 7 gives 1. Days count from
  // 1.
  return (today_rework_day - 1) % 5 == 0;
}

// Day 1 comes first because it is also a week's first day and would otherwise open on the weekly
// event. So day 1 gives AddType, days 2 to 5 CardChoice, and day 6 WeeklyEvent, or CardChoice if
// the event has already been selected.
dayend_shop::Phase dayend_shop::opening_phase(int today_rework_day, bool event_already_sel) {
  if (today_rework_day == 1) return Phase::AddType;
  if (!is_week_first_day(today_rework_day)) return Phase::CardChoice;
  return event_already_sel ? Phase::CardChoice : Phase::WeeklyEvent;
}

// Either condition is enough. The result widens the title, swaps the type pool in draw_offers and
// adds the extra pool setup on day 1, so the three stay in step by asking here.
bool dayend_shop::is_glitch_variant() const {
  return mainscreen_ && (mainscreen_->portrait_id() == GLITCH_CHAR || mainscreen_->cus_all_pool());
}

// ---- opening ---------------------------------------------------------------------

void dayend_shop::_enter_tree() {
  eng::Control::_enter_tree();
  // Entering the tree a second time must not draw again or connect the price signal twice, so
  // opened_ guards the whole opening.
  if (!opened_) open();
}

void dayend_shop::_exit_tree() {
  eng::log_info(EXITED_LINE);
  eng::Control::_exit_tree();
}

void dayend_shop::open() {
  if (opened_) return;
  // Returns before opened_ is set, so a shop that entered without a run can still be opened once
  // it has one.
  if (!mainscreen_) {
    eng::log_error("shop: opened without a run; nothing is offered");
    return;
  }
  opened_ = true;
  ShopRun& run = *mainscreen_;
  set_all_scales(run.bigger_tooltips());
  write_card_edit_costs();
  write_pack_skip_label();
  // The pill price may change while the shop is open (a weekly event); the labels follow.
  run.shop_defaults().pill_buy_cost_changed.connect(this,
                                                    [this](int cost) { write_pill_prices(cost); });

  if (is_glitch_variant()) {
    view.title->set_size({GLITCH_TITLE_WIDTH, view.title->get_size().y});
  }
  // Sent on opening as well as for rerolls, and before the draw: a listener that runs at once
  // finds only preset offers in the slots.
  run.emit_shop_rerolled();

  set_reroll_cost(run.start_reroll_cost());
  rare_reroll_cost = run.rare_reroll_cost();
  view.rare_shop_text->set_text("[center]RARE\nSHOP\n(" + GameNumbers::text(rare_reroll_cost) +
                                " TOKEN)");
  // The lesson's offers are fixed: RARE SHOP would throw them away.
  if (run.tutorial_enabled()) {
    view.rare_shop_button->set_disabled(true);
    view.rare_shop_button->set_modulate(GREY);
  }
  confirm_enabler();
  setup_card_pool_display();

  // The order matters: showing looks records up by the names the draw fills in, and the
  // collections are updated from the lists gathered while drawing.
  draw_offers();
  show_offers();
  write_pack_price(false);
  // On day 1 a null pointer stands in for the pill list, so the pills drawn that day are not
  // passed on to the seen collections.
  SeenCollections::update_offer_collections(
      current_indexes, run.today_rework_day() != 1 ? &current_pill_indexes : nullptr);
  show_stack_counters();

  write_choice_labels(false);

  enter_opening_phase();
  // A pad player sees which button leads into the shop's choices.
  if (const std::string glyph = run.pad_glyph(); !glyph.empty()) {
    // The phase has written the title by now. The glyph goes behind a leading centre tag, so
    // "[center]PREMARKET" becomes the tag, the glyph, a space and PREMARKET; a title without the
    // tag gets none. The font is fitted afterwards because the glyph makes the text longer.
    std::string title = view.title->get_text();
    const std::string centre = "[center]";
    const bool centred = title.rfind(centre, 0) == 0;
    if (centred) title.erase(0, centre.size());
    view.title->set_text((centred ? centre : std::string()) + glyph + " " + title);
  }
  RunTextFit::adjust_font_size(*view.title, 36, 8, 13.0f);
  setup_text_ui();
  setup_tooltip_ui();
  eng::log_info(LOADED_LINE);
}

// Rewrites the two headings only when more than one card of each sign is to be chosen: a count of
// 2 gives "CHOOSE 2 NEGATIVE CARDS", while 1 or less keeps the text the view already has. Needs a
// run. Pass true for fit when the labels change outside the opening.
void dayend_shop::write_choice_labels(bool fit) {
  const int count = mainscreen_->add_count();
  if (count <= 1) return;
  const eng::Replacements with{{"xxx", GameNumbers::text(count)}};
  view.nega_text->set_text(eng::tr_replace("[center]CHOOSE xxx NEGATIVE CARDS", with));
  view.posi_text->set_text(eng::tr_replace("[center]CHOOSE xxx POSITIVE CARDS", with));
  if (!fit) return;  // the opening fits every fixed label at once
  for (eng::RichTextLabel* row : {view.nega_text, view.posi_text})
    RunTextFit::adjust_font_size(*row, CHOICE_LABEL_SIZE, CHOICE_LABEL_MIN);
}

void dayend_shop::draw_offers() {
  ShopRun& run = *mainscreen_;
  ItemDic& dic = run.catalogue();
  eng::Rng& rng = random();
  // Read once, so all card slots of this opening are drawn at the same rare chance.
  const double chance = run.rare_shop_chance();
  for (int slot = 1; slot <= CardChoice::SLOTS; ++slot) {
    std::string& offer = card_offer(slot);
    // A filled slot is a preset and is kept. The other kinds of offer below follow the same rule.
    if (!offer.empty()) continue;
    offer = CardChoice::is_negative_slot(slot)
                ? OfferDraw::draw_card(rng, chance, dic.norm_nega_pool, dic.rare_nega_pool,
                                       dic.legend_nega_pool, current_indexes)
                : OfferDraw::draw_card(rng, chance, dic.norm_posi_pool, dic.rare_posi_pool,
                                       dic.legend_posi_pool, current_indexes);
  }

  possible_pool = is_glitch_variant() ? dic.glitch_type_pool : run.type_pool();
  // Types are drawn as a pair even if only one slot is empty; the half whose slot is already
  // filled is dropped.
  if (pool_offer(1).empty() || pool_offer(2).empty()) {
    auto [first, second] = OfferDraw::draw_type_offers(rng, possible_pool);
    if (pool_offer(1).empty()) pool_offer(1) = first;
    if (pool_offer(2).empty()) pool_offer(2) = second;
  }

  const UpgradeDic& ups = UpgradeDic::instance();
  for (std::string& offer : offers.upgrades) {
    if (offer.empty()) offer = OfferDraw::draw_upgrade(rng, ups.norm_pool, current_upgrade_indexes);
  }
  const PillOfferDraw::SpawnTest pill_test = [&run](int id) { return run.can_spawn_pill(id); };
  for (int slot = 1; slot <= 2; ++slot) {
    std::string& offer = pill_offer(slot);
    if (!offer.empty()) continue;
    offer = PillOfferDraw::draw_offer(rng, pill_test);
    // The draw may find no pill that passes the spawn test and return nothing. The slot then stays
    // empty, and neither the list nor prev_pill_index takes an entry for it.
    if (!offer.empty()) {
      current_pill_indexes.push_back(offer);
      prev_pill_index = offer;
    }
  }

  set_perk_cursed(cursed_roll());
  // One empty slot is enough to draw a full set, which is then used by position. With only the
  // first pack preset, places 1 and 2 take drawn perks 1 and 2, and drawn perk 0 is not offered.
  if (std::ranges::any_of(offers.packs, [](const std::string& o) { return o.empty(); })) {
    current_passive_indexes = draw_perk_offers(rng, perk_spawn(), run.rare_shop_chance());
    for (std::size_t i = 0; i < offers.packs.size(); ++i)
      if (offers.packs[i].empty()) offers.packs[i] = current_passive_indexes[i];
  }
  // The weekly event is drawn by its own phase once that is on screen.
}

void dayend_shop::show_offers() {
  show_card_offers();
  birdmark_check();
  show_perk_offers();
  show_upgrade_offers();
  show_pill_offers();
}

void dayend_shop::show_card_offers() {
  ShopRun& run = *mainscreen_;
  ItemDic& dic = run.catalogue();
  for (int slot = 1; slot <= CardChoice::SLOTS; ++slot) {
    ShopView::CardSlot& view_slot = view.slots[static_cast<std::size_t>(slot - 1)];
    const CardRecord& card = dic.item(card_offer(slot));
    view_slot.picture->set_texture_path(card.thumbnail);
    // Only negative cards carry a price line, the card's own price times the run's multiplier: 50
    // at a multiplier of 2 reads 100 GOLD.
    if (CardChoice::is_negative_slot(slot)) {
      view_slot.price->set_text("[center]" + GameNumbers::text(card.price * run.shop_price_mult()) +
                                " GOLD");
    }
  }
}

void dayend_shop::show_upgrade_offers() {
  const UpgradeDic& ups = UpgradeDic::instance();
  for (std::size_t i = 0; i < offers.upgrades.size(); ++i) {
    const UpgradeRecord& up = ups.up(offers.upgrades[i]);
    view.upgrades[i].picture->set_texture_path(up.thumbnail);
    view.upgrades[i].name->set_text("[right]" + eng::tr(up.name));
  }
}

void dayend_shop::enter_opening_phase() {
  ShopRun& run = *mainscreen_;
  switch (opening_phase(run.today_rework_day(), event_already_sel)) {
    case Phase::AddType:
      // Saving is switched on when the first day's shop opens, except at the one difficulty that
      // is held back here.
      if (run.difficulty() != EVENT_DAY1_DIFFICULTY) run.set_can_save(true);
      view.title->set_text("[center]" + eng::tr("PREMARKET"));
      pool_view().title->set_text(eng::tr("[center]NEW BEGINNINGS"));
      pool_view().line->set_text(eng::tr("[center]CHOOSE YOUR NEW CONNECTIONS"));
      load_card_pool_selection();
      if (is_glitch_variant()) glitch_setup_pool();
      break;
    case Phase::WeeklyEvent:
      open_weekly_event();
      break;
    default:
      _on_new_cards_button_pressed();
      // Must follow the call above, which shows the slots: the focus is taken only when the first
      // button is really visible in the tree.
      if (view.slots[0].button->is_visible_in_tree()) view.slots[0].button->grab_focus();
      // The lesson talks about the cards on screen, so they may not be rerolled while it explains
      // them.
      if (tutorial_explains_choice()) {
        view.reroll_button->set_disabled(true);
        view.reroll_button->set_modulate(GREY);
      }
      break;
  }
}

// ---- the card choice -------------------------------------------------------------

std::array<std::string, CardChoice::SLOTS> dayend_shop::card_offers() const {
  return offers.cards;
}

void dayend_shop::toggle_slot(int slot) {
  // Buttons can still send presses after the choice is over, so the phase is checked here and not
  // left to their disabled state.
  if (!mainscreen_ || phase_ != Phase::CardChoice) return;
  audio().play_sound("click");
  // The choice is given the offers and the allowed count with each press; the tints and the
  // confirm button are both derived from its result and must be refreshed after it.
  choice_.toggle(slot, card_offers(), mainscreen_->add_count());
  tint_slots();
  confirm_enabler();
}

void dayend_shop::set_nega_add_target(std::vector<std::string> ids) {
  // Replaces the list directly, without toggle_slot, so the confirm state has to be worked out
  // again here.
  choice_.nega_add_target = std::move(ids);
  confirm_enabler();
}

void dayend_shop::set_posi_add_target(std::vector<std::string> ids) {
  choice_.posi_add_target = std::move(ids);
  confirm_enabler();
}

// Collects the facts that may let a player confirm without the usual number of cards. Without a
// run it returns the defaults.
CardChoice::Exemption dayend_shop::exemption() const {
  CardChoice::Exemption run;
  if (!mainscreen_) return run;
  run.current_char = mainscreen_->current_char();
  run.holds_10011 = mainscreen_->has_passive(CardChoice::ANY_AMOUNT_EVENT);
  run.cus_can_skip_card_sel = mainscreen_->cus_can_skip_card_sel();
  return run;
}

void dayend_shop::confirm_enabler() {
  if (!mainscreen_) return;
  set_confirm_control(choice_.can_confirm(mainscreen_->add_count(), exemption()));
}

void dayend_shop::set_confirm_control(bool enabled) {
  // This flag, and not the button's look, is what the confirm handler trusts, so confirm must be
  // enabled and disabled through this method to keep the two together.
  confirm_enabled_ = enabled;
  view.confirm_panel->set_modulate(enabled ? FULL : GREY);
  view.confirm_button->set_modulate(enabled ? FULL : GREY);
  view.confirm_shine->set_visible(enabled);
  view.confirm_button->set_disabled(!enabled);
}

void dayend_shop::clear_card_choice() {
  // Tints and confirm state are derived from the choice, so both follow the clearing.
  choice_.clear();
  tint_slots();
  confirm_enabler();
}

void dayend_shop::tint_slots() {
  for (int slot = 1; slot <= CardChoice::SLOTS; ++slot) {
    view.slots[static_cast<std::size_t>(slot - 1)].picture->set_modulate(
        choice_.is_chosen(slot) ? FULL : GREY);
  }
}

void dayend_shop::_on_confirm_button_pressed() {
  // Only an open choice whose confirm is enabled adds cards: once confirmed the
  // choice is over for this shop, whatever the button still shows.
  if (!mainscreen_ || phase_ != Phase::CardChoice || !confirm_enabled_) return;
  if (tutorial_explains_choice()) {
    return;
  }
  ShopRun& run = *mainscreen_;
  audio().play_sound("buy");

  CardHand& hand = run.card_hand();
  // Files each card under one new key in both the full deck and the remaining deck, so the two
  // agree on which entry is which. last_key ends up naming the last card added; with an empty list
  // it keeps its old value, which is what an exempt player who chose nothing gets.
  auto add_cards = [&hand](const std::vector<std::string>& ids, std::string& last_key) {
    for (const std::string& id : ids) {
      const int card_id = hand.catalogue().item(id).card_id;
      const std::string key = hand.make_deck_key(CardHand::SHOP_KEYS);
      const CardHand::Json entry = hand.new_deck_entry(card_id);
      hand.full_deck()[key] = entry;
      hand.current_remaining_deck()[key] = entry;
      last_key = key;
    }
  };
  add_cards(choice_.nega_add_target, hand.tuto_nega_dictkey);
  add_cards(choice_.posi_add_target, hand.tuto_posi_dictkey);
  // Counts both signs together: two negative and two positive cards record 4.
  run.set_cards_selected_prevday(
      static_cast<int>(choice_.nega_add_target.size() + choice_.posi_add_target.size()));

  view.slots[0].frame->hide();
  for (ShopView::CardSlot& slot : view.slots) slot.button->set_disabled(true);
  view.reroll_button->set_disabled(true);
  view.reroll_button->set_modulate(GREY);
  // An exempt player keeps a lit confirm button, but a press adds nothing more once the phase has
  // left CardChoice.
  set_confirm_control(CardChoice::is_exempt(exemption()));

  view.shop_slots->hide();
  birdmark_reward();
  _on_enter_shop_button_pressed();
  // Takes back the block set when the card choice opened. It comes before the save, after the
  // cards, the reward and the move to the real shop.
  run.set_start_day_enabled(true);
  run.save();

  if (tutorial_step_is(TUTO_CONFIRM_STEP)) {
    run.set_tuto_current_step(TUTO_AFTER_CONFIRM);
    // Reverses the line above for the tutorial, which has the real shop to walk through before the
    // day may start.
    run.set_start_day_enabled(false);
    // The walk-through edits no card.
    view.real.select_upgrade_card->set_disabled(true);
  }
}

void dayend_shop::_on_new_cards_button_pressed() {
  if (!mainscreen_) return;
  mainscreen_->play_skill_sel_audio();
  view.shop_slots->show();
  view.nega_panel->show();
  view.posi_panel->show();
  for (ShopView::CardSlot& slot : view.slots) slot.frame->show();
  view.reroll_panel->show();
  view.confirm_panel->show();
  view.confirm_button->show();
  view.path_choice->hide();
  view.passives_panel->hide();
  // May start a rare reroll instead of writing the tag. The two steps below run in both cases, so
  // the day stays blocked and the phase ends as CardChoice.
  set_rare_tag();
  mainscreen_->set_start_day_enabled(false);
  set_phase(Phase::CardChoice);
}

void dayend_shop::set_rare_tag() {
  // Nothing in a run lowers the counter, so in play the tag only counts down.
  const std::int64_t left = mainscreen_->remaining_rare_reroll();
  // With 3 left the tag reads "RARE UPGRADES IN 3 REROLLS"; at 0 or below the rare reroll is
  // carried out at once and the tag is not written here.
  if (left <= 0) {
    _on_reroll_rare_shop_pressed();
    return;
  }
  view.rare_tag->set_text(eng::tr("[center]RARE UPGRADES IN ") + std::to_string(left) +
                          eng::tr(" REROLLS"));
}

void dayend_shop::_on_next_button_pressed() {
  // Closed comes before the queued removal, so a card or confirm press that still arrives in
  // between is ignored by the phase checks.
  set_phase(Phase::Closed);
  queue_free();
}

void dayend_shop::set_reroll_cost(int cost) {
  reroll_cost_ = cost;
  view.reroll_text->set_text("[center]" + GameNumbers::text(cost) + " TOKENS");
  RunTextFit::adjust_font_size(*view.reroll_text, 18, 8, 84.0f);
}

// ---- input -----------------------------------------------------------------------

eng::Control* dayend_shop::first_control() const {
  switch (phase_) {
    case Phase::RemoveType:
      return view.pool.places[0].button;
    // The first type offer is the target only while its frame shows and the gift step has not
    // begun; after that the gift button is.
    case Phase::AddType:
      return view.pool.offers[0].frame->is_visible() && !gift_step_ ? view.pool.offers[0].button
                                                                    : view.pool.gift_button;
    case Phase::CardChoice:
      return view.slots[0].button;
    case Phase::RealShop:
      return view.real.pills[0].button;
    case Phase::PackChoice:
      return view.real.perks[0].button;
    case Phase::WeeklyEvent:
      return view.event.button;
    default:
      return nullptr;
  }
}

// Returns null where there is nothing to confirm, as in the real shop, and _input then leaves the
// event alone. While a type is being added, the take button stands in whenever the confirm button
// is hidden.
eng::Control* dayend_shop::confirm_control() const {
  if (phase_ == Phase::RemoveType) return view.pool.delete_confirm_button;
  if (phase_ == Phase::AddType) {
    return view.pool.confirm_button->is_visible() ? view.pool.confirm_button : view.pool.take_button;
  }
  if (phase_ == Phase::PackChoice) return view.real.confirm_passive_button;
  if (phase_ == Phase::WeeklyEvent) return view.event.confirm_button;
  return phase_ == Phase::CardChoice && view.confirm_button->is_visible_in_tree()
             ? view.confirm_button
             : nullptr;
}

void dayend_shop::_input(eng::InputEvent& event) {
  if (!mainscreen_) return;
  // A click anywhere but on the item itself closes that item's purchase prompt. The event is not
  // marked handled, so the click still reaches the button under it.
  if (event.is_action_pressed("left_click") || event.is_action_pressed("right_click")) {
    if (!mouse_in_perk_buy) dismiss_purchase_confirmation(0);
    if (!mouse_in_pill1) dismiss_purchase_confirmation(1);
    if (!mouse_in_pill2) dismiss_purchase_confirmation(2);
    return;
  }
  eng::Control* target = nullptr;
  if (event.is_action_pressed("ControllerX")) {
    target = first_control();
  } else if (event.is_action_pressed("ControllerRt") && !mainscreen_->start_day_available() &&
             !mainscreen_->next_button_available()) {
    target = confirm_control();
  }
  // The event is used up only if the focus really moved; with no target, or one that refuses the
  // focus, it stays free for others. The trigger is also left alone above while the run's own
  // start or next button is available.
  if (target && target->grab_focus()) event.handled = true;
}

// ---- helpers ---------------------------------------------------------------------

eng::Rng& dayend_shop::random() const {
  // Has no null check, so it may be called only once a run is set; open() makes sure of that
  // before it draws.
  return mainscreen_->random();
}

bool dayend_shop::tutorial_step_is(int tenths) const {
  // Compares in tenths, so step 19 matches 190. Without a run no step matches, which also makes
  // tutorial_explains_choice false.
  return mainscreen_ && TutorialSteps::code_of(mainscreen_->tuto_current_step()) == tenths;
}

bool dayend_shop::tutorial_explains_choice() const {
  return std::any_of(std::begin(TUTO_EXPLAINING), std::end(TUTO_EXPLAINING),
                     [this](int step) { return tutorial_step_is(step); });
}

}  // namespace qm
