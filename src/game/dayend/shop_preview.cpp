#include "game/dayend/shop_preview.h"

#include <memory>
#include <string>

#include "engine/core/scene_tree.h"
#include "game/core/game_start.h"
#include "game/core/main_screen.h"
#include "game/core/scene_library.h"
#include "game/core/the_top.h"
#include "game/dayend/day_cycle.h"
#include "game/dayend/dayend_shop.h"
#include "game/turn/day_play.h"

namespace qm {
namespace {

// How far into the shop the preview goes.
enum class ShopStage {
  CardChoice,
  RealShop,
  Pack,
  PickCard,
  WeeklyEvent,
  AddType,
  Gift,
  RemoveType,
  Reloaded,  // the card choice saved, and the run screen started again over its file
};

// Time for the shop's save a second after it opens.
constexpr double SAVED_AFTER_S = 1.5;

constexpr double PREVIEW_TOKENS = 60;

// The top-level scene going straight on to a run whose second day has just ended.
class ShopPreviewTop : public the_top {
 public:
  ShopPreviewTop(const eng::UiTheme& theme, ShopStage stage) : the_top(theme), stage_(stage) {}

  // The run screen on show is the one that loaded the saved shop.
  bool reloaded() const { return reloaded_; }

 protected:
  void _enter_tree() override {
    the_top::_enter_tree();
    _change_scene(std::string(scenes::MAIN));
    auto* run = dynamic_cast<MainScreen*>(get_screen());
    if (!run) return;
    const ShopStage stage = stage_;
    ShopPreviewTop* top = this;
    run->booted.connect(run, [run, stage, top] {
      // A week's first shop for the weekly event and the type removal, the opening shop
      // for the type choice, else the second day's.
      const bool week_start = stage == ShopStage::WeeklyEvent || stage == ShopStage::RemoveType;
      const bool opening = stage == ShopStage::AddType || stage == ShopStage::Gift;
      run->calendar.set_today_rework_day(week_start ? 6 : opening ? 1 : 2);
      run->position_fields.set_tokens(PREVIEW_TOKENS);
      // Five types: the removal shows all its places.
      if (stage == ShopStage::RemoveType) run->set_id_pool({0, 1, 2, 3, 4});
      // As the report's Next opens it: in the day-end holder, the day's panels hidden;
      // after a day, the report has put away the trade buttons and shown the day's change,
      // and the day's trade has left the hand modes off until the next hand.
      if (!opening) {
        run->day_cycle->hide_trade_buttons();
        run->day_cycle->show_day_price_change();
        run->day_play->lock_hand_modes();
      }
      eng::start(run->day_cycle, run->day_cycle->load_day_end_shop());
      if (stage == ShopStage::Reloaded) {
        run->can_save = true;  // as the opening shop, skipped here, would have left it
        run->get_tree()->wait(run, SAVED_AFTER_S, [top] {
          top->reloaded_ = true;
          top->_change_scene(std::string(scenes::MAIN));
        });
        return;
      }
      if (stage == ShopStage::CardChoice || stage == ShopStage::WeeklyEvent ||
          stage == ShopStage::AddType)
        return;
      if (stage == ShopStage::Gift || stage == ShopStage::RemoveType) {
        run->get_tree()->wait(run, 0.5, [run, stage] {
          auto* shop = dynamic_cast<dayend_shop*>(run->day_cycle->end_day_shop());
          if (!shop) return;
          if (stage == ShopStage::RemoveType) {
            shop->_on_confirm_event_button_pressed();
            shop->toggle_delete_place(2, true);
            shop->show_delete_place_tooltip(2);
            return;
          }
          shop->toggle_pool_choice(1, true);
          shop->_on_confirm_pool_button_pressed();
          shop->show_gift_tooltip();
        });
        return;
      }
      // Once the shop is up, its cards confirmed (and for the pack, one bought).
      run->get_tree()->wait(run, 0.5, [run, stage] {
        auto* shop = dynamic_cast<dayend_shop*>(run->day_cycle->end_day_shop());
        if (!shop) return;
        shop->toggle_slot(1);
        shop->toggle_slot(4);
        shop->_on_confirm_button_pressed();
        if (stage == ShopStage::Pack) shop->_on_buy_perk_button_pressed();
        if (stage == ShopStage::PickCard) shop->_on_select_upgrade_card_pressed();
      });
    });
  }

 private:
  ShopStage stage_;
  bool reloaded_ = false;
};

void add(eng::ScreenRegistry& registry, const char* name, ShopStage stage) {
  registry.add(name, [stage](eng::ScreenContext& context) -> std::unique_ptr<eng::Node> {
    start_game_services(context);
    auto top = std::make_unique<ShopPreviewTop>(game_theme(context), stage);
    const ShopPreviewTop* shown = top.get();
    context.ready = [shown, stage] {
      const auto* run = dynamic_cast<const MainScreen*>(shown->get_screen());
      if (!run || !run->has_booted() || !run->day_cycle) return false;
      const auto* shop = dynamic_cast<const dayend_shop*>(run->day_cycle->end_day_shop());
      if (!shop) return false;
      switch (stage) {
        case ShopStage::Reloaded:
          return shown->reloaded();
        case ShopStage::RealShop:
          return shop->phase() == dayend_shop::Phase::RealShop;
        case ShopStage::PickCard:
          return run->deck_viewer.is_open();
        case ShopStage::Pack:
          return shop->phase() == dayend_shop::Phase::PackChoice;
        case ShopStage::WeeklyEvent:
          return shop->phase() == dayend_shop::Phase::WeeklyEvent;
        case ShopStage::AddType:
          return shop->phase() == dayend_shop::Phase::AddType;
        case ShopStage::Gift:
          return shop->gift_step_open();
        case ShopStage::RemoveType:
          return shop->phase() == dayend_shop::Phase::RemoveType;
        case ShopStage::CardChoice:
          break;
      }
      return true;
    };
    return top;
  });
}

}  // namespace

void register_shop_preview(eng::ScreenRegistry& registry) {
  add(registry, "shop", ShopStage::CardChoice);
  add(registry, "real-shop", ShopStage::RealShop);
  add(registry, "pack", ShopStage::Pack);
  add(registry, "shop-pick-card", ShopStage::PickCard);
  add(registry, "weekly-event", ShopStage::WeeklyEvent);
  add(registry, "pool-add", ShopStage::AddType);
  add(registry, "pool-gift", ShopStage::Gift);
  add(registry, "pool-remove", ShopStage::RemoveType);
  add(registry, "shop-reloaded", ShopStage::Reloaded);
}

}  // namespace qm
