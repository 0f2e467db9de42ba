/*
 * Builds one hidden pop-out and fills it in two ways: as a read-only list of a character's cards
 * and perks, or as the editor of the custom lists, where each thumbnail carries the key of its
 * entry. The pressed handler opens it, moves a pad's focus inside and then takes the buttons
 * behind it out of the focus order. The ways of closing end in
 * _on_preview_hover_button_mouse_exited, which undoes all of this. build must run before the other
 * methods, because they use the controls and the SaveNum pointer it stores.
 */
#include "game/title/deck_preview.h"

#include <algorithm>
#include <set>

#include "engine/io/log.h"
#include "engine/io/translation.h"
#include "engine/ui/button.h"
#include "engine/ui/color_rect.h"
#include "engine/ui/grid_container.h"
#include "engine/ui/label.h"
#include "game/title/cus_deck_settings.h"
#include "game/title/save_num.h"
#include "game/title/title_panel_frame.h"

namespace qm {
namespace {

// With the size below, this leaves 160 at the sides and 90 above and below on a 1920 by 1080
// screen.
constexpr eng::Vec2 POP_OUT_AT = {160, 90};
constexpr eng::Vec2 POP_OUT_SIZE = {1600, 900};
constexpr float LIST_W = 960.0f;
// The pop-out's content keeps this far from its left and right edges.
constexpr float MARGIN = 40.0f;
constexpr float TITLE_Y = 24.0f;
constexpr float CLOSE_SIZE = 64.0f;
// Over everything else the title shows, below the collection (its gallery).
constexpr int POP_OUT_LAYER = 20;

// Accepts an id stored as an integer, a fraction or text: 12, 12.7 and "12" all give 12. A missing
// key, another type or text that stoi rejects gives 0, so one bad entry cannot stop the whole list
// from being shown.
int entry_id(const nlohmann::ordered_json& entry, const char* key) {
  const auto it = entry.find(key);
  if (it == entry.end()) return 0;
  if (it->is_number_integer()) return it->get<int>();
  if (it->is_number()) return static_cast<int>(it->get<double>());
  if (it->is_string()) {
    try {
      return std::stoi(it->get<std::string>());
    } catch (...) {
      return 0;
    }
  }
  return 0;
}

eng::Label* heading(eng::Control& parent, const std::string& text, const std::string& name,
                    eng::Vec2 at) {
  auto* l = parent.add_child_new<eng::Label>(text, name);
  l->set_position(at);
  l->set_size({600, 36});
  l->set_font_size(24);
  l->set_mouse_filter(eng::Control::MOUSE_FILTER_IGNORE);
  return l;
}

}  // namespace

void DeckPreview::build(eng::Control& setup_panel, eng::Vec2 button_at, eng::Control& screen,
                        SaveNum& save_num) {
  // The address is kept and the handlers below capture `this`, so both SaveNum and this object
  // must stay in place for as long as the controls can fire.
  save_num_ = &save_num;
  setup_panel_ = &setup_panel;
  preview_hover_button =
      add_title_button(setup_panel, eng::tr("DECK PREVIEW"), "PreviewHoverButton", button_at, {300, 64});
  preview_hover_button->pressed.connect(&setup_panel,
                                        [this] { _on_preview_hover_button_pressed(); });

  preview_blocker = screen.add_child_new<eng::Button>("", "PreviewBlocker");
  preview_blocker->flat = true;
  preview_blocker->set_size(screen.get_size());
  // The blocker only catches clicks outside the pop-out; a pad or keyboard must not land on a
  // button that covers the whole screen.
  preview_blocker->set_focus_mode(eng::Control::FOCUS_NONE);
  preview_blocker->set_z_index(POP_OUT_LAYER);
  preview_blocker->hide();
  auto* shade = preview_blocker->add_child_new<eng::ColorRect>(eng::Color{0, 0, 0, 0.6f}, "Shade");
  shade->set_size(screen.get_size());
  // The shade covers the blocker completely, so it has to let the mouse through for the blocker to
  // be pressed.
  shade->set_mouse_filter(eng::Control::MOUSE_FILTER_IGNORE);
  preview_blocker->pressed.connect(&screen, [this] { _on_preview_blocker_pressed(); });

  deck_preview = screen.add_child_new<eng::Control>("DeckPreview");
  deck_preview->set_position(POP_OUT_AT);
  deck_preview->set_size(POP_OUT_SIZE);
  deck_preview->set_z_index(POP_OUT_LAYER);
  deck_preview->hide();
  auto* backdrop =
      deck_preview->add_child_new<eng::ColorRect>(eng::Color::rgb8(14, 20, 32), "Backdrop");
  backdrop->set_size(POP_OUT_SIZE);
  backdrop->set_mouse_filter(eng::Control::MOUSE_FILTER_IGNORE);
  preview_frame = deck_preview->add_child_new<eng::Label>(eng::tr("STARTING DECK"), "PreviewFrame");
  preview_frame->set_position({MARGIN, TITLE_Y});
  preview_frame->set_size({800, 40});
  static_cast<eng::Label*>(preview_frame)->set_font_size(30);
  // On the title's line, its right edge on the margin.
  close_preview_button = add_title_button(*deck_preview, "X", "ClosePreviewButton",
                                          {POP_OUT_SIZE.x - MARGIN - CLOSE_SIZE, TITLE_Y},
                                          {CLOSE_SIZE, CLOSE_SIZE}, 28);
  close_preview_button->pressed.connect(deck_preview, [this] { _on_close_preview_button_pressed(); });

  cards_heading = heading(*deck_preview, eng::tr("CARDS"), "CardsHeading", {MARGIN, 90});
  // Each grid takes ownership of its thumbnail, whose type decides what the grid holds. The
  // thumbnail keeps the address of `host`, so later changes to `host` reach it without a rebuild
  // of the grid.
  const auto panel = [this](const char* name, eng::Rect2 area, std::unique_ptr<Thumbnail> t) {
    t->start_screen = &host;
    return ThumbnailGrid::build(*deck_preview, name, area, COLUMNS, 12, std::move(t));
  };
  CharCardsContainer =
      panel("CharCardsContainer", {{MARGIN, 134}, {LIST_W, 380}}, std::make_unique<temp_skill>());
  card_panel = CharCardsContainer->get_parent_control();
  perks_heading = heading(*deck_preview, eng::tr("PERKS"), "PerksHeading", {MARGIN, 540});
  CharPerksContainer =
      panel("CharPerksContainer", {{MARGIN, 584}, {LIST_W, 230}}, std::make_unique<temp_perk>());
  perk_panel = CharPerksContainer->get_parent_control();
  // The title's start-up fits both to 80 wide.
  custom_add_cards_button = add_title_button(*deck_preview, eng::tr("ADD CARDS"), "custom_add_cards_button",
                                   {LIST_W - 40, 84}, {80, 44}, 16);
  // Both add buttons end at x = 920 + 80 = 1000, the lists' right edge (40 + 960). This one ends
  // at y = 534 + 44 = 578, just above the perk list at 584.
  custom_add_perks_button = add_title_button(*deck_preview, eng::tr("ADD PERKS"), "custom_add_perks_button",
                                   {LIST_W - 40, 534}, {80, 44}, 16);
  custom_add_cards_button->pressed.connect(deck_preview,
                                           [this] { _on_custom_add_cards_button_pressed(); });
  custom_add_perks_button->pressed.connect(deck_preview,
                                           [this] { _on_custom_add_perks_button_pressed(); });

  cus_deck_settings = deck_preview->add_child_new<CusDeckSettings>(save_num);
  cus_deck_settings->set_position({LIST_W + 100, 110});
  cus_deck_settings->hide();

  host.update_custom_deck_display = [this] { update_custom_deck_display(); };
  host.update_custom_perk_display = [this] { update_custom_perk_display(); };
  // Goes through sound(), which looks the seam up at each call, so the seams may be filled after
  // build.
  host.play_sound = [this](const std::string& name) { sound(name); };
}

void DeckPreview::sound(const std::string& name) {
  if (seams.play_sound) seams.play_sound(name);
}

bool DeckPreview::controller() const {
  return seams.is_controller && seams.is_controller();
}

bool DeckPreview::is_open() const {
  // The null test makes this answer false before build has run.
  return deck_preview && deck_preview->is_visible();
}

void DeckPreview::update_button() {
  const bool custom = save_num_->current_char == CUSTOM_CHAR;
  // The arrow is part of the text handed to tr, so it belongs to the translation key.
  preview_hover_button->set_text(eng::tr(custom ? "\u25b6CUSTOMIZE" : "DECK PREVIEW"));
}

std::vector<int> DeckPreview::difficulty_perks(const SaveNum& save_num, int character,
                                               int difficulty) {
  // The ids arrive as text. One that stoi rejects is logged and skipped, and the others are still
  // returned in their order.
  std::vector<int> perks;
  for (const std::string& id : save_num.difficulty_perks(character, difficulty)) {
    try {
      perks.push_back(std::stoi(id));
    } catch (...) {
      eng::log_warn("Difficulty " + std::to_string(difficulty) + " names the perk \"" + id +
                    "\", which is no id");
    }
  }
  return perks;
}

// ---- The deck preview button ----

void DeckPreview::_on_preview_hover_button_pressed() {
  // An unconnected seam counts as enabled; only a connected one that answers false refuses the
  // press.
  if (seams.start_enabled && !seams.start_enabled()) {
    sound("cant_move_audio");
    return;
  }
  sound("click");
  const bool custom = save_num_->current_char == CUSTOM_CHAR;
  if (custom)
    open_customize_deck();
  else
    open_deck_preview();
  // Focus moves into the pop-out before the lock below, so that the focused button is not one that
  // loses its focus mode. A character without cards has no thumbnail to take it.
  if (controller()) {
    if (custom) {
      custom_add_cards_button->grab_focus();
      for (eng::Button* b : cus_deck_settings->focusable_controls())
        b->set_focus_mode(eng::Control::FOCUS_ALL);
    } else if (auto shown = ThumbnailGrid::shown(*CharCardsContainer); !shown.empty()) {
      shown.front()->grab_focus();
    }
  }
  lock_setup_focus();
}

// Opens or closes by the toggle state alone, without the start check, click sound and focus
// handling of the pressed handler.
void DeckPreview::_on_preview_hover_button_toggled(bool on) {
  if (!on) {
    _on_preview_hover_button_mouse_exited();
    return;
  }
  if (save_num_->current_char == CUSTOM_CHAR)
    open_customize_deck();
  else
    open_deck_preview();
}

void DeckPreview::_on_preview_hover_button_mouse_entered() {
  open_deck_preview();
}

void DeckPreview::lock_setup_focus() {
  // A second lock before the restore would record FOCUS_NONE as the mode to return to, and the
  // buttons would stay out of reach after closing.
  if (!setup_focus_.empty()) return;
  // The walk takes every button below these roots, so none of them may contain the pop-out itself,
  // or its own buttons would be locked too.
  std::vector<eng::Node*> stack{setup_panel_};
  for (eng::Control* root : focus_roots_)
    if (root && root != setup_panel_) stack.push_back(root);
  std::set<eng::Node*> seen;
  while (!stack.empty()) {
    eng::Node* n = stack.back();
    stack.pop_back();
    // A button met twice would be saved a second time as FOCUS_NONE, and the restore, running in
    // order, would end on that value.
    if (!seen.insert(n).second) continue;  // a root may hold another
    if (auto* b = dynamic_cast<eng::BaseButton*>(n)) {
      // Only the raw pointer is kept, so a locked button must not be destroyed before
      // restore_setup_focus.
      setup_focus_.push_back({b, b->get_focus_mode()});
      b->set_focus_mode(eng::Control::FOCUS_NONE);
    }
    for (std::size_t i = 0; i < n->get_child_count(); ++i)
      stack.push_back(n->get_child(static_cast<int>(i)));
  }
}

void DeckPreview::restore_setup_focus() {
  for (auto& [control, mode] : setup_focus_) control->set_focus_mode(mode);
  // Emptying the list is what allows the next lock. When nothing was locked, the whole call does
  // nothing.
  setup_focus_.clear();
}

// ---- Opening ----

void DeckPreview::open_deck_preview() {
  const int character = save_num_->current_char;
  preview_blocker->show();
  preview_frame->show();
  cus_deck_settings->hide();
  custom_add_cards_button->hide();
  custom_add_perks_button->hide();
  // Thumbnails of an earlier opening go first, since the loops below only add.
  clear_panels();

  // The tutorial replaces both lists whatever the character, while the difficulty's perks are
  // still added to them.
  const bool tutorial = save_num_->tutorial_enabled;
  const nlohmann::ordered_json* deck =
      tutorial ? &save_num_->deck_tuto : save_num_->deck(character);
  const nlohmann::ordered_json* perks =
      tutorial ? &save_num_->passives_tuto : save_num_->passives(character);
  const std::vector<int> extra = difficulty_perks(*save_num_, character, save_num_->difficulty);

  // A null, non-object or empty deck hides the card list together with its heading.
  const bool has_cards = deck && deck->is_object() && !deck->empty();
  card_panel->set_visible(has_cards);
  cards_heading->set_visible(has_cards);
  if (has_cards)
    for (const auto& [key, entry] : deck->items()) ThumbnailGrid::add(*CharCardsContainer, entry_id(entry, "index"));

  const bool own_perks = perks && perks->is_object() && !perks->empty();
  // The difficulty's perks alone are enough to show the section: no own perks and two extra ones
  // still give a list of two.
  const bool has_perks = own_perks || !extra.empty();
  perk_panel->set_visible(has_perks);
  perks_heading->set_visible(has_perks);
  if (own_perks)
    for (const auto& [key, entry] : perks->items()) ThumbnailGrid::add(*CharPerksContainer, entry_id(entry, "id"));
  for (int id : extra) ThumbnailGrid::add(*CharPerksContainer, id);
  deck_preview->show();
}

void DeckPreview::open_customize_deck() {
  cus_deck_settings->setup_buttons();
  is_customizing = true;
  preview_blocker->show();
  preview_frame->hide();
  cus_deck_settings->show();
  // These point at SaveNum's own lists, not at copies, so an edit through a thumbnail changes the
  // custom run directly. They must be set before the two updates below, which show no custom
  // entries without them.
  host.custom_deck = &save_num_->custom_deck;
  host.custom_perks = &save_num_->custom_passives;
  // A preview of a character with empty lists may have hidden these. The editor needs them even
  // when empty, as the place where additions appear.
  card_panel->show();
  cards_heading->show();
  perks_heading->show();
  custom_add_cards_button->show();
  custom_add_perks_button->show();
  update_custom_deck_display();
  update_custom_perk_display();
  deck_preview->show();
}

void DeckPreview::update_custom_deck_display() {
  ThumbnailGrid::clear(*CharCardsContainer);
  // Tested after the clearing, so a missing list leaves an empty grid instead of stale thumbnails.
  if (!host.custom_deck || !host.custom_deck->is_object()) return;
  for (const auto& [key, entry] : host.custom_deck->items()) {
    // The cast is unchecked and relies on build having given this grid a temp_skill; the perk grid
    // depends on temp_perk in the same way.
    auto* t = static_cast<temp_skill*>(
        ThumbnailGrid::add(*CharCardsContainer, entry_id(entry, "index")));
    t->custom_selected_mode = true;
    // The key, not the card id, identifies the entry, because the same card may be in the deck
    // several times.
    t->custom_deck_key = key;
  }
}

void DeckPreview::update_custom_perk_display() {
  ThumbnailGrid::clear(*CharPerksContainer);
  perk_panel->show();
  if (host.custom_perks && host.custom_perks->is_object()) {
    for (const auto& [key, entry] : host.custom_perks->items()) {
      auto* t =
          static_cast<temp_perk*>(ThumbnailGrid::add(*CharPerksContainer, entry_id(entry, "id")));
      t->custom_selected_mode = true;
      t->custom_perk_key = key;
    }
  }
  // These perks are in no custom list, so they get neither the selected mode nor a key. They
  // follow the current difficulty each time the list is rebuilt.
  for (int id : difficulty_perks(*save_num_, CUSTOM_CHAR, save_num_->difficulty))
    ThumbnailGrid::add(*CharPerksContainer, id);
}

// ---- Closing ----

void DeckPreview::clear_panels() {
  ThumbnailGrid::clear(*CharPerksContainer);
  ThumbnailGrid::clear(*CharCardsContainer);
}

void DeckPreview::_on_preview_hover_button_mouse_exited() {
  // Leaving early when nothing is open keeps a repeated close from grabbing the focus or calling
  // the closed seam again.
  if (!is_open() && !preview_blocker->is_visible()) return;
  // Has to come before the grab below: the preview button sits on the set-up panel and was itself
  // set to FOCUS_NONE by the lock.
  restore_setup_focus();
  if (controller()) preview_hover_button->grab_focus();
  preview_blocker->hide();
  preview_frame->hide();
  cus_deck_settings->hide_tooltip();
  clear_panels();
  deck_preview->hide();
  is_customizing = false;
  // Called last, so the listener already finds the pop-out hidden and is_customizing false.
  if (seams.closed) seams.closed();
}

void DeckPreview::_on_close_preview_button_pressed() {
  sound("back");
  _on_preview_hover_button_mouse_exited();
}

void DeckPreview::_on_preview_blocker_pressed() {
  _on_close_preview_button_pressed();
}

// ---- The gallery ----

void DeckPreview::_on_custom_add_cards_button_pressed() {
  sound("click");
  // The pop-out stays open and its list is not rebuilt here; whatever adds a card has to call
  // update_custom_deck_display afterwards.
  if (seams.open_card_gallery) seams.open_card_gallery();
}

void DeckPreview::_on_custom_add_perks_button_pressed() {
  sound("click");
  if (seams.open_perk_gallery) seams.open_perk_gallery();
}

}  // namespace qm
