/*
 * Works through a list of queue keys, whose front is the alert being announced. Collecting fills
 * the list from the meta file; popup_next_alert raises the blocker and starts the delay, whose
 * timeout calls present to show the front entry's message. Confirming takes the front off, writes
 * its unlock to the file, passes the new lock state on, and then either starts the next alert or
 * lowers the blocker. build has to run first, since present does nothing without a panel.
 */
#include "game/title/unlock_alerts.h"

#include <algorithm>
#include <charconv>
#include <optional>

#include "engine/core/timer.h"
#include "engine/io/log.h"
#include "engine/io/translation.h"
#include "engine/ui/button.h"
#include "engine/ui/color_rect.h"
#include "engine/ui/control.h"
#include "engine/ui/rich_text_label.h"
#include "game/save/meta_file.h"
#include "game/save/meta_file_migration.h"
#include "game/title/save_num.h"

namespace qm {
namespace {

using Json = MetaFile::Json;

// Accepts the text only when all of it is one int: "1001" gives 1001, while "", "12a" and a number
// too big for int give nothing.
std::optional<int> number(const std::string& text) {
  int n = 0;
  auto res = std::from_chars(text.data(), text.data() + text.size(), n);
  if (res.ec != std::errc() || res.ptr != text.data() + text.size()) return std::nullopt;
  return n;
}

// The pointer returned points into `data`, so it may be used only while that document lives, here
// inside the look callback. A missing queue, a missing id or an entry that is no object gives
// null.
const Json* queue_entry(const Json& data, const std::string& id) {
  auto queue = data.find("ach_queue_dic");
  if (queue == data.end() || !queue->is_object()) return nullptr;
  auto entry = queue->find(id);
  return entry != queue->end() && entry->is_object() ? &*entry : nullptr;
}

// A missing key or a value that is no text reads as an empty string, so a malformed entry does not
// make the typed read throw.
std::string text_of(const Json& entry, const char* key) {
  auto found = entry.find(key);
  return found != entry.end() && found->is_string() ? found->get<std::string>() : std::string();
}

// An entry's `id` as the lock keys spell it, falling back on its key in the queue.
std::string id_of(const Json& entry, const std::string& key) {
  auto found = entry.find("id");
  if (found != entry.end() && found->is_number_integer())
    return std::to_string(found->get<long long>());
  return key;
}

}  // namespace

SaveNum& UnlockAlerts::choice() const {
  return save_num ? *save_num : SaveNum::instance();
}

void UnlockAlerts::build(eng::Control& screen) {
  blocker = screen.add_child_new<eng::Button>("", "AchBlocker");
  blocker->set_position({0, 0});
  blocker->set_size({1920, 1080});
  blocker->set_modulate(eng::Color{1.0f, 1.0f, 1.0f, 0.35f});
  // Without this, keyboard or pad focus could land on the blocker instead of the confirm button.
  blocker->set_focus_mode(eng::Control::FOCUS_NONE);
  blocker->hide();

  panel = screen.add_child_new<eng::Control>("AchPopup");
  panel->set_position({610, 340});
  panel->set_size({700, 400});
  auto* border = panel->add_child_new<eng::ColorRect>(eng::Color::rgb8(214, 178, 70), "Border");
  border->set_size(panel->get_size());
  auto* frame = panel->add_child_new<eng::ColorRect>(eng::Color::rgb8(14, 20, 30), "Frame");
  frame->set_position({4, 4});
  frame->set_size(panel->get_size() - eng::Vec2{8, 8});
  auto* title =
      panel->add_child_new<eng::RichTextLabel>("[center]" + eng::tr("UNLOCKED!"), "Title");
  title->set_position({20, 30});
  title->set_size({660, 60});
  title->set_font_size(40);
  description = panel->add_child_new<eng::RichTextLabel>("", "AchDesc");
  description->set_position({40, 120});
  description->set_size({620, 160});
  description->set_font_size(28);
  confirm_button = panel->add_child_new<eng::Button>(eng::tr("OK"), "AchConfirmButton");
  confirm_button->set_position({250, 300});
  confirm_button->set_size({200, 64});
  confirm_button->set_font_size(32);
  // The handler captures `this`, as the timer's does below, so this object has to stay at its
  // address for as long as either can fire.
  confirm_button->pressed.connect(&screen, [this] { _on_achievement_confirm_button_pressed(); });
  panel->hide();

  delay_ = screen.add_child_new<eng::Timer>("AchDelay");
  delay_->set_one_shot(true);
  // Real time, so the wait is the same at every game speed.
  delay_->set_clock(eng::Clock::REAL);
  delay_->timeout.connect(&screen, [this] { present(); });
}

// Appends without clearing the list, so a second call before the alerts are confirmed would list
// the same keys twice. A failed read or a file with no queue adds nothing.
void UnlockAlerts::collect() {
  MetaFile::look([this](eng::ReadStatus status, const Json& data) {
    if (status != eng::ReadStatus::Ok) return;
    auto queue = data.find("ach_queue_dic");
    if (queue == data.end() || !queue->is_object()) return;
    for (auto it = queue->begin(); it != queue->end(); ++it)
      if (it->is_object() && MetaFileMigration::queued_state(*it) == 1)
        queued_alerts.push_back(it.key());
  });
}

bool UnlockAlerts::is_blocking() const {
  return blocker && blocker->is_visible();
}

bool UnlockAlerts::is_panel_shown() const {
  return panel && panel->is_visible();
}

void UnlockAlerts::queue_unlock_all() {
  for (const char* id : {"2", "3", "4", "5", "6", "7", "1001", "1002", "1003", "1004", "1005"})
    queued_alerts.emplace_back(id);
  popup_next_alert();
}

void UnlockAlerts::popup_next_alert() {
  if (queued_alerts.empty()) return;
  // The blocker goes up before the wait, so the screen is already closed during the delay.
  if (blocker) blocker->show();
  // The timer is started only inside the scene tree; otherwise the alert is shown at once, with no
  // wait.
  if (delay_ && delay_->is_inside_tree())
    delay_->start(ALERT_DELAY_S);
  else
    present();
}

void UnlockAlerts::present() {
  // Checked again here because the list may have changed while the delay ran.
  if (queued_alerts.empty() || !panel) return;
  if (seams.play_sound) seams.play_sound("alert");
  panel->show();
  std::optional<std::string> message;
  MetaFile::look([&](eng::ReadStatus status, const Json& data) {
    if (status != eng::ReadStatus::Ok) return;
    if (const Json* entry = queue_entry(data, queued_alerts.front()))
      message = text_of(*entry, "unlock_message");
  });
  // `message` stays unset when the read fails or the entry is gone; the alert then appears with an
  // empty text and can still be confirmed.
  description->set_text(message ? eng::tr(*message) : std::string());
  if (seams.show_open_characters) seams.show_open_characters();
  // Keyboard players need the focus there as much as pad players do.
  confirm_button->grab_focus();
}

void UnlockAlerts::_on_achievement_confirm_button_pressed() {
  // A press with nothing queued changes nothing, so the code below can rely on a front entry.
  if (queued_alerts.empty()) return;
  if (panel) panel->hide();
  // Copied, not referenced: the erase on the next line would leave a reference to the front
  // pointing at the wrong element.
  const std::string id = queued_alerts.front();
  queued_alerts.erase(queued_alerts.begin());

  std::optional<int> opened_difficulty;
  const bool saved = MetaFile::edit([&](Json& data) {
    auto queue = data.find("ach_queue_dic");
    if (queue == data.end() || !queue->is_object()) return;
    auto entry = queue->find(id);
    if (entry == queue->end() || !entry->is_object()) return;
    (*entry)["is_queued"] = 2;
    const std::string type = text_of(*entry, "type");
    const std::string entry_id = id_of(*entry, id);
    // A CHARACTER entry with id 3 clears "char3_locked" and is then done, as the rest is for META
    // entries.
    if (type == "CHARACTER") data["char" + entry_id + "_locked"] = false;
    if (type != "META") return;
    data["meta" + entry_id + "_locked"] = false;
    // With id 1003, "meta1003_locked" is cleared above, the difficulty becomes 3, and
    // difficulty_status["3"]["lock_status"] is set to false below. Ids that open no difficulty
    // stop after the meta lock.
    if (std::optional<int> n = number(entry_id)) opened_difficulty = difficulty_of(*n);
    if (!opened_difficulty) return;
    const std::string key = std::to_string(*opened_difficulty);
    Json& status = data["difficulty_status"];
    // Anything here that is no object is replaced by an empty one, since keyed access on a text or
    // a list would throw.
    if (!status.is_object()) status = Json::object();
    if (!status[key].is_object()) status[key] = Json::object();
    status[key]["lock_status"] = false;
  });
  if (!saved) eng::log_warn("Unlock alert " + id + " could not be recorded; it stays queued");

  // The difficulty is open on the set-up panel at once; the lock state follows the file.
  if (opened_difficulty) {
    // Looked up with find, so a difficulty the set-up panel does not list is left out and not
    // created.
    auto difficulty = choice().all_difficulties.find(std::to_string(*opened_difficulty));
    if (difficulty != choice().all_difficulties.end()) difficulty->second.lock_status = false;
  }
  // Read after the edit, so that the listener gets the locks with this unlock applied.
  const std::map<int, bool> locks = MetaFile::read_lock_state(choice());
  if (seams.char_lock_changed) seams.char_lock_changed(locks);

  // The blocker stays up from one alert to the next; only the last confirm reaches the lines that
  // lower it.
  if (!queued_alerts.empty()) {
    popup_next_alert();
    return;
  }
  if (blocker) blocker->hide();
  if (seams.all_confirmed) seams.all_confirmed();
}

std::optional<int> UnlockAlerts::difficulty_of(int entry_id) {
  if (entry_id == 999) return -1;
  // Both ends count: 1001 gives 1 and 1010 gives 10, while 1000 and 1011 give nothing.
  if (entry_id >= 1001 && entry_id <= 1010) return entry_id - 1000;
  return std::nullopt;
}

}  // namespace qm
