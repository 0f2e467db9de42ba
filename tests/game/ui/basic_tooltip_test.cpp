// The shared tooltip box and the run screen's hover sounds: where each placement puts
// the box and its arrow, the larger-tooltips scale, and which buttons sound.

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/core/scene_tree.h"
#include "engine/text/font_library.h"
#include "engine/ui/button.h"
#include "engine/ui/gui_root.h"
#include "engine/ui/panel.h"
#include "engine/ui/rich_text_label.h"
#include "game/core/main_screen.h"
#include "game/support/text_theme.h"
#include "game/ui/basic_tooltip.h"
#include "game/ui/hover_sounds.h"

namespace qm {
namespace {

// Builds real tooltips under a themed GUI root and reads back their geometry, then counts hover
// sounds through a replaced callback. Each tooltip test hangs its tips on the shared holder, so a
// point given to a setup call is local to that holder, and moving the holder brings the same point
// near a screen edge. The sound tests need no tree: they emit mouse_entered by hand and compare a
// counter.
struct BasicTooltipTest : ::testing::Test {
  // Members are destroyed in reverse order, so the fonts outlive the tree whose root carries a
  // theme built from them.
  eng::FontLibrary fonts;
  eng::SceneTree tree;
  eng::GuiRoot* root = nullptr;
  eng::Control* holder = nullptr;
  void SetUp() override {
    root = tree.get_root()->add_child_new<eng::GuiRoot>();
    root->set_ui_theme(testing::text_theme(fonts));
    holder = root->add_child_new<eng::Control>("Holder");
    holder->set_position({500.0f, 400.0f});
  }
  // With no screen given, the tip's mainscreen is null, and setup must still work and leave the
  // scale at 1.
  basic_tooltip* make(MainScreen* screen = nullptr) {
    auto* tip = holder->add_child_new<basic_tooltip>();
    tip->mainscreen = screen;
    return tip;
  }
};

TEST_F(BasicTooltipTest, TheBoxStandsAboveThePointWithItsArrowUnderIt) {
  const std::string text = "HOLD TRADE TO BUY.\nRELEASE TO SELL.\nA THIRD LINE.";
  struct Case {
    const char* placement;
    float shift;  // of the box against the centred one, in its widths' halves minus 20
    bool middle, left, right;  // which arrow shows
  };
  // The shift moves the box away from centre. For a box 200 wide the centred left edge is -100;
  // top_right gives -100 + (100 - 20) = -20, and top_left gives -100 - 80 = -180, so its right
  // edge ends at 20. Either way the point lies 20 inside a side edge, where the matching corner
  // arrow shows.
  const Case cases[] = {{"middle", 0.0f, true, false, false},
                        {"top_right", 1.0f, false, true, false},
                        {"top_left", -1.0f, false, false, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.placement);
    basic_tooltip* tip = make();
    EXPECT_FALSE(tip->is_visible());
    const eng::Vec2 point{40.0f, 10.0f};
    if (c.shift == 0.0f) tip->setup_tooltip(text, point);
    if (c.shift > 0.0f) tip->setup_tooltip_top_right(text, point);
    if (c.shift < 0.0f) tip->setup_tooltip_top_left(text, point);
    EXPECT_TRUE(tip->is_visible());
    // The tip's own origin sits on the point, so the frame positions below are offsets from it.
    EXPECT_EQ(tip->get_position(), point);
    EXPECT_FLOAT_EQ(tip->get_scale().x, 1.0f);
    const float content = tip->desc_label->get_content_height();
    // Guards the size checks that follow, which an unlaid label of height 0 would also satisfy
    // with frames of 10 and 22.
    EXPECT_GT(content, 30.0f) << "three lines";
    EXPECT_FLOAT_EQ(tip->desc_frame->get_size().y, content + 10.0f);
    const eng::Rect2 box{tip->outer_frame->get_position(), tip->outer_frame->get_size()};
    EXPECT_FLOAT_EQ(box.size.y, content + 22.0f);
    // With a content height of 60 the box is 82 high, so its top must be at -117.
    EXPECT_FLOAT_EQ(box.position.y + box.size.y, -35.0f) << "its bottom 35 above the point";
    const float centred = -box.size.x / 2.0f;
    EXPECT_FLOAT_EQ(box.position.x, centred + c.shift * (box.size.x / 2.0f - 20.0f));
    EXPECT_EQ(tip->arrow->is_visible(), c.middle);
    EXPECT_EQ(tip->arrow_bottom_left->is_visible(), c.left);
    EXPECT_EQ(tip->arrow_bottom_right->is_visible(), c.right);
    // Hidden arrows are checked too: all three share the height of the box's bottom edge,
    // whichever one shows.
    for (eng::Control* arrow : {tip->arrow, tip->arrow_bottom_left, tip->arrow_bottom_right})
      EXPECT_FLOAT_EQ(arrow->get_position().y, box.size.y);
    tip->queue_free();
  }
}

// Near a screen edge (the shop's first pill sits close to the left one) the box slides
// in to stay whole on the screen, with its arrow still under the point.
TEST_F(BasicTooltipTest, NearAScreenEdgeTheBoxSlidesInAndTheArrowStaysOnThePoint) {
  const float screen_w = root->get_screen_size().x;
  struct Case {
    const char* where;
    float holder_x;
    bool bigger;
  };
  const Case cases[] = {{"left edge", 30.0f, false},
                        {"left edge, larger", 30.0f, true},
                        {"right edge", screen_w - 30.0f, false}};
  // Declared outside the loop because each tip keeps a raw pointer to it.
  MainScreen screen;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.where);
    // Set before the tip is made and set up, so the larger scale is already in force when the
    // slide is worked out.
    screen.bigger_tooltips = c.bigger;
    holder->set_position({c.holder_x, 400.0f});
    basic_tooltip* tip = make(&screen);
    tip->setup_tooltip("[center]DO YOU REALLY WISH TO BUY?", {0.0f, 0.0f});
    const eng::Rect2 box = tip->outer_frame->get_global_rect();
    EXPECT_GE(box.left(), -0.01f);
    EXPECT_LE(box.right(), screen_w + 0.01f);
    const eng::Rect2 arrow = tip->arrow->get_global_rect();
    // The point is the holder's origin, so the arrow's global centre must equal holder_x even
    // though the box has moved off centre.
    EXPECT_NEAR(arrow.center().x, c.holder_x, 0.01f);
    tip->queue_free();
  }
  // In the middle of the screen nothing moves.
  holder->set_position({500.0f, 400.0f});
  basic_tooltip* tip = make();
  tip->setup_tooltip("HELP", {0.0f, 0.0f});
  EXPECT_FLOAT_EQ(tip->outer_frame->get_position().x, -tip->outer_frame->get_size().x / 2.0f);
}

TEST_F(BasicTooltipTest, LargerTooltipsShowAtOnePointTwo) {
  MainScreen screen;
  for (bool bigger : {false, true}) {
    screen.bigger_tooltips = bigger;
    basic_tooltip* tip = make(&screen);
    tip->setup_tooltip("HELP", {0.0f, 0.0f});
    EXPECT_FLOAT_EQ(tip->get_scale().x, bigger ? 1.2f : 1.0f);
    EXPECT_FLOAT_EQ(tip->get_scale().y, bigger ? 1.2f : 1.0f);
  }
}

TEST(HoverSoundsTest, OnlyListedControlsSoundAndEachEntrySoundsOnce) {
  HoverSounds sounds;
  int played = 0;
  sounds.play_hover = [&] { ++played; };
  eng::Button play("PLAY");
  eng::Button other("OTHER");
  // The key passed to link decides whether the button is listed, and the result reports it; the
  // button's own text is PLAY.
  EXPECT_TRUE(sounds.link("play_button", play));
  EXPECT_FALSE(sounds.link("not_a_listed_control", other));
  play.mouse_entered.emit();
  play.mouse_entered.emit();
  other.mouse_entered.emit();
  // Two entries on the listed button count twice, as a repeat is not swallowed, and the unlisted
  // one adds nothing.
  EXPECT_EQ(played, 2);
}

TEST(HoverSoundsTest, TheRunScreenLinksTheButtonsItShows) {
  MainScreen screen;
  // The cast gives null if the child is absent or of another type, and the assertion then stops
  // the test before it is used.
  auto* sounds = dynamic_cast<HoverSounds*>(screen.find_child("HoverSounds"));
  ASSERT_NE(sounds, nullptr);
  int played = 0;
  // Replaced after the screen has linked its buttons, so the links must look up play_hover when
  // the signal fires and not keep an earlier copy.
  sounds->play_hover = [&] { ++played; };
  for (eng::Button* b : {screen.view.play_button, screen.view.stop_button, screen.view.play_speed_1,
                         screen.view.play_speed_2, screen.view.replay_button,
                         screen.view.mainmenu_button, screen.view.continue_button})
    b->mouse_entered.emit();
  EXPECT_EQ(played, 7);
  // TRADE is not on the list.
  screen.view.deal_button->mouse_entered.emit();
  EXPECT_EQ(played, 7);
}

}  // namespace
}  // namespace qm
