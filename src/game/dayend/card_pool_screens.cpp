// The card-type screens of the shop: adding a type (with its gift pill, or in the
// glitch variant a pill in place of a type), removing one, and the strip of the run's
// types in the title bar.
#include <algorithm>
#include <charconv>
#include <memory>
#include <string>
#include <vector>

#include "engine/io/random.h"
#include "engine/io/translation.h"
#include "engine/ui/button.h"
#include "engine/ui/panel.h"
#include "engine/ui/rich_text_label.h"
#include "engine/ui/texture_rect.h"
#include "game/catalogue/item_dic.h"
#include "game/catalogue/keyword_colors.h"
#include "game/core/game_numbers.h"
#include "game/core/run_text_fit.h"
#include "game/dayend/dayend_shop.h"
#include "game/dayend/pool_icon.h"
#include "game/dayend/seen_collections.h"
#include "game/dayend/shop_run.h"
#include "game/pills/pill_dic.h"
#include "game/ui/tooltip_text.h"

namespace qm {
namespace {

constexpr eng::Color FULL{1.0f, 1.0f, 1.0f, 1.0f};
constexpr eng::Color GREY{0.5f, 0.5f, 0.5f, 1.0f};
constexpr const char* CLICK_SOUND = "click";
constexpr const char* DONE_SOUND = "event_finished";
constexpr const char* NO_BUY_SOUND = "no_buy";
constexpr const char* GIFT_ANIMATION = "PoolGiftTransition";
// Outside the glitch variant, a run with this many types or fewer is offered another, and a run
// with more must give one up.
constexpr int TYPES_BEFORE_REMOVING = 3;

// An offer's key as the number the choice holds; a key that is no number is the
// "UNKNOWN" row, which adds nothing.
int pool_value(const std::string& key) {
  int value = 0;
  const auto [end, err] = std::from_chars(key.data(), key.data() + key.size(), value);
  // The number must fill the whole key: "12" gives 12, while "12a", an empty key and a number too
  // large for an int all give NO_TYPE.
  return err == std::errc{} && end == key.data() + key.size() ? value
                                                               : dayend_shop::NO_TYPE;
}

void set_choice_lit(PoolView::Choice& choice, bool lit) {
  choice.picture->set_modulate(lit ? FULL : GREY);
}

// Call it after the text is set, because the height comes from the laid-out content. The panel is
// 16 taller than its text, so a text 60 high gives a tooltip 76 high; the widths stay.
void fit_tooltip(PoolView::Choice& choice) {
  const float height = choice.tooltip_text->get_content_height();
  choice.tooltip_text->set_size({choice.tooltip_text->get_size().x, height});
  choice.tooltip->set_size({choice.tooltip->get_size().x, height + 16.0f});
}

}  // namespace

// Builds both pool screens on first use and returns the same view from then on. The flag is set
// before the building because connect_pool_screens ends in set_selected_pool, which calls this
// method again; with the flag still false that would recurse without end.
PoolView& dayend_shop::pool_view() {
  if (!pool_built_) {
    pool_built_ = true;
    view.pool.build(*view.card_pool_panel, *view.delete_pool_panel);
    connect_pool_screens();
    PoolView& p = view.pool;
    std::vector<eng::Control*> tips{p.gift_tooltip};
    for (PoolView::Choice& choice : p.offers) tips.push_back(choice.tooltip);
    for (PoolView::Choice& choice : p.places) tips.push_back(choice.tooltip);
    for (eng::Control* tip : tips) tip->set_scale({tooltip_scale_, tooltip_scale_});
    setup_text_ui();
  }
  return view.pool;
}

void dayend_shop::connect_pool_screens() {
  PoolView& p = view.pool;
  // The handlers count from 1 and the arrays from 0. Each lambda captures n by value, so it keeps
  // its own number after the loop has moved on.
  for (int n = 1; n <= 2; ++n) {
    eng::Button* b = p.offers[static_cast<std::size_t>(n - 1)].button;
    b->toggled.connect(this, [this, n](bool on) { toggle_pool_choice(n, on); });
    hook_tooltip(*b, [this, n] { show_pool_choice_tooltip(n); },
                 [this, n] { hide_pool_choice_tooltip(n); });
  }
  for (int n = 1; n <= PoolView::PLACES; ++n) {
    eng::Button* b = p.places[static_cast<std::size_t>(n - 1)].button;
    b->toggled.connect(this, [this, n](bool on) { toggle_delete_place(n, on); });
    hook_tooltip(*b, [this, n] { show_delete_place_tooltip(n); },
                 [this, n] { hide_delete_place_tooltip(n); });
  }
  p.confirm_button->pressed.connect(this, [this] { _on_confirm_pool_button_pressed(); });
  p.take_button->pressed.connect(this, [this] { _on_confirm_gift_pool_button_pressed(); });
  p.skip_button->pressed.connect(this, [this] { _on_discard_gift_pool_button_pressed(); });
  p.delete_confirm_button->pressed.connect(this, [this] { _on_delete_confirm_pool_button_pressed(); });
  hook_tooltip(*p.gift_button, [this] { show_gift_tooltip(); }, [this] { hide_gift_tooltip(); });
  // Nothing is chosen yet, so both confirm buttons start disabled and grey.
  set_selected_pool(std::nullopt);
}

// ---- the run's types -------------------------------------------------------------

std::vector<int> dayend_shop::run_types() const {
  // A run may name a type twice (an old custom deck); each type counts once.
  std::vector<int> types;
  if (!mainscreen_) return types;
  for (int type : mainscreen_->event_rules().id_pool)
    if (std::find(types.begin(), types.end(), type) == types.end()) types.push_back(type);
  return types;
}

// Counts distinct types, since run_types drops repeats: a pool of 1, 2, 2, 3 counts as three and
// still gains a type, while four different ones lead to the removal screen.
bool dayend_shop::adds_a_type() const {
  // A run short of types gains one rather than losing one more.
  return is_glitch_variant() || static_cast<int>(run_types().size()) <= TYPES_BEFORE_REMOVING;
}

void dayend_shop::open_pool_step() {
  if (adds_a_type()) {
    load_card_pool_selection();
    // Must come second, because it reshapes what load_card_pool_selection has just laid out: it
    // hides the confirm button shown there and opens the gift panel hidden there.
    if (is_glitch_variant()) glitch_setup_pool();
  } else {
    load_delete_pool_screen();
  }
}

// Both pool panels are in the list as well, so a caller has to show its own panel after this call.
void dayend_shop::hide_shop_panels() {
  for (eng::Control* panel : {view.shop_slots, view.path_choice, view.nega_panel, view.posi_panel,
                              view.reroll_panel, view.confirm_panel, view.passives_panel,
                              view.real_shop, view.weekly_event, view.card_pool_panel,
                              view.delete_pool_panel}) {
    panel->hide();
  }
  for (ShopView::CardSlot& slot : view.slots) slot.frame->hide();
  view.confirm_button->hide();
}

// An empty value means that nothing is chosen and locks both confirm buttons. NO_TYPE is a value
// like any other here, so an offer whose key is no number can still be confirmed; add_chosen_type
// then adds nothing for it.
void dayend_shop::set_selected_pool(std::optional<int> value) {
  selected_pool_ = value;
  PoolView& p = pool_view();
  for (eng::Button* confirm : {p.confirm_button, p.delete_confirm_button}) {
    confirm->set_disabled(!value);
    confirm->set_modulate(value ? FULL : GREY);
  }
  p.confirm_shine->set_visible(value.has_value());
  p.delete_confirm_shine->set_visible(value.has_value());
}

// ---- the add-a-type screen -------------------------------------------------------

void dayend_shop::load_card_pool_selection() {
  if (!mainscreen_) return;
  ShopRun& run = *mainscreen_;
  run.play_shop_trigger_off();
  run.play_skill_sel_audio();
  hide_shop_panels();
  PoolView& p = pool_view();
  const ItemDic& dic = run.catalogue();
  const bool glitch = is_glitch_variant();
  for (std::size_t i = 0; i < offers.pools.size(); ++i) {
    PoolView::Choice& offer = p.offers[i];
    const TypeRow& row = dic.type_row(offers.pools[i]);
    offer.picture->set_texture_path(row.thumbnail);
    offer.name->set_text("[right]" + eng::tr(row.name));
    offer.desc->set_text(glitch ? eng::tr("[right]YOU ARE OFFERED A GIFT:\nNEW PILL")
                                : eng::tr_replace("[right]ADD TO SHOP:\n xxx TYPE CARDS",
                                                  {{"xxx", eng::tr(row.short_name)}}));
    offer.tooltip_text->set_text(format_text(eng::tr(row.specialty)));
    fit_tooltip(offer);
    // Reset without the signal, so that toggle_pool_choice does not run for a button nobody
    // pressed.
    offer.button->set_pressed_no_signal(false);
    offer.button->set_disabled(false);
    offer.frame->show();
    set_choice_lit(offer, false);
    // The fonts are fitted last because the fit depends on the texts set above.
    RunTextFit::adjust_font_size(*offer.name, 24, 8);
    RunTextFit::adjust_font_size_2_line(*offer.desc, 16, 8);
  }
  // False while the offers are still open to choice. _on_confirm_pool_button_pressed sets it once
  // a gift is drawn, and outside the glitch variant take and skip do nothing before that.
  gift_step_ = false;
  p.gift_panel->hide();
  p.gift_tooltip->hide();
  p.confirm_button->show();
  p.take_button->set_disabled(false);
  p.skip_button->set_disabled(false);
  set_selected_pool(std::nullopt);
  view.card_pool_panel->show();
  run.set_start_day_enabled(false);
  // From here the offers react: toggle_pool_choice and the offer tooltips test for this phase.
  set_phase(Phase::AddType);
  p.offers[0].button->grab_focus();
}

void dayend_shop::glitch_setup_pool() {
  if (!mainscreen_) return;
  PoolView& p = pool_view();
  p.title->set_text(eng::tr("[center]NEW GIFT"));
  p.line->set_text(eng::tr("[center]YOUR CONNECTIONS OFFER YOU OPTIONS"));
  // The offers are the gifts: take or skip straight away.
  p.confirm_button->hide();
  p.confirm_shine->hide();
  p.gift_panel->show();
  p.gift_panel->get_node<eng::Control>("gift_slot")->hide();
  p.take_button->set_disabled(false);
  p.skip_button->set_disabled(false);
  // The normal path writes this label when a gift is drawn. Here that step is left out, so the
  // label and the refund behind it are set now.
  write_skip_label();
  // With the confirm button hidden, moving focus left from take or skip should land on an offer,
  // so both lead to the second one.
  const std::string offer_2 = p.offers[1].button->get_path();
  p.take_button->set_focus_neighbor(SIDE_LEFT, offer_2);
  p.skip_button->set_focus_neighbor(SIDE_LEFT, offer_2);
  mainscreen_->set_start_day_enabled(false);
}

// Keeps the two offers exclusive: pressing one releases and greys the other, and pressing the
// chosen one again clears the choice. Button states are set without signals, so one click does not
// call this method again for the other offer.
void dayend_shop::toggle_pool_choice(int n, bool pressed) {
  if (!mainscreen_ || phase_ != Phase::AddType || n < 1 || n > 2) return;
  PoolView& p = pool_view();
  PoolView::Choice& offer = p.offers[static_cast<std::size_t>(n - 1)];
  // 2 - n is the array index of the other offer: 1 for n = 1 and 0 for n = 2.
  PoolView::Choice& other = p.offers[static_cast<std::size_t>(2 - n)];
  offer.button->set_pressed_no_signal(pressed);
  if (pressed) {
    mainscreen_->play_sound(CLICK_SOUND);
    other.button->set_pressed_no_signal(false);
    set_choice_lit(other, false);
    set_choice_lit(offer, true);
    set_selected_pool(pool_value(pool_offer(n)));
    return;
  }
  set_choice_lit(offer, false);
  // If the other offer is pressed, the choice belongs to it and must stand; only with both
  // released is there nothing to confirm.
  if (!other.button->is_pressed()) {
    mainscreen_->play_sound(CLICK_SOUND);
    set_selected_pool(std::nullopt);
  }
}

// Stores the refund and writes the label from the stored number, so the tokens paid on a skip are
// those the button names.
void dayend_shop::write_skip_label() {
  refund_token = GIFT_REFUND;
  eng::RichTextLabel& skip = *pool_view().skip_text;
  skip.set_text("[center]" + eng::tr("SKIP") + "\n(+" + GameNumbers::text(refund_token) +
                eng::tr(" TOKENS") + ")");
  RunTextFit::adjust_font_size_2_line(skip, 20, 8);
}

// Draws the gift pill for the confirmed choice. The type is not added yet: add_chosen_type does
// that once the gift is taken or skipped, so selected_pool_ has to keep its value until then. A
// second press is stopped by gift_step_ and cannot draw another pill.
void dayend_shop::_on_confirm_pool_button_pressed() {
  if (!mainscreen_ || phase_ != Phase::AddType || gift_step_ || !selected_pool_ ||
      is_glitch_variant())
    return;
  ShopRun& run = *mainscreen_;
  const PillsDic& pills = PillsDic::instance();
  // The first shop gives a common pill; later ones the rare one.
  const std::vector<std::string>& pool =
      run.today_rework_day() == 1 ? pills.norm_item_pool() : pills.rare_pill_pool();
  gift_pill_id = pool_value(random().choice_or(pool, std::string("0")));
  // A pill key that is no number comes back as NO_TYPE, which is no pill id, so 0 takes its place.
  if (gift_pill_id == NO_TYPE) gift_pill_id = 0;
  PoolView& p = pool_view();
  p.gift_picture->set_texture_path(pills.thumbnail_of(gift_pill_id));
  gift_step_ = true;
  // The choice is made: the offers stay as chosen while the gift is on screen.
  for (PoolView::Choice& offer : p.offers) offer.button->set_disabled(true);
  p.confirm_button->hide();
  p.confirm_shine->hide();
  p.gift_panel->get_node<eng::Control>("gift_slot")->show();
  p.gift_panel->show();
  play_animation(GIFT_ANIMATION);
  write_skip_label();
  run.play_sound(DONE_SOUND);
  grabfocus_to_giftpill();
}

void dayend_shop::grabfocus_to_giftpill() {
  pool_view().gift_button->grab_focus();
}

// Does nothing without a choice or for a value of NO_TYPE and above. mainscreen_ is used without a
// test, because both callers have made it.
void dayend_shop::add_chosen_type() {
  if (selected_pool_ && *selected_pool_ < NO_TYPE) mainscreen_->add_card_type(*selected_pool_);
}

void dayend_shop::_on_confirm_gift_pool_button_pressed() {
  if (!mainscreen_ || phase_ != Phase::AddType) return;
  const bool glitch = is_glitch_variant();
  if (!glitch && !gift_step_) return;
  ShopRun& run = *mainscreen_;
  // Runs before the test for a free slot, so the pills on offer are recorded as seen even when
  // there is no room to take one.
  update_pill_gift_collection();
  const bool slot_free = run.held_pill_count() < run.max_pill();
  if (glitch) {
    // Taking needs a chosen pill and a free slot. After a refusal the step stays open, so the
    // player can choose again or skip.
    if (!selected_pool_ || *selected_pool_ < GLITCH_PILL_OFFSET || !slot_free) {
      run.play_sound(NO_BUY_SOUND);
      return;
    }
    run.play_sound(DONE_SOUND);
    // Pill offers carry their id above the offset: a choice of GLITCH_PILL_OFFSET + 4 adds pill 4.
    run.add_new_pill(*selected_pool_ - GLITCH_PILL_OFFSET);
    end_pool_step();
    return;
  }
  if (!slot_free) {
    // The player may still skip for the tokens.
    run.play_sound(NO_BUY_SOUND);
    return;
  }
  run.play_sound(DONE_SOUND);
  run.add_new_pill(gift_pill_id);
  // The type confirmed before the gift was drawn joins the run only now. A refusal for want of a
  // slot returns above, so a repeated press cannot add it twice.
  add_chosen_type();
  end_pool_step();
}

void dayend_shop::_on_discard_gift_pool_button_pressed() {
  if (!mainscreen_ || phase_ != Phase::AddType) return;
  if (!is_glitch_variant() && !gift_step_) return;
  ShopRun& run = *mainscreen_;
  update_pill_gift_collection();
  run.play_sound(DONE_SOUND);
  pool_already_sel = true;
  run.set_tokens(run.tokens() + refund_token);
  // Skipping gives up the pill alone; the confirmed type still joins the run. In the glitch
  // variant the offers are pills, so there is no type to add.
  if (!is_glitch_variant()) add_chosen_type();
  end_pool_step();
}

// In the glitch variant each offered pill is recorded, not just the chosen one: a key worth
// GLITCH_PILL_OFFSET + 7 is stored as "7", and values below the offset are passed over. Otherwise
// the drawn gift is the one entry.
void dayend_shop::update_pill_gift_collection() {
  std::vector<std::string> ids;
  if (is_glitch_variant()) {
    for (const std::string& key : offers.pools) {
      const int value = pool_value(key);
      if (value >= GLITCH_PILL_OFFSET) ids.push_back(std::to_string(value - GLITCH_PILL_OFFSET));
    }
  } else {
    ids.push_back(std::to_string(gift_pill_id));
  }
  SeenCollections::update_pill_collection(ids);
}

// ---- the remove-a-type screen ----------------------------------------------------

void dayend_shop::load_delete_pool_screen() {
  if (!mainscreen_) return;
  ShopRun& run = *mainscreen_;
  run.play_shop_trigger_off();
  run.play_skill_sel_audio();
  hide_shop_panels();
  // Places 1 to 4 take the first four types; a fifth shows only for exactly five.
  delete_places_ = run_types();
  // Four types show four places and five show five, but six show four again, so the fifth and
  // sixth cannot be removed from this screen.
  const std::size_t shown = delete_places_.size() == PoolView::PLACES ? PoolView::PLACES
                                                                     : std::min<std::size_t>(delete_places_.size(), 4);
  // Cut to the places on screen, because toggle_delete_place and the tooltip check their number
  // against this size.
  delete_places_.resize(shown);
  PoolView& p = pool_view();
  p.space_places(static_cast<int>(shown));
  const ItemDic& dic = run.catalogue();
  // Resets the unused places too: one left pressed from an earlier visit would count as a choice
  // in toggle_delete_place's search for another pressed button.
  for (std::size_t i = 0; i < p.places.size(); ++i) {
    PoolView::Choice& place = p.places[i];
    place.button->set_pressed_no_signal(false);
    place.tooltip->hide();
    set_choice_lit(place, false);
    place.frame->set_visible(i < shown);
    if (i >= shown) continue;
    const TypeRow& row = dic.type_row(std::to_string(delete_places_[i]));
    place.picture->set_texture_path(row.thumbnail);
    place.tooltip_text->set_text(format_text(eng::tr_replace(
        "REMOVE xxx TYPE CARDS FROM THE SHOP.", {{"xxx", eng::tr(row.short_name)}})));
    fit_tooltip(place);
  }
  set_selected_pool(std::nullopt);
  view.delete_pool_panel->show();
  run.set_start_day_enabled(false);
  set_phase(Phase::RemoveType);
  if (shown > 0) p.places[0].button->grab_focus();
}

void dayend_shop::toggle_delete_place(int n, bool pressed) {
  if (!mainscreen_ || phase_ != Phase::RemoveType || n < 1 ||
      n > static_cast<int>(delete_places_.size()))
    return;
  PoolView& p = pool_view();
  PoolView::Choice& place = p.places[static_cast<std::size_t>(n - 1)];
  place.button->set_pressed_no_signal(pressed);
  if (pressed) {
    mainscreen_->play_sound(CLICK_SOUND);
    // Releases each other place without its signal, so this method is not called again for them
    // and the click sounds once.
    for (int other = 1; other <= PoolView::PLACES; ++other) {
      if (other == n) continue;
      p.places[static_cast<std::size_t>(other - 1)].button->set_pressed_no_signal(false);
      set_choice_lit(p.places[static_cast<std::size_t>(other - 1)], false);
    }
    set_choice_lit(place, true);
    // The place number leads to the type id through delete_places_: with types 4, 9 and 2 on
    // screen, place 2 chooses type 9.
    set_selected_pool(delete_places_[static_cast<std::size_t>(n - 1)]);
    return;
  }
  set_choice_lit(place, false);
  // This place was released above, so a pressed button found here is a different one, and its
  // choice stands.
  const bool other_pressed = std::any_of(p.places.begin(), p.places.end(), [](const PoolView::Choice& c) {
    return c.button->is_pressed();
  });
  if (!other_pressed) {
    mainscreen_->play_sound(CLICK_SOUND);
    set_selected_pool(std::nullopt);
  }
}

// Removing has no gift step, so the confirm button changes the run directly. The chosen value
// comes from delete_places_, which was filled from the run's own types.
void dayend_shop::_on_delete_confirm_pool_button_pressed() {
  if (!mainscreen_ || phase_ != Phase::RemoveType || !selected_pool_) return;
  ShopRun& run = *mainscreen_;
  run.play_sound(DONE_SOUND);
  pool_already_sel = true;
  view.delete_pool_panel->hide();
  run.remove_card_type(*selected_pool_);
  redraw_after_pool_step();
}

// ---- the end of the step ---------------------------------------------------------

void dayend_shop::end_pool_step() {
  // Ends the add-a-type step in one of three ways: on day 1 the weekly event opens at one
  // difficulty, and at the others the shop closes and the day starts; on later days the shop
  // returns to its card choice. The callers have already tested mainscreen_.
  ShopRun& run = *mainscreen_;
  view.card_pool_panel->hide();
  hide_gift_tooltip();
  if (run.today_rework_day() == 1) {
    if (run.difficulty() == EVENT_DAY1_DIFFICULTY) {
      // This difficulty brings the weekly events into week 1: the first one comes now.
      open_weekly_event();
      return;
    }
    set_phase(Phase::Closed);
    run.set_start_day_enabled(true);
    // The opening shop runs the day's start routine as it closes, at every difficulty:
    // day 1's start is announced here, before its first candle, and the START DAY that
    // follows runs the routine again without announcing it (the shop is closed by then).
    run.on_day_start();
    return;
  }
  // Set before the redraw, because the reroll in it saves the run and would otherwise do so with
  // the flag still unset.
  pool_already_sel = true;
  redraw_after_pool_step();
}

void dayend_shop::redraw_after_pool_step() {
  // The card choice opens first: the free reroll saves the run, and a save must find the
  // shop on the path a reload opens. The type changed before it, so the new offers
  // already follow the new pools.
  _on_new_cards_button_pressed();
  _on_reroll_shop_pressed(true);
  // The old icons must go first: setup_card_pool_display only adds, so without this the strip
  // would show the types from before the change beside the new ones.
  wipe_pool_preview();
  setup_card_pool_display();
  // The pool screen that held the focus is hidden by now, so the focus moves to the first card,
  // but only if that card is really on screen.
  if (view.slots[0].button->is_visible_in_tree()) view.slots[0].button->grab_focus();
}

// ---- hovering --------------------------------------------------------------------

void dayend_shop::show_pool_choice_tooltip(int n) {
  if (phase_ != Phase::AddType || n < 1 || n > 2) return;
  PoolView::Choice& offer = pool_view().offers[static_cast<std::size_t>(n - 1)];
  // Hovering lights the offer without choosing it; selected_pool_ does not change, and leaving
  // greys the offer again unless it is pressed.
  set_choice_lit(offer, true);
  offer.tooltip->show();
}

void dayend_shop::hide_pool_choice_tooltip(int n) {
  // Uses view.pool rather than pool_view(), so that a pointer leaving never causes the screens to
  // be built.
  if (n < 1 || n > 2 || !pool_built_) return;
  PoolView::Choice& offer = view.pool.offers[static_cast<std::size_t>(n - 1)];
  if (!offer.button->is_pressed()) set_choice_lit(offer, false);
  offer.tooltip->hide();
}

void dayend_shop::show_delete_place_tooltip(int n) {
  // The limit is the number of places in use, not PLACES, since an unused place has no type to
  // describe.
  if (phase_ != Phase::RemoveType || n < 1 || n > static_cast<int>(delete_places_.size())) return;
  PoolView::Choice& place = pool_view().places[static_cast<std::size_t>(n - 1)];
  set_choice_lit(place, true);
  place.tooltip->show();
}

void dayend_shop::hide_delete_place_tooltip(int n) {
  // Accepts any place, even one not in use, so a tooltip can still be closed after delete_places_
  // has become shorter.
  if (n < 1 || n > PoolView::PLACES || !pool_built_) return;
  PoolView::Choice& place = view.pool.places[static_cast<std::size_t>(n - 1)];
  if (!place.button->is_pressed()) set_choice_lit(place, false);
  place.tooltip->hide();
}

void dayend_shop::show_gift_tooltip() {
  // Before a gift is drawn there is no pill to describe. The glitch variant does not set
  // gift_step_, so this tooltip stays closed there.
  if (!mainscreen_ || !gift_step_) return;
  PoolView& p = pool_view();
  const PillsDic& pills = PillsDic::instance();
  p.gift_name->set_text("[b]" + eng::tr(pills.name_of(gift_pill_id)));
  set_tooltip_description(*p.gift_desc, pills.setup_desc(gift_pill_id));
  // Measured after the description is in place. The tooltip is 44 taller than that text, so a
  // height of 60 gives 104.
  const float height = p.gift_desc->get_content_height();
  p.gift_desc->set_size({p.gift_desc->get_size().x, height});
  p.gift_tooltip->set_size({p.gift_tooltip->get_size().x, height + 44.0f});
  p.gift_tooltip->show();
  setup_tooltip_ui();
}

void dayend_shop::hide_gift_tooltip() {
  if (pool_built_) view.pool.gift_tooltip->hide();
}

// ---- the type strip --------------------------------------------------------------

void dayend_shop::setup_card_pool_display() {
  if (!mainscreen_) return;
  eng::Control& strip = *view.pool_strip;
  // Each copy goes right after the hidden template, so the strip reads the list from
  // its end.
  for (int type : run_types()) {
    auto icon = std::make_unique<poolicon>();
    icon->myid = type;
    icon->mainscreen = mainscreen_;
    icon->setup_self();
    strip.add_child(std::move(icon));
    // The new icon is appended and then moved to index 1, just behind the template at index 0,
    // which pushes the earlier icons back: types 1, 2, 3 end up as 3, 2, 1.
    strip.move_child(strip.get_children().back(), 1);
  }
  const std::vector<eng::Node*> children = strip.get_children();
  const float gap = 4.0f;
  float x = 0.0f;
  // Starts at 1 to pass over the template. The cast relies on the strip holding nothing but pool
  // icons after it.
  for (std::size_t i = 1; i < children.size(); ++i) {
    auto* icon = static_cast<poolicon*>(children[i]);
    icon->set_position({x, 0.0f});
    x += poolicon::SIZE + gap;
  }
  // The loop leaves x one gap too far, so that gap is taken off: three icons give three times SIZE
  // plus 8. With the template alone the width is 0, and the frame is hidden below.
  const float width = children.size() > 1 ? x - gap : 0.0f;
  strip.set_size({width, poolicon::SIZE});
  // The strip is held at its right end and grows to the left. The frame reaches one margin beyond
  // it on both sides, so the frame's right edge stays at STRIP_RIGHT however many icons there are.
  strip.set_position({ShopView::STRIP_RIGHT - ShopView::STRIP_MARGIN - width, strip.get_position().y});
  view.pool_strip_frame->set_position({strip.get_position().x - ShopView::STRIP_MARGIN,
                                       view.pool_strip_frame->get_position().y});
  view.pool_strip_frame->set_size({width + 2.0f * ShopView::STRIP_MARGIN,
                                   view.pool_strip_frame->get_size().y});
  view.pool_strip_frame->set_visible(width > 0.0f);
}

void dayend_shop::wipe_pool_preview() {
  eng::Control& strip = *view.pool_strip;
  // Taken out at once, so the rebuild that follows lays out only the new icons.
  const std::vector<eng::Node*> children = strip.get_children();
  // Walks a copy of the child list, because remove_child changes the strip's own list during the
  // loop.
  for (eng::Node* child : children) {
    if (child != view.pool_template) strip.remove_child(child);
  }
}

// Gives the ids in the order of the strip, which is the reverse of run_types() after a rebuild.
std::vector<int> dayend_shop::pool_strip_types() const {
  std::vector<int> types;
  const std::vector<eng::Node*> children = view.pool_strip->get_children();
  for (eng::Node* child : children)
    if (child != view.pool_template) types.push_back(static_cast<poolicon*>(child)->myid);
  return types;
}

}  // namespace qm
