// The "deck" screen for screenshots: a started run screen with its first hand dealt and
// the deck viewer open on the whole deck, the pointer on its first card, so the grid,
// the dimming, the page row and a copy's tooltip can be checked headless. The run lives
// in a temporary data folder: nothing of the player's is touched.
#include "deck_screen.h"

#include <memory>

#include "engine/core/input_event.h"
#include "engine/io/random.h"
#include "engine/io/temp_data_dir.h"
#include "engine/ui/gui_root.h"
#include "game/core/game_start.h"
#include "game/core/main_screen.h"
#include "game/title/save_num.h"
#include "game/turn/card_hand.h"
#include "game/turn/deck_display.h"
#include "game/turn/my_skill_button.h"

namespace {

class DeckPreviewScreen : public eng::GuiRoot {
 public:
  explicit DeckPreviewScreen(eng::ScreenContext& context)
      : eng::GuiRoot({1920.0f, 1080.0f}, "DeckPreview") {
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
    run_->signals.new_day_signal.emit();
    run_->card_hand->starting_hand();
    run_->view.all_cards_button->pressed.emit();
    qm::deckdis* shown = run_->deck_viewer.viewer();
    advance(0.0);  // lays the grid out
    if (shown && !shown->cards().empty()) {
      eng::InputEvent hover;
      hover.kind = eng::InputEvent::Kind::MouseMotion;
      hover.position = shown->cards().front()->get_global_rect().center();
      push_input(hover);
    }
    staged_ = true;
  }

  eng::TempDataDir data_;  // before the run screen, which writes its files there
  qm::MainScreen* run_ = nullptr;
  bool staged_ = false;
};

}  // namespace

void register_deck_screen(eng::ScreenRegistry& registry) {
  registry.add("deck", [](eng::ScreenContext& context) -> std::unique_ptr<eng::Node> {
    auto screen = std::make_unique<DeckPreviewScreen>(context);
    const DeckPreviewScreen* shown = screen.get();
    context.ready = [shown] { return shown->staged(); };
    return screen;
  });
}
