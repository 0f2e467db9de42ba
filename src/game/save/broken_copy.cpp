/*
 * Probes the disk name by name; `name` lives outside the loop, so a full set still yields
 * ".broken.20".
 */
#include "game/save/broken_copy.h"

#include "engine/io/files.h"

namespace qm {

std::string broken_copy_name(std::string_view path) {
  std::string name;
  for (int copy = 1; copy <= MAX_BROKEN_COPIES; ++copy) {
    name = std::string(path) + std::string(BROKEN_SUFFIX);
    if (copy > 1) name += "." + std::to_string(copy);
    if (!eng::exists(name)) break;
  }
  return name;
}

}  // namespace qm
