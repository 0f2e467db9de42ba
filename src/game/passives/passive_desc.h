#pragma once
// The pieces every passive's description is built from: the header its pool or id range
// gives, the closing line of a weekly event, and the fixed-width rule for a buff value
// shown in a live description. Each text piece is looked up in the translation table on
// its own; live numbers go in after translation.

#include <string>
#include <string_view>

namespace qm {

// The translated header: none for common perks and weekly events, "UNCOMMON", "RARE"
// or "CURSED" for the other shop pools, "UNIQUE" for character passives and difficulty
// modifiers.
std::string passive_header(int passive_id);
// Header + translated body, and for a weekly event the translated closing line.
std::string passive_description(int passive_id, std::string_view body);
// The same with a body of two pieces, each looked up on its own; the closing line of a
// weekly event comes after both.
std::string passive_description(int passive_id, std::string_view body, std::string_view more);
// A buff value written four characters wide (0.1 gives 0.10, 1 gives 1.00, 10 gives
// 10.0), with the locale's marks.
std::string fixed_width_value(double value);

}  // namespace qm
