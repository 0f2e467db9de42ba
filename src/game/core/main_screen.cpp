#include "game/core/main_screen.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <memory>

#include "engine/audio/audio_server.h"
#include "engine/audio/music_player.h"
#include "engine/core/scene_tree.h"
#include "engine/io/files.h"
#include "engine/io/log.h"
#include "engine/io/os.h"
#include "engine/io/random.h"
#include "engine/io/translation.h"
#include "engine/input/input.h"
#include "engine/text/font_table.h"
#include "engine/ui/button.h"
#include "engine/ui/hbox_container.h"
#include "engine/ui/panel.h"
#include "engine/ui/rich_text_label.h"
#include "game/core/game_version.h"
#include "game/catalogue/item_dic.h"
#include "game/catalogue/keyword_colors.h"
#include "game/core/spinning_backdrop.h"
#include "game/ui/shine_sweep.h"
#include "game/core/events.h"
#include "game/core/game_numbers.h"
#include "game/core/presentation_links.h"
#include "game/core/screen_animations.h"
#include "game/core/music_rotation.h"
#include "game/core/run_text_fit.h"
#include "game/core/screen_settings.h"
#include "game/core/scene_library.h"
#include "game/core/services.h"
#include "game/core/the_top.h"
#include "game/dayend/day_cycle.h"
#include "game/dayend/dayend_shop.h"
#include "game/dayend/day_cycle_links.h"
#include "game/dayend/week_targets.h"
#include "game/effects/card_run_links.h"
#include "game/core/chart_tool_links.h"
#include "game/core/stock_trait_links.h"
#include "game/market/chart_readouts.h"
#include "game/market/draw_line.h"
#include "game/market/select_stock_button.h"
#include "game/market/trade_readouts.h"
#include "game/passives/my_passive_button.h"
#include "game/passives/passive_functions.h"
#include "game/passives/passive_slots.h"
#include "game/save/global_settings.h"
#include "game/core/game_window.h"
#include "game/core/run_controller_links.h"
#include "game/core/run_helpers_links.h"
#include "engine/core/timer.h"
#include "game/save/meta_file.h"
#include "game/save/sl.h"
#include "game/title/save_num.h"
#include "game/title/steam_services.h"
#include "game/turn/day_play.h"
#include "game/turn/day_play_links.h"
#include "game/turn/my_skill_button.h"
#include "game/turn/pill_row.h"
#include "game/ui/hover_sounds.h"
#include "game/turn/run_links.h"
#include "game/tutorial/tutorial_class.h"
#include "game/tutorial/tutorial_links.h"

namespace qm {
namespace {

constexpr int CUSTOM_CHAR = 11;
constexpr float MUSIC_FADE_FROM_DB = -5.0f;
constexpr double OPEN_LOW_PASS_HZ = 20500.0;

std::string remove_all(std::string text, const std::string& what) {
  for (auto at = text.find(what); at != std::string::npos; at = text.find(what))
    text.erase(at, what.size());
  return text;
}

}  // namespace

MainScreen::MainScreen() : Control("MainScreen"), cur_version(eng::tr(version_text())) {
  set_size({1920.0f, 1080.0f});
  view.build(*this);
  view.bind(*this);
  run_stocks = std::make_unique<RunStocks>(stock_host_, view.stock_list, view.stock_label_list,
                                           view.chart_area());
  tick_clock = add_child_new<TickClock>(nullptr, "TickClock");
  play_time_timer = add_child_new<eng::Timer>("PlayTime");
  play_time_timer->timeout.connect(this, [this] { _on_play_time_timeout(); });
  tick_clock->seams.game_over_triggered = [this] { return game_over_triggered_; };
  tick_clock->attach_buttons(view.play_button, view.stop_button, view.play_speed_1,
                             view.play_speed_2);
  PassiveEffects::instance();  // the passives' functions, before any passive is added
  passive_slots_ = std::make_unique<PassiveSlots>(*this);
  passive_slots_->build(*this);
  tick_clock->seams.trigger_next_passive_rework = [this] { trigger_next_passive_rework(); };
  tick_clock->seams.pending_passive_steps = [this] { return queued_passive_tick(); };
  calendar.seams.marks_shown = [this] { return has_passive(MYSTERY_CALENDAR_PASSIVE); };
  calendar.seams.fit_label = [this](std::string_view name, int max_size, int min_size, int y) {
    if (eng::RichTextLabel* label = view.calendar_label(name))
      RunTextFit::adjust_font_size(*label, max_size, min_size, static_cast<float>(y));
  };
  calendar.seams.shake_tick_counter = [this] { view.shake_tick_counter(); };
  calendar.labels_changed.connect(this, [this] { view.show_calendar(calendar.labels()); });
  card_hand = view.hand_area->add_child_new<CardHand>();
  card_hand->mainscreen = this;
  // The character card stands left of the hand row.
  card_hand->queued_skills->set_position(
      {card_hand->char_skill->get_size().x + 16.0f, card_hand->queued_skills->get_position().y});
  card_hand->bind_deck(full_deck, current_remaining_deck, current_trash_deck, current_hand);
  card_hand->seams.on_load = [this] { return on_load; };
  card_hand->seams.shop_loaded = [this] { return shop_loaded; };
  card_hand->seams.is_play_queued = [this] { return tick_clock->is_play_queued; };
  card_hand->seams.add_queued_tick = [this] { day_play->add_hand_tick(); };
  card_hand->seams.still_to_play = [this](const MySkillButton& card) {
    return day_play->still_to_play(card);
  };
  card_hand->seams.tutorial_enabled = [this] { return tutorial_enabled; };
  card_hand->seams.remaining_tick = [this] { return static_cast<int>(calendar.remaining_tick()); };
  calendar.seams.enable_all_skill = [this] { card_hand->enable_all_skill(); };
  calendar.seams.disable_all_skill = [this] { card_hand->disable_all_skill(); };
  tick_clock->seams.enable_all_skill = [this] { card_hand->enable_all_skill(); };
  // The combo banner stands just above the hand row, where the combo's cards are.
  tick_clock->build_combo_banner(*this, view.hand_area->get_position().y - 52.0f);
  tick_clock->seams.first_slot_width = [this] {
    const std::vector<MySkillButton*> slots = card_hand->hand_slots();
    return slots.empty() ? 0.0 : static_cast<double>(slots.front()->get_size().x);
  };
  tick_clock->seams.disable_all_skill = [this] { card_hand->disable_all_skill(); };

  market_step = std::make_unique<MarketStep>(*tick_clock, calendar, signals);
  MarketStep::Seams& step = market_step->seams;
  step.all_stocks = [this] { return all_stocks(); };
  step.selected_stock = [this] { return selected_stock(); };
  step.add_bar = [this](stock& s, int count) {
    if (StockChart* chart = chart_of(&s)) chart->add_bar(count);
  };
  step.queue_slot_count = [this] { return static_cast<int>(card_hand->hand_slots().size()); };
  step.game_over_triggered = [this] { return game_over_triggered_; };
  step.update_ui = [this] { update_readouts(); };
  link_trade_values();
  link_stock_traits(*this);
  link_chart_tools(*this);
  step.hide_play_stop = [this] { view.play_stop->hide(); };
  // Every day's hand has its pause and speed buttons, not only the first one played
  // since the screen opened: they leave with the day's end and come back with the next.
  signals.new_day_signal.connect(this, [this] { view.play_stop->show(); });
  step.disable_all_skill = [this] { card_hand->disable_all_skill(); };
  tick_clock->seams.new_day = [this] { market_step->new_day(); };
  // The position fields, the pill row, the cards' action lock and the tutorial's step.
  link_position_fields(*this, position_fields, &signals);
  pill_row = view.pill_area->add_child_new<PillRow>();
  link_pill_row(*this, *pill_row);
  link_action_lock(*this);
  link_tutorial_hooks(*this, tutorial_hooks);
  card_hand->signals.drawn_command = &signals.drawn_command;
  card_hand->signals.remove_skill_done = &signals.remove_skill_done;
  card_hand->signals.hand_fully_drawn = &signals.hand_fully_drawn;
  card_hand->signals.ideology_discarded = &signals.ideology_discarded;
  card_hand->signals.locked_card = &signals.locked_card;
  card_hand->seams.setup_focuses = [](MySkillButton& card) { card.setup_focuses(); };
  hand_modes.build(view);
  link_card_run(*this);
  // One lock for the pills: the cards' sweeps and the hand's ROT write the same field.
  card_run.bind_on_pill(on_pill);
  day_play = link_day_play(*this);
  // The desk switches the mode buttons: on when a day's hand is dealt, off for the
  // trade actions; either way any hand mode ends.
  day_play->seams.reset_hand_modes = [this] {
    // Every day's reset, a restored run's too: only the start-up keeps the saved price.
    hand_modes.set_hand_modify_cost(hand_modes.base_hand_modify_cost);
    hand_modes.discarded_cards_today = 0;
    if (portrait_id == HandModes::FREE_MODIFICATION_CHARACTER) hand_modes.free_hand_modif = 1;
  };
  auto modes_on = std::make_shared<bool>(day_play->desk.mode_buttons_enabled);
  day_play->desk_changed.connect(this, [this, modes_on] {
    const bool on = day_play->desk.mode_buttons_enabled;
    if (on == *modes_on) return;
    *modes_on = on;
    hand_modes.set_hand_mode_norm(true);
    for (eng::Button* b : {view.move_mode_button, view.remove_mode_button, view.merge_mode_button})
      b->set_disabled(!on || is_archived);
  });
  day_cycle = add_child_new<DayCycle>();
  day_cycle->attach(*this);
  if (day_play) link_day_cycle(*day_cycle, *day_play);
  link_presentation(*this);
  auto loader = std::make_unique<sl>(*this, SaveNum::instance());
  sl_ = loader.get();
  add_child(std::move(loader));
  deck_viewer.build();
  link_hover_sounds(*this);
  settings_popup.build(*this);
  settings_popup.seams.is_controller = [this] { return controller.focus_navigation(); };
  settings_popup.seams.set_run_focusable = [this](bool on) { controller.seams.set_focusable(on); };
  link_run_controller(*this);
  view.back_to_home_button->pressed.connect(this, [this] { _on_back_to_home_button_pressed(); });
  settings_popup.seams.setup_settings = [this] { setup_settings(); };
  day_cycle->seams.enable_settings = [this](bool on) { settings_popup.enable(on); };
  day_cycle->seams.set_screen_motion = [this](double speed) { set_screen_motion(speed); };
  link_run_helpers(*this);
  // Over the whole screen, under the side windows.
  link_tutorial(*this);
  // Last, so that the side windows stand over everything else.
  simple_popup.build(*this);
}

MainScreen::~MainScreen() {
  // The players go before the clock (a child): it must not read them any more.
  if (tick_clock) tick_clock->set_beat_sources({});
}

// ---- Outcome flags ----

void MainScreen::set_game_over_triggered(bool value) {
  game_over_triggered_ = value;
  if (value) can_save = false;
}

void MainScreen::set_has_won(bool value) {
  has_won_ = value;
  if (value) can_save = false;
}

void MainScreen::set_is_endless(bool value) {
  is_endless_ = value;
  if (value) can_save = true;
}

// ---- Passives ----

MyPassiveButton* MainScreen::add_new_passive_button(int id, bool temp_disabled) {
  return passive_slots_->add_new_passive_button(id, temp_disabled);
}

MyPassiveButton* MainScreen::add_new_passive_button(int id, double stack, double alt_stack,
                                                    bool temp_disabled) {
  const bool held = has_passive(id);
  MyPassiveButton* button = add_new_passive_button(id, temp_disabled);
  // A copy keeps the stacks of the slot it joins.
  if (button && !held) {
    button->stack = stack;
    button->alt_stack = alt_stack;
  }
  return button;
}

void MainScreen::remove_passive(MyPassiveButton* target) {
  passive_slots_->remove_passive(target);
}

void MainScreen::reset_all_flags() {
  day_play->reset_all_flags();
}

MySkillButton* MainScreen::current_queue_skill() const {
  return day_play->current_queue_skill;
}

bool MainScreen::has_passive(int id) const {
  return find_passive(id) != nullptr;
}

MyPassiveButton* MainScreen::find_passive(int id) const {
  return passive_slots_->find_held(id);
}

void MainScreen::trigger_next_passive_rework() {
  passive_slots_->trigger_next_passive_rework();
}

// ---- Stocks ----

stock* MainScreen::add_new_stock() {
  return run_stocks->add_new_stock();
}

StockChart* MainScreen::chart_of(const stock* s) const {
  return run_stocks->chart_of(s);
}

void MainScreen::refresh_visible_stocks() {
  run_stocks->refresh_visible_stocks();
}

bool MainScreen::ensure_selected_stock() {
  return run_stocks->ensure_selected_stock();
}

bool RunStockHost::real_main() const {
  return run_.real_main;
}
double RunStockHost::current_price() const {
  return run_.current_price;
}
double RunStockHost::remaining_tick() const {
  return run_.calendar.remaining_tick();
}
int RunStockHost::temp_tick() const {
  return run_.calendar.temp_tick();
}
std::vector<const stock*> RunStockHost::all_stocks() const {
  return run_.run_stocks->live_stocks();
}
const std::vector<std::string>& RunStockHost::possible_sectors() const {
  return run_.run_stocks->possible_sectors();
}
bool RunStockHost::is_archived() const {
  return run_.is_archived;
}
std::int64_t RunStockHost::archive_id() const {
  return run_.archive_id;
}
bool RunStockHost::on_load() const {
  return run_.on_load;
}
bool RunStockHost::saveload_finished() const {
  return run_.saveload_finished;
}
bool RunStockHost::shop_loaded() const {
  return run_.shop_loaded;
}
bool RunStockHost::game_just_started() const {
  return run_.day_play && run_.day_play->game_just_started;
}
void RunStockHost::update_ui() {
  // The same refresh as after every candle: the price, its fitted label, the money.
  if (run_.market_step && run_.market_step->seams.update_ui) run_.market_step->seams.update_ui();
}

TraitRun* RunStockHost::trait_run() {
  return &run_.trait_run;
}

void RunStockHost::stock_added(stock& s) {
  eng::RichTextLabel* label = run_.view.stock_wl_dividend;
  if (!label) return;
  s.dividend_changed.connect(label, [label](const std::string& text) { label->set_text(text); });
}

void MainScreen::save() {
  sl_->save();
}

// ---- Readouts ----

std::string MainScreen::format_number_big(double value) {
  return TradeReadouts::format_number_big(value);
}

std::string MainScreen::target_readout() const {
  // The same currency placement as the target's count-up.
  return GameNumbers::loc_currency("[color=red]$" + format_number_big(week_due_debt));
}

std::string MainScreen::lev_readout() const {
  return PositionFields::lev_readout(lev_stack);
}

std::string MainScreen::share_readout() const {
  return PositionFields::share_readout(share_stack);
}

std::string MainScreen::token_readout() const {
  return PositionFields::token_readout(tokens);
}

std::string MainScreen::week_readout() const {
  return calendar.labels().DayText4;
}

std::string MainScreen::day_readout() const {
  return calendar.labels().DayText3;
}

std::string MainScreen::slot_readout() const {
  return eng::tr("SLOTS: ") + GameNumbers::text(static_cast<int>(all_passive_indexes.size())) +
         "/" + GameNumbers::text(passive_slot);
}

std::string MainScreen::start_price_readout() const {
  if (current_price >= TradeReadouts::INFINITE_PRICE)
    return "[right]$" + GameNumbers::text(std::numeric_limits<double>::infinity());
  return GameNumbers::loc_currency(GameNumbers::loc_numbers("[right]$100"));
}

std::string MainScreen::chart_name_readout() const {
  const auto& names = SaveNum::instance().prof_names;
  const auto row = names.find(portrait_id);
  return "[center]" + (row != names.end() ? row->second.name : std::string());
}

std::string MainScreen::chart_version_readout() const {
  // The run's own difficulty: an archived run keeps the one it was played at.
  const auto& table = SaveNum::instance().all_difficulties;
  const auto row = table.find(std::to_string(difficulty));
  return "[center]" + (row != table.end() ? eng::tr(row->second.name) : std::string());
}

void MainScreen::update_readouts(bool show) {
  // Whatever wrote the cash directly, the cash and value readouts count on to it.
  trade_values.portrait_id = portrait_id;
  trade_values.week_due_debt = week_due_debt;
  if (day_play) trade_values.phase_start_value = day_play->phase_start_value;
  trade_values.follow_balance();
  if (show) readouts_changed.emit();
}

void MainScreen::restart_value_reference() {
  update_readouts(false);
  const double value = balance + trade_values.held_value();
  if (day_play) day_play->phase_start_value = value;
  trade_values.phase_start_value = value;
  trade_values.update_total_value();
  readouts_changed.emit();
}

// ---- Price, cash and value readouts ----

void MainScreen::link_trade_values() {
  trade_values.bind(current_price, balance);
  trade_values.selected_stock = [this]() -> const stock* {
    return ensure_selected_stock() ? selected_stock() : nullptr;
  };
  trade_values.chart_of = [this](const stock* s) -> const StockChart* { return chart_of(s); };
  trade_values.PriceVarText = view.price_var_text;
  trade_values.CashText = view.cash_text;

  // The readouts stand in the charts' container, so the price lines share the charts'
  // space and leave with the chart; the value readouts (over the trade buttons) and the
  // warning sign (beside the price) are the trade screen's, and stay on it.
  chart_readouts = view.stock_list->add_child_new<ChartReadouts>();
  chart_readouts->place(view.chart_area(), {});
  // The price labels stand just right of the chart panel, over the side panel's edge.
  for (eng::Control* c :
       {static_cast<eng::Control*>(chart_readouts->lowPrice),
        static_cast<eng::Control*>(chart_readouts->avgPrice),
        static_cast<eng::Control*>(chart_readouts->highPrice), chart_readouts->mousePrice})
    c->set_z_index(std::max(c->get_z_index(), 10));
  trade_readouts_ = add_child_new<eng::Control>("TradeValueReadouts");
  trade_readouts_->set_size(get_size());
  trade_readouts_->set_mouse_filter(eng::Control::MOUSE_FILTER_IGNORE);
  auto move_here = [this](eng::Control* c, eng::Vec2 at) {
    trade_readouts_->add_child(chart_readouts->remove_child(c));
    c->set_position(at);
  };
  const eng::Vec2 values_at{1600.0f, 462.0f};
  const eng::Vec2 price_at = view.price_var_frame->get_global_position();
  move_here(chart_readouts->TotalValueText, values_at);
  move_here(chart_readouts->TodayValueText, values_at + eng::Vec2{0.0f, 32.0f});
  move_here(chart_readouts->PriceWarning, price_at + eng::Vec2{-30.0f, 18.0f});
  move_here(chart_readouts->PriceWarningTooltip, price_at + eng::Vec2{-300.0f, 64.0f});
  trade_values.readouts = chart_readouts;

  // The area over the chart that the pointer is followed in. It only marks the place:
  // the run screen watches the pointer (`_input`), so the charts keep every event.
  const ChartArea area = view.chart_area();
  chart_screen_box = view.chart_panel->add_child_new<eng::Control>("ChartScreenBox");
  chart_screen_box->set_position(
      view.stock_list->get_position() +
      eng::Vec2{static_cast<float>(area.left), static_cast<float>(area.top)});
  chart_screen_box->set_size(
      {static_cast<float>(area.width()), static_cast<float>(area.bot - area.top)});
  chart_screen_box->set_mouse_filter(eng::Control::MOUSE_FILTER_IGNORE);
  chart_screen_box->mouse_entered.connect(this, [this] { _on_chart_screen_box_mouse_entered(); });
  chart_screen_box->mouse_exited.connect(this, [this] { _on_chart_screen_box_mouse_exited(); });
  set_process_input(true);

  trade_values.position_value = [this] {
    const double held = position_fields.asset_modifier + position_fields.share_stack();
    return held == 0 ? 0.0 : held * current_price;
  };
  trade_values.position_revalued.connect(this, [this] { position_fields.set_total_assets(); });
  trade_values.character_unlocked.connect(this, [this](int id) { ach_unlocked(id); });
  trade_values.achievement_reached.connect(this, [this](std::string ach) { set_achievement(ach); });
  // The run's price signals are the ones cards and passives listen to.
  trade_values.price_bounced.connect(this, [this] { RunScreenView::bounce(*view.price_var_frame); });
  trade_values.price_rise.connect(this, [this] { signals.price_rise.emit(); });
  trade_values.price_fall.connect(this, [this] { signals.price_fall.emit(); });

  // After every candle: the rows, the total value following the cash, the rows' notes,
  // then the price of the stock on show.
  // The chart stays hidden from a new run's start until its first day starts.
  signals.new_day_signal.connect(this, [this] { view.stock_list->show(); });
  market_step->seams.update_wishlist = [this] { run_stocks->update_wishlist(); };
  market_step->seams.update_wishlist_tooltip = [this] { run_stocks->update_wishlist_tooltip(); };
  market_step->seams.update_total_value = [this] {
    // A step that refreshes the shown stock shows the readouts again at its end, every
    // one of them, so showing them here too would only be overwritten.
    update_readouts(!market_step->ui_refresh_follows());
    trade_values.update_total_value();
  };
  market_step->seams.update_ui = [this] {
    trade_values.update_ui();
    RunTextFit::adjust_font_size(*view.price_var_text, 25, 12, 9);
    update_readouts();
  };
}

void MainScreen::_input(eng::InputEvent& e) {
  if (controller.on_input(e)) {
    e.handled = true;
    return;
  }
  // The mode banners promise it: a right click ends a hand mode.
  if (e.is_action_pressed("right_click") && !hand_modes.hand_mode_norm())
    hand_modes.set_hand_mode_norm(true);
  const bool motion = e.kind == eng::InputEvent::Kind::MouseMotion;
  const bool click = e.kind == eng::InputEvent::Kind::MouseButton && e.pressed &&
                     e.button_index == eng::Control::MOUSE_BUTTON_LEFT;
  if (!chart_screen_box || !(motion || click)) return;
  const bool inside = over_chart(e.position);
  if (inside != chart_readouts->mouse_in_chart) {
    if (inside)
      chart_screen_box->mouse_entered.emit();
    else
      chart_screen_box->mouse_exited.emit();
  }
  if ((motion && chart_readouts->mouse_in_chart) || click)
    trade_values.set_mouse_price(e.position.y);
}

bool MainScreen::over_chart(eng::Vec2 at) const {
  return chart_screen_box && chart_screen_box->is_visible_in_tree() &&
         chart_screen_box->get_global_rect().has_point(at);
}

void MainScreen::_on_chart_screen_box_mouse_entered() {
  chart_readouts->_on_chart_screen_box_mouse_entered();
}

void MainScreen::_on_chart_screen_box_mouse_exited() {
  chart_readouts->_on_chart_screen_box_mouse_exited();
}

void MainScreen::update_slot_text() {
  readouts_changed.emit();
}

void MainScreen::set_log(const std::string& text) {
  log_changed.emit(text);
}

// ---- Start-up ----

void MainScreen::_enter_tree() {
  if (started_) return;
  started_ = true;
  eng::start(this, startup());
}

void MainScreen::_exit_tree() {
  if (started_ && !exited_) {
    exited_ = true;
    _on_tree_exiting();
  }
}

void MainScreen::_on_tree_exiting() {
  sl_->leave();
}

eng::Task MainScreen::startup() {
  ItemDic& dic = ItemDic::instance();
  dic.type_pool = {"0", "1", "2", "3", "4", "6", "8", "9", "11", "12", "13"};
  view.load_text->set_text(remove_all(eng::tr("[center]BOOTING..."), "[center]"));
  calendar.set_victory_day(30);
  set_reward_fonts(eng::locale());
  view.size_victory_frame();
  setup_text_ui();
  eng::Input::singleton().set_cursor_shape(eng::CursorShape::Normal);
  // The screen comes in from black, standing where the trade screen is.
  animations->play("RESET");
  animations->play("SceneSwap_2");

  on_load = true;
  start_time = static_cast<double>(eng::unix_time());
  card_types.type_pool = dic.type_pool;
  health = preset_health;
  max_health = preset_max_health;
  sanity = preset_sanity;
  max_sanity = preset_max_sanity;
  reputation = preset_reputation;
  max_reputation = preset_max_reputation;
  excitement = preset_excitement;
  max_excitement = preset_max_excitement;
  health_modifier = sanity_modifier = reputation_modifier = excitement_modifier = all_stat_modifier;
  level_up.set_level(0);
  tick_clock->phase = 1;
  set_objective_text();

  if (!sl_->load_game()) {
    eng::log_warn("The run could not be loaded; back to the title screen");
    get_tree()->call_deferred(
        this, [] { Events::get().change_scene.emit(std::string(scenes::START_SCREEN)); });
    co_return;
  }

  view.load_text->hide();
  if (portrait_id == 0) portrait_id = 1;
  // Asked once the run's character is known, so a custom run reports nothing.
  set_achievement("ACH_STARTGAME");
  // The loaded run's day rewrites the calendar's labels (and fits them).
  calendar.set_today_rework_day(calendar.today_rework_day());
  calendar.set_day_end_hour(calendar.day_end_hour());  // the target's title
  update_readouts();
  // The cash readout counts up to the run's cash; the price follows the stock on show.
  // Before the first day starts, today's change counts from the cash the run has.
  if (day_play->phase_start_value == 0) day_play->phase_start_value = balance;
  trade_values.phase_start_value = day_play->phase_start_value;
  trade_values.set_balance(balance);
  trade_values.update_ui();
  view.chart_name_text->set_text(chart_name_readout());
  view.chart_version_text->set_text(chart_version_readout());

  // A restored run keeps the price it was saved with: the day's rising price would
  // otherwise start over each time the player quits and comes back.
  if (is_new_save) hand_modes.set_hand_modify_cost(hand_modes.base_hand_modify_cost);
  tick_clock->set_queued_time_mult(static_cast<int>(queued_time_mult));
  tick_clock->queued_time = BASE_QUEUED_TIME * tick_clock->queued_time_mult();
  card_hand->disable_all_skill();
  card_hand->add_character_skill_button(character_skill_id);
  if (!run_stocks->stock_button_array.empty() && run_stocks->stock_button_array.front())
    run_stocks->stock_button_array.front()->update_labels();
  update_slot_text();

  // The settings bring the step-time factor of this player.
  setup_settings();
  tick_clock->set_queued_time_mult(static_cast<int>(queued_time_mult));
  tick_clock->queued_time = BASE_QUEUED_TIME * tick_clock->queued_time_mult();

  if (calendar.today_rework_day() == 1 && tokens == 5) {
    view.price_var_text->set_text(start_price_readout());
    RunTextFit::adjust_font_size(*view.price_var_text, 25, 12);
  }

  // The run's own character decides, not the title screen's choice: an archived or
  // restored run keeps the one it was played with.
  if (portrait_id == 2 || portrait_id == 9 || cus_short_sell) apply_short_selling();

  if (const std::vector<MySkillButton*> slots = card_hand->hand_slots();
      !is_archived && !tutorial_enabled &&
      (slots.empty() || !slots.front()->has_card() || shop_loaded)) {
    // No hand dealt, or the day's hand already traded and the shop open: the market is
    // closed, and the desk waits for the next day (the tutorial leads the player through
    // the desk itself). An open TRADE here would let a pill step the market in the shop.
    day_play->close_desk();
  } else if (!is_archived && !tutorial_enabled && !is_new_save && !shop_loaded) {
    // A restored day under way: its hand is on the desk, ready to trade.
    day_play->reopen_desk();
  }
  // A night's shop (past the opening one of day 1) follows a trade, which left the hand
  // modes off until the next day.
  if (!is_archived && !is_new_save && shop_loaded && calendar.today_rework_day() > 1)
    day_play->lock_hand_modes();
  touch_meta_file();
  if (is_archived) show_archived_view();

  co_await eng::wait_real(this, STARTUP_WAIT_S);

  if (tutorial_enabled) {
    // The tutorial's panel arrives like a message, then shows its first step.
    tutorial->show();
    tutorial->tuto_body->show();
    audio().play_sound("new_message_arrival");
    if (eng::Control* frame = tutorial_hooks.nodes.tuto_message_frame)
      RunScreenView::bounce(*frame);
    tuto_current_step += 1;
  }
  if (is_new_save) add_difficulty_perks();

  SaveNum& save_num = SaveNum::instance();
  save_num.difficulty = difficulty;
  save_num.current_char = portrait_id;
  on_load = false;

  co_await eng::wait_real(this, MUSIC_WAIT_S);

  if (!is_archived) {
    set_log(eng::tr("AWAITING OPENING BELL..."));
  } else if (has_won_) {
    set_log(eng::tr("[shake][color=green]CONGRATULATIONS. YOU HAVE BEEN PROMOTED"));
  } else {
    set_log(eng::tr("[shake][color=firebrick]YOU HAVE BEEN FIRED."));
  }
  start_music();
  tick_clock->start_fallback_beat();
  signals.removed_card.connect(this, [] { audio().play_sound("deleted_audio"); });
  // The effects come back at the player's own volume, not at full.
  audio().set_bus_volume_db(eng::AudioServer::BUS_EFFECTS, static_cast<float>(sfx_volume_db_));
  card_hand->enable_all_skill();
  // A restored hand shows its combos and markers at once.
  day_play->event_pickers_setup();
  pill_row->setup_pill_ui();
  play_time_timer->start(PlayTime::PERIOD_S);
  booted_ = true;
  eng::log_info("MAINSCREEN BOOTED");
  booted.emit();
}

void MainScreen::set_reward_fonts(std::string_view locale) {
  // The reward lines of TRADE and SKIP are drawn in a font made for the script.
  std::optional<eng::FontFace> face;
  if (locale == "ko")
    face = eng::FontTable::face_for_name("NeoDunggeunmoPro-Regular");
  else if (locale == "zh_CN" || locale == "ja" || locale == "zh_TW")
    face = eng::FontTable::face_for_name("LanaPixel");
  view.trade_reward_text->set_face(face);
  view.skip_reward_text->set_face(face);
}

void MainScreen::apply_short_selling() {
  view.deal_button->show();
  view.short_button->show();
  view.skip_round_button->hide();
  short_sell_lev = 1;
  short_selling_enabled.emit();
  // The assets panel is titled for the short position, with its help beside it.
  if (day_play) day_play->is_playing_thehand();
}

void MainScreen::touch_meta_file() {
  if (tutorial_enabled) {
    // START DAY waits for the tutorial to ask for it.
    view.start_day_button->set_disabled(true);
    if (day_play) day_play->desk.start_day.enabled = false;
    return;
  }
  if (MetaFile::read().status == eng::ReadStatus::Missing) {
    MetaFile::save_global();
    SteamServices::set_stat_int("game_count", 0);
    SteamServices::set_stat_int("win_count", 0);
    SteamServices::set_stat_int("lose_count", 0);
    SteamServices::set_stat_float("win_rate", 0.0);
    SteamServices::store_stats();
    return;
  }
  if (!MetaFile::edit([](MetaFile::Json& meta) { meta["tutorial_complete"] = true; }))
    eng::log_warn("The meta-progression file could not be read; it is left as it is");
}

void MainScreen::show_archived_view() {
  view.surrender_button->hide();
  // A finished run is looked at, not played: its chart shows at once.
  view.chart_panel->show();
  view.stock_list->show();
  view.end_banner->set_text(has_won_ ? eng::tr("[shake][center]PROMOTED")
                                     : eng::tr("[color=firebrick][shake][center]FIRED"));
  view.end_banner->show();
  if (day_play) {
    // The day's desk redraws these buttons at each of its changes (pointing at TRADE is
    // one), so it must hold them off too: else the first redraw lets a finished run trade.
    day_play->desk.start_day.enabled = false;
    day_play->close_desk();
    day_play->lock_hand_modes();
  }
  for (eng::Button* b :
       {view.continue_button, view.start_day_button, view.deal_button, view.skip_round_button,
        view.short_button, view.move_mode_button, view.remove_mode_button, view.merge_mode_button})
    b->set_disabled(true);
  const eng::Color grey{0.5f, 0.5f, 0.5f, 1.0f};
  for (eng::Button* b : {view.deal_button, view.skip_round_button, view.short_button})
    b->set_modulate(grey);
  zoomout_limit = 0;
}

void MainScreen::add_difficulty_perks() {
  // The target already carries the factor the start perks left (RAPIDFIRE+): only the
  // change the modifiers and the custom additions make is applied to it.
  const bool early = calendar.today_rework_week() <= 2;
  const double before = early ? early_week_debt_mult : week_debt_mult;
  const SaveNum& tables = SaveNum::instance();
  if (tables.all_difficulties.contains(std::to_string(difficulty))) {
    for (const std::string& perk : tables.difficulty_perks(portrait_id, difficulty))
      add_new_passive_button(std::stoi(perk));
  } else {
    eng::log_warn("No difficulty " + std::to_string(difficulty) + " in the set-up tables");
  }
  early_week_debt_mult += cus_early_week_debt_mult;
  week_debt_mult += cus_week_debt_mult;
  const double after = early ? early_week_debt_mult : week_debt_mult;
  week_due_debt = week_due_debt / WeekTargets::target_mult(before) * WeekTargets::target_mult(after);
  update_readouts();
}

double MainScreen::game_speed() const {
  const eng::SceneTree* tree = get_tree();
  return tree ? tree->get_game_speed() : 1.0;
}

// ---- Settings and music ----

void MainScreen::setup_settings() {
  // A missing file is created with the defaults; a damaged one is kept aside first.
  const Json dict = global_settings::load_file();
  // Values out of range or of the wrong type take their defaults here (from_json).
  const global_settings settings = global_settings::from_json(dict);
  screen_filter.apply(settings);
  screen_filter.show_on(*this);
  set_bigger_tooltips(settings.big_tooltip);
  queued_time_mult = settings.queued_time_mult == 2 ? 2 : 1;
  if (tick_clock) tick_clock->set_queued_time_mult(static_cast<int>(queued_time_mult));
  card_popup = settings.card_popup;
  modify_reset = settings.modify_reset;
  confirm_action = settings.confirm_action;
  mouse_move = settings.mouse_move;
  camera.set_mouse_move(mouse_move);
  if (eng::SceneTree* tree = get_tree(); tree && settings.game_speed > 0)
    tree->set_game_speed(settings.game_speed);
  set_screen_motion(game_speed());
  enable_screenshake = settings.screenshake;
  camera.set_shaking(settings.screenshake);
  if (animations) animations->set_shop_trigger_shake(settings.screenshake);
  market_step->screenshake = settings.screenshake;
  enable_flash = settings.flash;
  market_step->flash = settings.flash;
  draw_line->set_visible(settings.advanced_chart_options);
  // A file with the separators on leaves the toggle as the chart set it.
  if (!settings.day_separator) draw_line->toggle_day_seperator->set_pressed(false);
  old_bgm = settings.old_bgm;
  sfx_volume_db_ = apply_program_settings(settings);
}

void MainScreen::set_bigger_tooltips(bool big) {
  bigger_tooltips = big;
  if (card_hand)
    for (MySkillButton* card : card_hand->hand_slots())
      if (card && card->has_card()) card->refresh_tooltip_scale();
  for (MyPassiveButton* passive : all_passive_buttons)
    if (passive) passive->refresh_tooltip_scale();
  if (shop_loaded && day_cycle)
    if (auto* shop = dynamic_cast<dayend_shop*>(day_cycle->end_day_shop())) shop->set_all_scales(big);
  deck_viewer.set_all_scales(big);
}

void MainScreen::set_screen_motion(double time_scale) {
  const double k = time_scale > 0 ? 1.0 / time_scale : 1.0;
  screen_motion.animation_speed = k;
  screen_motion.spin_speed = 10.0 * k;
  screen_motion.shine_speed = 0.7 * k;
  screen_motion.highlight_speed = 0.7 * k;
  if (animations) animations->set_speed_scale(k);
  if (view.backdrop) view.backdrop->spin_speed = screen_motion.spin_speed;
  if (view.start_day_shine) view.start_day_shine->speed = screen_motion.shine_speed;
  hand_modes.set_highlight_speed(screen_motion.highlight_speed);
}

bool MainScreen::modify_stock_price(stock& target_stock, double modify_multiplier,
                                    int modify_dur) {
  if (is_archived || !eng::exists(target_stock.stock_file_path())) return false;
  if (!target_stock.modify_stock_price(modify_multiplier, modify_dur)) return false;
  // The candles in memory are rewritten either way; the next save writes them again.
  if (!target_stock.save_stock_file())
    eng::log_error("The rewritten candles of " + target_stock.full_name +
                   " could not be written; the next save writes them.");
  return true;
}

void MainScreen::_on_back_to_home_button_pressed() {
  if (day_play && !day_play->desk.home.enabled) return;
  eng::log_info("??? going back to home");
  audio().set_playback_speed_scale(1.0f);
  if (eng::SceneTree* tree = get_tree())
    tree->call_deferred(
        this, [] { Events::get().change_scene.emit(std::string(scenes::START_SCREEN)); });
}

double MainScreen::db_convert(double value) {
  return global_settings::volume_db(value);
}

void MainScreen::save_settings() {
  // Only the full-screen switch is asked of the file (read once for the update): the
  // whole record is not made for it.
  global_settings::update_file([this](const Json& settings) {
    Json changes = Json::object();
    // Fullscreen keeps the size last used in a window.
    if (!global_settings::fullscreen_of(settings) && !game_window().is_fullscreen()) {
      changes["screen_res_x"] = game_window().width();
      changes["screen_res_y"] = game_window().height();
    }
    changes["day_separator"] = draw_line->toggle_day_seperator->is_pressed();
    return changes;
  });
}

void MainScreen::_on_play_time_timeout() {
  play_time._on_play_time_timeout(game_speed());
}

void MainScreen::set_music_db(float db) {
  music_db_ = db;
  for (eng::MusicPlayer* p : {trade_bgm.get(), bgm_in.get(), rand_bgm.get()})
    if (p) p->set_volume_db(db);
}

void MainScreen::pause_music(bool paused) {
  music_paused_ = paused;
  for (eng::MusicPlayer* p : {trade_bgm.get(), bgm_in.get(), rand_bgm.get()})
    if (p) p->set_stream_paused(paused);
}

void MainScreen::fade_main_music(float from_db, float to_db, double seconds) {
  eng::MusicPlayer* track = trade_bgm.get();
  if (!track || !get_tree()) return;
  track->set_volume_db(from_db);
  constexpr int FADE_STEPS = 20;
  for (int i = 1; i <= FADE_STEPS; ++i) {
    get_tree()->wait(
        this, seconds * i / FADE_STEPS,
        [this, track, from_db, to_db, i] {
          if (trade_bgm.get() == track)
            track->set_volume_db(from_db + (to_db - from_db) * static_cast<float>(i) / FADE_STEPS);
        },
        eng::Clock::REAL);
  }
}

void MainScreen::start_music() {
  eng::AudioServer& server = audio();
  trade_bgm = std::make_unique<eng::MusicPlayer>(server, "TradeBGM");
  if (old_bgm) {
    // The single track starts again by itself, until the run ends.
    trade_bgm->set_loop(false);
    trade_bgm->set_on_finished([this] {
      if (MusicRotation::restarts_single_track(game_over_triggered(), victory_sequence,
                                               is_archived))
        trade_bgm->play();
    });
    trade_bgm->play();
  } else {
    bgm_in = std::make_unique<eng::MusicPlayer>(server, "BgmIn");
    bgm_in->set_loop(false);
    // The intro always leads into the second rotation track, during a victory too (the
    // track then waits out the end screen's pause with the rest).
    bgm_in->set_on_finished([this] { play_next_bgm(MusicRotation::AFTER_INTRO); });
    bgm_in->play();
  }
  if (tick_clock->phase == 1) tick_clock->lowpass_bgm(OPEN_LOW_PASS_HZ);
  update_beat_sources();
  // The main track fades in over two seconds of real time.
  fade_main_music(MUSIC_FADE_FROM_DB, 0.0f, 2.0);
}

void MainScreen::play_next_bgm(int target) {
  const int next = music_rotation.play_next_bgm(eng::rng(), target);
  rand_bgm = std::make_unique<eng::MusicPlayer>(audio(), "RandBgm" + std::to_string(next + 1));
  rand_bgm->set_loop(false);
  // Only the single track stops for a victory; the rotation goes on.
  rand_bgm->set_on_finished([this] { play_next_bgm(); });
  rand_bgm->set_volume_db(music_db_);  // a track that follows keeps the day-end level
  rand_bgm->play();
  if (music_paused_) rand_bgm->set_stream_paused(true);
  update_beat_sources();
}

void MainScreen::update_beat_sources() {
  std::vector<TickClock::BeatSource> sources;
  if (trade_bgm) sources.push_back({"TradeBGM", trade_bgm.get(), TickClock::BEAT});
  if (bgm_in) sources.push_back({"BgmIn", bgm_in.get(), TickClock::BEAT});
  if (rand_bgm) {
    const std::string name = "RandBgm" + std::to_string(music_rotation.prev_bgm() + 1);
    sources.push_back({name, rand_bgm.get(), TickClock::beat_period_for(name)});
  }
  tick_clock->set_beat_sources(std::move(sources));
}

// ---- Services ----

void MainScreen::set_achievement(const std::string& ach) {
  if (portrait_id == CUSTOM_CHAR) return;
  SteamServices::unlock_achievement(ach);
}

void MainScreen::setup_text_ui() {
  for (eng::Button* b : {view.replay_button_gameover, view.mainmenu_button_gameover,
                         view.continue_button, view.replay_button, view.mainmenu_button})
    RunTextFit::adjust_font_size_button(*b, 30, 224, 225);
  RunTextFit::adjust_font_size_multline(*view.deal_button_text, 32, 8, 7, 35);
  RunTextFit::adjust_font_size_multline(*view.skip_round_button_text, 32, 8, 7, 35);
  RunTextFit::adjust_font_size_multline(*view.short_button_text, 32, 8, 6, 35);
  RunTextFit::adjust_font_size(*view.trade_reward_text, 16, 8, RunScreenView::TRADE_REWARD_Y);
  RunTextFit::adjust_font_size(*view.short_reward_text, 16, 8, RunScreenView::SHORT_REWARD_Y);
  RunTextFit::adjust_font_size(*view.skip_reward_text, 16, 8, RunScreenView::SKIP_REWARD_Y);
  RunTextFit::adjust_font_size(*view.cards_title, 35, 8, -6);
  RunTextFit::adjust_font_size(*view.target_text, 18, 8, RunScreenView::TARGET_AMOUNT_Y);
  RunTextFit::adjust_font_size(*view.boost_text, 20, 8, 6);
  RunTextFit::adjust_font_size(*view.load_text, 64, 8, 433);
  RunTextFit::adjust_font_size(*view.price_var_text, 25, 12, 9);
  RunTextFit::adjust_font_size(*view.day_text_3, 20, 8, 611);
  RunTextFit::adjust_font_size(*view.day_text_4, 20, 8, 631);
  for (eng::Button* b : {view.move_mode_button, view.remove_mode_button, view.merge_mode_button})
    RunTextFit::adjust_font_size_button(*b, 16, 140, 141, false);
  for (eng::Button* b :
       {view.all_cards_button, view.remaining_cards_button, view.discard_cards_button})
    RunTextFit::adjust_font_size_button(*b, 20, 125, 126, false);
  if (eng::locale() == "ru") view.all_cards_button->set_font_size(16);
}

std::string MainScreen::interest_tooltip_text() const {
  const int max_interest = can_earn_interest ? max_token_interest : 0;
  const int expected =
      can_earn_interest
          ? std::min(static_cast<int>(std::floor(std::max(tokens, 0.0) / 5.0)), max_token_interest)
          : 0;
  return eng::tr("[b]MAX INTEREST: ") + GameNumbers::text(max_interest) + "\n[/b]" +
         eng::tr("[b]EXPECTED INTEREST: ") + GameNumbers::text(expected) + "\n\n[/b]" +
         eng::tr("AT THE END OF EVERY DAY, EARN +1 TOKEN FOR EVERY 5 TOKENS HELD.");
}

void MainScreen::_on_interest_tooltip_mouse_entered() {
  view.show_interest_tooltip(interest_tooltip_text());
}

void MainScreen::_on_interest_tooltip_mouse_exited() {
  view.hide_interest_tooltip();
}

void MainScreen::_on_merge_mode_button_mouse_entered() {
  if (portrait_id != MERGE_CHARACTER) return;
  _on_merge_mode_button_mouse_exited();
  eng::Button* button = view.merge_mode_button;
  auto* tip = button->add_child_new<eng::Panel>("BasicTooltip");
  tip->set_mouse_filter(eng::Control::MOUSE_FILTER_IGNORE);
  tip->set_z_index(100);
  auto* body = tip->add_child_new<eng::RichTextLabel>(
      format_text(eng::tr("CARDS MAY BE UPGRADED TO RECEIVE PERMANENT +1 TRIGGER COUNT.\nTHIS WILL "
                          "COST 10X THE AMOUNT OF TOKENS NEEDED TO MOVE OR DISCARD CARDS.")),
      "Text");
  body->set_mouse_filter(eng::Control::MOUSE_FILTER_IGNORE);
  body->set_font_size(18);
  body->set_position({8.0f, 6.0f});
  body->set_size({360.0f, 0.0f});
  body->set_size({360.0f, body->get_content_height()});
  tip->set_size({376.0f, body->get_size().y + 12.0f});
  // Standing on the middle of the button's top edge.
  tip->set_position({button->get_size().x / 2.0f - tip->get_size().x / 2.0f, -tip->get_size().y});
  merge_tooltip = tip;
}

void MainScreen::_on_merge_mode_button_mouse_exited() {
  if (merge_tooltip) merge_tooltip->queue_free();
  merge_tooltip = nullptr;
}

void MainScreen::setup_char_6() {
  view.show_third_mode("merge", "");
}

void MainScreen::setup_char_8() {
  view.show_third_mode("rot",
                       eng::tr("ROT") + " (-" + GameNumbers::text(hand_modes.rot_cost()) + ")");
}

void MainScreen::ach_unlocked(int target) {
  if (!unlock_notice.ach_unlocked(target, portrait_id)) return;
  view.vic_text->set_text(unlock_notice.vic_text);
  check_show_vic_text();
}

void MainScreen::check_show_vic_text() {
  view.vic_body->set_visible(!view.vic_text->get_text().empty());
}

void MainScreen::_on_steam_link_pressed() {
  if (!SteamServices::open_store(the_top::STORE_APP_ID)) eng::open_link(the_top::STORE_PAGE);
}

// ---- Side windows ----

void MainScreen::trigger_simple_popup(const std::string& title_text, const std::string& desc_text) {
  simple_popup.trigger_simple_popup(title_text, desc_text);
}

void MainScreen::clear_open_buttons() {
  simple_popup.clear_open_buttons();
}

void MainScreen::_on_pop_up_clear_button_pressed() {
  clear_open_buttons();
}

void MainScreen::_on_button_coverer_pressed() {
  clear_open_buttons();
}

void MainScreen::show_message(const std::string& /*title_text*/, const std::string& /*desc_text*/,
                              const std::string& /*sender_text*/,
                              const std::string& /*thumbnail*/) {}

void register_run_screen() {
  SceneLibrary::register_scene(scenes::MAIN, [] { return std::make_unique<MainScreen>(); });
}

}  // namespace qm
