// The tutorial's script: its steps in order, how Next moves through them, and the
// step values the run's other code reaches by sums of reals.
#include <gtest/gtest.h>

#include <cmath>
#include <set>
#include <vector>

#include "engine/io/translation.h"
#include "game/tutorial/tutorial_steps.h"

namespace qm {
namespace {

TEST(TutorialSteps, TheScriptHoldsEveryStepOnceInOrder) {
  std::vector<int> expected;
  for (int whole = 1; whole <= 45; ++whole) {
    if (whole == 42) continue;  // there is no step 42
    expected.push_back(whole * 10);
    if (whole == 18 || whole == 22 || whole == 26 || whole == 32) expected.push_back(whole * 10 + 1);
    if (whole == 37) {
      expected.push_back(371);
      expected.push_back(372);
    }
  }
  std::vector<int> codes;
  for (const TutorialRow& row : TutorialSteps::rows()) codes.push_back(row.code);
  EXPECT_EQ(codes, expected);
  EXPECT_EQ(codes.front(), TutorialSteps::FIRST);
  EXPECT_EQ(codes.back(), TutorialSteps::LAST);
  // Every step but the last says something; only the last ends the tutorial.
  for (const TutorialRow& row : TutorialSteps::rows()) {
    SCOPED_TRACE(row.code);
    EXPECT_EQ(row.texts.empty(), row.code == TutorialSteps::LAST);
    EXPECT_EQ(row.has(FX_END), row.code == TutorialSteps::LAST);
  }
}

TEST(TutorialSteps, NextMovesOnAsTheRunScreenCounts) {
  // The whole and fractional moves of the run screen, made as sums of reals.
  struct Case {
    double from;
    double add;
    int next;
  };
  for (const Case& c : {Case{18, 0.1, 181}, Case{18.1, 0.9, 190}, Case{22, 0.1, 221},
                        Case{22.1, 0.9, 230}, Case{26.1, 0.9, 270}, Case{32, 0.1, 321},
                        Case{37, 0.1, 371}, Case{41, 2, 430}, Case{5, 1, 60}}) {
    SCOPED_TRACE(c.from);
    const int from = TutorialSteps::code_of(c.from);
    EXPECT_EQ(TutorialSteps::code_of(c.from + c.add), c.next);
    EXPECT_EQ(TutorialSteps::next_code(from), c.next);
  }
  EXPECT_EQ(TutorialSteps::next_code(372), 380);
  EXPECT_EQ(TutorialSteps::next_code(TutorialSteps::LAST), TutorialSteps::LAST);
  EXPECT_EQ(TutorialSteps::next_code(420), 420) << "not a step: nowhere to go";
  EXPECT_EQ(TutorialSteps::find(420), nullptr);
  EXPECT_EQ(TutorialSteps::code_of(std::nan("")), 0);
  EXPECT_EQ(TutorialSteps::code_of(1e300), 0);
}

TEST(TutorialSteps, StepsThatWaitForThePlayerAreTheOnesItActsOn) {
  std::set<int> waiting;
  for (const TutorialRow& row : TutorialSteps::rows())
    if (row.next == TutorialNext::Waits) waiting.insert(row.code);
  EXPECT_EQ(waiting, (std::set<int>{60, 110, 190, 310}));
}

}  // namespace
}  // namespace qm
