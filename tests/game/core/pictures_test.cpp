// The game's pictures against its catalogues: every image the game names has a picture
// of its own, and each card type's cards share a frame and the type's colour.
#include <gtest/gtest.h>

#include <cstdint>
#include <map>
#include <set>
#include <string>

#include "engine/io/log_capture.h"
#include "engine/render/icon_registry.h"
#include "engine/text/color_names.h"
#include "engine/text/font_library.h"
#include "game/catalogue/catalogue_tables.h"
#include "game/catalogue/keyword_colors.h"
#include "game/core/image_paths.h"

namespace {

std::string lower(std::string s) {
  for (char& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return s;
}

TEST(Pictures, EveryImageTheGameNamesHasItsOwnPicture) {
  eng::FontLibrary fonts;
  eng::LogCapture log;
  eng::IconRegistry icons(fonts);
  EXPECT_TRUE(icons.pictures().errors().empty()) << icons.pictures().errors().front();
  const std::vector<std::string> paths = qm::named_image_paths();
  ASSERT_GT(paths.size(), 300u);
  EXPECT_TRUE(qm::check_pictures(icons).empty());
  for (const std::string& p : paths) {
    SCOPED_TRACE(p);
    ASSERT_TRUE(icons.pictures().has(p));
    // What the screens draw is that picture, not the letters of the last resort.
    const eng::Texture& t = icons.get(p);
    const eng::Texture own = icons.pictures().render(p, eng::IconRegistry::ICON_SIZE);
    ASSERT_EQ(t.width(), own.width());
    for (int y = 0; y < t.height(); y += 5)
      for (int x = 0; x < t.width(); x += 5) ASSERT_EQ(t.pixel(x, y), own.pixel(x, y));
  }
  EXPECT_FALSE(log.contains("no picture"));
  // Two paths never share a picture: a player tells every card, perk and pill apart.
  std::map<std::vector<std::uint32_t>, std::string> seen;
  for (const std::string& p : paths) {
    const eng::Texture& t = icons.get(p);
    std::vector<std::uint32_t> pixels;
    for (int y = 0; y < t.height(); y += 4)
      for (int x = 0; x < t.width(); x += 4) {
        const eng::Color c = t.pixel(x, y);
        pixels.push_back((std::uint32_t(c.r8()) << 24) | (std::uint32_t(c.g8()) << 16) |
                         (std::uint32_t(c.b8()) << 8) | c.a8());
      }
    const auto [it, fresh] = seen.emplace(pixels, p);
    EXPECT_TRUE(fresh) << p << " looks like " << it->second;
  }
  // A picture nobody names is a stale line in the file.
  const std::set<std::string> named(paths.begin(), paths.end());
  for (const std::string& p : icons.pictures().paths()) EXPECT_TRUE(named.contains(p)) << p;
}

// A player learns the types by colour: every card of a type has the card frame and the
// type's palette, whose main colour is the one the card texts give the type.
TEST(Pictures, CardsOfATypeShareTheFrameAndTheTypesColour) {
  eng::FontLibrary fonts;
  eng::IconRegistry icons(fonts);
  const eng::PictureBook& book = icons.pictures();
  std::map<std::string, std::string> keyword_colour;
  for (const qm::KeywordRow& row : qm::keyword_rows(qm::KeywordScreen::Run))
    for (std::string_view k : row.keywords) keyword_colour.emplace(std::string(k), row.color);
  std::map<long long, std::string> family;
  for (const auto& [key, row] : qm::type_table()) {
    if (!row.thumbnail.starts_with("Graphics/UI/pool/") || key == "999") continue;
    const long long type = std::stoll(key);
    family[type] = lower(row.short_name);
    SCOPED_TRACE(row.short_name);
    const eng::PictureBook::Entry* pool = book.entry(row.thumbnail);
    ASSERT_NE(pool, nullptr);
    EXPECT_EQ(pool->palette, family[type]);
    if (auto it = keyword_colour.find(row.short_name); it != keyword_colour.end()) {
      EXPECT_EQ(book.color(family[type], 'a'), eng::named_color(it->second));
    }
  }
  ASSERT_GE(family.size(), 12u);
  std::map<std::string, std::set<std::string>> motifs;
  for (const qm::CardRecord& r : qm::card_table()) {
    if (r.role != qm::CardRecord::Role::Play || r.id.empty() || !family.contains(r.id[0]))
      continue;
    SCOPED_TRACE(r.name);
    // A card of several types wears the one its label names first.
    std::string own = family[r.id[0]];
    for (const auto& [_, name] : family)
      if (!r.brand.empty() && lower(r.brand[0]) == name) own = name;
    const eng::PictureBook::Entry* e = book.entry(r.thumbnail);
    ASSERT_NE(e, nullptr);
    EXPECT_EQ(e->palette, own);
    ASSERT_GE(e->grids.size(), 2u);
    EXPECT_EQ(e->grids[0], "frame_card");
    motifs[e->palette].insert(e->grids[1]);
  }
  // ...and tells the cards apart by what they show.
  for (const auto& [type, used] : motifs) EXPECT_GE(used.size(), 2u) << type;
}

}  // namespace
