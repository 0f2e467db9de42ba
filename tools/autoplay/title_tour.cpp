/*
 * Drives the title screen without a window user: it emits the buttons' own signals, lets simulated
 * time pass where a screen needs it, and checks the visible result. A Tour serves a single call of
 * tour_title, and its steps run in a fixed order because later ones build on earlier ones, each
 * ending with the main menu in reach for the next. Failed checks do not stop the tour; the first
 * one is kept as the fault while the counts go on.
 */
#include "title_tour.h"

#include <memory>
#include <vector>

#include "engine/core/scene_tree.h"
#include "engine/io/os.h"
#include "engine/ui/button.h"
#include "engine/ui/gui_root.h"
#include "engine/ui/scroll_container.h"
#include "game/core/main_screen.h"
#include "engine/ui/grid_container.h"
#include "game/title/save_num.h"
#include "game/title/save_slots.h"
#include "game/title/start_screen.h"
#include "run_table.h"

namespace autoplay {

// Sums field by field, so totals over several tours can be gathered; a new count has to be added
// here too or it drops out of the totals.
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
  // Keeps references to the table and the fault text, so both must outlive the Tour.
  Tour(Table& table, double step_s, std::string& fault)
      : table_(table), step_s_(step_s), fault_(fault) {}

  // The order carries state: the slot is archived before the history is read, so the finished run
  // can be listed there, and slot 1 is then empty for the deck preview.
  TitleCounts run() {
    // queue_free only marks the run screen; the advance after it lets the tree drop it before the
    // title is added.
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
    deck_preview();
    collection();
    title_->queue_free();
    wait(0.1);
    return counts_;
  }

 private:
  void wait(double seconds) { table_.advance(seconds, step_s_); }
  // Steps until `shown` holds, for at most `seconds`: the screens' own delays set the
  // pace, not a margin over them. Answers whether it holds.
  template <class Shown>
  bool wait_until(Shown shown, double seconds) {
    // The tolerance absorbs rounding in the summed steps: ten steps of 0.1 add up to
    // 0.9999999999999999, which would otherwise give a wait of 1.0 an eleventh step. The condition
    // is tested before the first step, so one that already holds costs no time. The step must be
    // above zero for the time limit to count.
    for (double t = 0; t < seconds - 1e-9 && !shown(); t += step_s_) table_.tree().advance(step_s_);
    return shown();
  }
  // Only the first failure is recorded, since later ones are often its consequences. A text
  // already in the fault when the tour starts is kept as well.
  void expect(bool ok, const char* what) {
    if (!ok && fault_.empty()) fault_ = std::string("title: ") + what;
  }

  void confirm_alerts() {
    // The bound keeps a stuck queue from looping forever. A turn either confirms one notice or
    // uses up its 0.6 s wait, so 40 turns last about 24 simulated seconds at most.
    for (int i = 0; i < 40 && title_->alerts.is_blocking(); ++i) {
      // Each notice shows its delay after the last one's confirm; it is confirmed then.
      if (!wait_until([this] { return title_->alerts.is_panel_shown(); }, 0.6)) continue;
      title_->alerts.confirm_button->pressed.emit();
      ++counts_.unlocks;
    }
    expect(!title_->alerts.is_blocking(), "the unlock notices never let the menu go");
  }

  // Deleting the finished run's slot archives it, as the player clears a slot.
  void archive_the_slot() {
    title_->play_button->pressed.emit();
    title_->slots._on_save_1_pressed();
    // Each button is pressed only if usable, so a slot with nothing to delete is passed over
    // without a fault. The second is looked at after the first press, which may be what brings it
    // up.
    if (Table::usable(title_->slots.confirm_delete)) {
      title_->slots.confirm_delete->pressed.emit();
      if (Table::usable(title_->slots.pop_up_clear)) title_->slots.pop_up_clear->pressed.emit();
    }
    // Cancel backs out one push at a time and stops once the menu is visible, so no extra cancel
    // reaches the menu itself.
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
      // Scrolled to as a player scrolls: a row reads its archive once it nears the view.
      w.scroll->ensure_control_visible(*row);
      table_.tree().advance(step_s_);
      expect(row->filled(), "a row scrolled into view was not filled");
      const bool readable = row->readable();
      row->mouse_entered.emit();
      // A readable row's preview is looked at once it shows; any other row is given the
      // whole wait to show none.
      wait_until([&] { return readable && w.preview.is_shown(); }, 0.6);
      expect(w.preview.is_shown() == readable, "a row's preview did not follow its archive");
      counts_.previews += w.preview.is_shown() ? 1 : 0;
      row->mouse_exited.emit();
      expect(!w.preview.is_shown(), "the preview stayed after the pointer left");
      // The pointer has left and the preview is checked as hidden, so one shown now comes from the
      // focus. A readable row can thus count twice: three rows, two of them readable, give at most
      // four previews.
      if (readable && row->grab_focus()) counts_.previews += w.preview.is_shown() ? 1 : 0;
    }
    w._on_close_history_button_pressed();
    // The last focused row may still have its preview up, so closing the window has to take that
    // down too.
    expect(!w.is_open() && !w.preview.is_shown(), "the history did not close");
    ++counts_.panels;
  }

  // No time passes between these presses, so each panel must open and close within the signal
  // itself.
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
    // The opener holds a reference to the local counter, so it is taken out again before this
    // method returns. It answers true, as an opener that handled the link.
    eng::set_link_opener([&asked](const std::string&) { return ++asked > 0; });
    title_->steam_link->pressed.emit();
    eng::set_link_opener(nullptr);
    expect(asked == 1, "the store link opened no page");
  }

  void unlock_all() {
    title_->unlock_all_button->pressed.emit();
    // Checked before any step runs: the press itself must queue the notices, which are then
    // confirmed and counted as at the start.
    expect(title_->alerts.is_blocking(), "unlock-all queued no notice");
    confirm_alerts();
  }

  // The empty slot's deck preview, then the custom deck editor: a card
  // and a perk the player has met taken from the gallery, and one card pressed away.
  void deck_preview() {
    qm::SlotScreens& slots = title_->slots;
    qm::DeckPreview& preview = title_->preview;
    title_->play_button->pressed.emit();
    slots._on_save_1_pressed();
    slots.char_buttons[0]->pressed.emit();
    preview.preview_hover_button->pressed.emit();
    // Checked both ways: where the start rule forbids a start, the preview has to stay closed, and
    // no panel is counted.
    expect(preview.is_open() == slots.start_allowed(), "the deck preview did not follow the start rule");
    if (preview.is_open()) {
      preview.close_preview_button->pressed.emit();
      ++counts_.panels;
    }
    // The custom character as for a player who has unlocked it.
    title_->char_lock_status[qm::SaveSlots::CUSTOM_CHAR] = false;
    // Buttons count from 0 and characters from 1, so character 11 has its button at index 10,
    // while the lock table above is indexed by the character number itself.
    slots.char_buttons[qm::SaveSlots::CUSTOM_CHAR - 1]->pressed.emit();
    preview.preview_hover_button->pressed.emit();
    expect(preview.is_open() == slots.start_allowed(), "the editor did not follow the start rule");
    if (preview.is_open()) {
      expect(preview.is_customizing, "character 11 opened no editor");
      // Two visits for cards, then one for a perk, each through a newly opened gallery.
      for (const bool cards : {true, true, false}) {
        (cards ? preview.custom_add_cards_button : preview.custom_add_perks_button)->pressed.emit();
        qm::CollectionScreen& gallery = title_->collection;
        expect(gallery.is_open(), "the editor's gallery did not open");
        eng::Control& grid = cards ? static_cast<eng::Control&>(*gallery.card_grid) : *gallery.perk_grid;
        const std::vector<qm::Thumbnail*> offers = qm::ThumbnailGrid::shown(grid);
        // The pick is drawn only when something is on offer; an empty gallery is simply closed
        // again.
        if (!offers.empty()) offers[static_cast<std::size_t>(table_.pick(static_cast<int>(offers.size())))]->pressed.emit();
        gallery.collections_coverer->pressed.emit();
        expect(!gallery.is_open() && preview.is_open(), "the gallery did not return to the editor");
      }
      const std::vector<qm::Thumbnail*> entries = qm::ThumbnailGrid::shown(*preview.CharCardsContainer);
      // The thumbnails on show must match the stored custom deck in number, which catches a card
      // stored but not drawn, or drawn but not stored.
      expect(entries.size() == qm::SaveNum::instance().custom_deck.size(), "the editor lost a card");
      // The press may remove its thumbnail, so the pointers in this list are not used after it.
      if (!entries.empty()) entries.front()->pressed.emit();
      wait(0.1);
      preview._on_preview_blocker_pressed();
      expect(!preview.is_open(), "the editor did not close");
      ++counts_.panels;
    }
    for (int i = 0; i < 3 && !title_->main_menu->is_visible(); ++i) {
      eng::InputEvent e = cancel();
      table_.tree().push_input(e);
    }
    expect(title_->main_menu->is_visible(), "the set-up panel never gave the menu back");
  }

  // The collection: every category's page (every card tab), back each time, then
  // unlock-all, which leaves nothing locked.
  void collection() {
    qm::CollectionScreen& c = title_->collection;
    title_->collection_button->pressed.emit();
    expect(c.categories->is_visible(), "the collection did not open");
    c.collection_cards_button->pressed.emit();
    for (eng::Button* tab : c.type_buttons) {
      tab->pressed.emit();
      expect(!qm::ThumbnailGrid::shown(*c.card_grid).empty(), "a card tab showed nothing");
    }
    c.cards_back->pressed.emit();
    for (eng::Button* b : {c.collection_perks_button, c.collection_events_button,
                           c.collection_cursed_button, c.collection_pills_button}) {
      b->pressed.emit();
      // Perks, events and cursed share one grid and one back button; pills have their own of both.
      const bool pills = b == c.collection_pills_button;
      expect(!qm::ThumbnailGrid::shown(pills ? *c.pill_grid : *c.perk_grid).empty(),
             "a collection page showed nothing");
      (pills ? c.pills_back : c.perks_back)->pressed.emit();
      expect(c.categories->is_visible(), "a page's back button did not return");
    }
    // With everything unlocked already the button is disabled and the press is skipped; the check
    // below holds either way.
    if (!c.unlock_collections_button->is_disabled()) c.unlock_collections_button->pressed.emit();
    expect(c.unlock_collections_button->is_disabled(), "unlock-all collections left some locked");
    c.categories_close->pressed.emit();
    expect(!c.is_open() && title_->main_menu->is_visible(), "the collection did not close");
    ++counts_.panels;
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
  // Owned by the scene tree; set in run() and not to be used once its queue_free has been carried
  // out.
  qm::start_screen* title_ = nullptr;
  TitleCounts counts_;
};

}  // namespace

TitleCounts tour_title(Table& table, double step_s, std::string& fault) {
  return Tour(table, step_s, fault).run();
}

}  // namespace autoplay
