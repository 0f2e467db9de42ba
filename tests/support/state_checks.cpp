#include "support/state_checks.h"

#include <gtest/gtest.h>

namespace qm::testing {
namespace {

struct Check {
  std::string name;
  DescribeState describe;
  std::function<void()> restore;
};

std::vector<Check>& checks() {
  static std::vector<Check> all;
  return all;
}

std::vector<std::function<void()>>& setups() {
  static std::vector<std::function<void()>> all;
  return all;
}

// Fails a test that leaves a registered piece of state changed, then puts the piece
// back. Its OnTestEnd runs before the result printer's (gtest calls the end events in
// reverse order), after the fixture is destroyed, so a guard a fixture holds has already
// put its state back.
class StateListener : public ::testing::EmptyTestEventListener {
 public:
  StateListener() : baseline_(snapshot_state()) {}
  void OnTestEnd(const ::testing::TestInfo&) override {
    const StateSnapshot now = snapshot_state();
    for (const std::string& line : changed_state(baseline_, now))
      ADD_FAILURE() << "the test leaves process-wide state changed: " << line;
    for (std::size_t i = 0; i < now.size(); ++i)
      if (now[i].second != baseline_[i].second) checks()[i].restore();
  }

 private:
  const StateSnapshot baseline_;
};

// Installs the listener once flags are read, so it sits after whichever printer the
// flags chose.
class StateEnvironment : public ::testing::Environment {
 public:
  void SetUp() override {
    if (installed_) return;
    installed_ = true;
    for (const auto& setup : setups()) setup();
    ::testing::UnitTest::GetInstance()->listeners().Append(new StateListener);
  }

 private:
  bool installed_ = false;
};

[[maybe_unused]] const auto* const environment =
    ::testing::AddGlobalTestEnvironment(new StateEnvironment);

}  // namespace

bool add_state_check(std::string name, DescribeState describe, std::function<void()> restore) {
  checks().push_back({std::move(name), std::move(describe), std::move(restore)});
  return true;
}

bool add_state_setup(std::function<void()> setup) {
  setups().push_back(std::move(setup));
  return true;
}

StateSnapshot snapshot_state() {
  StateSnapshot now;
  now.reserve(checks().size());
  for (const Check& check : checks()) now.emplace_back(check.name, check.describe());
  return now;
}

namespace {

// A long state shown around its first difference only, so the line stays readable.
std::string around(const std::string& text, std::size_t from) {
  constexpr std::size_t SHOWN = 120, BEFORE = 30;
  if (text.size() <= SHOWN) return text;
  const std::size_t start = from > BEFORE ? from - BEFORE : 0;
  return (start > 0 ? "..." : "") + text.substr(start, SHOWN) +
         (start + SHOWN < text.size() ? "..." : "");
}

}  // namespace

std::vector<std::string> changed_state(const StateSnapshot& before, const StateSnapshot& after) {
  std::vector<std::string> lines;
  for (std::size_t i = 0; i < before.size() && i < after.size(); ++i) {
    const std::string& was = before[i].second;
    const std::string& now = after[i].second;
    if (was == now) continue;
    std::size_t from = 0;
    while (from < was.size() && from < now.size() && was[from] == now[from]) ++from;
    lines.push_back(before[i].first + ": was " + around(was, from) + ", now " + around(now, from));
  }
  return lines;
}

}  // namespace qm::testing
