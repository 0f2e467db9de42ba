// The shop's development pictures: a request drawn twice in one process gives the same
// picture, so pictures can be compared byte for byte whatever was drawn before them.
#include "game/dayend/shop_preview.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "engine/io/random.h"
#include "engine/io/temp_data_dir.h"
#include "engine/platform/screen_registry.h"
#include "engine/platform/screenshot.h"

namespace qm {
namespace {

std::string read_bytes(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

TEST(ShopPreview, TheSameRequestDrawsTheSamePictureWhateverRanBefore) {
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

}  // namespace
}  // namespace qm
