// The layout pass lays out only what changed: each change that moves a control's placing
// is seen on the next pass (nothing stays where a full pass would not leave it), and a
// tree where nothing changed is not laid out again.
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>

#include "engine/render/texture.h"
#include "engine/ui/canvas_walk.h"
#include "engine/ui/gui_root.h"
#include "engine/ui/hbox_container.h"
#include "engine/ui/label.h"
#include "engine/ui/rich_text_label.h"
#include "engine/ui/texture_rect.h"
#include "engine/ui/vbox_container.h"
#include "font_fixture.h"

using namespace eng;

namespace {

// Counts its own placings.
struct CountingBox : HBoxContainer {
  int placed = 0;
  void sort_children() override {
    ++placed;
    HBoxContainer::sort_children();
  }
};

Control* fixed(Node& parent, Vec2 min) {
  auto* c = parent.add_child_new<Control>();
  c->set_custom_minimum_size(min);
  return c;
}

struct LayoutByChange : ui_test::WithFonts {
  // Each check: passes by change settle where passes over everything settle (text that
  // wraps to a width set in one pass moves what is around it in the next, either way).
  void expect_current() {
    for (int pass = 0; pass < 3; ++pass) layout_tree(root);
    EXPECT_EQ(find_stale_layout(root), "");
  }
};

}  // namespace

TEST_F(LayoutByChange, ALabelsNewTextGrowsItsRowAndMovesWhatFollowsThreeBoxesUp) {
  // row > column > row > label, with a sibling after each box.
  auto* outer = root.add_child_new<HBoxContainer>();
  outer->set_separation(0);
  auto* column = outer->add_child_new<VBoxContainer>();
  column->set_separation(0);
  Control* right_of_column = fixed(*outer, {10, 10});
  auto* inner = column->add_child_new<HBoxContainer>();
  inner->set_separation(0);
  Control* below_inner = fixed(*column, {5, 5});
  auto* label = inner->add_child_new<Label>("ab");
  Control* right_of_label = fixed(*inner, {7, 7});
  expect_current();
  const float before = right_of_label->get_position().x;
  const float column_before = right_of_column->get_position().x;

  label->set_text("a much longer text than before");
  layout_tree(root);
  EXPECT_GT(right_of_label->get_position().x, before);
  EXPECT_EQ(right_of_label->get_position().x, label->get_size().x);
  EXPECT_GT(right_of_column->get_position().x, column_before);
  EXPECT_EQ(right_of_column->get_position().x, column->get_size().x);
  EXPECT_EQ(below_inner->get_position().y, inner->get_size().y);
  expect_current();

  // A larger font makes the row taller too, and the column places below it anew.
  const float tall_before = below_inner->get_position().y;
  label->set_font_size(40);
  layout_tree(root);
  EXPECT_GT(below_inner->get_position().y, tall_before);
  expect_current();
}

TEST_F(LayoutByChange, HidingAChildShrinksTheBoxAndShowingItBringsItBack) {
  auto* column = root.add_child_new<VBoxContainer>();
  column->set_separation(0);
  auto* row = column->add_child_new<HBoxContainer>();
  row->set_separation(0);
  Control* a = fixed(*row, {30, 10});
  Control* b = fixed(*row, {40, 10});
  Control* c = fixed(*row, {50, 10});
  expect_current();
  EXPECT_EQ(row->get_size().x, 120.0f);

  b->hide();
  layout_tree(root);
  EXPECT_EQ(row->get_size().x, 80.0f);
  EXPECT_EQ(c->get_position().x, 30.0f);
  expect_current();

  // A change made while hidden is seen once it shows.
  b->set_custom_minimum_size({60, 10});
  layout_tree(root);
  b->show();
  layout_tree(root);
  EXPECT_EQ(row->get_size().x, 140.0f);
  EXPECT_EQ(c->get_position().x, 90.0f);
  EXPECT_EQ(a->get_position().x, 0.0f);
  expect_current();
}

TEST_F(LayoutByChange, ANodeMovedToAnotherBoxIsPlacedThereAndLeavesAGap) {
  auto* left = root.add_child_new<HBoxContainer>();
  left->set_separation(0);
  auto* right = root.add_child_new<VBoxContainer>();
  right->set_separation(0);
  right->set_position({200, 0});
  Control* moving = fixed(*left, {30, 20});
  Control* stays = fixed(*left, {10, 20});
  Control* top = fixed(*right, {15, 25});
  expect_current();
  EXPECT_EQ(stays->get_position().x, 30.0f);

  right->add_child(left->remove_child(moving));
  layout_tree(root);
  EXPECT_EQ(stays->get_position().x, 0.0f);
  EXPECT_EQ(moving->get_position(), (Vec2{0, 25}));
  EXPECT_EQ(right->get_size(), (Vec2{30, 45}));
  expect_current();

  // Moved to the front among its new siblings.
  right->move_child(moving, 0);
  layout_tree(root);
  EXPECT_EQ(top->get_position().y, 20.0f);
  expect_current();
}

TEST_F(LayoutByChange, SizeFlagsStretchRatioSeparationAndAlignmentAreSeen) {
  auto* row = root.add_child_new<HBoxContainer>();
  row->set_size({300, 40});
  row->set_separation(0);
  Control* a = fixed(*row, {50, 10});
  Control* b = fixed(*row, {50, 10});
  expect_current();
  EXPECT_EQ(b->get_position().x, 50.0f);

  a->set_h_size_flags(Control::SIZE_EXPAND_FILL);
  layout_tree(root);
  EXPECT_EQ(a->get_size().x, 250.0f);
  expect_current();

  b->set_h_size_flags(Control::SIZE_EXPAND_FILL);
  b->set_stretch_ratio(4.0f);
  layout_tree(root);
  EXPECT_EQ(a->get_size().x, 60.0f);
  expect_current();

  a->set_h_size_flags(Control::SIZE_FILL);
  b->set_h_size_flags(Control::SIZE_FILL);
  row->set_alignment(BoxContainer::ALIGNMENT_END);
  row->set_separation(10);
  layout_tree(root);
  EXPECT_EQ(a->get_position().x, 190.0f);
  EXPECT_EQ(b->get_position().x, 250.0f);
  a->set_v_size_flags(Control::SIZE_SHRINK_CENTER);
  layout_tree(root);
  EXPECT_EQ(a->get_rect(), (Rect2{{190, 15}, {50, 10}}));
  expect_current();
}

TEST_F(LayoutByChange, ANewThemeMeasuresAndPlacesEverythingAnew) {
  auto* row = root.add_child_new<HBoxContainer>();
  auto* label = row->add_child_new<Label>("some words");
  Control* after = fixed(*row, {10, 10});
  expect_current();
  const float x = after->get_position().x;

  UiTheme bigger = root.get_ui_theme();
  bigger.font_size = 32;
  bigger.separation = 20;
  root.set_ui_theme(bigger);
  layout_tree(root);
  EXPECT_EQ(after->get_position().x, label->get_size().x + 20);
  EXPECT_GT(after->get_position().x, x + 16);
  expect_current();
}

TEST_F(LayoutByChange, AChildMovedOrResizedFromOutsideIsPutBack) {
  auto* row = root.add_child_new<HBoxContainer>();
  row->set_separation(0);
  fixed(*row, {20, 10});
  Control* b = fixed(*row, {20, 10});
  expect_current();
  b->set_position({123, 45});
  layout_tree(root);
  EXPECT_EQ(b->get_position(), (Vec2{20, 0}));
  b->set_size({99, 99});
  layout_tree(root);
  EXPECT_EQ(b->get_size(), (Vec2{20, 10}));
  expect_current();
}

TEST_F(LayoutByChange, WrappedTextGivenANewWidthReflowsAndMovesWhatIsBelow) {
  auto* outer = root.add_child_new<VBoxContainer>();
  outer->set_separation(0);
  auto* column = outer->add_child_new<VBoxContainer>();
  column->set_separation(0);
  outer->set_size({300, 0});
  auto* text = column->add_child_new<RichTextLabel>(
      "words that wrap onto more lines as the column narrows down");
  text->set_fit_content(true);
  Control* below = fixed(*outer, {10, 10});
  expect_current();
  const float y = below->get_position().y;

  outer->set_size({80, 0});
  // The first pass wraps the text to the new width, the second places below it.
  layout_tree(root);
  layout_tree(root);
  EXPECT_GT(below->get_position().y, y);
  expect_current();
}

TEST_F(LayoutByChange, ATreeWhereNothingChangedIsNotPlacedAgain) {
  auto* outer = root.add_child_new<CountingBox>();
  auto* inner = outer->add_child_new<CountingBox>();
  auto* other = outer->add_child_new<CountingBox>();
  auto* label = inner->add_child_new<Label>("text");
  fixed(*other, {10, 10});
  layout_tree(root);
  outer->placed = inner->placed = other->placed = 0;

  layout_tree(root);
  layout_tree(root);
  EXPECT_EQ(outer->placed + inner->placed + other->placed, 0);

  // A change below places its box and the boxes above it, not its neighbours.
  label->set_text("longer text");
  layout_tree(root);
  EXPECT_EQ(inner->placed, 1);
  EXPECT_EQ(outer->placed, 1);
  EXPECT_EQ(other->placed, 0);
  expect_current();
}

TEST_F(LayoutByChange, TheSwitchesThatSizeAControlMoveWhatIsBesideIt) {
  // Each case: a control in a row, then a change to how it measures; what stands beside
  // it (centred across the row) moves along the row or across it on the next pass.
  static const std::uint32_t pixels[20 * 10] = {};
  struct Case {
    const char* what;
    std::function<Control*(Node&)> make;
    std::function<void(Control&)> change;
  };
  const Case cases[] = {
      {"a picture that stops sizing by its texture",
       [](Node& row) {
         auto* p = row.add_child_new<TextureRect>();
         p->set_texture(Texture::from_pixels(20, 10, pixels));
         return p;
       },
       [](Control& c) { static_cast<TextureRect&>(c).set_ignore_texture_size(true); }},
      {"a label that clips its text",
       [](Node& row) { return row.add_child_new<Label>("some words"); },
       [](Control& c) { static_cast<Label&>(c).set_clip_text(true); }},
      {"a label's lines spaced apart",
       [](Node& row) { return row.add_child_new<Label>("one\ntwo"); },
       [](Control& c) { static_cast<Label&>(c).set_line_spacing(12); }},
      {"rich text that fits its content",
       [](Node& row) {
         auto* r = row.add_child_new<RichTextLabel>("some words");
         r->set_autowrap(false);
         return r;
       },
       [](Control& c) { static_cast<RichTextLabel&>(c).set_fit_content(true); }},
      {"fitted rich text's lines spaced apart",
       [](Node& row) {
         auto* r = row.add_child_new<RichTextLabel>("one\ntwo");
         r->set_autowrap(false);
         r->set_fit_content(true);
         return r;
       },
       [](Control& c) { static_cast<RichTextLabel&>(c).set_line_spacing(12); }},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.what);
    auto* row = root.add_child_new<HBoxContainer>();
    Control& changed = *k.make(*row);
    Control* beside = fixed(*row, {10, 4});
    beside->set_v_size_flags(Control::SIZE_SHRINK_CENTER);
    expect_current();
    const Rect2 before = beside->get_rect();
    k.change(changed);
    layout_tree(root);
    EXPECT_NE(beside->get_rect(), before);
    expect_current();
    root.remove_child(row);
  }
}
