#pragma once
// The upgrade tags a card carries in its `tags` dictionary (the id of an upgrade of the
// shop's catalogue, as text, and how many times it was bought) and what the card's play
// makes of them. The day's cross-day marks share the dictionary and are no upgrades.

#include <string_view>

#include <nlohmann/json.hpp>

namespace qm::upgrade_tags {

using Json = nlohmann::ordered_json;

// The tags the play reads
constexpr std::string_view MADNESS = "6";
constexpr std::string_view VOLATILE = "100";
constexpr std::string_view PANIC = "102";       // x10, and never a retrigger
constexpr std::string_view HONORED = "104";     // a token now and then
constexpr std::string_view AFTERMARKET = "105"; // a retrigger once the discards are spent
constexpr std::string_view PARROT = "106";      // more retriggers once it has three
constexpr std::string_view BIAS = "107";        // x1.1 by the deck's cards of its types
constexpr std::string_view CULT = "108";        // now and then a copy into the deck
constexpr std::string_view EFFICIENCY = "109";  // a retrigger in a short queue
constexpr std::string_view ACE = "110";         // x10 played alone
constexpr std::string_view WHIPSAW = "101";     // x2 after a card of other types
constexpr std::string_view BANDWAGON = "103";   // x2 while the card's number is 3 or less
// Bought, these change the card's number at once and leave no tag behind.
constexpr std::string_view NUMBER_UP = "1";
constexpr std::string_view NUMBER_DOWN = "7";
constexpr int MAX_NUMBER_UP = 9;
constexpr int MIN_NUMBER_DOWN = 0;

// How many of upgrade `tag` the card carries: 0 without it (or for a value that is no
// number, as a damaged save may hold).
int count(const Json& tags, std::string_view tag);
// How many upgrade tags the card carries, the cross-day marks left out.
int upgrade_count(const Json& tags);

// A retrigger count as the card's tags let it be: PANIC keeps it at 0; PARROT adds its
// count once (`parrot_given` marks that) when the new count is 3 or more.
int allowed_repeat_count(const Json& tags, int value, bool& parrot_given);

// The factor of the card's price move its tags give at set-up: MADNESS x(10 x count),
// VOLATILE x(1.5 x count), PANIC x(10 x count), BIAS x(1.1 x count x `same_type_cards`,
// the deck's entries whose types are the card's).
double price_factor(const Json& tags, int same_type_cards);

// The number of a numbered bull or bear card (BULL: III is 3), -1 for any other card.
int card_number(int card_id);
// The numbered card of the same kind `step` numbers on, 0 where the upgrade cannot go:
// no number, or past MAX_NUMBER_UP up or MIN_NUMBER_DOWN down.
int renumbered_card(int card_id, int step);
// Whether upgrade `upgrade_id` can ever act on card `card_id`: the number changes need a
// number within their bound, BANDWAGON a number (a later change may bring it to 3); the
// others act on any card.
bool can_act_on(std::string_view upgrade_id, int card_id);

// The factor the tags give this one press: WHIPSAW x(2 x count) when `follows_other_type`
// (the day's card pressed before shares no type with this one), BANDWAGON x(2 x count)
// while the number of `card_id` is 3 or less.
double press_factor(const Json& tags, int card_id, bool follows_other_type);

}  // namespace qm::upgrade_tags
