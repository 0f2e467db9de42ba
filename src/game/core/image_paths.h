// Every image path the game names: the catalogues' pictures (cards, passives, weekly
// events, pills, upgrades, characters, card-type pools) and the run screen's and the
// shop's own marks. The start-up check and the picture tests walk this list, so an
// image added anywhere is added here too.
#pragma once

#include <string>
#include <vector>

namespace eng {
class IconRegistry;
}

namespace qm {

// Sorted, each path once; empty paths (a record without a picture) are left out.
std::vector<std::string> named_image_paths();

// The paths without a picture of their own, each logged once.
std::vector<std::string> check_pictures(const eng::IconRegistry& icons);

}  // namespace qm
