#include "title_tour.h"

#include <memory>
#include <vector>

#include "engine/core/scene_tree.h"
#include "engine/io/os.h"
#include "engine/ui/button.h"
#include "engine/ui/gui_root.h"
#include "game/core/main_screen.h"
#include "game/title/start_screen.h"
#include "run_table.h"

namespace autoplay {

TitleCounts& TitleCounts::operator+=(const TitleCounts& o) {
  rows += o.rows;
  previews += o.previews;
  panels += o.panels;
  unlocks += o.unlocks;
  return *this;
}

namespace {

class Tour {
 public:
  Tour(Table& table, double step_s, std::string& fault)
      : table_(table), step_s_(step_s), fault_(fault) {}

  TitleCounts run() {
    table_.run().queue_free();
    table_.advance(0.1, step_s_);
    title_ = static_cast<qm::start_screen*>(
        table_.screen().add_child(std::make_unique<qm::start_screen>()));
    wait(0.2);
    confirm_alerts();
    archive_the_slot();
    history();
    panels();
    store_link();
    unlock_all();
    title_->queue_free();
    wait(0.1);
    return counts_;
  }

 private:
  void wait(double seconds) { table_.advance(seconds, step_s_); }
  void expect(bool ok, const char* what) {
    if (!ok && fault_.empty()) fault_ = std::string("title: ") + what;
  }

  void confirm_alerts() {
    for (int i = 0; i < 40 && title_->alerts.is_blocking(); ++i) {
      wait(0.6);
      if (!title_->alerts.is_panel_shown()) continue;
      title_->alerts.confirm_button->pressed.emit();
      ++counts_.unlocks;
    }
    expect(!title_->alerts.is_blocking(), "the unlock notices never let the menu go");
  }

  // Deleting the finished run's slot archives it, as the player clears a slot.
  void archive_the_slot() {
    title_->play_button->pressed.emit();
    title_->slots._on_save_1_pressed();
    if (Table::usable(title_->slots.confirm_delete)) {
      title_->slots.confirm_delete->pressed.emit();
      if (Table::usable(title_->slots.pop_up_clear)) title_->slots.pop_up_clear->pressed.emit();
    }
    for (int i = 0; i < 3 && !title_->main_menu->is_visible(); ++i) {
      eng::InputEvent e = cancel();
      table_.tree().push_input(e);
    }
    wait(0.1);
    expect(title_->main_menu->is_visible(), "the slots never gave the menu back");
  }

  void history() {
    qm::HistoryWindow& w = title_->history;
    title_->history_button->pressed.emit();
    const std::vector<qm::history_box*> rows = w.rows();
    counts_.rows += static_cast<int>(rows.size());
    for (qm::history_box* row : rows) {
      const bool readable = !row->parsed_save.empty();
      row->mouse_entered.emit();
      wait(0.6);
      expect(w.preview.is_shown() == readable, "a row's preview did not follow its archive");
      counts_.previews += w.preview.is_shown() ? 1 : 0;
      row->mouse_exited.emit();
      expect(!w.preview.is_shown(), "the preview stayed after the pointer left");
      if (readable && row->grab_focus()) counts_.previews += w.preview.is_shown() ? 1 : 0;
    }
    w._on_close_history_button_pressed();
    expect(!w.is_open() && !w.preview.is_shown(), "the history did not close");
    ++counts_.panels;
  }

  void panels() {
    title_->translate_button->pressed.emit();
    expect(title_->language.is_open(), "the language menu did not open");
    title_->language._on_reset_bar_color_pressed();
    title_->language._on_close_translation_button_pressed();
    expect(!title_->language.is_open(), "the language menu did not close");
    title_->credits_button->pressed.emit();
    expect(title_->notices.credits_open(), "the credits did not open");
    title_->notices.credits_coverer->pressed.emit();
    expect(!title_->notices.credits_open(), "the credits did not close");
    title_->notices.update_log_button->pressed.emit();
    expect(title_->notices.notice_shown(), "the update notice did not show");
    title_->notices.close_button->pressed.emit();
    expect(!title_->notices.notice_shown(), "the update notice did not close");
    counts_.panels += 3;
  }

  // No store client here: the page would open in a browser, which the tour catches.
  void store_link() {
    int asked = 0;
    eng::set_link_opener([&asked](const std::string&) { return ++asked > 0; });
    title_->steam_link->pressed.emit();
    eng::set_link_opener(nullptr);
    expect(asked == 1, "the store link opened no page");
  }

  void unlock_all() {
    title_->unlock_all_button->pressed.emit();
    expect(title_->alerts.is_blocking(), "unlock-all queued no notice");
    confirm_alerts();
  }

  static eng::InputEvent cancel() {
    eng::InputEvent e;
    e.kind = eng::InputEvent::Kind::Action;
    e.action = "ControllerCancel";
    e.pressed = true;
    return e;
  }

  Table& table_;
  double step_s_;
  std::string& fault_;
  qm::start_screen* title_ = nullptr;
  TitleCounts counts_;
};

}  // namespace

TitleCounts tour_title(Table& table, double step_s, std::string& fault) {
  return Tour(table, step_s, fault).run();
}

}  // namespace autoplay
