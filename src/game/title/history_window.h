// The title screen's history window: every finished run of the archive, newest first,
// one row (`history_box`) each, under a summary of wins, losses and win rate. Every row
// stands in the list from the start, so the scroll bar and the focus see them all, but a
// row reads its archive and fills its lines only once it comes near the view (a page
// either side of it): an archive of hundreds of runs opens in one short frame. A row
// shows how the run ended and opens it in the run screen for viewing; resting the
// pointer on it for half a second (or giving it the pad's focus) uncovers its portrait
// and previews the run's final deck and perks beside it. Two buttons delete the whole
// archive and reset the win-rate counters, each after a question.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <tuple>
#include <vector>

#include "engine/ui/button.h"
#include "game/core/seam_list.h"
#include "game/save/save_json.h"
#include "game/title/save_preview.h"

namespace eng {
class ColorRect;
class Control;
class TextureRect;
class Tween;
class Label;
class RichTextLabel;
class VBoxContainer;
class ScrollContainer;
}  // namespace eng

namespace qm {

// One archived run of the history window.
class history_box : public eng::Button {
 public:
  static constexpr float COVERED_H = 154;
  static constexpr double UNCOVER_S = 0.55;
  static constexpr double COVER_S = 0.3;
  static constexpr double PREVIEW_CHECK_S = 0.1;
  static constexpr int PREVIEW_CHECKS = 5;

  history_box();

  // The row of archive `myid`, not read yet: disabled and blank until `fill`.
  void set_archive(const std::string& myid);
  // Reads the archive (once; later calls do nothing) and fills the row; an unreadable
  // one leaves it disabled.
  void fill();
  bool filled() const { return filled_; }
  // Both at once.
  void setup_save(const std::string& myid);
  void _pressed() override;

  // "YYYY / MM / DD" of a folder name.
  static std::string date_text(std::string_view id);
  // The difficulty's name from the full table; an unknown difficulty has none.
  static std::string difficulty_name(int difficulty);

  std::string id;
  // The keys of the archived record a row and its preview show (see setup_save).
  SaveJson::Json parsed_save = SaveJson::Json::object();
  // Whether the archive reads as a run's record: a dictionary with at least one key.
  bool readable() const { return readable_; }
  // Pressing a row asks the host to open the run screen.
  std::function<void()> open_run;
  // The host's preview panel and hover sound; none: no preview, silent.
  SavePreview* preview = nullptr;
  std::function<void()> hover_sound;
  // Made while the title is played with a pad: the pointer's hover is left alone, the
  // focus shows the preview.
  bool pad_focus = false;

  // The pointer (or the focus) on the row; assigning it covers or uncovers the portrait.
  bool mouse_in() const { return mouse_in_; }
  void set_mouse_in(bool in);
  void _on_mouse_entered();
  void _on_mouse_exited();
  void _on_focus_entered();
  // The portrait of the record's character (character 1 for 0 or one without a picture).
  static std::string portrait_of(int portrait_id);
  // A promoted run's frame is tinted in each state (its lines keep their colours).
  bool promoted() const { return promoted_; }
  static eng::Color frame_tint(DrawMode mode);
  static eng::Color focus_tint() { return eng::Color::rgb8(0xcd, 0xff, 0xdc); }
  void _draw(eng::Renderer& renderer) override;

  eng::TextureRect* portrait = nullptr;
  eng::ColorRect* cover_box = nullptr;
  eng::ColorRect* click_overlay = nullptr;

  eng::RichTextLabel* day_line = nullptr;
  eng::RichTextLabel* difficulty_line = nullptr;
  eng::RichTextLabel* version_line = nullptr;
  eng::RichTextLabel* status_line = nullptr;
  eng::RichTextLabel* date_line = nullptr;

 private:
  void leave();
  void show_preview();

  bool mouse_in_ = false;
  bool filled_ = false;
  bool readable_ = false;
  bool promoted_ = false;
  int hover_serial_ = 0;  // a hover's delayed preview builds only while this is unchanged
  std::shared_ptr<eng::Tween> cover_tween_;
};

class HistoryWindow {
 public:
  struct Seams {
    std::function<void(const std::string& sound)> play_sound;  // none: silent
    std::function<void()> hide_main_buttons;
    std::function<void()> show_main_buttons;
    std::function<void(eng::RichTextLabel&)> fit_summary;  // none: as written
    std::function<void()> open_run;                        // switches to the run screen
    std::function<bool()> is_controller;                   // none: pointer mode
    // The title's one confirmation pop-up, which does the delete or the reset when
    // confirmed; none: nothing is asked and nothing happens.
    std::function<void(const std::string& title, const std::string& text, bool reset)> ask;
    // Every seam by name, for the check that each one is connected (seam_list.h).
    static constexpr auto named() {
      constexpr auto list = std::tuple{NamedSeam{"play_sound", &Seams::play_sound},
                                       NamedSeam{"hide_main_buttons", &Seams::hide_main_buttons},
                                       NamedSeam{"show_main_buttons", &Seams::show_main_buttons},
                                       NamedSeam{"fit_summary", &Seams::fit_summary},
                                       NamedSeam{"open_run", &Seams::open_run},
                                       NamedSeam{"is_controller", &Seams::is_controller},
                                       NamedSeam{"ask", &Seams::ask}};
      static_assert(lists_every_member(list), "each seam is named once in named()");
      return list;
    }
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
  // Every row, newest run first, filled or not.
  std::vector<history_box*> rows() const { return rows_; }
  // Fills the rows from a page above the view to a page below it, and past those the
  // nearest readable row each way and at the list's end, so a focus move, which passes
  // over disabled rows, always lands on a filled one. Runs every frame while open.
  void fill_near_view();

  Seams seams;
  SavePreview preview;  // above the window, beside the row it shows
  eng::Control* panel = nullptr;
  eng::ScrollContainer* scroll = nullptr;
  eng::VBoxContainer* list = nullptr;
  eng::Label* empty_notice = nullptr;
  eng::RichTextLabel* summary = nullptr;
  eng::Button* delete_history_button = nullptr;
  eng::Button* reset_winrate_button = nullptr;
  eng::Button* close_history_button = nullptr;

 private:
  std::vector<history_box*> rows_;
  void free_rows();
  void fill_row(std::size_t index);
  void ask(const std::string& title, const std::string& text, bool reset);
};

}  // namespace qm
