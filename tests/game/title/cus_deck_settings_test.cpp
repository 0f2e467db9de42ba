// The custom run's options panel: every control mirrors SaveNum, each change goes into
// it at once, the balance options hang on the stacking option, the multipliers read as
// the value cut to one decimal, and the help tooltip follows the pointer and the focus.
#include "game/title/cus_deck_settings.h"

#include <gtest/gtest.h>

#include <memory>

#include "engine/core/input_event.h"
#include "engine/core/scene_tree.h"
#include "engine/io/translation.h"
#include "engine/ui/button.h"
#include "engine/ui/gui_root.h"
#include "engine/ui/h_slider.h"
#include "engine/ui/progress_bar.h"
#include "engine/ui/rich_text_label.h"
#include "game/title/save_num.h"
#include "game/ui/basic_tooltip.h"

namespace qm {
namespace {

// Apart from the text test, the cases here put a real panel in a scene tree and drive it with
// made-up input events. They then compare what must agree: the SaveNum field, the control's state
// and the text beside it.
class CusDeckSettingsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    eng::set_locale("en");
    // SaveNum is one shared instance, so an option left on by an earlier test would show up in the
    // next panel. It is put back here and again in TearDown, which keeps this suite's choices out
    // of later ones.
    SaveNum::reset();
  }
  void TearDown() override { SaveNum::reset(); }

  // The panel entering a tree (its controls take SaveNum's state).
  CusDeckSettings& enter() {
    gui_ = tree_.get_root()->add_child_new<eng::GuiRoot>();
    panel_ = gui_->add_child_new<CusDeckSettings>(SaveNum::instance());
    // Off the origin on purpose: a tooltip placed in global instead of panel coordinates would
    // land 400 and 300 pixels away and fail the anchor check.
    panel_->set_position({400, 300});
    return *panel_;
  }
  void pointer_to(const eng::Control& c) {
    // A step of no length runs before the rectangle is read, so the centre is taken from the
    // tree's current layout without moving any timer on.
    tree_.advance(0.0);
    eng::InputEvent e;
    e.kind = eng::InputEvent::Kind::MouseMotion;
    e.position = c.get_global_rect().center();
    e.delta = {1, 0};
    tree_.push_input(e);
  }
  void click(const eng::Control& c) {
    pointer_to(c);
    // A click is a press and then a release at the same point. The motion sent by pointer_to()
    // comes first, so the control is already hovered when the button goes down.
    for (bool down : {true, false}) {
      eng::InputEvent e;
      e.kind = eng::InputEvent::Kind::MouseButton;
      e.button_index = eng::Control::MOUSE_BUTTON_LEFT;
      e.pressed = down;
      e.position = c.get_global_rect().center();
      tree_.push_input(e);
    }
    tree_.advance(0.02);
  }
  // The row must be darkened, not faded: the three colour channels equal DIM exactly while alpha
  // stays at 1.
  static bool dimmed(const eng::Control& row) {
    const eng::Color c = row.get_modulate();
    return c.r == CusDeckSettings::DIM && c.g == CusDeckSettings::DIM &&
           c.b == CusDeckSettings::DIM && c.a == 1.0f;
  }

  eng::SceneTree tree_;
  eng::GuiRoot* gui_ = nullptr;
  CusDeckSettings* panel_ = nullptr;
};

TEST_F(CusDeckSettingsTest, MultiplierReadsAsTheValueCutToOneDecimal) {
  struct Case {
    double value;
    const char* text;
  };
  // Cut, not rounded: 0.26 reads +0.2, where rounding would give +0.3. The sum -0.5 + 8 * 0.1 is a
  // hair off 0.3 in binary floating point and must still read +0.3. Zero takes the plus sign.
  const Case cases[] = {
      {0, "[right]+0.0x"},    {0.5, "[right]+0.5x"},  {1, "[right]+1.0x"},
      {-0.3, "[right]-0.3x"}, {0.26, "[right]+0.2x"}, {-0.5 + 8 * 0.1, "[right]+0.3x"},
      {2, "[right]+2.0x"},
  };
  for (const Case& c : cases) EXPECT_EQ(CusDeckSettings::value_text(c.value), c.text) << c.value;
}

TEST_F(CusDeckSettingsTest, SetUpTakesSaveNumsOptionsIntoEveryControl) {
  // The options are set before enter(), because the panel copies them into its controls as it
  // enters the tree.
  SaveNum& num = SaveNum::instance();
  num.cus_all_pool = true;
  num.cus_can_skip_card_sel = true;
  num.cus_fluid_target_based_on_balance = true;  // kept, though stacking is off
  num.cus_early_week_debt_mult = 0.7;
  num.cus_week_debt_mult = -0.2;
  CusDeckSettings& p = enter();
  EXPECT_TRUE(p.cus_all_pool_button->is_pressed());
  EXPECT_FALSE(p.cus_short_button->is_pressed());
  EXPECT_TRUE(p.cus_can_skip_button_button->is_pressed());
  EXPECT_FALSE(p.cus_stacking_balance_button->is_pressed());
  EXPECT_TRUE(p.cus_fluid_target_button->is_pressed());
  for (eng::Button* b : {p.cus_fluid_target_button, p.cus_deduct_balance_button})
    EXPECT_TRUE(b->is_disabled());
  EXPECT_TRUE(dimmed(*p.cus_fluid_target));
  EXPECT_TRUE(dimmed(*p.cus_deduct_balance));
  EXPECT_NEAR(p.target_early_slider->get_value(), 0.7, 1e-9);
  EXPECT_NEAR(p.target_modi_early_button->get_value(), 0.7, 1e-9);
  EXPECT_EQ(p.target_early_text->get_text(), "[right]+0.7x");
  EXPECT_EQ(p.target_modi_current->get_text(), "[right]-0.2x");

  // Pressing a disabled dependent option changes nothing.
  click(*p.cus_deduct_balance_button);
  EXPECT_FALSE(num.cus_deduct_balance);
  EXPECT_FALSE(p.cus_deduct_balance_button->is_pressed());
}

TEST_F(CusDeckSettingsTest, EachToggleWritesItsOptionAtOnce) {
  using Field = bool SaveNum::*;
  struct Case {
    eng::Button* CusDeckSettings::*toggle;
    Field field;
  };
  const Case cases[] = {
      {&CusDeckSettings::cus_all_pool_button, &SaveNum::cus_all_pool},
      {&CusDeckSettings::cus_short_button, &SaveNum::cus_short_sell},
      {&CusDeckSettings::cus_can_skip_button_button, &SaveNum::cus_can_skip_card_sel},
      {&CusDeckSettings::cus_stacking_balance_button, &SaveNum::cus_stacking_balance},
      {&CusDeckSettings::cus_fluid_target_button, &SaveNum::cus_fluid_target_based_on_balance},
      {&CusDeckSettings::cus_deduct_balance_button, &SaveNum::cus_deduct_balance},
  };
  CusDeckSettings& p = enter();
  SaveNum& num = SaveNum::instance();
  // The order of the table matters: stacking comes before the two balance options, which stay
  // disabled until it is on. Moved above it, their clicks would change nothing.
  for (const Case& c : cases) {
    click(*(p.*c.toggle));
    EXPECT_TRUE(num.*c.field) << (p.*c.toggle)->get_name();
  }
  EXPECT_FALSE(dimmed(*p.cus_fluid_target));
  click(*p.cus_all_pool_button);
  EXPECT_FALSE(num.cus_all_pool);
}

TEST_F(CusDeckSettingsTest, StackingOffTakesBothBalanceOptionsOffAndOnAgainLeavesThemOff) {
  CusDeckSettings& p = enter();
  SaveNum& num = SaveNum::instance();
  click(*p.cus_stacking_balance_button);
  click(*p.cus_fluid_target_button);
  click(*p.cus_deduct_balance_button);
  // Both options have to be on at this point, or the checks after switching stacking off would
  // pass without anything having been cleared.
  ASSERT_TRUE(num.cus_fluid_target_based_on_balance && num.cus_deduct_balance);
  click(*p.cus_stacking_balance_button);
  EXPECT_FALSE(num.cus_stacking_balance);
  EXPECT_FALSE(num.cus_fluid_target_based_on_balance);
  EXPECT_FALSE(num.cus_deduct_balance);
  EXPECT_FALSE(p.cus_fluid_target_button->is_pressed());
  EXPECT_TRUE(p.cus_deduct_balance_button->is_disabled());
  EXPECT_TRUE(dimmed(*p.cus_deduct_balance));
  click(*p.cus_stacking_balance_button);
  EXPECT_TRUE(num.cus_stacking_balance);
  EXPECT_FALSE(num.cus_fluid_target_based_on_balance);
  EXPECT_FALSE(num.cus_deduct_balance);
  EXPECT_FALSE(p.cus_fluid_target_button->is_disabled());
  EXPECT_FALSE(dimmed(*p.cus_fluid_target));
}

TEST_F(CusDeckSettingsTest, PlusAndMinusStepTheSliderWithinItsRange) {
  CusDeckSettings& p = enter();
  SaveNum& num = SaveNum::instance();
  click(*p.target_early_slider_button_plus);
  EXPECT_EQ(p.target_early_text->get_text(), "[right]+0.1x");
  EXPECT_NEAR(num.cus_early_week_debt_mult, 0.1, 1e-9);
  click(*p.target_modi_button_minus);
  EXPECT_NEAR(num.cus_week_debt_mult, -0.1, 1e-9);
  EXPECT_NEAR(num.cus_early_week_debt_mult, 0.1, 1e-9);  // the other row stays

  // A value set on the slider itself reaches SaveNum too, so the buttons are not the only way in.
  // The plus press that follows starts at the upper end and must leave the value there.
  p.target_early_slider->set_value(CusDeckSettings::SLIDER_MAX);
  EXPECT_NEAR(num.cus_early_week_debt_mult, CusDeckSettings::SLIDER_MAX, 1e-9);
  click(*p.target_early_slider_button_plus);
  EXPECT_NEAR(num.cus_early_week_debt_mult, CusDeckSettings::SLIDER_MAX, 1e-9);
  EXPECT_EQ(p.target_early_text->get_text(), "[right]+2.0x");
  // Far below the range, so the slider has to hold the value at SLIDER_MIN before it is passed on
  // to SaveNum.
  p.target_modi_slider->set_value(-10);
  EXPECT_NEAR(num.cus_week_debt_mult, CusDeckSettings::SLIDER_MIN, 1e-9);
}

TEST_F(CusDeckSettingsTest, HelpTooltipFollowsPointerAndFocusAndHidesOnLeaving) {
  CusDeckSettings& p = enter();
  pointer_to(*p.cus_short_button);
  ASSERT_TRUE(p.tooltip->is_visible());
  EXPECT_NE(p.tooltip->desc_label->get_text().find("SHORT SELL"), std::string::npos);
  const eng::Vec2 toggle_anchor = p.tooltip->get_position();
  // The tooltip's position is relative to the panel, hence the subtraction of the panel's own
  // global position before the fixed shift is added.
  EXPECT_EQ(toggle_anchor, p.cus_short_button->get_global_position() - p.get_global_position() +
                               CusDeckSettings::TOOLTIP_SHIFT);

  // Both buttons of a row explain it at the same place.
  pointer_to(*p.target_modi_button_plus);
  const eng::Vec2 plus_at = p.tooltip->get_position();
  EXPECT_NE(p.tooltip->desc_label->get_text().find("WEEK 3"), std::string::npos);
  pointer_to(*p.target_modi_button_minus);
  EXPECT_EQ(p.tooltip->get_position(), plus_at);
  pointer_to(*p.target_modi_slider);  // the slider has no help of its own
  EXPECT_FALSE(p.tooltip->is_visible());

  // The pad's focus shows and hides it the same way.
  for (eng::Button* b : p.focusable_controls()) b->set_focus_mode(eng::Control::FOCUS_ALL);
  p.cus_all_pool_button->grab_focus();
  EXPECT_TRUE(p.tooltip->is_visible());
  p.target_modi_slider->grab_focus();
  EXPECT_FALSE(p.tooltip->is_visible());
  // Ten fits the six toggles plus the plus and minus buttons of the two multiplier rows.
  EXPECT_EQ(p.focusable_controls().size(), 10u);
}

}  // namespace
}  // namespace qm
