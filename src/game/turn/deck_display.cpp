// The deck viewer's views: the panel's parts, building a view from a pile's records and
// the end of the viewer.
#include "game/turn/deck_display.h"

#include <algorithm>
#include <string>

#include "engine/io/log.h"
#include "engine/io/translation.h"
#include "engine/ui/button.h"
#include "engine/ui/color_rect.h"
#include "engine/ui/grid_container.h"
#include "engine/ui/panel.h"
#include "engine/ui/rich_text_label.h"
#include "engine/ui/scroll_container.h"
#include "engine/ui/texture_rect.h"
#include "game/catalogue/item_dic.h"
#include "game/core/game_numbers.h"
#include "game/core/main_screen.h"
#include "game/turn/card_thumb_button.h"
#include "game/turn/day_play.h"
#include "game/turn/my_skill_button.h"

namespace qm {
namespace {

using Json = nlohmann::ordered_json;

constexpr eng::Color BACKDROP_COLOR{0.02f, 0.03f, 0.05f, 0.92f};
// Alpha stays at 1, so a dimmed copy gets darker, with its colour channels at 0.6, but not
// see-through.
constexpr eng::Color DIM{deckdis::DIMMED, deckdis::DIMMED, deckdis::DIMMED, 1.0f};
constexpr eng::Color BRIGHT{1.0f, 1.0f, 1.0f, 1.0f};
constexpr float MARGIN = 20.0f;

// The text goes through eng::tr() here, so callers pass the untranslated string. The parent owns
// the button; the returned pointer is only for access.
eng::Button* add_button(eng::Control& parent, const char* name, const std::string& text,
                        eng::Rect2 rect, int font_size) {
  auto* b = parent.add_child_new<eng::Button>(eng::tr(text), name);
  b->set_position(rect.position);
  b->set_size(rect.size);
  b->set_font_size(font_size);
  return b;
}

// The label ignores the mouse, so one laid over the card area, as DeckInfo is, does not take the
// pointer from what lies under it. Unlike add_button() it sets no text, so callers translate their
// own.
eng::RichTextLabel* add_label(eng::Control& parent, const char* name, eng::Rect2 rect,
                              int font_size) {
  auto* l = parent.add_child_new<eng::RichTextLabel>();
  l->set_name(name);
  l->set_mouse_filter(eng::Control::MOUSE_FILTER_IGNORE);
  l->set_position(rect.position);
  l->set_size(rect.size);
  l->set_font_size(font_size);
  return l;
}

// The fallback covers a record that is no object, a missing key and a value that is not a number.
// A fractional number is cut towards zero, so 2.7 reads as 2.
int entry_int(const Json& entry, const char* key, int fallback) {
  if (!entry.is_object()) return fallback;
  auto it = entry.find(key);
  return it != entry.end() && it->is_number() ? it->get<int>() : fallback;
}

double entry_double(const Json& entry, const char* key) {
  if (!entry.is_object()) return 0;
  auto it = entry.find(key);
  return it != entry.end() && it->is_number() ? it->get<double>() : 0;
}

// Returns a copy, so a card that changes its tags leaves the pile's record alone. The result is an
// object even when the record has no usable tags.
Json entry_tags(const Json& entry) {
  if (!entry.is_object()) return Json::object();
  auto it = entry.find("tags");
  return it != entry.end() && it->is_object() ? *it : Json::object();
}

}  // namespace

CardCopyPool::CardCopyPool() = default;
CardCopyPool::~CardCopyPool() = default;

// Takes from the back, so no other kept copy has to move. The pop removes the slot that the move
// left null, which keeps null pointers out of the pool.
std::unique_ptr<MySkillButton> CardCopyPool::take() {
  if (spare_.empty()) return nullptr;
  std::unique_ptr<MySkillButton> copy = std::move(spare_.back());
  spare_.pop_back();
  return copy;
}

void CardCopyPool::give_back(std::unique_ptr<MySkillButton> copy) {
  // The pool owns the copy from the call on: whatever is not pushed to spare_ is deleted when the
  // parameter goes out of scope, on this return as well as after a failed untouched test.
  if (!copy || copy->get_parent() || copy->is_inside_tree() || copy->is_queued_for_deletion())
    return;
  // A pointer or the focus on it built its tooltip, and grew, raised or tinted it, and
  // set its focus neighbours: such a copy is not taken back, it is freed.
  const bool untouched = !copy->has_tooltip_parts() && !copy->mouse_is_in &&
                         copy->get_scale() == eng::Vec2{1.0f, 1.0f} && copy->get_z_index() == 0;
  if (untouched) spare_.push_back(std::move(copy));
}

deckdis::deckdis() : eng::Control("DeckDisplay") {
  build();
}

// The destructor's body runs before the members and the child nodes are destroyed, so copy_pool_
// and the grid can still be used here.
deckdis::~deckdis() {
  // A closed viewer is freed out of the tree at the end of its frame: its copies go back
  // while their parts are whole.
  if (!is_inside_tree() && h_box_cards) clear_grid();
}

// Runs once, from the constructor, so the node pointers are set before any other method can be
// called, and most methods use them without a null test.
void deckdis::build() {
  set_size({WIDTH, FRAME_HEIGHT});
  auto* frame = add_child_new<eng::Panel>("DeckDisplayFrame");
  frame->set_size({WIDTH, FRAME_HEIGHT});
  deck_display_frame = frame;
  deck_name = add_label(*this, "DeckName", {{MARGIN, 12}, {420, 36}}, 28);
  full_deck_button = add_button(*this, "FullDeckButton", "FULL DECK", {{550, 12}, {135, 34}}, 18);
  remaining_button = add_button(*this, "RemainingButton", "REMAINING", {{695, 12}, {135, 34}}, 18);
  discarded_button = add_button(*this, "DiscardedButton", "DISCARDED", {{840, 12}, {135, 34}}, 18);

  const float backdrop_w = WIDTH - 2 * MARGIN;
  expand_button = add_child_new<eng::Control>("ExpandButton");
  expand_button->set_position({MARGIN, BACKDROP_Y});
  expand_button->set_size({backdrop_w, BACKDROP_HEIGHT});
  expand_button->set_mouse_filter(MOUSE_FILTER_IGNORE);
  color_rect = add_child_new<eng::ColorRect>(BACKDROP_COLOR, "ColorRect");
  color_rect->set_position({MARGIN, BACKDROP_Y});
  color_rect->set_size({backdrop_w, BACKDROP_HEIGHT});
  color_rect->set_mouse_filter(MOUSE_FILTER_IGNORE);

  card_scroll = add_child_new<eng::ScrollContainer>("CardScroll");
  card_scroll->set_position({MARGIN + GRID_INSET, BACKDROP_Y + GRID_INSET});
  card_scroll->follow_focus = true;
  h_box_cards = card_scroll->add_child_new<eng::GridContainer>("HBoxCards");
  h_box_cards->set_columns(COLUMNS);
  h_box_cards->set_h_separation(GRID_GAP);
  h_box_cards->set_v_separation(GRID_GAP);
  // Ten cards have nine gaps between them, which makes 72 of spacing at a gap of 8. The scroll
  // bar's width and 4 more are added below so that the bar does not cover the last column.
  const float grid_w = COLUMNS * MySkillButton::CARD_SIZE.x + (COLUMNS - 1) * GRID_GAP;
  card_scroll->set_size({grid_w + eng::ScrollContainer::BAR_WIDTH + 4, BACKDROP_HEIGHT - 2 * GRID_INSET});

  deck_info = add_label(*this, "DeckInfo", {{MARGIN, BACKDROP_Y + 90}, {backdrop_w, 40}}, 24);
  deck_info->set_text("[center]" + eng::tr("NO CARDS HERE"));
  deck_info->hide();

  card_thumb_button_0 = add_child_new<cardthumbbutton>();
  card_thumb_button_0->set_position({WIDTH - MARGIN - GRID_INSET - MySkillButton::CARD_SIZE.x - 20,
                                     BACKDROP_Y + 60});
  card_thumb_0 = card_thumb_button_0->card_thumb;

  prev_page_button = add_button(*this, "PrevPageButton", "<", {{MARGIN, 0}, {60, BUTTON_ROW_HEIGHT}}, 20);
  page_num_text = add_label(*this, "PageNumText", {{MARGIN + 70, 0}, {100, BUTTON_ROW_HEIGHT}}, 22);
  next_page_button =
      add_button(*this, "NextPageButton", ">", {{MARGIN + 180, 0}, {60, BUTTON_ROW_HEIGHT}}, 20);
  expand_arrow = add_button(*this, "ExpandArrow", "v", {{WIDTH / 2 - 40, 0}, {80, BUTTON_ROW_HEIGHT}}, 20);
  unexpand_arrow =
      add_button(*this, "UnexpandArrow", "^", {{WIDTH / 2 - 40, 0}, {80, BUTTON_ROW_HEIGHT}}, 20);
  unexpand_arrow->hide();
  close_button = add_button(*this, "CloseButton", "CLOSE",
                            {{WIDTH - MARGIN - 135, 0}, {135, BUTTON_ROW_HEIGHT}}, 18);
  // Has to follow the page label, both page buttons and the grid, since it uses all of them. With
  // the grid still empty it shows page 1 of 1 and disables both buttons.
  set_current_page(1);
  place_buttons();

  // The seams are looked up at the press and not now, because they are filled in after
  // construction. An unset seam makes the button do nothing.
  full_deck_button->pressed.connect(this, [this] {
    if (seams.switch_view) seams.switch_view(View::Full);
  });
  remaining_button->pressed.connect(this, [this] {
    if (seams.switch_view) seams.switch_view(View::Remaining);
  });
  discarded_button->pressed.connect(this, [this] {
    if (seams.switch_view) seams.switch_view(View::Discard);
  });
  close_button->pressed.connect(this, [this] {
    if (seams.close) seams.close();
  });
  prev_page_button->pressed.connect(this, [this] { _on_prev_page_button_pressed(); });
  next_page_button->pressed.connect(this, [this] { _on_next_page_button_pressed(); });
  expand_arrow->pressed.connect(this, [this] { _on_expand_button_pressed(); });
  unexpand_arrow->pressed.connect(this, [this] { _on_unexpand_button_pressed(); });
}

// Call this before building a view: without a run, build_view() stops after noting which view was
// asked for. The run is stored first because controller_mode() reads it.
void deckdis::set_main_screen(MainScreen* run) {
  main_screen_ = run;
  card_thumb_button_0->mainscreen = run;
  if (controller_mode()) make_focusable();
}

bool deckdis::controller_mode() const {
  return main_screen_ && main_screen_->controller.focus_navigation();
}

// The lambda gets itself as an argument because it cannot name itself. It covers only the nodes
// that exist now, so build_view() calls this again once its copies are in the grid.
void deckdis::make_focusable() {
  auto walk = [](auto& self, eng::Node& node) -> void {
    if (auto* b = dynamic_cast<eng::BaseButton*>(&node)) b->set_focus_mode(FOCUS_ALL);
    for (eng::Node* child : node.get_children()) self(self, *child);
  };
  walk(walk, *this);
}

// Updates the page label and buttons only; it neither shows or hides cards nor clamps the page.
// With 45 cards, page 2 leaves the next button on (45 > 40) and page 3 turns it off (45 <= 60).
void deckdis::set_current_page(int page) {
  current_page_ = page;
  page_num_text->set_text("[center]" + GameNumbers::text(current_page_) + "/" +
                          GameNumbers::plain(std::max(page_count(), 1)));
  prev_page_button->set_disabled(current_page_ < 2);
  next_page_button->set_disabled(static_cast<int>(cards().size()) <= current_page_ * PAGE_SIZE);
}

// ---- building a view ---------------------------------------------------------------

void deckdis::setup_deck() { build_view(View::Full); }
void deckdis::setup_remain() { build_view(View::Remaining); }
void deckdis::setup_discard() { build_view(View::Discard); }

// The setup methods add to whatever the grid already holds, so they suit a new viewer. These three
// empty the grid first and can be used on one that already shows a pile.
void deckdis::change_to_full() { show_view(View::Full); }
void deckdis::change_to_remaining() { show_view(View::Remaining); }
void deckdis::change_to_discard() { show_view(View::Discard); }

void deckdis::show_view(View view) {
  clear_grid();
  build_view(view);
}

void deckdis::clear_grid() {
  // At once: the new view's copies take the grid's positions in this frame.
  const std::shared_ptr<CardCopyPool> pool = copy_pool_.lock();
  // Removing a child moves the others down, so index 0 is taken until none is left. If the pool is
  // gone, each card is freed at the end of its pass.
  while (h_box_cards->get_child_count() > 0) {
    std::unique_ptr<eng::Node> child = h_box_cards->remove_child(h_box_cards->get_child(0));
    // The type is tested before release() gives up ownership, so a child of another type stays in
    // the unique_ptr and is freed there.
    if (pool && dynamic_cast<MySkillButton*>(child.get()))
      pool->give_back(std::unique_ptr<MySkillButton>(static_cast<MySkillButton*>(child.release())));
  }
}

MySkillButton* deckdis::add_copy(std::string name) {
  const std::shared_ptr<CardCopyPool> pool = copy_pool_.lock();
  std::unique_ptr<MySkillButton> kept = pool ? pool->take() : nullptr;
  if (!kept) return h_box_cards->add_child_new<MySkillButton>(std::move(name));
  // Back to what a new copy starts from in what a view sets: the card's fields follow.
  kept->set_name(std::move(name));
  // Detached from the run until build_view() has set the card's fields and attaches it again, so a
  // reused copy goes through those setters without a run.
  kept->set_mainscreen(nullptr);
  kept->set_focus_mode(FOCUS_NONE);
  kept->set_modulate(BRIGHT);
  kept->set_position({0.0f, 0.0f});
  kept->set_size(MySkillButton::CARD_SIZE);
  kept->stack_display->set_text("");
  kept->level_display->set_text("");
  kept->show();
  // The cast holds because the node just handed to the grid is the MySkillButton taken from the
  // pool.
  return static_cast<MySkillButton*>(h_box_cards->add_child(std::move(kept)));
}

// Goes over the pile twice: first to collect the known card ids, which decide between the empty
// notice and the grid and give the thumbnail, then to build one copy per known record. The grid
// must be empty beforehand.
void deckdis::build_view(View view) {
  view_ = view;
  if (!main_screen_) return;
  MainScreen& run = *main_screen_;
  run.hand_modes.set_hand_mode_norm(true);
  for (eng::Button* b : {run.view.move_mode_button, run.view.remove_mode_button,
                         run.view.merge_mode_button})
    if (b) b->set_disabled(true);

  const Json* pile = &run.full_deck;
  const char* title = "FULL DECK";
  if (view == View::Remaining) {
    pile = &run.current_remaining_deck;
    title = "REMAINING";
  } else if (view == View::Discard) {
    pile = &run.current_trash_deck;
    title = "DISCARDED";
  }
  deck_name->set_text(eng::tr(title));
  // Cleared before the pile is read, so an empty pile does not keep the previous view's thumbnail
  // or card id.
  card_thumb_0->set_texture_path("");
  card_thumb_button_0->myindex = cardthumbbutton::NO_CARD;
  full_deck_button->set_disabled(view == View::Full);
  remaining_button->set_disabled(view == View::Remaining);
  discarded_button->set_disabled(view == View::Discard);

  const ItemDic& dic = ItemDic::instance();
  std::vector<int> ids;
  if (pile->is_object()) {
    for (const auto& [key, entry] : pile->items()) {
      // A record without a numeric index gets NO_CARD and is judged by the same lookup as any
      // other id. Two records of the same card both count, since records are told apart by key.
      const int id = entry_int(entry, "index", MySkillButton::NO_CARD);
      if (dic.find_item(id)) {
        ids.push_back(id);
      } else {
        eng::log_warn("Deck viewer: the deck entry '" + key + "' names no known card (" +
                         std::to_string(id) + "); it is not shown");
      }
    }
  }
  std::sort(ids.begin(), ids.end());
  // Also reached when the pile is not an object or when none of its records names a known card.
  if (ids.empty()) {
    card_scroll->hide();
    card_thumb_button_0->hide();
    deck_info->show();
    set_current_page(1);
    return;
  }
  // The ids are sorted, so 12, 5 and 9 give the thumbnail of card 5, whatever card comes first in
  // the grid.
  card_thumb_0->set_texture_path(dic.item(ids.front()).thumbnail);
  card_thumb_button_0->myindex = ids.front();
  card_thumb_button_0->show();

  const bool targets = target_select_mode && view == View::Full;
  int n = 0;
  for (const auto& [key, entry] : pile->items()) {
    const int id = entry_int(entry, "index", MySkillButton::NO_CARD);
    // Skipped without a message, as the first pass has already logged this record. The name
    // counter does not advance, so the copies are numbered without holes.
    if (!dic.find_item(id)) continue;
    MySkillButton* copy = add_copy("MySkill" + std::to_string(n++));
    // A copy shows the record as it stands: no hand to write back to, and its draw hook
    // has run already as far as the copy is concerned.
    copy->view_only = true;
    copy->target_select_mode = targets;
    copy->already_drawn = true;
    copy->set_mydictkey(key);
    copy->set_tags(entry_tags(entry));
    copy->set_myindex(id);
    copy->set_stack(entry_double(entry, "stack"));
    copy->set_level(entry_int(entry, "level", 0));
    copy->set_mainscreen(&run);
    copy->setup_button();
    copy->show();
    if (view == View::Full) {
      // While the draw pile has cards, those in it are bright and the rest of the deck is dim.
      // Once it is empty, the discard pile decides instead: with keys a, b and c in the deck and a
      // and b discarded, only c is dim.
      const bool drawn_pile = !run.current_remaining_deck.empty();
      const bool bright = drawn_pile ? run.current_remaining_deck.contains(key)
                                     : run.current_trash_deck.contains(key);
      copy->set_modulate(bright ? BRIGHT : DIM);
    }
  }
  // Sorted only after every copy has its fields, and before the focus is set, so that the focus
  // lands on the first card in the final order.
  sort_grid();
  deck_info->hide();
  card_scroll->show();
  if (controller_mode()) {
    make_focusable();
    focus_first_card();
  }
}

// The focus mode is set before the grab because a copy from the pool comes back with FOCUS_NONE.
void deckdis::focus_first_card() {
  const std::vector<MySkillButton*> all = cards();
  if (all.empty()) return;
  all.front()->set_focus_mode(FOCUS_ALL);
  all.front()->grab_focus();
}

// Hidden cards are included, which the page count relies on. The grid owns the cards, so do not
// keep these pointers past clear_grid().
std::vector<MySkillButton*> deckdis::cards() const {
  std::vector<MySkillButton*> out;
  if (!h_box_cards) return out;
  for (eng::Node* child : h_box_cards->get_children())
    if (auto* card = dynamic_cast<MySkillButton*>(child)) out.push_back(card);
  return out;
}

std::vector<MySkillButton*> deckdis::shown_cards() const {
  std::vector<MySkillButton*> out;
  for (MySkillButton* card : cards())
    if (card->is_visible()) out.push_back(card);
  return out;
}

// Rounds up: 40 cards make 2 pages and 41 make 3. An empty grid gives 0, which the page label
// raises to 1.
int deckdis::page_count() const {
  const int n = static_cast<int>(cards().size());
  return (n + PAGE_SIZE - 1) / PAGE_SIZE;
}

void deckdis::set_all_scales(bool is_large) {
  const float s = is_large ? BIG_TOOLTIP_SCALE : 1.0f;
  for (MySkillButton* card : cards()) card->set_view_tooltip_scale(s);
}

// ---- leaving -----------------------------------------------------------------------

void deckdis::_exit_tree() {
  if (!main_screen_) return;
  MainScreen& run = *main_screen_;
  // The hand mode is reset on every exit with a run, before the tests that may leave the buttons
  // off.
  run.hand_modes.set_hand_mode_norm(true);
  // The buttons come back only where the desk has them on: a trade that closed the
  // viewer keeps them off.
  const bool desk_on = !run.day_play || run.day_play->desk.mode_buttons_enabled;
  // A run without a day_play counts as having its desk on. The buttons also stay off for an
  // archived run and while the run's deck viewer still reports itself open.
  if (run.is_archived || !desk_on || run.deck_viewer.is_open()) return;
  for (eng::Button* b : {run.view.move_mode_button, run.view.remove_mode_button,
                         run.view.merge_mode_button})
    if (b) b->set_disabled(false);
}

}  // namespace qm
