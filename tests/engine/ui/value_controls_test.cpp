// Range, slider, spin box, text field, scroll container and colour picker.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/ui/button.h"
#include "engine/ui/color_picker_button.h"
#include "engine/ui/color_swatch.h"
#include "engine/ui/gui_root.h"
#include "engine/ui/h_slider.h"
#include "engine/ui/line_edit.h"
#include "engine/ui/panel.h"
#include "engine/ui/scroll_container.h"
#include "engine/ui/spin_box.h"
#include "engine/ui/vbox_container.h"
#include "ui_events.h"

using namespace eng;
using namespace ui_test;

namespace {

// The event is taken by value, so the handled flag set during dispatch stays on this copy and is
// lost to the caller. A test that wants to read the flag must keep its own event and call
// push_input itself.
void send(GuiRoot& root, InputEvent e) {
  root.push_input(e);
}

}  // namespace

TEST(Range, ValuesAreSnappedAndKeptInsideTheLimits) {
  struct Case {
    double min, max, step, page, set, expected;
  };
  // Steps are counted from min, not from zero: 10..20 by 3 gives 10, 13, 16, 19, so 15 lands on
  // 16. A step of 0 turns snapping off, which keeps 33.3. A page takes its size off the upper end:
  // with max 100 and page 10, the value 95 is held at 90.
  const Case cases[] = {
      {0, 100, 1, 0, 42.4, 42},   {0, 100, 1, 0, 42.6, 43},   {0, 100, 1, 0, 150, 100},
      {0, 100, 1, 0, -5, 0},      {0, 1, 0.25, 0, 0.3, 0.25}, {10, 20, 3, 0, 15, 16},
      {0, 100, 0, 0, 33.3, 33.3}, {0, 100, 1, 10, 95, 90},
  };
  for (const Case& c : cases) {
    Range r;
    r.set_max(c.max);
    r.set_min(c.min);
    r.set_step(c.step);
    r.set_page(c.page);
    // The value goes in last, so it meets the final limits, step and page and the result depends
    // on the case alone.
    r.set_value(c.set);
    EXPECT_DOUBLE_EQ(r.get_value(), c.expected) << c.set << " in " << c.min << ".." << c.max;
  }
}

TEST(Range, SignalsOnlyRealChangesAndFollowsNewLimits) {
  Range r;
  std::vector<double> seen;
  r.value_changed.connect([&](double v) { seen.push_back(v); });
  r.set_value(50);
  r.set_value(50.2);  // snaps back to 50: no change
  r.set_max(40);      // the value follows the new limit
  r.set_value_no_signal(10);
  r.set_value(std::nan(""));  // ignored
  // Five calls leave two entries. The silent set to 10 changes the value without a signal, and the
  // NaN leaves both the list and the value of 10 as they were.
  EXPECT_EQ(seen, (std::vector<double>{50, 40}));
  EXPECT_DOUBLE_EQ(r.get_value(), 10);
  // The ratio is measured over the limits as they stand now, 0..40, so one half gives 20.
  r.set_as_ratio(0.5);
  EXPECT_DOUBLE_EQ(r.get_value(), 20);
  EXPECT_DOUBLE_EQ(r.get_as_ratio(), 0.5);
}

TEST(HSlider, ClickDragWheelAndKeysSetTheValue) {
  GuiRoot root;
  auto* s = root.add_child_new<HSlider>();
  s->set_position({100, 100});
  s->set_size({112, 20});  // 100 pixels of travel between the grabber's half widths
  s->set_max(10);
  // 106 is the slider's left edge at 100 plus the grabber's half width of 6, where the value is 0.
  // The 100 pixels of travel cover 10 units, so 30 pixels in means 3. The press alone sets the
  // value and takes the focus.
  send(root, button(106 + 30, 110, true));
  EXPECT_DOUBLE_EQ(s->get_value(), 3);
  EXPECT_TRUE(s->has_focus());
  send(root, motion(106 + 80, 110));
  EXPECT_DOUBLE_EQ(s->get_value(), 8);
  // The pointer is now far outside the slider's rectangle. The drag still follows it, and the
  // value stops at the maximum.
  send(root, motion(500, 500));  // dragged past the end
  EXPECT_DOUBLE_EQ(s->get_value(), 10);
  send(root, button(500, 500, false));
  // This motion also leaves the pointer above the slider, at 126, 110, before the wheel event,
  // which is sent without a position.
  send(root, motion(106 + 20, 110));  // no longer dragging
  EXPECT_DOUBLE_EQ(s->get_value(), 10);
  send(root, wheel(-1));
  EXPECT_DOUBLE_EQ(s->get_value(), 9);
  // The event is a named variable here because send would work on a copy, and handled could not be
  // read afterwards.
  InputEvent left = action("ui_left");
  root.push_input(left);
  EXPECT_TRUE(left.handled);  // the slider keeps ui_left for itself while focused
  EXPECT_DOUBLE_EQ(s->get_value(), 8);
  // The slider still has the focus, so the key reaches it. What holds the value at 8 is the
  // editable flag.
  s->editable = false;
  send(root, action("ui_right"));
  EXPECT_DOUBLE_EQ(s->get_value(), 8);
}

TEST(HSlider, DragIsBracketedByStartAndEnd) {
  GuiRoot root;
  auto* s = root.add_child_new<HSlider>();
  s->set_size({112, 20});
  s->set_max(10);
  std::vector<std::string> log;
  s->drag_started.connect([&] { log.push_back("start"); });
  s->drag_ended.connect([&](bool changed) { log.push_back(changed ? "end:changed" : "end:same"); });
  // The slider stands at the origin, so 6 is the zero point. This press jumps from 0 to 5 and the
  // motion goes on to 7, hence a changed drag. The second press falls on 7 again: it still sends a
  // start, but its end reports false.
  send(root, button(6 + 50, 10, true));
  send(root, motion(6 + 70, 10));
  send(root, button(6 + 70, 10, false));
  send(root, button(6 + 70, 10, true));  // pressed where the value already is
  send(root, button(6 + 70, 10, false));
  EXPECT_EQ(log, (std::vector<std::string>{"start", "end:changed", "start", "end:same"}));
  EXPECT_DOUBLE_EQ(s->get_value(), 7);
}

TEST(LineEdit, TypingEditingAndSubmitting) {
  GuiRoot root;
  auto* e = root.add_child_new<LineEdit>();
  std::vector<std::string> changed, submitted, rejected;
  e->text_changed.connect([&](const std::string& t) { changed.push_back(t); });
  e->text_submitted.connect([&](const std::string& t) { submitted.push_back(t); });
  e->text_change_rejected.connect([&](const std::string& t) { rejected.push_back(t); });
  send(root, text("x"));
  EXPECT_EQ(e->get_text(), "");  // not focused: typing goes nowhere
  ASSERT_TRUE(e->grab_focus());
  // The caret ends up behind the last letter, and one step left puts it between the second 'l' and
  // the 'o'. The accented letter takes two bytes in UTF-8, so caret moves and deletions have to go
  // by characters, not bytes.
  send(root, text("Héllo"));
  send(root, action("ui_text_caret_left"));
  send(root, action("ui_text_backspace"));  // removes the 'l' before the caret
  EXPECT_EQ(e->get_text(), "Hélo");
  send(root, action("ui_text_caret_line_start"));
  // This removes the 'H' behind the caret. The 'J' typed next takes its place, which leaves the
  // caret at column 1.
  send(root, action("ui_text_delete"));
  send(root, text("J\n\t"));  // control characters are dropped
  EXPECT_EQ(e->get_text(), "Jélo");
  EXPECT_EQ(e->get_caret_column(), 1);
  send(root, action("ui_text_submit"));
  EXPECT_EQ(submitted, (std::vector<std::string>{"Jélo"}));
  EXPECT_EQ(changed.back(), "Jélo");
  // The count is taken before set_text, so the comparison below shows that the call added no
  // entry.
  const std::size_t edits = changed.size();
  e->set_text("quiet");  // set by code: no text_changed
  EXPECT_EQ(changed.size(), edits);
  // The newline and tab dropped above are not reported as rejected text. That signal is for input
  // that does not fit the maximum length.
  EXPECT_TRUE(rejected.empty());
}

TEST(LineEdit, MaxLengthCutsInputAndReportsTheRest) {
  GuiRoot root;
  auto* e = root.add_child_new<LineEdit>("ab");
  std::vector<std::string> rejected;
  e->text_change_rejected.connect([&](const std::string& t) { rejected.push_back(t); });
  e->set_max_length(4);
  e->grab_focus();
  e->set_caret_column(2);
  // Two of four places are free, so the euro sign and the 'd' go in and "ef" is reported in one
  // piece. The euro sign is three bytes in UTF-8 but counts as one character.
  send(root, text("€def"));
  EXPECT_EQ(e->get_text(), "ab€d");
  EXPECT_EQ(rejected, (std::vector<std::string>{"ef"}));
  send(root, text("z"));
  EXPECT_EQ(e->get_text(), "ab€d");
  // A lower limit also cuts text that is already there, and the caret must come back inside the
  // shorter text.
  e->set_max_length(2);
  EXPECT_EQ(e->get_text(), "ab");
  EXPECT_EQ(e->get_caret_column(), 2);
  e->editable = false;
  // A limit of 0 does not cut the text to nothing. The earlier limit of 2 would have refused the
  // 'q' by itself, so it is lifted to leave editable as the thing being tested.
  e->set_max_length(0);
  send(root, text("q"));
  send(root, action("ui_text_backspace"));
  EXPECT_EQ(e->get_text(), "ab");
}

TEST(SpinBox, TypedTextArrowsAndBadInput) {
  GuiRoot root;
  auto* s = root.add_child_new<SpinBox>();
  s->set_size({100, 30});
  s->set_max(500);
  s->suffix = " $";
  std::vector<double> seen;
  s->value_changed.connect([&](double v) { seen.push_back(v); });
  LineEdit* field = s->get_line_edit();
  // A frame of zero length is run before the field is read, so that the box has had its chance to
  // write its first text.
  root.advance(0);
  EXPECT_EQ(field->get_text(), "0 $");
  field->grab_focus();
  // Setting the field's text leaves the spin box's value alone. Submitting, losing the focus or
  // calling apply is what reads the text, and the field is then rewritten with the suffix.
  field->set_text("120");
  send(root, action("ui_text_submit"));
  EXPECT_DOUBLE_EQ(s->get_value(), 120);
  EXPECT_EQ(field->get_text(), "120 $");
  // Leading digits are not enough: the text has to be a number as a whole, otherwise this would
  // become 12.
  field->set_text("12abc");
  field->release_focus();  // leaving the field takes its text: not a number, put back
  EXPECT_DOUBLE_EQ(s->get_value(), 120);
  EXPECT_EQ(field->get_text(), "120 $");
  // A number beyond the maximum is not refused like bad text but brought down to the limit, 500.
  field->set_text("9999");
  s->apply();
  EXPECT_DOUBLE_EQ(s->get_value(), 500);
  // The arrows sit at the right end of the box, one above the other in its height of 30. At the
  // maximum the upper one can add nothing.
  send(root, button(95, 5, true));  // upper arrow
  send(root, button(95, 5, false));
  EXPECT_DOUBLE_EQ(s->get_value(), 500);
  // The value is checked before a release is sent, so the step happens on the press.
  send(root, button(95, 25, true));  // lower arrow
  EXPECT_DOUBLE_EQ(s->get_value(), 499);
  field->grab_focus();
  // The key goes to the focused text field, yet it steps the spin box's value.
  send(root, action("ui_down"));
  EXPECT_DOUBLE_EQ(s->get_value(), 498);
  // The bad text and the upper arrow at the maximum left no entries, since neither changed the
  // value.
  EXPECT_EQ(seen, (std::vector<double>{120, 500, 499, 498}));
  // The number of decimals shown follows the step: with a step of 0.5 the whole number 498 is
  // written with one.
  s->set_step(0.5);
  EXPECT_EQ(s->value_text(), "498.0 $");
}

TEST(ScrollContainer, WheelScrollsWithinTheContentAndFollowsFocus) {
  GuiRoot root;
  auto* scroll = root.add_child_new<ScrollContainer>();
  scroll->set_size({200, 100});
  auto* list = scroll->add_child_new<VBoxContainer>();
  // With no gaps the ten rows are exactly 400 high. Less the view's height of 100, that leaves the
  // 300 of scroll range expected below.
  list->set_separation(0);
  std::vector<Button*> rows;
  for (int i = 0; i < 10; ++i) {
    auto* b = list->add_child_new<Button>("row " + std::to_string(i));
    b->set_custom_minimum_size({0, 40});
    rows.push_back(b);
  }
  // The containers must be laid out before sizes and the scroll range can be read.
  root.advance(0);
  EXPECT_FLOAT_EQ(scroll->get_max_scroll(), 300);
  EXPECT_FLOAT_EQ(list->get_size().x, 200 - ScrollContainer::BAR_WIDTH);
  send(root, motion(50, 50));
  send(root, wheel(-1));  // over a button: the wheel still reaches the scroll container
  EXPECT_FLOAT_EQ(scroll->get_scroll_vertical(), 12.5f);
  // Two steps up against one step down would end above the top, so the offset is held at 0.
  send(root, wheel(1));
  send(root, wheel(1));
  EXPECT_FLOAT_EQ(scroll->get_scroll_vertical(), 0);
  scroll->set_scroll_vertical(1000);
  EXPECT_FLOAT_EQ(scroll->get_scroll_vertical(), 300);
  root.advance(0);
  // The point lies at 300 + 10 = 310 in the list, and 310 / 40 falls in row 7.
  EXPECT_EQ(root.control_at({50, 10}), rows[7]);   // rows 7.5 .. 10 show
  EXPECT_EQ(root.control_at({50, 150}), nullptr);  // clipped below the view
  scroll->follow_focus = true;
  rows[1]->grab_focus();
  // Row 1 covers 40 to 80 and lay above the view, so the view moves up to the row's top edge.
  EXPECT_FLOAT_EQ(scroll->get_scroll_vertical(), 40);
  rows[4]->grab_focus();
  // Row 4 covers 160 to 200 while the view showed 40 to 140. It scrolls just far enough to bring
  // the row's bottom edge into view: 200 - 100 = 100.
  EXPECT_FLOAT_EQ(scroll->get_scroll_vertical(), 100);
}

TEST(ColorPickerButton, OpensPicksAndCloses) {
  GuiRoot root;
  auto* picker = root.add_child_new<ColorPickerButton>(Color::rgb8(0, 128, 0));
  picker->set_position({100, 100});
  picker->set_size({60, 30});
  std::vector<Color> picked;
  picker->color_changed.connect([&](Color c) { picked.push_back(c); });
  send(root, button(110, 110, true));
  send(root, button(110, 110, false));
  ASSERT_TRUE(picker->is_popup_open());
  root.advance(0);
  // The focus went into the grid: step right once and accept.
  send(root, action("ui_right"));
  send(root, action("ui_accept", true));
  send(root, action("ui_accept", false));
  EXPECT_FALSE(picker->is_popup_open());
  ASSERT_EQ(picked.size(), 1u);
  // One step to the right gives preset 1, so the focus started on preset 0.
  EXPECT_EQ(picked[0], ColorPickerButton::default_presets()[1]);
  EXPECT_EQ(picker->get_pick_color(), picked[0]);
  EXPECT_TRUE(picker->has_focus());  // back on the button
  // Cancel closes without a change.
  picker->open_popup();
  send(root, action("ui_cancel"));
  EXPECT_FALSE(picker->is_popup_open());
  EXPECT_EQ(picked.size(), 1u);
  // A click on a swatch picks it.
  picker->set_presets({Color::rgb8(1, 2, 3)});
  picker->open_popup();
  // The swatch gets its place in the layout during this frame. Its rectangle is read only
  // afterwards, because the click is aimed at its centre.
  root.advance(0);
  const Rect2 swatch =
      static_cast<Control*>(picker->get_popup()->get_child(0)->get_child(0))->get_global_rect();
  send(root, button(swatch.center().x, swatch.center().y, true));
  send(root, button(swatch.center().x, swatch.center().y, false));
  EXPECT_EQ(picker->get_pick_color(), Color::rgb8(1, 2, 3));
}
