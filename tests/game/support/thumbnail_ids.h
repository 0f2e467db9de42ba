// What a grid of the title's thumbnails shows: the ids of its shown entries, in order.
#pragma once

#include <vector>

#include "game/title/thumbnails.h"

namespace qm::testing {

inline std::vector<int> ids_of(const eng::Control& grid) {
  std::vector<int> ids;
  for (const Thumbnail* t : ThumbnailGrid::shown(grid)) ids.push_back(t->myindex);
  return ids;
}

}  // namespace qm::testing
