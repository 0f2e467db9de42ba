// The hand's preview screen for the screenshot tool ("hand").
#pragma once

#include "engine/platform/screen_registry.h"

void register_hand_screen(eng::ScreenRegistry& registry);
