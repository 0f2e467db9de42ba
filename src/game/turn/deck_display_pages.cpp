// The deck viewer's grid: its order, its pages and the expand mode that shows every row.
#include <algorithm>
#include <cmath>

#include "engine/core/tween.h"
#include "engine/ui/button.h"
#include "engine/ui/grid_container.h"
#include "engine/ui/rich_text_label.h"
#include "engine/ui/scroll_container.h"
#include "game/core/main_screen.h"
#include "game/turn/deck_display.h"
#include "game/turn/my_skill_button.h"

namespace qm {
namespace {

// Space left between the button row and the lower edge of the frame; place_buttons() subtracts it
// together with the row's own height.
constexpr float BUTTON_ROW_GAP = 8.0f;
constexpr float ARROW_GAP = 2.0f;

// A card without types counts as type 0, which also keeps front() from being called on an empty
// list.
long long first_type(const MySkillButton& card) {
  return card.id.empty() ? 0 : card.id.front();
}

}  // namespace

void deckdis::sort_grid() {
  if (main_screen_) set_all_scales(main_screen_->bigger_tooltips);
  // Cards with no type go first, the last of them in pile order first; the rest by
  // first type, then card id, equal ones in pile order.
  std::vector<MySkillButton*> all = cards();
  std::vector<MySkillButton*> order;
  // Walking the pile backwards gives the reversed order: untyped cards A, B, C come out as C, B,
  // A.
  for (auto it = all.rbegin(); it != all.rend(); ++it)
    if ((*it)->id.empty()) order.push_back(*it);
  std::vector<MySkillButton*> typed;
  for (MySkillButton* card : all)
    if (!card->id.empty()) typed.push_back(card);
  // The sort has to be stable, because two copies of one card compare equal and must keep their
  // pile order. The type outweighs the id: type 1 with id 30 stands before type 2 with id 5.
  std::stable_sort(typed.begin(), typed.end(), [](const MySkillButton* a, const MySkillButton* b) {
    if (first_type(*a) != first_type(*b)) return first_type(*a) < first_type(*b);
    return a->myindex < b->myindex;
  });
  order.insert(order.end(), typed.begin(), typed.end());
  // Filling the positions from 0 upwards leaves the cards already placed alone, as each later card
  // is taken from behind them.
  for (int i = 0; i < static_cast<int>(order.size()); ++i) h_box_cards->move_child(order[i], i);
  for (int i = PAGE_SIZE; i < static_cast<int>(order.size()); ++i) order[i]->hide();
  set_current_page(current_page_);
  // A pile of exactly PAGE_SIZE cards fits on one page and gets no arrow.
  expand_arrow->set_visible(!expanded_ && static_cast<int>(order.size()) > PAGE_SIZE);
}

void deckdis::hide_all() {
  for (MySkillButton* card : cards()) card->hide();
}

// Only shows cards, so callers run hide_all() first when another page was visible. The range is
// cut to the pile: from -2 with count 5 shows indices 0 to 2, and an empty pile shows nothing.
void deckdis::show_range(int from, int count) {
  const std::vector<MySkillButton*> all = cards();
  const int end = std::min(static_cast<int>(all.size()), from + count);
  for (int i = std::max(from, 0); i < end; ++i) all[i]->show();
  card_scroll->set_scroll_vertical(0);
}

void deckdis::_on_prev_page_button_pressed() {
  if (current_page_ <= 1) return;
  hide_all();
  set_current_page(current_page_ - 1);
  // Pages count from 1, so page p starts at index (p - 1) * PAGE_SIZE. The number has already been
  // lowered here, unlike in the next-page handler.
  show_range((current_page_ - 1) * PAGE_SIZE, PAGE_SIZE);
}

void deckdis::_on_next_page_button_pressed() {
  const int n = static_cast<int>(cards().size());
  // Page p has a successor only if the pile holds more than p * PAGE_SIZE cards; a pile that
  // exactly fills two pages stops at page 2.
  if (n <= current_page_ * PAGE_SIZE) return;
  const int count = std::min(PAGE_SIZE, n - current_page_ * PAGE_SIZE);
  hide_all();
  // current_page_ is still the old page, which makes this product the first index of the new one.
  // Raising the number before this line would skip a page.
  show_range(current_page_ * PAGE_SIZE, count);
  set_current_page(current_page_ + 1);
}

// ---- expand and collapse -----------------------------------------------------------

void deckdis::set_heights(float frame, float backdrop) {
  // Stored before place_buttons() runs, which reads it to find the button row.
  frame_height_ = frame;
  deck_display_frame->set_custom_minimum_size({WIDTH, frame});
  deck_display_frame->set_size({WIDTH, frame});
  for (eng::Control* c : {expand_button, color_rect}) {
    c->set_custom_minimum_size({c->get_size().x, backdrop});
    c->set_size({c->get_size().x, backdrop});
  }
  set_size({WIDTH, frame});
  place_buttons();
}

void deckdis::place_buttons() {
  // Measured from the backdrop's present size, so the backdrop must be resized before this is
  // called.
  const float backdrop_bottom = color_rect->get_position().y + color_rect->get_size().y;
  card_scroll->set_size(
      {card_scroll->get_size().x, color_rect->get_size().y - 2 * GRID_INSET});
  const float y = frame_height_ - BUTTON_ROW_HEIGHT - BUTTON_ROW_GAP;
  for (eng::Control* c : {static_cast<eng::Control*>(prev_page_button),
                          static_cast<eng::Control*>(page_num_text),
                          static_cast<eng::Control*>(next_page_button),
                          static_cast<eng::Control*>(expand_arrow),
                          static_cast<eng::Control*>(close_button)})
    c->set_position({c->get_position().x, y});
  unexpand_arrow->set_position({unexpand_arrow->get_position().x, backdrop_bottom + ARROW_GAP});
}

void deckdis::animate_heights(float frame_to, float backdrop_to, std::function<void()> done) {
  const float frame_from = frame_height_;
  const float backdrop_from = color_rect->get_size().y;
  // Without a tree the end heights apply at once and `done` runs before this call returns.
  if (!is_inside_tree()) {
    set_heights(frame_to, backdrop_to);
    if (done) done();
    return;
  }
  auto tween = create_tween();
  tween->set_parallel(true);
  tween->tween_method<float>(
      this, [this, frame_from, frame_to, backdrop_from, backdrop_to](float t) {
        // Both heights share one t and so move in step: from 300 to 400, t = 0.5 gives 350.
        set_heights(frame_from + (frame_to - frame_from) * t,
                    backdrop_from + (backdrop_to - backdrop_from) * t);
      },
      0.0f, 1.0f, EXPAND_SECONDS);
  tween->chain();
  tween->tween_callback(this, std::move(done));
}

void deckdis::_on_expand_button_pressed() {
  const int n = static_cast<int>(cards().size());
  // A frame that has left its resting height is refused, so a second press cannot start another
  // growth halfway.
  if (n <= PAGE_SIZE || frame_height_ != FRAME_HEIGHT) return;
  expanded_ = true;
  expand_arrow->hide();
  // Counts the rows beyond the first page, a part row as a whole one: 7 extra cards in 5 columns
  // need 2. Integer division would give 1.
  const int rows = static_cast<int>(std::ceil((n - PAGE_SIZE) / static_cast<double>(COLUMNS)));
  // Frame and backdrop grow by the same amount, capped so that the frame stops at
  // MAX_FRAME_HEIGHT.
  const float grow = std::min(ROW_HEIGHT * rows, MAX_FRAME_HEIGHT - FRAME_HEIGHT);
  animate_heights(FRAME_HEIGHT + grow, BACKDROP_HEIGHT + grow, [this] {
    for (MySkillButton* card : cards()) card->show();
    unexpand_arrow->show();
    place_buttons();
  });
}

void deckdis::_on_unexpand_button_pressed() {
  if (!expanded_) return;
  expanded_ = false;
  unexpand_arrow->hide();
  // The extra rows go before the frame shrinks, while on expanding they come only after it has
  // grown.
  hide_all();
  // Back on the first page, as the rows that stay show.
  set_current_page(1);
  show_range(0, PAGE_SIZE);
  animate_heights(FRAME_HEIGHT, BACKDROP_HEIGHT, [this] {
    if (static_cast<int>(cards().size()) > PAGE_SIZE) expand_arrow->show();
  });
}

}  // namespace qm
