/*
 * Checks the shop's start values and pill price signal, the tutorial's choice of keyboard focus,
 * and the recording of a finished tutorial in the meta file. Setting a tutorial step stores it,
 * shows it, and then moves the focus to the control chosen from the step and the state of the Next
 * button. TutorialHooks reaches the screen through replaceable callbacks in seams, or through the
 * pointers in nodes when those are not set. The completion tests work on a real file in a
 * temporary data directory.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/node.h"
#include "engine/core/scene_tree.h"
#include "engine/io/files.h"
#include "engine/io/log_capture.h"
#include "engine/io/temp_data_dir.h"
#include "engine/ui/button.h"
#include "engine/ui/gui_root.h"
#include "game/save/meta_file.h"
#include "game/turn/shop_defaults.h"
#include "game/turn/tutorial_hooks.h"
#include "game/tutorial/tutorial_steps.h"

namespace {

using qm::ShopDefaults;
using qm::TutorialHooks;
using qm::TutorialSteps;
using Focus = TutorialHooks::Focus;

TEST(ShopDefaults, StartValuesOfARun) {
  ShopDefaults d;
  EXPECT_EQ(d.rare_shop_chance, 15);
  EXPECT_EQ(d.cursed_shop_chance, 5);
  EXPECT_EQ(d.card_removal_cost, 5);
  EXPECT_EQ(d.card_upgrade_cost, 5);
  EXPECT_EQ(d.perk_buy_cost, 15);
  EXPECT_EQ(d.pill_buy_cost(), 3);
  EXPECT_EQ(d.temp_additional_perk_cost, 0);
  EXPECT_EQ(d.base_perk_stack, 1);
  EXPECT_EQ(d.next_perk_stack, 1);
  EXPECT_EQ(d.event_reroll_cost, 50);
  // This value does not fit in 32 bits, so the field needs a wider type than a 32-bit int.
  EXPECT_EQ(d.remaining_rare_reroll, 100000000000000);
  EXPECT_EQ(d.shop_price_mult, 1.0);
  EXPECT_EQ(d.sell_price_mult, 1.0);
  EXPECT_EQ(d.prev_event_index, std::vector<int>{10000});
}

// What an open shop does with the pill price: both labels follow while it lives.
struct FakeShop : eng::Node {
  explicit FakeShop(ShopDefaults& d) : eng::Node("dayend_shop") {
    // Passing the node as the owner ties the connection to its lifetime. The handler captures
    // this, so a connection that outlived the shop would write into freed labels.
    d.pill_buy_cost_changed.connect(this, [this](int cost) {
      pill_price_1 = ShopDefaults::pill_price_text(cost);
      pill_price_2 = ShopDefaults::pill_price_text(cost);
    });
  }
  std::string pill_price_1 = "old", pill_price_2 = "old";
};

TEST(ShopDefaults, PillPriceReachesOnlyAnOpenShop) {
  ShopDefaults d;
  d.set_pill_buy_cost(4);  // no shop: only the value changes
  EXPECT_EQ(d.pill_buy_cost(), 4);
  std::string after_close;
  {
    FakeShop shop(d);
    // Connecting does not replay the current price: the change to 4 came before the shop existed,
    // so the labels wait for the next change.
    EXPECT_EQ(shop.pill_price_1, "old");
    d.set_pill_buy_cost(7);
    EXPECT_EQ(shop.pill_price_1, "[center]7 TOKENS");
    EXPECT_EQ(shop.pill_price_2, "[center]7 TOKENS");
  }
  d.set_pill_buy_cost(9);  // the shop is gone; nothing is called on it
  EXPECT_EQ(d.pill_buy_cost(), 9);
}

TEST(TutorialFocus, ByStepAndNextButton) {
  struct Case {
    double step;
    bool next_shown, next_disabled;
    Focus focus;
  };
  // A shown, enabled Next button wins over the step's own target, as the two rows for 18.1 show.
  // Shown but disabled, it gives None even for step 6, which otherwise has a target. A step
  // without a target of its own, such as 0, falls back to TempFocusButton.
  for (Case c :
       {Case{6, false, false, Focus::StartDayButton},
        Case{11, false, false, Focus::BuyQueuedButton}, Case{19, false, false, Focus::ShopSlot1},
        Case{23, false, false, Focus::ShopPill1}, Case{31, false, false, Focus::MoveModeButton},
        Case{18.1, false, false, Focus::TempFocusButton},
        Case{18.1, true, false, Focus::NextButton}, Case{6, true, true, Focus::None},
        Case{0, false, false, Focus::TempFocusButton}}) {
    EXPECT_EQ(TutorialHooks::focus_for_step(c.step, c.next_shown, c.next_disabled), c.focus)
        << c.step << " " << c.next_shown << c.next_disabled;
  }
}

TEST(TutorialFocus, SettingTheStepShowsItThenMovesTheFocus) {
  eng::SceneTree tree;
  auto* gui = tree.get_root()->add_child_new<eng::GuiRoot>();
  auto* start_day = gui->add_child_new<eng::Button>("START", "StartDayButton");
  auto* temp = gui->add_child_new<eng::Button>("", "TempFocusButton");
  // Starting without a focus mode proves that the hooks change it before they grab the focus;
  // otherwise the check after step 18.1 would fail.
  temp->set_focus_mode(eng::Control::FOCUS_NONE);
  auto* next = gui->add_child_new<eng::Button>("NEXT", "tutorial_next_button");

  TutorialHooks hooks;
  std::vector<long long> shown_steps;
  bool next_shown = false;
  // The callback reads the step back from hooks, so the new step must be stored before this runs.
  // The code is the step times ten as a whole number: 18.1 becomes 181.
  hooks.seams.trigger_next_tutorial = [&] {
    shown_steps.push_back(TutorialSteps::code_of(hooks.tuto_current_step()));
  };
  hooks.seams.next_button_shown = [&] { return next_shown; };
  hooks.seams.next_button_disabled = [&] { return next->is_disabled(); };
  hooks.seams.focus_target = [&](Focus f) -> eng::Control* {
    switch (f) {
      case Focus::StartDayButton:
        return start_day;
      case Focus::TempFocusButton:
        return temp;
      case Focus::NextButton:
        return next;
      default:
        return nullptr;  // the shop is not open
    }
  };

  hooks.set_tuto_current_step(6);
  EXPECT_TRUE(start_day->has_focus());
  hooks.set_tuto_current_step(18.1);
  EXPECT_TRUE(temp->has_focus()) << "made able to take focus first";
  hooks.set_tuto_current_step(19);  // no shop: the focus stays
  EXPECT_TRUE(temp->has_focus());
  next_shown = true;
  next->set_disabled(true);
  hooks.set_tuto_current_step(6);  // Next shown but disabled: the focus stays
  EXPECT_TRUE(temp->has_focus());
  next->set_disabled(false);
  hooks.set_tuto_current_step(7);
  EXPECT_TRUE(next->has_focus());
  // All five steps were shown, including the two that left the focus where it was.
  EXPECT_EQ(shown_steps, (std::vector<long long>{60, 181, 190, 60, 70}));
}

// Leaves every seam unset, so the setter must work without callbacks and take visibility, disabled
// state and targets from the nodes.
TEST(TutorialFocus, WithoutSeamsTheNodesAnswer) {
  eng::SceneTree tree;
  auto* gui = tree.get_root()->add_child_new<eng::GuiRoot>();
  auto* tuto_next = gui->add_child_new<eng::Control>("tuto_next");
  auto* next = tuto_next->add_child_new<eng::Button>("NEXT", "tutorial_next_button");
  auto* temp = gui->add_child_new<eng::Button>("", "TempFocusButton");
  temp->set_focus_mode(eng::Control::FOCUS_NONE);
  TutorialHooks hooks;
  hooks.nodes.tuto_next = tuto_next;
  hooks.nodes.tutorial_next_button = next;
  hooks.nodes.temp_focus_button = temp;
  hooks.set_tuto_current_step(3);
  EXPECT_TRUE(next->has_focus());
  // Hiding the container is enough, though the button inside it is not hidden itself; step 4 then
  // falls back to the temporary button.
  tuto_next->hide();
  hooks.set_tuto_current_step(4);
  EXPECT_TRUE(temp->has_focus());
}

// Binary doubles cannot hold 0.1 exactly, so these sums can land slightly beside 32.1 and 6.
// Matching on rounded codes, 321 and 60, absorbs that, where comparing the doubles directly or
// cutting off the fraction could miss the step.
TEST(TutorialFocus, FractionalStepsReachedBySumsStillMatch) {
  double step = 31.2;
  step += 0.9;
  EXPECT_EQ(TutorialSteps::code_of(step), 321);
  double six = 0;
  for (int i = 0; i < 60; ++i) six += 0.1;
  EXPECT_EQ(TutorialHooks::focus_for_step(six, false, false), Focus::StartDayButton);
}

// GoogleTest builds a new fixture object for each test, so each gets its own data directory and
// the second test can start with no meta file.
class TutorialFinished : public ::testing::Test {
 protected:
  eng::TempDataDir data;
};

TEST_F(TutorialFinished, RecordsCompletionAndKeepsEveryOtherKey) {
  qm::MetaFile::Json meta = {
      {"tutorial_complete", false}, {"game_count", 7}, {"seen_cards", {1101, 1102}}};
  ASSERT_TRUE(qm::MetaFile::write(meta));
  EXPECT_TRUE(TutorialHooks::tutorial_finished());
  eng::JsonRead back = qm::MetaFile::read();
  ASSERT_TRUE(back.ok());
  EXPECT_EQ(back.data["tutorial_complete"], true);
  EXPECT_EQ(back.data["game_count"], 7);
  EXPECT_EQ(back.data["seen_cards"], qm::MetaFile::Json({1101, 1102}));
  // The size check catches extra keys, which the three lookups above would not notice.
  EXPECT_EQ(back.data.size(), 3u);
}

TEST_F(TutorialFinished, WithoutAReadableFileNothingIsWritten) {
  eng::LogCapture log;
  EXPECT_FALSE(TutorialHooks::tutorial_finished());
  // A failed call must not leave a new file behind, since that would hold tutorial_complete
  // without the player's other keys.
  EXPECT_FALSE(eng::exists(qm::MetaFile::META_FILE));

  // The text lacks its closing brace, so it does not parse. It is written as raw text because
  // MetaFile::write takes a JSON value, which cannot express a cut-off document.
  ASSERT_TRUE(eng::write_atomic(qm::MetaFile::META_FILE, "{\"game_count\": 7"));
  EXPECT_FALSE(TutorialHooks::tutorial_finished());
  EXPECT_EQ(eng::read_text(qm::MetaFile::META_FILE).text, "{\"game_count\": 7")
      << "a damaged file is never written over";
  EXPECT_TRUE(log.contains(eng::LogLevel::Warn, "tutorial_finished"));
}

}  // namespace
