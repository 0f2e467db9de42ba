#include "game/dayend/report_preview.h"

#include <memory>
#include <string>

#include "game/core/game_start.h"
#include "game/core/main_screen.h"
#include "game/core/scene_library.h"
#include "game/core/the_top.h"
#include "game/dayend/day_cycle.h"

namespace qm {
namespace {

struct PreparedDay {
  int day;
  double balance;
  double target;
};

// The top-level scene going straight on to a run whose prepared day has just ended.
class ReportPreviewTop : public the_top {
 public:
  ReportPreviewTop(eng::UiTheme theme, PreparedDay day) : the_top(std::move(theme)), day_(day) {}

 protected:
  void _enter_tree() override {
    the_top::_enter_tree();
    _change_scene(std::string(scenes::MAIN));
    auto* run = dynamic_cast<MainScreen*>(get_screen());
    if (!run) return;
    const PreparedDay d = day_;
    run->booted.connect(run, [run, d] {
      run->calendar.set_today_rework_day(d.day);
      run->balance = d.balance;
      run->week_due_debt = d.target;
      run->update_readouts();
      eng::start(run->day_cycle, run->day_cycle->_on_reroll_hand());
    });
  }

 private:
  PreparedDay day_;
};

void add(eng::ScreenRegistry& registry, const char* name, PreparedDay day) {
  registry.add(name, [day](eng::ScreenContext& context) -> std::unique_ptr<eng::Node> {
    start_game_services(context);
    return std::make_unique<ReportPreviewTop>(game_theme(context), day);
  });
}

}  // namespace

void register_report_preview(eng::ScreenRegistry& registry) {
  add(registry, "report", {3, 1800, 1400});
  add(registry, "report-friday", {5, 1500, 1400});
  add(registry, "gameover", {5, 900, 1400});
  add(registry, "victory", {30, 300000, 250000});
}

}  // namespace qm
