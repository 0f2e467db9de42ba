// The pill row's preview screens for the screenshot tool ("pills", "pill-menu").
#pragma once

#include "engine/platform/screen_registry.h"

void register_pill_screens(eng::ScreenRegistry& registry);
