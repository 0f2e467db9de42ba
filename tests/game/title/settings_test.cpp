// The settings panel over the run screen: what it shows of the file, what each control
// writes, and the run screen applying every change while the panel is open.
#include "game/title/settings.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "engine/io/files.h"
#include "engine/io/translation.h"
#include "engine/ui/gui_root.h"
#include "engine/ui/button.h"
#include "engine/ui/h_slider.h"
#include "engine/ui/rich_text_label.h"
#include "game/core/game_window.h"
#include "game/core/main_screen.h"
#include "game/save/file_limits.h"
#include "game/save/global_settings.h"
#include "game/support/run_screen_fixture.h"
#include "game/support/text_theme.h"

namespace qm {
namespace {

using Json = global_settings::Json;

// The tests open the panel over a booted run screen, work its controls with mouse events and then
// compare the control, the settings file and the run screen's own state. A test that needs certain
// settings writes the file before calling open(), because the controls take their state from the
// file when the panel opens. file() calls load_file again on each use, so a check after a click
// sees what that click stored.
class SettingsPanelTest : public testing::RunScreenFixture {
 protected:
  // Boots only when there is no run screen yet, so a test can boot first, change or remove the
  // settings file and then open the panel on the result. The null check is an EXPECT because the
  // ASSERT macros return without a value and cannot be used in a function that returns one.
  settings& open() {
    if (!run_) boot(1);
    run_->_on_settings_button_pressed();
    advance(0.05);
    EXPECT_NE(run_->settings_popup.settings_scene, nullptr);
    return *run_->settings_popup.settings_scene;
  }
  static Json file() { return global_settings::load_file(); }
  // Returns the raw text rather than parsed JSON, so a rewrite that changed only spacing or key
  // order would show up in a comparison too.
  static std::string file_text() {
    return eng::read_text(global_settings::FILE_NAME, file_limits::SETTINGS).text;
  }
};

TEST_F(SettingsPanelTest, OpeningWithoutAFileCreatesTheDefaultsAndShowsThem) {
  boot(1);
  // The file goes after the boot, so the defaults checked below can only come from opening the
  // panel.
  ASSERT_TRUE(eng::remove_file(global_settings::FILE_NAME));
  settings& panel = open();
  EXPECT_EQ(file(), global_settings::defaults());
  for (const settings::ToggleRow& row : settings::toggle_rows()) {
    const std::string key = row.key;
    // These rows start pressed and every other row must start released. "desaturate" belongs here
    // although its row works in reverse: the click that releases it stores true.
    const bool pressed = key == "fullscreen" || key == "filter" || key == "screenshake" ||
                         key == "flash" || key == "glow" || key == "noise" ||
                         key == "card_popup" || key == "confirm_action" || key == "desaturate";
    EXPECT_EQ(panel.toggle(key)->is_pressed(), pressed) << key;
  }
  for (int i = 0; i < 4; ++i) EXPECT_EQ(panel.speed_toggle(i)->is_pressed(), i == 0) << i;
  for (int i = 0; i < 3; ++i) EXPECT_EQ(panel.volume_row(i).label->get_text(), "[right]50%");
}

TEST_F(SettingsPanelTest, ATitleTooLongForOneLineShrinksToOneAndStaysCentred) {
  settings& panel = open();
  eng::RichTextLabel& title = *panel.title();
  EXPECT_EQ(title.get_line_count(), 1);
  EXPECT_EQ(title.get_font_size(), 40) << "the short title keeps its full size";
  const float top = title.get_position().y;

  // The new text is fitted only by the explicit fit_title() call, so each change of text here is
  // followed by one.
  title.set_text("[center]EINSTELLUNGEN UND WEITERE VORLIEBEN FUER DAS SPIEL");
  panel.fit_title();
  EXPECT_EQ(title.get_line_count(), 1);
  EXPECT_LT(title.get_font_size(), 40);
  EXPECT_GE(title.get_font_size(), 8);
  EXPECT_GT(title.get_position().y, top) << "moved down by half the height it gave up";

  // Fitting has to start again from the full size and the original position. If it worked from the
  // last result, the title would stay small, or drift further down with each call.
  title.set_text("[center]SETTINGS");
  panel.fit_title();
  EXPECT_EQ(title.get_font_size(), 40);
  EXPECT_FLOAT_EQ(title.get_position().y, top);
}

TEST_F(SettingsPanelTest, OpeningDoesNotRewriteTheFile) {
  boot(1);
  // Speed 4 belongs to the button at index 2, as the buttons stand for speeds and not for their
  // index. The unknown key is there to be lost if opening the panel wrote back only the keys it
  // knows.
  Json dict = global_settings::defaults();
  dict["game_speed"] = 4;
  dict["someone_elses_key"] = "kept";
  ASSERT_TRUE(global_settings::write_file(dict));
  const std::string before = file_text();
  settings& panel = open();
  EXPECT_TRUE(panel.speed_toggle(2)->is_pressed());
  EXPECT_EQ(file_text(), before);
}

TEST_F(SettingsPanelTest, TogglesWriteTheirKeysAndTheRunAppliesThemAtOnce) {
  settings& panel = open();
  mouse_click(*panel.toggle("desaturate"));  // released: the colours are muted
  EXPECT_EQ(file()["desaturate"], true);
  EXPECT_DOUBLE_EQ(run_->screen_filter.saturation, 0.8);

  // This toggle stores a number and not a bool: pressed is 2, and the run's tick clock takes the
  // same value.
  mouse_click(*panel.toggle("queued_time_mult"));
  EXPECT_EQ(file()["queued_time_mult"], 2);
  EXPECT_EQ(run_->tick_clock->queued_time_mult(), 2);

  // The setting reaches two places, the run screen's flag and the scale of the panel's own
  // tooltip.
  mouse_click(*panel.toggle("big_tooltip"));
  EXPECT_EQ(file()["big_tooltip"], true);
  EXPECT_TRUE(run_->bigger_tooltips);
  EXPECT_FLOAT_EQ(panel.tooltip()->get_scale().x, 1.2f);

  mouse_click(*panel.toggle("flash"));
  EXPECT_EQ(file()["flash"], false);
  EXPECT_FALSE(run_->enable_flash);
}

// The four speed buttons act as one choice. A plain toggle would release when clicked a second
// time and leave no speed chosen, so the first click here checks that the chosen button stays down
// and its speed stays in the file.
TEST_F(SettingsPanelTest, ExactlyOneSpeedStaysChosen) {
  settings& panel = open();
  mouse_click(*panel.speed_toggle(0));  // the chosen one again
  EXPECT_TRUE(panel.speed_toggle(0)->is_pressed());
  EXPECT_EQ(file()["game_speed"], 1);

  mouse_click(*panel.speed_toggle(3));
  EXPECT_EQ(file()["game_speed"], 8);
  EXPECT_DOUBLE_EQ(tree_->get_game_speed(), 8.0);
  for (int i = 0; i < 3; ++i) EXPECT_FALSE(panel.speed_toggle(i)->is_pressed()) << i;
}

TEST_F(SettingsPanelTest, PlusAndMinusMoveAVolumeByFive) {
  settings& panel = open();
  mouse_click(*panel.volume_row(2).plus);
  EXPECT_EQ(file()["bgm_vol"], 55);
  EXPECT_EQ(panel.volume_row(2).label->get_text(), "[right]55%");
  // Twelve steps of 5 ask for 60 less than the starting 50, so the last two clicks come when the
  // volume is already 0 and must not take it below.
  for (int i = 0; i < 12; ++i) mouse_click(*panel.volume_row(0).minus);
  EXPECT_EQ(file()["master_vol"], 0) << "the slider stops at 0";
  // Checked as a bound because zero volume has no finite decibel value; anything under -60 counts
  // as silent here.
  EXPECT_LT(audio_.get_bus_volume_db(eng::AudioServer::BUS_MASTER), -60.0f);
}

TEST_F(SettingsPanelTest, WithoutAHostAVolumeChangeIsShownButNotSaved) {
  boot(1);
  // The panel is added straight to the run screen instead of through the settings button, so
  // nothing is set up to save for it. The label still follows the slider, while the file keeps its
  // default of 50.
  auto* panel = run_->add_child_new<settings>();
  advance(0.05);
  panel->volume_row(1).slider->set_value(80);
  EXPECT_EQ(panel->volume_row(1).label->get_text(), "[right]80%");
  EXPECT_EQ(file()["sfx_vol"], 50);
}

TEST_F(SettingsPanelTest, GoingFullscreenRemembersTheWindowedSize) {
  // The stored size differs from the one the window gets below, so the check can tell whether the
  // saved numbers came from the window or were just left in the file.
  Json dict = global_settings::defaults();
  dict["fullscreen"] = false;
  dict["screen_res_x"] = 1280;
  dict["screen_res_y"] = 720;
  ASSERT_TRUE(global_settings::write_file(dict));
  settings& panel = open();
  game_window().set_size(1111, 666);
  mouse_click(*panel.toggle("fullscreen"));
  EXPECT_EQ(file()["screen_res_x"], 1111);
  EXPECT_EQ(file()["screen_res_y"], 666);
  EXPECT_TRUE(game_window().is_fullscreen());

  // Back to a window: the remembered size, and nothing written over it.
  mouse_click(*panel.toggle("fullscreen"));
  EXPECT_FALSE(game_window().is_fullscreen());
  EXPECT_EQ(game_window().width(), 1111);
  EXPECT_EQ(file()["screen_res_x"], 1111);
}

TEST_F(SettingsPanelTest, TheFourthSpeedsTooltipSaysEight) {
  EXPECT_EQ(settings::speed_tooltip(3), "WHEN ENABLED, THE GAME WILL RUN IN 8X SPEED.");
  settings& panel = open();
  // Hovering is enough to show the tooltip; no click is made, so the chosen speed does not change.
  mouse_to(*panel.speed_toggle(1));
  EXPECT_TRUE(panel.tooltip()->is_visible());
  EXPECT_EQ(panel.tooltip_desc()->get_text(), settings::speed_tooltip(1));
}

// A Korean tooltip is broken at spaces before its frame is sized to it, so no word is
// split; other languages keep the text as given.
TEST_F(SettingsPanelTest, TheTooltipWrapsAKoreanTextBeforeItsFrameIsSized) {
  // Turns line breaks back into spaces. Both texts go through it, so a break already in the given
  // text does not count as a difference.
  auto one_line = [](std::string text) {
    std::replace(text.begin(), text.end(), '\n', ' ');
    return text;
  };
  for (const char* locale : {"en", "ko"}) {
    SCOPED_TRACE(locale);
    // Each locale gets a new tree. run_ is cleared along with the old one, as the screen it named
    // belonged to that tree.
    tree_.reset();
    run_ = nullptr;
    boot(1);
    // Locale and theme are set before the panel opens, so its texts are looked up and measured in
    // the language under test.
    eng::set_locale(locale);
    gui_->set_ui_theme(testing::text_theme(fonts_, locale));
    settings& panel = open();
    const std::string given = eng::tr("WHEN ENABLED, TOOLTIPS ON PERKS, CARDS, AND EVENTS WILL BE ENLARGED.");
    mouse_to(*panel.toggle("big_tooltip"));
    ASSERT_TRUE(panel.tooltip()->is_visible());
    const std::string shown = panel.tooltip_desc()->get_text();
    if (std::string(locale) == "en") {
      EXPECT_EQ(shown, given);
    } else {
      EXPECT_GT(std::count(shown.begin(), shown.end(), '\n'), 0) << shown;
      EXPECT_EQ(one_line(shown), one_line(given)) << "only spaces become breaks";
    }
    // The sizes all follow from the height of the wrapped text. With h = 30 the label is 40 high,
    // the frame 52, and the frame's top is at -87, which puts its bottom edge at -35 whatever the
    // height. Measuring before wrapping would give a frame for the wrong number of lines.
    const float h = panel.tooltip_desc()->get_content_height();
    EXPECT_GT(h, 0.0f);
    EXPECT_FLOAT_EQ(panel.tooltip_desc()->get_size().y, h + 10);
    auto* frame = static_cast<eng::Control*>(panel.tooltip_desc()->get_parent());
    EXPECT_FLOAT_EQ(frame->get_size().y, h + 22);
    EXPECT_FLOAT_EQ(frame->get_position().y, -(h + 22 + 35)) << "the frame stands on the arrow";
  }
  // The locale is global and would otherwise carry over into later tests.
  eng::set_locale("en");
}

// A second press of the settings button must leave the same panel in place, which is why its
// address is compared as well as the child count. Button and cover swap visibility: the cover
// shows while the panel is open, the button while it is closed.
TEST_F(SettingsPanelTest, TheRunScreenOpensOnePanelAndTheCoverClosesIt) {
  settings& panel = open();
  run_->_on_settings_button_pressed();
  advance(0.05);
  EXPECT_EQ(run_->settings_popup.settings_holder->get_child_count(), 1);
  EXPECT_EQ(run_->settings_popup.settings_scene, &panel);
  EXPECT_FALSE(run_->settings_popup.settings_button->is_visible());
  EXPECT_TRUE(run_->settings_popup.setting_coverer->is_visible());
  run_->_on_setting_coverer_trade_pressed();
  advance(0.05);
  EXPECT_EQ(run_->settings_popup.settings_holder->get_child_count(), 0);
  EXPECT_EQ(run_->settings_popup.settings_scene, nullptr);
  EXPECT_TRUE(run_->settings_popup.settings_button->is_visible());
  EXPECT_FALSE(run_->settings_popup.setting_coverer->is_visible());
}

}  // namespace
}  // namespace qm
