// The save slots from the title: the slot labels, continuing a saved run, starting a new
// one with a character and difficulty, the single start press, and deleting a slot with
// its archive or, when it is damaged, without.
#include "game/title/slot_screens.h"

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <string>
#include <vector>

#include "engine/io/files.h"
#include "engine/ui/button.h"
#include "engine/ui/label.h"
#include "engine/ui/rich_text_label.h"
#include "game/core/events.h"
#include "game/core/scene_library.h"
#include "game/market/stock_file.h"
#include "game/save/run_archive.h"
#include "game/save/run_restore.h"
#include "game/save/save_json.h"
#include "game/save/save_loader.h"
#include "game/save/slot_folder.h"
#include "game/support/title_fixture.h"
#include "game/title/character_button.h"
#include "game/title/custom_lists.h"
#include "game/title/unlock_alerts.h"

namespace qm {
namespace {

// The tests walk through the title screen as a player would: play button, slot list, set-up page,
// then start or delete. Three kinds of result are checked: the screen's controls, the choice held
// in the SaveNum singleton, and the files of the slots, the archive and the lifetime statistics. A
// started run shows up as an entry in scenes_, filled by a listener on the scene change event, so
// no main scene has to be built. Saved runs must be written before the title is opened, since the
// slot labels are already filled in at that point.
class SlotScreensTest : public testing::TitleFixture {
 protected:
  void SetUp() override {
    TitleFixture::SetUp();
    // The callback holds a pointer to this fixture, while the event object is shared by the whole
    // process, so the connection is kept for TearDown to undo.
    listener_ = Events::get().change_scene.connect([this](const std::string& to) {
      scenes_.push_back(to);
    });
  }
  // Disconnects first, so that a scene change during the base class's clean-up or in a later test
  // cannot call into a fixture that is gone.
  void TearDown() override {
    Events::get().change_scene.disconnect(listener_);
    TitleFixture::TearDown();
  }

  // A run in progress in `slot`, with the candle files of its two stocks.
  static void write_run(int slot, int character, int difficulty, bool endless = false) {
    SaveLoader run;
    run.portrait_id = character;
    run.difficulty = difficulty;
    // The fraction tells cutting from rounding: 754.9 seconds is 12 minutes and 34.9 seconds, and
    // the slot label must read 12:34.
    run.total_play_time = 754.9;
    run.today_rework_day = 12;
    run.tokens = 3450;
    run.is_endless = endless;
    // Each stock's rand_id names its candle file, so the ids here must match the two files written
    // below. A slot with one of them missing counts as damaged.
    run.stock_data.resize(2);
    run.stock_data[0].rand_id = 111;
    run.stock_data[1].rand_id = 222;
    const std::string n = std::to_string(slot);
    ASSERT_TRUE(run.write("save" + n + "/savejson" + n + ".save"));
    const CandleDic candles = {{1, Candle{101, 5, 100, 102, 99}}};
    ASSERT_TRUE(StockFile::write(StockFile::slot_path(slot, 111), candles));
    ASSERT_TRUE(StockFile::write(StockFile::slot_path(slot, 222), candles));
  }

  // Opens the title and unlocks characters 1 to 11 and all difficulties; 12 stays locked. The
  // locks are changed in memory after opening, so nothing is written to the statistics file, and
  // every newly opened title needs this again.
  start_screen* open_unlocked() {
    start_screen* s = open();
    for (int c = 1; c <= 12; ++c) s->char_lock_status[c] = c == 12;
    for (auto& [key, d] : SaveNum::instance().all_difficulties) d.lock_status = false;
    return s;
  }
  // Reads the statistics through meta() on each call and takes a missing key as 0, so a counter
  // that was never written can be compared like any other.
  static double count(const char* key) {
    const Json m = meta();
    return m.contains(key) ? m[key].get<double>() : 0.0;
  }
  // The scene change comes only once the load animation has run, so time is moved a little past
  // its length before a test looks at scenes_.
  void press_start(SlotScreens& slots) {
    press(*slots.confirm_load);
    advance(SlotScreens::LOAD_ANIMATION_S + 0.2);
  }

  std::vector<std::string> scenes_;
  eng::ConnectionId listener_ = 0;
};

TEST_F(SlotScreensTest, PlayTimeShowsMinutesAndSecondsWithoutHours) {
  struct Case {
    double seconds;
    const char* text;
  };
  // Fractions are cut, so 59.9 seconds stays 00:59. Minutes are not carried into hours: 6005
  // seconds is 100 minutes and 5 seconds and reads 100:05. A negative time reads as zero.
  for (const Case& c : std::vector<Case>{{0, "00:00"},
                                         {59.9, "00:59"},
                                         {60, "01:00"},
                                         {12 * 60 + 34.9, "12:34"},
                                         {100 * 60 + 5, "100:05"},
                                         {-3, "00:00"}}) {
    EXPECT_EQ(SaveSlots::play_time_text(c.seconds), c.text) << c.seconds;
  }
  EXPECT_EQ(SaveSlots::difficulty_line(-1), "\n[right]TRAINEE");
  // Above the last named difficulty the number after the plus is the distance from 5, so 9 gives
  // +4, while 6 has the plus alone. A value past the range, such as 11, gives an empty line.
  EXPECT_EQ(SaveSlots::difficulty_line(6), "\n[right]OLIGARCH+");
  EXPECT_EQ(SaveSlots::difficulty_line(9), "\n[right]OLIGARCH+4");
  EXPECT_EQ(SaveSlots::difficulty_line(11), "");
  EXPECT_EQ(SaveSlots::format_number_big_with_k(3450), "3.45K");
  // The arguments are wins and losses, not wins and games: 1 win and 2 losses make 1 of 3, or
  // 33.33 after rounding. With no games at all the rate is 0 instead of a division by zero.
  EXPECT_DOUBLE_EQ(SaveSlots::win_rate(1, 2), 33.33);
  EXPECT_DOUBLE_EQ(SaveSlots::win_rate(0, 0), 0);
}

TEST_F(SlotScreensTest, AFreshInstallationShowsThreeEmptySlotsAndMakesTheirFolders) {
  start_screen* s = open();
  press(*s->play_button);
  ASSERT_TRUE(s->slots.slot_list_shown());
  for (int n = 1; n <= 3; ++n) {
    // The folders are there although no run has been saved, so a slot counts as empty by its
    // contents and not by a missing folder.
    EXPECT_TRUE(eng::is_dir("save" + std::to_string(n)));
    EXPECT_EQ(s->slots.save_labels[n - 1]->get_text(), "[right][EMPTY]");
  }
  EXPECT_TRUE(scenes_.empty());
  // Back from the list is the title menu again.
  action("ControllerCancel");
  EXPECT_FALSE(s->slots.slot_list_shown());
  EXPECT_TRUE(s->play_button->is_visible());
}

TEST_F(SlotScreensTest, ANewRunStartsWithTheChosenCharacterAndDifficulty) {
  struct Case {
    int slot;
    int character;
    int difficulty;
    bool tutorial;
    double games_added;
  };
  // The rows cover both sides of the tutorial rule for character 1, offered at -1 and 0 and
  // withdrawn at 1, and the custom character, whose runs add nothing to the game count.
  const std::vector<Case> cases = {
      {1, 1, -1, true, 1},
      {1, 1, 0, true, 1},
      {2, 1, 1, false, 1},
      {3, 3, 2, false, 1}, {2, 7, 6, false, 1}, {1, 11, 4, false, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.character) + " at " + std::to_string(c.difficulty));
    // The cases share one fixture, so scene changes recorded by the case before are dropped here.
    scenes_.clear();
    start_screen* s = open_unlocked();
    SlotScreens& slots = s->slots;
    // A custom run needs a card in its deck.
    if (c.character == SaveSlots::CUSTOM_CHAR) CustomLists::add_card(SaveNum::instance().custom_deck, 101);
    // The statistics file carries over from case to case, so the count is compared with its value
    // just before the start and not with a fixed number.
    const double games = count("game_count");
    press(*s->play_button);
    press(*slots.save_buttons[c.slot - 1]);
    ASSERT_TRUE(slots.setup_shown());
    EXPECT_EQ(slots.confirm_load->get_text(), "NEW GAME");
    EXPECT_TRUE(slots.confirm_delete->is_disabled());
    press(*slots.char_buttons[c.character - 1]);
    while (SaveNum::instance().difficulty > c.difficulty) press(*slots.prev_difficulty);
    while (SaveNum::instance().difficulty < c.difficulty) press(*slots.next_difficulty);
    EXPECT_EQ(slots.tutorial_toggle->is_visible(), c.tutorial);
    EXPECT_EQ(slots.tutorial_toggle->get_text(), c.tutorial ? "X" : "") << "marked while chosen";
    press_start(slots);

    // Comparing the whole list also checks that the start asked for one scene change and no more.
    ASSERT_EQ(scenes_, std::vector<std::string>{std::string(scenes::MAIN)});
    const SaveNum& choice = SaveNum::instance();
    EXPECT_EQ(choice.save_number, c.slot);
    EXPECT_EQ(choice.current_char, c.character);
    EXPECT_EQ(choice.difficulty, c.difficulty);
    EXPECT_EQ(choice.tutorial_enabled, c.tutorial);
    EXPECT_EQ(count("game_count"), games + c.games_added);
  }
}

TEST_F(SlotScreensTest, ALockedChoiceCannotStart) {
  start_screen* s = open();  // a fresh file: only character 1 and difficulties -1 and 0
  SlotScreens& slots = s->slots;
  press(*s->play_button);
  press(*slots.save_buttons[0]);
  EXPECT_FALSE(slots.confirm_load->is_disabled());
  EXPECT_EQ(SaveNum::instance().tutorial_enabled, true);
  // Character 2 is locked in a fresh file. It can still be looked at, which shows how to unlock
  // it, but choosing it disables the start and takes back the tutorial that was on for character
  // 1.
  press(*slots.char_buttons[1]);
  EXPECT_TRUE(slots.locked_panel->is_visible());
  EXPECT_EQ(slots.lock_text->get_text(), "[center]GET THE STOCK PRICE TO $10 OR BELOW TO UNLOCK");
  EXPECT_TRUE(slots.confirm_load->is_disabled());
  EXPECT_FALSE(SaveNum::instance().tutorial_enabled);
  press(*slots.char_buttons[0]);
  while (SaveNum::instance().difficulty < 1) press(*slots.next_difficulty);
  // Moving to a locked difficulty is allowed, and the label says that it is locked. Only starting
  // with it is refused.
  EXPECT_NE(slots.difficulty_label->get_text().find("LOCKED"), std::string::npos);
  EXPECT_TRUE(slots.confirm_load->is_disabled());
  // Calls the handler directly, as a disabled button would not pass a press on. The handler has to
  // refuse a locked choice by itself and not rely on the button's state.
  slots._on_confirm_load_pressed();
  advance(SlotScreens::LOAD_ANIMATION_S + 0.2);
  EXPECT_TRUE(scenes_.empty());
}

// Open characters wear their own look and locked ones the lock box, in each state the
// button draws, and an unlock alert switches the button when it is confirmed.
TEST_F(SlotScreensTest, LockedCharacterButtonsLookLockedInEveryState) {
  queue("3", 1);  // character 3 waits for its alert
  start_screen* s = open();  // a fresh file: only character 1 is open
  SlotScreens& slots = s->slots;
  // Builds the look expected for an open character from its text colour, read as three pairs of
  // hex digits at offsets 0, 2 and 4. For example "ff8000" gives 255, 128, 0. A leading mark
  // before the digits would make the conversion throw.
  const auto own = [](int character) {
    return CharacterButton::own(
        [&] {
          const std::string hex = SaveNum::instance().char_info.at(std::to_string(character)).text_color;
          const auto part = [&](int at) {
            return static_cast<std::uint8_t>(std::stoi(hex.substr(at, 2), nullptr, 16));
          };
          return eng::Color::rgb8(part(0), part(2), part(4));
        }());
  };
  const CharacterButton::Look lock = CharacterButton::lock_box();
  ASSERT_NE(lock, own(1));
  EXPECT_NE(lock.normal.bg_color, own(1).normal.bg_color) << "told apart at a glance";
  EXPECT_TRUE(lock.padlock);
  EXPECT_FALSE(own(1).padlock);

  enum State { NORMAL, HOVER, PRESSED, DISABLED };
  // Sets pressed, disabled and the mouse position every time, so nothing remains from the state
  // tried before. Outside HOVER the mouse is parked near the screen's edge, away from the button.
  // The zero-length advance lets the tree take in the change without any time passing.
  const auto put_in = [&](CharacterButton& b, State state) {
    b.set_pressed(state == PRESSED);
    b.set_disabled(state == DISABLED);
    mouse_motion(state == HOVER ? b.get_global_rect().center() : eng::Vec2{5, 1075}, {3, 3});
    tree_->advance(0.0);
  };
  const auto of = [](const CharacterButton::Look& l, State state) {
    return state == NORMAL ? l.normal : state == HOVER ? l.hover : state == PRESSED ? l.pressed : l.disabled;
  };
  // Checks two things per state: that the button holds the right set of styles, and that the one
  // it really draws is the one for that state. The button is put back to normal at the end, so it
  // is not left disabled.
  const auto check_states = [&](int character, const CharacterButton::Look& expected) {
    CharacterButton& b = *slots.char_buttons[character - 1];
    for (State state : {NORMAL, HOVER, PRESSED, DISABLED}) {
      SCOPED_TRACE("character " + std::to_string(character) + ", state " + std::to_string(state));
      put_in(b, state);
      EXPECT_EQ(b.look(), expected);
      EXPECT_EQ(b.drawn_style(), of(expected, state));
    }
    put_in(b, NORMAL);
  };
  // The alert for the queued character shows up only after a short while, so time has to pass
  // before its panel can be confirmed.
  advance(0.6);
  ASSERT_TRUE(s->alerts.panel->is_visible());
  // Until the alert is confirmed, character 3 still wears the lock box even though its unlock is
  // already waiting.
  EXPECT_EQ(slots.char_buttons[2]->look(), lock);
  press(*s->alerts.confirm_button);  // character 3 opens now
  EXPECT_EQ(slots.char_buttons[2]->look(), own(3)) << "at once, before the panel opens";
  press(*s->play_button);
  press(*slots.save_buttons[0]);
  const struct {
    const char* row;
    int character;
    bool open;
  } rows[] = {{"open", 1, true}, {"locked", 2, false}, {"just unlocked", 3, true}, {"locked", 11, false}};
  for (const auto& r : rows) {
    SCOPED_TRACE(r.row);
    check_states(r.character, r.open ? own(r.character) : lock);
  }
  // A locked button keeps its number beside the lock look.
  EXPECT_EQ(slots.char_buttons[1]->number_label()->get_text(), "2");
}

TEST_F(SlotScreensTest, ThePadStepsTheCharacterAndAnOpenDifficulty) {
  start_screen* s = open_unlocked();
  SlotScreens& slots = s->slots;
  press(*s->play_button);
  press(*slots.save_buttons[0]);
  ASSERT_EQ(slots.portrait_id, 1);
  action("ControllerAltUp");  // nothing above the first character
  EXPECT_EQ(slots.portrait_id, 1);
  action("ControllerAltDown");
  action("ControllerAltDown");
  EXPECT_EQ(slots.portrait_id, 3);
  EXPECT_EQ(SaveNum::instance().current_char, 3);
  ASSERT_EQ(SaveNum::instance().difficulty, -1);
  action("ControllerAltPrev");  // the arrow is disabled at the lowest difficulty
  EXPECT_EQ(SaveNum::instance().difficulty, -1);
  // From -1 it takes seven steps to reach 6, so the last two presses find nothing higher and must
  // change nothing.
  for (int i = 0; i < 9; ++i) action("ControllerAltNext");
  EXPECT_EQ(SaveNum::instance().difficulty, 6);
  action("ControllerAltPrev");
  EXPECT_EQ(SaveNum::instance().difficulty, 5);

  // At the placeholder portrait no character is pressed: either step presses the first.
  for (const char* step : {"ControllerAltUp", "ControllerAltDown"}) {
    SCOPED_TRACE(step);
    // Going back through the portraits comes round to the highest one, which is how the loop after
    // this press ends. These arrows move the portrait only, and at the placeholder none of the
    // character buttons stays pressed.
    press(*slots.prev_profile);
    while (slots.portrait_id != SlotScreens::MAX_PORTRAIT_ID) press(*slots.prev_profile);
    for (CharacterButton* b : slots.char_buttons) ASSERT_FALSE(b->is_pressed());
    action(step);
    EXPECT_EQ(slots.portrait_id, 1);
    EXPECT_TRUE(slots.char_buttons[0]->is_pressed());
    EXPECT_EQ(SaveNum::instance().current_char, 1);
  }
}

TEST_F(SlotScreensTest, AWithdrawnTutorialToggleHandsTheFocusToTheDeckPreview) {
  start_screen* s = open_unlocked();
  SlotScreens& slots = s->slots;
  pad_button();
  press(*s->play_button);
  press(*slots.save_buttons[0]);
  ASSERT_EQ(SaveNum::instance().difficulty, -1);
  ASSERT_TRUE(slots.tutorial_toggle->is_visible());
  // The focus is put on the toggle by hand, because the hand-over matters only when the control
  // that disappears is the one holding it.
  ASSERT_TRUE(slots.tutorial_toggle->grab_focus());
  action("ControllerAltNext");  // INTERN: still offered, the focus stays
  EXPECT_EQ(focused(), slots.tutorial_toggle);
  action("ControllerAltNext");  // JUNIOR withdraws it
  EXPECT_FALSE(slots.tutorial_toggle->is_visible());
  // Without the hand-over a pad player would be left with the focus on a hidden button, or with
  // none.
  EXPECT_EQ(focused(), s->preview.preview_hover_button);
  // Withdrawn while the focus is elsewhere, the focus stays where it is.
  action("ControllerAltPrev");
  ASSERT_TRUE(slots.confirm_back->grab_focus());
  action("ControllerAltNext");
  EXPECT_EQ(focused(), slots.confirm_back);
}

// The set-up page's captions and sizes for a character: the preview button's caption, the
// name and difficulty labels fitted from their start size, the win mark just past the
// difficulty heading's text when the character has won that difficulty.
TEST_F(SlotScreensTest, TheSetUpPageLabelsTheChosenCharacter) {
  const struct {
    int character;
    int difficulty;
    bool won;
    const char* caption;
  } rows[] = {
      {1, 0, false, "DECK PREVIEW"},
      {4, 2, true, "DECK PREVIEW"},
      {11, 3, true, "\u25b6CUSTOMIZE"},
  };
  for (const auto& r : rows) {
    SCOPED_TRACE("character " + std::to_string(r.character));
    start_screen* s = open_unlocked();
    SlotScreens& slots = s->slots;
    // The win is entered in memory before the character is pressed, since the mark is worked out
    // when the page shows that character and difficulty.
    auto& cleared = SaveNum::instance().all_difficulties.at(std::to_string(r.difficulty)).cleared_chars;
    if (r.won) cleared.push_back(r.character);
    SaveNum::instance().difficulty = r.difficulty;
    press(*s->play_button);
    press(*slots.save_buttons[0]);
    press(*slots.char_buttons[r.character - 1]);
    EXPECT_EQ(s->preview.preview_hover_button->get_text(), r.caption);
    // These names fit at the start size, so 20 must come through unchanged. It also shows that a
    // label does not keep a smaller size from an earlier text.
    EXPECT_EQ(slots.char_name->get_font_size(), 20);
    EXPECT_EQ(slots.difficulty_label->get_font_size(), 20);
    ASSERT_EQ(slots.win_check->is_visible(), r.won);
    if (r.won) {
      const eng::Label& heading = *slots.difficulty_heading;
      // A heading with no measured width would let the position check below pass with the mark on
      // top of the text. With a heading at 100 and text 200 wide, the mark belongs at 340.
      EXPECT_GT(heading.get_content_size().x, 0.0f);
      EXPECT_FLOAT_EQ(slots.win_check->get_position().x,
                      heading.get_position().x + heading.get_content_size().x + 40.0f);
    }
    // Drops this title, so the next row opens a new one and does not go on from the page left open
    // here.
    tree_.reset();
  }
}

TEST_F(SlotScreensTest, ACharacterButtonTakingTheFocusShowsPressedWithoutChoosing) {
  start_screen* s = open_unlocked();
  SlotScreens& slots = s->slots;
  pad_button();
  press(*s->play_button);
  press(*slots.save_buttons[0]);
  ASSERT_EQ(slots.portrait_id, 1);
  ASSERT_FALSE(slots.char_buttons[4]->is_pressed());
  // Taking the focus and being chosen are separate: the focus changes only how the button looks,
  // and the portrait and the stored character wait for the accept.
  ASSERT_TRUE(slots.char_buttons[4]->grab_focus());
  EXPECT_TRUE(slots.char_buttons[4]->is_pressed());
  EXPECT_EQ(slots.portrait_id, 1) << "only a press chooses";
  EXPECT_EQ(SaveNum::instance().current_char, 1);
  accept();
  EXPECT_EQ(slots.portrait_id, 5);
  EXPECT_TRUE(slots.char_buttons[4]->is_pressed()) << "accepting keeps it pressed";
  // Pressing is exclusive once a character is chosen, so character 1, which was pressed before,
  // must have been released as well.
  for (int c = 1; c <= 11; ++c) {
    if (c == 5) continue;
    EXPECT_FALSE(slots.char_buttons[c - 1]->is_pressed()) << "Char" << c;
  }
}

TEST_F(SlotScreensTest, ContinuingASavedSlotKeepsItsRunAndCountsNoGame) {
  write_run(2, 5, 3);
  start_screen* s = open_unlocked();
  SlotScreens& slots = s->slots;
  EXPECT_EQ(slots.save_labels[1]->get_text(), "[right]12:34");
  const double games = count("game_count");
  press(*s->play_button);
  press(*slots.save_buttons[1]);
  EXPECT_EQ(slots.confirm_load->get_text(), "LOAD");
  EXPECT_FALSE(slots.confirm_delete->is_disabled());
  // The summary comes from the values in write_run: day 12, 3450 tokens shortened to 3.45K, and
  // difficulty 3 by its name.
  EXPECT_EQ(slots.summary_data->get_text(), "[right]12\n3.45K\n[right]DIRECTOR");
  for (int c = 1; c <= 11; ++c) {
    // A saved run already has its character, so that button alone stays enabled and pressed.
    EXPECT_EQ(slots.char_buttons[c - 1]->is_disabled(), c != 5) << c;
    EXPECT_EQ(slots.char_buttons[c - 1]->is_pressed(), c == 5) << c;
  }
  // The run's character stays whatever is pressed.
  slots._on_char_pressed(2);
  EXPECT_EQ(slots.portrait_id, 5);

  // Back to the list: an empty slot now opens on the viewed run's choice.
  press(*slots.confirm_back);
  press(*slots.save_buttons[0]);
  EXPECT_EQ(slots.portrait_id, 5);
  EXPECT_EQ(SaveNum::instance().difficulty, 3);
  EXPECT_EQ(slots.confirm_load->get_text(), "NEW GAME");
  press(*slots.confirm_back);

  // The empty slot was viewed in between, so this also checks that going back to the saved slot
  // drops the new-game state before the run is loaded.
  press(*slots.save_buttons[1]);
  press_start(slots);
  EXPECT_EQ(scenes_, std::vector<std::string>{std::string(scenes::MAIN)});
  EXPECT_EQ(SaveNum::instance().save_number, 2);
  // Only a new run adds to the game count. Counting a continued one would add a game every time
  // the player came back to it.
  EXPECT_EQ(count("game_count"), games);
}

TEST_F(SlotScreensTest, TheStartButtonTakesOnePress) {
  start_screen* s = open_unlocked();
  SlotScreens& slots = s->slots;
  const double games = count("game_count");
  press(*s->play_button);
  press(*slots.save_buttons[0]);
  // The handler is called directly, so the button being disabled cannot hide a second start. Two
  // calls come in the same moment and a third halfway through the animation.
  slots._on_confirm_load_pressed();
  slots._on_confirm_load_pressed();
  advance(SlotScreens::LOAD_ANIMATION_S / 2);
  slots._on_confirm_load_pressed();
  // Runs well past the animation, so a second start begun by one of the extra calls would have had
  // time to end and be recorded.
  advance(SlotScreens::LOAD_ANIMATION_S * 2);
  EXPECT_EQ(scenes_.size(), 1u);
  EXPECT_EQ(count("game_count"), games + 1);
  EXPECT_TRUE(slots.confirm_load->is_disabled());
}

TEST_F(SlotScreensTest, DeletingASlotArchivesItAndCountsTheLossByRule) {
  struct Case {
    const char* name;
    int character;
    bool endless;
    double losses_added;
  };
  // A run in progress counts as a loss when it is deleted. An endless run and one with the custom
  // character do not, but all three are archived.
  const std::vector<Case> cases = {
      {"run in progress", 3, false, 1},
      {"endless run", 3, true, 0},
      {"custom character", 11, false, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Empties the archive left by the case before, so the single entry expected below is the one
    // this case made.
    eng::remove_dir(std::string(RunArchive::FOLDER));
    write_run(3, c.character, 2, c.endless);
    start_screen* s = open_unlocked();
    SlotScreens& slots = s->slots;
    // One win and one loss give a rate of 50. If the deletion adds a loss, the rate has to be
    // worked out again as 1 of 3, or 33.33; if not, it must stay at 50.
    ASSERT_TRUE(MetaFile::edit([](Json& m) {
      m["win_count"] = 1;
      m["lose_count"] = 1;
      m["win_rate"] = 50;
    }));
    press(*s->play_button);
    press(*slots.save_buttons[2]);
    press(*slots.confirm_delete);
    ASSERT_TRUE(slots.popup_shown());
    // Only an endless run has the extra mention of its mode in the question.
    EXPECT_EQ(slots.pop_up_desc->get_text().find("INFINITY MODE") != std::string::npos, c.endless);

    // Cancel goes back to the slot list with the slot whole.
    press(*slots.pop_up_cancel);
    EXPECT_TRUE(slots.slot_list_shown());
    EXPECT_TRUE(eng::exists("save3/savejson3.save"));

    press(*slots.save_buttons[2]);
    press(*slots.confirm_delete);
    press(*slots.pop_up_clear);
    EXPECT_FALSE(slots.popup_shown());
    EXPECT_TRUE(s->play_button->is_visible());
    // The slot's folder stays and only its contents go, leaving the slot just as in a fresh
    // installation.
    EXPECT_TRUE(eng::is_dir("save3"));
    EXPECT_TRUE(eng::list_dir("save3").empty());
    EXPECT_EQ(slots.save_labels[2]->get_text(), "[right][EMPTY]");
    EXPECT_EQ(count("lose_count"), 1 + c.losses_added);
    EXPECT_DOUBLE_EQ(count("win_rate"), c.losses_added ? 33.33 : 50.0);

    const std::vector<eng::DirEntry> archived = eng::list_dir(std::string(RunArchive::FOLDER));
    ASSERT_EQ(archived.size(), 1u);
    const Json run = SaveJson::read_dictionary(std::string(RunArchive::FOLDER) + "/" +
                                               archived[0].name + "/archive.save");
    // The archived copy is marked as archived and as over, though the run in the slot was still in
    // progress.
    EXPECT_EQ(run.value("is_archived", false), true);
    EXPECT_EQ(run.value("game_over_triggered", false), true);
  }
}

// A deletion in a child process that dies before its k-th change on the disk (a write's
// step, a folder made, a rename, a removal), for k = 1, 2, ... until one runs to its end;
// after each, a launch's recovery. The run is then in the slot or in the archive, once,
// and the loss is counted only when the slot is gone, and at most once.
TEST_F(SlotScreensTest, ADeletionKilledAtAnyChangeLeavesTheRunInExactlyOnePlace) {
  open_unlocked();  // the title's start-up makes the meta file
  bool finished = false;
  int kills = 0;
  // The limit of 200 only keeps the loop from running on if the deletion never gets to its end;
  // the check on finished after the loop then fails.
  for (int k = 1; !finished && k < 200; ++k) {
    SCOPED_TRACE(k);
    // Every round starts from the same disk: no archive, one whole run in slot 3 and a loss count
    // of 4. Anything left from the last round would spoil the count of places where the run is
    // found.
    ASSERT_TRUE(eng::remove_dir(std::string(RunArchive::FOLDER)));
    ASSERT_TRUE(eng::remove_dir("save3"));
    write_run(3, 3, 2);
    ASSERT_TRUE(MetaFile::edit([](Json& m) { m["lose_count"] = 4; }));
    // Output still in the buffers would be copied into the child by fork and could be printed
    // twice, so it is flushed first.
    std::fflush(nullptr);
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      int changes = 0;
      // The watch ends the process with _exit, which runs no destructors and flushes no buffers,
      // much as a sudden kill would. The exit code tells the parent what happened: 3 for stopped
      // at change k, 0 for deleted, 4 for a deletion that returned any other result.
      eng::set_change_watch([&changes, k] {
        if (++changes == k) _exit(3);
      });
      _exit(SaveSlots::delete_save(3) == SaveSlots::Deleted::DELETED ? 0 : 4);
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status));
    // Code 4 means that the deletion gave up by itself. It must not pass for a kill, as the loop
    // would then go on without testing anything.
    ASSERT_NE(WEXITSTATUS(status), 4);
    finished = WEXITSTATUS(status) == 0;
    if (!finished) ++kills;

    // Recovery runs in the parent, which sees only what the child left on the disk, as a new
    // launch would.
    SlotFolder::recover_all();
    // The run counts as being in the slot only if it can be restored together with its candle
    // files; a run file by itself is not enough.
    const bool in_slot =
        RunRestore::read("save3/savejson3.save", StockFile::slot_folder(3)).run.has_value();
    // After recovery there is no state in between: the slot holds a whole run or nothing.
    EXPECT_TRUE(in_slot || eng::list_dir("save3").empty());
    int archived = 0;
    // The archive's folders are named by run id, and each one is read back through the same
    // restore. Folders that do not hold a complete run are not counted.
    for (const eng::DirEntry& entry : eng::list_dir(std::string(RunArchive::FOLDER))) {
      const std::int64_t id = std::stoll(entry.name);
      if (RunRestore::read(RunArchive::run_file(id), StockFile::archive_folder(id)).run)
        ++archived;
    }
    // A sum of 0 would mean that the run was lost, and 2 that it was doubled.
    EXPECT_EQ(int(in_slot) + archived, 1) << "slot " << in_slot << ", archived " << archived;
    const double losses = count("lose_count");
    if (in_slot) {
      EXPECT_EQ(losses, 4);
    } else {
      // A kill can fall between emptying the slot and counting the loss, so a missing count is
      // accepted here. A loss counted twice would give 6 and fail.
      EXPECT_TRUE(losses == 4 || losses == 5) << losses;
    }
    if (finished) {
      EXPECT_FALSE(in_slot);
      EXPECT_EQ(losses, 5);
    }
  }
  EXPECT_TRUE(finished);
  // If the watch were never called, the first round would simply finish and everything above would
  // pass. Asking for more than two kills shows that the deletion really was stopped at several
  // points.
  EXPECT_GT(kills, 2);
}

TEST_F(SlotScreensTest, AnUnreadableMetaFileKeepsTheSave) {
  write_run(1, 3, 2);
  start_screen* s = open_unlocked();
  SlotScreens& slots = s->slots;
  // The statistics file is spoiled only after the title is open, so its start-up still had a
  // readable one and the deletion is the first to meet the bad text.
  ASSERT_TRUE(eng::write_atomic(MetaFile::META_FILE, "{not json"));
  press(*s->play_button);
  press(*slots.save_buttons[0]);
  press(*slots.confirm_delete);
  press(*slots.pop_up_clear);
  ASSERT_TRUE(slots.popup_shown());
  // The confirmation stays open but turns into a notice, so the same button that asked for the
  // deletion now only closes it.
  EXPECT_EQ(slots.popup_mode, SlotScreens::PopupMode::NOTICE);
  EXPECT_NE(slots.pop_up_desc->get_text().find("Could not read lifetime statistics"),
            std::string::npos);
  EXPECT_TRUE(eng::exists("save1/savejson1.save"));
  EXPECT_TRUE(eng::exists(StockFile::slot_path(1, 111)));
  // Refused before anything moved: no second copy of the run in the archive.
  EXPECT_TRUE(eng::list_dir(std::string(RunArchive::FOLDER)).empty());
  press(*slots.pop_up_clear);
  EXPECT_TRUE(s->play_button->is_visible());
}

TEST_F(SlotScreensTest, ADamagedSlotCanOnlyBeDeletedAfterASecondConfirmation) {
  struct Case {
    const char* name;
    // The damage functions capture nothing, so they fit a plain function pointer. An ASSERT that
    // fails inside one leaves only that function, though the test is still marked as failed.
    void (*damage)();
  };
  const std::vector<Case> cases = {
      {"run file not JSON", [] { ASSERT_TRUE(eng::write_atomic("save2/savejson2.save", "{cut")); }},
      {"run file not a dictionary",
       [] { ASSERT_TRUE(eng::write_atomic("save2/savejson2.save", "[1, 2]")); }},
      {"a candle file missing", [] { ASSERT_TRUE(eng::remove_file(StockFile::slot_path(2, 222))); }},
      {"a candle file without candles",
       [] { ASSERT_TRUE(eng::write_atomic(StockFile::slot_path(2, 222), "{\"x\": 1}\n")); }},
      {"a candle file not JSON",
       [] { ASSERT_TRUE(eng::write_atomic(StockFile::slot_path(2, 111), "{\"stock_data_dic\"")); }},
      {"a run file with no stocks",
       [] { ASSERT_TRUE(eng::write_atomic("save2/savejson2.save", "{\"stock_data\": {}}\n")); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    eng::remove_dir(std::string(RunArchive::FOLDER));
    write_run(2, 4, 1);
    // The slot is written whole and then damaged in one place, before the title opens, as the
    // label must already report it.
    c.damage();
    start_screen* s = open_unlocked();
    SlotScreens& slots = s->slots;
    const double losses = count("lose_count");
    EXPECT_NE(slots.save_labels[1]->get_text().find("DAMAGED"), std::string::npos);
    press(*s->play_button);
    press(*slots.save_buttons[1]);
    EXPECT_TRUE(slots.confirm_load->is_disabled());
    // As with a locked choice, the handler is called past the disabled button and has to refuse by
    // itself.
    slots._on_confirm_load_pressed();
    advance(SlotScreens::LOAD_ANIMATION_S + 0.2);
    EXPECT_TRUE(scenes_.empty());

    press(*slots.confirm_delete);
    // This first confirmation deletes nothing. It finds that the run cannot be archived and
    // changes the popup into a second question, and only the next press of the same button removes
    // the files.
    press(*slots.pop_up_clear);
    ASSERT_EQ(slots.popup_mode, SlotScreens::PopupMode::DELETE_DAMAGED);
    EXPECT_TRUE(eng::exists("save2/savejson2.save"));
    press(*slots.pop_up_clear);
    EXPECT_FALSE(slots.popup_shown());
    EXPECT_TRUE(eng::list_dir("save2").empty());
    // A damaged run leaves no archive entry and adds no loss, unlike the deletion of a whole one.
    EXPECT_TRUE(eng::list_dir(std::string(RunArchive::FOLDER)).empty());
    EXPECT_EQ(count("lose_count"), losses);
    EXPECT_EQ(slots.save_labels[1]->get_text(), "[right][EMPTY]");
  }
}

TEST_F(SlotScreensTest, ResettingTheWinRateZeroesOnlyTheCounters) {
  start_screen* s = open();
  // The four counters get values other than zero, and the lock flag stands for everything else in
  // the file that the reset must leave alone.
  ASSERT_TRUE(MetaFile::edit([](Json& m) {
    m["win_count"] = 4;
    m["lose_count"] = 2;
    m["game_count"] = 6;
    m["win_rate"] = 66.67;
    m["char3_locked"] = false;
  }));
  // The popup is opened directly in the wanted mode; the mode decides what the clear button does.
  s->slots.trigger_simple_popup("RESET", "SURE?", SlotScreens::PopupMode::RESET_WIN_RATE);
  press(*s->slots.pop_up_clear);
  const Json m = meta();
  for (const char* key : {"win_count", "lose_count", "game_count", "win_rate"})
    EXPECT_EQ(m[key].get<double>(), 0.0) << key;
  EXPECT_EQ(m["char3_locked"], false);

  s->slots.trigger_simple_popup("DELETE", "SURE?", SlotScreens::PopupMode::DELETE_HISTORY);
  press(*s->slots.pop_up_clear);
  // Clearing the history must leave the archive folder in place and empty, even though no run was
  // archived in this test.
  EXPECT_TRUE(eng::is_dir(std::string(RunArchive::FOLDER)));
  EXPECT_TRUE(eng::list_dir(std::string(RunArchive::FOLDER)).empty());
}

}  // namespace
}  // namespace qm
