// The run screen's helpers for screenshots, each over a started run screen with its first
// hand dealt: the deck viewer (the grid, the dimming, the page row and a copy's tooltip;
// or a large deck expanded), the quick restart's box, the tips window and the news
// channel (its channel screen, or a market prediction being written). The run lives
// in a temporary data folder: nothing of the player's is touched.
#include "helper_screens.h"

#include <functional>
#include <string>

#include <memory>

#include "engine/core/input_event.h"
#include "engine/io/random.h"
#include "engine/io/temp_data_dir.h"
#include "engine/ui/gui_root.h"
#include "game/core/game_start.h"
#include "engine/ui/spin_box.h"
#include "game/core/main_screen.h"
#include "game/profile/mychannel.h"
#include "game/profile/post_article.h"
#include "game/title/save_num.h"
#include "game/turn/card_hand.h"
#include "game/turn/deck_display.h"
#include "game/turn/my_skill_button.h"

namespace {

using Stage = std::function<void(qm::MainScreen&, eng::GuiRoot&)>;

class HelperPreviewScreen : public eng::GuiRoot {
 public:
  HelperPreviewScreen(eng::ScreenContext& context, Stage staging)
      : eng::GuiRoot({1920.0f, 1080.0f}, "HelperPreview"), staging_(std::move(staging)) {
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
    staging_(*run_, *this);
    staged_ = true;
  }

  Stage staging_;

  eng::TempDataDir data_;  // before the run screen, which writes its files there
  qm::MainScreen* run_ = nullptr;
  bool staged_ = false;
};

void open_deck(qm::MainScreen& run, eng::GuiRoot& root) {
  run.view.all_cards_button->pressed.emit();
  qm::deckdis* shown = run.deck_viewer.viewer();
  root.advance(0.0);  // lays the grid out
  if (!shown || shown->cards().empty()) return;
  eng::InputEvent hover;
  hover.kind = eng::InputEvent::Kind::MouseMotion;
  hover.position = shown->cards().front()->get_global_rect().center();
  root.push_input(hover);
}

void open_large_deck(qm::MainScreen& run, eng::GuiRoot&) {
  const nlohmann::ordered_json first = run.full_deck.begin().value();
  for (int i = 0; run.full_deck.size() < 45; ++i)
    run.full_deck["preview" + std::to_string(i)] = first;
  run.view.all_cards_button->pressed.emit();
  if (qm::deckdis* shown = run.deck_viewer.viewer()) shown->_on_expand_button_pressed();
}

void add(eng::ScreenRegistry& registry, std::string name, Stage stage) {
  registry.add(std::move(name),
               [stage](eng::ScreenContext& context) -> std::unique_ptr<eng::Node> {
                 auto screen = std::make_unique<HelperPreviewScreen>(context, stage);
                 const HelperPreviewScreen* shown = screen.get();
                 context.ready = [shown] { return shown->staged(); };
                 return screen;
               });
}

}  // namespace

void register_helper_screens(eng::ScreenRegistry& registry) {
  add(registry, "deck", open_deck);
  add(registry, "deck-expanded", open_large_deck);
  add(registry, "give-up", [](qm::MainScreen& run, eng::GuiRoot&) {
    run._on_surrender_button_pressed();
  });
  add(registry, "tips", [](qm::MainScreen& run, eng::GuiRoot&) {
    run.tips_window._on_tips_button_pressed();
  });
  add(registry, "news", [](qm::MainScreen& run, eng::GuiRoot&) { run._on_news_button_pressed(); });
  add(registry, "news-post", [](qm::MainScreen& run, eng::GuiRoot& root) {
    run._on_news_button_pressed();
    root.advance(0.0);
    if (auto* channel = dynamic_cast<qm::mychannel*>(run.news.loaded_channel))
      channel->_on_new_post_button_pressed();
    root.advance(0.0);
    if (auto* post = dynamic_cast<qm::post_article*>(run.news.loaded_channel)) {
      post->_on_change_post_type_prediction_pressed();
      post->select_prediction_spinbox->set_value(120.0);
    }
  });
}
