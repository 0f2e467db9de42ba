/*
 * Builds a fixed 1920x1080 screen that tries out text, icons, buttons, sound and input together.
 * The constructor lays out the controls and connects the buttons, and `_ready` then starts the
 * music, takes the focus and follows the controller type. From there on, events and presses show
 * up as new text in labels the screen keeps pointers to.
 */
#include "engine/platform/test_screen.h"

#include "engine/audio/audio_server.h"
#include "engine/input/input.h"
#include "engine/text/font_table.h"
#include "engine/ui/button.h"
#include "engine/ui/color_rect.h"
#include "engine/ui/hbox_container.h"
#include "engine/ui/label.h"
#include "engine/ui/rich_text_label.h"
#include "engine/ui/texture_rect.h"

namespace eng {
namespace {

// The order is also the index order of `get_button`: 0 is BUY, 2 is SKIP.
constexpr const char* BUTTON_NAMES[3] = {"BUY", "SELL", "SKIP"};
constexpr const char* ICON_PATHS[] = {
    "Graphics/UI/remakeskillicons/bull01.png",
    "Graphics/UI/remakeskillicons/bear01.png",
    "Graphics/UI/lock.png",
    "Graphics/UI/shop/shop13.png",
    "Graphics/UI/null.png",
};

Label* add_label(Control& parent, const std::string& text, Vec2 position, int size,
                 Color color = Color::rgb8(224, 230, 236)) {
  auto* label = parent.add_child_new<Label>(text);
  label->set_position(position);
  label->set_font_size(size);
  label->set_font_color(color);
  return label;
}

// An action named "jump" reads "ACTION jump DOWN" when pressed, "ACTION jump (REPEAT)" when the
// press is an echo, and "ACTION jump UP" when released, whatever its echo flag says.
std::string describe(const InputEvent& e) {
  switch (e.kind) {
    case InputEvent::Kind::Action:
      return "ACTION " + e.action + (e.pressed ? (e.echo ? " (REPEAT)" : " DOWN") : " UP");
    case InputEvent::Kind::Key:
      return "KEY " + std::to_string(e.keycode);
    case InputEvent::Kind::MouseButton:
      return "MOUSE BUTTON " + std::to_string(e.button_index);
    case InputEvent::Kind::PadButton:
      return "PAD BUTTON " + std::to_string(e.button_index);
    case InputEvent::Kind::PadAxis:
      return "PAD AXIS " + std::to_string(e.axis);
    case InputEvent::Kind::MouseWheel:
      return "WHEEL";
    case InputEvent::Kind::Text:
      return "TEXT " + e.text;
    // Kinds without a case, such as a touch, leave the label at its bare "INPUT: " prefix.
    default:
      return {};
  }
}

}  // namespace

TestScreen::TestScreen(ScreenContext& context)
    : GuiRoot({1920.0f, 1080.0f}, "TestScreen"),
      audio_(context.audio),
      music_(context.audio, MUSIC_TRACK) {
  // The current theme is read, changed and written back, so fields not set here keep their values.
  // This comes before the first child is made, so no control is built under the earlier theme. The
  // theme is given the addresses of the context's fonts and icons, so these must live as long as
  // it is in use.
  UiTheme theme = get_ui_theme();
  theme.fonts = &context.fonts;
  theme.icons = &context.icons;
  theme.face = FontTable::default_face("en");
  theme.font_size = 28;
  set_ui_theme(theme);

  auto* background = add_child_new<ColorRect>(Color::rgb8(14, 18, 26), "Background");
  background->set_size({1920.0f, 1080.0f});
  background->set_mouse_filter(MOUSE_FILTER_IGNORE);
  // The band spans y 560 to 730 and so surrounds the button row at 600 to 690. Like the background
  // it ignores the mouse, as it lies under controls that need it.
  auto* band = add_child_new<ColorRect>(Color::rgb8(24, 32, 44), "Band");
  band->set_position({0.0f, 560.0f});
  band->set_size({1920.0f, 170.0f});
  band->set_mouse_filter(MOUSE_FILTER_IGNORE);

  add_label(*this, "QUILLMORE", {120.0f, 90.0f}, 72, Color::rgb8(255, 214, 90));
  add_label(*this, "ENGINE TEST SCREEN", {120.0f, 180.0f}, 32);

  auto* rich = add_child_new<RichTextLabel>(
      "[color=mediumseagreen]BULL MARKET AHEAD[/color]   "
      "[shake][color=firebrick]CRASH INCOMING[/color][/shake]");
  rich->set_position({120.0f, 250.0f});
  rich->set_size({1680.0f, 70.0f});
  rich->set_font_size(44);

  auto* icons = add_child_new<HBoxContainer>("Icons");
  icons->set_position({120.0f, 360.0f});
  icons->set_separation(24.0f);
  for (const char* path : ICON_PATHS) {
    auto* icon = icons->add_child_new<TextureRect>();
    icon->set_texture_path(path);
    icon->set_ignore_texture_size(true);
    icon->set_custom_minimum_size({128.0f, 128.0f});
  }

  // Three buttons of 300 with two gaps of 40 take 980 pixels, so at minimum size the row runs from
  // x 120 to 1100.
  auto* row = add_child_new<HBoxContainer>("Buttons");
  row->set_position({120.0f, 600.0f});
  row->set_separation(40.0f);
  for (int i = 0; i < 3; ++i) {
    std::string name = BUTTON_NAMES[i];
    auto* button = row->add_child_new<Button>(name, name);
    button->set_custom_minimum_size({300.0f, 90.0f});
    button->set_font_size(40);
    button->set_focus_mode(FOCUS_ALL);
    // The name is captured by value, because the local string ends with this pass of the loop
    // while the handler lives on.
    button->pressed.connect(this, [this, name] { on_button_pressed(name); });
    button->mouse_entered.connect(this, [this] { audio_.play_sound("hover"); });
    // The same sound as for the mouse, so moving between buttons by keyboard or pad is heard too.
    button->focus_entered.connect(this, [this] { audio_.play_sound("hover"); });
    buttons_[i] = button;
  }

  status_ = add_label(*this, "PRESS A BUTTON: MOUSE, ENTER OR PAD A", {120.0f, 770.0f}, 32);
  last_input_ = add_label(*this, "INPUT: -", {120.0f, 830.0f}, 28, Color::rgb8(150, 160, 172));
  gamepad_ = add_label(*this, "GAMEPAD: none", {120.0f, 880.0f}, 28, Color::rgb8(150, 160, 172));
  add_label(*this, std::string("MUSIC: ") + MUSIC_TRACK, {120.0f, 980.0f}, 24,
            Color::rgb8(110, 116, 124));
}

TestScreen::~TestScreen() = default;

Button* TestScreen::get_button(int index) const {
  return index >= 0 && index < 3 ? buttons_[index] : nullptr;
}

// The label's text is the only record of the last press; until there is one, this returns the
// prompt set in the constructor.
const std::string& TestScreen::get_status() const {
  return status_->get_text();
}

void TestScreen::_ready() {
  music_.play();
  // With a button focused from the start, Enter or a pad has something to act on before the mouse
  // is used.
  buttons_[0]->grab_focus();
  Input& input = Input::singleton();
  auto show_pad = [this](ControllerType type) {
    gamepad_->set_text("GAMEPAD: " + std::string(controller_type_name(type)));
  };
  // Called once directly, since the signal connected below only tells of later changes; a pad
  // already in use would otherwise go unshown.
  show_pad(input.get_controller_type());
  input.controller_type_changed.connect(this, show_pad);
}

void TestScreen::_input(InputEvent& event) {
  // Pointer motion and stick noise would drown everything else.
  if (event.kind != InputEvent::Kind::MouseMotion && event.kind != InputEvent::Kind::PadAxis)
    last_input_->set_text("INPUT: " + describe(event));
  // The base class gets the events left out of the label as well. It comes last, so the label
  // describes the event as it arrived, before the base class can change it.
  GuiRoot::_input(event);
}

// A press of SELL makes the status "SELL PRESSED", which `get_status` then returns.
void TestScreen::on_button_pressed(const std::string& name) {
  audio_.play_sound("click");
  status_->set_text(name + " PRESSED");
}

// The screen goes on using the context's services after this returns, so the context must outlive
// it.
std::unique_ptr<Node> make_test_screen(ScreenContext& context) {
  return std::make_unique<TestScreen>(context);
}

}  // namespace eng
