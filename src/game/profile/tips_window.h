#pragma once
// The tips window of the trade view: seven pages of advice, one shown at a time with its
// counter ("1/7"), turned by the next and previous buttons (which stop at the ends), and
// closed only by its close button. The tips button on the bottom bar glows until the
// window is first opened on this run screen; the page and the glow are not saved, so
// every run screen starts on page 1 with the glow on.

#include <array>
#include <string>

namespace eng {
class Button;
class Control;
class RichTextLabel;
}  // namespace eng

namespace qm {

class TipsWindow {
 public:
  static constexpr int LAYER = 65;
  static constexpr int PAGE_COUNT = 7;
  // The page texts' node names, for pages 1 to 7.
  static constexpr std::array<const char*, PAGE_COUNT> PAGE_NAMES = {
      "TipsTextPage-1", "TipsTextPage0", "TipsTextPage1", "TipsTextPage2",
      "TipsTextPage3",  "TipsTextPage4", "TipsTextPage5"};

  // Adds the window (hidden) and the tips button with its glow to `screen`.
  void build(eng::Control& screen);

  int tips_current_page() const { return tips_current_page_; }
  void set_tips_current_page(int page);  // redraws
  int tips_max_page = PAGE_COUNT;
  bool tips_seen = false;

  void _on_tips_button_pressed();
  void _on_tips_close_pressed();
  void _on_tip_next_page_pressed();
  void _on_tip_prev_page_pressed();
  void update_tips_page();
  bool is_open() const;

  eng::Control* tips = nullptr;
  eng::RichTextLabel* tips_pages_text = nullptr;
  std::array<eng::RichTextLabel*, PAGE_COUNT> pages{};
  eng::Button* tips_next_button = nullptr;
  eng::Button* tips_prev_button = nullptr;
  eng::Button* tips_close_button = nullptr;
  eng::Button* tips_button = nullptr;
  eng::Control* tips_shine = nullptr;

 private:
  int tips_current_page_ = 1;
};

}  // namespace qm
