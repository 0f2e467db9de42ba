// Text-bearing controls drawn with the installed fonts on a small software surface:
// text lands inside its control, typing in draws less, every control draws without
// trouble.
#include <gtest/gtest.h>

#include "engine/render/icon_registry.h"
#include "engine/render/software_renderer.h"
#include "engine/text/font_library.h"
#include "engine/text/font_table.h"
#include "engine/ui/button.h"
#include "engine/ui/color_picker_button.h"
#include "engine/ui/gui_root.h"
#include "engine/ui/h_slider.h"
#include "engine/ui/label.h"
#include "engine/ui/line_edit.h"
#include "engine/ui/panel.h"
#include "engine/ui/progress_bar.h"
#include "engine/ui/rich_text_label.h"
#include "engine/ui/scroll_container.h"
#include "engine/ui/spin_box.h"
#include "engine/ui/texture_button.h"
#include "engine/ui/texture_rect.h"
#include "engine/ui/vbox_container.h"

using namespace eng;

namespace {

// Draws controls into a 320 x 240 software surface and judges the result by counting light pixels
// in a rectangle, so no reference images are needed. The fixture gives the root a theme with fonts
// and icons before each test body adds its controls. A test then changes a control, calls draw(),
// which clears the surface to black, and counts again; without that clearing, text from an earlier
// draw would still be counted.
struct Screen : ::testing::Test {
  // The order of these members matters: the icons are built from the fonts, and the root, whose
  // theme points at both, is declared last and so destroyed first.
  FontLibrary fonts;
  IconRegistry icons{fonts, ""};
  SoftwareRenderer renderer{320, 240};
  GuiRoot root{{320, 240}};
  void SetUp() override {
    UiTheme theme;
    theme.fonts = &fonts;
    theme.icons = &icons;
    theme.face = FontTable::default_face("en");
    root.set_ui_theme(theme);
  }
  void draw() {
    renderer.begin_frame();
    renderer.clear({0, 0, 0, 1});
    root.draw(renderer);
  }
  // Pixels in `r` that are bright in every channel (text is light on dark frames).
  int bright(Rect2 r) const {
    int n = 0;
    // The right and bottom edges are excluded, so two rectangles that touch share no pixels. The
    // rectangle should stay within the surface.
    for (int y = static_cast<int>(r.top()); y < static_cast<int>(r.bottom()); ++y)
      for (int x = static_cast<int>(r.left()); x < static_cast<int>(r.right()); ++x) {
        const Color c = renderer.pixel(x, y);
        if (c.r8() > 180 && c.g8() > 180 && c.b8() > 180) ++n;
      }
    return n;
  }
};

}  // namespace

TEST_F(Screen, ButtonTextIsDrawnInsideTheButton) {
  auto* b = root.add_child_new<Button>("BUY");
  b->set_position({40, 40});
  b->set_size({120, 40});
  draw();
  EXPECT_GT(bright({{40, 40}, {120, 40}}), 10);
  // The strip covers rows 0 to 39 and the button starts at row 40, so any text spilling out above
  // it is caught.
  EXPECT_EQ(bright({{0, 0}, {320, 40}}), 0);
  b->hide();
  draw();
  EXPECT_EQ(bright({{40, 40}, {120, 40}}), 0);
}

TEST_F(Screen, TypingInDrawsOnlyTheTypedPart) {
  auto* rich = root.add_child_new<RichTextLabel>("WWWWWWWW WWWWWWWW");
  rich->set_size({320, 40});
  draw();
  const int whole = bright({{0, 0}, {320, 40}});
  // A quarter of 17 characters is about 4, so even doubled its light pixels stay below those of
  // the whole line.
  rich->set_visible_ratio(0.25f);
  draw();
  const int quarter = bright({{0, 0}, {320, 40}});
  EXPECT_GT(quarter, 0);
  EXPECT_LT(quarter * 2, whole);
  rich->set_visible_ratio(0.0f);
  draw();
  EXPECT_EQ(bright({{0, 0}, {320, 40}}), 0);
}

TEST_F(Screen, EveryControlDrawsInsideAScrolledList) {
  auto* panel = root.add_child_new<Panel>();
  panel->set_size({320, 240});
  auto* scroll = panel->add_child_new<ScrollContainer>();
  scroll->set_size({300, 200});
  auto* list = scroll->add_child_new<VBoxContainer>();
  list->add_child_new<Label>("Label")->set_autowrap(true);
  list->add_child_new<RichTextLabel>("[shake]rich[/shake]")->set_fit_content(true);
  list->add_child_new<Button>("Button")->set_icon_path("Graphics/UI/bull01.png");
  auto* tb = list->add_child_new<TextureButton>();
  tb->set_texture_normal("Graphics/UI/lock.png");
  list->add_child_new<TextureRect>()->set_texture_path("Graphics/UI/shop/shop13.png");
  list->add_child_new<HSlider>();
  auto* bar = list->add_child_new<ProgressBar>();
  bar->show_percentage = true;
  bar->set_value(40);
  list->add_child_new<SpinBox>();
  auto* edit = list->add_child_new<LineEdit>("typed");
  list->add_child_new<ColorPickerButton>()->open_popup();
  edit->grab_focus();
  root.advance(0.1);
  draw();
  // Far more than the list is long, so the second draw runs with the list moved away from its top.
  scroll->set_scroll_vertical(1e6f);
  root.advance(0.1);
  draw();
  // The list must be taller than the 200 high view, or the scrolled draw would show nothing new.
  EXPECT_GT(scroll->get_max_scroll(), 0.0f);
  EXPECT_GT(bright({{0, 0}, {320, 240}}), 0);
}
