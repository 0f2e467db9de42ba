// Character 6's upgrade-mode button explains the upgrade while the pointer is on it;
// other characters get no tooltip from it.

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/io/translation.h"
#include "engine/ui/button.h"
#include "engine/ui/rich_text_label.h"
#include "game/core/main_screen.h"
#include "game/title/save_num.h"

namespace qm {
namespace {

TEST(MergeTooltipTest, OnlyCharacterSixGetsTheUpgradeTooltip) {
  eng::set_locale("en");
  SaveNum::reset();
  for (int portrait : {6, 1}) {
    SCOPED_TRACE(portrait);
    auto screen = std::make_unique<MainScreen>();
    screen->portrait_id = portrait;
    screen->view.merge_mode_button->mouse_entered.emit();
    if (portrait != MainScreen::MERGE_CHARACTER) {
      EXPECT_EQ(screen->merge_tooltip, nullptr);
      continue;
    }
    ASSERT_NE(screen->merge_tooltip, nullptr);
    auto* text = dynamic_cast<eng::RichTextLabel*>(screen->merge_tooltip->get_node("Text"));
    ASSERT_NE(text, nullptr);
    EXPECT_NE(text->get_text().find("PERMANENT +1 TRIGGER COUNT"), std::string::npos);
    EXPECT_LT(screen->merge_tooltip->get_position().y, 0.0f);  // above the button
    screen->view.merge_mode_button->mouse_exited.emit();
    EXPECT_EQ(screen->merge_tooltip, nullptr);
  }
}

}  // namespace
}  // namespace qm
