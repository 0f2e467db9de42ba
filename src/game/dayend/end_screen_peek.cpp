/*
 * Switches the run screen between its end screen and the chart behind it. The button's press
 * handler swaps the two and records the result in `peeking_`, while `_process` works out each
 * frame from the end screens' visibility whether the button shows. Visibility is therefore the
 * state both share: `peeking_` only holds while both end screens are hidden.
 */
#include "game/dayend/end_screen_peek.h"

#include "engine/io/translation.h"
#include "engine/ui/button.h"
#include "engine/ui/panel.h"
#include "game/core/main_screen.h"
#include "game/dayend/day_cycle.h"
#include "game/dayend/dayend_report.h"
#include "game/market/chart_readouts.h"

namespace qm {
namespace {

// Above the end screens' top right corner, clear of their banner.
constexpr eng::Rect2 BUTTON_RECT{{880.0f, 190.0f}, {160.0f, 40.0f}};

}  // namespace

void EndScreenPeek::build() {
  end_screen_visi_button = run_.add_child_new<eng::Button>(eng::tr("VIEW CHART"), "EndScreenVisiButton");
  end_screen_visi_button->set_position(BUTTON_RECT.position);
  end_screen_visi_button->set_size(BUTTON_RECT.size);
  end_screen_visi_button->set_font_size(18);
  end_screen_visi_button->set_z_index(20);
  end_screen_visi_button->hide();
  // The button is a child of the run screen, not of this node, and starts hidden; `_process`
  // brings it up.
  end_screen_visi_button->pressed.connect(this, [this] { _on_end_screen_visi_button_pressed(); });
}

void EndScreenPeek::_process(double) {
  const RunScreenView& v = run_.view;
  const bool end_up = (v.victory_screen && v.victory_screen->is_visible()) ||
                      (v.gameover_screen && v.gameover_screen->is_visible());
  // A continued (endless) run has left its end screen behind.
  if (end_up) peeking_ = false;
  // While peeking no end screen is visible, so `peeking_` alone keeps the button up for the way
  // back.
  if (end_screen_visi_button) end_screen_visi_button->set_visible(end_up || peeking_);
}

void EndScreenPeek::show_run_view(bool shown) {
  RunScreenView& v = run_.view;
  if (seams.show_trend_tool) seams.show_trend_tool(shown);
  if (run_.day_cycle) {
    if (dayend_report* report = run_.day_cycle->daily_report()) report->set_visible(!shown);
    if (run_.shop_loaded && run_.day_cycle->day_end_holder)
      run_.day_cycle->day_end_holder->set_visible(!shown);
  }
  // The casts give the braced list a single element type, which the loop needs; null entries are
  // skipped.
  for (eng::Control* c : {v.chart_panel, static_cast<eng::Control*>(run_.chart_readouts),
                          v.day_info, static_cast<eng::Control*>(v.wishlist)})
    if (c) c->set_visible(shown);
}

void EndScreenPeek::_on_end_screen_visi_button_pressed() {
  RunScreenView& v = run_.view;
  const bool end_up = v.victory_screen->is_visible() || v.gameover_screen->is_visible();
  if (end_up) {
    v.victory_screen->hide();
    v.gameover_screen->hide();
    show_run_view(true);
    // Set after both screens are hidden: with one still visible, the next `_process` would clear
    // it.
    peeking_ = true;
  } else {
    // A lost run shows its loss, also an endless one retired after its victory.
    if (run_.game_over_triggered())
      v.gameover_screen->show();
    else if (run_.has_won())
      v.victory_screen->show();
    show_run_view(false);
    peeking_ = false;
  }
  run_.zoomout_limit = 0;
}

}  // namespace qm
