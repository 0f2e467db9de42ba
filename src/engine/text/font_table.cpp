/*
 * Maps a locale or font name to hard-coded font file paths, without checking that the files exist.
 * Lookup runs one of two ways: by name, through default_face() and face_for_name(), which gives
 * Unifont for every input, or by role, through face_for(), where the locale selects a Noto file.
 */
#include "engine/text/font_table.h"

namespace eng {
namespace {

constexpr const char* UNIFONT = "/usr/share/fonts/opentype/unifont/unifont.otf";
constexpr const char* NOTO_REGULAR = "/usr/share/fonts/truetype/noto/NotoSans-Regular.ttf";
constexpr const char* NOTO_BOLD = "/usr/share/fonts/truetype/noto/NotoSans-Bold.ttf";
constexpr const char* NOTO_CJK = "/usr/share/fonts/opentype/noto/NotoSansCJK-Regular.ttc";
constexpr const char* NOTO_CJK_BOLD = "/usr/share/fonts/opentype/noto/NotoSansCJK-Bold.ttc";

// Face order inside the Noto CJK collection.
int cjk_index(std::string_view locale) {
  // Matching is exact, so "zh" or "zh-CN" yields -1 and face_for() then picks the plain Noto Sans
  // files.
  if (locale == "ja") return 0;
  if (locale == "ko") return 1;
  if (locale == "zh_CN") return 2;
  if (locale == "zh_TW") return 3;
  return -1;
}

}  // namespace

std::string FontTable::default_font_name(std::string_view locale) {
  if (locale == "en" || locale == "ko" || locale == "pt_BR") return "BIOSfontII-Medium";
  if (locale == "zh_CN") return "fusion-pixel-12px-monospaced-zh_hans";
  if (locale == "zh_TW") return "fusion-pixel-12px-monospaced-zh_hant";
  if (locale == "ja") return "fusion-pixel-12px-monospaced-ja";
  if (locale == "pl") return "Kubasta-Medium";
  if (locale == "ru") return "fusion-pixel-12px-monospaced-ko";
  return "BIOSfontII";
}

FontFace FontTable::face_for_name(std::string_view) {
  // Every font the game names is a pixel font; Unifont covers all their scripts.
  return FontFace{UNIFONT, 0, ""};
}

FontFace FontTable::default_face(std::string_view locale) {
  return face_for_name(default_font_name(locale));
}

FontFace FontTable::face_for(std::string_view locale, FontRole role) {
  if (role == FontRole::Pixel) return FontFace{UNIFONT, 0, ""};
  const int cjk = cjk_index(locale);
  // FontFace holds one index for both files, so the regular and bold collections must list their
  // faces in the same order; "ko" gives face 1 of each.
  if (cjk >= 0) return FontFace{NOTO_CJK, cjk, NOTO_CJK_BOLD};
  return FontFace{NOTO_REGULAR, 0, NOTO_BOLD};
}

const std::vector<std::string>& FontTable::locales() {
  static const std::vector<std::string> all = {"en", "ko", "pt_BR", "zh_CN",  "zh_TW", "ja",
                                               "pl", "ru", "de",    "es_419", "it",    "fr"};
  return all;
}

// FontLibrary::resolve() walks this list front to back and tries face 0 of each file, so order is
// preference.
const std::vector<std::string>& FontTable::fallback_paths() {
  static const std::vector<std::string> paths = {UNIFONT, NOTO_REGULAR, NOTO_CJK,
                                                 "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf"};
  return paths;
}

}  // namespace eng
