#include "autoplay_run.h"

#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <tuple>
#include <vector>

#include "engine/core/scene_tree.h"
#include "engine/io/files.h"
#include "engine/io/log.h"
#include "engine/io/random.h"
#include "engine/ui/button.h"
#include "game/catalogue/item_dic.h"
#include "game/core/main_screen.h"
#include "game/dayend/day_cycle.h"
#include "game/dayend/dayend_report.h"
#include "game/dayend/dayend_shop.h"
#include "game/passives/passive_dic.h"
#include "game/save/global_settings.h"
#include "game/save/meta_file.h"
#include "game/save/sl.h"
#include "game/title/custom_lists.h"
#include "game/title/save_num.h"
#include "game/title/save_slots.h"
#include "game/turn/card_hand.h"
#include "game/turn/day_play.h"
#include "game/turn/tick_clock.h"
#include "game/tutorial/tutorial_class.h"
#include "run_checks.h"
#include "run_table.h"
#include "tutorial_play.h"
#include "strategy.h"
#include "tutorial_play.h"

namespace autoplay {
namespace {

using qm::MainScreen;
using Verdict = qm::ReportRules::Verdict;

// Game time with nothing on the screen leading on and nothing changing (no candle, no
// phase, no money) before the run counts as at a dead end: longer than any animation
// between two phases or any pause between two candles.
constexpr double DEAD_END_S = 30.0;
// Frames between two looks at the screen: a player reacts, but not every frame.
constexpr double LOOK_S = 0.25;

double cpu_now() { return static_cast<double>(std::clock()) / CLOCKS_PER_SEC; }

// What changes whenever the run moves on, however little.
using Progress = std::tuple<int, long, const void*, int, int, int, double, double>;

// The run as it goes: what the checks and the summary need to follow.
struct Watch {
  std::uint64_t seed = 0;
  long candles = 0;     // in the run
  int day_candles = 0;  // today's, the tick the checks name
  int day = 0;
  std::string fault;    // the first broken invariant, with where it broke
  // Whether the report on screen has been checked and its verdict counted. A day
  // always passes without a report, which starts the next one afresh (its node may sit
  // where the last one did, and the calendar may have moved on before it settles).
  bool report_checked = false;
  bool report_counted = false;
  int target_scaled_day = 0;  // the last week's first day whose new target was scaled

  void broke(const std::string& what) {
    if (!fault.empty() || what.empty()) return;
    fault = "seed " + std::to_string(seed) + " day " + std::to_string(day) + " tick " +
            std::to_string(day_candles) + ": " + what;
  }
};

// A report on the eve of a week sets that week's target as it settles: scaled once, also
// when a reload brings the same report back.
void scale_new_target(Table& table, double target_mult, Watch& watch) {
  const int day = table.run().calendar.today_rework_day();
  if (target_mult == 1.0 || !qm::ReportRules::is_week_start(day) || watch.target_scaled_day == day)
    return;
  watch.target_scaled_day = day;
  table.cycle().set_week_due_debt(table.run().week_due_debt * target_mult);
}

// A key of the draw pile written into the discard pile as well: one card in two places.
void plant_duplicate_key(MainScreen& run) {
  qm::CardHand& hand = *run.card_hand;
  auto& draw = hand.current_remaining_deck();
  if (draw.empty()) return;
  hand.current_trash_deck()[draw.begin().key()] = draw.begin().value();
}

Progress progress_of(Table& t, long candles) {
  MainScreen& run = t.run();
  const qm::dayend_shop* shop = t.shop();
  const void* screen = t.cycle().daily_report() ? static_cast<const void*>(t.cycle().daily_report())
                                                : static_cast<const void*>(shop);
  return {run.calendar.today_rework_day(),
          candles,
          screen,
          shop ? static_cast<int>(shop->phase()) : -1,
          t.day().queue_count(),
          run.tick_clock->queued_tick,
          run.balance,
          run.tokens};
}

}  // namespace

std::optional<StrategyKind> strategy_named(std::string_view name) {
  for (StrategyKind k : {StrategyKind::greedy, StrategyKind::random, StrategyKind::monkey})
    if (strategy_name(k) == name) return k;
  return std::nullopt;
}

std::string_view strategy_name(StrategyKind kind) {
  switch (kind) {
    case StrategyKind::greedy:
      return "greedy";
    case StrategyKind::random:
      return "random";
    case StrategyKind::monkey:
      return "monkey";
  }
  return "greedy";
}

HandActionCounts& HandActionCounts::operator+=(const HandActionCounts& o) {
  modes += o.modes;
  clicks += o.clicks;
  moves += o.moves;
  discards += o.discards;
  upgrades += o.upgrades;
  rots += o.rots;
  refusals += o.refusals;
  prompts += o.prompts;
  return *this;
}

bool has_character(int character) {
  const qm::SaveNum& tables = qm::SaveNum::instance();
  return tables.char_info.contains(std::to_string(character)) && tables.deck(character) != nullptr;
}

bool has_difficulty(int difficulty) {
  return qm::SaveNum::instance().all_difficulties.contains(std::to_string(difficulty));
}

namespace {

void give_start_perks(Table& table, int count) {
  const qm::PassiveDic& dic = qm::PassiveDic::instance();
  std::vector<std::string> pool = dic.norm_pool;
  pool.insert(pool.end(), dic.rare_pool.begin(), dic.rare_pool.end());
  pool.insert(pool.end(), dic.legendary_pool.begin(), dic.legendary_pool.end());
  pool.insert(pool.end(), dic.cursed_pool.begin(), dic.cursed_pool.end());
  if (pool.empty()) return;
  for (int i = 0; i < count; ++i) {
    const std::string& id = pool[static_cast<std::size_t>(table.pick(static_cast<int>(pool.size())))];
    eng::log_info("autoplay: start perk " + id);  // --verbose names them, to replay a run
    table.run().add_new_passive_button(std::stoi(id));
  }
}

// A custom run as a player may build it in the editor: a deck of cards from the
// collection's lists, a perk or two, and the options, all drawn by the player's choices.
void choose_custom_run(Table& table) {
  qm::SaveNum& setup = qm::SaveNum::instance();
  const qm::ItemDic& cards = qm::ItemDic::instance();
  std::vector<int> offers;
  for (const auto& [name, list] : cards.collection_lists())
    for (int id : *list)
      if (cards.effects().has_function(id, qm::CardHook::active_item)) offers.push_back(id);
  if (offers.empty()) return;
  const int deck_size = 6 + table.pick(10);
  for (int i = 0; i < deck_size; ++i)
    qm::CustomLists::add_card(setup.custom_deck,
                              offers[static_cast<std::size_t>(table.pick(static_cast<int>(offers.size())))]);
  const std::vector<std::string> perks = qm::PassiveDic::instance().custom_picker_list();
  for (int i = table.pick(3); i > 0 && !perks.empty(); --i)
    qm::CustomLists::add_perk(setup.custom_passives,
                              std::stoi(perks[static_cast<std::size_t>(table.pick(static_cast<int>(perks.size())))]));
  setup.cus_all_pool = table.chance(2);
  setup.cus_short_sell = table.chance(2);
  setup.cus_can_skip_card_sel = table.chance(2);
  setup.cus_stacking_balance = table.chance(3);
  setup.cus_fluid_target_based_on_balance = setup.cus_stacking_balance && table.chance(2);
  setup.cus_deduct_balance = setup.cus_stacking_balance && table.chance(2);
  // The editor's sliders: -0.5 to 2.0 in tenths.
  setup.cus_early_week_debt_mult = (table.pick(26) - 5) / 10.0;
  setup.cus_week_debt_mult = (table.pick(26) - 5) / 10.0;
}

}  // namespace

RunResult play_one_run(const RunOptions& options) {
  const double cpu_started = cpu_now();
  eng::rng().seed(options.seed);
  qm::SaveNum::reset();
  qm::ItemDic::instance().reset_run_state();
  qm::SaveNum& setup = qm::SaveNum::instance();
  setup.current_char = options.character;
  setup.difficulty = options.difficulty;
  setup.tutorial_enabled = options.tutorial;
  setup.save_number = 1;

  Table table(options.seed);
  if (options.character == qm::SaveSlots::CUSTOM_CHAR) choose_custom_run(table);
  std::unique_ptr<Strategy> player = make_strategy(options);
  // Every player uses and sells its pills the same way, through the pill buttons, and
  // shops the same way once the day's cards are chosen.
  PillPlay pills;
  ShopPlay shopping;
  NewsPlay news;
  TutorialPlay tutorial;
  qm::MetaFile::startup();
  table.boot(options.step_s);
  // The run screen on the table now (a reload replaces it).
  const auto run = [&table]() -> MainScreen& { return table.run(); };
  // The chart's tool panel shown, as with the advanced chart options on, so the pointer
  // players reach its pen, zoom and separator toggle.
  qm::global_settings::update_file({{"advanced_chart_options", true}});
  run().setup_settings();
  // The player's setting that ends a hand mode after each action, either way.
  run().modify_reset = table.chance(2);
  if (options.start_perks > 0) give_start_perks(table, options.start_perks);
  // Every target is scaled as the game sets it: the first here, each later one as the
  // report that sets it settles (scale_new_target), and the one going on after a victory.
  // Scaling the run's target factors instead would miss what perks add to them or set
  // them to.
  if (options.target_mult != 1.0)
    table.cycle().set_week_due_debt(run().week_due_debt * options.target_mult);

  RunResult result;
  result.outcome = "stalled";
  Watch watch;
  watch.seed = options.seed;
  watch.day = run().calendar.today_rework_day();
  const auto watch_run = [&] {
    run().signals.bar_genned.connect(&run(), [&] {
      ++watch.candles;
      ++watch.day_candles;
      if (options.checks) watch.broke(check_candle(run()));
    });
    run().signals.new_day_signal.connect(&run(), [&] {
      watch.day = run().calendar.today_rework_day();
      watch.day_candles = 0;
    });
  };
  watch_run();
  int reload_at = options.reload_every;
  if (const char* keep = std::getenv("AUTOPLAY_KEEP_SAVES")) {
    const std::filesystem::path folder(keep);
    table.saved = [&table, folder, seed = options.seed] {
      const eng::TextRead file = eng::read_text(qm::sl::slot_file(1));
      if (!file.ok()) return;
      std::ofstream out(folder / ("run-" + std::to_string(seed) + "-" +
                                  std::to_string(table.saves()) + ".save"));
      out << file.text;
    };
  }

  // A tutorial run starts its first day when the tutorial asks for it.
  bool started = options.tutorial;
  bool continued = false;
  int victory_day = 0;
  double stuck_s = 0;
  Progress last_progress{};
  const double limit_s = 60.0 * options.max_days;
  for (double t = 0; t < limit_s; t += LOOK_S) {
    player->stray_input(table);
    table.advance(LOOK_S, options.step_s);
    // Only where the game keeps the slot: a run that does not save yet (a new run before
    // its first shop, on day 1 at difficulty 6 until the week's event is taken) is
    // discarded by the leaving, and there is nothing to come back to.
    if (options.reload_every > 0 && table.saves() >= reload_at && run().can_save &&
        !run().game_over_triggered() && !(run().has_won() && !continued)) {
      // The player quits at a save point and comes back: the run must be the one saved.
      reload_at = table.saves() + options.reload_every;
      table.reload(options.step_s);
      result.reloads += 1;
      watch_run();
      if (options.checks) watch.broke(check_reload(run(), table.left_file));
    }
    watch.day = run().calendar.today_rework_day();
    qm::dayend_report* report = table.cycle().daily_report();

    if (!report) watch.report_checked = watch.report_counted = false;
    if (report && !watch.report_checked) {
      watch.report_checked = true;
      if (options.plant == PlantedFault::duplicate_key && watch.day == 2) plant_duplicate_key(run());
      if (options.checks) watch.broke(check_day(run(), table.data_dir()));
      result.targets.emplace_back(watch.day, run().week_due_debt);
      if (options.target_mult != 1.0)
        report->settled_signal.connect(report, [&table, &options, &watch] {
          scale_new_target(table, options.target_mult, watch);
        });
    }
    if (report && report->settled && !watch.report_counted) {
      watch.report_counted = true;
      if (report->verdict == Verdict::Passed || report->verdict == Verdict::Promoted)
        result.weeks_won += 1;
    }
    if (!watch.fault.empty()) {
      result.outcome = "broken";
      break;
    }
    if (options.plant == PlantedFault::dead_end && started) {
      const qm::dayend_shop* shop = table.shop();
      if (!shop || shop->phase() != qm::dayend_shop::Phase::CardChoice)
        run().view.start_day_button->set_disabled(true);
    }
    if (options.checks) {
      // Nothing leads on and nothing changes: the player would be left at a dead end.
      const Progress now = progress_of(table, watch.candles);
      const bool moved = now != last_progress;
      last_progress = now;
      stuck_s = moved || table.can_move_on() ? 0 : stuck_s + LOOK_S;
      if (stuck_s >= DEAD_END_S) {
        watch.broke("no way on: no enabled control leads to the next phase and nothing plays");
        result.outcome = "dead-end";
        break;
      }
    }

    if (run().has_won() && !victory_day) {
      victory_day = watch.day;
      result.victory = true;
      // The victory day's target was met, whether or not its report has settled yet.
      if (!watch.report_counted) {
        watch.report_counted = true;
        result.weeks_won += 1;
      }
    }
    const bool won_now = run().has_won() && !continued;
    const bool ascended_later =
        continued && report && report->settled && report->verdict == Verdict::Ascended;
    if (run().game_over_triggered() || (won_now && !options.endless) || ascended_later) {
      result.outcome = report ? std::string(qm::ReportRules::name(report->verdict)) : "ended";
      if (continued) result.outcome = "endless-" + result.outcome;
      break;
    }
    if (won_now) {
      // Let the victory screen come up, then CONTINUE.
      if (!run().view.victory_screen->is_visible() || run().view.continue_button->is_disabled())
        continue;
      continued = true;
      run().view.continue_button->pressed.emit();
      // Going on sets the next target at once.
      if (options.target_mult != 1.0)
        table.cycle().set_week_due_debt(run().week_due_debt * options.target_mult);
      continue;
    }
    if (watch.day > options.max_days) {
      result.outcome = continued ? "endless-day-limit" : "day-limit";  // still playing
      break;
    }
    // The tutorial spans three days; by the fifth it must have handed the run over.
    if (options.tutorial && run().tutorial_enabled && watch.day >= 5) {
      watch.broke("the tutorial never reached its end");
      result.outcome = "broken";
      break;
    }
    if (tutorial.step(table)) continue;
    if (report) {
      if (report->settled && table.cycle().next_button_control->is_visible() &&
          !table.cycle().next_button->is_disabled())
        table.cycle().next_button->pressed.emit();
      continue;
    }
    if (qm::dayend_shop* shop = table.shop()) {
      if (!pills.step(run(), table.choices()) && !shopping.step(table, *shop))
        player->shop(table, *shop);
      continue;
    }
    // The first day's chart opening up: a post then still has candles to bend.
    if (started && news.step(run(), table.choices())) continue;
    if (table.paused()) {
      table.press_play();
      continue;
    }
    if (table.waiting_for_action()) {
      if (pills.step(run(), table.choices())) continue;
      if (!player->hand_step(table)) player->take_action(table);
      continue;
    }
    if (!started || !run().shop_loaded) {
      // The run's first press opens the opening shop; the next, once it has closed,
      // opens day 1.
      started = true;
      table.press_start_day();
    }
  }
  const bool won_last = run().has_won() && !run().game_over_triggered();
  if ((result.outcome == "stalled" || result.outcome == "dead-end") && std::getenv("AUTOPLAY_DEBUG")) {
    const qm::dayend_shop* shop = table.shop();
    if (run().tutorial_enabled)
      std::fprintf(stderr, "tutorial step %g, layer shown %d, Next offered %d\n",
                   static_cast<double>(run().tuto_current_step), run().tutorial->is_visible_in_tree(),
                   run().tutorial->next_shown());
    std::fprintf(stderr, "shop phase %d confirm %d nega %zu posi %zu\n",
                 shop ? static_cast<int>(shop->phase()) : -1, shop ? shop->confirm_enabled() : 0,
                 shop ? shop->nega_add_target().size() : 0, shop ? shop->posi_add_target().size() : 0);
    const eng::Button* trade = run().view.deal_button;
    std::fprintf(stderr,
                 "stall: controls %d trade vis %d dis %d greyed %d shop_loaded %d ticking %d queue "
                 "%d report %d shop %d start vis %d dis %d\n",
                 table.day().desk.button_controls_visible, trade->is_visible(), trade->is_disabled(),
                 table.day().desk.trade.greyed, run().shop_loaded, run().tick_clock->queued_tick,
                 table.day().queue_count(), table.cycle().daily_report() != nullptr,
                 table.cycle().end_day_shop() != nullptr, run().view.start_day_button->is_visible(),
                 run().view.start_day_button->is_disabled());
  }
  result.days = run().calendar.today_rework_day() - (won_last ? 0 : 1);
  if (victory_day) result.endless_days = std::max(0, result.days - victory_day);
  result.balance = run().game_over_triggered() || run().has_won() ? run().fin_score : run().balance;
  result.hand = table.counts;
  result.pills = pills.counts();
  result.shop = shopping.counts();
  result.news = news.counts();
  result.fault = watch.fault;
  if (!result.fault.empty()) result.last_events = player->last_events();
  if (options.title_tour && result.fault.empty()) {
    const double tour_started = cpu_now();
    std::string fault;
    result.title = tour_title(table, options.step_s, fault);
    result.tour_cpu_seconds = cpu_now() - tour_started;
    if (!fault.empty()) {
      result.outcome = "broken";
      result.fault = fault;
    }
  }
  result.cpu_seconds = cpu_now() - cpu_started;
  return result;
}

}  // namespace autoplay
