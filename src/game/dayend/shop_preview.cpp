#include "game/dayend/shop_preview.h"

#include <memory>
#include <string>

#include "game/core/game_start.h"
#include "game/core/main_screen.h"
#include "game/core/scene_library.h"
#include "game/core/the_top.h"
#include "game/dayend/day_cycle.h"

namespace qm {
namespace {

// The top-level scene going straight on to a run whose second day has just ended.
class ShopPreviewTop : public the_top {
 public:
  using the_top::the_top;

 protected:
  void _enter_tree() override {
    the_top::_enter_tree();
    _change_scene(std::string(scenes::MAIN));
    auto* run = dynamic_cast<MainScreen*>(get_screen());
    if (!run) return;
    run->booted.connect(run, [run] {
      run->calendar.set_today_rework_day(2);
      // As the report's Next opens it: in the day-end holder, the day's panels hidden.
      eng::start(run->day_cycle, run->day_cycle->load_day_end_shop());
    });
  }
};

}  // namespace

void register_shop_preview(eng::ScreenRegistry& registry) {
  registry.add("shop", [](eng::ScreenContext& context) -> std::unique_ptr<eng::Node> {
    start_game_services(context);
    auto top = std::make_unique<ShopPreviewTop>(game_theme(context));
    const ShopPreviewTop* shown = top.get();
    context.ready = [shown] {
      const auto* run = dynamic_cast<const MainScreen*>(shown->get_screen());
      return run && run->has_booted() && run->day_cycle && run->day_cycle->end_day_shop();
    };
    return top;
  });
}

}  // namespace qm
