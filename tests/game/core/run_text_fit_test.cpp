// The run screen's font fitting with the installed fonts, and the small helpers that
// write its texts: the interest tooltip and the hand-mode layouts.
#include "game/core/run_text_fit.h"

#include <gtest/gtest.h>

#include <string>

#include "engine/audio/audio_server.h"
#include "engine/io/temp_data_dir.h"
#include "engine/io/translation.h"
#include "engine/text/font_library.h"
#include "engine/ui/button.h"
#include "engine/ui/gui_root.h"
#include "engine/ui/rich_text_label.h"
#include "game/core/main_screen.h"
#include "game/core/services.h"
#include "game/dayend/day_cycle.h"
#include "game/support/text_theme.h"

namespace qm {
namespace {

struct RunTextFitTest : ::testing::Test {
  eng::FontLibrary fonts;
  eng::GuiRoot root;
  void SetUp() override { root.set_ui_theme(testing::text_theme(fonts)); }
  eng::RichTextLabel* label(const std::string& text, eng::Vec2 size, int font_size) {
    auto* l = root.add_child_new<eng::RichTextLabel>(text);
    l->set_size(size);
    l->set_font_size(font_size);
    return l;
  }
};

TEST_F(RunTextFitTest, OneLineLabelThatFitsKeepsItsSizeAndPlace) {
  eng::RichTextLabel* l = label("[center]TRADE", {300, 60}, 10);
  RunTextFit::adjust_font_size(*l, 20, 8, 50);
  EXPECT_EQ(l->get_font_size(), 20);
  EXPECT_EQ(l->get_line_count(), 1);
  EXPECT_FLOAT_EQ(l->get_position().y, 50.0f);
}

TEST_F(RunTextFitTest, OneLineLabelShrinksUntilOneLineOrTheMinimum) {
  eng::RichTextLabel* l = label("EXPECTED INTEREST OF THE WEEK", {300, 60}, 10);
  RunTextFit::adjust_font_size(*l, 40, 8, 100);
  EXPECT_LT(l->get_font_size(), 40);
  EXPECT_GE(l->get_font_size(), 8);
  EXPECT_EQ(l->get_line_count(), 1);
  // A size above would still wrap: it stopped at the first size that fits.
  const int fitted = l->get_font_size();
  l->set_font_size(fitted + 1);
  EXPECT_GT(l->get_line_count(), 1);
  l->set_font_size(fitted);
  // Smaller text is moved down to stand where the one-line text at 40 would stand.
  EXPECT_GT(l->get_position().y, 100.0f);

  // Too long even at the minimum: the minimum stays, and the label moves up by half
  // of its extra height.
  eng::RichTextLabel* narrow = label("A VERY LONG TEXT THAT WILL NOT FIT", {40, 60}, 10);
  RunTextFit::adjust_font_size(*narrow, 12, 8, 100);
  EXPECT_EQ(narrow->get_font_size(), 8);
  EXPECT_GT(narrow->get_line_count(), 1);
  EXPECT_LT(narrow->get_position().y, 100.0f);
}

TEST_F(RunTextFitTest, TwoWordTextIsBrokenIntoTwoLinesBeforeShrinking) {
  // One line at 32 points is already higher than the label.
  eng::RichTextLabel* l = label("LONG TRADE", {400, 30}, 10);
  RunTextFit::adjust_font_size_multline(*l, 32, 8, 7, 35);
  EXPECT_EQ(l->get_text(), "LONG\nTRADE");
  EXPECT_EQ(l->get_line_count(), 2);
  EXPECT_LE(l->get_content_height(), 30.0f);
  EXPECT_LT(l->get_font_size(), 32);

  // A text that fits is left whole.
  eng::RichTextLabel* fits = label("LONG TRADE", {400, 60}, 10);
  RunTextFit::adjust_font_size_multline(*fits, 32, 8, 7, 35);
  EXPECT_EQ(fits->get_text(), "LONG TRADE");
  EXPECT_EQ(fits->get_font_size(), 32);

  // Three words are never broken by hand.
  eng::RichTextLabel* three = label("ONE TWO THREE", {60, 40}, 10);
  RunTextFit::adjust_font_size_multline(*three, 32, 8, 0, 35);
  EXPECT_EQ(three->get_text(), "ONE TWO THREE");
  EXPECT_LT(three->get_font_size(), 32);
}

TEST_F(RunTextFitTest, ButtonsShrinkBelowTheirMaximumWidthOrTakeTheNormalOne) {
  auto* wide = root.add_child_new<eng::Button>("MAIN MENU OF THE GAME");
  wide->set_size({100, 60});
  RunTextFit::adjust_font_size_button(*wide, 30, 224, 225);
  EXPECT_LE(wide->get_size().x, 225.0f);
  EXPECT_LT(wide->get_font_size(), 30);

  auto* small = root.add_child_new<eng::Button>("OK");
  small->set_size({100, 60});
  RunTextFit::adjust_font_size_button(*small, 30, 224, 225);
  EXPECT_EQ(small->get_font_size(), 30);
  EXPECT_FLOAT_EQ(small->get_size().x, 224.0f);

  // Without reset a button that is narrow enough keeps its size and width.
  auto* mode = root.add_child_new<eng::Button>("MOVE");
  mode->set_font_size(16);
  mode->set_size({140, 40});
  RunTextFit::adjust_font_size_button(*mode, 99, 140, 141, false);
  EXPECT_EQ(mode->get_font_size(), 16);
  EXPECT_FLOAT_EQ(mode->get_size().x, 140.0f);
}

// ---- The run screen's helpers ----

struct RunHelpersTest : ::testing::Test {
  void TearDown() override {
    eng::set_locale("en");
  }
  eng::TempDataDir data;
  eng::AudioServer audio{eng::AudioOutput::Null};
  ScopedAudio installed_audio_{&audio};
};

TEST_F(RunHelpersTest, InterestTooltipCountsOneTokenPerFiveUpToTheMaximum) {
  struct Case {
    double tokens;
    int max;
    bool can_earn;
    const char* max_line;
    const char* expected_line;
  };
  const Case cases[] = {
      {23, 5, true, "MAX INTEREST: 5", "EXPECTED INTEREST: 4"},
      {40, 5, true, "MAX INTEREST: 5", "EXPECTED INTEREST: 5"},
      {4, 5, true, "MAX INTEREST: 5", "EXPECTED INTEREST: 0"},
      {40, 7, true, "MAX INTEREST: 7", "EXPECTED INTEREST: 7"},
      {40, 5, false, "MAX INTEREST: 0", "EXPECTED INTEREST: 0"},
  };
  MainScreen run;
  for (const Case& c : cases) {
    run.tokens = c.tokens;
    run.max_token_interest = c.max;
    run.can_earn_interest = c.can_earn;
    const std::string text = run.interest_tooltip_text();
    EXPECT_NE(text.find(std::string("[b]") + c.max_line + "\n[/b]"), std::string::npos) << text;
    EXPECT_NE(text.find(std::string("[b]") + c.expected_line + "\n\n[/b]"), std::string::npos)
        << text;
    EXPECT_NE(text.find("EARN +1 TOKEN FOR EVERY 5 TOKENS HELD."), std::string::npos);
  }

  // Pointer in: one tooltip under the area; pointer out: it goes.
  run._on_interest_tooltip_mouse_entered();
  run._on_interest_tooltip_mouse_entered();
  int tips = 0;
  for (eng::Node* child : run.view.interest_tooltip->get_children())
    if (child->get_name() == "BasicTooltip" && !child->is_queued_for_deletion()) ++tips;
  EXPECT_EQ(tips, 1);
  run._on_interest_tooltip_mouse_exited();
  for (eng::Node* child : run.view.interest_tooltip->get_children())
    EXPECT_TRUE(child->is_queued_for_deletion());
}

TEST_F(RunHelpersTest, RussianDeckButtonEndsAtSixteenPoints) {
  eng::set_locale("ru");
  MainScreen run;
  run.setup_text_ui();
  EXPECT_EQ(run.view.all_cards_button->get_font_size(), 16);
  eng::set_locale("en");
  MainScreen english;
  english.setup_text_ui();
  EXPECT_EQ(english.view.all_cards_button->get_font_size(), 20);
}

TEST_F(RunHelpersTest, CharacterModeLayoutsShowTheThirdButton) {
  MainScreen run;
  EXPECT_FALSE(run.view.merge_mode_button->is_visible());
  run.hand_modes.set_rot_cost(3);
  run.setup_char_8();
  EXPECT_TRUE(run.view.merge_mode_button->is_visible());
  EXPECT_EQ(run.view.merge_mode_button->get_text(), "ROT (-3)");
  EXPECT_EQ(run.view.third_mode_look, "rot");
  EXPECT_FLOAT_EQ(run.view.move_mode_button->get_position().x, -23.0f);
  EXPECT_FLOAT_EQ(run.view.remove_mode_button->get_position().x, 103.0f);
  EXPECT_FLOAT_EQ(run.view.remove_mode_button->get_size().x, 120.0f);

  MainScreen knife;
  knife.setup_char_6();
  EXPECT_EQ(knife.view.third_mode_look, "merge");
  EXPECT_EQ(knife.view.merge_mode_button->get_text(), "UPGRADE");
}

TEST_F(RunHelpersTest, VictoryBodyShowsOnlyWithAText) {
  MainScreen run;
  run.check_show_vic_text();
  EXPECT_FALSE(run.view.vic_body->is_visible());
  run.view.vic_text->set_text("YOU WON");
  run.check_show_vic_text();
  EXPECT_TRUE(run.view.vic_body->is_visible());
  // Sized as the victory sizes it: hidden until the victory's animation reveals it, and
  // under the run's figures, above the buttons.
  run.view.size_victory_frame();
  EXPECT_FLOAT_EQ(run.view.vic_text->get_visible_ratio(), 0.0f);
  ASSERT_NE(run.day_cycle, nullptr);
  const eng::Rect2 frame = run.view.vic_body->get_rect();
  for (const eng::Control* figures :
       {run.day_cycle->victory_desc, run.day_cycle->victory_desc_2, run.day_cycle->victory_desc_3}) {
    const eng::Rect2 overlap = frame.intersection(figures->get_rect());
    EXPECT_TRUE(overlap.size.x <= 0 || overlap.size.y <= 0) << figures->get_name();
  }
  EXPECT_LT(frame.bottom(), run.view.continue_button->get_rect().top());
}

}  // namespace
}  // namespace qm
