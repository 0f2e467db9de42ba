#pragma once
// The news channel of the trade view: the news button opens the player's own channel in
// a holder laid over the chart. The holder shows one screen at a time, the channel
// screen (`mychannel`) or the post editor (`post_article`), and keeps it while closed,
// so a half-written post is still there at the next press. A FAKE NEWS post raises the
// chosen stock's coming candles for 20 to 40 candles through the market's price
// rewrite; the other post types leave the market alone. Nothing of the channel is
// saved; the rewritten candles go to the stock's candle file at once.
//
// A fake news post that cannot move the market (the candles it would bend are not
// there yet, or the run has no candle file) changes nothing and says so in the run
// screen's simple pop-up.

#include <cstdint>
#include <functional>
#include <string>
#include <tuple>
#include <vector>

#include "game/core/seam_list.h"

namespace eng {
class Button;
class Control;
}  // namespace eng

namespace qm {

class stock;

class NewsChannel {
 public:
  static constexpr int LAYER = 55;  // over the chart and the hand, under the side windows
  static constexpr const char* FAILED_TITLE = "FAKE NEWS";
  static constexpr const char* FAILED_TEXT =
      "NOBODY BOUGHT THE STORY: THE MARKET HAS NOT PRICED ENOUGH OF THE COMING HOURS FOR IT TO "
      "MOVE. NOTHING CHANGED.";

  struct Seams {
    std::function<std::vector<stock*>()> all_stocks;  // none
    std::function<int()> portrait_id;                 // 1
    // The market's rewrite of a stock's coming candles: true when candles changed.
    // None changes nothing.
    std::function<bool(stock&, double modify_multiplier, int modify_dur)> modify_stock_price;
    // A whole number from a to b, both included; the game's generator by default.
    std::function<std::int64_t(std::int64_t a, std::int64_t b)> randi_range;
    std::function<void(const std::string& title, const std::string& desc)> trigger_simple_popup;
    // Every seam by name, for the check that each one is connected (seam_list.h).
    static constexpr auto named() {
      constexpr auto list =
          std::tuple{NamedSeam{"all_stocks", &Seams::all_stocks},
                     NamedSeam{"portrait_id", &Seams::portrait_id},
                     NamedSeam{"modify_stock_price", &Seams::modify_stock_price},
                     NamedSeam{"randi_range", &Seams::randi_range},
                     NamedSeam{"trigger_simple_popup", &Seams::trigger_simple_popup}};
      static_assert(lists_every_member(list), "each seam is named once in named()");
      return list;
    }
  };

  // Adds the news button and the holder with its cover (hidden) to `screen`.
  void build(eng::Control& screen);

  // Shows the held screen, building a channel screen when none is held.
  void _on_news_button_pressed();
  // Hides the holder; the held screen stays as it was.
  void _on_news_coverer_pressed();
  bool is_open() const;

  // What the screens call on
  std::vector<stock*> all_stocks() const;
  int portrait_id() const;
  std::int64_t randi_range(std::int64_t a, std::int64_t b) const;
  // Publishes a fake news post on `target`; false (and the pop-up says so) when the
  // market could not be moved, or there is no stock.
  bool publish_fake_news(stock* target, double modify_multiplier, int modify_dur);

  eng::Button* news_button = nullptr;
  eng::Control* news_holder = nullptr;  // the cover and at most one screen
  eng::Button* news_coverer = nullptr;
  // The screen the news button shows again: a mychannel, a post_article or none.
  eng::Control* loaded_channel = nullptr;

  Seams seams;
};

}  // namespace qm
