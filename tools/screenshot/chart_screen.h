// The market's preview screen for the screenshot tool ("chart").
#pragma once

#include "engine/platform/screen_registry.h"

void register_chart_screen(eng::ScreenRegistry& registry);
