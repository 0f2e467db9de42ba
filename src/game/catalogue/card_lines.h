#pragma once
// The lines that card tooltips, shop slot tooltips and the deck viewer build from a
// card record alone: the deck viewer's cost line with the price-mode arrow and the type
// line of type names (the tooltips' cost line is `MySkillButton::cost_line`).

#include <functional>
#include <string>

#include "game/catalogue/card_record.h"

namespace qm {

using TextLookup = std::function<std::string(const std::string&)>;

// "[right]1 TICK ↗": the arrow names the record's `cost_dir`.
std::string deck_viewer_cost_line(const CardRecord& record);
// The `brand` names joined by ", ", each through `lookup` when one is given (the card
// tooltip and the shop slot translate them); "null" names no type. Empty without a list.
std::string type_line(const CardRecord& record, const TextLookup& lookup = {});
// The type line as a tooltip shows it: each name translated, and a card naming no type
// (SELL, ADAPTIVE) says so in words instead of leaving the line under TYPE blank.
std::string shown_type_line(const CardRecord& record);

}  // namespace qm
