#include "game/core/game_start.h"

#include <mutex>

#include "engine/audio/audio_server.h"
#include "engine/io/files.h"
#include "engine/io/random.h"
#include "engine/io/translation.h"
#include "engine/platform/app.h"
#include "engine/platform/startup_phases.h"
#include "engine/text/font_table.h"
#include "game/cards/card_registry.h"
#include "game/catalogue/item_dic.h"
#include "game/core/booter.h"
#include "game/core/game_window.h"
#include "game/core/image_paths.h"
#include "game/core/main_screen.h"
#include "game/core/queue_preview.h"
#include "game/core/scene_library.h"
#include "game/core/services.h"
#include "game/core/the_top.h"
#include "game/dayend/report_preview.h"
#include "game/dayend/shop_preview.h"
#include "game/passives/passive_functions.h"
#include "game/save/global_settings.h"
#include "game/save/slot_folder.h"
#include "game/title/save_num.h"

namespace qm {

eng::UiTheme game_theme(eng::ScreenContext& context) {
  eng::UiTheme theme = eng::UiTheme::fallback();
  theme.fonts = &context.fonts;
  theme.icons = &context.icons;
  theme.face = eng::FontTable::default_face(eng::locale());
  theme.font_size = 24;
  return theme;
}

void prepare_catalogues() {
  static std::once_flag once;
  std::call_once(once, [] {
    PassiveEffects::instance();  // the passives' texts, for every screen that shows them
    register_card_files(ItemDic::instance().effects());
    // Data checks once per start: anything referred to but never defined is logged.
    ItemDic::instance().check_references();
    ItemDic::instance().check_effects();
    SaveNum::instance().check_references();
  });
}

void start_game_services(eng::ScreenContext& context) {
  context.held.push_back(std::make_shared<ScopedAudio>(&context.audio));
  context.held.push_back(std::make_shared<ScopedGameWindow>(context.window));
  // The music and sounds render on worker threads while the first screens are built;
  // the first lookup of one still rendering waits for it.
  eng::begin_startup_phase("synthesised audio");
  context.audio.library().preload_in_background();
  eng::begin_startup_phase("services");
  prepare_catalogues();  // done already when the window's start-up made them
  register_game_scenes(game_theme(context));
  check_pictures(context.icons);
}

void begin_launch() {
  eng::remove_stale_temp_files();
  // A save the last session was killed in the middle of is finished or undone.
  SlotFolder::recover_all();
  eng::rng().randomize();
}

void apply_window_settings(eng::AppOptions& options) {
  const global_settings settings = global_settings::read_record();
  options.width = settings.screen_res_x;
  options.height = settings.screen_res_y;
  options.fullscreen = settings.fullscreen;
}

std::unique_ptr<eng::Node> make_game_first_scene(eng::ScreenContext& context) {
  start_game_services(context);
  return std::make_unique<booter>(game_theme(context));
}

namespace {

// The top-level scene that goes straight on to the run screen, for pictures of a run.
class RunPreviewTop : public the_top {
 public:
  using the_top::the_top;

 protected:
  void _enter_tree() override {
    the_top::_enter_tree();
    _change_scene(std::string(scenes::MAIN));
  }
};

}  // namespace

void register_game_screens(eng::ScreenRegistry& registry) {
  registry.add("top", [](eng::ScreenContext& context) -> std::unique_ptr<eng::Node> {
    start_game_services(context);
    return std::make_unique<the_top>(game_theme(context));
  });
  registry.add("run", [](eng::ScreenContext& context) -> std::unique_ptr<eng::Node> {
    start_game_services(context);
    auto top = std::make_unique<RunPreviewTop>(game_theme(context));
    const RunPreviewTop* shown = top.get();
    context.ready = [shown] {
      const auto* run = dynamic_cast<const MainScreen*>(shown->get_screen());
      return run && run->has_booted();
    };
    return top;
  });
  // The run screen with its settings panel open over it.
  registry.add("settings", [](eng::ScreenContext& context) -> std::unique_ptr<eng::Node> {
    start_game_services(context);
    auto top = std::make_unique<RunPreviewTop>(game_theme(context));
    const RunPreviewTop* shown = top.get();
    context.ready = [shown] {
      auto* run = dynamic_cast<MainScreen*>(shown->get_screen());
      if (!run || !run->has_booted()) return false;
      run->settings_popup._on_settings_button_pressed();
      return true;
    };
    return top;
  });
  register_queue_preview(registry);
  register_shop_preview(registry);
  register_report_preview(registry);
}

}  // namespace qm
