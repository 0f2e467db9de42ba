/*
 * Builds two separate overlays on the title screen and handles their buttons. The credits cover
 * and panel are shown and hidden together, and the main buttons go and come back with them through
 * the seams. The notice is built without its final layout, gets it the first time it shows, and
 * writes its seen marks to the meta file when closed. The build must come before anything opens or
 * closes, since those handlers use its controls unchecked.
 */
#include "game/title/title_notices.h"

#include <algorithm>

#include "engine/io/translation.h"
#include "engine/ui/button.h"
#include "engine/ui/control.h"
#include "engine/ui/rich_text_label.h"
#include "game/save/meta_file.h"
#include "game/title/title_panel_frame.h"

namespace qm {

namespace {

constexpr eng::Vec2 SCREEN = {1920.0f, 1080.0f};
// Closing the notice sets both keys; one that is missing, false or not a boolean is enough to
// count as unseen.
constexpr const char* SEEN_KEYS[] = {"update_036_booted", "update_040_booted"};

constexpr const char* CREDITS_TEXT =
    "[center]DESIGN AND PROGRAMMING\nTHE QUILLMORE TEAM\n\nMUSIC AND SOUND\nTHE QUILLMORE "
    "TEAM\n\nTHANK YOU FOR PLAYING";
constexpr const char* UPDATE_TEXT =
    "Version 1.1 brings the save slots, the history of finished runs, the language menu and "
    "the choice of candle colours. Thank you for trading with us!";

// Shared by both overlays. The label ignores the mouse, so it doesn't catch clicks on its text.
eng::RichTextLabel* add_text(eng::Control& parent, const std::string& text,
                             const std::string& name, eng::Vec2 position, eng::Vec2 size,
                             int font_size) {
  auto* label = parent.add_child_new<eng::RichTextLabel>(text, name);
  label->set_position(position);
  label->set_size(size);
  label->set_font_size(font_size);
  label->set_autowrap(true);
  label->set_mouse_filter(eng::Control::MOUSE_FILTER_IGNORE);
  return label;
}

}  // namespace

void TitleNotices::build(eng::Control& screen) {
  // A click anywhere on the cover closes the credits.
  credits_coverer = screen.add_child_new<eng::Button>("", "CreditsCoverer");
  credits_coverer->set_size(SCREEN);
  credits_coverer->set_modulate(eng::Color{1.0f, 1.0f, 1.0f, 0.35f});
  credits_coverer->set_focus_mode(eng::Control::FOCUS_NONE);
  credits_coverer->hide();
  credits_coverer->pressed.connect(&screen, [this] { _on_credits_coverer_pressed(); });
  credits_panel = add_title_panel(screen, "CreditsPanel", {560, 200}, {800, 640});
  // The panel is added over the cover, and ignoring the mouse keeps it from taking clicks meant to
  // close the credits.
  credits_panel->set_mouse_filter(eng::Control::MOUSE_FILTER_IGNORE);
  credits_title = add_text(*credits_panel, "[center]" + eng::tr("CREDITS"), "CreditsTitle", {20, 30},
                           {760, 60}, 44);
  // The word is replaced after translation, so a translated text without GAMES is shown unchanged.
  std::string subtitle = eng::tr("QUILLMORE GAMES");
  // The studio goes by its new name.
  if (auto at = subtitle.find("GAMES"); at != std::string::npos) subtitle.replace(at, 5, "STUDIO");
  credits_subtitle = add_text(*credits_panel, "[center]" + subtitle, "CreditsSubtitle", {20, 100},
                              {760, 40}, 28);
  add_text(*credits_panel, eng::tr(CREDITS_TEXT), "CreditsText", {40, 170}, {720, 440}, 26);
  // The cover closes the panel too, but nothing on it says so: the corner X does.
  credits_close = add_title_button(*credits_panel, "X", "CreditsClose", {800 - 80, 16}, {64, 64});
  credits_close->pressed.connect(&screen, [this] { _on_credits_coverer_pressed(); });

  update_notice = add_title_panel(screen, "UpdateNotice", {560, 240}, {800, 400});
  title_frame = update_notice->add_child_new<eng::Control>("TitleFrame");
  title_frame->set_position({20, 15});
  title_frame->set_size({760, 50});
  add_text(*title_frame, "[center]" + eng::tr("WHAT'S NEW"), "UpdateTitle", {}, {760, 50}, 36);
  message_frame = update_notice->add_child_new<eng::Control>("MessageFrame");
  message_frame->set_position({30, 75});
  message_frame->set_size({740, 200});
  message = add_text(*message_frame, eng::tr(UPDATE_TEXT), "UpdateMessage", {}, {740, 200}, 24);
  // Has no position yet: setup_error puts the row below the message once the text's height is
  // known.
  links_row = update_notice->add_child_new<eng::Control>("LinksRow");
  links_row->set_size({740, 56});
  close_button = links_row->add_child_new<eng::Button>(eng::tr("CLOSE"), "CloseButton");
  close_button->set_position({270, 0});
  close_button->set_size({200, 56});
  close_button->set_font_size(26);
  close_button->pressed.connect(&screen, [this] { _on_close_button_pressed(); });

  update_log_button = screen.add_child_new<eng::Button>(eng::tr("UPDATES"), "UpdateLogButton");
  update_log_button->set_position({1260, 1000});
  update_log_button->set_size({196, 56});
  update_log_button->set_font_size(24);
  update_log_button->pressed.connect(&screen, [this] { _on_update_log_button_pressed(); });
}

void TitleNotices::_on_credits_button_pressed() {
  if (seams.play_sound) seams.play_sound("click");
  credits_coverer->show();
  credits_panel->show();
  if (seams.hide_main_buttons) seams.hide_main_buttons();
  // The keys and the pad land on the way out, not on the hidden menu.
  if (seams.is_controller && seams.is_controller()) credits_close->grab_focus();
}

void TitleNotices::_on_credits_coverer_pressed() {
  credits_coverer->hide();
  credits_panel->hide();
  if (seams.show_main_buttons) seams.show_main_buttons();
}

void TitleNotices::_on_credits_button_mouse_entered() {
  if (seams.play_sound) seams.play_sound("hover");
}

bool TitleNotices::credits_open() const {
  return credits_panel && credits_panel->is_visible();
}

// Works downwards from the measured message. With a content height of 100, the message takes 107
// and ends at 75 + 107 = 182, the links row starts at 202, and the notice needs 202 + 56 + 15 =
// 273, which wins over the 30 + 50 + 107 = 187 of title and message.
void TitleNotices::setup_error() {
  const float message_h = message->get_content_height() + MESSAGE_PAD;
  message->set_size({message->get_size().x, message_h});
  message_frame->set_size({message_frame->get_size().x, message_h});
  const float bottom = message_frame->get_position().y + message_h;
  links_row->set_position({30, bottom + LINKS_GAP});
  const float notice_h = NOTICE_PAD + title_frame->get_size().y + message_h;
  // The links row must stay on the notice's face.
  const float needed = links_row->get_position().y + links_row->get_size().y + 15;
  update_notice->set_size({update_notice->get_size().x, std::max(notice_h, needed)});
  // The panel's backing is found by child name and resized to match: for a notice of 800 by 273,
  // Border takes the full size and Face 792 by 265. Renaming those children would leave them at
  // their old size.
  for (eng::Node* child : update_notice->get_children())
    if (auto* face = dynamic_cast<eng::Control*>(child);
        face && (face->get_name() == "Border" || face->get_name() == "Face"))
      face->set_size(update_notice->get_size() -
                     (face->get_name() == "Face" ? eng::Vec2{8, 8} : eng::Vec2{}));
}

void TitleNotices::show_notice() {
  // Sized when first shown: most starts never show it.
  if (!sized_) setup_error();
  sized_ = true;
  update_notice->show();
}

// When the meta file's status is not Ok, the notice stays hidden.
void TitleNotices::show_if_unseen() {
  bool unseen = false;
  // The flag is captured by reference and tested right after the call, so the callback has to run
  // before look returns.
  MetaFile::look([&unseen](eng::ReadStatus status, const MetaFile::Json& data) {
    if (status != eng::ReadStatus::Ok) return;
    for (const char* key : SEEN_KEYS) {
      auto it = data.find(key);
      if (it == data.end() || !it->is_boolean() || !it->get<bool>()) unseen = true;
    }
  });
  if (unseen) show_notice();
}

void TitleNotices::_on_update_log_button_pressed() {
  show_notice();
}

void TitleNotices::_on_close_button_pressed() {
  update_notice->hide();
  // The marks are written on closing, not on showing, so an unseen notice left open at exit comes
  // back at the next start.
  MetaFile::edit([](MetaFile::Json& data) {
    for (const char* key : SEEN_KEYS) data[key] = true;
  });
}

bool TitleNotices::notice_shown() const {
  return update_notice && update_notice->is_visible();
}

}  // namespace qm
