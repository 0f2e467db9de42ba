/*
 * Fills in the callbacks through which the run's parts ask for animations, music changes and
 * screen movement. The ScreenAnimations node comes first, because the links of the market step,
 * the cards, the day play and the day cycle hold its pointer. Those three parts are linked if they
 * exist at the time of the call; one created later gets no links from here. The callbacks refer to
 * the run, its view and its controls without owning them, so they must not be called once the run
 * screen is gone.
 */
#include "game/core/presentation_links.h"

#include <string_view>

#include "engine/ui/control.h"
#include "engine/ui/rich_text_label.h"
#include "game/core/card_sounds.h"
#include "game/core/main_screen.h"
#include "game/core/screen_animations.h"
#include "game/dayend/day_cycle.h"
#include "game/passives/my_passive_button.h"
#include "game/passives/passive_slots.h"
#include "game/turn/day_play.h"
#include "game/turn/market_step.h"
#include "game/turn/my_skill_button.h"

namespace qm {

namespace {

// The calendar block gives the weekly slot its room on the left while it shows.
constexpr float CALENDAR_ASIDE_PX = MyPassiveButton::SLOT_SIZE.x + 12.0f;

}  // namespace

void link_presentation(MainScreen& run) {
  RunScreenView& v = run.view;
  ScreenAnimations* anim = run.add_child_new<ScreenAnimations>();
  run.animations = anim;
  anim->attach({&run, &run, v.gameover_screen, v.victory_screen, v.total_value_title, v.day_info,
                run.day_cycle ? run.day_cycle->day_end_holder : nullptr});
  anim->seams.screenshake = [&run] { return run.enable_screenshake; };
  run.camera.attach(&run);
  anim->seams.move_screen = [&run](eng::Vec2 at) { run.camera.set_shake_offset(at); };
  // This looks the day cycle up when the screen is shown, unlike the holder passed to attach
  // above, which is read once.
  anim->seams.game_over_shown = [&run] {
    if (run.day_cycle) run.day_cycle->game_over_text_tween();
  };
  anim->seams.victory_shown = [&run] {
    if (run.day_cycle)
      run.day_cycle->victory_text_tween();
    else
      run.check_show_vic_text();
  };
  // Each candle nudges the screen, unless another effect or a transition is still on.
  if (MarketStep* step = run.market_step.get()) {
    step->seams.animation_playing = [anim] { return anim->playing(); };
    step->seams.play_newday_animation = [anim](std::string_view name) { anim->play(name); };
  }

  // One callback serves both the cards of the run and those of the day play, so a card animates
  // the same way from either.
  auto card_animation = [anim](MySkillButton& card, std::string_view name) {
    anim->play_card(card, name);
  };
  run.card_run.seams.play_animation = card_animation;
  if (DayPlay* day = run.day_play) {
    day->seams.play_animation = [anim](std::string_view name) { anim->play(name); };
    day->seams.play_card_animation = card_animation;
    day->seams.set_music_db = [&run](double db) { run.set_music_db(static_cast<float>(db)); };
  }
  if (DayCycle* cycle = run.day_cycle) {
    cycle->seams.play_animation = [anim](std::string_view name) { anim->play(name); };
    cycle->seams.set_music_db = [&run](float db) { run.set_music_db(db); };
    cycle->seams.pause_music = [&run](bool paused) { run.pause_music(paused); };
    cycle->seams.fade_main_music = [&run](float from, float to, double seconds) {
      run.fade_main_music(from, to, seconds);
    };
  }
  // A very good day lights the position panel: its outlines, and a bounce of the panel
  // as each one comes on; the sale puts them out.
  run.card_sounds.seams.show_value_outline = [&v](int which, bool shown) {
    // An outline number other than 1 or 2 gives null, and the call then does nothing.
    eng::Control* outline = which == 1   ? v.value_outline_1
                            : which == 2 ? v.value_outline_2
                                         : nullptr;
    if (outline) outline->set_visible(shown);
  };
  run.card_sounds.seams.play_animation = [&v](std::string_view name) {
    if ((name == "midgain" || name == "highgain") && v.position_frame)
      RunScreenView::bounce(*v.position_frame);
  };
  if (eng::Control* calendar = v.day_info) {
    // Place and size are read once, while the calendar stands at its normal spot. Both states are
    // worked out from these copies, so repeated calls with the same value do not push it further.
    const eng::Vec2 home = calendar->get_position();
    const eng::Vec2 size = calendar->get_size();
    run.passive_slots().seams.move_calendar = [calendar, home, size](bool aside) {
      calendar->set_position(aside ? home + eng::Vec2{CALENDAR_ASIDE_PX, 0.0f} : home);
      // The width shrinks by as much as the left edge moves, which keeps the right edge in place.
      calendar->set_size(aside ? size - eng::Vec2{CALENDAR_ASIDE_PX, 0.0f} : size);
      for (eng::Node* child : calendar->get_children())
        if (auto* label = dynamic_cast<eng::Control*>(child))
          label->set_size({calendar->get_size().x, label->get_size().y});
    };
  }
}

}  // namespace qm
