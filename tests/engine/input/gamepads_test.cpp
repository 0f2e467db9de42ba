/*
 * Checks how SDL controller types map to glyph families, and which connected pad decides the
 * current type. The fixture attaches virtual joysticks to SDL, pump() moves the device events this
 * causes from SDL's queue into the Gamepads object, and the tests then read its count and type.
 * Nothing changes there until pump() has run, so it follows each attach or detach. Button presses
 * are built by hand and go straight to handle().
 */
#include "engine/input/gamepads.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include "engine/input/controller_type.h"

namespace {

using eng::ControllerType;

TEST(ControllerType, SdlTypesPickTheGlyphFamily) {
  // The function takes a plain int, so a number outside SDL's own list, 999, must land in Other
  // too.
  const std::pair<int, ControllerType> cases[] = {
      {SDL_CONTROLLER_TYPE_XBOX360, ControllerType::Xbox},
      {SDL_CONTROLLER_TYPE_XBOXONE, ControllerType::Xbox},
      {SDL_CONTROLLER_TYPE_PS3, ControllerType::PlayStation},
      {SDL_CONTROLLER_TYPE_PS4, ControllerType::PlayStation},
      {SDL_CONTROLLER_TYPE_PS5, ControllerType::PlayStation},
      {SDL_CONTROLLER_TYPE_NINTENDO_SWITCH_PRO, ControllerType::Switch},
      {SDL_CONTROLLER_TYPE_NINTENDO_SWITCH_JOYCON_PAIR, ControllerType::Switch},
      {SDL_CONTROLLER_TYPE_UNKNOWN, ControllerType::Other},
      {SDL_CONTROLLER_TYPE_VIRTUAL, ControllerType::Other},
      {SDL_CONTROLLER_TYPE_GOOGLE_STADIA, ControllerType::Other},
      {999, ControllerType::Other},
  };
  for (auto [sdl, type] : cases) {
    SCOPED_TRACE(sdl);
    EXPECT_EQ(eng::controller_type_from_sdl(sdl), type);
  }
  EXPECT_EQ(eng::controller_type_name(ControllerType::PlayStation), "playstation");
}

// Virtual pads stand in for real ones: SDL announces them like any other.
class GamepadsTest : public ::testing::Test {
 protected:
  void SetUp() override { ASSERT_EQ(SDL_Init(SDL_INIT_GAMECONTROLLER), 0) << SDL_GetError(); }
  void TearDown() override {
    for (int index : attached_) SDL_JoystickDetachVirtual(index);
    SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
  }
  // A virtual gamepad with the USB ids of a real make (0: no make).
  int attach(Uint16 vendor, Uint16 product) {
    SDL_VirtualJoystickDesc desc{};
    desc.version = SDL_VIRTUAL_JOYSTICK_DESC_VERSION;
    desc.type = SDL_JOYSTICK_TYPE_GAMECONTROLLER;
    desc.naxes = SDL_CONTROLLER_AXIS_MAX;
    desc.nbuttons = SDL_CONTROLLER_BUTTON_MAX;
    desc.vendor_id = vendor;
    desc.product_id = product;
    desc.name = "test pad";
    int index = SDL_JoystickAttachVirtualEx(&desc);
    // EXPECT rather than ASSERT, as ASSERT cannot be used in a function that returns a value.
    EXPECT_GE(index, 0) << SDL_GetError();
    attached_.push_back(index);
    return index;
  }
  // Hands every pending device event to the pads; true when the type changed.
  bool pump() {
    bool changed = false;
    SDL_Event e;
    // SDL_PeepEvents reads the queue without filling it, so the events are gathered first. In the
    // loop handle() stands left of ||, so it sees every event even after one has reported a
    // change.
    SDL_PumpEvents();
    while (SDL_PeepEvents(&e, 1, SDL_GETEVENT, SDL_CONTROLLERDEVICEADDED,
                          SDL_CONTROLLERDEVICEREMAPPED) > 0)
      changed = pads.handle(e) || changed;
    SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
    return changed;
  }
  // Built before SetUp() starts SDL and destroyed after TearDown() has shut the controller
  // subsystem.
  eng::Gamepads pads;
  std::vector<int> attached_;
};

TEST_F(GamepadsTest, ConnectedPadsNameTheirKindUntilUnplugged) {
  EXPECT_EQ(pads.current_type(), ControllerType::None);
  int xbox = attach(0x045e, 0x02ea);  // an Xbox One pad
  EXPECT_TRUE(pump());
  EXPECT_EQ(pads.count(), 1);
  EXPECT_EQ(pads.current_type(), ControllerType::Xbox);

  attach(0x054c, 0x09cc);  // a PlayStation 4 pad, connected last
  pump();
  EXPECT_EQ(pads.current_type(), ControllerType::PlayStation);

  // Pressing a button on the Xbox pad makes it the one in use again.
  SDL_Event press{};
  press.type = SDL_CONTROLLERBUTTONDOWN;
  // Button events name the pad by its instance id, which is not the device index that attach()
  // returns.
  press.cbutton.which = SDL_JoystickGetDeviceInstanceID(xbox);
  EXPECT_TRUE(pads.handle(press));
  EXPECT_EQ(pads.current_type(), ControllerType::Xbox);

  SDL_JoystickDetachVirtual(xbox);
  attached_.erase(attached_.begin());
  // With the Xbox pad gone, the type falls back to the pad still connected.
  pump();
  EXPECT_EQ(pads.count(), 1);
  EXPECT_EQ(pads.current_type(), ControllerType::PlayStation);
}

TEST_F(GamepadsTest, InputFromAnUnknownPadChangesNothing) {
  SDL_Event press{};
  press.type = SDL_CONTROLLERBUTTONDOWN;
  press.cbutton.which = 4242;
  EXPECT_FALSE(pads.handle(press));
  EXPECT_EQ(pads.current_type(), ControllerType::None);
}

}  // namespace
