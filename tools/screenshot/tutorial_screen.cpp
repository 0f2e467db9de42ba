/*
 * Plays a tutorial run through its own controls until the step code reaches a chosen target, then
 * reports the screen ready for its picture. Each registered name carries one target, and its
 * factory builds a run with the tutorial switched on. Every frame makes at most one move towards
 * the target, and the time spent settled on it decides the readiness that context.ready reads.
 */
#include "tutorial_screen.h"

#include <memory>

#include "engine/io/random.h"
#include "engine/io/temp_data_dir.h"
#include "engine/ui/button.h"
#include "engine/ui/gui_root.h"
#include "game/core/game_start.h"
#include "game/core/main_screen.h"
#include "game/dayend/day_cycle.h"
#include "game/dayend/dayend_shop.h"
#include "game/save/meta_file.h"
#include "game/title/save_num.h"
#include "game/tutorial/tutorial_class.h"
#include "game/tutorial/tutorial_steps.h"

namespace {

// Emitting a button's signal directly does not pass through mouse or key input, so this checks
// first that a player could press it. Null counts as not usable.
bool usable(const eng::Button* b) {
  return b && b->is_visible_in_tree() && !b->is_disabled();
}

class TutorialPreviewScreen : public eng::GuiRoot {
 public:
  TutorialPreviewScreen(eng::ScreenContext& context, int target)
      : eng::GuiRoot({1920.0f, 1080.0f}, "TutorialPreview"), target_(target) {
    qm::start_game_services(context);
    set_ui_theme(qm::game_theme(context));
    eng::rng().seed(20261231);
    qm::MetaFile::save_global();
    qm::SaveNum& setup = qm::SaveNum::instance();
    setup.tutorial_enabled = true;
    setup.current_char = 1;
    setup.difficulty = 0;
    run_ = static_cast<qm::MainScreen*>(add_child(std::make_unique<qm::MainScreen>()));
  }

  // The step reached, its text typed in and its controls lifted.
  bool staged() const {
    // With frames of 0.25 seconds the sum goes 0.25, 0.5, 0.75, and the third frame is the first
    // to pass.
    return step() == target_ && run_->tutorial && !run_->tutorial->presenting() &&
           settled_ > 0.5;
  }

  void _process(double dt) override {
    GuiRoot::_process(dt);
    if (!run_->has_booted() || !run_->tutorial) return;
    qm::tutorial_class& layer = *run_->tutorial;
    // Any frame off the target, or still presenting, puts the time back to zero, so only an
    // unbroken wait counts.
    settled_ = step() == target_ && !layer.presenting() ? settled_ + dt : 0.0;
    // Step codes are compared as rising numbers. For target 80 this returns at step 80, so the
    // branch for that step below runs only on the way to later targets.
    if (step() >= target_) return;
    // The player follows the supervisor, as a first player would.
    if (layer.is_visible_in_tree() && usable(layer.tutorial_next_button) && layer.next_shown()) {
      layer.tutorial_next_button->pressed.emit();
    } else if (step() == 60 && usable(run_->view.start_day_button)) {
      run_->view.start_day_button->pressed.emit();
    } else if (step() == 80) {
      // This only brings up the next button; the first branch presses it on a later frame.
      layer.show_next(true);  // as when a card is pointed at
    } else if (step() == 110 && usable(run_->view.deal_button)) {
      run_->view.deal_button->pressed.emit();
    } else if (step() == 170 && usable(run_->day_cycle->next_button) &&
               run_->day_cycle->next_button_control->is_visible_in_tree()) {
      run_->day_cycle->next_button->pressed.emit();
    }
  }

 private:
  int step() const { return qm::TutorialSteps::code_of(run_->tuto_current_step); }

  eng::TempDataDir data_;  // before the run screen, which writes its files there
  qm::MainScreen* run_ = nullptr;
  int target_;
  double settled_ = 0.0;
};

void add(eng::ScreenRegistry& registry, const char* name, int target) {
  registry.add(name, [target](eng::ScreenContext& context) -> std::unique_ptr<eng::Node> {
    auto screen = std::make_unique<TutorialPreviewScreen>(context, target);
    // Taken before the screen is handed over; the check may use it while the returned node lives.
    const TutorialPreviewScreen* shown = screen.get();
    context.ready = [shown] { return shown->staged(); };
    return screen;
  });
}

}  // namespace

void register_tutorial_screens(eng::ScreenRegistry& registry) {
  add(registry, "tutorial", 10);
  add(registry, "tutorial-hand", 80);
  add(registry, "tutorial-trade", 130);
  add(registry, "tutorial-shop", 190);
}
