#include <algorithm>
#include <charconv>

#include "engine/io/log.h"
#include "engine/io/translation.h"
#include "engine/ui/button.h"
#include "engine/ui/panel.h"
#include "engine/ui/rich_text_label.h"
#include "engine/ui/texture_rect.h"
#include "game/core/game_numbers.h"
#include "game/dayend/dayend_shop.h"
#include "game/dayend/seen_collections.h"
#include "game/dayend/shop_run.h"
#include "game/passives/passive_dic.h"
#include "game/passives/passive_functions.h"
#include "game/passives/weekly_events.h"
#include "game/turn/shop_defaults.h"

namespace qm {
namespace {

constexpr const char* TITLE = "[center]NEW WEEKLY EVENT";
constexpr const char* REROLL_SOUND = "reroll";
constexpr const char* REROLL_ANIMATION = "reroll_event";
constexpr const char* CONFIRM_SOUND = "buy";
// A taken event's picture stays, half see-through.
constexpr eng::Color TAKEN{1.0f, 1.0f, 1.0f, 127.0f / 255.0f};

int event_id(const std::string& text) {
  int id = 0;
  const auto [end, err] = std::from_chars(text.data(), text.data() + text.size(), id);
  return err == std::errc{} && end == text.data() + text.size() && PassiveDic::is_weekly_event(id)
             ? id
             : 0;
}

}  // namespace

EventView& dayend_shop::event_view() {
  if (!event_built_) {
    event_built_ = true;
    view.event.build(*view.weekly_event);
    connect_weekly_event();
    view.event.tooltip.panel->set_scale({tooltip_scale_, tooltip_scale_});
    setup_text_ui();
  }
  return view.event;
}

void dayend_shop::connect_weekly_event() {
  EventView& e = view.event;
  e.confirm_button->pressed.connect(this, [this] { _on_confirm_event_button_pressed(); });
  e.reroll_button->pressed.connect(this, [this] { _on_reroll_event_button_pressed(); });
  hook_tooltip(*e.button, [this] { show_event_tooltip(); }, [this] { hide_event_tooltip(); });
}

EventOfferRun dayend_shop::event_offer_run() const {
  const ShopRun& run = *mainscreen_;
  EventOfferRun offer;
  offer.rules = run.event_rules();
  offer.today_rework_week = run.today_rework_week();
  offer.prev_event_index = mainscreen_->shop_defaults().prev_event_index;
  // The tutorial is over by the first week start; the step it reached still says it ran.
  offer.tuto_current_step = run.tuto_current_step();
  return offer;
}

void dayend_shop::open_weekly_event() {
  ShopRun& run = *mainscreen_;
  hide_shop_panels();
  view.weekly_event->show();
  // A saved shop may hold an id this build no longer knows; the run gets a fresh offer.
  if (event_id(indexevent) == 0) {
    if (!indexevent.empty()) eng::log_error("shop: unknown weekly event '" + indexevent + "'; drawing another");
    indexevent = std::to_string(draw_event_offer(event_offer_run(), current_passive_indexes, random()));
    current_passive_indexes.push_back(indexevent);
  }
  write_event_reroll_cost();
  show_event_offer();
  setup_unique_event();
  run.set_start_day_enabled(false);
  set_phase(Phase::WeeklyEvent);
  event_view().confirm_button->grab_focus();
}

void dayend_shop::show_event_offer() {
  const PassiveDic& dic = PassiveDic::instance();
  const int id = event_id(indexevent);
  const PassiveRecord& event = dic.item(id);
  EventView& e = event_view();
  e.picture->set_texture_path(event.thumbnail);
  // A reroll under the focus (a pill's) shows the new event's tooltip at once.
  if (e.tooltip.panel->is_visible()) fill_event_tooltip();
}

void dayend_shop::fill_event_tooltip() {
  const int id = event_id(indexevent);
  EventView& e = event_view();
  e.tooltip.fill(
      eng::tr(PassiveDic::instance().item(id).name),
      PassiveEffects::instance().setup_desc(id, mainscreen_ ? mainscreen_->run_screen() : nullptr));
  setup_tooltip_ui();
}

void dayend_shop::setup_unique_event() {
  SeenCollections::update_event_collection(indexevent);
  const PassiveDic& dic = PassiveDic::instance();
  const int id = event_id(indexevent);
  // The screen itself names the event and says what it does, for a player who never
  // hovers the picture.
  EventView& e = event_view();
  e.frame_desc->set_text("[center]" + eng::tr(dic.item(id).name) + "\n\n" + dic.setup_desc(id));
  e.frame_desc->show();
  e.unique_desc->hide();
  e.title->set_text(eng::tr(TITLE));
}

void dayend_shop::write_event_reroll_cost() {
  event_view().reroll_text->set_text(
      "[center]" + GameNumbers::text(mainscreen_->shop_defaults().event_reroll_cost) +
      eng::tr(" TOKENS"));
}

void dayend_shop::_on_reroll_event_button_pressed(bool free) {
  if (!mainscreen_ || phase_ != Phase::WeeklyEvent) return;
  ShopRun& run = *mainscreen_;
  const int cost = run.shop_defaults().event_reroll_cost;
  if (!free && run.tokens() < cost) {
    write_event_reroll_cost();
    return;
  }
  if (!free) run.set_tokens(run.tokens() - cost);

  indexevent = std::to_string(reroll_event_offer(event_offer_run(), current_passive_indexes, random()));
  show_event_offer();
  run.play_sound(REROLL_SOUND);
  play_animation(REROLL_ANIMATION);
  setup_unique_event();
  setup_tooltip_ui();
  write_event_reroll_cost();
}

void dayend_shop::_on_confirm_event_button_pressed() {
  if (!mainscreen_ || phase_ != Phase::WeeklyEvent || event_taken_) return;
  // Greyed while a pill rerolls the offer: no key or pad press takes it half shown.
  if (event_view().confirm_button->is_disabled()) return;
  ShopRun& run = *mainscreen_;
  const int id = event_id(indexevent);
  run.play_sound(CONFIRM_SOUND);
  run.add_new_passive_button(id);
  run.shop_defaults().prev_event_index.push_back(id);
  event_taken_ = true;
  // CHOICES MATTER changes how many cards a row takes from this visit on.
  write_choice_labels(true);

  close_event_screen();
  // Before day 1 (difficulty 6) the event is the shop's last step: saving starts with
  // it and the first day follows.
  const bool first_day = run.today_rework_day() == 1;
  if (first_day) run.set_can_save(true);
  run.save();
  view.weekly_event->hide();
  if (first_day) {
    set_phase(Phase::Closed);
    run.set_start_day_enabled(true);
    run.on_day_start();
    return;
  }
  open_pool_step();
}

void dayend_shop::close_event_screen() {
  EventView& e = event_view();
  e.confirm_button->set_disabled(true);
  e.reroll_button->set_disabled(true);
  e.picture->set_modulate(TAKEN);
  hide_event_tooltip();
}

void dayend_shop::restore_taken_event() {
  event_already_sel = true;
  if (!mainscreen_ || phase_ != Phase::WeeklyEvent) return;
  close_event_screen();
  view.weekly_event->hide();
  if (pool_already_sel) {
    _on_new_cards_button_pressed();
  } else {
    open_pool_step();
  }
}

void dayend_shop::show_event_tooltip() {
  if (phase_ != Phase::WeeklyEvent) return;
  event_view().tooltip.panel->show();
  fill_event_tooltip();
}

void dayend_shop::hide_event_tooltip() {
  if (event_built_) view.event.tooltip.panel->hide();
}

}  // namespace qm
