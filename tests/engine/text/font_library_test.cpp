/*
 * These tests follow a font from locale to pixels: the table picks a face for a locale and role,
 * the library opens it or falls back to an installed one, and the run cache keeps the bitmaps
 * rendered from it. They use the real font files installed on the system, so paths, widths and
 * indices are checked against those. Log captures show which fallbacks warn and which stay quiet,
 * and the cache counters show whether a run was rendered or reused.
 */
#include "engine/text/font_library.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "engine/io/log_capture.h"
#include "engine/text/font.h"
#include "engine/text/font_table.h"
#include "engine/text/glyph_run_cache.h"

namespace {

using eng::FontFace;
using eng::FontRole;
using eng::FontTable;

TEST(FontTable, EveryLocaleHasInstalledFaces) {
  ASSERT_EQ(FontTable::locales().size(), 12u);
  for (const std::string& locale : FontTable::locales()) {
    SCOPED_TRACE(locale);
    // Checks the files on disk, so a wrong path in the table fails here and isn't hidden by the
    // library's fallback.
    for (const FontFace& face :
         {FontTable::default_face(locale), FontTable::face_for(locale, FontRole::Pixel),
          FontTable::face_for(locale, FontRole::Readable)}) {
      EXPECT_TRUE(std::filesystem::is_regular_file(face.path)) << face.path;
    }
    EXPECT_EQ(FontTable::default_face(locale).path,
              "/usr/share/fonts/opentype/unifont/unifont.otf");
  }
}

TEST(FontTable, GameFontNamesAndReadableFacesPerLocale) {
  struct Case {
    const char* locale;
    const char* font_name;
    const char* readable_path;
    // A .ttc file holds several faces, and this number selects one: the four CJK locales share a
    // file and differ only here.
    int readable_index;
  };
  const char* noto = "/usr/share/fonts/truetype/noto/NotoSans-Regular.ttf";
  const char* cjk = "/usr/share/fonts/opentype/noto/NotoSansCJK-Regular.ttc";
  const Case cases[] = {
      {"en", "BIOSfontII-Medium", noto, 0},
      {"ko", "BIOSfontII-Medium", cjk, 1},
      {"pt_BR", "BIOSfontII-Medium", noto, 0},
      {"zh_CN", "fusion-pixel-12px-monospaced-zh_hans", cjk, 2},
      {"zh_TW", "fusion-pixel-12px-monospaced-zh_hant", cjk, 3},
      {"ja", "fusion-pixel-12px-monospaced-ja", cjk, 0},
      {"pl", "Kubasta-Medium", noto, 0},
      {"ru", "fusion-pixel-12px-monospaced-ko", noto, 0},
      {"de", "BIOSfontII", noto, 0},
      {"es_419", "BIOSfontII", noto, 0},
      {"it", "BIOSfontII", noto, 0},
      {"fr", "BIOSfontII", noto, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.locale);
    EXPECT_EQ(FontTable::default_font_name(c.locale), c.font_name);
    const FontFace readable = FontTable::face_for(c.locale, FontRole::Readable);
    EXPECT_EQ(readable.path, c.readable_path);
    EXPECT_EQ(readable.index, c.readable_index);
  }
}

TEST(FontLibrary, MissingFontFileIsReportedOnceAndFallsBack) {
  eng::FontLibrary fonts;
  const FontFace missing{"/nonexistent/fonts/BIOSfontII.otf", 0, ""};
  eng::LogCapture log;
  const eng::Font& f = fonts.font(missing, 16);
  // The same request again must give the same object and no second warning, so the outcome of the
  // failed load is remembered.
  const eng::Font& again = fonts.font(missing, 16);
  EXPECT_TRUE(f.valid());
  EXPECT_EQ(&f, &again);
  EXPECT_TRUE(log.contains(eng::LogLevel::Warn, "/nonexistent/fonts/BIOSfontII.otf"));
  EXPECT_EQ(log.count(eng::LogLevel::Warn), 1u);
  // The fallback is the first installed one, Unifont, so metrics match it exactly.
  const eng::Font& unifont = fonts.font(FontTable::face_for("en", FontRole::Pixel), 16);
  // Mixes Chinese and Latin text, so both wide and narrow glyphs must measure alike.
  EXPECT_EQ(f.measure("价格 ABC"), unifont.measure("价格 ABC"));
}

TEST(FontLibrary, DamagedFontFileFallsBackToo) {
  namespace fs = std::filesystem;
  const fs::path path =
      fs::temp_directory_path() / ("qm_damaged_" + std::to_string(::getpid()) + ".otf");
  {
    // The inner block closes the stream, so the bytes are on disk before the library opens the
    // file.
    std::ofstream out(path, std::ios::binary);
    // Starts with the tag of a real OpenType font, so a look at the first four bytes alone would
    // accept it.
    out << "OTTO this is not really a font";
  }
  eng::FontLibrary fonts;
  eng::LogCapture log;
  const eng::Font& f = fonts.font(FontFace{path.string(), 0, ""}, 16);
  EXPECT_TRUE(f.valid());
  EXPECT_TRUE(log.contains(eng::LogLevel::Warn, path.string()));
  // A face index past the end of a real collection is no better.
  const FontFace past_end{"/usr/share/fonts/opentype/noto/NotoSansCJK-Regular.ttc", 99, ""};
  EXPECT_TRUE(fonts.font(past_end, 16).valid());
  EXPECT_TRUE(log.contains(eng::LogLevel::Warn, "NotoSansCJK-Regular.ttc"));
  fs::remove(path);
}

TEST(FontLibrary, BoldUsesTheBoldFileOrSynthesises) {
  eng::FontLibrary fonts;
  const FontFace noto = FontTable::face_for("en", FontRole::Readable);
  const eng::Font& regular = fonts.font(noto, 20);
  const eng::Font& bold = fonts.font(noto, 20, true);
  EXPECT_NE(&regular, &bold);
  EXPECT_GT(bold.width("WWWW"), regular.width("WWWW"));

  // A face whose bold file is missing still gets a (synthesised) bold, quietly.
  FontFace no_bold_file = noto;
  no_bold_file.bold_path = "/nonexistent/NotoSans-Bold.ttf";
  eng::LogCapture log;
  const eng::Font& synth = fonts.font(no_bold_file, 20, true);
  EXPECT_TRUE(synth.valid());
  // Equal width is allowed here, since a synthesised bold may keep the regular advances, unlike
  // the real bold file above.
  EXPECT_GE(synth.width("WWWW"), regular.width("WWWW"));
  EXPECT_EQ(log.count(eng::LogLevel::Warn), 0u);
}

TEST(GlyphRunCache, KeepsRecentRunsAndDropsTheLeastRecentlyUsed) {
  eng::FontLibrary fonts;
  const eng::Font& font = fonts.font(FontTable::face_for("en", FontRole::Pixel), 16);
  // Holds two runs, so the third distinct text pushes one out.
  eng::GlyphRunCache cache(2);
  auto a = cache.get(font, "alpha");
  ASSERT_TRUE(a);
  // Five characters of 8 pixels each.
  EXPECT_EQ(a->width(), 40);
  EXPECT_EQ(a->height(), font.height());
  auto b = cache.get(font, "beta");
  EXPECT_EQ(cache.get(font, "alpha"), a);  // hit: the same bitmap, and alpha is now newest
  EXPECT_EQ(cache.hits(), 1u);
  cache.get(font, "gamma");  // evicts beta
  EXPECT_EQ(cache.size(), 2u);
  EXPECT_EQ(cache.get(font, "alpha"), a);
  EXPECT_EQ(cache.hits(), 2u);
  // `b` still holds the dropped bitmap, so the new one can't have the same address and the
  // comparison is reliable.
  EXPECT_NE(cache.get(font, "beta"), b);  // rendered again
  // One each for alpha, beta and gamma, and one more for beta after it was dropped.
  EXPECT_EQ(cache.misses(), 4u);
  // The last call pushed out gamma, as alpha had been used since. Alpha and beta remain, at 4
  // bytes a pixel.
  EXPECT_EQ(cache.bytes(),
            static_cast<std::size_t>(a->width() * a->height() * 4 + b->width() * b->height() * 4));
}

TEST(GlyphRunCache, KeysOnFontAndTextAndLimitsBytes) {
  eng::FontLibrary fonts;
  const FontFace face = FontTable::face_for("en", FontRole::Pixel);
  const eng::Font& small = fonts.font(face, 16);
  const eng::Font& big = fonts.font(face, 32);
  // Room for about one 32 px run of this length.
  eng::GlyphRunCache cache(100, 64 * 32 * 4 + 16);
  // The limit of 100 runs is never reached, so only bytes matter: a 64x32 run takes 8192 of the
  // 8208 allowed, leaving 16, too few for this smaller run beside it.
  auto s = cache.get(small, "ABCD");
  auto l = cache.get(big, "ABCD");
  ASSERT_TRUE(s && l);
  EXPECT_EQ(l->width(), 2 * s->width());
  // The byte limit dropped the older run; the newest always stays.
  EXPECT_EQ(cache.size(), 1u);
  EXPECT_LE(cache.bytes(), 64u * 32 * 4 + 16);
  EXPECT_EQ(cache.get(big, "ABCD"), l);

  // Runs that draw nothing are null and cached as such.
  EXPECT_EQ(cache.get(small, ""), nullptr);
  // Read after the first empty request, so the second one must be answered from the cache to leave
  // it unchanged.
  const auto misses = cache.misses();
  EXPECT_EQ(cache.get(small, ""), nullptr);
  EXPECT_EQ(cache.misses(), misses);
}

TEST(GlyphRunCache, RunIsWhiteWithCoverageInAlpha) {
  eng::FontLibrary fonts;
  const eng::Font& font = fonts.font(FontTable::face_for("en", FontRole::Pixel), 16);
  auto run = fonts.glyph_run(font, "H");
  ASSERT_TRUE(run);
  int opaque = 0, clear = 0;
  for (int y = 0; y < run->height(); ++y) {
    for (int x = 0; x < run->width(); ++x) {
      const eng::Color c = run->pixel(x, y);
      // White lets a run be tinted to any text colour by multiplication; another colour here would
      // distort it.
      if (c.a8() == 255) {
        ++opaque;
        EXPECT_EQ(c.r8(), 255);
        EXPECT_EQ(c.g8(), 255);
        EXPECT_EQ(c.b8(), 255);
      }
      if (c.a8() == 0) ++clear;
    }
  }
  EXPECT_GT(opaque, 10);
  // The strokes of an H fill less than half of its cell.
  EXPECT_GT(clear, opaque);
}

}  // namespace
