#pragma once
// Where a damaged file is kept aside before the game puts a sound one in its place:
// "<name>.broken", then "<name>.broken.2" and on, so every incident keeps its own copy.

#include <string>
#include <string_view>

namespace qm {

inline constexpr std::string_view BROKEN_SUFFIX = ".broken";
// Copies beyond this many replace the last one.
inline constexpr int MAX_BROKEN_COPIES = 20;

// The first of the names for `path` that is not taken (the last one when all are).
std::string broken_copy_name(std::string_view path);

}  // namespace qm
