#pragma once
// The day-end shop for development pictures: the run screen of a new run with the
// shop of its second day open over it, registered for the screenshot tool as "shop"
// (the card choice), "real-shop" (the cards confirmed), "pack" (a pack bought) and
// "shop-pick-card" (the deck open to pick the card to remove or level up), and
// "shop-reloaded" (the card choice saved and loaded again, as after quitting in the shop).

#include "engine/platform/screen_registry.h"

namespace qm {

void register_shop_preview(eng::ScreenRegistry& registry);

}  // namespace qm
