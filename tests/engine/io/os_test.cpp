/*
 * Exercises the operating system helpers: links, clipboard, time and environment variables. The
 * link opener, the time override and TZ are process-wide, so the tests that change them put them
 * back before they end.
 */
#include "engine/io/os.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>
#include <vector>

#include "engine/io/log_capture.h"

namespace {

TEST(Os, OnlyHttpLinksReachTheBrowser) {
  std::vector<std::string> opened;
  // Stands in for the real browser and records each URL that passes the check. It holds a
  // reference to the local vector, so it must be uninstalled before this test returns.
  eng::set_link_opener([&](const std::string& url) {
    opened.push_back(url);
    return true;
  });
  struct Case {
    const char* url;
    bool allowed;
  };
  const Case cases[] = {
      {"https://store.example.com/app/123", true},
      {"http://example.com", true},
      {"HTTPS://EXAMPLE.COM", true},
      {"file:///etc/passwd", false},
      {"javascript:alert(1)", false},
      {"steam://run/123", false},
      {"https://", false},
      {"https:///path", false},
      {"https://example.com/a b", false},
      {"https://example.com/\n--flag", false},
      {"example.com", false},
      {"", false},
  };
  eng::LogCapture log;
  for (const Case& c : cases) {
    // Emptied for each case, so the count below is 1 or 0 for this URL alone.
    opened.clear();
    EXPECT_EQ(eng::open_link(c.url), c.allowed) << c.url;
    EXPECT_EQ(opened.size(), c.allowed ? 1u : 0u) << c.url;
  }
  EXPECT_TRUE(log.contains(eng::LogLevel::Warn, "file:///etc/passwd"));
  eng::set_link_opener({});
}

TEST(Os, ClipboardFailsSoftlyWithoutVideo) {
  eng::LogCapture log;
  EXPECT_FALSE(eng::clipboard_set("copied"));
  EXPECT_EQ(eng::clipboard_get(), "");
}

TEST(Os, LocalDateTimeFields) {
  const char* old_tz = std::getenv("TZ");
  // Copied because the setenv below may invalidate the pointer getenv returned.
  const std::string saved = old_tz ? old_tz : "";
  setenv("TZ", "UTC", 1);
  tzset();
  // 2024-02-29 13:45:30 UTC, a Thursday.
  EXPECT_EQ(eng::local_datetime(1709214330), (eng::DateTime{2024, 2, 29, 13, 45, 30, 4}));
  eng::set_time_override(86400 * 3);  // 1970-01-04, a Sunday
  EXPECT_EQ(eng::unix_time(), 86400 * 3);
  // Weekdays count from Sunday as 0, which makes the Thursday above 4.
  EXPECT_EQ(eng::local_datetime().weekday, 0);
  eng::set_time_override(std::nullopt);
  EXPECT_GT(eng::unix_time(), 1700000000);
  if (old_tz) {
    setenv("TZ", saved.c_str(), 1);
  } else {
    unsetenv("TZ");
  }
  tzset();
}

TEST(Os, EnvironmentVariables) {
  EXPECT_TRUE(eng::set_env("QM_TEST_APP_ID", "480"));
  EXPECT_EQ(eng::get_env("QM_TEST_APP_ID"), "480");
  EXPECT_FALSE(eng::get_env("QM_TEST_NEVER_SET_VARIABLE").has_value());
  eng::LogCapture log;
  // A name that is empty or contains '=' cannot be an environment variable, so set_env returns
  // false.
  EXPECT_FALSE(eng::set_env("A=B", "x"));
  EXPECT_FALSE(eng::set_env("", "x"));
}

}  // namespace
