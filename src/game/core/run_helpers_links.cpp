#include "game/core/run_helpers_links.h"

#include "engine/ui/button.h"
#include "game/core/main_screen.h"
#include "game/dayend/day_cycle.h"
#include "game/dayend/end_screen_peek.h"
#include "game/market/draw_line.h"
#include "game/turn/day_play.h"

namespace qm {
namespace {

// Under the hand row, at its left end.
constexpr float GUIDE_X = 40.0f;
constexpr float GUIDE_Y = 998.0f;

}  // namespace

void link_run_helpers(MainScreen& run) {
  run.combo_guide.build(run, run, GUIDE_X, GUIDE_Y);
  run.combo_guide.seams.min_cards_for_combo = [&run] {
    return run.day_play ? run.day_play->min_cards_for_combo() : 4;
  };

  GiveUpBox& give_up = run.give_up;
  give_up.build(run);
  give_up.seams.is_endless = [&run] { return run.is_endless(); };
  give_up.seams.replay = [&run] {
    if (run.day_cycle) run.day_cycle->_on_replay_button_pressed();
  };
  run.view.surrender_button->pressed.connect(&run, [&give_up] {
    give_up._on_surrender_button_pressed();
  });
  RunController::Seams& pad = run.controller.seams;
  pad.give_up_open = [&give_up] { return give_up.is_open(); };
  pad.close_give_up = [&give_up] { give_up._on_giveup_coverer_pressed(); };
  // Only while GIVE UP itself is on offer: not after the run ended, nor in an archive.
  pad.open_give_up = [&run] {
    if (run.view.surrender_button->is_visible_in_tree()) run.give_up._on_surrender_button_pressed();
  };

  NewsChannel& news = run.news;
  news.build(run);
  news.seams.all_stocks = [&run] { return run.all_stocks(); };
  news.seams.portrait_id = [&run] { return run.portrait_id; };
  news.seams.modify_stock_price = [&run](stock& s, double multiplier, int length) {
    return run.modify_stock_price(s, multiplier, length);
  };
  news.seams.trigger_simple_popup = [&run](const std::string& title, const std::string& desc) {
    run.trigger_simple_popup(title, desc);
  };
  // Not shown on the trade screen; the run sets it and saves it.
  run.level_up.build(run);
  pad.news_open = [&news] { return news.is_open(); };
  pad.close_news = [&news] { news._on_news_coverer_pressed(); };
  run.market_step->seams.extra_new_day_checker = [&run] { run.extra_new_day_checker(); };

  run.tips_window.build(run);
  run.tips_window.update_tips_page();

  run.end_screen_peek = run.add_child_new<EndScreenPeek>(run);
  run.end_screen_peek->build();
  // The peek offers the chart's tools whatever the settings say: it lifts the zoom limit
  // for the player to zoom out over the whole run.
  run.end_screen_peek->seams.show_trend_tool = [&run](bool shown) {
    if (run.draw_line) run.draw_line->set_visible(shown);
  };
}

}  // namespace qm
