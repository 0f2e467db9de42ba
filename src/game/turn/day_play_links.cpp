#include "game/turn/day_play_links.h"

#include "engine/audio/audio_server.h"
#include "engine/ui/button.h"
#include "engine/ui/rich_text_label.h"
#include "game/catalogue/item_dic.h"
#include "game/core/main_screen.h"
#include "game/core/run_text_fit.h"
#include "game/core/services.h"
#include "game/effects/card_run.h"
#include "game/market/stock.h"
#include "game/market/stock_chart.h"
#include "game/passives/my_passive_button.h"
#include "game/passives/passive_slots.h"
#include "game/turn/card_hand.h"
#include "game/turn/day_play.h"
#include "game/turn/market_step.h"
#include "game/turn/my_skill_button.h"
#include "game/turn/position_fields.h"

namespace qm {

namespace {

constexpr eng::Color GREY{0.5f, 0.5f, 0.5f, 1.0f};
constexpr eng::Color FULL{1.0f, 1.0f, 1.0f, 1.0f};

// The run's settings and choices the day reads, as they are now.
void read_run(const MainScreen& run, DayPlay& day) {
  day.tutorial_enabled = run.tutorial_enabled;
  day.tuto_current_step = run.tuto_current_step;
  day.confirm_action = run.confirm_action;
  day.portrait_id = run.portrait_id;
  day.week_due_debt = run.week_due_debt;
  day.cus_short_sell = run.cus_short_sell;
  day.enable_flash = run.enable_flash;
  day.short_sell_lev = run.short_sell_lev;
  if (run.view.short_button->is_visible()) {
    day.desk.short_button.visible = true;
    day.desk.skip.visible = false;
  }
}

void mirror(eng::Button* button, const DayPlay::ButtonState& state) {
  if (!button) return;
  button->set_disabled(!state.enabled);
  button->set_modulate(state.greyed ? GREY : FULL);
}

void show_desk_extras(MainScreen& run, const DayPlay& day);

void show_desk(MainScreen& run, const DayPlay& day) {
  mirror(run.view.deal_button, day.desk.trade);
  mirror(run.view.short_button, day.desk.short_button);
  mirror(run.view.skip_round_button, day.desk.skip);
  run.view.short_button->set_visible(day.desk.short_button.visible && !day.desk.trade_buttons_away);
  run.view.skip_round_button->set_visible(day.desk.skip.visible && !day.desk.trade_buttons_away);
  run.view.start_day_button->set_disabled(!day.desk.start_day.enabled);
  run.view.start_day_button->set_visible(day.desk.start_day_container_visible);
  if (run.view.back_to_home_button) run.view.back_to_home_button->set_disabled(!day.desk.home.enabled);
  // A sweep that discards cards holds the action lock: its discards change the desk, but
  // TRADE and SKIP stay off until the lock is let go.
  if (run.card_run.action_lock_count() > 0) {
    run.view.deal_button->set_disabled(true);
    run.view.skip_round_button->set_disabled(true);
  }
  show_desk_extras(run, day);
}

// ---- DISCARD, SELL, their counters and the confirmations

// DISCARD and SELL are never greyed, only disabled.
void mirror_enabled(eng::Button* button, const DayPlay::ButtonState& state) {
  if (button) button->set_disabled(!state.enabled);
}

// A counter's text; the frame bounces when the count moved since it was last shown.
void show_count(eng::RichTextLabel* text, eng::Control* frame, int count) {
  if (!text || !frame) return;
  const std::string shown = "[center]" + std::to_string(count);
  if (text->get_text() == shown) return;
  const bool first = text->get_text().empty();
  text->set_text(shown);
  if (!first) RunScreenView::bounce(*frame);
}

void show_pending(RunScreenView& v, eng::Control* highlight, eng::Control* holder, bool pending,
                  const std::string& text) {
  if (!highlight || !holder) return;
  // Only a new warning rebuilds the tooltip; mirroring again leaves it as it is.
  const bool was = highlight->is_visible();
  highlight->set_visible(pending);
  if (pending && !was)
    v.show_confirmation(*holder, text);
  else if (!pending && was)
    RunScreenView::clear_confirmation(*holder);
}

// A reward label's text, its font fitted again when the text changed.
void show_reward(eng::RichTextLabel* label, const std::string& text, float pos_y) {
  if (!label || label->get_text() == text) return;
  label->set_text(text);
  RunTextFit::adjust_font_size(*label, 16, 8, pos_y);
}

// The day's label texts on their nodes.
void show_labels(RunScreenView& v, const DayPlay& day) {
  const DayPlay::Labels& labels = day.labels();
  // A text not written yet leaves the node's own.
  for (auto [label, text] :
       {std::pair{v.deal_button_text, &labels.DealButtonText},
        std::pair{v.active_module_count, &labels.ActiveModuleCount},
        std::pair{v.total_value_title, &labels.TotalValueTitle},
        std::pair{v.cash_title, &labels.CashTitle}, std::pair{v.tick_text, &labels.TickText}})
    if (label && !text->empty() && label->get_text() != *text) label->set_text(*text);
  // After the title, whose text sets where the icon stands.
  if (v.shorts_tooltip && (labels.shorts_tooltip_visible || v.shorts_tooltip->is_visible()))
    v.place_shorts_tooltip(labels.shorts_tooltip_visible);
}

void show_desk_extras(MainScreen& run, const DayPlay& day) {
  RunScreenView& v = run.view;
  show_reward(v.trade_reward_text, day.labels().TradeRewardText, RunScreenView::TRADE_REWARD_Y);
  show_reward(v.short_reward_text, day.labels().ShortRewardText, RunScreenView::SHORT_REWARD_Y);
  show_reward(v.skip_reward_text, day.labels().SkipRewardText, RunScreenView::SKIP_REWARD_Y);
  mirror_enabled(v.discard_queued_button, day.desk.discard);
  mirror_enabled(v.sell_queued_button, day.desk.sell);
  show_count(v.discard_remaining_text, v.discard_remaining_frame, day.remaining_discards);
  show_count(v.deal_remaining_text, v.deal_remaining_frame, day.remaining_sells);
  show_pending(v, v.highlight_trade_button, v.buy_button_tooltip_holder, day.desk.trade.highlighted,
               day.desk.confirmation);
  show_pending(v, v.highlight_short_button, v.short_button_tooltip_holder,
               day.desk.short_button.highlighted, day.desk.confirmation);
  show_pending(v, v.highlight_skip_button, v.skip_button_tooltip_holder, day.desk.skip.highlighted,
               day.desk.confirmation);
  // The buff display stays once it has shown.
  if (v.boost_text && v.boost_frame) {
    v.boost_frame->set_visible(day.labels().boost_display_visible);
    v.boost_text->set_visible(day.labels().boost_display_visible);
    if (day.labels().boost_display_visible) v.boost_text->set_text(day.labels().BoostDisplay);
  }
  show_labels(v, day);
  v.refresh_desk_row();
}

StockChart* selected_chart(MainScreen& run) {
  return run.chart_of(run.selected_stock());
}

// Stands in for the end-of-day clean-up, the report and the shop.
void stand_in_day_end(MainScreen& run, DayPlay& day) {
  for (MySkillButton* card : day.queue())
    if (!card->is_locked || card->remove_queued) run.card_hand->remove_skill(*card, false);
  run.calendar.set_today_rework_day(run.calendar.today_rework_day() + 1);
  run.shop_loaded = true;
  day.desk.start_day.enabled = true;
  day.desk.start_day_container_visible = true;
  show_desk(run, day);
}

}  // namespace

DayPlay* link_day_play(MainScreen& run) {
  DayPlay* day = run.add_child_new<DayPlay>();
  day->mainscreen = &run;
  // The day plays on the run's own position fields (the cards set tokens through them
  // as well).
  PositionFields* fields = &run.position_fields;
  day->bind(run.balance, run.current_price, run.shop_loaded);
  day->set_parts({run.tick_clock, &run.calendar, run.market_step.get(), run.card_hand, fields,
                  &run.signals, &run.card_run});
  if (!run.card_hand->seams.event_pickers_setup)
    run.card_hand->seams.event_pickers_setup = [day] { day->event_pickers_setup(); };

  DayPlay::Seams& s = day->seams;
  s.ensure_selected_stock = [&run] { return run.selected_stock() != nullptr; };
  s.save = [&run] { run.save(); };
  s.allow_saving = [&run] { run.can_save = true; };
  s.hand_mode_norm = [&run] { run.hand_modes.set_hand_mode_norm(true); };
  s.play_sound = [](std::string_view name) { audio().play_sound(name); };
  s.play_sound_db = [](std::string_view name, double db) {
    audio().play_sound(name, static_cast<float>(db));
  };
  s.update_balance_readouts = [&run] { run.update_readouts(); };
  s.place_buff_box = [&run] {
    run.view.place_boost_display();
    RunScreenView::bounce(*run.view.boost_frame);
  };
  s.new_day_line = [&run] {
    if (StockChart* chart = selected_chart(run)) chart->new_day_line();
  };
  // The price readouts follow the stock on show (after every candle the market step
  // refreshes them; here once the opening candles are revealed).
  auto follow_price = [&run] {
    run.trade_values.update_ui();
    RunTextFit::adjust_font_size(*run.view.price_var_text, 25, 12, 9);
    run.update_readouts();
  };
  s.reveal_start_history = [&run, day, follow_price] {
    // SELL would start the hand among the history candles; it waits with the others.
    day->desk.sell.enabled = false;
    StockChart* chart = selected_chart(run);
    auto done = [&run, day, follow_price] {
      follow_price();
      day->desk.trade = day->desk.short_button = day->desk.skip = DayPlay::ButtonState{};
      day->desk.short_button.visible = run.view.short_button->is_visible();
      day->desk.skip.visible = !day->desk.short_button.visible;
      day->desk.discard.enabled = true;  // disabled with the others for the reveal
      day->desk.sell.enabled = true;
      // A mode entered while the candles came in ends with them.
      run.hand_modes.set_hand_mode_norm(true);
      day->desk.mode_buttons_enabled = true;
      run.card_hand->enable_all_skill();
      // The chart has drawn the day's separator itself: the save keeps it.
      run.save();
      show_desk(run, *day);
    };
    if (!chart) {
      done();
      return;
    }
    // Each revealed candle shows its close on the price readout, and the hand stays out
    // of reach until the last one.
    eng::ConnectionId each_candle =
        chart->delayed_candle_shown.connect(day, [&run](const std::string& text) {
          run.card_hand->disable_all_skill();
          run.view.price_var_text->set_text(text);
          RunTextFit::adjust_font_size(*run.view.price_var_text, 25, 12, 9);
        });
    chart->delayed_reveal_finished.connect(
        day,
        [done, chart, each_candle](std::string) {
          chart->delayed_candle_shown.disconnect(each_candle);
          done();
        },
        eng::CONNECT_ONE_SHOT);
    chart->add_bar(29, true);
  };
  s.reroll_hand = [&run, day] { stand_in_day_end(run, *day); };
  // The run's passives: the queue of reserved steps and the per-day reset live with
  // the passive slots; the marked slot reads the copies held of an id.
  PassiveSlots& slots = run.passive_slots();
  s.passive_steps_pending = [&slots] { return slots.queued_passive_tick() > 0; };
  s.clear_passive_queue = [&slots] { slots.clear_passive_queue(); };
  s.reset_passive_buttons = [&slots] { slots.reset_passive_flags(); };
  s.passives_with_id = [&slots](int id) {
    std::vector<DayPlay::Seams::PassiveSlot> held;
    for (const MyPassiveButton* b : slots.grid_slots())
      if (b->myindex == id) held.push_back({b->stack, static_cast<int>(b->perk_count)});
    return held;
  };
  slots.seams.play_next_skill2 = [day] { day->play_next_skill2(); };
  // Hovering a hand card highlights the combos of the hand.
  run.hand_modes.seams.show_combos_visually = [day] { day->show_combos_visually(); };
  // The queue's condition markers: the catalogue's rule on the run as it stands now. One
  // view serves the whole queue: making it (the hand's cards, the run's numbers) costs far
  // more than a rule, and nothing changes between the cards' checks.
  s.conditions_met = [&run](const std::vector<MySkillButton*>& cards) {
    const CardRulesRun view = run.card_run.rules_view();
    std::vector<bool> met(cards.size(), false);
    for (std::size_t i = 0; i < cards.size(); ++i)
      met[i] = cards[i]->catalogue().check_condition(view, *cards[i]);
    return met;
  };
  s.set_tuto_step = [&run](double step) { run.tuto_current_step = step; };
  day->log_shown.connect(day, [&run](const std::string& line) { run.set_log(line); });
  day->desk_changed.connect(day, [&run, day] { show_desk(run, *day); });
  day->labels_changed.connect(day, [&run, day] { show_labels(run.view, *day); });

  // The day reads the run's settings as they are whenever it is entered (the handlers
  // and the steps of the hand's end ask first), not as they were at the last press.
  s.read_run = [&run, day] { read_run(run, *day); };
  auto press = [&run, day](void (DayPlay::*handler)()) {
    return [&run, day, handler] {
      (day->*handler)();
      run.update_readouts();
      show_desk(run, *day);  // the counters change without a desk change
    };
  };
  run.view.start_day_button->pressed.connect(day, press(&DayPlay::_on_start_day_button_pressed));
  run.view.deal_button->pressed.connect(day, press(&DayPlay::_on_buy_queued_button_pressed));
  run.view.short_button->pressed.connect(day, press(&DayPlay::_on_short_queued_button_pressed));
  run.view.skip_round_button->pressed.connect(day, press(&DayPlay::_on_skip_round_button_pressed));
  run.view.discard_queued_button->pressed.connect(
      day, press(&DayPlay::_on_discard_queued_button_pressed));
  run.view.sell_queued_button->pressed.connect(day,
                                               press(&DayPlay::_on_sell_queued_button_pressed));
  // Hover and gamepad focus on TRADE, SHORT and SKIP: the pointer flags a click reads,
  // TRADE's share preview on the share readout, and lost focus ending a confirmation.
  auto hover = [&run, day](void (DayPlay::*handler)()) {
    return [&run, day, handler] {
      const std::string before = day->share_preview;
      (day->*handler)();
      if (day->share_preview != before && run.view.share_text)
        run.view.share_text->set_text(day->share_preview);
    };
  };
  auto hovered = [&](eng::Button* button, void (DayPlay::*entered)(), void (DayPlay::*exited)(),
                     void (DayPlay::*focus_lost)()) {
    if (!button) return;
    button->mouse_entered.connect(day, hover(entered));
    button->focus_entered.connect(day, hover(entered));
    button->mouse_exited.connect(day, hover(exited));
    button->focus_exited.connect(day, hover(focus_lost));
  };
  hovered(run.view.deal_button, &DayPlay::_on_buy_queued_button_mouse_entered,
          &DayPlay::_on_buy_queued_button_mouse_exited,
          &DayPlay::_on_buy_queued_button_focus_exited);
  hovered(run.view.short_button, &DayPlay::_on_short_queued_button_mouse_entered,
          &DayPlay::_on_short_queued_button_mouse_exited,
          &DayPlay::_on_short_queued_button_focus_exited);
  hovered(run.view.skip_round_button, &DayPlay::_on_skip_round_button_mouse_entered,
          &DayPlay::_on_skip_round_button_mouse_exited,
          &DayPlay::_on_skip_round_button_focus_exited);
  // The short-selling help on its icon, by pointer or gamepad focus.
  if (eng::Control* icon = run.view.shorts_tooltip) {
    auto help_on = [&run, day] {
      day->_on_shorts_tooltip_mouse_entered();
      run.view.show_shorts_help(day->shorts_tooltip_text);
    };
    auto help_off = [&run, day] {
      day->_on_shorts_tooltip_mouse_exited();
      run.view.hide_shorts_help();
    };
    icon->mouse_entered.connect(day, help_on);
    icon->focus_entered.connect(day, help_on);
    icon->mouse_exited.connect(day, help_off);
    icon->focus_exited.connect(day, help_off);
  }
  // A card entering the hand rewrites the queue count through the limit's setter; the
  // entering handler also enables SELL and TRADE, which would let SELL play the queue a
  // second time when a card is drawn while the hand plays, so only the day start (which
  // deals the hand) calls it. A leaving card goes through its own handler.
  CardHand::Seams& hand = run.card_hand->seams;
  hand.card_entered = [day] { day->set_max_card_count(day->max_card_count()); };
  hand.card_leaving = [day] { day->_on_queued_skills_child_exiting_tree(); };
  show_desk_extras(run, *day);
  // The cards' sounds are the run screen's, one set for the whole run.
  day->set_card_sounds(&run.card_sounds);
  return day;
}

}  // namespace qm
