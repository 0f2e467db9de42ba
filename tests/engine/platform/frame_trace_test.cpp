#include "engine/platform/frame_trace.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "engine/io/log_capture.h"
#include "engine/io/temp_data_dir.h"
#include "engine/platform/startup_phases.h"

namespace {

std::vector<std::string> lines_of(const std::string& path) {
  std::ifstream in(path);
  std::vector<std::string> lines;
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

class FrameTraceTest : public ::testing::Test {
 protected:
  void SetUp() override { eng::reset_startup_phases(); }
  void TearDown() override { eng::reset_startup_phases(); }
  std::string path() const { return (dir_.path() / "trace.txt").string(); }
  eng::TempDataDir dir_;
};

// The first frame's time is the start-up's; the summary is over the frames after it.
TEST_F(FrameTraceTest, WritesStartupFramesAndASummaryOverTheFramesAfterTheFirst) {
  eng::begin_startup_phase("services");
  eng::begin_startup_phase("synthesised audio");
  eng::begin_startup_phase("services");  // entered again: one entry, times added
  eng::begin_startup_phase("first scene");
  eng::FrameTrace trace;
  ASSERT_TRUE(trace.open(path()));
  trace.frame_at(0.500, {0.001, 0.002, 0.003, 0.004}, 7);
  // 100 frames after it: 98 of 10 ms, one of 20 ms and one of 50 ms.
  double t = 0.500;
  for (int i = 0; i < 100; ++i) {
    t += i == 40 ? 0.050 : i == 70 ? 0.020 : 0.010;
    trace.frame_at(t, {}, i % 2 == 0 ? 100 : 200);
  }
  const eng::FrameTraceSummary s = trace.summary();
  EXPECT_EQ(s.frames, 101);
  EXPECT_NEAR(s.mean_ms, (98 * 10.0 + 20.0 + 50.0) / 100.0, 1e-3);
  EXPECT_NEAR(s.p50_ms, 10.0, 1e-3);
  EXPECT_NEAR(s.p99_ms, 20.0, 1e-3);  // the 99th of 100 sorted frames
  EXPECT_NEAR(s.max_ms, 50.0, 1e-3);
  EXPECT_NEAR(s.draw_calls_per_frame, 150.0, 1e-9);
  trace.close();
  trace.close();  // once only

  const std::vector<std::string> lines = lines_of(path());
  ASSERT_EQ(lines.size(), 2u + 1u + 101u + 1u);
  EXPECT_EQ(lines[0][0], '#');
  const std::string& startup = lines[2];
  EXPECT_EQ(startup.rfind("startup first_present_ms=500.000 loading_ms=", 0), 0u) << startup;
  for (const char* field : {" services_ms=", " synthesised_audio_ms=", " first_scene_ms="})
    EXPECT_NE(startup.find(field), std::string::npos) << field;
  EXPECT_EQ(startup.find("services_ms", startup.find("services_ms") + 1), std::string::npos);
  EXPECT_EQ(lines[3], "frame 500.000 500.000 1.000 2.000 3.000 4.000 7");
  EXPECT_EQ(lines[4].rfind("frame 510.000 10.000 ", 0), 0u) << lines[4];
  EXPECT_EQ(lines.back(), eng::FrameTrace::summary_text(s));
  EXPECT_EQ(lines.back().rfind("summary frames=101 mean_ms=10.500 p50_ms=10.000 p99_ms=20.000 "
                               "max_ms=50.000 draw_calls=150.0",
                               0),
            0u)
      << lines.back();
}

TEST_F(FrameTraceTest, ATraceWithNoFramesOrNoFileStaysQuietAndSafe) {
  eng::FrameTrace empty;
  ASSERT_TRUE(empty.open(path()));
  empty.close();
  const std::vector<std::string> lines = lines_of(path());
  ASSERT_FALSE(lines.empty());
  EXPECT_EQ(lines.back().rfind("summary frames=0 mean_ms=0.000", 0), 0u);

  eng::LogCapture log;
  eng::FrameTrace unwritable;
  EXPECT_FALSE(unwritable.open((dir_.path() / "no such folder" / "trace.txt").string()));
  EXPECT_TRUE(log.contains("frame trace: cannot write"));
  unwritable.frame({}, 3);  // records nothing, no crash
  EXPECT_EQ(unwritable.summary().frames, 0);
}

// A note is a comment line where it was written, so readers that skip '#' lines and
// count frames are not thrown; a text with a line break stays one line.
TEST_F(FrameTraceTest, NotesAreCommentLinesInPlaceThatLeaveTheFiguresAlone) {
  eng::FrameTrace trace;
  ASSERT_TRUE(trace.open(path()));
  trace.note("window 1920x1080 from frame 1");
  trace.frame_at(0.200, {}, 1);
  trace.frame_at(0.210, {}, 1);
  trace.note("window 1280x720\nfrom frame 3");
  const eng::FrameTraceSummary s = trace.summary();
  trace.close();
  EXPECT_EQ(s.frames, 2);
  EXPECT_NEAR(s.mean_ms, 10.0, 1e-3);

  const std::vector<std::string> lines = lines_of(path());
  ASSERT_EQ(lines.size(), 2u + 1u + 1u + 2u + 1u + 1u);
  EXPECT_EQ(lines[2], "# window 1920x1080 from frame 1");
  EXPECT_EQ(lines[3].rfind("startup first_present_ms=200.000", 0), 0u) << lines[3];
  EXPECT_EQ(lines[6], "# window 1280x720 from frame 3");
  EXPECT_EQ(lines[7].rfind("summary frames=2 ", 0), 0u) << lines[7];

  eng::FrameTrace closed;  // no file: a note is dropped quietly
  closed.note("window 1x1 from frame 1");
  EXPECT_FALSE(closed.is_open());
}

TEST(StartupPhases, CountFromTheProcessStartInTheOrderFirstEntered) {
  eng::reset_startup_phases();
  const double since_start = eng::seconds_since_process_start();
  EXPECT_GT(since_start, 0.0);
  EXPECT_LT(since_start, 3600.0);
  eng::begin_startup_phase("services");
  eng::begin_startup_phase("fonts");
  eng::begin_startup_phase("services");
  eng::end_startup_phases();
  const std::vector<eng::StartupPhase> phases = eng::startup_phases();
  ASSERT_EQ(phases.size(), 3u);
  EXPECT_EQ(phases[0].name, "loading");
  EXPECT_EQ(phases[1].name, "services");
  EXPECT_EQ(phases[2].name, "fonts");
  // Loading is the time before the first phase, so at least up to the moment read above.
  EXPECT_GE(phases[0].seconds, since_start);
  for (const eng::StartupPhase& p : phases) EXPECT_GE(p.seconds, 0.0) << p.name;
  eng::reset_startup_phases();
  EXPECT_TRUE(eng::startup_phases().empty());
}

}  // namespace
