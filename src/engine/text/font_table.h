// Which font file draws which locale. The game names its fonts (BIOSfontII-Medium,
// fusion-pixel-12px-..., LanaPixel, ...); none of those ship here, so each name maps to
// an installed font of the same role: GNU Unifont for the pixel look in every script,
// Noto where small text must stay readable.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace eng {

struct FontFace {
  std::string path;
  int index = 0;          // face inside a collection (.ttc)
  std::string bold_path;  // empty: bold is synthesised from the regular face
  bool operator==(const FontFace&) const = default;
};

enum class FontRole { Pixel, Readable };

class FontTable {
 public:
  // The game's name of the default interface font for a locale ("en", "zh_CN", ...).
  static std::string default_font_name(std::string_view locale);
  // The installed face standing in for one of the game's font names; unknown names
  // get the pixel face.
  static FontFace face_for_name(std::string_view name);
  // The default interface face for a locale.
  static FontFace default_face(std::string_view locale);
  // A face by role: pixel (every script) or readable (Noto, with the CJK face of the
  // locale).
  static FontFace face_for(std::string_view locale, FontRole role);
  // Every locale the game ships.
  static const std::vector<std::string>& locales();
  // Installed fonts tried in order when a face's file is missing.
  static const std::vector<std::string>& fallback_paths();
};

}  // namespace eng
