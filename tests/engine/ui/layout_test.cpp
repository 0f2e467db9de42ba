// Containers place their visible children by minimum size, separation, alignment and
// size flags; the size clamp; scale and pivot in screen rectangles.
#include <gtest/gtest.h>

#include <vector>

#include "engine/ui/canvas_walk.h"
#include "engine/ui/grid_container.h"
#include "engine/ui/gui_root.h"
#include "engine/ui/hbox_container.h"
#include "engine/ui/vbox_container.h"

using namespace eng;

namespace {

// The parent owns the new control, so the returned pointer is good only while that parent, or the
// box it sits in, is alive.
Control* child(Node& parent, Vec2 min) {
  auto* c = parent.add_child_new<Control>();
  c->set_custom_minimum_size(min);
  return c;
}

// Rects are relative to each control's parent, copied in the order given, so one comparison checks
// a whole placing.
std::vector<Rect2> rects(const std::vector<Control*>& cs) {
  std::vector<Rect2> out;
  for (Control* c : cs) out.push_back(c->get_rect());
  return out;
}

}  // namespace

// The clamp works per axis and leaves the requested size stored: 10 is raised to 50 while 40
// stands, and dropping the minimum brings 10 back without another set_size.
TEST(Layout, SizeIsNeverBelowTheMinimum) {
  Control c;
  c.set_custom_minimum_size({50, 20});
  c.set_size({10, 40});
  EXPECT_EQ(c.get_size(), (Vec2{50, 40}));
  c.set_custom_minimum_size({});
  EXPECT_EQ(c.get_size(), (Vec2{10, 40}));  // the size asked for comes back
}

TEST(Layout, HBoxPlacesChildrenInARowWithAlignment) {
  struct Case {
    BoxContainer::AlignmentMode alignment;
    float first_x;
  };
  // 30 + 4 + 50 + 4 + 20 = 108 in a box 200 wide: 92 spare.
  const Case cases[] = {{BoxContainer::ALIGNMENT_BEGIN, 0},
                        {BoxContainer::ALIGNMENT_CENTER, 46},
                        {BoxContainer::ALIGNMENT_END, 92}};
  for (const Case& k : cases) {
    HBoxContainer box;
    box.set_separation(4);
    box.set_alignment(k.alignment);
    box.set_size({200, 40});
    std::vector<Control*> cs{child(box, {30, 10}), child(box, {50, 20}), child(box, {20, 5})};
    cs[2]->set_v_size_flags(Control::SIZE_SHRINK_CENTER);
    // No root runs a layout pass over this box, so the test places its children directly.
    box.sort_children();
    const float x = k.first_x;
    // Offsets add up widths and gaps: 30 + 4 = 34, then 34 + 50 + 4 = 88. The first two fill the
    // height of 40; the third keeps its 5 and is centred at (40 - 5) / 2 = 17.5.
    EXPECT_EQ(rects(cs),
              (std::vector<Rect2>{
                  {{x, 0}, {30, 40}}, {{x + 34, 0}, {50, 40}}, {{x + 88, 17.5f}, {20, 5}}}))
        << "alignment " << k.alignment;
    // The minimum comes from the children alone, 108 wide and as tall as the tallest, whatever
    // size the box was given.
    EXPECT_EQ(box.get_minimum_size(), (Vec2{108, 20}));
  }
}

// A placing can set off another (a listener of a resized child lays out another box):
// each keeps its own list of the children it places.
TEST(Layout, APlacingStartedInsideAnotherLeavesBothWhole) {
  HBoxContainer outer;
  outer.set_separation(0);
  outer.set_size({300, 10});
  std::vector<Control*> cs{child(outer, {10, 10}), child(outer, {20, 10}), child(outer, {30, 10})};
  VBoxContainer other;
  other.set_separation(0);
  std::vector<Control*> others;
  for (int i = 0; i < 20; ++i) others.push_back(child(other, {5, 2}));
  // Connected only now, so the nested placing starts while outer is partway through its own three
  // children.
  cs[0]->resized.connect([&] { other.sort_children(); });
  outer.sort_children();
  EXPECT_EQ(rects(cs), (std::vector<Rect2>{{{0, 0}, {10, 10}}, {{10, 0}, {20, 10}}, {{30, 0}, {30, 10}}}));
  // Only the listener places this box, so the twentieth child at 19 * 2 = 38 also shows that the
  // nested placing ran.
  EXPECT_EQ(others[19]->get_rect(), (Rect2{{0, 38}, {5, 2}}));
}

TEST(Layout, VBoxSkipsHiddenChildrenAndSharesSpaceAmongExpanders) {
  VBoxContainer box;
  box.set_separation(10);
  box.set_size({100, 300});
  Control* top = child(box, {0, 40});
  Control* hidden = child(box, {0, 1000});
  // A hidden child gives up its gap as well as its 1000 of height, which leaves two gaps among
  // three visible children.
  hidden->hide();
  Control* a = child(box, {0, 20});
  Control* b = child(box, {0, 150});
  a->set_v_size_flags(Control::SIZE_EXPAND_FILL);
  b->set_v_size_flags(Control::SIZE_EXPAND_FILL);
  box.sort_children();
  // 300 - 40 - 2*10 = 240 to share; b needs 150 > 120, so b keeps 150 and a gets 90.
  EXPECT_EQ(top->get_rect(), (Rect2{{0, 0}, {100, 40}}));
  EXPECT_EQ(a->get_rect(), (Rect2{{0, 50}, {100, 90}}));
  EXPECT_EQ(b->get_rect(), (Rect2{{0, 150}, {100, 150}}));
  // 40 + 20 + 150 + 2 * 10 = 230: expanders count at their minimum, not at their stretched size.
  EXPECT_EQ(box.get_minimum_size(), (Vec2{0, 230}));
  a->set_stretch_ratio(3.0f);
  // With b's minimum gone the 240 splits 3 to 1, into 180 and 60; the old 150 would have
  // overridden the ratio.
  b->set_custom_minimum_size({0, 0});
  box.sort_children();
  EXPECT_EQ(a->get_size().y, 180.0f);
  EXPECT_EQ(b->get_size().y, 60.0f);
}

TEST(Layout, GridFillsRowsAndSizesTracksByTheirLargestChild) {
  GridContainer grid;
  grid.set_columns(3);
  grid.set_h_separation(5);
  grid.set_v_separation(2);
  std::vector<Control*> cs{child(grid, {10, 10}), child(grid, {30, 5}), child(grid, {20, 20}),
                           child(grid, {15, 8})};
  grid.sort_children();
  // Columns are 15, 30 and 20 wide, the first set by the fourth child, which wraps to a second
  // row. The rows are 20 and 8 tall, so that row starts at 20 + 2 = 22.
  EXPECT_EQ(rects(cs),
            (std::vector<Rect2>{
                {{0, 0}, {15, 20}}, {{20, 0}, {30, 20}}, {{55, 0}, {20, 20}}, {{0, 22}, {15, 8}}}));
  EXPECT_EQ(grid.get_minimum_size(), (Vec2{75, 30}));
  // A column with an expanding child takes the extra width.
  cs[1]->set_h_size_flags(Control::SIZE_EXPAND_FILL);
  grid.set_size({175, 30});
  grid.sort_children();
  // The spare 175 - 75 = 100 all goes to the middle column, 30 + 100 = 130, and pushes the third
  // to 20 + 130 + 5 = 155.
  EXPECT_EQ(cs[1]->get_rect(), (Rect2{{20, 0}, {130, 20}}));
  EXPECT_EQ(cs[2]->get_position().x, 155.0f);
}

TEST(Layout, NestedContainersAreLaidOutBeforeDrawingOrInput) {
  GuiRoot root;
  auto* outer = root.add_child_new<VBoxContainer>();
  outer->set_position({100, 50});
  outer->set_separation(0);
  auto* row = outer->add_child_new<HBoxContainer>();
  row->set_separation(0);
  child(*outer, {0, 30});
  Control* cell = child(*row, {40, 25});
  child(*row, {60, 25});
  // Minimums are read up through nested boxes before any placing: 40 + 60 wide, 25 + 30 tall.
  EXPECT_EQ(outer->get_minimum_size(), (Vec2{100, 55}));
  layout_tree(root);
  EXPECT_EQ(cell->get_global_rect(), (Rect2{{100, 50}, {40, 25}}));
  EXPECT_EQ(root.control_at({120, 60}), cell);
}

TEST(Layout, ScaleAroundThePivotReachesChildren) {
  GuiRoot root;
  auto* card = root.add_child_new<Control>();
  card->set_position({100, 100});
  card->set_size({100, 200});
  card->set_pivot_offset({50, 100});
  card->set_scale({1.5f, 1.5f});
  auto* icon = card->add_child_new<Control>();
  icon->set_position({10, 20});
  icon->set_size({10, 10});
  // The pivot (150, 200 on screen) stays where it is.
  EXPECT_EQ(card->get_global_rect(), (Rect2{{75, 50}, {150, 300}}));
  // A child's offset and size scale from the card's scaled corner: 75 + 10 * 1.5 = 90 and 50 + 20
  // * 1.5 = 80.
  EXPECT_EQ(icon->get_global_rect(), (Rect2{{90, 80}, {15, 15}}));
  // Setting a screen position has to undo the card's scale and pivot to find the local one.
  icon->set_global_position({100, 100});
  EXPECT_EQ(icon->get_global_position(), (Vec2{100, 100}));
}
