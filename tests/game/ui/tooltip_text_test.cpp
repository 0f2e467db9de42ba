// The tooltip description: coloured once, then wrapped for Korean, with every tag of
// the result closed in order and no keyword coloured twice.

#include "game/ui/tooltip_text.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/scene_tree.h"
#include "engine/io/translation.h"
#include "engine/text/font_library.h"
#include "engine/ui/gui_root.h"
#include "engine/ui/rich_text_label.h"
#include "game/catalogue/markup_spans.h"
#include "game/support/text_theme.h"

namespace qm {
namespace {

// The colour tags of `text` as they nest: "" when every one closes in order and none
// stands directly inside a tag of the same colour, else what is wrong.
std::string colour_tag_fault(const std::string& text) {
  std::vector<std::string> open;
  for (const MarkupSpan& span : split_markup(text)) {
    if (span.kind == MarkupSpan::Kind::Open) {
      if (!open.empty() && open.back() == span.text) return "nested " + span.text;
      open.push_back(span.text);
    } else if (span.kind == MarkupSpan::Kind::Close) {
      if (open.empty()) return "stray close";
      open.pop_back();
    }
  }
  return open.empty() ? "" : "unclosed " + open.back();
}

struct TooltipTextTest : ::testing::Test {
  void SetUp() override {
    root = tree.get_root()->add_child_new<eng::GuiRoot>();
    root->set_ui_theme(testing::text_theme(fonts, "ko"));
    label = root->add_child_new<eng::RichTextLabel>();
    label->set_size({200.0f, 100.0f});
  }
  void TearDown() override { eng::set_locale("en"); }

  eng::FontLibrary fonts;
  eng::SceneTree tree;
  eng::GuiRoot* root = nullptr;
  eng::RichTextLabel* label = nullptr;
};

TEST_F(TooltipTextTest, EachKeywordIsColouredOnceAndEveryTagCloses) {
  struct Case {
    const char* locale;
    const char* desc;
    const char* shown;
  };
  const Case cases[] = {
      {"en", "+3% PRICE.", "+3% [color=Royalblue]PRICE[/color]."},
      {"en", "INCREASE SHARE BY 1 (ONCE).",
       "INCREASE [color=Mediumaquamarine]SHARE[/color] BY 1 [color=darkgray](ONCE)[/color]."},
      // A Korean tooltip is broken into lines at spaces; the tags stay whole and single.
      {"ko", "DRAW A CARD FROM THE DECK, THEN +3% PRICE AND GAIN +1 TOKEN.",
       "DRAW A CARD FROM THE\n[color=gold]DECK[/color], THEN +3% [color=Royalblue]PRICE[/color] AND\n"
       "GAIN +1 [color=gold]TOKEN[/color]."},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.desc);
    eng::set_locale(c.locale);
    set_tooltip_description(*label, c.desc);
    EXPECT_EQ(label->get_text(), c.shown);
    EXPECT_EQ(colour_tag_fault(label->get_text()), "");
  }
}

}  // namespace
}  // namespace qm
