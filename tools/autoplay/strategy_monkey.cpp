/*
 * Lays random window events over the random player, whose shop, hand and action choices it
 * inherits. Each stray_input call may spend one unit of the budget on a gesture: it picks a point,
 * then passes pointer, button, wheel or key events one by one to send. That is their one way to
 * the game, and it also logs a text for each, of which last_events returns a copy. The random
 * draws all come from the table.
 */
#include "strategy_monkey.h"

#include <SDL.h>

#include <cstdio>
#include <functional>

#include "engine/input/input.h"
#include "engine/input/letterbox.h"
#include "engine/platform/event_delivery.h"
#include "engine/ui/button.h"
#include "engine/ui/gui_root.h"
#include "run_table.h"

namespace autoplay {
namespace {

constexpr float SCREEN_W = 1920.0f;
constexpr float SCREEN_H = 1080.0f;

// The keys a player's hand lands on: the interface's and a few of the rest.
constexpr SDL_Keycode KEYS[] = {SDLK_RETURN, SDLK_SPACE, SDLK_ESCAPE, SDLK_BACKSPACE, SDLK_TAB,
                                SDLK_LEFT,   SDLK_RIGHT, SDLK_UP,     SDLK_DOWN,      SDLK_r,
                                SDLK_a,      SDLK_1,     SDLK_F1};

// Depth first, a button before its children. A hidden control drops its whole subtree, so a button
// inside a hidden panel is left out; a node that is no control is walked through, and the starting
// node itself is not tested.
void visible_buttons(eng::Node& node, std::vector<eng::Button*>& out) {
  for (eng::Node* child : node.get_children()) {
    auto* control = dynamic_cast<eng::Control*>(child);
    if (control && !control->is_visible()) continue;
    if (auto* b = dynamic_cast<eng::Button*>(child)) out.push_back(b);
    visible_buttons(*child, out);
  }
}

}  // namespace

MonkeyStrategy::MonkeyStrategy(int budget) : map_(eng::InputMap::with_defaults()), budget_(budget) {
  // Points are drawn in 1920 by 1080 screen units already, hence the identity letterbox.
  map_.set_letterbox(eng::Letterbox::identity({SCREEN_W, SCREEN_H}));
  eng::Input::singleton().reset();
}

void MonkeyStrategy::send(Table& table, const SDL_Event& event, std::string what) {
  eng::Input& input = eng::Input::singleton();
  // Each event opens an input frame of its own, so a press and its release never share one.
  input.begin_frame();
  eng::deliver_event(event, map_, input, table.tree());
  last_.push_back(std::move(what));
  // Trimmed after the push: the 17th text drops the first.
  if (last_.size() > KEPT_EVENTS) last_.pop_front();
}

void MonkeyStrategy::pointer_at(Table& table, float x, float y) {
  SDL_Event e{};
  e.type = SDL_MOUSEMOTION;
  e.motion.x = static_cast<Sint32>(x);
  e.motion.y = static_cast<Sint32>(y);
  char what[64];
  std::snprintf(what, sizeof what, "move to %.0f,%.0f", x, y);
  send(table, e, what);
}

void MonkeyStrategy::stray_input(Table& table) {
  // One unit pays for a whole gesture: a drag is four events (move, down, move, up), a key two.
  // With the budget spent, no chance is drawn.
  if (budget_ <= 0 || !table.chance(2)) return;
  --budget_;
  eng::Rng& r = table.choices();
  // Where: anywhere, or on a button the screen shows (enabled or not).
  float x = static_cast<float>(r.randf_range(0.0, SCREEN_W - 1));
  float y = static_cast<float>(r.randf_range(0.0, SCREEN_H - 1));
  std::vector<eng::Button*> buttons;
  visible_buttons(table.screen(), buttons);
  if (!buttons.empty() && table.chance(2)) {
    const eng::Rect2 rect = buttons[static_cast<std::size_t>(table.pick(static_cast<int>(buttons.size())))]
                                ->get_global_rect();
    x = rect.center().x;
    y = rect.center().y;
  }
  char what[96];
  SDL_Event e{};
  switch (r.randi_range(0, 5)) {
    case 0:
      pointer_at(table, x, y);
      return;
    case 1:
    case 2:
    case 3: {  // a click, or a drag to somewhere else
      const bool right = table.chance(5);
      const bool drag = table.chance(4);
      // The pointer is moved before the press, as a real mouse would be.
      pointer_at(table, x, y);
      e.type = SDL_MOUSEBUTTONDOWN;
      e.button.button = right ? SDL_BUTTON_RIGHT : SDL_BUTTON_LEFT;
      e.button.state = SDL_PRESSED;
      e.button.x = static_cast<Sint32>(x);
      e.button.y = static_cast<Sint32>(y);
      std::snprintf(what, sizeof what, "%s down at %.0f,%.0f", right ? "right" : "left", x, y);
      send(table, e, what);
      if (drag) {
        x = static_cast<float>(r.randf_range(0.0, SCREEN_W - 1));
        y = static_cast<float>(r.randf_range(0.0, SCREEN_H - 1));
        pointer_at(table, x, y);
      }
      // The release reuses the press's event, so it keeps the same button, and it comes within
      // this call, so no button stays held until the next look.
      e.type = SDL_MOUSEBUTTONUP;
      e.button.state = SDL_RELEASED;
      e.button.x = static_cast<Sint32>(x);
      e.button.y = static_cast<Sint32>(y);
      std::snprintf(what, sizeof what, "%s up at %.0f,%.0f", right ? "right" : "left", x, y);
      send(table, e, what);
      return;
    }
    case 4: {
      pointer_at(table, x, y);
      const int notches = table.chance(2) ? 1 : -1;
      // The wheel fields set here hold no position; the move before them gives it.
      e.type = SDL_MOUSEWHEEL;
      e.wheel.y = notches;
      e.wheel.preciseY = static_cast<float>(notches);
      e.wheel.direction = SDL_MOUSEWHEEL_NORMAL;
      std::snprintf(what, sizeof what, "wheel %+d at %.0f,%.0f", notches, x, y);
      send(table, e, what);
      return;
    }
    default: {
      const SDL_Keycode key = KEYS[table.pick(static_cast<int>(std::size(KEYS)))];
      for (bool down : {true, false}) {
        e = SDL_Event{};
        e.type = down ? SDL_KEYDOWN : SDL_KEYUP;
        e.key.state = down ? SDL_PRESSED : SDL_RELEASED;
        e.key.keysym.sym = key;
        std::snprintf(what, sizeof what, "key %s %s", SDL_GetKeyName(key), down ? "down" : "up");
        send(table, e, what);
      }
      return;
    }
  }
}

std::vector<std::string> MonkeyStrategy::last_events() const { return {last_.begin(), last_.end()}; }

}  // namespace autoplay
