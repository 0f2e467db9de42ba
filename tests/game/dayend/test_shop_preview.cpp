// The shop's development pictures: a request drawn twice in one process gives the same
// picture, so pictures can be compared byte for byte whatever was drawn before them; and
// a night's shop shows the desk as the game's own night shop has it.
#include "game/dayend/shop_preview.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "engine/audio/audio_server.h"
#include "engine/core/scene_tree.h"
#include "engine/io/random.h"
#include "engine/io/temp_data_dir.h"
#include "engine/platform/screen_context.h"
#include "engine/platform/screen_registry.h"
#include "engine/platform/screenshot.h"
#include "engine/render/icon_registry.h"
#include "engine/text/font_library.h"
#include "engine/ui/button.h"
#include "game/catalogue/item_dic.h"
#include "game/core/main_screen.h"
#include "game/core/the_top.h"
#include "game/title/save_num.h"

namespace qm {
namespace {

std::string read_bytes(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// The pictures' runs set the catalogue's run pools and the next run's choice, as a run
// does; each test leaves them as it found them.
class ShopPreview : public ::testing::Test {
 protected:
  void TearDown() override {
    ItemDic::instance().reset_run_state();
    SaveNum::reset();
  }
};

TEST_F(ShopPreview, TheSameRequestDrawsTheSamePictureWhateverRanBefore) {
  eng::ScreenRegistry registry;
  register_shop_preview(registry);
  eng::TempDataDir scratch;
  // The card choice's offers and the opening shop's type offers with their gift pill.
  for (const char* screen : {"shop", "pool-gift"}) {
    SCOPED_TRACE(screen);
    std::string first;
    for (int i = 0; i < 2; ++i) {
      eng::TempDataDir data;  // each picture's run in a folder of its own, as the tool has it
      const std::filesystem::path out = scratch.path() / (std::to_string(i) + ".png");
      ASSERT_TRUE(eng::take_screenshot(registry, {screen, 1.0, out.string()}));
      if (i == 0) {
        first = read_bytes(out);
        eng::rng().randi_range(1, 100);  // something else drawing in between
      } else {
        EXPECT_TRUE(read_bytes(out) == first) << "the second picture differs";
      }
    }
  }
}

// After the day's trade and its report: the hand modes off and the trade buttons put
// away. The opening shop comes before any hand, with the modes as a new run has them.
TEST_F(ShopPreview, ANightsShopShowsTheDeskAsTheDaysEndLeftIt) {
  eng::ScreenRegistry registry;
  register_shop_preview(registry);
  eng::FontLibrary fonts;
  eng::IconRegistry icons(fonts);
  eng::AudioServer audio(eng::AudioOutput::Null);
  for (const auto& [screen, night] : {std::pair{"shop", true}, std::pair{"real-shop", true},
                                      std::pair{"weekly-event", true}, std::pair{"pool-add", false}}) {
    SCOPED_TRACE(screen);
    eng::TempDataDir data;
    eng::ScreenContext context{fonts, icons, audio};
    eng::SceneTree tree;
    std::unique_ptr<eng::Node> built = registry.build(screen, context);
    const auto* top = dynamic_cast<const the_top*>(built.get());
    ASSERT_NE(top, nullptr);
    tree.get_root()->add_child(std::move(built));
    tree.advance(0.0);
    for (int i = 0; i < 600 && !context.ready(); ++i) tree.advance(0.05);
    ASSERT_TRUE(context.ready());
    const auto* run = dynamic_cast<const MainScreen*>(top->get_screen());
    ASSERT_NE(run, nullptr);
    EXPECT_EQ(run->view.move_mode_button->is_disabled(), night);
    EXPECT_EQ(run->view.remove_mode_button->is_disabled(), night);
    if (night) {
      EXPECT_FALSE(run->view.skip_round_button->is_visible());
    }
  }
}

}  // namespace
}  // namespace qm
