/*
 * Builds short display lines from a card record: the cost with an arrow for its price mode, and
 * the type names joined into one line.
 */
#include "game/catalogue/card_lines.h"

#include "engine/io/translation.h"

namespace qm {
namespace {

constexpr const char* NO_TYPE_LINE = "NONE";

// A cost of 1 gives "1 TICK", and 3 gives "3 TICKS".
std::string ticks(int cost) {
  return std::to_string(cost) + (cost > 1 ? " TICKS" : " TICK");
}

const char* arrow_for(int cost_dir) {
  switch (cost_dir) {
    case 1:
      return "🠉";
    case -1:
      return "🠋";
    case 0:
      return "🠊";
    case 999:
      return "🠊?";
    // Takes in the record's default cost_dir of 9 and every value not listed above.
    default:
      return "↗";
  }
}

}  // namespace

std::string deck_viewer_cost_line(const CardRecord& record) {
  return "[right]" + ticks(record.cost) + " " + arrow_for(record.cost_dir);
}

std::string type_line(const CardRecord& record, const TextLookup& lookup) {
  if (record.brand_shape == CardRecord::Shape::Missing) {
    return {};
  }
  std::string line;
  for (const std::string& name : record.brand) {
    // "null" marks a card of no type (the character slot's card): no type is named.
    if (name == "null") {
      continue;
    }
    // Tests the text built so far, not the position, so a skipped "null" at the front leaves no
    // stray comma.
    if (!line.empty()) {
      line += ", ";
    }
    line += lookup ? lookup(name) : name;
  }
  return line;
}

std::string shown_type_line(const CardRecord& record) {
  const std::string line = type_line(record, [](const std::string& name) { return eng::tr(name); });
  return line.empty() ? eng::tr(NO_TYPE_LINE) : line;
}

}  // namespace qm
