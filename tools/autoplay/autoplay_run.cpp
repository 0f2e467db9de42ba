#include "autoplay_run.h"

#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <vector>

#include "engine/audio/audio_server.h"
#include "engine/core/input_event.h"
#include "engine/core/scene_tree.h"
#include "engine/io/random.h"
#include "engine/io/temp_data_dir.h"
#include "engine/io/translation.h"
#include "engine/ui/button.h"
#include "game/catalogue/item_dic.h"
#include "game/core/main_screen.h"
#include "game/core/services.h"
#include "game/dayend/day_cycle.h"
#include "game/dayend/dayend_report.h"
#include "game/dayend/dayend_shop.h"
#include "game/save/meta_file.h"
#include "game/title/save_num.h"
#include "game/turn/card_hand.h"
#include "game/turn/day_play.h"
#include "game/turn/hand_modes.h"
#include "game/turn/my_skill_button.h"
#include "game/turn/tick_clock.h"

namespace autoplay {
namespace {

using qm::MainScreen;
using RunView = qm::RunScreenView;

// The run screen with its trading day, as the game puts them together.
struct Table {
  eng::TempDataDir data;
  std::unique_ptr<eng::SceneTree> tree;
  MainScreen* run = nullptr;
  qm::DayPlay* day = nullptr;
  qm::DayCycle* cycle = nullptr;
  eng::Rng choices;
  bool started = false;
  // Looks the hand on the desk may still spend on the hand modes before it is traded;
  // -1 for a hand not yet given its allowance. The allowance keeps refusals and
  // cancelled picks from holding the day forever.
  int hand_looks_left = -1;
  HandActionCounts counts;
  bool clicking = false;
  PillPlay pills;
  int pill_gift_day = -1;

  explicit Table(std::uint64_t seed)
      : choices(seed * 7919 + 13), pills(static_cast<int>(seed % 14)) {}
  ~Table() { tree.reset(); }

  void advance(double seconds, double step) {
    for (double t = 0; t < seconds - 1e-9; t += step) tree->advance(step);
  }

  void boot(double step) {
    tree = std::make_unique<eng::SceneTree>();
    run = static_cast<MainScreen*>(tree->get_root()->add_child(std::make_unique<MainScreen>()));
    advance(3.2, step);
    cycle = run->day_cycle;
    day = run->day_play;
    run->signals.moved_card.connect(run, [this] { counts.moves += 1; });
    run->signals.discarded_card.connect(run, [this] { counts.discards += 1; });
    // Cards delete themselves too; only a ROT click counts here.
    run->signals.removed_card.connect(run, [this] { counts.rots += clicking ? 1 : 0; });
  }

  bool chance(int in) { return choices.randi_range(1, in) == 1; }

  // The shop: one card of each colour, then on to the next day.
  void drive_shop(qm::dayend_shop& shop) {
    if (shop.phase() == qm::dayend_shop::Phase::CardChoice) {
      if (shop.nega_add_target().empty()) shop.toggle_slot(choices.randi_range(1, 3));
      if (shop.posi_add_target().empty()) shop.toggle_slot(choices.randi_range(4, 6));
      if (shop.confirm_enabled()) shop._on_confirm_button_pressed();
      return;
    }
    press_start_day();
  }

  void press_start_day() {
    eng::Button* start = run->view.start_day_button;
    if (start->is_visible() && !start->is_disabled()) start->pressed.emit();
  }

  static bool usable(const eng::Button* b) { return b && b->is_visible() && !b->is_disabled(); }

  // A press of the left button somewhere: the cards' click-outside cancel hears it.
  void left_click_anywhere() {
    for (bool down : {true, false}) {
      eng::InputEvent e;
      e.kind = eng::InputEvent::Kind::Action;
      e.action = "left_click";
      e.pressed = down;
      tree->push_input(e);
    }
  }

  void press(eng::Button* b) {
    left_click_anywhere();
    b->pressed.emit();
  }

  eng::Button* mode_button(qm::HandModes::Mode mode) const {
    using Mode = qm::HandModes::Mode;
    switch (mode) {
      case Mode::Move:
        return run->view.move_mode_button;
      case Mode::Remove:
        return run->view.remove_mode_button;
      case Mode::Merge:
        return run->view.merge_mode_button;
      case Mode::Normal:
        break;
    }
    return nullptr;
  }

  // What a mode's action costs now.
  int cost_of(qm::HandModes::Mode mode) const {
    const qm::HandModes& modes = run->hand_modes;
    if (mode != qm::HandModes::Mode::Merge) return modes.hand_modify_cost();
    return run->portrait_id == qm::HandModes::UPGRADE_CHARACTER ? modes.upgrade_cost()
                                                                : modes.rot_cost();
  }

  // A card clicked as the pointer does it: entry (which shows the mode's mark), the
  // press, and the pointer leaving again.
  void click(qm::MySkillButton& card) {
    const qm::HandModes& modes = run->hand_modes;
    const int shakes = modes.screen_shakes;
    const int level = card.level;
    const bool prompt = card.prompt_open();
    card.mouse_entered.emit();
    left_click_anywhere();
    clicking = true;
    card.pressed.emit();
    clicking = false;
    card.mouse_exited.emit();
    counts.clicks += 1;
    if (modes.screen_shakes > shakes) counts.refusals += 1;
    if (card.level > level) counts.upgrades += 1;
    if (!prompt && card.prompt_open()) counts.prompts += 1;
  }

  // One look spent on the hand modes before the hand is traded; false when the player
  // goes on to trade instead. Only modes whose button is usable are entered, and only
  // when the tokens pay for them, but for a rare try that the game refuses.
  bool hand_step() {
    using Mode = qm::HandModes::Mode;
    if (hand_looks_left < 0) hand_looks_left = chance(2) ? choices.randi_range(1, 8) : 0;
    if (hand_looks_left == 0) return false;
    --hand_looks_left;
    qm::HandModes& modes = run->hand_modes;
    const Mode on = modes.mode();
    if (on == Mode::Normal) {
      std::vector<Mode> open;
      for (Mode m : {Mode::Move, Mode::Remove, Mode::Merge})
        if (usable(mode_button(m)) && (run->tokens >= cost_of(m) || chance(8))) open.push_back(m);
      if (open.empty()) return false;
      press(mode_button(open[static_cast<std::size_t>(
          choices.randi_range(0, static_cast<int>(open.size()) - 1))]));
      counts.modes += 1;
      return true;
    }
    // A prompt asks first: mostly confirmed by the second click, else left by a click
    // elsewhere.
    std::vector<qm::MySkillButton*> cards;
    qm::MySkillButton* asking = nullptr;
    for (qm::MySkillButton* c : run->card_hand->hand_slots()) {
      if (c->prompt_open()) asking = c;
      if (c->has_card() && c->is_visible() && !c->is_disabled()) cards.push_back(c);
    }
    if (asking && !chance(4)) {
      click(*asking);
      return true;
    }
    // Now and then the player changes their mind and presses the mode's button again.
    if (cards.empty() || chance(8)) {
      if (usable(mode_button(on))) press(mode_button(on));
      return true;
    }
    click(*cards[static_cast<std::size_t>(
        choices.randi_range(0, static_cast<int>(cards.size()) - 1))]);
    return true;
  }

  // TRADE, SHORT or SKIP, whichever the desk offers.
  void take_action() {
    hand_looks_left = -1;  // the next hand on the desk gets its own allowance
    RunView& v = run->view;
    const bool can_short = v.short_button->is_visible() && !v.short_button->is_disabled();
    const bool can_skip = v.skip_round_button->is_visible() && !v.skip_round_button->is_disabled();
    const int pick = choices.randi_range(0, 9);
    if (pick >= 8 && can_short)
      press(v.short_button);
    else if (pick >= 6 && can_skip)
      press(v.skip_round_button);
    else
      press(v.deal_button);
  }

  // The run's state as it must always be; each kind of fault is told once a run.
  std::vector<std::string> problems;
  int pile_checked_day = -1;
  void problem(const std::string& what) {
    for (const std::string& p : problems)
      if (p == what) return;
    problems.push_back(what);
    std::fprintf(stderr, "day %d: %s\n", run->calendar.today_rework_day(), what.c_str());
  }
  void check(bool at_report) {
    if (std::isnan(run->balance)) problem("the balance is not a number");
    if (std::isnan(run->tokens)) problem("the tokens are not a number");
    qm::CardHand& hand = *run->card_hand;
    const auto& full = hand.full_deck();
    std::vector<std::string> keys;
    int unlocked = 0;
    for (const qm::MySkillButton* c : hand.hand_slots()) {
      if (!c->has_card() || c->myindex == qm::MySkillButton::PLACEHOLDER_CARD) continue;
      if (c->mydictkey.empty()) continue;
      if (!c->remove_queued && !full.contains(c->mydictkey))
        problem("card " + std::to_string(c->myindex) + " in the hand has no deck entry");
      for (const std::string& k : keys)
        if (k == c->mydictkey) problem("card " + std::to_string(c->myindex) + " is held twice");
      keys.push_back(c->mydictkey);
      if (!c->is_locked) ++unlocked;
    }
    if (!at_report) return;
    if (unlocked > 0) problem("unlocked cards stay in the hand at the daily report");
    // The draw pile once a day: the deck's lookup is linear and the deck grows.
    const int today = run->calendar.today_rework_day();
    if (today == pile_checked_day) return;
    pile_checked_day = today;
    for (auto it = hand.current_remaining_deck().begin(); it != hand.current_remaining_deck().end();
         ++it)
      if (!full.contains(it.key())) problem("the draw pile holds a card the deck has not");
  }

  bool waiting_for_action() const {
    const eng::Button* trade = run->view.deal_button;
    return day->desk.button_controls_visible && trade->is_visible() && !trade->is_disabled() &&
           !day->desk.trade.greyed && !run->shop_loaded && run->tick_clock->queued_tick == 0 &&
           day->queue_count() > 0 && !cycle->daily_report() && !cycle->end_day_shop();
  }
};

std::string outcome_of(qm::ReportRules::Verdict verdict) {
  return std::string(qm::ReportRules::name(verdict));
}

}  // namespace

RunResult play_one_run(const RunOptions& options) {
  const auto started = std::chrono::steady_clock::now();
  eng::rng().seed(options.seed);
  qm::SaveNum::reset();
  qm::ItemDic::instance().reset_run_state();
  qm::SaveNum& setup = qm::SaveNum::instance();
  setup.current_char = 1;
  setup.difficulty = 0;
  setup.tutorial_enabled = false;
  setup.save_number = 1;

  Table table(options.seed);
  qm::MetaFile::startup();
  table.boot(options.step_s);
  // The player's setting that ends a hand mode after each action, either way.
  table.run->modify_reset = table.chance(2);
  if (options.target_mult != 1.0) {
    table.run->early_week_debt_mult *= options.target_mult;
    table.run->week_debt_mult *= options.target_mult;
    table.run->week_due_debt *= options.target_mult;
  }

  RunResult result;
  result.outcome = "stalled";
  MainScreen& run = *table.run;
  bool continued = false;
  // Frames between two looks at the screen: a player reacts, but not every frame.
  const double look_s = 0.25;
  const double limit_s = 60.0 * options.max_days;
  for (double t = 0; t < limit_s; t += look_s) {
    table.advance(look_s, options.step_s);
    const qm::dayend_report* report = table.cycle->daily_report();
    table.check(report != nullptr);
    const bool won_now = run.has_won() && !continued;
    const bool ascended_later = continued && report && report->settled &&
                                report->verdict == qm::ReportRules::Verdict::Ascended;
    if (run.game_over_triggered() || (won_now && !options.endless) || ascended_later) {
      result.outcome = report ? outcome_of(report->verdict) : "ended";
      if (continued) result.outcome = "endless-" + result.outcome;
      break;
    }
    if (won_now) {
      // Let the victory screen come up, then CONTINUE.
      if (!run.view.victory_screen->is_visible() || run.view.continue_button->is_disabled())
        continue;
      continued = true;
      run.view.continue_button->pressed.emit();
      continue;
    }
    if (run.calendar.today_rework_day() > options.max_days) {
      result.outcome = continued ? "endless-day-limit" : "day-limit";  // still playing: not a stall
      break;
    }
    if (qm::dayend_report* report = table.cycle->daily_report()) {
      if (report->settled && table.cycle->next_button_control->is_visible() &&
          !table.cycle->next_button->is_disabled())
        table.cycle->next_button->pressed.emit();
      continue;
    }
    if (auto* shop = dynamic_cast<qm::dayend_shop*>(table.cycle->end_day_shop())) {
      if (table.pill_gift_day != run.calendar.today_rework_day()) {
        table.pill_gift_day = run.calendar.today_rework_day();
        table.pills.shop_visit(run);
      }
      if (!table.pills.step(run, table.choices)) table.drive_shop(*shop);
      continue;
    }
    if (table.waiting_for_action()) {
      if (table.pills.step(run, table.choices)) continue;
      if (!table.hand_step()) table.take_action();
      continue;
    }
    if (!table.started) {
      // The run's first press opens the opening shop.
      table.started = true;
      table.press_start_day();
    }
  }
  const bool won_last = run.has_won() && !run.game_over_triggered();
  if (result.outcome == "stalled" && std::getenv("AUTOPLAY_DEBUG")) {
    const eng::Button* trade = run.view.deal_button;
    std::fprintf(stderr,
                 "stall: controls %d trade vis %d dis %d greyed %d shop_loaded %d ticking %d queue "
                 "%d report %d shop %d start vis %d dis %d\n",
                 table.day->desk.button_controls_visible, trade->is_visible(), trade->is_disabled(),
                 table.day->desk.trade.greyed, run.shop_loaded, run.tick_clock->queued_tick,
                 table.day->queue_count(), table.cycle->daily_report() != nullptr,
                 table.cycle->end_day_shop() != nullptr, run.view.start_day_button->is_visible(),
                 run.view.start_day_button->is_disabled());
  }
  result.days = run.calendar.today_rework_day() - (won_last ? 0 : 1);
  result.balance = run.game_over_triggered() || run.has_won() ? run.fin_score : run.balance;
  result.hand = table.counts;
  result.pills = table.pills.counts();
  result.problems = table.problems;
  result.seconds =
      std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
  return result;
}

}  // namespace autoplay
