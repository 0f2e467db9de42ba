/*
 * Feeds SDL events through InputMap::translate and checks the batch that comes out: a raw event in
 * front, followed by the action events it caused. actions_of() boils a batch down to short signed
 * strings, so expected results can be written as plain lists. The map carries state from one call
 * to the next (inputs held, the letterbox, the last pointer position), so each table row starts
 * with a fresh map, while the events of one sequence share theirs. The last tests cover changing
 * the bindings and turning window positions into logical ones.
 */
#include "engine/input/input_map.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/input/sdl_events.h"
#include "engine/io/log_capture.h"

namespace {

using eng::InputEvent;
using eng::InputMap;
namespace ev = test_events;

// "+name" a press, "-name" a release, "~name" an echo: the action events of a batch.
std::vector<std::string> actions_of(const std::vector<InputEvent>& events) {
  std::vector<std::string> out;
  for (const InputEvent& e : events) {
    if (e.kind != InputEvent::Kind::Action) continue;
    // The echo flag is looked at first: an echo can be marked as pressed too, and would then read
    // as a second press.
    out.push_back((e.echo ? "~" : e.pressed ? "+" : "-") + e.action);
  }
  return out;
}

// All the events go through the caller's map, so what one holds down still counts for the next,
// also from one call to another.
std::vector<std::string> feed(InputMap& map, std::initializer_list<SDL_Event> events) {
  std::vector<std::string> out;
  for (const SDL_Event& e : events) {
    auto part = actions_of(map.translate(e));
    out.insert(out.end(), part.begin(), part.end());
  }
  return out;
}

using Actions = std::vector<std::string>;

// One event on a fresh map. `raw_kind` is the kind of the first event in the batch; `actions` is
// the complete action list in order, so one action too many fails as well.
struct SingleCase {
  const char* what;
  SDL_Event event;
  InputEvent::Kind raw_kind;
  Actions actions;
};

TEST(InputMap, DefaultBindingsTurnOneEventIntoTheRawEventAndItsActions) {
  // Modifiers decide which binding matches: Ctrl+Enter gives nothing and Shift+Tab gives
  // ui_focus_prev alone, but Num Lock is passed over. A wheel has no let-go event, so its press
  // and release come in one batch, and a turn of -2.0 still makes a single pair.
  const SingleCase cases[] = {
      {"Enter", ev::key(SDLK_RETURN, true), InputEvent::Kind::Key, {"+ui_accept"}},
      {"keypad Enter", ev::key(SDLK_KP_ENTER, true), InputEvent::Kind::Key, {"+ui_accept"}},
      {"Space", ev::key(SDLK_SPACE, true), InputEvent::Kind::Key, {"+ui_accept"}},
      {"Enter with Num Lock on",
       ev::key(SDLK_RETURN, true, KMOD_NUM),
       InputEvent::Kind::Key,
       {"+ui_accept"}},
      {"Ctrl+Enter is no accept",
       ev::key(SDLK_RETURN, true, KMOD_LCTRL),
       InputEvent::Kind::Key,
       {}},
      {"Escape",
       ev::key(SDLK_ESCAPE, true),
       InputEvent::Kind::Key,
       {"+ui_cancel", "+ControllerCancel"}},
      {"Backspace", ev::key(SDLK_BACKSPACE, true), InputEvent::Kind::Key, {"+ui_cancel"}},
      {"Tab", ev::key(SDLK_TAB, true), InputEvent::Kind::Key, {"+ui_focus_next"}},
      {"Shift+Tab is only the way back",
       ev::key(SDLK_TAB, true, KMOD_LSHIFT),
       InputEvent::Kind::Key,
       {"+ui_focus_prev"}},
      {"arrow left", ev::key(SDLK_LEFT, true), InputEvent::Kind::Key, {"+ui_left"}},
      {"arrow down", ev::key(SDLK_DOWN, true), InputEvent::Kind::Key, {"+ui_down"}},
      {"R", ev::key(SDLK_r, true), InputEvent::Kind::Key, {"+REPLAY"}},
      {"an unbound key", ev::key(SDLK_q, true), InputEvent::Kind::Key, {}},
      {"a key let go that was never down", ev::key(SDLK_RETURN, false), InputEvent::Kind::Key, {}},
      {"left button",
       ev::mouse_button(SDL_BUTTON_LEFT, true),
       InputEvent::Kind::MouseButton,
       {"+left_click"}},
      {"right button",
       ev::mouse_button(SDL_BUTTON_RIGHT, true),
       InputEvent::Kind::MouseButton,
       {"+right_click"}},
      {"middle button",
       ev::mouse_button(SDL_BUTTON_MIDDLE, true),
       InputEvent::Kind::MouseButton,
       {}},
      {"wheel up", ev::wheel(1.0f), InputEvent::Kind::MouseWheel, {"+scroll_up", "-scroll_up"}},
      {"wheel down",
       ev::wheel(-2.0f),
       InputEvent::Kind::MouseWheel,
       {"+scroll_down", "-scroll_down"}},
      {"wheel up on a flipped wheel",
       ev::wheel(1.0f, 0.0f, true),
       InputEvent::Kind::MouseWheel,
       {"+scroll_down", "-scroll_down"}},
      {"wheel sideways", ev::wheel(0.0f, 1.0f), InputEvent::Kind::MouseWheel, {}},
      {"pad A",
       ev::pad_button(SDL_CONTROLLER_BUTTON_A, true),
       InputEvent::Kind::PadButton,
       {"+ui_accept"}},
      {"pad B",
       ev::pad_button(SDL_CONTROLLER_BUTTON_B, true),
       InputEvent::Kind::PadButton,
       {"+ui_cancel", "+ControllerCancel"}},
      {"d-pad up",
       ev::pad_button(SDL_CONTROLLER_BUTTON_DPAD_UP, true),
       InputEvent::Kind::PadButton,
       {"+ui_up"}},
      {"pad X",
       ev::pad_button(SDL_CONTROLLER_BUTTON_X, true),
       InputEvent::Kind::PadButton,
       {"+ControllerX"}},
      {"right shoulder",
       ev::pad_button(SDL_CONTROLLER_BUTTON_RIGHTSHOULDER, true),
       InputEvent::Kind::PadButton,
       {"+ControllerAltNext"}},
      {"start",
       ev::pad_button(SDL_CONTROLLER_BUTTON_START, true),
       InputEvent::Kind::PadButton,
       {"+ControllerSettings"}},
      {"left stick right",
       ev::pad_axis(SDL_CONTROLLER_AXIS_LEFTX, 0.9f),
       InputEvent::Kind::PadAxis,
       {"+ui_right"}},
      {"left stick up",
       ev::pad_axis(SDL_CONTROLLER_AXIS_LEFTY, -0.9f),
       InputEvent::Kind::PadAxis,
       {"+ui_up"}},
      {"left stick drifting",
       ev::pad_axis(SDL_CONTROLLER_AXIS_LEFTX, 0.15f),
       InputEvent::Kind::PadAxis,
       {}},
      {"right stick down",
       ev::pad_axis(SDL_CONTROLLER_AXIS_RIGHTY, 0.7f),
       InputEvent::Kind::PadAxis,
       {"+ControllerAltDown"}},
      {"right trigger",
       ev::pad_axis(SDL_CONTROLLER_AXIS_TRIGGERRIGHT, 1.0f),
       InputEvent::Kind::PadAxis,
       {"+ControllerRt"}},
      {"left trigger",
       ev::pad_axis(SDL_CONTROLLER_AXIS_TRIGGERLEFT, 0.8f),
       InputEvent::Kind::PadAxis,
       {"+ControllerModif"}},
  };
  for (const SingleCase& c : cases) {
    SCOPED_TRACE(c.what);
    // A map shared by the rows would still hold what earlier ones pressed, and the row that lets
    // go of Enter depends on Enter not being down.
    InputMap map = InputMap::with_defaults();
    std::vector<InputEvent> out = map.translate(c.event);
    // An input without a binding still gives its raw event. The test must stop here if it does
    // not, as front() on an empty vector is undefined.
    ASSERT_FALSE(out.empty());
    EXPECT_EQ(out.front().kind, c.raw_kind);
    EXPECT_EQ(actions_of(out), c.actions);
  }
}

TEST(InputMap, EverySpecialActionOfTheGameHasABinding) {
  InputMap map = InputMap::with_defaults();
  for (const char* name : {"ui_accept",
                           "ui_cancel",
                           "ui_left",
                           "ui_right",
                           "ui_up",
                           "ui_down",
                           "ui_focus_next",
                           "ui_focus_prev",
                           "left_click",
                           "right_click",
                           "scroll_up",
                           "scroll_down",
                           "ControllerCancel",
                           "ControllerX",
                           "ControllerY",
                           "ControllerAltPrev",
                           "ControllerAltNext",
                           "ControllerAltUp",
                           "ControllerAltDown",
                           "ControllerModif",
                           "ControllerRt",
                           "ControllerDeck",
                           "ControllerPill",
                           "ControllerSettings",
                           "ControllerReplay",
                           "ControllerHome",
                           "REPLAY"}) {
    SCOPED_TRACE(name);
    // Asks for one binding or more, not which. Names such as ControllerDeck, ControllerPill and
    // ControllerHome are in no row of the single-event table, so this is their check.
    EXPECT_FALSE(map.get_bindings(name).empty());
  }
}

// `actions` joins what all the events give, in order; which event gave which action is not
// recorded.
struct SequenceCase {
  const char* what;
  std::vector<SDL_Event> events;
  Actions actions;
};

// An action is held by a set of inputs. Each new input gives a press, but the release waits until
// none is left: Enter down, Space down, Enter up, Space up gives "+", "+", nothing, "-". A release
// goes by the key alone and not by the modifiers of that moment, or Tab let go after Shift would
// leave ui_focus_prev held for good.
TEST(InputMap, HeldInputsPressOnceAndReleaseWhenTheLastLetsGo) {
  // An axis presses when it crosses the dead zone and not on each movement: 0.3 is nothing, 0.6
  // presses, 0.8 and 1.0 add nothing, 0.4 releases. Pads count apart, so unplugging pad 3 releases
  // ui_up at once, while ui_accept stays down until Enter, which also holds it, comes up. After
  // the focus is lost everything is already released, so the real key-up that follows gives no
  // second release.
  const SequenceCase cases[] = {
      {"a key repeat is an echo of what the key holds",
       {ev::key(SDLK_RIGHT, true), ev::key(SDLK_RIGHT, true, KMOD_NONE, true),
        ev::key(SDLK_RIGHT, true, KMOD_NONE, true), ev::key(SDLK_RIGHT, false)},
       {"+ui_right", "~ui_right", "~ui_right", "-ui_right"}},
      {"a repeat whose press was missed presses afresh",
       {ev::key(SDLK_RIGHT, true, KMOD_NONE, true), ev::key(SDLK_RIGHT, false)},
       {"+ui_right", "-ui_right"}},
      {"two keys on one action: released by the last",
       {ev::key(SDLK_RETURN, true), ev::key(SDLK_SPACE, true), ev::key(SDLK_RETURN, false),
        ev::key(SDLK_SPACE, false)},
       {"+ui_accept", "+ui_accept", "-ui_accept"}},
      {"Shift let go before Tab still ends Shift+Tab",
       {ev::key(SDLK_TAB, true, KMOD_LSHIFT), ev::key(SDLK_TAB, false, KMOD_NONE)},
       {"+ui_focus_prev", "-ui_focus_prev"}},
      {"Escape lets go of both its actions",
       {ev::key(SDLK_ESCAPE, true), ev::key(SDLK_ESCAPE, false)},
       {"+ui_cancel", "+ControllerCancel", "-ui_cancel", "-ControllerCancel"}},
      {"a stick presses once past the dead zone and releases on its way back",
       {ev::pad_axis(SDL_CONTROLLER_AXIS_LEFTX, 0.3f),
        ev::pad_axis(SDL_CONTROLLER_AXIS_LEFTX, 0.6f),
        ev::pad_axis(SDL_CONTROLLER_AXIS_LEFTX, 0.8f),
        ev::pad_axis(SDL_CONTROLLER_AXIS_LEFTX, 1.0f),
        ev::pad_axis(SDL_CONTROLLER_AXIS_LEFTX, 0.4f),
        ev::pad_axis(SDL_CONTROLLER_AXIS_LEFTX, 0.0f)},
       {"+ui_right", "-ui_right"}},
      {"just inside the dead zone is nothing",
       {ev::pad_axis(SDL_CONTROLLER_AXIS_LEFTX, 0.49f),
        ev::pad_axis(SDL_CONTROLLER_AXIS_LEFTX, -0.49f)},
       {}},
      {"a stick flicked across lets go of the old side first",
       {ev::pad_axis(SDL_CONTROLLER_AXIS_LEFTX, -0.9f),
        ev::pad_axis(SDL_CONTROLLER_AXIS_LEFTX, 0.9f)},
       {"+ui_left", "-ui_left", "+ui_right"}},
      {"the other axis of the stick is another input",
       {ev::pad_axis(SDL_CONTROLLER_AXIS_LEFTX, 0.9f),
        ev::pad_axis(SDL_CONTROLLER_AXIS_LEFTY, 0.9f),
        ev::pad_axis(SDL_CONTROLLER_AXIS_LEFTX, 0.0f)},
       {"+ui_right", "+ui_down", "-ui_right"}},
      {"stick and d-pad on one direction: released by the last",
       {ev::pad_axis(SDL_CONTROLLER_AXIS_LEFTX, 0.9f),
        ev::pad_button(SDL_CONTROLLER_BUTTON_DPAD_RIGHT, true),
        ev::pad_axis(SDL_CONTROLLER_AXIS_LEFTX, 0.0f),
        ev::pad_button(SDL_CONTROLLER_BUTTON_DPAD_RIGHT, false)},
       {"+ui_right", "+ui_right", "-ui_right"}},
      {"the same button on two pads is two inputs",
       {ev::pad_button(SDL_CONTROLLER_BUTTON_A, true, 0),
        ev::pad_button(SDL_CONTROLLER_BUTTON_A, true, 1),
        ev::pad_button(SDL_CONTROLLER_BUTTON_A, false, 0),
        ev::pad_button(SDL_CONTROLLER_BUTTON_A, false, 1)},
       {"+ui_accept", "+ui_accept", "-ui_accept"}},
      {"a trigger pressed and let go",
       {ev::pad_axis(SDL_CONTROLLER_AXIS_TRIGGERRIGHT, 0.7f),
        ev::pad_axis(SDL_CONTROLLER_AXIS_TRIGGERRIGHT, 0.1f)},
       {"+ControllerRt", "-ControllerRt"}},
      {"losing the window focus lets go of everything held",
       {ev::key(SDLK_LEFT, true), ev::pad_button(SDL_CONTROLLER_BUTTON_A, true), ev::focus_lost(),
        ev::key(SDLK_LEFT, false)},
       {"+ui_left", "+ui_accept", "-ui_left", "-ui_accept"}},
      {"a pad unplugged lets go of what it held, and only that",
       {ev::key(SDLK_RETURN, true), ev::pad_button(SDL_CONTROLLER_BUTTON_A, true, 3),
        ev::pad_axis(SDL_CONTROLLER_AXIS_LEFTY, -1.0f, 3), ev::pad_removed(3),
        ev::key(SDLK_RETURN, false)},
       {"+ui_accept", "+ui_accept", "+ui_up", "-ui_up", "-ui_accept"}},
      {"mouse buttons press and release",
       {ev::mouse_button(SDL_BUTTON_LEFT, true), ev::mouse_button(SDL_BUTTON_LEFT, false)},
       {"+left_click", "-left_click"}},
  };
  for (const SequenceCase& c : cases) {
    SCOPED_TRACE(c.what);
    // Created once per row and kept for all its events, since holding and releasing is what the
    // rows are about.
    InputMap map = InputMap::with_defaults();
    Actions got;
    for (const SDL_Event& e : c.events) {
      auto part = actions_of(map.translate(e));
      got.insert(got.end(), part.begin(), part.end());
    }
    EXPECT_EQ(got, c.actions);
  }
}

TEST(InputMap, RawEventsCarryWhatTheNodesRead) {
  InputMap map = InputMap::with_defaults();
  // The raw event stays an echo even though this map has not seen the key go down; the action side
  // treats the same case as a fresh press, as the sequence table shows.
  auto repeat = map.translate(ev::key(SDLK_a, true, KMOD_NONE, true));
  EXPECT_EQ(repeat.front().keycode, SDLK_a);
  EXPECT_TRUE(repeat.front().pressed);
  EXPECT_TRUE(repeat.front().echo);

  auto full = map.translate(ev::pad_axis(SDL_CONTROLLER_AXIS_LEFTY, -1.0f));
  EXPECT_EQ(full.front().axis, SDL_CONTROLLER_AXIS_LEFTY);
  EXPECT_FLOAT_EQ(full.front().axis_value, -1.0f);
  // SDL axes run from -32768 to 32767, so dividing by 32767 would give slightly less than -1 at
  // the lowest end. The raw field is set by hand to reach that value, which must come out as -1.
  SDL_Event lowest = ev::pad_axis(SDL_CONTROLLER_AXIS_LEFTY, 0.0f);
  lowest.caxis.value = -32768;
  EXPECT_FLOAT_EQ(map.translate(lowest).front().axis_value, -1.0f);
  // An axis travels as a 16-bit integer, so 0.15 comes back rounded to a step of about 0.00003;
  // the tolerance leaves room for that.
  EXPECT_NEAR(map.translate(ev::pad_axis(SDL_CONTROLLER_AXIS_LEFTX, 0.15f)).front().axis_value,
              0.15f, 1e-4f);

  auto button = map.translate(ev::pad_button(SDL_CONTROLLER_BUTTON_Y, true));
  EXPECT_EQ(button.front().button_index, SDL_CONTROLLER_BUTTON_Y);

  // Typed text arrives whole, two characters with one outside ASCII, in a single event and with no
  // action beside it.
  auto typed = map.translate(ev::text("é1"));
  ASSERT_EQ(typed.size(), 1u);
  EXPECT_EQ(typed.front().kind, InputEvent::Kind::Text);
  EXPECT_EQ(typed.front().text, "é1");

  // Events the map has no use for give nothing at all.
  SDL_Event other{};
  // Unlike an unbound key, which still gives its raw event.
  other.type = SDL_DROPFILE;
  EXPECT_TRUE(map.translate(other).empty());
}

TEST(InputMap, ActionsAndBindingsCanBeChanged) {
  // Starts without the default bindings, so "dash" is the one action that can show up below.
  InputMap map;
  map.add_action("dash", 0.8f);
  map.action_add_binding("dash", eng::InputBinding::key(SDLK_d));
  map.action_add_binding("dash", eng::InputBinding::key(SDLK_d));  // twice is once
  map.action_add_binding("dash", eng::InputBinding::pad_axis(SDL_CONTROLLER_AXIS_LEFTX, 1));
  {
    // The block ends the capture's life right after the one call it is there for.
    eng::LogCapture log;
    map.action_add_binding("missing", eng::InputBinding::key(SDLK_m));
    EXPECT_TRUE(log.contains(eng::LogLevel::Warn, "'missing'"));
  }
  // Three bindings were added, one of them a repeat, so two remain. The failed call must not have
  // created "missing" on the way either.
  EXPECT_EQ(map.get_bindings("dash").size(), 2u);
  EXPECT_FALSE(map.has_action("missing"));

  // The action's own dead zone decides.
  EXPECT_EQ(feed(map, {ev::pad_axis(SDL_CONTROLLER_AXIS_LEFTX, 0.7f)}), Actions{});
  // With the default bindings 0.6 was already enough for a press; here 0.7 gave nothing and 0.9
  // does, as the limit is 0.8.
  EXPECT_EQ(feed(map, {ev::pad_axis(SDL_CONTROLLER_AXIS_LEFTX, 0.9f)}), Actions{"+dash"});
  EXPECT_TRUE(map.is_held("dash"));
  EXPECT_EQ(feed(map, {ev::pad_axis(SDL_CONTROLLER_AXIS_LEFTX, 0.0f)}), Actions{"-dash"});

  map.action_erase_bindings("dash");
  // The action still exists at this point but has nothing bound to it, so the key gives its raw
  // event alone.
  EXPECT_EQ(feed(map, {ev::key(SDLK_d, true)}), Actions{});
  map.erase_action("dash");
  EXPECT_TRUE(map.get_actions().empty());
}

TEST(InputMap, MousePositionsAreMappedThroughTheLetterbox) {
  InputMap map = InputMap::with_defaults();
  // A 1280x1024 window: the 1920x1080 picture scaled by 2/3, with 152-pixel bars above
  // and below.
  map.set_letterbox(eng::Letterbox({1280.0f, 1024.0f}));
  // From window to logical units the factor is 1.5, after taking off the bar: x is 640 * 1.5 =
  // 960, y is (152 - 152) * 1.5 = 0. The movement is scaled but not shifted, so (4, -2) becomes
  // (6, -3).
  auto moved = map.translate(ev::motion(640, 152, 4, -2));
  ASSERT_EQ(moved.size(), 1u);
  EXPECT_EQ(moved[0].kind, InputEvent::Kind::MouseMotion);
  EXPECT_FLOAT_EQ(moved[0].position.x, 960.0f);
  EXPECT_FLOAT_EQ(moved[0].position.y, 0.0f);
  EXPECT_FLOAT_EQ(moved[0].delta.x, 6.0f);
  EXPECT_FLOAT_EQ(moved[0].delta.y, -3.0f);

  // The lower right corner of the picture: 1280 * 1.5 = 1920 and (872 - 152) * 1.5 = 1080.
  auto clicked = map.translate(ev::mouse_button(SDL_BUTTON_LEFT, true, 1280, 872));
  // The batch holds the raw click and the left_click action, and both must carry the mapped
  // position.
  for (const InputEvent& e : clicked) {
    EXPECT_FLOAT_EQ(e.position.x, 1920.0f);
    EXPECT_FLOAT_EQ(e.position.y, 1080.0f);
  }
  // The wheel has no position of its own: it is where the pointer last was.
  auto scrolled = map.translate(ev::wheel(1.0f));
  EXPECT_FLOAT_EQ(scrolled.front().position.x, 1920.0f);
  EXPECT_FLOAT_EQ(map.mouse_position().y, 1080.0f);
}

TEST(InputMap, FingersBecomeTouchEventsOnTheLogicalScreen) {
  InputMap map = InputMap::with_defaults();
  map.set_letterbox(eng::Letterbox({1280.0f, 1024.0f}));  // bars of 152 px above and below
  SDL_Event e{};
  e.type = SDL_FINGERDOWN;
  // SDL gives finger positions as fractions of the window, not pixels: 0.5 is pixel 640 and 152 /
  // 1024 is pixel 152, the top edge of the picture, which map to 960 and 0.
  e.tfinger.x = 0.5f;
  e.tfinger.y = 152.0f / 1024.0f;
  auto down = map.translate(e);
  ASSERT_EQ(down.size(), 1u) << "a touch presses no action";
  EXPECT_EQ(down[0].kind, InputEvent::Kind::Touch);
  EXPECT_TRUE(down[0].pressed);
  EXPECT_FLOAT_EQ(down[0].position.x, 960.0f);
  EXPECT_NEAR(down[0].position.y, 0.0f, 1e-3);

  e.type = SDL_FINGERMOTION;
  // Movement is a fraction too: 4 / 1280 is 4 pixels, so 6 logical units.
  e.tfinger.dx = 4.0f / 1280.0f;
  auto dragged = map.translate(e);
  ASSERT_EQ(dragged.size(), 1u);
  EXPECT_EQ(dragged[0].kind, InputEvent::Kind::TouchDrag);
  EXPECT_FLOAT_EQ(dragged[0].delta.x, 6.0f);

  // Lifting the finger comes as the same kind as touching down, told apart by `pressed`; dragging
  // has a kind of its own.
  e.type = SDL_FINGERUP;
  auto up = map.translate(e);
  ASSERT_EQ(up.size(), 1u);
  EXPECT_EQ(up[0].kind, InputEvent::Kind::Touch);
  EXPECT_FALSE(up[0].pressed);
}

}  // namespace
