#pragma once

#include "engine/platform/screen_registry.h"

// "deck": a run's whole deck in the deck viewer, the pointer on its first card.
void register_deck_screen(eng::ScreenRegistry& registry);
