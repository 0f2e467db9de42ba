/*
 * Joins a passive's description from a header, one or two body pieces and, for a weekly event, a
 * closing line. The header depends on fixed id ranges first and on the catalogue's tier only when
 * none of them matches. The number formatting stands apart, for callers that put a value into such
 * a text.
 */
#include "game/passives/passive_desc.h"

#include "engine/io/translation.h"
#include "game/core/game_numbers.h"
#include "game/passives/passive_dic.h"

namespace qm {
namespace {

constexpr const char* UNCOMMON_HEADER = "[color=Paleturquoise][b]UNCOMMON[/b][/color]\n\n";
constexpr const char* RARE_HEADER = "[color=goldenrod][b]RARE[/b][/color]\n\n";
constexpr const char* CURSED_HEADER = "[color=Mediumorchid][b]CURSED[/b][/color]\n\n";
constexpr const char* UNIQUE_HEADER = "[color=aqua][b]UNIQUE[/b][/color]\n\n";
constexpr const char* WEEKLY_CLOSING = "\n\n(EFFECT REMOVED WHEN THIS WEEK ENDS)";

// Both ends of each range count, so 20021 is unique and 20022 is not.
bool is_unique(int passive_id) {
  return (passive_id >= 20000 && passive_id <= 20021) || passive_id == 20100 ||
         (passive_id >= 30000 && passive_id <= 30007);
}

}  // namespace

std::string passive_header(int passive_id) {
  if (is_unique(passive_id)) return eng::tr(UNIQUE_HEADER);
  switch (PassiveDic::instance().tier_of(passive_id)) {
    case PassiveDic::Tier::Uncommon:
      return eng::tr(UNCOMMON_HEADER);
    case PassiveDic::Tier::Rare:
      return eng::tr(RARE_HEADER);
    case PassiveDic::Tier::Cursed:
      return eng::tr(CURSED_HEADER);
    // Common perks and ids in no pool both end here without a header.
    default:
      return "";
  }
}

std::string passive_description(int passive_id, std::string_view body) {
  std::string text = passive_header(passive_id) + eng::tr(body);
  if (PassiveDic::is_weekly_event(passive_id)) text += eng::tr(WEEKLY_CLOSING);
  return text;
}

std::string passive_description(int passive_id, std::string_view body, std::string_view more) {
  std::string text = passive_header(passive_id) + eng::tr(body) + eng::tr(more);
  if (PassiveDic::is_weekly_event(passive_id)) text += eng::tr(WEEKLY_CLOSING);
  return text;
}

std::string fixed_width_value(double value) {
  std::string text = GameNumbers::text(value);
  // A whole number of two or three digits gets its point too: padding "10" with zeros
  // alone would show 1000.
  if (text.find('.') == std::string::npos && text.size() < 4) text += ".";
  while (text.size() < 4) text += "0";
  // Localizing comes last because the padding above looks for a plain '.', which the locale may
  // write differently.
  return PassiveDic::instance().loc_numbers(text);
}

}  // namespace qm
