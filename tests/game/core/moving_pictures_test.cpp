// START DAY's shine and MOVE's highlight on a real run screen: each sweeps across its
// button exactly while it should, and is drawn over the button.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <vector>

#include "engine/render/software_renderer.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas_walk.h"
#include "game/core/main_screen.h"
#include "game/support/run_screen_fixture.h"
#include "game/turn/hand_modes.h"
#include "game/ui/shine_sweep.h"

namespace qm {
namespace {

// Drives a real run screen and checks a ShineSweep in two independent ways: its place in the
// canvas order, and whether the pixels over its button change with time. Both tests step through a
// table of state changes and call watch after each one, so a sweep that is drawn but frozen fails
// just as one hidden behind its button does.
class MovingPicturesTest : public testing::RunScreenFixture {
 protected:
  // Whether `sweep` is drawn, after its button, and its button's area changes while
  // half a sweep of real time passes.
  struct Seen {
    bool drawn_over_button = false;
    bool moves = false;
  };
  Seen watch(ShineSweep& sweep, const eng::Control& button) {
    // A zero-length step lets pending changes reach the tree before the draw order is collected,
    // without moving time on.
    tree_->advance(0.0);
    Seen seen;
    const std::vector<eng::CanvasItem> order = eng::collect_canvas(*tree_->get_root());
    auto at = [&](const eng::Control* c) {
      return std::find_if(order.begin(), order.end(),
                          [c](const eng::CanvasItem& i) { return i.control == c; });
    };
    // Items later in the list are drawn on top. A control that is not drawn maps to end(), so a
    // missing button also gives false, since end() is not before the sweep.
    seen.drawn_over_button = at(&sweep) != order.end() && at(&button) < at(&sweep);
    // Restarting fixes the phase, so the two samples lie half a sweep apart whatever ran before.
    sweep.restart();
    const std::vector<eng::Color> before = area(button);
    advance(0.5 / ShineSweep::BASE_SPEED);
    seen.moves = area(button) != before;
    return seen;
  }
  // Renders the whole tree, so the result holds whatever shows inside the button's rectangle,
  // including things drawn over it or, when it is hidden, behind it.
  std::vector<eng::Color> area(const eng::Control& button) {
    eng::SoftwareRenderer screen;
    eng::draw_tree(*tree_->get_root(), screen);
    const eng::Rect2 r = button.get_global_rect();
    std::vector<eng::Color> out;
    for (int y = static_cast<int>(r.top()); y < static_cast<int>(r.bottom()); ++y)
      for (int x = static_cast<int>(r.left()); x < static_cast<int>(r.right()); ++x)
        out.push_back(screen.pixel(x, y));
    return out;
  }
};

TEST_F(MovingPicturesTest, StartDayShinesExactlyWhileItIsOffered) {
  MainScreen* run = boot(1);
  eng::Button& start = *run->view.start_day_button;
  struct Case {
    const char* what;
    std::function<void()> change;
    bool shines;
  };
  // The cases build on each other: "shown while disabled" relies on the disabling one case
  // earlier, and the last case only has to enable the button. Reordering them changes the expected
  // values.
  const Case cases[] = {
      {"offered on a fresh run", [] {}, true},
      {"disabled", [&] { start.set_disabled(true); }, false},
      {"enabled again", [&] { start.set_disabled(false); }, true},
      {"hidden", [&] { start.hide(); }, false},
      {"shown again", [&] { start.show(); }, true},
      {"hidden and disabled", [&] { start.set_disabled(true); start.hide(); }, false},
      {"shown while disabled", [&] { start.show(); }, false},
      {"offered once more", [&] { start.set_disabled(false); }, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    c.change();
    // Checked before any frame runs, so the shine has to follow the button's state immediately.
    EXPECT_EQ(run->view.start_day_shine->shown(), c.shines) << "at once";
    const Seen seen = watch(*run->view.start_day_shine, start);
    EXPECT_EQ(seen.drawn_over_button, c.shines);
    // With the button hidden, the rectangle shows only what lies behind it, which says nothing
    // about the shine.
    if (start.is_visible()) {
      EXPECT_EQ(seen.moves, c.shines);
    }
  }
  // A day under way takes START DAY away, and its shine with it.
  ASSERT_NO_FATAL_FAILURE(open_first_day(4.0, 2.0));
  ASSERT_FALSE(start.is_visible_in_tree());
  EXPECT_FALSE(watch(*run->view.start_day_shine, start).drawn_over_button);
}

TEST_F(MovingPicturesTest, MovesHighlightSweepsOnlyInMoveMode) {
  MainScreen* run = boot(1);
  HandModes& modes = run->hand_modes;
  struct Case {
    const char* what;
    std::function<void()> change;
    bool sweeps;
  };
  // State carries over here too: the second press switches off the mode the first one switched on.
  const Case cases[] = {
      {"normal mode", [] {}, false},
      {"MOVE pressed", [&] { run->view.move_mode_button->pressed.emit(); }, true},
      {"MOVE pressed again", [&] { run->view.move_mode_button->pressed.emit(); }, false},
      {"MOVE, then DISCARD", [&] {
         modes.set_hand_mode_move(true);
         run->view.remove_mode_button->pressed.emit();
       }, false},
      {"MOVE, then the normal mode", [&] {
         modes.set_hand_mode_move(true);
         modes.set_hand_mode_norm(true);
       }, false},
      {"MOVE switched off alone", [&] {
         modes.set_hand_mode_move(true);
         modes.set_hand_mode_move(false);
       }, false},
      {"MOVE after the third mode", [&] {
         modes.set_hand_mode_merge(true);
         modes.set_hand_mode_move(true);
       }, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    c.change();
    // Checking the mode apart from the picture shows whether a failure lies in the mode switch or
    // in the highlight.
    EXPECT_EQ(modes.hand_mode_move(), c.sweeps);
    const Seen seen = watch(*modes.move_highlight(), *run->view.move_mode_button);
    EXPECT_EQ(seen.drawn_over_button, c.sweeps);
    EXPECT_EQ(seen.moves, c.sweeps);
  }
}

}  // namespace
}  // namespace qm
