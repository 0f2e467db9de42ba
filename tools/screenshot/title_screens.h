#pragma once

#include "engine/platform/screen_registry.h"

// The title screen for screenshots: "title-settings" (the settings panel open over the
// menu) and "title-alert" (an unlock earned in a run, announced on the title).
void register_title_screens(eng::ScreenRegistry& registry);
