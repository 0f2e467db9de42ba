#include "game/title/history_window.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <string>
#include <string_view>

#include "engine/core/tween.h"
#include "engine/io/files.h"
#include "engine/io/json_file.h"
#include "engine/io/log.h"
#include "engine/io/translation.h"
#include "engine/render/renderer.h"
#include "engine/ui/color_rect.h"
#include "engine/ui/label.h"
#include "engine/ui/rich_text_label.h"
#include "engine/ui/scroll_container.h"
#include "engine/ui/style_box.h"
#include "engine/ui/texture_rect.h"
#include "engine/ui/ui_theme.h"
#include "engine/ui/vbox_container.h"
#include "game/core/game_numbers.h"
#include "game/save/meta_file.h"
#include "game/save/run_archive.h"
#include "game/title/save_num.h"
#include "game/title/title_panel_frame.h"

namespace qm {

namespace {

constexpr std::size_t ID_DIGITS = 14;
constexpr float ROW_H = 154;
constexpr float ROW_W = 900;
constexpr float ROW_GAP = 10;  // the list's separation

// The list calls the window each frame, so rows scrolled near the view get filled
// before the frame is drawn.
class HistoryList : public eng::VBoxContainer {
 public:
  explicit HistoryList(std::function<void()> each_frame)
      : eng::VBoxContainer("HistoryList"), each_frame_(std::move(each_frame)) {}
  void _process(double) override { each_frame_(); }

 private:
  std::function<void()> each_frame_;
};

eng::RichTextLabel* add_line(eng::Control& parent, const std::string& name, eng::Vec2 position,
                             eng::Vec2 size, int font_size) {
  auto* label = parent.add_child_new<eng::RichTextLabel>("", name);
  label->set_position(position);
  label->set_size(size);
  label->set_font_size(font_size);
  label->set_mouse_filter(eng::Control::MOUSE_FILTER_IGNORE);
  return label;
}

bool is_run_id(std::string_view name) {
  return name.size() == ID_DIGITS &&
         std::all_of(name.begin(), name.end(), [](char c) { return c >= '0' && c <= '9'; });
}

double count_of(const SaveJson::Json& meta, const char* key) {
  auto it = meta.find(key);
  return it != meta.end() && it->is_number() ? it->get<double>() : 0.0;
}

// What a row and its preview read of a run's record. A record holds some three hundred
// keys; building only these leaves most of opening the history undone.
constexpr std::array<std::string_view, 7> SHOWN_KEYS = {
    "portrait_id", "has_won", "today_rework_day", "difficulty", "cur_version",
    "full_deck",   "all_passive_indexes"};

struct ShownRecord {
  SaveJson::Json record = SaveJson::Json::object();
  bool readable = false;  // the file is a dictionary with at least one key
};

// SaveJson::read_dictionary of the archived run, with the same console errors, keeping
// only the shown keys: the whole text is still checked, the rest is not built.
ShownRecord read_shown_record(const std::string& path) {
  ShownRecord shown;
  const eng::TextRead file = eng::read_text(path);
  if (!file.ok()) {
    const char* reason = file.status == eng::ReadStatus::Missing    ? "not found"
                         : file.status == eng::ReadStatus::TooLarge ? "too large"
                                                                    : "unreadable";
    eng::log_error("Cannot open save: " + path + " (error " + reason + ")");
    return shown;
  }
  int keys = 0;
  bool kept = true;  // whether the top-level entry being read is shown
  const SaveJson::Json::parser_callback_t pick =
      [&](int depth, SaveJson::Json::parse_event_t event, SaveJson::Json& parsed) {
        if (depth != 1) return true;
        if (event == SaveJson::Json::parse_event_t::key) {
          ++keys;
          const std::string& key = parsed.get_ref<const std::string&>();
          kept = std::find(SHOWN_KEYS.begin(), SHOWN_KEYS.end(), key) != SHOWN_KEYS.end();
          return kept;
        }
        // A list or dictionary under a key not shown is read past, not built.
        if (event == SaveJson::Json::parse_event_t::object_start ||
            event == SaveJson::Json::parse_event_t::array_start)
          return kept;
        return true;
      };
  SaveJson::Json parsed = SaveJson::Json::value_t::discarded;
  if (eng::json_depth_within(file.text, eng::MAX_JSON_DEPTH))
    parsed = SaveJson::Json::parse(file.text.begin(), file.text.end(), pick,
                                   /*allow_exceptions=*/false);
  if (parsed.is_discarded() || !parsed.is_object()) {
    eng::log_error("Invalid save JSON: " + path);
    return shown;
  }
  // The decoder's own value: read_back gives it the decoding's number kinds and rules.
  std::optional<SaveJson::Json> value = SaveJson::read_back(std::move(parsed));
  if (!value) {
    // Not expected of a decoded value; the whole read then answers.
    shown.record = SaveJson::read_dictionary(path);
    shown.readable = !shown.record.empty();
    return shown;
  }
  shown.record = std::move(*value);
  shown.readable = keys > 0;
  return shown;
}

}  // namespace

// ---- A row ----

history_box::history_box() : Button("", "history_box") {
  set_custom_minimum_size({ROW_W, ROW_H});
  portrait = add_child_new<eng::TextureRect>("Portrait");
  portrait->set_ignore_texture_size(true);
  portrait->set_position({12, 12});
  portrait->set_size({ROW_H - 24, ROW_H - 24});
  portrait->set_mouse_filter(eng::Control::MOUSE_FILTER_IGNORE);
  // The cover over the portrait column: it rolls up while the row is hovered.
  cover_box = add_child_new<eng::ColorRect>(eng::Color::rgb8(24, 29, 38), "CoverBox");
  cover_box->set_size({ROW_H, COVERED_H});
  cover_box->set_mouse_filter(eng::Control::MOUSE_FILTER_IGNORE);
  day_line = add_line(*this, "DayLog", {20, 12}, {ROW_W - 40, 30}, 24);
  difficulty_line = add_line(*this, "DiffLog", {20, 44}, {ROW_W - 40, 30}, 24);
  version_line = add_line(*this, "VersionLog", {20, 76}, {ROW_W - 40, 30}, 20);
  status_line = add_line(*this, "Status", {20, 108}, {ROW_W - 40, 34}, 28);
  date_line = add_line(*this, "Date", {ROW_H + 10, 108}, {300, 34}, 22);
  // A dimming over the whole row while it waits to be hovered.
  click_overlay = add_child_new<eng::ColorRect>(eng::Color{0, 0, 0, 0.25f}, "ClickOverlay");
  click_overlay->set_size({ROW_W, ROW_H});
  click_overlay->set_mouse_filter(eng::Control::MOUSE_FILTER_IGNORE);
  mouse_entered.connect(this, [this] { _on_mouse_entered(); });
  mouse_exited.connect(this, [this] { _on_mouse_exited(); });
  focus_entered.connect(this, [this] { _on_focus_entered(); });
  focus_exited.connect(this, [this] { leave(); });
  // A scroll of the list moves the rows from under the panel.
  gui_input.connect(this, [this](eng::InputEvent& e) {
    const bool scroll = e.kind == eng::InputEvent::Kind::MouseWheel || e.is_action("scroll_up") ||
                        e.is_action("scroll_down");
    if (preview && scroll) preview->hide();
  });
  set_disabled(true);  // until its archive has been read
}

std::string history_box::portrait_of(int portrait_id) {
  constexpr int PORTRAITS = 11;
  const int n = portrait_id >= 1 && portrait_id <= PORTRAITS ? portrait_id : 1;
  return "Graphics/Portraits/TempPort" + std::to_string(n) + ".png";
}

eng::Color history_box::frame_tint(DrawMode mode) {
  if (mode == DRAW_PRESSED || mode == DRAW_HOVER_PRESSED) return eng::Color::rgb8(0x00, 0xa1, 0x59);
  return eng::Color::rgb8(0x5b, 0xff, 0xa0);
}

void history_box::_draw(eng::Renderer& renderer) {
  if (!promoted_) {
    Button::_draw(renderer);
    return;
  }
  const eng::UiTheme& t = get_theme();
  const DrawMode mode = get_draw_mode();
  const bool pressed = mode == DRAW_PRESSED || mode == DRAW_HOVER_PRESSED;
  eng::StyleBox style;
  style.bg_color = (pressed                ? t.button_pressed_color
                    : mode == DRAW_HOVER ? t.button_hover_color
                                         : t.button_color) *
                   frame_tint(mode);
  style.border_color = t.button_border_color * frame_tint(mode);
  style.border_width = t.border_width;
  const eng::Rect2 box{{}, get_size()};
  style.draw(renderer, box);
  if (has_focus()) renderer.draw_outline(box, t.focus_color * focus_tint(), t.border_width);
}

void history_box::set_mouse_in(bool in) {
  mouse_in_ = in;
  if (cover_tween_) cover_tween_->kill();
  if (!in) click_overlay->show();
  const float to = in ? 0.0f : COVERED_H;
  if (!is_inside_tree()) {
    cover_box->set_size({cover_box->get_size().x, to});
    click_overlay->set_visible(!in);
    return;
  }
  // The title runs on real time: the roll keeps its length at every game speed.
  cover_tween_ = create_tween();
  cover_tween_->set_ignore_time_scale(true).set_trans(eng::TRANS_EXPO);
  cover_tween_->tween_method<float>(
      this, [this](float h) { cover_box->set_size({cover_box->get_size().x, h}); },
      cover_box->get_size().y, to, in ? UNCOVER_S : COVER_S);
  if (in)
    cover_tween_->tween_callback(this, [this] {
      click_overlay->hide();
      if (hover_sound) hover_sound();
    });
}

void history_box::_on_mouse_entered() {
  if (pad_focus) return;
  fill();  // a row the pointer reaches is in view, so filled already but for a jump
  set_mouse_in(true);
  const int serial = ++hover_serial_;
  if (preview) preview->place(get_global_rect());
  if (!readable_ || !preview || !is_inside_tree()) return;
  // Shown only to a pointer that stays: five looks, a tenth of a second apart.
  auto wait = create_tween();
  wait->set_ignore_time_scale(true);
  for (int i = 0; i < PREVIEW_CHECKS; ++i) {
    wait->tween_interval(PREVIEW_CHECK_S);
    wait->tween_callback(this, [this, serial, last = i == PREVIEW_CHECKS - 1] {
      if (!mouse_in_) ++hover_serial_;
      if (last && serial == hover_serial_) show_preview();
    });
  }
}

void history_box::_on_mouse_exited() {
  if (pad_focus) return;
  leave();
}

void history_box::_on_focus_entered() {
  // The list scrolls first, so the panel opens beside where the row ends up.
  for (eng::Node* n = get_parent(); n; n = n->get_parent())
    if (auto* scroll = dynamic_cast<eng::ScrollContainer*>(n)) {
      scroll->ensure_control_visible(*this);
      break;
    }
  if (!readable_ || !preview) return;
  ++hover_serial_;  // no delayed build on top of this one
  preview->place(get_global_rect());
  show_preview();
  set_mouse_in(true);
}

void history_box::leave() {
  ++hover_serial_;
  set_mouse_in(false);
  if (preview) preview->clear();
}

void history_box::show_preview() {
  if (preview) preview->show_for(parsed_save);
}

std::string history_box::date_text(std::string_view id) {
  if (id.size() < 8) return std::string(id);
  return std::string(id.substr(0, 4)) + " / " + std::string(id.substr(4, 2)) + " / " +
         std::string(id.substr(6, 2));
}

std::string history_box::difficulty_name(int difficulty) {
  const auto& table = SaveNum::instance().all_difficulties;
  const auto row = table.find(std::to_string(difficulty));
  return row != table.end() ? eng::tr(row->second.name) : std::string();
}

void history_box::set_archive(const std::string& myid) { id = myid; }

void history_box::setup_save(const std::string& myid) {
  set_archive(myid);
  fill();
}

void history_box::fill() {
  if (filled_) return;
  filled_ = true;
  ShownRecord shown = read_shown_record(RunArchive::run_file(std::stoll(id)));
  parsed_save = std::move(shown.record);
  readable_ = shown.readable;
  if (!readable_) {
    date_line->set_text("[center]" + date_text(id));
    return;
  }
  set_disabled(false);
  const auto portrait_id = parsed_save.find("portrait_id");
  portrait->set_texture_path(portrait_of(
      portrait_id != parsed_save.end() && portrait_id->is_number_integer() ? portrait_id->get<int>()
                                                                           : 1));
  const auto won_it = parsed_save.find("has_won");
  const bool won = won_it != parsed_save.end() && won_it->is_boolean() && won_it->get<bool>();
  const std::string color = won ? "[right][color=green]" : "[right][color=red]";
  const auto num = [this](const char* key) {
    auto it = parsed_save.find(key);
    return it != parsed_save.end() && it->is_number() ? it->get<double>() : 0.0;
  };
  day_line->set_text(eng::tr(color + "DAY ") + GameNumbers::text(num("today_rework_day")));
  difficulty_line->set_text(color +
                            difficulty_name(static_cast<int>(std::lround(num("difficulty")))));
  const auto version = parsed_save.find("cur_version");
  version_line->set_text(color + (version != parsed_save.end() && version->is_string()
                                      ? version->get<std::string>()
                                      : std::string("OVERFLOW")));
  date_line->set_text((won ? "[center][color=green]" : "[center][color=red]") + date_text(id));
  status_line->set_text(eng::tr(won ? "[right][color=green]PROMOTED" : "[right][color=red]FIRED"));
  promoted_ = won;
}

void history_box::_pressed() {
  if (is_disabled() || !readable_) return;
  SaveNum::instance().archive_id = std::stoll(id);
  if (open_run) open_run();
}

// ---- The window ----

std::vector<std::string> HistoryWindow::archive_ids() {
  std::vector<std::string> ids;
  for (const eng::DirEntry& e : eng::list_dir(RunArchive::FOLDER))
    if (e.is_dir && is_run_id(e.name)) ids.push_back(e.name);
  // Equal lengths, so the text order is the numeric one.
  std::sort(ids.begin(), ids.end(), std::greater<>());
  return ids;
}

std::string HistoryWindow::summary_text(double wins, double losses) {
  const double rate =
      wins + losses > 0 ? std::round(wins / (wins + losses) * 100.0 * 10.0) / 10.0 : 0.0;
  return "[right]" + GameNumbers::text(wins) + eng::tr(" WINS ") + GameNumbers::text(losses) +
         eng::tr(" LOSSES") + eng::tr(" (WIN RATE: ") + GameNumbers::text(rate) + "%)";
}

void HistoryWindow::build(eng::Control& screen) {
  panel = add_title_panel(screen, "HistoryWindow", {460, 80}, {1000, 920});
  summary = add_line(*panel, "Summary", {40, 24}, {920, 40}, 24);
  empty_notice = panel->add_child_new<eng::Label>(eng::tr("NO FINISHED RUNS YET"), "EmptyNotice");
  empty_notice->set_position({0, 400});
  empty_notice->set_size({1000, 50});
  empty_notice->set_font_size(32);
  empty_notice->set_horizontal_alignment(eng::HORIZONTAL_ALIGNMENT_CENTER);
  scroll = panel->add_child_new<eng::ScrollContainer>("HistoryScroll");
  scroll->set_position({40, 80});
  scroll->set_size({930, 730});
  list = static_cast<eng::VBoxContainer*>(
      scroll->add_child(std::make_unique<HistoryList>([this] { fill_near_view(); })));
  list->set_separation(ROW_GAP);

  const auto button = [this, &screen](const std::string& text, const std::string& name,
                                      float x, std::function<void()> on_press) {
    auto* b = panel->add_child_new<eng::Button>(eng::tr(text), name);
    b->set_position({x, 836});
    b->set_size({280, 60});
    b->set_font_size(24);
    b->pressed.connect(&screen, std::move(on_press));
    return b;
  };
  delete_history_button = button("DELETE HISTORY", "DeleteHistoryButton", 40,
                                 [this] { _on_delete_history_button_pressed(); });
  reset_winrate_button = button("RESET WIN RATE", "ResetWinrateButton", 360,
                                [this] { _on_reset_winrate_button_pressed(); });
  close_history_button = button("CLOSE", "CloseHistoryButton", 680,
                                [this] { _on_close_history_button_pressed(); });
  preview.build(screen);
}

bool HistoryWindow::is_open() const { return panel && panel->is_visible(); }

void HistoryWindow::fill_row(std::size_t index) {
  history_box* row = rows_[index];
  if (row->filled()) return;
  row->fill();
}

void HistoryWindow::fill_near_view() {
  if (rows_.empty() || !is_open()) return;
  const std::size_t n = rows_.size();
  // Every row is ROW_H tall with ROW_GAP between, so the view's rows follow from the
  // scroll alone, laid out or not.
  constexpr float PITCH = ROW_H + ROW_GAP;
  const float top = scroll->get_scroll_vertical();
  const float height = std::max(scroll->get_size().y, PITCH);
  const auto page = static_cast<std::size_t>(std::ceil(height / PITCH));
  const auto first_seen = static_cast<std::size_t>(std::max(top, 0.0f) / PITCH);
  const auto last_seen = static_cast<std::size_t>((std::max(top, 0.0f) + height) / PITCH);
  const std::size_t from = first_seen > page ? first_seen - page : 0;
  const std::size_t to = std::min(last_seen + page, n - 1);
  for (std::size_t i = from; i <= to; ++i) fill_row(i);
  // Onwards to the first readable row each way: the one a move past the filled rows
  // reaches.
  const auto fill_to_readable = [&](std::size_t i, int step) {
    for (; i < n; i += static_cast<std::size_t>(step)) {
      fill_row(i);
      if (rows_[i]->readable()) return;
    }
  };
  if (to + 1 < n) fill_to_readable(to + 1, 1);
  if (from > 0) fill_to_readable(from - 1, -1);
  // The focus cycle wraps from the window's buttons to the first and the last row.
  fill_to_readable(0, 1);
  fill_to_readable(n - 1, -1);
}

void HistoryWindow::_on_history_button_pressed() {
  if (seams.play_sound) seams.play_sound("click");
  if (seams.hide_main_buttons) seams.hide_main_buttons();
  if (!rows().empty()) return;
  if (!eng::make_dir(RunArchive::FOLDER) || !eng::is_dir(RunArchive::FOLDER)) {
    eng::log_error("Could not open folder");
    // The title stays usable without the window.
    if (seams.show_main_buttons) seams.show_main_buttons();
    return;
  }
  const std::vector<std::string> ids = archive_ids();
  panel->show();
  empty_notice->set_visible(ids.empty());
  scroll->set_visible(!ids.empty());
  const bool pad = seams.is_controller && seams.is_controller();
  rows_.reserve(ids.size());
  for (const std::string& name : ids) {
    auto* row = list->add_child_new<history_box>();
    row->open_run = seams.open_run;
    row->preview = &preview;
    row->pad_focus = pad;
    if (seams.play_sound) row->hover_sound = [this] { seams.play_sound("hover"); };
    row->set_archive(name);
    row->set_name("history_box" + name);  // unique, so the neighbours below can name it
    rows_.push_back(row);
  }
  // Up and down go from row to row: the nearest control on screen below a row that
  // stands over a damaged (disabled) one would be the buttons under the list, not the
  // next run. A disabled neighbour is passed over to the one after it.
  for (std::size_t i = 0; i + 1 < rows_.size(); ++i) {
    rows_[i]->set_focus_neighbor(eng::Control::SIDE_BOTTOM, "../" + rows_[i + 1]->get_name());
    rows_[i + 1]->set_focus_neighbor(eng::Control::SIDE_TOP, "../" + rows_[i]->get_name());
  }
  // Opened at the newest run, its first page filled before the first picture.
  scroll->set_scroll_vertical(0);
  fill_near_view();
  double wins = 0, losses = 0;
  // Nothing readable counts as none.
  MetaFile::look([&](eng::ReadStatus, const MetaFile::Json& meta) {
    wins = count_of(meta, "win_count");
    losses = count_of(meta, "lose_count");
  });
  summary->set_text(summary_text(wins, losses));
  if (seams.fit_summary) seams.fit_summary(*summary);
  // A pointer previews what it rests on; only the pad starts on the newest run.
  if (ids.empty())
    delete_history_button->grab_focus();
  else if (pad)
    rows().front()->grab_focus();
}

void HistoryWindow::free_rows() {
  for (history_box* row : rows_) list->remove_child(row);
  rows_.clear();
  preview.clear();
}

void HistoryWindow::_on_close_history_button_pressed() {
  free_rows();
  panel->hide();
  if (seams.show_main_buttons) seams.show_main_buttons();
}

// The pop-up asks; the window goes at once, and the pop-up's answer brings the menu back.
void HistoryWindow::ask(const std::string& title, const std::string& text, bool reset) {
  if (seams.ask) seams.ask(title, text, reset);
  free_rows();
  panel->hide();
}

void HistoryWindow::_on_delete_history_button_pressed() {
  ask("DELETE ALL HISTORY",
      "DO YOU REALLY WISH TO DELETE ALL HISTORY? \nTHIS WILL DELETE ALL ARCHIVED GAME FILES.", false);
}

void HistoryWindow::_on_reset_winrate_button_pressed() {
  ask("RESET WIN RATE", "DO YOU REALLY WISH TO RESET WIN RATE? \nTHIS WILL RESET GAME COUNT TO ZERO.",
      true);
}

}  // namespace qm
