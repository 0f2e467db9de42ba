// The title screen's history window: every finished run of the archive, newest first,
// one row (`history_box`) each, under a summary of wins, losses and win rate. A row
// shows how the run ended and opens it in the run screen for viewing. Two buttons
// delete the whole archive and reset the win-rate counters, each after a question.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/ui/button.h"
#include "game/save/save_json.h"

namespace eng {
class Control;
class Label;
class RichTextLabel;
class VBoxContainer;
class ScrollContainer;
}  // namespace eng

namespace qm {

// One archived run of the history window.
class history_box : public eng::Button {
 public:
  history_box();

  // Reads the archive `myid` and fills the row; an unreadable one leaves it disabled.
  void setup_save(const std::string& myid);
  void _pressed() override;

  // "YYYY / MM / DD" of a folder name.
  static std::string date_text(std::string_view id);
  // The difficulty's name from the full table; an unknown difficulty has none.
  static std::string difficulty_name(int difficulty);

  std::string id;
  SaveJson::Json parsed_save = SaveJson::Json::object();
  // Pressing a row asks the host to open the run screen.
  std::function<void()> open_run;

  eng::RichTextLabel* day_line = nullptr;
  eng::RichTextLabel* difficulty_line = nullptr;
  eng::RichTextLabel* version_line = nullptr;
  eng::RichTextLabel* status_line = nullptr;
  eng::RichTextLabel* date_line = nullptr;
};

class HistoryWindow {
 public:
  struct Seams {
    std::function<void(const std::string& sound)> play_sound;  // none: silent
    std::function<void()> hide_main_buttons;
    std::function<void()> show_main_buttons;
    std::function<void(eng::RichTextLabel&)> fit_summary;  // none: as written
    std::function<void()> open_run;                        // switches to the run screen
  };

  // The archive folder names that are run ids (14 digits), newest first.
  static std::vector<std::string> archive_ids();
  // "[right]W WINS L LOSSES (WIN RATE: R%)" from the meta file's counters.
  static std::string summary_text(double wins, double losses);

  void build(eng::Control& screen);

  void _on_history_button_pressed();
  void _on_close_history_button_pressed();
  void _on_delete_history_button_pressed();
  void _on_reset_winrate_button_pressed();
  bool is_open() const;
  std::vector<history_box*> rows() const;

  Seams seams;
  eng::Control* panel = nullptr;
  eng::ScrollContainer* scroll = nullptr;
  eng::VBoxContainer* list = nullptr;
  eng::Label* empty_notice = nullptr;
  eng::RichTextLabel* summary = nullptr;
  eng::Button* delete_history_button = nullptr;
  eng::Button* reset_winrate_button = nullptr;
  eng::Button* close_history_button = nullptr;
  // The question before deleting or resetting; either answer brings the menu back.
  eng::Control* question = nullptr;
  eng::RichTextLabel* question_title = nullptr;
  eng::RichTextLabel* question_text = nullptr;
  eng::Button* yes_button = nullptr;
  eng::Button* no_button = nullptr;
  void answer(bool yes);

 private:
  void free_rows();
  void ask(const std::string& title, const std::string& text, std::function<void()> confirmed);
  std::function<void()> confirmed_;
};

}  // namespace qm
