// The run screen with a gamepad or keyboard alone: controller mode, the cursor's hiding
// and showing, and the focus jump of each named action.
#include "game/core/run_controller.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/input/input.h"
#include "engine/input/input_map.h"
#include "engine/ui/base_button.h"
#include "engine/ui/button.h"
#include "engine/ui/gui_root.h"
#include "engine/ui/hbox_container.h"
#include "game/core/events.h"
#include "game/core/main_screen.h"
#include "game/core/scene_library.h"
#include "game/dayend/day_cycle.h"
#include "game/save/global_settings.h"
#include "game/support/run_screen_fixture.h"
#include "game/title/settings.h"
#include "game/turn/card_hand.h"
#include "game/turn/deck_display.h"
#include "game/dayend/dayend_shop.h"
#include "game/turn/hand_modes.h"
#include "game/turn/my_skill_button.h"
#include "game/turn/pill.h"
#include "game/turn/pill_row.h"

namespace qm {
namespace {

using Json = global_settings::Json;

// Drives the run screen with raw input events and reads back the cursor and the focus. The
// cursor's visibility lives in the input singleton and outlasts a test, so it is set to shown both
// before and after each one.
class RunControllerTest : public testing::RunScreenFixture {
 protected:
  void SetUp() override {
    RunScreenFixture::SetUp();
    eng::Input::singleton().set_mouse_visible(true);
  }
  void TearDown() override {
    eng::Input::singleton().set_mouse_visible(true);
    RunScreenFixture::TearDown();
  }
  // Sends a stick position alone. The value decides whether it counts as use of the pad: 0.15 is
  // taken as drift.
  void axis(float value) {
    eng::InputEvent e;
    e.kind = eng::InputEvent::Kind::PadAxis;
    e.axis_value = value;
    push(e);
  }
  void pad_button() {
    eng::InputEvent e;
    e.kind = eng::InputEvent::Kind::PadButton;
    e.pressed = true;
    push(e);
  }
  // The position stays at 100, 100 whatever the distance; the delta carries the movement that the
  // cursor's jitter limit is tried with.
  void move_by(float px) {
    eng::InputEvent e;
    e.kind = eng::InputEvent::Kind::MouseMotion;
    e.position = {100, 100};
    e.delta = {px, 0};
    push(e);
  }
  // A key pressed and released through the game's own key bindings, then a short frame.
  void press_key(SDL_Keycode key) {
    // The release matters as much as the press, since a key left down would still be held for the
    // next call. One SDL event may translate into several engine events, which are pushed in
    // order.
    for (bool down : {true, false}) {
      SDL_Event e{};
      e.type = down ? SDL_KEYDOWN : SDL_KEYUP;
      e.key.state = down ? SDL_PRESSED : SDL_RELEASED;
      e.key.keysym.sym = key;
      for (eng::InputEvent& ev : keys_.translate(e)) push(ev);
    }
    advance(0.02);
  }
  static bool cursor_shown() { return eng::Input::singleton().is_mouse_visible(); }
  eng::Control* focused() const { return gui_->get_focus_owner(); }
  // Walks from the node up to the root and puts each name in front, so the text reads from the
  // root down, as in "root/screen/button/". A null node gives an empty string, so failure messages
  // may pass the focus owner when there is none.
  static std::string path_of(const eng::Node* node) {
    std::string p;
    for (; node; node = node->get_parent()) p = node->get_name() + "/" + p;
    return p;
  }

 private:
  // Holds the default bindings that press_key translates through, so the key tests cover the
  // bindings as well as the controller.
  eng::InputMap keys_ = eng::InputMap::with_defaults();
};

// Follows the cursor through one hide and two returns: stick drift must do nothing, a pad button
// starts the three-second timer, and pointer movement or a key brings the cursor back.
TEST_F(RunControllerTest, PadUseSwitchesModeAndHidesTheCursorAfterThreeSeconds) {
  MainScreen* run = boot(1);
  axis(0.15f);  // stick drift
  EXPECT_FALSE(run->controller.is_controller());
  advance(3.5);
  EXPECT_TRUE(cursor_shown()) << "drift starts no hide timer";

  pad_button();
  EXPECT_TRUE(run->controller.is_controller());
  EXPECT_EQ(focused(), run->view.start_day_button) << "the day waits for START DAY";
  // 2.5 seconds stay short of the three-second limit; the further 1.0 makes 3.5 and passes it.
  advance(2.5);
  EXPECT_TRUE(cursor_shown());
  advance(1.0);
  EXPECT_FALSE(cursor_shown());

  // A delta of 2 leaves the cursor hidden and the next one, of 3, shows it. Only the cursor
  // returns: controller mode stays on.
  move_by(2);  // jitter
  EXPECT_FALSE(cursor_shown());
  move_by(3);
  EXPECT_TRUE(cursor_shown());
  EXPECT_TRUE(run->controller.is_controller()) << "there is no way back to pointer mode";

  // A key also shows it, and stops the timer.
  pad_button();
  eng::InputEvent key;
  key.kind = eng::InputEvent::Kind::Key;
  key.pressed = true;
  push(key);
  // The pad press above started the timer again. Without the key stopping it, 3.5 seconds would be
  // enough to hide the cursor.
  advance(3.5);
  EXPECT_TRUE(cursor_shown());
}

TEST_F(RunControllerTest, EachActionJumpsToItsControl) {
  MainScreen* run = boot(1);
  // The helper makes its own assertions, and a fatal one would return only from the helper. This
  // wrapper ends the test too, so nothing below runs on a day that failed to open.
  ASSERT_NO_FATAL_FAILURE(open_first_day(4.0, 0.5));
  open_desk();
  advance(0.1);
  RunScreenView& v = run->view;
  struct Case {
    const char* action;
    eng::Control* lands_on;
  };
  // The table is built after the desk has opened because the ControllerY row reads the skip
  // button's visibility at this moment: the action goes to the skip button when it is shown and to
  // the short button otherwise.
  const Case cases[] = {
      {"ControllerX", v.deal_button},
      {"ControllerY", v.skip_round_button->is_visible_in_tree()
                          ? static_cast<eng::Control*>(v.skip_round_button)
                          : v.short_button},
      {"ControllerDeck", v.all_cards_button},
      {"ControllerModif", v.remove_mode_button},
  };
  for (const Case& c : cases) {
    pad(c.action);
    EXPECT_EQ(focused(), c.lands_on) << c.action;
  }
  // The mode buttons cycle: DISCARD, then MOVE while the third is hidden.
  v.merge_mode_button->hide();
  // The loop above ended on remove_mode_button, and the cycle goes on from there. With the merge
  // button hidden, one press reaches MOVE and the next wraps round to DISCARD.
  pad("ControllerModif");
  EXPECT_EQ(focused(), v.move_mode_button);
  pad("ControllerModif");
  EXPECT_EQ(focused(), v.remove_mode_button);
  // With all three shown the order is DISCARD, merge, MOVE, so the same press that went straight
  // to MOVE above now stops at merge first.
  v.merge_mode_button->show();
  pad("ControllerModif");
  EXPECT_EQ(focused(), v.merge_mode_button);
  pad("ControllerModif");
  EXPECT_EQ(focused(), v.move_mode_button);
}

TEST_F(RunControllerTest, ADirectionWithNothingFocusedLandsOnTheRunsControl) {
  MainScreen* run = boot(1);
  // Booting may leave a control focused. The recovery is tried only from no focus at all, so any
  // owner is released and the empty state is asserted.
  if (eng::Control* now = focused()) now->release_focus();
  ASSERT_EQ(focused(), nullptr);
  pad("ui_down");
  EXPECT_EQ(focused(), run->view.start_day_button);

  // The settings panel takes the focus from the screen under it, and gets it back.
  pad("ControllerSettings");
  eng::Button* first_toggle = run->settings_popup.settings_scene->toggle("old_bgm");
  EXPECT_EQ(focused(), first_toggle);
  // Dropping the focus again with the panel open shows that the recovery depends on what is on
  // top: the same direction now lands on the panel's first toggle and not on START DAY.
  focused()->release_focus();
  pad("ui_down");
  EXPECT_EQ(focused(), first_toggle);
}

// With a pad in use before the deal, every card dealt into the hand takes the focus
// chain and the slots left empty stay out of it, so the directions reach each card.
TEST_F(RunControllerTest, CardsDealtWithAPadInUseTakeTheFocusChain) {
  MainScreen* run = boot(1);
  // The pad must be in use before the deal, so that the focus mode has to be given to the cards as
  // they arrive and not by a later switch to controller mode.
  pad_button();
  ASSERT_TRUE(run->controller.is_controller());
  for (MySkillButton* slot : run->card_hand->hand_slots())
    ASSERT_EQ(slot->get_focus_mode(), eng::Control::FOCUS_NONE) << "no card before the deal";
  ASSERT_NO_FATAL_FAILURE(open_first_day(0.1, 2.5));
  int dealt = 0;
  for (MySkillButton* slot : run->card_hand->hand_slots()) {
    dealt += slot->has_card() ? 1 : 0;
    // Each slot is checked both ways: a filled one must accept the focus and an empty one must
    // refuse it, or a direction could stop on a blank place in the hand.
    EXPECT_EQ(slot->get_focus_mode(),
              slot->has_card() ? eng::Control::FOCUS_ALL : eng::Control::FOCUS_NONE)
        << slot->get_name();
  }
  // An empty hand would satisfy every check in the loop, so at least one card must have been dealt
  // for the test to mean anything.
  EXPECT_GT(dealt, 0);
}

TEST_F(RunControllerTest, WithNothingToPlayTheFocusRestsOnTheFallbackUntilItMoves) {
  MainScreen* run = boot(1);
  RunScreenView& v = run->view;
  // Hiding START DAY and MOVE takes away the controls the focus would otherwise rest on, which
  // leaves the fallback button.
  v.start_day_button->hide();
  v.move_mode_button->hide();
  pad_button();
  ASSERT_TRUE(run->controller.is_controller());
  EXPECT_EQ(focused(), v.temp_focus_button);

  pad("ControllerDeck");
  EXPECT_EQ(focused(), v.all_cards_button);
  // The fallback accepts the focus only while it is needed. Once the focus has moved on, its mode
  // is FOCUS_NONE, yet the recovery below can still give it the focus when nothing else is
  // focused.
  EXPECT_EQ(v.temp_focus_button->get_focus_mode(), eng::Control::FOCUS_NONE)
      << "the directions never lead back to it";

  focused()->release_focus();
  pad("ui_left");
  EXPECT_EQ(focused(), v.temp_focus_button) << "the recovery finds it again";
}

TEST_F(RunControllerTest, ThePillHintShowsWhileTheRowHasASlotAndThePillActionFocusesTheLast) {
  MainScreen* run = boot(1);
  eng::Control* hint = run->view.controller_pill_hotkey;
  PillRow& row = *run->pill_row;
  EXPECT_TRUE(hint->is_visible()) << "the two empty slots of a new run";
  pad("ControllerPill");
  // Index -1 counts from the end, so this is the last slot of the row. The action focuses the
  // button inside the slot, not the slot itself.
  auto* last = static_cast<pill*>(row.pill_hbox->get_child(-1));
  EXPECT_EQ(focused(), last->focus_button);

  row.set_max_pill(0);
  EXPECT_FALSE(hint->is_visible());
  // The earlier jump may still hold the focus. It is released so that a null owner after the
  // action shows that the action moved nothing.
  if (eng::Control* now = focused()) now->release_focus();
  pad("ControllerPill");
  EXPECT_EQ(focused(), nullptr) << "no slot to jump to";
  row.set_max_pill(1);
  EXPECT_TRUE(hint->is_visible());
}

TEST_F(RunControllerTest, CancelClosesTheSettingsFirstThenEndsAHandMode) {
  MainScreen* run = boot(1);
  pad("ControllerSettings");
  ASSERT_TRUE(run->settings_popup.is_open());
  // The settings action is sent again while the panel is open. The holder must still have exactly
  // one child, or a cancel would leave a second panel behind.
  pad("ControllerSettings");
  EXPECT_EQ(run->settings_popup.settings_holder->get_child_count(), 1u) << "one panel";
  // Leaving the normal hand mode gives cancel two things to end. The first press must take the
  // panel and leave the mode alone, and the second must end the mode.
  run->hand_modes.set_hand_mode_norm(false);
  pad("ControllerCancel");
  EXPECT_FALSE(run->settings_popup.is_open());
  EXPECT_FALSE(run->hand_modes.hand_mode_norm()) << "one cancel, one thing closed";
  pad("ControllerCancel");
  EXPECT_TRUE(run->hand_modes.hand_mode_norm());
}

TEST_F(RunControllerTest, ATouchShowsTheCursorAsAClickWould) {
  boot(1);
  pad_button();
  advance(3.5);
  ASSERT_FALSE(cursor_shown());
  // Each kind of touch starts from a cursor hidden by a pad press and 3.5 seconds of waiting, so
  // the second kind cannot pass on the cursor shown by the first.
  for (eng::InputEvent::Kind kind : {eng::InputEvent::Kind::Touch, eng::InputEvent::Kind::TouchDrag}) {
    pad_button();
    advance(3.5);
    ASSERT_FALSE(cursor_shown());
    eng::InputEvent touch;
    touch.kind = kind;
    touch.pressed = true;
    push(touch);
    EXPECT_TRUE(cursor_shown());
    // The wait is longer than the three-second limit, so a timer still running from the pad press
    // would hide the cursor again.
    advance(3.5);
    EXPECT_TRUE(cursor_shown()) << "the hide timer stopped";
  }
}

TEST_F(RunControllerTest, HomeIsRefusedWhileTheDayStartsAndTakenOtherwise) {
  MainScreen* run = boot(1);
  std::vector<std::string> asked;
  // The handler holds a reference to the local list, so it must be disconnected before the test
  // returns.
  auto conn = Events::get().change_scene.connect(
      [&asked](const std::string& path) { asked.push_back(path); });
  // The second time is 0.0 here, where other tests pass 0.5, so the press below falls inside the
  // pause at the start of the day.
  ASSERT_NO_FATAL_FAILURE(open_first_day(4.0, 0.0));
  pad("ControllerHome");  // inside the start's pause, before the run is saved
  advance(0.05);
  EXPECT_TRUE(asked.empty());
  EXPECT_TRUE(run->view.back_to_home_button->is_disabled());
  // A second later the pause is over. The desk's own flag and the button's disabled state must
  // then agree before HOME is tried again.
  advance(1.0);
  ASSERT_TRUE(run->day_play->desk.home.enabled);
  EXPECT_FALSE(run->view.back_to_home_button->is_disabled());
  pad("ControllerHome");
  EXPECT_EQ(asked, (std::vector<std::string>{std::string(scenes::START_SCREEN)}));
  Events::get().change_scene.disconnect(conn);
}

TEST_F(RunControllerTest, ReplayOffersTheGiveUpUntilTheRunEnds) {
  MainScreen* run = boot(1);
  int offered = 0;
  // The seam is replaced by a counter, so the test sees how often the give-up is offered without
  // opening the box. Both action names must lead to it, which makes two.
  run->controller.seams.open_give_up = [&offered] { ++offered; };
  pad("REPLAY");
  pad("ControllerReplay");
  EXPECT_EQ(offered, 2);
  // After the win the same action must leave the count at 2, since the offer is withheld and not
  // merely hidden.
  run->set_has_won(true);
  pad("REPLAY");
  EXPECT_EQ(offered, 2) << "a won run leaves by its end screen";
}

TEST_F(RunControllerTest, CancelClosesTheTopmostPanelOnly) {
  MainScreen* run = boot(1);
  bool give_up = true, viewer = true;
  // The seams put two local flags in place of the give-up box and the deck viewer: the open query
  // reads the flag and the close call clears it. All four layers can then be open at once without
  // building the real panels.
  RunController::Seams& s = run->controller.seams;
  s.give_up_open = [&give_up] { return give_up; };
  s.close_give_up = [&give_up] { give_up = false; };
  s.deck_viewer_open = [&viewer] { return viewer; };
  s.close_deck_viewer = [&viewer] { viewer = false; };
  run->hand_modes.set_hand_mode_norm(false);
  pad("ControllerSettings");
  struct Step {
    bool settings, give_up, viewer, hand_norm;
  };
  // Each row is the whole state after one more cancel. The order is settings, give-up box, deck
  // viewer, hand mode; the first row has only the settings closed, and the last has the normal
  // hand mode back.
  for (const Step& after : {Step{false, true, true, false}, Step{false, false, true, false},
                            Step{false, false, false, false}, Step{false, false, false, true}}) {
    pad("ControllerCancel");
    EXPECT_EQ(run->settings_popup.is_open(), after.settings);
    EXPECT_EQ(give_up, after.give_up);
    EXPECT_EQ(viewer, after.viewer);
    EXPECT_EQ(run->hand_modes.hand_mode_norm(), after.hand_norm);
  }
}

TEST_F(RunControllerTest, TheCameraDriftsWithThePointerOnlyWhenTurnedOn) {
  MainScreen* run = boot(1);
  auto pointer_at = [this](float x) {
    eng::InputEvent e;
    e.kind = eng::InputEvent::Kind::MouseMotion;
    // The height stays at 540, the middle of the screen, so only the horizontal drift is at work.
    // The position matters here and not the delta, which is the same for each call.
    e.position = {x, 540.0f};
    e.delta = {5.0f, 0.0f};
    push(e);
  };
  pointer_at(1600.0f);
  EXPECT_EQ(run->get_position().x, 0.0f);
  Json dict = global_settings::defaults();
  dict["mouse_move"] = true;
  // Turning the drift on takes two steps: the setting is written to the file, then setup_settings
  // applies it to the running screen.
  ASSERT_TRUE(global_settings::write_file(dict));
  run->setup_settings();
  // 1600 lies 640 to the right of the middle at 960. The camera test maps that to a drag of 0.025,
  // so the picture shifts left by 0.025 * 0.2 * 960 = 4.8, well past the bound of 1. At 320 the
  // shift is the same to the right.
  pointer_at(1600.0f);
  EXPECT_LT(run->get_position().x, -1.0f) << "the picture moves away from the pointer";
  pointer_at(320.0f);
  EXPECT_GT(run->get_position().x, 1.0f);
}

// A day from START DAY to the next day's shop with the keyboard alone, through the
// game's own key bindings: arrows, Enter and the shortcut letters.
TEST_F(RunControllerTest, AWholeDayPlaysWithTheKeyboardAlone) {
  MainScreen* run = boot(1);
  auto press = [this](SDL_Keycode key) { press_key(key); };
  // Reads the focus afresh at each call, since it moves with every key. The shop's buttons are
  // recognised by a name somewhere in this path, so the test needs no pointer to them.
  auto path = [this] {
    std::string p;
    for (eng::Node* n = focused(); n; n = n->get_parent()) p = n->get_name() + "/" + p;
    return p;
  };
  RunScreenView& v = run->view;
  press(SDLK_DOWN);
  ASSERT_EQ(focused(), v.start_day_button);
  press(SDLK_RETURN);
  advance(4.0);
  ASSERT_TRUE(run->shop_loaded);

  // The opening choice: the first card type, CONFIRM under it, then the gift pill's
  // TAKE beside it.
  EXPECT_NE(path().find("pool_choice_1"), std::string::npos) << path();
  press(SDLK_RETURN);
  press(SDLK_DOWN);
  EXPECT_NE(path().find("confirm_pool_button"), std::string::npos) << path();
  press(SDLK_RETURN);
  EXPECT_NE(path().find("gift_pill_button"), std::string::npos) << path();
  press(SDLK_RIGHT);
  EXPECT_NE(path().find("confirm_gift_pool_button"), std::string::npos) << path();
  press(SDLK_RETURN);
  advance(2.0);
  EXPECT_FALSE(run->shop_loaded) << "the opening shop has closed";
  EXPECT_FALSE(v.start_day_button->is_disabled()) << "the choice is made";

  // N leads to whichever button carries the day forward: START DAY here, and the report's next
  // button once the day has ended.
  press(SDLK_n);
  ASSERT_EQ(focused(), v.start_day_button);
  press(SDLK_RETURN);
  advance(3.0);
  press(SDLK_t);
  ASSERT_EQ(focused(), v.deal_button);
  press(SDLK_RETURN);
  // Waits in half-second steps for at most 60 simulated seconds and stops as soon as the deal
  // button is disabled. The check after it tells success from a wait that ran out.
  for (int i = 0; i < 120 && !v.deal_button->is_disabled(); ++i) advance(0.5);
  EXPECT_TRUE(v.deal_button->is_disabled()) << "the hand plays";

  DayCycle& cycle = *run->day_cycle;
  // Up to 120 simulated seconds are allowed for the hand to play out and the report to appear.
  for (int i = 0; i < 240 && !cycle.next_button_control->is_visible_in_tree(); ++i) advance(0.5);
  ASSERT_TRUE(cycle.next_button_control->is_visible_in_tree()) << "the day's report";
  press(SDLK_n);
  ASSERT_EQ(focused(), cycle.next_button);
  press(SDLK_RETURN);
  advance(3.0);
  EXPECT_TRUE(run->shop_loaded) << "the next day's shop";
}

// With the keys alone the run stays in pointer mode; an end screen still hands its first
// button the focus, so Enter leaves a lost run by REPLAY and continues a won one.
TEST_F(RunControllerTest, TheKeyboardAloneReachesTheEndScreensFirstButton) {
  auto press = [this](SDL_Keycode key) { press_key(key); };
  for (const bool won : {false, true}) {
    SCOPED_TRACE(won ? "victory" : "game over");
    // Each pass boots a new run, so the game over of the first cannot affect the victory of the
    // second.
    MainScreen* run = boot(1);
    std::vector<std::string> scenes_asked;
    const eng::ConnectionId watch = Events::get().change_scene.connect(
        nullptr, [&](const std::string& path) { scenes_asked.push_back(path); });
    // The key must move the focus first: that is how the screen learns that somebody is steering
    // by keys, as controller mode never comes on in this test.
    press(SDLK_DOWN);
    ASSERT_EQ(focused(), run->view.start_day_button) << "a key has moved the focus";
    DayCycle& cycle = *run->day_cycle;
    // The end screens are started directly on the day cycle, which spares the test from playing a
    // run to its win or loss.
    if (won)
      eng::start(&cycle, cycle.victory("PROMOTED"));
    else
      eng::start(&cycle, cycle.game_over("FIRED ON DAY: 1"));
    advance(1.0);
    // Pointer mode is still on at this point, so the focus checked next cannot have come from
    // controller mode.
    EXPECT_FALSE(run->controller.is_controller());
    eng::Button* first = won ? run->view.continue_button : run->view.replay_button_gameover;
    EXPECT_EQ(focused(), first);
    press(SDLK_RETURN);
    advance(0.1);
    if (won) {
      EXPECT_TRUE(run->is_endless()) << "CONTINUE pressed";
    } else {
      // Fatal on purpose: back() on an empty list would be undefined behaviour, so the test has to
      // stop here if REPLAY asked for no scene.
      ASSERT_FALSE(scenes_asked.empty()) << "REPLAY pressed";
      EXPECT_EQ(scenes_asked.back(), std::string(scenes::MAIN));
    }
    // The list belongs to this pass of the loop, and the handler refers to it, so the connection
    // has to end before the pass does.
    Events::get().change_scene.disconnect(watch);
  }
}

// A day by the keys alone, with a MOVE and a DISCARD in its hand: the arrows reach the
// cards from the mode buttons, and Enter picks, swaps and discards as a click does.
TEST_F(RunControllerTest, TheKeysAloneMoveAndDiscardCardsOfTheHand) {
  MainScreen* run = boot(1);
  auto press = [this](SDL_Keycode key) { press_key(key); };
  // Lists the keys of the filled slots from first to last and skips the empty ones, so the hand
  // before and after a change can be compared as plain lists.
  auto order = [run] {
    std::vector<std::string> keys;
    for (MySkillButton* s : run->card_hand->hand_slots())
      if (s->has_card()) keys.push_back(s->mydictkey);
    return keys;
  };
  RunScreenView& v = run->view;
  // The opening day and its choice, as the whole-day walk makes it.
  press(SDLK_DOWN);
  ASSERT_EQ(focused(), v.start_day_button);
  press(SDLK_RETURN);
  advance(4.0);
  ASSERT_TRUE(run->shop_loaded);
  press(SDLK_RETURN);
  press(SDLK_DOWN);
  press(SDLK_RETURN);
  press(SDLK_RIGHT);
  press(SDLK_RETURN);
  advance(2.0);
  ASSERT_FALSE(run->shop_loaded);
  EXPECT_FALSE(run->controller.is_controller()) << "keys are not a pad";

  press(SDLK_n);
  press(SDLK_RETURN);
  advance(3.0);
  const std::vector<std::string> dealt = order();
  ASSERT_EQ(dealt.size(), 10u);
  for (MySkillButton* card : run->card_hand->hand_slots()) {
    if (card->has_card()) {
      EXPECT_EQ(card->get_focus_mode(), eng::Control::FOCUS_ALL);
    }
  }
  run->confirm_action = false;
  // A known balance makes the two changes tell themselves apart: the free one must leave exactly
  // 10, and the paid one must leave less.
  run->tokens = 10;
  HandModes& modes = run->hand_modes;

  // MOVE: M, M (DISCARD, then MOVE while the third button is hidden), Enter; left onto
  // the hand's first card, Enter picks it, two to the right, Enter swaps.
  press(SDLK_m);
  // The merge button stands between DISCARD and MOVE in the cycle, so when it is visible one more
  // press is needed to get past it.
  if (v.merge_mode_button->is_visible_in_tree()) press(SDLK_m);
  press(SDLK_m);
  ASSERT_EQ(focused(), v.move_mode_button);
  press(SDLK_RETURN);
  ASSERT_EQ(modes.mode(), HandModes::Mode::Move);
  press(SDLK_LEFT);
  std::vector<MySkillButton*> slots = run->card_hand->hand_slots();
  ASSERT_EQ(focused(), slots[0]) << "the mode buttons lead to the hand";
  press(SDLK_RETURN);
  // The first Enter only remembers the card as the move's first target; nothing changes place
  // until a second card is chosen.
  EXPECT_EQ(modes.mode_move_target_1(), slots[0]);
  press(SDLK_RIGHT);
  press(SDLK_RIGHT);
  ASSERT_EQ(focused(), slots[2]);
  press(SDLK_RETURN);
  std::vector<std::string> moved = dealt;
  // The first and third cards trade places and the one between stays, so a hand of a, b, c becomes
  // c, b, a.
  std::swap(moved[0], moved[2]);
  EXPECT_EQ(order(), moved);
  EXPECT_DOUBLE_EQ(run->tokens, 10) << "the day's first change is free";

  // DISCARD: the card under the focus goes to the discard pile.
  modes.set_hand_mode_norm(true);
  press(SDLK_m);
  ASSERT_EQ(focused(), v.remove_mode_button);
  press(SDLK_RETURN);
  ASSERT_EQ(modes.mode(), HandModes::Mode::Remove);
  press(SDLK_LEFT);
  // The slots are fetched again after the swap, so the indexes below refer to the hand as it
  // stands now.
  slots = run->card_hand->hand_slots();
  ASSERT_EQ(focused(), slots[0]);
  press(SDLK_RIGHT);
  // The key is copied before Enter, because the slot gives up its card and could no longer say
  // which one it held.
  const std::string gone = slots[1]->mydictkey;
  press(SDLK_RETURN);
  advance(0.5);
  // The card must have moved and not merely vanished: it is in the discard pile and no longer in
  // the hand.
  EXPECT_TRUE(run->current_trash_deck.contains(gone));
  EXPECT_FALSE(run->card_hand->is_in_hand(gone));
  EXPECT_LT(run->tokens, 10) << "the second change is paid";

  // The day plays out and its report comes, still by keys.
  press(SDLK_t);
  ASSERT_EQ(focused(), v.deal_button);
  press(SDLK_RETURN);
  DayCycle& cycle = *run->day_cycle;
  for (int i = 0; i < 240 && !cycle.next_button_control->is_visible_in_tree(); ++i) advance(0.5);
  ASSERT_TRUE(cycle.next_button_control->is_visible_in_tree()) << "the day's report";
  press(SDLK_n);
  press(SDLK_RETURN);
  advance(3.0);
  ASSERT_TRUE(run->shop_loaded) << "the next day's shop";

  // A tag upgrade: down from the card offers onto the first upgrade, Enter opens the
  // deck to pick from, the arrows stay among the deck's cards, Enter gives it the tag.
  auto* shop = dynamic_cast<dayend_shop*>(cycle.end_day_shop());
  ASSERT_NE(shop, nullptr);
  ASSERT_EQ(shop->phase(), dayend_shop::Phase::CardChoice);
  // The offer is set by hand, so the tag to look for does not depend on what the shop drew. Offer
  // 1 belongs to the first button, which is index 0 in the view.
  shop->upgrade_offer(1) = "100";
  eng::Button* upgrade = shop->view.upgrades[0].button;
  // The number of rows between the card offers and the upgrades is left open: Down is pressed
  // until the upgrade has the focus, eight times at most.
  for (int i = 0; i < 8 && focused() != upgrade; ++i) press(SDLK_DOWN);
  ASSERT_EQ(focused(), upgrade) << path_of(focused());
  press(SDLK_RETURN);
  advance(0.1);
  deckdis* viewer = run->deck_viewer.viewer();
  ASSERT_NE(viewer, nullptr);
  const std::vector<MySkillButton*> copies = viewer->cards();
  // The walk goes from the first card to the second, so the viewer needs at least two.
  ASSERT_GE(copies.size(), 2u);
  EXPECT_EQ(focused(), copies[0]) << path_of(focused());
  press(SDLK_LEFT);
  EXPECT_EQ(focused(), copies[0]) << "nothing left of the first card: " << path_of(focused());
  press(SDLK_RIGHT);
  ASSERT_EQ(focused(), copies[1]);
  // Copied before the pick, because choosing a card closes the viewer that the buttons belong to.
  const std::string picked = copies[1]->mydictkey;
  press(SDLK_RETURN);
  advance(0.1);
  EXPECT_FALSE(run->deck_viewer.is_open());
  EXPECT_TRUE(shop->already_upgraded());
  // The key names one copy in the deck, so this checks that the picked card itself received the
  // tag, and once only.
  EXPECT_EQ(run->full_deck[picked]["tags"].value("100", 0), 1);
  // The viewer has closed while holding the focus. The next arrow must find a control in the shop,
  // not nothing and not the screen beneath.
  press(SDLK_DOWN);
  EXPECT_TRUE(focused() && shop->is_ancestor_of(focused()))
      << "the keys go on in the shop: " << path_of(focused());
}

// The deck viewer stands over the screen: opened by the keys, every arrow keeps the
// focus on its cards and buttons, and the cancel key gives it back to the deck button.
TEST_F(RunControllerTest, TheArrowsStayInsideTheDeckViewerUntilItCloses) {
  MainScreen* run = boot(1);
  ASSERT_NO_FATAL_FAILURE(open_first_day(4.0, 0.5));
  advance(0.5);
  // A direction turns focus navigation on without a pad button. The next line requires it, since
  // the viewer is expected to take the focus when it opens.
  pad("ui_down");
  ASSERT_TRUE(run->controller.focus_navigation());
  pad("ControllerDeck");
  ASSERT_EQ(focused(), run->view.all_cards_button);
  pad("ui_accept");
  advance(0.1);
  deckdis* viewer = run->deck_viewer.viewer();
  ASSERT_NE(viewer, nullptr);
  ASSERT_FALSE(viewer->cards().empty());
  EXPECT_EQ(focused(), viewer->cards().front());
  // The walk pushes several times in each direction so as to run into the edges, and adds the next
  // and previous focus steps, which follow the focus chain and not the layout.
  const char* walk[] = {"ui_up",    "ui_up",   "ui_right", "ui_right", "ui_down",
                        "ui_down",  "ui_down", "ui_left",  "ui_left",  "ui_left",
                        "ui_right", "ui_up",   "ui_up",    "ui_up",    "ui_focus_next",
                        "ui_focus_next", "ui_focus_prev", "ui_down"};
  for (const char* a : walk) {
    pad(a);
    // Checked after each step and fatal, so the message names the first action that left the
    // viewer and where it went.
    ASSERT_TRUE(focused() && viewer->is_ancestor_of(focused()))
        << a << " left the viewer for " << path_of(focused());
  }
  pad("ControllerCancel");
  // The short frame lets the closing finish, so that the viewer is really gone when the focus and
  // the pointer to it are checked.
  advance(0.1);
  EXPECT_FALSE(run->deck_viewer.is_open());
  EXPECT_EQ(focused(), run->view.all_cards_button);
  // The closed viewer is freed: the arrows go on outside it, among the run screen's own
  // controls.
  pad("ui_up");
  // The focus must be somewhere before it is handed to is_ancestor_of two lines below, so a null
  // stops the test here.
  ASSERT_NE(focused(), nullptr);
  EXPECT_EQ(run->deck_viewer.viewer(), nullptr);
  EXPECT_TRUE(run->is_ancestor_of(focused())) << path_of(focused());
}

TEST_F(RunControllerTest, KeysMoveThroughTheSettingsPanelAndPressItsToggles) {
  MainScreen* run = boot(1);
  pad("ControllerSettings");
  settings& panel = *run->settings_popup.settings_scene;
  // The saved value is read first and later compared for a change, so the test holds whether
  // fullscreen starts on or off.
  const bool fullscreen = global_settings::from_json(global_settings::load_file()).fullscreen;
  pad("ui_right");
  ASSERT_EQ(focused(), panel.toggle("fullscreen")) << "never the cover behind the panel";
  pad("ui_accept");
  // Had the press reached the cover behind the panel, the settings would have closed.
  EXPECT_TRUE(run->settings_popup.is_open());
  // The file is loaded anew, which shows that the toggle saves at once and does not wait for the
  // panel to close.
  EXPECT_NE(global_settings::from_json(global_settings::load_file()).fullscreen, fullscreen);
}

}  // namespace
}  // namespace qm
