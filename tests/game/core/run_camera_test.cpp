// The run screen's camera: the drift toward the pointer (only while turned on) and the
// shake, which the still camera ignores.
#include "game/core/run_camera.h"

#include <gtest/gtest.h>

#include "engine/ui/control.h"

namespace qm {
namespace {

TEST(RunCamera, DriftsTowardThePointerOnlyWhileTurnedOn) {
  eng::Control screen("Screen");
  RunCamera camera;
  camera.attach(&screen);
  const eng::Vec2 middle = RunCamera::SCREEN_SIZE * 0.5f;

  camera.pointer_moved(middle + eng::Vec2{640.0f, 180.0f});
  EXPECT_EQ(screen.get_position(), (eng::Vec2{0.0f, 0.0f})) << "drift is off";

  camera.set_mouse_move(true);
  struct Case {
    eng::Vec2 from_middle;
    eng::Vec2 drag;
  };
  for (const Case& c : {Case{{0.0f, 0.0f}, {0.0f, 0.0f}}, Case{{640.0f, 180.0f}, {0.025f, 0.025f}},
                        Case{{-640.0f, -180.0f}, {-0.025f, -0.025f}},
                        Case{{256.0f, -72.0f}, {0.01f, -0.01f}}}) {
    camera.pointer_moved(middle + c.from_middle);
    EXPECT_NEAR(camera.drag_offset().x, c.drag.x, 1e-6) << c.from_middle.x;
    EXPECT_NEAR(camera.drag_offset().y, c.drag.y, 1e-6) << c.from_middle.y;
    // The camera follows the pointer, so the picture moves the other way, by the drag
    // margin of half the screen.
    EXPECT_NEAR(screen.get_position().x, -c.drag.x * 0.2f * 960.0f, 1e-4);
    EXPECT_NEAR(screen.get_position().y, -c.drag.y * 0.2f * 540.0f, 1e-4);
  }
  camera.set_mouse_move(false);
  EXPECT_EQ(screen.get_position(), (eng::Vec2{0.0f, 0.0f})) << "back to the middle";
}

TEST(RunCamera, TheShakeAddsToTheDriftAndTheStillCameraIgnoresIt) {
  eng::Control screen("Screen");
  RunCamera camera;
  camera.attach(&screen);
  camera.set_mouse_move(true);
  camera.pointer_moved(RunCamera::SCREEN_SIZE * 0.5f + eng::Vec2{640.0f, 0.0f});
  const float drift_x = screen.get_position().x;

  camera.set_shake_offset({5.0f, -3.0f});
  EXPECT_NEAR(screen.get_position().x, drift_x + 5.0f, 1e-4);
  EXPECT_NEAR(screen.get_position().y, -3.0f, 1e-4);

  camera.set_shaking(false);
  EXPECT_NEAR(screen.get_position().x, drift_x, 1e-4);
  EXPECT_NEAR(screen.get_position().y, 0.0f, 1e-4);
  camera.set_shake_offset({7.0f, 7.0f});
  EXPECT_NEAR(screen.get_position().x, drift_x, 1e-4) << "the still camera does not shake";
}

}  // namespace
}  // namespace qm
