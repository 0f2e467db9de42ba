// Drawing through the tree on a small software surface: modulate multiplied down the
// tree, self_modulate for the control alone, drawing order by layer, hidden controls.
#include <gtest/gtest.h>

#include "engine/render/software_renderer.h"
#include "engine/ui/canvas_walk.h"
#include "engine/ui/color_rect.h"
#include "engine/ui/gui_root.h"
#include "engine/ui/panel.h"

using namespace eng;

namespace {

// The parent owns the new rectangle; the returned pointer is only for further changes.
ColorRect* rect(Node& parent, Rect2 r, Color c) {
  auto* x = parent.add_child_new<ColorRect>(c);
  x->set_position(r.position);
  x->set_size(r.size);
  return x;
}

struct Canvas {
  SoftwareRenderer renderer{64, 64};
  GuiRoot root{{64, 64}};
  // Clearing to opaque black first makes an untouched pixel read 0 and keeps one draw from
  // blending over the last, so a test may change the tree and draw again.
  void draw() {
    renderer.begin_frame();
    renderer.clear({0, 0, 0, 1});
    root.draw(renderer);
  }
  Color at(int x, int y) const { return renderer.pixel(x, y); }
};

}  // namespace

TEST(Draw, ModulateMultipliesDownTheTreeAndSelfModulateStaysPut) {
  Canvas c;
  ColorRect* parent = rect(c.root, {{0, 0}, {32, 32}}, {1, 1, 1, 1});
  ColorRect* kid = rect(*parent, {{16, 16}, {8, 8}}, {1, 1, 1, 1});
  parent->set_modulate({0.5f, 1.0f, 1.0f, 1.0f});
  kid->set_modulate({1.0f, 0.5f, 1.0f, 1.0f});
  parent->set_self_modulate({1.0f, 1.0f, 0.0f, 1.0f});
  c.draw();
  // The parent's red is 1 * 0.5, which rounds to 128 of 255. The child multiplies both modulates,
  // 0.5 in red and 0.5 in green, and keeps blue at 255 because the parent's self_modulate does not
  // reach it.
  const Color p = c.at(4, 4), k = c.at(18, 18);
  EXPECT_EQ(p.r8(), 128);
  EXPECT_EQ(p.b8(), 0);  // self_modulate: the parent's own rectangle only
  EXPECT_EQ(k.r8(), 128);
  EXPECT_EQ(k.g8(), 128);
  EXPECT_EQ(k.b8(), 255);
  const Color g = kid->get_global_modulate();
  EXPECT_FLOAT_EQ(g.r, 0.5f);
  EXPECT_FLOAT_EQ(g.g, 0.5f);
}

TEST(Draw, LayersDecideWhatIsOnTopAndHiddenControlsDrawNothing) {
  Canvas c;
  ColorRect* red = rect(c.root, {{0, 0}, {20, 20}}, {1, 0, 0, 1});
  ColorRect* green = rect(c.root, {{10, 10}, {20, 20}}, {0, 1, 0, 1});
  c.draw();
  EXPECT_EQ(c.at(15, 15).g8(), 255);  // later sibling on top
  // A higher z index outranks sibling order, so the earlier red rectangle now covers the green one
  // where they overlap.
  red->set_z_index(1);
  c.draw();
  EXPECT_EQ(c.at(15, 15).r8(), 255);
  red->hide();
  c.draw();
  EXPECT_EQ(c.at(5, 5).r8(), 0);
  EXPECT_EQ(c.at(15, 15).g8(), 255);
  // Zero alpha in modulate makes the control invisible without hiding it, so the cleared black
  // shows through.
  green->set_modulate({1, 1, 1, 0});
  c.draw();
  EXPECT_EQ(c.at(15, 15).g8(), 0);
}

TEST(Draw, ClippingParentCutsItsChildren) {
  Canvas c;
  auto* frame = c.root.add_child_new<Control>();
  frame->set_size({16, 16});
  frame->set_clip_contents(true);
  // The rectangle spans 8 to 28 on both axes while the frame ends at 16, so (10, 10) is kept and
  // (20, 20) is cut.
  rect(*frame, {{8, 8}, {20, 20}}, {0, 0, 1, 1});
  c.draw();
  EXPECT_EQ(c.at(10, 10).b8(), 255);
  EXPECT_EQ(c.at(20, 20).b8(), 0);
}

TEST(Draw, ControlEscapingTheClipIsDrawnWholeWithItsChildren) {
  Canvas c;
  auto* frame = c.root.add_child_new<Control>();
  frame->set_size({16, 16});
  frame->set_clip_contents(true);
  auto* out = frame->add_child_new<Control>();
  out->set_escape_clip(true);
  rect(*out, {{8, 8}, {20, 20}}, {0, 0, 1, 1});
  c.draw();
  EXPECT_EQ(c.at(20, 20).b8(), 255);
  // Clipping is decided anew at each draw: turning the flag off cuts the same child again.
  out->set_escape_clip(false);
  c.draw();
  EXPECT_EQ(c.at(20, 20).b8(), 0);
}

// The theme's panel lets a little of what is behind through; an opaque one none.
TEST(Draw, AnOpaquePanelHidesWhatIsBehindIt) {
  for (const bool opaque : {false, true}) {
    SCOPED_TRACE(opaque ? "opaque" : "themed");
    Canvas c;
    rect(c.root, {{0, 0}, {40, 40}}, {1, 1, 1, 1});
    auto* p = c.root.add_child_new<Panel>();
    p->set_size({40, 40});
    p->set_opaque(opaque);
    c.draw();
    const Color fill = c.root.get_ui_theme().panel_color;
    const int shown = c.at(20, 20).r8();
    // White behind the panel raises the red channel if any of it shows through. The opaque case
    // allows 1 for rounding, and the themed one must be more than 5 brighter than the fill.
    if (opaque)
      EXPECT_NEAR(shown, fill.r8(), 1);
    else
      EXPECT_GT(shown, fill.r8() + 5);
  }
}

TEST(Draw, PanelStyleFillsAndBorders) {
  Canvas c;
  auto* p = c.root.add_child_new<Panel>();
  p->set_size({40, 40});
  StyleBox s;
  s.bg_color = {0, 0, 1, 1};
  s.border_color = {1, 1, 0, 1};
  s.border_width = 2;
  s.corner_radius = 8;
  p->set_style(s);
  c.draw();
  EXPECT_EQ(c.at(20, 20).b8(), 255);  // inside
  EXPECT_EQ(c.at(20, 0).r8(), 255);   // border on the edge
  // With a radius of 8 the corner pixel lies outside the arc. Red 0 rules out the yellow border
  // and blue 0 the fill.
  EXPECT_EQ(c.at(0, 0).r8(), 0);      // rounded corner left empty
  EXPECT_EQ(c.at(0, 0).b8(), 0);
}
