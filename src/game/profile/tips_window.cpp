/*
 * Builds the tips button and a window of stacked pages, and turns the pages. The current page
 * number is the one source for what is shown: the arrow handlers compute a new number,
 * `set_tips_current_page` stores it, and `update_tips_page` derives the counter text and each
 * page's visibility from it. `tips_seen` works the same way for the shine on the button, which
 * goes out once the window has been opened.
 */
#include "game/profile/tips_window.h"

#include "engine/io/translation.h"
#include "engine/ui/button.h"
#include "engine/ui/color_rect.h"
#include "engine/ui/panel.h"
#include "engine/ui/rich_text_label.h"
#include "game/core/game_numbers.h"

namespace qm {
namespace {

constexpr eng::Vec2 WINDOW{760.0f, 420.0f};
// Centred over the 1280 wide area at the left of the screen: (1280 - 760) / 2 = 260.
constexpr eng::Vec2 WINDOW_AT{(1280.0f - WINDOW.x) / 2, 200.0f};
constexpr eng::Rect2 TIPS_BUTTON{{1590.0f, 1020.0f}, {150.0f, 40.0f}};
constexpr eng::Color SHINE{1.0f, 0.85f, 0.3f, 0.35f};

// One tip a page.
constexpr std::array<const char*, TipsWindow::PAGE_COUNT> PAGE_TEXTS = {
    "[center][b]THE QUEUE[/b][/center]\nYOUR HAND IS ALSO YOUR QUEUE: THE CARDS PLAY FROM LEFT TO "
    "RIGHT, ONE TICK AFTER ANOTHER, AND EACH MOVES THE PRICE OF THE STOCK ON SHOW.",
    "[center][b]TRADE, SHORT OR SKIP[/b][/center]\nTRADE BUYS BEFORE THE HAND PLAYS AND SELLS "
    "AFTER IT. SKIP LEAVES THE MARKET ALONE FOR A FEW TOKENS. SHORT BETS ON A FALL.",
    "[center][b]COMBOS[/b][/center]\nCARDS OF THE SAME [color=gold]TYPE[/color] SET IN A ROW "
    "MAKE A COMBO, AND EVERY CARD IN IT TRIGGERS ONCE MORE.",
    "[center][b]CHANGING THE HAND[/b][/center]\nMOVE SWAPS TWO CARDS AND DISCARD REPLACES ONE. "
    "EACH COSTS TOKENS, AND THE PRICE RISES WITH EVERY CHANGE OF THE DAY.",
    "[center][b]THE WEEKLY TARGET[/b][/center]\nAT THE END OF EACH WEEK YOUR CASH MUST MEET THE "
    "TARGET, OR YOU ARE FIRED. PLAN THE WEEK, NOT ONLY THE DAY.",
    "[center][b]THE DECK[/b][/center]\nDECK, REMAINING AND DISCARDED SHOW WHAT YOU HOLD, WHAT "
    "IS STILL TO BE DRAWN AND WHAT IS SPENT. THE ARROWS BESIDE THE BUTTON SWITCH BETWEEN THEM.",
    "[center][b]TOKENS[/b][/center]\nUNSPENT TOKENS EARN INTEREST AT THE END OF THE DAY, UP TO A "
    "LIMIT. SPEND THEM IN THE SHOP ON PERKS, PILLS AND BETTER CARDS.",
};

// Gives every button a font size of 20; `build` sets a smaller one afterwards for the tips button,
// which is only 40 high.
eng::Button* add_button(eng::Control& parent, const char* name, const std::string& text,
                        eng::Rect2 rect) {
  auto* b = parent.add_child_new<eng::Button>(text, name);
  b->set_position(rect.position);
  b->set_size(rect.size);
  b->set_font_size(20);
  return b;
}

}  // namespace

void TipsWindow::build(eng::Control& screen) {
  tips_button = add_button(screen, "TipsButton", eng::tr("TIPS"), TIPS_BUTTON);
  tips_button->set_font_size(16);
  // A tint over the whole button, as its child. It ignores the mouse, so that presses still reach
  // the button beneath it.
  auto* shine = tips_button->add_child_new<eng::ColorRect>(SHINE, "TipsShine");
  shine->set_size(TIPS_BUTTON.size);
  shine->set_mouse_filter(eng::Control::MOUSE_FILTER_IGNORE);
  tips_shine = shine;

  auto* window = screen.add_child_new<eng::Panel>("Tips");
  window->set_position(WINDOW_AT);
  window->set_size(WINDOW);
  window->set_z_index(LAYER);
  window->hide();
  tips = window;
  auto* title = window->add_child_new<eng::RichTextLabel>("[center]" + eng::tr("TIPS"), "TipsTitle");
  title->set_position({20.0f, 16.0f});
  title->set_size({WINDOW.x - 40.0f, 40.0f});
  title->set_font_size(30);
  title->set_mouse_filter(eng::Control::MOUSE_FILTER_IGNORE);
  // All pages get the same rectangle and lie on top of each other, so exactly one may be visible;
  // `update_tips_page` sees to that. They end at 76 + 250 = 326, above the button row at 350.
  for (int i = 0; i < PAGE_COUNT; ++i) {
    auto* page = window->add_child_new<eng::RichTextLabel>(eng::tr(PAGE_TEXTS[i]), PAGE_NAMES[i]);
    page->set_position({40.0f, 76.0f});
    page->set_size({WINDOW.x - 80.0f, WINDOW.y - 170.0f});
    page->set_font_size(22);
    page->set_mouse_filter(eng::Control::MOUSE_FILTER_IGNORE);
    pages[i] = page;
  }
  const float row = WINDOW.y - 70.0f;
  tips_prev_button = add_button(*window, "TipPrevPage", "<", {{40.0f, row}, {60.0f, 44.0f}});
  // Empty for now; the counter text is written by `update_tips_page`.
  tips_pages_text = window->add_child_new<eng::RichTextLabel>("", "TipsPagesText");
  tips_pages_text->set_position({110.0f, row + 8.0f});
  tips_pages_text->set_size({100.0f, 34.0f});
  tips_pages_text->set_font_size(22);
  tips_pages_text->set_mouse_filter(eng::Control::MOUSE_FILTER_IGNORE);
  tips_next_button = add_button(*window, "TipNextPage", ">", {{220.0f, row}, {60.0f, 44.0f}});
  tips_close_button =
      add_button(*window, "TipsClose", eng::tr("CLOSE"), {{WINDOW.x - 200.0f, row}, {160.0f, 44.0f}});

  // The handlers capture `this`, so this object has to outlive the presses of the buttons in
  // `screen`.
  tips_button->pressed.connect(&screen, [this] { _on_tips_button_pressed(); });
  tips_close_button->pressed.connect(&screen, [this] { _on_tips_close_pressed(); });
  tips_next_button->pressed.connect(&screen, [this] { _on_tip_next_page_pressed(); });
  tips_prev_button->pressed.connect(&screen, [this] { _on_tip_prev_page_pressed(); });
}

bool TipsWindow::is_open() const {
  return tips && tips->is_visible();
}

// Stores the number unchecked; keeping it between 1 and `PAGE_COUNT` is up to the caller, and a
// number outside that range would hide every page. It may be called before `build`: the number is
// kept and the redraw is skipped.
void TipsWindow::set_tips_current_page(int page) {
  tips_current_page_ = page;
  update_tips_page();
}

void TipsWindow::_on_tips_button_pressed() {
  // The window opens at the page where it was left, since closing does not touch the page number.
  tips->show();
  tips_shine->hide();
  // Remembered besides hiding the shine, because each page turn sets the shine's visibility again
  // from this flag.
  tips_seen = true;
}

void TipsWindow::_on_tips_close_pressed() {
  tips->hide();
}

void TipsWindow::_on_tip_next_page_pressed() {
  // Stops at the last page instead of wrapping round; from page 3 it goes to 4.
  set_tips_current_page(tips_current_page_ >= PAGE_COUNT ? PAGE_COUNT : tips_current_page_ + 1);
}

void TipsWindow::_on_tip_prev_page_pressed() {
  // Stops at page 1, which also brings a number below 1 back into range.
  set_tips_current_page(tips_current_page_ <= 1 ? 1 : tips_current_page_ - 1);
}

void TipsWindow::update_tips_page() {
  // `tips` stands for the whole window here: `build` creates the counter, the shine and the pages
  // along with it, so before that there is nothing to update.
  if (!tips) return;
  tips_pages_text->set_text(GameNumbers::text(tips_current_page_) + "/" +
                            GameNumbers::text(tips_max_page));
  tips_shine->set_visible(!tips_seen);
  // Pages count from 1 and the array from 0, so page 1 shows `pages[0]` and hides the rest.
  for (int i = 0; i < PAGE_COUNT; ++i) pages[i]->set_visible(i + 1 == tips_current_page_);
}

}  // namespace qm
