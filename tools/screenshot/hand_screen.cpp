// The "hand" screen for screenshots: a started run screen with its first hand dealt, a
// few passives held, MOVE switched on and the pointer resting on the first card, so the
// tooltip, the held-passive icons and the mode mark with its cost can be checked
// headless. The run lives in a temporary data folder: nothing of the player's is touched.
#include "hand_screen.h"

#include <memory>

#include "engine/core/input_event.h"
#include "engine/io/random.h"
#include "engine/io/temp_data_dir.h"
#include "engine/ui/gui_root.h"
#include "game/core/game_start.h"
#include "game/core/main_screen.h"
#include "game/title/save_num.h"
#include "game/turn/card_hand.h"
#include "game/turn/hand_modes.h"
#include "game/turn/my_skill_button.h"

namespace {

class HandPreviewScreen : public eng::GuiRoot {
 public:
  explicit HandPreviewScreen(eng::ScreenContext& context)
      : eng::GuiRoot({1920.0f, 1080.0f}, "HandPreview") {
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

  bool staged() const { return staged_; }

 private:
  void stage() {
    run_->calendar.set_remaining_tick(40);
    run_->signals.new_day_signal.emit();  // a started day: the chart is on show
    run_->card_hand->starting_hand();
    run_->all_passive_indexes = {2002, 2049, 2006, 2018};
    run_->tokens = 12;
    run_->hand_modes.set_hand_modify_cost(2);
    run_->hand_modes._on_move_mode_button_pressed();
    qm::MySkillButton* first = run_->card_hand->hand_slots().front();
    advance(0.0);  // lays the hand out
    eng::InputEvent hover;
    hover.kind = eng::InputEvent::Kind::MouseMotion;
    hover.position = first->get_global_rect().center();
    push_input(hover);
    staged_ = true;
  }

  eng::TempDataDir data_;  // before the run screen, which writes its files there
  qm::MainScreen* run_ = nullptr;
  bool staged_ = false;
};

}  // namespace

void register_hand_screen(eng::ScreenRegistry& registry) {
  registry.add("hand", [](eng::ScreenContext& context) -> std::unique_ptr<eng::Node> {
    auto screen = std::make_unique<HandPreviewScreen>(context);
    const HandPreviewScreen* shown = screen.get();
    context.ready = [shown] { return shown->staged(); };
    return screen;
  });
}
