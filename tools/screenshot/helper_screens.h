#pragma once

#include "engine/platform/screen_registry.h"

// The run screen's helpers for screenshots: "deck" (the whole deck in the deck viewer,
// the pointer on its first card), "deck-expanded" (a deck of 45 with every row shown),
// "give-up" (the quick restart's box), "tips" (the tips window on its first page), "news"
// (the news channel's screen) and "news-post" (a market prediction in the post editor).
void register_helper_screens(eng::ScreenRegistry& registry);
