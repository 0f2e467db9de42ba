/*
 * Links the news button, the holder with its cover, and the screen that `loaded_channel` points
 * to. A null `loaded_channel` is the signal to build a fresh channel screen at the next press, so
 * whoever removes the held screen must first clear or replace that pointer. The held screens reach
 * stocks, portrait, random numbers and publishing through the methods here, which pass the call to
 * a seam or use a default when it is not connected.
 */
#include "game/profile/news_channel.h"

#include "engine/io/log.h"
#include "engine/io/random.h"
#include "engine/io/translation.h"
#include "engine/ui/button.h"
#include "game/market/stock.h"
#include "game/profile/mychannel.h"

namespace qm {
namespace {

constexpr eng::Vec2 SCREEN{1920.0f, 1080.0f};
// Over the chart's middle.
constexpr eng::Vec2 HELD_AT{(1280.0f - mychannel::SIZE.x) / 2, 140.0f};
constexpr eng::Rect2 NEWS_BUTTON{{206.0f, 998.0f}, {120.0f, 26.0f}};
constexpr eng::Color COVER_TINT{0.0f, 0.0f, 0.0f, 0.5f};

}  // namespace

void NewsChannel::build(eng::Control& screen) {
  news_button = screen.add_child_new<eng::Button>(eng::tr("NEWS"), "NewsButton");
  news_button->set_position(NEWS_BUTTON.position);
  news_button->set_size(NEWS_BUTTON.size);
  news_button->set_font_size(16);
  news_holder = screen.add_child_new<eng::Control>("NewsHolder");
  news_holder->set_size(SCREEN);
  // The holder spans the whole screen but takes no mouse input itself; a press beside the held
  // screen is for the cover.
  news_holder->set_mouse_filter(eng::Control::MOUSE_FILTER_IGNORE);
  news_holder->set_z_index(LAYER);
  news_holder->hide();
  news_coverer = news_holder->add_child_new<eng::Button>("", "NewsCoverer");
  news_coverer->set_size(SCREEN);
  news_coverer->set_self_modulate(COVER_TINT);
  news_coverer->set_focus_mode(eng::Control::FOCUS_NONE);
  // The handlers capture `this`, so this object must stay at its address for as long as the
  // buttons can be pressed.
  news_button->pressed.connect(&screen, [this] { _on_news_button_pressed(); });
  news_coverer->pressed.connect(&screen, [this] { _on_news_coverer_pressed(); });
}

bool NewsChannel::is_open() const {
  return news_holder && news_holder->is_visible();
}

void NewsChannel::_on_news_button_pressed() {
  if (!news_holder) return;
  if (!loaded_channel) {
    auto channel = std::make_unique<mychannel>();
    // Set before the screen joins the holder, since its `_ready` asks `mainscreen` for the
    // portrait.
    channel->mainscreen = this;
    channel->set_position(HELD_AT);
    loaded_channel = channel.get();
    news_holder->add_child(std::move(channel));
  }
  news_holder->show();
}

void NewsChannel::_on_news_coverer_pressed() {
  if (news_holder) news_holder->hide();
}

std::vector<stock*> NewsChannel::all_stocks() const {
  return seams.all_stocks ? seams.all_stocks() : std::vector<stock*>{};
}

int NewsChannel::portrait_id() const {
  return seams.portrait_id ? seams.portrait_id() : 1;
}

std::int64_t NewsChannel::randi_range(std::int64_t a, std::int64_t b) const {
  return seams.randi_range ? seams.randi_range(a, b) : eng::rng().randi_range(a, b);
}

// The tests run in order, so the seam is called only with a real stock. No stock, no seam and a
// rewrite that changed nothing all end in the same log line and pop-up.
bool NewsChannel::publish_fake_news(stock* target, double modify_multiplier, int modify_dur) {
  const bool moved = target && seams.modify_stock_price &&
                     seams.modify_stock_price(*target, modify_multiplier, modify_dur);
  if (moved) {
    eng::log_info("Fake news on " + target->full_name + ": " + std::to_string(modify_dur) +
                  " candles raised.");
    return true;
  }
  eng::log_info("A fake news post changed nothing: the candles it needs are not there.");
  // Without a pop-up seam the failure shows only in the log and the return value.
  if (seams.trigger_simple_popup) seams.trigger_simple_popup(eng::tr(FAILED_TITLE), eng::tr(FAILED_TEXT));
  return false;
}

}  // namespace qm
