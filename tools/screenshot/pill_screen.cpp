// The "pills" and "pill-menu" screens for screenshots: a started run screen with its
// first hand dealt and three pills in a row of four slots, the pointer resting on the
// last pill: "pills" shows its tooltip, "pill-menu" its USE and SELL menu after a click.
// The run lives in a temporary data folder: nothing of the player's is touched.
#include "pill_screen.h"

#include <memory>

#include "engine/core/input_event.h"
#include "engine/io/random.h"
#include "engine/io/temp_data_dir.h"
#include "engine/ui/gui_root.h"
#include "engine/ui/texture_rect.h"
#include "game/core/game_start.h"
#include "game/core/main_screen.h"
#include "game/title/save_num.h"
#include "game/turn/card_hand.h"
#include "game/turn/pill.h"
#include "game/turn/pill_row.h"

namespace {

class PillPreviewScreen : public eng::GuiRoot {
 public:
  PillPreviewScreen(eng::ScreenContext& context, bool open_menu)
      : eng::GuiRoot({1920.0f, 1080.0f}, "PillPreview"), open_menu_(open_menu) {
    qm::start_game_services(context);
    set_ui_theme(qm::game_theme(context));
    eng::rng().seed(20261231);
    qm::SaveNum& setup = qm::SaveNum::instance();
    setup.tutorial_enabled = false;
    setup.current_char = 1;
    setup.difficulty = 0;
    run_ = static_cast<qm::MainScreen*>(add_child(std::make_unique<qm::MainScreen>()));
    run_->booted.connect(this, [this] { stage(); });
  }

 private:
  void stage() {
    run_->calendar.set_remaining_tick(40);
    run_->signals.new_day_signal.emit();  // a started day: the chart is on show
    run_->card_hand->starting_hand();
    run_->pill_row->set_max_pill(4);
    run_->pill_row->add_new_pill(3);
    run_->pill_row->add_new_pill(13);
    qm::pill* last = run_->pill_row->add_new_pill(7);
    advance(0.0);  // lays the row out
    const eng::Vec2 at = last->pill_image->get_global_rect().center();
    eng::InputEvent hover;
    hover.kind = eng::InputEvent::Kind::MouseMotion;
    hover.position = at;
    push_input(hover);
    if (open_menu_) last->pressed_pill();
  }

  eng::TempDataDir data_;  // before the run screen, which writes its files there
  qm::MainScreen* run_ = nullptr;
  bool open_menu_;
};

}  // namespace

void register_pill_screens(eng::ScreenRegistry& registry) {
  registry.add("pills", [](eng::ScreenContext& context) -> std::unique_ptr<eng::Node> {
    return std::make_unique<PillPreviewScreen>(context, false);
  });
  registry.add("pill-menu", [](eng::ScreenContext& context) -> std::unique_ptr<eng::Node> {
    return std::make_unique<PillPreviewScreen>(context, true);
  });
}
