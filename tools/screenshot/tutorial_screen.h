// The tutorial's preview screens for the screenshot tool: a tutorial run followed
// through its real buttons up to one step ("tutorial" the greeting, "tutorial-hand" the
// hand lifted above the cover, "tutorial-trade" the purchase's figures,
// "tutorial-shop" the card choice of day 1's shop).
#pragma once

#include "engine/platform/screen_registry.h"

void register_tutorial_screens(eng::ScreenRegistry& registry);
