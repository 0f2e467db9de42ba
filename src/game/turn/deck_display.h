#pragma once
// The deck viewer (`deckdis`): a panel over the chart that shows one of the run's three
// piles (the whole deck, the draw pile or the discard pile) as view-only copies of its
// cards, sorted by first type and then card id, in a grid of ten columns, twenty to a
// page, with an expand mode that shows every row at once and a thumbnail of the lowest
// card id with its tooltip.
//
// The copies are built from the pile's records and never touch them: they have no hand
// to write back to and their draw hooks do not run, so opening the viewer changes
// nothing of the run. While the viewer is open the hand stays in its normal mode and the
// hand-mode buttons are off; leaving the tree gives them back.
//
// The run screen's DeckViewer makes and frees it; what the viewer's own buttons do to
// the run screen (reopen on another pile, close, take a card in target mode) goes
// through the seams.

#include <functional>
#include <memory>
#include <tuple>
#include <vector>

#include "engine/ui/control.h"
#include "game/core/seam_list.h"
#include "game/turn/deck_view_buttons.h"

namespace eng {
class Button;
class Control;
class GridContainer;
class RichTextLabel;
class ScrollContainer;
class TextureRect;
}  // namespace eng

namespace qm {

class MainScreen;
class MySkillButton;
class cardthumbbutton;

// The copies a closed view leaves, kept for the next view: the viewer opens every night
// in the shop and at will in the day, and a card's parts cost far more to build than to
// fill. Only a copy that nothing touched (no pointer, focus or tooltip) is kept, so a
// copy taken back shows and acts as a new one.
class CardCopyPool {
 public:
  CardCopyPool();
  ~CardCopyPool();
  CardCopyPool(const CardCopyPool&) = delete;
  CardCopyPool& operator=(const CardCopyPool&) = delete;

  // A kept copy, out of any tree, or nullptr when none is kept.
  std::unique_ptr<MySkillButton> take();
  // Keeps the copy if it is as its view left it untouched; frees it otherwise.
  void give_back(std::unique_ptr<MySkillButton> copy);
  std::size_t size() const { return spare_.size(); }

 private:
  std::vector<std::unique_ptr<MySkillButton>> spare_;
};

class deckdis : public eng::Control {
 public:
  using View = DeckViewButtons::DeckView;

  static constexpr int COLUMNS = 10;
  static constexpr int PAGE_SIZE = 20;
  static constexpr float GRID_GAP = 8.0f;
  // Two rows of cards show when collapsed; each further row adds a card's height and
  // its gap to the frame and the backdrop.
  static constexpr float FRAME_HEIGHT = 328.0f;
  static constexpr float BACKDROP_HEIGHT = 233.0f;
  static constexpr float ROW_HEIGHT = 96.0f + GRID_GAP;
  static constexpr float WIDTH = 1000.0f;
  // Layout inside the panel: the backdrop's top, the grid's inset in it, the page row.
  static constexpr float BACKDROP_Y = 56.0f;
  static constexpr float GRID_INSET = 10.0f;
  static constexpr float BUTTON_ROW_HEIGHT = 32.0f;
  // Expanded, the frame stops at this height and the grid scrolls inside it.
  static constexpr float MAX_FRAME_HEIGHT = 960.0f;
  static constexpr double EXPAND_SECONDS = 0.2;
  static constexpr float DIMMED = 0.6f;
  static constexpr float BIG_TOOLTIP_SCALE = 1.15f;

  struct Seams {
    std::function<void(View)> switch_view;  // the view buttons: reopen on that pile
    std::function<void()> close;            // the close button
    // Every seam by name, for the check that each one is connected (seam_list.h).
    static constexpr auto named() {
      constexpr auto list = std::tuple{NamedSeam{"switch_view", &Seams::switch_view},
                                       NamedSeam{"close", &Seams::close}};
      static_assert(lists_every_member(list), "each seam is named once in named()");
      return list;
    }
  };

  deckdis();
  ~deckdis() override;

  // The run screen it shows; in controller mode every button of the viewer takes the
  // focus from then on.
  MainScreen* main_screen() const { return main_screen_; }
  void set_main_screen(MainScreen* run);
  int current_page() const { return current_page_; }
  void set_current_page(int page);
  // Set before the whole deck is built: each copy takes a card for the shop.
  bool target_select_mode = false;
  // Where the views' copies come from and go back to; none: each view builds its own.
  void keep_copies_in(std::weak_ptr<CardCopyPool> pool) { copy_pool_ = std::move(pool); }

  // ---- Building a view
  void setup_deck();
  void setup_remain();
  void setup_discard();
  // The grid's cards go at once, then that view is built in place.
  void change_to_full();
  void change_to_remaining();
  void change_to_discard();
  void show_view(View view);
  void sort_grid();
  // The copies' tooltips at 1.15 (big tooltips) or 1.
  void set_all_scales(bool is_large);

  // ---- Pages, expand and collapse
  void _on_prev_page_button_pressed();
  void _on_next_page_button_pressed();
  void _on_expand_button_pressed();
  void _on_unexpand_button_pressed();

  // ---- What it shows (tests and the tools read these)
  View view() const { return view_; }
  std::vector<MySkillButton*> cards() const;  // grid order
  std::vector<MySkillButton*> shown_cards() const;
  int page_count() const;
  bool expanded() const { return expanded_; }

  // ---- Nodes
  eng::RichTextLabel* deck_name = nullptr;
  eng::RichTextLabel* deck_info = nullptr;  // the empty-pile notice
  eng::ScrollContainer* card_scroll = nullptr;
  eng::GridContainer* h_box_cards = nullptr;
  cardthumbbutton* card_thumb_button_0 = nullptr;
  eng::TextureRect* card_thumb_0 = nullptr;
  eng::Control* deck_display_frame = nullptr;
  eng::Control* expand_button = nullptr;
  eng::Control* color_rect = nullptr;
  eng::Button* expand_arrow = nullptr;
  eng::Button* unexpand_arrow = nullptr;
  eng::Button* full_deck_button = nullptr;
  eng::Button* remaining_button = nullptr;
  eng::Button* discarded_button = nullptr;
  eng::Button* prev_page_button = nullptr;
  eng::Button* next_page_button = nullptr;
  eng::RichTextLabel* page_num_text = nullptr;
  eng::Button* close_button = nullptr;

  Seams seams;

 protected:
  void _exit_tree() override;

 private:
  void build();
  void build_view(View view);
  void clear_grid();
  MySkillButton* add_copy(std::string name);
  void show_range(int from, int count);
  void hide_all();
  void set_heights(float frame, float backdrop);
  void animate_heights(float frame_to, float backdrop_to, std::function<void()> done);
  void place_buttons();
  void focus_first_card();
  void make_focusable();
  bool controller_mode() const;

  MainScreen* main_screen_ = nullptr;
  int current_page_ = 1;
  View view_ = View::Full;
  bool expanded_ = false;
  float frame_height_ = FRAME_HEIGHT;
  std::weak_ptr<CardCopyPool> copy_pool_;
};

}  // namespace qm
