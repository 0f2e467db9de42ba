/*
 * Checks where log lines go: into the innermost live LogCapture, or to the console when none is
 * alive. Captures nest by scope, so destroying the inner one hands later lines back to the outer
 * one.
 */
#include "engine/io/log.h"

#include <gtest/gtest.h>

#include "engine/io/log_capture.h"

namespace {

TEST(Log, CaptureSeesLinesWithTheirLevelAndNests) {
  eng::LogCapture outer;
  eng::log_info("starting");
  {
    eng::LogCapture inner;
    eng::log_warn("settings file damaged");
    eng::log_error("cannot save");
    EXPECT_TRUE(inner.contains(eng::LogLevel::Warn, "damaged"));
    EXPECT_FALSE(inner.contains(eng::LogLevel::Error, "damaged"));
    EXPECT_EQ(inner.count(eng::LogLevel::Error), 1u);
    EXPECT_FALSE(inner.contains("starting"));
  }
  eng::log_info("after");
  ASSERT_EQ(outer.lines().size(), 2u) << "the inner capture took its own lines";
  EXPECT_EQ(outer.lines()[0].text, "starting");
  EXPECT_EQ(outer.lines()[1].text, "after");
  EXPECT_EQ(outer.lines()[1].level, eng::LogLevel::Info);
}

// Info goes to stdout without a prefix, errors go to stderr behind "ERROR: ".
TEST(Log, ConsoleGetsLinesOnceTheCaptureEnds) {
  { eng::LogCapture gone; }
  // Both streams must be redirected before the first line is logged.
  testing::internal::CaptureStdout();
  testing::internal::CaptureStderr();
  eng::log_info("plain line");
  eng::log_error("broken");
  EXPECT_EQ(testing::internal::GetCapturedStdout(), "plain line\n");
  EXPECT_EQ(testing::internal::GetCapturedStderr(), "ERROR: broken\n");
}

}  // namespace
