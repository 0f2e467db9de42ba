// The table a headless run is played at: the run screen booted under a logical screen
// over a private data folder, its trading day and day cycle wired as the game wires
// them, time stepped by hand, and the readings and presses every player of the run
// uses. A player sees what the screen shows (the hand and its texts, the desk's
// buttons, the balance, the price, the week's target) and acts through the same
// buttons and signals a person's clicks reach.
#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "autoplay_run.h"
#include "engine/io/random.h"
#include "engine/io/temp_data_dir.h"
#include "game/core/game_window.h"
#include "game/save/save_loader.h"
#include "game/turn/hand_modes.h"

namespace eng {
class Button;
class GuiRoot;
class SceneTree;
}  // namespace eng

namespace qm {
class DayCycle;
class DayPlay;
class MainScreen;
class MySkillButton;
class dayend_shop;
}  // namespace qm

namespace autoplay {

class Table {
 public:
  explicit Table(std::uint64_t seed);
  ~Table();
  Table(const Table&) = delete;
  Table& operator=(const Table&) = delete;

  // The run screen under its logical screen, after its start-up pause.
  void boot(double step_s);
  // The run screen left (its leaving work done) and started again over the same data
  // folder, after its start-up pause: the player quitting and coming back. The run file
  // as the leaving screen left it is kept in `left_file` (none when it did not read).
  void reload(double step_s);
  std::optional<qm::SaveLoader> left_file;
  // Save points so far (saves of the run, not the leaving work's), and a call after each.
  int saves() const { return saves_; }
  std::function<void()> saved;
  void advance(double seconds, double step_s);

  // Parts of the run, once booted
  eng::SceneTree& tree() const { return *tree_; }
  eng::GuiRoot& screen() const { return *screen_; }
  qm::MainScreen& run() const { return *run_; }
  qm::DayPlay& day() const { return *day_; }
  qm::DayCycle& cycle() const { return *cycle_; }
  std::filesystem::path data_dir() const { return data_.path(); }
  // The player's own choices, drawn from the run's seed apart from the game's draws.
  eng::Rng& choices() { return choices_; }
  bool chance(int in) { return choices_.randi_range(1, in) == 1; }
  int pick(int count) { return choices_.randi_range(0, count - 1); }

  // What the screen shows
  static bool usable(const eng::Button* b);
  // The hand's cards that can be clicked, in play order.
  std::vector<qm::MySkillButton*> live_hand() const;
  // The desk waits for TRADE, SHORT or SKIP (or a change of the hand first).
  bool waiting_for_action() const;
  bool can_short() const;
  // The tokens cover TRADE's price, or SHORT's (the desk refuses a press they don't).
  bool can_trade() const;
  bool affords_short() const;
  // Some press of TRADE, SHORT, SKIP or SELL would go through: after the day's last
  // DISCARD only TRADE and SELL come back, and TRADE may cost more tokens than are left.
  bool has_desk_action() const;
  // The day-end shop on screen, if any.
  qm::dayend_shop* shop() const;
  // The player has stopped the clock (STOP) during the day; PLAY goes on.
  bool paused() const;
  void press_play();
  // Some enabled control leads on to the next phase. Play under way shows as progress
  // instead (candles keep coming), so that a clock stopped with ticks queued counts too.
  bool can_move_on() const;

  // Presses, as the pointer makes them
  void left_click_anywhere();
  void press(eng::Button* b);
  void press_start_day();
  // A card clicked as the pointer does it: entry (which shows the mode's mark), the
  // press, and the pointer leaving again.
  void click(qm::MySkillButton& card);
  eng::Button* mode_button(qm::HandModes::Mode mode) const;
  // What a mode's action costs now.
  int cost_of(qm::HandModes::Mode mode) const;
  // The hand mode's button pressed until the hand is in `mode` (or it cannot be).
  bool enter_mode(qm::HandModes::Mode mode);

  HandActionCounts counts;

 private:
  void enter_run_screen(double step_s);

  eng::TempDataDir data_;
  // The window the run's display settings reach, the table's own.
  qm::ScopedGameWindow window_{nullptr};
  std::unique_ptr<eng::SceneTree> tree_;
  eng::GuiRoot* screen_ = nullptr;
  qm::MainScreen* run_ = nullptr;
  qm::DayPlay* day_ = nullptr;
  qm::DayCycle* cycle_ = nullptr;
  eng::Rng choices_;
  bool clicking_ = false;
  int saves_ = 0;
};

}  // namespace autoplay
