/*
 * Registers five named pictures, each of which boots a run, overwrites its day, balance and
 * target, and lets the run's own day-end code lead to the screen wanted. The registry keeps a
 * factory per name; the factory builds the top-level scene, which opens the main scene on entering
 * the tree and waits for the run's booted signal before touching its numbers. Meanwhile a
 * readiness check looks at the live run until the wanted screen is up.
 */
#include "game/dayend/report_preview.h"

#include <memory>
#include <string>

#include "game/core/game_start.h"
#include "game/core/main_screen.h"
#include "game/core/scene_library.h"
#include "game/core/the_top.h"
#include "engine/ui/button.h"
#include "engine/ui/rich_text_label.h"
#include "game/dayend/day_cycle.h"
#include "game/dayend/dayend_report.h"
#include "game/save/meta_file.h"

namespace qm {
namespace {

// What is on show once the prepared day has ended.
enum class Shows { Report, Inflation, GameOver, Victory };

struct PreparedDay {
  int day;
  double balance;
  double target;
  Shows shows = Shows::Report;
};

// Tells from the run's live state whether the picture can be taken. Inflation needs more than an
// existing report: its second page's title must be visible too.
bool on_show(const MainScreen& run, Shows shows) {
  if (!run.has_booted() || !run.day_cycle) return false;
  switch (shows) {
    case Shows::Report:
      return run.day_cycle->daily_report() != nullptr;
    case Shows::Inflation: {
      const dayend_report* report = run.day_cycle->daily_report();
      return report && report->inflation_title->is_visible();
    }
    case Shows::GameOver:
      return run.view.gameover_screen && run.view.gameover_screen->is_visible();
    case Shows::Victory:
      return run.view.victory_screen && run.view.victory_screen->is_visible();
  }
  return false;
}

// The top-level scene going straight on to a run whose prepared day has just ended.
class ReportPreviewTop : public the_top {
 public:
  ReportPreviewTop(eng::UiTheme theme, PreparedDay day) : the_top(std::move(theme)), day_(day) {}

 protected:
  void _enter_tree() override {
    the_top::_enter_tree();
    // The title makes the meta file before any run; without it a win unlocks nothing.
    MetaFile::startup();
    _change_scene(std::string(scenes::MAIN));
    auto* run = dynamic_cast<MainScreen*>(get_screen());
    if (!run) return;
    // Copied so that the handler, which runs later, carries its own numbers.
    const PreparedDay d = day_;
    run->booted.connect(run, [run, d] {
      run->calendar.set_today_rework_day(d.day);
      run->balance = d.balance;
      run->week_due_debt = d.target;
      run->update_readouts();
      // The second page is Next's once the settlement is over.
      if (d.shows == Shows::Inflation) {
        // Connected before the day end starts below, so the opening cannot be missed; the report
        // is fetched inside the handler because it need not exist earlier.
        run->day_cycle->report_opened.connect(run, [run] {
          dayend_report* report = run->day_cycle->daily_report();
          report->settled_signal.connect(
              report, [run] { run->day_cycle->next_button->pressed.emit(); });
        });
      }
      eng::start(run->day_cycle, run->day_cycle->_on_reroll_hand());
    });
  }

 private:
  PreparedDay day_;
};

void add(eng::ScreenRegistry& registry, const char* name, PreparedDay day) {
  registry.add(name, [day](eng::ScreenContext& context) -> std::unique_ptr<eng::Node> {
    start_game_services(context);
    auto top = std::make_unique<ReportPreviewTop>(game_theme(context), day);
    // Ownership leaves with the return, so the check keeps a plain pointer, usable only while that
    // node lives.
    const ReportPreviewTop* shown = top.get();
    context.ready = [shown, day] {
      const auto* run = dynamic_cast<const MainScreen*>(shown->get_screen());
      return run && on_show(*run, day.shows);
    };
    return top;
  });
}

}  // namespace

// Day 3 is no multiple of 5 and so ordinary; on day 5, a Friday, 1500 meets the target of 1400 and
// 900 misses it.
void register_report_preview(eng::ScreenRegistry& registry) {
  add(registry, "report", {3, 1800, 1400});
  add(registry, "report-friday", {5, 1500, 1400});
  add(registry, "report-inflation", {5, 1500, 1400, Shows::Inflation});
  add(registry, "gameover", {5, 900, 1400, Shows::GameOver});
  add(registry, "victory", {30, 300000, 250000, Shows::Victory});
}

}  // namespace qm
