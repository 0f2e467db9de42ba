// When a window asked to go full screen counts as refused: its real size kept unlike the
// size the picture is drawn for through the whole grace.
#include "engine/platform/fullscreen_watch.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace eng {
namespace {

constexpr Vec2 DESKTOP{1920.0f, 1080.0f};
constexpr Vec2 KEPT{1600.0f, 900.0f};
// A frame length that adds up exactly, so the grace ends on a known look.
constexpr double FRAME = 1.0 / 64.0;

struct Look {
  bool fullscreen;
  Vec2 drawn;
  Vec2 real;
  double dt;
};

// The look at which the watch first says refused; -1 for never.
int first_refusal(const std::vector<Look>& looks) {
  FullscreenWatch watch;
  for (std::size_t i = 0; i < looks.size(); ++i)
    if (watch.refused(looks[i].fullscreen, looks[i].drawn, looks[i].real, looks[i].dt))
      return static_cast<int>(i);
  return -1;
}

std::vector<Look> frames(int n, Look look) { return std::vector<Look>(n, look); }

std::vector<Look> operator+(std::vector<Look> a, const std::vector<Look>& b) {
  a.insert(a.end(), b.begin(), b.end());
  return a;
}

TEST(FullscreenWatchTest, OnlyAFullScreenWindowKeepingAnotherSizeThroughTheGraceIsRefused) {
  const int grace_frames = static_cast<int>(std::ceil(FullscreenWatch::GRACE_SECONDS / FRAME));
  struct Case {
    const char* what;
    std::vector<Look> looks;
    int refused_at;
  };
  const std::vector<Case> cases = {
      {"no window manager: the window keeps its size",
       frames(grace_frames + 5, {true, DESKTOP, KEPT, FRAME}), grace_frames},
      {"granted at once", frames(100, {true, DESKTOP, DESKTOP, FRAME}), -1},
      {"granted late, within the grace",
       frames(grace_frames - 2, {true, DESKTOP, KEPT, FRAME}) +
           frames(100, {true, DESKTOP, DESKTOP, FRAME}),
       -1},
      {"a partial grant the window manager reports: sizes agree",
       frames(100, {true, {1920.0f, 1040.0f}, {1920.0f, 1040.0f}, FRAME}), -1},
      {"windowed: sizes that differ are no request",
       frames(100, {false, DESKTOP, KEPT, FRAME}), -1},
      {"the real size unknown", frames(100, {true, DESKTOP, {0.0f, 0.0f}, FRAME}), -1},
      {"one long frame still waits for a second look",
       frames(1, {true, DESKTOP, KEPT, 2.0}) + frames(1, {true, DESKTOP, KEPT, 2.0}), 1},
      {"frames of no or bad length never use the grace up",
       frames(50, {true, DESKTOP, KEPT, 0.0}) + frames(50, {true, DESKTOP, KEPT, NAN}) +
           frames(50, {true, DESKTOP, KEPT, -1.0}),
       -1},
      {"sizes agreeing between restart the grace",
       frames(grace_frames - 2, {true, DESKTOP, KEPT, FRAME}) +
           frames(1, {true, DESKTOP, DESKTOP, FRAME}) +
           frames(grace_frames - 2, {true, DESKTOP, KEPT, FRAME}),
       -1},
  };
  for (const Case& c : cases) EXPECT_EQ(first_refusal(c.looks), c.refused_at) << c.what;
}

TEST(FullscreenWatchTest, ARefusalIsSaidOnceAndALaterRequestIsWatchedAgain) {
  FullscreenWatch watch;
  int refusals = 0;
  // Refused, then the window is windowed at its size; then a new request, refused too.
  for (int i = 0; i < 60; ++i) refusals += watch.refused(true, DESKTOP, KEPT, FRAME);
  EXPECT_EQ(refusals, 1);
  for (int i = 0; i < 10; ++i) refusals += watch.refused(false, KEPT, KEPT, FRAME);
  EXPECT_EQ(refusals, 1);
  for (int i = 0; i < 60; ++i) refusals += watch.refused(true, DESKTOP, KEPT, FRAME);
  EXPECT_EQ(refusals, 2);
}

}  // namespace
}  // namespace eng
