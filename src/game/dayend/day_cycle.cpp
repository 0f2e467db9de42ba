#include "game/dayend/day_cycle.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/audio/audio_server.h"
#include "engine/core/scene_tree.h"
#include "engine/core/tween.h"
#include "engine/io/log.h"
#include "engine/io/os.h"
#include "engine/io/translation.h"
#include "engine/ui/button.h"
#include "engine/ui/rich_text_label.h"
#include "game/catalogue/item_dic.h"
#include "game/core/events.h"
#include "game/core/game_numbers.h"
#include "game/core/main_screen.h"
#include "game/core/run_text_fit.h"
#include "game/core/scene_library.h"
#include "game/core/services.h"
#include "game/dayend/dayend_report.h"
#include "game/dayend/main_shop_run.h"
#include "game/dayend/report_rules.h"
#include "game/dayend/week_targets.h"
#include "game/passives/my_passive_button.h"
#include "game/save/meta_file.h"
#include "game/save/meta_file_migration.h"
#include "game/title/save_num.h"
#include "game/title/steam_services.h"
#include "game/turn/day_play.h"
#include "game/turn/my_skill_button.h"
#include "game/turn/pill_row.h"
#include "game/turn/tick_clock.h"
#include "game/tutorial/tutorial_steps.h"

namespace qm {
namespace {

using Json = nlohmann::ordered_json;

// START DAY shown for the next day, on the button and on the desk the button mirrors,
// so that a redraw of the desk while the shop is open (a pill used there) keeps it.
void show_start_day(MainScreen& r) {
  r.view.start_day_button->show();
  if (r.day_play) r.day_play->desk.start_day_container_visible = true;
}

const eng::Color GREY{0.5f, 0.5f, 0.5f, 1.0f};

constexpr double OPEN_LOW_PASS_HZ = 20500.0;
constexpr double CLOSED_LOW_PASS_HZ = 2000.0;
constexpr double LOW_PASS_S = 0.6;

double snap(double value, double step) {
  return std::round(value / step) * step;
}

eng::RichTextLabel* text_label(eng::Control& parent, const char* name, float x, float y, float w,
                               float h) {
  auto* label = parent.add_child_new<eng::RichTextLabel>(name);
  label->set_position({x, y});
  label->set_size({w, h});
  return label;
}

// A count of the meta file, 0 when it is missing or not a number (an older file).
double count_of(const Json& meta, const char* key) {
  const auto it = meta.find(key);
  return it != meta.end() && it->is_number() ? it->get<double>() : 0.0;
}

std::string two_digits(double value) {
  const auto whole = static_cast<long long>(value);
  return (whole < 10 ? "0" : "") + std::to_string(whole);
}

}  // namespace

ShopPresets TutorialShopPresets::step_17() {
  ShopPresets p;
  p.index1 = "212", p.index2 = "2131", p.index3 = "203";
  p.index4 = "111", p.index5 = "1103", p.index6 = "1102";
  p.indexp1 = "2002", p.indexp2 = "2026", p.indexp3 = "2049";
  p.pool_index2 = "9";
  p.indexpill1 = "3";
  return p;
}

ShopPresets TutorialShopPresets::step_32_1() {
  ShopPresets p;
  p.index1 = "212", p.index2 = "2103", p.index3 = "2102";
  p.index4 = "1104", p.index5 = "103", p.index6 = "2104";
  p.indexp1 = "2029", p.indexp2 = "2011", p.indexp3 = "2047";
  p.pool_index2 = "4";
  p.indexpill1 = "5";
  return p;
}

DayCycle::DayCycle() : eng::Node("DayCycle") {}

void DayCycle::attach(MainScreen& run) {
  run_ = &run;
  RunScreenView& view = run.view;
  day_end_holder = run.add_child_new<eng::Control>("DayEndHolder");
  day_end_holder->set_size({1240.0f, 740.0f});
  day_end_holder->set_mouse_filter(eng::Control::MOUSE_FILTER_IGNORE);
  // The report and the shop stand under the end screens and their banner.
  if (view.gameover_screen && view.gameover_screen->get_index() >= 0)
    run.move_child(day_end_holder, view.gameover_screen->get_index());
  next_button_control = run.add_child_new<eng::Control>("NextButtonControl");
  next_button_control->set_position({1300.0f, 600.0f});
  next_button_control->set_size({560.0f, 80.0f});
  next_button_control->hide();
  next_button = next_button_control->add_child_new<eng::Button>("NextButton");
  next_button->set_size({560.0f, 80.0f});
  next_button->set_text(eng::tr("NEXT"));
  next_button->pressed.connect(this, [this] { eng::start(this, _on_next_button_pressed()); });
  price_var_text = view.price_var_text;
  price_var_frame = view.price_var_frame;
  due_amount_label = view.target_text;

  game_over_text = text_label(*view.gameover_screen, "GameOverText", 40, 20, 720, 80);
  game_over_text->set_text("[center]" + eng::tr("GAME OVER"));
  game_over_desc = text_label(*view.gameover_screen, "GameOverDesc", 40, 110, 720, 80);
  game_over_desc_2 = text_label(*view.gameover_screen, "GameOverDesc2", 40, 200, 720, 160);
  game_over_desc_3 = text_label(*view.gameover_screen, "GameOverDesc3", 40, 370, 720, 80);
  victory_title = text_label(*view.victory_screen, "VictoryTitle", 40, 10, 720, 50);
  victory_title->set_text("");
  victory_desc = text_label(*view.victory_screen, "VictoryDesc", 40, 60, 720, 80);
  victory_desc_2 = text_label(*view.victory_screen, "VictoryDesc2", 40, 140, 720, 160);
  victory_desc_3 = text_label(*view.victory_screen, "VictoryDesc3", 40, 300, 720, 80);

  view.replay_button_gameover->pressed.connect(this, [this] { _on_replay_button_pressed(); });
  view.replay_button->pressed.connect(this, [this] { _on_replay_button_pressed(); });
  view.mainmenu_button_gameover->pressed.connect(this, [this] { _on_mainmenu_button_pressed(); });
  view.mainmenu_button->pressed.connect(this, [this] { _on_mainmenu_button_pressed(); });
  view.continue_button->pressed.connect(this, [this] { _on_continue_button_pressed(); });

  // A weekly event leaves through the passive slots, so its disconnect hook runs.
  seams.remove_passive = [this](int id) {
    std::vector<MyPassiveButton*> copies;
    for (MyPassiveButton* b : run_->all_passive_buttons)
      if (b && b->myindex == id) copies.push_back(b);
    for (MyPassiveButton* b : copies) run_->remove_passive(b);
  };
  // The run's own shop prices, position value, daily reward and pill row.
  shop_defaults = &run.shop_defaults;
  // Derived again on reading, whatever wrote the shares or the price.
  seams.total_assets = [this] {
    run_->position_fields.set_total_assets();
    return run_->position_fields.total_assets();
  };
  seams.base_token_reward = [this] { return run_->position_fields.base_token_reward; };
  seams.max_pill = [this] { return run_->pill_row ? run_->pill_row->max_pill() : 0; };
  seams.enable_pills = [this](bool enabled) {
    if (run_->pill_row) run_->pill_row->set_slots_disabled(!enabled);
  };
  seams.end_day = [this] {
    if (run_->market_step) run_->market_step->end_day();
  };
  seams.make_shop = [](DayCycle& cycle, eng::Control& holder,
                       const ShopPresets& presets) -> eng::Node* {
    return qm::load_day_end_shop(cycle.run(), presets, &holder);
  };
}

dayend_report* DayCycle::daily_report() const {
  const eng::Node* node = report_.get();
  if (!node || node->is_queued_for_deletion()) return nullptr;
  return const_cast<dayend_report*>(static_cast<const dayend_report*>(node));
}

eng::Node* DayCycle::end_day_shop() const {
  const eng::Node* node = shop_.get();
  if (!node || node->is_queued_for_deletion()) return nullptr;
  return const_cast<eng::Node*>(node);
}

// ---- End of a day ----

eng::Task DayCycle::_on_reroll_hand() {
  MainScreen& r = *run_;
  if (r.tutorial_enabled && TutorialSteps::code_of(r.tuto_current_step) == 371) {
    // The tutorial explains first and calls the clean-up again later.
    r.tuto_current_step = 37.2;
    co_return;
  }
  if (seams.set_music_db) seams.set_music_db(DAY_END_MUSIC_DB);
  if (r.card_hand) {
    const CardEffects& effects = r.card_hand->catalogue().effects();
    std::vector<std::pair<eng::OwnerWatch, MySkillButton*>> slots;
    for (MySkillButton* slot : r.card_hand->hand_slots())
      slots.emplace_back(eng::OwnerWatch(slot), slot);
    for (auto& [watch, slot] : slots) {
      if (!watch.alive() || !slot->has_card()) continue;
      if (slot->conditional_arrow) slot->conditional_arrow->hide();
      if (effects.has_function(slot->myindex, CardHook::on_day_end))
        effects.on_day_end(slot->myindex, &r, slot);
      if (!watch.alive() || !slot->has_card()) continue;
      // Locked cards stay for the next day, where the day's start unlocks them.
      if (!slot->is_locked || slot->remove_queued) {
        r.card_hand->remove_skill(*slot, false);
        co_await eng::wait(this, CARD_LEAVE_S);
      }
    }
  }
  day_ended();
}

void DayCycle::hide_day_panels(bool hidden) {
  RunScreenView& view = run_->view;
  // The chart's name and version go with the chart: the report and the shop stand
  // where the chart was, and the labels over it would cross their lines.
  for (eng::Control* c :
       {view.chart_panel, view.stock_list, static_cast<eng::Control*>(view.chart_name_text),
        static_cast<eng::Control*>(view.chart_version_text)}) {
    if (!c) continue;
    if (hidden)
      c->hide();
    else
      c->show();
  }
}

void DayCycle::day_ended() {
  MainScreen& r = *run_;
  unplayable = true;
  if (r.tick_clock) r.tick_clock->set_unplayable(true);
  if (!daily_report()) {
    auto report = std::make_unique<dayend_report>();
    report->mainscreen = &r;
    report->day_cycle = this;
    report_ = eng::OwnerWatch(report.get());
    day_end_holder->add_child(std::move(report));
    hide_day_panels(true);
    // The day's play is over: its last line ("SKIPPING DAY...", a trade) would stand
    // under the report and the shop as if it still held.
    r.set_log("");
    if (seams.play_animation)
      seams.play_animation(r.enable_flash ? "shop_trigger_on" : "shop_trigger_on_noflash");
    // The music goes muffled while the report is up.
    if (TickClock* clock = r.tick_clock) {
      create_tween()->tween_method<double>(
          this, [clock](double hz) { clock->lowpass_bgm(hz); }, OPEN_LOW_PASS_HZ,
          CLOSED_LOW_PASS_HZ, LOW_PASS_S);
    }
    report_opened.emit();
  }
  show_day_price_change();
}

void DayCycle::show_day_price_change() {
  MainScreen& r = *run_;
  const double price = r.current_price;
  const double opening_price = seams.opening_price ? seams.opening_price() : 100.0;
  std::string text;
  if (price >= INFINITE_PRICE) {
    text = "[right]$" + GameNumbers::text(std::numeric_limits<double>::infinity());
  } else {
    // A day that opened at 0 (or at no number at all) shows no change rather than
    // dividing by it.
    const double diff = opening_price > 0 && std::isfinite(price)
                            ? snap((price - opening_price) / opening_price * 100.0, 0.1)
                            : 0.0;
    text =
        GameNumbers::loc_currency(GameNumbers::loc_numbers("[right]$" + GameNumbers::text(price)));
    if (diff > 0 && diff < 999999999)
      text += " [color=green](+" + GameNumbers::text(diff) + "%)";
    else if (diff < 0)
      text += " [color=red](" + GameNumbers::text(diff) + "%)";
  }
  if (price_var_text) {
    price_var_text->set_text(text);
    RunTextFit::adjust_font_size(*price_var_text, 25, 12, 9);
  }
  if (price_var_frame) RunScreenView::bounce(*price_var_frame);
}

eng::Task DayCycle::_on_next_button_pressed() {
  MainScreen& r = *run_;
  dayend_report* report = daily_report();
  if (ReportRules::is_week_start(r.calendar.today_rework_day()) && report &&
      report->cur_page == 1) {
    next_button->set_disabled(true);
    co_await report->inflation_display();
    co_return;
  }
  // A second press while the first one opens the shop (a double click) opens nothing
  // more, nor moves the tutorial on twice.
  if (r.shop_loaded) co_return;
  r.shop_loaded = true;
  const int step = TutorialSteps::code_of(r.tuto_current_step);
  if (r.tutorial_enabled && step == 170) {
    co_await eng::wait(this, 0.2);
    r.tuto_current_step += 1;
    co_await load_day_end_shop(TutorialShopPresets::step_17());
  } else if (r.tutorial_enabled && step == 321) {
    co_await eng::wait(this, 0.2);
    co_await load_day_end_shop(TutorialShopPresets::step_32_1());
  } else {
    audio().play_sound("generic_button_audio");
    // The same short beat at every game speed.
    co_await eng::wait_real(this, 0.1);
    if (ReportRules::is_week_start(r.calendar.today_rework_day()))
      audio().play_sound("skill_sel_audio");
    co_await load_day_end_shop();
  }
}

eng::Task DayCycle::load_day_end_shop(ShopPresets presets) {
  MainScreen& r = *run_;
  next_button_control->hide();
  show_start_day(r);
  hide_day_panels(true);
  // No hand plays in the shop, a run reopened in it included.
  if (r.view.play_stop) r.view.play_stop->hide();
  if (dayend_report* report = daily_report()) report->queue_free();
  if (!end_day_shop() && seams.make_shop) {
    if (eng::Node* shop = seams.make_shop(*this, *day_end_holder, presets))
      shop_ = eng::OwnerWatch(shop);
  }
  if (!end_day_shop()) {
    // No shop scene yet: the start-day button is ready for the next day at once.
    r.view.start_day_button->set_disabled(false);
    if (r.day_play) r.day_play->desk.start_day.enabled = true;
  }
  shop_opened.emit();
  co_await eng::wait(this, SHOP_SAVE_WAIT_S);
  // A quick player may have closed the shop and started the next day meanwhile: the
  // day's screen stays as the day left it.
  if (end_day_shop()) {
    r.view.start_day_button->show();
    next_button_control->hide();
    hide_day_panels(true);
  }
  r.save();
}

void DayCycle::free_shop() {
  if (eng::Node* shop = end_day_shop()) shop->queue_free();
  hide_day_panels(false);
  show_trade_buttons();
}

void DayCycle::hide_trade_buttons() {
  if (run_->day_play) run_->day_play->desk.trade_buttons_away = true;
  RunScreenView& v = run_->view;
  for (eng::Button* b : {v.deal_button, v.short_button, v.skip_round_button}) {
    if (!b || !b->is_visible()) continue;
    b->hide();
    if (std::find(hidden_trade_.begin(), hidden_trade_.end(), b) == hidden_trade_.end())
      hidden_trade_.push_back(b);
  }
}

void DayCycle::show_trade_buttons() {
  if (run_->day_play) run_->day_play->desk.trade_buttons_away = false;
  for (eng::Button* b : hidden_trade_) b->show();
  hidden_trade_.clear();
}

// ---- Week target readout ----

void DayCycle::set_week_due_debt(double value) {
  MainScreen& r = *run_;
  if (std::isnan(value)) value = std::numeric_limits<double>::infinity();
  const double old = r.week_due_debt;
  // The run holds the new target at once; only the readout takes its half second.
  r.week_due_debt = value;
  if (!std::isfinite(old) || !std::isfinite(value) || !is_inside_tree()) {
    count_debt(value);
    return;
  }
  create_tween()->tween_method<double>(
      this, [this](double v) { count_debt(v); }, snap(old, 0.1), snap(value, 0.01), TARGET_TWEEN_S);
}

void DayCycle::count_debt(double value) {
  shown_debt_ = value;
  const double shown = std::isfinite(value) ? snap(value, 10) : value;
  if (due_amount_label)
    due_amount_label->set_text(
        GameNumbers::loc_currency("[color=red]$" + MainScreen::format_number_big(shown)));
}

// ---- Notices and achievements ----

void DayCycle::set_achievement(const std::string& id) {
  if (run_->portrait_id == CUSTOM_CHAR) return;
  run_->set_achievement(id);
}

void DayCycle::ach_unlocked(int id) {
  run_->ach_unlocked(id);
}

// ---- End of a run ----

double DayCycle::begin_end_speed() {
  eng::SceneTree* tree = get_tree();
  const double factor = tree ? tree->get_game_speed() : 1.0;
  if (tree) tree->set_game_speed(1.0);
  if (seams.set_screen_motion) seams.set_screen_motion(1.0);
  if (seams.enable_pills) seams.enable_pills(false);
  if (seams.enable_settings) seams.enable_settings(false);
  return factor > 0 ? factor : 1.0;
}

void DayCycle::end_end_speed(double factor) {
  if (eng::SceneTree* tree = get_tree()) tree->set_game_speed(factor);
  if (seams.set_screen_motion) seams.set_screen_motion(factor);
  if (seams.enable_settings) seams.enable_settings(true);
}

void DayCycle::lock_trade_buttons() {
  RunScreenView& v = run_->view;
  // Nothing is traded behind an end screen: the desk agrees, so that no later mirror of
  // it enables a button again.
  if (DayPlay* day = run_->day_play) {
    day->desk.start_day.enabled = false;
    day->close_desk();
  }
  for (eng::Button* b : {v.start_day_button, v.deal_button, v.skip_round_button, v.short_button,
                         v.move_mode_button, v.remove_mode_button, v.merge_mode_button})
    if (b) b->set_disabled(true);
  for (eng::Button* b : {v.deal_button, v.skip_round_button, v.short_button})
    if (b) b->set_modulate(GREY);
  for (eng::Button* b : {v.discard_queued_button, v.sell_queued_button})
    if (b) b->set_disabled(true);
}

std::string DayCycle::play_time_text() {
  MainScreen& r = *run_;
  // The time is counted from the last reading on, so an endless run's second end screen
  // does not count the time up to the victory again.
  const double now = static_cast<double>(eng::unix_time());
  r.total_play_time += now - r.start_time;
  r.start_time = now;
  const double total = std::max(0.0, r.total_play_time);
  const double minutes = std::floor(total / 60.0);
  const double seconds = std::floor(total - minutes * 60.0);
  return two_digits(minutes) + ":" + two_digits(seconds);
}

std::string DayCycle::difficulty_name() const {
  const auto& table = SaveNum::instance().all_difficulties;
  const auto row = table.find(std::to_string(run_->difficulty));
  return row != table.end() ? eng::tr(row->second.name) : std::string();
}

std::string DayCycle::figures_text(const std::string& tokens_label) const {
  MainScreen& r = *run_;
  std::string text = eng::tr("[center]PLAY TIME: ") + const_cast<DayCycle*>(this)->play_time_text();
  text += "\n" + eng::tr("DAY: ") + GameNumbers::text(r.calendar.today_rework_day());
  text += "\n" + GameNumbers::loc_currency(eng::tr("BALANCE: ") + "$" +
                                           MainScreen::format_number_big(r.fin_score));
  text += "\n" + eng::tr(tokens_label) + GameNumbers::text(r.tokens);
  return text;
}

eng::Task DayCycle::game_over(std::string reason_of_death) {
  MainScreen& r = *run_;
  const double factor = begin_end_speed();
  if (r.game_over_triggered()) {
    end_end_speed(factor);
    co_return;
  }
  r.set_game_over_triggered(true);
  if (!r.tutorial_enabled) r.save();
  lock_trade_buttons();
  // A retired endless run keeps its victory screen's CONTINUE: it must not revive.
  if (r.view.continue_button) r.view.continue_button->set_disabled(true);
  r.view.gameover_screen->show();
  // The end screen takes the report's (or the shop's) place: its lines would show
  // through the panel and cross the banner.
  day_end_holder->hide();
  if (r.tick_clock) r.tick_clock->set_stop_pressed(true);

  game_over_desc->set_text("[center]" + reason_of_death + "\n" + difficulty_name());
  game_over_desc_2->set_text(figures_text("TOKENS: "));
  r.balance = r.fin_score;

  // The counts as they stand once this run's loss is in, so the rate shown is the one
  // written. The endless continuation's end (RETIRED) is no loss and writes nothing.
  const eng::JsonRead read = MetaFile::read();
  Json meta = read.ok() ? read.data : Json::object();
  const double wins = count_of(meta, "win_count");
  double losses = count_of(meta, "lose_count");
  if (!r.is_endless() && r.portrait_id != CUSTOM_CHAR) losses += 1;
  const double rate = wins + losses > 0 ? snap(100.0 * wins / (wins + losses), 0.01) : 0.0;
  if (!r.is_endless() && read.ok()) {
    MetaFile::edit([&](Json& m) {
      m["win_rate"] = rate;
      if (r.portrait_id != CUSTOM_CHAR) m["lose_count"] = losses;
    });
  }
  game_over_desc_3->set_text(eng::tr("[center]WIN RATE: ") + GameNumbers::text(rate) + "%\n(" +
                             GameNumbers::text(wins) + eng::tr(" WINS ") +
                             GameNumbers::text(losses) + eng::tr(" LOSSES)"));

  if (seams.play_animation)
    seams.play_animation(r.enable_flash ? "game_over" : "game_over_noflash");
  else
    game_over_text_tween();
  end_screen_focus(*r.view.gameover_screen, r.view.replay_button_gameover);
  end_message = eng::tr("[shake][color=firebrick][center]FIRED");
  if (r.view.end_banner) r.view.end_banner->set_text(end_message);
  if (r.view.surrender_button) r.view.surrender_button->hide();
  run_ended.emit();

  if (seams.pause_music) seams.pause_music(true);
  co_await eng::wait_real(this, 0.1);
  sound("game_over_sfx_1");
  co_await eng::wait_real(this, 1.6);
  sound("game_over_sfx");
  co_await eng::wait_real(this, 5.0);
  if (seams.pause_music) seams.pause_music(false);
  // The music comes back slower and from quiet.
  audio().set_playback_speed_scale(audio().get_playback_speed_scale() * 0.8f);
  if (seams.fade_main_music) seams.fade_main_music(END_MUSIC_FROM_DB, 0.0f, END_MUSIC_FADE_S);
  log_text = eng::tr("[shake][color=firebrick]YOU HAVE BEEN FIRED.");
  r.set_log(log_text);
  end_end_speed(factor);
}

void DayCycle::sound(std::string_view name) {
  if (seams.play_sound)
    seams.play_sound(name);
  else
    audio().play_sound(name);
}

void DayCycle::end_screen_focus(eng::Control& end_screen, eng::Button* first) {
  // With a pad the screen behind is out of the focus chain and the end screen's buttons
  // are in it. The keys alone play in pointer mode, so the first button takes the focus
  // in either mode: Enter presses it.
  if (seams.set_focus_modes) {
    seams.set_focus_modes(*run_, eng::Control::FOCUS_NONE);
    seams.set_focus_modes(end_screen, eng::Control::FOCUS_ALL);
  }
  if (first && first->get_focus_mode() != eng::Control::FOCUS_NONE) first->grab_focus();
}

eng::Task DayCycle::victory(std::string vic_cond) {
  MainScreen& r = *run_;
  if (seams.enable_pills) seams.enable_pills(false);

  // Achievements and notices, at every call.
  if (r.full_deck.size() >= 100) {
    ach_unlocked(3);
    set_achievement("ACH_ULC_APE");
  }
  if (seams.max_pill && seams.max_pill() >= 10) {
    ach_unlocked(5);
    set_achievement("ACH_ULC_PHARM");
  }
  if (r.fin_score >= 1000000) {
    ach_unlocked(6);
    set_achievement("ACH_ULC_KNIFE");
  }
  static const char* const CHAR_ACH[] = {"",          "ACH_VANTREL", "ACH_HAND",  "ACH_APE",
                                         "ACH_SWAN",  "ACH_PHARM",   "ACH_KNIFE", "ACH_COMPUTER",
                                         "ACH_FLIES", "ACH_PLUTO",   "ACH_CROWD"};
  const int who = r.portrait_id;
  if (who >= 1 && who <= 10) set_achievement(CHAR_ACH[who]);
  // The run's own difficulty: the set-up's choice may already be the next run's.
  const int diff = r.difficulty;
  static const char* const DIFF_ACH[] = {"ACH_INTERN", "ACH_JUNIOR", "ACH_SENIOR", "ACH_DIRECTOR",
                                         "ACH_CHAIRMAN"};
  if (diff >= 0 && diff <= 4) {
    ach_unlocked(1001 + diff);
    set_achievement(DIFF_ACH[diff]);
  } else if (diff == 5) {
    ach_unlocked(1006);
    ach_unlocked(7);
    set_achievement("ACH_ULC_COMPUTER");
    if (who >= 1 && who <= 10) set_achievement(std::string(CHAR_ACH[who]) + "X");
  }

  victory_factor_ = begin_end_speed();
  victory_pending_ = true;
  r.victory_sequence = true;
  if (r.tick_clock) r.tick_clock->set_stop_pressed(true);

  // The run's character joins its difficulty's cleared characters.
  eng::JsonRead read = MetaFile::read();
  Json meta = read.ok() ? read.data : Json::object();
  if (meta.contains("difficulty_status") && meta["difficulty_status"].is_object()) {
    // Looked up, not made: a row the file lacks must not be written back as null.
    const auto entry = meta["difficulty_status"].find(std::to_string(r.difficulty));
    if (entry != meta["difficulty_status"].end() && entry->is_object()) {
      Json& cleared = (*entry)["cleared_chars"];
      if (!cleared.is_array()) cleared = Json::array();
      if (std::find(cleared.begin(), cleared.end(), Json(who)) == cleared.end())
        cleared.push_back(who);
    }
  }
  if (!r.has_won() && !r.is_endless()) {
    if (who != CUSTOM_CHAR) meta["win_count"] = count_of(meta, "win_count") + 1;
    if (read.ok()) MetaFile::write(meta);
    // Through the migration's checked readers: a hand-edited or older file may hold
    // anything in these entries.
    const auto queue = meta.find("ach_queue_dic");
    const bool eight_queued = queue != meta.end() && queue->is_object() && queue->contains("8") &&
                              MetaFileMigration::queued_state(queue->at("8")) != 0;
    if (!eight_queued &&
        MetaFileMigration::cleared_character_count(meta) >= MetaFileMigration::FLY_CLEARED_CHARS) {
      set_achievement("ACH_ULC_FLY");
      ach_unlocked(8);
    }
    if (count_of(meta, "win_count") >= 3) {
      ach_unlocked(9);
      set_achievement("ACH_ULC_PLU");
    }
    r.set_has_won(true);
    lock_trade_buttons();
    if (r.view.surrender_button) r.view.surrender_button->hide();
    end_message = eng::tr("[shake][center]PROMOTED");
    if (r.view.end_banner) r.view.end_banner->set_text(end_message);
    log_text = eng::tr("[shake][color=green]CONGRATULATIONS. YOU HAVE BEEN PROMOTED");
    r.set_log(log_text);
  }

  // The run set-up's difficulty table follows the file, at every call.
  MetaFile::read_lock_state(SaveNum::instance());

  read = MetaFile::read();
  meta = read.ok() ? read.data : Json::object();
  victory_desc->set_text("[center]" + vic_cond + "\n" + difficulty_name());
  victory_desc_2->set_text(figures_text("TOKENS:"));
  r.balance = r.fin_score;
  const double wins = count_of(meta, "win_count");
  const double losses = count_of(meta, "lose_count");
  const double rate = wins + losses > 0 ? snap(100.0 * wins / (wins + losses), 0.01) : 0.0;
  victory_desc_3->set_text(eng::tr("[center]WIN RATE: ") + GameNumbers::text(rate) + "%\n(" +
                           GameNumbers::text(wins) + eng::tr(" WINS ") + GameNumbers::text(losses) +
                           eng::tr(" LOSSES)"));
  if (read.ok()) MetaFile::edit([&](Json& m) { m["win_rate"] = rate; });

  if (seams.pause_music) seams.pause_music(true);
  r.view.size_victory_frame();
  co_await eng::wait_real(this, 0.5);
  if (!victory_pending_) co_return;  // CONTINUE has already ended it
  r.view.victory_screen->show();
  day_end_holder->hide();
  if (seams.play_animation)
    seams.play_animation(r.enable_flash ? "victory" : "victory_noflash");
  else
    victory_text_tween();
  end_screen_focus(*r.view.victory_screen, r.view.continue_button);
  sound("victory_sfx");
  run_ended.emit();
  co_await eng::wait_real(this, 7.5);
  // A continued run plays on at the normal pace: CONTINUE has finished the sequence.
  if (!victory_pending_) co_return;
  audio().set_playback_speed_scale(audio().get_playback_speed_scale() * 1.2f);
  finish_victory_sequence();
}

void DayCycle::finish_victory_sequence() {
  victory_pending_ = false;
  if (seams.pause_music) seams.pause_music(false);
  run_->victory_sequence = false;
  if (seams.fade_main_music) seams.fade_main_music(END_MUSIC_FROM_DB, 0.0f, END_MUSIC_FADE_S);
  end_end_speed(victory_factor_);
}

void DayCycle::game_over_text_tween() {
  game_over_text->set_visible_ratio(0.0f);
  eng::RichTextLabel* title = game_over_text;
  create_tween()->tween_method<double>(
      this, [title](double v) { title->set_visible_ratio(static_cast<float>(v)); }, 0.0, 1.0,
      TITLE_REVEAL_S);
}

void DayCycle::victory_text_tween() {
  run_->check_show_vic_text();
  eng::RichTextLabel* text = run_->view.vic_text;
  text->set_visible_ratio(0.0f);
  create_tween()->tween_method<double>(
      this, [text](double v) { text->set_visible_ratio(static_cast<float>(v)); }, 0.0, 1.0,
      TITLE_REVEAL_S);
}

void DayCycle::_on_replay_button_pressed() {
  MainScreen& r = *run_;
  // Only a run that has not ended yet counts its loss here: a game over has counted
  // its own, and a won run is no loss.
  const bool unfinished = !r.game_over_triggered() && !r.has_won() && !r.is_endless();
  if (seams.play_animation) seams.play_animation("RESET");
  r.set_game_over_triggered(true);
  lock_trade_buttons();
  r.can_save = false;
  if (r.portrait_id != CUSTOM_CHAR) {
    MetaFile::edit([&](Json& m) {
      m["game_count"] = count_of(m, "game_count") + 1;
      if (unfinished) m["lose_count"] = count_of(m, "lose_count") + 1;
    });
  }
  audio().set_playback_speed_scale(1.0f);
  if (eng::SceneTree* tree = get_tree()) {
    tree->call_deferred(this, [] { Events::get().change_scene.emit(std::string(scenes::MAIN)); });
  }
}

void DayCycle::_on_mainmenu_button_pressed() {
  run_->can_save = false;
  audio().set_playback_speed_scale(1.0f);
  if (eng::SceneTree* tree = get_tree()) {
    tree->call_deferred(this,
                        [] { Events::get().change_scene.emit(std::string(scenes::START_SCREEN)); });
  }
}

void DayCycle::_on_continue_button_pressed() {
  MainScreen& r = *run_;
  // A lost run, an endless one retired included, is over.
  if (r.game_over_triggered()) return;
  if (seams.set_focus_modes) seams.set_focus_modes(r, eng::Control::FOCUS_ALL);
  r.set_is_endless(true);
  if (r.view.surrender_button) r.view.surrender_button->show();
  // Pressed before the sequence's end, CONTINUE ends it now, without its faster music.
  if (victory_pending_) finish_victory_sequence();
  audio().set_playback_speed_scale(1.0f);
  r.view.victory_screen->hide();
  // The report comes back: its second page and the shop follow from Next.
  day_end_holder->show();

  if (seams.end_day) seams.end_day();
  eng::start(this, _on_reroll_hand());

  if (r.cus_stacking_balance)
    r.balance -= r.week_due_debt;
  else
    r.balance = ReportRules::PASSED_WEEK_BALANCE;

  const WeekTargets::Run in = week_target_inputs(r);
  set_week_due_debt(WeekTargets::continuation_target(in));

  r.calendar.set_today_rework_day(r.calendar.today_rework_day() + 1);
  r.restart_value_reference();
  hide_trade_buttons();
  next_button_control->show();
  next_button->set_disabled(false);
  next_button->grab_focus();
}

}  // namespace qm
